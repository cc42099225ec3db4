"""Everything drawn per area (1-10): its souls, its panel card, its follower figures and the
pictures of its window. Each area sheet's generator calls write_area(n, outdir)."""
import math
import random

from .svg import (Doc, PAPER, GOLD, HEADING, MOON, shade, outline, mix, hue, rect, circle, ellipse, path, group,
                  text)
from .parts import sparkle
from .scenery import AREA_HUES, area_colour, soul_shape, hills, stars, moon, tablet, lantern
from .followers import figure

# Names, for the catalogue; the pictures use only the numbers.
AREA_NAMES = {1: "稻田", 2: "竹林", 3: "渔村", 4: "集市", 5: "茶山", 6: "书院", 7: "雪山", 8: "花街", 9: "古寺",
              10: "仙境"}


# --- souls -------------------------------------------------------------------------------------

def souls(n, out):
    c = area_colour(n, light=0.76, sat=0.72)
    for name, dy, tail in (("tamashi%02d_1.png", 0, 0.0), ("tamashi%02d_2.png", -4, -0.8),
                           ("tamashi%02d_3.png", 2, 0.8)):
        d = Doc(60, 70)
        d.add(ellipse(30, 66, 16, 3.5, fill="#000000", fill_opacity=0.14))
        d.add(soul_shape(d, 30, 30 + dy, 20, c, tail=tail))
        d.save(out, name % n)
    d = Doc(60, 70)
    d.add(soul_shape(d, 30, 28, 20, shade(c, 1.25), glow=True, blink=True))
    d.save(out, "soul%02d.png" % n)


# --- scenery -------------------------------------------------------------------------------------
# Each scene fills a w x h box; the top third is sky (kept light in the cards), the ground below.

def _sky(d, n, w, h, light_top=True):
    c = area_colour(n)
    top = mix(c, (255, 252, 244), 0.78) if light_top else mix(c, (40, 30, 80), 0.55)
    mid = mix(c, (255, 236, 214), 0.45)
    return rect(0, 0, w, h, fill=d.lin([(0, top), (0.55, mid), (1, shade(c, 0.8))]))


def _ground(w, h, y, colour, seed):
    return hills(w, y, h * 0.04, seed, colour, n=3)


def scene_fields(d, n, w, h):
    c = area_colour(n)
    g = [_ground(w, h, h * 0.58, shade(c, 0.9), 1)]
    for i in range(6):
        y = h * 0.62 + i * h * 0.07
        g.append(path("M0 %.1f Q%.1f %.1f %d %.1f" % (y, w / 2, y - 10, w, y), fill="none",
                      stroke=shade(c, 0.72 + i * 0.02), stroke_width=3, stroke_opacity=0.7))
    # scarecrow and a hut
    sx, sy = w * 0.18, h * 0.7
    g.append(path("M%.1f %.1f V%.1f M%.1f %.1f H%.1f" % (sx, sy, sy - 50, sx - 22, sy - 36, sx + 22),
                  stroke=(110, 80, 50), stroke_width=4))
    g.append(circle(sx, sy - 54, 9, fill=(240, 220, 180), stroke=(140, 110, 70), stroke_width=2))
    g.append(path("M%.1f %.1f L%.1f %.1f L%.1f %.1fZ" % (sx - 16, sy - 58, sx, sy - 72, sx + 16, sy - 58),
                  fill=(226, 196, 120), stroke=(150, 120, 70), stroke_width=2))
    hx, hy = w * 0.82, h * 0.6
    g.append(rect(hx - 24, hy - 24, 48, 28, 2, fill=(200, 160, 120), stroke=(120, 90, 60), stroke_width=2))
    g.append(path("M%.1f %.1f L%.1f %.1f L%.1f %.1fZ" % (hx - 34, hy - 22, hx, hy - 50, hx + 34, hy - 22),
                  fill=(214, 180, 110), stroke=(140, 110, 60), stroke_width=2))
    return g


def scene_bamboo(d, n, w, h):
    c = area_colour(n)
    g = [_ground(w, h, h * 0.8, shade(c, 0.75), 2)]
    rnd = random.Random(n)
    for i in range(9):
        x = w * (0.04 + i * 0.12) + rnd.uniform(-6, 6)
        tone = shade(c, 0.7 + (i % 3) * 0.12)
        g.append(rect(x, h * 0.2, 10, h * 0.7, 4, fill=tone, stroke=outline(tone), stroke_width=1.5))
        for k in range(4):
            y = h * (0.3 + k * 0.15) + rnd.uniform(-4, 4)
            g.append(path("M%.1f %.1f h12" % (x - 1, y), stroke=outline(tone), stroke_width=2))
        g.append(path("M%.1f %.1f q14 -10 26 -4 q-12 8 -26 4Z" % (x + 9, h * 0.3 + i * 3), fill=shade(c, 1.05),
                      stroke=outline(c), stroke_width=1.2))
    return g


def scene_sea(d, n, w, h):
    c = area_colour(n)
    sea = shade(c, 0.78)
    g = [rect(0, h * 0.55, w, h * 0.45, fill=d.lin([(0, shade(sea, 1.1)), (1, shade(sea, 0.8))]))]
    g.append(rect(w * 0.45, h * 0.56, w * 0.1, h * 0.3, 6, fill=MOON, fill_opacity=0.4))
    for i in range(5):
        y = h * (0.62 + i * 0.08)
        g.append(path("M0 %.1f q20 -6 40 0 t40 0 t40 0 t40 0 t40 0 t40 0 t40 0 t40 0 t40 0 t40 0 t40 0 t40 0" % y,
                      fill="none", stroke=shade(sea, 1.35), stroke_width=2, stroke_opacity=0.6))
    bx, by = w * 0.72, h * 0.6
    g.append(path("M%.1f %.1f H%.1f L%.1f %.1f H%.1fZ" % (bx - 40, by, bx + 40, bx + 28, by + 14, bx - 28),
                  fill=(160, 110, 70), stroke=(100, 66, 40), stroke_width=2))
    g.append(path("M%.1f %.1f V%.1f L%.1f %.1fZ" % (bx, by, by - 50, bx + 30, by - 8), fill=PAPER,
                  stroke=(150, 130, 110), stroke_width=2))
    g.append(_ground(w, h, h * 0.9, shade(c, 0.6), 3))
    return g


def scene_market(d, n, w, h):
    c = area_colour(n)
    g = [_ground(w, h, h * 0.8, (150, 110, 90), 4)]
    for i, x in enumerate((w * 0.2, w * 0.8)):
        g.append(rect(x - 40, h * 0.5, 80, h * 0.32, 3, fill=(196, 150, 110), stroke=(120, 86, 60), stroke_width=2))
        g.append(path("M%.1f %.1f L%.1f %.1f L%.1f %.1fZ" % (x - 54, h * 0.52, x, h * 0.36, x + 54, h * 0.52),
                      fill=shade(c, 0.85), stroke=outline(c), stroke_width=2))
        for k in range(5):
            g.append(rect(x - 50 + k * 20, h * 0.51, 20, 8, fill=PAPER if k % 2 else shade(c, 1.1)))
    g.append(path("M0 %.1f Q%.1f %.1f %d %.1f" % (h * 0.28, w / 2, h * 0.42, w, h * 0.28), fill="none",
                  stroke=(90, 60, 40), stroke_width=1.5))
    for k in range(1, 8):
        t = k / 8.0
        x = w * t
        y = h * 0.28 + (h * 0.14) * 4 * t * (1 - t) * 0.95
        g.append(ellipse(x, y + 10, 9, 11, fill=(230, 80, 60), stroke=(150, 50, 40), stroke_width=1.5))
        g.append(ellipse(x, y + 10, 4, 7, fill=(255, 200, 120), fill_opacity=0.7))
    return g


def scene_tea(d, n, w, h):
    c = area_colour(n)
    g = []
    for i in range(5):
        y = h * (0.45 + i * 0.11)
        tone = shade(c, 0.95 - i * 0.06)
        g.append(path("M-10 %.1f Q%.1f %.1f %d %.1f V%dH-10Z" % (y + 12, w * 0.5, y - 18, w + 10, y + 12, h + 10, ),
                      fill=tone, stroke=outline(tone), stroke_width=1.5))
        for k in range(7):
            x = w * (0.08 + k * 0.14) + (i % 2) * 12
            g.append(ellipse(x, y + 4 - 12 * math.sin(math.pi * x / w), 13, 6, fill=shade(tone, 1.2),
                             fill_opacity=0.8))
    return g


def scene_academy(d, n, w, h):
    c = area_colour(n)
    wall = (236, 226, 214)
    roof = shade(c, 0.6)
    g = [_ground(w, h, h * 0.84, shade(c, 0.72), 5)]
    px = w * 0.5
    g.append(rect(px - 70, h * 0.5, 140, h * 0.34, fill=wall, stroke=(150, 130, 110), stroke_width=2))
    for k in range(4):
        g.append(rect(px - 60 + k * 32, h * 0.56, 24, h * 0.22, 2, fill=(190, 150, 110), stroke=(120, 90, 60),
                      stroke_width=1.5))
    g.append(path("M%.1f %.1f Q%.1f %.1f %.1f %.1f H%.1f Q%.1f %.1f %.1f %.1fZ" % (
        px - 96, h * 0.5, px - 70, h * 0.44, px - 50, h * 0.34, px + 50, px + 70, h * 0.44, px + 96, h * 0.5),
        fill=roof, stroke=outline(roof), stroke_width=2))
    # pine
    tx = w * 0.12
    g.append(rect(tx - 4, h * 0.5, 8, h * 0.36, fill=(110, 80, 60)))
    for k in range(3):
        y = h * (0.32 + k * 0.1)
        g.append(ellipse(tx + (k - 1) * 8, y, 30 - k * 2, 11, fill=(80, 130, 100), stroke=(50, 90, 70), stroke_width=1.5))
    return g


def scene_snow(d, n, w, h):
    c = area_colour(n)
    g = []
    for i, (x, peak, tone) in enumerate(((w * 0.25, h * 0.22, 0.85), (w * 0.7, h * 0.3, 0.75), (w * 0.95, h * 0.4, 0.9))):
        base = h * 0.8
        col = shade(c, tone)
        g.append(path("M%.1f %.1f L%.1f %.1f L%.1f %.1fZ" % (x - w * 0.4, base, x, peak, x + w * 0.4, base), fill=col,
                      stroke=outline(col), stroke_width=1.5))
        g.append(path("M%.1f %.1f L%.1f %.1f L%.1f %.1f L%.1f %.1f L%.1f %.1fZ" % (
            x - w * 0.1, peak + (base - peak) * 0.25, x, peak, x + w * 0.1, peak + (base - peak) * 0.25,
            x + w * 0.03, peak + (base - peak) * 0.2, x - w * 0.03, peak + (base - peak) * 0.28),
            fill="#ffffff"))
    g.append(_ground(w, h, h * 0.82, (246, 248, 252), 6))
    rnd = random.Random(7)
    for _ in range(18):
        g.append(circle(rnd.uniform(0, w), rnd.uniform(0, h * 0.8), rnd.uniform(1.5, 3), fill="#ffffff",
                        fill_opacity=0.85))
    return g


def scene_flowers(d, n, w, h):
    c = area_colour(n)
    g = [_ground(w, h, h * 0.82, shade(c, 0.7), 8)]
    branch = (110, 70, 60)
    g.append(path("M-5 %.1f Q%.1f %.1f %.1f %.1f Q%.1f %.1f %.1f %.1f" % (
        h * 0.22, w * 0.25, h * 0.3, w * 0.45, h * 0.18, w * 0.6, h * 0.1, w * 0.7, h * 0.16), fill="none",
        stroke=branch, stroke_width=6, stroke_linecap="round"))
    g.append(path("M%d %.1f Q%.1f %.1f %.1f %.1f" % (w + 5, h * 0.45, w * 0.8, h * 0.4, w * 0.68, h * 0.5),
                  fill="none", stroke=branch, stroke_width=5, stroke_linecap="round"))
    rnd = random.Random(8)
    spots = [(w * t, h * (0.22 + 0.06 * math.sin(t * 9))) for t in (0.08, 0.18, 0.3, 0.42, 0.55, 0.66)] + \
            [(w * 0.9, h * 0.43), (w * 0.78, h * 0.44), (w * 0.7, h * 0.5)]
    for x, y in spots:
        for a in range(0, 360, 72):
            g.append(ellipse(x, y - 6, 4.5, 7, fill=(255, 206, 222), stroke=(220, 130, 160), stroke_width=1,
                             transform="rotate(%d %.1f %.1f)" % (a + rnd.randint(0, 30), x, y)))
        g.append(circle(x, y, 2.5, fill=GOLD))
    for _ in range(10):
        x, y = rnd.uniform(0, w), rnd.uniform(h * 0.3, h * 0.85)
        g.append(ellipse(x, y, 3.5, 2, fill=(255, 206, 222), transform="rotate(%d %.1f %.1f)" % (rnd.randint(0, 180), x, y)))
    return g


def scene_temple(d, n, w, h):
    c = area_colour(n)
    g = [_ground(w, h, h * 0.84, shade(c, 0.68), 9)]
    px, base = w * 0.72, h * 0.84
    wood = (170, 70, 56)
    for k in range(3):
        y = base - k * h * 0.17
        ww = 56 - k * 10
        g.append(rect(px - ww * 0.6, y - h * 0.13, ww * 1.2, h * 0.13, fill=(232, 220, 200), stroke=(140, 110, 90),
                      stroke_width=1.5))
        g.append(path("M%.1f %.1f Q%.1f %.1f %.1f %.1f H%.1f Q%.1f %.1f %.1f %.1fZ" % (
            px - ww - 10, y - h * 0.12, px - ww, y - h * 0.15, px - ww * 0.6, y - h * 0.18, px + ww * 0.6,
            px + ww, y - h * 0.15, px + ww + 10, y - h * 0.12), fill=shade(c, 0.55), stroke=outline(c), stroke_width=1.5))
    g.append(path("M%.1f %.1f V%.1f" % (px, base - h * 0.52, base - h * 0.64), stroke=GOLD, stroke_width=3))
    # a gate
    gx = w * 0.22
    g.append(path("M%.1f %.1f V%.1f M%.1f %.1f V%.1f" % (gx - 30, base, base - h * 0.36, gx + 30, base, base - h * 0.36),
                  stroke=wood, stroke_width=7))
    g.append(path("M%.1f %.1f Q%.1f %.1f %.1f %.1f" % (gx - 46, base - h * 0.38, gx, base - h * 0.34, gx + 46, base - h * 0.38),
                  fill="none", stroke=wood, stroke_width=8, stroke_linecap="round"))
    g.append(path("M%.1f %.1f H%.1f" % (gx - 36, base - h * 0.3, gx + 36), stroke=wood, stroke_width=5))
    return g


def scene_heaven(d, n, w, h):
    c = area_colour(n)
    g = []
    for k in range(10):
        a = math.radians(-90 + (k - 4.5) * 16)
        g.append(path("M%.1f %.1f L%.1f %.1f L%.1f %.1fZ" % (w / 2, h * 0.9, w / 2 + w * math.cos(a - 0.05),
                                                            h * 0.9 + w * math.sin(a - 0.05), w / 2 + w * math.cos(a + 0.05),
                                                            h * 0.9 + w * math.sin(a + 0.05)),
                      fill="#ffffff", fill_opacity=0.25))
    for i, (x, y, s) in enumerate(((w * 0.2, h * 0.62, 1.2), (w * 0.75, h * 0.7, 1.4), (w * 0.5, h * 0.86, 1.8),
                                    (w * 0.1, h * 0.9, 1.3), (w * 0.92, h * 0.9, 1.2))):
        g.append(path("M-40 0 q6 -18 26 -12 q10 -20 32 -8 q22 -8 26 12 q16 2 16 10 h-100z", fill="#ffffff",
                      stroke=(230, 220, 190), stroke_width=1.5,
                      transform="translate(%.1f %.1f) scale(%.2f)" % (x, y, s)))
    # a crane
    g.append(path("M%.1f %.1f q20 -18 40 -6 q-20 -2 -30 14 q10 -14 40 -24 q-26 2 -50 16Z" % (w * 0.62, h * 0.3),
                  fill="#ffffff", stroke=(120, 110, 100), stroke_width=1.5))
    return g


SCENES = {1: scene_fields, 2: scene_bamboo, 3: scene_sea, 4: scene_market, 5: scene_tea, 6: scene_academy,
          7: scene_snow, 8: scene_flowers, 9: scene_temple, 10: scene_heaven}


def scene(d, n, w, h, night=False):
    g = [_sky(d, n, w, h, light_top=not night)]
    if night:
        g += stars(w, h * 0.45, 26, n, max_r=1.8)
        g.append(moon(d, w * 0.84, h * 0.17, 18, glow=2.4))
    return group(g + SCENES[n](d, n, w, h))


# --- the panel card (300 x 263) ------------------------------------------------------------------

def cell(n, out):
    """The area's card: its scene under a light top band (name and LV labels in dark ink at the
    top left) and a dark strip at the bottom right for the white income label."""
    c = area_colour(n)
    d = Doc(300, 263)
    frame = shade(c, 0.62)
    d.add(rect(2, 5, 296, 258, 22, fill="#000000", fill_opacity=0.22))
    d.add(rect(1.5, 1.5, 297, 257, 22, fill=frame, stroke=outline(frame), stroke_width=3))
    clip = d.clip(rect(8, 8, 284, 243, 16))
    d.add(group([group(scene(d, n, 284, 243), transform="translate(8 8)"),
                 rect(8, 8, 284, 72, fill=d.lin([(0, PAPER, 0.9), (0.75, PAPER, 0.55), (1, PAPER, 0)]))],
                clip_path=clip))
    # income strip
    d.add(path("M120 251 Q130 228 156 228 H292 V235 Q292 251 276 251Z", fill=shade(c, 0.35), fill_opacity=0.78))
    d.add(rect(8, 8, 284, 243, 16, fill="none", stroke="#ffffff", stroke_opacity=0.45, stroke_width=2))
    d.add(rect(1.5, 1.5, 297, 257, 22, fill="none", stroke=outline(frame), stroke_width=3))
    d.add(circle(284, 16, 3, fill=GOLD))
    d.save(out, "area%02d_cell.png" % n)


# --- follower figures (140 x 170) -----------------------------------------------------------------

def figures(n, out):
    for name, pose, frame in (("stand%02d.png", "stand", 1), ("walk%02d_1.png", "walk", 1),
                              ("walk%02d_2.png", "walk", 2), ("burst%02d_1.png", "burst", 1),
                              ("burst%02d_2.png", "burst", 2), ("ghost%02d.png", "ghost", 1)):
        d = Doc(140, 170)
        d.add(figure(d, n, pose, frame))
        d.save(out, name % n)


# --- window pictures (440 x 300) ------------------------------------------------------------------

def pop(n, level, out):
    """The area window's picture: the scene with the follower at this level; "1off" is the locked
    area, a silhouette in the mist."""
    locked = level == "1off"
    d = Doc(440, 300)
    c = area_colour(n)
    frame = shade(c, 0.62)
    d.add(rect(3, 6, 434, 294, 26, fill="#000000", fill_opacity=0.22))
    d.add(rect(1.5, 1.5, 437, 293, 26, fill=frame, stroke=outline(frame), stroke_width=3))
    clip = d.clip(rect(10, 10, 420, 276, 18))
    inner = [group(scene(d, n, 420, 276, night=True), transform="translate(10 10)")]
    if locked:
        inner.append(rect(10, 10, 420, 276, fill=(96, 86, 120), fill_opacity=0.6))
        inner.append(group(figure(d, n, "stand"), transform="translate(150 94)",
                           filter=d.silhouette((52, 44, 72), 0.92)))
        inner.append(caption_q())
    else:
        lv = int(level)
        pose = {1: "stand", 2: "walk", 3: "burst", 4: "ghost"}[lv]
        # companions grow with the level
        companions = {1: [], 2: [(60, 120, 0.7)], 3: [(40, 120, 0.7), (300, 124, 0.72)],
                      4: [(40, 118, 0.7), (300, 120, 0.72), (110, 150, 0.6)]}[lv]
        for x, y, s in companions:
            inner.append(group(figure(d, n, "stand" if lv < 4 else "ghost", 1, level=lv),
                               transform="translate(%d %d) scale(%.2f)" % (x, y, s)))
        inner.append(group(figure(d, n, pose, 1, level=lv), transform="translate(150 94)"))
        for i in range(lv):
            inner.append(sparkle(40 + i * 26, 40, 9, fill=GOLD))
    d.add(group(inner, clip_path=clip))
    d.add(rect(10, 10, 420, 276, 18, fill="none", stroke="#ffffff", stroke_opacity=0.45, stroke_width=2))
    d.save(out, "area%02d_pop%s.png" % (n, level))


def caption_q():
    return text(220, 196, "?", 84, fill=PAPER, stroke=(60, 50, 84), stroke_width=7)


def write_area(n, out):
    souls(n, out)
    cell(n, out)
    figures(n, out)
    for level in ("1off", "1", "2", "3", "4"):
        pop(n, level, out)
