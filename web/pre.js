// Runs before the game starts: the command line from the page's address and the script a test
// names (the data and settings folders in the browser's storage are web/storage.js's).
//
// The address query gives the options `buddy` takes: ?seed=4&language=zh is --seed 4 --language zh,
// a name without a value is a flag. `script` names a script file served beside the page; it is
// fetched first. The trace always goes to the console, one JSON line each.
Module['arguments'] = Module['arguments'] || (function () {
  var args = ['--trace', '-'];
  var query = new URLSearchParams(window.location.search);
  query.forEach(function (value, name) {
    if (name === 'script' || name === 'trace') return;
    args.push('--' + name);
    if (value !== '') args.push(value);
  });
  if (query.has('script')) args.push('--script', '/run/script');
  return args;
})();

Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  var script = new URLSearchParams(window.location.search).get('script');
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

