// The page's service worker: keeps the page's files for starts without the network. The build
// writes the version (a digest of the files) and the list in; a new version downloads its files
// whole, takes over, and drops the last version's, so the page never mixes two versions' files.
'use strict';

const kVersion = '@QOR_PAGE_VERSION@';
const kFiles = /* @QOR_PAGE_FILES@ */ [];
const kCache = `qor-${kVersion}`;

self.addEventListener('install', (event) => {
  // Past the browser's HTTP cache, so the new version's files are the server's.
  const requests = kFiles.map((file) => new Request(file, {cache: 'reload'}));
  event.waitUntil(caches.open(kCache)
                      .then((cache) => cache.addAll(requests))
                      .then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  const stale = (name) => name.startsWith('qor-') && name !== kCache;
  const dropStale = (names) => Promise.all(names.filter(stale).map((n) => caches.delete(n)));
  event.waitUntil(caches.keys().then(dropStale).then(() => self.clients.claim()));
});

// The kept files first; anything else from the network.
self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET') return;
  const kept = caches.open(kCache).then(
      (cache) => cache.match(event.request, {ignoreSearch: true, ignoreVary: true}));
  event.respondWith(kept.then((response) => response || fetch(event.request)));
});
