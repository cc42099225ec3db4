// What the game asks of the page (emscripten --js-library; declared in host/web/PageBridge.h).
// The page calls back into the game through Module._tombvale_files_synced,
// _tombvale_share_finished, _tombvale_text_changed and _tombvale_text_done.

mergeInto(LibraryManager.library, {
  // The page's helpers shared by the functions below.
  $TombvalePage__deps: ['$stringToNewUTF8', 'free'],
  $TombvalePage: {
    firstFrameShown: false,
    notifyAskPending: false,

    // Calls an exported game function if this build has it.
    call: function (name, args) {
      var f = Module[name];
      if (typeof f !== 'function') {
        console.warn(name + ' is not exported');
        return;
      }
      try { f.apply(null, args || []); } catch (e) { console.warn(name + ': ' + e); }
    },

    // The HTML field over the game's edit box (it brings up a phone's keyboard and its
    // input methods; the game draws nothing for it meanwhile).
    text: {
      input: null,
      active: false,
      composing: false,
      doneSent: false,
      maxChars: 0,
      lastSent: null,

      element: function () {
        var t = TombvalePage.text;
        if (t.input) return t.input;
        var input = document.getElementById('textinput');
        if (!input) {
          input = document.createElement('input');
          input.id = 'textinput';
          input.type = 'text';
          input.style.position = 'fixed';
          input.style.zIndex = '1';
          input.style.display = 'none';
          document.body.appendChild(input);
        }
        // The game's own key handling must not see (or cancel) the keys typed here.
        ['keydown', 'keyup', 'keypress'].forEach(function (type) {
          input.addEventListener(type, function (e) { e.stopPropagation(); });
        });
        input.addEventListener('keydown', function (e) {
          if (e.key !== 'Enter' || e.isComposing || e.keyCode === 229 || t.composing) return;
          e.preventDefault();
          t.finish();
          input.blur();
        });
        input.addEventListener('compositionstart', function () { t.composing = true; });
        input.addEventListener('compositionend', function () { t.composing = false; t.send(); });
        input.addEventListener('input', function (e) {
          if (!t.composing && !e.isComposing) t.send();
        });
        input.addEventListener('blur', function () { t.finish(); });
        t.input = input;
        return input;
      },

      // Sends the whole text, cut to the most characters the game takes.
      send: function () {
        var t = TombvalePage.text;
        if (!t.active) return;
        var chars = Array.from(t.input.value);
        if (t.maxChars > 0 && chars.length > t.maxChars) t.input.value = chars.slice(0, t.maxChars).join('');
        var value = t.input.value;
        if (value === t.lastSent) return;
        t.lastSent = value;
        var f = Module['_tombvale_text_changed'];
        if (typeof f !== 'function') return;
        var ptr = stringToNewUTF8(value);
        try { f(ptr); } finally { _free(ptr); }
      },

      finish: function () {
        var t = TombvalePage.text;
        if (!t.active || t.doneSent) return;
        t.composing = false;
        t.send();
        t.doneSent = true;
        TombvalePage.call('_tombvale_text_done');
      }
    },

    // Asks for notifications once, on the user's next gesture (browsers ignore or hold
    // against a page an ask that no gesture started).
    askNotify: function () {
      if (typeof Notification === 'undefined' || Notification.permission !== 'default') return;
      if (TombvalePage.notifyAskPending) return;
      TombvalePage.notifyAskPending = true;
      var ask = function () {
        ['pointerup', 'keydown'].forEach(function (type) { window.removeEventListener(type, ask, true); });
        TombvalePage.notifyAskPending = false;
        try {
          var asked = Notification.requestPermission();
          if (asked && asked.catch) asked.catch(function () {});
        } catch (e) { console.warn('notification permission: ' + e); }
      };
      ['pointerup', 'keydown'].forEach(function (type) { window.addEventListener(type, ask, true); });
    },

    // The game's own font for the page's text field, read from the packed assets once.
    fontLoaded: false,
    loadFont: function () {
      if (TombvalePage.fontLoaded || typeof FontFace === 'undefined' || !document.fonts) return;
      TombvalePage.fontLoaded = true;
      try {
        var bytes = FS.readFile('/assets/fonts/GenEiAntiqueN-Medium.otf');
        var face = new FontFace('TombvaleGame', bytes.buffer.slice(bytes.byteOffset, bytes.byteOffset + bytes.byteLength));
        face.load().then(function (f) { document.fonts.add(f); }, function (e) { console.warn('field font: ' + e); });
      } catch (e) { console.warn('field font: ' + e); }
    },

    // Places the field (CSS pixels from the canvas' top-left corner).
    place: function (x, y, w, h) {
      var input = TombvalePage.text.element();
      var canvas = Module['canvas'] || document.getElementById('canvas');
      var box = canvas ? canvas.getBoundingClientRect() : {left: 0, top: 0};
      input.style.left = (box.left + x) + 'px';
      input.style.top = (box.top + y) + 'px';
      input.style.width = Math.max(w, 40) + 'px';
      input.style.height = Math.max(h, 24) + 'px';
      // At least 16px, or iOS zooms the page into the field.
      input.style.fontSize = Math.max(16, Math.round(h * 0.55)) + 'px';
    },

    // The picture offered as a file to save.
    download: function (bytes, name) {
      var url = URL.createObjectURL(new Blob([bytes], {type: 'image/png'}));
      var a = document.createElement('a');
      a.href = url;
      a.download = name;
      a.rel = 'noopener';
      a.style.display = 'none';
      document.body.appendChild(a);
      a.click();
      setTimeout(function () { URL.revokeObjectURL(url); a.remove(); }, 10000);
    }
  },

  // The browser's pixel ratio for the canvas' backing store: the phone's own, up to 3 (the
  // labels' text is soft on a 3x screen drawn at 2x).
  emscripten_get_device_pixel_ratio: function () {
    var ratio = (typeof devicePixelRatio === 'number' && devicePixelRatio) || 1.0;
    return Math.min(ratio, 3.0);
  },

  // SDL's audio calls these from its inline JS, which the linker cannot see: the game always
  // draws a first frame, so they come in with it.
  tv_first_frame__deps: ['$TombvalePage', '$autoResumeAudioContext', '$dynCall'],
  tv_first_frame: function () {
    if (TombvalePage.firstFrameShown) return;
    TombvalePage.firstFrameShown = true;
    window.tombvaleFirstFrameMs = performance.now();
    if (Module['tombvaleShowGame']) Module['tombvaleShowGame']();
  },

  tv_sync_files: function () {
    if (Module['tombvaleFiles']) Module['tombvaleFiles'].sync();
  },

  tv_open_link: function (urlPtr) {
    var url = UTF8ToString(urlPtr);
    if (!/^https?:\/\//i.test(url)) {
      console.warn('not opening ' + url + ': only http and https links');
      return;
    }
    var w = window.open(url, '_blank', 'noopener');
    if (w) w.opener = null;
  },

  tv_share__deps: ['$TombvalePage', '$FS'],
  tv_share: function (textPtr, pngPathPtr) {
    var text = UTF8ToString(textPtr);
    var path = UTF8ToString(pngPathPtr);
    var finished = false;
    var finish = function (completed) {
      if (finished) return;
      finished = true;
      // Later than the call: the game is not entered again from inside its own call.
      setTimeout(function () { TombvalePage.call('_tombvale_share_finished', [completed ? 1 : 0]); }, 0);
    };
    try {
      var bytes = null;
      if (path) {
        try { bytes = FS.readFile(path); } catch (e) { console.warn('share: cannot read ' + path); }
      }
      var file = null;
      if (bytes && typeof File === 'function') {
        try { file = new File([bytes], 'tombvale.png', {type: 'image/png'}); } catch (e) { file = null; }
      }
      var shared = null;
      if (file && navigator.canShare && navigator.canShare({files: [file]})) {
        shared = navigator.share({text: text, files: [file]});
      } else if (navigator.share) {
        shared = navigator.share({text: text});
      }
      if (shared) {
        shared.then(function () { finish(true); }, function (err) {
          // AbortError: the player closed the share sheet. Anything else (no gesture, not
          // allowed): offer the picture as a download instead where there is one.
          if (err && err.name !== 'AbortError' && bytes) {
            try { TombvalePage.download(bytes, 'tombvale.png'); finish(true); return; } catch (e) {}
          }
          finish(false);
        });
        return;
      }
      if (bytes) {
        TombvalePage.download(bytes, 'tombvale.png');
        finish(true);
        return;
      }
      finish(false);
    } catch (e) {
      console.warn('share: ' + e);
      finish(false);
    }
  },

  tv_notify: function (titlePtr, bodyPtr) {
    if (typeof Notification === 'undefined' || Notification.permission !== 'granted') return 0;
    try {
      new Notification(UTF8ToString(titlePtr), {body: UTF8ToString(bodyPtr)});
      return 1;
    } catch (e) {
      // Some phones show notifications only through a service worker.
      return 0;
    }
  },

  tv_ask_notify_permission__deps: ['$TombvalePage'],
  tv_ask_notify_permission: function () { TombvalePage.askNotify(); },

  tv_text_input_begin__deps: ['$TombvalePage', '$FS'],
  tv_text_input_begin: function (x, y, w, h, maxChars, textPtr) {
    var t = TombvalePage.text;
    var input = t.element();
    t.active = true;
    t.composing = false;
    t.doneSent = false;
    t.maxChars = maxChars > 0 ? maxChars : 0;
    // maxlength counts UTF-16 units, the game characters: a rough bound, cut exactly on input.
    if (t.maxChars > 0) input.maxLength = t.maxChars * 2; else input.removeAttribute('maxlength');
    input.value = UTF8ToString(textPtr);
    t.lastSent = input.value;
    // The name the game shows while the box is empty.
    input.placeholder = '无名';
    TombvalePage.loadFont();
    TombvalePage.place(x, y, w, h);
    input.style.display = 'block';
    try { input.focus({preventScroll: true}); } catch (e) { input.focus(); }
    try { input.setSelectionRange(input.value.length, input.value.length); } catch (e) {}
  },

  tv_text_input_end__deps: ['$TombvalePage'],
  tv_text_input_end: function () {
    var t = TombvalePage.text;
    if (!t.input) return;
    t.active = false;
    t.composing = false;
    if (document.activeElement === t.input) t.input.blur();
    t.input.style.display = 'none';
  },

  tv_text_input_move__deps: ['$TombvalePage'],
  tv_text_input_move: function (x, y, w, h) {
    if (TombvalePage.text.active) TombvalePage.place(x, y, w, h);
  },

  tv_can_install: function () {
    var install = Module['tombvaleInstall'];
    return install && install.offered() ? 1 : 0;
  },

  tv_offer_install: function () {
    var install = Module['tombvaleInstall'];
    if (install) install.prompt();
  },

  tv_game_ended: function () {
    if (Module['tombvaleLeave']) Module['tombvaleLeave']();
  },

  tv_analytics: function (linePtr) {
    console.log('[analytics] ' + UTF8ToString(linePtr));
  },

  tv_script_finished: function (ok, messagePtr) {
    var message = messagePtr ? UTF8ToString(messagePtr) : '';
    window.tombvaleScript = {done: true, ok: !!ok, message: message};
    console.log('script ' + (ok ? 'finished: ' : 'failed: ') + message);
  }
});
