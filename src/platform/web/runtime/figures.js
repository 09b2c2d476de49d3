// The page's own figures, kept in window.dropline.figures: when the first frame was put, the
// longest stretch the program ran without giving the page its turn. Each is announced to the
// page's own script by a 'dropline-figure' event.
mergeInto(LibraryManager.library, {
  web_figure: function(name, value) {
    window['dropline']['figures'][UTF8ToString(name)] = value;
    window.dispatchEvent(new Event('dropline-figure'));
  },
});
