// The story on a landscape phone by touch alone: every step a player takes is a tap on the
// page (or typing into the page's own text field); only the buddy's clock is moved by its keys.
import assert from 'node:assert/strict';
import { test } from 'node:test';

import { launch, openGame, serve, waitFor } from './lib.mjs';

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
const PHONE = { width: 844, height: 390, deviceScaleFactor: 3, isMobile: true, hasTouch: true, isLandscape: true };
const UNIT = 400 / 3;
const at = (x, y) => ({ x: PHONE.width / 2 + x * UNIT, y: PHONE.height / 2 - y * UNIT });
const BROWSER_ARGS = ['--disable-frame-rate-limit', '--disable-gpu-vsync', '--autoplay-policy=no-user-gesture-required',
                      '--enable-unsafe-swiftshader'];

test('the story by touch alone on a landscape phone', { timeout: 900_000 }, async () => {
  const server = await serve();
  const { browser } = await launch(undefined, { args: BROWSER_ARGS });
  try {
    const game = await openGame(browser, `${server.url}?seed=7&fixed-dt=0.05&language=en`, { before: (page) => page.emulate({
      viewport: PHONE,
      userAgent: 'Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/120.0 Mobile Safari/537.36',
    }) });
    const tap = (point) => game.page.touchscreen.tap(point.x, point.y);
    await waitFor(game, { event: 'startup' });
    for (let i = 0; i < 60 && !game.events.some((e) => e.event === 'dialogue' && e.name === 'intro_hello'); i++) {
      await tap(at(-1, 0.5));
      await sleep(500);
    }
    await waitFor(game, { event: 'button', name: 'Clear Food Button', state: 'shown' }, { seconds: 120 });
    await sleep(1000);
    for (let i = 0; i < 3; i++) { await tap(at(1.68, 1.04)); await sleep(300); }
    await waitFor(game, { event: 'dialogue', name: 'feeding_pile_3' }, { seconds: 20 });
    console.log(JSON.stringify(game.events.filter((e) => e.event !== 'log').slice(-20)));
  } finally {
    await browser.close();
    server.close();
  }
});
