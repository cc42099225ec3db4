// The game's service worker (copied beside index.html by scripts/web/finish_page.py, which
// writes the version and the file list): the game plays offline after the first visit.
// Cache-first from this version's cache. A new version (a changed sw.js) fills its own cache
// in the background and takes over only at the next start, once no page of the old one is
// open: a game in play never changes under the player.
'use strict';
var VERSION = '__TOMBVALE_VERSION__';
var FILES = __TOMBVALE_FILES__;   // relative to this file
var CACHE = 'tombvale-' + VERSION;

self.addEventListener('install', function (event) {
  // What the page fetched on the first visit it has already put here (no second download).
  event.waitUntil(caches.open(CACHE).then(function (cache) {
    return Promise.all(FILES.map(function (name) {
      // Past the HTTP cache: the files keep their names from one version to the next.
      return cache.match(name).then(function (hit) { return hit || cache.add(new Request(name, {cache: 'reload'})); });
    }));
  }));
});

self.addEventListener('activate', function (event) {
  event.waitUntil(caches.keys().then(function (names) {
    return Promise.all(names.filter(function (n) { return n.indexOf('tombvale-') === 0 && n !== CACHE; })
      .map(function (n) { return caches.delete(n); }));
  }));
});

self.addEventListener('fetch', function (event) {
  var request = event.request;
  if (request.method !== 'GET') return;
  var url = new URL(request.url);
  if (url.origin !== self.location.origin) return;
  var scope = new URL(self.registration.scope);
  if (url.pathname.indexOf(scope.pathname) !== 0) return;
  var name = url.pathname.slice(scope.pathname.length) || 'index.html';
  if (request.mode === 'navigate') name = 'index.html';
  if (FILES.indexOf(name) < 0) return;
  event.respondWith(caches.open(CACHE).then(function (cache) {
    return cache.match(name).then(function (hit) { return hit || fetch(request); });
  }));
});
