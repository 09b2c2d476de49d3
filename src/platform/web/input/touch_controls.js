// The page's row of large buttons for a touch screen (#controls in the page, each button with
// data-button: its place in the game's button row, 0 the leftmost). A tap on one takes the
// keyboard's road: the keys that steer the hand (platform/common/keyboard_hand.h) are queued as
// if typed, so the program sees only the hand moved to that button and a press there at the
// tap's time, and every rule about presses holds as it does for a click or a key.
mergeInto(LibraryManager.library, {
  $TouchControls__deps: ['$WebPage'],
  $TouchControls: {
    // Key codes the hand reads: the digit 1 puts it over the board's first column, off the
    // button row; the first Tab then takes it to the row's leftmost button, each further Tab
    // one button right; Enter presses where it is.
    DIGIT_ONE: 49, TAB: 9, ENTER: 13,

    key: function(at, code) {
      var character = code == TouchControls.DIGIT_ONE ? code : 0;
      WebPage.push(WebPage.KEY, at, character, code, 0);
    },

    press: function(index, at) {
      var c = TouchControls;
      c.key(at, c.DIGIT_ONE);
      for (var i = 0; i <= index; i++) c.key(at, c.TAB);
      c.key(at, c.ENTER);
      WebPage.gesture();
      WebPage.wake(true);
    },

    install: function() {
      var row = document.getElementById('controls');
      if (!row) return;
      WebPage.listen(row, 'click', function(e) {
        var button = e.target.closest ? e.target.closest('button[data-button]') : null;
        if (!button) return;
        TouchControls.press(Number(button.getAttribute('data-button')), e.timeStamp);
      });
      // Two quick taps are two presses, never the page's double-click (full screen).
      WebPage.listen(row, 'dblclick', function(e) { e.stopPropagation(); });
    },
  },

  // Nothing of the program calls this: the link includes it by name and it runs as the program
  // is set up.
  web_touch_controls__deps: ['$TouchControls'],
  web_touch_controls__postset: '_web_touch_controls();',
  web_touch_controls: function() {
    TouchControls.install();
  },
});
