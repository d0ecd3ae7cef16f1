// The data folder and the settings' folder in the browser's storage (IndexedDB, one database
// each, synced together), and how a failing storage is told.
//
// A sync that fails, or does not answer within STORAGE_ANSWER_MS (a full quota can leave
// IndexedDB silent for ever), is reported to the game with its cause in words
// (Module.storageFailure); the game logs it, shows its notice and keeps the writes, which go
// again with its next write or with the retry made RETRY_MS later.
var STORAGE_ANSWER_MS = 5000;
var STORAGE_RETRY_MS = 10000;

// A storage error in words for the log: blocked site data and a full quota by name.
function storageCause(error) {
  var name = error && error.name || '';
  var message = String(error && error.message || error || '');
  if (typeof indexedDB === 'undefined' || name === 'SecurityError' || name === 'InvalidStateError' ||
      /transaction|access|denied|not allowed/i.test(message)) {
    return 'the browser does not let this site keep data (site data blocked, or a private window)';
  }
  if (name === 'QuotaExceededError' || /quota/i.test(message)) return "the browser's storage for this site is full";
  return "the browser's storage failed (" + (name ? name + ': ' : '') + message + ')';
}

// Runs `start(done)` and calls `callback(error)` once: with what `start` gives `done`, or with
// `lateError` when that takes longer than `ms`.
function withDeadline(ms, lateError, start, callback) {
  var answered = false;
  var timer = setTimeout(function () { done(lateError); }, ms);
  function done(error) {
    if (answered) return;
    answered = true;
    clearTimeout(timer);
    callback(error);
  }
  try { start(done); } catch (error) { done(error); }
}

Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  // The game starts once what the folders kept last time is back.
  ['/data', '/config'].forEach(function (folder) {
    FS.mkdir(folder);
    FS.mount(IDBFS, {}, folder);
  });
  addRunDependency('storage');
  var late = { name: 'Timeout', message: 'no answer within ' + STORAGE_ANSWER_MS / 1000 + ' s' };
  // Read only once this tab is the buddy's home (web/home.js): then it is what the last home kept.
  Module['whenHome'](function () {
    withDeadline(STORAGE_ANSWER_MS, late, function (done) { FS.syncfs(true, done); }, function (error) {
      if (error) Module['storageRefused'] = storageCause(error);
      removeRunDependency('storage');
    });
  });
});

// Writes both folders to IndexedDB; the game is told when it is done (ok: 1) or failed (0). A tab
// that is no longer the buddy's home writes nothing, and its game is stopped.
Module['persistData'] = function (ticket) {
  if (!Module['ownsHome']()) return;
  var late = { name: 'Timeout', message: "the browser's storage did not answer within " +
               STORAGE_ANSWER_MS / 1000 + ' s (it may be full)' };
  withDeadline(STORAGE_ANSWER_MS, late, function (done) { FS.syncfs(false, done); }, function (error) {
    if (error) {
      Module['storageFailure'] = error === late ? late.message : storageCause(error);
      setTimeout(function () { Module['_buddy_storage_retry'](); }, STORAGE_RETRY_MS);
    }
    Module['_buddy_data_persisted'](ticket, error ? 0 : 1);
  });
};
