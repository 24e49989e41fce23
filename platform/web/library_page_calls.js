// What the program asks of the page (platform/web/PageCalls.h): its windows opened, shown,
// captioned, put full screen and presented, the title, the keys held, the beats and later
// actions, and the program's end, each handed to the page's state in library_page.js.
mergeInto(LibraryManager.library, {
  web_open_window__deps: ['$Page'],
  web_open_window: function(id, width, height, caption) {
    Page.openWindow(id, width, height, UTF8ToString(caption));
  },

  web_close_window__deps: ['$Page'],
  web_close_window: function(id) {
    var w = Page.windows[id];
    if (!w) return;
    if (document.fullscreenElement === w.frame) document.exitFullscreen().catch(() => {});
    w.frame.remove();
    delete Page.windows[id];
    Page.showTitle();
  },

  web_show_window__deps: ['$Page'],
  web_show_window: function(id, shown) {
    var w = Page.windows[id];
    if (!w) return;
    w.shown = !!shown;
    w.frame.style.display = shown ? '' : 'none';
    if (shown) {
      Page.raise(w);
      if (Page.boxes.length === 0) w.canvas.focus({preventScroll: true});
      if (w.fullScreen && document.fullscreenElement !== w.frame) {
        w.entering = true;
        w.frame.requestFullscreen().catch(() => { w.entering = false; });
      }
    } else {
      if (document.fullscreenElement === w.frame) document.exitFullscreen().catch(() => {});
      Page.showTitle();
    }
  },

  web_set_caption__deps: ['$Page'],
  web_set_caption: function(id, caption) {
    var w = Page.windows[id];
    if (!w) return;
    w.caption = UTF8ToString(caption);
    w.frame.querySelector('.zv-title').textContent = w.caption;
    Page.showTitle();
  },

  web_set_cursor_shown__deps: ['$Page'],
  web_set_cursor_shown: function(id, shown) {
    var w = Page.windows[id];
    if (w) w.canvas.style.cursor = shown ? '' : 'none';
  },

  web_set_full_screen__deps: ['$Page'],
  web_set_full_screen: function(id, full) {
    var w = Page.windows[id];
    if (!w) return;
    w.fullScreen = !!full;
    if (!w.shown) return;
    if (full && document.fullscreenElement !== w.frame) {
      w.entering = true;
      // Without a key or a click just before, the browser refuses: the window stays a window.
      w.frame.requestFullscreen().catch(() => {
        w.entering = false;
        w.fullScreen = false;
        Module['_web_left_full_screen'](w.id);
        Page.schedulePump();
      });
    } else if (!full && document.fullscreenElement === w.frame) {
      document.exitFullscreen().catch(() => {});
    }
  },

  // Puts the changed rectangles of the view (0xffRRGGBB words) on the canvas.
  web_present__deps: ['$Page'],
  web_present: function(id, pixels, width, height, rects, count) {
    var w = Page.windows[id];
    if (!w || width !== w.width || height !== w.height) return;
    var source = HEAPU32.subarray(pixels >> 2, (pixels >> 2) + width * height);
    var target = w.pixels;
    for (var r = 0; r < count; ++r) {
      var base = (rects >> 2) + r * 4;
      var left = Math.max(0, HEAP32[base]), top = Math.max(0, HEAP32[base + 1]);
      var right = Math.min(width, HEAP32[base + 2]), bottom = Math.min(height, HEAP32[base + 3]);
      if (right <= left || bottom <= top) continue;
      for (var y = top; y < bottom; ++y) {
        for (var i = y * width + left, end = y * width + right; i < end; ++i) {
          var v = source[i];
          target[i] = (v & 0xff00ff00) | ((v >>> 16) & 0xff) | ((v & 0xff) << 16);
        }
      }
      w.context.putImageData(w.image, 0, 0, left, top, right - left, bottom - top);
    }
  },

  web_set_title__deps: ['$Page'],
  web_set_title: function(title) {
    Page.title = UTF8ToString(title);
    Page.showTitle();
  },

  web_active__deps: ['$Page'],
  web_active: function() {
    return Page.active() ? 1 : 0;
  },

  // The keys held now, by their codes' numbers in the backend's list.
  web_key_held__deps: ['$Page'],
  web_key_held: function(code) {
    return Page.keysDown.has(UTF8ToString(code)) ? 1 : 0;
  },

  web_start_beat__deps: ['$Page'],
  web_start_beat: function(interval) {
    if (Page.beats[interval] !== undefined) return;
    Page.beatsGiven[interval] = Page.beatsGiven[interval] || 0;
    Page.beats[interval] = setInterval(() => {
      ++Page.beatsGiven[interval];
      Module['_web_beat'](interval);
      Page.schedulePump();
    }, interval);
  },

  web_stop_beat__deps: ['$Page'],
  web_stop_beat: function(interval) {
    if (Page.beats[interval] === undefined) return;
    clearInterval(Page.beats[interval]);
    delete Page.beats[interval];
  },

  web_later__deps: ['$Page'],
  web_later: function(token, delay) {
    setTimeout(() => {
      Module['_web_later_due'](token);
      Page.schedulePump();
    }, delay);
  },

  web_schedule_pump__deps: ['$Page'],
  web_schedule_pump: function() {
    Page.schedulePump();
  },

  web_program_ended__deps: ['$Page'],
  web_program_ended: function(status) {
    Page.ended = true;
    for (var interval in Page.beats) clearInterval(Page.beats[interval]);
    Page.beats = {};
    if (typeof Module['onProgramEnded'] === 'function') Module['onProgramEnded'](status);
  },
});
