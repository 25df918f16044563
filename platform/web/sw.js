// The page's service worker: keeps the page's files for starts without the network, and hands
// every open page its own version's files only. The build writes the version (a digest of the
// files) and the list in. A new version downloads its files whole and takes over at once, for the
// pages that start from then on; a page that started with an earlier one is still answered from
// that version's kept files until it reloads, and a version's files are dropped at a page's start
// once no open page runs it.
'use strict';

const kVersion = '@QOR_PAGE_VERSION@';
const kFiles = /* @QOR_PAGE_FILES@ */ [];
const kVersionPrefix = 'qor-';
const kCache = `${kVersionPrefix}${kVersion}`;
// Which version each page started with, by the page's client id. Kept in storage, as the browser
// stops an idle worker, and the next version's worker must read what this one noted.
const kPages = 'qor-pages';

const isVersionCache = (name) => name.startsWith(kVersionPrefix) && name !== kPages;
const pageKey = (clientId) =>
  new URL(`qor-page?id=${encodeURIComponent(clientId)}`, self.registration.scope).href;

self.addEventListener('install', (event) => {
  // Past the browser's HTTP cache, so the new version's files are the server's.
  const requests = kFiles.map((file) => new Request(file, {cache: 'reload'}));
  event.waitUntil(caches.open(kCache)
                      .then((cache) => cache.addAll(requests))
                      .then(() => self.skipWaiting()));
});

// The pages this worker takes over that opened without one (the first visit) loaded their files
// from the server as it installed its own: they are noted as its version. A page with a note
// keeps it.
async function noteUncontrolledPages() {
  const controlled = new Set((await self.clients.matchAll({type: 'window'})).map((c) => c.id));
  const all = await self.clients.matchAll({type: 'window', includeUncontrolled: true});
  const pages = await caches.open(kPages);
  for (const client of all) {
    const key = pageKey(client.id);
    if (!controlled.has(client.id) && !(await pages.match(key))) {
      await pages.put(key, new Response(kVersion));
    }
  }
}

self.addEventListener('activate', (event) => {
  event.waitUntil(dropUnused('').then(noteUncontrolledPages).then(() => self.clients.claim()));
});

// Every version no open page runs but this worker's own, and the notes of closed pages. The page
// starting now may not be listed among the open ones yet.
async function dropUnused(startingPage) {
  const clients = await self.clients.matchAll({type: 'window', includeUncontrolled: true});
  const open = new Set([startingPage, ...clients.map((client) => client.id)]);
  const pages = await caches.open(kPages);
  const inUse = new Set([kCache]);
  for (const key of await pages.keys()) {
    const note = await pages.match(key);
    if (note && open.has(new URL(key.url).searchParams.get('id'))) {
      inUse.add(`${kVersionPrefix}${await note.text()}`);
    } else {
      await pages.delete(key);
    }
  }
  const unused = (await caches.keys()).filter((name) => isVersionCache(name) && !inUse.has(name));
  await Promise.all(unused.map((name) => caches.delete(name)));
}

async function versionOfPage(clientId) {
  if (!clientId) return kVersion;
  const note = await caches.match(pageKey(clientId), {cacheName: kPages});
  return note ? note.text() : kVersion;
}

// A page's file from its version's kept files. Anything else comes from the network for a page
// of this worker's version; a page of an earlier version gets nothing more, as the network serves
// another version now.
async function answer(request, version) {
  const kept = await caches.match(
      request, {cacheName: `${kVersionPrefix}${version}`, ignoreSearch: true, ignoreVary: true});
  if (kept) return kept;
  return version === kVersion ? fetch(request) : Response.error();
}

// A page starts with this worker's version, noted before its first file is asked for. Pages
// opened before a worker took them over (the first visit) have no note and count as its version.
async function startPage(event) {
  if (event.resultingClientId) {
    const pages = await caches.open(kPages);
    await pages.put(pageKey(event.resultingClientId), new Response(kVersion));
  }
  return answer(event.request, kVersion);
}

self.addEventListener('fetch', (event) => {
  const {request} = event;
  if (request.method !== 'GET') return;
  if (request.mode === 'navigate') {
    event.respondWith(startPage(event));
    event.waitUntil(dropUnused(event.resultingClientId));
    return;
  }
  event.respondWith(versionOfPage(event.clientId).then((version) => answer(request, version)));
});
