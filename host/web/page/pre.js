// Stand-in: the arguments from the address and /data on IndexedDB, read before main runs.
Module['preRun'] = Module['preRun'] || [];
(function () {
  var params = new URLSearchParams(typeof location !== 'undefined' ? location.search : '');
  var args = ['--data-dir', '/data', '--asset-dir', '/assets'];
  var clock = params.get('clock');
  if (clock !== null && /^[0-9]{1,12}$/.test(clock)) args.push('--clock', clock);
  var script = params.get('script');
  if (script) args.push('--script', '/tmp/page.script');
  Module['arguments'] = args;
  Module['preRun'].push(function () {
    if (script) FS.writeFile('/tmp/page.script', script);
    FS.mkdir('/data');
    FS.mount(IDBFS, {}, '/data');
    addRunDependency('idbfs');
    FS.syncfs(true, function (err) {
      if (err) console.error('reading the saved files: ' + err);
      removeRunDependency('idbfs');
    });
  });
})();
