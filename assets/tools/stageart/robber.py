"""The grave robber: a round rice ball with a nori belt, a thief's green knotted scarf and a
sack of loot. Comic, never menacing. Faces left (the game flips it to walk right).
"""
import math

from .svg import (Doc, circle, ellipse, fmt, group, outline, path, rect, shade, shape, smooth_closed,
                  smooth_open)

RICE = (252, 248, 238)
NORI = (58, 76, 86)
SCARF = (84, 160, 116)
SACK = (196, 150, 100)
EYE = (60, 44, 60)
CHEEK = (246, 156, 150)
STAR = (255, 216, 96)


def _star(cx, cy, r, rot=0, col=STAR):
    pts = []
    for k in range(10):
        a = math.radians(rot - 90 + k * 36)
        rr = r if k % 2 == 0 else r * 0.45
        pts.append((cx + math.cos(a) * rr, cy + math.sin(a) * rr))
    d = "M" + "L".join("%s %s" % (fmt(x), fmt(y)) for x, y in pts) + "Z"
    return shape(d, col, sw=2)


def _scarf_pattern(cp):
    """The white curling vine pattern of a thief's scarf."""
    d = ""
    for (x, y) in ((-30, -96), (-8, -108), (16, -100), (34, -86), (-22, -80)):
        d += "M%s %sc4 -6 12 -4 10 2c-2 5 -8 4 -7 0" % (fmt(x), fmt(y))
    return path(d, stroke=(236, 248, 236), sw=2.2, clip_path=cp)


RICE_LINE = (176, 156, 138)


def _sack(cx, cy, r, tied=True):
    """A round cloth sack with a tied neck and a patch."""
    body = smooth_closed([(cx - r, cy), (cx - r * 0.8, cy - r * 0.7), (cx - r * 0.25, cy - r * 0.92),
                          (cx + r * 0.25, cy - r * 0.92), (cx + r * 0.8, cy - r * 0.7), (cx + r, cy),
                          (cx + r * 0.7, cy + r * 0.75), (cx, cy + r * 0.9), (cx - r * 0.7, cy + r * 0.75)])
    out = [shape(body, SACK, sw=2.6)]
    out.append(path(smooth_open([(cx + r * 0.2, cy + r * 0.7), (cx + r * 0.75, cy + r * 0.2), (cx + r * 0.8, cy - r * 0.5)]),
                    stroke=shade(SACK, 0.8), sw=3))
    out.append(rect(cx - r * 0.45, cy - r * 0.1, r * 0.45, r * 0.4, (150, 170, 200), rx=2,
                    stroke=shade((150, 170, 200), 0.6), sw=1.6, transform="rotate(-12 %s %s)" % (fmt(cx), fmt(cy))))
    if tied:
        neck = "M%s %sq%s %s %s 0l-3 -9q%s -5 %s 0z" % tuple(fmt(v) for v in (
            cx - r * 0.3, cy - r * 0.86, r * 0.3, r * 0.2, r * 0.6, -r * 0.3 + 1.5, -r * 0.6 + 6))
        out.append(shape(neck, shade(SACK, 0.9), sw=2))
    return out


def robber(doc, step=0, hit=False):
    """Elements in local units: origin between the feet, y down, about 132 units tall."""
    out = []
    if not hit:
        # the sack of loot rides behind the right shoulder
        out += _sack(36, -92, 26)
    # legs
    for side in (-1, 1):
        dx = side * 14 + step * side * 6
        lift = 3 if step != 0 and side == step else 0
        if hit:
            dx, lift = side * 20, 0
        out.append(path("M%s %sL%s %s" % (fmt(side * 12), fmt(-20), fmt(dx), fmt(-6 - lift)), stroke=NORI, sw=6))
        out.append(ellipse(dx - 2, -4 - lift, 9, 5, (120, 90, 80), stroke=shade((120, 90, 80), 0.6), sw=2))
    # the rice ball body: a soft rounded triangle
    tilt = 8 if hit else 0
    body = smooth_closed([(-48, -30), (-40, -70), (-14, -118), (0, -126), (14, -118), (40, -70), (48, -30),
                          (30, -14), (0, -10), (-30, -14)])
    cp = doc.clip('<path d="%s"/>' % body)
    parts = [path(body, fill=RICE)]
    parts.append(path(smooth_closed([(18, -110), (44, -60), (46, -30), (28, -16), (30, -60)]), fill=shade(RICE, 0.9)))
    for (x, y) in ((-24, -56), (-36, -40), (34, -46), (24, -66), (-30, -26)):
        parts.append(ellipse(x, y, 3, 1.6, shade(RICE, 0.86), transform="rotate(30 %s %s)" % (fmt(x), fmt(y))))
    # the nori band at the bottom
    parts.append(rect(-26, -44, 52, 40, NORI, clip_path=cp))
    parts.append(path("M-18 -38v24", stroke=shade(NORI, 1.6), sw=2, opacity=0.5))
    # the thief's scarf: a hood over the head and cheeks
    scarf = smooth_closed([(-42, -62), (-30, -98), (-14, -120), (0, -128), (14, -120), (30, -98), (42, -62),
                           (30, -70), (18, -84), (0, -88), (-18, -84), (-30, -70)])
    parts.append(path(scarf, fill=SCARF, clip_path=cp))
    parts.append(_scarf_pattern(doc.clip('<path d="%s"/>' % scarf)))
    parts.append(path(body, stroke=RICE_LINE, sw=2.6))
    parts.append(path(scarf, stroke=outline(SCARF), sw=2, clip_path=cp))
    # the face, looking left
    fx = -8
    if hit:
        for side in (-1, 1):
            x = fx + side * 12
            parts.append(path("M%s %sl8 8m0 -8l-8 8" % (fmt(x - 4), fmt(-74)), stroke=EYE, sw=2.6))
        parts.append(ellipse(fx, -56, 6, 7, (196, 84, 96), stroke=EYE, sw=2))
    else:
        for side in (-1, 1):
            x = fx + side * 12
            parts.append(ellipse(x, -68, 4.2, 5, EYE))
            parts.append(circle(x - 1.2, -70, 1.4, (255, 255, 255)))
            parts.append(path("M%s %sh11" % (fmt(x - 5.5), fmt(-73)), stroke=EYE, sw=2))  # sly lids
        parts.append(path("M%s %sq7 6 14 -2" % (fmt(fx - 7), fmt(-57)), stroke=EYE, sw=2.2))
    for side in (-1, 1):
        parts.append(ellipse(fx + side * 21, -57, 6, 3.5, CHEEK, opacity=0.6))
    # the scarf's knot at the cheek and its two ends
    kx, ky = -34, -64
    parts += [path("M%s %sq-12 -2 -16 8l7 2z" % (fmt(kx - 2), fmt(ky - 2)), fill=SCARF, stroke=outline(SCARF), sw=2),
              path("M%s %sq-12 4 -12 14l6 -2z" % (fmt(kx - 2), fmt(ky + 2)), fill=SCARF, stroke=outline(SCARF), sw=2),
              ellipse(kx, ky, 6, 5, SCARF, stroke=outline(SCARF), sw=2)]
    # arms: one grips the sack, one swings
    arms = ("M-44 -50q-16 -6 -18 -22", "M44 -50q16 -6 18 -22") if hit else (
        "M36 -64q10 -16 4 -30", "M-42 -46q-12 %s -8 %s" % (fmt(4 + 8 * step), fmt(16 + 8 * step)))
    for d in arms:
        parts.append(path(d, stroke=RICE_LINE, sw=9))
        parts.append(path(d, stroke=RICE, sw=5.5))
    out.append(group(parts, transform="rotate(%d 0 -60)" % tilt))
    if hit:
        # a bump on the head, the dropped sack with its coins, and stars
        out.append(ellipse(-4, -124, 9, 7, (255, 196, 190), stroke=(214, 120, 120), sw=2))
        out += _sack(44, -22, 16, tied=False)
        for (x, y) in ((24, -6), (34, -4), (58, -6)):
            out.append(ellipse(x, y, 5, 3, (255, 220, 110), stroke=(190, 140, 50), sw=1.5))
        for (x, y, r, rot) in ((-44, -112, 11, 10), (36, -116, 9, -12), (-52, -78, 7, 20), (52, -90, 8, 4)):
            out.append(_star(x, y, r, rot))
    return out


def frames():
    out = {}
    for name, kw in (("onigiri01.png", dict(step=-1)), ("onigiri02.png", dict(step=1)),
                     ("onigiri03.png", dict(hit=True))):
        doc = Doc(120, 140)
        doc.add(group(robber(doc, **kw), transform="translate(58 136) scale(0.96)"))
        out[name] = doc
    return out

