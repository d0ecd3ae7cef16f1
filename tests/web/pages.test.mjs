// The more-games and privacy pages open in a new tab of the browser, which cannot reach back into
// the game's page; only https addresses are opened, and a tab the browser refuses is reported.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';

import { launch, openGame, serve, waitFor } from './lib.mjs';

let server;
before(async () => { server = await serve({ 'more.script': 'wait 0.5\nclick "More Games"\nwait 5\n' }); });
after(() => server.close());

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// The buttons at the bottom of the room at 960x540.
const MORE_GAMES = { x: 672, y: 514 };
const PRIVACY = { x: 824, y: 514 };

// Clicks and gives the new tab once it has gone to an https address.
async function clickForTab(browser, game, at) {
  const tab = browser.waitForTarget((t) => t.url().startsWith('https://'), { timeout: 10000 });
  await game.page.bringToFront();
  await game.page.mouse.click(at.x, at.y);
  return tab;
}

test('each page opens in a tab of its own that cannot reach back', async () => {
  const { browser } = await launch();
  try {
    const game = await openGame(browser, server.url);
    await waitFor(game, { event: 'startup', buddy: 'alive' });
    await sleep(500);
    for (const [at, method, address] of [[MORE_GAMES, 'MoreGame', 'https://example.com/buddy/more-games'],
                                         [PRIVACY, 'Policy', 'https://example.com/buddy/privacy-policy']]) {
      const from = game.events.length;
      const target = await clickForTab(browser, game, at);
      assert.equal(target.url(), address);
      await waitFor(game, { event: 'host', method }, { seconds: 5, after: from });
      await waitFor(game, { event: 'page', url: address, opened: true }, { seconds: 5, after: from });
      const tab = await target.page();
      assert.equal(await tab.evaluate(() => window.opener), null);
      await tab.close();
    }
  } finally {
    await browser.close();
  }
});

test('an address that is not https is refused with its place in the host settings', async () => {
  const { browser } = await launch();
  try {
    const game = await openGame(browser, server.url);
    await waitFor(game, { event: 'startup', buddy: 'alive' });
    // The host's settings in the data folder, as a player's own host.json would be.
    await game.page.evaluate(() => new Promise((resolve) => {
      FS.writeFile('/data/host.json', '{\n  "moreGameUrl": "http://example.com/plain"\n}\n');
      FS.syncfs(false, resolve);
    }));
    game.events.length = 0;
    await game.page.reload();
    await waitFor(game, { event: 'error',
      text: /^\/data\/host\.json:2:18: a page must be an https address: "http:\/\/example\.com\/plain" \(host settings ignored\)$/ });
    await waitFor(game, { event: 'startup', buddy: 'alive' });
    await sleep(500);
    const opened = [];
    browser.on('targetchanged', (t) => opened.push(t.url()));
    const target = await clickForTab(browser, game, MORE_GAMES);
    assert.equal(target.url(), 'https://example.com/buddy/more-games', 'the shipped page, not the refused one');
    await sleep(500);
    assert.ok(!opened.some((url) => url.startsWith('http://example.com')), opened.join('\n'));
  } finally {
    await browser.close();
  }
});

test('a tab the browser refuses is logged and traced as not opened', async () => {
  // With the popup blocker on, a scripted click is no gesture of the user's: the browser refuses.
  const { browser } = await launch(undefined, { ignoreDefaultArgs: ['--disable-popup-blocking'] });
  try {
    const game = await openGame(browser, server.url + '?script=scripts/more.script');
    await waitFor(game, { event: 'error',
      text: 'Desktop host: cannot open https://example.com/buddy/more-games: the browser refused a new tab' });
    await waitFor(game, { event: 'page', url: 'https://example.com/buddy/more-games', opened: false });
  } finally {
    await browser.close();
  }
});
