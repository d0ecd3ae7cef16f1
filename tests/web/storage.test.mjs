// A browser that does not keep the game's data says so: site data blocked in the browser's
// settings, and a quota too small for the buddy's store (where IndexedDB never answers). The
// note is shown, the log names the cause, and once space returns the waiting writes are kept.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { after, before, test } from 'node:test';

import { freshProfile, launch, openGame, serve, startGreeting, waitFor } from './lib.mjs';

let server;
before(async () => { server = await serve(); });
after(() => server.close());

const NOTE = { event: 'note', text: "This browser is not keeping the buddy's memories" };

test('blocked site data is told in the game and the log, and the game plays on', async () => {
  const profile = freshProfile();
  fs.mkdirSync(path.join(profile, 'Default'), { recursive: true });
  // The browser's own setting: no site may keep data.
  fs.writeFileSync(path.join(profile, 'Default', 'Preferences'),
                   JSON.stringify({ profile: { default_content_setting_values: { cookies: 2 } } }));
  const { browser } = await launch(profile);
  try {
    const game = await openGame(browser, server.url + '?fixed-dt=0.2&language=zh');
    await waitFor(game, { event: 'error', text: /^Browser storage refused \(the browser does not let this site keep data/ });
    await waitFor(game, { ...NOTE, text: '这个浏览器没有留住小伙伴的记忆' });
    assert.ok(!game.lines.some((l) => /TypeError|reading 'transaction'/.test(l)), game.lines.join('\n'));
    await startGreeting(game);
    await waitFor(game, { event: 'kv', op: 'set', key: 'Dead', value: 1 }, { seconds: 60 });
  } finally {
    await browser.close();
  }
});

test('a full quota is told, and the writes are kept once space returns', async () => {
  const profile = freshProfile();
  const { browser } = await launch(profile);
  try {
    // The quota holds while the page's session that set it is open.
    const origin = new URL(server.url).origin;
    let cdp;
    const quota = async (page) => {
      cdp = await page.createCDPSession();
      await cdp.send('Storage.overrideQuotaForOrigin', { origin, quotaSize: 4096 });
    };
    const game = await openGame(browser, server.url + '?fixed-dt=0.2', { before: quota });
    await waitFor(game, { event: 'startup', buddy: 'alive' });
    await startGreeting(game);
    await waitFor(game, { event: 'error', text: /^Browser storage: .*(full|did not answer).*will be tried again$/ }, { seconds: 60 });
    await waitFor(game, NOTE);
    assert.ok(!game.events.some((e) => e.event === 'kv' && e.key === 'Dead'), 'no write is reported as kept');
    // Space returns: the retry (or the next write) keeps what was waiting.
    await cdp.send('Storage.overrideQuotaForOrigin', { origin });
    await waitFor(game, { event: 'kv', op: 'set', key: 'Dead', value: 1 }, { seconds: 60 });
    await waitFor(game, { event: 'log', text: "Browser storage: the buddy's data is kept again" }, { seconds: 30 });
    game.events.length = 0;
    await game.page.reload();
    await waitFor(game, { event: 'startup', buddy: 'dead' });
  } finally {
    await browser.close();
  }
});

test('the log keeps the last five runs, also of runs that save nothing', async () => {
  const profile = freshProfile();
  for (let run = 1; run <= 6; run++) {
    const { browser } = await launch(profile);
    try {
      const game = await openGame(browser, server.url);
      await waitFor(game, { event: 'startup' });
      const logs = () => game.page.evaluate(() => FS.readdir('/data').filter((name) => name.startsWith('buddy.log')).sort());
      const want = ['buddy.log', 'buddy.log.1', 'buddy.log.2', 'buddy.log.3', 'buddy.log.4'].slice(0, Math.min(run, 5));
      assert.deepEqual(await logs(), want, `run ${run}`);
      // Kept in the browser's storage (IndexedDB, where the page keeps /data) before the tab goes.
      await game.page.waitForFunction((want) => new Promise((resolve) => {
        const open = indexedDB.open('/data');
        open.onerror = () => resolve(false);
        open.onsuccess = () => {
          const keys = open.result.transaction('FILE_DATA').objectStore('FILE_DATA').getAllKeys();
          keys.onsuccess = () => { open.result.close(); resolve(want.every((name) => keys.result.includes('/data/' + name))); };
          keys.onerror = () => resolve(false);
        };
      }), { timeout: 30_000, polling: 200 }, want);
    } finally {
      await browser.close();
    }
  }
});
