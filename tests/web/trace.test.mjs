// The same seeded script gives the same trace on the web page as in the desktop build (compared
// as lib.mjs's comparable() says).
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { test } from 'node:test';

import { comparable, desktop, launch, openGame, runDesktop, serve, waitFor } from './lib.mjs';

const script = `# the greeting, a few presses and the buttons coming in
wait 2
key Space
expect dialogue name=intro_hello line=0
wait 3
key Space
wait 1.5
press
release
# not an expect of the marks: on the web their report comes a few frames later
wait 8
quit
`;

test('the web and desktop traces of one seeded script agree',
  async () => {
    assert.ok(fs.existsSync(desktop), `no desktop game at ${desktop}: build it first (or set BUDDY_DESKTOP)`);
    const work = fs.mkdtempSync(path.join(os.tmpdir(), 'buddy-web-trace-'));
    const desktopTrace = comparable(runDesktop(work, 'greet.script', script, ['--seed', '7', '--fixed-dt', '0.02']));

    const server = await serve({ 'greet.script': script });
    const { browser } = await launch();
    try {
      const game = await openGame(browser, server.url + '?seed=7&fixed-dt=0.02&script=scripts/greet.script');
      await waitFor(game, { event: 'quit' }, { seconds: 120 });
      const webTrace = comparable(game.events);
      assert.ok(desktopTrace.timed.length > 20, 'the script plays something');
      assert.ok(desktopTrace.storage.length >= 3, 'the greeting writes the marks');
      assert.deepEqual(webTrace.timed, desktopTrace.timed);
      assert.deepEqual(webTrace.storage, desktopTrace.storage);
    } finally {
      await browser.close();
      server.close();
    }
  });
