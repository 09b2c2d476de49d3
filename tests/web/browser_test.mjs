// The page in a real browser: headless Chromium (Debian's, driven by playwright-core) loads the
// site from a local server and is played as a player would play it.
//  - The first screen is the headless backend's first frame, pixel for pixel; with #D in the
//    address, the first frame of a run whose first argument is D.
//  - Leaving the page is a quit request: the program writes its closing text.
//  - SOUND off and on, INFO and back, a whole game to its end (the leftmost open column each
//    turn), the page's sound recorded from its audio graph and measured, then QUIT: the
//    closing text shows on the page and nothing of the program runs on.
//  - Closing the page mid-game: the closing text is written, the browser and the server end.
//  - A picture with bars beside it: presses in a bar are not presses and the hand is not
//    drawn there; presses and touches on the picture map through its rectangle; a double-click
//    on a bar and F11 switch full screen.
//  - Once loaded, the site plays offline.
//  - The page around the game (lib/page_checks.mjs): no axe-core violation, the picture named,
//    each move and the result in the live region, the sound hint until the first press; a
//    loading line, and one sentence for a start that fails (a damaged program, a page cut
//    short, file://, no WebAssembly); back and forward with and without the back/forward cache;
//    a second version deployed on the same origin reaches a returning player whole, offline
//    too, and one half deployed is refused; "Play again" after QUIT starts a fresh run.
//  - A traced SLOW search shows its trial pieces while it runs.
//  - A whole game from the keyboard alone: the hand steered by Left, the digits and Tab, the
//    drops by Space and Enter, QUIT by Shift+Tab and Enter.
// Usage: node browser_test.mjs SITE_DIR HOST_TOOLS_DIR
import { execFileSync, spawnSync } from 'node:child_process';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';

import { CHROMIUM } from './lib/chromium.mjs';
import { BUTTON_Y, BUTTONS, GamePage, PARK, landings, leftmostOpen } from './lib/game_page.mjs';
import { announcements, axeViolations, cacheDiffers, deploy, deploySecondVersion,
         isSecondVersion, statusLine } from './lib/page_checks.mjs';
import { pixelsDiffer as mismatches, readPng } from './lib/png.mjs';
import { startRecording, takeRecording, waitForQuiet } from './lib/recorder.mjs';
import { serveSite } from './lib/site_server.mjs';
import { Fatal, check, need, tally } from './lib/checks.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const [siteDir, toolsDir] = process.argv.slice(2);
if (!siteDir || !toolsDir) {
  console.error('usage: node browser_test.mjs SITE_DIR HOST_TOOLS_DIR');
  process.exit(2);
}

let chromium;
try {
  ({ chromium } = await import('playwright-core'));
} catch (e) {
  console.error('FAIL: playwright-core is not installed in tests/web (scripts/install-deps runs npm ci)');
  process.exit(1);
}

const CLOSING_LINE = 'Thank you for playing.';
const work = mkdtempSync(join(tmpdir(), 'dropline-browser-'));
const started = Date.now();
function ok(what) {
  check(what, true);
}

// ---- the expected first frames, from the headless backend ----------------------------------
function firstFrame(name, arg) {
  const path = join(work, `${name}.png`);
  execFileSync(join(toolsDir, 'dropline-first-frame'), arg ? [path, arg] : [path]);
  return readPng(path).rgb;
}

// ---- the browser ------------------------------------------------------------------------------
const server = await serveSite(siteDir);
const profile = join(work, 'profile');
const context = await chromium.launchPersistentContext(profile, {
  ...CHROMIUM,
  viewport: { width: 1024, height: 768 },
  hasTouch: true,
});
const consoleLines = [];
const pageErrors = [];
function watch(page) {
  page.on('console', (m) => consoleLines.push(m.text()));
  page.on('pageerror', (e) => pageErrors.push(e.message));
  return new GamePage(page);
}

async function load(game, address) {
  await game.page.goto(address);
  await firstFrameShown(game.page);
  return game.page.evaluate(() => window.dropline.figures['first-frame-ms']);
}

async function waitForTurn(game, timeoutMs, what, at) {
  need(what, await game.waitForPress(timeoutMs, at));
}

// Plays the current game to its end, the leftmost open column each turn; the landing rows of
// every piece in the order they fell.
async function playToTheEnd(game) {
  const rows = [];
  let board = await game.board();
  for (let turn = 0; turn < 40; turn++) {
    const column = leftmostOpen(board);
    need('an open column while no result is shown', column >= 0);
    await game.click(50 * column + 40, 150);
    need(`an answer after a click on column ${column}`, await game.waitForPress(60000));
    const after = await game.board();
    need('every cell shows a hole or a piece', !after.join('').includes('?'), after.join('/'));
    const landed = landings(board, after);
    if ('1' in landed) rows.push(landed['1']);
    if ('2' in landed) rows.push(landed['2']);
    board = after;
    if (await game.bannerShown()) return { rows, board };
  }
  throw new Fatal('the game did not end within 40 turns');
}

// A whole game from the keyboard alone, the mouse never moved: Tab takes the hand to the row's
// first button (SOUND), where the game shows it again after each drop and answer; the first
// move walks the hand with Left and drops with Space, the later ones take the column's digit
// and Enter. After the result Shift+Tab goes round to QUIT and Enter ends the program.
async function testKeyboardGame(game) {
  const keys = game.page.keyboard;
  const sound = { x: BUTTONS.SOUND, y: BUTTON_Y };
  await load(game, server.url);
  await keys.press('Tab');
  await waitForTurn(game, 10000, 'Tab shows the hand on SOUND, the first button', sound);
  await keys.press('x');
  await game.page.waitForTimeout(300);
  check('a letter key leaves the hand where it is', await game.pointerAt(sound.x, sound.y));
  let board = await game.board();
  for (let turn = 0; turn < 40; turn++) {
    const column = leftmostOpen(board);
    need('an open column while no result is shown', column >= 0);
    if (turn === 0) {
      // From the row, Left goes to the nearest column, the last; each further Left one back.
      for (let i = 0; i <= 7 - column; i++) await keys.press('ArrowLeft');
      await keys.press(' ');
    } else {
      await keys.press(String(column + 1));
      await keys.press('Enter');
    }
    await game.page.waitForTimeout(200);
    await keys.press('Tab');
    need(`an answer after column ${column} from the keyboard`, await game.waitForPress(60000, sound));
    const after = await game.board();
    need(`the piece fell in column ${column}`, landings(board, after)['1'] !== undefined &&
         after.some((row, r) => row[column] === '1' && board[r][column] === '.'), after.join('/'));
    if (turn === 0) {
      const said = await announcements(game.page);
      check('the live region says the keyboard\'s first move', said[0] === `You: column ${column + 1}`,
            said.join(' | '));
    }
    board = after;
    if (await game.bannerShown()) break;
  }
  need('the keyboard game ended with a result', await game.bannerShown());
  ok(`a whole game played from the keyboard alone; the board at the end ${board.join('/')}`);
  await keys.press('Shift+Tab');
  await waitForTurn(game, 10000, 'Shift+Tab takes the hand round to QUIT',
                    { x: 613, y: BUTTON_Y });
  // The fanfare may be playing (a press then is lost, as a click would be): Enter again.
  let ended = false;
  for (let i = 0; i < 20 && !ended; i++) {
    await keys.press('Enter');
    await game.page.waitForTimeout(500);
    ended = await game.page.evaluate(() => window.dropline.ended === true);
  }
  const status = await game.page.evaluate(() => window.dropline.status);
  check('Enter on QUIT ends the program with status 0', ended && status === 0, `status ${status}`);
}

async function firstFrameShown(frameOrPage) {
  await frameOrPage.waitForFunction(() => window.dropline && window.dropline.figures['first-frame-ms'],
                                    null, { timeout: 60000 });
}

// In a frame of a page of the test's own, so that what the program writes while its document
// goes away still reaches the test.
async function testTraceAndLeaving(game) {
  const traced = firstFrame('first-frame-D', 'D');
  await game.page.setContent(`<iframe id="game" src="${server.url}#D" width="1024" height="768"></iframe>`);
  const frame = game.page.frames().find((f) => f !== game.page.mainFrame());
  await firstFrameShown(frame);
  check('#D: the first screen is the headless first frame of a run with the argument D',
        mismatches(await new GamePage(frame).frame(), traced) === 0);
  consoleLines.length = 0;
  await game.page.evaluate(() => { document.getElementById('game').src = 'about:blank'; });
  await game.page.waitForTimeout(1000);
  check('leaving the page is a quit request: the closing text is written',
        consoleLines.includes(CLOSING_LINE), consoleLines.slice(-3).join(' | '));
}

// A traced SLOW search is watched: while the computer scores a column (its mark, light blue,
// under the column), frames show the look-ahead's trial pieces on the board (more pieces than
// the board holds with the player's new one). The computer's first move is its random opening;
// every later one is a traced search.
async function testTracedSearch(game) {
  await load(game, `${server.url}#D`);
  await game.park();
  await waitForTurn(game, 10000, 'the traced game waits for the first move');
  await game.click(BUTTONS.SLOW, BUTTON_Y);
  await waitForTurn(game, 10000, 'the traced game goes on after SLOW');
  const pieces = (board) => board.join('').replace(/[^12]/g, '').length;
  const marks = [...Array(8).keys()].map((c) => [50 * c + 39, 293]);
  let looks = 0, withTrials = 0, answered = true;
  for (const column of [0, 0, 7, 7, 2, 5]) {
    const holds = pieces(await game.board()) + 1;
    await game.click(50 * column + 40, 150);
    let done = false;
    for (const end = Date.now() + 60000; !done && Date.now() < end; looks++) {
      const [board, mark] = await Promise.all([game.board(), game.pixels(marks)]);
      if (mark.includes('85,85,255') && pieces(board) > holds) withTrials++;
      done = await game.pointerAt(PARK.x, PARK.y);
    }
    answered = answered && done && pieces(await game.board()) === holds + 1;
    if (withTrials >= 3) break;
  }
  check(`a traced SLOW search shows its trial pieces while it scores (${withTrials} of ${looks} looks)`,
        withTrials >= 3);
  check('each traced search answers: one piece of the computer\'s after each move', answered);
}

async function testFirstScreen(game) {
  const plain = firstFrame('first-frame');
  const ms = await load(game, server.url);
  const differ = mismatches(await game.frame(), plain);
  check(`the first screen (at ${ms.toFixed(0)} ms) is the headless first frame pixel for pixel`,
        differ === 0, `${differ} pixels differ`);
}

async function testButtons(game) {
  await game.park();
  await waitForTurn(game, 10000, 'the game waits for the first move');
  // Raised, the face's white outline is at x 347; pressed (sound on), the face is 2 pixels right.
  const raised = async () => (await game.pixels([[347, BUTTON_Y]]))[0] === '255,255,255';
  check('sound is on at the start: SOUND is drawn pressed', !(await raised()));
  await game.click(BUTTONS.SOUND, BUTTON_Y);
  await waitForTurn(game, 10000, 'the game goes on after SOUND');
  check('SOUND off: the button is drawn raised', await raised());
  await game.click(BUTTONS.SOUND, BUTTON_Y);
  await waitForTurn(game, 10000, 'the game goes on after SOUND again');
  check('SOUND on again: the button is drawn pressed', !(await raised()));

  const before = await game.board();
  await game.click(BUTTONS.INFO, BUTTON_Y);
  await waitForTurn(game, 10000, 'INFO: the information page waits for a press');
  const [corner, hole] = await game.pixels([[5, 345], [52, 37]]);
  check('INFO: the page covers the screen in blue', corner === '0,0,170' && hole === '0,0,170');
  await game.click(300, 240);
  await waitForTurn(game, 10000, 'the game screen comes back after the information page');
  check('after INFO the board is as it was', (await game.board()).join() === before.join());
}

async function testWholeGameAndSound(game) {
  await startRecording(game.page);
  const { rows, board } = await playToTheEnd(game);
  ok(`a whole game played: ${rows.length} pieces fell; the board at the end ${board.join('/')}`);
  // Each present puts only what changed, on the frame's canvas and on the picture scaled from it.
  const shown = await game.page.evaluate(() => document.body.getAttribute('data-shows'));
  const apart = await game.pictureMismatches();
  check(`after a game of small puts, the picture shown (${shown}) is the frame scaled, pixel for pixel`,
        shown === 'picture' && apart === 0, `${apart} pixels differ`);
  // The fanfare, then a silence: the context is suspended after a second of it.
  await game.page.waitForTimeout(1500);
  need('the recording ends in half a second of silence', await waitForQuiet(game.page, 500, 15000));
  const { samples: sound, rate, jumps } = await takeRecording(game.page);
  // A loaded machine's audio graph may skip a few frames where nothing sounds (at a resume, say):
  // nothing measured is lost there. Within a tone, or longer than a short skip, it is a gap.
  const SHORT_SKIP = rate / 40;
  const gaps = jumps.filter((j) => !j.silent || j.skipped < 0 || j.skipped > SHORT_SKIP);
  check('the recording has no gap: the speaker rendered every frame of its sound', gaps.length === 0,
        JSON.stringify(jumps));
  if (jumps.length > 0 && gaps.length === 0) {
    console.log(`note: the audio graph skipped frames of silence: ${JSON.stringify(jumps)}`);
  }
  const figures = await game.page.evaluate(() => JSON.stringify(window.dropline.figures));
  console.log(`the page's figures: ${figures}`);
  const raw = join(work, 'sound.raw');
  const rowsFile = join(work, 'rows');
  writeFileSync(raw, sound);
  writeFileSync(rowsFile, rows.map((r) => `${r}\n`).join(''));
  const result = spawnSync('bash', [join(here, 'check_recording.sh'), join(toolsDir, 'tone-analysis'),
                                    raw, String(rate), rowsFile], { encoding: 'utf8' });
  process.stdout.write(result.stdout);
  check(`the page's sound, recorded from its audio graph (${(sound.length / 2 / rate).toFixed(1)} s at ${rate} Hz), ` +
        'holds every drop and the fanfare in pitch and length', result.status === 0, result.stderr);

  consoleLines.length = 0;
  // Held until the program ends: the fanfare may be playing again, and QUIT is taken on the press.
  await game.pressUntil(BUTTONS.QUIT, BUTTON_Y, () => window.dropline.ended, 10000);
  const end = await game.page.evaluate(() => ({
    status: window.dropline.status,
    shows: document.body.getAttribute('data-shows'),
    text: document.getElementById('console').textContent,
    audio: window.dropline.audio.context.state,
  }));
  check('QUIT: the program ends with status 0', end.status === 0, `status ${end.status}`);
  check('QUIT: the closing text shows on the page in place of the picture',
        end.shows === 'console' && end.text.includes(CLOSING_LINE) &&
        end.text.includes('Please send all contributions to:'));
  check('QUIT: the audio context is closed', end.audio === 'closed', end.audio);
}

// The page made wider than 4:3 after the game started: the picture is laid out anew between
// bars, and presses, touches and double-clicks are mapped through it.
async function testBarsTouchAndFullScreen(game) {
  await load(game, server.url);
  await game.page.setViewportSize({ width: 1200, height: 600 });
  await game.page.waitForTimeout(300);
  const inBar = { x: 100, y: 300 };  // left of the 800 x 600 picture, level with the board
  await game.page.mouse.move(inBar.x, inBar.y);
  await game.page.waitForTimeout(300);
  check('no hand is drawn while the mouse is over a bar',
        !(await game.pointerAt(10, Math.round(inBar.y * 350 / 600))));
  const before = await game.board();
  await game.pressAtPage(inBar.x, inBar.y);
  await game.page.waitForTimeout(1500);
  check('a press in a bar is not a press: no piece falls', (await game.board()).join() === before.join());
  await game.park();
  await waitForTurn(game, 5000, 'the hand shows again over the picture');
  await game.click(40, 150);
  await waitForTurn(game, 30000, 'an answer after a click on column 0 of the letterboxed picture');
  check('a click through the letterboxed picture drops a piece on column 0, row 7',
        (await game.board())[7][0] === '1');

  const column = { x: 140, y: 150 };  // column 2
  const at = await game.toPage(column.x, column.y);
  await game.page.touchscreen.tap(at.x, at.y);
  await waitForTurn(game, 30000, 'an answer after a touch on column 2', column);
  check('a touch acts as a click: a piece falls on column 2, row 7', (await game.board())[7][2] === '1');

  const beforeFull = await game.board();
  await game.page.mouse.dblclick(inBar.x, inBar.y);
  const full = await game.page.waitForFunction(() => document.fullscreenElement !== null, null,
                                               { timeout: 5000 }).then(() => true, () => false);
  check('a double-click on a bar asks for full screen', full);
  await game.page.keyboard.press('F11');
  const left = await game.page.waitForFunction(() => document.fullscreenElement === null, null,
                                               { timeout: 5000 }).then(() => true, () => false);
  check('F11 leaves full screen', left);
  await game.page.waitForTimeout(500);
  check('neither the double-click nor F11 reached the game: the board is unchanged',
        (await game.board()).join() === beforeFull.join());
  await game.park();
}

async function testCloseMidGame(game) {
  await game.click(90, 150);  // column 1
  await waitForTurn(game, 30000, 'the game answers before the page is closed');
  consoleLines.length = 0;
  await game.page.close();
  check('closing the page mid-game: the closing text is written', consoleLines.includes(CLOSING_LINE),
        consoleLines.slice(-3).join(' | '));
}

async function testOffline() {
  const game = watch(await context.newPage());
  await load(game, server.url);
  await game.page.evaluate(() => navigator.serviceWorker.ready);
  await context.setOffline(true);
  const ms = await load(game, server.url);
  check(`offline, the page loads from its service worker and shows its first screen (at ${ms.toFixed(0)} ms)`,
        mismatches(await game.frame(), firstFrame('first-frame')) === 0);
  await context.setOffline(false);
  await game.page.close();
}

// ---- the page around the game -----------------------------------------------------------
async function testAccessibility(game) {
  await load(game, server.url);
  const hint = () => game.page.evaluate(() => !document.getElementById('sound-hint').hidden);
  check('before the first press, the page says that sound starts at the first press', await hint());
  const violations = await axeViolations(game.page);
  check('axe-core finds no violation on the page', violations.length === 0, violations.join(' | '));
  const named = await game.page.evaluate(() => {
    const c = document.getElementById('screen');
    return c.getAttribute('role') === 'img' && c.getAttribute('aria-label').startsWith('Dropline') &&
        c.textContent.trim().length > 0;
  });
  check('the picture is an image with a name and a text alternative', named);
  await game.park();
  await waitForTurn(game, 10000, 'the game waits for the first move');
  const before = await game.board();
  await game.click(40, 150);
  await waitForTurn(game, 30000, 'an answer after a click on column 0');
  const landed = landings(before, await game.board());
  const reply = (await game.board())[landed['2']].split('').findIndex((c, x) => c === '2' &&
      before[landed['2']][x] === '.');
  const said = await announcements(game.page);
  check('the live region says the move and the answer', said.join('|') === `You: column 1|Me: column ${reply + 1}`,
        said.join(' | '));
  check('the sound hint is gone once the first press was made', !(await hint()));
  const polite = await game.page.evaluate(() => document.getElementById('announcements').getAttribute('aria-live'));
  check('the live region is polite', polite === 'polite', polite);
}

// Away to a second address of the same server and back. With the back/forward cache, the page
// comes back as it was and plays on; without it, leaving was QUIT and the page starts anew.
async function testBackAndForward(game, cached) {
  const how = cached ? 'with the back/forward cache' : 'without the back/forward cache';
  await load(game, server.url);
  await game.park();
  await waitForTurn(game, 10000, `${how}: the game waits for the first move`);
  await game.click(40, 150);
  await waitForTurn(game, 30000, `${how}: an answer before leaving`);
  const board = await game.board();
  consoleLines.length = 0;
  await game.page.evaluate(() => { window.leftOnce = true; });
  await game.page.goto(`${server.url}manifest.webmanifest`);
  await game.page.waitForTimeout(500);
  const quitWritten = consoleLines.includes(CLOSING_LINE);
  if (cached) {
    const cdp = await game.page.context().newCDPSession(game.page);
    const notCached = [];
    cdp.on('Page.backForwardCacheNotUsed', (e) => notCached.push(JSON.stringify(e.notRestoredExplanations)));
    await cdp.send('Page.enable');
    await game.page.goBack({ waitUntil: 'commit' });
    await game.page.waitForTimeout(500);
    need(`${how}: the page comes back from the cache`,
         await game.page.evaluate(() => window.dropline && window.dropline.runs === 1 &&
                                        window.leftOnce === true), notCached.join(' '));
    check(`${how}: leaving is not QUIT (no closing text)`, !quitWritten);
    const alive = await game.page.waitForFunction(() => window.dropline && !window.dropline.ended, null,
                                                  { timeout: 5000 }).then(() => true, () => false);
    check(`${how}: the page comes back with its program running`, alive);
    await game.park();
    await waitForTurn(game, 10000, `${how}: the game waits for a press again`);
    check(`${how}: the board is as it was left`, (await game.board()).join() === board.join(),
          (await game.board()).join('/'));
    await game.click(90, 150);
    await waitForTurn(game, 30000, `${how}: an answer after a click on column 1`);
    check(`${how}: the game plays on: a piece falls on column 1`, (await game.board())[7][1] === '1');
  } else {
    await game.page.goBack();
    check(`${how}: leaving is QUIT: the closing text is written`, quitWritten, consoleLines.slice(-3).join(' | '));
    await firstFrameShown(game.page);
    check(`${how}: back, the page starts a new game at once`,
          mismatches(await game.frame(), firstFrame('first-frame')) === 0);
  }
}

// After QUIT: the control under the closing text, focused, starts a fresh run in the same page.
async function testPlayAgain(game) {
  // The control takes the focus in a task of its own once the program has ended, which a loaded
  // machine may run a while after the end the test saw.
  await game.page.waitForFunction(() => document.activeElement === document.getElementById('again'),
                                  null, { timeout: 5000 }).catch(() => {});
  const control = await game.page.evaluate(() => {
    const b = document.getElementById('again');
    const a = document.activeElement;
    return { shown: getComputedStyle(b).display !== 'none', focused: a === b, text: b.textContent,
             active: a ? `${a.tagName.toLowerCase()}#${a.id}` : null };
  });
  check('after QUIT a "Play again" control shows under the closing text, focused',
        control.shown && control.focused && control.text === 'Play again', JSON.stringify(control));
  await game.page.keyboard.press('Enter');
  await firstFrameShown(game.page);
  const runs = await game.page.evaluate(() => window.dropline.runs);
  check('"Play again": a second run in the same page, its first screen the headless first frame ' +
        '(a fresh score)', runs === 2 && mismatches(await game.frame(), firstFrame('first-frame')) === 0,
        `run ${runs}`);
  await game.park();
  await waitForTurn(game, 10000, 'the new run waits for the first move');
  await game.click(40, 150);
  await waitForTurn(game, 30000, 'the new run answers a click on column 0');
  check('the new run plays: a piece falls on column 0', (await game.board())[7][0] === '1');
}

async function freshPage(browser, init) {
  const ctx = await browser.newContext({ viewport: { width: 1024, height: 768 } });
  const page = await ctx.newPage();
  page.on('pageerror', (e) => pageErrors.push(e.message));
  if (init) await page.addInitScript(init);
  return { ctx, page, game: new GamePage(page) };
}

// The program's module compiles only once the test lets it (HOLD_COMPILE), so that the page
// can be seen before its first frame.
const HOLD_COMPILE = `(() => {
  const compile = WebAssembly.compile;
  let release;
  const held = new Promise((resolve) => { release = resolve; });
  window.__releaseCompile = release;
  WebAssembly.compile = (bytes) => held.then(() => compile(bytes));
})();`;

// The page as served, with `change` made to its text, for the start's failures.
function servedChanged(change) {
  return async (page) => page.route(server.url, async (route) => {
    const response = await route.fetch();
    await route.fulfill({ response, body: change(await response.text()) });
  });
}

async function testStart(browser) {
  const held = await freshPage(browser, HOLD_COMPILE);
  await held.page.goto(server.url);
  const line = await statusLine(held.page);
  check('until the first frame a loading line shows, white on the game\'s blue',
        line && line.text === 'Loading Dropline…' && line.color === 'rgb(255, 255, 255)' &&
        line.background === 'rgb(0, 0, 170)', JSON.stringify(line));
  await held.page.evaluate(() => window.__releaseCompile());
  await firstFrameShown(held.page);
  check('the loading line is gone once the first frame shows', (await statusLine(held.page)) === null);
  await held.ctx.close();

  const failures = [
    ['a damaged program', servedChanged((text) => text.replace("('\\0asm", "('\\0xsm")),
     server.url, /program in this page is damaged/],
    ['a page cut short', servedChanged((text) => text.slice(0, text.indexOf('window.droplineModule') + 5000)),
     server.url, /page arrived incomplete/],
    ['a page opened from a file', null, pathToFileURL(join(siteDir, 'index.html')).href, /cannot start from a file/],
    ['a browser without WebAssembly', null, server.url, /does not run WebAssembly/, () => { delete window.WebAssembly; }],
  ];
  for (const [what, prepare, address, said, init] of failures) {
    const f = await freshPage(browser, init);
    if (prepare) await prepare(f.page);
    await f.page.goto(address);
    const shown = await f.page.waitForFunction(() => document.body.getAttribute('data-shows') === 'failed',
                                               null, { timeout: 10000 }).then(() => true, () => false);
    const text = (await statusLine(f.page) || {}).text || '';
    check(`${what}: the page says so in one sentence`, shown && said.test(text) &&
          text.split(/[.!?](\s|$)/).filter((x) => x && x.trim()).length === 1, text);
    await f.ctx.close();
  }
  pageErrors.length = 0;  // the failures' own errors (a damaged program) are what they test
}

// Asks the worker's registration to look for a new version: what became of the worker it found
// ('installed', 'redundant' when its install failed), or 'none' within 30 s.
async function updateOutcome(page) {
  return page.evaluate(async () => {
    const reg = await navigator.serviceWorker.getRegistration();
    const outcome = new Promise((resolve) => {
      reg.addEventListener('updatefound', () => {
        const w = reg.installing;
        w.addEventListener('statechange', () => {
          if (w.state === 'installed' || w.state === 'redundant') resolve(w.state);
        });
      });
      setTimeout(() => resolve('none'), 30000);
    });
    await reg.update().catch(() => {});
    return outcome;
  });
}

// What became of each service worker version, as the browser reports it, for a visit that
// does not arrive: "version status/running status" from the last of each change.
async function workerStates(page) {
  const changes = [];
  const cdp = await page.context().newCDPSession(page);
  const started = Date.now();
  cdp.on('ServiceWorker.workerVersionUpdated', ({ versions }) => {
    for (const v of versions) {
      changes.push(`${Date.now() - started} ms: v${v.versionId} ${v.status}/${v.runningStatus}` +
                   ` (${v.controlledClients ? v.controlledClients.length : 0} pages)`);
    }
    changes.splice(0, changes.length - 12);
  });
  await cdp.send('ServiceWorker.enable');
  return changes;
}

// How long a returning player is away from the site between two visits.
const AWAY_MS = 1000;

// A returning player and a new version: the host caches its files for an hour, as many do.
async function testUpdates(browser) {
  const dir = join(work, 'deployed');
  deploy(siteDir, dir);
  const host = await serveSite(dir, { maxAge: 3600 });
  const { ctx, page, game } = await freshPage(browser);
  const workers = await workerStates(page);
  try {
    // A visit: the player leaves the site (no page of it open) and comes back a moment later.
    // Chromium swaps a waiting worker in once no page uses the old one, stopping the old one
    // first; a return within a tenth of a second of leaving, that stop still under way, was seen
    // to wait on the swap for over 30 s (3 in 9 tries; none in 14 with a second away).
    const visit = async () => {
      await page.goto('about:blank');
      await page.waitForTimeout(AWAY_MS);
      await page.goto(host.url).catch((e) => {
        throw new Error(`${e.message.split('\n')[0]}; the workers meanwhile: ${workers.join(', ')}`);
      });
      await firstFrameShown(page);
    };
    await visit();
    await page.evaluate(() => navigator.serviceWorker.ready);
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, { timeout: 10000 });
    deploySecondVersion(dir, { pageToo: false });
    check('a deployment half done (the new worker, the old page) is refused: the new worker never installs',
          (await updateOutcome(page)) === 'redundant');
    await visit();
    const halfKept = await cacheDiffers(page, dir);
    check('meanwhile the old version plays, its set kept whole',
          !(await isSecondVersion(page)) && halfKept.caches.length === 1 && halfKept.differ.length === 0,
          JSON.stringify(halfKept));
    deploySecondVersion(dir);
    await visit();
    check('the visit after the deployment still plays the version it found in place',
          !(await isSecondVersion(page)));
    let waiting = false;
    for (let tries = 0; tries < 100 && !waiting; tries++) {
      waiting = await page.evaluate(() => navigator.serviceWorker.getRegistration()
                                         .then((reg) => !!reg && reg.waiting !== null));
      if (!waiting) await page.waitForTimeout(200);
    }
    check('meanwhile the new version arrived whole and waits', waiting);
    await page.reload();
    await firstFrameShown(page);
    check('a reload meanwhile keeps the version in play (it is never cut off)', !(await isSecondVersion(page)));
    await visit();
    check('the next visit plays the new version', (await isSecondVersion(page)));
    const kept = await cacheDiffers(page, dir);
    check('the service worker keeps one set, every file of the new version',
          kept.caches.length === 1 && kept.differ.length === 0 && kept.files >= 8, JSON.stringify(kept));
    await ctx.setOffline(true);
    await visit();
    check('offline, the new version plays from the service worker', (await isSecondVersion(page)) &&
          mismatches(await game.frame(), firstFrame('first-frame')) === 0);
    await ctx.setOffline(false);
  } finally {
    await ctx.close();
    await host.stop();
  }
}

async function browserProcessesLeft() {
  const found = spawnSync('pgrep', ['-f', profile], { encoding: 'utf8' });
  return found.stdout.trim();
}

try {
  const game = watch(context.pages()[0] || await context.newPage());
  await testTraceAndLeaving(game);
  await testTracedSearch(game);
  await testFirstScreen(game);
  await testButtons(game);
  await testWholeGameAndSound(game);
  await testPlayAgain(game);
  await testOffline();
  const second = watch(await context.newPage());
  await testBarsTouchAndFullScreen(second);
  await testCloseMidGame(second);
  await testKeyboardGame(watch(await context.newPage()));
  const a11y = watch(await context.newPage());
  await testAccessibility(a11y);
  await testBackAndForward(a11y, false);
  await a11y.page.close();
  // A browser of its own with the back/forward cache on (playwright turns it off by default).
  const cachingBrowser = await chromium.launch({
    ...CHROMIUM,
    ignoreDefaultArgs: ['--disable-back-forward-cache'],
  });
  try {
    const cachedPage = await freshPage(cachingBrowser);
    cachedPage.page.on('console', (m) => consoleLines.push(m.text()));
    await testBackAndForward(cachedPage.game, true);
    await cachedPage.ctx.close();
    await testStart(cachingBrowser);
    await testUpdates(cachingBrowser);
  } finally {
    await cachingBrowser.close();
  }
  check('no error on the page', pageErrors.length === 0, pageErrors.join(' | '));
} catch (e) {
  if (!(e instanceof Fatal)) {
    console.log(`FAIL: ${e.stack || e}`);
    tally.failures++;
  }
} finally {
  await context.close().catch(() => {});
  await server.stop();
  const left = await browserProcessesLeft();
  check('nothing is left running: no browser process, the server stopped',
        left === '' && server.pid && spawnSync('kill', ['-0', String(server.pid)]).status !== 0, left);
  rmSync(work, { recursive: true, force: true });
}
const seconds = ((Date.now() - started) / 1000).toFixed(1);
console.log(tally.failures === 0 ? `all checks passed in ${seconds} s` : `${tally.failures} check(s) failed in ${seconds} s`);
process.exit(tally.failures === 0 ? 0 : 1);
