// A static host as players meet one: the files of a folder over HTTP on a free port of
// 127.0.0.1, compressed with gzip when the browser accepts it (pages, scripts, modules and
// manifests; not the pictures), with ETag and Last-Modified answered by 304 Not Modified, and,
// with a max-age, Cache-Control: max-age as many hosts send. It prints "port N" once it listens.
// Usage: node static_host.mjs FOLDER [MAX_AGE_SECONDS]
import { createServer } from 'node:http';
import { readFile, stat } from 'node:fs/promises';
import { extname, join, normalize, sep } from 'node:path';
import { gzipSync } from 'node:zlib';

const [folder, maxAge] = process.argv.slice(2);
const root = normalize(folder) + sep;
const TYPES = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.mjs': 'text/javascript',
  '.wasm': 'application/wasm', '.webmanifest': 'application/manifest+json',
  '.json': 'application/json', '.png': 'image/png',
};
const COMPRESSED = new Set(['.html', '.js', '.mjs', '.wasm', '.webmanifest', '.json']);

function fileOf(url) {
  let path = decodeURIComponent(new URL(url, 'http://host').pathname);
  if (path.endsWith('/')) path += 'index.html';
  const file = normalize(join(root, path));
  return file.startsWith(root) ? file : null;
}

async function answer(request, response) {
  const file = fileOf(request.url);
  const info = file && await stat(file).catch(() => null);
  if (!info || !info.isFile() || (request.method !== 'GET' && request.method !== 'HEAD')) {
    response.writeHead(info ? 405 : 404).end();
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
  if (maxAge) headers['Cache-Control'] = `max-age=${maxAge}`;
  const since = request.headers['if-modified-since'];
  const fresh = request.headers['if-none-match'] !== undefined
    ? request.headers['if-none-match'] === etag
    : since !== undefined && Math.floor(info.mtimeMs / 1000) <= Date.parse(since) / 1000;
  if (fresh) {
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
server.listen(0, '127.0.0.1', () => console.log(`port ${server.address().port}`));
process.on('SIGTERM', () => process.exit(0));
