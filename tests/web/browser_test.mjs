// The browser version in Debian's Chromium: node browser_test.mjs PAGE_DIR [DESKTOP_GAME]
// Serves PAGE_DIR (build/web) and the replay fixtures from a static server on 127.0.0.1,
// drives a headless Chromium through puppeteer-core and checks what a player and the
// pinned replays expect. With DESKTOP_GAME, a long busy level's trace is compared with the
// desktop build's, byte for byte. Prints one line a check and "N passed, N failed".
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { launch, serve } from './page_host.mjs';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..', '..');
const pageDir = path.resolve(process.argv[2] || path.join(root, 'build', 'web'));
const desktopGame = process.argv[3];
const fixtures = path.join(root, 'tests', 'fixtures', 'qa');

// --- one page of the game, its console as trace lines -----------------------------------
class GamePage {
  static async open(browser, base, query, view = { width: 432, height: 768 }) {
    const g = new GamePage();
    g.page = await browser.newPage();
    g.lines = [];
    g.errors = [];
    g.done = new Promise((resolve) => { g.finish = resolve; });
    g.page.on('console', (m) => {
      const text = m.text();
      if (m.type() === 'error') g.errors.push(text);
      else if (text === '{"ev":"done"}') g.finish();
      else if (text.startsWith('{"f":')) g.lines.push(text);
    });
    g.page.on('pageerror', (e) => g.errors.push(String(e)));
    await g.page.setViewport(view);
    await g.page.goto(`${base}/index.html${query}`);
    return g;
  }
  events(ev) {
    return this.lines.filter((l) => l.includes(`"ev":"${ev}"`)).map((l) => JSON.parse(l));
  }
  async waitFor(what, test, ms = 20000) {
    const end = Date.now() + ms;
    while (Date.now() < end) {
      if (test()) return;
      if (this.errors.length) throw new Error(`${what}: ${this.errors[0]}`);
      await new Promise((r) => setTimeout(r, 50));
    }
    throw new Error(`${what}: not seen in ${ms} ms`);
  }
  // Distinct colours of a screenshot, counted by the browser's own image decoder.
  async colours() {
    const png = await this.page.screenshot({ encoding: 'base64' });
    return this.page.evaluate(async (data) => {
      const img = new Image();
      img.src = 'data:image/png;base64,' + data;
      await img.decode();
      const c = new OffscreenCanvas(img.width, img.height).getContext('2d');
      c.drawImage(img, 0, 0);
      const px = c.getImageData(0, 0, img.width, img.height).data;
      const seen = new Set();
      for (let i = 0; i < px.length; i += 4 * 7) seen.add((px[i] << 16) | (px[i + 1] << 8) | px[i + 2]);
      return seen.size;
    }, png);
  }
  async close() {
    await this.page.close();
  }
}

function fnv1a64(text) {
  let h = 0xcbf29ce484222325n;
  for (const b of Buffer.from(text)) h = BigInt.asUintN(64, (h ^ BigInt(b)) * 0x100000001b3n);
  return h.toString(16).padStart(16, '0');
}

// --- the checks ---------------------------------------------------------------------
const checks = [];
const check = (name, fn) => checks.push({ name, fn });

check('the menu is drawn at 9:16 and 16:9, with no console error', async (b, base) => {
  for (const view of [{ width: 432, height: 768 }, { width: 1280, height: 720 }]) {
    const g = await GamePage.open(b, base, '?trace', view);
    await g.waitFor('the menu', () => g.events('label').some((e) => e.name === 'TopScore'));
    await new Promise((r) => setTimeout(r, 500));
    const n = await g.colours();
    if (n < 20) throw new Error(`${view.width}x${view.height}: a blank screen (${n} colours)`);
    if (g.errors.length) throw new Error(g.errors[0]);
    await g.close();
  }
});

check('keys: sound waits for the first key (the muted icon until then); Enter plays', async (b, base) => {
  const g = await GamePage.open(b, base, '?trace');
  await g.waitFor('the menu', () => g.events('label').some((e) => e.name === 'TopScore'));
  if (!(await g.page.$('#muted'))) throw new Error('no muted icon before the first key');
  await g.page.waitForFunction(() => window.Module.SDL2?.audioContext, { timeout: 10000 });
  const before = await g.page.evaluate(() => window.Module.SDL2.audioContext.state);
  if (before !== 'suspended') throw new Error(`audio context ${before} before any key`);
  await g.page.keyboard.press('ArrowDown');
  await new Promise((r) => setTimeout(r, 300));
  if (await g.page.$('#muted')) throw new Error('the muted icon stayed after a key');
  const state = await g.page.evaluate(() => window.Module.SDL2?.audioContext?.state);
  if (state !== 'running') throw new Error(`audio context ${state} after a key`);
  await g.page.keyboard.press('Enter');
  await g.waitFor('level 1 from the keyboard', () => g.events('scene').some((e) => e.n === 1));
  await g.close();
});

check('storage refused by the browser: one visible line, and the game still plays',
      async (b, base) => {
  const page = await b.newPage();
  await page.evaluateOnNewDocument(() => {
    Object.defineProperty(window, 'indexedDB', { value: undefined });
  });
  const g = new GamePage();
  Object.assign(g, { page, lines: [], errors: [] });
  page.on('console', (m) => {
    if (m.type() === 'error') g.errors.push(m.text());
    else if (m.text().startsWith('{"f":')) g.lines.push(m.text());
  });
  await page.setViewport({ width: 432, height: 768 });
  await page.goto(`${base}/index.html?trace&bot&scene=1`);
  await g.waitFor('play', () => g.events('state').length > 0);
  const line = await page.$eval('#line', (e) => getComputedStyle(e).display !== 'none' && e.textContent);
  if (!line || !/not kept/.test(line)) throw new Error(`no line said so: ${line}`);
  await g.close();
});

check('a tap on Play (touch) starts level 1; a hidden tab pauses; the stores reach storage',
      async (b, base) => {
  const g = await GamePage.open(b, base, '?trace',
                                { width: 390, height: 844, hasTouch: true, isMobile: true });
  await g.waitFor('the menu', () => g.events('label').some((e) => e.name === 'TopScore'));
  await new Promise((r) => setTimeout(r, 300));
  await g.page.touchscreen.tap(195, 422);  // Play sits at the field's centre
  await g.waitFor('level 1', () => g.events('scene').some((e) => e.n === 1));
  await g.waitFor('play', () => g.events('state').length > 0);
  await new Promise((r) => setTimeout(r, 1500));
  if (g.events('pause').length) throw new Error('paused before the tab was hidden');
  await g.page.evaluate(() => {
    Object.defineProperty(document, 'visibilityState', { value: 'hidden', configurable: true });
    document.dispatchEvent(new Event('visibilitychange'));
  });
  await g.page.evaluate(() => {
    delete document.visibilityState;
    document.dispatchEvent(new Event('visibilitychange'));
  });
  await g.waitFor('the pause', () => g.events('pause').some((e) => e.why === 'background'), 5000);
  // The stores went to the browser's storage as the tab hid: the file system's own database.
  let stored = [];
  for (let i = 0; i < 50 && !stored.includes('/save/prefs.json'); i++) {
    await new Promise((r) => setTimeout(r, 100));
    stored = await g.page.evaluate(() => new Promise((resolve) => {
      const open = indexedDB.open('/save');
      open.onerror = () => resolve([]);
      open.onsuccess = () => {
        const keys = open.result.transaction('FILE_DATA').objectStore('FILE_DATA').getAllKeys();
        keys.onsuccess = () => resolve(keys.result.map(String));
        keys.onerror = () => resolve([]);
      };
    }));
  }
  if (!stored.includes('/save/prefs.json')) throw new Error(`stored: ${stored.join(', ')}`);
  if (g.errors.length) throw new Error(g.errors[0]);
  await g.close();
});

check('a bot game in the window plays, scores and loses a life; a reload keeps the best',
      async (b, base) => {
  const g = await GamePage.open(b, base, '?bot&trace&scene=1&level=12&seconds=40');
  await g.done;
  const states = g.events('state');
  const last = states[states.length - 1];
  if (!last || last.score <= states[0].score) throw new Error('the bot did not score');
  if (!states.some((s) => s.lifeNum < states[0].lifeNum)) throw new Error('no life was lost');
  const best = Math.max(...g.events('pref').filter((p) => p.key === 'TopScore').map((p) => p.value));
  if (!(best > 0)) throw new Error('no best score was set');
  if (g.errors.length) throw new Error(g.errors[0]);
  await g.page.goto(`${base}/index.html?trace`);  // the same page, reloaded
  g.lines.length = 0;
  const shown = String(best).padStart(7, '0');
  await g.waitFor(`best ${shown} after the reload`,
                  () => g.events('label').some((e) => e.name === 'TopScore' && e.text === shown));
  await g.close();
});

check('every pinned replay gives its pinned digest in the browser', async (b, base) => {
  const pins = fs.readFileSync(path.join(root, 'tests', 'qa', 'pinned_replays.txt'), 'utf8')
    .split('\n').filter((l) => l.trim() && !l.startsWith('#')).map((l) => l.split(/\s+/));
  for (const [name, scene, seconds, seed, route, digest] of pins) {
    const how = route === 'bot' ? '&bot' : `&input=fixtures/${route}.txt`;
    const g = await GamePage.open(b, base, `?headless&trace&scene=${scene}&seconds=${seconds}&seed=${seed}${how}`);
    await g.done;
    const got = fnv1a64(g.lines.join('\n') + '\n');
    if (got !== digest) throw new Error(`${name}: ${got}, pinned ${digest}`);
    await g.close();
  }
});

if (desktopGame) {
  check('a busy late level (level 19, bot, 600 s) traces as on the desktop', async (b, base) => {
    const args = ['--scene', '1', '--level', '19', '--seconds', '600', '--seed', '11'];
    const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'grumbo-web-'));
    const file = path.join(dir, 't.jsonl');
    execFileSync(desktopGame, ['--headless', '--bot', ...args, '--data-dir', dir, '--trace', file]);
    const want = fs.readFileSync(file, 'utf8');
    fs.rmSync(dir, { recursive: true, force: true });
    const g = await GamePage.open(b, base, '?headless&bot&trace&scene=1&level=19&seconds=600&seed=11');
    await g.done;
    const got = g.lines.join('\n') + '\n';
    if (got !== want) {
      const w = want.split('\n');
      const i = g.lines.findIndex((l, k) => l !== w[k]);
      throw new Error(`line ${i + 1} differs:\n  web:     ${g.lines[i]}\n  desktop: ${w[i]}`);
    }
    await g.close();
  });
}

// --- run them -------------------------------------------------------------------------
const server = await serve(pageDir, { '/fixtures/': fixtures });
const chromium = await launch();
let passed = 0;
let failed = 0;
try {
  for (const { name, fn } of checks) {
    const t0 = Date.now();
    try {
      await fn(chromium.browser, server.base);
      passed++;
      console.log(`ok      ${name} (${((Date.now() - t0) / 1000).toFixed(1)} s)`);
    } catch (e) {
      failed++;
      console.log(`FAILED  ${name}: ${e.message}`);
    }
  }
} finally {
  await chromium.close();
  server.close();
}
console.log(`browser: ${passed} passed, ${failed} failed`);
process.exit(failed ? 1 : 0);
