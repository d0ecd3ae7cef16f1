// Runs before the game starts: the script a link names (the data and settings folders in the
// browser's storage are web/storage.js's). The trace always goes to the console, one JSON line
// each (page.js gives the command line).
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  var script = Module['linkScript'];
  if (script) {
    addRunDependency('script');
    fetch(script).then(function (response) {
      if (!response.ok) throw new Error(response.status + ' ' + response.statusText);
      return response.text();
    }).then(function (text) {
      FS.mkdirTree('/run');
      FS.writeFile('/run/script', text);
    }, function (error) {
      console.error('buddy: cannot fetch the script ' + script + ': ' + error);
    }).then(function () { removeRunDependency('script'); });
  }
});

// Browsers start sound only on a gesture that counts as the user's activation: a key, a mouse
// press, or the end of a touch (a touch's start does not count, and emscripten's OpenAL listens
// for only that one on touch screens). Any such gesture resumes sound the browser holds back,
// also sound it suspended later.
['keydown', 'mousedown', 'pointerup', 'touchend'].forEach(function (name) {
  document.addEventListener(name, function () {
    var context = typeof AL !== 'undefined' && AL.currentCtx && AL.currentCtx.audioCtx;
    if (context && context.state === 'suspended') context.resume();
  }, true);
});

