// The game as a web page, in a real browser: it draws, listens, remembers the death across
// reloads and browser restarts, takes taps, and plays as the desktop build does.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';

import { REBORN_BUTTON, freshProfile, launch, openGame, screenshotPixels, serve, startGreeting, waitFor } from './lib.mjs';

let server;
before(async () => { server = await serve(); });
after(() => server.close());

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

test('the room draws in whole-pixel blocks and a key starts the intro', async () => {
  const { browser } = await launch();
  try {
    const game = await openGame(browser, server.url);
    await waitFor(game, { event: 'startup', buddy: 'alive' });
    await sleep(500);
    const shot = await screenshotPixels(game.page);
    assert.equal(shot.width, 960);
    assert.equal(shot.height, 540);
    // 480x270 shown at 2: every 2x2 block is one colour, and the room is more than a few colours.
    let broken = 0;
    const colours = new Set();
    const at = (x, y) => shot.data.slice((y * shot.width + x) * 4, (y * shot.width + x) * 4 + 3).join(',');
    for (let y = 0; y < shot.height; y += 2) {
      for (let x = 0; x < shot.width; x += 2) {
        const c = at(x, y);
        colours.add(c);
        if (at(x + 1, y) !== c || at(x, y + 1) !== c || at(x + 1, y + 1) !== c) broken++;
      }
    }
    assert.equal(broken, 0, `${broken} 2x2 blocks are not one colour`);
    assert.ok(colours.size > 20, `only ${colours.size} colours: the room did not draw`);

    await sleep(1000);
    assert.equal(game.events.filter((e) => e.event === 'dialogue').length, 0, 'nothing is said before a key');
    const hello = await startGreeting(game);
    assert.match(hello.text, /You pressed something/);
    await waitFor(game, { event: 'sound', id: /buddy_voice.*/ });
  } finally {
    await browser.close();
  }
});

// Runs the greeting quickly (a third of a second a frame) on a profile, until the marks are kept.
async function greet(browser) {
  const game = await openGame(browser, server.url + '?fixed-dt=0.2');
  await waitFor(game, { event: 'startup', buddy: 'alive' });
  await startGreeting(game);
  await waitFor(game, { event: 'kv', op: 'set', key: 'Dead', value: 1 }, { seconds: 60 });
  await waitFor(game, { event: 'file', op: 'create', name: 'RuntimeInitialize.txt' });
  await waitFor(game, { event: 'file', op: 'create', name: 'Player-prev (1).txt' });
  return game;
}

test('the death outlives a reload and a browser restart; the rebirth video clears it', async () => {
  const profile = freshProfile();
  let { browser } = await launch(profile);
  try {
    const game = await greet(browser);
    game.events.length = 0;
    await game.page.reload();
    await waitFor(game, { event: 'startup', buddy: 'dead' });
    await browser.close();

    ({ browser } = await launch(profile));
    const again = await openGame(browser, server.url);
    await waitFor(again, { event: 'startup', buddy: 'dead' });
    await sleep(500);
    // A tap is a click at the tapped point: the heart button asks for the rebirth video.
    await again.page.touchscreen.tap(REBORN_BUTTON.x, REBORN_BUTTON.y);
    await waitFor(again, { event: 'button', name: 'Reborn Button', state: 'pressed' });
    await waitFor(again, { event: 'host', method: 'RebornVideo' });
    await waitFor(again, { event: 'video', placement: 'RebornVideo', state: 'finished' }, { seconds: 20 });
    await waitFor(again, { event: 'kv', op: 'erase-all' });
    await waitFor(again, { event: 'file', op: 'delete', name: 'RuntimeInitialize.txt' });
    await waitFor(again, { event: 'file', op: 'delete', name: 'Player-prev (1).txt' });
    const presses = again.events.filter((e) => e.event === 'button' && e.state === 'pressed');
    assert.equal(presses.length, 1, 'one tap, one press');

    again.events.length = 0;
    await again.page.reload();
    await waitFor(again, { event: 'startup', buddy: 'alive' });
  } finally {
    await browser.close();
  }
});

test('refused storage is logged and the game still plays', async () => {
  const { browser } = await launch();
  try {
    const refuse = (page) => page.evaluateOnNewDocument(() => {
      IDBFactory.prototype.open = () => { throw new DOMException('The user denied permission', 'SecurityError'); };
    });
    const game = await openGame(browser, server.url + '?fixed-dt=0.2', { before: refuse });
    await waitFor(game, { event: 'error', text: /^Browser storage refused \(the browser does not let this site keep data/ });
    await waitFor(game, { event: 'note', text: "This browser is not keeping the buddy's memories" });
    await startGreeting(game);
    // The writes still happen, in the page's memory, and are reported.
    await waitFor(game, { event: 'kv', op: 'set', key: 'Dead', value: 1 }, { seconds: 60 });
    await waitFor(game, { event: 'dialogue', name: 'intro_buttons' });
  } finally {
    await browser.close();
  }
});
