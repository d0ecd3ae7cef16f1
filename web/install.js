// Installable and offline: the service worker (sw.js) keeps this build's files for starts
// without the network, and the browser is asked to keep the site's storage (the buddy's death
// included) when it runs short of space, instead of evicting it.
if ('serviceWorker' in navigator) {
  navigator.serviceWorker.register('sw.js').catch(function (error) {
    console.error('buddy: no offline start: the service worker did not register: ' + error);
  });
}
// A browser that says no (most do until the page is installed or often used) says so silently:
// the storage then stays as the browser keeps it.
if (navigator.storage && navigator.storage.persist) {
  navigator.storage.persisted().then(function (already) {
    return already || navigator.storage.persist();
  }).catch(function () {});
}
