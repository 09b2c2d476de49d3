// Debian's Chromium, headless, as every browser test of the page starts it: no GPU, no QUIC, and
// none of the browser's own traffic (first-run pages, component updates, sync).
export const CHROMIUM = {
  executablePath: '/usr/bin/chromium',
  headless: true,
  args: ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run',
         '--disable-background-networking', '--disable-component-update', '--disable-sync'],
};
