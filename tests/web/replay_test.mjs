// Recorded runs in the page, both ways, in headless Chromium.
//  - Every golden run (tests/golden/*.run) replayed at once (?replay=...&fast) from the site's
//    own host: the page's last frame is the headless replay's (dropline-replay --frame) pixel
//    for pixel and stays shown, the page's verdict is the headless one (it matches, with the same
//    reads, status and score), and the closing text is the page's own. The shortest of them
//    replayed at its own pace, checked the same. Each run's time is printed.
//  - A long replay at once gives the page its turn as it goes.
//  - A replay the page refuses: an address on another origin (nothing fetched), one the site
//    does not have, a damaged file and one of another version (the program's one-line reason).
//  - The other way: a short game played in the page by clicks and ended with QUIT, its run
//    saved by "Save this run" (from the keyboard) and replayed by the native dropline-replay
//    --check, every digest the same.
// Usage: node replay_test.mjs SITE_DIR HOST_TOOLS_DIR GOLDEN_DIR
import { spawnSync } from 'node:child_process';
import { mkdirSync, mkdtempSync, readFileSync, readdirSync, rmSync, statSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

import { CHROMIUM } from './lib/chromium.mjs';
import { BUTTON_Y, BUTTONS, GamePage } from './lib/game_page.mjs';
import { deploy } from './lib/page_checks.mjs';
import { pixelsDiffer, readPng } from './lib/png.mjs';
import { serveSite } from './lib/site_server.mjs';
import { Fatal, check, need, tally } from './lib/checks.mjs';

const [siteDir, toolsDir, goldenDir] = process.argv.slice(2);
if (!siteDir || !toolsDir || !goldenDir) {
  console.error('usage: node replay_test.mjs SITE_DIR HOST_TOOLS_DIR GOLDEN_DIR');
  process.exit(2);
}

let chromium;
try {
  ({ chromium } = await import('playwright-core'));
} catch (e) {
  console.error('FAIL: playwright-core is not installed in tests/web (scripts/install-deps runs npm ci)');
  process.exit(1);
}

const REPLAY_LIMIT_MS = 180000;  // a whole golden run at its own pace, on a loaded machine
const work = mkdtempSync(join(tmpdir(), 'dropline-replay-'));
const started = Date.now();

const seconds = (ms) => `${(ms / 1000).toFixed(2)} s`;

// ---- the headless replay ----------------------------------------------------------------------
// What dropline-replay makes of a run: its exit status, its verdict line, the reads, the run
// time, the end status and score; with a frame, the last frame as RGB.
function headlessReplay(file, framePng) {
  const args = ['--check', ...(framePng ? ['--frame', framePng] : []), file];
  const r = spawnSync(join(toolsDir, 'dropline-replay'), args, { encoding: 'utf8' });
  const lines = r.stdout.trim().split('\n');
  const told = /: (\d+) reads .*run time (\d+)\.(\d+) s/.exec(lines[0] || '') || [];
  const end = /^status (-?\d+), score (\d+ \d+ \d+) /.exec(lines[1] || '') || [];
  return {
    exit: r.status, said: r.stdout + r.stderr, verdict: lines[2] || '',
    reads: Number(told[1]), runMs: Number(told[2]) * 1000 + Number(told[3]),
    status: Number(end[1]), score: end[2],
    frame: framePng && r.status === 0 ? readPng(framePng).rgb : null,
  };
}

// ---- the site, with the runs beside it ---------------------------------------------------------
const site = join(work, 'site');
deploy(siteDir, site);
mkdirSync(join(site, 'runs'));
const goldens = readdirSync(goldenDir).filter((n) => n.endsWith('.run')).sort();
for (const name of goldens) writeFileSync(join(site, 'runs', name), readFileSync(join(goldenDir, name)));
const server = await serveSite(site);
const browser = await chromium.launch(CHROMIUM);
const pageErrors = [];

async function freshPage() {
  const context = await browser.newContext({ viewport: { width: 1024, height: 768 }, acceptDownloads: true });
  const page = await context.newPage();
  page.on('pageerror', (e) => pageErrors.push(e.message));
  return { context, page, game: new GamePage(page) };
}

// What the page shows once the program has ended (or failed to start): its exit status, what
// shows, the console text, the start line.
async function pageEnd(page, timeoutMs) {
  await page.waitForFunction(() => (window.dropline && window.dropline.ended) ||
                                   document.body.getAttribute('data-shows') === 'failed',
                             null, { timeout: timeoutMs });
  return page.evaluate(() => ({
    status: window.dropline ? window.dropline.status : null,
    shows: document.body.getAttribute('data-shows'),
    over: document.body.getAttribute('data-over'),
    screenShown: getComputedStyle(document.getElementById(
        document.body.getAttribute('data-shows') === 'picture' ? 'picture' : 'screen')).display !== 'none',
    text: document.getElementById('console').textContent,
    line: document.getElementById('status').textContent,
  }));
}

// A replay's console text: the closing text, then the program's verdict line.
function closingAndLast(text) {
  const at = text.lastIndexOf('\ndropline: ') + 1;
  return at > 0 ? { closing: text.slice(0, at), last: text.slice(at).replace(/\n$/, '') }
                : { closing: text, last: '' };
}

// ---- the other way: a game played in the page, saved, replayed natively -------------------
const TRACK_BLOBS = `(() => {
  const make = URL.createObjectURL;
  window.__blobTypes = [];
  URL.createObjectURL = (blob) => { window.__blobTypes.push(blob.type); return make.call(URL, blob); };
})();`;

async function testSaveAndReplayNatively() {
  const { context, page, game } = await freshPage();
  await page.addInitScript(TRACK_BLOBS);
  await page.goto(server.url);
  await page.waitForFunction(() => window.dropline && window.dropline.figures['first-frame-ms'], null,
                             { timeout: 60000 });
  await game.park();
  need('the page waits for the first move', await game.waitForPress(20000));
  for (const column of [0, 1]) {
    await game.click(50 * column + 40, 150);
    need(`the page answers a click on column ${column}`, await game.waitForPress(60000));
  }
  // Held until the program ends: QUIT is taken on the press.
  await game.pressUntil(BUTTONS.QUIT, BUTTON_Y, () => window.dropline.ended, 20000);
  const end = await pageEnd(page, 20000);
  check('QUIT ends the game with status 0 and the closing text in place of the picture',
        end.status === 0 && end.shows === 'console' && end.text.includes('Thank you for playing.'),
        JSON.stringify(end));
  await page.waitForFunction(() => document.activeElement === document.getElementById('again'), null,
                             { timeout: 5000 }).catch(() => {});
  await page.keyboard.press('Tab');
  const control = await page.evaluate(() => {
    const b = document.getElementById('save');
    const again = document.getElementById('again').getBoundingClientRect();
    const r = b.getBoundingClientRect();
    return { shown: getComputedStyle(b).display !== 'none', focused: document.activeElement === b,
             text: b.textContent, beside: Math.abs(r.top - again.top) < 2 && r.left > again.right };
  });
  check('after QUIT a "Save this run" control shows beside "Play again", one Tab from it',
        control.shown && control.focused && control.beside && control.text === 'Save this run',
        JSON.stringify(control));
  const [download] = await Promise.all([page.waitForEvent('download', { timeout: 10000 }),
                                        page.keyboard.press('Enter')]);
  const file = join(work, 'played-in-the-page.run');
  await download.saveAs(file);
  const name = download.suggestedFilename();
  const [, version] = /^version (\S+)$/m.exec(readFileSync(file, 'utf8')) || [];
  const named = /^dropline-(.+)-\d{4}-\d\d-\d\d-\d{6}\.run$/.exec(name);
  const types = await page.evaluate(() => window.__blobTypes);
  check(`Enter on it downloads the run as text/plain, named for its version, date and time (${name})`,
        named && named[1] === version && types.length === 1 && types[0] === 'text/plain',
        `${name}, ${JSON.stringify(types)}`);
  const native = headlessReplay(file);
  check(`the run recorded in the page (${statSync(file).size} bytes, ${native.reads} reads) replays ` +
        'natively with every digest the same', native.exit === 0 && native.verdict.startsWith('the replay matches'),
        native.said.trim());
  await context.close();
  return end.text;
}

// ---- every golden run, replayed in the page ------------------------------------------------------
async function replayInPage(name, fast, closing) {
  const expected = headlessReplay(join(goldenDir, name), join(work, `${name}.png`));
  need(`${name}: the headless replay matches its recording`, expected.exit === 0, expected.said.trim());
  const { context, page, game } = await freshPage();
  const begun = Date.now();
  await page.goto(`${server.url}?replay=runs/${encodeURIComponent(name)}${fast ? '&fast' : ''}`);
  const end = await pageEnd(page, REPLAY_LIMIT_MS);
  const ms = Date.now() - begun;
  const how = fast ? 'at once' : 'at its own pace';
  const differ = end.status === null ? -1 : pixelsDiffer(await game.frame(), expected.frame);
  const shown = closingAndLast(end.text);
  console.log(`${name} replayed ${how} in the page in ${seconds(ms)} (run time ${seconds(expected.runMs)}, ` +
              `${expected.reads} reads)`);
  check(`${name} ${how}: the page's last frame is the headless replay's, pixel for pixel`, differ === 0,
        `${differ} pixels differ`);
  check(`${name} ${how}: the last frame stays shown, the closing text over it`,
        end.screenShown && (end.shows === 'screen' || end.shows === 'picture') && end.over === 'console',
        JSON.stringify({ shows: end.shows, over: end.over }));
  check(`${name} ${how}: the page's verdict is the headless one: it matches, status ${expected.status}, ` +
        `score ${expected.score}`, end.status === expected.status &&
        shown.last === `dropline: ${expected.verdict}` && expected.verdict.startsWith('the replay matches') &&
        expected.verdict.includes(`score ${expected.score})`), shown.last);
  check(`${name} ${how}: the closing text is the page's own`, shown.closing === closing, end.text);
  await context.close();
  return { ms, runMs: expected.runMs };
}

// ---- a long replay at once ----------------------------------------------------------------------
// A golden run with forty million idle polls more before its first press (its quit request moved
// as far on): it differs from its recording, but plays through at once as long as the polls
// take, giving the page its turn every so often.
const IDLE_POLLS = 40000000;

async function testLongReplayGivesPageTurns() {
  const name = 'quick-close.run';
  const run = readFileSync(join(goldenDir, name), 'utf8');
  let stretched = false;
  const longer = run.split('\n').map((line) => {
    const idle = /^p (\d+) (\d+) 0 (\d+)$/.exec(line);
    if (idle && !stretched) {
      stretched = true;
      return `p ${idle[1]} ${idle[2]} 0 ${Number(idle[3]) + IDLE_POLLS}`;
    }
    const quit = /^q (\d+)$/.exec(line);
    return quit ? `q ${Number(quit[1]) + IDLE_POLLS}` : line;
  }).join('\n');
  need(`${name} has an idle stretch and a quit request to move`, stretched && longer.includes('\nq '));
  writeFileSync(join(site, 'runs', 'long.run'), longer);
  const { context, page } = await freshPage();
  const begun = Date.now();
  await page.goto(`${server.url}?replay=runs/long.run&fast`);
  const end = await pageEnd(page, REPLAY_LIMIT_MS);
  const busy = await page.evaluate(() => window.dropline.figures['longest-busy-ms']);
  check(`a replay at once of ${IDLE_POLLS / 1e6} million polls more (${seconds(Date.now() - begun)}) gives ` +
        `the page its turn as it goes: at most ${busy} ms without it`,
        end.status === 0 && busy !== undefined && busy < 1000, JSON.stringify({ status: end.status, busy }));
  await context.close();
}

// ---- replays the page refuses --------------------------------------------------------------------
function oneSentence(text) {
  return text.split(/[.!?](\s|$)/).filter((x) => x && x.trim()).length === 1;
}

async function testRefusals() {
  const quick = readFileSync(join(goldenDir, goldens[0]), 'utf8');
  writeFileSync(join(site, 'runs', 'damaged.run'), quick.replace(/^f (\d+) [0-9a-f]+$/m, 'f $1 not-a-digest'));
  writeFileSync(join(site, 'runs', 'other-version.run'), quick.replace(/^version .*$/m, 'version 0.0.0'));
  const elsewhere = server.url.replace('127.0.0.1', 'localhost');
  const cases = [
    ['a run on another origin', `${elsewhere}runs/${goldens[0]}`, 'failed', /replays only runs from its own site/],
    ['a run the site does not have', 'runs/missing.run', 'failed', /cannot replay missing\.run: the site answered 404/],
    ['a damaged run', 'runs/damaged.run', 2, /^dropline: damaged\.run: line \d+: \S.*$/],
    ['a run of another version', 'runs/other-version.run', 2,
     /^dropline: other-version\.run: it was recorded by Dropline 0\.0\.0 .*cannot be replayed here$/],
  ];
  for (const [what, address, outcome, said] of cases) {
    const { context, page } = await freshPage();
    const asked = [];
    page.on('request', (r) => asked.push(r.url()));
    await page.goto(`${server.url}?replay=${encodeURIComponent(address)}&fast`);
    const end = await pageEnd(page, 30000);
    if (outcome === 'failed') {
      check(`${what}: the page says so in one sentence, and nothing is fetched from elsewhere`,
            end.shows === 'failed' && said.test(end.line) && oneSentence(end.line) &&
            !asked.some((u) => u.startsWith(elsewhere)), `${end.line} | ${asked.join(' ')}`);
    } else {
      const text = end.text.trim();
      check(`${what}: the program refuses it with status 2 and its one-line reason on the page`,
            end.status === 2 && end.shows === 'console' && !text.includes('\n') && said.test(text),
            `status ${end.status}: ${text}`);
    }
    await context.close();
  }
}

try {
  need('there are golden runs to replay', goldens.length > 0, goldenDir);
  const closing = await testSaveAndReplayNatively();
  const times = [];
  for (const name of goldens) times.push([name, await replayInPage(name, true, closing)]);
  const [shortest] = times.reduce((a, b) => (b[1].runMs < a[1].runMs ? b : a));
  const paced = await replayInPage(shortest, false, closing);
  // A replay at its own pace keeps the recorded waits: the idle polls may run up to a second
  // ahead of the clock, so it takes most of the run time at least.
  check(`${shortest} at its own pace takes its time (${seconds(paced.ms)} for a run time of ` +
        `${seconds(paced.runMs)})`, paced.ms >= paced.runMs / 2);
  await testLongReplayGivesPageTurns();
  await testRefusals();
  for (const [name, t] of times) console.log(`time: ${name}: ${seconds(t.ms)} at once (run time ${seconds(t.runMs)})`);
  console.log(`time: ${shortest}: ${seconds(paced.ms)} at its own pace`);
  check('no error on the page', pageErrors.length === 0, pageErrors.join(' | '));
} catch (e) {
  if (!(e instanceof Fatal)) {
    console.log(`FAIL: ${e.stack || e}`);
    tally.failures++;
  }
} finally {
  await browser.close().catch(() => {});
  await server.stop();
  rmSync(work, { recursive: true, force: true });
}
console.log(tally.failures === 0 ? `all checks passed in ${seconds(Date.now() - started)}`
                           : `${tally.failures} check(s) failed in ${seconds(Date.now() - started)}`);
process.exit(tally.failures === 0 ? 0 : 1);
