// The speaker: an audio context at 48 kHz with one node, the speaker's worklet
// (dropline-speaker.js), which runs the speaker's own WebAssembly module (dropline-speaker.wasm)
// to render the square wave. The context is made once the first screen shows. Browsers start a
// context only after a press: it is made suspended and started at the page's first press or
// key. After a second of silence it is suspended, so an idle page does no audio work, and the
// next tone resumes it.
mergeInto(LibraryManager.library, {
  $WebAudio: {
    RATE: 48000,
    SUSPEND_AFTER_MS: 1000,
    HIDDEN_PAGE_MS: 500,
    wanted: false,   // opened: the context is made, or about to be
    context: null,
    node: null,
    pending: [],     // changes made before the node was ready
    unlocked: false,
    suspendTimer: 0,

    make: function() {
      try {
        return new AudioContext({sampleRate: WebAudio.RATE, latencyHint: 'interactive'});
      } catch (e) {
        try {
          return new AudioContext();
        } catch (e2) {
          return null;
        }
      }
    },

    // The first press or key of the page starts the context.
    unlock: function() {
      var c = WebAudio.context;
      if (WebAudio.unlocked || !c) return;
      WebAudio.unlocked = true;
      if (c.state == 'suspended') c.resume().catch(function() {});
      WebAudio.suspendLater();
    },

    suspendLater: function() {
      clearTimeout(WebAudio.suspendTimer);
      WebAudio.suspendTimer = setTimeout(function() {
        var c = WebAudio.context;
        if (c && c.state == 'running') c.suspend().catch(function() {});
      }, WebAudio.SUSPEND_AFTER_MS);
    },

    start: function() {
      if (!WebAudio.wanted || WebAudio.context) return;
      var context = WebAudio.make();
      if (!context || !context.audioWorklet) {
        WebAudio.wanted = false;
        return;
      }
      WebAudio.context = context;
      WebAudio.unlocked = false;
      WebPage.onGesture.push(WebAudio.unlock);
      var activation = navigator.userActivation;
      if (activation && activation.hasBeenActive) WebAudio.unlock();
      var wasm = fetch('dropline-speaker.wasm').then(function(r) {
        if (!r.ok) throw new Error('dropline-speaker.wasm: ' + r.status);
        return r.arrayBuffer();
      });
      Promise.all([wasm, context.audioWorklet.addModule('dropline-speaker.js')])
          .then(function(got) { WebAudio.connect(context, got[0]); })
          .catch(function(e) { console.warn('Dropline plays without sound: ' + e); });
    },

    connect: function(context, wasm) {
      if (WebAudio.context !== context) return;
      var node = new AudioWorkletNode(context, 'dropline-speaker', {
        numberOfInputs: 0,
        numberOfOutputs: 1,
        outputChannelCount: [1],
        processorOptions: {wasm: wasm},
      });
      node.connect(context.destination);
      WebAudio.node = node;
      WebAudio.pending.forEach(function(change) { node.port.postMessage(change); });
      WebAudio.pending = [];
      window['dropline']['audio'] = {'context': context, 'speaker': node};
    },
  },

  // The context is made once the first frame has been painted (its making can take a few
  // milliseconds the first screen need not wait for), or at once when a tone needs it first.
  web_audio_open__deps: ['$WebAudio', '$WebPage'],
  web_audio_open: function() {
    if (WebAudio.wanted || typeof AudioWorkletNode == 'undefined') return;
    WebAudio.wanted = true;
    var start = function() { WebAudio.start(); };
    requestAnimationFrame(function() { setTimeout(start, 0); });
    setTimeout(start, WebAudio.HIDDEN_PAGE_MS);  // a hidden page paints no frame
  },

  web_audio_close__deps: ['$WebAudio'],
  web_audio_close: function() {
    var c = WebAudio.context;
    clearTimeout(WebAudio.suspendTimer);
    WebAudio.wanted = false;
    WebAudio.context = null;
    WebAudio.node = null;
    WebAudio.pending = [];
    if (c) c.close().catch(function() {});
  },

  web_audio_rate__deps: ['$WebAudio'],
  web_audio_rate: function() {
    WebAudio.start();
    return WebAudio.context ? WebAudio.context.sampleRate : 0;
  },

  web_audio_frame__deps: ['$WebAudio'],
  web_audio_frame: function() {
    var c = WebAudio.context;
    return c ? Math.round(c.currentTime * c.sampleRate) : -1;
  },

  web_audio_change__deps: ['$WebAudio'],
  web_audio_change: function(frame, hz) {
    var a = WebAudio;
    var c = a.context;
    if (!c) return;
    if (hz > 0) {
      clearTimeout(a.suspendTimer);
      if (a.unlocked && c.state == 'suspended') c.resume().catch(function() {});
    } else {
      a.suspendLater();
    }
    if (a.node) {
      a.node.port.postMessage([frame, hz]);
    } else if (a.pending.length < 256) {
      a.pending.push([frame, hz]);
    }
  },
});
