// The page's side of the game, beside pre.js: the command line a link gives, the text field a
// window that takes typing uses (so a phone's keyboard comes up), and the notices the page shows.

// The script the link names, when it is a path on this page's own site (not an address of
// another, nor one that leaves the site's folders).
Module['linkScript'] = (function () {
  var script = new URLSearchParams(window.location.search).get('script');
  if (!script) return null;
  var url;
  try { url = new URL(script, window.location.href); } catch (error) { url = null; }
  if (!url || url.origin !== window.location.origin || /^[a-z][a-z0-9+.-]*:|^[\/\\]{2}/i.test(script)) {
    console.error('buddy: the script ' + script + ' is not on this site: refused');
    return null;
  }
  return url.pathname + url.search;
})();

// The link's query gives the options: ?language=zh is --language zh. Only the options a player's
// link may carry get through: `language` always; those that change play (scene, fixed-dt, seed,
// max-seconds, window) only on a page served from this machine or with `debug` in the query;
// `script` only as a path on this page's own site, fetched first. Anything else (a tracking tag,
// the data folder, the tools' flags) is left out, and one console line names what was.
Module['arguments'] = Module['arguments'] || (function () {
  var query = new URLSearchParams(window.location.search);
  var host = window.location.hostname;
  var trusted = host === '127.0.0.1' || host === 'localhost' || host === '[::1]' || query.has('debug');
  var gated = ['scene', 'fixed-dt', 'seed', 'max-seconds', 'window'];
  var args = ['--trace', '-'];
  var ignored = [];
  query.forEach(function (value, name) {
    if (name === 'debug' || name === 'script') return;
    if (name === 'language' || (trusted && gated.indexOf(name) >= 0)) args.push('--' + name + '=' + value);
    else ignored.push(name);
  });
  if (ignored.length) console.log('buddy: the link\'s ' + ignored.join(', ') + ' left out');
  if (Module['linkScript'] !== null) args.push('--script', '/run/script');
  return args;
})();

// Shows a short notice over the game in the page's language (the browser's), in the game's
// colours; a tap or a few seconds take it away. `texts` is {en: ..., zh: ...}.
Module['showNotice'] = function (texts) {
  var chinese = /^zh/i.test(navigator.language || '');
  var box = document.createElement('div');
  box.className = 'notice';
  // The colours of the game's panels and text, in the game's font (unifont.otf, index.html).
  box.style.cssText = 'position:fixed;left:50%;top:12px;transform:translateX(-50%);max-width:80vw;' +
    'padding:8px 14px;background:#F4E8D4;color:#2B1D2E;border:3px solid #2B1D2E;border-radius:2px;' +
    'box-shadow:0 3px 0 #7A5C70;font:16px/1.4 Unifont,monospace;text-align:center;z-index:3';
  box.setAttribute('role', 'status');
  box.textContent = chinese ? texts.zh : texts.en;
  box.addEventListener('pointerup', function () { box.remove(); });
  document.body.appendChild(box);
  setTimeout(function () { box.remove(); }, 8000);
};

// The game dropped the link's values it cannot use (one "name=value" a line) and started with
// its defaults instead.
Module['badLinkValues'] = function (lines) {
  var values = lines.split('\n').map(function (line) { return '“' + line + '”'; });
  Module['showNotice']({
    en: 'This link asks for ' + values.join(', ') + ', which the game cannot use: it starts as usual.',
    zh: '链接里的 ' + values.join('、') + ' 用不了，游戏照常开始。'
  });
};

// The text field behind a window that takes typing (engine::PageTextField): invisible, over the
// middle of the picture, it holds the focus while the window is open. What the player makes of its
// text (typing, Backspace, a paste, an input method's composition once it ends) waits in `text`
// for the game's next frame; Enter and Escape wait as `submit` and `cancel`. Its keys stop at the
// field, so the game does not also read them as keys of its own.
Module['textField'] = (function () {
  var field = null;
  var open = false;
  var composing = false;
  var waiting = { text: null, submit: 0, cancel: 0 };
  function element() {
    if (field) return field;
    field = document.createElement('input');
    field.id = 'text-field';
    field.type = 'text';
    field.autocomplete = 'off';
    field.spellcheck = false;
    field.setAttribute('autocapitalize', 'characters');
    field.setAttribute('autocorrect', 'off');
    field.setAttribute('enterkeyhint', 'send');
    // Near the middle of the picture, where the game draws its own field, but neither seen nor
    // in the way of a tap (a tap on the game's window gives it the focus again); 16 px, so that
    // no phone zooms in on it.
    field.style.cssText = 'position:fixed;left:50%;top:40%;width:1px;height:1px;font-size:16px;' +
      'border:0;padding:0;opacity:0;pointer-events:none;background:transparent;color:transparent;' +
      'caret-color:transparent;display:none';
    field.addEventListener('compositionstart', function () { composing = true; });
    field.addEventListener('compositionend', function () {
      composing = false;
      waiting.text = field.value;
    });
    field.addEventListener('input', function (event) {
      if (!composing && !event.isComposing) waiting.text = field.value;
    });
    ['keydown', 'keypress', 'keyup'].forEach(function (name) {
      field.addEventListener(name, function (event) {
        event.stopPropagation();
        if (name !== 'keydown' || composing || event.isComposing) return;
        if (event.key === 'Enter') waiting.submit = 1;
        else if (event.key === 'Escape') waiting.cancel = 1;
        else return;
        event.preventDefault();
      });
    });
    document.body.appendChild(field);
    return field;
  }
  return {
    open: function (text, selected, maxUnits, label) {
      var f = element();
      f.setAttribute('aria-label', label || '');
      f.maxLength = maxUnits;
      f.value = text;
      f.style.display = 'block';
      open = true;
      composing = false;
      waiting = { text: null, submit: 0, cancel: 0 };
      f.focus({ preventScroll: true });
      if (selected) f.select();
      else f.setSelectionRange(text.length, text.length);
    },
    focus: function () { if (open) element().focus({ preventScroll: true }); },
    set: function (text) {
      if (field && !composing && field.value !== text) field.value = text;
    },
    close: function () {
      if (!open) return;
      open = false;
      field.blur();
      field.style.display = 'none';
      if (Module['canvas']) Module['canvas'].focus({ preventScroll: true });
    },
    takeText: function () {
      var text = waiting.text;
      waiting.text = null;
      return text;
    },
    take: function (name) {
      var value = waiting[name];
      waiting[name] = 0;
      return value;
    }
  };
})();

// Fullscreen is the whole page's (the canvas fills the page). The browser agrees only just after
// a key or a tap, which the game's frame follows closely; its answer, and a fullscreen left with
// the browser's own Escape, reach the game through takeFullscreenChange (1 windowed, 2 fullscreen,
// 0 no change since the last call).
(function () {
  var change = 0;
  function note() { change = document.fullscreenElement ? 2 : 1; }
  // A phone's browser may also hold the picture in landscape once it is fullscreen; a refusal
  // is quiet.
  function lockLandscape() {
    if (screen.orientation && screen.orientation.lock) screen.orientation.lock('landscape').catch(function () {});
  }
  Module['setFullscreen'] = function (on) {
    var root = document.documentElement;
    var asked = null;
    try {
      if (on && !document.fullscreenElement && root.requestFullscreen) asked = root.requestFullscreen({ navigationUI: 'hide' });
      else if (!on && document.fullscreenElement) asked = document.exitFullscreen();
    } catch (error) { asked = Promise.reject(error); }
    if (!asked) { note(); return; }
    asked.then(function () { if (on) lockLandscape(); }, note);
  };
  Module['takeFullscreenChange'] = function () {
    var now = change;
    change = 0;
    return now;
  };
  document.addEventListener('fullscreenchange', note);

  // On a phone the first tap in landscape asks for fullscreen, as a phone's game would be.
  var phone = window.matchMedia && window.matchMedia('(pointer: coarse)').matches;
  var asked = false;
  document.addEventListener('touchend', function () {
    if (!phone || asked || document.fullscreenElement || !window.matchMedia('(orientation: landscape)').matches) return;
    asked = true;
    Module['setFullscreen'](1);
  }, true);
})();

// A hidden tab has no frames, so the game's time stands still; its sound stops too, and comes
// back when the tab is seen again.
document.addEventListener('visibilitychange', function () {
  var context = typeof AL !== 'undefined' && AL.currentCtx && AL.currentCtx.audioCtx;
  if (!context) return;
  if (document.hidden) context.suspend();
  else context.resume();
});

// The game is landscape: a phone held upright is asked to turn, over the game, in the game's
// colours, in the browser's language first and the other after.
(function () {
  var style = document.createElement('style');
  style.textContent =
    '#turn { display: none; position: fixed; inset: 0; z-index: 4; background: #2B1D2E; color: #F4E8D4;' +
    ' font: bold 20px/1.5 monospace; text-align: center; flex-direction: column; align-items: center;' +
    ' justify-content: center; gap: 18px; }' +
    '#turn svg { width: 96px; height: 96px; image-rendering: pixelated; shape-rendering: crispEdges; }' +
    '#turn .other { font-size: 16px; color: #C9B8A6; }' +
    '@media (orientation: portrait) and (pointer: coarse) { #turn { display: flex; } }';
  document.head.appendChild(style);
  var chinese = /^zh/i.test(navigator.language || '');
  var lines = chinese ? ['请把手机横过来', 'Turn your phone'] : ['Turn your phone', '请把手机横过来'];
  var turn = document.createElement('div');
  turn.id = 'turn';
  turn.setAttribute('role', 'alert');
  // A phone on its side and the turn's arrow, in 16x16 pixels.
  turn.innerHTML =
    '<svg viewBox="0 0 16 16" aria-hidden="true">' +
    '<rect x="2" y="5" width="12" height="8" fill="#F4E8D4"/><rect x="3" y="6" width="10" height="6" fill="#6FA8DC"/>' +
    '<rect x="12" y="8" width="1" height="2" fill="#2B1D2E"/>' +
    '<rect x="4" y="1" width="6" height="1" fill="#F2C14E"/><rect x="10" y="2" width="1" height="1" fill="#F2C14E"/>' +
    '<rect x="11" y="3" width="1" height="1" fill="#F2C14E"/><rect x="9" y="3" width="3" height="1" fill="#F2C14E"/>' +
    '<rect x="3" y="2" width="1" height="2" fill="#F2C14E"/></svg>' +
    '<div class="first"></div><div class="other"></div>';
  turn.querySelector('.first').textContent = lines[0];
  turn.querySelector('.other').textContent = lines[1];
  document.body.appendChild(turn);
})();

// A file of the game's own folders (a screenshot) handed to the browser as a download.
Module['download'] = function (path) {
  var bytes = FS.readFile(path);
  var url = URL.createObjectURL(new Blob([bytes], { type: /\.png$/i.test(path) ? 'image/png' : 'application/octet-stream' }));
  var link = document.createElement('a');
  link.href = url;
  link.download = path.split('/').pop();
  document.body.appendChild(link);
  link.click();
  link.remove();
  setTimeout(function () { URL.revokeObjectURL(url); }, 10000);
};

// Whether a finger or a mouse moved the pointer last (the game reads it each frame): a phone
// counts as touched from the start, so its first hint already speaks of taps.
Module['pointerTouch'] = !!(window.matchMedia && window.matchMedia('(pointer: coarse)').matches);
['pointerdown', 'pointermove'].forEach(function (name) {
  document.addEventListener(name, function (event) { Module['pointerTouch'] = event.pointerType === 'touch'; }, true);
});

// The changed part of a picture the game drew into its window's pixels (SDL's framebuffer, in the
// wasm heap): copied into the image SDL puts whole into the canvas, and only that part put. 0 when
// SDL has no image of this size for this canvas yet (it then puts a whole picture first).
Module['putPicturePart'] = function (pixels, w, h, pitch, x, y, partW, partH) {
  var sdl = Module['SDL2'];
  if (!sdl || sdl.ctxCanvas !== Module['canvas'] || sdl.w !== w || sdl.h !== h || !sdl.data32 ||
      sdl.data32Data !== sdl.image.data) return 0;
  var x1 = Math.min(w, x + partW), y1 = Math.min(h, y + partH);
  x = Math.max(0, x);
  y = Math.max(0, y);
  partW = x1 - x;
  partH = y1 - y;
  if (partW <= 0 || partH <= 0) return 1;
  var data32 = sdl.data32, data8 = sdl.data8;
  for (var row = y; row < y1; ++row) {
    var from = ((pixels + row * pitch) >> 2) + x, to = row * w + x;
    data32.set(HEAP32.subarray(from, from + partW), to);
    // The framebuffer leaves its fourth byte unset; the canvas takes it as alpha.
    for (var i = to * 4 + 3, end = (to + partW) * 4; i < end; i += 4) data8[i] = 255;
  }
  sdl.ctx.putImageData(sdl.image, 0, 0, x, y, partW, partH);
  return 1;
};

// While the paused game sleeps between frames (Module.frameAsleep, set after each frame), the
// player's input, a new size or the tab's coming back brings the next frame at once.
['keydown', 'keyup', 'pointerdown', 'pointerup', 'pointermove', 'wheel', 'touchstart', 'touchend', 'resize',
 'visibilitychange', 'fullscreenchange', 'focus', 'blur'].forEach(function (name) {
  window.addEventListener(name, function () {
    if (!Module['frameAsleep']) return;
    Module['frameAsleep'] = false;
    Module['_buddy_wake']();
  }, true);
});
