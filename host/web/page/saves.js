// The save folder /data (emscripten --pre-js, after pre.js). It lives in IndexedDB: read
// before the program starts, written back one sync at a time (a request during a sync runs
// one more after it). A sync that fails, or has not called back within SYNC_BOUND_MS (a full
// quota aborts IndexedDB's transaction without a word), is tried again after 1 s, 2 s, 4 s ...
// up to 30 s, and the player is told on the page while saving fails.
//
// Beside it the page keeps a copy of the save in localStorage, written synchronously: when
// the page goes away (pagehide, beforeunload, the back key), where a sync would not finish,
// and at every save while IndexedDB fails. The next start takes from it each file that is
// newer than IndexedDB's. Without IndexedDB the copy is the only store.
Module['tombvaleFiles'] = (function () {
  var SYNC_BOUND_MS = 10000;
  var OPEN_TRIES = 3;
  var COPY_KEY = 'tombvale-save';
  var COPY_LARGEST_FILE = 256 * 1024;   // the save is a few kB; nothing large goes to localStorage
  var DIR = '/data';
  var TEXT = {
    full: '无法保存进度：浏览器存储已满，请腾出一些空间',
    failing: '无法保存进度：浏览器存储出错，正在重试……',
    noStorage: '无法保存进度：此浏览器不允许网页存储数据',
    noDatabase: '无法读取浏览器存储：本次进度可能无法保存'
  };

  var mode = 'loading';   // 'idb', 'copy' (no IndexedDB: the copy is the store), 'loading'
  var base = 'unread';    // 'idb' once IndexedDB was read (even empty); 'unread' when it could not be
  var running = false;    // a sync is in flight
  var wanted = false;     // another sync was asked for meanwhile
  var retryTimer = null;
  var boundTimer = null;
  var delayMs = 0;
  var generation = 0;     // a stalled sync that calls back late is not counted
  var syncStartedAt = 0;
  var problem = null;     // the text on the page while saving fails
  var stats = {syncs: 0, failures: 0, stalls: 0, copies: 0, restored: 0};

  function now() { return Date.now(); }

  function notice(text) {
    if (problem === text) return;
    problem = text;
    if (text) console.warn('saving: ' + text);
    if (typeof Module['tombvaleNotice'] === 'function') Module['tombvaleNotice'](text);
  }

  function report(ok) {
    var done = Module['_tombvale_files_synced'];
    if (typeof done === 'function') {
      try { done(ok ? 1 : 0); } catch (e) { console.warn('tombvale_files_synced: ' + e); }
    }
  }

  function storage() {
    try { return typeof localStorage !== 'undefined' && localStorage ? localStorage : null; } catch (e) { return null; }
  }

  // --- the copy in localStorage -------------------------------------------------------

  function eachFile(dir, visit) {
    var names;
    try { names = FS.readdir(dir); } catch (e) { return; }
    names.forEach(function (name) {
      if (name === '.' || name === '..') return;
      var path = dir + '/' + name;
      var st = FS.stat(path);
      if (FS.isDir(st.mode)) eachFile(path, visit);
      else if (FS.isFile(st.mode)) visit(path, st);
    });
  }

  function toBase64(bytes) {
    var s = '';
    for (var i = 0; i < bytes.length; i += 0x8000) s += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
    return btoa(s);
  }
  function fromBase64(text) {
    var s = atob(text), bytes = new Uint8Array(s.length);
    for (var i = 0; i < s.length; i++) bytes[i] = s.charCodeAt(i);
    return bytes;
  }

  // Writes /data into localStorage now; false when the browser will not keep it.
  function keepCopy() {
    var store = storage();
    if (!store || mode === 'loading') return false;
    var files = {};
    eachFile(DIR, function (path, st) {
      if (st.size > COPY_LARGEST_FILE) return;
      files[path] = {mtime: +st.mtime, data: toBase64(FS.readFile(path))};
    });
    try {
      store.setItem(COPY_KEY, JSON.stringify({v: 1, base: base, savedAt: now(), files: files}));
      stats.copies++;
      return true;
    } catch (e) {
      console.warn('keeping the save in localStorage failed: ' + e);
      return false;
    }
  }

  function readCopy() {
    var store = storage();
    if (!store) return null;
    try {
      var copy = JSON.parse(store.getItem(COPY_KEY) || 'null');
      return copy && copy.v === 1 && copy.files ? copy : null;
    } catch (e) {
      console.warn('the save kept in localStorage is unreadable: ' + e);
      return null;
    }
  }

  function dropCopy(olderThan) {
    var copy = readCopy(), store = storage();
    if (store && copy && copy.savedAt < olderThan) {
      try { store.removeItem(COPY_KEY); } catch (e) {}
    }
  }

  function ensureDir(path) {
    var parts = path.split('/').slice(1, -1), dir = '';
    parts.forEach(function (p) {
      dir += '/' + p;
      try { FS.mkdir(dir); } catch (e) {}
    });
  }

  // Takes from the copy each file newer than the one in /data. A copy made by a game that
  // could not read IndexedDB (and so began afresh) never replaces a save IndexedDB has.
  function restoreCopy() {
    var copy = readCopy();
    if (!copy) return 0;
    var hadSave = false;
    eachFile(DIR, function () { hadSave = true; });
    if (copy.base !== 'idb' && hadSave && mode === 'idb') {
      console.warn('the save kept in localStorage was made without IndexedDB, which has one: kept IndexedDB\'s');
      return 0;
    }
    var restored = 0;
    Object.keys(copy.files).forEach(function (path) {
      if (path.indexOf(DIR + '/') !== 0 || path.indexOf('/../') >= 0) return;
      var file = copy.files[path], mtime = 0;
      try { mtime = +FS.stat(path).mtime; } catch (e) {}
      if (file.mtime <= mtime) return;
      try {
        ensureDir(path);
        FS.writeFile(path, fromBase64(file.data));
        FS.utime(path, file.mtime, file.mtime);
        restored++;
      } catch (e) {
        console.warn('restoring ' + path + ' from localStorage failed: ' + e);
      }
    });
    if (restored) console.log('took ' + restored + ' newer file(s) of the save from localStorage');
    stats.restored += restored;
    return restored;
  }

  // --- syncs --------------------------------------------------------------------------

  function failed(why, quota) {
    running = false;
    stats.failures++;
    console.warn('saving the files failed: ' + why);
    // The save is kept at once the other way, so that a reload still finds it.
    keepCopy();
    notice(quota ? TEXT.full : TEXT.failing);
    // A full quota often fails without saying so: ask the browser how full it is.
    if (!quota && typeof navigator !== 'undefined' && navigator.storage && navigator.storage.estimate) {
      navigator.storage.estimate().then(function (e) {
        if (problem && e && e.quota && e.usage >= e.quota * 0.95) notice(TEXT.full);
      }, function () {});
    }
    report(false);
    delayMs = delayMs ? Math.min(delayMs * 2, 30000) : 1000;
    retryTimer = setTimeout(run, delayMs);
  }

  function isQuota(err) {
    var text = String(err && (err.name || '') + ' ' + (err.message || '') || err);
    return /quota/i.test(text);
  }

  // IndexedDB aborts a transaction that would go over the quota, with no error event:
  // emscripten's IDBFS listens only for errors and so never calls back. The save folder's
  // database reports its aborts here (its transactions are IDBFS's, made by this call).
  var abortHandler = null;
  function watchAborts() {
    var db = typeof IDBFS !== 'undefined' && IDBFS.dbs ? IDBFS.dbs[DIR] : null;
    if (!db || db.tombvaleWatched) return;
    db.tombvaleWatched = true;
    var make = db.transaction;
    db.transaction = function () {
      var t = make.apply(db, arguments);
      if (t && t.addEventListener) {
        t.addEventListener('abort', function () { if (abortHandler) abortHandler(t.error || new Error('aborted')); });
      }
      return t;
    };
  }

  function run() {
    retryTimer = null;
    running = true;
    wanted = false;
    stats.syncs++;
    var mine = ++generation;
    syncStartedAt = now();
    boundTimer = setTimeout(function () {
      if (mine !== generation) return;
      generation++;
      stats.stalls++;
      failed('no answer from IndexedDB within ' + SYNC_BOUND_MS / 1000 + ' s', false);
    }, SYNC_BOUND_MS);
    var started = syncStartedAt;
    watchAborts();
    abortHandler = function (err) {
      if (mine !== generation) return;
      clearTimeout(boundTimer);
      generation++;
      failed(err, isQuota(err));
    };
    try {
      FS.syncfs(false, function (err) {
        if (mine !== generation) return;   // given up on already
        clearTimeout(boundTimer);
        generation++;
        if (err) { failed(err, isQuota(err)); return; }
        running = false;
        delayMs = 0;
        notice(null);
        dropCopy(started);
        report(true);
        if (wanted) run();
      });
    } catch (e) {
      clearTimeout(boundTimer);
      generation++;
      failed(e, isQuota(e));
    }
  }

  function populate(tries, done) {
    var answered = false;
    var bound = setTimeout(function () { finish('no answer within ' + SYNC_BOUND_MS / 1000 + ' s'); }, SYNC_BOUND_MS);
    function finish(err) {
      if (answered) return;
      answered = true;
      clearTimeout(bound);
      if (!err) { done(true); return; }
      console.warn('reading the saved files failed: ' + err);
      if (tries > 1) setTimeout(function () { populate(tries - 1, done); }, 500);
      else done(false);
    }
    try { FS.syncfs(true, finish); } catch (e) { finish(e); }
  }

  function hasIndexedDB() {
    try {
      return typeof indexedDB !== 'undefined' ? !!indexedDB
        : typeof window !== 'undefined' && !!window.indexedDB;
    } catch (e) { return false; }
  }

  // Without IndexedDB the copy is the store: every save writes it.
  function startWithCopyOnly(text) {
    mode = 'copy';
    var copy = readCopy();
    base = copy && restoreCopy() ? copy.base : 'unread';
    if (!storage()) notice(TEXT.noStorage);
    else if (text) notice(text);
  }

  return {
    // Asks for /data to be written.
    sync: function () {
      if (mode === 'loading') {
        // Never write before /data was read: that would replace the save with nothing.
        setTimeout(function () { report(false); }, 0);
        return;
      }
      if (mode === 'copy') {
        var kept = keepCopy();
        if (!kept) notice(TEXT.noStorage);
        setTimeout(function () { report(kept); }, 0);
        return;
      }
      if (problem) keepCopy();   // while IndexedDB fails, every save goes to the copy too
      if (running) { wanted = true; return; }
      if (retryTimer !== null) return;   // a retry is already waiting: it will write everything
      run();
    },
    // The page goes away: the game saves (synchronously, into /data), the copy is written
    // at once, and a sync is started in case the page lives on (a tab kept in memory).
    leaving: function () {
      var leave = Module['_tombvale_page_leaving'];
      if (typeof leave === 'function') {
        try { leave(); } catch (e) { console.warn('tombvale_page_leaving: ' + e); }
      }
      keepCopy();
      if (mode === 'idb') this.sync();
    },
    // Mounts /data and fills it (from IndexedDB, then from the copy where it is newer);
    // `done` when it is. Without IndexedDB, or when it cannot be read, the game plays on.
    load: function (done) {
      FS.mkdir(DIR);
      if (typeof IDBFS === 'undefined' || !hasIndexedDB()) {
        console.warn('no IndexedDB: the save is kept in localStorage only');
        startWithCopyOnly(null);
        done();
        return;
      }
      FS.mount(IDBFS, {}, DIR);
      populate(OPEN_TRIES, function (ok) {
        if (!ok) {
          startWithCopyOnly(TEXT.noDatabase);
        } else {
          mode = 'idb';
          base = 'idb';
          // What the copy had newer goes to IndexedDB once the game runs.
          if (restoreCopy()) setTimeout(function () { Module['tombvaleFiles'].sync(); }, 0);
        }
        done();
      });
    },
    // Writes the copy now (the back key: the player may be about to leave).
    keep: function () { if (mode !== 'loading') keepCopy(); },
    isReady: function () { return mode !== 'loading'; },
    mode: function () { return mode; },
    problem: function () { return problem; },
    stats: stats
  };
})();

Module['preRun'].push(function () {
  addRunDependency('idbfs');
  Module['tombvaleFiles'].load(function () { removeRunDependency('idbfs'); });
});

// The browser may clear a site's storage when space runs short, unless the site asked to
// keep it: asked once the player has played a while (at the first load browsers refuse or
// ask the player about a site they hardly know).
(function () {
  if (typeof navigator === 'undefined' || !navigator.storage || !navigator.storage.persist) return;
  var after = Module['tombvalePersistAfterMs'] || 180000, playedMs = 0, step = Math.min(10000, after);
  var timer = setInterval(function () {
    if (typeof document !== 'undefined' && document.visibilityState !== 'visible') return;
    if (!window.tombvaleFirstFrameMs) return;
    playedMs += step;
    if (playedMs < after) return;
    clearInterval(timer);
    navigator.storage.persisted().then(function (already) {
      if (already) return true;
      Module['tombvaleFiles'].stats.persistAsked = true;
      return navigator.storage.persist();
    }).then(function (kept) {
      Module['tombvaleFiles'].stats.persisted = !!kept;
      console.log('storage kept by the browser: ' + !!kept);
    }, function () {});
  }, step);
})();
