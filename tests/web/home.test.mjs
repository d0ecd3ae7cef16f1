// One tab at a time is the buddy's home: a second tab shows that the buddy is open elsewhere and
// starts only on "Play here", which stops the first; a stopped tab never writes again, so no
// stale tab can undo a death (or a rebirth) another tab has kept.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';

import { REBORN_BUTTON, freshProfile, launch, openGame, serve, startGreeting, waitFor } from './lib.mjs';

let server;
before(async () => { server = await serve(); });
after(() => server.close());

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// The "open in another tab" notice as the page shows it: its text and button, or null.
async function awayNotice(page) {
  return page.evaluate(() => {
    const notice = document.getElementById('away');
    if (!notice || notice.hidden) return null;
    return { text: notice.querySelector('p').textContent, button: notice.querySelector('button').textContent,
             font: getComputedStyle(notice).fontFamily };
  });
}

async function waitForNotice(page, seconds = 20) {
  for (let i = 0; i < seconds * 10; i++) {
    const notice = await awayNotice(page);
    if (notice) return notice;
    await sleep(100);
  }
  throw new Error('no "open in another tab" notice');
}

test('a second tab waits for "Play here", which stops the first; the stale tab undoes nothing', async () => {
  const { browser } = await launch();
  try {
    const first = await openGame(browser, server.url + '?fixed-dt=0.2');
    await waitFor(first, { event: 'startup', buddy: 'alive' });

    const second = await openGame(browser, server.url + '?fixed-dt=0.2');
    const notice = await waitForNotice(second.page);
    assert.deepEqual({ text: notice.text, button: notice.button },
                     { text: 'The buddy is open in another tab.', button: 'Play here' });
    assert.match(notice.font, /Unifont/);
    await sleep(1000);
    assert.equal(second.events.length, 0, 'the second tab does not start the game');

    await second.page.click('#away button');
    await waitFor(second, { event: 'startup', buddy: 'alive' });
    assert.equal(await awayNotice(second.page), null);
    await waitForNotice(first.page);
    // The first tab is stopped: no frame runs there, so nothing it holds is written.
    const frames = first.events.length;
    await startGreeting(second);
    await waitFor(second, { event: 'kv', op: 'set', key: 'Dead', value: 1 }, { seconds: 60 });
    await first.page.keyboard.press('Escape');
    await sleep(1500);
    assert.equal(first.events.length, frames, 'the stopped tab runs no frame:\n' +
                 first.events.slice(frames).map((e) => JSON.stringify(e)).join('\n'));

    // The first tab's "Play here" takes the buddy back with what the other tab kept.
    first.events.length = 0;
    // The player goes back to the first tab (a tab in the background is too throttled to click).
    await first.page.bringToFront();
    await first.page.click('#away button');
    await waitFor(first, { event: 'startup', buddy: 'dead' });
    await waitForNotice(second.page);

    // A tab opened later finds the buddy at home elsewhere, in the player's language.
    const zh = await browser.newPage();
    await zh.evaluateOnNewDocument(() => Object.defineProperty(navigator, 'language', { get: () => 'zh-CN' }));
    await zh.goto(server.url);
    assert.deepEqual(await waitForNotice(zh).then(({ text, button }) => ({ text, button })),
                     { text: '小伙伴正在另一个标签页里。', button: '在这里玩' });
  } finally {
    await browser.close();
  }
});

test('a stale tab cannot write back the death the rebirth video cleared in another', async () => {
  const profile = freshProfile();
  let { browser } = await launch(profile);
  try {
    // The stale tab: the buddy died there and it has loaded the dead buddy.
    const stale = await openGame(browser, server.url + '?fixed-dt=0.2');
    await waitFor(stale, { event: 'startup', buddy: 'alive' });
    await startGreeting(stale);
    await waitFor(stale, { event: 'kv', op: 'set', key: 'Dead', value: 1 }, { seconds: 60 });
    await waitFor(stale, { event: 'file', op: 'create', name: 'Player-prev (1).txt' });
    stale.events.length = 0;
    await stale.page.reload();
    await waitFor(stale, { event: 'startup', buddy: 'dead' });

    // The player moves to a new tab and watches the rebirth video there.
    const reborn = await openGame(browser, server.url);
    await waitForNotice(reborn.page);
    await reborn.page.click('#away button');
    await waitFor(reborn, { event: 'startup', buddy: 'dead' });
    await waitForNotice(stale.page);
    await sleep(500);
    await reborn.page.mouse.click(REBORN_BUTTON.x, REBORN_BUTTON.y);
    await waitFor(reborn, { event: 'video', placement: 'RebornVideo', state: 'finished' }, { seconds: 30 });
    await waitFor(reborn, { event: 'kv', op: 'erase-all' });
    await waitFor(reborn, { event: 'file', op: 'delete', name: 'Player-prev (1).txt' });

    // The stale tab still holds the dead buddy: whatever the player does there writes nothing.
    const frames = stale.events.length;
    await stale.page.bringToFront();
    await stale.page.keyboard.press('Escape');
    await stale.page.keyboard.press('Enter');
    await sleep(1000);
    assert.equal(stale.events.length, frames, 'the stale tab runs no frame:\n' +
                 stale.events.slice(frames).map((e) => JSON.stringify(e)).join('\n'));
    // Its "Play here" starts it again with what the other tab kept: alive.
    stale.events.length = 0;
    await stale.page.click('#away button');
    await waitFor(stale, { event: 'startup', buddy: 'alive' });
    await browser.close();

    // The next start, after a browser restart, is alive.
    ({ browser } = await launch(profile));
    const next = await openGame(browser, server.url);
    await waitFor(next, { event: 'startup', buddy: 'alive' });
  } finally {
    await browser.close();
  }
});
