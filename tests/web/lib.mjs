// What the browser tests share: the page served from 127.0.0.1, Debian's chromium driven
// headless through puppeteer-core (never a browser download), and the game's trace read from
// the console, one JSON line each.
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import puppeteer from 'puppeteer-core';

export const root = path.resolve(path.dirname(new URL(import.meta.url).pathname), '../..');
export const pageDir = process.env.BUDDY_WEB_PAGE || path.join(root, 'build-web/page');

// The installed browser: BUDDY_CHROMIUM, else chromium from PATH.
export function chromiumPath() {
  if (process.env.BUDDY_CHROMIUM) return process.env.BUDDY_CHROMIUM;
  return execFileSync('sh', ['-c', 'command -v chromium'], { encoding: 'utf8' }).trim();
}

const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
                '.data': 'application/octet-stream', '.txt': 'text/plain', '.png': 'image/png',
                '.webmanifest': 'application/manifest+json', '.otf': 'font/otf' };

// Serves the page (or another folder `dir`), and the scripts given as { name: text } under
// /scripts/NAME.
export async function serve(scripts = {}, dir = pageDir) {
  const server = http.createServer((req, res) => {
    const url = new URL(req.url, 'http://127.0.0.1');
    if (url.pathname.startsWith('/scripts/')) {
      const text = scripts[decodeURIComponent(url.pathname.slice(9))];
      res.writeHead(text === undefined ? 404 : 200, { 'Content-Type': 'text/plain' });
      return res.end(text ?? 'no such script');
    }
    const file = path.join(dir, path.normalize(url.pathname === '/' ? '/index.html' : url.pathname));
    if (!file.startsWith(dir) || !fs.existsSync(file)) {
      res.writeHead(404);
      return res.end();
    }
    res.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream' });
    fs.createReadStream(file).pipe(res);
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  // Closing drops the connections the browser keeps open too: nothing is served after it.
  const close = () => { server.close(); server.closeAllConnections?.(); };
  return { url: `http://127.0.0.1:${server.address().port}/`, close };
}

export function freshProfile() {
  return fs.mkdtempSync(path.join(os.tmpdir(), 'buddy-web-profile-'));
}

// `options` may add browser switches (`args`) and name puppeteer's default switches to leave out
// (`ignoreDefaultArgs`, e.g. its '--disable-popup-blocking').
export async function launch(profile = freshProfile(), options = {}) {
  const args = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run',
                '--disable-background-networking', '--disable-component-update', '--disable-sync',
                ...(options.args || [])];
  // The sandbox cannot start as root; anyone else keeps it.
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({ executablePath: chromiumPath(), headless: true, args,
                                           ignoreDefaultArgs: options.ignoreDefaultArgs,
                                           userDataDir: profile, defaultViewport: { width: 960, height: 540 } });
  return { browser, profile };
}

// A page whose trace lines collect in `events` (parsed) and other console lines in `lines`.
export async function openGame(browser, url, { before } = {}) {
  const page = await browser.newPage();
  const game = { page, events: [], lines: [], exitStatus: undefined };
  page.on('console', (message) => {
    const text = message.text();
    if (text.startsWith('{"frame"')) {
      try { game.events.push(JSON.parse(text)); return; } catch { /* not a trace line after all */ }
    }
    game.lines.push(text);
  });
  page.on('pageerror', (error) => game.lines.push('page error: ' + error.message));
  if (before) await before(page);
  await page.goto(url);
  return game;
}

// Waits until an event matching every field of `want` (strings, or RegExps for whole values)
// is in the trace; gives it.
export async function waitFor(game, want, { seconds = 30, after = 0 } = {}) {
  const matches = (event) => Object.entries(want).every(([name, value]) =>
    value instanceof RegExp ? value.test(String(event[name])) : event[name] === value);
  const deadline = Date.now() + seconds * 1000;
  for (;;) {
    const found = game.events.slice(after).find(matches);
    if (found) return found;
    if (Date.now() > deadline) {
      throw new Error(`no ${JSON.stringify(want, (k, v) => v instanceof RegExp ? String(v) : v)} in ` +
                      `${seconds} s; trace:\n` + game.events.map((e) => JSON.stringify(e)).join('\n') +
                      '\nconsole:\n' + game.lines.join('\n'));
    }
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
}

// The screenshot's pixels, decoded by the browser itself: { width, height, data } (RGBA).
export async function screenshotPixels(page) {
  return inspectScreenshot(page, ({ width, height, data }) => ({ width, height, data: Array.from(data) }));
}

// Runs `inspect({ width, height, data }, ...args)` on the decoded screenshot in a page of its own
// and gives its answer: a large screenshot can be counted there without its pixels crossing the
// DevTools connection. `inspect` must stand alone (it is sent as source).
export async function inspectScreenshot(page, inspect, ...args) {
  const png = await page.screenshot({ encoding: 'base64' });
  const other = await page.browser().newPage();
  try {
    return await other.evaluate(async (b64, source, args) => {
      const image = new Image();
      image.src = 'data:image/png;base64,' + b64;
      await image.decode();
      const canvas = new OffscreenCanvas(image.width, image.height);
      const context = canvas.getContext('2d');
      context.drawImage(image, 0, 0);
      const { data } = context.getImageData(0, 0, image.width, image.height);
      return (0, eval)('(' + source + ')')({ width: image.width, height: image.height, data }, ...args);
    }, png, inspect.toString(), args);
  } finally {
    await other.close();
  }
}

// The desktop build the web page is held against: BUDDY_DESKTOP, else build/buddy.
export const desktop = process.env.BUDDY_DESKTOP || path.join(root, 'build/buddy');

// Runs the desktop game headless on a script in the folder `work` (its data and settings folders
// are work/data and work/config unless `args` names them); gives the trace's events.
export function runDesktop(work, name, script, args = []) {
  const scriptFile = path.join(work, name);
  const traceFile = path.join(work, name + '.trace');
  fs.writeFileSync(scriptFile, script);
  const folders = [['--data-dir', 'data'], ['--config-dir', 'config']]
    .filter(([option]) => !args.includes(option)).flatMap(([option, folder]) => [option, path.join(work, folder)]);
  execFileSync(desktop, ['--headless', ...folders, ...args, '--script', scriptFile, '--trace', traceFile],
               { stdio: 'inherit' });
  return fs.readFileSync(traceFile, 'utf8').trim().split('\n').map((line) => JSON.parse(line));
}

// A trace as the web and desktop builds share it. Writes to the data folder are reported once the
// browser's storage has them, between frames, so those lines are compared by what they say and in
// their order, not by their frame; log lines name each build's own sound output and are left out.
export function comparable(events) {
  const storage = new Set(['kv', 'file']);
  const kept = events.filter((e) => e.event !== 'log');
  return {
    timed: kept.filter((e) => !storage.has(e.event)).map((e) => JSON.stringify(e)),
    storage: kept.filter((e) => storage.has(e.event)).map(({ frame, time, ...rest }) => JSON.stringify(rest)),
  };
}

// Presses Space until the greeting's first line starts, and gives that line. The intro listens
// for its first key a moment into the game's own time, which a busy machine reaches later than
// any fixed wait.
export async function startGreeting(game, { tries = 30 } = {}) {
  for (let i = 0; ; i++) {
    const from = game.events.length;
    await game.page.keyboard.press('Space');
    try {
      return await waitFor(game, { event: 'dialogue', name: 'intro_hello', line: 0 }, { seconds: 1, after: from });
    } catch (e) {
      const started = game.events.find((x) => x.event === 'dialogue' && x.name === 'intro_hello' && x.line === 0);
      if (started) return started;
      if (i >= tries) throw e;
    }
  }
}

// The screen point of the rebirth (heart) button of the dead buddy's room at 960x540, from the
// top-left: the picture is 480x270 shown at 2.
export const REBORN_BUTTON = { x: 604, y: 410 };

// A landscape phone: 844x390 CSS px at 3 device pixels each, touch only. Its 2532x1170 pixels
// show the picture 4 times enlarged, centred on the world's origin, 100 picture pixels a unit;
// `at(x, y)` is the CSS point where the world point (x, y) is drawn.
export const PHONE = { width: 844, height: 390, deviceScaleFactor: 3, isMobile: true, hasTouch: true, isLandscape: true };
const UNIT = 400 / 3;
export const at = (x, y) => ({ x: PHONE.width / 2 + x * UNIT, y: PHONE.height / 2 - y * UNIT });

// The game at `url` on that phone.
export async function phoneGame(browser, url) {
  return openGame(browser, url, { before: (page) => page.emulate({
    viewport: PHONE,
    userAgent: 'Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/120.0 Mobile Safari/537.36',
  }) });
}

// The CSS points where the scene objects of that name are drawn (the game's own answer, between
// two frames): `pointOf` the one a script's `pointer-to` finds, or null when it is not drawn;
// `pointsOf` every active one.
export const pointOf = async (page, name) => (await probePoints(page, name, false))[0] ?? null;
export const pointsOf = (page, name) => probePoints(page, name, true);

function probePoints(page, name, all) {
  return page.evaluate((name, all) => {
    Module.probeName = name;
    const found = all ? Module._buddy_probe_screen_points() : Module._buddy_probe_screen_point();
    if (!found) return [];
    const canvas = Module.canvas;
    const box = canvas.getBoundingClientRect();
    const points = [];
    // The inverse of how the game reads a pointer's CSS point (engine::Window::ToPixels).
    for (let i = 0; i + 1 < Module.probeAnswer.length; i += 2) {
      const [x, y] = Module.probeAnswer.slice(i, i + 2);
      points.push({ x: box.left + x * box.width / canvas.width, y: box.top + (canvas.height - 1 - y) * box.height / canvas.height });
    }
    return points;
  }, name, all);
}
