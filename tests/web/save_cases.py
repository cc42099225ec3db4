"""The save in a browser that will not keep it: a table of cases for tests/web/browser_test.py.

Each case starts from a returning player's save (docs/screenshots/returning-save.plist), plays a
few taps on the wooden fish, and checks what the player is told and what the next start finds:
- the quota full (DevTools' quota override): told that storage is full, the game plays on,
  the word goes once saving works again;
- IndexedDB failing to open, and missing: the game starts and plays;
- a sync that never calls back: told within its bound, and a reload keeps the taps;
- a reload and a tab close from a page in sight: the taps of the last second are kept (in the
  reload case the last ones are real touches, two thumbs striking in turn: each counts).
"""
import os
import re
import time
import urllib.parse

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
FIXTURE = os.path.join(ROOT, "docs", "screenshots", "returning-save.plist")
CLOCK = 1700000000          # the fixture's last visit: no away gain, a fever running
TAPS = 5
THUMB_PAIRS = 3              # real touches on the fish after the script's taps, in the reload case
FISH_FROM_TOP = (320, 1136 - 150)
SAVE = "/data/data.plist"      # the game's progress (settings.plist holds the name and options)
NOTICE_BOUND_SECONDS = 25    # the page's sync bound (10 s) and a retry, with room to spare
FULL = "浏览器存储已满"
FAILING = "无法保存进度"

# The wooden fish is at (320, 150) from the bottom-left of the design screen.
PLAY_SCRIPT = "wait 7\nexpect-tag 26\nwait 1\n" + "tap 320 150\n" * TAPS + "wait 0.3\n"
# The same, then saved by a move to the background and back (as when the phone's screen locks).
SAVED_PLAY_SCRIPT = PLAY_SCRIPT + "background\nwait 0.2\nforeground\nwait 0.2\n"

# Injected before the page's own scripts (DevTools), each for one case.
NO_INDEXEDDB = "delete window.indexedDB; Object.defineProperty(window, 'indexedDB', {value: undefined});"
INDEXEDDB_FAILS = """
IDBFactory.prototype.open = function () {
  var request = {};
  setTimeout(function () {
    request.error = new DOMException('cannot open', 'UnknownError');
    if (request.onerror) request.onerror({target: request, preventDefault: function () {}});
  }, 0);
  return request;
};"""
# Writes hang (no event ever) once the test sets window.tombvaleHangSaves.
HANGING_WRITES = """
(function () {
  var real = IDBDatabase.prototype.transaction;
  IDBDatabase.prototype.transaction = function (stores, mode) {
    if (mode !== 'readwrite' || !window.tombvaleHangSaves) return real.apply(this, arguments);
    var store = {put: function () { return {}; }, delete: function () { return {}; },
                 get: function () { return {}; }, index: function () { return store; },
                 openKeyCursor: function () { return {}; }};
    return {objectStore: function () { return store; }};
  };
})();"""

READ_SAVE_JS = ("try { return Module.FS.readFile(arguments[0], {encoding: 'utf8'}); }"
                " catch (e) { return null; }")


def taps_in(save):
    m = re.search(r"<key>_totalTaped</key>\s*<string>(\d+)</string>", save or "")
    return int(m.group(1)) if m else None


class SaveCases:
    def __init__(self, harness, site, profile_root):
        self.h = harness               # browser_test's helpers: open_browser, wait_for, Failure
        self.test_page = site + "test-page/index.html"
        self.origin = site.rstrip("/")
        self.profile_root = profile_root
        with open(FIXTURE, encoding="utf-8") as f:
            self.fixture = f.read()
        self.fixture_taps = taps_in(self.fixture)

    # --- steps ------------------------------------------------------------------------
    def page(self, script=None, clock=CLOCK):
        query = {"clock": clock}
        if script:
            query["script"] = script
        return self.test_page + "?" + urllib.parse.urlencode(query, quote_via=urllib.parse.quote)

    def first_frame(self, driver, what):
        return self.h.wait_for(driver, what, "return !window.tombvaleOld && window.tombvaleFirstFrameMs || null;", 60)

    def seed(self, driver, quota_full=False):
        """The returning player's save in this profile (in IndexedDB, or in the page's copy).
        With quota_full, IndexedDB takes nothing from here on and the save is in the copy."""
        driver.get(self.page("quit"))
        self.h.wait_for(driver, "the game to end", "return window.tombvaleScript || null;", 60)
        if quota_full:
            # (DevTools' quota override holds for a profile that has stored nothing yet.)
            driver.execute_cdp_cmd("Storage.overrideQuotaForOrigin", {"origin": self.origin, "quotaSize": 1})
        driver.execute_script("Module.FS.writeFile(arguments[0], arguments[1]); Module.tombvaleFiles.leaving();",
                              SAVE, self.fixture)
        driver.execute_async_script(
            "var done = arguments[arguments.length - 1];"
            "if (arguments[0] || Module.tombvaleFiles.mode() !== 'idb') { done(); return; }"
            "Module.FS.syncfs(false, function () { done(); });", quota_full)

    def play(self, driver, before_taps=None, saved=False):
        driver.get(self.page(SAVED_PLAY_SCRIPT if saved else PLAY_SCRIPT))
        self.first_frame(driver, "the play screen")
        if before_taps:
            before_taps(driver)
        result = self.h.wait_for(driver, "the taps", "return window.tombvaleScript || null;", 60)
        if not result.get("ok"):
            raise self.h.Failure("save cases: the play script failed: %s" % result.get("message"))

    def notice(self, driver):
        return driver.execute_script("var n = document.getElementById('notice');"
                                     "return n && n.className === 'shown' ? n.textContent : '';")

    def wait_notice(self, driver, what, words):
        deadline = time.monotonic() + NOTICE_BOUND_SECONDS
        while time.monotonic() < deadline:
            text = self.notice(driver)
            if words in text:
                return text
            time.sleep(0.25)
        raise self.h.Failure("save cases, %s: no notice with \"%s\" within %d s (shown: \"%s\")" % (
            what, words, NOTICE_BOUND_SECONDS, self.notice(driver)))

    def still_playing(self, driver, what):
        frames = driver.execute_script("return Module.tombvaleFrameWork.next + Module.tombvaleFrameWork.recent.length;")
        time.sleep(0.5)
        if driver.execute_script("return Module.tombvaleFrameWork.next + Module.tombvaleFrameWork.recent.length;") == frames:
            raise self.h.Failure("save cases, %s: the game stopped" % what)

    def reload_keeps_taps(self, driver, what, extra=0):
        driver.execute_script("window.tombvaleOld = true; location.reload();")
        self.first_frame(driver, what + ": the reload")
        return self.check_taps(driver, what, extra)

    def check_taps(self, driver, what, extra=0):
        taps = taps_in(driver.execute_script(READ_SAVE_JS, SAVE))
        want = self.fixture_taps + TAPS + extra
        if taps != want:
            raise self.h.Failure("save cases, %s: the next start found %s taps in the save, wanted %d (%d by the "
                                 "script, %d by two thumbs)" % (what, taps, want, TAPS, extra))
        return "the next start has all %d taps" % (TAPS + extra)

    # --- the cases --------------------------------------------------------------------
    def quota_full(self, driver):
        self.seed(driver, quota_full=True)
        self.play(driver, saved=True)
        told = self.wait_notice(driver, "quota full", FULL)
        self.still_playing(driver, "quota full")
        driver.execute_cdp_cmd("Storage.overrideQuotaForOrigin", {"origin": self.origin})
        deadline = time.monotonic() + 40   # the retries back off: 1, 2, 4, 8 ... s
        while self.notice(driver) and time.monotonic() < deadline:
            time.sleep(0.5)
        if self.notice(driver):
            raise self.h.Failure("save cases, quota full: the notice stayed after the quota was lifted")
        return "told \"%s\", played on, the notice went once saving worked" % told

    def indexeddb_fails(self, driver):
        driver.get(self.page())
        self.first_frame(driver, "the start")
        told = self.wait_notice(driver, "IndexedDB failing to open", "浏览器存储")
        self.still_playing(driver, "IndexedDB failing to open")
        return "started, told \"%s\"" % told

    def indexeddb_missing(self, driver):
        self.seed(driver)
        self.play(driver)
        self.still_playing(driver, "IndexedDB missing")
        return "played; " + self.reload_keeps_taps(driver, "IndexedDB missing")

    def sync_never_answers(self, driver):
        self.seed(driver)
        self.play(driver, before_taps=lambda d: d.execute_script("window.tombvaleHangSaves = true;"), saved=True)
        told = self.wait_notice(driver, "a sync that never calls back", FAILING)
        return "told \"%s\"; %s" % (told, self.reload_keeps_taps(driver, "a sync that never calls back"))

    def reload(self, driver):
        self.seed(driver)
        self.play(driver)
        self.h.two_thumbs(driver, FISH_FROM_TOP, THUMB_PAIRS)
        return self.reload_keeps_taps(driver, "a reload", 2 * THUMB_PAIRS) + " (%d from two thumbs)" % (2 * THUMB_PAIRS)

    def tab_close(self, driver):
        self.seed(driver)
        self.play(driver)
        game = driver.current_window_handle
        driver.switch_to.new_window("window")   # a window of its own: the game's stays in sight
        other = driver.current_window_handle
        driver.switch_to.window(game)
        if driver.execute_script("return document.visibilityState;") != "visible":
            raise self.h.Failure("save cases, tab close: the game's window is not in sight")
        driver.close()
        driver.switch_to.window(other)
        driver.get(self.page())
        self.first_frame(driver, "the page opened again")
        return self.check_taps(driver, "a tab close")

    def run(self):
        cases = [
            ("quota full", None, self.quota_full),
            ("IndexedDB failing to open", INDEXEDDB_FAILS, self.indexeddb_fails),
            ("IndexedDB missing", NO_INDEXEDDB, self.indexeddb_missing),
            ("a sync that never calls back", HANGING_WRITES, self.sync_never_answers),
            ("a reload from a page in sight", None, self.reload),
            ("a tab closed while in sight", None, self.tab_close),
        ]
        for i, (name, inject, case) in enumerate(cases):
            started = time.monotonic()
            driver = self.h.open_browser(os.path.join(self.profile_root, "save-%d" % i))
            try:
                if inject:
                    driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": inject})
                outcome = case(driver)
            finally:
                try:
                    driver.quit()
                except Exception:
                    pass
            print("save case %-30s %s (%.1f s)" % (name + ":", outcome, time.monotonic() - started))
