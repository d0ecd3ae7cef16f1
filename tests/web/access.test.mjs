// The page for players who do not see it: every line the buddy says goes whole into a polite
// live region, in its language, and so do the first key's hint and the name of each button that
// takes the keyboard focus; the canvas has a name; V (or the setting) speaks through the browser's speechSynthesis,
// here a stand-in that writes down what it is given.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';

import { launch, openGame, serve, startGreeting, waitFor } from './lib.mjs';

let server;
before(async () => { server = await serve(); });
after(() => server.close());

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// Runs before the page's own scripts: a speechSynthesis that records each utterance.
function fakeSpeech() {
  window.spoken = [];
  const voices = [{ name: 'English voice', lang: 'en-US' }, { name: 'Chinese voice', lang: 'zh-CN' }];
  class Utterance { constructor(text) { this.text = text; this.lang = ''; this.voice = null; } }
  Object.defineProperty(window, 'SpeechSynthesisUtterance', { value: Utterance, configurable: true });
  Object.defineProperty(window, 'speechSynthesis', {
    configurable: true,
    value: {
      speaking: false,
      getVoices: () => voices,
      cancel() {},
      speak(u) { window.spoken.push({ text: u.text, lang: u.lang, voice: u.voice && u.voice.name }); },
    },
  });
}

const liveRegion = (page) => page.evaluate(() => {
  const said = document.getElementById('said');
  return { polite: said.getAttribute('aria-live'),
           lines: [...said.children].map((p) => ({ text: p.textContent, lang: p.lang })) };
});

// A line as the typewriter shows it: the codes gone, the buddy's name (any word) put in.
const shown = (text) => new RegExp('^' + text.replace(/\[[^\]]*\]/g, '').trim()
  .replace(/[.*+?^${}()|[\]\\]/g, '\\$&').replace(/#NAME#/g, '\\S+') + '$');

// Waits until the live region holds `want` (text: a string or a RegExp); gives how many times.
async function waitForLive(page, want, seconds = 10) {
  const same = (l) => l.lang === want.lang && (want.text instanceof RegExp ? want.text.test(l.text) : l.text === want.text);
  for (let i = 0; i < seconds * 20; i++) {
    const { lines } = await liveRegion(page);
    if (lines.some(same)) return lines.filter(same).length;
    await sleep(50);
  }
  assert.fail(`the live region never held ${JSON.stringify(want)}: ${JSON.stringify(await liveRegion(page))}`);
}

for (const language of ['en', 'zh']) {
  test(`the live region and the speech hear each line in ${language}`, async () => {
    const { browser } = await launch();
    try {
      const game = await openGame(browser, `${server.url}?language=${language}`, {
        before: (page) => page.evaluateOnNewDocument(fakeSpeech),
      });
      const canvas = await game.page.$eval('#canvas', (c) => ({ role: c.getAttribute('role'), name: c.getAttribute('aria-label') }));
      assert.equal(canvas.role, 'application');
      assert.match(canvas.name, /Buddy/);

      await waitFor(game, { event: 'startup', buddy: 'alive' });
      // Waiting for the first key, the page says so as the picture does.
      await waitFor(game, { event: 'hint' }, { seconds: 30 });
      await waitForLive(game.page, { text: language === 'zh' ? '按任意键' : 'Press any key', lang: language });
      const hello = await startGreeting(game);
      assert.equal((await liveRegion(game.page)).polite, 'polite');
      // The line whole and once, as shown, from the moment it starts typing.
      assert.equal(await waitForLive(game.page, { text: shown(hello.text), lang: language }), 1);

      // Focused buttons are named: the menu's, in the language of the interface.
      await game.page.keyboard.press('Escape');
      await waitFor(game, { event: 'menu', panel: 'pause' }, { seconds: 5 });
      await waitForLive(game.page, { text: language === 'zh' ? '暂停。继续' : 'Paused. Resume', lang: language });
      await game.page.keyboard.press('ArrowDown');
      await waitForLive(game.page, { text: language === 'zh' ? '设置' : 'Settings', lang: language });
      await game.page.keyboard.press('Escape');
      await waitFor(game, { event: 'menu', panel: 'none' }, { seconds: 5 });

      // V: self-voicing on; it says so, then speaks each new line in a voice of its language.
      assert.deepEqual(await game.page.evaluate(() => window.spoken), []);
      const from = game.events.length;
      await game.page.keyboard.press('KeyV');
      await waitFor(game, { event: 'settings', selfVoicing: true }, { seconds: 5, after: from });
      const next = await waitFor(game, { event: 'dialogue', name: /intro/ }, { seconds: 30, after: from });
      await waitFor(game, { event: 'speech', text: shown(next.text) }, { seconds: 5, after: from });
      await waitForLive(game.page, { text: shown(next.text), lang: language });
      const spoken = await game.page.evaluate(() => window.spoken);
      const tag = language === 'zh' ? 'zh-CN' : 'en-US';
      const voice = language === 'zh' ? 'Chinese voice' : 'English voice';
      assert.deepEqual(spoken[0], { text: language === 'zh' ? '朗读已开启' : 'Self-voicing on', lang: tag, voice });
      assert.ok(spoken.some((s) => shown(next.text).test(s.text) && s.lang === tag && s.voice === voice),
                JSON.stringify(spoken));
    } finally {
      await browser.close();
    }
  });
}
