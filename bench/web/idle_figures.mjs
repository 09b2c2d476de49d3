// What a page costs while it waits for a press, side by side with about:blank in the same
// browser: the page's own wake-ups (its timers and animation frames that fired, counted by a
// script the bench adds to every page), and the CPU time and wake-ups (voluntary context
// switches) of all the browser's threads, from /proc.
//
// Headless Chromium keeps every page visible, so "hidden" is the page told it is hidden (its
// visibilityState and a visibilitychange event): the figure shows what the page itself does
// then; the browser's own throttling of hidden pages comes on top of it.
import { readFileSync, readdirSync } from 'node:fs';

// Counts the page's timers and animation frames as they fire; hides or shows the page.
export const COUNT_WAKEUPS = `(() => {
  const fired = { n: 0 };
  window.__wakeups = fired;
  const wrap = (name) => {
    const original = window[name];
    window[name] = function(callback, ...rest) {
      if (typeof callback !== 'function') return original.call(this, callback, ...rest);
      return original.call(this, function(...a) { fired.n++; return callback.apply(this, a); }, ...rest);
    };
  };
  wrap('setTimeout');
  wrap('setInterval');
  wrap('requestAnimationFrame');
  let hidden = false;
  Object.defineProperty(document, 'visibilityState', { get: () => (hidden ? 'hidden' : 'visible') });
  Object.defineProperty(document, 'hidden', { get: () => hidden });
  window.__setHidden = (h) => {
    hidden = h;
    document.dispatchEvent(new Event('visibilitychange'));
  };
})();`;

// CPU nanoseconds and voluntary context switches of every thread of the browser's processes.
function browserThreads(profile) {
  let ns = 0, switches = 0;
  for (const pid of readdirSync('/proc').filter((p) => /^\d+$/.test(p))) {
    try {
      if (!readFileSync(`/proc/${pid}/cmdline`, 'latin1').includes(profile)) continue;
      for (const tid of readdirSync(`/proc/${pid}/task`)) {
        ns += Number(readFileSync(`/proc/${pid}/task/${tid}/schedstat`, 'latin1').split(' ')[0]);
        const status = readFileSync(`/proc/${pid}/task/${tid}/status`, 'latin1');
        switches += Number(/voluntary_ctxt_switches:\s+(\d+)/.exec(status)[1]);
      }
    } catch (e) {
      // the process or thread ended meanwhile
    }
  }
  return { ns, switches };
}

// { cpu: % of a core, wakeups: the browser's a second, own: the page's own a second }.
export async function idleCost(page, profile, seconds) {
  await page.waitForTimeout(2000);  // settled
  const own0 = await page.evaluate(() => (window.__wakeups ? window.__wakeups.n : 0));
  const t0 = browserThreads(profile);
  const start = process.hrtime.bigint();
  await new Promise((r) => setTimeout(r, seconds * 1000));
  const t1 = browserThreads(profile);
  const own1 = await page.evaluate(() => (window.__wakeups ? window.__wakeups.n : 0));
  const s = Number(process.hrtime.bigint() - start) / 1e9;
  return { cpu: (100 * (t1.ns - t0.ns)) / 1e9 / s, wakeups: (t1.switches - t0.switches) / s,
           own: (own1 - own0) / s };
}

const median = (v) => [...v].sort((a, b) => a - b)[Math.floor(v.length / 2)];

// The medians of a few measures of each case, taken in turn so that the machine's other work
// weighs on all alike. cases: [name, async function that sets the page up].
export async function idleFigures(page, profile, cases, seconds = 10, rounds = 3) {
  const results = cases.map(() => []);
  for (let round = 0; round < rounds; round++) {
    for (let i = 0; i < cases.length; i++) {
      await cases[i][1]();
      results[i].push(await idleCost(page, profile, seconds));
    }
  }
  return cases.map(([name], i) => {
    const r = results[i];
    return { name, cpu: median(r.map((x) => x.cpu)), wakeups: median(r.map((x) => x.wakeups)),
             own: median(r.map((x) => x.own)) };
  });
}

export function idleLine(f, base) {
  const d = f.cpu - base.cpu;
  return `${f.name}: the page's own wake-ups ${f.own.toFixed(2)} a second; the browser's threads ` +
         `${f.cpu.toFixed(3)} % of a core (${d >= 0 ? '+' : ''}${d.toFixed(3)} beside about:blank), ` +
         `${f.wakeups.toFixed(1)} wake-ups a second (about:blank ${base.wakeups.toFixed(1)})`;
}
