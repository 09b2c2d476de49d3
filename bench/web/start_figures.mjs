// The time from a page's navigation to its first complete screen, fresh (no HTTP cache, no
// service worker) and again (the HTTP cache, or the game's service worker), quiet and under
// Chrome's CPU x 4 with a slow 4G network (through its DevTools protocol), for the game's page
// and, side by side, an empty page that only draws a 640 x 350 canvas.
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

import { serveSite } from '../../tests/web/lib/site_server.mjs';

// Chrome DevTools' "Slow 4G": 150 ms of latency, 1.6 Mbit/s down and 750 kbit/s up, as its
// presets apply them (latency x 3.75, throughput x 0.9).
export const SLOW_4G = { offline: false, latency: 150 * 3.75, downloadThroughput: 1.6e6 * 0.9 / 8,
                  uploadThroughput: 750e3 * 0.9 / 8 };
export const CPU_SLOWDOWN = 4;

// The empty page: a canvas the size of the game's, drawn once, its time kept as the game keeps
// its first frame's.
const EMPTY_PAGE = `<!doctype html><html lang="en"><head><meta charset="utf-8">
<title>empty</title></head><body style="margin:0;background:#000">
<canvas id="c" width="640" height="350"></canvas><script>
const g = document.getElementById('c').getContext('2d');
g.fillStyle = '#0000aa'; g.fillRect(0, 0, 640, 350);
window.dropline = { figures: { 'first-frame-ms': performance.now() } };
</script></body></html>`;

async function firstScreenMs(page, url) {
  await page.goto(url);
  await page.waitForFunction(() => window.dropline && window.dropline.figures['first-frame-ms'], null,
                             { timeout: 60000 });
  return page.evaluate(() => window.dropline.figures['first-frame-ms']);
}

export async function forget(cdp, origin) {
  await cdp.send('Network.clearBrowserCache');
  await cdp.send('Storage.clearDataForOrigin', { origin, storageTypes: 'all' });
}

export const median = (v) => [...v].sort((a, b) => a - b)[Math.floor(v.length / 2)];
const spread = (v) => `${median(v).toFixed(0)} ms (${Math.min(...v).toFixed(0)} to ${Math.max(...v).toFixed(0)})`;

// One line a case: the median of `runs` loads, fresh and again.
async function measure(context, url, runs, throttled, withWorker) {
  const page = await context.newPage();
  const cdp = await context.newCDPSession(page);
  await cdp.send('Network.enable');
  const origin = new URL(url).origin;
  const fresh = [], again = [];
  for (let i = 0; i < runs; i++) {
    await page.goto('about:blank');
    await forget(cdp, origin);
    await cdp.send('Network.emulateNetworkConditions',
                   throttled ? SLOW_4G : { offline: false, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });
    await cdp.send('Emulation.setCPUThrottlingRate', { rate: throttled ? CPU_SLOWDOWN : 1 });
    fresh.push(await firstScreenMs(page, url));
    if (withWorker) {
      await page.evaluate(() => navigator.serviceWorker.ready);
      await page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, { timeout: 60000 });
    }
    await page.goto('about:blank');
    again.push(await firstScreenMs(page, url));
  }
  await cdp.detach();
  await page.close();
  return { fresh, again };
}

export async function startFigures(context, site, runs = 5) {
  const work = mkdtempSync(join(tmpdir(), 'dropline-empty-'));
  writeFileSync(join(work, 'index.html'), EMPTY_PAGE);
  const game = await serveSite(site);
  const empty = await serveSite(work);
  const lines = [];
  try {
    for (const throttled of [false, true]) {
      const how = throttled ? `CPU x ${CPU_SLOWDOWN} + slow 4G` : 'quiet';
      const g = await measure(context, game.url, runs, throttled, true);
      const e = await measure(context, empty.url, runs, throttled, false);
      lines.push(`first complete screen, ${how}, median of ${runs}: the game fresh ${spread(g.fresh)}, ` +
                 `from its service worker ${spread(g.again)}; the empty canvas page fresh ${spread(e.fresh)}, ` +
                 `again ${spread(e.again)}; the game fresh / the empty page fresh ` +
                 `${(median(g.fresh) / median(e.fresh)).toFixed(2)}` +
                 (throttled ? ' (target at most 1.5)' : ''));
    }
  } finally {
    await game.stop();
    await empty.stop();
    rmSync(work, { recursive: true, force: true });
  }
  return lines;
}
