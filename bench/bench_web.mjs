// The web page in headless chromium: time to the first frame, the time the page spends in a
// frame of the Main scene (the game's work between the browser's animation frames, waits left out),
// the processor time of all the browser's processes a frame, and their memory (resident and
// proportional set sizes) with the game against a browser showing a blank tab; then the same
// browser's processor time with the pause menu open.
// Usage: node bench/bench_web.mjs SECONDS   (prints JSON)
import fs from 'node:fs';
import { launch, serve } from '../tests/web/lib.mjs';

// Processor seconds so far of a process and every process below it (the browser, its page, its
// compositor and GPU processes), from /proc.
function treeSeconds(rootPid) {
  const parents = new Map();
  const seconds = new Map();
  for (const name of fs.readdirSync('/proc')) {
    if (!/^\d+$/.test(name)) continue;
    try {
      const fields = fs.readFileSync(`/proc/${name}/stat`, 'utf8').split(') ')[1].split(' ');
      parents.set(Number(name), Number(fields[1]));
      seconds.set(Number(name), (Number(fields[11]) + Number(fields[12])) / 100);
    } catch { /* gone meanwhile */ }
  }
  const inTree = (pid) => { for (let p = pid; p > 1; p = parents.get(p) ?? 0) if (p === rootPid) return true; return false; };
  let total = 0;
  for (const [pid, s] of seconds) if (inTree(pid)) total += s;
  return total;
}

// Resident and proportional set size in MB of a process and every process below it.
function treeMemory(rootPid) {
  const parents = new Map();
  for (const name of fs.readdirSync('/proc')) {
    if (!/^\d+$/.test(name)) continue;
    try {
      parents.set(Number(name), Number(fs.readFileSync(`/proc/${name}/stat`, 'utf8').split(') ')[1].split(' ')[1]));
    } catch { /* gone meanwhile */ }
  }
  const inTree = (pid) => { for (let p = pid; p > 1; p = parents.get(p) ?? 0) if (p === rootPid) return true; return false; };
  let rss = 0, pss = 0;
  const pssByType = {};
  for (const pid of parents.keys()) {
    if (!inTree(pid)) continue;
    try {
      const rollup = fs.readFileSync(`/proc/${pid}/smaps_rollup`, 'utf8');
      const type = /--type=([a-z-]+)/.exec(fs.readFileSync(`/proc/${pid}/cmdline`, 'utf8'))?.[1] ?? 'browser';
      const kb = Number(/^Pss:\s+(\d+)/m.exec(rollup)?.[1] ?? 0);
      rss += Number(/^Rss:\s+(\d+)/m.exec(rollup)?.[1] ?? 0);
      pss += kb;
      pssByType[type] = Math.round(((pssByType[type] ?? 0) + kb / 1024) * 10) / 10;
    } catch { /* gone meanwhile */ }
  }
  return { rssMb: rss / 1024, pssMb: pss / 1024, pssByType };
}

// The browser alone, one blank tab, after a few seconds of settling.
async function blankMemory() {
  const { browser } = await launch();
  try {
    const page = await browser.newPage();
    await page.goto('about:blank');
    await new Promise((resolve) => setTimeout(resolve, 3000));
    const memory = treeMemory(browser.process().pid);
    const before = treeSeconds(browser.process().pid);
    await new Promise((resolve) => setTimeout(resolve, 5000));
    return { ...memory, cpuPercent: (treeSeconds(browser.process().pid) - before) * 100 / 5 };
  } finally {
    await browser.close();
  }
}

const seconds = Number(process.argv[2] || 12);
const blank = await blankMemory();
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
  const pid = browser.process().pid;
  // The first two seconds load and warm up; the rest is the room at rest.
  await new Promise((resolve) => setTimeout(resolve, 2000));
  const cpuBefore = treeSeconds(pid);
  const framesBefore = await page.evaluate(() => window.__bench.frames.length);
  await new Promise((resolve) => setTimeout(resolve, Math.max(1, seconds - 2) * 1000));
  const cpuAfter = treeSeconds(pid);
  const memory = treeMemory(pid);
  const times = await page.evaluate(() => window.__bench);
  const wasmHeapMb = await page.evaluate(() => Module.HEAP8.length / 1048576);
  // The pause menu open (Escape), after a second for it to settle: the browser's processor time
  // as a share of one core, and the game's frames a second.
  await page.focus('#canvas');
  await page.keyboard.press('Escape');
  await new Promise((resolve) => setTimeout(resolve, 1000));
  const pausedBefore = { cpu: treeSeconds(pid), frames: await page.evaluate(() => window.__bench.frames.length) };
  await new Promise((resolve) => setTimeout(resolve, 5000));
  const paused = { cpuPercent: (treeSeconds(pid) - pausedBefore.cpu) * 100 / 5,
                   fps: (await page.evaluate(() => window.__bench.frames.length) - pausedBefore.frames) / 5 };
  const cpuMs = (cpuAfter - cpuBefore) * 1000 / (times.frames.length - framesBefore);
  const settled = times.frames.slice(120);
  const mean = settled.reduce((a, b) => a + b, 0) / settled.length;
  console.log(JSON.stringify({ firstFrameMs: times.first, frames: settled.length, frameMs: mean,
                               cpuMs, memory, blank, wasmHeapMb, paused }));
} finally {
  await browser.close();
  server.close();
}
