// The page's own logic without the game: the program's arguments from the address, the
// files' sync (one at a time, coalesced, retried with backoff, never before /data was read),
// the share's single answer and the text field's events. Run: node tests/web/page_test.js
'use strict';
const assert = require('assert');
const fs = require('fs');
const path = require('path');
const vm = require('vm');

const pageDir = path.join(__dirname, '..', '..', 'host', 'web', 'page');
const preJs = fs.readFileSync(path.join(pageDir, 'pre.js'), 'utf8');
const libJs = fs.readFileSync(path.join(pageDir, 'tombvale_lib.js'), 'utf8');

// Timers the test runs by hand.
function fakeTimers() {
  let now = 0, queue = [];
  return {
    setTimeout(fn, ms) { queue.push({at: now + (ms || 0), fn}); return queue.length; },
    pending() { return queue.map(t => t.at - now); },
    advance(ms) {
      const until = now + ms;
      for (;;) {
        queue.sort((a, b) => a.at - b.at);
        if (!queue.length || queue[0].at > until) break;
        const t = queue.shift();
        now = t.at;
        t.fn();
      }
      now = until;
    },
  };
}

function element(tag) {
  const listeners = {};
  return {
    tagName: tag, style: {}, value: '', attributes: {},
    addEventListener(type, fn) { (listeners[type] = listeners[type] || []).push(fn); },
    removeEventListener(type, fn) { listeners[type] = (listeners[type] || []).filter(f => f !== fn); },
    fire(type, props) {
      const e = Object.assign({type, stopPropagation() { e.stopped = true; }, preventDefault() {}}, props || {});
      (listeners[type] || []).slice().forEach(fn => fn(e));
      return e;
    },
    removeAttribute(name) { delete this.attributes[name]; },
    setSelectionRange() {}, click() { this.clicked = true; }, remove() {},
    getBoundingClientRect() { return {left: 10, top: 20, width: 405, height: 720}; },
  };
}

function loadPage(search, hostname) {
  const timers = fakeTimers();
  const calls = {synced: [], share: [], text: [], done: 0, syncfs: [], written: {}};
  const windowListeners = {};
  const input = element('INPUT');
  const doc = {
    visibilityState: 'visible', activeElement: null, body: {appendChild() {}},
    addEventListener(type, fn) { (windowListeners['doc:' + type] = windowListeners['doc:' + type] || []).push(fn); },
    getElementById(id) { return id === 'textinput' ? input : element('CANVAS'); },
    createElement: element,
  };
  input.focus = () => { doc.activeElement = input; };
  input.blur = () => { if (doc.activeElement === input) { doc.activeElement = null; input.fire('blur'); } };
  const win = {
    addEventListener(type, fn) { (windowListeners[type] = windowListeners[type] || []).push(fn); },
    removeEventListener(type, fn) { windowListeners[type] = (windowListeners[type] || []).filter(f => f !== fn); },
  };
  const FS = {
    mkdir() {}, mount() {},
    writeFile(p, text) { calls.written[p] = text; },
    readFile(p) { if (p === '/shot.png') return new Uint8Array([137, 80]); throw new Error('ENOENT'); },
    syncfs(populate, cb) { calls.syncfs.push({populate, cb}); },
  };
  const heap = new Map();
  let nextPtr = 1;
  const Module = {
    _tombvale_files_synced: ok => calls.synced.push(ok),
    _tombvale_share_finished: c => calls.share.push(c),
    _tombvale_text_changed: p => calls.text.push(heap.get(p)),
    _tombvale_text_done: () => { calls.done++; },
  };
  const ctx = {
    Module, FS, IDBFS: {}, window: win, document: doc, location: {search, hostname: hostname === undefined ? '127.0.0.1' : hostname},
    URLSearchParams, console: {log() {}, warn() {}}, setTimeout: timers.setTimeout,
    addRunDependency: id => { calls.dependency = id; }, removeRunDependency: id => { calls.released = id; },
    // Strings cross as themselves: a "pointer" is a key into this map.
    UTF8ToString: p => (typeof p === 'string' ? p : heap.get(p)),
    stringToNewUTF8: s => { const p = nextPtr++; heap.set(p, s); return p; },
    _free: p => { assert(heap.has(p), 'free of an unknown pointer'); heap.delete(p); },
    navigator: {}, Blob: function () {}, File: function (parts, name) { this.name = name; },
    URL: {createObjectURL: () => 'blob:x', revokeObjectURL() {}},
    Promise, Array, Math,
  };
  ctx.mergeInto = (lib, functions) => {
    for (const [name, value] of Object.entries(functions)) {
      if (name.includes('__')) continue;
      if (name.startsWith('$')) ctx[name.slice(1)] = value; else ctx[name] = value;
    }
  };
  ctx.LibraryManager = {library: {}};
  vm.createContext(ctx);
  vm.runInContext(preJs, ctx);
  vm.runInContext(libJs, ctx);
  return {ctx, Module, calls, timers, input, doc, windowListeners, heap};
}

const tests = [];
function test(name, fn) { tests.push({name, fn}); }

test('arguments from the address', () => {
  const cases = [
    ['', ['--data-dir', '/data', '--asset-dir', '/assets'], null],
    ['?clock=1700000000', ['--data-dir', '/data', '--asset-dir', '/assets', '--clock', '1700000000'], null],
    ['?clock=17e8', ['--data-dir', '/data', '--asset-dir', '/assets'], null],
    ['?clock=-5', ['--data-dir', '/data', '--asset-dir', '/assets'], null],
    ['?clock=1%20--export-save%20x', ['--data-dir', '/data', '--asset-dir', '/assets'], null],
    ['?script=wait%201%0Atype%20%E9%98%BF%E7%A6%8F&clock=5',
      ['--data-dir', '/data', '--asset-dir', '/assets', '--clock', '5', '--script', '/tmp/page.script'],
      'wait 1\ntype 阿福'],
    ['?script=', ['--data-dir', '/data', '--asset-dir', '/assets'], null],
  ];
  const withClock = ['--data-dir', '/data', '--asset-dir', '/assets', '--clock', '5'];
  const plain = ['--data-dir', '/data', '--asset-dir', '/assets'];
  // Only a page on this machine takes them: elsewhere a link could play someone's game.
  const hosts = [['localhost', withClock], ['127.0.0.1', withClock], ['127.1.2.3', withClock], ['[::1]', withClock],
    ['192.168.1.20', plain], ['example.com', plain], ['localhost.example.com', plain], ['127.0.0.1.nip.io', plain], ['', plain]];
  for (const [host, args] of hosts) {
    const page = loadPage('?clock=5&script=dump%20%2Fdata%2Fsettings.plist', host);
    assert.deepStrictEqual(Array.from(page.Module.arguments), args.concat(args === plain ? [] : ['--script', '/tmp/page.script']), host);
  }
  for (const [search, args, script] of cases) {
    const page = loadPage(search);
    assert.deepStrictEqual(Array.from(page.Module.arguments), args, search);
    page.Module.preRun.forEach(f => f());
    assert.strictEqual(page.calls.written['/tmp/page.script'] || null, script, search);
  }
});

test('files: read before main, never written before that', () => {
  const page = loadPage('');
  page.Module.tombvaleFiles.sync();            // a hidden page while still loading
  page.Module.preRun.forEach(f => f());
  assert.strictEqual(page.calls.dependency, 'idbfs');
  assert.deepStrictEqual(page.calls.syncfs.map(s => s.populate), [true]);
  page.timers.advance(0);
  assert.deepStrictEqual(page.calls.synced, [0]);
  page.Module.tombvaleFiles.sync();
  assert.strictEqual(page.calls.syncfs.length, 1, 'no write while /data is being read');
  page.calls.syncfs[0].cb(null);
  assert.strictEqual(page.calls.released, 'idbfs');
});

function readyPage() {
  const page = loadPage('');
  page.Module.preRun.forEach(f => f());
  page.calls.syncfs.shift().cb(null);
  return page;
}

test('files: one sync at a time, requests meanwhile make one more', () => {
  const page = readyPage();
  const files = page.Module.tombvaleFiles;
  files.sync(); files.sync(); files.sync();
  assert.strictEqual(page.calls.syncfs.length, 1);
  page.calls.syncfs.shift().cb(null);
  assert.strictEqual(page.calls.syncfs.length, 1, 'the requests during the sync ran one more');
  page.calls.syncfs.shift().cb(null);
  assert.strictEqual(page.calls.syncfs.length, 0);
  assert.deepStrictEqual(page.calls.synced, [1, 1]);
  assert(page.calls.syncfs.every(s => s.populate === false));
});

test('files: a failed sync is tried again after 1, 2, 4 ... at most 30 s', () => {
  const page = readyPage();
  page.Module.tombvaleFiles.sync();
  const delays = [];
  for (let i = 0; i < 7; i++) {
    page.calls.syncfs.shift().cb(new Error('quota'));
    delays.push(page.timers.pending()[0]);
    page.Module.tombvaleFiles.sync();          // a request while waiting adds no sync
    assert.strictEqual(page.calls.syncfs.length, 0);
    page.timers.advance(delays[i]);
    assert.strictEqual(page.calls.syncfs.length, 1);
  }
  assert.deepStrictEqual(delays, [1000, 2000, 4000, 8000, 16000, 30000, 30000]);
  page.calls.syncfs.shift().cb(null);
  page.Module.tombvaleFiles.sync();
  page.calls.syncfs.shift().cb(new Error('again'));
  assert.strictEqual(page.timers.pending()[0], 1000, 'a success starts the backoff again');
  assert.deepStrictEqual(page.calls.synced, [0, 0, 0, 0, 0, 0, 0, 1, 0]);
});

test('files: a build without the callback does not break', () => {
  const page = readyPage();
  delete page.Module._tombvale_files_synced;
  page.Module.tombvaleFiles.sync();
  page.calls.syncfs.shift().cb(null);
});

test('files: hiding the page writes them', () => {
  const page = readyPage();
  page.doc.visibilityState = 'hidden';
  page.windowListeners['doc:visibilitychange'].forEach(f => f());
  assert.strictEqual(page.calls.syncfs.length, 1);
  page.windowListeners.pagehide.forEach(f => f());
  page.calls.syncfs.shift().cb(null);
  assert.strictEqual(page.calls.syncfs.length, 1, 'pagehide during the sync: one more');
});

async function share(setup, picture) {
  const page = loadPage('');
  setup(page.ctx.navigator, page);
  page.ctx.tv_share('看我的墓', picture);
  for (let i = 0; i < 5; i++) { await Promise.resolve(); page.timers.advance(10); }
  return page;
}

test('share: one answer, cancel counts as not shared', async () => {
  const abort = Object.assign(new Error('cancel'), {name: 'AbortError'});
  const denied = Object.assign(new Error('no gesture'), {name: 'NotAllowedError'});
  const cases = [
    ['picture shared', n => { n.canShare = () => true; n.share = d => { n.got = d; return Promise.resolve(); }; }, '/shot.png', [1], 'files'],
    ['sheet cancelled', n => { n.canShare = () => true; n.share = () => Promise.reject(abort); }, '/shot.png', [0], null],
    ['not allowed: picture downloaded', n => { n.share = () => Promise.reject(denied); }, '/shot.png', [1], 'download'],
    ['text only', n => { n.canShare = () => false; n.share = d => { n.got = d; return Promise.resolve(); }; }, '/shot.png', [1], 'text'],
    ['no share: download', () => {}, '/shot.png', [1], 'download'],
    ['no share, no picture', () => {}, '', [0], null],
    ['unreadable picture, no share', () => {}, '/missing.png', [0], null],
    ['share throws', n => { n.share = () => { throw new Error('boom'); }; }, '', [0], null],
  ];
  for (const [name, setup, picture, answer, how] of cases) {
    let clicked = false;
    const page = await share((n, p) => {
      setup(n);
      p.ctx.document.createElement = tag => { const e = element(tag); e.click = () => { clicked = true; }; return e; };
    }, picture);
    assert.deepStrictEqual(page.calls.share, answer, name);
    const nav = page.ctx.navigator;
    if (how === 'files') assert(nav.got.files && nav.got.files.length === 1, name);
    if (how === 'text') assert(nav.got.text && !nav.got.files, name);
    assert.strictEqual(clicked, how === 'download', name + ': download');
  }
});

test('text field: input, IME, Enter and blur', () => {
  const page = loadPage('');
  const {ctx, input, calls} = page;
  ctx.tv_text_input_begin(100, 200, 300, 60, 5, '阿');
  assert.strictEqual(input.style.display, 'block');
  assert.strictEqual(input.style.left, '110px');
  assert.strictEqual(input.style.top, '220px');
  assert(parseInt(input.style.fontSize, 10) >= 16);
  assert.strictEqual(page.doc.activeElement, input);
  assert(input.fire('keydown', {key: 'Backspace'}).stopped, 'keys do not reach the game');

  input.fire('compositionstart');
  input.value = '阿f';
  input.fire('input', {isComposing: true});
  assert.strictEqual(calls.text.length, 0, 'nothing sent while composing');
  input.value = '阿福';
  input.fire('compositionend');
  input.value = '阿福😀一二三四';
  input.fire('input', {});
  assert.deepStrictEqual(calls.text, ['阿福', '阿福😀一二']);
  assert.strictEqual(page.heap.size, 0, 'every string freed');
  assert.strictEqual(input.value, '阿福😀一二', 'cut to five characters, an emoji is one');

  input.fire('keydown', {key: 'Enter', keyCode: 229, isComposing: true});
  assert.strictEqual(calls.done, 0, 'Enter choosing an IME candidate is not the end');
  input.fire('keydown', {key: 'Enter', keyCode: 13});
  assert.strictEqual(calls.done, 1);
  assert.strictEqual(page.doc.activeElement, null, 'the keyboard closes');
  ctx.tv_text_input_end();
  assert.strictEqual(input.style.display, 'none');
  assert.strictEqual(calls.done, 1, 'Enter then blur: one end');

  ctx.tv_text_input_begin(0, 0, 100, 20, 0, '');
  input.blur();
  assert.strictEqual(calls.done, 2, 'blur ends the edit');
  ctx.tv_text_input_begin(0, 0, 100, 20, 0, '');
  ctx.tv_text_input_end();
  assert.strictEqual(calls.done, 2, 'the game closing the field is not a second end');
});

test('open link: http and https only', () => {
  const page = loadPage('');
  const opened = [];
  page.ctx.window.open = (url, target, features) => { opened.push([url, target, features]); return {}; };
  for (const url of ['https://example.com/a', 'HTTP://example.com', 'javascript:alert(1)', 'file:///etc/passwd', ' https://x']) {
    page.ctx.tv_open_link(url);
  }
  assert.deepStrictEqual(opened, [['https://example.com/a', '_blank', 'noopener'], ['HTTP://example.com', '_blank', 'noopener']]);
});

test('script end and first frame', () => {
  const page = loadPage('');
  let shown = 0;
  page.ctx.performance = {now: () => 1234};
  page.Module.tombvaleShowGame = () => { shown++; };
  page.ctx.tv_first_frame();
  page.ctx.tv_first_frame();
  assert.strictEqual(shown, 1);
  assert.strictEqual(page.ctx.window.tombvaleFirstFrameMs, 1234);
  page.ctx.tv_script_finished(0, 'line 3: no node 6/1');
  assert.deepStrictEqual(JSON.parse(JSON.stringify(page.ctx.window.tombvaleScript)),
    {done: true, ok: false, message: 'line 3: no node 6/1'});
});

(async () => {
  let failed = 0;
  for (const t of tests) {
    try { await t.fn(); console.log('ok   ' + t.name); } catch (e) { failed++; console.log('FAIL ' + t.name + '\n     ' + (e.stack || e)); }
  }
  console.log(failed ? failed + ' of ' + tests.length + ' failed' : 'all ' + tests.length + ' passed');
  process.exit(failed ? 1 : 0);
})();
