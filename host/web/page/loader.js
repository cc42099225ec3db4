// The page's loader (inlined into index.html by scripts/web/finish_page.py): fetches the
// program (tombvale.js, .wasm) and its packed assets (.data) itself, so that one bar counts
// every byte of every file; a file that fails or stalls shows the error cover, whose retry
// button fetches again only what failed, from where it stopped where the server allows it.
// When all is there the program starts with the bytes in hand.
//
// window.tombvaleFiles (written by finish_page.py): [{name, bytes}] in the order to start
// them, the program's script first. Sizes are those of the files themselves (not of the
// compressed transfer), which is what the streams below count.
(function () {
  'use strict';
  var STALL_MS = 20000;   // no byte for this long: the download has failed
  var MB = 1000000;       // what the bar says is MB, not MiB

  function tombvaleLoader(env) {
    var files = env.files.map(function (f) {
      return {name: f.name, bytes: f.bytes || 0, parts: [], got: 0, done: false, failed: false, resumable: true};
    });
    var onProgress = env.onProgress, onFailed = env.onFailed, onReady = env.onReady;
    var finished = false;

    function totals() {
      var got = 0, bytes = 0;
      files.forEach(function (f) { got += f.got; bytes += Math.max(f.bytes, f.got); });
      return {got: got, bytes: bytes};
    }
    function report() { var t = totals(); onProgress(t.got, t.bytes); }

    function fetchOne(f) {
      f.failed = false;
      var controller = typeof AbortController === 'function' ? new AbortController() : null;
      var stall = null;
      function arm() {
        if (stall !== null) env.clearTimeout(stall);
        stall = env.setTimeout(function () { if (controller) controller.abort(); }, STALL_MS);
      }
      function disarm() { if (stall !== null) env.clearTimeout(stall); stall = null; }
      var headers = {};
      // Resumed where it stopped (the server answers 206); a full answer starts it afresh.
      if (f.got > 0 && f.resumable) headers.Range = 'bytes=' + f.got + '-';
      else { f.parts = []; f.got = 0; }
      arm();
      // Checked with the server each time (no-cache): the files keep their names from one
      // version to the next, and a program must never meet the data of another version.
      return env.fetch(f.name, {headers: headers, cache: 'no-cache', signal: controller ? controller.signal : undefined})
        .then(function (response) {
          if (!response.ok) throw new Error(f.name + ': HTTP ' + response.status);
          if (response.status !== 206) { f.parts = []; f.got = 0; }
          // Ranges of a compressed transfer count compressed bytes: such a file starts afresh.
          if (response.headers.get('Content-Encoding')) f.resumable = false;
          if (!f.bytes) {
            var length = +response.headers.get('Content-Length');
            if (length && f.resumable) f.bytes = f.got + length;
          }
          var reader = response.body.getReader();
          function pump() {
            return reader.read().then(function (chunk) {
              arm();
              if (chunk.done) return;
              f.parts.push(chunk.value);
              f.got += chunk.value.length;
              report();
              return pump();
            });
          }
          return pump();
        })
        .then(function () {
          disarm();
          if (f.bytes && f.got !== f.bytes) throw new Error(f.name + ': ' + f.got + ' of ' + f.bytes + ' bytes');
          f.done = true;
          report();
        }, function (error) {
          disarm();
          throw error;
        })
        .catch(function (error) {
          f.failed = true;
          if (f.bytes && f.got > f.bytes) { f.parts = []; f.got = 0; }
          env.log('loading ' + f.name + ' failed: ' + (error && error.message || error));
        });
    }

    function bytesOf(f) {
      var out = new Uint8Array(f.got), at = 0;
      f.parts.forEach(function (p) { out.set(p, at); at += p.length; });
      f.parts = [out];
      return out;
    }

    function settle() {
      if (finished) return;
      var failed = files.filter(function (f) { return f.failed; });
      if (failed.length) { onFailed(failed.map(function (f) { return f.name; })); return; }
      if (files.every(function (f) { return f.done; })) {
        finished = true;
        var out = {};
        files.forEach(function (f) { out[f.name] = bytesOf(f); });
        files.forEach(function (f) { f.parts = []; });   // the program holds them from here on
        onReady(out);
      }
    }

    // Fetches every file not yet there (all at first; after a failure, the failed ones).
    function run() {
      var todo = files.filter(function (f) { return !f.done; });
      report();
      return Promise.all(todo.map(fetchOne)).then(settle);
    }

    return {run: run, retry: run, files: files, totals: totals};
  }

  if (typeof module === 'object' && module.exports) module.exports = tombvaleLoader;
  if (typeof window === 'object') window.tombvaleLoader = tombvaleLoader;
})();
