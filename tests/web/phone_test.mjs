// The page on a phone held upright (393 x 851 CSS pixels, 2.75 device pixels to one, touch
// only), in headless Chromium, played by taps alone:
//  - The picture at the top at full width; below it the game's six buttons as large controls,
//    in the row's order, each box measured (at least 44 CSS pixels tall); the sound hint on
//    one line, clear of the picture; no axe-core violation. A screenshot is written.
//  - Each control moves the game's hand to its button and presses there: SOUND and SLOW/FAST
//    change how their buttons are drawn, INFO shows the information page and the next tap
//    ends it with the board kept, RESTART empties the board, a tap made while a piece falls is
//    lost, QUIT after a game ends the program.
//  - A whole game played by taps on the board; the run the page recorded replays on the
//    headless machine as it was recorded.
//  - On the desktop (a mouse, no controls), the hint keeps clear of the picture on pages of
//    three shapes, and the picture has the whole page once the hint has gone.
// Usage: node phone_test.mjs SITE_DIR HOST_TOOLS_DIR [SCREENSHOT.png]
import { spawnSync } from 'node:child_process';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

import { CHROMIUM } from './lib/chromium.mjs';
import { GamePage, leftmostOpen } from './lib/game_page.mjs';
import { axeViolations } from './lib/page_checks.mjs';
import { serveSite } from './lib/site_server.mjs';
import { Fatal, check, need, tally } from './lib/checks.mjs';

const [siteDir, toolsDir, screenshotPath] = process.argv.slice(2);
if (!siteDir || !toolsDir) {
  console.error('usage: node phone_test.mjs SITE_DIR HOST_TOOLS_DIR [SCREENSHOT.png]');
  process.exit(2);
}
const { chromium } = await import('playwright-core');

const PHONE = {
  viewport: { width: 393, height: 851 }, deviceScaleFactor: 2.75, isMobile: true, hasTouch: true,
};
// The game's row, left to right, and where the keyboard's hand stands on each button.
const ROW = ['SOUND', 'FAST', 'SLOW', 'INFO', 'RESTART', 'QUIT'];
const SPOT = { SOUND: 370, FAST: 417, SLOW: 460, INFO: 503, RESTART: 558, QUIT: 613 };
const ROW_Y = 340;
const LEAST_CONTROL = 44;

const work = mkdtempSync(join(tmpdir(), 'dropline-phone-'));

// Polls `probe` (an async function) until it returns a true value; that value, or null.
async function waitFor(probe, timeoutMs) {
  const end = Date.now() + timeoutMs;
  for (;;) {
    const got = await probe();
    if (got || Date.now() > end) return got || null;
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
}

const overlap = (a, b) => a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
const box = (r) => `${r.x.toFixed(1)},${r.y.toFixed(1)} ${r.w.toFixed(1)} x ${r.h.toFixed(1)}`;

// The boxes the page shows, in CSS pixels: the picture, the hint (null while hidden) and each
// control (none while they are hidden).
async function layout(page) {
  return page.evaluate(() => {
    const rect = (e) => {
      const r = e.getBoundingClientRect();
      return { x: r.x, y: r.y, w: r.width, h: r.height };
    };
    const hint = document.getElementById('sound-hint');
    const shown = (e) => e.getClientRects().length > 0;
    return {
      page: { w: document.documentElement.clientWidth, h: document.documentElement.clientHeight },
      picture: rect(document.getElementById(document.body.getAttribute('data-shows'))),
      hint: shown(hint) ? { ...rect(hint), lineHeight: parseFloat(getComputedStyle(hint).lineHeight) } : null,
      controls: [...document.querySelectorAll('#controls button')].filter(shown)
          .map((b) => ({ label: b.textContent, ...rect(b) })),
    };
  });
}

// The layout once it has stayed the same for half a second (the program places the picture at
// its next wait, the page the hint after that).
async function settledLayout(page) {
  let last = '', since = Date.now();
  const got = await waitFor(async () => {
    const now = await layout(page);
    if (JSON.stringify(now) !== last) [last, since] = [JSON.stringify(now), Date.now()];
    return Date.now() - since >= 500 ? now : null;
  }, 15000);
  need('the page settles into its layout', got !== null);
  return got;
}

async function load(page, url) {
  await page.goto(url);
  await page.waitForFunction(() => window.dropline && window.dropline.figures['first-frame-ms'], null,
                             { timeout: 60000 });
}

// ---- the phone --------------------------------------------------------------------------------
const server = await serveSite(siteDir);
const browser = await chromium.launch(CHROMIUM);
const pageErrors = [];

async function testPhoneLayout(game) {
  const l = await settledLayout(game.page);
  console.log(`picture ${box(l.picture)}; hint ${l.hint ? box(l.hint) : 'hidden'}`);
  for (const c of l.controls) console.log(`control ${c.label}: ${box(c)}`);
  check('the picture is at the top at the page\'s full width',
        Math.abs(l.picture.y) < 1 && Math.abs(l.picture.x) < 1 && Math.abs(l.picture.w - l.page.w) < 1,
        box(l.picture));
  check('the controls name the six buttons of the game\'s row, in its order',
        l.controls.map((c) => c.label).join() === ROW.join(), l.controls.map((c) => c.label).join());
  const small = l.controls.filter((c) => c.h < LEAST_CONTROL || c.w < LEAST_CONTROL);
  check(`every control is at least ${LEAST_CONTROL} CSS pixels tall and wide`, small.length === 0,
        small.map((c) => `${c.label} ${box(c)}`).join(' | '));
  check('every control is below the picture and on the page',
        l.controls.every((c) => c.y >= l.picture.y + l.picture.h && c.y + c.h <= l.page.h));
  check('the sound hint shows on one line, clear of the picture and of the controls',
        l.hint !== null && l.hint.h < 2 * l.hint.lineHeight && !overlap(l.hint, l.picture) &&
        l.controls.every((c) => !overlap(l.hint, c)), l.hint ? box(l.hint) : 'hidden');
  const violations = await axeViolations(game.page);
  check('axe-core finds no violation on the phone', violations.length === 0, violations.join(' | '));
  const shot = screenshotPath || join(work, 'phone.png');
  await game.page.screenshot({ path: shot });
  console.log(`screenshot: ${shot}`);
}

async function tap(game, at) {
  await game.page.touchscreen.tap(at.x, at.y);
}

async function tapControl(game, label) {
  const at = await game.page.evaluate((text) => {
    const b = [...document.querySelectorAll('#controls button')].find((e) => e.textContent === text);
    const r = b.getBoundingClientRect();
    return { x: r.x + r.width / 2, y: r.y + r.height / 2 };
  }, label);
  await tap(game, at);
}

const spotOf = (label) => ({ x: SPOT[label], y: ROW_Y });

// A control tapped, then the wait until the game waits again with its hand on that button.
async function pressControl(game, label, what) {
  await tapControl(game, label);
  need(what, await waitFor(() => game.pointerAt(SPOT[label], ROW_Y), 30000));
}

// The pixels of a button of the game's row (frame x range), to tell how it is drawn.
async function buttonLook(game, x0, x1) {
  const points = [];
  for (let y = 335; y <= 346; y++) for (let x = x0; x <= x1; x++) points.push([x, y]);
  return (await game.pixels(points)).join(' ');
}
const LOOK = { SOUND: [349, 391], FAST: [401, 433], SLOW: [443, 477] };
const look = (game, label) => buttonLook(game, ...LOOK[label]);

// A tap on column c (above the board, clear of its cells), then the wait until the game waits
// for the next press: the board changed and the hand is back where the tap was.
async function tapColumn(game, c) {
  const spot = { x: 50 * c + 40, y: 10 };
  const before = (await game.board()).join('/');
  await tap(game, await game.toPage(spot.x, spot.y));
  return waitFor(async () => (await game.board()).join('/') !== before &&
                            (await game.pointerAt(spot.x, spot.y)), 60000);
}

async function testControlsInPlay(game) {
  need('a tap on column 1 drops a piece and the computer answers', await tapColumn(game, 0));
  const hidden = await game.page.evaluate(() => document.getElementById('sound-hint').hidden);
  check('the sound hint is gone after the first tap', hidden);

  const initial = {};
  for (const label of ['SOUND', 'FAST', 'SLOW']) initial[label] = await look(game, label);
  await pressControl(game, 'SLOW', 'SLOW: the hand goes to SLOW and the game waits again');
  check('SLOW: FAST is drawn raised now', (await look(game, 'FAST')) !== initial.FAST);
  await pressControl(game, 'FAST', 'FAST: the hand goes to FAST');
  check('FAST: SLOW is drawn as it was at the start', (await look(game, 'SLOW')) === initial.SLOW);
  await pressControl(game, 'SOUND', 'SOUND: the hand goes to SOUND');
  await pressControl(game, 'FAST', 'the hand goes to FAST again, clear of SOUND');
  const soundOff = await look(game, 'SOUND');
  await pressControl(game, 'SOUND', 'SOUND again');
  await pressControl(game, 'FAST', 'the hand goes to FAST once more');
  check('SOUND switches its button\'s look, and a second SOUND switches it back',
        soundOff !== initial.SOUND && (await look(game, 'SOUND')) === initial.SOUND);

  const board = (await game.board()).join('/');
  await pressControl(game, 'INFO', 'INFO: the hand goes to INFO on the information page');
  check('INFO: the information page is shown in place of the board',
        (await game.board()).join('/') !== board);
  await tapControl(game, 'RESTART');
  const back = await waitFor(async () => (await game.board()).join('/') === board &&
                                         (await game.pointerAt(SPOT.RESTART, ROW_Y)), 30000);
  check('a tap on the information page ends it (not a RESTART): the game is back with its board', back);

  // A tap while the program is busy with the fall that follows a drop is lost, as a click is.
  const before = (await game.board()).join('/');
  await tap(game, await game.toPage(90, 10));
  const busy = await waitFor(async () => !(await game.pointerAt(90, 10)), 10000);
  need('the program is busy after the drop', busy);
  await tapControl(game, 'QUIT');
  // The tap still moves the hand: the game waits for the next move with it on QUIT.
  const answered = await waitFor(async () => (await game.board()).join('/') !== before &&
                                             (await game.pointerAt(SPOT.QUIT, ROW_Y)), 60000);
  check('QUIT tapped while a piece falls is lost: the game answers and goes on',
        answered && !(await game.page.evaluate(() => window.dropline.ended)));

  await tapControl(game, 'RESTART');
  const restarted = await waitFor(async () => {
    const b = (await game.board()).join('');
    return !b.includes('1') && b.split('2').length <= 2 && (await game.pointerAt(SPOT.RESTART, ROW_Y));
  }, 60000);
  check('RESTART: a new game begins with no piece of the player\'s on the board', restarted);
}

async function testWholeGameByTaps(game) {
  for (let turn = 0; turn < 40; turn++) {
    const column = leftmostOpen(await game.board());
    need('an open column while no result is shown', column >= 0);
    need(`a tap on column ${column + 1} is answered`, await tapColumn(game, column));
    if (await game.bannerShown()) {
      check('a whole game is played by taps to its result', true);
      return;
    }
  }
  throw new Fatal('the game did not end within 40 turns');
}

async function testQuitAfterGame(game) {
  await tapControl(game, 'QUIT');
  const ended = await waitFor(() => game.page.evaluate(() => window.dropline.ended), 30000);
  const status = await game.page.evaluate(() => window.dropline.status);
  check('QUIT tapped after the game ends the program with status 0', ended && status === 0,
        `status ${status}`);
}

function testRecordingReplays(bytes) {
  const file = join(work, 'phone.run');
  writeFileSync(file, Buffer.from(bytes));
  const r = spawnSync(join(toolsDir, 'dropline-replay'), ['--check', file], { encoding: 'utf8' });
  check('the run recorded from the taps replays on the headless machine as recorded', r.status === 0,
        (r.stdout + r.stderr).trim().split('\n').slice(-2).join(' | '));
}

async function testPhone() {
  const context = await browser.newContext(PHONE);
  const game = new GamePage(await context.newPage());
  game.page.on('pageerror', (e) => pageErrors.push(e.message));
  await load(game.page, server.url);
  await testPhoneLayout(game);
  await testControlsInPlay(game);
  await testWholeGameByTaps(game);
  await testQuitAfterGame(game);
  testRecordingReplays(await game.page.evaluate(() => Array.from(window.dropline.recording())));
  await context.close();
}

// ---- the desktop: the hint off the picture ----------------------------------------------------
// Each shape puts the hint in another place: the bar below the picture, the bar beside it, or
// a strip the picture gives up (only while the hint shows) where the bars are too small.
const below = (l) => l.hint.y >= l.picture.y + l.picture.h;
const beside = (l) => l.hint.x + l.hint.w <= l.picture.x;
const DESKTOP = [
  { w: 800, h: 900, where: 'below the picture', placed: below, whole: true },
  { w: 1280, h: 720, where: 'beside the picture', placed: beside, whole: true },
  { w: 1024, h: 768, where: 'in a strip below the picture', placed: below, whole: false },
  { w: 1200, h: 600, where: 'beside the picture', placed: beside, whole: true },
];
// The picture is as large as the page allows: 4:3, the whole width or the whole height.
const wholePage = (l) => Math.abs(l.picture.w - Math.min(l.page.w, l.page.h * 4 / 3)) < 1;

async function testDesktopHint() {
  const context = await browser.newContext({ viewport: { width: 1024, height: 768 } });
  const page = await context.newPage();
  page.on('pageerror', (e) => pageErrors.push(e.message));
  await load(page, server.url);
  for (const shape of DESKTOP) {
    await page.setViewportSize({ width: shape.w, height: shape.h });
    const l = await settledLayout(page);
    const hint = l.hint ? box(l.hint) : 'hidden';
    console.log(`${shape.w} x ${shape.h}: picture ${box(l.picture)}, hint ${hint}`);
    check(`${shape.w} x ${shape.h}: the hint shows ${shape.where}, clear of it and on the page`,
          l.hint !== null && shape.placed(l) && !overlap(l.hint, l.picture) && l.hint.x >= 0 &&
          l.hint.y >= 0 && l.hint.x + l.hint.w <= l.page.w && l.hint.y + l.hint.h <= l.page.h);
    check(`${shape.w} x ${shape.h}: the picture ${shape.whole ? 'keeps the whole page' : 'gives up a strip'}`,
          wholePage(l) === shape.whole);
    check(`${shape.w} x ${shape.h}: no touch controls with a mouse`, l.controls.length === 0);
  }
  await page.setViewportSize({ width: 1024, height: 768 });
  need('1024 x 768 again: the picture gives up its strip', !wholePage(await settledLayout(page)));
  await page.keyboard.press('x');
  const l = await settledLayout(page);
  check('once the hint has gone, the picture has the whole 1024 x 768 page',
        l.hint === null && Math.abs(l.picture.w - 1024) < 1 && Math.abs(l.picture.h - 768) < 1,
        box(l.picture));
  await context.close();
}

try {
  await testPhone();
  await testDesktopHint();
  check('no error on the pages', pageErrors.length === 0, pageErrors.join(' | '));
} catch (e) {
  if (!(e instanceof Fatal)) throw e;
} finally {
  await browser.close();
  await server.stop();
  if (tally.failures === 0 && !screenshotPath) rmSync(work, { recursive: true, force: true });
}
console.log(tally.failures === 0 ? 'phone: all checks passed' : `phone: ${tally.failures} failed`);
process.exit(tally.failures === 0 ? 0 : 1);
