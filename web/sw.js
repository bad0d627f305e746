// The service worker: keeps every file of one build (self.VELMORA_BUILD, written above by
// scripts/web/assemble_site.py) in a cache of that build's own, and answers the page from it, so a second
// visit fetches no game file and the game starts with no network at all. A page only ever gets the files
// of one build: each file is checked against its SHA-256 before the cache counts as complete, the program
// files are named by their content, and a new build's worker takes over only once its own cache is whole.
/* global self, caches */
'use strict';

const BUILD = self.VELMORA_BUILD;
// The site folder's address, whatever path the host serves it under; its caches are its own, so two copies
// of the game on one host (a test copy beside the real one) never remove each other's.
const base = new URL('./', self.location.href);
const PREFIX = `velmora ${base.pathname} `;
const CACHE = `${PREFIX}${BUILD.version}`;
const kept = new Map(BUILD.files.map((file) => [new URL(file.name, base).href, file]));
const page = new URL('index.html', base).href;

async function hex(buffer) {
  const digest = await crypto.subtle.digest('SHA-256', buffer);
  return Array.from(new Uint8Array(digest), (b) => b.toString(16).padStart(2, '0')).join('');
}

// Fetches one file and keeps it only when it is this build's (size and SHA-256 match): a host already serving
// a newer index.html must not end up in this build's cache. The files named by their content come from the
// browser's HTTP cache when the page has just downloaded them; the others are asked again.
const NAMED_BY_CONTENT = /\.[0-9a-f]{16,}\.[A-Za-z0-9]+$/;
async function keep(cache, url, file) {
  const response = await fetch(url, { cache: NAMED_BY_CONTENT.test(file.name) ? 'default' : 'no-cache' });
  if (!response.ok) throw new Error(`${file.name}: HTTP ${response.status}`);
  const body = await response.arrayBuffer();
  if (body.byteLength !== file.size || (await hex(body)) !== file.sha256) {
    throw new Error(`${file.name}: not the file of build ${BUILD.version}`);
  }
  // The page need not hash again what was checked here (web/index.html reads this header).
  const headers = { 'Content-Type': response.headers.get('Content-Type') || 'application/octet-stream',
                    'Velmora-Checked': file.sha256 };
  await cache.put(url, new Response(body, { headers }));
}

self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    const cache = await caches.open(CACHE);
    const have = new Set((await cache.keys()).map((request) => request.url));
    await Promise.all([...kept].filter(([url]) => !have.has(url)).map(([url, file]) => keep(cache, url, file)));
    // The new build starts on the next load of the page; a game already running has all it needs in memory.
    await self.skipWaiting();
  })());
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys()) {
      if (name.startsWith(PREFIX) && name !== CACHE) await caches.delete(name);
    }
  })());
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET') return;
  const url = new URL(request.url);
  if (url.origin !== base.origin) return;
  // The page itself under any of its addresses ("./", "index.html", "?log=1").
  const isPage = url.pathname === base.pathname || url.pathname === `${base.pathname}index.html`;
  const key = isPage ? page : url.origin + url.pathname;
  if (!kept.has(key)) return;  // not a file of this build (sw.js, another build's file): the network
  event.respondWith((async () => {
    const cache = await caches.open(CACHE);
    const hit = await cache.match(key);
    return hit || fetch(request);
  })());
});
