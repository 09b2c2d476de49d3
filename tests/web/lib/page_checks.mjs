// The page around the game, checked as web players meet it: its start and its failures, the
// back/forward cache, a new version that arrives, the way back into play after QUIT, and what
// assistive technology sees (axe-core, the live region, the sound hint).
import { createHash } from 'node:crypto';
import { cpSync, readFileSync, readdirSync, rmSync, utimesSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';

export const AXE = new URL('../node_modules/axe-core/axe.min.js', import.meta.url).pathname;

// axe-core's violations on the page, as "rule: n nodes" lines.
export async function axeViolations(page) {
  await page.addScriptTag({ path: AXE });
  const found = await page.evaluate(() => window.axe.run(document).then((r) => r.violations));
  return found.map((v) => `${v.id}: ${v.nodes.length} nodes`);
}

// The lines in the live region, oldest first.
export async function announcements(page) {
  return page.evaluate(() => [...document.querySelectorAll('#announcements p')].map((p) => p.textContent));
}

// The page's start line as it shows: its text and its colours, or null while hidden.
export async function statusLine(page) {
  return page.evaluate(() => {
    const s = document.getElementById('status');
    if (getComputedStyle(s).display === 'none') return null;
    const c = getComputedStyle(s);
    return { text: s.textContent, color: c.color, background: c.backgroundColor };
  });
}

const sha256 = (data) => createHash('sha256').update(data).digest('hex');

// A copy of the site in `dir`, dated an hour ago: the host tells its files' age by their times
// (whole seconds), so a later deployment must be later than that.
export function deploy(siteDir, dir) {
  rmSync(dir, { recursive: true, force: true });
  cpSync(siteDir, dir, { recursive: true });
  const hourAgo = new Date(Date.now() - 3600 * 1000);
  for (const name of readdirSync(dir)) utimesSync(join(dir, name), hourAgo, hourAgo);
}

// The site's next version, in place: the page changed (a mark in it), and its worker rewritten as
// the build would write it (the page's digest and the cache's name). Without pageToo, only the
// worker: a deployment half done, whose new worker names a page the host does not serve yet.
export function deploySecondVersion(dir, { pageToo = true } = {}) {
  const mark = '<meta name="deployed" content="the second version">';
  const page = join(dir, 'index.html');
  const before = readFileSync(page);
  const after = Buffer.from(before.toString('utf8').replace('</head>', `${mark}\n</head>`));
  if (pageToo) writeFileSync(page, after);
  const worker = join(dir, 'service-worker.js');
  const text = readFileSync(worker, 'utf8')
      .replaceAll(sha256(before), sha256(after))
      .replace(/const CACHE = 'dropline-[0-9a-f]+';/, `const CACHE = 'dropline-${sha256(after).slice(0, 16)}';`);
  writeFileSync(worker, text);
}

// True when the page shown is the second version.
export async function isSecondVersion(page) {
  return page.evaluate(() => document.querySelector('meta[name=deployed]') !== null);
}

// Each file the active worker keeps, against the file deployed in `dir`: the names that differ.
export async function cacheDiffers(page, dir) {
  const kept = await page.evaluate(async () => {
    const names = await caches.keys();
    const out = {};
    for (const name of names) {
      const cache = await caches.open(name);
      for (const request of await cache.keys()) {
        const body = new Uint8Array(await (await cache.match(request)).arrayBuffer());
        const digest = await crypto.subtle.digest('SHA-256', body);
        out[`${name} ${new URL(request.url).pathname}`] =
            [...new Uint8Array(digest)].map((b) => b.toString(16).padStart(2, '0')).join('');
      }
    }
    return out;
  });
  const differ = [];
  const caches = new Set();
  for (const [key, digest] of Object.entries(kept)) {
    const [cache, path] = key.split(' ');
    caches.add(cache);
    const file = path.endsWith('/') ? 'index.html' : path.slice(path.lastIndexOf('/') + 1);
    if (sha256(readFileSync(join(dir, file))) !== digest) differ.push(path);
  }
  return { differ, caches: [...caches], files: Object.keys(kept).length };
}
