// Measures the browser build on this machine and prints the figures with their units:
//   - the sizes of the program's .wasm and .js, raw and gzipped (target: under 40 KB gzipped
//     together), of the page that carries them, of the replaying program (fetched only for
//     ?replay=) and of the speaker's module and worklet;
//   - the time from page load to the first complete screen, from a local server, without and
//     with the service worker's cache (target: under 100 ms); and, side by side with an empty
//     canvas page, fresh and again, quiet and under CPU x 4 + slow 4G (bench/web/
//     start_figures.mjs; target under throttling at most 1.5 x the empty page's time), and where
//     the game's fresh time goes (bench/web/start_breakdown.mjs: the response, the page's parse
//     to the module, its compile and instantiation, main to the first frame);
//   - the CPU of the browser's processes while the page waits for a press, against about:blank
//     in the same browser (target: within 0.5 % of a core);
//   - the worst SLOW search in the page (the longest the program ran without giving the page
//     its turn, over games in SLOW mode) against the native dropline-search on the positions
//     of those games; and the search's own benchmark under node and natively;
//   - Lighthouse's four scores on its desktop and mobile presets (bench/web/
//     lighthouse_figures.mjs; target at least 95 each).
// Not a test: nothing here passes or fails on a figure.
// Usage: node bench/web_figures.mjs [--start | --idle | --lighthouse] [BUILD_DIR]   (default
// build/web, a browser build; --start: the sizes and the start figures only; --idle: the idle
// figures only; --lighthouse: the sizes and Lighthouse's figures only)
import { spawnSync } from 'node:child_process';
import { mkdtempSync, readFileSync, readdirSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { gzipSync } from 'node:zlib';

import { BUTTON_Y, BUTTONS, GamePage } from '../tests/web/lib/game_page.mjs';
import { serveSite } from '../tests/web/lib/site_server.mjs';
import { idleFigures, idleLine, COUNT_WAKEUPS } from './web/idle_figures.mjs';
import { lighthouseFigures } from './web/lighthouse_figures.mjs';
import { startBreakdown } from './web/start_breakdown.mjs';
import { startFigures } from './web/start_figures.mjs';

const root = resolve(dirname(fileURLToPath(import.meta.url)), '..');
const startOnly = process.argv.includes('--start');
const idleOnly = process.argv.includes('--idle');
const lighthouseOnly = process.argv.includes('--lighthouse');
const IDLE_S = 10;
const build = resolve(process.argv.slice(2).find((a) => !a.startsWith('--')) || join(root, 'build/web'));
const site = join(build, 'site');
const tools = join(build, 'host-tools');
const { chromium } = await import(join(root, 'tests/web/node_modules/playwright-core/index.mjs'));

const kb = (n) => `${(n / 1024).toFixed(1)} KB`;

// ---- sizes ------------------------------------------------------------------------------------
let gzTotal = 0;
const sizes = [[join(build, 'program'), 'dropline.wasm'], [join(build, 'program'), 'dropline.js'],
               [site, 'index.html'], [site, 'dropline-replay.wasm'], [site, 'dropline-replay.js'],
               [site, 'dropline-speaker.wasm'], [site, 'dropline-speaker.js']];
for (const [dir, name] of sizes) {
  const data = readFileSync(join(dir, name));
  const gz = gzipSync(data, { level: 9 }).length;
  if (name.startsWith('dropline.')) gzTotal += gz;
  console.log(`size of ${name}: ${kb(data.length)} raw, ${kb(gz)} gzipped` +
              (name === 'index.html' ? ' (the page with the program in it, as it is sent)' : '') +
              (name.startsWith('dropline-replay.') ? ' (the replaying program, fetched only for ?replay=)' : ''));
}
console.log(`size of the program (dropline.wasm + dropline.js): ${kb(gzTotal)} gzipped (target under 40 KB)`);

// ---- Lighthouse -------------------------------------------------------------------------------
if (lighthouseOnly || (!startOnly && !idleOnly)) {
  for (const line of await lighthouseFigures(site)) console.log(line);
}
if (lighthouseOnly) process.exit(0);

// ---- the browser ------------------------------------------------------------------------------
const server = await serveSite(site);
const work = mkdtempSync(join(tmpdir(), 'dropline-figures-'));
const profile = join(work, 'profile');
const context = await chromium.launchPersistentContext(profile, {
  executablePath: '/usr/bin/chromium',
  headless: true,
  args: ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run',
         '--disable-background-networking', '--disable-component-update', '--disable-sync'],
  viewport: { width: 1024, height: 768 },
});
if (!idleOnly) {
  for (const line of await startFigures(context, site)) console.log(line);
  for (const line of await startBreakdown(context, site)) console.log(line);
}
if (startOnly) {
  await context.close();
  await server.stop();
  rmSync(work, { recursive: true, force: true });
  process.exit(0);
}
const page = context.pages()[0] || await context.newPage();
await page.addInitScript(COUNT_WAKEUPS);
const game = new GamePage(page);

async function firstFrameMs() {
  await page.goto(server.url);
  await page.waitForFunction(() => window.dropline && window.dropline.figures['first-frame-ms'], null,
                             { timeout: 20000 });
  return page.evaluate(() => window.dropline.figures['first-frame-ms']);
}

function spread(values) {
  const v = [...values].sort((a, b) => a - b);
  return `median ${v[Math.floor(v.length / 2)].toFixed(0)} ms, ${v[0].toFixed(0)} to ${v[v.length - 1].toFixed(0)}`;
}

// ---- load to first screen ---------------------------------------------------------------------
if (!idleOnly) await startTimes();
async function startTimes() {
const cold = [await firstFrameMs()];  // the first load fills the service worker's cache
await page.evaluate(() => navigator.serviceWorker.ready);
const warm = [];
for (let i = 0; i < 10; i++) warm.push(await firstFrameMs());
console.log(`page load to the first complete screen: ${cold[0].toFixed(0)} ms the first time, ` +
            `then from the service worker's cache ${spread(warm)} over ${warm.length} loads (target under 100 ms)`);
}

// ---- idle -------------------------------------------------------------------------------------
// The page waiting for its first press, and after a game (its idle effect running), visible and
// hidden, beside about:blank.
async function gameOver() {
  await game.waitForPress(30000);
  for (let turn = 0; turn < 40 && !(await game.bannerShown()); turn++) {
    const board = await game.board();
    const open = [...Array(8).keys()].filter((c) => board[0][c] === '.');
    await game.click(50 * open[0] + 40, 150);
    await game.waitForPress(30000);
  }
}
async function shown(hidden) {
  await page.evaluate((h) => window.__setHidden(h), hidden);
}
const idle = await idleFigures(page, profile, [
  ['about:blank', async () => { await page.goto('about:blank'); }],
  ['waiting for the first press, visible', async () => { await firstFrameMs(); await game.park(); }],
  ['waiting for the first press, hidden', async () => { await shown(true); }],
  ['waiting after a game, visible', async () => { await shown(false); await gameOver(); }],
  ['waiting after a game, hidden', async () => { await shown(true); }],
], IDLE_S, 3);
console.log(`idle, median of 3 times ${IDLE_S} s (targets: at most 1 wake-up a second visible, none ` +
            'hidden, within 0.05 % of a core of about:blank):');
for (const f of idle.slice(1)) console.log(`  ${idleLine(f, idle[0])}`);
if (idleOnly) {
  await context.close();
  await server.stop();
  rmSync(work, { recursive: true, force: true });
  process.exit(0);
}

// ---- SLOW searches ----------------------------------------------------------------------------
// Games in SLOW mode with pseudo-random columns; before each answer of the computer, the
// position it searched is kept for the native program.
let seed = 12345;
const random = (n) => {
  seed = (seed * 1103515245 + 12345) % 2147483648;
  return seed % n;
};
const positions = [];
await firstFrameMs();
await game.park();
await game.waitForPress(10000);
await game.click(BUTTONS.SLOW, BUTTON_Y);
await game.waitForPress(10000);
for (let games = 0; games < 2; games++) {
  let board = await game.board();
  for (let turn = 0; turn < 40 && !(await game.bannerShown()); turn++) {
    const open = [...Array(8).keys()].filter((c) => board[0][c] === '.');
    await game.click(50 * open[random(open.length)] + 40, 150);
    if (!(await game.waitForPress(120000))) throw new Error('no answer within 2 minutes');
    const after = await game.board();
    // The position the computer searched: the new board less its new piece.
    const searched = after.map((row, r) => [...row].map((c, x) => (board[r][x] === '.' && c === '2' ? '.' : c)).join(''));
    if (searched.join() !== after.join()) positions.push(searched);
    board = after;
  }
  await game.click(BUTTONS.RESTART, BUTTON_Y, 1500);  // held: the fanfare may be playing
  await game.waitForPress(10000);
}
const pageWorst = await page.evaluate(() => window.dropline.figures['longest-busy-ms']);
let nativeWorst = 0;
for (const p of positions) {
  const start = process.hrtime.bigint();
  spawnSync(join(tools, 'dropline-search'), ['--mode', 'slow'], { input: p.join('\n') + '\n' });
  nativeWorst = Math.max(nativeWorst, Number(process.hrtime.bigint() - start) / 1e6);
}
console.log(`worst SLOW search over ${positions.length} moves of 2 games: in the page ${pageWorst.toFixed(1)} ms ` +
            `(the longest the program ran without giving the page its turn); native dropline-search on the same ` +
            `positions ${nativeWorst.toFixed(1)} ms at worst (a process of its own, its trace printed)`);

// The search's own benchmark (dropline-search --bench: its fixed positions, both modes, the
// trace off and on), as WebAssembly under node and natively: the same answers, and the speed.
function benchLine(command, args) {
  const out = spawnSync(command, args, { encoding: 'utf8' }).stdout.trim().split('\n');
  return `${out[out.length - 2]}; ${out[out.length - 1]}`;
}
console.log(`dropline-search --bench natively: ${benchLine(join(tools, 'dropline-search'), ['--bench'])}`);
console.log(`dropline-search --bench in WebAssembly under node: ` +
            `${benchLine('node', [join(build, 'dropline-search.js'), '--bench'])}`);

await context.close();
await server.stop();
rmSync(work, { recursive: true, force: true });
