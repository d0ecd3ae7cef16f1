// Installable and offline: persistent storage is asked for, the manifest parses as the browser
// reads it, the service worker is active after one visit, the game then starts with no network,
// and a new build replaces the whole cache of the old one.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { test } from 'node:test';

import { launch, openGame, pageDir, serve, waitFor } from './lib.mjs';

// The page's caches once its service worker is active: { version: [file names] }.
async function cachedBuild(page) {
  return page.evaluate(async () => {
    const registration = await navigator.serviceWorker.ready;
    if (registration.active.state !== 'activated') {
      await new Promise((resolve) => registration.active.addEventListener('statechange', resolve));
    }
    const out = {};
    for (const name of await caches.keys()) {
      const cache = await caches.open(name);
      out[name] = (await cache.keys()).map((r) => new URL(r.url).pathname.replace(/^.*\//, '') || './').sort();
    }
    return out;
  });
}

test('the manifest, the service worker, an offline start and a new build', async () => {
  // A copy of the page, so that a "new build" can be made of it.
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'buddy-web-page-'));
  fs.cpSync(pageDir, dir, { recursive: true });
  const server = await serve({}, dir);
  const { browser } = await launch();
  try {
    // The page asks the browser to keep its storage.
    const watchPersist = (page) => page.evaluateOnNewDocument(() => {
      const persist = navigator.storage.persist.bind(navigator.storage);
      navigator.storage.persist = () => { window.persistAsked = true; return persist(); };
    });
    const game = await openGame(browser, server.url + '?fixed-dt=0.2', { before: watchPersist });
    await waitFor(game, { event: 'startup', buddy: 'alive' });
    assert.equal(await game.page.evaluate(() => window.persistAsked), true);

    const cdp = await game.page.createCDPSession();
    const { url, errors, data } = await cdp.send('Page.getAppManifest');
    assert.equal(new URL(url).pathname, '/manifest.webmanifest');
    assert.deepEqual(errors, []);
    const manifest = JSON.parse(data);
    assert.equal(manifest.display, 'fullscreen');
    assert.equal(manifest.orientation, 'landscape');
    assert.equal(manifest.start_url, './');
    assert.equal(manifest.scope, './');
    assert.deepEqual(manifest.icons.map((i) => i.sizes), ['192x192', '512x512']);
    for (const icon of manifest.icons) {
      const res = await fetch(new URL(icon.src, server.url));
      assert.equal(res.status, 200, icon.src);
    }

    const first = await cachedBuild(game.page);
    const names = Object.keys(first);
    assert.equal(names.length, 1, JSON.stringify(first));
    assert.match(names[0], /^buddy-[0-9a-f]{16}$/);
    assert.deepEqual(first[names[0]], ['./', 'buddy-192.png', 'buddy-512.png', 'buddy.data', 'buddy.js',
                                       'buddy.wasm', 'manifest.webmanifest', 'progress.js', 'unifont.otf'].sort());

    // No network at all: the next start comes from the cache (in a tab of its own, once the
    // first, the buddy's home, is closed).
    server.close();
    await game.page.close();
    const offline = await openGame(browser, server.url + '?fixed-dt=0.2&language=zh');
    await waitFor(offline, { event: 'startup', buddy: 'alive' });
    await offline.page.close();

    // A new build (here: the same files under another version) replaces the whole cache once no
    // tab of the old one is open.
    const again = await serve({}, dir);
    try {
      const sw = path.join(dir, 'sw.js');
      fs.writeFileSync(sw, fs.readFileSync(sw, 'utf8').replace(/var VERSION = '[0-9a-f]+'/, "var VERSION = 'f00dfeedf00dfeed'"));
      for (const suffix of ['.br', '.gz']) fs.rmSync(sw + suffix, { force: true });
      // Served on another port the site is another origin: open the old one's tab there first.
      const opener = await openGame(browser, again.url);
      await waitFor(opener, { event: 'startup', buddy: 'alive' });
      assert.equal(Object.keys(await cachedBuild(opener.page)).length, 1);
      await opener.page.reload();
      await waitFor(opener, { event: 'startup', buddy: 'alive' });
      await opener.page.evaluate(async () => (await navigator.serviceWorker.ready).update());
      await opener.page.close();
      const fresh = await openGame(browser, again.url);
      await waitFor(fresh, { event: 'startup', buddy: 'alive' });
      let caches = {};
      for (let i = 0; i < 100; i++) {
        caches = await cachedBuild(fresh.page);
        if (Object.keys(caches).join() === 'buddy-f00dfeedf00dfeed') break;
        await new Promise((resolve) => setTimeout(resolve, 100));
      }
      assert.deepEqual(Object.keys(caches), ['buddy-f00dfeedf00dfeed']);
    } finally {
      again.close();
    }
  } finally {
    await browser.close();
    fs.rmSync(dir, { recursive: true, force: true });
  }
});
