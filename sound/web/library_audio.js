// The page's audio output for sound/web: buffer sources into a gain and an analyser (which a
// test listens to), one source as the music track and any number as effects.
mergeInto(LibraryManager.library, {
  $PageAudio: {
    context: null,
    output: null,
    analyser: null,
    // Made on opening: the library keeps its objects as source text, where a Map is lost.
    buffers: null,
    sources: null,
    track: null,

    restTimer: null,

    // Resumes the output on a click or a key while something should sound and the browser
    // holds it back: a page may not sound before the person's first one, and some browsers
    // hold a page's sound back again later.
    resumeOnGesture: function() {
      var resume = () => {
        if (PageAudio.context !== null && PageAudio.context.state === 'suspended' &&
            PageAudio.sources.size > 0) {
          PageAudio.context.resume();
        }
      };
      document.addEventListener('pointerdown', resume, true);
      document.addEventListener('keydown', resume, true);
    },

    // A running output costs the browser about 2 % of a core with nothing to play: a second
    // after the last sound ends it rests, until the next one.
    restWhenSilent: function() {
      if (PageAudio.restTimer !== null) clearTimeout(PageAudio.restTimer);
      PageAudio.restTimer = null;
      if (PageAudio.sources.size > 0) return;
      PageAudio.restTimer = setTimeout(() => {
        PageAudio.restTimer = null;
        if (PageAudio.context !== null && PageAudio.sources.size === 0 &&
            PageAudio.context.state === 'running') {
          PageAudio.context.suspend();
        }
      }, 1000);
    },

    bufferOf: function(samples) {
      var buffer = PageAudio.buffers.get(samples);
      if (buffer !== undefined) return buffer;
      var rate = HEAP32[samples >> 2], channels = HEAP32[(samples >> 2) + 1];
      var frames = HEAP32[(samples >> 2) + 2];
      buffer = PageAudio.context.createBuffer(channels, Math.max(frames, 1), rate);
      for (var c = 0; c < channels; ++c) {
        var from = (samples + 16) / 4 + c * frames;
        buffer.copyToChannel(HEAPF32.subarray(from, from + frames), c);
      }
      PageAudio.buffers.set(samples, buffer);
      return buffer;
    },

    forgetSource: function(voice, source) {
      var list = PageAudio.sources.get(voice);
      if (list === undefined) return;
      var index = list.indexOf(source);
      if (index >= 0) list.splice(index, 1);
      if (list.length === 0) PageAudio.sources.delete(voice);
      if (PageAudio.track !== null && PageAudio.track.source === source) PageAudio.track = null;
      PageAudio.restWhenSilent();
    },
  },

  web_audio_open__deps: ['$PageAudio'],
  web_audio_open: function() {
    var Context = typeof AudioContext !== 'undefined' ? AudioContext :
                  typeof webkitAudioContext !== 'undefined' ? webkitAudioContext : null;
    if (Context === null) return 0;
    try {
      PageAudio.context = new Context();
    } catch (e) {
      return 0;
    }
    PageAudio.buffers = new Map();
    PageAudio.sources = new Map();
    PageAudio.output = PageAudio.context.createGain();
    PageAudio.analyser = PageAudio.context.createAnalyser();
    PageAudio.analyser.fftSize = 2048;
    PageAudio.output.connect(PageAudio.analyser);
    PageAudio.analyser.connect(PageAudio.context.destination);
    Module['audio'] = PageAudio;
    PageAudio.resumeOnGesture();
    PageAudio.restWhenSilent();
    return 1;
  },

  web_audio_close__deps: ['$PageAudio'],
  web_audio_close: function() {
    if (PageAudio.context === null) return;
    if (PageAudio.restTimer !== null) clearTimeout(PageAudio.restTimer);
    PageAudio.restTimer = null;
    PageAudio.context.close();
    PageAudio.context = null;
    PageAudio.sources = new Map();
    PageAudio.buffers = new Map();
    PageAudio.track = null;
  },

  web_audio_forget__deps: ['$PageAudio'],
  web_audio_forget: function(samples) {
    PageAudio.buffers.delete(samples);
  },

  // `loops` repeats after the first playing, -1 without end.
  web_audio_play__deps: ['$PageAudio'],
  web_audio_play: function(voice, samples, track, loops) {
    if (PageAudio.context === null) return 0;
    var buffer = PageAudio.bufferOf(samples);
    var source = PageAudio.context.createBufferSource();
    source.buffer = buffer;
    source.connect(PageAudio.output);
    if (loops !== 0) source.loop = true;
    if (track && PageAudio.track !== null) {
      var old = PageAudio.track;
      old.source.onended = null;
      old.source.stop();
      PageAudio.forgetSource(old.voice, old.source);
    }
    var list = PageAudio.sources.get(voice) || [];
    list.push(source);
    PageAudio.sources.set(voice, list);
    source.onended = () => PageAudio.forgetSource(voice, source);
    PageAudio.restWhenSilent();
    if (PageAudio.context.state === 'suspended') PageAudio.context.resume();
    var now = PageAudio.context.currentTime;
    source.start(now);
    if (loops > 0) source.stop(now + buffer.duration * (loops + 1));
    if (track) PageAudio.track = {voice: voice, source: source};
    return 1;
  },

  web_audio_stop__deps: ['$PageAudio'],
  web_audio_stop: function(voice) {
    var list = PageAudio.sources.get(voice);
    if (list === undefined) return;
    PageAudio.sources.delete(voice);
    list.forEach((source) => {
      source.onended = null;
      source.stop();
      if (PageAudio.track !== null && PageAudio.track.source === source) PageAudio.track = null;
    });
    PageAudio.restWhenSilent();
  },

  web_audio_stop_all__deps: ['$PageAudio'],
  web_audio_stop_all: function() {
    PageAudio.sources.forEach((list) => list.forEach((source) => {
      source.onended = null;
      source.stop();
    }));
    PageAudio.sources.clear();
    PageAudio.track = null;
    PageAudio.restWhenSilent();
  },

  web_audio_playing__deps: ['$PageAudio'],
  web_audio_playing: function(voice) {
    var list = PageAudio.sources.get(voice);
    return list === undefined ? 0 : list.length;
  },
});
