// The page's events, queued for the program, which takes them in at its waits
// (input/events.cpp). Pointer positions are in device pixels of the page; every event keeps the
// time it was made (its timeStamp), so the program can tell the presses made while it was busy.
// F11, Alt+Enter and a double-click on the bars beside the picture ask for full screen; closing
// or leaving the page asks the program to quit.
mergeInto(LibraryManager.library, {
  $WebPage: {
    // Kinds, as in input/events.h.
    MOVE: 1, DOWN: 2, UP: 3, LEAVE: 4, KEY: 5, RESIZE: 6, QUIT: 7,
    MAX_QUEUE: 256,
    queue: [],
    sleeper: null,     // the program's current sleep: {wake, onInput}
    closing: false,    // the page is going away: the program must not sleep again
    picture: null,     // the picture's place in CSS pixels (display/display.js)
    onGesture: [],     // called at the page's presses and keys (the audio context starts)
    listeners: [],
    observers: [],

    push: function(kind, at, a, b, c) {
      var q = WebPage.queue;
      var last = q[q.length - 1];
      if (kind == WebPage.MOVE && last && last[0] == WebPage.MOVE) q.pop();
      if (q.length >= WebPage.MAX_QUEUE) q.shift();
      q.push([kind, at, a, b, c]);
    },

    wake: function(input) {
      var s = WebPage.sleeper;
      if (s && (s.onInput || !input)) s.wake();
    },

    gesture: function() {
      WebPage.onGesture.forEach(function(f) { f(); });
    },

    pointer: function(kind, e) {
      var dpr = window.devicePixelRatio || 1;
      WebPage.push(kind, e.timeStamp, e.clientX * dpr, e.clientY * dpr, e.buttons);
    },

    outsidePicture: function(e) {
      var p = WebPage.picture;
      return !p || e.clientX < p.x || e.clientY < p.y || e.clientX >= p.x + p.w ||
          e.clientY >= p.y + p.h;
    },

    toggleFullscreen: function() {
      var d = document;
      if (d.fullscreenElement) {
        if (d.exitFullscreen) d.exitFullscreen().catch(function() {});
      } else if (d.documentElement.requestFullscreen) {
        d.documentElement.requestFullscreen().catch(function() {});
      }
    },

    modifiers: function(e) {
      return (e.shiftKey ? 1 : 0) | (e.ctrlKey ? 2 : 0) | (e.altKey ? 4 : 0) | (e.metaKey ? 8 : 0);
    },

    onKey: function(e) {
      if (e.key == 'F11' || (e.key == 'Enter' && e.altKey)) {
        e.preventDefault();
        if (!e.repeat) WebPage.toggleFullscreen();
        return;
      }
      var character = e.key.length == 1 ? e.key.charCodeAt(0) : 0;
      WebPage.push(WebPage.KEY, e.timeStamp, character, e.keyCode, WebPage.modifiers(e));
      // The page's own shortcuts (Ctrl, the function keys) keep working.
      if (!e.ctrlKey && !e.metaKey && !/^F\d+$/.test(e.key)) e.preventDefault();
      WebPage.gesture();
      WebPage.wake(true);
    },

    onClose: function() {
      if (WebPage.closing) return;
      WebPage.closing = true;
      WebPage.push(WebPage.QUIT, performance.now(), 0, 0, 0);
      WebPage.wake(false);
    },

    listen: function(target, type, handler, options) {
      target.addEventListener(type, handler, options);
      WebPage.listeners.push([target, type, handler, options]);
    },

    install: function() {
      var listen = WebPage.listen;
      // A move wakes a poll's sleep too, so that the game's hand follows the mouse at once.
      listen(window, 'pointermove', function(e) {
        WebPage.pointer(WebPage.MOVE, e);
        WebPage.wake(true);
      });
      listen(window, 'pointerdown', function(e) {
        WebPage.pointer(WebPage.DOWN, e);
        WebPage.gesture();
        WebPage.wake(true);
      });
      listen(window, 'pointerup', function(e) { WebPage.pointer(WebPage.UP, e); });
      listen(window, 'pointercancel', function(e) {
        WebPage.push(WebPage.UP, e.timeStamp, e.clientX * (window.devicePixelRatio || 1),
                     e.clientY * (window.devicePixelRatio || 1), 0);
      });
      listen(document.documentElement, 'pointerleave', function(e) {
        if (e.pointerType == 'mouse') WebPage.push(WebPage.LEAVE, e.timeStamp, 0, 0, 0);
      });
      // Right presses belong to the game, not to the page's menu (touch-action: none in the
      // page keeps touches from scrolling).
      listen(document, 'contextmenu', function(e) { e.preventDefault(); });
      listen(document, 'dblclick', function(e) {
        if (WebPage.outsidePicture(e)) WebPage.toggleFullscreen();
      });
      listen(window, 'keydown', WebPage.onKey);
      listen(window, 'resize', function(e) {
        WebPage.push(WebPage.RESIZE, e.timeStamp, 0, 0, 0);
        WebPage.wake(true);
      });
      // The stage can change its size while the page keeps its own (the page's layout moves).
      var stage = document.getElementById('stage');
      if (stage && window.ResizeObserver) {
        var observer = new ResizeObserver(function() {
          WebPage.push(WebPage.RESIZE, performance.now(), 0, 0, 0);
          WebPage.wake(true);
        });
        observer.observe(stage);
        WebPage.observers.push(observer);
      }
      // A canvas whose contents the browser dropped and gave back blank is put whole again, as
      // after a change of size.
      ['screen', 'picture'].forEach(function(id) {
        var canvas = document.getElementById(id);
        if (canvas) listen(canvas, 'contextrestored', function(e) {
          WebPage.push(WebPage.RESIZE, e.timeStamp, 0, 0, 0);
          WebPage.wake(true);
        });
      });
      listen(window, 'pagehide', WebPage.onClose);
      // A page shown again wakes a poll that rested while it was hidden (time/sleep.js).
      listen(document, 'visibilitychange', function() { WebPage.wake(true); });
    },

    // The program has ended: the page stops listening.
    uninstall: function() {
      WebPage.listeners.forEach(function(l) { l[0].removeEventListener(l[1], l[2], l[3]); });
      WebPage.listeners = [];
      WebPage.observers.forEach(function(o) { o.disconnect(); });
      WebPage.observers = [];
      WebPage.onGesture = [];
      WebPage.queue = [];
    },
  },
  $WebPage__postset: 'WebPage.install();' +
      'Module["onExit"] = (function(then) {' +
      '  return function(status) { WebPage.uninstall(); if (then) then(status); };' +
      '})(Module["onExit"]);',

  web_take_event__deps: ['$WebPage'],
  web_take_event: function(out) {
    var e = WebPage.queue.shift();
    if (!e) return 0;
    for (var i = 0; i < 5; i++) HEAPF64[(out >> 3) + i] = e[i];
    return 1;
  },

  // The page's #stage, where it has one, is the area (its top left corner the page's): the page
  // may keep part of itself for other things. Without one, the whole page.
  web_page_size: function(out) {
    var dpr = window.devicePixelRatio || 1;
    var area = document.getElementById('stage') || document.documentElement;
    HEAP32[out >> 2] = Math.round(area.clientWidth * dpr);
    HEAP32[(out >> 2) + 1] = Math.round(area.clientHeight * dpr);
    HEAP32[(out >> 2) + 2] = Math.round(dpr * 1000);
  },
});
