// What the browser tests share: the game's own server (scripts/web/serve.py), Debian's Chromium, phone
// contexts in which only 127.0.0.1 is reachable, and the taps, waits and pictures of a player.
//
// VELMORA_WEB_SITE: the built site folder; VELMORA_WEB_SHOTS: where the screenshots go.
import assert from 'node:assert/strict';
import { before, after } from 'node:test';
import { spawn } from 'node:child_process';
import { mkdirSync, writeFileSync } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';

const here = path.dirname(fileURLToPath(import.meta.url));
export const site = process.env.VELMORA_WEB_SITE;
const shots = process.env.VELMORA_WEB_SHOTS ?? path.join(here, 'screenshots');
if (!site) throw new Error('VELMORA_WEB_SITE must name the built site folder (tests/web/run.sh sets it)');
mkdirSync(shots, { recursive: true });

export const DESIGN = { width: 750, height: 1334 };
export const PHONE = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 2, isMobile: true, hasTouch: true };

// serve.py serving `folder` on `port` (0: a free one): {origin, port, requests (the paths asked, in order), stop()}.
export async function startServer(folder = site, port = 0) {
  const server = spawn('/usr/bin/python3', [path.join(here, '../../scripts/web/serve.py'), folder, String(port)],
                       { stdio: ['ignore', 'pipe', 'pipe'], env: { ...process.env, VELMORA_SERVE_LOG: '1' } });
  const requests = [];
  server.stderr.on('data', (chunk) => {
    for (const line of String(chunk).split('\n')) {
      const m = /^serve: (\S+) (\S+)/.exec(line);
      if (m) requests.push(m[2]);
      else if (line.trim()) process.stderr.write(`${line}\n`);
    }
  });
  const origin = await new Promise((resolve, reject) => {
    server.stdout.on('data', (chunk) => {
      const m = /Serving (http:\/\/127\.0\.0\.1:\d+\/)/.exec(String(chunk));
      if (m) resolve(m[1]);
    });
    server.on('exit', (code) => reject(new Error(`serve.py stopped (${code})`)));
  });
  const stopped = new Promise((resolve) => server.on('exit', resolve));
  return { origin, port: Number(new URL(origin).port), requests,
           stop: async () => { if (server.exitCode === null) server.kill(); await stopped; } };
}

export function launchBrowser() {
  return chromium.launch({
    executablePath: '/usr/bin/chromium',
    headless: true,
    args: ['--no-sandbox', '--enable-unsafe-swiftshader', '--disable-background-networking',
           '--disable-component-update', '--disable-sync', '--no-first-run', '--disable-quic'],
  });
}

// One local server and one browser for a whole test file: started before its first test, stopped after its
// last; `shared.server` and `shared.browser` are set once they have started.
export function serverAndBrowserForFile() {
  const shared = { server: null, browser: null };
  before(async () => {
    shared.server = await startServer();
    shared.browser = await launchBrowser();
  });
  after(async () => {
    await shared.browser?.close();
    await shared.server?.stop();
  });
  return shared;
}

// A phone context in one browser language; nothing but 127.0.0.1 gets through. `options` go to the context.
export async function phoneContext(browser, locale, options = {}) {
  const context = await browser.newContext({ ...PHONE, locale, ...options });
  await context.route(/^(?!http:\/\/127\.0\.0\.1[:/])/, (route) => route.abort());
  return context;
}

// A page of `context` at `origin`, with the page errors and console errors it shows collected in `problems`.
export async function openPage(context, origin, label = '') {
  const page = await context.newPage();
  const problems = [];
  page.on('pageerror', (error) => problems.push(`page error: ${error.message}`));
  page.on('console', (message) => {
    if (process.env.VELMORA_WEB_CONSOLE) console.log(`${Date.now() % 100000} [${label}] ${message.text()}`);
    if (message.type() === 'error' && !/ScriptProcessorNode|favicon/.test(message.text())) {
      problems.push(`console error: ${message.text()}`);
    }
  });
  const started = Date.now();
  await page.goto(origin, { waitUntil: 'commit' });
  return { context, page, problems, started };
}

// Waits for the title view with its curtain open.
export async function waitForTitle(page, timeoutMs = 30000) {
  const title = await waitForState(page, 'title view', (s) => s.title === true && s.scene === 'Game', timeoutMs);
  await page.waitForTimeout(1500);  // the curtain opening over the title view (1 s of game time)
  return title;
}

export const state = (page) => page.evaluate(() => (window.Module && Module.velmoraState ? Module.velmoraState() : null));

// Waits until the game's read-only state passes `check`; the last state is in the failure message.
export async function waitForState(page, what, check, timeoutMs = 15000) {
  const end = Date.now() + timeoutMs;
  let last = null;
  while (Date.now() < end) {
    last = await state(page);
    if (last && check(last)) return last;
    await page.waitForTimeout(50);
  }
  assert.fail(`${what}: not reached within ${timeoutMs} ms; last state ${JSON.stringify(last)}`);
}

export const settled = (s) => s.touchRestricted === false && s.popups === 0 && s.dialogs.length === 0;

// A real tap on the canvas where the object at `objectPath` is drawn.
export async function tap(page, objectPath) {
  const at = await page.evaluate((p) => Module.velmoraLocate(p), objectPath);
  assert.ok(at.found, `no active object ${objectPath} to tap`);
  await tapDesign(page, at.x, at.y);
}

// Taps until the game shows `check`, at most three times: a tap that lands in the frame a lock lifts can
// go unanswered, and a player would simply tap again. Only for taps that cannot act twice.
export async function tapUntil(page, objectPath, what, check) {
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

export async function tapDesign(page, x, y) {
  const box = await page.locator('#canvas').boundingBox();
  await page.touchscreen.tap(box.x + (x / DESIGN.width) * box.width, box.y + (y / DESIGN.height) * box.height);
}

// Closes whatever the last tap opened, with taps as a player would: a story page or a message page goes
// on with a tap on its text.
export async function tapAwayMessages(page, name) {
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

export async function screenshot(page, name, what = '#canvas') {
  const png = await page.locator(what).screenshot();
  writeFileSync(path.join(shots, `${name}.png`), png);
  return png.toString('base64');
}

// Pixel figures of canvas screenshots, decoded in the page: distinct colours, mean brightness, and for two
// pictures the share of pixels that differ in a band of the design screen.
export async function pixels(page, pictures, band) {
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

