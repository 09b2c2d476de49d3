// The speaker's audio worklet: each render quantum asks the speaker's WebAssembly module
// (audio/speaker_module.cpp, handed over as bytes) for the samples from the current frame on. Tone
// changes arrive as [frame, hz].
class DroplineSpeaker extends AudioWorkletProcessor {
  constructor(options) {
    super();
    const module = new WebAssembly.Module(options.processorOptions.wasm);
    this.speaker = new WebAssembly.Instance(module, {}).exports;
    if (this.speaker._initialize) this.speaker._initialize();
    this.speaker.speaker_start(sampleRate);
    this.port.onmessage = (e) => this.speaker.speaker_change(e.data[0], e.data[1]);
  }

  process(inputs, outputs) {
    const out = outputs[0][0];
    const at = this.speaker.speaker_render(currentFrame, out.length);
    const samples = new Int16Array(this.speaker.memory.buffer, at, out.length);
    for (let i = 0; i < out.length; i++) out[i] = samples[i] / 32768;
    return true;
  }
}

registerProcessor('dropline-speaker', DroplineSpeaker);
