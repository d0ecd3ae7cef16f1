// Sound on the web page: the browser holds it back until the first key, click or tap, which
// unlocks it and still reaches the game; the browser's OpenAL has no filters, so a muffled sound
// is made quieter by the filter's gain instead, said once in the log.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';

import { launch, openGame, serve, startGreeting, waitFor } from './lib.mjs';

let server;
before(async () => { server = await serve(); });
after(() => server.close());

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// Reads the page's state without the user gesture puppeteer's own evaluate carries (which would
// let the browser start the sound by itself).
async function quietly(game, expression) {
  const cdp = await game.page.createCDPSession();
  try {
    const { result, exceptionDetails } = await cdp.send('Runtime.evaluate', { expression, returnByValue: true });
    if (exceptionDetails) throw new Error(exceptionDetails.exception?.description || exceptionDetails.text);
    return result.value;
  } finally {
    await cdp.detach();
  }
}

const audioState = `(() => { const c = AL.currentCtx;
  return { state: c.audioCtx.state, sources: Object.keys(c.sources).length }; })()`;

const gestures = [
  { name: 'a key', give: (page) => page.keyboard.press('Space') },
  { name: 'a click on nothing', give: (page) => page.mouse.click(480, 200) },
  { name: 'a tap on nothing', give: (page) => page.touchscreen.tap(480, 200) },
];

// Waits until the browser runs the sound (it resumes asynchronously); gives the last state seen.
async function soundRunning(game) {
  let seen;
  for (let i = 0; i < 40 && (seen = await quietly(game, audioState)).state !== 'running'; i++) await sleep(50);
  return seen;
}

for (const gesture of gestures) {
  // Given in the first second, when the game takes no key yet and plays nothing in answer (a sound
  // started after a gesture would let this browser resume by itself).
  test(`${gesture.name} unlocks the sound held back until then`, async () => {
    const { browser } = await launch();
    try {
      const game = await openGame(browser, server.url);
      await waitFor(game, { event: 'sound', id: 'room_calm' });
      const held = await quietly(game, audioState);
      assert.equal(held.state, 'suspended', 'the browser holds the sound back before any gesture');
      // Every voice the game asks for is made, though the sound is held back.
      assert.equal(held.sources, 64);
      await gesture.give(game.page);
      assert.equal((await soundRunning(game)).state, 'running');
      assert.ok(!game.lines.some((l) => /voices could be made/.test(l)), game.lines.join('\n'));
    } finally {
      await browser.close();
    }
  });

  test(`the first gesture, ${gesture.name}, wakes the buddy as the sound starts`, async () => {
    const { browser } = await launch();
    try {
      const game = await openGame(browser, server.url);
      await waitFor(game, { event: 'startup', buddy: 'alive' });
      await sleep(1500);
      assert.equal(game.events.filter((e) => e.event === 'dialogue').length, 0);
      await gesture.give(game.page);
      await waitFor(game, { event: 'dialogue', name: 'intro_hello', line: 0 }, { seconds: 10 });
      assert.equal((await soundRunning(game)).state, 'running');
      // The music that began while held back plays on: streamed, a second of short buffers
      // queued, so still playing well after that second only if the game refills them.
      const streamed = (id) => `Object.entries(AL.currentCtx.sources).filter(([id, s]) => s.state === 0x1012 /* AL_PLAYING */
        && s.bufQueue.length > 1 && (${id} === null || id === ${id})).map(([id]) => id)[0] || null`;
      assert.ok(await quietly(game, 'AL.currentCtx.audioCtx.currentTime > 0'));
      const music = await quietly(game, streamed('null'));
      assert.ok(music, 'no music playing');
      await sleep(2000);
      assert.equal(await quietly(game, streamed(JSON.stringify(music))), music, 'the music ran dry');
    } finally {
      await browser.close();
    }
  });
}

test('a muffled sound is made quieter by the filter gain, with one log line', async () => {
  const { browser } = await launch();
  try {
    const game = await openGame(browser, server.url);
    await waitFor(game, { event: 'startup', buddy: 'alive' });
    await startGreeting(game);
    // The same effect plain and muffled, twice over: the gain each plays at in Web Audio.
    const gains = await game.page.evaluate(() => [0, 1, 0, 1].map((muffled) => {
      const source = Module._buddy_probe_sound(muffled);
      return source ? AL.currentCtx.sources[source].gain.gain.value : null;
    }));
    assert.ok(gains.every((g) => g !== null), `a sound did not play: ${gains}`);
    const [plain, muffled] = gains;
    assert.ok(plain > 0.5, `plain gain ${plain}`);
    // 1 / sqrt(1 + (5000 / 300)^4): the low-pass's gain at 300 Hz.
    assert.ok(Math.abs(muffled / plain - 0.0036) < 0.0002, `muffled ${muffled} against plain ${plain}`);
    assert.deepEqual(gains.slice(2), gains.slice(0, 2), 'every muffled play gets the same gain');
    await sleep(500);
    const said = game.events.filter((e) => e.event === 'log' && /has no EFX; muffled sounds are made quieter/.test(e.text));
    assert.equal(said.length, 1, JSON.stringify(said));
  } finally {
    await browser.close();
  }
});
