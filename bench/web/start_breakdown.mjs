// Where the game page's time to its first complete screen goes, fresh (no HTTP cache, no service
// worker), quiet and under CPU x 4 + slow 4G: the page's response, its parse up to the program's
// module (whose bytes are turned back from their string there), the module's compile, its
// instantiation, and the program's main up to the first frame. The marks come from the page's
// navigation timing and from WebAssembly.compile and WebAssembly.instantiate, wrapped before the
// page runs; each row is the median over the loads, in ms from the navigation's start.
import { serveSite } from '../../tests/web/lib/site_server.mjs';
import { CPU_SLOWDOWN, SLOW_4G, forget, median } from './start_figures.mjs';

// Runs in the page before its own scripts: each mark is the first time it happens.
const MARKS = `(() => {
  const marks = window.__startMarks = {};
  const mark = (name) => { if (!(name in marks)) marks[name] = performance.now(); };
  const wrap = (name) => {
    const real = WebAssembly[name];
    WebAssembly[name] = function(...args) {
      mark(name + ' called');
      return real.apply(this, args).then((r) => { mark(name + 'd'); return r; });
    };
  };
  if (typeof WebAssembly == 'object') { wrap('compile'); wrap('instantiate'); }
  document.addEventListener('DOMContentLoaded', () => mark('DOMContentLoaded'));
})();`;

// One load's marks, first frame included.
async function marksOf(page, url) {
  await page.goto(url);
  await page.waitForFunction(() => window.dropline && window.dropline.figures['first-frame-ms'], null,
                             { timeout: 60000 });
  return page.evaluate(() => {
    const n = performance.getEntriesByType('navigation')[0];
    const m = window.__startMarks;
    return {
      'response begins': n.responseStart,
      'response ends': n.responseEnd,
      'compile called (the page parsed up to the module, its bytes decoded)': m['compile called'],
      'module compiled': m.compiled,
      'instantiate called': m['instantiate called'],
      'module instantiated (main begins)': m.instantiated,
      'DOMContentLoaded': m.DOMContentLoaded,
      'first frame': window.dropline.figures['first-frame-ms'],
    };
  });
}

async function breakdown(context, url, runs, throttled) {
  const page = await context.newPage();
  await page.addInitScript(MARKS);
  const cdp = await context.newCDPSession(page);
  await cdp.send('Network.enable');
  const loads = [];
  for (let i = 0; i < runs; i++) {
    await page.goto('about:blank');
    await forget(cdp, new URL(url).origin);
    await cdp.send('Network.emulateNetworkConditions',
                   throttled ? SLOW_4G : { offline: false, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });
    await cdp.send('Emulation.setCPUThrottlingRate', { rate: throttled ? CPU_SLOWDOWN : 1 });
    loads.push(await marksOf(page, url));
    // No service worker may answer the next load.
    await page.evaluate(async () => {
      for (const r of await navigator.serviceWorker.getRegistrations()) await r.unregister();
    });
  }
  await cdp.detach();
  await page.close();
  const rows = Object.keys(loads[0]).map((name) => {
    const values = loads.map((l) => l[name]).filter((v) => typeof v == 'number');
    return [name, values.length ? median(values) : null];
  });
  return rows.sort((a, b) => (a[1] ?? Infinity) - (b[1] ?? Infinity));
}

export async function startBreakdown(context, site, runs = 7) {
  const game = await serveSite(site);
  const lines = [];
  try {
    for (const throttled of [false, true]) {
      const how = throttled ? `CPU x ${CPU_SLOWDOWN} + slow 4G` : 'quiet';
      lines.push(`the game's first screen, fresh, ${how}, median of ${runs} loads (ms from navigation, in order; + since the row before):`);
      let before = 0;
      for (const [name, at] of await breakdown(context, game.url, runs, throttled)) {
        if (at === null) {
          lines.push(`  ${name}: not reached`);
          continue;
        }
        lines.push(`  ${name}: ${at.toFixed(1)} (+${(at - before).toFixed(1)})`);
        before = at;
      }
    }
  } finally {
    await game.stop();
  }
  return lines;
}
