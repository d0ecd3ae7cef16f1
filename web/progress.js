// The page's first load: buddy.wasm and buddy.data are fetched here, under a bar counting the
// bytes of both against their sizes (written into index.html when the page is built), in the
// player's language. A failed download (no network, or an error from the server) shows "Retry",
// which fetches again what is missing; once both are here buddy.js starts the game with them.
(function () {
  var FILES = ['buddy.wasm', 'buddy.data'];
  var zh = /^zh/i.test(navigator.language || '');
  var texts = zh ? { loading: '正在加载…', failed: '下载失败了。', retry: '重试' }
                 : { loading: 'Loading…', failed: 'The download failed.', retry: 'Retry' };
  var box = document.getElementById('load');
  var words = box.querySelector('p');
  var fill = box.querySelector('.fill');
  var button = box.querySelector('button');
  var sizes = {};
  (box.getAttribute('data-sizes') || '').split(' ').forEach(function (pair) {
    var parts = pair.split('=');
    if (parts.length === 2 && /^\d+$/.test(parts[1])) sizes[parts[0]] = Number(parts[1]);
  });
  var got = {};
  var bytes = {};
  // The last figures, for the page's tests: { loaded, total, files: { name: { loaded, total } } }.
  var progress = window.buddyLoadProgress = { loaded: 0, total: 0, files: {} };
  button.textContent = texts.retry;

  function show() {
    progress.loaded = 0;
    progress.total = 0;
    FILES.forEach(function (name) {
      var loaded = got[name] || 0;
      var total = Math.max(sizes[name] || 0, loaded);
      progress.files[name] = { loaded: loaded, total: total };
      progress.loaded += loaded;
      progress.total += total;
    });
    var part = progress.total ? progress.loaded / progress.total : 0;
    fill.style.width = (100 * part).toFixed(1) + '%';
    box.querySelector('.bar').setAttribute('aria-valuenow', String(Math.floor(100 * part)));
    words.textContent = texts.loading + ' ' + Math.floor(100 * part) + '%';
  }

  function fetchFile(name) {
    got[name] = 0;
    return fetch(name).then(function (response) {
      if (!response.ok) throw new Error(response.status + ' ' + response.statusText);
      // Without a size from the build, the server's own (the body's size only when it is not
      // sent compressed).
      if (!sizes[name] && !response.headers.get('Content-Encoding')) {
        sizes[name] = Number(response.headers.get('Content-Length')) || 0;
      }
      if (!response.body) return response.arrayBuffer();
      var reader = response.body.getReader();
      var chunks = [];
      function next() {
        return reader.read().then(function (step) {
          if (step.done) return;
          chunks.push(step.value);
          got[name] += step.value.length;
          show();
          return next();
        });
      }
      return next().then(function () {
        var whole = new Uint8Array(got[name]);
        var at = 0;
        chunks.forEach(function (chunk) { whole.set(chunk, at); at += chunk.length; });
        return whole.buffer;
      });
    }).then(function (buffer) {
      bytes[name] = buffer;
      got[name] = buffer.byteLength;
      show();
    }, function (error) {
      throw new Error(name + ': ' + (error && error.message || error));
    });
  }

  function start() {
    // The game's code is compiled from the download, which is then let go: the page keeps only
    // the compiled code, not the 3 MB of bytes beside it.
    var binary = bytes['buddy.wasm'];
    Module['instantiateWasm'] = function (imports, receive) {
      var code = binary;
      binary = null;
      WebAssembly.instantiate(code, imports).then(function (result) {
        receive(result.instance, result.module);
      }, function (error) {
        console.error('buddy: the game\'s code did not start: ' + (error && error.message || error));
        words.textContent = texts.failed;
      });
      return {};
    };
    Module['getPreloadedPackage'] = function () {
      var data = bytes['buddy.data'];
      bytes = {};
      return data;
    };
    var script = document.createElement('script');
    script.src = 'buddy.js';
    script.onload = function () { box.hidden = true; };
    script.onerror = function () { fail(new Error('buddy.js did not load')); };
    document.body.appendChild(script);
  }

  function fail(error) {
    console.error('buddy: the page did not download: ' + (error && error.message || error));
    words.textContent = texts.failed;
    button.hidden = false;
    button.disabled = false;
    button.focus();
  }

  function load() {
    button.hidden = true;
    show();
    // Both settle before a failure is told, so "Retry" never fetches a file twice at once.
    var failure = null;
    Promise.all(FILES.map(function (name) {
      return bytes[name] ? null : fetchFile(name).catch(function (error) { failure = failure || error; });
    })).then(function () { return failure ? fail(failure) : start(); });
  }

  button.onclick = function () {
    button.disabled = true;
    load();
  };
  load();
})();
