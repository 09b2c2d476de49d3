// The page's own figures, kept in window.dropline.figures: when the first frame was put, the
// longest stretch the program ran without giving the page its turn. And a record of its tone
// changes, kept only while window.dropline.toneLog is an array (the browser test sets one): a
// line a change, "TIME HZ" as the desktop's tone log has them (the time in ms since the epoch,
// the pitch).
mergeInto(LibraryManager.library, {
  web_figure: function(name, value) {
    window['dropline']['figures'][UTF8ToString(name)] = value;
  },
  web_tone_log: function(ms, hz) {
    var log = window['dropline']['toneLog'];
    if (!Array.isArray(log)) return;
    log.push((performance.timeOrigin + ms).toFixed(3) + ' ' + hz);
  },
});
