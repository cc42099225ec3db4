#!/usr/bin/env python3
"""The web build in a real browser: headless Chromium plays the first run into the opening on
the test page, then a reload without a script must find the player's name in the kept save;
then the back key, the typed name, the published page ignoring ?script=, the installability
check with a second visit offline, and the save where the browser will not keep it
(save_cases.py).

    python3 tests/web/browser_test.py [--build-dir build-web]

Serves the build on 127.0.0.1 (a free port), prints what it measured (time to the first
frame, frame times, memory, download size) and leaves the last screen in
<build-dir>/test-screenshot.png. Exit 0: pass, 1: fail (with the reason), 77: skip.
"""
import argparse
import colorsys
import io
import os
import shutil
import signal
import statistics
import sys
import tempfile
import time
import urllib.parse

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))

CLOCK = 1700000000
NAME = "阿福"
SAVE_FILE = "/data/settings.plist"
WINDOW = (405, 720)         # a phone held upright, in CSS pixels
PIXEL_RATIO = 2
WHOLE_TEST_SECONDS = 480  # about 2 min here; room for a loaded 2-core machine
SCRIPT_SECONDS = 120
LOAD_SECONDS = 60

# The game's palette (ART.md): paper, ink, headings, gold; and its night sky (is_night_sky).
PALETTE = {
    "paper": (255, 245, 230),
    "ink": (120, 96, 80),
    "headings": (77, 63, 30),
    "gold": (235, 189, 77),
}


class Failure(Exception):
    pass


def page_script():
    """The first run: the loading screen into the name entry, the name typed and confirmed,
    a few seconds into the opening (its voices over the dark picture)."""
    with open(os.path.join(HERE, "first-run.script"), encoding="utf-8") as f:
        return f.read()


# ---------------------------------------------------------------------------- the server

def start_server(directory):
    from static_server import start_server as serve
    return serve(directory, cache_control="no-store")


# ---------------------------------------------------------------------------- the browser

def find_program(*names):
    for name in names:
        path = shutil.which(name)
        if path:
            return path
    return None


def open_browser(profile_dir):
    try:
        from selenium import webdriver
        from selenium.webdriver.chrome.service import Service
    except ImportError:
        raise Failure("python3-selenium is not installed (scripts/web/test.sh installs it)")
    chromium = find_program("chromium", "chromium-browser", "google-chrome")
    driver_path = find_program("chromedriver")
    if not chromium or not driver_path:
        raise Failure("chromium and chromium-driver are not installed (scripts/web/test.sh installs them)")
    options = webdriver.ChromeOptions()
    options.binary_location = chromium
    for flag in ["--headless=new", "--disable-background-networking", "--disable-component-update",
                 "--disable-sync", "--no-first-run", "--no-default-browser-check", "--disable-quic",
                 "--disable-dev-shm-usage", "--mute-audio", "--autoplay-policy=no-user-gesture-required",
                 # WebGL through the software rasteriser: there is no GPU here.
                 "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
                 "--window-size=%d,%d" % WINDOW, "--user-data-dir=" + profile_dir]:
        options.add_argument(flag)
    if hasattr(os, "geteuid") and os.geteuid() == 0:
        options.add_argument("--no-sandbox")
    options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
    service = Service(executable_path=driver_path, log_path=os.devnull)
    driver = webdriver.Chrome(service=service, options=options)
    driver.set_page_load_timeout(LOAD_SECONDS)
    driver.set_script_timeout(30)
    emulate_screen(driver, WINDOW[0], WINDOW[1], PIXEL_RATIO)
    return driver


def emulate_screen(driver, width, height, ratio):
    """A phone's screen: that viewport in CSS pixels at that device pixel ratio."""
    driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
        "width": width, "height": height, "deviceScaleFactor": ratio, "mobile": True,
        "screenOrientation": {"type": "portraitPrimary" if height >= width else "landscapePrimary",
                              "angle": 0 if height >= width else 90}})


def console_lines(driver, keep):
    try:
        for entry in driver.get_log("browser"):
            keep.append(entry.get("message", ""))
    except Exception:  # the log is a help for a failure, never a reason for one
        pass


def page_failure(driver):
    """The page's own error text, if it shows one."""
    return driver.execute_script(
        "var c = document.getElementById('cover');"
        "return c && c.className === 'failed' ? document.getElementById('status').textContent : null;")


def wait_for(driver, what, js, seconds, *args):
    deadline = time.monotonic() + seconds
    while True:
        value = driver.execute_script(js, *args)
        if value:
            return value
        error = page_failure(driver)
        if error:
            raise Failure("the page shows an error while waiting for %s: %s" % (what, error))
        if time.monotonic() > deadline:
            raise Failure("waited %d s for %s in vain" % (seconds, what))
        time.sleep(0.25)


# ---------------------------------------------------------------------------- the pixels

def is_night_sky(rgb):
    """Deep indigo to violet (ART.md: the night sky and the stage shadows, never pure black)."""
    hue, lightness, saturation = colorsys.rgb_to_hls(*(c / 255.0 for c in rgb))
    return 0.05 < lightness < 0.6 and saturation > 0.2 and 0.64 < hue < 0.86


def check_screenshot(png, path):
    with open(path, "wb") as f:
        f.write(png)
    try:
        from PIL import Image
    except ImportError:
        raise Failure("python3-pil is not installed (scripts/web/test.sh installs it)")
    image = Image.open(io.BytesIO(png)).convert("RGB")
    if image.size[0] > WINDOW[0]:  # device pixels: look at CSS pixels, it is enough
        image = image.resize((WINDOW[0], image.size[1] * WINDOW[0] // image.size[0]), Image.NEAREST)
    width, height = image.size
    pixels = list(image.getdata())
    if len(set(pixels)) < 16:
        raise Failure("the screenshot has only %d colours: the game drew nothing" % len(set(pixels)))
    # The middle of the window is the game's screen (letterboxed only at the sides or ends).
    middle = image.crop((width // 4, height // 4, width * 3 // 4, height * 3 // 4))
    middle_pixels = list(middle.getdata())
    lit = sum(1 for p in middle_pixels if max(p) > 24) / len(middle_pixels)
    if lit < 0.5:
        raise Failure("the middle of the screen is %.0f%% black" % (100 * (1 - lit)))
    found = {}
    for name, colour in PALETTE.items():
        near = sum(1 for p in pixels if sum(abs(a - b) for a, b in zip(p, colour)) <= 36)
        found[name] = near / len(pixels)
    found["night sky"] = sum(1 for p in pixels if is_night_sky(p)) / len(pixels)
    present = [name for name, share in found.items() if share >= 0.001]
    print("screenshot: %dx%d, %d colours, middle %.0f%% lit, palette: %s" % (
        width, height, len(set(pixels)), 100 * lit,
        ", ".join("%s %.1f%%" % (n, 100 * s) for n, s in found.items())))
    if len(present) < 2:
        raise Failure("the game's colours are missing from the screenshot (found only %s)" % (present or "none"))


# ---------------------------------------------------------------------------- measuring

FRAME_TIMES_JS = """
var seconds = %f, done = arguments[arguments.length - 1];
var deltas = [], last = null, start = performance.now();
function step(now) {
  if (last !== null) deltas.push(now - last);
  last = now;
  if (now - start < seconds * 1000) requestAnimationFrame(step); else done(deltas);
}
requestAnimationFrame(step);
"""

# Counts the canvas' draw calls through the WebGL context, and the animation frames that drew.
COUNT_DRAWS_JS = """
(function () {
  var draws = window.tombvaleDraws = {frames: 0, drawnFrames: 0, calls: 0};
  var inFrame = 0;
  ['drawArrays', 'drawElements'].forEach(function (name) {
    [window.WebGLRenderingContext, window.WebGL2RenderingContext].forEach(function (C) {
      if (!C) return;
      var real = C.prototype[name];
      C.prototype[name] = function () { inFrame++; draws.calls++; return real.apply(this, arguments); };
    });
  });
  requestAnimationFrame(function tick() {
    draws.frames++;
    if (inFrame) draws.drawnFrames++;
    inFrame = 0;
    requestAnimationFrame(tick);
  });
})();"""
RESET_DRAWS_JS = "var d = window.tombvaleDraws; if (d) { d.frames = 0; d.drawnFrames = 0; d.calls = 0; }"

MEMORY_JS = """
var m = window.performance && performance.memory;
var heap8 = window.Module && Module.HEAP8;
return {js: m ? m.usedJSHeapSize : null,
        wasm: heap8 ? heap8.length : (Module.wasmMemory ? Module.wasmMemory.buffer.byteLength : null)};
"""


CANVAS_JS = """
var c = document.getElementById('canvas'), r = c.getBoundingClientRect();
var d = document.documentElement;
return {css: [r.width, r.height], store: [c.width, c.height], ratio: window.devicePixelRatio,
        scrolls: d.scrollWidth > window.innerWidth + 1 || d.scrollHeight > window.innerHeight + 1};
"""


def check_canvas(driver, what, ratio):
    """The canvas fills the window and its backing store is its CSS size at the pixel ratio
    (at most 3), in step with the window."""
    deadline = time.monotonic() + 5
    while True:
        canvas = driver.execute_script(CANVAS_JS)
        css, store = canvas["css"], canvas["store"]
        want = [round(css[0] * min(ratio, 3)), round(css[1] * min(ratio, 3))]
        width, height = driver.execute_script("return [window.innerWidth, window.innerHeight];")
        fills = abs(css[0] - width) <= 1 and abs(css[1] - height) <= 1
        if canvas["scrolls"]:
            raise Failure("canvas %s: the page is larger than the window and scrolls" % what)
        if fills and all(abs(a - b) <= 2 for a, b in zip(store, want)):
            print("canvas %s: %gx%g CSS px, backing store %dx%d at pixel ratio %g" % (
                what, css[0], css[1], store[0], store[1], canvas["ratio"]))
            return
        if time.monotonic() > deadline:
            raise Failure("canvas %s: %gx%g CSS px in a %dx%d window, backing store %dx%d, wanted %dx%d" % (
                what, css[0], css[1], width, height, store[0], store[1], want[0], want[1]))
        time.sleep(0.2)


# What a browser fetches to play (the build folder also holds the build's own files).
SERVED_FILES = ("index.html", "tombvale.js", "tombvale.wasm", "tombvale.data", "sw.js", "manifest.webmanifest",
                "icon-192.png", "icon-512.png", "icon-maskable-512.png")


def download_size(directory):
    return sum(os.path.getsize(os.path.join(directory, name)) for name in SERVED_FILES
               if os.path.isfile(os.path.join(directory, name)))


def mib(n):
    return "%.1f MiB" % (n / 1048576.0) if n is not None else "unknown"


# ---------------------------------------------------------------------------- typing

# The name entry's edit box opened by a script; the rest is the player's: keys into the
# page's text field, Enter, a tap on the confirm button.
TYPING_SCRIPT = "wait 6.5\nexpect-tag 6/100223\ntap-tag 6/100223/8\n"
TYPED_NAME = "小明"
CONFIRM_BUTTON = (320, 735)   # design point (from the top-left of the 640 x 1136 screen)
DESIGN = (640, 1136)


def tap_design_point(driver, point):
    """A click on the canvas at a design point of the letterboxed screen."""
    from selenium.webdriver.common.action_chains import ActionChains
    from selenium.webdriver.common.by import By
    canvas = driver.find_element(By.ID, "canvas")
    width, height = driver.execute_script(
        "var r = document.getElementById('canvas').getBoundingClientRect(); return [r.width, r.height];")
    scale = min(width / DESIGN[0], height / DESIGN[1])
    x = (width - DESIGN[0] * scale) / 2 + point[0] * scale
    y = (height - DESIGN[1] * scale) / 2 + point[1] * scale
    # Offsets from the element's centre.
    ActionChains(driver).move_to_element_with_offset(canvas, int(x - width / 2), int(y - height / 2)).click().perform()


def check_typing(base, profile):
    from selenium.webdriver.common.by import By
    from selenium.webdriver.common.keys import Keys
    driver = open_browser(profile)
    try:
        query = urllib.parse.urlencode({"clock": CLOCK, "script": TYPING_SCRIPT}, quote_via=urllib.parse.quote)
        driver.get(base + "?" + query)
        result = wait_for(driver, "the name entry", "return window.tombvaleScript || null;", SCRIPT_SECONDS / 2)
        if not result.get("ok"):
            raise Failure("typing: the script to the name entry failed: %s" % result.get("message"))
        field = driver.find_element(By.ID, "textinput")
        if not field.is_displayed():
            raise Failure("typing: the edit box is open but the page shows no text field over it")
        field.send_keys(TYPED_NAME + "x")
        field.send_keys(Keys.BACKSPACE)   # the game's own key handling must leave it to the field
        field.send_keys(Keys.ENTER)
        wait_for(driver, "the text field to close on Enter",
                 "return document.getElementById('textinput').style.display === 'none';", 5)
        tap_design_point(driver, CONFIRM_BUTTON)
        wait_for(driver, "the typed name in the save",
                 "try { return Module.FS.readFile(arguments[0], {encoding: 'utf8'}).indexOf(arguments[1] + '<') >= 0; }"
                 " catch (e) { return false; }", 10, SAVE_FILE, TYPED_NAME)
        print("typing: the page's text field gave the game the name %s" % TYPED_NAME)
    finally:
        driver.quit()


# ---------------------------------------------------------------------------- the published page

def check_published_page(published, profile):
    """The page as it is published takes no script and no clock from its address."""
    driver = open_browser(profile)
    try:
        query = urllib.parse.urlencode({"clock": 5, "script": "wait 0.1\nquit\n"}, quote_via=urllib.parse.quote)
        driver.get(published + "?" + query)
        wait_for(driver, "the published page's first frame", "return window.tombvaleFirstFrameMs || null;", LOAD_SECONDS)
        time.sleep(2)
        state = driver.execute_script(
            "return {script: window.tombvaleScript || null, args: Module.arguments,"
            " frames: Module.tombvaleFrameWork.next + Module.tombvaleFrameWork.recent.length};")
        if state["script"] is not None or any(a in ("--script", "--clock") for a in state["args"]):
            raise Failure("the published page took arguments from its address: %s" % state)
        if state["frames"] < 30:
            raise Failure("the published page stopped playing (%d frames in 2 s)" % state["frames"])
        print("published page: ?script= and ?clock= ignored (arguments %s)" % " ".join(state["args"]))
    finally:
        driver.quit()


# ---------------------------------------------------------------------------- installed, offline

OFFLINE = {"offline": True, "latency": 0, "downloadThroughput": -1, "uploadThroughput": -1}


def check_installable_offline(published, profile):
    """The published page passes Chromium's installability check, and a second visit offline plays."""
    driver = open_browser(profile)
    try:
        driver.get(published)
        wait_for(driver, "the first visit's first frame", "return window.tombvaleFirstFrameMs || null;", LOAD_SECONDS)
        worker = wait_for(driver, "the service worker", "return window.tombvaleServiceWorker || null;", 30)
        if worker != "registered":
            raise Failure("the service worker: %s" % worker)
        driver.execute_async_script("var done = arguments[arguments.length - 1];"
                                    "navigator.serviceWorker.ready.then(function () { done(true); });")
        errors = driver.execute_cdp_cmd("Page.getInstallabilityErrors", {}).get("installabilityErrors")
        if errors:
            raise Failure("Chromium finds the page not installable: %s" % errors)
        driver.execute_cdp_cmd("Network.enable", {})
        driver.execute_cdp_cmd("Network.emulateNetworkConditions", OFFLINE)
        driver.execute_script("window.tombvaleOld = true; location.reload();")
        ms = wait_for(driver, "the first frame offline",
                      "return !window.tombvaleOld && window.tombvaleFirstFrameMs || null;", LOAD_SECONDS)
        time.sleep(1)
        frames = driver.execute_script("return Module.tombvaleFrameWork.next + Module.tombvaleFrameWork.recent.length;")
        if frames < 15:
            raise Failure("offline, the game does not play (%d frames in 1 s)" % frames)
        print("installable: no installability errors; offline second visit: first frame %.0f ms after navigation" % ms)
    finally:
        driver.quit()


# ---------------------------------------------------------------------------- the test

def run(build_dir):
    for index in (os.path.join(build_dir, "index.html"), os.path.join(build_dir, "test-page", "index.html")):
        if not os.path.isfile(index):
            raise Failure("%s is missing: build with TOMBVALE_WEB_TEST_PAGE=ON scripts/build.sh web" % index)
    server, thread = start_server(build_dir)
    site = "http://127.0.0.1:%d/" % server.server_address[1]
    base = site + "test-page/index.html"    # the test page: it takes ?script= and ?clock=
    published = site + "index.html"
    profile = tempfile.mkdtemp(prefix="tombvale-web-profile-")
    driver = None
    log = []
    try:
        driver = open_browser(profile)
        driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": COUNT_DRAWS_JS})
        # The page asks the browser to keep its storage once the player has played a while:
        # here after 3 s instead of minutes.
        query = urllib.parse.urlencode({"clock": CLOCK, "script": page_script(), "persistAfterMs": 3000},
                                       quote_via=urllib.parse.quote)
        started = time.monotonic()
        driver.get(base + "?" + query)
        first_frame_ms = wait_for(driver, "first frame", "return window.tombvaleFirstFrameMs || null;", LOAD_SECONDS)
        result = wait_for(driver, "end of the script", "return window.tombvaleScript || null;",
                          max(1, SCRIPT_SECONDS - (time.monotonic() - started)))
        console_lines(driver, log)
        if not result.get("ok"):
            raise Failure("the script failed: %s" % result.get("message"))
        print("script: %s (%.1f s)" % (result.get("message") or "played", time.monotonic() - started))

        persisted = driver.execute_script("var s = Module.tombvaleFiles.stats;"
                                          "return 'persisted' in s ? {asked: !!s.persistAsked, kept: s.persisted} : null;")
        if not persisted:
            raise Failure("the page did not ask the browser to keep its storage after a while of play")
        print("storage: the page asked to keep it after a while of play (%s)" % (
            "kept" if persisted["kept"] else "the browser said no"))

        check_screenshot(driver.get_screenshot_as_png(), os.path.join(build_dir, "test-screenshot.png"))
        check_canvas(driver, "upright", PIXEL_RATIO)

        driver.execute_script("var w = Module.tombvaleFrameWork; if (w) { w.recent = []; w.next = 0; }" + RESET_DRAWS_JS)
        deltas = driver.execute_async_script(FRAME_TIMES_JS % 5.0)
        draws = driver.execute_script("return window.tombvaleDraws || null;")
        work = sorted(driver.execute_script("return Module.tombvaleFrameWork ? Module.tombvaleFrameWork.recent : [];"))
        memory = driver.execute_script(MEMORY_JS)
        if not deltas:
            raise Failure("no animation frames in 5 s")
        deltas.sort()
        print("first frame: %.0f ms after navigation" % first_frame_ms)
        print("frame time at rest over 5 s: mean %.1f ms, median %.1f ms, 95th %.1f ms, max %.1f ms (%d frames)" % (
            statistics.mean(deltas), statistics.median(deltas), deltas[int(len(deltas) * 0.95) - 1] if len(deltas) > 1
            else deltas[0], deltas[-1], len(deltas)))
        if work:
            print("game's work per frame over 5 s: mean %.2f ms, median %.2f ms, 95th %.2f ms, max %.2f ms (%d frames)" % (
                statistics.mean(work), statistics.median(work), work[max(0, int(len(work) * 0.95) - 1)], work[-1],
                len(work)))
        if draws:
            print("canvas draws over 5 s: %d calls in %d of %d animation frames (%d game ticks)" % (
                draws["calls"], draws["drawnFrames"], draws["frames"], len(work)))
        print("memory: JS heap %s, wasm memory %s" % (mib(memory.get("js")), mib(memory.get("wasm"))))
        print("download: %s (%s)" % (mib(download_size(build_dir)), build_dir))

        # Turned on its side, then a 3x phone: the backing store follows, up to 3x.
        emulate_screen(driver, WINDOW[1], WINDOW[0], PIXEL_RATIO)
        check_canvas(driver, "turned", PIXEL_RATIO)
        emulate_screen(driver, 360, 640, 3)
        check_canvas(driver, "on a 3x screen", 3)
        emulate_screen(driver, WINDOW[0], WINDOW[1], PIXEL_RATIO)

        # The same browser profile without a script: the save must have been kept.
        driver.get(base + "?" + urllib.parse.urlencode({"clock": CLOCK + 600}))
        wait_for(driver, "first frame after the reload", "return window.tombvaleFirstFrameMs || null;", LOAD_SECONDS)
        time.sleep(3)
        saved = driver.execute_script(
            "try { return Module.FS.readFile(arguments[0], {encoding: 'utf8'}); } catch (e) { return 'ERROR ' + e; }",
            SAVE_FILE)
        console_lines(driver, log)
        if saved.startswith("ERROR "):
            raise Failure("after the reload %s cannot be read: %s" % (SAVE_FILE, saved[6:]))
        if NAME not in saved:
            raise Failure("after the reload %s does not hold the name %s" % (SAVE_FILE, NAME))
        error = page_failure(driver)
        if error:
            raise Failure("after the reload the page shows an error: %s" % error)
        print("reload: the save in %s kept the name %s" % (SAVE_FILE, NAME))

        # The back key asks the game (its exit question), it does not leave the page.
        driver.execute_script("window.tombvaleStillHere = true;")
        driver.back()
        time.sleep(1.5)
        if not driver.execute_script("return !!window.tombvaleStillHere;"):
            raise Failure("the back key left the page")
        driver.get_screenshot_as_file(os.path.join(build_dir, "test-back-key.png"))
        print("back key: the page stayed, the game got its back key (test-back-key.png)")
        driver.quit()
        driver = None

        # A player typing: another profile, so a fresh save.
        check_typing(base, os.path.join(profile, "typing"))

        check_published_page(published, os.path.join(profile, "published"))
        check_installable_offline(published, os.path.join(profile, "offline"))

        # The save where the browser will not keep it.
        from save_cases import SaveCases
        SaveCases(sys.modules[__name__], site, profile).run()
    except Failure:
        if driver is not None:
            console_lines(driver, log)
            try:
                driver.get_screenshot_as_file(os.path.join(build_dir, "test-screenshot.png"))
            except Exception:
                pass
        if log:
            sys.stderr.write("browser console (last lines):\n  " + "\n  ".join(log[-40:]) + "\n")
        raise
    finally:
        if driver is not None:
            try:
                driver.quit()
            except Exception:
                pass
        server.shutdown()
        server.server_close()
        thread.join(5)
        shutil.rmtree(profile, ignore_errors=True)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build-dir", default=os.path.join(ROOT, "build-web"))
    args = parser.parse_args()

    def too_long(signum, frame):
        raise Failure("the browser test took longer than %d s" % WHOLE_TEST_SECONDS)
    signal.signal(signal.SIGALRM, too_long)
    signal.alarm(WHOLE_TEST_SECONDS)
    try:
        run(os.path.abspath(args.build_dir))
    except Failure as failure:
        print("web test FAILED: %s" % failure, file=sys.stderr)
        return 1
    except Exception as error:  # the browser or its driver broke down
        print("web test FAILED: %s: %s" % (type(error).__name__, error), file=sys.stderr)
        return 1
    finally:
        signal.alarm(0)
    print("web test passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
