// Writes the site's page: the page's template with the program put in its place, so that the
// whole program arrives with the page in one response (one round trip, compressed as hosts
// compress pages). The module's bytes become a JavaScript string of the characters U+0000 to
// U+00FF, which compresses nearly as well as the bytes themselves (base64 would add a quarter).
// Usage: node site_page.mjs TEMPLATE PROGRAM.js PROGRAM.wasm OUT.html
import { readFileSync, writeFileSync } from 'node:fs';
import { pathToFileURL } from 'node:url';

const PLACE = '<!-- the program -->';

// A string literal between single quotes that holds each byte as one character. Escaped: what
// would end the literal or the line, what the page's parser would change (a NUL, a carriage
// return) and '<', so that no "</script" can appear.
export function byteString(bytes) {
  let out = "'";
  for (let i = 0; i < bytes.length; i++) {
    const b = bytes[i];
    if (b === 0) out += bytes[i + 1] >= 0x30 && bytes[i + 1] <= 0x39 ? '\\x00' : '\\0';
    else if (b === 0x0a) out += '\\n';
    else if (b === 0x0d) out += '\\r';
    else if (b === 0x27) out += "\\'";
    else if (b === 0x5c) out += '\\\\';
    else if (b === 0x3c) out += '\\x3c';
    else out += String.fromCharCode(b);
  }
  return out + "'";
}

// The module compiled as soon as its bytes have arrived, while the rest of the page comes.
function moduleScript(wasm) {
  return '<script>\n' +
         '// The program\'s module, one character a byte, compiled at once.\n' +
         'window.droplineModule = typeof WebAssembly == \'object\' ? (function(s) {\n' +
         '  var bytes = new Uint8Array(s.length);\n' +
         '  for (var i = 0; i < s.length; i++) bytes[i] = s.charCodeAt(i);\n' +
         '  return WebAssembly.compile(bytes);\n' +
         `})(${byteString(wasm)}) : null;\n` +
         '</script>';
}

function main([template, js, wasm, out]) {
  const page = readFileSync(template, 'utf8');
  if (page.split(PLACE).length !== 2) throw new Error(`${template}: no single "${PLACE}"`);
  const glue = readFileSync(js, 'utf8');
  if (/<\/script/i.test(glue)) throw new Error(`${js} holds "</script"`);
  const program = `${moduleScript(readFileSync(wasm))}\n<script>\n${glue}\n</script>`;
  writeFileSync(out, page.replace(PLACE, () => program));
}

if (process.argv[1] && import.meta.url === pathToFileURL(process.argv[1]).href) {
  main(process.argv.slice(2));
}
