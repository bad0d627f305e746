// The browser build as a phone player meets it: served as a static host serves it, installed and played
// offline, drawn at the phone's own pixel density, held sideways, hidden, opened twice, and with broken
// downloads and storage that will not keep the saves. Only 127.0.0.1 is reachable.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import http from 'node:http';
import { appendFileSync, cpSync, mkdtempSync, readdirSync, readFileSync, rmSync } from 'node:fs';
import { execFileSync } from 'node:child_process';
import os from 'node:os';
import path from 'node:path';
import { site, startServer, serverAndBrowserForFile, phoneContext, openPage, waitForTitle, waitForState, tap,
         screenshot } from './harness.mjs';

// One server and one browser for the file's tests (harness.mjs).
const shared = serverAndBrowserForFile();

// The page's own words (web/index.html), as the player reads them.
const WORDS = {
  ja: { network: 'ゲームのファイルを読み込めませんでした。', damaged: 'ダウンロードしたゲームのファイルが\n壊れていました。',
        storageFailed: '進行状況を保存できませんでした', storageMissing: 'このブラウザでは進行状況を保存できません',
        otherTab: 'このゲームは別のタブでも開かれています。', turn: 'スマートフォンを縦向きにしてください' },
  en: { network: 'The game\'s files could not be downloaded.', damaged: 'A downloaded file of the game was damaged.',
        storageFailed: 'Your progress could not be saved', storageMissing: 'This browser cannot keep your progress',
        otherTab: 'The game is already open in another tab.', turn: 'Please turn your phone upright' },
};
const GAME_FILE = /velmora\.[0-9a-f]{20}\.(js|wasm|data)$/;
const siteFile = (pattern) => readdirSync(site).find((name) => pattern.test(name));

// A raw request to serve.py (no decoding): status, headers and the body's length.
function ask(pathname, headers = {}) {
  return new Promise((resolve, reject) => {
    http.get(new URL(pathname, shared.server.origin), { headers }, (response) => {
      let length = 0;
      response.on('data', (chunk) => { length += chunk.length; });
      response.on('end', () => resolve({ status: response.statusCode, headers: response.headers, length }));
    }).on('error', reject);
  });
}

const noticeText = (page) => page.evaluate(() => {
  const notice = document.getElementById('notice');
  return notice.classList.contains('shown') ? notice.querySelector('.text').textContent : null;
});

async function startNewGame(page) {
  await tap(page, 'TopView/Canvas/StartButton');
  return waitForState(page, 'a new game in the first room', (s) => s.title === false && s.room === 'bg_game01_01');
}

test('serve.py answers as a static host: 304 on a known copy, a year for named-by-content files, gzip', async () => {
  const wasm = siteFile(/\.wasm$/);
  const first = await ask('/', { 'Accept-Encoding': 'gzip' });
  const cases = [
    // [what, path, request headers, expected status, expected header values (null: absent)]
    ['the page, gzip', '/', { 'Accept-Encoding': 'gzip, deflate' }, 200,
     { 'cache-control': 'no-cache', 'content-encoding': 'gzip' }],
    ['the page, plain', '/index.html', { 'Accept-Encoding': 'identity' }, 200,
     { 'cache-control': 'no-cache', 'content-encoding': null }],
    ['the page, gzip refused', '/index.html', { 'Accept-Encoding': 'gzip;q=0' }, 200, { 'content-encoding': null }],
    ['the page again, same tag', '/', { 'Accept-Encoding': 'gzip', 'If-None-Match': first.headers.etag }, 304, {}],
    ['the page again, by date', '/', { 'Accept-Encoding': 'gzip', 'If-Modified-Since': first.headers['last-modified'] },
     304, {}],
    ['the page, another tag', '/', { 'Accept-Encoding': 'gzip', 'If-None-Match': '"other"' }, 200, {}],
    ['the service worker', '/sw.js', {}, 200, { 'cache-control': 'no-cache', 'content-type': 'text/javascript' }],
    ['the program', `/${wasm}`, { 'Accept-Encoding': 'gzip' }, 200,
     { 'cache-control': 'public, max-age=31536000, immutable', 'content-type': 'application/wasm',
       'content-encoding': 'gzip' }],
    ['the icon', '/icon-192.png', {}, 200, { 'content-type': 'image/png', 'cache-control': 'no-cache' }],
    ['a gzip copy itself', `/${wasm}.gz`, {}, 404, {}],
  ];
  for (const [what, pathname, headers, status, expected] of cases) {
    const answer = await ask(pathname, headers);
    assert.equal(answer.status, status, what);
    if (status === 304) assert.equal(answer.length, 0, `${what}: no body`);
    if (status === 200) assert.ok(answer.headers.etag && answer.headers['last-modified'], `${what}: validators`);
    for (const [name, value] of Object.entries(expected)) {
      assert.equal(answer.headers[name] ?? null, value, `${what}: ${name}`);
    }
  }
  const plain = await ask(`/${wasm}`, { 'Accept-Encoding': 'identity' });
  assert.equal(plain.length, readFileSync(path.join(site, wasm)).length, 'the plain program is the file itself');
});

test('installable: a manifest in each language with icons drawn from the game\'s art', async () => {
  for (const lang of ['ja', 'en']) {
    const manifest = JSON.parse(readFileSync(path.join(site, `velmora.${lang}.webmanifest`), 'utf8'));
    assert.equal(manifest.lang, lang);
    assert.equal(manifest.orientation, 'portrait');
    assert.ok(['fullscreen', 'standalone'].includes(manifest.display));
    assert.equal(manifest.name, lang === 'ja' ? '脱出ゲーム ヴェルモラ' : 'Escape Game - The Velmora');
    const sizes = manifest.icons.map((icon) => {
      const png = readFileSync(path.join(site, icon.src));
      return `${png.readUInt32BE(16)}x${png.readUInt32BE(20)} ${icon.sizes} ${icon.purpose}`;
    });
    assert.deepEqual(sizes, ['192x192 192x192 any', '512x512 512x512 any', '512x512 512x512 maskable']);
  }
});

test('a second visit fetches no game file, and with the server gone the game starts and plays', async () => {
  const own = await startServer();
  const context = await phoneContext(shared.browser, 'en-US');
  try {
    const first = await openPage(context, own.origin, 'first visit');
    await waitForTitle(first.page);
    // The service worker has this build's files once it is active.
    await first.page.evaluate(async () => {
      const registration = await navigator.serviceWorker.ready;
      while (registration.active.state !== 'activated') await new Promise((r) => setTimeout(r, 50));
    });
    await first.page.close();

    const asked = own.requests.length;
    const second = await openPage(context, own.origin, 'second visit');
    await waitForTitle(second.page);
    const fetched = own.requests.slice(asked);
    assert.deepEqual(fetched.filter((p) => GAME_FILE.test(p) || p === '/' || p === '/index.html'), [],
                     `nothing of the game over the network (asked: ${fetched.join(' ')})`);
    assert.deepEqual(second.problems, []);
    await second.page.close();

    await own.stop();
    const offline = await openPage(context, own.origin, 'offline');
    await waitForTitle(offline.page);
    await screenshot(offline.page, 'offline-title');
    await startNewGame(offline.page);
    await offline.page.waitForTimeout(800);
    await screenshot(offline.page, 'offline-first-room');
    assert.deepEqual(offline.problems, []);
  } finally {
    await context.close();
    await own.stop();
  }
});

// Chromium looks for the new worker only about a minute after it is asked to, so this one runs on request
// (VELMORA_WEB_SLOW=1 tests/web/run.sh ...), not in every `make test`.
test('a new build on the host: a game in progress plays on, and the next start runs the new build whole',
     { skip: !process.env.VELMORA_WEB_SLOW && 'a minute long: VELMORA_WEB_SLOW=1 runs it' }, async () => {
  // The next build: the same program with one more line in its JavaScript, assembled as the build does. The
  // host serves a folder of its own, this build's files first, then the next build's in their place.
  const work = mkdtempSync(path.join(os.tmpdir(), 'velmora-next-'));
  const served = path.join(work, 'served');
  cpSync(site, served, { recursive: true });
  cpSync(path.join(site, '..', 'program'), path.join(work, 'program'), { recursive: true });
  appendFileSync(path.join(work, 'program', 'velmora.js'), '\n// the next build\n');
  execFileSync('/usr/bin/python3', [path.join(site, '..', '..', 'scripts', 'web', 'assemble_site.py'),
                                    path.join(work, 'program'), path.join(work, 'next')], { stdio: 'ignore' });
  const buildOf = (folder) => JSON.parse(/<script id="velmora-build" type="application\/json">(.*?)<\/script>/
    .exec(readFileSync(path.join(folder, 'index.html'), 'utf8'))[1]);
  const [before, after] = [buildOf(site), buildOf(path.join(work, 'next'))];
  assert.notEqual(before.files.js.name, after.files.js.name);

  const host = await startServer(served);
  const context = await phoneContext(shared.browser, 'en-US');
  try {
    const running = await openPage(context, host.origin, 'old build');
    await waitForTitle(running.page);
    await running.page.evaluate(async () => {
      const registration = await navigator.serviceWorker.ready;
      while (registration.active.state !== 'activated') await new Promise((r) => setTimeout(r, 50));
    });
    // The host now serves the next build only. Its worker takes over (its cache whole, the old one gone) while
    // the game runs, and the game plays on.
    rmSync(served, { recursive: true });
    cpSync(path.join(work, 'next'), served, { recursive: true });
    await running.page.evaluate(async () => (await navigator.serviceWorker.getRegistration()).update());
    for (let end = Date.now() + 30000; ; await running.page.waitForTimeout(250)) {
      const names = await running.page.evaluate(() => caches.keys());
      if (names.length === 1 && names[0].endsWith(after.version)) break;
      assert.ok(Date.now() < end, `the next build's worker took over: caches ${names.join(', ')}`);
    }
    await startNewGame(running.page);
    assert.deepEqual(running.problems, []);
    await running.page.close();

    // The next start runs the next build, every file of it.
    const started = await openPage(context, host.origin, 'next build started');
    await waitForTitle(started.page);
    const shown = await started.page.evaluate(() => JSON.parse(document.getElementById('velmora-build').textContent));
    assert.equal(shown.version, after.version, 'the page of the next build');
    assert.deepEqual(started.problems, []);
  } finally {
    await context.close();
    await host.stop();
    rmSync(work, { recursive: true, force: true });
  }
});

test('at a device pixel ratio of 3 the canvas has a pixel per device pixel and its text is sharp', async () => {
  const context = await phoneContext(shared.browser, 'ja-JP', { deviceScaleFactor: 3, serviceWorkers: 'block' });
  try {
    const { page, problems } = await openPage(context, shared.server.origin, 'dpr3');
    await waitForTitle(page);
    const size = await page.evaluate(() => {
      const canvas = document.getElementById('canvas');
      const box = canvas.getBoundingClientRect();
      return { width: canvas.width, height: canvas.height, cssWidth: box.width, cssHeight: box.height };
    });
    assert.ok(Math.abs(size.width - size.cssWidth * 3) <= 1 && Math.abs(size.height - size.cssHeight * 3) <= 1,
              `backing store follows the device: ${JSON.stringify(size)}`);
    // The sharp picture against the same picture at the design size stretched to the device (the canvas of
    // before): edges in the buttons' band, where the labels are drawn as text, are steeper.
    const shot = await screenshot(page, 'title-dpr3');
    const edges = await page.evaluate(async (b64) => {
      const image = new Image();
      image.src = `data:image/png;base64,${b64}`;
      await image.decode();
      const sharp = new OffscreenCanvas(image.width, image.height).getContext('2d');
      sharp.drawImage(image, 0, 0);
      const design = new OffscreenCanvas(750, 1334).getContext('2d');
      design.drawImage(image, 0, 0, 750, 1334);
      const stretched = new OffscreenCanvas(image.width, image.height).getContext('2d');
      stretched.drawImage(design.canvas, 0, 0, image.width, image.height);
      const energy = (g) => {
        const y0 = Math.floor(image.height * 0.62);
        const y1 = Math.floor(image.height * 0.95);
        const d = g.getImageData(0, y0, image.width, y1 - y0).data;
        let sum = 0;
        for (let i = 4; i < d.length; i += 4) sum += (d[i] - d[i - 4]) ** 2 + (d[i + 1] - d[i - 3]) ** 2;
        return sum / (d.length / 4);
      };
      return { width: image.width, sharp: energy(sharp), stretched: energy(stretched) };
    }, shot);
    console.log(`edge energy at DPR 3: ${edges.sharp.toFixed(1)} drawn at device size, ` +
                `${edges.stretched.toFixed(1)} stretched from the design size`);
    assert.equal(edges.width, size.width);
    assert.ok(edges.sharp > edges.stretched * 1.3, JSON.stringify(edges));
    // Taps still land: the start button is where the picture shows it.
    await startNewGame(page);
    assert.deepEqual(problems, []);
  } finally {
    await context.close();
  }
});

test('storage that refuses a save: the player is told once, and a later save with room is written', async () => {
  const context = await phoneContext(shared.browser, 'ja-JP', { serviceWorkers: 'block' });
  // A full disk: the browser aborts every write transaction, as it does on QuotaExceededError. (DevTools'
  // quota override does not reach IndexedDB in this Chromium, so the abort is asked for here.)
  await context.addInitScript(() => {
    const open = IDBDatabase.prototype.transaction;
    IDBDatabase.prototype.transaction = function (stores, mode, ...rest) {
      const transaction = open.call(this, stores, mode, ...rest);
      if (mode === 'readwrite' && window.velmoraTestStorageFull) {
        queueMicrotask(() => { try { transaction.abort(); } catch { /* finished already */ } });
      }
      return transaction;
    };
  });
  // A save as the game makes one: the file written anew into the saves folder, then the sync asked to copy.
  const save = (page) => page.evaluate(() => {
    const file = '/persist/preferences.json';
    FS.writeFile(file, FS.readFile(file));
    Module.velmoraPersist();
  });
  const hide = (page) => page.evaluate(() => window.dispatchEvent(new Event('pagehide')));
  const storedAt = (page) => page.evaluate(() => new Promise((resolve, reject) => {
    const request = indexedDB.open('/persist', 21);
    request.onsuccess = () => {
      const record = request.result.transaction('FILE_DATA').objectStore('FILE_DATA').get('/persist/preferences.json');
      record.onsuccess = () => resolve(record.result ? record.result.timestamp.getTime() : 0);
    };
    request.onerror = () => reject(request.error);
  }));
  try {
    const { page } = await openPage(context, shared.server.origin, 'quota');
    await waitForTitle(page);
    const before = await storedAt(page);
    await page.evaluate(() => { window.velmoraTestStorageFull = true; });
    await save(page);
    await page.waitForFunction(() => document.getElementById('notice').classList.contains('shown'), null,
                               { timeout: 10000 });
    assert.match(await noticeText(page), new RegExp(`^${WORDS.ja.storageFailed}`));
    await screenshot(page, 'storage-full-ja', '#stage');
    assert.equal(await storedAt(page), before, 'nothing was written');
    // Told once: another refused save brings no second word.
    await page.locator('#notice button').tap();
    await save(page);
    await page.waitForFunction(() => !Module.velmoraPersistPending());
    await page.waitForTimeout(300);
    assert.equal(await noticeText(page), null);

    // Room again: the page being hidden writes what was kept in memory.
    await page.evaluate(() => { window.velmoraTestStorageFull = false; });
    await hide(page);
    await page.waitForFunction(() => !Module.velmoraPersistPending());
    await page.waitForFunction((t) => new Promise((resolve) => {
      const request = indexedDB.open('/persist', 21);
      request.onsuccess = () => {
        const record = request.result.transaction('FILE_DATA').objectStore('FILE_DATA').get('/persist/preferences.json');
        record.onsuccess = () => resolve(record.result && record.result.timestamp.getTime() > t);
      };
    }), before, { timeout: 5000 });
    // Written in the layout earlier builds read and write: one record per path, with its time, mode and bytes.
    const layout = await page.evaluate(() => new Promise((resolve) => {
      const request = indexedDB.open('/persist', 21);
      request.onsuccess = () => {
        const store = request.result.transaction('FILE_DATA').objectStore('FILE_DATA');
        const record = store.get('/persist/preferences.json');
        record.onsuccess = () => resolve({
          index: store.indexNames.contains('timestamp'), time: record.result.timestamp instanceof Date,
          file: (record.result.mode & 0o170000) === 0o100000, bytes: record.result.contents instanceof Uint8Array,
          json: (() => { try { JSON.parse(new TextDecoder().decode(record.result.contents)); return true; } catch { return false; } })(),
        });
      };
    }));
    assert.deepEqual(layout, { index: true, time: true, file: true, bytes: true, json: true });
    // And the game goes on from the saves after a reload.
    await page.reload({ waitUntil: 'commit' });
    await waitForTitle(page);
    await startNewGame(page);
  } finally {
    await context.close();
  }
});

test('without IndexedDB, or with one that refuses to open, the game starts, says so, and plays', async () => {
  const cases = [
    // [what, script run before the page: how the browser lacks its storage]
    ['no IndexedDB at all', () => Object.defineProperty(window, 'indexedDB', { value: undefined })],
    ['an IndexedDB that refuses to open', () => {
      IDBFactory.prototype.open = () => { throw new DOMException('The operation is insecure.', 'SecurityError'); };
    }],
  ];
  for (const [what, lackStorage] of cases) {
    const context = await phoneContext(shared.browser, 'en-US', { serviceWorkers: 'block' });
    await context.addInitScript(lackStorage);
    try {
      const { page, problems } = await openPage(context, shared.server.origin, what);
      await waitForTitle(page);
      assert.match(await noticeText(page), new RegExp(`^${WORDS.en.storageMissing}`), what);
      await screenshot(page, 'no-storage-en', '#stage');
      await page.locator('#notice button').tap();
      await startNewGame(page);
      assert.deepEqual(problems.filter((p) => !/no IndexedDB/.test(p)), [], what);
    } finally {
      await context.close();
    }
  }
});

test('a broken download says so in the player\'s language, and Retry reaches the title', async () => {
  const truncated = async (route) => {
    const response = await route.fetch();
    const body = await response.body();
    await route.fulfill({ status: 200, contentType: 'application/octet-stream', body: body.subarray(0, body.length >> 1) });
  };
  const corrupt = async (route) => {
    const response = await route.fetch();
    const body = Buffer.from(await response.body());
    for (let i = body.length >> 1; i < (body.length >> 1) + 64; ++i) body[i] ^= 0x5a;
    await route.fulfill({ status: 200, contentType: 'application/octet-stream', body });
  };
  const cases = [
    // [what, file, language, answer of the first request, the message's kind]
    ['a dropped connection for the data', 'data', 'en', (route) => route.abort('connectionreset'), 'network'],
    ['a 404 for the program', 'wasm', 'ja', (route) => route.fulfill({ status: 404, body: 'gone' }), 'network'],
    ['half of the data', 'data', 'ja', truncated, 'damaged'],
    ['a corrupt program', 'wasm', 'en', corrupt, 'damaged'],
  ];
  for (const [what, file, lang, answer, kind] of cases) {
    const context = await phoneContext(shared.browser, lang === 'ja' ? 'ja-JP' : 'en-US', { serviceWorkers: 'block' });
    try {
      let broken = false;
      await context.route(new RegExp(`velmora\\.[0-9a-f]{20}\\.${file}$`), (route) => {
        if (broken) return route.continue();
        broken = true;
        return answer(route);
      });
      const { page, problems } = await openPage(context, shared.server.origin, what);
      await page.locator('#loading.failed').waitFor({ timeout: 15000 });
      const message = await page.locator('#loading .error').textContent();
      assert.ok(message.startsWith(WORDS[lang][kind]), `${what}: ${message}`);
      assert.equal(await page.locator('#retry').textContent(), lang === 'ja' ? 'もう一度' : 'Retry');
      await screenshot(page, `failed-${file}-${kind}-${lang}`, '#stage');
      await page.locator('#retry').tap();
      await waitForTitle(page);
      assert.deepEqual(problems.filter((p) => !/velmora: (network|damaged)|Failed to load resource/.test(p)), [], what);
    } finally {
      await context.close();
    }
  }
});

test('held sideways, a phone shows the turn view; upright again, the game', async () => {
  const context = await phoneContext(shared.browser, 'ja-JP', { viewport: { width: 844, height: 390 }, serviceWorkers: 'block' });
  try {
    const { page } = await openPage(context, shared.server.origin, 'landscape');
    await page.locator('#turn').waitFor({ state: 'visible' });
    assert.equal(await page.locator('#turn .text').textContent(), WORDS.ja.turn);
    assert.equal(await page.locator('#canvas').isVisible(), false);
    await page.waitForTimeout(600);
    await page.screenshot({ path: path.join(process.env.VELMORA_WEB_SHOTS ?? '.', 'turn-ja.png') });
    await page.setViewportSize({ width: 390, height: 844 });
    await page.locator('#turn').waitFor({ state: 'hidden' });
    await waitForTitle(page);
    assert.equal(await page.locator('#canvas').isVisible(), true);
  } finally {
    await context.close();
  }
});

test('a hidden page suspends its sound, which comes back when the page is shown', async () => {
  const context = await phoneContext(shared.browser, 'en-US', { serviceWorkers: 'block' });
  try {
    const { page } = await openPage(context, shared.server.origin, 'hidden');
    await waitForTitle(page);
    await startNewGame(page);
    const audio = (wanted) => page.waitForFunction((w) => Module.velmoraAudioState() === w, wanted, { timeout: 3000 })
      .then(() => wanted, () => page.evaluate(() => Module.velmoraAudioState()));
    assert.equal(await audio('running'), 'running', 'sound plays after the first tap');
    // The browser shows and hides the page as a phone does when the player switches apps.
    const visibility = (hidden) => page.evaluate((h) => {
      Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => (h ? 'hidden' : 'visible') });
      Object.defineProperty(document, 'hidden', { configurable: true, get: () => h });
      document.dispatchEvent(new Event('visibilitychange'));
    }, hidden);
    await visibility(true);
    assert.equal(await audio('suspended'), 'suspended', 'hidden: no sound');
    await visibility(false);
    assert.equal(await audio('running'), 'running', 'shown again: sound');
  } finally {
    await context.close();
  }
});

test('a second tab of the game says it keeps no progress, the first goes on saving', async () => {
  const cases = [
    // [what, script run before the page]
    ['told by Web Locks', () => {}],
    ['told on a broadcast channel (no Web Locks)', () => Object.defineProperty(navigator, 'locks', { value: undefined })],
  ];
  for (const [what, setUp] of cases) {
    const context = await phoneContext(shared.browser, 'en-US', { serviceWorkers: 'block' });
    await context.addInitScript(setUp);
    try {
      const first = await openPage(context, shared.server.origin, `${what}, tab 1`);
      await waitForTitle(first.page);
      const second = await openPage(context, shared.server.origin, `${what}, tab 2`);
      await waitForTitle(second.page);
      assert.match(await noticeText(second.page), new RegExp(`^${WORDS.en.otherTab}`), what);
      await screenshot(second.page, 'second-tab-en', '#stage');
      assert.equal(await noticeText(first.page), null, `${what}: the first tab is told nothing`);
      await startNewGame(first.page);
      await first.page.waitForFunction(() => !Module.velmoraPersistPending());
      assert.equal(await noticeText(first.page), null, `${what}: the first tab saves`);
    } finally {
      await context.close();
    }
  }
});
