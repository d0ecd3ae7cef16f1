// The page's service worker: after one visit the game starts without the network. Every file
// of one build is cached together under that build's version (made from the files' contents
// when the page is built), and only that cache answers: a new build installs a whole new cache
// beside the old and takes over once no tab of the old one is open, then drops the old cache,
// so a tab never mixes one build's wasm with another's data.
var VERSION = '@BUDDY_PAGE_VERSION@';
var CACHE = 'buddy-' + VERSION;
var FILES = ['./', 'progress.js', 'buddy.js', 'buddy.wasm', 'buddy.data', 'unifont.otf', 'manifest.webmanifest',
             'icons/buddy-192.png', 'icons/buddy-512.png'];

self.addEventListener('install', function (event) {
  // Checked with the server first (a 304 for what the first load has just fetched, so the files
  // are not downloaded twice): the files as the server has them now.
  event.waitUntil(caches.open(CACHE).then(function (cache) {
    return cache.addAll(FILES.map(function (file) { return new Request(file, { cache: 'no-cache' }); }));
  }));
});

self.addEventListener('activate', function (event) {
  event.waitUntil(caches.keys().then(function (names) {
    return Promise.all(names.filter(function (name) { return name.indexOf('buddy-') === 0 && name !== CACHE; })
                            .map(function (name) { return caches.delete(name); }));
  }));
});

self.addEventListener('fetch', function (event) {
  var request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  // The page itself whatever its query (?language=zh); other files exactly; anything not of the
  // build (a script a test names) from the network.
  var navigation = request.mode === 'navigate';
  event.respondWith(caches.open(CACHE).then(function (cache) {
    return cache.match(navigation ? './' : request, { ignoreSearch: navigation }).then(function (hit) {
      return hit || fetch(request);
    });
  }));
});
