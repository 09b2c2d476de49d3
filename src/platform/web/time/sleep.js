// The program's sleep: it gives the page its turn until a timer ends it (none when ms < 0), or
// at once when a press, a key or a change of size comes (if asked) or the page closes. A sleep
// that input ends (a poll's, waiting for a press) sets no timer while the page is hidden: no
// press can come and nothing it would show is seen, so the page rests until it shows again. Through Asyncify the
// program's stack is put aside meanwhile and taken up again where it slept.
mergeInto(LibraryManager.library, {
  web_sleep__deps: ['$WebPage', '$callUserCallback'],
  web_sleep: function(ms, wakeOnInput) {
    Asyncify.handleSleep(function(wakeUp) {
      // A closing page is not left to its timers: the program runs on to its end now.
      if (WebPage.closing) {
        wakeUp();
        return;
      }
      var sleeper = {onInput: wakeOnInput != 0};
      var untimed = ms < 0 || (wakeOnInput && document.hidden);
      var timer = untimed ? null : setTimeout(function() { sleeper.wake(); }, ms);
      sleeper.wake = function() {
        if (WebPage.sleeper !== sleeper) return;
        WebPage.sleeper = null;
        if (timer !== null) clearTimeout(timer);
        callUserCallback(wakeUp);
      };
      WebPage.sleeper = sleeper;
    });
  },
});
