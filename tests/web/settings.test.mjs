// The player's settings on the web page: chosen in the pause menu with the mouse and the keys,
// kept in the browser's storage (IndexedDB), back after a reload and after a browser restart;
// where the browser refuses its storage they hold for the page and the next load has the defaults.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';

import { freshProfile, launch, openGame, serve, startGreeting, waitFor } from './lib.mjs';

let server;
before(async () => { server = await serve(); });
after(() => server.close());

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// settings.json as the browser's storage holds it (not the page's memory), or null.
function storedSettings(page) {
  return page.evaluate(() => new Promise((resolve) => {
    const open = indexedDB.open('/config');
    open.onerror = () => resolve(null);
    open.onsuccess = () => {
      const db = open.result;
      const done = (value) => { db.close(); resolve(value); };
      if (!db.objectStoreNames.contains('FILE_DATA')) return done(null);
      const get = db.transaction('FILE_DATA').objectStore('FILE_DATA').get('/config/settings.json');
      get.onsuccess = () => done(get.result ? JSON.parse(new TextDecoder().decode(get.result.contents)) : null);
      get.onerror = () => done(null);
    };
  }));
}

const chosen = { musicVolume: 90, language: 'zh' };

// The gear button opens the menu; Settings is the second button; Left takes the music down a
// step; the language is five rows below it.
async function chooseInMenu(game) {
  const from = game.events.length;
  await game.page.mouse.click(928, 28);
  await waitFor(game, { event: 'menu', panel: 'pause' }, { seconds: 5, after: from });
  for (const key of ['ArrowDown', 'Enter', 'ArrowLeft', 'ArrowDown', 'ArrowDown', 'ArrowDown', 'ArrowDown', 'ArrowDown', 'ArrowRight']) {
    await game.page.keyboard.press(key);
    await sleep(100);
  }
  await waitFor(game, { event: 'settings', ...chosen }, { seconds: 5, after: from });
  await game.page.keyboard.press('Escape');
  await sleep(100);
  await game.page.keyboard.press('Escape');
  await waitFor(game, { event: 'menu', panel: 'none' }, { seconds: 5, after: from });
}

// The settings a fresh load starts with (its first `settings` line), and the greeting's language.
async function startsWith(game, want) {
  const first = await waitFor(game, { event: 'settings' });
  assert.deepEqual({ musicVolume: first.musicVolume, language: first.language }, want);
  await waitFor(game, { event: 'startup', buddy: 'alive' });
  const hello = await startGreeting(game);
  assert.equal(/[\u4e00-\u9fff]/.test(hello.text), want.language === 'zh', hello.text);
}

test('settings chosen in the menu outlive a reload and a browser restart', async () => {
  const profile = freshProfile();
  let { browser } = await launch(profile);
  try {
    const game = await openGame(browser, server.url);
    await waitFor(game, { event: 'startup', buddy: 'alive' });
    await sleep(500);
    assert.equal(await storedSettings(game.page), null, 'a fresh profile holds no settings');
    await chooseInMenu(game);
    // Reloaded only once the browser's storage has them: the write itself is not traced.
    for (let i = 0; ; i++) {
      const stored = await storedSettings(game.page);
      if (stored && stored.musicVolume === chosen.musicVolume && stored.language === chosen.language) break;
      assert.ok(i < 100, `the browser's storage never got the settings: ${JSON.stringify(stored)}`);
      await sleep(50);
    }

    game.events.length = 0;
    await game.page.reload();
    await startsWith(game, chosen);
    await browser.close();

    ({ browser } = await launch(profile));
    const again = await openGame(browser, server.url);
    await startsWith(again, chosen);
    assert.ok(!again.lines.some((l) => /\[error\] settings/.test(l)), again.lines.join('\n'));
  } finally {
    await browser.close();
  }
});

test('with the storage refused, settings hold for the page only, and nothing fails', async () => {
  const { browser } = await launch();
  try {
    const refuse = (page) => page.evaluateOnNewDocument(() => {
      IDBFactory.prototype.open = () => { throw new DOMException('The user denied permission', 'SecurityError'); };
    });
    const game = await openGame(browser, server.url, { before: refuse });
    await waitFor(game, { event: 'error', text: /^Browser storage refused/ });
    await waitFor(game, { event: 'startup', buddy: 'alive' });
    await sleep(500);
    await chooseInMenu(game);

    game.events.length = 0;
    await game.page.reload();
    await waitFor(game, { event: 'error', text: /^Browser storage refused/ });
    await startsWith(game, { musicVolume: 100, language: '' });
    const errors = game.events.filter((e) => e.event === 'error' && !/^Browser storage refused/.test(e.text));
    assert.deepEqual(errors, []);
  } finally {
    await browser.close();
  }
});
