// The web page in headless chromium: time to the first frame, and the time the page spends in a
// frame of the Main scene (the game's work between the browser's animation frames, waits left out).
// Usage: node bench/bench_web.mjs SECONDS   (prints JSON)
import { launch, serve } from '../tests/web/lib.mjs';

const seconds = Number(process.argv[2] || 12);
const server = await serve();
const { browser } = await launch();
try {
  const page = await browser.newPage();
  // The page assigns Module itself; its frame hooks are added as it does.
  await page.evaluateOnNewDocument(() => {
    const times = { frames: [], first: null };
    window.__bench = times;
    let module;
    Object.defineProperty(window, 'Module', {
      configurable: true,
      get: () => module,
      set: (value) => {
        module = value;
        let begun = 0;
        module.preMainLoop = () => { begun = performance.now(); };
        module.postMainLoop = () => {
          const now = performance.now();
          if (times.first === null) times.first = now;
          times.frames.push(now - begun);
        };
      },
    });
  });
  await page.goto(server.url);
  await new Promise((resolve) => setTimeout(resolve, seconds * 1000));
  const times = await page.evaluate(() => window.__bench);
  // The first two seconds load and warm up; the rest is the room at rest.
  const settled = times.frames.slice(120);
  const mean = settled.reduce((a, b) => a + b, 0) / settled.length;
  console.log(JSON.stringify({ firstFrameMs: times.first, frames: settled.length, frameMs: mean }));
} finally {
  await browser.close();
  server.close();
}
