// Keeps a complete copy of the game so that it starts with the network off.
//
// Each copy is one cache named after the build it holds: the version is made from the validators
// (ETag, else Last-Modified and length) the host sends for the game's three build files, so any static
// host works and nothing has to be stamped into this file. A page is served from the newest complete
// copy; when the host has a newer build, it is downloaded in the background and used from the next
// start on, so the script, the wasm and the data of one start always come from the same build.
'use strict';

const PREFIX = 'gearcolors-';
const BUILD_FILES = ['gearcolors.js', 'gearcolors.wasm', 'gearcolors.data'];
const FILES = [
  './', 'index.html', 'manifest.webmanifest', 'icons/icon-180.png', 'icons/icon-192.png', 'icons/icon-512.png',
  ...BUILD_FILES,
];
const COMPLETE = '__complete__'; // the last entry written into a copy; its body is the time it was made

const url = (path) => new URL(path, self.registration.scope).href;

function hash(text) { // FNV-1a, enough to tell builds apart
  let h = 0x811c9dc5;
  for (let i = 0; i < text.length; ++i) {
    h ^= text.charCodeAt(i);
    h = Math.imul(h, 0x01000193) >>> 0;
  }
  return h.toString(16).padStart(8, '0');
}

async function hostVersion() {
  const parts = await Promise.all(BUILD_FILES.map(async (file) => {
    const response = await fetch(url(file), { method: 'HEAD', cache: 'no-store' });
    if (!response.ok) throw new Error(file + ': ' + response.status);
    const h = response.headers;
    return file + '=' + (h.get('etag') || (h.get('last-modified') || '') + '/' + (h.get('content-length') || ''));
  }));
  return hash(parts.join('\n'));
}

// The complete copies, newest first.
async function completeCopies() {
  const copies = [];
  for (const name of await caches.keys()) {
    if (!name.startsWith(PREFIX)) continue;
    const marker = await (await caches.open(name)).match(url(COMPLETE));
    if (marker) copies.push({ name, made: Number(await marker.text()) });
  }
  return copies.sort((a, b) => b.made - a.made);
}

let refreshing = null;
// Downloads the host's build into its own copy unless it is kept already. Offline, nothing happens.
function refresh() {
  refreshing = refreshing || (async () => {
    try {
      const name = PREFIX + await hostVersion();
      const cache = await caches.open(name);
      if (await cache.match(url(COMPLETE))) return;
      // "no-cache" revalidates with the host, so a file the page has just downloaded is not sent twice.
      await Promise.all(FILES.map(async (file) => {
        const response = await fetch(url(file), { cache: 'no-cache' });
        if (!response.ok) throw new Error(file + ': ' + response.status);
        await cache.put(url(file), response);
      }));
      await cache.put(url(COMPLETE), new Response(String(Date.now())));
    } catch (e) {
      console.warn('gearcolors offline copy not updated: ' + e);
    } finally {
      refreshing = null;
    }
  })();
  return refreshing;
}

// A new page starts from the newest copy; the older ones can go, no page uses them any more.
async function copyForNewPage() {
  const [newest, ...older] = await completeCopies();
  await Promise.all(older.map((c) => caches.delete(c.name)));
  return newest ? newest.name : null;
}
let pageCopy = null; // the copy the open page was started from

self.addEventListener('install', (event) => {
  event.waitUntil(refresh().then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(self.clients.claim());
});

self.addEventListener('message', (event) => {
  if (event.data !== 'status' || !event.ports[0]) return;
  event.waitUntil((async () => {
    const [newest] = await completeCopies();
    event.ports[0].postMessage({ version: newest ? newest.name.slice(PREFIX.length) : '', complete: !!newest });
  })());
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || !request.url.startsWith(self.registration.scope)) return;
  event.respondWith((async () => {
    if (request.mode === 'navigate') {
      pageCopy = await copyForNewPage();
      event.waitUntil(refresh());
    } else if (!pageCopy) {
      pageCopy = (await completeCopies())[0]?.name || null;
    }
    if (pageCopy) {
      // The page is opened with or without a query (?trace); the files are the same.
      const kept = await (await caches.open(pageCopy)).match(request, { ignoreSearch: true });
      if (kept) return kept;
    }
    return fetch(request);
  })());
});
