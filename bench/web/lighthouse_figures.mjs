// Lighthouse's four scores for the page (performance, accessibility, best practices, SEO) on
// its desktop and mobile presets, the page served as run-web.sh serves it (compressed, with
// validators and Cache-Control: no-cache), each preset's figures the median of a few runs in a
// fresh headless Chromium (Debian's), with the metrics behind the performance score and every
// audit that cost a category points. The mobile preset simulates a mid-range phone on a slow
// 4G network (CPU x 4, 150 ms and 1.6 Mbit/s), the desktop one a fast machine on a fast line.
// Not a test: nothing here passes or fails on a figure.
// Usage: node bench/web/lighthouse_figures.mjs [BUILD_DIR]   (default build/web, a browser build;
// LIGHTHOUSE_RUNS=N runs each preset N times, 3 by default)
import { readFileSync } from 'node:fs';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

import { serveSite } from '../../tests/web/lib/site_server.mjs';

const root = resolve(dirname(fileURLToPath(import.meta.url)), '../..');
const modules = join(root, 'tests/web/node_modules');
const CATEGORIES = [['performance', 'performance'], ['accessibility', 'accessibility'],
                    ['best-practices', 'best practices'], ['seo', 'SEO']];
const METRICS = [['first-contentful-paint', 'FCP'], ['largest-contentful-paint', 'LCP'],
                 ['total-blocking-time', 'TBT'], ['cumulative-layout-shift', 'CLS'],
                 ['speed-index', 'SI']];

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

// One Lighthouse run of `url` with `config` in a Chromium of its own: the report's object.
async function runOnce(lighthouse, launcher, url, config) {
  const chrome = await launcher.launch({
    chromePath: process.env.CHROME_PATH || '/usr/bin/chromium',
    chromeFlags: ['--headless=new', '--disable-gpu', '--no-first-run', '--disable-sync',
                  '--disable-background-networking', '--disable-component-update',
                  ...(process.getuid && process.getuid() === 0 ? ['--no-sandbox'] : [])],
  });
  try {
    const { lhr } = await lighthouse(url, { port: chrome.port, output: 'json', logLevel: 'error' }, config);
    if (lhr.runtimeError) throw new Error(`lighthouse: ${lhr.runtimeError.code}: ${lhr.runtimeError.message}`);
    return lhr;
  } finally {
    await chrome.kill();
  }
}

// The audits that cost a category points in any of the reports: "category: title (what each
// run measured)".
function losses(reports) {
  const lost = new Map();
  for (const lhr of reports) {
    for (const [id, name] of CATEGORIES) {
      for (const ref of lhr.categories[id].auditRefs) {
        const audit = lhr.audits[ref.id];
        if (ref.weight === 0 || audit.score === null || audit.score === 1) continue;
        const key = `${name}: ${audit.title}`;
        if (!lost.has(key)) lost.set(key, []);
        lost.get(key).push(`${audit.score.toFixed(2)}${audit.displayValue ? ` at ${audit.displayValue}` : ''}`);
      }
    }
  }
  return [...lost].map(([key, runs]) => `${key} (score ${runs.join(', ')})`);
}

// The figures' lines for one preset, from `runs` runs.
async function presetFigures(lighthouse, launcher, url, preset, config, runs) {
  const reports = [];
  for (let i = 0; i < runs; i++) reports.push(await runOnce(lighthouse, launcher, url, config));
  const scores = CATEGORIES.map(([id, name]) =>
    `${name} ${median(reports.map((r) => Math.round(100 * r.categories[id].score)))}`);
  const metrics = METRICS.map(([id, name]) => {
    const v = median(reports.map((r) => r.audits[id].numericValue));
    return id === 'cumulative-layout-shift' ? `${name} ${v.toFixed(3)}` : `${name} ${v.toFixed(0)} ms`;
  });
  const spread = reports.map((r) => Math.round(100 * r.categories.performance.score)).join(', ');
  const lines = [`lighthouse ${preset}: ${scores.join(', ')} (median of ${runs}; target at least 95 each)`,
                 `  ${metrics.join(', ')}; performance over the runs ${spread}`];
  for (const l of losses(reports)) lines.push(`  lost points: ${l}`);
  return lines;
}

// Lighthouse's figures for the site in `site`, on both presets: lines to print.
export async function lighthouseFigures(site, runs = 3) {
  const { default: lighthouse, desktopConfig } = await import(join(modules, 'lighthouse/core/index.js'));
  const launcher = await import(join(modules, 'chrome-launcher/dist/index.js'));
  const server = await serveSite(site, { maxAge: 'no-cache' });
  try {
    const { version } = JSON.parse(readFileSync(join(modules, 'lighthouse/package.json'), 'utf8'));
    const lines = [`lighthouse ${version} against ${process.env.CHROME_PATH || '/usr/bin/chromium'}, ` +
                   'the page served compressed with Cache-Control: no-cache'];
    lines.push(...await presetFigures(lighthouse, launcher, server.url, 'desktop', desktopConfig, runs));
    lines.push(...await presetFigures(lighthouse, launcher, server.url, 'mobile', undefined, runs));
    return lines;
  } finally {
    await server.stop();
  }
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const build = resolve(process.argv[2] || join(root, 'build/web'));
  const runs = Number(process.env.LIGHTHOUSE_RUNS || 3);
  for (const line of await lighthouseFigures(join(build, 'site'), runs)) console.log(line);
}
