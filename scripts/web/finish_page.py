#!/usr/bin/env python3
"""Finishes a linked web page: python3 scripts/web/finish_page.py FOLDER --assets PACKED

Reads FOLDER/tombvale.html (what emcc wrote from host/web/page/shell.html) and writes
FOLDER/index.html with
- the loader (host/web/page/loader.js) inlined, and the list of the files it fetches with
  their sizes, so that its one bar counts every byte from the start;
- the loading screen's own picture, small, inlined as the cover's background: a picture of
  the game on the screen before any download has begun;
and beside it what makes the game installable and playable offline: the web manifest, the
wooden-fish icons (192 and 512 px, and a maskable one) and the service worker (sw.js) with this
build's version; and beside the files a server may send compressed, their .gz and .br forms
(see README.md, "In a browser"). The packed assets (.data) get none: pictures and music are compressed
already (brotli saves about 1 %), and a transfer that is not re-encoded can be resumed
where it stopped.
"""
import argparse
import base64
import hashlib
import io
import json
import os
import plistlib
import shutil
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
PAGE = os.path.join(ROOT, "host", "web", "page")
LOADER = os.path.join(PAGE, "loader.js")
SERVICE_WORKER = os.path.join(PAGE, "sw.js")
ICON = os.path.join(ROOT, "assets", "icon", "tombvale.svg")
NIGHT = "#241a3a"   # the night sky behind the icon and the loading picture
PROGRAM = "tombvale"
COMPRESSED = ("index.html", PROGRAM + ".js", PROGRAM + ".wasm")
# The cover: the loading screen's background frame, as wide as a phone's CSS pixels need.
COVER_SHEET = ("images/loading.plist", "images/loading.png", "loading.jpg")
COVER_WIDTH = 480
COVER_QUALITY = 50


def log(msg):
    print("finish_page.py: " + msg, file=sys.stderr, flush=True)


def cover_data_uri(assets):
    try:
        from PIL import Image
    except ImportError:
        log("warning: python3-pil is missing: the cover has no picture")
        return ""
    plist_path, png_path, frame_name = (os.path.join(assets, COVER_SHEET[0]), os.path.join(assets, COVER_SHEET[1]),
                                        COVER_SHEET[2])
    try:
        with open(plist_path, "rb") as f:
            frame = plistlib.load(f)["frames"][frame_name]
        with Image.open(png_path) as sheet:
            x, y, w, h = frame["x"], frame["y"], frame["width"], frame["height"]
            picture = sheet.convert("RGBA").convert("RGB").crop((x, y, x + w, y + h))
    except (OSError, KeyError, ValueError, plistlib.InvalidFileException) as e:
        log("warning: no cover picture (%s)" % e)
        return ""
    picture = picture.resize((COVER_WIDTH, round(picture.height * COVER_WIDTH / picture.width)), Image.LANCZOS)
    out = io.BytesIO()
    picture.save(out, "WEBP", quality=COVER_QUALITY, method=6)
    return "data:image/webp;base64," + base64.b64encode(out.getvalue()).decode("ascii")


def icons(folder):
    """The wooden fish at 192 and 512 px, and a maskable one (its safe zone is the middle 80 %)."""
    made = []
    for size in (192, 512):
        out = os.path.join(folder, "icon-%d.png" % size)
        subprocess.run(["rsvg-convert", "-w", str(size), "-h", str(size), ICON, "-o", out], check=True)
        made.append({"src": os.path.basename(out), "sizes": "%dx%d" % (size, size), "type": "image/png"})
    try:
        from PIL import Image
        with Image.open(os.path.join(folder, "icon-512.png")) as icon:
            inner = icon.resize((368, 368), Image.LANCZOS)
        canvas = Image.new("RGBA", (512, 512), NIGHT)
        canvas.alpha_composite(inner, (72, 72))
        canvas.save(os.path.join(folder, "icon-maskable-512.png"))
        made.append({"src": "icon-maskable-512.png", "sizes": "512x512", "type": "image/png", "purpose": "maskable"})
    except ImportError:
        log("warning: python3-pil is missing: no maskable icon")
    return made


def manifest(icon_list):
    return {
        "name": "Tombvale 秘密墓园", "short_name": "Tombvale", "lang": "zh-CN",
        "description": "在秘密墓园里敲木鱼、招信徒、积德。",
        "start_url": "./", "scope": "./", "display": "standalone", "orientation": "portrait",
        "background_color": NIGHT, "theme_color": NIGHT, "icons": icon_list,
    }


def version_of(folder, names):
    h = hashlib.sha256()
    for name in names:
        with open(os.path.join(folder, name), "rb") as f:
            h.update(hashlib.sha256(f.read()).digest())
    return h.hexdigest()[:16]


def precompress(path):
    """path.gz and path.br beside path, when they are older than it."""
    for suffix, command in ((".gz", ["gzip", "-9", "-n", "-c", path]), (".br", ["brotli", "-q", "11", "-c", path])):
        out = path + suffix
        if os.path.exists(out) and os.path.getmtime(out) >= os.path.getmtime(path):
            continue
        if not shutil.which(command[0]):
            log("warning: %s is missing: no %s" % (command[0], os.path.basename(out)))
            continue
        with open(out + ".tmp", "wb") as f:
            subprocess.run(command, stdout=f, check=True)
        os.replace(out + ".tmp", out)


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("folder")
    ap.add_argument("--assets", required=True, help="the packed asset tree")
    args = ap.parse_args()
    folder = args.folder
    with open(os.path.join(folder, PROGRAM + ".html"), encoding="utf-8") as f:
        page = f.read()
    with open(LOADER, encoding="utf-8") as f:
        loader = f.read()
    files = [{"name": name, "bytes": os.path.getsize(os.path.join(folder, name))}
             for name in (PROGRAM + ".js", PROGRAM + ".wasm", PROGRAM + ".data")]
    marker = "<!--TOMBVALE_LOADER-->"
    if marker not in page or "__TOMBVALE_COVER__" not in page:
        sys.exit("finish_page.py: error: %s.html lacks the loader's or the cover's marker" % PROGRAM)
    with open(SERVICE_WORKER, encoding="utf-8") as f:
        worker = f.read()
    version = version_of(folder, [PROGRAM + ".html"] + [f["name"] for f in files])
    icon_list = icons(folder)
    with open(os.path.join(folder, "manifest.webmanifest"), "w", encoding="utf-8") as f:
        json.dump(manifest(icon_list), f, ensure_ascii=False, indent=1)
    cached = ["index.html"] + [f["name"] for f in files] + ["manifest.webmanifest"] + [i["src"] for i in icon_list]
    with open(os.path.join(folder, "sw.js"), "w", encoding="utf-8") as f:
        f.write(worker.replace("'__TOMBVALE_VERSION__'", json.dumps(version)).replace("__TOMBVALE_FILES__", json.dumps(cached)))
    inline = "<script>\nwindow.tombvaleVersion = %s;\nwindow.tombvaleFiles = %s;\n%s</script>" % (
        json.dumps(version), json.dumps(files), loader.replace("</", "<\\/"))
    page = page.replace(marker, inline).replace("__TOMBVALE_COVER__", cover_data_uri(args.assets))
    index = os.path.join(folder, "index.html")
    with open(index + ".tmp", "w", encoding="utf-8") as f:
        f.write(page)
    os.replace(index + ".tmp", index)
    for name in COMPRESSED:
        precompress(os.path.join(folder, name))
    log("%s: version %s, %s" % (folder, version, ", ".join("%s %.2f MB" % (f["name"], f["bytes"] / 1e6) for f in files)))


if __name__ == "__main__":
    main()
