// The same seeded script gives the same trace on the web page as in the desktop build. Writes to
// the data folder are reported once the browser's storage has them, between frames, so those
// lines are compared by what they say and in their order, not by their frame; log lines name
// each build's own sound output and are left out.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { test } from 'node:test';

import { launch, openGame, root, serve, waitFor } from './lib.mjs';

const desktop = process.env.BUDDY_DESKTOP || path.join(root, 'build/buddy');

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

const storage = new Set(['kv', 'file']);

function split(events) {
  const kept = events.filter((e) => e.event !== 'log');
  return {
    timed: kept.filter((e) => !storage.has(e.event)).map((e) => JSON.stringify(e)),
    storage: kept.filter((e) => storage.has(e.event)).map(({ frame, time, ...rest }) => JSON.stringify(rest)),
  };
}

test('the web and desktop traces of one seeded script agree',
  async () => {
    assert.ok(fs.existsSync(desktop), `no desktop game at ${desktop}: build it first (or set BUDDY_DESKTOP)`);
    const work = fs.mkdtempSync(path.join(os.tmpdir(), 'buddy-web-trace-'));
    fs.writeFileSync(path.join(work, 'greet.script'), script);
    const traceFile = path.join(work, 'trace.jsonl');
    execFileSync(desktop, ['--headless', '--seed', '7', '--fixed-dt', '0.02', '--script', path.join(work, 'greet.script'),
                           '--trace', traceFile, '--data-dir', path.join(work, 'data'),
                           '--config-dir', path.join(work, 'config')], { stdio: 'inherit' });
    const desktopTrace = split(fs.readFileSync(traceFile, 'utf8').trim().split('\n').map((l) => JSON.parse(l)));

    const server = await serve({ 'greet.script': script });
    const { browser } = await launch();
    try {
      const game = await openGame(browser, server.url + '?seed=7&fixed-dt=0.02&script=scripts/greet.script');
      await waitFor(game, { event: 'quit' }, { seconds: 120 });
      const webTrace = split(game.events);
      assert.ok(desktopTrace.timed.length > 20, 'the script plays something');
      assert.ok(desktopTrace.storage.length >= 3, 'the greeting writes the marks');
      assert.deepEqual(webTrace.timed, desktopTrace.timed);
      assert.deepEqual(webTrace.storage, desktopTrace.storage);
    } finally {
      await browser.close();
      server.close();
    }
  });
