"""Fever pictures: the festive stage background, the turning shine, and the per-area banners.

"game_fever-0": scene_fever.jpg (replaces any grave's background, so it keeps the same
ground line) and shine.png (screen-blended and turned by the game).
"game_fever-1": cutin01 ... cutin10 (one banner per area, its soul cheering) and the
"fever" bubble that shakes on them.
"""
import math
import random

from .plates import STAGE_H, STAGE_W, sy
from .svg import (GOLD, LANTERN, Doc, circle, ellipse, fmt, group, mix, outline, path, rect, shade,
                  shape, smooth_closed, smooth_open, text)

# the areas' soul colours are the play screen's, so a banner's soul matches the souls on the stage
from picart.scenery import area_colour  # noqa: E402


def _firework(cx, cy, r, col, rnd):
    out = [circle(cx, cy, r * 0.5, col, opacity=0.25)]
    for k in range(14):
        a = 2 * math.pi * k / 14 + rnd.uniform(-0.08, 0.08)
        x0, y0 = cx + math.cos(a) * r * 0.3, cy + math.sin(a) * r * 0.3
        x1, y1 = cx + math.cos(a) * r, cy + math.sin(a) * r
        out.append(path("M%s %sL%s %s" % (fmt(x0), fmt(y0), fmt(x1), fmt(y1)), stroke=col, sw=3, opacity=0.85))
        out.append(circle(x1, y1, 3, shade(col, 1.3)))
    return out


def scene_fever():
    """A festival night over the secret graveyard: warm rose-gold sky, fireworks, a string of
    lanterns and glowing ground; the ground line matches the grave backgrounds."""
    rnd = random.Random(40)
    doc = Doc(STAGE_W, STAGE_H)
    sky = doc.linear([(0, (86, 40, 110)), (0.45, (196, 90, 120)), (1, (255, 196, 120))], 0, 0, 0, 520, units="user")
    doc.add(rect(0, 0, STAGE_W, 520, sky))
    for (x, y, r, c) in ((130, 170, 70, (255, 220, 120)), (500, 120, 56, (255, 160, 190)), (420, 300, 40, (190, 240, 255)),
                         (90, 350, 34, (255, 190, 120))):
        doc.add(*_firework(x, y, r, c, rnd))
    for i in range(40):
        doc.add(circle(rnd.uniform(0, 640), rnd.uniform(10, 440), rnd.uniform(1, 2.4), (255, 246, 220),
                       opacity=rnd.uniform(0.5, 1)))
    # hills in warm violet
    for (base, col, amp, ph) in ((440, (150, 80, 130), 36, 0.3), (500, (120, 66, 120), 28, 1.7)):
        pts = [(-20 + i * 85, base - amp * (0.4 + 0.6 * abs(math.sin(i * 1.7 + ph)))) for i in range(9)]
        doc.add(path(smooth_open(pts) + "L700 %sL-20 %sZ" % (STAGE_H, STAGE_H), fill=col))
    ground = doc.linear([(0, (150, 96, 120)), (1, (110, 70, 110))], 0, 560, 0, STAGE_H, units="user")
    doc.add(path("M0 572Q160 550 320 556Q480 564 640 574V852H0Z", fill=ground))
    doc.add(ellipse(320, sy(210), 320, 130, (255, 210, 140), opacity=0.35, filter=doc.blur(30)))
    # lanterns strung across, high and at the sides, clear of the grave's centre line
    y = sy(660)
    doc.add(path(smooth_open([(0, y - 10), (80, y + 12), (200, y + 22), (320, y + 26), (440, y + 22), (560, y + 12), (640, y - 10)]),
                 stroke=(90, 50, 80), sw=2))
    for x, dy in ((40, 2), (120, 16), (200, 22), (440, 22), (520, 16), (600, 2)):
        doc.add(circle(x, y + dy + 24, 28, LANTERN, opacity=0.4, filter=doc.blur(8)))
        d = smooth_closed([(x - 13, y + dy + 8), (x - 17, y + dy + 24), (x - 13, y + dy + 40), (x + 13, y + dy + 40),
                           (x + 17, y + dy + 24), (x + 13, y + dy + 8)])
        doc.add(shape(d, (250, 110, 90) if x % 80 else (255, 200, 90), sw=2))
    # drifting petals and sparkles near the ground
    for i in range(26):
        x, yy = rnd.uniform(0, 640), rnd.uniform(540, 840)
        doc.add(ellipse(x, yy, 4, 2.4, (255, 214, 226), opacity=0.8, transform="rotate(%d %s %s)" % (
            rnd.randint(0, 180), fmt(x), fmt(yy))))
    for i in range(18):
        x, yy = rnd.uniform(0, 640), rnd.uniform(560, 840)
        doc.add(circle(x, yy, 6, (255, 240, 180), opacity=0.3, filter=doc.blur(3)))
        doc.add(circle(x, yy, 1.8, (255, 250, 220)))
    return doc


def shine():
    """shine.png, 1000 x 1000: soft rays fading outwards. The game screen-blends it at half grey over
    the stage, so it stays gentle: the stage must still read through it."""
    doc = Doc(1000, 1000)
    fade = doc.radial([(0, (255, 255, 255), 0.7), (0.3, (255, 255, 255), 0.5), (1, (255, 255, 255), 0)],
                      cx=500, cy=500, r=500, units="user")
    m = doc.mask('<rect width="1000" height="1000" fill="%s"/>' % fade)
    rays = []
    for k in range(16):
        a0 = 2 * math.pi * k / 16
        a1 = a0 + 2 * math.pi / 32
        rays.append("M500 500L%s %sL%s %sZ" % (fmt(500 + math.cos(a0) * 720), fmt(500 + math.sin(a0) * 720),
                                               fmt(500 + math.cos(a1) * 720), fmt(500 + math.sin(a1) * 720)))
    doc.add(group([path("".join(rays), fill=(255, 250, 230)),
                   circle(500, 500, 140, (255, 255, 240), opacity=0.4, filter=doc.blur(40))], mask=m))
    return doc


def _soul(doc, cx, cy, r, col):
    """An area's soul cheering: the stage souls' round head with its tail flicking to the lower
    right, happy closed eyes, arms thrown up."""
    line = outline(col)
    tx, ty = cx + r * 0.9, cy + r * 1.55
    body = ("M%s %sA%s %s 0 1 1 %s %sC%s %s %s %s %s %sC%s %s %s %s %s %sC%s %s %s %s %s %sZ" % tuple(fmt(v) for v in (
        cx - r, cy, r, r, cx + r, cy,
        cx + r, cy + 0.7 * r, cx + 0.45 * r, cy + r, tx, ty,
        cx + 0.1 * r, cy + 1.45 * r, cx - 0.2 * r, cy + 1.12 * r, cx - 0.5 * r, cy + 0.87 * r,
        cx - 0.85 * r, cy + 0.62 * r, cx - r, cy + 0.35 * r, cx - r, cy)))
    out = [circle(cx, cy + r * 0.25, r * 1.5, shade(col, 1.5), opacity=0.35, filter=doc.blur(r * 0.3))]
    for side in (-1, 1):
        arm = "M%s %sq%s %s %s %s" % tuple(fmt(v) for v in (
            cx + side * r * 0.8, cy + r * 0.3, side * r * 0.5, -r * 0.2, side * r * 0.62, -r * 0.95))
        out.append(path(arm, stroke=line, sw=r * 0.3))
        out.append(path(arm, stroke=col, sw=r * 0.18))
    fill = doc.radial([(0, shade(col, 1.5)), (0.55, col), (1, shade(col, 0.86))], cx=0.38, cy=0.3, r=0.8)
    out.append(path(body, fill=fill, stroke=line, sw=3))
    out.append(ellipse(cx - r * 0.38, cy - r * 0.48, r * 0.3, r * 0.17, (255, 255, 255), opacity=0.65,
                       transform="rotate(-32 %s %s)" % (fmt(cx - r * 0.38), fmt(cy - r * 0.48))))
    ink = shade(col, 0.3)
    for ex in (-0.34, 0.26):
        out.append(path("M%s %sq%s %s %s 0" % tuple(fmt(v) for v in (cx + r * ex - r * 0.13, cy + r * 0.12, r * 0.13,
                                                                       -r * 0.16, r * 0.26)), stroke=ink, sw=r * 0.08))
    out.append(path("M%s %sq%s %s %s 0Z" % tuple(fmt(v) for v in (cx - r * 0.16, cy + r * 0.36, r * 0.16, r * 0.24, r * 0.32)),
                    fill=(200, 80, 100), stroke=ink, sw=r * 0.05))
    for ex in (-0.62, 0.56):
        out.append(ellipse(cx + r * ex, cy + r * 0.3, r * 0.15, r * 0.09, (255, 160, 170), opacity=0.6))
    return out


def cutin(n):
    """cutin%02d.png, 640 x 320: a festive banner across the stage with area n's soul and
    virtue coins; the lower-left corner is left for the shaking "fever" bubble."""
    rnd = random.Random(100 + n)
    col = area_colour(n)
    doc = Doc(640, 320)
    deep = mix(shade(col, 0.7), (86, 64, 112), 0.35)
    band = doc.linear([(0, deep), (0.5, mix(col, deep, 0.4)), (1, deep)], 0, 0, 0, 1)
    doc.add(path("M0 40Q320 10 640 40V280Q320 310 0 280Z", fill=band))
    cp = doc.clip('<path d="M0 40Q320 10 640 40V280Q320 310 0 280Z"/>')
    rays = []
    for k in range(24):
        a0 = 2 * math.pi * k / 24
        a1 = a0 + math.pi / 24
        rays.append("M420 170L%s %sL%s %sZ" % (fmt(420 + math.cos(a0) * 700), fmt(170 + math.sin(a0) * 700),
                                               fmt(420 + math.cos(a1) * 700), fmt(170 + math.sin(a1) * 700)))
    doc.add(path("".join(rays), fill=shade(col, 1.3), opacity=0.28, clip_path=cp))
    doc.add(path("M0 40Q320 10 640 40", stroke=GOLD, sw=8))
    doc.add(path("M0 280Q320 310 640 280", stroke=GOLD, sw=8))
    doc.add(path("M0 52Q320 22 640 52M0 268Q320 298 640 268", stroke=shade(GOLD, 1.3), sw=2))
    for i in range(14):
        x, y = rnd.uniform(20, 620), rnd.uniform(60, 260)
        r = rnd.uniform(7, 13)
        doc.add(circle(x, y, r, GOLD, stroke=outline(GOLD), sw=2, clip_path=cp))
        doc.add(text(x, y + r * 0.4, "德", r * 1.1, shade(GOLD, 0.6), clip_path=cp))
    doc.add(*_soul(doc, 410, 150, 64, col))
    for (x, y) in ((300, 90), (540, 80), (560, 220), (290, 210)):
        doc.add(path("M%s %sl6 14l14 6l-14 6l-6 14l-6 -14l-14 -6l14 -6z" % (fmt(x), fmt(y - 20)), fill=(255, 248, 210)))
    return doc


def fever_bubble():
    """fd_cutin.png, 260 x 120: a round burst bubble that shouts the fever."""
    doc = Doc(260, 120)
    pts = []
    for k in range(36):
        a = 2 * math.pi * k / 36
        rr = 1.0 if k % 2 == 0 else 0.86
        pts.append((130 + math.cos(a) * 124 * rr, 60 + math.sin(a) * 54 * rr))
    d = "M" + "L".join("%s %s" % (fmt(x), fmt(y)) for x, y in pts) + "Z"
    doc.add(path(d, fill=(255, 236, 120), stroke=(210, 120, 40), sw=3))
    doc.add(text(130, 76, "狂热时间！", 42, (200, 60, 50), stroke=(255, 250, 230), stroke_width=6,
                 paint_order="stroke"))
    return doc


def sheet0():
    return {"scene_fever.jpg": scene_fever(), "shine.png": shine()}


def sheet1():
    out = {"cutin%02d.png" % n: cutin(n) for n in range(1, 11)}
    out["fd_cutin.png"] = fever_bubble()
    return out
