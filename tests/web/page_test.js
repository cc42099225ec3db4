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
const testHooksJs = fs.readFileSync(path.join(pageDir, 'test_hooks.js'), 'utf8');
const savesJs = fs.readFileSync(path.join(pageDir, 'saves.js'), 'utf8');
const tombvaleLoader = require(path.join(pageDir, 'loader.js'));

// Timers the test runs by hand.
function fakeTimers() {
  let now = 0, queue = [], next = 1;
  return {
    setTimeout(fn, ms) { const id = next++; queue.push({id, at: now + (ms || 0), fn}); return id; },
    clearTimeout(id) { queue = queue.filter(t => t.id !== id); },
    pending() { return queue.map(t => t.at - now).sort((a, b) => a - b); },
    now() { return now; },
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

// The file system of the save folder, enough for saves.js.
function fakeFiles(timers) {
  const files = new Map(), dirs = new Set(['/', '/tmp']);
  const DIR = 0o040000, FILE = 0o100000;
  return {
    files, dirs,
    mkdir(p) { if (dirs.has(p)) throw new Error('EEXIST'); dirs.add(p); },
    mount() {},
    readdir(dir) {
      if (!dirs.has(dir)) throw new Error('ENOENT');
      const names = new Set();
      for (const p of [...files.keys(), ...dirs]) {
        if (p !== dir && p.startsWith(dir + '/')) names.add(p.slice(dir.length + 1).split('/')[0]);
      }
      return ['.', '..', ...names];
    },
    stat(p) {
      if (dirs.has(p)) return {mode: DIR, size: 0, mtime: 0};
      const f = files.get(p);
      if (!f) throw new Error('ENOENT ' + p);
      return {mode: FILE, size: f.data.length, mtime: f.mtime};
    },
    isDir: m => m === DIR, isFile: m => m === FILE,
    readFile(p, opts) {
      if (p === '/shot.png') return new Uint8Array([137, 80]);
      const f = files.get(p);
      if (!f) throw new Error('ENOENT');
      return opts && opts.encoding === 'utf8' ? Buffer.from(f.data).toString('utf8') : f.data;
    },
    writeFile(p, data) {
      files.set(p, {data: typeof data === 'string' ? new Uint8Array(Buffer.from(data)) : data, mtime: timers.now() + 1e12});
    },
    utime(p, a, m) { files.get(p).mtime = m; },
  };
}

function fakeLocalStorage(limit) {
  const items = new Map();
  return {
    items,
    getItem: k => (items.has(k) ? items.get(k) : null),
    setItem(k, v) { if (limit !== undefined && v.length > limit) throw Object.assign(new Error('full'), {name: 'QuotaExceededError'}); items.set(k, String(v)); },
    removeItem(k) { items.delete(k); },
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

function loadPage(search, hostname, testPage, options) {
  options = options || {};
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
  const FS = fakeFiles(timers);
  const writeFile = FS.writeFile;
  FS.writeFile = (p, data) => { if (p.startsWith('/tmp/')) calls.written[p] = data; writeFile(p, data); };
  FS.syncfs = (populate, cb) => { calls.syncfs.push({populate, cb}); };
  (options.files || []).forEach(([p, text, mtime]) => { writeFile(p, text); FS.files.get(p).mtime = mtime; });
  const notices = [];
  const heap = new Map();
  let nextPtr = 1;
  const Module = {
    _tombvale_files_synced: ok => calls.synced.push(ok),
    _tombvale_share_finished: c => calls.share.push(c),
    _tombvale_text_changed: p => calls.text.push(heap.get(p)),
    _tombvale_text_done: () => { calls.done++; },
    _tombvale_page_leaving: () => { calls.leaving = (calls.leaving || 0) + 1; if (options.onLeaving) options.onLeaving(FS); },
    tombvaleNotice: text => notices.push(text),
  };
  const ctx = {
    Module, FS, IDBFS: options.noIDBFS ? undefined : {}, window: win,
    indexedDB: options.noIndexedDB ? undefined : {},
    localStorage: options.localStorage, btoa, atob, Date: {now: () => timers.now()},
    clearTimeout: timers.clearTimeout, JSON, String, Object, Uint8Array, document: doc, location: {search, hostname: hostname === undefined ? '127.0.0.1' : hostname},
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
  if (testPage) vm.runInContext(testHooksJs, ctx);
  vm.runInContext(preJs, ctx);
  vm.runInContext(savesJs, ctx);
  vm.runInContext(libJs, ctx);
  return {ctx, Module, calls, timers, input, doc, windowListeners, heap, FS, notices};
}

const tests = [];
function test(name, fn) { tests.push({name, fn}); }

test('arguments from the address: only the test page takes them', () => {
  const plain = ['--data-dir', '/data', '--asset-dir', '/assets'];
  const cases = [
    ['', plain, null],
    ['?clock=1700000000', plain.concat(['--clock', '1700000000']), null],
    ['?clock=17e8', plain, null],
    ['?clock=-5', plain, null],
    ['?clock=1%20--export-save%20x', plain, null],
    ['?script=wait%201%0Atype%20%E9%98%BF%E7%A6%8F&clock=5',
      plain.concat(['--clock', '5', '--script', '/tmp/page.script']), 'wait 1\ntype 阿福'],
    ['?script=', plain, null],
  ];
  const withClock = plain.concat(['--clock', '5', '--script', '/tmp/page.script']);
  // Even the test page takes them only on this machine.
  const hosts = [['localhost', withClock], ['127.0.0.1', withClock], ['127.1.2.3', withClock], ['[::1]', withClock],
    ['192.168.1.20', plain], ['example.com', plain], ['localhost.example.com', plain], ['127.0.0.1.nip.io', plain], ['', plain]];
  for (const [host, args] of hosts) {
    const search = '?clock=5&script=dump%20%2Fdata%2Fsettings.plist';
    const test = loadPage(search, host, true);
    assert.deepStrictEqual(Array.from(test.Module.arguments), args, 'test page on ' + host);
    // The published page: nothing from any address.
    const published = loadPage(search, host);
    assert.deepStrictEqual(Array.from(published.Module.arguments), plain, 'published page on ' + host);
    published.Module.preRun.forEach(f => f());
    assert.deepStrictEqual(published.calls.written, {}, 'published page on ' + host + ' writes no script');
  }
  for (const [search, args, script] of cases) {
    const page = loadPage(search, '127.0.0.1', true);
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

const SAVE = '/data/settings.plist';
const FULL = '无法保存进度：浏览器存储已满，请腾出一些空间';
const FAILING = '无法保存进度：浏览器存储出错，正在重试……';

function startedPage(options) {
  const page = loadPage('', '127.0.0.1', false, options);
  page.Module.preRun.forEach(f => f());
  return page;
}

test('saves: failed and stalled syncs are noticed, retried, told once and cleared', () => {
  const cases = [
    // [what, how the first sync ends, when that is noticed (ms), the notice]
    ['quota error', s => s.cb(Object.assign(new Error('quota'), {name: 'QuotaExceededError'})), 0, FULL],
    ['other error', s => s.cb(new Error('disk')), 0, FAILING],
    ['no answer (a full quota aborts silently)', () => {}, 10000, FAILING],
  ];
  for (const [what, end, noticedMs, text] of cases) {
    const ls = fakeLocalStorage();
    const page = startedPage({localStorage: ls, files: [[SAVE, '<a>1</a>', 5]]});
    page.calls.syncfs.shift().cb(null);
    page.Module.tombvaleFiles.sync();
    const first = page.calls.syncfs.shift();
    end(first);
    page.timers.advance(noticedMs - 1);
    assert.deepStrictEqual(page.notices, noticedMs ? [] : [text], what + ': not before its bound');
    page.timers.advance(1);
    assert.deepStrictEqual(page.calls.synced, [0], what + ': the game hears of it once');
    assert.deepStrictEqual(page.notices, [text], what);
    assert(ls.getItem('tombvale-save'), what + ': the save was kept in localStorage at once');
    first.cb(null);   // a stalled sync that answers late counts for nothing
    page.Module.tombvaleFiles.sync();   // the game saves meanwhile: kept again, no second sync
    assert.strictEqual(page.calls.syncfs.length, 0, what);
    page.timers.advance(1000);
    assert.strictEqual(page.calls.syncfs.length, 1, what + ': tried again after 1 s');
    page.calls.syncfs.shift().cb(null);
    assert.deepStrictEqual(page.notices, [text, null], what + ': the notice goes when saving works again');
    assert.deepStrictEqual(page.calls.synced, [0, 1], what);
    assert.strictEqual(ls.getItem('tombvale-save'), null, what + ': the copy goes once IndexedDB has it all');
  }
});

test('saves: the page going away saves and copies synchronously; the next start takes what is newer', () => {
  const ls = fakeLocalStorage();
  const page = startedPage({localStorage: ls, files: [[SAVE, '<old/>', 5]],
    onLeaving: fs => fs.writeFile(SAVE, '<points>42</points>')});
  page.calls.syncfs.shift().cb(null);
  page.windowListeners.beforeunload.forEach(f => f());
  assert.strictEqual(page.calls.leaving, 1, 'the game was asked to save');
  assert.strictEqual(page.calls.syncfs.length, 1, 'and a sync started, which will not finish');
  const copy = JSON.parse(ls.getItem('tombvale-save'));
  assert.strictEqual(copy.base, 'idb');

  const cases = [
    // [what, IndexedDB's file (mtime), the copy's base, the file after the start]
    ['the copy is newer', 5, 'idb', '<points>42</points>'],
    ['IndexedDB is newer', 5e12, 'idb', '<idb/>'],
    ['a copy made without IndexedDB never replaces its save', 5, 'unread', '<idb/>'],
  ];
  for (const [what, idbMtime, base, want] of cases) {
    const again = fakeLocalStorage();
    again.setItem('tombvale-save', JSON.stringify(Object.assign({}, copy, {base})));
    const next = startedPage({localStorage: again, files: [[SAVE, '<idb/>', idbMtime]]});
    next.calls.syncfs.shift().cb(null);
    assert.strictEqual(next.FS.readFile(SAVE, {encoding: 'utf8'}), want, what);
  }
  // Nothing in IndexedDB at all (its sync never finished): the copy is the save.
  const fresh = fakeLocalStorage();
  fresh.setItem('tombvale-save', JSON.stringify(Object.assign({}, copy, {base: 'unread'})));
  const next = startedPage({localStorage: fresh});
  next.calls.syncfs.shift().cb(null);
  assert.strictEqual(next.FS.readFile(SAVE, {encoding: 'utf8'}), '<points>42</points>');
  next.timers.advance(0);
  assert.strictEqual(next.calls.syncfs.length, 1, 'what came from the copy goes to IndexedDB');
});

test('saves: without IndexedDB, or when it cannot be opened, the game plays on', () => {
  const cases = [
    // [what, options, the notice, whether saves are kept]
    ['no IndexedDB', {noIndexedDB: true, localStorage: fakeLocalStorage()}, [], true],
    ['no IndexedDB, no localStorage', {noIndexedDB: true}, ['无法保存进度：此浏览器不允许网页存储数据'], false],
    ['localStorage full', {noIndexedDB: true, localStorage: fakeLocalStorage(10)}, ['无法保存进度：此浏览器不允许网页存储数据'], false],
    ['IndexedDB fails to open', {localStorage: fakeLocalStorage()}, ['无法读取浏览器存储：本次进度可能无法保存'], true],
  ];
  for (const [what, options, notices, kept] of cases) {
    const page = startedPage(options);
    if (!options.noIndexedDB) {
      for (let i = 0; i < 3; i++) {
        page.calls.syncfs.shift().cb(new Error('UnknownError'));
        page.timers.advance(500);
      }
    }
    assert.strictEqual(page.calls.released, 'idbfs', what + ': the program starts');
    assert.strictEqual(page.Module.tombvaleFiles.mode(), 'copy', what);
    page.FS.writeFile(SAVE, '<name>阿福</name>');
    page.Module.tombvaleFiles.sync();
    page.timers.advance(0);
    assert.deepStrictEqual(page.calls.synced, [kept ? 1 : 0], what);
    assert.deepStrictEqual(page.notices, notices, what);
    assert.strictEqual(page.calls.syncfs.length, 0, what + ': nothing asked of IndexedDB');
    if (kept) {
      const next = startedPage(Object.assign({}, options, {noIndexedDB: true}));
      assert.strictEqual(next.FS.readFile(SAVE, {encoding: 'utf8'}), '<name>阿福</name>', what + ': the next start has it');
    }
  }
});

// A response whose body comes in the given chunks; `fail` after them: the connection drops.
function response(chunks, {status = 200, headers = {}, fail = false} = {}) {
  let i = 0;
  return {
    ok: status >= 200 && status < 300, status,
    headers: {get: name => headers[name] || null},
    body: {getReader: () => ({read: () => i < chunks.length ? Promise.resolve({done: false, value: new Uint8Array(chunks[i++])})
      : fail ? Promise.reject(new Error('connection reset')) : Promise.resolve({done: true})})},
  };
}

async function settle() { for (let i = 0; i < 20; i++) await Promise.resolve(); }

test('loader: one bar over every file; a retry fetches only what failed, from where it stopped', async () => {
  const timers = fakeTimers();
  const asked = [], progress = [];
  let failures = 0, ready = null, dataTries = 0;
  const loader = tombvaleLoader({
    files: [{name: 'tombvale.js', bytes: 2}, {name: 'tombvale.wasm', bytes: 3}, {name: 'tombvale.data', bytes: 4}],
    fetch: (name, options) => {
      asked.push([name, options.headers.Range || '']);
      if (name === 'tombvale.js') return Promise.resolve(response([[1, 2]]));
      if (name === 'tombvale.wasm') return Promise.resolve(response([[1, 2, 3]], {headers: {'Content-Encoding': 'br'}}));
      if (dataTries++ === 0) return Promise.resolve(response([[9, 8]], {fail: true}));
      return Promise.resolve(response([[7, 6]], {status: 206}));
    },
    setTimeout: timers.setTimeout, clearTimeout: timers.clearTimeout, log() {},
    onProgress: (got, bytes) => progress.push([got, bytes]),
    onFailed: names => { failures++; assert.deepStrictEqual(names, ['tombvale.data']); },
    onReady: bytes => { ready = bytes; },
  });
  loader.run();
  await settle();
  assert.strictEqual(failures, 1, 'the cut file shows the error cover');
  assert.strictEqual(ready, null);
  assert(progress.every(([, bytes]) => bytes === 9), 'the bar counts all three files from the start');
  loader.retry();
  await settle();
  assert.deepStrictEqual(asked, [['tombvale.js', ''], ['tombvale.wasm', ''], ['tombvale.data', ''], ['tombvale.data', 'bytes=2-']],
    'only the failed file again, from its third byte');
  assert.deepStrictEqual(Array.from(ready['tombvale.data']), [9, 8, 7, 6]);
  assert.deepStrictEqual(Array.from(ready['tombvale.wasm']), [1, 2, 3]);
  assert.deepStrictEqual(progress[progress.length - 1], [9, 9]);
});

test('loader: a stalled download fails after its bound; a server without ranges starts it afresh', async () => {
  const timers = fakeTimers();
  let tries = 0, failed = 0, ready = null;
  const loader = tombvaleLoader({
    files: [{name: 'tombvale.data', bytes: 4}],
    fetch: (name, options) => {
      tries++;
      if (tries === 1) return new Promise((resolve, reject) => options.signal.addEventListener('abort', () => reject(new Error('aborted'))));
      return Promise.resolve(response([[1, 2, 3, 4]]));   // 200: the whole file
    },
    setTimeout: timers.setTimeout, clearTimeout: timers.clearTimeout, log() {},
    onProgress() {}, onFailed: () => { failed++; }, onReady: bytes => { ready = bytes; },
  });
  loader.run();
  await settle();
  assert.strictEqual(failed, 0);
  timers.advance(20000);
  await settle();
  assert.strictEqual(failed, 1, 'no byte for 20 s: failed');
  loader.retry();
  await settle();
  assert.deepStrictEqual(Array.from(ready['tombvale.data']), [1, 2, 3, 4]);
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
