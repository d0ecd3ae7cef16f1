// The first load's bar: it counts the bytes of buddy.wasm and buddy.data together, in the
// player's language, and a failed download offers "Retry", which loads the game without a reload.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';

import { launch, openGame, serve, waitFor } from './lib.mjs';

let server;
before(async () => { server = await serve(); });
after(() => server.close());

// The bar as the page shows it, and the figures it last drew.
const bar = (page) => page.evaluate(() => {
  const box = document.getElementById('load');
  const button = box.querySelector('button');
  return { shown: !box.hidden, text: box.querySelector('p').textContent, fill: box.querySelector('.fill').style.width,
           button: button.hidden ? null : button.textContent, font: getComputedStyle(box).fontFamily,
           progress: window.buddyLoadProgress };
});

test('the bar counts both downloads to the end, then gives way to the game', async () => {
  const { browser } = await launch();
  try {
    // Every figure the bar draws, kept as it goes.
    const game = await openGame(browser, server.url, { before: (page) => page.evaluateOnNewDocument(() => {
      window.buddyLoadSeen = [];
      const watch = setInterval(() => {
        const box = document.getElementById('load');
        // While the document is still being parsed the box may stand there before its words.
        const words = box && box.querySelector('p').textContent;
        if (words) window.buddyLoadSeen.push(words);
        if (box && box.hidden) clearInterval(watch);
      }, 5);
    }) });
    await waitFor(game, { event: 'startup', buddy: 'alive' });
    const last = await bar(game.page);
    assert.equal(last.shown, false, 'the bar is gone once the game runs');
    assert.equal(last.fill, '100%');
    const { files, loaded, total } = last.progress;
    for (const name of ['buddy.wasm', 'buddy.data']) {
      assert.ok(files[name].total > 100000, `${name} is counted: ${JSON.stringify(files)}`);
      assert.equal(files[name].loaded, files[name].total, name);
    }
    assert.equal(loaded, files['buddy.wasm'].total + files['buddy.data'].total);
    assert.equal(total, loaded);
    assert.match(last.font, /Unifont/);
    const seen = await game.page.evaluate(() => window.buddyLoadSeen);
    assert.ok(seen.every((text) => /^Loading…( \d+%)?$/.test(text)), seen.join(' | '));
    assert.equal(seen.at(-1), 'Loading… 100%');
  } finally {
    await browser.close();
  }
});

test('a failed download shows "Retry" in the player\'s language; it loads the game', async () => {
  const { browser } = await launch();
  try {
    const refused = [];
    const game = await openGame(browser, server.url, { before: async (page) => {
      await page.evaluateOnNewDocument(() => Object.defineProperty(navigator, 'language', { get: () => 'zh-CN' }));
      await page.setRequestInterception(true);
      // The data fails once with a server error, the wasm once with no network at all.
      page.on('request', (request) => {
        const name = new URL(request.url()).pathname.slice(1);
        if (['buddy.data', 'buddy.wasm'].includes(name) && !refused.includes(name)) {
          refused.push(name);
          return name === 'buddy.data' ? request.respond({ status: 503, body: 'busy' }) : request.abort('failed');
        }
        return request.continue();
      });
    } });
    let shown;
    for (let i = 0; i < 200 && !(shown = await bar(game.page)).button; i++) await new Promise((r) => setTimeout(r, 50));
    assert.equal(shown.button, '重试', JSON.stringify(shown));
    assert.equal(shown.text, '下载失败了。');
    assert.deepEqual(refused.sort(), ['buddy.data', 'buddy.wasm']);
    assert.ok(game.lines.some((line) => /the page did not download: buddy\.(data: 503|wasm)/.test(line)), game.lines.join('\n'));
    assert.equal(game.events.length, 0);

    await game.page.evaluate(() => { window.notReloaded = true; });
    await game.page.click('#load button');
    await waitFor(game, { event: 'startup', buddy: 'alive' });
    assert.equal(await game.page.evaluate(() => window.notReloaded), true, 'Retry loads without a reload');
    assert.equal((await bar(game.page)).shown, false);
  } finally {
    await browser.close();
  }
});
