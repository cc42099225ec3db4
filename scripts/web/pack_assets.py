#!/usr/bin/env python3
"""Makes the web's asset tree from the desktop's: python3 scripts/web/pack_assets.py SRC DST

SRC is the desktop asset tree (build/assets); DST is written afresh and is what emcc packs
with `--preload-file DST@/assets`. SRC is only read.

- Build-only files (CMake's, the review contact sheet) are left out.
- The font keeps its name but only the characters the game can show: every character of
  the game's texts (the text files among the assets and the C++ sources of game/, engine/
  and host/), the GB2312 set (what a player may type as a name), ASCII and the full-width
  and CJK punctuation. Hinting is dropped; the default layout features stay, for the
  default and simplified Chinese language systems.
- Pictures keep their names and format. They are recompressed losslessly; when the tree is
  still over the size budget, the largest are quantised with pngquant at high quality
  (pictures pngquant cannot keep at that quality stay lossless) until it fits.
- The music (bgm/) is encoded again at a lower bit rate from the WAVs the desktop build
  encoded it from (assets-work/sounds/ beside SRC), still 44.1 kHz stereo so that SDL2_mixer
  trims the encoder's padding and the loops stay seamless. Where a WAV or lame is missing,
  the desktop's MP3 stays.
- A size summary per folder goes to stderr.

Results of the slow steps are cached by content under
${TOMBVALE_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/tombvale-web}/assets.
"""
import argparse
import concurrent.futures
import hashlib
import os
import shutil
import subprocess
import sys
import tempfile
import time

DEBIAN_PYTHON = "/usr/bin/python3"

try:
    import fontTools
    from fontTools import subset as ftsubset
    from fontTools.ttLib import TTFont
except ImportError:
    # Debian's python3-fonttools is installed for Debian's python, which may not be the
    # first python3 on PATH.
    if os.path.exists(DEBIAN_PYTHON) and os.path.realpath(sys.executable) != os.path.realpath(DEBIAN_PYTHON):
        os.execv(DEBIAN_PYTHON, [DEBIAN_PYTHON] + sys.argv)
    sys.exit("pack_assets.py: error: fontTools is missing (apt-get install python3-fonttools)")

FONT_NAME = "fonts/GenEiAntiqueN-Medium.otf"
# What the asset build writes next to the game's files but the game never opens.
LEFT_OUT_DIRS = {"CMakeFiles"}
LEFT_OUT_FILES = {"contact-sheet.png", "cmake_install.cmake", "CTestTestfile.cmake",
                  "Makefile", "build.ninja"}
LEFT_OUT_SUFFIXES = (".cmake", ".ninja", ".stamp", ".d", ".tmp")
TEXT_SUFFIXES = (".plist", ".json", ".txt", ".xml", ".csv", ".strings")
SOURCE_SUFFIXES = (".cpp", ".cc", ".h", ".hpp", ".inc")
SOURCE_DIRS = ("game", "engine", "host")
# Pictures below this size are not worth quantising.
QUANTISE_MIN_BYTES = 64 * 1024
PNGQUANT_QUALITY = "80-98"
MUSIC_KBPS = "80"   # the desktop's is 128; a phone's speaker does not tell them apart
# The font is Noto Serif CJK SC: its GSUB also carries the Japanese, Korean and traditional
# Chinese glyph forms (locl), over 5000 glyphs the game never shows. Only the default
# language systems and simplified Chinese stay, so shaping is as before for the labels
# (SDL_ttf sets no language, which selects the default ones).
KEEP_LANGUAGES = ("ZHS ",)
RECIPE = "2"   # bump when an option below changes what a cached result holds

MB = 1024 * 1024


def log(msg):
    print("pack_assets.py: " + msg, file=sys.stderr, flush=True)


def die(msg):
    log("error: " + msg)
    sys.exit(1)


def cache_root():
    base = os.environ.get("TOMBVALE_WEB_CACHE")
    if not base:
        xdg = os.environ.get("XDG_CACHE_HOME") or os.path.join(os.path.expanduser("~"), ".cache")
        base = os.path.join(xdg, "tombvale-web")
    return os.path.join(base, "assets")


class Cache:
    """Files keyed by the hash of what made them; written whole or not at all."""

    def __init__(self, root):
        self.root = root
        try:
            os.makedirs(root, exist_ok=True)
        except OSError as e:
            log("warning: no cache (%s)" % e)
            self.root = None

    def path(self, key):
        return os.path.join(self.root, key) if self.root else None

    def get(self, key, dest):
        p = self.path(key)
        if p and os.path.isfile(p):
            shutil.copyfile(p, dest)
            os.utime(p)   # in use: kept by prune()
            return True
        return False

    def exists(self, key):
        p = self.path(key)
        if p and os.path.exists(p):
            os.utime(p)
            return True
        return False

    def mark(self, key):
        p = self.path(key)
        if p:
            open(p, "w").close()

    def prune(self, days=30):
        """Forgets results no run has used for a month (old versions of changed pictures)."""
        if not self.root:
            return
        limit = time.time() - days * 86400
        for name in os.listdir(self.root):
            p = os.path.join(self.root, name)
            try:
                if os.path.getmtime(p) < limit:
                    os.unlink(p)
            except OSError:
                pass

    def put(self, key, src):
        p = self.path(key)
        if not p:
            return
        tmp = p + ".%d.tmp" % os.getpid()
        try:
            shutil.copyfile(src, tmp)
            os.replace(tmp, p)
        except OSError:
            if os.path.exists(tmp):
                os.unlink(tmp)


def file_hash(path, *extra):
    h = hashlib.sha256()
    for e in extra:
        h.update(e.encode("utf-8") + b"\0")
    with open(path, "rb") as f:
        for block in iter(lambda: f.read(1 << 20), b""):
            h.update(block)
    return h.hexdigest()


def left_out(rel):
    parts = rel.split("/")
    name = parts[-1]
    return (any(p in LEFT_OUT_DIRS or p.startswith(".") for p in parts)
            or name in LEFT_OUT_FILES or name.endswith(LEFT_OUT_SUFFIXES))


def walk(root):
    for dirpath, dirnames, filenames in os.walk(root):
        dirnames.sort()
        for name in sorted(filenames):
            path = os.path.join(dirpath, name)
            yield os.path.relpath(path, root).replace(os.sep, "/"), path


# --- the font -----------------------------------------------------------------------------

def read_text(path, label):
    with open(path, "rb") as f:
        data = f.read()
    text = data.decode("utf-8", errors="replace")
    if "\ufffd" in text and b"\xef\xbf\xbd" not in data:
        log("warning: %s is not valid UTF-8; its broken bytes are ignored" % label)
    return text


def gb2312_chars():
    chars = set()
    for hi in range(0xA1, 0xF8):
        for lo in range(0xA1, 0xFF):
            try:
                chars.add(bytes((hi, lo)).decode("gb2312"))
            except UnicodeDecodeError:
                pass
    return chars


def wanted_chars(src, repo):
    chars = set(chr(c) for c in range(0x20, 0x7F))                 # ASCII
    chars |= set(chr(c) for c in range(0x3000, 0x3040))            # CJK punctuation
    chars |= set(chr(c) for c in range(0xFF01, 0xFF66))            # full-width forms
    chars |= set(chr(c) for c in range(0x2010, 0x2028))            # dashes, quotes, ellipsis
    chars |= set(chr(c) for c in range(0x2030, 0x205F))
    chars |= set("\u00a0\u00b7\u00d7\u00f7")
    chars |= gb2312_chars()
    game_text = set()
    texts = 0
    for rel, path in walk(src):
        if rel.endswith(TEXT_SUFFIXES) and not left_out(rel):
            game_text |= set(read_text(path, rel))
            texts += 1
    sources = 0
    for d in SOURCE_DIRS:
        top = os.path.join(repo, d)
        if not os.path.isdir(top):
            continue
        for rel, path in walk(top):
            if rel.endswith(SOURCE_SUFFIXES):
                game_text |= set(read_text(path, d + "/" + rel))
                sources += 1
    if sources == 0:
        log("warning: no C++ sources under %s; only the asset texts are kept in the font" % repo)
    game_text = {c for c in game_text if c >= " " and c != "\ufffd"}
    log("font: %d characters from %d asset texts and %d sources, %d more for typing"
        % (len(game_text), texts, sources, len(chars - game_text)))
    return chars | game_text, game_text


def keep_languages(font):
    for tag in ("GSUB", "GPOS"):
        if tag not in font:
            continue
        for record in font[tag].table.ScriptList.ScriptRecord:
            script = record.Script
            script.LangSysRecord = [l for l in script.LangSysRecord
                                    if l.LangSysTag in KEEP_LANGUAGES]
            script.LangSysCount = len(script.LangSysRecord)


def subset_font(src_font, dest, chars, game_text, cache):
    options = ftsubset.Options()
    options.hinting = False
    key = "font-" + file_hash(src_font, RECIPE, fontTools.version, "nohint",
                              ",".join(KEEP_LANGUAGES), "".join(sorted(chars)))
    if cache.get(key, dest):
        log("font: subset from the cache")
        return
    font = TTFont(src_font, recalcTimestamp=False)   # the same input gives the same file
    cmap = font.getBestCmap()
    missing = sorted(c for c in game_text if ord(c) not in cmap and not c.isspace())
    if missing:
        log("warning: the font has no glyph for %d characters of the game's texts: %s"
            % (len(missing), " ".join("U+%04X" % ord(c) for c in missing[:20])))
    keep_languages(font)
    subsetter = ftsubset.Subsetter(options)
    subsetter.populate(unicodes=sorted(ord(c) for c in chars if ord(c) in cmap))
    subsetter.subset(font)
    font.save(dest)
    font.close()
    cache.put(key, dest)
    log("font: %d glyphs kept" % len(TTFont(dest, lazy=True).getGlyphOrder()))


# --- pictures -----------------------------------------------------------------------------

def have(tool):
    return shutil.which(tool) is not None


def lossless_png(path, cache):
    """Recompresses one PNG without changing a pixel; returns its new size."""
    tool = "optipng-o2" if have("optipng") else "pil-optimize"
    key = "png-lossless-" + file_hash(path, RECIPE, tool)
    with tempfile.TemporaryDirectory(dir=os.path.dirname(path)) as tmp:
        out = os.path.join(tmp, "out.png")
        if not cache.get(key, out):
            if tool == "optipng-o2":
                r = subprocess.run(["optipng", "-quiet", "-o2", "-out", out, path],
                                   stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
                if r.returncode != 0:
                    log("warning: optipng failed (%d) on %s, kept as it is: %s"
                        % (r.returncode, path, r.stderr.strip()))
                    return os.path.getsize(path)
            else:
                from PIL import Image
                try:
                    with Image.open(path) as im:
                        im.save(out, optimize=True)
                except Exception as e:  # PIL reports a broken picture in many ways
                    log("warning: cannot recompress %s, kept as it is: %s" % (path, e))
                    return os.path.getsize(path)
            cache.put(key, out)
        if os.path.getsize(out) < os.path.getsize(path):
            os.replace(out, path)
    return os.path.getsize(path)


def quantised_png(path, cache):
    """A pngquant copy of one PNG next to it, or None where pngquant cannot keep the quality."""
    key = "png-quant-" + file_hash(path, RECIPE, "pngquant", PNGQUANT_QUALITY)
    out = path + ".quant"
    if cache.exists(key + ".none"):
        return None
    if cache.get(key, out):
        return out
    r = subprocess.run(["pngquant", "--quality=" + PNGQUANT_QUALITY, "--speed", "1", "--strip",
                        "--force", "--output", out, "--", path],
                       stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    if r.returncode != 0 or not os.path.exists(out):
        if r.returncode not in (98, 99):   # 98: would be larger, 99: quality too low
            log("warning: pngquant failed on %s: %s" % (path, r.stderr.strip()))
        else:
            cache.mark(key + ".none")
        if os.path.exists(out):
            os.unlink(out)
        return None
    cache.put(key, out)
    return out


# --- music --------------------------------------------------------------------------------

def reencode_music(src, dst, cache):
    """Each bgm/NAME.mp3 of DST encoded again from SRC/../assets-work/sounds/bgm/NAME.wav."""
    bgm = os.path.join(dst, "bgm")
    wavs = os.path.join(os.path.dirname(src), "assets-work", "sounds", "bgm")
    if not os.path.isdir(bgm):
        return
    if not have("lame"):
        log("warning: lame is missing: the music keeps the desktop's bit rate")
        return
    for name in sorted(os.listdir(bgm)):
        if not name.endswith(".mp3"):
            continue
        wav = os.path.join(wavs, name[:-4] + ".wav")
        if not os.path.isfile(wav):
            log("warning: no %s: bgm/%s keeps the desktop's bit rate" % (wav, name))
            continue
        out = os.path.join(bgm, name)
        key = "mp3-" + file_hash(wav, RECIPE, MUSIC_KBPS)
        part = out + ".part"
        if not cache.get(key, part):
            r = subprocess.run(["lame", "--quiet", "--noreplaygain", "-b", MUSIC_KBPS, wav, part],
                               stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
            if r.returncode != 0 or not os.path.exists(part):
                log("warning: lame failed on %s, bgm/%s kept as it is: %s" % (wav, name, r.stderr.strip()))
                if os.path.exists(part):
                    os.unlink(part)
                continue
            cache.put(key, part)
        os.replace(part, out)


def tree_size(root):
    return sum(os.path.getsize(p) for _, p in walk(root))


def shrink_pictures(dst, budget, jobs, cache):
    pngs = [p for rel, p in walk(dst) if rel.lower().endswith(".png")]
    if not pngs:
        return
    before = sum(os.path.getsize(p) for p in pngs)
    with concurrent.futures.ThreadPoolExecutor(jobs) as pool:
        list(pool.map(lambda p: lossless_png(p, cache), pngs))
    after = sum(os.path.getsize(p) for p in pngs)
    log("pictures: %.2f MiB -> %.2f MiB lossless" % (before / MB, after / MB))
    total = tree_size(dst)
    if total <= budget:
        return
    if not have("pngquant"):
        log("warning: %.2f MiB is over the budget of %.2f MiB and pngquant is missing"
            % (total / MB, budget / MB))
        return
    large = sorted((p for p in pngs if os.path.getsize(p) >= QUANTISE_MIN_BYTES),
                   key=lambda p: (-os.path.getsize(p), p))
    with concurrent.futures.ThreadPoolExecutor(jobs) as pool:
        quantised = list(pool.map(lambda p: quantised_png(p, cache), large))
    used = kept = 0
    for path, q in zip(large, quantised):
        if q is None:
            kept += 1
            continue
        if total > budget and os.path.getsize(q) < os.path.getsize(path):
            total -= os.path.getsize(path) - os.path.getsize(q)
            os.replace(q, path)
            used += 1
        else:
            os.unlink(q)
    log("pictures: %d quantised with pngquant --quality=%s, %d kept lossless (quality)"
        % (used, PNGQUANT_QUALITY, kept))


# --- the tree -----------------------------------------------------------------------------

def folder_sizes(root):
    sizes = {}
    for rel, path in walk(root):
        top = rel.split("/")[0] if "/" in rel else "(top)"
        sizes[top] = sizes.get(top, 0) + os.path.getsize(path)
    return sizes


def summary(src, dst, left):
    a, b = folder_sizes(src), folder_sizes(dst)
    log("%-14s %10s %10s  (MiB)" % ("folder", "desktop", "web"))
    for top in sorted(set(a) | set(b)):
        log("%-14s %9.2fM %9.2fM" % (top, a.get(top, 0) / MB, b.get(top, 0) / MB))
    log("%-14s %9.2fM %9.2fM" % ("total", sum(a.values()) / MB, sum(b.values()) / MB))
    if left:
        log("left out: " + ", ".join(left))


def usable_cores():
    try:
        return len(os.sched_getaffinity(0))   # honours taskset
    except AttributeError:
        return os.cpu_count() or 2


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("src", help="the desktop asset tree (build/assets)")
    ap.add_argument("dst", help="the web asset tree to write")
    ap.add_argument("--sources", default=os.path.normpath(os.path.join(os.path.dirname(
        os.path.abspath(__file__)), "..", "..")), help="the repository, for the texts in its C++")
    ap.add_argument("--budget-mb", type=float, default=10.5,
                    help="size in MiB the tree should stay under (default 10.5: with the "
                         "program's ~4 MiB the page stays under 15 MB)")
    ap.add_argument("--jobs", type=int, default=usable_cores())
    args = ap.parse_args()

    src = os.path.abspath(args.src)
    dst = os.path.abspath(args.dst)
    if not os.path.isdir(src):
        die("no asset tree at %s (build it with scripts/build.sh release)" % src)
    if not os.path.isfile(os.path.join(src, FONT_NAME)):
        die("%s has no %s" % (src, FONT_NAME))
    if dst == src or dst.startswith(src + os.sep) or src.startswith(dst + os.sep):
        die("the web tree %s must be outside the desktop tree %s" % (dst, src))

    cache = Cache(cache_root())
    parent = os.path.dirname(dst)
    os.makedirs(parent, exist_ok=True)
    # Written beside DST and renamed over it at the end: an interrupted run leaves the old tree.
    work = tempfile.mkdtemp(prefix="." + os.path.basename(dst) + ".", dir=parent)
    try:
        left = []
        for rel, path in walk(src):
            if left_out(rel):
                left.append(rel)
                continue
            if rel == FONT_NAME:
                continue
            out = os.path.join(work, rel)
            os.makedirs(os.path.dirname(out), exist_ok=True)
            shutil.copyfile(path, out)
        chars, game_text = wanted_chars(src, args.sources)
        font_out = os.path.join(work, FONT_NAME)
        os.makedirs(os.path.dirname(font_out), exist_ok=True)
        try:
            subset_font(os.path.join(src, FONT_NAME), font_out, chars, game_text, cache)
        except Exception as e:  # fontTools reports a broken font in many ways
            die("cannot subset %s: %s: %s" % (FONT_NAME, type(e).__name__, e))
        reencode_music(src, work, cache)
        shrink_pictures(work, int(args.budget_mb * MB), max(1, args.jobs), cache)
        total = tree_size(work)
        os.chmod(work, 0o755)
        old = None
        if os.path.exists(dst):
            old = tempfile.mkdtemp(prefix="." + os.path.basename(dst) + ".old.", dir=parent)
            os.rename(dst, os.path.join(old, "tree"))
        os.rename(work, dst)
        work = None
        if old:
            shutil.rmtree(old)
    finally:
        if work:
            shutil.rmtree(work, ignore_errors=True)
    cache.prune()
    summary(src, dst, left)
    if total > args.budget_mb * MB:
        sizes = folder_sizes(dst)
        biggest = sorted(sizes, key=lambda k: -sizes[k])[:3]
        log("warning: the web assets are %.2f MiB, over the budget of %.2f MiB (largest: %s)"
            % (total / MB, args.budget_mb,
               ", ".join("%s %.2f MiB" % (k, sizes[k] / MB) for k in biggest)))


if __name__ == "__main__":
    main()
