// One tab at a time is the buddy's home: only the tab holding the Web Lock "buddy-home" reads
// and writes the buddy's storage (its store, its marks, its settings). A second tab does not
// start the game; it shows that the buddy is open in another tab, with a "Play here" button
// that takes the lock from the first. The first tab then stops (its game is paused, it never
// writes again) and shows the same notice; its "Play here" reloads it to take the lock back with
// what the other tab kept. Without Web Locks, a BroadcastChannel asks whether another tab is
// home; without either, the tab starts as before.
var HOME_LOCK = 'buddy-home';
var HOME_PLAY_HERE = 'buddy-play-here';
var HOME_ASK_MS = 300;

var home = { owner: false, channel: null };

Module['ownsHome'] = function () { return home.owner; };

function homeTexts() {
  var zh = /^zh/i.test(navigator.language || '');
  return zh ? { away: '小伙伴正在另一个标签页里。', playHere: '在这里玩' }
            : { away: 'The buddy is open in another tab.', playHere: 'Play here' };
}

// The notice over the page, in the game's colours and font; `playHere` is the button's action.
function showAway(playHere) {
  var texts = homeTexts();
  var notice = document.getElementById('away');
  if (!notice) {
    notice = document.createElement('div');
    notice.id = 'away';
    notice.setAttribute('role', 'alertdialog');
    var text = document.createElement('p');
    var button = document.createElement('button');
    notice.appendChild(text);
    notice.appendChild(button);
    document.body.appendChild(notice);
  }
  notice.querySelector('p').textContent = texts.away;
  var button = notice.querySelector('button');
  button.textContent = texts.playHere;
  button.onclick = function () { button.disabled = true; playHere(); };
  button.disabled = false;
  notice.hidden = false;
  button.focus();
  showStatus(false);
}

function hideAway() {
  var notice = document.getElementById('away');
  if (notice) notice.hidden = true;
  showStatus(true);
}

// The download's status line, which would show through the notice.
function showStatus(shown) {
  var status = document.getElementById('status');
  if (status) status.style.visibility = shown ? '' : 'hidden';
}

// This tab is no longer home: the game stops where it is and writes nothing more.
function leaveHome() {
  home.owner = false;
  if (typeof Browser !== 'undefined' && Browser.mainLoop && Browser.mainLoop.pause) Browser.mainLoop.pause();
  showAway(function () {
    try { sessionStorage.setItem(HOME_PLAY_HERE, '1'); } catch (e) { /* the lock is taken anyway */ }
    location.reload();
  });
}

function takeHome(start, steal) {
  navigator.locks.request(HOME_LOCK, steal ? { steal: true } : { ifAvailable: true }, function (lock) {
    if (!lock) {
      showAway(function () { takeHome(start, true); });
      return undefined;
    }
    home.owner = true;
    hideAway();
    start();
    // Held for as long as the page lives.
    return new Promise(function () {});
  }).catch(function (error) {
    // Taken by a tab whose player pressed "Play here".
    if (home.owner) return leaveHome();
    // Refused before it was held (site data blocked also blocks the locks): the storage is most
    // likely refused too, and this tab starts as the only one it can tell of.
    console.error('buddy: this tab cannot hold the buddy\'s home (' + (error && error.name || error) +
                  '); a second tab of the game shares its storage');
    home.owner = true;
    hideAway();
    start();
  });
}

// Without Web Locks: the home tab answers "home?" with "here"; "moving" asks it to stop.
function takeHomeByChannel(start) {
  var channel = home.channel = new BroadcastChannel(HOME_LOCK);
  var answered = false;
  channel.onmessage = function (event) {
    if (event.data === 'here') answered = true;
    if (!home.owner) return;
    if (event.data === 'home?') channel.postMessage('here');
    if (event.data === 'moving') leaveHome();
  };
  function enter() {
    home.owner = true;
    hideAway();
    start();
  }
  channel.postMessage('home?');
  setTimeout(function () {
    if (!answered) return enter();
    showAway(function () {
      channel.postMessage('moving');
      enter();
    });
  }, HOME_ASK_MS);
}

// Calls `start` once this tab is the buddy's home.
Module['whenHome'] = function (start) {
  var steal = false;
  try {
    steal = sessionStorage.getItem(HOME_PLAY_HERE) === '1';
    sessionStorage.removeItem(HOME_PLAY_HERE);
  } catch (e) { /* no session storage: ask as a new tab does */ }
  if (navigator.locks && navigator.locks.request) return takeHome(start, steal);
  if (typeof BroadcastChannel !== 'undefined') return takeHomeByChannel(start);
  console.error('buddy: this browser cannot tell its tabs apart; a second tab of the game shares its storage');
  home.owner = true;
  start();
};
