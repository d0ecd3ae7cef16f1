// The whole story on a landscape phone by touch alone, in both languages: every step a player
// takes is a tap on the page (balls caught in the air, the level-ups, the key button during the
// battle, the boat), the codes are typed through the page's focused field (as a phone's keyboard
// types, and composed by an input method), and only the clock keys come from a keyboard, as in
// the story's other runs. The buddy dies; the next load shows it dead, a tap starts the rebirth
// video, and the load after that is alive. Where to tap is the game's own answer (where it draws
// the object) at that moment.
import assert from 'node:assert/strict';
import { test } from 'node:test';

import { at, launch, phoneGame, pointOf, pointsOf, serve, waitFor } from './lib.mjs';

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
// As the story on the page: frames as fast as the browser draws them, drawn in software.
const BROWSER_ARGS = ['--disable-frame-rate-limit', '--disable-gpu-vsync', '--autoplay-policy=no-user-gesture-required',
                      '--enable-unsafe-swiftshader'];
const LABELS = { en: 'Enter a code', zh: '输入兑换码' };

// A phone game with the taps and waits a player's steps are made of.
function player(game) {
  const tapAt = (point) => game.page.touchscreen.tap(point.x, point.y);
  const count = (event, field, value, from = 0) =>
    game.events.slice(from).filter((e) => e.event === event && e[field] === value).length;
  const until = async (done, what, seconds, step) => {
    const deadline = Date.now() + seconds * 1000;
    while (!(await done())) {
      if (Date.now() > deadline) {
        const trace = game.events.filter((e) => !/^(log|sound)$/.test(e.event) || /ball|rpg|promo/.test(e.id)).slice(-60);
        throw new Error(`${what} not within ${seconds} s; the trace's end:\n${trace.map((e) => JSON.stringify(e)).join('\n')}` +
                        `\nconsole:\n${game.lines.join('\n')}`);
      }
      await step();
    }
  };
  // Taps the named object where the game draws it, once it is drawn.
  const tap = async (name, seconds = 10) => {
    let point = null;
    await until(async () => (point = await pointOf(game.page, name)), `${name} drawn`, seconds, () => sleep(100));
    await tapAt(point);
  };
  // Taps a room button once it is shown (a hidden one is there, out of reach; one never hidden
  // is shown from the start).
  const tapButton = async (name, seconds = 30) => {
    const state = () => game.events.filter((e) => e.event === 'button' && e.name === name && e.state !== 'pressed').at(-1)?.state;
    await until(() => state() !== 'hidden', `${name} shown`, seconds, () => sleep(100));
    await sleep(300);
    await tap(name);
  };
  const fieldFocused = () => game.page.evaluate(() => document.activeElement?.id === 'text-field');
  const wait = (want, seconds = 30, after = 0) => waitFor(game, want, { seconds, after });
  return { tapAt, count, until, tap, tapButton, fieldFocused, wait };
}

// The clock keys, Left Shift + Left Ctrl + `key`, `times` times, each press in a frame of its own
// (the clock counts one a frame).
async function clockKeys(page, key, times) {
  await page.keyboard.down('ShiftLeft');
  await page.keyboard.down('ControlLeft');
  for (let i = 0; i < times; i++) {
    await page.keyboard.press(key, { delay: 60 });
    await sleep(60);
  }
  await page.keyboard.up('ControlLeft');
  await page.keyboard.up('ShiftLeft');
}

async function life(browser, url, language) {
  const game = await phoneGame(browser, url);
  const { tapAt, count, until, tap, tapButton, fieldFocused, wait } = player(game);
  const cdp = await game.page.createCDPSession();
  const openCodeWindow = async () => {
    const from = game.events.length;
    await tapButton('Promo Code Button');
    await wait({ event: 'button', name: 'Promo Code Button', state: 'pressed' }, 10, from);
    await until(fieldFocused, 'the code field focused', 20, () => sleep(50));
    await sleep(300); // the window's own text in the field
    assert.equal(await game.page.evaluate(() => document.getElementById('text-field').getAttribute('aria-label')), LABELS[language]);
  };

  // A tap wakes the buddy; the greeting, then the feed and clear buttons.
  await wait({ event: 'startup' });
  await until(() => count('dialogue', 'name', 'intro_hello') > 0, 'the greeting', 60,
              async () => { await tapAt(at(-1, 0.5)); await sleep(500); });
  assert.ok(await game.page.evaluate(() => document.fullscreenElement !== null), 'the first tap made the page fullscreen');
  await wait({ event: 'button', name: 'Clear Food Button', state: 'shown' }, 120);
  await sleep(500);
  for (let i = 0; i < 3; i++) { await tapButton('Feed Button'); await sleep(300); }
  await wait({ event: 'dialogue', name: 'feeding_pile_3', line: 0 }, 20);
  await sleep(3000);
  await tapButton('Clear Food Button');

  // The ball game: each ball tapped where it flies, until ten are caught. A dropped ball lies
  // where it fell: the one that moved between two looks is in the air, and the tap goes where it
  // will be one look later.
  await tapButton('Play Button', 180);
  await until(() => count('sound', 'id', 'ball_caught') >= 10, 'ten balls caught', 400, async () => {
    const before = await pointsOf(game.page, 'Catch Target');
    const now = await pointsOf(game.page, 'Catch Target');
    const flying = now.map((p, i) => before[i] && { p, dx: p.x - before[i].x, dy: p.y - before[i].y })
      .filter((b) => b && Math.hypot(b.dx, b.dy) > 0.5)
      .sort((a, b) => Math.hypot(b.dx, b.dy) - Math.hypot(a.dx, a.dy))[0];
    if (flying) await tapAt({ x: flying.p.x + flying.dx, y: flying.p.y + flying.dy });
    await sleep(flying ? 150 : 30);
  });

  // The battle: the key button opens the code window, which holds the fight until Close; then
  // every level-up's first choice, until the battle is won.
  await wait({ event: 'dialogue', name: 'ball_done', line: 2 }, 60);
  await tapButton('Clear Food Button', 60);
  await tapButton('Quest Button', 120);
  await wait({ event: 'sound', id: 'rpg_hit' }, 60);
  await openCodeWindow();
  await tap('Close Button');
  await until(async () => !(await fieldFocused()), 'the code window closed', 10, () => sleep(50));
  const afterKey = game.events.length;
  await until(() => game.events.some((e) => e.event === 'host' && e.method === 'BeatenAD'), 'the battle won', 300, async () => {
    const choice = await pointOf(game.page, 'Choice Button 0');
    if (choice) await tapAt(choice);
    await sleep(300);
  });
  assert.ok(count('sound', 'id', 'rpg_hit', afterKey) > 0, 'the fight went on after the key button');
  assert.ok(count('dialogue', 'name', 'battle_level_2') > 0, 'a level-up chosen');

  // The holiday code: the window fills in SEAWARD; an input method's composition replaces it,
  // Backspace through the keyboard takes that away, the code is typed again, Send sends it.
  await wait({ event: 'dialogue', name: 'holiday_code', line: 0 }, 60);
  await openCodeWindow();
  // (Characters the game's own texts have: the page's font holds only those.)
  await cdp.send('Input.imeSetComposition', { text: 'xiao', selectionStart: 4, selectionEnd: 4 });
  await cdp.send('Input.imeSetComposition', { text: '小', selectionStart: 1, selectionEnd: 1 });
  await cdp.send('Input.insertText', { text: '小伙伴' });
  assert.equal(await game.page.evaluate(() => document.getElementById('text-field').value), '小伙伴');
  await sleep(300);
  for (let i = 0; i < 3; i++) await game.page.keyboard.press('Backspace');
  await cdp.send('Input.insertText', { text: 'seaward' });
  await sleep(300);
  const from = game.events.length;
  await tap('Send Button');
  await wait({ event: 'sound', id: 'promo_success' }, 10, from);

  // The rowboat trip, then the screen blocker (a phone's pointer never leaves the window: it
  // lifts by itself).
  await tapButton('Holiday Button', 30);
  await wait({ event: 'dialogue', name: 'rowboat_4_home', line: 0 }, 180);
  await wait({ event: 'dialogue', name: 'screen_blocker_peekaboo', line: 1 }, 120);
  // The long-term sequence begins once that remark is over.
  await sleep(8000);

  // The long-term sequence: twenty minutes, a day, another day by the clock keys, each remark
  // brought by a tap (the pointer moving); the last words, and the buddy lies down.
  const taps = [at(-1.6, -0.6), at(-1.2, -0.4)];
  // A few presses more than the remarks need: a slow frame may take two presses as one.
  for (const [key, times, remark] of [['KeyM', 25, 'longterm_0_oars'], ['KeyH', 26, 'longterm_5_day'], ['KeyH', 26, 'longterm_final']]) {
    await clockKeys(game.page, key, times);
    let i = 0;
    await until(() => count('dialogue', 'name', remark) > 0, remark, 60, async () => { await tapAt(taps[i++ % 2]); await sleep(400); });
    // The next keys once this remark is over.
    await sleep(4000);
  }
  // The last words said to the end (the buddy's voice quiet for 6 s), and a moment to lie down.
  let said = game.events.length, quietSince = Date.now();
  await until(() => Date.now() - quietSince > 6000, 'the last words over', 120, async () => {
    if (game.events.slice(said).some((e) => e.event === 'dialogue' || /^buddy_voice/.test(e.id))) quietSince = Date.now();
    said = game.events.length;
    await sleep(200);
  });
  await sleep(3000);
  assert.deepEqual(game.events.filter((e) => e.event === 'error'), [], 'no errors');
  await game.page.close();
  return game;
}

async function nextLoads(browser, url) {
  // The dead buddy; a tap on its heart plays the rebirth video to its end.
  let game = await phoneGame(browser, url);
  const dead = await waitFor(game, { event: 'startup' });
  assert.equal(dead.buddy, 'dead');
  await sleep(1000);
  await player(game).tap('Reborn Button');
  await waitFor(game, { event: 'video', placement: 'RebornVideo', state: 'finished' }, { seconds: 60 });
  await sleep(2000);
  await game.page.close();
  // Alive again.
  game = await phoneGame(browser, url);
  assert.equal((await waitFor(game, { event: 'startup' })).buddy, 'alive');
  await game.page.close();
}

test('the whole story by touch alone on a landscape phone, in both languages', { timeout: 1_500_000 }, async () => {
  const server = await serve();
  try {
    await Promise.all(['en', 'zh'].map(async (language) => {
      const { browser } = await launch(undefined, { args: BROWSER_ARGS });
      try {
        const url = `${server.url}?seed=7&fixed-dt=0.05&language=${language}`;
        const game = await life(browser, url, language);
        const texts = game.events.filter((e) => e.event === 'dialogue').map((e) => e.text);
        const han = texts.filter((text) => /[\u4e00-\u9fff]/.test(text)).length;
        assert.equal(han, language === 'zh' ? texts.length : 0, `${language}: ${han} of ${texts.length} lines in Chinese`);
        assert.ok(!game.lines.some((line) => /page error/.test(line)), game.lines.join('\n'));
        await nextLoads(browser, url);
      } finally {
        await browser.close();
      }
    }));
  } finally {
    server.close();
  }
});
