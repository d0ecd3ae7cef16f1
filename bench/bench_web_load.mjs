// The page's first load as `./play --web` serves it (web/serve.py: each file precompressed), in
// headless chromium with a fresh profile: the bytes on the wire and the time to the first frame,
// unthrottled and under network presets; then a second load of the same profile.
// Usage: node bench/bench_web_load.mjs [--text]   (prints JSON, or lines to read)
import { spawn } from 'node:child_process';
import path from 'node:path';
import { launch, pageDir, root } from '../tests/web/lib.mjs';

// Download and upload in bytes a second, latency in ms, as DevTools' throttling applies them.
const PRESETS = {
  none: null,
  // A slow 4G link: 4 Mbit/s down, 3 Mbit/s up at 90 %, 300 ms.
  'Slow 4G': { downloadThroughput: 4e6 / 8 * 0.9, uploadThroughput: 3e6 / 8 * 0.9, latency: 300 },
  // No network limit, the processor 4x slower (as DevTools' throttling makes it): the sounds'
  // decoding at start weighs most here.
  'CPU 4x': { cpu: 4 },
  // DevTools' Fast 3G: 1.6 Mbit/s down, 750 kbit/s up at 90 %, 562.5 ms.
  'Fast 3G': { downloadThroughput: 1.6e6 / 8 * 0.9, uploadThroughput: 750e3 / 8 * 0.9, latency: 150 * 3.75 },
};

async function startServer() {
  const port = 18000 + Math.floor(Math.random() * 2000);
  const server = spawn('python3', [path.join(root, 'web/serve.py'), String(port), pageDir], { stdio: 'ignore' });
  const url = `http://127.0.0.1:${port}/`;
  for (let i = 0; i < 100; i++) {
    try { await fetch(url); return { url, close: () => server.kill() }; } catch { await new Promise((r) => setTimeout(r, 100)); }
  }
  server.kill();
  throw new Error('web/serve.py did not start');
}

// One load: bytes on the wire (every response's encoded length, headers included) and the ms
// from navigation to the end of the game's first frame.
async function load(page, url, conditions) {
  const cdp = await page.createCDPSession();
  await cdp.send('Network.enable');
  const { cpu, ...network } = conditions || {};
  await cdp.send('Emulation.setCPUThrottlingRate', { rate: cpu || 1 });
  await cdp.send('Network.emulateNetworkConditions', network.latency !== undefined ? { offline: false, ...network }
                 : { offline: false, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });
  let bytes = 0;
  cdp.on('Network.loadingFinished', (e) => { bytes += e.encodedDataLength; });
  const started = Date.now();
  await page.goto(url);
  await page.waitForFunction(() => window.__firstFrame !== undefined, { timeout: 300_000, polling: 50 });
  const ms = Date.now() - started;
  await new Promise((r) => setTimeout(r, 300));
  await cdp.detach();
  return { bytes, firstFrameMs: ms };
}

const server = await startServer();
const results = {};
try {
  for (const [name, conditions] of Object.entries(PRESETS)) {
    const { browser } = await launch();
    try {
      const page = await browser.newPage();
      await page.evaluateOnNewDocument(() => {
        let module;
        Object.defineProperty(window, 'Module', {
          configurable: true, get: () => module,
          set: (value) => {
            module = value;
            module.postMainLoop = () => { if (window.__firstFrame === undefined) window.__firstFrame = performance.now(); };
          },
        });
      });
      results[name] = { first: await load(page, server.url, conditions) };
      if (name === 'none') results[name].second = await load(page, server.url, conditions);
    } finally {
      await browser.close();
    }
  }
} finally {
  server.close();
}
if (!process.argv.includes('--text')) {
  console.log(JSON.stringify(results));
} else {
  for (const [name, { first, second }] of Object.entries(results)) {
    console.log(`first load (${name}): ${first.bytes} bytes on the wire (${(first.bytes / 2 ** 20).toFixed(2)} MiB), ` +
                `first frame after ${(first.firstFrameMs / 1000).toFixed(1)} s`);
    if (second) {
      console.log(`second load (${name}): ${second.bytes} bytes on the wire, first frame after ` +
                  `${(second.firstFrameMs / 1000).toFixed(1)} s`);
    }
  }
}
