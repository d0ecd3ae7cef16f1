// The page's first load as `./play --web` serves it: every file has a current Brotli and gzip
// copy beside it that unpacks to the file, and even the gzip copies (what a browser takes over
// plain http from another machine; Brotli only over https and on this one) stay within 3 MiB.
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import { test } from 'node:test';
import zlib from 'node:zlib';

import { pageDir, root } from './lib.mjs';

const BUDGET = 3 * 2 ** 20;
const FILES = ['index.html', 'progress.js', 'buddy.js', 'buddy.wasm', 'buddy.data', 'unifont.otf', 'manifest.webmanifest', 'sw.js'];

test('each page file has its compressed copies, and the first load is within 3 MiB', () => {
  const sizes = {};
  for (const name of FILES) {
    const file = path.join(pageDir, name);
    const bytes = fs.readFileSync(file);
    for (const [suffix, unpack] of [['.br', zlib.brotliDecompressSync], ['.gz', zlib.gunzipSync]]) {
      const copy = file + suffix;
      assert.ok(fs.existsSync(copy), `no ${name}${suffix}`);
      assert.ok(Math.floor(fs.statSync(copy).mtimeMs / 1000) >= Math.floor(fs.statSync(file).mtimeMs / 1000), `${name}${suffix} is older than ${name}`);
      assert.ok(unpack(fs.readFileSync(copy)).equals(bytes), `${name}${suffix} does not unpack to ${name}`);
    }
    sizes[name] = fs.statSync(file + '.gz').size;
  }
  const total = Object.values(sizes).reduce((a, b) => a + b, 0);
  assert.ok(total <= BUDGET, `first load ${total} bytes, over ${BUDGET}: ${JSON.stringify(sizes)}`);
});

// Asks web/serve.py for a file as a browser would, and gives the status, headers and raw body.
function get(port, name, headers) {
  return new Promise((resolve, reject) => {
    http.get({ host: '127.0.0.1', port, path: '/' + name, headers }, (res) => {
      const chunks = [];
      res.on('data', (c) => chunks.push(c));
      res.on('end', () => resolve({ status: res.statusCode, headers: res.headers, body: Buffer.concat(chunks) }));
    }).on('error', reject);
  });
}

test('./play --web sends each file compressed as the browser accepts, with its type', async () => {
  const port = 19000 + Math.floor(Math.random() * 1000);
  const server = spawn('python3', [path.join(root, 'web/serve.py'), String(port), pageDir], { stdio: 'ignore' });
  try {
    for (let i = 0; i < 100; i++) {
      try { await get(port, '', {}); break; } catch { await new Promise((r) => setTimeout(r, 100)); }
    }
    const wasm = path.join(pageDir, 'buddy.wasm');
    const cases = [
      { accept: 'gzip, deflate, br', encoding: 'br', body: wasm + '.br' },
      { accept: 'gzip, deflate', encoding: 'gzip', body: wasm + '.gz' },
      { accept: 'br;q=0, gzip', encoding: 'gzip', body: wasm + '.gz' },
      { accept: undefined, encoding: undefined, body: wasm },
    ];
    for (const c of cases) {
      const res = await get(port, 'buddy.wasm', c.accept ? { 'Accept-Encoding': c.accept } : {});
      assert.equal(res.status, 200, c.accept);
      assert.equal(res.headers['content-encoding'], c.encoding, c.accept);
      assert.equal(res.headers['content-type'], 'application/wasm', c.accept);
      assert.ok(res.body.equals(fs.readFileSync(c.body)), `${c.accept}: not ${path.basename(c.body)}`);
      if (c.encoding) assert.equal(res.headers.vary, 'Accept-Encoding');
    }
    const page = await get(port, '', { 'Accept-Encoding': 'gzip' });
    assert.equal(page.headers['content-encoding'], 'gzip');
    assert.match(page.headers['content-type'], /^text\/html/);
    const again = await get(port, 'buddy.data', { 'Accept-Encoding': 'gzip', 'If-Modified-Since': new Date(Date.now() + 60_000).toUTCString() });
    assert.equal(again.status, 304);
    assert.equal((await get(port, '../README.md', {})).status, 404);
  } finally {
    server.kill();
  }
});
