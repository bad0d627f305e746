// The browser build over a slow phone line: from navigation to a tappable title view, first visit and
// second visit side by side in one run, on a 1.6 Mbps / 150 ms line with the CPU slowed 4x (Chromium's
// DevTools throttling), with what went over the network before the title.
//   make bench-web            (builds the site, then runs this)
//   VELMORA_WEB_SITE=build-web/site node bench/web_load.mjs [RUNS]
// Prints one table; goals: first visit <= 12 s, second visit <= 2.5 s with no game file fetched, the first
// download <= 2.6 MB (bench/RESULTS.md, "Browser build on a phone line").
import { startServer, launchBrowser, phoneContext, openPage, state } from '../tests/web/harness.mjs';

const RUNS = Number(process.argv[2] ?? 3);
const LINE = { offline: false, latency: 150, downloadThroughput: 1.6e6 / 8, uploadThroughput: 0.75e6 / 8 };
const CPU_SLOWDOWN = 4;
const GAME_FILE = /velmora\.[0-9a-f]{20}\.(js|wasm|data)$/;

// One visit in `context`: seconds from navigation to the title view on screen (its buttons answer once the
// curtain has opened over it, 1 s of game time later, on every visit alike), and the bytes received.
async function visit(context, origin) {
  const page = await context.newPage();
  const cdp = await context.newCDPSession(page);
  await cdp.send('Network.enable');
  await cdp.send('Network.emulateNetworkConditions', LINE);
  await cdp.send('Emulation.setCPUThrottlingRate', { rate: CPU_SLOWDOWN });
  let bytes = 0;
  cdp.on('Network.loadingFinished', (event) => { bytes += event.encodedDataLength; });
  const started = Date.now();
  await page.goto(origin, { waitUntil: 'commit' });
  for (;;) {
    const s = await state(page).catch(() => null);
    if (s && s.title === true) break;
    if (Date.now() - started > 120000) throw new Error('no title view within 120 s');
    await page.waitForTimeout(25);
  }
  const seconds = (Date.now() - started) / 1000;
  const marks = await page.evaluate(() => window.velmoraPage.marks);
  await page.close();
  return { seconds, bytes, checked: marks.checked / 1000, firstFrame: marks.firstFrame / 1000 };
}

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

const server = await startServer();
const browser = await launchBrowser();
const first = [];
const second = [];
let gameFilesOnSecond = 0;
try {
  for (let run = 0; run < RUNS; ++run) {
    const context = await phoneContext(browser, 'en-US');
    first.push(await visit(context, server.origin));
    // The offline copy is made after the first visit's title; wait until it is whole.
    const page = await context.newPage();
    await page.goto(`${server.origin}?wait`, { waitUntil: 'commit' });
    await page.evaluate(async () => {
      const registration = await navigator.serviceWorker.ready;
      while (registration.active.state !== 'activated') await new Promise((r) => setTimeout(r, 50));
    });
    await page.close();
    const asked = server.requests.length;
    second.push(await visit(context, server.origin));
    gameFilesOnSecond += server.requests.slice(asked).filter((p) => GAME_FILE.test(p)).length;
    await context.close();
  }
} finally {
  await browser.close();
  await server.stop();
}

const mb = (b) => (b / 1e6).toFixed(2);
const f = median(first.map((r) => r.seconds));
const s = median(second.map((r) => r.seconds));
const fb = median(first.map((r) => r.bytes));
console.log(`browser build, ${RUNS} runs, 1.6 Mbps / 150 ms, CPU x${CPU_SLOWDOWN} (medians)`);
console.log('| measure | first visit | second visit | ratio | goal | met |');
console.log('| --- | --- | --- | --- | --- | --- |');
console.log(`| navigation to tappable title | ${f.toFixed(1)} s | ${s.toFixed(1)} s | ${(f / s).toFixed(1)}x | ` +
            `<= 12 s / <= 2.5 s | ${f <= 12 && s <= 2.5 ? 'yes' : 'no'} |`);
console.log(`| received before the title | ${mb(fb)} MB | ${mb(median(second.map((r) => r.bytes)))} MB | | ` +
            `<= 2.6 MB first | ${fb <= 2.6e6 ? 'yes' : 'no'} |`);
const at = (runs, key) => `${median(runs.map((r) => r[key])).toFixed(1)} s`;
console.log(`| of which: files fetched and checked | ${at(first, 'checked')} | ${at(second, 'checked')} | | | |`);
console.log(`| of which: the program's first frame | ${at(first, 'firstFrame')} | ${at(second, 'firstFrame')} | | | |`);
console.log(`| game files fetched on the second visit | | ${gameFilesOnSecond} | | 0 | ${gameFilesOnSecond === 0 ? 'yes' : 'no'} |`);
