// The browser build played in Debian's Chromium (headless) on a phone-sized portrait viewport with touch:
// the title view in Japanese and in English from the browser language, then a new game, the first steps of
// floor G with real taps on the canvas (the opening story, the fetter, the desk drawer and its memo), a reload and Continue into the same room with the same items.
// Only 127.0.0.1 is reachable: every other request is aborted (Chromium runs without its sandbox here).
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { DESIGN, serverAndBrowserForFile, phoneContext, openPage, waitForTitle, state, waitForState, settled,
         tap, tapUntil, tapAwayMessages, screenshot, pixels } from './harness.mjs';

const ROOM_ITEM004 = 'Rooms/bg_game01_02/bg_game01_02/EventArea/item004/Object';

// One server and one browser for the file's tests (harness.mjs).
const shared = serverAndBrowserForFile();

async function openGame(locale) {
  return openPage(await phoneContext(shared.browser, locale), shared.server.origin, locale);
}

async function titleView(locale) {
  const game = await openGame(locale);
  const { page } = game;
  const firstPaint = await page.waitForFunction(() => window.velmoraPage && window.velmoraPage.firstPaint > 0)
    .then(() => page.evaluate(() => window.velmoraPage.firstPaint));
  const loadingShot = await screenshot(page, `loading-${locale}`);
  const title = await waitForTitle(page);
  const shot = await screenshot(page, `title-${locale}`);
  return { ...game, firstPaint, title, shot, loadingShot };
}

test('the title view follows the browser language, on a phone screen, with nothing but 127.0.0.1 fetched', async () => {
  const ja = await titleView('ja-JP');
  const en = await titleView('en-US');
  try {
    assert.equal(ja.title.language, 'Japanese');
    assert.equal(en.title.language, 'English');
    // The tab's title and the page's language follow the game's.
    const tab = (page) => page.evaluate(() => ({ title: document.title, lang: document.documentElement.lang }));
    assert.deepEqual(await tab(ja.page), { title: '脱出ゲーム ヴェルモラ', lang: 'ja' });
    assert.deepEqual(await tab(en.page), { title: 'Escape Game - The Velmora', lang: 'en' });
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
