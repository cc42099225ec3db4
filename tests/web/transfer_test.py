#!/usr/bin/env python3
"""One save on the desktop and in the browser: a save exported as a transfer code by the
desktop program imports in the page through the settings' "转移存档" (the code taken from the
clipboard), its points, areas and story intact; the page's export then imports on the desktop.

    python3 tests/web/transfer_test.py [--build-dir build-web] [--desktop build/tombvale]

Uses the browser harness of browser_test.py (headless Chromium, the build's test page served
on 127.0.0.1). Exit 0: pass, 1: fail (with the reason).
"""
import argparse
import os
import plistlib
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import urllib.parse

import browser_test as harness
from browser_test import Failure

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
CLOCK = 1700000000
WHOLE_TEST_SECONDS = 400
SAVE = "/data/data.plist"

# (The welcome back, a passing picture over the screen, has gone six seconds after the play
# screen came.) Tags: the stage's settings button, the settings window (100221) and its 转移存档 button
# (100300), the transfer window (100301) with its menu (100304): export 100305, import 100306;
# the question (100309) and its yes (100310).
OPEN_TRANSFER = ("wait 8\nexpect-tag 26\nwait 6\ntap-tag 26/100006\nwait 0.5\n"
                 "tap-tag 100221/100222/100300/100300\nwait 0.3\nexpect-tag 100221/100301\n")
IMPORT_SCRIPT = OPEN_TRANSFER + ("tap-tag 100221/100301/100222/100304/100306\nwait 1\n"
                                 "expect-tag 100221/100301/100309\n"
                                 "tap-tag 100221/100301/100309/100229/100310\nwait 9\nexpect-tag 26\n")
EXPORT_SCRIPT = OPEN_TRANSFER + "tap-tag 100221/100301/100222/100304/100305\nwait 1\n"


def desktop(program, *args, stdin=None):
    run = subprocess.run([program, *args], input=stdin, capture_output=True, text=True, timeout=120,
                         env=dict(os.environ, SDL_AUDIODRIVER="dummy"))
    return run.returncode, run.stdout, run.stderr


def desktop_save(program, work, name, seed_save):
    """A whole save of the desktop game in its own data folder: `seed_save` played for a moment."""
    data = os.path.join(work, name)
    os.makedirs(data)
    shutil.copy(seed_save, os.path.join(data, "data.plist"))
    script = os.path.join(work, name + ".script")
    with open(script, "w") as f:
        f.write("wait 3\nquit\n")
    code, _, err = desktop(program, "--headless", "--script", script, "--data-dir", data, "--clock", str(CLOCK),
                           "--allow-missing")
    if code != 0:
        raise Failure("the desktop game did not play %s: %s" % (name, err[-500:]))
    return data


def read_plist(path):
    with open(path, "rb") as f:
        return plistlib.load(f)


def held(save):
    """What must survive a transfer: points, areas, graves and story."""
    keys = ["_unlockArea", "_mainLv"] + ["_areaNum%d" % i for i in range(10)] + ["_story%d" % i for i in range(18)]
    return {k: save.get(k) for k in keys}


def page_save(driver):
    text = driver.execute_script(
        "try { return Module.FS.readFile(arguments[0], {encoding: 'utf8'}); } catch (e) { return null; }", SAVE)
    if text is None:
        raise Failure("the page has no %s" % SAVE)
    return plistlib.loads(text.encode("utf-8"))


def play(driver, base, script, what):
    # Moments after the saves were made: no welcome back stands in the way of the taps.
    query = urllib.parse.urlencode({"clock": CLOCK + 10, "script": script}, quote_via=urllib.parse.quote)
    driver.get(base + "?" + query)
    result = harness.wait_for(driver, what, "return window.tombvaleScript || null;", harness.SCRIPT_SECONDS)
    if not result.get("ok"):
        raise Failure("%s: the script failed: %s" % (what, result.get("message")))


def clipboard(driver, text=None):
    """Writes `text` to the page's clipboard, or reads it (None when it cannot be read)."""
    js = ("var done = arguments[arguments.length - 1];"
          + ("navigator.clipboard.writeText(arguments[0]).then(function () { done(true); }, function (e) { done('' + e); });"
             if text is not None else
             "navigator.clipboard.readText().then(done, function () { done(null); });"))
    return driver.execute_async_script(js, *([text] if text is not None else []))


def run(build_dir, program, work):
    page = os.path.join(build_dir, "test-page", "index.html")
    if not os.path.isfile(page):
        raise Failure("%s is missing: build with TOMBVALE_WEB_TEST_PAGE=ON scripts/build.sh web" % page)
    seed = os.path.join(ROOT, "docs", "screenshots", "returning-save.plist")
    mine = desktop_save(program, work, "desktop", seed)
    code, exported, err = desktop(program, "--export-code", "--data-dir", mine)
    if code != 0 or not exported.startswith("TV1-"):
        raise Failure("--export-code: %s" % err)
    desktop_code = exported.strip()
    sent = read_plist(os.path.join(mine, "data.plist"))

    server, thread = harness.start_server(build_dir)
    base = "http://127.0.0.1:%d/test-page/index.html" % server.server_address[1]  # takes ?script= and ?clock=
    origin = "http://127.0.0.1:%d" % server.server_address[1]
    downloads = os.path.join(work, "downloads")
    os.makedirs(downloads)
    driver = harness.open_browser(os.path.join(work, "profile"))
    log = []
    try:
        driver.execute_cdp_cmd("Browser.grantPermissions", {
            "origin": origin, "permissions": ["clipboardReadWrite", "clipboardSanitizedWrite"]})
        driver.execute_cdp_cmd("Browser.setDownloadBehavior", {"behavior": "allow", "downloadPath": downloads})

        # A player of the page past the tutorial: another whole save, put in the page's files.
        theirs = read_plist(os.path.join(desktop_save(program, work, "page-seed", seed), "data.plist"))
        theirs["_point"] = "77"
        theirs["_unlockArea"] = 0
        driver.get(base + "?" + urllib.parse.urlencode({"clock": CLOCK}))
        harness.wait_for(driver, "first frame", "return window.tombvaleFirstFrameMs || null;", harness.LOAD_SECONDS)
        driver.execute_script(
            "Module.FS.writeFile(arguments[0], arguments[1]);"
            "Module.FS.syncfs(false, function (e) { window.tvSynced = e ? ('' + e) : true; });",
            SAVE, plistlib.dumps(theirs).decode("utf-8"))
        harness.wait_for(driver, "the page's save kept", "return window.tvSynced || null;", 10)

        # Desktop -> page.
        if clipboard(driver, desktop_code) is not True:
            raise Failure("the test could not put the code on the page's clipboard")
        play(driver, base, IMPORT_SCRIPT, "the import in the page")
        got = page_save(driver)
        if held(got) != held(sent):
            raise Failure("the page's save after the import differs: %s, sent %s" % (held(got), held(sent)))
        if int(got["_point"]) < int(sent["_point"]):
            raise Failure("the page holds %s points, the code %s" % (got["_point"], sent["_point"]))
        print("desktop -> page: %s points, %d areas and the story arrived (the page's own 77 points replaced)" % (
            got["_point"], got["_unlockArea"] + 1))

        # Page -> desktop.
        clipboard(driver, "")
        play(driver, base, EXPORT_SCRIPT, "the export in the page")
        page_code = clipboard(driver)
        if not page_code or not page_code.startswith("TV1-"):
            raise Failure("the page's export put no code on the clipboard (%r)" % page_code)
        offered = os.path.join(downloads, "tombvale-save.txt")
        deadline = time.monotonic() + 10
        while not os.path.exists(offered) and time.monotonic() < deadline:
            time.sleep(0.2)
        if not os.path.exists(offered) or open(offered).read().strip() != page_code:
            raise Failure("the page offered no download of the code")
        page_state = page_save(driver)
        fresh = os.path.join(work, "desktop-again")
        os.makedirs(fresh)
        code, out, err = desktop(program, "--import-code", "-", "--data-dir", fresh, stdin=page_code)
        if code != 0:
            raise Failure("--import-code of the page's code: %s" % err)
        back = read_plist(os.path.join(fresh, "data.plist"))
        if held(back) != held(page_state) or back["_point"] != page_state["_point"]:
            raise Failure("the desktop's save after the import differs: %s, the page had %s" % (held(back), held(page_state)))
        print("page -> desktop: %s points and the rest arrived; the page also offered the code as %s" % (
            back["_point"], os.path.basename(offered)))

        # Refused in the page: a code of another save (77 points) with one character changed says
        # why, asks nothing and installs nothing (the page's own points go on growing as it plays).
        before = page_save(driver)
        other = os.path.join(work, "other")
        os.makedirs(other)
        with open(os.path.join(other, "data.plist"), "wb") as f:
            plistlib.dump(theirs, f)
        code, other_code, err = desktop(program, "--export-code", "--data-dir", other)
        if code != 0:
            raise Failure("--export-code of the other save: %s" % err)
        other_code = other_code.strip()
        at = len(other_code) // 2
        broken = other_code[:at] + ("A" if other_code[at] != "A" else "B") + other_code[at + 1:]
        clipboard(driver, broken)
        play(driver, base, OPEN_TRANSFER + "tap-tag 100221/100301/100222/100304/100306\nwait 1\n"
             "dump /tmp/refused.txt\n", "a damaged code")
        tree = driver.execute_script("return Module.FS.readFile('/tmp/refused.txt', {encoding: 'utf8'});")
        after = page_save(driver)
        if "不完整或有错字" not in tree or "tag=100309" in tree:
            raise Failure("a damaged code was not refused with its message")
        if held(after) != held(before) or int(after["_point"]) < int(before["_point"]):
            raise Failure("a damaged code changed the page's save: %s %s, then %s %s" % (
                before["_point"], held(before), after["_point"], held(after)))
        print("a damaged code: refused in the page with its message, the save unchanged")
    except Failure:
        harness.console_lines(driver, log)
        if log:
            sys.stderr.write("browser console (last lines):\n  " + "\n  ".join(log[-30:]) + "\n")
        raise
    finally:
        driver.quit()
        server.shutdown()
        server.server_close()
        thread.join(5)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build-dir", default=os.path.join(ROOT, "build-web"))
    parser.add_argument("--desktop", default=os.path.join(ROOT, "build", "tombvale"))
    args = parser.parse_args()

    def too_long(signum, frame):
        raise Failure("the transfer test took longer than %d s" % WHOLE_TEST_SECONDS)
    signal.signal(signal.SIGALRM, too_long)
    signal.alarm(WHOLE_TEST_SECONDS)
    work = tempfile.mkdtemp(prefix="tombvale-transfer-")
    try:
        run(os.path.abspath(args.build_dir), os.path.abspath(args.desktop), work)
    except Failure as failure:
        print("transfer test FAILED: %s" % failure, file=sys.stderr)
        return 1
    except Exception as error:  # the browser or its driver broke down
        print("transfer test FAILED: %s: %s" % (type(error).__name__, error), file=sys.stderr)
        return 1
    finally:
        signal.alarm(0)
        shutil.rmtree(work, ignore_errors=True)
    print("transfer test passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
