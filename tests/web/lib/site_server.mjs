// The site served as any static host would: Python's http.server on a free port of 127.0.0.1,
// stopped (and waited for) by stop(). With maxAge, every response says Cache-Control: max-age,
// as many hosts do, so that the browser's HTTP cache keeps the files for that long.
import { spawn } from 'node:child_process';

const WITH_MAX_AGE = `
import functools, http.server, sys
class Handler(http.server.SimpleHTTPRequestHandler):
    def end_headers(self):
        self.send_header('Cache-Control', 'max-age=' + sys.argv[1])
        super().end_headers()
http.server.test(HandlerClass=functools.partial(Handler, directory='.'), port=0, bind='127.0.0.1')
`;

export async function serveSite(siteDir, { maxAge } = {}) {
  const args = maxAge ? ['-u', '-c', WITH_MAX_AGE, String(maxAge)]
                      : ['-u', '-m', 'http.server', '0', '--bind', '127.0.0.1'];
  const server = spawn('python3', args, {
    cwd: siteDir,
    stdio: ['ignore', 'pipe', 'pipe'],
  });
  const exited = new Promise((resolve) => server.once('exit', resolve));
  const port = await new Promise((resolve, reject) => {
    const timer = setTimeout(() => reject(new Error('http.server did not start within 10 s')), 10000);
    let said = '';
    server.stdout.on('data', (chunk) => {
      said += chunk;
      const m = /port (\d+)/.exec(said);
      if (m) {
        clearTimeout(timer);
        resolve(Number(m[1]));
      }
    });
    server.once('exit', (code) => reject(new Error(`http.server ended with ${code}: ${said}`)));
  });
  server.stderr.resume();  // its request log
  return {
    url: `http://127.0.0.1:${port}/`,
    pid: server.pid,
    async stop() {
      if (server.exitCode === null) server.kill('SIGTERM');
      await exited;
    },
  };
}
