// The download for web-game portals (scripts/package-web), checked as a portal takes it and a
// player meets it there:
//  - the zip holds index.html at its root, every file of the site, at most 1,000 files, each
//    path under 240 characters, none absolute or climbing out of the folder;
//  - the page names its companions by relative addresses, as do the manifest and the worker;
//  - unpacked under a sub-path of a static host, the page plays a whole game there, and every
//    address it asks for lies under that sub-path and is served;
//  - its service worker's scope is the sub-path, and once loaded the page plays offline there.
// Usage: node portal_zip_test.mjs SITE_DIR
import { execFileSync } from 'node:child_process';
import { mkdirSync, mkdtempSync, readFileSync, readdirSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

import { CHROMIUM } from './lib/chromium.mjs';
import { GamePage, leftmostOpen } from './lib/game_page.mjs';
import { serveSite } from './lib/site_server.mjs';
import { Fatal, check, need, tally } from './lib/checks.mjs';

const root = resolve(dirname(fileURLToPath(import.meta.url)), '../..');
const [siteDir] = process.argv.slice(2);
if (!siteDir) {
  console.error('usage: node portal_zip_test.mjs SITE_DIR');
  process.exit(2);
}
const { chromium } = await import('playwright-core');

const SUB_PATH = 'portal/games/1234/dropline/';
const work = mkdtempSync(join(tmpdir(), 'dropline-portal-'));


// ---- the zip ----------------------------------------------------------------------------------
function makeZip() {
  const said = execFileSync(join(root, 'scripts/package-web'), ['--site', siteDir, '--out', work],
                            { encoding: 'utf8' });
  const zip = said.trim().split(':')[0];
  const lists = readFileSync(join(root, 'CMakeLists.txt'), 'utf8');
  const name = `dropline-${/^project\(dropline VERSION ([0-9.]+)/m.exec(lists)[1]}-web.zip`;
  need(`the zip is named for the version: ${name}`, zip === join(work, name), zip);
  return zip;
}

function checkEntries(zip) {
  const names = execFileSync('unzip', ['-Z1', zip], { encoding: 'utf8' }).split('\n').filter(Boolean);
  check('index.html is at the root of the zip', names.includes('index.html'), names.join(' '));
  const missing = readdirSync(siteDir).filter((f) => !names.includes(f));
  check('the zip holds every file of the site', missing.length === 0, `missing ${missing.join(' ')}`);
  check(`within the portals' limits: ${names.length} files (at most 1,000), the longest path ` +
        `${Math.max(...names.map((n) => n.length))} characters (under 240)`,
        names.length <= 1000 && names.every((n) => n.length < 240));
  const outside = names.filter((n) => n.startsWith('/') || n.split('/').includes('..'));
  check('no path in the zip is absolute or climbs out of its folder', outside.length === 0, outside.join(' '));
}

// Every address the page's markup, its manifest and its worker's list name, which must all be
// relative to the page's own folder.
function checkAddresses(dir) {
  const page = readFileSync(join(dir, 'index.html'), 'utf8');
  const manifest = JSON.parse(readFileSync(join(dir, 'manifest.webmanifest'), 'utf8'));
  const worker = readFileSync(join(dir, 'service-worker.js'), 'utf8');
  const addresses = [
    ...[...page.matchAll(/\s(?:src|href)="([^"]*)"/g)].map((m) => m[1]),
    manifest.start_url, manifest.scope, ...manifest.icons.map((i) => i.src),
    ...[...worker.matchAll(/\['([^']*)', '[0-9a-f]{64}'\]/g)].map((m) => m[1]),
  ];
  const absolute = addresses.filter((a) => /^(\/|[a-z]+:)/i.test(a));
  check(`the ${addresses.length} addresses of the page, its manifest and its worker are relative`,
        addresses.length >= 10 && absolute.length === 0, absolute.join(' '));
}

// ---- the page under a sub-path ----------------------------------------------------------------
async function firstFrameShown(page) {
  await page.waitForFunction(() => window.dropline && window.dropline.figures['first-frame-ms'], null,
                             { timeout: 60000 });
}

// The leftmost open column each turn, to the result: the board at the end.
async function playWholeGame(game) {
  await game.park();
  need('the game waits for the first move', await game.waitForPress(20000));
  for (let turn = 0; turn < 40; turn++) {
    const column = leftmostOpen(await game.board());
    if (column < 0) need('an open column while no result is shown', false);
    await game.click(50 * column + 40, 150);
    if (!(await game.waitForPress(60000))) need(`an answer to a click on column ${column}`, false);
    if (await game.bannerShown()) return (await game.board()).join('/');
  }
  need('the game ends within 40 turns', false);
}

async function testUnderSubPath(browser, url) {
  const context = await browser.newContext({ viewport: { width: 1024, height: 768 } });
  const page = await context.newPage();
  const asked = [], refused = [], errors = [];
  page.on('request', (r) => asked.push(r.url()));
  page.on('response', (r) => { if (r.status() >= 400) refused.push(`${r.status()} ${r.url()}`); });
  page.on('pageerror', (e) => errors.push(e.message));
  try {
    await page.goto(url);
    await firstFrameShown(page);
    // A page that plays (no ?replay=) loads the recording program it carries, nothing more.
    const replaying = asked.filter((a) => a.includes('dropline-replay'));
    check('the page asks for no replaying program before its first frame', replaying.length === 0,
          replaying.join(' '));
    const board = await playWholeGame(new GamePage(page));
    console.log(`ok:   a whole game played under /${SUB_PATH}, to its result: ${board}`);
    const scope = await page.evaluate(() => Promise.race([
      navigator.serviceWorker.ready.then((r) => r.scope),
      new Promise((resolve) => setTimeout(() => resolve('none within 20 s'), 20000))]));
    check('the service worker\'s scope is the sub-path', scope === url, scope);
    const outside = asked.filter((a) => !a.startsWith(url));
    check(`every one of the ${asked.length} addresses the page asked for lies under the sub-path`,
          asked.length > 0 && outside.length === 0, outside.join(' '));
    check('every address the page asked for was served', refused.length === 0, refused.join(' | '));
    await context.setOffline(true);
    await page.reload();
    await firstFrameShown(page);
    const again = new GamePage(page);
    await again.park();
    check('offline, the page starts again under the sub-path from its service worker',
          await again.waitForPress(20000));
    check('no error on the page', errors.length === 0, errors.join(' | '));
  } finally {
    await context.close();
  }
}

const started = Date.now();
let server, browser;
try {
  const zip = makeZip();
  checkEntries(zip);
  const unpacked = join(work, 'host', SUB_PATH);
  mkdirSync(unpacked, { recursive: true });
  execFileSync('unzip', ['-q', zip, '-d', unpacked]);
  checkAddresses(unpacked);
  server = await serveSite(join(work, 'host'));
  browser = await chromium.launch(CHROMIUM);
  await testUnderSubPath(browser, `${server.url}${SUB_PATH}`);
} catch (e) {
  if (!(e instanceof Fatal)) check(`no fault: ${e.stack || e}`, false);
} finally {
  if (browser) await browser.close();
  if (server) await server.stop();
  rmSync(work, { recursive: true, force: true });
}
const seconds = ((Date.now() - started) / 1000).toFixed(1);
console.log(tally.failures === 0 ? `all checks passed in ${seconds} s` : `${tally.failures} check(s) failed in ${seconds} s`);
process.exit(tally.failures === 0 ? 0 : 1);
