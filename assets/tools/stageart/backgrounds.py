"""Stage backgrounds: the secret graveyard at night, growing richer with the grave.

Each background is opaque, 640 x 852 (the stage). The top 100 points lie under the header;
souls walk over the bottom 270, so the ground stays calm there. Features accumulate with the
grave's rank: the moon waxes from a thin crescent to full, stars multiply, and the grave's
surroundings gain grass, a path, trees, lanterns, a temple wall and golden clouds.
"""
import math
import random

from .plates import STAGE_H, STAGE_W, sy
from .svg import (LANTERN, Doc, circle, ellipse, fmt, group, path, rect, shade, shape, smooth_closed,
                  smooth_open)

SKY_TOP = (24, 20, 60)
SKY_LOW = (84, 58, 118)
HORIZON = 470  # picture y of the far horizon
MOON = (255, 240, 204)


def _sky(doc, g, rnd):
    glow = min(1.0, g / 9.0)
    low = tuple(SKY_LOW[i] + (120, 76, 40)[i] * glow * 0.35 for i in range(3))
    fill = doc.linear([(0, SKY_TOP), (0.55, (48, 36, 96)), (1, low)], 0, 0, 0, HORIZON + 40, units="user")
    out = [rect(0, 0, STAGE_W, HORIZON + 40, fill)]
    if g >= 5:
        out.append(ellipse(320, HORIZON, 420, 120, (255, 176, 120), opacity=0.10 + 0.03 * (g - 5),
                           filter=doc.blur(30)))
    # stars: more with every grave; a few larger ones twinkle as little crosses
    n = 16 + 9 * g
    for i in range(n):
        x, y = rnd.uniform(8, 632), rnd.uniform(20, HORIZON - 60)
        r = rnd.choice((1.0, 1.2, 1.5, 1.8))
        out.append(circle(x, y, r, (255, 246, 220), opacity=rnd.uniform(0.45, 0.95)))
    for i in range(3 + g // 2):
        x, y = rnd.uniform(30, 610), rnd.uniform(110, HORIZON - 100)
        s = rnd.uniform(4, 7)
        out.append(path("M%s %sh%sM%s %sv%s" % (fmt(x - s), fmt(y), fmt(2 * s), fmt(x), fmt(y - s), fmt(2 * s)),
                        stroke=(255, 240, 200), sw=1.4, opacity=0.8))
    return out, fill


def _moon(doc, g, sky_fill):
    """The moon waxes with the grave: a thin crescent at the first grave, full at the last."""
    cx, cy, r = 120, sy(650), 40
    lit = g / 9.0
    out = [circle(cx, cy, r * (1.8 + lit * 0.8), MOON, opacity=0.06 + lit * 0.10, filter=doc.blur(20))]
    if g < 9:
        off = r * (0.55 + g * 0.19)
        m = doc.mask(rect(0, 0, STAGE_W, STAGE_H, (255, 255, 255)),
                     circle(cx + off, cy - off * 0.35, r * 1.02, (0, 0, 0)))
        out.append(group([circle(cx, cy, r, MOON, stroke=shade(MOON, 0.8), sw=2),
                          circle(cx - 14, cy + 12, 7, shade(MOON, 0.93))], mask=m))
        # the dark side is only a faint ghost of the disc
        out.append(circle(cx, cy, r, MOON, opacity=0.06))
    else:
        out.append(circle(cx, cy, r, MOON, stroke=shade(MOON, 0.8), sw=2))
        out.append(circle(cx - 12, cy + 10, 7, shade(MOON, 0.93)))
        out.append(circle(cx + 10, cy - 14, 5, shade(MOON, 0.93)))
        out.append(circle(cx, cy, r * 1.35, "none", stroke=MOON, sw=2, opacity=0.35))
    return out


def _hills(doc, g, rnd):
    out = []
    layers = [(HORIZON - 10, (64, 50, 108), 40), (HORIZON + 30, (58, 52, 104), 30), (HORIZON + 70, (54, 56, 102), 24)]
    for k, (base, col, amp) in enumerate(layers):
        pts = [(-20, STAGE_H)]
        for i in range(9):
            x = -20 + i * 85
            pts.append((x, base - amp * (0.4 + 0.6 * abs(math.sin(i * 1.7 + k * 2.1)))))
        pts.append((700, STAGE_H))
        d = smooth_open(pts[1:-1]) + "L700 %sL-20 %sZ" % (fmt(STAGE_H), fmt(STAGE_H))
        out.append(path(d, fill=col))
        if k == 1 and g >= 2:
            # little distant graves along the middle hill
            for i in range(4 + g):
                x = rnd.uniform(20, 620)
                if 220 < x < 420:
                    continue
                top = base - 18 - rnd.uniform(0, 20)
                h = rnd.uniform(14, 24)
                out.append(rect(x, top - h * 0.2, 9, h, (84, 76, 130), rx=2))
    return out


def _ground(doc, g, rnd):
    top = HORIZON + 90
    lush = min(1.0, g / 6.0)
    near = tuple((66, 64, 98)[i] + ((52, 78, 90)[i] - (66, 64, 98)[i]) * lush for i in range(3))
    far = tuple((80, 72, 112)[i] + ((64, 88, 104)[i] - (80, 72, 112)[i]) * lush for i in range(3))
    fill = doc.linear([(0, far), (1, near)], 0, top, 0, STAGE_H, units="user")
    d = "M0 %sQ160 %s 320 %sQ480 %s 640 %sV%sH0Z" % tuple(fmt(v) for v in (
        top + 12, top - 10, top - 4, top + 4, top + 14, STAGE_H))
    out = [path(d, fill=fill)]
    # the moonlit clearing where the grave stands
    out.append(ellipse(320, sy(200), 300, 120, (150, 140, 190), opacity=0.22, filter=doc.blur(30)))
    # grass tufts, thicker with the rank (fewer in the souls' walking band)
    tuft = shade(near, 1.35)
    for i in range(10 + g * 5):
        x, y = rnd.uniform(0, 640), rnd.uniform(top + 20, STAGE_H - 10)
        s = rnd.uniform(0.6, 1.1) * (1 - (y - top) / 900)
        d = "".join("M%s %sq%s %s %s %s" % tuple(fmt(v) for v in (x + dx, y, dx * 0.6, -9 * s, dx * 1.4, -16 * s))
                    for dx in (-5, -1, 3, 7))
        out.append(path(d, stroke=tuft, sw=2, opacity=0.7))
    for i in range(6):
        x, y = rnd.uniform(0, 640), rnd.uniform(top + 40, STAGE_H - 20)
        out.append(ellipse(x, y, 7, 4, shade(near, 1.25), stroke=shade(near, 0.8), sw=1.2, opacity=0.8))
    return out


def _dead_tree(x, base):
    col = (62, 48, 84)
    d = ("M%s %sC%s %s %s %s %s %s" % tuple(fmt(v) for v in (x, base, x + 6, base - 80, x - 10, base - 140, x + 4, base - 190)))
    br = ("M%s %sq-30 -20 -44 -50M%s %sq26 -16 40 -40M%s %sq-16 -10 -22 -30" % tuple(fmt(v) for v in (
        x + 1, base - 120, x + 2, base - 150, x - 16, base - 156)))
    return group([path(d, stroke=col, sw=9), path(br, stroke=col, sw=4)])


def _pine(doc, x, base, s=1.0):
    trunk = (96, 70, 76)
    leaf = (46, 78, 92)
    out = [path("M%s %sQ%s %s %s %s" % tuple(fmt(v) for v in (x, base, x - 14 * s, base - 90 * s, x + 10 * s, base - 170 * s)),
                stroke=trunk, sw=12 * s)]
    for (dx, dy, rx) in ((-36, -120, 54), (30, -150, 48), (-10, -186, 44), (10, -96, 40)):
        d = smooth_closed([(x + dx * s - rx * s, base + dy * s), (x + dx * s - rx * 0.5 * s, base + (dy - 22) * s),
                           (x + dx * s + rx * 0.4 * s, base + (dy - 26) * s), (x + dx * s + rx * s, base + dy * s),
                           (x + dx * s, base + (dy + 10) * s)])
        out.append(shape(d, leaf, sw=2.2))
    return out


def _fireflies(doc, rnd, n):
    out = []
    for i in range(n):
        x, y = rnd.uniform(30, 610), rnd.uniform(HORIZON + 60, STAGE_H - 320)
        out.append(circle(x, y, 9, (230, 255, 170), opacity=0.25, filter=doc.blur(4)))
        out.append(circle(x, y, 2.2, (240, 255, 200), opacity=0.9))
    return out


def _path_stones(rnd, g):
    out = []
    col = (120, 114, 150) if g < 6 else (140, 130, 160)
    for i, (x, y, w) in enumerate(((312, 830, 64), (328, 786, 56), (312, 748, 50), (326, 716, 44), (316, 690, 38))):
        out.append(ellipse(x, y, w * 0.5, w * 0.2, col, stroke=shade(col, 0.72), sw=2))
        out.append(ellipse(x - w * 0.1, y - w * 0.05, w * 0.3, w * 0.09, shade(col, 1.15)))
    return out


def _bush(doc, x, y, s, col=(56, 92, 96), flowers=None, rnd=None):
    d = smooth_closed([(x - 40 * s, y), (x - 44 * s, y - 24 * s), (x - 20 * s, y - 44 * s), (x + 10 * s, y - 48 * s),
                       (x + 38 * s, y - 30 * s), (x + 44 * s, y)])
    out = [shape(d, col, sw=2.2)]
    out.append(path(smooth_open([(x - 30 * s, y - 20 * s), (x - 10 * s, y - 34 * s), (x + 12 * s, y - 36 * s)]),
                    stroke=shade(col, 1.3), sw=3 * s, opacity=0.8))
    if flowers and rnd:
        for i in range(5):
            out.append(circle(x + rnd.uniform(-34, 34) * s, y - rnd.uniform(10, 40) * s, 3.5 * s, flowers,
                              stroke=shade(flowers, 0.7), sw=1))
    return out


def _stone_lantern(doc, x, base, s):
    col = (120, 116, 150)
    out = [circle(x, base - 62 * s, 26 * s, LANTERN, opacity=0.35, filter=doc.blur(8 * s))]
    out.append(rect(x - 4 * s, base - 50 * s, 8 * s, 50 * s, col))
    out.append(rect(x - 12 * s, base - 72 * s, 24 * s, 22 * s, col, rx=2))
    out.append(rect(x - 6 * s, base - 68 * s, 12 * s, 14 * s, (255, 216, 150)))
    out.append(path("M%s %sL%s %sL%s %sZ" % tuple(fmt(v) for v in (x - 18 * s, base - 72 * s, x + 18 * s, base - 72 * s,
                                                                  x, base - 88 * s)), fill=col))
    return out


def _plum_tree(doc, rnd, x, base, blossom=(246, 176, 200)):
    trunk = (88, 62, 80)
    out = [path("M%s %sC%s %s %s %s %s %s" % tuple(fmt(v) for v in (x, base, x + 20, base - 120, x - 30, base - 180, x + 40, base - 260)),
                stroke=trunk, sw=14)]
    out.append(path("M%s %sq50 -20 90 -70M%s %sq-40 -30 -70 -40M%s %sq30 -40 80 -50" % tuple(fmt(v) for v in (
        x + 4, base - 150, x - 6, base - 200, x + 20, base - 230)), stroke=trunk, sw=6))
    for i in range(46):
        bx = x + rnd.uniform(-80, 140)
        by = base - rnd.uniform(150, 300)
        out.append(circle(bx, by, rnd.uniform(4, 7), blossom, stroke=shade(blossom, 0.72), sw=1.2,
                          opacity=rnd.uniform(0.75, 1)))
    for i in range(10):
        out.append(ellipse(rnd.uniform(0, 640), rnd.uniform(300, 700), 3, 2, blossom, opacity=0.7,
                           transform="rotate(%d)" % 0))
    return out


def _bamboo(doc, rnd, x0, x1, top):
    out = []
    col = (70, 110, 104)
    for i in range(7):
        x = rnd.uniform(x0, x1)
        out.append(rect(x, top + rnd.uniform(0, 40), 11, STAGE_H, col, stroke=shade(col, 0.7), sw=1.5))
        for k in range(4):
            yy = top + 60 + k * 70 + rnd.uniform(-10, 10)
            out.append(rect(x - 1, yy, 13, 3, shade(col, 0.75)))
            out.append(path("M%s %sq18 -6 34 4" % (fmt(x + 10), fmt(yy)), stroke=shade(col, 1.2), sw=4))
    return out


def _paper_lanterns(doc, y, xs, col=(250, 150, 96)):
    out = [path(smooth_open([(0, y - 6)] + [(x, y + 10 + (i % 2) * 4) for i, x in enumerate(xs)] + [(640, y - 6)]),
                stroke=(80, 66, 90), sw=2)]
    for x in xs:
        out.append(circle(x, y + 32, 30, LANTERN, opacity=0.3, filter=doc.blur(8)))
        d = smooth_closed([(x - 14, y + 14), (x - 18, y + 32), (x - 14, y + 50), (x + 14, y + 50), (x + 18, y + 32),
                           (x + 14, y + 14)])
        out.append(shape(d, col, sw=2))
        out.append(path("M%s %sv3M%s %sv3" % (fmt(x), fmt(y + 10), fmt(x), fmt(y + 50)), stroke=(80, 60, 70), sw=3))
    return out


def _temple_wall(doc, y):
    wall = (156, 128, 140)
    out = [rect(-4, y, 648, 46, wall, stroke=shade(wall, 0.7), sw=2)]
    for x in range(16, 640, 90):
        out.append(rect(x, y + 12, 60, 4, shade(wall, 1.15), opacity=0.8))
    out.append(path("M-10 %sL650 %sL630 %sL10 %sZ" % (fmt(y + 2), fmt(y + 2), fmt(y - 14), fmt(y - 14)),
                    fill=(70, 66, 110), stroke=(50, 46, 86), sw=2))
    return out


def _far_pagoda(x, base):
    col = (70, 58, 112)
    out = []
    w = 70
    yy = base
    for k in range(4):
        out.append(rect(x - w * 0.32, yy - 26, w * 0.64, 26, col))
        out.append(path("M%s %sL%s %sL%s %sL%s %sZ" % tuple(fmt(v) for v in (
            x - w * 0.5, yy - 24, x + w * 0.5, yy - 24, x + w * 0.36, yy - 36, x - w * 0.36, yy - 36)), fill=col))
        yy -= 34
        w *= 0.86
    out.append(rect(x - 2, yy - 40, 4, 44, col))
    return out


def _maple(doc, rnd, x, base):
    out = [path("M%s %sQ%s %s %s %s" % tuple(fmt(v) for v in (x, base, x - 10, base - 100, x + 6, base - 170)),
                stroke=(96, 62, 72), sw=11)]
    for i in range(5):
        cx, cy = x + rnd.uniform(-70, 70), base - rnd.uniform(150, 240)
        col = rnd.choice(((226, 96, 80), (236, 140, 70), (210, 80, 96)))
        out.append(shape(smooth_closed([(cx - 46, cy), (cx - 20, cy - 34), (cx + 24, cy - 30), (cx + 46, cy + 4),
                                        (cx + 10, cy + 26), (cx - 30, cy + 22)]), col, sw=2))
    return out


def _clouds(doc, rnd):
    """Auspicious clouds: soft puffs on a flat base, their lower rims lit gold."""
    out = []
    for (x, y, w) in ((470, 300, 150), (300, 200, 110), (560, 150, 90)):
        puffs = [circle(x - w * 0.3, y - w * 0.1, w * 0.2, (0, 0, 0)), circle(x, y - w * 0.18, w * 0.26, (0, 0, 0)),
                 circle(x + w * 0.3, y - w * 0.08, w * 0.18, (0, 0, 0)),
                 rect(x - w * 0.5, y - w * 0.12, w, w * 0.12, (0, 0, 0), rx=w * 0.06)]
        cp = doc.clip(*puffs)
        col = (132, 104, 160)
        out.append(group([rect(x - w, y - w, 2 * w, 2 * w, col, clip_path=cp),
                          rect(x - w, y - w * 0.08, 2 * w, w * 0.1, (246, 196, 130), opacity=0.7, clip_path=cp)],
                         opacity=0.85))
    return out


def _lotus(doc, x, y, s=1.0):
    out = [ellipse(x, y + 8 * s, 44 * s, 10 * s, (70, 112, 104), stroke=(50, 82, 80), sw=2)]
    pet = (246, 184, 206)
    for a in (-50, -25, 0, 25, 50):
        out.append(ellipse(x, y - 12 * s, 9 * s, 20 * s, pet, stroke=shade(pet, 0.7), sw=1.6,
                           transform="rotate(%d %s %s)" % (a, fmt(x), fmt(y))))
    return out


def background(g):
    """The stage background for grave g (0-9), as its own document."""
    doc = Doc(STAGE_W, STAGE_H)
    doc.add(*draw(doc, g))
    return doc


def draw(doc, g):
    """All elements of grave g's background, drawn into `doc`."""
    rnd = random.Random(1000 + g)
    items = []
    sky, sky_fill = _sky(doc, g, rnd)
    items.extend(sky)
    if g >= 9:
        items.extend(_clouds(doc, rnd))
    items.extend(_moon(doc, g, sky_fill))
    items.extend(_hills(doc, g, rnd))
    if g >= 7:
        items.extend(_far_pagoda(540, HORIZON + 20))
        items.extend(_temple_wall(doc, HORIZON + 46))
    items.extend(_ground(doc, g, rnd))
    if g == 0:
        items.append(_dead_tree(58, sy(300)))
    if g in (3, 4, 5, 7):
        items.extend(_pine(doc, 40, sy(300), 1.1))
    if g >= 8:
        items.extend(_maple(doc, rnd, 60, sy(330)))
    if g == 6:
        items.extend(_bamboo(doc, rnd, 0, 60, sy(600)))
    if g >= 5:
        items.extend(_plum_tree(doc, rnd, 590, sy(330)))
    if g >= 4:
        for (x, y, s) in ((150, sy(350), 0.8), (500, sy(350), 0.8)):
            items.extend(_stone_lantern(doc, x, y, s))
    if g >= 2:
        items.extend(_path_stones(rnd, g))
    if g >= 1:
        items.extend(_fireflies(doc, rnd, 3 + g))
    if g >= 4:
        items.extend(_bush(doc, 40, sy(130), 1.1, flowers=(250, 226, 150) if g >= 5 else None, rnd=rnd))
        items.extend(_bush(doc, 604, sy(120), 1.0, flowers=(240, 170, 200) if g >= 5 else None, rnd=rnd))
    if 6 <= g <= 8:
        items.extend(_paper_lanterns(doc, sy(640), (60, 160, 480)))
    if g >= 9:
        items.extend(_lotus(doc, 70, sy(40), 1.0))
        items.extend(_lotus(doc, 580, sy(50), 0.9))
    return items
