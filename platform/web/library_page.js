// The page side of the web backend: the windows as framed canvases, the keyboard, the mouse,
// the focus and the beats (what the program asks of it is in library_page_calls.js, the boxes
// and controls in library_boxes.js). Every event goes to the program through its queue (web_*
// exports), never straight into a handler, so a key that opens a box is done before the box is
// there.
mergeInto(LibraryManager.library, {
  $Page__postset: 'Page.init();',
  $Page: {
    windows: {},
    controls: {},
    boxes: [],
    beats: {},
    // How many beats of each interval the page has given, for the tests to count time in.
    beatsGiven: {},
    // Made in init: the library keeps its objects as source text, where a Set is lost.
    keysDown: null,
    frontZ: 10,
    title: 'Zorvanta',
    pumpQueued: false,
    pumpChannel: null,
    ended: false,
    // The keys whose browser actions give way to the game's: the page would scroll on the
    // arrows and Space, and F11 is the game's own full-screen key.
    gameKeys: ['ArrowLeft', 'ArrowRight', 'ArrowUp', 'ArrowDown', 'Space', 'Enter', 'NumpadEnter',
               'Pause', 'Insert', 'F11'],

    init: function() {
      // The page's state, for the page's tests to look at.
      Module['page'] = Page;
      Page.keysDown = new Set();
      Page.gameKeys = new Set(Page.gameKeys);
      if (typeof document === 'undefined') return;
      document.addEventListener('keydown', (e) => Page.key(e, true), true);
      document.addEventListener('keyup', (e) => Page.key(e, false), true);
      window.addEventListener('blur', () => Page.focusChanged());
      window.addEventListener('focus', () => Page.focusChanged());
      document.addEventListener('visibilitychange', () => Page.focusChanged());
      document.addEventListener('fullscreenchange', () => Page.fitFullScreen());
      window.addEventListener('resize', () => Page.fitFullScreen());
      document.addEventListener('mouseup', (e) => Page.mouseAnywhere(e, 1));
      document.addEventListener('mousemove', (e) => Page.mouseAnywhere(e, 2));
    },

    // Runs the program's queue as a task of its own, once the page is done with the event
    // that queued it, its default action included: a key that opens a box has typed nothing
    // into it by then.
    schedulePump: function() {
      if (Page.pumpQueued || Page.ended) return;
      Page.pumpQueued = true;
      if (Page.pumpChannel === null) {
        Page.pumpChannel = new MessageChannel();
        Page.pumpChannel.port1.onmessage = () => {
          Page.pumpQueued = false;
          if (!Page.ended) Module['_web_pump']();
        };
      }
      Page.pumpChannel.port2.postMessage(0);
    },

    shiftOf: function(e) {
      var shift = 0;
      if (e.shiftKey) shift |= 1;
      if (e.altKey) shift |= 2;
      if (e.ctrlKey) shift |= 4;
      var buttons = e.buttons === undefined ? 0 : e.buttons;
      if (buttons & 1) shift |= 8;
      if (buttons & 2) shift |= 16;
      if (buttons & 4) shift |= 32;
      return shift;
    },

    withString: function(text, action) {
      var size = lengthBytesUTF8(text) + 1;
      var pointer = _malloc(size);
      stringToUTF8(text, pointer, size);
      try {
        return action(pointer);
      } finally {
        _free(pointer);
      }
    },

    frontWindow: function() {
      var front = null;
      for (var id in Page.windows) {
        var w = Page.windows[id];
        if (w.shown && (front === null || w.z > front.z)) front = w;
      }
      return front;
    },

    showTitle: function() {
      var front = Page.frontWindow();
      document.title = front !== null && front.caption !== '' ? front.caption : Page.title;
    },

    active: function() {
      return document.hasFocus() && document.visibilityState === 'visible';
    },

    focusChanged: function() {
      var active = Page.active();
      if (active === Page.wasActive) return;
      Page.wasActive = active;
      if (!active) Page.keysDown.clear();
      Module['_web_focus'](active ? 1 : 0);
      Page.schedulePump();
    },

    key: function(e, down) {
      if (Page.ended) return;
      var box = Page.boxes.length > 0 ? Page.boxes[Page.boxes.length - 1] : null;
      var inControl = e.target instanceof HTMLInputElement || e.target instanceof HTMLSelectElement;
      if (down) Page.keysDown.add(e.code); else Page.keysDown.delete(e.code);
      var front = Page.frontWindow();
      // A box takes the keys; a control keeps the keys it edits with, and passes on Esc and
      // Enter as a toolkit's edit passes them to its window.
      var toWindow = box === null && front !== null &&
                     (!inControl || e.code === 'Escape' || e.code === 'Enter' || e.code === 'F11');
      var character = e.key === 'Escape' ? 27 : (e.key.length > 0 && [...e.key].length === 1 ?
                                                 e.key.codePointAt(0) : 0);
      if (e.key === 'Enter') character = 13;
      var own = Page.withString(e.code, (code) => Module['_web_key'](
          down ? 1 : 0, code, e.repeat ? 1 : 0, Page.shiftOf(e), character,
          toWindow ? front.id : -1));
      if (box !== null && down) {
        Page.boxKey(box, e);
      } else if (own && toWindow && !e.ctrlKey && !e.metaKey &&
                 (Page.gameKeys.has(e.code) || (e.code === 'Enter' && e.altKey))) {
        e.preventDefault();
      }
      Page.schedulePump();
    },

    // ---- windows ----

    openWindow: function(id, width, height, caption) {
      var frame = document.createElement('div');
      frame.className = 'zv-window';
      frame.style.display = 'none';
      var bar = document.createElement('div');
      bar.className = 'zv-caption';
      var title = document.createElement('span');
      title.className = 'zv-title';
      title.textContent = caption;
      var full = document.createElement('button');
      full.className = 'zv-full';
      full.title = 'Во весь экран';
      full.textContent = '\u25a1';
      var close = document.createElement('button');
      close.className = 'zv-close';
      close.title = 'Закрыть';
      close.textContent = '\u00d7';
      bar.append(title, full, close);
      var client = document.createElement('div');
      client.className = 'zv-client';
      var canvas = document.createElement('canvas');
      canvas.width = width;
      canvas.height = height;
      canvas.tabIndex = 0;
      client.appendChild(canvas);
      frame.append(bar, client);
      (document.getElementById('zorvanta-desk') || document.body).appendChild(frame);
      // Kept in memory rather than on a graphics card: every frame comes as pixels to put, and
      // the page's tests read them back.
      var context = canvas.getContext('2d', {alpha: false, willReadFrequently: true});
      var w = {
        id: id, width: width, height: height, caption: caption, frame: frame, client: client,
        canvas: canvas, context: context, image: context.createImageData(width, height),
        shown: false, z: 0, fullScreen: false, wheel: 0
      };
      w.pixels = new Uint32Array(w.image.data.buffer);
      Page.windows[id] = w;
      close.addEventListener('click', () => {
        Module['_web_close'](id);
        Page.schedulePump();
      });
      // The frame's button puts the window full screen, as its program would.
      full.addEventListener('click', () => {
        Module['_web_full_screen_button'](id);
        Page.schedulePump();
      });
      canvas.addEventListener('mousedown', (e) => Page.mouse(w, e, 0));
      canvas.addEventListener('mouseup', (e) => Page.mouse(w, e, 1));
      canvas.addEventListener('mousemove', (e) => Page.mouse(w, e, 2));
      canvas.addEventListener('contextmenu', (e) => e.preventDefault());
      canvas.addEventListener('wheel', (e) => Page.wheel(w, e), {passive: false});
      // In full screen the black around the view counts as its nearest pixel.
      ['mousedown', 'mouseup', 'mousemove'].forEach((type, kind) => {
        frame.addEventListener(type, (e) => {
          if (w.fullScreen && e.target !== canvas) Page.mouse(w, e, kind);
        });
      });
      frame.addEventListener('mousedown', () => Page.raise(w));
    },

    raise: function(w) {
      if (w.z !== Page.frontZ) w.z = ++Page.frontZ;
      w.frame.style.zIndex = w.z;
      Page.showTitle();
    },

    // Where an event on the window's client area falls in the view's pixels; beyond the
    // view in full screen it counts as the nearest pixel, as the aim stays in sight there.
    clientPoint: function(w, e) {
      var box = w.canvas.getBoundingClientRect();
      var x = Math.floor((e.clientX - box.left) * w.width / box.width);
      var y = Math.floor((e.clientY - box.top) * w.height / box.height);
      if (w.fullScreen) {
        x = Math.min(Math.max(x, 0), w.width - 1);
        y = Math.min(Math.max(y, 0), w.height - 1);
      }
      return [x, y];
    },

    mouse: function(w, e, kind) {
      if (Page.boxes.length > 0 || Page.ended) return;
      var button = e.button === 0 ? 0 : e.button === 2 ? 1 : e.button === 1 ? 2 : -1;
      if (kind !== 2 && button < 0) return;
      if (kind === 0) {
        Page.raise(w);
        w.canvas.focus({preventScroll: true});
        w.pressed = true;
        e.preventDefault();
      }
      if (kind === 1) w.pressed = false;
      var at = Page.clientPoint(w, e);
      Module['_web_mouse'](w.id, kind, button, Page.shiftOf(e), at[0], at[1]);
      Page.schedulePump();
    },

    // A press that began on a canvas holds the mouse: its moves and its release outside the
    // canvas still go to the window, as a toolkit's grab of the mouse sends them.
    mouseAnywhere: function(e, kind) {
      for (var id in Page.windows) {
        var w = Page.windows[id];
        if (w.pressed && e.target !== w.canvas && !w.fullScreen) {
          if (kind === 1) w.pressed = false;
          Page.mouse(w, e, kind);
        }
      }
    },

    wheel: function(w, e) {
      e.preventDefault();
      if (Page.boxes.length > 0 || Page.ended) return;
      // In the toolkits' measure: 120 a notch, upward positive; a notch scrolls about 100
      // pixels, or 3 lines.
      var scale = e.deltaMode === 0 ? 1.2 : e.deltaMode === 1 ? 40 : 120 * 3;
      var delta = Math.round(-e.deltaY * scale);
      if (delta === 0) return;
      var at = Page.clientPoint(w, e);
      Module['_web_wheel'](w.id, delta, Page.shiftOf(e), at[0], at[1]);
      Page.schedulePump();
    },

    fitFullScreen: function() {
      for (var id in Page.windows) {
        var w = Page.windows[id];
        var full = document.fullscreenElement === w.frame;
        if (w.fullScreen && !full && !w.entering) {
          // The browser left full screen (Esc): the window is a window again.
          w.fullScreen = false;
          Module['_web_left_full_screen'](w.id);
          Page.schedulePump();
        }
        if (full) w.entering = false;
        var factor = 1;
        if (full) {
          factor = Math.max(1, Math.floor(Math.min(window.innerWidth / w.width,
                                                   window.innerHeight / w.height)));
        }
        w.frame.classList.toggle('zv-full-screen', full);
        w.canvas.style.width = (w.width * factor) + 'px';
        w.canvas.style.height = (w.height * factor) + 'px';
      }
    },
  },
});
