// The page's part of the program's start: the arguments, the sound and keeping the files
// when the page goes away (the save folder itself: saves.js). Runs before the program (emscripten --pre-js).

Module['preRun'] = Module['preRun'] || [];
if (typeof Module['preRun'] === 'function') Module['preRun'] = [Module['preRun']];

// The program's arguments. The page's address gives none: a link could otherwise play a
// player's game for them (a script taps, types and writes files) or move their clock. Only
// the test page (host/web/page/test_hooks.js, built with TOMBVALE_WEB_TEST_PAGE) reads them.
(function () {
  var loc = (typeof location !== 'undefined') ? location : {search: '', hostname: ''};
  var args = ['--data-dir', '/data', '--asset-dir', '/assets'];
  var start = {args: args, script: null};
  if (typeof Module['tombvaleTestArguments'] === 'function') {
    start = Module['tombvaleTestArguments'](loc.search, loc.hostname, args);
  } else if (/[?&](script|clock)=/.test(loc.search || '')) {
    console.warn('ignoring clock= and script=: this page takes no arguments from its address');
  }
  Module['arguments'] = start.args;
  if (start.script !== null && start.script !== '') {
    Module['preRun'].push(function () {
      FS.writeFile('/tmp/page.script', start.script);
    });
  }
})();

// The save folder /data: host/web/page/saves.js.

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

  // The page may be closed or frozen once hidden: write the files now. A page closed or
  // reloaded while in sight goes without being hidden first: the game saves and the save is
  // kept the synchronous way (saves.js).
  document.addEventListener('visibilitychange', function () {
    if (document.visibilityState === 'hidden') Module['tombvaleFiles'].sync();
  });
  window.addEventListener('pagehide', function () { Module['tombvaleFiles'].leaving(); });
  window.addEventListener('beforeunload', function () { Module['tombvaleFiles'].leaving(); });
})();

// The browser's offer to install the page (a home-screen icon, offline play): kept from its
// beforeinstallprompt for the settings window's button, gone once used or installed.
(function () {
  var offer = null;
  var install = Module['tombvaleInstall'] = {
    offered: function () { return offer !== null; },
    prompt: function () {
      if (!offer) return;
      var shown = offer;
      offer = null;  // a prompt can be shown once
      try {
        shown.prompt();
        if (shown.userChoice) shown.userChoice.then(function (choice) {
          console.log('install offer: ' + (choice && choice.outcome));
        }, function () {});
      } catch (e) { console.warn('install offer: ' + e); }
    },
  };
  if (typeof window === 'undefined') return;
  window.addEventListener('beforeinstallprompt', function (e) {
    e.preventDefault();  // no mini-infobar: the game offers it in its settings
    offer = e;
  });
  window.addEventListener('appinstalled', function () { offer = null; });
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
