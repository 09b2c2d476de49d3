// Runs before the program: its command line comes from the page's address (#D turns the
// search trace on, as a first argument beginning with D does on the desktop), and the page's
// figures and state are kept in window.dropline for the curious and for the browser test.
var Module = typeof Module != 'undefined' ? Module : {};
(function() {
  var hash = decodeURIComponent(location.hash.slice(1));
  Module['arguments'] = hash ? [hash] : [];
  Module['thisProgram'] = 'dropline';
  window['dropline'] = {
    'figures': {},   // the page's own figures (web_figure), for the curious and the tests
    'audio': null,   // {context, speaker} once the speaker is playing
    'ended': false,  // the program has finished
    'status': null,  // and its exit status
  };
  Module['onExit'] = function(status) {
    window['dropline']['ended'] = true;
    window['dropline']['status'] = status;
  };
})();
