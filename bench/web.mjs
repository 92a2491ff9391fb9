// The browser version's size and speed, in Debian's headless Chromium on this machine:
//   node bench/web.mjs [build/web]   (after scripts/test_web.sh has installed puppeteer-core)
// 1. transfer: grumbo.wasm + grumbo.js + grumbo.data + index.html, each gzip -9, as a web
//    server would send them;
// 2. navigation to the first drawn menu frame: from the navigation's start to the first
//    trace line of frame 0 (the first frame's trace is written in the animation frame that
//    presents it), the page served from 127.0.0.1, a new profile each time (cold cache);
// 3. steady play of a busy late level (?level=19&bot) at 1080x1920 for 60 s: the time each
//    animation-frame callback of the page takes (the game's frame function: events, steps,
//    drawing calls), its mean and its largest;
// 4. headless stepping: a 600 s bot game at level 19 without drawing or trace, game seconds
//    over wall seconds from the program's start (its runtime ready) to its exit.
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { launch, serve } from '../tests/web/page_host.mjs';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..');
const dir = path.resolve(process.argv[2] || path.join(root, 'build', 'web'));
const kib = (n) => (n / 1024).toFixed(0) + ' KiB';

let total = 0;
for (const f of ['grumbo.wasm', 'grumbo.js', 'grumbo.data', 'index.html']) {
  const n = Number(execFileSync('sh', ['-c', `gzip -9c "${path.join(dir, f)}" | wc -c`]));
  total += n;
  console.log(`transfer ${f}: ${kib(fs.statSync(path.join(dir, f)).size)} raw, ${kib(n)} gzip -9`);
}
console.log(`transfer total: ${(total / 1048576).toFixed(2)} MiB (goal <= 1.5 MiB)`);

const server = await serve(dir);

// Each page records when its first trace line came and what its animation frames took.
async function open(browser, query, view) {
  const page = await browser.newPage();
  await page.setViewport(view);
  await page.evaluateOnNewDocument(() => {
    window.bench = { firstLine: 0, frames: [], start: 0, exit: 0 };
    // The program's start (its runtime ready, main about to run) and its exit.
    let module;
    Object.defineProperty(window, 'Module', {
      configurable: true,
      get: () => module,
      set: (m) => {
        module = m;
        m.onRuntimeInitialized = () => { window.bench.start = performance.now(); };
        const onExit = m.onExit;
        m.onExit = (code) => { window.bench.exit = performance.now(); onExit(code); };
      },
    });
    const log = console.log.bind(console);
    console.log = (text, ...rest) => {
      if (!window.bench.firstLine && String(text).startsWith('{"f":0,')) window.bench.firstLine = performance.now();
      log(text, ...rest);
    };
    const raf = window.requestAnimationFrame.bind(window);
    window.requestAnimationFrame = (cb) => raf((t) => {
      const t0 = performance.now();
      cb(t);
      window.bench.frames.push(performance.now() - t0);
    });
  });
  page.on('console', () => {});
  await page.goto(`${server.base}/index.html${query}`);
  return page;
}
const waitFor = async (page, fn, ms) => page.waitForFunction(fn, { timeout: ms, polling: 20 });

const starts = [];
for (let i = 0; i < 5; i++) {
  const chromium = await launch();
  const page = await open(chromium.browser, '?trace', { width: 432, height: 768 });
  await waitFor(page, () => window.bench.firstLine > 0, 20000);
  starts.push(await page.evaluate(() => window.bench.firstLine));
  await chromium.close();
}
starts.sort((a, b) => a - b);
console.log(`first menu frame: median ${starts[2].toFixed(0)} ms of ${starts.map((s) => s.toFixed(0)).join(', ')} (goal <= 1500 ms)`);

{
  const chromium = await launch();
  const page = await open(chromium.browser, '?bot&scene=1&level=19', { width: 1080, height: 1920 });
  // The first two seconds: the sound device opens and the clips are made, one a frame.
  await waitFor(page, () => window.bench.frames.length > 120, 20000);
  const first = await page.evaluate(() => window.bench.frames.splice(0));
  console.log(`level 19, its first ${first.length} frames (clips being made): largest ` +
              `${Math.max(...first).toFixed(2)} ms; over 16.7 ms: ${first.map((f, i) => [i, f]).filter(([, f]) => f > 16.7).map(([i, f]) => `#${i} ${f.toFixed(0)} ms`).join(", ")}`);
  await new Promise((r) => setTimeout(r, 60000));
  const frames = await page.evaluate(() => window.bench.frames);
  const mean = frames.reduce((a, b) => a + b, 0) / frames.length;
  const worst = Math.max(...frames);
  const over = frames.filter((f) => f > 16.7).length;
  console.log(`level 19 at 1080x1920, 60 s: ${frames.length} frames, mean ${mean.toFixed(2)} ms, ` +
              `largest ${worst.toFixed(2)} ms, ${over} over 16.7 ms (goals: mean <= 3 ms, none over)`);
  await chromium.close();
}

{
  const chromium = await launch();
  const page = await open(chromium.browser, '?headless&bot&scene=1&level=19&seconds=600&seed=11',
                          { width: 432, height: 768 });
  await waitFor(page, () => window.bench.exit > 0, 120000);
  const [t0, t1] = await page.evaluate(() => [window.bench.start, window.bench.exit]);
  console.log(`headless 600 s at level 19: ${((t1 - t0) / 1000).toFixed(2)} s wall, ` +
              `${(600 / ((t1 - t0) / 1000)).toFixed(0)}x real time (goal >= 200x)`);
  await chromium.close();
}
server.close();
