// Keeps the page playable offline: on install it stores the page, the game and
// its data under a name tied to this build; requests are answered from that
// store first. A new build brings a new sw.js (the name below changes), which
// stores the new files and drops the old ones.
'use strict';
const CACHE = 'quiltor-@QUILTOR_WEB_BUILD@';
const FILES = ['quiltor.html', 'quiltor.js', 'quiltor.wasm', 'quiltor.data',
               'manifest.webmanifest', 'icon.png'];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE)
    .then((cache) => cache.addAll(FILES.map((f) => new Request(f, { cache: 'reload' }))))
    .then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((n) => n.startsWith('quiltor-') && n !== CACHE)
                                      .map((n) => caches.delete(n))))
    .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin)
    return;
  // The page's query string is the game's command line: one stored page serves all.
  event.respondWith(caches.open(CACHE)
    .then((cache) => cache.match(request, { ignoreSearch: true }))
    .then((stored) => stored || fetch(request)));
});
