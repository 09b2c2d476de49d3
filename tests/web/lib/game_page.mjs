// The game's page as a player sees it: the frame read back from the canvas (#screen holds it
// at 640 x 350, as the program put it), the board and the hand pointer told from its pixels,
// and clicks aimed at frame pixels through the rectangle the picture is shown in.
// The board's and the buttons' places are those the desktop tests use (tests/scripts/lib).
export const PARK = { x: 560, y: 200 };  // where the mouse rests between clicks
export const BUTTON_Y = 340;
export const BUTTONS = { QUIT: 610, RESTART: 550, INFO: 500, SLOW: 460, FAST: 417, SOUND: 370 };

const RED = '170,0,0', BLACK = '0,0,0', HOLE = '85,85,255', WHITE = '255,255,255',
      BLUE = '0,0,170';

export class GamePage {
  constructor(page) {
    this.page = page;
  }

  // "r,g,b" of each frame pixel [x, y]; only the rectangle around them is read, so that the
  // test's looks at the page cost the page little.
  async pixels(points) {
    return this.page.evaluate((pts) => {
      const xs = pts.map((p) => p[0]), ys = pts.map((p) => p[1]);
      const left = Math.min(...xs), top = Math.min(...ys);
      const w = Math.max(...xs) - left + 1, h = Math.max(...ys) - top + 1;
      const d = document.getElementById('screen').getContext('2d').getImageData(left, top, w, h).data;
      return pts.map(([x, y]) => {
        const i = ((y - top) * w + (x - left)) * 4;
        return `${d[i]},${d[i + 1]},${d[i + 2]}`;
      });
    }, points);
  }

  // The whole frame as RGB bytes, row by row.
  async frame() {
    const text = await this.page.evaluate(() => {
      const d = document.getElementById('screen').getContext('2d').getImageData(0, 0, 640, 350).data;
      let s = '';
      for (let i = 0; i < d.length; i += 4) s += String.fromCharCode(d[i], d[i + 1], d[i + 2]);
      return btoa(s);
    });
    return Buffer.from(text, 'base64');
  }

  // Where the picture shown is the frame scaled up sharply (#picture, a whole factor k), the
  // frame pixels whose k x k square there holds another colour at its centre; 0 when the frame
  // is shown as it is.
  async pictureMismatches() {
    return this.page.evaluate(() => {
      const shown = document.body.getAttribute('data-shows');
      const picture = document.getElementById('picture');
      if (shown !== 'picture') return 0;
      const k = picture.width / 640;
      const p = picture.getContext('2d').getImageData(0, 0, picture.width, picture.height).data;
      const f = document.getElementById('screen').getContext('2d').getImageData(0, 0, 640, 350).data;
      let differ = 0;
      for (let y = 0; y < 350; y++) {
        for (let x = 0; x < 640; x++) {
          const i = 4 * (640 * y + x);
          const j = 4 * (picture.width * (k * y + (k >> 1)) + k * x + (k >> 1));
          if (p[j] !== f[i] || p[j + 1] !== f[i + 1] || p[j + 2] !== f[i + 2]) differ++;
        }
      }
      return differ;
    });
  }

  // 8 lines of 8: '.' a hole, '1' the player's piece, '2' the computer's, '?' anything else;
  // each cell told by two pixels right of its centre (50c + 40, 33r + 37), clear of the crown.
  async board() {
    const points = [];
    for (let r = 0; r < 8; r++) {
      for (let c = 0; c < 8; c++) points.push([50 * c + 52, 33 * r + 37], [50 * c + 53, 33 * r + 37]);
    }
    const p = await this.pixels(points);
    const rows = [];
    for (let r = 0; r < 8; r++) {
      let row = '';
      for (let c = 0; c < 8; c++) {
        const a = p[2 * (8 * r + c)], b = p[2 * (8 * r + c) + 1];
        if (a === RED && b === RED) row += '1';
        else if (a === BLACK && b === BLACK) row += '2';
        else if (a === HOLE || b === HOLE) row += '.';
        else row += '?';
      }
      rows.push(row);
    }
    return rows;
  }

  // The hand pointer's hot spot at (x, y): white, with the fingertip's black outline two rows up.
  async pointerAt(x, y) {
    const [spot, tip] = await this.pixels([[x, y], [x, y - 2]]);
    return spot === WHITE && tip === BLACK;
  }

  // Result banner: anything but background blue around its centre (528, 127).
  async bannerShown() {
    const points = [];
    for (let y = 107; y < 147; y += 4) for (let x = 438; x < 618; x += 6) points.push([x, y]);
    const p = await this.pixels(points);
    return p.filter((c) => c !== BLUE).length > points.length / 20;
  }

  // The page position of the centre of frame pixel (x, y), through the visible canvas.
  async toPage(x, y) {
    const box = await this.page.evaluate(() => {
      const shown = document.body.getAttribute('data-shows');
      const r = document.getElementById(shown === 'screen' ? 'screen' : 'picture').getBoundingClientRect();
      return { left: r.left, top: r.top, width: r.width, height: r.height };
    });
    return { x: box.left + (x + 0.5) * box.width / 640, y: box.top + (y + 0.5) * box.height / 350 };
  }

  async pressAtPage(x, y, holdMs = 60) {
    await this.page.mouse.move(x, y);
    await this.page.mouse.down();
    await this.page.waitForTimeout(holdMs);
    await this.page.mouse.up();
  }

  async park() {
    const p = await this.toPage(PARK.x, PARK.y);
    await this.page.mouse.move(p.x, p.y);
  }

  // A press on frame pixel (x, y) held until `done` (a function of the page) is true or the time
  // runs out, then released: for a press the game takes while it is down, which a press of a
  // fixed length can miss when the game is busy for all of it.
  async pressUntil(x, y, done, timeoutMs) {
    const p = await this.toPage(x, y);
    await this.page.mouse.move(p.x, p.y);
    await this.page.mouse.down();
    try {
      await this.page.waitForFunction(done, null, { timeout: timeoutMs });
    } finally {
      await this.page.mouse.up();
    }
  }

  // A click on frame pixel (x, y), then the mouse parked.
  async click(x, y, holdMs) {
    const p = await this.toPage(x, y);
    await this.pressAtPage(p.x, p.y, holdMs);
    await this.park();
  }

  // Waits until the game waits for a press: its hand pointer shows where the mouse is.
  async waitForPress(timeoutMs, at = PARK) {
    const end = Date.now() + timeoutMs;
    while (Date.now() < end) {
      if (await this.pointerAt(at.x, at.y)) return true;
      await this.page.waitForTimeout(50);
    }
    return false;
  }
}

// The leftmost column whose top cell is a hole, or -1.
export function leftmostOpen(board) {
  return board[0].indexOf('.');
}

// The rows the pieces of each colour landed on between two boards: {1: row, 2: row}.
export function landings(before, after) {
  const rows = {};
  for (let r = 0; r < 8; r++) {
    for (let c = 0; c < 8; c++) {
      if (before[r][c] === '.' && after[r][c] !== '.') rows[after[r][c]] = r;
    }
  }
  return rows;
}
