// The page's first load (every file a static host serves for it) stays within 8 MB once each file
// is compressed with gzip at its highest level, as a web server sends them.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { test } from 'node:test';
import zlib from 'node:zlib';

import { pageDir } from './lib.mjs';

const BUDGET = 8_000_000;

test('the first load is within 8 MB with gzip', () => {
  const files = fs.readdirSync(pageDir);
  for (const name of ['index.html', 'buddy.js', 'buddy.wasm', 'buddy.data']) assert.ok(files.includes(name), name);
  const sizes = Object.fromEntries(files.map((name) =>
    [name, zlib.gzipSync(fs.readFileSync(path.join(pageDir, name)), { level: 9 }).length]));
  const total = Object.values(sizes).reduce((a, b) => a + b, 0);
  assert.ok(total <= BUDGET, `first load ${total} bytes gzip, over ${BUDGET}: ${JSON.stringify(sizes)}`);
});
