// The page's own figures, kept in window.dropline.figures: when the first frame was put, the
// longest stretch the program ran without giving the page its turn.
mergeInto(LibraryManager.library, {
  web_figure: function(name, value) {
    window['dropline']['figures'][UTF8ToString(name)] = value;
  },
});
