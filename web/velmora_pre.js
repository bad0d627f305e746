// The page's side of the program, run before it starts (emcc --pre-js): the command line, the saves kept
// in IndexedDB, the frame clock, the first tap that lets sound play, sound paused while the page is hidden,
// and the read-only state for the page.
/* global Module, FS, addRunDependency, removeRunDependency, ccall, UTF8ToString */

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

// The canvas gets one pixel per device pixel, up to 3: beyond that a phone shows no sharper picture, and
// every frame would cost more to fill. SDL reads the ratio from here when it sizes the canvas.
(function () {
  var owner = Object.getOwnPropertyDescriptor(window, 'devicePixelRatio') ? window : Window.prototype;
  var real = Object.getOwnPropertyDescriptor(owner, 'devicePixelRatio');
  if (!real || !real.get) return;
  Object.defineProperty(window, 'devicePixelRatio', {
    configurable: true,
    get: function () { return Math.min(3, real.get.call(window) || 1); }
  });
})();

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

// The saves: the persistent folder /persist is an in-memory folder, read from IndexedDB before main() runs
// and written back by velmoraPersist() after every atomic write of the game (src/platform/file_system.cpp).
// The database keeps the layout earlier builds wrote (database "/persist", version 21, store "FILE_DATA",
// one record per path: {timestamp, mode, contents}), so saves move freely between builds.
// A write counts only when its transaction completes; an error or an abort (the storage quota) leaves the
// folder as it is in memory, marked unwritten, and the next save or the page being hidden tries again. The
// page tells the player once when progress cannot be kept (web/index.html, velmoraPage.onStorage).
// Only the first tab of the game writes: a second one (it finds the saves' lock taken) plays without saving.
var velmoraSaves = (function () {
  var DB_NAME = VELMORA_PERSIST;
  var DB_VERSION = 21;
  var STORE = 'FILE_DATA';
  var OPEN_TIMEOUT_MS = 5000;  // an open that neither succeeds nor fails (a blocked upgrade) counts as failed
  var OTHER_TAB_WAIT_MS = 300; // how long a tab waits for another to say it keeps the saves (no Web Locks)
  var db = null;
  var writable = false;
  var written = {};   // path -> what was last written for it (node id and time), so unchanged files are skipped
  var writing = false;
  var again = false;
  var unwritten = false;

  function tell(kind) { if (velmoraPage.onStorage) velmoraPage.onStorage(kind); }
  function stamp(node) { return node.id + ':' + node.timestamp; }

  // Every folder and file under /persist with its node.
  function localEntries() {
    var entries = {};
    var check = [VELMORA_PERSIST];
    while (check.length) {
      var folder = check.pop();
      FS.readdir(folder).forEach(function (name) {
        if (name === '.' || name === '..') return;
        var path = folder + '/' + name;
        var node = FS.lookupPath(path).node;
        entries[path] = node;
        if (FS.isDir(node.mode)) check.push(path);
      });
    }
    return entries;
  }

  function record(path, node) {
    var stat = FS.stat(path);
    var entry = { timestamp: stat.mtime, mode: stat.mode };
    if (FS.isFile(node.mode)) entry.contents = FS.readFile(path);  // a copy: the game may write on meanwhile
    return entry;
  }

  function persist() {
    if (!writable) return;
    if (writing) { again = true; return; }
    var entries;
    try {
      entries = localEntries();
    } catch (error) {
      console.error('velmora: the saves folder could not be read for writing: ' + error);
      return;
    }
    var next = {};
    var transaction;
    try {
      transaction = db.transaction([STORE], 'readwrite');
      var store = transaction.objectStore(STORE);
      Object.keys(entries).sort().forEach(function (path) {
        next[path] = stamp(entries[path]);
        if (written[path] !== next[path]) store.put(record(path, entries[path]), path);
      });
      Object.keys(written).forEach(function (path) { if (!(path in next)) store.delete(path); });
    } catch (error) {
      // A closed or broken database throws at once; the transaction, if any, aborts on its own.
      if (transaction) { try { transaction.abort(); } catch (ignored) { /* already finished */ } }
      failed('could not start: ' + error);
      return;
    }
    writing = true;
    transaction.onerror = function (event) { event.preventDefault(); };  // the abort that follows reports it
    transaction.oncomplete = function () {
      writing = false;
      written = next;
      if (unwritten) console.log('velmora: the saves were written to IndexedDB again');
      unwritten = false;
      if (velmoraPage.onPersisted) velmoraPage.onPersisted(true);
      tell('saved');
      if (again) { again = false; persist(); }
    };
    transaction.onabort = function () {
      writing = false;
      failed(transaction.error ? transaction.error.name + ': ' + transaction.error.message : 'aborted');
      if (again) { again = false; persist(); }
    };
  }

  function failed(why) {
    unwritten = true;
    console.error('velmora: the saves could not be written to IndexedDB (' + why + '); they are kept in memory' +
                  ' and written at the next save or when the page is hidden');
    if (velmoraPage.onPersisted) velmoraPage.onPersisted(false);
    tell('storageFailed');
  }

  function open(done) {
    var factory = typeof indexedDB !== 'undefined' ? indexedDB : null;
    if (!factory) return done('this browser has no IndexedDB');
    var finished = false;
    function finish(error, result) {
      if (finished) return;
      finished = true;
      clearTimeout(timer);
      done(error, result);
    }
    var timer = setTimeout(function () { finish('opening IndexedDB took longer than ' + OPEN_TIMEOUT_MS + ' ms'); },
                           OPEN_TIMEOUT_MS);
    var request;
    try {
      request = factory.open(DB_NAME, DB_VERSION);
    } catch (error) {
      return finish(String(error));
    }
    request.onupgradeneeded = function () {
      var database = request.result;
      var store = database.objectStoreNames.contains(STORE) ? request.transaction.objectStore(STORE)
                                                             : database.createObjectStore(STORE);
      if (!store.indexNames.contains('timestamp')) store.createIndex('timestamp', 'timestamp', { unique: false });
    };
    request.onsuccess = function () { finish(null, request.result); };
    request.onerror = function (event) {
      event.preventDefault();
      finish(request.error ? request.error.name + ': ' + request.error.message : 'open failed');
    };
    request.onblocked = function () { console.warn('velmora: IndexedDB is held by an older page of the game'); };
  }

  // Reads every record into the in-memory folder; a record that cannot be stored there is skipped, logged.
  function readAll(database, done) {
    var transaction;
    try {
      transaction = database.transaction([STORE], 'readonly');
    } catch (error) {
      return done(String(error));
    }
    var request = transaction.objectStore(STORE).openCursor();
    var records = [];
    request.onsuccess = function () {
      var cursor = request.result;
      if (!cursor) return;
      records.push([String(cursor.key), cursor.value]);
      cursor.continue();
    };
    transaction.oncomplete = function () {
      records.sort(function (a, b) { return a[0] < b[0] ? -1 : 1; });  // folders before their files
      records.forEach(function (entry) {
        var path = entry[0];
        var value = entry[1] || {};
        if (path.indexOf(VELMORA_PERSIST + '/') !== 0 || path.indexOf('/../') >= 0) {
          console.warn('velmora: skipped a stored record outside the saves folder: ' + path);
          return;
        }
        try {
          if (FS.isDir(value.mode)) {
            FS.mkdirTree(path, value.mode);
          } else if (FS.isFile(value.mode) && value.contents) {
            FS.writeFile(path, new Uint8Array(value.contents));
          } else {
            console.warn('velmora: skipped a stored record of unknown kind: ' + path);
            return;
          }
          if (value.timestamp) FS.utime(path, value.timestamp, value.timestamp);
          written[path] = stamp(FS.lookupPath(path).node);
        } catch (error) {
          console.error('velmora: a stored save file could not be read back: ' + path + ': ' + error);
        }
      });
      done(null);
    };
    transaction.onabort = function () { done(transaction.error ? String(transaction.error) : 'reading aborted'); };
    transaction.onerror = function (event) { event.preventDefault(); };
  }

  // true: this tab holds the saves' lock (or the browser has no way to tell); false: another tab of the game
  // does. Locks, like the saves' database, belong to the whole site: every page of the game shares this one.
  function takeLock(done) {
    if (!navigator.locks || !navigator.locks.request) return askOtherTabs(done);
    navigator.locks.request('velmora-saves', { ifAvailable: true }, function (lock) {
      done(lock !== null);
      return lock ? new Promise(function () {}) : null;  // held until the page goes away
    }).catch(function (error) {
      console.warn('velmora: the saves lock is not available (' + error + '); saving as the only tab');
      done(true);
    });
  }

  // Without Web Locks: a tab that keeps the saves answers every newcomer on a broadcast channel; no answer
  // within a moment makes the newcomer the keeper.
  function askOtherTabs(done) {
    if (typeof BroadcastChannel === 'undefined') return done(true);
    var channel = new BroadcastChannel('velmora-saves');
    var answered = false;
    var keeper = false;
    channel.onmessage = function (event) {
      if (event.data === 'keeper?' && keeper) channel.postMessage('keeper here');
      if (event.data === 'keeper here') answered = true;
    };
    channel.postMessage('keeper?');
    setTimeout(function () {
      keeper = !answered;
      if (!keeper) channel.close();  // a second tab keeps nothing, so it answers nobody
      done(keeper);
    }, OTHER_TAB_WAIT_MS);
  }

  function start() {
    FS.mkdir(VELMORA_PERSIST);
    addRunDependency('velmora-saves');
    takeLock(function (first) {
      open(function (error, database) {
        if (error) {
          console.error('velmora: no IndexedDB (' + error + '): the game runs, but its progress lasts only' +
                        ' until the page is closed');
          tell('storageMissing');
          removeRunDependency('velmora-saves');
          return;
        }
        db = database;
        db.onversionchange = function () { db.close(); writable = false; };
        readAll(db, function (readError) {
          if (readError) console.error('velmora: the saves could not be read from IndexedDB; starting without them: ' + readError);
          // A folder that could not be read is not written over: its saves may still be good.
          writable = first && !readError;
          if (!first) {
            console.warn('velmora: the game is open in another tab, which keeps the saves; this tab saves nothing');
            tell('otherTab');
          } else if (readError) {
            tell('storageFailed');
          }
          removeRunDependency('velmora-saves');
        });
      });
    });
  }

  return {
    start: start,
    persist: persist,
    pending: function () { return writing || again; },
    // A write that failed is tried again when the page is hidden or closed.
    retry: function () { if (unwritten) persist(); }
  };
})();
Module['velmoraPersist'] = velmoraSaves.persist;
Module['velmoraPersistPending'] = velmoraSaves.pending;
Module['preRun'] = (Module['preRun'] || []).concat([velmoraSaves.start]);

// The page is hidden or closed: write the preferences and copy everything out while the page still runs.
function velmoraFlush() {
  if (Module['calledRun'] && Module['_velmora_web_flush']) Module['_velmora_web_flush']();
  velmoraSaves.retry();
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

// Music and sounds stop while the page is hidden (another tab, the home screen, a locked phone) or frozen,
// and go on from where they were when it is shown again. Only a pause of ours is lifted: sound the browser
// still holds back for the first tap stays so.
(function () {
  var pausedHere = false;
  function context() {
    var sdl = Module['SDL2'];
    return sdl && sdl.audioContext ? sdl.audioContext : null;
  }
  function pause() {
    var audio = context();
    if (!audio || audio.state !== 'running') return;
    pausedHere = true;
    audio.suspend();
  }
  function resume() {
    var audio = context();
    if (!audio || !pausedHere) return;
    pausedHere = false;
    audio.resume();
  }
  document.addEventListener('visibilitychange', function () {
    if (document.visibilityState === 'hidden') pause();
    else resume();
  });
  document.addEventListener('freeze', pause);
  document.addEventListener('resume', function () { if (document.visibilityState !== 'hidden') resume(); });
  window.addEventListener('pagehide', pause);
  window.addEventListener('pageshow', function () { if (document.visibilityState !== 'hidden') resume(); });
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
