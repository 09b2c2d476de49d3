// The site served as a static host would (scripts/lib/static_host.mjs, a process of its own):
// compressed, answering conditional requests, on a free port of 127.0.0.1, stopped (and waited
// for) by stop(). With maxAge, every response says Cache-Control: max-age, as many hosts do,
// so that the browser's HTTP cache keeps the files for that long.
import { spawn } from 'node:child_process';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

const HOST = join(dirname(fileURLToPath(import.meta.url)), '../../../scripts/lib/static_host.mjs');

export async function serveSite(siteDir, { maxAge } = {}) {
  const server = spawn(process.execPath, [HOST, siteDir, ...(maxAge ? [String(maxAge)] : [])], {
    stdio: ['ignore', 'pipe', 'pipe'],
  });
  const exited = new Promise((resolve) => server.once('exit', resolve));
  const port = await new Promise((resolve, reject) => {
    const timer = setTimeout(() => reject(new Error('the static host did not start within 10 s')), 10000);
    let said = '';
    server.stdout.on('data', (chunk) => {
      said += chunk;
      const m = /port (\d+)/.exec(said);
      if (m) {
        clearTimeout(timer);
        resolve(Number(m[1]));
      }
    });
    server.once('exit', (code) => reject(new Error(`the static host ended with ${code}: ${said}`)));
  });
  server.stderr.resume();
  return {
    url: `http://127.0.0.1:${port}/`,
    pid: server.pid,
    async stop() {
      if (server.exitCode === null) server.kill('SIGTERM');
      await exited;
    },
  };
}
