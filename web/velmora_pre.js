// The page's side of the program, run before it starts (emcc --pre-js): the command line, the saves kept
// in IndexedDB, the frame clock, the first tap that lets sound play, and the read-only state for the page.
/* global Module, FS, IDBFS, addRunDependency, removeRunDependency, ccall, UTF8ToString */

var velmoraPage = (typeof window !== 'undefined' && window.velmoraPage) || {};

// The persistent folder (save file, preferences) lives at /persist, copied from and to IndexedDB.
var VELMORA_PERSIST = '/persist';

// "ja", "ja-JP" ... show Japanese; every other browser language English.
function velmoraLanguage() {
  var lang = (navigator.languages && navigator.languages[0]) || navigator.language || '';
  return /^ja(?:$|[-_])/i.test(lang) ? 'ja' : 'en';
}

Module['arguments'] = ['--data', '/data', '--save-dir', VELMORA_PERSIST, '--lang', velmoraLanguage()];
// "?log=1" on the address: the whole debug log in the console (app/web_entry.cpp).
Module['velmoraLogAll'] = /[?&]log=1(&|$)/.test(location.search);
Module['canvas'] = document.getElementById('canvas');
Module['print'] = function (text) { console.log(text); };
Module['printErr'] = function (text) { console.warn(text); };

// The animation frame's timestamp, read by the game clock (backends/sdl/sdl_clock.cpp).
(function () {
  var last = 0;
  var raf = window.requestAnimationFrame.bind(window);
  window.requestAnimationFrame = function (callback) {
    return raf(function (time) {
      last = time;
      callback(time);
    });
  };
  Module['velmoraFrameTime'] = function () { return last || performance.now(); };
})();

// Copies the in-memory persistent folder back to IndexedDB. The game calls this after every atomic write
// (src/platform/file_system.cpp); writes during a copy are caught by one more copy after it.
(function () {
  var syncing = false;
  var again = false;
  var ready = false;
  function persist() {
    if (!ready) return;
    if (syncing) { again = true; return; }
    syncing = true;
    FS.syncfs(false, function (error) {
      syncing = false;
      if (error) console.error('velmora: the saves could not be written to IndexedDB: ' + error);
      if (velmoraPage.onPersisted) velmoraPage.onPersisted(!error);
      if (again) { again = false; persist(); }
    });
  }
  Module['velmoraPersist'] = persist;
  Module['velmoraPersistPending'] = function () { return syncing || again; };

  // Read the saves back before main() runs: the title scene must see the save file.
  Module['preRun'] = (Module['preRun'] || []).concat([function () {
    FS.mkdir(VELMORA_PERSIST);
    try {
      FS.mount(IDBFS, {}, VELMORA_PERSIST);
    } catch (error) {
      console.error('velmora: no IndexedDB, saves last only until the page is closed: ' + error);
      return;
    }
    addRunDependency('velmora-saves');
    FS.syncfs(true, function (error) {
      if (error) console.error('velmora: the saves could not be read from IndexedDB; starting without them: ' + error);
      ready = !error;
      removeRunDependency('velmora-saves');
    });
  }]);
})();

// The page is hidden or closed: write the preferences and copy everything out while the page still runs.
function velmoraFlush() {
  if (Module['calledRun'] && Module['_velmora_web_flush']) Module['_velmora_web_flush']();
}
document.addEventListener('visibilitychange', function () {
  if (document.visibilityState === 'hidden') velmoraFlush();
});
window.addEventListener('pagehide', velmoraFlush);

// Browsers keep sound off until the player touches the page; the first tap or key resumes it.
(function () {
  function resume() {
    var sdl = Module['SDL2'];
    if (sdl && sdl.audioContext && sdl.audioContext.state === 'suspended') sdl.audioContext.resume();
    if (!sdl || !sdl.audioContext || sdl.audioContext.state === 'running') {
      ['pointerdown', 'touchend', 'keydown'].forEach(function (name) { document.removeEventListener(name, resume, true); });
    }
  }
  ['pointerdown', 'touchend', 'keydown'].forEach(function (name) { document.addEventListener(name, resume, true); });
})();

// Read only: {"scene","language","frames","title","room","items"} (app/web_state.h).
Module['velmoraState'] = function () {
  if (!Module['calledRun'] || !Module['_velmora_web_state']) return null;
  return JSON.parse(UTF8ToString(Module['_velmora_web_state']()));
};
// Where an active object's centre is on the design screen, from the top left: {"found","x","y"}.
Module['velmoraLocate'] = function (path) {
  if (!Module['calledRun']) return { found: false };
  return JSON.parse(ccall('velmora_web_locate', 'string', ['string'], [path]));
};
// What a tap at a design-screen point would reach, front first.
Module['velmoraHits'] = function (x, y) {
  if (!Module['calledRun']) return [];
  return JSON.parse(ccall('velmora_web_hits', 'string', ['number', 'number'], [x, y]));
};
Module['velmoraAudioState'] = function () {
  var sdl = Module['SDL2'];
  return sdl && sdl.audioContext ? sdl.audioContext.state : 'none';
};

Module['setStatus'] = function (text) { if (velmoraPage.onStatus) velmoraPage.onStatus(text); };
Module['velmoraFirstFrame'] = function () { if (velmoraPage.onFirstFrame) velmoraPage.onFirstFrame(); };
Module['velmoraStopped'] = function () { if (velmoraPage.onStopped) velmoraPage.onStopped(); };
Module['onAbort'] = function (what) { if (velmoraPage.onError) velmoraPage.onError(String(what)); };
