// The browser build played in Debian's Chromium (headless) on a phone-sized portrait viewport with touch:
// the title view in Japanese and in English from the browser language, then a new game, the first steps of
// floor G with real taps on the canvas (the opening story, the fetter, the desk drawer and its memo), a reload and Continue into the same room with the same items.
// Only 127.0.0.1 is reachable: every other request is aborted (Chromium runs without its sandbox here).
//
// VELMORA_WEB_SITE: the built site folder; VELMORA_WEB_SHOTS: where the screenshots go.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import { mkdirSync, writeFileSync } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';

const here = path.dirname(fileURLToPath(import.meta.url));
const site = process.env.VELMORA_WEB_SITE;
const shots = process.env.VELMORA_WEB_SHOTS ?? path.join(here, 'screenshots');
if (!site) throw new Error('VELMORA_WEB_SITE must name the built site folder (tests/web/run.sh sets it)');
mkdirSync(shots, { recursive: true });

const DESIGN = { width: 750, height: 1334 };
const PHONE = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 2, isMobile: true, hasTouch: true };
const ROOM_ITEM004 = 'Rooms/bg_game01_02/bg_game01_02/EventArea/item004/Object';

let server;
let origin;
let browser;

before(async () => {
  server = spawn('/usr/bin/python3', [path.join(here, '../../scripts/web/serve.py'), site, '0'],
                 { stdio: ['ignore', 'pipe', 'inherit'] });
  origin = await new Promise((resolve, reject) => {
    server.stdout.on('data', (chunk) => {
      const m = /Serving (http:\/\/127\.0\.0\.1:\d+\/)/.exec(String(chunk));
      if (m) resolve(m[1]);
    });
    server.on('exit', (code) => reject(new Error(`serve.py stopped (${code})`)));
  });
  browser = await chromium.launch({
    executablePath: '/usr/bin/chromium',
    headless: true,
    args: ['--no-sandbox', '--enable-unsafe-swiftshader', '--disable-background-networking',
           '--disable-component-update', '--disable-sync', '--no-first-run', '--disable-quic'],
  });
});

after(async () => {
  await browser?.close();
  server?.kill();
});

// A phone context in one browser language; nothing but 127.0.0.1 gets through.
async function openGame(locale) {
  const context = await browser.newContext({ ...PHONE, locale });
  await context.route('**/*', (route) => {
    const host = new URL(route.request().url()).hostname;
    return host === '127.0.0.1' ? route.continue() : route.abort();
  });
  const page = await context.newPage();
  const problems = [];
  page.on('pageerror', (error) => problems.push(`page error: ${error.message}`));
  page.on('console', (message) => {
    if (process.env.VELMORA_WEB_CONSOLE) console.log(`[${locale}] ${message.text()}`);
    if (message.type() === 'error' && !/ScriptProcessorNode|favicon/.test(message.text())) {
      problems.push(`console error: ${message.text()}`);
    }
  });
  const started = Date.now();
  await page.goto(origin, { waitUntil: 'commit' });
  return { context, page, problems, started };
}

const state = (page) => page.evaluate(() => (window.Module && Module.velmoraState ? Module.velmoraState() : null));

// Waits until the game's read-only state passes `check`; the last state is in the failure message.
async function waitForState(page, what, check, timeoutMs = 15000) {
  const end = Date.now() + timeoutMs;
  let last = null;
  while (Date.now() < end) {
    last = await state(page);
    if (last && check(last)) return last;
    await page.waitForTimeout(50);
  }
  assert.fail(`${what}: not reached within ${timeoutMs} ms; last state ${JSON.stringify(last)}`);
}

const settled = (s) => s.touchRestricted === false && s.popups === 0 && s.dialogs.length === 0;

// A real tap on the canvas where the object at `objectPath` is drawn.
async function tap(page, objectPath) {
  const at = await page.evaluate((p) => Module.velmoraLocate(p), objectPath);
  assert.ok(at.found, `no active object ${objectPath} to tap`);
  await tapDesign(page, at.x, at.y);
}

// Taps until the game shows `check`, at most three times: a tap that lands in the frame a lock lifts can
// go unanswered, and a player would simply tap again. Only for taps that cannot act twice.
async function tapUntil(page, objectPath, what, check) {
  for (let attempt = 0; attempt < 3; ++attempt) {
    await tap(page, objectPath);
    const end = Date.now() + 2000;
    while (Date.now() < end) {
      const s = await state(page);
      if (check(s)) return s;
      await page.waitForTimeout(50);
    }
  }
  return waitForState(page, what, check, 1);
}

async function tapDesign(page, x, y) {
  const box = await page.locator('#canvas').boundingBox();
  await page.touchscreen.tap(box.x + (x / DESIGN.width) * box.width, box.y + (y / DESIGN.height) * box.height);
}

// Closes whatever the last tap opened, with taps as a player would: a story page or a message page goes
// on with a tap on its text.
async function tapAwayMessages(page, name) {
  for (let i = 0; i < 60; ++i) {  // the opening story has a dozen lines, two taps each
    const s = await state(page);
    if (s.popups === 0 && s.dialogs.length === 0) return;
    if (i === 0 && name) await screenshot(page, name);
    // A story page or a message goes on with a tap on its text; a close-up with only its message left
    // closes with the footer's close button.
    let target = 'UI/FooterArea/MessageArea';
    if (s.dialogs.includes('story')) target = 'WindowCanvas/PopupDialogStory/Container/StoryItems/Text';
    else if (i > 0 && s.dialogs.some((d) => d.startsWith('popup'))) target = 'UI/FooterArea/CloseButton';
    await tap(page, target);
    await page.waitForTimeout(350);
  }
  await screenshot(page, 'messages-left-open');
  assert.fail(`messages did not close: ${JSON.stringify(await state(page))}`);
}

async function screenshot(page, name) {
  const png = await page.locator('#canvas').screenshot();
  writeFileSync(path.join(shots, `${name}.png`), png);
  return png.toString('base64');
}

// Pixel figures of canvas screenshots, decoded in the page: distinct colours, mean brightness, and for two
// pictures the share of pixels that differ in a band of the design screen.
async function pixels(page, pictures, band) {
  return page.evaluate(async ({ pictures, band }) => {
    const decode = async (b64) => {
      const image = new Image();
      image.src = `data:image/png;base64,${b64}`;
      await image.decode();
      const canvas = new OffscreenCanvas(image.width, image.height);
      const g = canvas.getContext('2d');
      g.drawImage(image, 0, 0);
      return g.getImageData(0, 0, image.width, image.height);
    };
    const images = await Promise.all(pictures.map(decode));
    const stats = images.map((img) => {
      const colours = new Set();
      let luma = 0;
      for (let i = 0; i < img.data.length; i += 4 * 7) {
        colours.add((img.data[i] << 16) | (img.data[i + 1] << 8) | img.data[i + 2]);
        luma += 0.299 * img.data[i] + 0.587 * img.data[i + 1] + 0.114 * img.data[i + 2];
      }
      return { width: img.width, height: img.height, colours: colours.size, meanLuma: luma / (img.data.length / 28) };
    });
    let differing = 0;
    let total = 0;
    if (images.length === 2 && band) {
      const [a, b] = images;
      const y0 = Math.floor(a.height * band[0]);
      const y1 = Math.floor(a.height * band[1]);
      for (let y = y0; y < y1; ++y) {
        for (let x = 0; x < a.width; ++x) {
          const i = (y * a.width + x) * 4;
          const d = Math.abs(a.data[i] - b.data[i]) + Math.abs(a.data[i + 1] - b.data[i + 1]) + Math.abs(a.data[i + 2] - b.data[i + 2]);
          if (d > 60) ++differing;
          ++total;
        }
      }
    }
    return { stats, differingShare: total ? differing / total : 0 };
  }, { pictures, band });
}

async function titleView(locale) {
  const game = await openGame(locale);
  const { page } = game;
  const firstPaint = await page.waitForFunction(() => window.velmoraPage && window.velmoraPage.firstPaint > 0)
    .then(() => page.evaluate(() => window.velmoraPage.firstPaint));
  const loadingShot = await screenshot(page, `loading-${locale}`);
  const title = await waitForState(page, 'title view', (s) => s.title === true && s.scene === 'Game', 30000);
  await page.waitForTimeout(1500);  // the curtain opening over the title view (1 s of game time)
  const shot = await screenshot(page, `title-${locale}`);
  return { ...game, firstPaint, title, shot, loadingShot };
}

test('the title view follows the browser language, on a phone screen, with nothing but 127.0.0.1 fetched', async () => {
  const ja = await titleView('ja-JP');
  const en = await titleView('en-US');
  try {
    assert.equal(ja.title.language, 'Japanese');
    assert.equal(en.title.language, 'English');
    console.log(`loading screen painted ${ja.firstPaint.toFixed(0)} ms and ${en.firstPaint.toFixed(0)} ms after navigation`);
    assert.ok(ja.firstPaint < 1500 && en.firstPaint < 1500, 'the loading screen shows within 1.5 s');

    // The same picture, once in each language: a real title picture, and the two differ in the title band.
    const { stats, differingShare } = await pixels(ja.page, [ja.shot, en.shot], [0.05, 0.45]);
    for (const s of stats) {
      assert.ok(Math.abs(s.width / s.height - DESIGN.width / DESIGN.height) < 0.01, `aspect of ${s.width}x${s.height}`);
      assert.ok(s.colours > 200, `a drawn title picture has many colours, not ${s.colours}`);
    }
    assert.ok(differingShare > 0.01, `the Japanese and English titles differ (${(differingShare * 100).toFixed(2)} %)`);
    const loading = await pixels(ja.page, [ja.loadingShot]);
    assert.ok(loading.stats[0].meanLuma < 60, 'the loading screen is the game\'s dark one');

    // Portrait phone layout: the canvas fits the viewport at the design aspect and the page cannot scroll.
    const layout = await ja.page.evaluate(() => {
      const r = document.getElementById('canvas').getBoundingClientRect();
      return { w: r.width, h: r.height, left: r.left, top: r.top, vw: innerWidth, vh: innerHeight,
               sw: document.documentElement.scrollWidth, sh: document.documentElement.scrollHeight };
    });
    assert.ok(Math.abs(layout.w / layout.h - DESIGN.width / DESIGN.height) < 0.01, JSON.stringify(layout));
    assert.ok(layout.w <= layout.vw + 0.5 && layout.h <= layout.vh + 0.5, JSON.stringify(layout));
    assert.ok(layout.w >= layout.vw - 2 || layout.h >= layout.vh - 2, `fills one side: ${JSON.stringify(layout)}`);
    assert.ok(layout.sw <= layout.vw && layout.sh <= layout.vh, `no scrolling: ${JSON.stringify(layout)}`);
    assert.deepEqual([...ja.problems, ...en.problems], []);
  } finally {
    await ja.context.close();
    await en.context.close();
  }
});

test('a new game, the first steps of floor G with taps, then a reload continues in the same room', async () => {
  const game = await titleView('en-US');
  const { page, problems } = game;
  try {
    const before = await page.evaluate(() => Module.velmoraAudioState());
    await tap(page, 'TopView/Canvas/StartButton');
    await waitForState(page, 'sound after the first tap', () => true);
    const audio = await page.waitForFunction(() => Module.velmoraAudioState() === 'running', null, { timeout: 3000 })
      .then(() => 'running', () => page.evaluate(() => Module.velmoraAudioState()));
    assert.equal(audio, 'running', `sound starts with the first tap (was ${before})`);

    let s = await waitForState(page, 'a new game in the first room',
                               (x) => x.title === false && x.room === 'bg_game01_01' && !x.touchRestricted);
    await tapAwayMessages(page, 'game-opening-story');
    assert.deepEqual(s.items, []);
    await screenshot(page, 'game-first-room');

    // The fetter on the ankle answers with its description.
    await tapUntil(page, 'Rooms/bg_game01_01/bg_game01_01/EventArea/object001/Object', 'the fetter\'s description',
                   (x) => x.dialogs.includes('message'));
    await page.waitForTimeout(400);
    await screenshot(page, 'game-fetter-message');
    await tapAwayMessages(page);
    await waitForState(page, 'the cell, settled', settled);

    // To the desk: its drawer is shut, so the first tap at the memo inside opens the drawer and the second
    // takes the memo (what a tap there reaches comes from the game's own collider query).
    await tap(page, 'UI/FooterArea/MoveButtons/RightButton');
    await waitForState(page, 'the move to the desk', (x) => x.room === 'bg_game01_02' && !x.touchRestricted);
    await page.waitForTimeout(500);
    await tapAwayMessages(page, 'game-desk-arrival');  // the first visit has a word about the room
    await waitForState(page, 'the desk, settled', settled);
    const memo = await page.evaluate((p) => Module.velmoraLocate(p), ROOM_ITEM004);
    const reached = () => page.evaluate(({ x, y }) => Module.velmoraHits(x, y), memo);
    assert.equal((await reached())[0], 'EventArea/object007/TouchPoint', 'the shut drawer is in front of the memo');
    await tap(page, ROOM_ITEM004);
    await page.waitForTimeout(1200);
    assert.deepEqual(await reached(), ['EventArea/item004/Object'], 'the drawer slid open');
    await screenshot(page, 'game-drawer-open');
    assert.deepEqual((await state(page)).items, [], 'opening the drawer takes nothing');
    s = await tapUntil(page, ROOM_ITEM004, 'the memo in the item bar', (x) => x.items.includes('item004'));
    await page.waitForTimeout(500);
    await screenshot(page, 'game-memo-taken');
    await tapAwayMessages(page);
    await waitForState(page, 'back at the desk', settled);
    assert.deepEqual(s.items, ['item004']);

    // The save is written to IndexedDB; a reload shows the title view with Continue.
    await page.waitForFunction(() => !Module.velmoraPersistPending());
    await page.reload({ waitUntil: 'commit' });
    await waitForState(page, 'the title view after the reload', (x) => x.title === true && x.scene === 'Game', 30000);
    await page.waitForTimeout(1500);
    await screenshot(page, 'title-after-reload');
    await tap(page, 'TopView/Canvas/ContinueButton');
    s = await waitForState(page, 'the continued game', (x) => x.title === false && x.room !== null && !x.touchRestricted);
    assert.equal(s.room, 'bg_game01_02', 'continued in the room of the save');
    assert.deepEqual(s.items, ['item004'], 'with the item of the save');
    await page.waitForTimeout(500);
    await screenshot(page, 'game-continued');
    assert.deepEqual(problems, []);
  } finally {
    await game.context.close();
  }
});
