// The page's own figures, kept in window.dropline.figures: when the first frame was put, the
// longest stretch the program ran without giving the page its turn. Each is announced to the
// page's own script as a 'dropline-figure' event (its detail the name).
mergeInto(LibraryManager.library, {
  web_figure: function(name, value) {
    var key = UTF8ToString(name);
    window['dropline']['figures'][key] = value;
    window.dispatchEvent(new CustomEvent('dropline-figure', {'detail': key}));
  },
});
