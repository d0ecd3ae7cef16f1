// The picture on pages of any size and pixel density: the canvas is as fine as the screen (the
// page's size times its device pixel ratio), the picture is enlarged in whole-number steps with
// black bars around, it follows the page when that is resized, and a click lands where it is
// aimed, before and after a resize.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';

import { inspectScreenshot, launch, openGame, serve, waitFor } from './lib.mjs';

let server;
before(async () => { server = await serve(); });
after(() => server.close());

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// The screenshot (in device pixels) against where the picture should be: `rect` in device pixels,
// drawn in `scale` x `scale` blocks of one colour each, black everywhere else.
function checkPicture(page, rect, scale) {
  return inspectScreenshot(page, ({ width, height, data }, rect, scale) => {
    const at = (x, y) => (data[(y * width + x) * 4] << 16) | (data[(y * width + x) * 4 + 1] << 8) | data[(y * width + x) * 4 + 2];
    let litBars = 0, broken = 0;
    const colours = new Set();
    for (let y = 0; y < height; y++) {
      for (let x = 0; x < width; x++) {
        const inside = x >= rect.x && x < rect.x + rect.w && y >= rect.y && y < rect.y + rect.h;
        if (!inside) {
          if (at(x, y) !== 0) litBars++;
          continue;
        }
        const c = at(x, y);
        colours.add(c);
        // Each pixel is the colour of its block's top-left pixel.
        if (c !== at(x - ((x - rect.x) % scale), y - ((y - rect.y) % scale))) broken++;
      }
    }
    return { width, height, litBars, broken, colours: colours.size };
  }, rect, scale);
}

// The picture's gear button (top-right) opens the pause menu; Escape closes it.
async function clickGear(game, at) {
  const from = game.events.length;
  await game.page.mouse.click(at.x, at.y);
  await waitFor(game, { event: 'menu', panel: 'pause' }, { seconds: 5, after: from });
  await game.page.keyboard.press('Escape');
  await waitFor(game, { event: 'menu', panel: 'none' }, { seconds: 5, after: from });
}

async function expectLayout(game, want) {
  const backing = await game.page.evaluate(() => [Module.canvas.width, Module.canvas.height]);
  assert.deepEqual(backing, want.backing, 'the canvas is the page times the device pixel ratio');
  const shot = await checkPicture(game.page, want.picture, want.scale);
  assert.deepEqual([shot.width, shot.height], want.backing);
  assert.equal(shot.broken, 0, `${shot.broken} pixels break the ${want.scale}x${want.scale} blocks`);
  assert.equal(shot.litBars, 0, `${shot.litBars} pixels outside the picture are not black`);
  assert.ok(shot.colours > 20, `only ${shot.colours} colours: the room did not draw`);
}

// Points are CSS pixels of the page; sizes and rectangles device pixels. The picture is 480x270
// at 960x540; a page of another shape shows more or fewer of the room's pixels, centred.
const densities = [
  { name: 'device pixel ratio 2', viewport: { width: 960, height: 540, deviceScaleFactor: 2 },
    backing: [1920, 1080], scale: 4, picture: { x: 0, y: 0, w: 1920, h: 1080 }, gear: { x: 928, y: 28 } },
  { name: 'device pixel ratio 1.5, bars above and below', viewport: { width: 960, height: 600, deviceScaleFactor: 1.5 },
    backing: [1440, 900], scale: 3, picture: { x: 0, y: 39, w: 1440, h: 822 }, gear: { x: 928, y: 56 } },
];

for (const c of densities) {
  test(`the picture at ${c.name}`, async () => {
    const { browser } = await launch();
    try {
      const game = await openGame(browser, server.url, { before: (page) => page.setViewport(c.viewport) });
      await waitFor(game, { event: 'startup', buddy: 'alive' });
      await sleep(500);
      await expectLayout(game, c);
      await clickGear(game, c.gear);
    } finally {
      await browser.close();
    }
  });
}

test('the picture follows the page as it is resized and its pixel ratio changes', async () => {
  const { browser } = await launch();
  try {
    const game = await openGame(browser, server.url);
    await waitFor(game, { event: 'startup', buddy: 'alive' });
    await sleep(500);
    const steps = [
      { viewport: { width: 1280, height: 720, deviceScaleFactor: 1 }, backing: [1280, 720], scale: 3,
        // A picture 426 wide: the gear stands left of where the Feed button comes in.
        picture: { x: 1, y: 0, w: 1278, h: 720 }, gear: { x: 985, y: 45 } },
      { viewport: { width: 800, height: 450, deviceScaleFactor: 2 }, backing: [1600, 900], scale: 3,
        picture: { x: 2, y: 30, w: 1596, h: 840 }, gear: { x: 775, y: 37 } },
    ];
    for (const step of steps) {
      const from = game.events.length;
      await game.page.setViewport(step.viewport);
      await waitFor(game, { event: 'window', width: step.backing[0], height: step.backing[1] }, { seconds: 5, after: from });
      await sleep(300);
      await expectLayout(game, step);
      await clickGear(game, step.gear);
    }
  } finally {
    await browser.close();
  }
});

// The canvas keeps its pixels and gets only the changed part of each frame: after seconds of the
// buddy bobbing and the pause menu coming and going, it still holds the game's whole picture,
// pixel for pixel the window's framebuffer (read between two frames).
test('the canvas holds the whole picture while frames are put in part', async () => {
  const { browser } = await launch();
  try {
    const game = await openGame(browser, server.url);
    await waitFor(game, { event: 'startup', buddy: 'alive' });
    // Where the game's framebuffer is, from the parts it puts.
    await game.page.evaluate(() => {
      const put = Module.putPicturePart;
      Module.putPicturePart = (...args) => { window.__framebuffer = args.slice(0, 4); window.__parts = (window.__parts || 0) + 1; return put(...args); };
    });
    const differing = () => game.page.evaluate(() => {
      const [pixels, w, h, pitch] = window.__framebuffer;
      const canvas = Module.canvas.getContext('2d').getImageData(0, 0, w, h).data;
      let count = 0;
      for (let y = 0; y < h; y++) {
        for (let x = 0; x < w; x++) {
          const from = pixels + y * pitch + x * 4, to = (y * w + x) * 4;
          if (HEAPU8[from] !== canvas[to] || HEAPU8[from + 1] !== canvas[to + 1] || HEAPU8[from + 2] !== canvas[to + 2]) count++;
        }
      }
      return { count, parts: window.__parts };
    });
    await sleep(3000);
    const resting = await differing();
    assert.ok(resting.parts > 5, `only ${resting.parts} parts put in 3 s of the room`);
    assert.equal(resting.count, 0, 'pixels of the canvas differ from the picture at rest');
    await clickGear(game, { x: 928, y: 28 });
    await sleep(1000);
    assert.equal((await differing()).count, 0, 'pixels of the canvas differ from the picture after the menu');
  } finally {
    await browser.close();
  }
});

// While the pause menu stands still the page's loop sleeps (a frame at most every half second, or
// when something is due), and the player's input has the next frame come at the next animation
// frame, not at the end of the sleep.
test('the paused page sleeps until input', async () => {
  const { browser } = await launch();
  try {
    const game = await openGame(browser, server.url, { before: (page) => page.evaluateOnNewDocument(() => {
      window.__frames = 0;
      let module;
      Object.defineProperty(window, 'Module', { configurable: true, get: () => module, set: (value) => {
        module = value;
        module.postMainLoop = () => { window.__frames++; };
      } });
    }) });
    await waitFor(game, { event: 'startup', buddy: 'alive' });
    await game.page.focus('#canvas');
    await game.page.keyboard.press('Escape');
    await waitFor(game, { event: 'menu', panel: 'pause' }, { seconds: 10 });
    await sleep(1500);
    const before = await game.page.evaluate(() => window.__frames);
    await sleep(2000);
    const asleep = await game.page.evaluate(() => ({ frames: window.__frames, flag: Module.frameAsleep }));
    assert.ok(asleep.frames - before <= 12, `${asleep.frames - before} frames in 2 s with the pause menu still`);
    assert.equal(asleep.flag, true);
    // A key while asleep: the loop is back on animation frames at once.
    const woken = await game.page.evaluate(() => {
      document.getElementById('canvas').dispatchEvent(new KeyboardEvent('keydown', { key: 'Shift', bubbles: true }));
      return { flag: Module.frameAsleep, method: Browser.mainLoop.method };
    });
    assert.deepEqual(woken, { flag: false, method: 'rAF' });
    const from = game.events.length;
    await game.page.keyboard.press('Escape');
    await waitFor(game, { event: 'menu', panel: 'none' }, { seconds: 10, after: from });
  } finally {
    await browser.close();
  }
});
