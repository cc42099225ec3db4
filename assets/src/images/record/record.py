"""The records screen's sheet: its three section titles, the lotus of every achievement level
(the window's picture and the grid's icon), the stars on and off, and the story list's rule.
The lotus opens with the level: a grey bud nobody has seen yet, a pink bud, half open, in full
bloom, and the golden lotus of the two single-level achievements."""
import math
import sys

from picart.svg import Doc, PAPER, INK, GOLD, shade, outline, mix, rect, circle, ellipse, path, group
from picart.parts import caption, sparkle, page_title

out = sys.argv[1]
TRIM = (222, 178, 96)
PINK = (244, 160, 180)
LEAF = (96, 156, 110)


# --- section titles, 440 x 56: a lacquered band on the page's paper ------------------------

def section_title(label, band):
    return page_title(Doc(440, 56), label, band)


for name, label in (("title_data.png", "我的记录"), ("title_record.png", "成就"), ("title_story.png", "回忆")):
    section_title(label, (74, 62, 120)).save(out, name)


# --- the lotus ----------------------------------------------------------------------------

def petal(cx, base, length, width, angle, fill):
    """One petal growing from (cx, base), turned `angle` degrees from upright."""
    d = ("M0 0 C%.1f %.1f %.1f %.1f 0 %.1f C%.1f %.1f %.1f %.1f 0 0Z"
         % (width, -length * 0.3, width * 0.6, -length * 0.85, -length,
            -width * 0.6, -length * 0.85, -width, -length * 0.3))
    return path(d, fill=fill, stroke=outline(fill), stroke_width=2,
                transform="translate(%.1f %.1f) rotate(%.1f)" % (cx, base, angle))


def lotus(d, cx, base, s, level):
    """A lotus of size s (1 = the 140-point window picture) at `level` 0-4."""
    g = []
    colour = {0: (196, 190, 196), 1: PINK, 2: PINK, 3: PINK, 4: GOLD}[level]
    if level >= 3:
        g.append(circle(cx, base - 40 * s, 56 * s, fill=d.rad([(0, mix(colour, PAPER, 0.4), 0.7),
                                                              (1, mix(colour, PAPER, 0.4), 0)])))
    # the leaf pad under the flower
    pad = LEAF if level else (150, 160, 150)
    g.append(ellipse(cx, base + 6 * s, 58 * s, 14 * s, fill=pad, stroke=outline(pad), sw=2))
    g.append(path("M%.1f %.1f l%.1f %.1f" % (cx, base + 6 * s, 18 * s, -9 * s), stroke=outline(pad), stroke_width=2))
    spread = {0: (0,), 1: (-8, 8), 2: (-40, -16, 16, 40), 3: (-70, -45, -20, 20, 45, 70), 4: (-75, -50, -25, 25, 50, 75)}
    # back petals darker, the front ones light
    for a in spread[level]:
        g.append(petal(cx, base, 62 * s, 20 * s, a, shade(colour, 0.9)))
    if level >= 2:
        for a in (-12, 12):
            g.append(petal(cx, base, 56 * s, 18 * s, a, shade(colour, 1.06)))
    g.append(petal(cx, base, 58 * s if level else 44 * s, 17 * s, 0, shade(colour, 1.12)))
    if level >= 3:
        g.append(ellipse(cx, base - 14 * s, 12 * s, 5 * s, fill=GOLD, stroke=outline(GOLD), sw=1.5))
    if level == 4:
        for i in range(6):
            a = math.radians(-90 + (i - 2.5) * 34)
            g.append(sparkle(cx + math.cos(a) * 64 * s, base - 30 * s + math.sin(a) * 58 * s, 7 * s, fill=GOLD))
    if level == 0:
        g.append(caption(cx, base - 18 * s, "?", 30 * s, fill=PAPER, stroke=(150, 140, 150), sw=4 * s))
    return group(g)


for level in range(5):
    d = Doc(140, 140)
    d.add(lotus(d, 70, 112, 1.0, level))
    d.save(out, "lotus%02d.png" % level)

    d = Doc(96, 96)
    tile = mix(PAPER, INK, 0.12) if level else mix(PAPER, INK, 0.3)
    d.add(circle(48, 48, 45, fill=tile, stroke=shade(INK, 0.9), sw=3))
    d.add(circle(48, 48, 39, fill="none", stroke=PAPER, sw=1.5, stroke_opacity=0.8))
    d.add(lotus(d, 48, 72, 0.62, level))
    d.save(out, "lotus%02d_icon.png" % level)


# --- stars, 40 x 40 ----------------------------------------------------------------------------

def star(fill):
    d = Doc(40, 40)
    pts = []
    for i in range(10):
        r = 17 if i % 2 == 0 else 7.5
        a = math.radians(-90 + i * 36)
        pts.append("%.1f %.1f" % (20 + math.cos(a) * r, 21 + math.sin(a) * r))
    d.add(path("M" + " L".join(pts) + "Z", fill=fill, stroke=outline(fill), stroke_width=2.5,
               stroke_linejoin="round"))
    return d


star(GOLD).save(out, "star.png")
star((214, 204, 194)).save(out, "star_off.png")


# --- the story list's rule, 600 x 10 -------------------------------------------------------------

d = Doc(600, 10)
d.add(rect(0, 0, 600, 10, fill=PAPER))
d.add(path("M20 5 H580", stroke=mix(INK, PAPER, 0.35), stroke_width=2))
for x in (300, 270, 330):
    d.add(circle(x, 5, 4 if x == 300 else 2.5, fill=TRIM))
d.save(out, "border01.jpg")
