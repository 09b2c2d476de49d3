// The console: the program's text goes into #console, which the page shows in place of the
// picture once the program has closed its screen, and, line by line, to the browser's console.
mergeInto(LibraryManager.library, {
  $WebConsole: {
    line: '',
  },

  web_console_write__deps: ['$WebConsole'],
  web_console_write: function(text, length) {
    var s = UTF8ToString(text, length);
    var out = document.getElementById('console');
    if (out) out.textContent += s;
    var lines = (WebConsole.line + s).split('\n');
    WebConsole.line = lines.pop();
    lines.forEach(function(l) { console.log(l); });
  },
});
