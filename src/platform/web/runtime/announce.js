// The page's live region (#announcements, polite): each announcement is a line of its own, so
// that a line said twice ("thinking") is read out twice; only the last few are kept.
mergeInto(LibraryManager.library, {
  web_announce: function(text, length) {
    var region = document.getElementById('announcements');
    if (!region) return;
    var line = document.createElement('p');
    line.textContent = UTF8ToString(text, length);
    region.appendChild(line);
    while (region.childNodes.length > 8) region.removeChild(region.firstChild);
  },
});
