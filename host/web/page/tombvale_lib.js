// Stand-in for the page's side of the game (minimal: enough to build and run the program).
mergeInto(LibraryManager.library, {
  tv_first_frame: function () { console.log('[page] first frame'); },
  tv_sync_files: function () {
    FS.syncfs(false, function (err) {
      if (err) console.error('saving the files: ' + err);
      Module['_tombvale_files_synced'](err ? 0 : 1);
    });
  },
  tv_open_link: function (url) { console.log('[page] open ' + UTF8ToString(url)); },
  tv_share: function (text, pngPath) {
    console.log('[page] share ' + UTF8ToString(text) + ' ' + UTF8ToString(pngPath));
    setTimeout(function () { Module['_tombvale_share_finished'](0); }, 0);
  },
  tv_notify: function (title, body) {
    if (typeof Notification === 'undefined' || Notification.permission !== 'granted') return 0;
    new Notification(UTF8ToString(title), {body: UTF8ToString(body)});
    return 1;
  },
  tv_ask_notify_permission: function () { console.log('[page] ask to notify'); },
  tv_text_input_begin: function (x, y, w, h, maxChars, text) {
    var input = document.getElementById('tv-text');
    var canvas = Module['canvas'];
    if (!input.tombvaleWired) {
      input.tombvaleWired = true;
      // The game's own key handling (on the window) must not see the typing.
      ['keydown', 'keypress', 'keyup'].forEach(function (type) {
        input.addEventListener(type, function (e) {
          e.stopPropagation();
          if (type === 'keydown' && e.key === 'Enter') { e.preventDefault(); input.blur(); }
        });
      });
      input.addEventListener('input', function () {
        var p = stringToNewUTF8(input.value);
        Module['_tombvale_text_changed'](p);
        _free(p);
      });
      input.addEventListener('blur', function () {
        if (input.style.display !== 'none') Module['_tombvale_text_done']();
      });
    }
    var r = canvas.getBoundingClientRect();
    input.style.left = (r.left + x) + 'px';
    input.style.top = (r.top + y) + 'px';
    input.style.width = w + 'px';
    input.style.height = h + 'px';
    if (maxChars >= 0) input.maxLength = maxChars; else input.removeAttribute('maxlength');
    input.value = UTF8ToString(text);
    input.style.display = 'block';
    input.focus();
  },
  tv_text_input_end: function () {
    var input = document.getElementById('tv-text');
    input.style.display = 'none';
    input.blur();
  },
  tv_analytics: function (line) { console.log('[analytics] ' + UTF8ToString(line)); },
  tv_script_finished: function (ok, message) {
    window.tombvaleScript = {done: true, ok: !!ok, message: UTF8ToString(message)};
    console.log('[script] ' + (ok ? 'ok' : 'failed') + ': ' + UTF8ToString(message));
  }
});
