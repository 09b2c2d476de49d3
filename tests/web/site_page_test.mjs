// The page's program string: every byte, and the bytes a page's parser or a string literal would
// change or end on, come back as they were, and nothing in the literal can end its script.
import { byteString } from '../../cmake/site_page.mjs';

let failures = 0;
function check(what, good) {
  console.log(`${good ? 'ok:  ' : 'FAIL:'} ${what}`);
  if (!good) failures++;
}

const cases = [
  ['every byte once', Uint8Array.from({ length: 256 }, (_, i) => i)],
  ['a NUL before digits, as in "\\0" then "1"', Uint8Array.of(0, 0x31, 0, 0x39, 0, 0x30, 0)],
  ['"</script>" and "<!--"', new TextEncoder().encode('</script><!--<script>')],
  ['line ends, quotes and backslashes', Uint8Array.of(13, 10, 13, 0x27, 0x5c, 0x5c, 0x27, 10)],
  ['the module header', Uint8Array.of(0, 0x61, 0x73, 0x6d, 1, 0, 0, 0)],
];
for (const [what, bytes] of cases) {
  const literal = byteString(bytes);
  const back = new Function(`return ${literal};`)();
  const same = back.length === bytes.length && [...bytes].every((b, i) => back.charCodeAt(i) === b);
  check(`${what}: each byte comes back`, same);
  check(`${what}: no NUL, carriage return, line feed or "<" in the literal`, !/[\0\r\n<]/.test(literal));
}
process.exit(failures === 0 ? 0 : 1);
