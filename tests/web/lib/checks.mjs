// The browser tests' checks: each prints "ok:" or "FAIL:" with what it checks, and the failures
// are counted for the test's exit status. need() is a check the rest of a test cannot go on
// without: it throws Fatal, which the test catches to report and end.
export class Fatal extends Error {}

export const tally = { failures: 0 };

export function check(what, good, detail = '') {
  console.log(good ? `ok:   ${what}` : `FAIL: ${what}${detail ? ` (${detail})` : ''}`);
  if (!good) tally.failures++;
  return good;
}

export function need(what, good, detail = '') {
  if (!check(what, good, detail)) throw new Fatal(what);
}
