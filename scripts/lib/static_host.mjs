// A static host as players meet one: the files of a folder over HTTP on 127.0.0.1 only,
// compressed with gzip when the browser accepts it (pages, scripts, modules and manifests; not
// the pictures), with ETag and Last-Modified answered by 304 Not Modified, a folder's address
// without its final slash sent on to the address with it, and, with a cache policy,
// Cache-Control as hosts send it: a number of seconds is "max-age=N", anything else is sent as
// it is ("no-cache"). It listens on a free port, or on --port N, and prints "port N" once it
// listens; it serves until it is stopped (SIGTERM, or Ctrl+C).
// Usage: node static_host.mjs FOLDER [CACHE_POLICY] [--port N]
import { createServer } from 'node:http';
import { readFile, stat } from 'node:fs/promises';
import { extname, join, normalize, sep } from 'node:path';
import { gzipSync } from 'node:zlib';

const args = process.argv.slice(2);
const portAt = args.indexOf('--port');
const port = portAt >= 0 ? Number(args.splice(portAt, 2)[1]) : 0;
const [folder, policy] = args;
if (!folder || !Number.isInteger(port) || port < 0 || port > 65535) {
  console.error('usage: node static_host.mjs FOLDER [CACHE_POLICY] [--port N]');
  process.exit(2);
}
const root = normalize(folder) + sep;
const cacheControl = !policy ? null : /^\d+$/.test(policy) ? `max-age=${policy}` : policy;
const TYPES = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.mjs': 'text/javascript',
  '.wasm': 'application/wasm', '.webmanifest': 'application/manifest+json',
  '.json': 'application/json', '.png': 'image/png', '.txt': 'text/plain; charset=utf-8',
};
const COMPRESSED = new Set(['.html', '.js', '.mjs', '.wasm', '.webmanifest', '.json', '.txt']);

// The file an address names (a folder's index.html), or null outside the folder.
function fileOf(pathname) {
  const path = decodeURIComponent(pathname);
  const file = normalize(join(root, path.endsWith('/') ? `${path}index.html` : path));
  return file.startsWith(root) ? file : null;
}

function fresh(request, info, etag) {
  const since = request.headers['if-modified-since'];
  if (request.headers['if-none-match'] !== undefined) return request.headers['if-none-match'] === etag;
  return since !== undefined && Math.floor(info.mtimeMs / 1000) <= Date.parse(since) / 1000;
}

async function answer(request, response) {
  const url = new URL(request.url, 'http://host');
  const file = fileOf(url.pathname);
  const info = file && await stat(file).catch(() => null);
  if (info && info.isDirectory() && !url.pathname.endsWith('/')) {
    response.writeHead(301, { Location: `${url.pathname}/${url.search}` }).end();
    return;
  }
  if (!info || !info.isFile() || (request.method !== 'GET' && request.method !== 'HEAD')) {
    response.writeHead(info && info.isFile() ? 405 : 404).end();
    return;
  }
  const type = extname(file);
  const gzip = COMPRESSED.has(type) && /\bgzip\b/.test(request.headers['accept-encoding'] || '');
  const etag = `"${info.mtimeMs.toString(16)}-${info.size.toString(16)}${gzip ? '-gz' : ''}"`;
  const headers = {
    'Content-Type': TYPES[type] || 'application/octet-stream',
    'Last-Modified': info.mtime.toUTCString(),
    ETag: etag,
    Vary: 'Accept-Encoding',
  };
  if (cacheControl) headers['Cache-Control'] = cacheControl;
  if (fresh(request, info, etag)) {
    response.writeHead(304, headers).end();
    return;
  }
  let body = await readFile(file);
  if (gzip) {
    body = gzipSync(body, { level: 9 });
    headers['Content-Encoding'] = 'gzip';
  }
  headers['Content-Length'] = body.length;
  response.writeHead(200, headers);
  response.end(request.method === 'HEAD' ? undefined : body);
}

const server = createServer((request, response) => {
  answer(request, response).catch(() => response.writeHead(500).end());
});
server.on('error', (e) => {
  console.error(`static host: ${e.code === 'EADDRINUSE' ? `port ${port} is in use` : e.message}`);
  process.exit(1);
});
server.listen(port, '127.0.0.1', () => console.log(`port ${server.address().port}`));
process.on('SIGTERM', () => process.exit(0));
