// The page's part of the program's start: the saved files, the arguments, the sound and
// keeping the files when the page goes away. Runs before the program (emscripten --pre-js).

Module['preRun'] = Module['preRun'] || [];
if (typeof Module['preRun'] === 'function') Module['preRun'] = [Module['preRun']];

// The program's arguments from the page's address:
//   ?script=<text>  play that script (written to /tmp/page.script)
//   ?clock=<digits> fake the clock from that epoch second
// Both are for tests, and only on a page served from this machine (a loopback address): from
// anywhere else a link could play a player's game for them (a script taps, types and writes
// files) or move their clock.
Module['tombvaleArguments'] = function (search, hostname) {
  var params = new URLSearchParams(search || '');
  var args = ['--data-dir', '/data', '--asset-dir', '/assets'];
  var clock = params.get('clock');
  var script = params.get('script');
  var loopback = /^(localhost|127(\.[0-9]{1,3}){3}|\[::1\])$/i.test(hostname || '');
  if (!loopback) {
    if (clock !== null || script !== null) console.warn('ignoring clock= and script=: for tests on this machine only');
    return {args: args, script: null};
  }
  if (clock !== null) {
    if (/^[0-9]{1,12}$/.test(clock)) args.push('--clock', clock);
    else console.warn('ignoring clock=' + clock + ': not a number of seconds');
  }
  if (script !== null && script !== '') args.push('--script', '/tmp/page.script');
  return {args: args, script: script};
};

(function () {
  var loc = (typeof location !== 'undefined') ? location : {search: '', hostname: ''};
  var start = Module['tombvaleArguments'](loc.search, loc.hostname);
  Module['arguments'] = start.args;
  if (start.script !== null && start.script !== '') {
    Module['preRun'].push(function () {
      FS.writeFile('/tmp/page.script', start.script);
    });
  }
})();

// The writable directory /data lives in IndexedDB. It is read before the program starts;
// saving it back is one sync at a time: a request during a sync runs one more sync after
// it, a failed sync is tried again after 1 s, 2 s, 4 s ... up to 30 s.
Module['tombvaleFiles'] = (function () {
  var ready = false;     // /data was filled from IndexedDB (no sync may overwrite it before)
  var running = false;   // a sync is in flight
  var wanted = false;    // another sync was asked for meanwhile
  var retryTimer = null;
  var delayMs = 0;

  function report(ok) {
    var done = Module['_tombvale_files_synced'];
    if (typeof done === 'function') {
      try { done(ok ? 1 : 0); } catch (e) { console.warn('tombvale_files_synced: ' + e); }
    }
  }

  function run() {
    retryTimer = null;
    running = true;
    wanted = false;
    FS.syncfs(false, function (err) {
      running = false;
      if (err) {
        console.warn('saving the files failed: ' + err);
        report(false);
        delayMs = delayMs ? Math.min(delayMs * 2, 30000) : 1000;
        retryTimer = setTimeout(run, delayMs);
        return;
      }
      delayMs = 0;
      report(true);
      if (wanted) run();
    });
  }

  return {
    // Asks for /data to be written to IndexedDB.
    sync: function () {
      if (!ready) {
        // Never write before /data was read: that would replace the save with nothing.
        setTimeout(function () { report(false); }, 0);
        return;
      }
      if (running) { wanted = true; return; }
      if (retryTimer !== null) return;   // a retry is already waiting: it will write everything
      run();
    },
    // Mounts /data and fills it from IndexedDB; `done` when it is (also when IndexedDB fails:
    // the game then plays on files that last only as long as the page).
    load: function (done) {
      FS.mkdir('/data');
      if (typeof IDBFS === 'undefined') {
        console.warn('no IDBFS in this build: the save lasts only as long as the page');
        done();
        return;
      }
      FS.mount(IDBFS, {}, '/data');
      FS.syncfs(true, function (err) {
        if (err) console.warn('reading the saved files failed: ' + err);
        else ready = true;
        done();
      });
    },
    isReady: function () { return ready; }
  };
})();

Module['preRun'].push(function () {
  addRunDependency('idbfs');
  Module['tombvaleFiles'].load(function () { removeRunDependency('idbfs'); });
});

if (typeof window !== 'undefined' && typeof document !== 'undefined') (function () {
  // Browsers start sound only after a user gesture: wake SDL's audio on each one.
  var resumeAudio = function () {
    var sdl = Module['SDL2'];
    var contexts = [];
    if (sdl && sdl.audioContext) contexts.push(sdl.audioContext);
    if (sdl && sdl.audio && sdl.audio.context) contexts.push(sdl.audio.context);
    contexts.forEach(function (ctx) {
      if (ctx && ctx.state === 'suspended' && ctx.resume) {
        ctx.resume().catch(function () {});
      }
    });
  };
  ['pointerup', 'touchend', 'click', 'keydown'].forEach(function (type) {
    window.addEventListener(type, resumeAudio, true);
  });

  // The page may be closed or frozen once hidden: write the files now.
  document.addEventListener('visibilitychange', function () {
    if (document.visibilityState === 'hidden') Module['tombvaleFiles'].sync();
  });
  window.addEventListener('pagehide', function () { Module['tombvaleFiles'].sync(); });
})();

// How long the game's frames take to compute, the last 600 of them (the browser test reads
// it: the animation frames' pace alone hides how close a frame came to its budget).
(function () {
  if (typeof performance === 'undefined') return;
  var started = 0;
  var work = Module['tombvaleFrameWork'] = {recent: [], next: 0};
  Module['preMainLoop'] = function () { started = performance.now(); };
  Module['postMainLoop'] = function () {
    var ms = performance.now() - started;
    if (work.recent.length < 600) work.recent.push(ms);
    else work.recent[work.next] = ms;
    work.next = (work.next + 1) % 600;
  };
})();
