// The whole story on the web page, in each language, as tests/e2e/whole_story.sh plays it on the
// desktop: the intro, feeding, the ball game, the battle with its level-ups, the holiday code,
// the rowboat trip, the screen blocker, the buddy fading over two days of its clock and dying;
// then the next load shows the dead buddy, the rebirth video wakes it, and the load after that
// is alive. Each run's trace agrees with the desktop build's on the same seeded scripts, nothing
// is reported as an error (a glyph the page's cut-down font lacks among them), and the page's
// console says nothing of its own. BUDDY_KEEP_SHOTS=DIR keeps the pictures taken on the way.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { test } from 'node:test';

import { comparable, desktop, launch, openGame, root, runDesktop, serve, waitFor } from './lib.mjs';

// Large enough for few frames, small enough that a ball pressed 0.3 s into its flight is still up.
const DT = '0.05';
const SEED = '7';
// The browser draws each frame as soon as it can, not at the screen's refresh; the sound plays
// without a gesture of a person's; the drawing is in software, as on a machine without a GPU.
const BROWSER_ARGS = ['--disable-frame-rate-limit', '--disable-gpu-vsync', '--autoplay-policy=no-user-gesture-required',
                      '--enable-unsafe-swiftshader'];

const chord = (key, times) => ['key-down "Left Shift"', 'key-down "Left Ctrl"',
  ...Array(times).fill(`key ${key}`), 'key-up "Left Ctrl"', 'key-up "Left Shift"'].join('\n');

// The life, from the first key to the last words, with pictures in the folder SHOTS.
function lifeScript(shots) {
  const story = execFileSync('bash', ['-c', 'source "$0"; story_script "$1" minute-keys',
    path.join(root, 'tests/e2e/lib/story_script.bash'), shots], { encoding: 'utf8' });
  return `${story}
# The clock keys move the buddy's clock on a day: the second day's remark at the next movement.
${chord('H', 24)}
pointer 320 300
expect dialogue name=longterm_5_day line=0 within 1
idle within 60
screenshot ${shots}/second_day.png
# A second day: the last words, and the buddy lies down.
${chord('H', 24)}
pointer 360 300
expect dialogue name=longterm_final line=0 within 1
idle within 60
wait 3
screenshot ${shots}/dying.png
# Letters beyond ASCII typed into the code window show as typed, upper-cased.
click "Promo Code Button"
${Array(12).fill('key Backspace').join('\n')}
type été Ωж
screenshot ${shots}/typed.png
key Escape
wait 0.5
click "Promo Code Button"
${Array(12).fill('key Backspace').join('\n')}
type crownpal
key Return
expect sound id=promo_success within 1
wait 2
quit
`;
}

// The next load: the dead buddy, its rebirth video to the end.
const rebirthScript = (shots) => `wait 1
screenshot ${shots}/dead.png
click "Reborn Button"
expect video placement=RebornVideo state=playing within 1
wait 2
screenshot ${shots}/video.png
expect video placement=RebornVideo state=finished within 10
wait 2
quit
`;
const wakeScript = (shots) => `wait 3
screenshot ${shots}/awake.png
quit
`;

const runs = [['life', lifeScript], ['rebirth', rebirthScript], ['wake', wakeScript]];
const shotNames = ['catch_ball', 'battle', 'level_up', 'promo', 'rowboat', 'screen_blocker', 'second_day',
                   'dying', 'typed', 'dead', 'video', 'awake'];

function playOnDesktop(language) {
  const work = fs.mkdtempSync(path.join(os.tmpdir(), `buddy-web-story-${language}-`));
  const folder = path.join(work, 'shots');
  fs.mkdirSync(folder);
  const traces = {};
  for (const [name, script] of runs) {
    traces[name] = runDesktop(work, `${name}.script`, script(folder),
                              ['--seed', SEED, '--fixed-dt', DT, '--language', language]);
  }
  const shots = {};
  for (const file of fs.readdirSync(folder)) shots[file.slice(0, -4)] = fs.readFileSync(path.join(folder, file), 'base64');
  return { traces, shots };
}

// How many pixels of two pictures (PNG, base64) differ by more than 2 in a channel, decoded in a
// page: the web page's drawing rounds blends and tints a little otherwise than the desktop's, and
// places a turned sprite's pixels a little otherwise.
async function differingPixels(browser, one, other) {
  const page = await browser.newPage();
  try {
    return await page.evaluate(async (pictures) => {
      const pixels = await Promise.all(pictures.map(async (b64) => {
        const image = new Image();
        image.src = 'data:image/png;base64,' + b64;
        await image.decode();
        const context = new OffscreenCanvas(image.width, image.height).getContext('2d');
        context.drawImage(image, 0, 0);
        return context.getImageData(0, 0, image.width, image.height);
      }));
      const [a, b] = pixels;
      if (a.width !== b.width || a.height !== b.height) return { size: `${a.width}x${a.height} against ${b.width}x${b.height}` };
      let count = 0;
      for (let i = 0; i < a.data.length; i += 4) {
        if ([0, 1, 2].some((c) => Math.abs(a.data[i + c] - b.data[i + c]) > 2)) count++;
      }
      return { count, of: a.width * a.height };
    }, [one, other]);
  } finally {
    await page.close();
  }
}

// The page's own file system holds the pictures; its /tmp is there from the start.
const WEB_SHOTS = '/tmp';

async function playOnWeb(language, server) {
  const { browser } = await launch(undefined, { args: BROWSER_ARGS });
  const traces = {};
  const shots = {};
  const consoleLines = [];
  try {
    for (const [name] of runs) {
      const game = await openGame(browser,
        `${server.url}?seed=${SEED}&fixed-dt=${DT}&language=${language}&script=scripts/${name}.script`);
      await waitFor(game, { event: 'quit' }, { seconds: 600 });
      traces[name] = game.events;
      consoleLines.push(...game.lines.map((line) => `${name}: ${line}`));
      Object.assign(shots, await game.page.evaluate((folder) => {
        const found = {};
        for (const file of Module.FS.readdir(folder)) {
          if (!file.endsWith('.png')) continue;
          const bytes = Module.FS.readFile(folder + '/' + file);
          let text = '';
          for (let i = 0; i < bytes.length; i += 0x8000) text += String.fromCharCode(...bytes.subarray(i, i + 0x8000));
          found[file.slice(0, -4)] = btoa(text);
        }
        return found;
      }, WEB_SHOTS));
      await game.page.close();
    }
  } finally {
    await browser.close();
  }
  return { traces, shots, consoleLines };
}

const named = (events, event, name) => events.filter((e) => e.event === event && e.name === name);

test('the whole story plays on the web page in both languages as on the desktop', { timeout: 900_000 }, async () => {
  assert.ok(fs.existsSync(desktop), `no desktop game at ${desktop}: build it first (or set BUDDY_DESKTOP)`);
  const scripts = {};
  for (const [name, script] of runs) scripts[`${name}.script`] = script(WEB_SHOTS);
  const server = await serve(scripts);
  let compare;
  try {
    const languages = ['en', 'zh'];
    const web = await Promise.all(languages.map((language) => playOnWeb(language, server)));
    ({ browser: compare } = await launch());
    for (const [i, language] of languages.entries()) {
      const { traces: home, shots: homeShots } = playOnDesktop(language);
      const { traces, shots, consoleLines } = web[i];
      const life = traces.life;

      for (const [name] of runs) {
        const errors = traces[name].filter((e) => e.event === 'error').map((e) => e.text);
        assert.deepEqual(errors, [], `${language} ${name}: errors on the page`);
        const ours = comparable(traces[name]);
        const theirs = comparable(home[name]);
        assert.deepEqual(ours.timed, theirs.timed, `${language} ${name}: the web trace is the desktop's`);
        assert.deepEqual(ours.storage, theirs.storage, `${language} ${name}: the same writes in the same order`);
      }

      // Every part of the story happened on the page.
      assert.equal(life.find((e) => e.event === 'startup')?.buddy, 'alive');
      for (const dialogue of ['intro_hello', 'intro_buttons', 'feeding_pile_3', 'thinking_aloud', 'ball_offer',
                              'ball_done', 'quest_offer', 'quest_start', 'battle_level_2', 'holiday_code',
                              'rowboat_0_afloat', 'rowboat_4_home', 'screen_blocker_peekaboo', 'longterm_0_oars',
                              'longterm_5_day', 'longterm_final']) {
        assert.ok(named(life, 'dialogue', dialogue).length > 0, `${language}: no ${dialogue}`);
      }
      assert.equal(life.filter((e) => e.event === 'sound' && e.id === 'ball_caught').length, 10, `${language}: ten balls caught`);
      assert.ok(life.some((e) => e.event === 'host' && e.method === 'BeatenAD'), `${language}: the battle ends`);
      for (const value of [1, 0]) {
        assert.ok(life.some((e) => e.event === 'kv' && e.key === 'Holiday' && e.value === value),
                  `${language}: the trip sets Holiday to ${value}`);
      }
      assert.deepEqual(named(life, 'dialogue', 'hat_added'), [], `${language}: the dead buddy takes no hat`);
      const texts = life.filter((e) => e.event === 'dialogue').map((e) => e.text);
      const han = texts.filter((text) => /[\u4e00-\u9fff]/.test(text)).length;
      assert.equal(han, language === 'zh' ? texts.length : 0, `${language}: ${han} of ${texts.length} lines in Chinese`);

      assert.equal(traces.rebirth.find((e) => e.event === 'startup')?.buddy, 'dead');
      assert.ok(traces.rebirth.some((e) => e.event === 'kv' && e.op === 'erase-all'), `${language}: the rebirth clears the store`);
      assert.equal(traces.wake.find((e) => e.event === 'startup')?.buddy, 'alive');

      // The page says nothing of its own: every console line is one of the game's log lines (none
      // an error); no read-back of the picture stalls a frame either (none is asked here).
      const stray = consoleLines.filter((line) => !/^\w+: \d{4}-\d\d-\d\d \S+ \[info\] /.test(line));
      assert.deepEqual(stray, [], `${language}: console lines that are not the game's`);

      const keep = process.env.BUDDY_KEEP_SHOTS;
      for (const [side, pictures] of keep ? [['web', shots], ['desktop', homeShots]] : []) {
        for (const [shot, png] of Object.entries(pictures)) {
          fs.writeFileSync(path.join(keep, `${side}_${language}_${shot}.png`), Buffer.from(png, 'base64'));
        }
      }
      // The pictures on the way are the desktop's (a missing sprite, glyph or colour is not).
      for (const shot of shotNames) {
        assert.ok(shots[shot] && homeShots[shot], `${language}: no ${shot} picture`);
        const differing = await differingPixels(compare, shots[shot], homeShots[shot]);
        assert.ok(differing.count <= differing.of / 100, `${language} ${shot}: ${JSON.stringify(differing)} pixels unlike the desktop's`);
      }
    }
  } finally {
    await compare?.close();
    server.close();
  }
});
