// Linked only into the test page (TOMBVALE_WEB_TEST_PAGE): the program's arguments for tests
// from the page's address. The published page has none of this and takes no argument from
// its address, whatever that address is.
//   ?script=<text>  play that script (written to /tmp/page.script)
//   ?clock=<digits> fake the clock from that epoch second
// Even here only on a page served from this machine (a loopback address).
Module['tombvaleTestArguments'] = function (search, hostname, args) {
  var params = new URLSearchParams(search || '');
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

// ?persistAfterMs=<ms>: how long the player plays before the page asks to keep its storage.
(function () {
  if (typeof location === 'undefined') return;
  var ms = new URLSearchParams(location.search || '').get('persistAfterMs');
  if (ms !== null && /^[0-9]{1,7}$/.test(ms)) Module['tombvalePersistAfterMs'] = +ms;
})();
