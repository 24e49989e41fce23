// The page's game controllers for input/web: the Gamepad API's standard layout only, whose
// buttons and axes have fixed places.
mergeInto(LibraryManager.library, {
  web_pad_slots: function() {
    if (typeof navigator === 'undefined' || !navigator.getGamepads) return 0;
    return navigator.getGamepads().length;
  },

  web_pad_read: function(slot, buttons, axes) {
    var pad = navigator.getGamepads()[slot];
    if (!pad || !pad.connected || pad.mapping !== 'standard') return 0;
    var pressed = 0;
    for (var i = 0; i < pad.buttons.length && i < 32; ++i) {
      if (pad.buttons[i].pressed) pressed |= 1 << i;
    }
    HEAPU32[buttons >> 2] = pressed >>> 0;
    for (var a = 0; a < 4; ++a) HEAPF64[(axes >> 3) + a] = pad.axes[a] || 0;
    HEAPF64[(axes >> 3) + 4] = pad.buttons[6] ? pad.buttons[6].value : 0;
    HEAPF64[(axes >> 3) + 5] = pad.buttons[7] ? pad.buttons[7].value : 0;
    return 1;
  },
});
