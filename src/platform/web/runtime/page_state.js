// Runs before the program: its command line comes from the page (#D turns the search trace on,
// as a first argument beginning with D does on the desktop), and the page's figures and state
// are kept in window.dropline for the curious and for the browser test. Each run of the program
// (the page's start, "Play again") begins with a fresh window.dropline.
//
// Every run is recorded as it is played, into one of the program's files in memory
// (runtime/files.js), which the page can save once the run has ended
// (window.dropline.recording()). A run the page was given to replay (Module.droplineReplay: the
// file's name and bytes, and whether to play it at once) is put there first and played in place
// of a game. What the program writes to standard error (a replay's verdict, a file it refused)
// shows on the page after its console text and goes to the browser's console.
//
// Leaving the page: a page that may come back (pagehide with persisted: the browser keeps it in
// its back/forward cache) is not closing, and the game goes on where it was when it is shown
// again; only a page that really goes away is a quit request. This listener is added before the
// page's own (input/events.js), so a persisted pagehide never reaches those.
var Module = typeof Module != 'undefined' ? Module : {};
(function() {
  var RECORDING = 'dropline.run';
  var replay = Module['droplineReplay'] || null;
  var hash = decodeURIComponent(location.hash.slice(1));
  if (replay) {
    Module['arguments'] = ['--replay', replay['name']].concat(replay['fast'] ? ['--fast'] : []);
  } else {
    Module['arguments'] = ['--record', RECORDING].concat(hash ? [hash] : []);
  }
  Module['thisProgram'] = 'dropline';
  Module['preRun'] = [function() {
    if (replay) WebFiles.put(replay['name'], replay['bytes']);
  }];
  Module['printErr'] = function(line) {
    var out = document.getElementById('console');
    if (out) out.textContent += line + '\n';
    console.log(line);
  };
  var state = window['dropline'] = {
    'figures': {},     // the page's own figures (web_figure), for the curious and the tests
    'audio': null,     // {context, speaker} once the speaker is playing
    'ended': false,    // the program has finished
    'status': null,    // and its exit status
    'closing': false,  // the page is really going away
    'runs': ((window['dropline'] && window['dropline']['runs']) || 0) + 1,
    // The recorded run's bytes once the program has ended, else null.
    'recording': function() {
      return replay || !state['ended'] ? null : WebFiles.get(RECORDING);
    },
  };
  var then = Module['onExit'];
  Module['onExit'] = function(status) {
    state['ended'] = true;
    state['status'] = status;
    if (then) then(status);
  };
  var keep = function(e) {
    if (state['ended']) {
      window.removeEventListener('pagehide', keep, true);
    } else if (e.persisted) {
      e.stopImmediatePropagation();
    } else {
      state['closing'] = true;
    }
  };
  window.addEventListener('pagehide', keep, true);
})();
