// Measures the browser build on this machine and prints the figures with their units:
//   - the sizes of the program's .wasm and .js, raw and gzipped (target: under 40 KB gzipped
//     together), and of the speaker's module and worklet;
//   - the time from page load to the first complete screen, from a local server, without and
//     with the service worker's cache (target: under 100 ms); and, side by side with an empty
//     canvas page, fresh and again, quiet and under CPU x 4 + slow 4G (bench/web/
//     start_figures.mjs; target under throttling at most 1.5 x the empty page's time);
//   - the CPU of the browser's processes while the page waits for a press, against about:blank
//     in the same browser (target: within 0.5 % of a core);
//   - the worst SLOW search in the page (the longest the program ran without giving the page
//     its turn, over games in SLOW mode) against the native dropline-search on the positions
//     of those games; and the search's own benchmark under node and natively.
// Not a test: nothing here passes or fails on a figure.
// Usage: node bench/web_figures.mjs [--start] [BUILD_DIR]   (default build/web, a browser
// build; --start: the sizes and the start figures only)
import { spawnSync } from 'node:child_process';
import { mkdtempSync, readFileSync, readdirSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { gzipSync } from 'node:zlib';

import { BUTTON_Y, BUTTONS, GamePage } from '../tests/web/lib/game_page.mjs';
import { serveSite } from '../tests/web/lib/site_server.mjs';
import { startFigures } from './web/start_figures.mjs';

const root = resolve(dirname(fileURLToPath(import.meta.url)), '..');
const startOnly = process.argv.includes('--start');
const build = resolve(process.argv.slice(2).find((a) => !a.startsWith('--')) || join(root, 'build/web'));
const site = join(build, 'site');
const tools = join(build, 'host-tools');
const { chromium } = await import(join(root, 'tests/web/node_modules/playwright-core/index.mjs'));

const kb = (n) => `${(n / 1024).toFixed(1)} KB`;

// ---- sizes ------------------------------------------------------------------------------------
let gzTotal = 0;
for (const name of ['dropline.wasm', 'dropline.js', 'dropline-speaker.wasm', 'dropline-speaker.js']) {
  const data = readFileSync(join(site, name));
  const gz = gzipSync(data, { level: 9 }).length;
  if (name.startsWith('dropline.')) gzTotal += gz;
  console.log(`size of ${name}: ${kb(data.length)} raw, ${kb(gz)} gzipped`);
}
console.log(`size of the program (dropline.wasm + dropline.js): ${kb(gzTotal)} gzipped (target under 40 KB)`);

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
for (const line of await startFigures(context, site)) console.log(line);
if (startOnly) {
  await context.close();
  await server.stop();
  rmSync(work, { recursive: true, force: true });
  process.exit(0);
}
const page = context.pages()[0] || await context.newPage();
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
const cold = [await firstFrameMs()];  // the first load fills the service worker's cache
await page.evaluate(() => navigator.serviceWorker.ready);
const warm = [];
for (let i = 0; i < 10; i++) warm.push(await firstFrameMs());
console.log(`page load to the first complete screen: ${cold[0].toFixed(0)} ms the first time, ` +
            `then from the service worker's cache ${spread(warm)} over ${warm.length} loads (target under 100 ms)`);

// ---- idle CPU ---------------------------------------------------------------------------------
const TICKS = 100;  // clock ticks a second (USER_HZ)
function browserCpuTicks() {
  let ticks = 0;
  for (const pid of readdirSync('/proc').filter((p) => /^\d+$/.test(p))) {
    try {
      if (!readFileSync(`/proc/${pid}/cmdline`, 'latin1').includes(profile)) continue;
      const stat = readFileSync(`/proc/${pid}/stat`, 'latin1');
      const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
      ticks += Number(fields[11]) + Number(fields[12]);  // utime, stime
    } catch (e) {
      // the process ended meanwhile
    }
  }
  return ticks;
}
async function cpuShare(seconds) {
  await page.waitForTimeout(2000);  // settled
  const t0 = browserCpuTicks();
  const start = Date.now();
  await page.waitForTimeout(seconds * 1000);
  const used = (browserCpuTicks() - t0) / TICKS;
  return 100 * used / ((Date.now() - start) / 1000);
}
// about:blank and the page waiting for its first press in turn, a few times, so that the
// machine's other work weighs on both alike; the medians are compared.
const IDLE_S = 10;
const ROUNDS = 3;
const median = (v) => [...v].sort((a, b) => a - b)[Math.floor(v.length / 2)];
const blank = [], waiting = [];
for (let round = 0; round < ROUNDS; round++) {
  await page.goto('about:blank');
  blank.push(await cpuShare(IDLE_S));
  await firstFrameMs();
  await game.park();
  waiting.push(await cpuShare(IDLE_S));
}
await game.click(40, 150);
await game.waitForPress(30000);
const afterMove = await cpuShare(IDLE_S);
console.log(`CPU of the browser's processes, median of ${ROUNDS} times ${IDLE_S} s: about:blank ` +
            `${median(blank).toFixed(2)} % of a core; the page waiting for the first press ` +
            `${median(waiting).toFixed(2)} % (${(median(waiting) - median(blank)).toFixed(2)} more); ` +
            `once, waiting after a move with its sound suspended, ${afterMove.toFixed(2)} % ` +
            '(target: within 0.5 % of about:blank)');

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
