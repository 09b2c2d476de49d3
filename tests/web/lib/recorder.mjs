// A tap on the page's audio graph: a worklet of the test's own, fed by the speaker's node, hands
// every block the speaker renders back to the page, where the test collects it as 16-bit
// samples (the speaker's levels are exact in both).
// It hands the samples over in batches, so that the page's own work is little disturbed, and
// with the frame of each batch, so that a gap would show.
const TAP = `
class Tap extends AudioWorkletProcessor {
  constructor() {
    super();
    this.batch = new Float32Array(128 * 64);
    this.used = 0;
    this.first = 0;
    this.port.onmessage = () => this.flush();
  }
  flush() {
    this.port.postMessage([this.first, this.batch.slice(0, this.used)]);
    this.first += this.used;
    this.used = 0;
  }
  process(inputs) {
    const block = inputs[0][0];
    if (!block) return true;
    if (this.used === 0) this.first = currentFrame;
    if (this.first + this.used !== currentFrame) this.flush(), this.first = currentFrame;
    this.batch.set(block, this.used);
    this.used += block.length;
    if (this.used + 128 > this.batch.length) this.flush();
    return true;
  }
}
registerProcessor('test-tap', Tap);`;

export async function startRecording(page) {
  await page.waitForFunction(() => window.dropline && window.dropline.audio, null, { timeout: 15000 });
  await page.evaluate(async (code) => {
    const { context, speaker } = window.dropline.audio;
    const url = URL.createObjectURL(new Blob([code], { type: 'text/javascript' }));
    await context.audioWorklet.addModule(url);
    const tap = new AudioWorkletNode(context, 'test-tap', {
      numberOfInputs: 1, numberOfOutputs: 1, outputChannelCount: [1],
    });
    window.testRecording = { blocks: [], frames: [], rate: context.sampleRate };
    tap.port.onmessage = (e) => {
      window.testRecording.frames.push(e.data[0]);
      window.testRecording.blocks.push(e.data[1]);
      if (window.testRecording.flushed) window.testRecording.flushed();
    };
    window.testRecording.tap = tap;
    speaker.connect(tap);
    tap.connect(context.destination);  // its output is silent; connected, the tap is pulled
  }, TAP);
}

// Waits until the recording has ended in at least quietMs of silence (the fanfare the program
// now and then plays after a game is not cut off); false if it does not within timeoutMs.
export async function waitForQuiet(page, quietMs, timeoutMs) {
  const end = Date.now() + timeoutMs;
  while (Date.now() < end) {
    const quiet = await page.evaluate(() => {
      const { blocks, rate } = window.testRecording;
      let zeros = 0;
      for (let b = blocks.length - 1; b >= 0; b--) {
        const block = blocks[b];
        let i = block.length - 1;
        while (i >= 0 && block[i] === 0) i--;
        zeros += block.length - 1 - i;
        if (i >= 0) break;
      }
      return zeros * 1000 / rate;
    });
    if (quiet >= quietMs) return true;
    await page.waitForTimeout(100);
  }
  return false;
}

// The samples so far, as raw signed 16-bit little-endian mono, the sample rate, and the jumps
// in the frames the tap saw.
export async function takeRecording(page) {
  await page.evaluate(() => new Promise((resolve) => {
    window.testRecording.flushed = () => {
      window.testRecording.flushed = null;
      resolve();
    };
    window.testRecording.tap.port.postMessage('flush');
  }));
  const got = await page.evaluate(() => {
    const { blocks, frames, rate } = window.testRecording;
    window.testRecording.blocks = [];
    window.testRecording.frames = [];
    // Each place where the frames the tap saw do not follow on: the frames skipped, and whether
    // the speaker was silent on both sides of it.
    const jumps = [];
    for (let i = 1; i < frames.length; i++) {
      const before = blocks[i - 1];
      const end = frames[i - 1] + before.length;
      if (frames[i] !== end) {
        jumps.push({ at: end, skipped: frames[i] - end,
                     silent: before[before.length - 1] === 0 && blocks[i][0] === 0 });
      }
    }
    let n = 0;
    for (const b of blocks) n += b.length;
    const bytes = new Uint8Array(2 * n);
    const view = new DataView(bytes.buffer);
    let at = 0;
    for (const b of blocks) {
      for (const v of b) {
        view.setInt16(at, Math.max(-32768, Math.min(32767, Math.round(v * 32768))), true);
        at += 2;
      }
    }
    let s = '';
    for (let i = 0; i < bytes.length; i += 0x8000) {
      s += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
    }
    return { base64: btoa(s), rate, jumps };
  });
  return { samples: Buffer.from(got.base64, 'base64'), rate: got.rate, jumps: got.jumps };
}
