// The page on a phone, by touch alone: the code window's typing goes through the page's own text
// field (what a phone's keyboard and input methods type into), Send and Close and a tap outside
// answer taps, the battle goes on once the window is closed, and links with tags or bad values
// still open the game.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { after, before, test } from 'node:test';

import { at, launch, openGame, PHONE, phoneGame as phoneAt, serve, startGreeting, waitFor } from './lib.mjs';

let server;
before(async () => { server = await serve({ 'quiet.script': 'wait 1\n' }); });
after(() => server.close());

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// The battle scene's places.
const GIFT = at(2.12, -1.14);
const SEND = at(0.36, 0);
const CLOSE = at(-0.36, 0);
const WINDOW = at(0, 0.3);
const OUTSIDE = at(-2.6, 0.9);

const phoneGame = (browser, query) => phoneAt(browser, server.url + query);
const tap = (game, point) => game.page.touchscreen.tap(point.x, point.y);
const fieldFocused = (game) => game.page.evaluate(() => document.activeElement && document.activeElement.id === 'text-field');
const sounds = (game, id, from = 0) => game.events.slice(from).filter((e) => e.event === 'sound' && e.id === id).length;

// Taps `point`, noting in a listener of the same touchend that runs after the page's own which
// element had the focus then: a phone's browser raises its keyboard only for a focus given
// within the tap's handling. Gives whether the page's field had it.
async function tapFocusing(game, point) {
  await game.page.evaluate(() => {
    window.focusAtTapEnd = null;
    window.addEventListener('touchend', () => { window.focusAtTapEnd = document.activeElement?.id; }, { once: true });
  });
  await tap(game, point);
  return game.page.evaluate(() => window.focusAtTapEnd === 'text-field');
}

async function openCodeWindow(game) {
  const from = game.events.length;
  assert.ok(await tapFocusing(game, GIFT), 'the field takes the focus within the tap on the gift');
  await waitFor(game, { event: 'button', name: 'Promo Code Button', state: 'pressed' }, { seconds: 10, after: from });
  for (let i = 0; i < 100 && !(await fieldFocused(game)); i++) await sleep(50);
  assert.ok(await fieldFocused(game), 'the page\'s field has the focus, so the phone\'s keyboard comes up');
  // A screen reader names it as the window asks for it.
  assert.equal(await game.page.evaluate(() => document.getElementById('text-field').getAttribute('aria-label')), 'Enter a code');
}

test('codes by touch: the field takes typing and input methods, Send, Close and a tap outside answer', { timeout: 180_000 }, async () => {
  const { browser } = await launch();
  try {
    const game = await phoneGame(browser, '?scene=Battle&language=en');
    await waitFor(game, { event: 'scene', name: 'Battle' });
    await sleep(1000);
    const cdp = await game.page.createCDPSession();

    // Typed as a phone's keyboard types, and sent with Send.
    await openCodeWindow(game);
    await cdp.send('Input.insertText', { text: 'kitten' });
    let from = game.events.length;
    await tap(game, SEND);
    await waitFor(game, { event: 'sound', id: 'promo_success' }, { seconds: 10, after: from });
    assert.equal(await fieldFocused(game), false, 'the field lets go once the window is closed');

    // The battle holds (at its next pause) while the window is open and goes on once Close has
    // closed it.
    await waitFor(game, { event: 'sound', id: 'rpg_hit' }, { seconds: 30 });
    await openCodeWindow(game);
    await sleep(1500);
    from = game.events.length;
    await sleep(3000);
    assert.equal(sounds(game, 'rpg_hit', from), 0, 'no hit while the window is open');
    await tap(game, CLOSE);
    await waitFor(game, { event: 'sound', id: 'rpg_hit' }, { seconds: 15, after: from });

    // Backspace through the keyboard, a composition of an input method, and the keyboard's Enter:
    // the code (kitten, then Chinese) is tried, and fails.
    // A tap on the window keeps it open and gives the field the focus back (a phone's keyboard
    // the player put away comes back), within the tap.
    await openCodeWindow(game);
    await game.page.evaluate(() => document.activeElement.blur());
    assert.ok(await tapFocusing(game, WINDOW), 'the field takes the focus within the tap on the window');
    await sleep(300);
    assert.ok(await fieldFocused(game));
    for (let i = 0; i < 6; i++) await game.page.keyboard.press('Backspace');
    await cdp.send('Input.imeSetComposition', { text: 'ni', selectionStart: 2, selectionEnd: 2 });
    await cdp.send('Input.imeSetComposition', { text: '你', selectionStart: 1, selectionEnd: 1 });
    await cdp.send('Input.insertText', { text: '你好' });
    assert.equal(await game.page.evaluate(() => document.getElementById('text-field').value), '你好');
    from = game.events.length;
    await game.page.keyboard.press('Enter');
    await waitFor(game, { event: 'sound', id: 'promo_fail' }, { seconds: 10, after: from });

    // A tap outside closes it untried, and so does a tap on the gift again.
    for (const where of [OUTSIDE, GIFT]) {
      await openCodeWindow(game);
      from = game.events.length;
      await tap(game, where);
      for (let i = 0; i < 100 && (await fieldFocused(game)); i++) await sleep(50);
      assert.equal(await fieldFocused(game), false, 'closed by a tap at ' + JSON.stringify(where));
      await sleep(500);
      assert.equal(sounds(game, 'promo_success', from) + sounds(game, 'promo_fail', from), 0);
    }
    assert.ok(!game.lines.some((line) => /page error/.test(line)), game.lines.join('\n'));
  } finally {
    await browser.close();
  }
});

// The frame's gear, 24 picture pixels at the picture's top-right corner (picture pixels 604 to
// 628 across, 4 to 28 down; the picture is 632x280, 4 device pixels a pixel, 2 device pixels in
// from the left and 25 from the top),
// takes a tap 3 pixels left of it.
test('the gear takes a tap a little beside it', { timeout: 120_000 }, async () => {
  const { browser } = await launch();
  try {
    const game = await phoneGame(browser, '?language=en');
    await waitFor(game, { event: 'startup' });
    await sleep(500);
    const beside = { x: (2 + 601 * 4) / 3, y: (25 + 16 * 4) / 3 };
    await tap(game, beside);
    await waitFor(game, { event: 'menu', panel: 'pause' }, { seconds: 10 });
  } finally {
    await browser.close();
  }
});

test('a phone is told to tap from the start', { timeout: 120_000 }, async () => {
  const { browser } = await launch();
  try {
    const game = await phoneGame(browser, '?language=zh');
    await waitFor(game, { event: 'hint', text: '轻触开始' }, { seconds: 60 });
  } finally {
    await browser.close();
  }
});

// The links a player may be sent: tracking tags are left out, a bad value is shown and the game
// starts with the default; on a page not served from this machine, options for tests do nothing.
test('links with tags or bad values open the game', { timeout: 180_000 }, async () => {
  const { browser } = await launch(undefined, { args: ['--host-resolver-rules=MAP buddy.test 127.0.0.1'] });
  try {
    let game = await phoneGame(browser, '?fbclid=IwAR0x&utm_source=chat&gclid=1&ref=home&seed=-1&language=fr');
    await waitFor(game, { event: 'startup' });
    assert.ok(game.lines.some((line) => /left out/.test(line) && /fbclid, utm_source, gclid, ref/.test(line)), game.lines.join('\n'));
    const notice = await game.page.waitForSelector('.notice', { timeout: 10000 });
    const text = await notice.evaluate((box) => box.textContent);
    assert.match(text, /seed=-1/);
    assert.match(text, /language=fr/);
    await game.page.close();

    // A scene the content does not have starts the room.
    game = await phoneGame(browser, '?scene=Nope');
    await waitFor(game, { event: 'startup' });
    assert.match(await (await game.page.waitForSelector('.notice')).evaluate((box) => box.textContent), /scene=Nope/);
    await game.page.close();

    // Served under another name: the data folder, a script of another site and the options that
    // change play are refused, while language still counts.
    const port = new URL(server.url).port;
    const foreign = `http://buddy.test:${port}/?data-dir=/tmp&seed=5&fixed-dt=1&language=zh` +
                    `&script=${encodeURIComponent(`http://127.0.0.1:${port}/scripts/quiet.script`)}`;
    game = await openGame(browser, foreign);
    await waitFor(game, { event: 'startup' });
    assert.ok(game.lines.some((line) => /left out/.test(line) && /data-dir, seed, fixed-dt/.test(line)), game.lines.join('\n'));
    assert.ok(game.lines.some((line) => /not on this site: refused/.test(line)), game.lines.join('\n'));
    await sleep(3000);
    assert.equal(game.exitStatus, undefined);
    assert.ok(!game.events.some((e) => e.event === 'script'), 'no script ran');
  } finally {
    await browser.close();
  }
});

test('fullscreen, a hidden tab and F12 on the page', { timeout: 180_000 }, async () => {
  const { browser } = await launch();
  const downloads = fs.mkdtempSync(path.join(os.tmpdir(), 'buddy-downloads-'));
  try {
    const session = await browser.target().createCDPSession();
    await session.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: downloads, eventsEnabled: true });
    const done = new Promise((resolve) => session.on('Browser.downloadProgress', (e) => { if (e.state === 'completed') resolve(e); }));
    const game = await openGame(browser, server.url + '?language=en');
    await waitFor(game, { event: 'startup' });
    await sleep(500);
    const fullscreen = () => game.page.evaluate(() => document.fullscreenElement !== null);

    // F11 asks the browser; the browser's own leaving (its Escape) turns the setting off.
    let from = game.events.length;
    await game.page.keyboard.press('F11');
    await waitFor(game, { event: 'settings', fullscreen: true }, { seconds: 10, after: from });
    for (let i = 0; i < 100 && !(await fullscreen()); i++) await sleep(50);
    assert.ok(await fullscreen(), 'the page is fullscreen');
    from = game.events.length;
    await game.page.evaluate(() => document.exitFullscreen());
    await waitFor(game, { event: 'settings', fullscreen: false }, { seconds: 10, after: from });

    // Alt+Enter, and the menu's Display row clicked, enter and leave it as well.
    const fullscreenBecomes = async (on, what) => {
      await waitFor(game, { event: 'settings', fullscreen: on }, { seconds: 10, after: from });
      for (let i = 0; i < 100 && (await fullscreen()) !== on; i++) await sleep(50);
      assert.equal(await fullscreen(), on, what);
    };
    for (const on of [true, false]) {
      from = game.events.length;
      await game.page.keyboard.down('Alt');
      await game.page.keyboard.press('Enter');
      await game.page.keyboard.up('Alt');
      await fullscreenBecomes(on, 'Alt+Enter');
    }
    from = game.events.length;
    await game.page.mouse.click(928, 28); // the gear
    const menu = await cssBoxes(game.page, (await waitFor(game, { event: 'menu', panel: 'pause' }, { seconds: 10, after: from })).boxes);
    await game.page.mouse.click(menu[1].middle.x, menu[1].middle.y);
    const rows = await cssBoxes(game.page, (await waitFor(game, { event: 'menu', panel: 'settings' }, { seconds: 10, after: from })).boxes);
    for (const on of [true, false]) {
      from = game.events.length;
      await game.page.mouse.click(rows[6].middle.x, rows[6].middle.y); // Display
      await fullscreenBecomes(on, 'the Display row');
    }
    await game.page.keyboard.press('Escape');
    await waitFor(game, { event: 'menu', panel: 'pause' }, { seconds: 10, after: from });
    await game.page.keyboard.press('Escape');
    await waitFor(game, { event: 'menu', panel: 'none' }, { seconds: 10, after: from });

    // The sound stops with a hidden tab and comes back with it.
    const sound = () => game.page.evaluate(() => AL.currentCtx.audioCtx.state);
    for (let i = 0; i < 100 && (await sound()) !== 'running'; i++) await sleep(50);
    assert.equal(await sound(), 'running');
    const hide = (hidden) => game.page.evaluate((hidden) => {
      Object.defineProperty(document, 'hidden', { configurable: true, get: () => hidden });
      document.dispatchEvent(new Event('visibilitychange'));
    }, hidden);
    await hide(true);
    for (let i = 0; i < 100 && (await sound()) !== 'suspended'; i++) await sleep(50);
    assert.equal(await sound(), 'suspended');
    // "Pause in background" (on by default) holds the game too: the first key wakes no one.
    from = game.events.length;
    for (let i = 0; i < 5; i++) { await game.page.keyboard.press('Space'); await sleep(300); }
    assert.ok(!game.events.slice(from).some((e) => e.event === 'dialogue'), 'the hidden game took a key');
    await hide(false);
    for (let i = 0; i < 100 && (await sound()) !== 'running'; i++) await sleep(50);
    assert.equal(await sound(), 'running');
    await startGreeting(game);

    // F12: a download the player can open.
    await game.page.keyboard.press('F12');
    await Promise.race([done, sleep(15000).then(() => { throw new Error('no download'); })]);
    const files = fs.readdirSync(downloads);
    assert.equal(files.length, 1, files.join(', '));
    assert.match(files[0], /\.png$/);
    assert.deepEqual([...fs.readFileSync(path.join(downloads, files[0])).subarray(1, 4)], [0x50, 0x4e, 0x47]);
  } finally {
    await browser.close();
    fs.rmSync(downloads, { recursive: true, force: true });
  }
});

test('a phone held upright is asked to turn, in its language', { timeout: 120_000 }, async () => {
  const { browser } = await launch();
  try {
    const game = await openGame(browser, server.url + '?language=zh', { before: async (page) => {
      await page.emulate({ viewport: { ...PHONE, width: 390, height: 844, isLandscape: false }, userAgent: 'Mozilla/5.0 (Linux; Android 14) Mobile' });
      await page.evaluateOnNewDocument(() => Object.defineProperty(navigator, 'language', { get: () => 'zh-CN' }));
    } });
    await waitFor(game, { event: 'startup' });
    const turn = () => game.page.evaluate(() => {
      const box = document.getElementById('turn');
      return { shown: getComputedStyle(box).display !== 'none', text: box.innerText };
    });
    const upright = await turn();
    assert.ok(upright.shown);
    assert.match(upright.text, /^请把手机横过来\s+Turn your phone$/);
    await game.page.setViewport(PHONE);
    assert.equal((await turn()).shown, false);
  } finally {
    await browser.close();
  }
});

// A `menu` trace line's boxes ("x y w h" in canvas pixels, ";" between) in CSS pixels.
async function cssBoxes(page, boxes) {
  const perPixel = await page.evaluate(() => Module.canvas.getBoundingClientRect().height / Module.canvas.height);
  return boxes.split(';').map((box) => {
    const [x, y, w, h] = box.split(' ').map((n) => Number(n) * perPixel);
    return { x, y, w, h, middle: { x: x + w / 2, y: y + h / 2 } };
  });
}

// Every box a finger can take (44 CSS px each way, 1 px for rounding) and no two overlapping.
function fingerSized(boxes, what) {
  for (const [i, b] of boxes.entries()) {
    assert.ok(b.w >= 43 && b.h >= 43, `${what} ${i}: ${b.w.toFixed(1)}x${b.h.toFixed(1)} CSS px`);
    for (const c of boxes.slice(i + 1)) {
      assert.ok(b.x + b.w <= c.x || c.x + c.w <= b.x || b.y + b.h <= c.y || c.y + c.h <= b.y, `${what}: boxes overlap`);
    }
  }
}

// After a touch the panels' rows and buttons are a finger's size; the settings show fewer rows at
// once, and a finger dragged up brings the last of them (Catch help) into reach.
test('the panels take a finger: rows and buttons 44 CSS px tall, the settings scrolled by a drag', { timeout: 240_000 }, async () => {
  const { browser } = await launch();
  try {
    for (const language of ['en', 'zh']) {
      const game = await phoneGame(browser, `?language=${language}`);
      await waitFor(game, { event: 'startup' });
      await sleep(500);
      const keep = process.env.BUDDY_KEEP_SHOTS;
      const shot = (name) => keep && game.page.screenshot({ path: path.join(keep, `phone_${language}_${name}.png`) });
      let from = game.events.length;
      await tap(game, { x: (2 + 616 * 4) / 3, y: (25 + 16 * 4) / 3 }); // the gear
      const menu = await cssBoxes(game.page, (await waitFor(game, { event: 'menu', panel: 'pause' }, { seconds: 10, after: from })).boxes);
      assert.equal(menu.length, 4);
      fingerSized(menu, 'menu button');
      await shot('menu');

      from = game.events.length;
      await tap(game, menu[1].middle);
      const rows = await cssBoxes(game.page, (await waitFor(game, { event: 'menu', panel: 'settings' }, { seconds: 10, after: from })).boxes);
      fingerSized(rows, 'settings row');
      assert.ok(rows.length < 15, 'fewer rows than the settings have, the rest scrolled');
      await sleep(300);
      await shot('settings');
      // Twice up the panel, by more rows than are hidden: the last row is now the bottom one shown.
      const bottom = rows.at(-2).middle;
      for (let i = 0; i < 2; i++) {
        const touch = await game.page.touchscreen.touchStart(bottom.x, bottom.y);
        for (let y = bottom.y; y > rows[0].y; y -= 8) { await touch.move(bottom.x, y); await sleep(30); }
        await touch.end();
        await sleep(300);
      }
      await shot('settings_scrolled');
      const catchHelp = game.events.filter((e) => e.event === 'settings').at(-1).catchAssist;
      from = game.events.length;
      await tap(game, bottom);
      await waitFor(game, { event: 'settings', catchAssist: !catchHelp }, { seconds: 10, after: from });

      from = game.events.length;
      await tap(game, rows.at(-1).middle); // Back
      await waitFor(game, { event: 'menu', panel: 'pause' }, { seconds: 10, after: from });
      from = game.events.length;
      await tap(game, menu[2].middle);
      const history = await cssBoxes(game.page, (await waitFor(game, { event: 'menu', panel: 'history' }, { seconds: 10, after: from })).boxes);
      fingerSized(history, 'history button');
      await shot('history');
      await game.page.close();
    }
  } finally {
    await browser.close();
  }
});
