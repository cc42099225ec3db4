#!/usr/bin/env python3
"""How the web build loads on a phone's link: python3 scripts/web/measure_load.py [BUILD_DIR]

Serves BUILD_DIR (default build-web) as tests/web/static_server.py does (precompressed files,
byte ranges), opens its index.html in headless Chromium as a 390 x 844 phone on a link
emulated by DevTools (1.6 Mbps down, 750 kbps up, 150 ms latency) with an empty cache, and
prints (and with --screenshots keeps pictures of): the first paint (the cover), the first frame of the game, the name entry, the bytes
over the wire before the first frame and in all, then the first frame of a second visit from
the cache. A measurement, not a test: it passes or fails nothing.
"""
import argparse
import os
import sys
import tempfile
import shutil
import time

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, os.path.join(ROOT, "tests", "web"))

LINK = {"offline": False, "latency": 150, "downloadThroughput": 1600000 / 8, "uploadThroughput": 750000 / 8}
# The name entry opens with the opening scene, which the game reports on the console.
WATCH_NAME_ENTRY = """
(function () {
  var log = console.log;
  console.log = function () {
    try {
      if (!window.tombvaleNameEntryMs && String(arguments[0]).indexOf('OpeningScene') >= 0)
        window.tombvaleNameEntryMs = performance.now();
    } catch (e) {}
    return log.apply(console, arguments);
  };
})();"""
BYTES_JS = """
var before = arguments[0], total = 0, early = 0;
var nav = performance.getEntriesByType('navigation')[0];
var entries = performance.getEntriesByType('resource').concat(nav ? [nav] : []);
entries.forEach(function (e) {
  total += e.transferSize || 0;
  if (e.responseEnd <= before) early += e.transferSize || 0;
});
var paint = performance.getEntriesByName('first-contentful-paint')[0];
return {total: total, early: early, paint: paint ? paint.startTime : null};
"""


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("build_dir", nargs="?", default=os.path.join(ROOT, "build-web"))
    ap.add_argument("--timeout", type=float, default=180)
    ap.add_argument("--screenshots", help="a folder for the phone's screenshots (the cover, the name entry)")
    args = ap.parse_args()
    import browser_test as bt
    from static_server import start_server
    server, thread = start_server(os.path.abspath(args.build_dir), cache_control="no-cache")
    url = "http://127.0.0.1:%d/index.html" % server.server_address[1]
    profile = tempfile.mkdtemp(prefix="tombvale-measure-")
    driver = None
    try:
        driver = bt.open_browser(profile)
        bt.emulate_screen(driver, 390, 844, 3)
        driver.execute_cdp_cmd("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 5})
        driver.execute_cdp_cmd("Network.enable", {})
        driver.execute_cdp_cmd("Network.setCacheDisabled", {"cacheDisabled": False})
        driver.execute_cdp_cmd("Network.emulateNetworkConditions", LINK)
        driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": WATCH_NAME_ENTRY})
        driver.set_page_load_timeout(args.timeout)
        driver.set_page_load_timeout(5)
        try:
            driver.get(url)
        except Exception:  # still loading on the slow link: that is the point
            pass
        driver.set_page_load_timeout(args.timeout)
        time.sleep(1.5)
        shots = args.screenshots
        if shots:
            os.makedirs(shots, exist_ok=True)
            driver.get_screenshot_as_file(os.path.join(shots, "phone-cover.png"))
        first = bt.wait_for(driver, "the first frame", "return window.tombvaleFirstFrameMs || null;", args.timeout)
        named = bt.wait_for(driver, "the name entry", "return window.tombvaleNameEntryMs || null;", args.timeout)
        time.sleep(2)
        if shots:
            driver.get_screenshot_as_file(os.path.join(shots, "phone-name-entry.png"))
        got = driver.execute_script(BYTES_JS, first)
        print("link: 1.6 Mbps down, 750 kbps up, 150 ms; screen 390 x 844 at 3x")
        print("first paint (the cover): %s ms" % ("%.0f" % got["paint"] if got["paint"] is not None else "?"))
        print("first frame of the game: %.0f ms" % first)
        print("name entry: %.0f ms" % named)
        print("bytes over the wire before the first frame: %.2f MB; in all: %.2f MB" % (got["early"] / 1e6, got["total"] / 1e6))
        # A second visit: the cache (the service worker's, or the browser's).
        if driver.execute_script("return !!window.tombvaleServiceWorker;"):
            bt.wait_for(driver, "the service worker", "return window.tombvaleServiceWorker || null;", args.timeout)
            driver.execute_async_script("var done = arguments[arguments.length - 1];"
                                        "navigator.serviceWorker.ready.then(function () { done(true); });")
        driver.execute_script("window.tombvaleOld = true; location.reload();")
        again = bt.wait_for(driver, "the second visit", "return !window.tombvaleOld && window.tombvaleFirstFrameMs || null;",
                            args.timeout)
        got = driver.execute_script(BYTES_JS, again)
        print("second visit: first frame %.0f ms, %.2f MB over the wire" % (again, got["total"] / 1e6))
    finally:
        if driver is not None:
            driver.quit()
        server.shutdown()
        server.server_close()
        shutil.rmtree(profile, ignore_errors=True)


if __name__ == "__main__":
    main()
