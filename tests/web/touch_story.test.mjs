// The story on a landscape phone by touch alone: every step a player takes is a tap on the page.
// It goes as far as the ball game's first throw: the wake-up tap, feeding and clearing, Play.
import assert from 'node:assert/strict';
import { test } from 'node:test';

import { at, launch, phoneGame, serve, waitFor } from './lib.mjs';

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
// As the story on the page: frames as fast as the browser draws them, drawn in software.
const BROWSER_ARGS = ['--disable-frame-rate-limit', '--disable-gpu-vsync', '--autoplay-policy=no-user-gesture-required',
                      '--enable-unsafe-swiftshader'];
// The room's buttons, where they are drawn.
const FEED = at(1.68, 1.04);
const CLEAR = at(1.68, 0.76);
const PLAY = at(2.0, 0.45);

test('the story by touch alone on a landscape phone', { timeout: 900_000 }, async () => {
  const server = await serve();
  const { browser } = await launch(undefined, { args: BROWSER_ARGS });
  try {
    const game = await phoneGame(browser, `${server.url}?seed=7&fixed-dt=0.05&language=en`);
    const tap = (point) => game.page.touchscreen.tap(point.x, point.y);
    const count = (event, field, value, from = 0) => game.events.slice(from).filter((e) => e.event === event && e[field] === value).length;

    // A tap wakes the buddy; the greeting, then the feed and clear buttons.
    await waitFor(game, { event: 'startup' });
    for (let i = 0; i < 60 && count('dialogue', 'name', 'intro_hello') === 0; i++) {
      await tap(at(-1, 0.5));
      await sleep(500);
    }
    await waitFor(game, { event: 'button', name: 'Clear Food Button', state: 'shown' }, { seconds: 120 });
    await sleep(1000);
    for (let i = 0; i < 3; i++) { await tap(FEED); await sleep(300); }
    await waitFor(game, { event: 'dialogue', name: 'feeding_pile_3', line: 0 }, { seconds: 20 });
    await sleep(3000);
    await tap(CLEAR);

    // The ball game begins. (Catching the balls by touch, and the story after them, are not
    // played here yet.)
    await waitFor(game, { event: 'dialogue', name: 'ball_offer' }, { seconds: 120 });
    await waitFor(game, { event: 'button', name: 'Play Button', state: 'shown' }, { seconds: 120 });
    await sleep(500);
    await tap(PLAY);
    await waitFor(game, { event: 'button', name: 'Play Button', state: 'pressed' }, { seconds: 10 });
    await waitFor(game, { event: 'sound', id: 'ball_throw' }, { seconds: 30 });
    const feeds = game.events.filter((e) => e.event === 'button' && e.name === 'Feed Button' && e.state === 'pressed');
    assert.equal(feeds.length, 3, 'three taps, three feeds');
    assert.ok(!game.events.some((e) => e.event === 'error'), 'no errors');
    assert.ok(!game.lines.some((line) => /page error/.test(line)), game.lines.join('\n'));
  } finally {
    await browser.close();
    server.close();
  }
});
