"""Offerings that stand on the grave's ledge: sotoba, fever fruits, incense, candles, flowers.

All are placed middle-bottom on the grave's centre line; the candles and the flower vases
leave the middle free for the incense.
"""
import math
import random

from .svg import (GOLD, LANTERN, Doc, circle, ellipse, fmt, group, outline, path, rect, rounded_rect_path,
                  shade, shape, smooth_closed, smooth_open, text)

WOOD_LIGHT = (236, 214, 172)
BRONZE = (150, 120, 96)
STEM = (96, 140, 100)
LEAF = (108, 156, 108)

# the eight offered flowers, by flower kind 10-17 (frames flower01 ... flower08)
FLOWERS = [
    ("white chrysanthemum", "mum", (250, 248, 240)),
    ("yellow chrysanthemum", "mum", (250, 212, 90)),
    ("pink lotus", "lotus", (246, 170, 196)),
    ("white lily", "lily", (252, 250, 244)),
    ("red camellia", "camellia", (222, 70, 84)),
    ("purple bellflower", "bell", (150, 120, 220)),
    ("red spider lily", "spider", (226, 60, 70)),
    ("pink cosmos", "cosmos", (244, 134, 184)),
]


def sotoba():
    """Two sheaves of wooden slats with notched tops and lines of prayer, standing behind the
    grave at either side (the larger graves hide the middle); their feet fade into shadow."""
    w, h = 440, 330
    doc = Doc(w, h)
    fade = doc.linear([(0, (255, 255, 255)), (0.8, (255, 255, 255)), (1, (0, 0, 0))], 0, 0, 0, h, units="user")
    m = doc.mask('<rect width="%d" height="%d" fill="%s"/>' % (w, h, fade))
    slats = []
    words = ("南无阿弥陀佛", "为祈冥福", "供养塔婆", "南无阿弥陀佛", "回向菩提", "供养塔婆")
    tops = (40, 10, 56, 52, 14, 36)
    xs = (16, 42, 68, 372, 398, 424)
    for x, top, text_ in zip(xs, tops, words):
        sw_ = 23
        d = ("M%s %sL%s %sL%s %sL%s %sL%s %sL%s %sL%s %sL%s %sL%s %sZ" % tuple(fmt(v) for v in (
            x - sw_ / 2, h, x - sw_ / 2, top + 40, x - sw_ / 2 + 4, top + 34, x - sw_ / 2, top + 26, x, top,
            x + sw_ / 2, top + 26, x + sw_ / 2 - 4, top + 34, x + sw_ / 2, top + 40, x + sw_ / 2, h)))
        slats.append(shape(d, WOOD_LIGHT, sw=2.2))
        slats.append(path("M%s %sV%s" % (fmt(x + sw_ / 2 - 4), fmt(top + 44), h - 10), stroke=shade(WOOD_LIGHT, 0.82), sw=3))
        for i, ch in enumerate(text_):
            slats.append(text(x - 1, top + 66 + i * 17, ch, 14, (70, 56, 56), weight="normal"))
    doc.add(group(slats, mask=m))
    return doc


def _peach(cx, cy, r, col=(255, 170, 150), glow=True):
    out = []
    d = smooth_closed([(cx, cy - r), (cx + r * 0.9, cy - r * 0.4), (cx + r, cy + r * 0.3), (cx + r * 0.4, cy + r),
                       (cx - r * 0.4, cy + r), (cx - r, cy + r * 0.3), (cx - r * 0.9, cy - r * 0.4)])
    out.append(shape(d, col, sw=2.2))
    out.append(path("M%s %sQ%s %s %s %s" % tuple(fmt(v) for v in (cx, cy - r + 2, cx - r * 0.3, cy, cx - r * 0.1, cy + r * 0.8)),
                    stroke=shade(col, 0.8), sw=2))
    out.append(ellipse(cx - r * 0.45, cy - r * 0.3, r * 0.22, r * 0.14, (255, 236, 226)))
    leaf = "M%s %sq%s %s %s %sq%s %s %s %sz" % tuple(fmt(v) for v in (
        cx, cy - r, r * 0.4, -r * 0.5, r * 0.9, -r * 0.3, -r * 0.3, r * 0.5, -r * 0.9, r * 0.3))
    out.append(shape(leaf, LEAF, sw=1.8))
    return out


def fruits():
    """The fever fruits: glowing peaches and golden fruit heaped on an offering stand."""
    doc = Doc(360, 170)
    doc.add(ellipse(180, 92, 170, 80, GOLD, opacity=0.35, filter=doc.blur(14)))
    stand = (206, 160, 110)
    doc.add(shape("M70 168L80 132H280L290 168Z", stand, sw=2.4))
    doc.add(rect(140, 144, 80, 16, shade(stand, 0.8), rx=8))
    doc.add(shape(rounded_rect_path(52, 118, 256, 18, 5), shade(stand, 1.08), sw=2.4))
    rnd = random.Random(7)
    # a low heap (its top stays about 50 points under the frame top, clear of the name plate)
    for (x, y, r, kind) in ((84, 102, 22, 1), (128, 104, 24, 0), (176, 106, 25, 1), (226, 104, 24, 0), (274, 102, 22, 1),
                            (106, 78, 23, 0), (152, 76, 24, 1), (202, 76, 24, 0), (250, 78, 23, 1),
                            (150, 54, 22, 0), (204, 54, 22, 1)):
        col = (255, 172, 150) if kind == 0 else (255, 206, 92)
        doc.add(*_peach(x, y, r, col))
    for i in range(7):
        x, y = rnd.uniform(30, 330), rnd.uniform(10, 120)
        s = rnd.uniform(4, 8)
        doc.add(path("M%s %sl%s %sl%s %sl%s %sz" % tuple(fmt(v) for v in (x, y - s, s * 0.35, s, -s * 0.35, s,
                                                                         -s * 0.35, -s)), fill=(255, 246, 200)))
        doc.add(path("M%s %sh%s" % (fmt(x - s), fmt(y), fmt(2 * s)), stroke=(255, 246, 200), sw=1.6))
    return doc


def incense(frame):
    """A small bronze burner (under 50 points) with three sticks and thin curling smoke."""
    doc = Doc(120, 130)
    phase = 0 if frame == 1 else 1
    for k, dx in enumerate((-8, 0, 8)):
        x0 = 60 + dx
        pts = [(x0, 86)]
        for i in range(1, 7):
            sway = math.sin(i * 1.1 + k * 1.7 + phase * 1.8) * (3 + i * 1.6)
            pts.append((x0 + sway + dx * i * 0.4, 86 - i * 14))
        doc.add(path(smooth_open(pts), stroke=(236, 232, 246), sw=2.6 - k * 0.3, opacity=0.55))
    for dx, tilt in ((-8, -8), (0, 0), (8, 8)):
        doc.add(path("M%s 118L%s 88" % (fmt(60 + dx * 0.4), fmt(60 + dx)), stroke=(150, 96, 80), sw=3))
        doc.add(circle(60 + dx, 87, 2.6, (255, 120, 70)))
        doc.add(circle(60 + dx, 87, 5, (255, 160, 90), opacity=0.4))
    doc.add(shape("M30 108Q30 130 60 130Q90 130 90 108Z", BRONZE, sw=2.4))
    doc.add(shape(rounded_rect_path(24, 102, 72, 10, 5), shade(BRONZE, 1.15), sw=2.4))
    doc.add(ellipse(60, 104, 30, 3, shade(BRONZE, 0.7)))
    return doc


def _candle(doc, x, base, flicker):
    out = []
    out.append(circle(x, base - 78, 24, LANTERN, opacity=0.45, filter=doc.blur(7)))
    out.append(shape(rounded_rect_path(x - 24, base - 10, 48, 10, 4), (190, 150, 90), sw=2.2))
    out.append(shape(rounded_rect_path(x - 10, base - 62, 20, 54, 4), (252, 246, 236), sw=2.2, line=(196, 176, 160)))
    out.append(path("M%s %sq4 8 0 14" % (fmt(x + 4), fmt(base - 62)), stroke=(236, 226, 214), sw=4))
    out.append(path("M%s %sv6" % (fmt(x), fmt(base - 68)), stroke=(90, 70, 70), sw=1.6))
    lean = 3 if flicker else -2
    tall = 22 if flicker else 18
    flame = "M%s %sQ%s %s %s %sQ%s %s %s %sZ" % tuple(fmt(v) for v in (
        x, base - 64, x - 9, base - 74, x + lean, base - 64 - tall, x + 9, base - 74, x, base - 64))
    out.append(shape(flame, (255, 190, 90), sw=1.8))
    out.append(ellipse(x + lean * 0.3, base - 71, 3, 5, (255, 246, 200)))
    return out


def candles(frame):
    """Two candles on brass holders at +-100 from the centre; the flames sway between frames."""
    doc = Doc(300, 110)
    doc.add(*_candle(doc, 50, 108, frame == 1))
    doc.add(*_candle(doc, 250, 108, frame != 1))
    return doc


def _bloom(kind, col, x, y, r, rnd):
    out = []
    line = outline(col) if kind not in ("mum", "lily") or col[2] < 200 else (190, 180, 170)
    if kind == "mum":
        for i in range(14):
            a = math.radians(i * 360 / 14.0)
            out.append(ellipse(x + math.cos(a) * r * 0.55, y + math.sin(a) * r * 0.55, r * 0.5, r * 0.16, col,
                               stroke=line, sw=1.2, transform="rotate(%s %s %s)" % (
                                   fmt(math.degrees(a)), fmt(x + math.cos(a) * r * 0.55), fmt(y + math.sin(a) * r * 0.55))))
        out.append(circle(x, y, r * 0.34, shade(col, 0.92), stroke=line, sw=1.2))
    elif kind == "lotus":
        for a in (-60, -30, 0, 30, 60):
            out.append(ellipse(x, y - r * 0.45, r * 0.3, r * 0.6, col, stroke=line, sw=1.4,
                               transform="rotate(%d %s %s)" % (a, fmt(x), fmt(y))))
        out.append(ellipse(x, y, r * 0.3, r * 0.2, (250, 214, 120)))
    elif kind == "lily":
        for a in (0, 72, 144, 216, 288):
            out.append(ellipse(x, y - r * 0.5, r * 0.22, r * 0.6, col, stroke=line, sw=1.4,
                               transform="rotate(%d %s %s)" % (a, fmt(x), fmt(y))))
        for a in (-20, 10, 40):
            aa = math.radians(a - 90)
            out.append(circle(x + math.cos(aa) * r * 0.5, y + math.sin(aa) * r * 0.5, 2, (200, 120, 60)))
    elif kind == "camellia":
        for a in range(0, 360, 72):
            aa = math.radians(a)
            out.append(circle(x + math.cos(aa) * r * 0.45, y + math.sin(aa) * r * 0.45, r * 0.48, col, stroke=line, sw=1.4))
        out.append(circle(x, y, r * 0.3, (250, 220, 110), stroke=(200, 160, 60), sw=1.2))
    elif kind == "bell":
        star = []
        for k in range(10):
            aa = math.radians(-90 + k * 36)
            rr = r if k % 2 == 0 else r * 0.55
            star.append((x + math.cos(aa) * rr, y + math.sin(aa) * rr))
        out.append(shape(smooth_closed(star, 0.5), col, sw=1.6))
        out.append(circle(x, y, r * 0.18, (250, 250, 236)))
    elif kind == "spider":
        for a in range(0, 360, 40):
            aa = math.radians(a)
            out.append(path("M%s %sQ%s %s %s %s" % tuple(fmt(v) for v in (
                x, y, x + math.cos(aa) * r * 0.9, y + math.sin(aa) * r * 0.3 - r * 0.4,
                x + math.cos(aa) * r * 1.2, y + math.sin(aa) * r * 0.6 - r * 0.8)), stroke=col, sw=2))
        out.append(circle(x, y, r * 0.35, col, stroke=line, sw=1.4))
    elif kind == "cosmos":
        for a in range(0, 360, 45):
            aa = math.radians(a)
            out.append(ellipse(x + math.cos(aa) * r * 0.5, y + math.sin(aa) * r * 0.5, r * 0.42, r * 0.24, col,
                               stroke=line, sw=1.2, transform="rotate(%s %s %s)" % (
                                   fmt(a), fmt(x + math.cos(aa) * r * 0.5), fmt(y + math.sin(aa) * r * 0.5))))
        out.append(circle(x, y, r * 0.22, (250, 206, 80), stroke=(196, 150, 50), sw=1.2))
    return out


def _vase(x, base, kind, col, rnd, mirror):
    out = []
    heads = [(-18, 70, 15), (14, 64, 14), (-2, 92, 16), (24, 98, 12), (-26, 104, 12), (4, 124, 13)]
    for (dx, up, r) in heads:
        dx = -dx if mirror else dx
        hx, hy = x + dx, base - up
        out.append(path("M%s %sQ%s %s %s %s" % tuple(fmt(v) for v in (x + dx * 0.2, base - 40, x + dx * 0.8, base - up * 0.7, hx, hy)),
                        stroke=STEM, sw=2.4))
    for (dx, up) in ((-14, 54), (16, 60), (-22, 80), (20, 84)):
        dx = -dx if mirror else dx
        out.append(shape("M%s %sq%s %s %s %sq%s %s %s %sz" % tuple(fmt(v) for v in (
            x + dx * 0.2, base - 44, dx * 0.4, -18, dx * 0.8, -(up - 44), -dx * 0.1, 10, -dx * 0.8, up - 44)), LEAF, sw=1.6))
    for (dx, up, r) in heads:
        dx = -dx if mirror else dx
        out += _bloom(kind, col, x + dx, base - up, r, rnd)
    vase = (120, 136, 160)
    out.append(shape("M%s %sL%s %sQ%s %s %s %sQ%s %s %s %sL%s %sZ" % tuple(fmt(v) for v in (
        x - 14, base - 46, x - 18, base - 10, x - 18, base, x, base, x + 18, base, x + 18, base - 10, x + 14, base - 46)),
        vase, sw=2.4))
    out.append(rect(x - 17, base - 50, 34, 8, shade(vase, 1.15), rx=4, stroke=outline(vase), sw=2))
    out.append(path("M%s %sV%s" % (fmt(x - 9), fmt(base - 40), fmt(base - 8)), stroke=shade(vase, 1.35), sw=3))
    return out


def flowers(n):
    """Frame flower%02d (n = 1-8): a pair of vases of that flower at +-150 from the centre."""
    name, kind, col = FLOWERS[n - 1]
    doc = Doc(380, 150)
    rnd = random.Random(n)
    doc.add(*_vase(40, 148, kind, col, rnd, False))
    doc.add(*_vase(340, 148, kind, col, rnd, True))
    return doc


def frames():
    out = {"sotoba.png": sotoba(), "fruits.png": fruits()}
    for f in (1, 2):
        out["senkou%02d.png" % f] = incense(f)
        out["rousoku%02d.png" % f] = candles(f)
    for n in range(1, 9):
        out["flower%02d.png" % n] = flowers(n)
    return out
