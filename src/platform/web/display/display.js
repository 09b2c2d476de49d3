// The canvases: #screen holds the frame at 640 x 350, as the program put it. Where the picture's
// scale is whole, #screen itself is shown, pixelated; otherwise #picture shows it: the frame
// scaled up by a whole factor without smoothing, then smoothly down to the picture's size by
// the browser, the same sharp scaling as the desktop's.
mergeInto(LibraryManager.library, {
  $WebDisplay: {
    screen: null,
    picture: null,
    context: null,
    pictureContext: null,
    sharpK: 0,
    consoleShown: false,
  },

  web_display_create__deps: ['$WebDisplay'],
  web_display_create: function() {
    var d = WebDisplay;
    if (d.context) return 1;
    d.screen = document.getElementById('screen');
    d.picture = document.getElementById('picture');
    d.context = d.screen && d.screen.getContext ? d.screen.getContext('2d') : null;
    d.pictureContext = d.picture && d.picture.getContext ? d.picture.getContext('2d') : null;
    if (!d.context || !d.pictureContext) d.context = null;
    return d.context ? 1 : 0;
  },

  // 1: the picture; 0: the console text in its place; 2: the picture kept, the console text
  // over it (the end of a replay).
  web_display_show__deps: ['$WebDisplay'],
  web_display_show: function(shows) {
    var d = WebDisplay;
    var body = document.body;
    body.setAttribute('data-shows', shows ? (d.sharpK ? 'picture' : 'screen') : 'console');
    if (shows == 2) {
      body.setAttribute('data-over', 'console');
    } else {
      body.removeAttribute('data-over');
    }
  },

  web_display_place__deps: ['$WebDisplay', '$WebPage', 'web_display_show'],
  web_display_place: function(x, y, w, h, k) {
    var d = WebDisplay;
    var dpr = window.devicePixelRatio || 1;
    var box = {x: x / dpr, y: y / dpr, w: w / dpr, h: h / dpr};
    WebPage.picture = box;
    d.sharpK = k;
    if (k) {
      d.picture.width = 640 * k;
      d.picture.height = 350 * k;
      d.pictureContext.imageSmoothingEnabled = false;
    }
    [d.screen, d.picture].forEach(function(c) {
      c.style.left = box.x + 'px';
      c.style.top = box.y + 'px';
      c.style.width = box.w + 'px';
      c.style.height = box.h + 'px';
    });
    _web_display_show(1);
  },

  // Puts the rectangle (x, y, w, h) of the frame (640 x 350 RGBA at rgba) on the canvas; the
  // rest of the canvas already shows the frame.
  web_display_put__deps: ['$WebDisplay'],
  web_display_put: function(rgba, x, y, w, h) {
    var d = WebDisplay;
    var pixels = new Uint8ClampedArray(HEAPU8.buffer, rgba, 640 * 350 * 4);
    d.context.putImageData(new ImageData(pixels, 640, 350), 0, 0, x, y, w, h);
    var k = d.sharpK;
    if (k) d.pictureContext.drawImage(d.screen, x, y, w, h, x * k, y * k, w * k, h * k);
  },
});
