// What the machine takes from the page while its sound is recorded: the main thread of the
// busiest renderer this test's browser runs (the page's: the game runs there) is sampled with
// the host's steal by tests/support/sample_machine.py, as the desktop test samples Xvfb.
import { spawn } from 'node:child_process';
import { readdirSync, readFileSync } from 'node:fs';
import { join } from 'node:path';

function stat(pid) {
  try {
    const after = readFileSync(`/proc/${pid}/stat`, 'utf8').split(')').pop().trim().split(' ');
    return { parent: Number(after[1]), cpuTicks: Number(after[11]) + Number(after[12]) };
  } catch {
    return null;
  }
}

function isRenderer(pid) {
  try {
    // Chromium rewrites the names of its processes: the arguments may be one string.
    return readFileSync(`/proc/${pid}/cmdline`, 'utf8').includes('--type=renderer');
  } catch {
    return false;
  }
}

// The renderer among the descendants of this process that has used the most processor time.
export function busiestRenderer() {
  const parents = new Map();
  const ticks = new Map();
  for (const name of readdirSync('/proc')) {
    if (!/^\d+$/.test(name)) continue;
    const s = stat(name);
    if (s) parents.set(Number(name), s.parent), ticks.set(Number(name), s.cpuTicks);
  }
  const ours = (pid) => {
    for (let p = pid; p > 1; p = parents.get(p) ?? 0) if (p === process.pid) return true;
    return false;
  };
  let best = 0;
  for (const pid of parents.keys()) {
    if (pid !== process.pid && ours(pid) && isRenderer(pid) &&
        (best === 0 || ticks.get(pid) > ticks.get(best))) best = pid;
  }
  return best;
}

// Starts sampling the thread into OUT; returns a function that stops it (and waits for that).
export function startSampling(here, tid, out) {
  const child = spawn('python3', [join(here, '..', 'support', 'sample_machine.py'), String(tid), out],
                      { stdio: 'ignore' });
  return () => new Promise((resolve) => {
    if (child.exitCode !== null) return resolve();
    child.on('exit', () => resolve());
    child.kill();
  });
}
