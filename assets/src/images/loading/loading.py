"""Loading screen: splash, paper background, the turning prayer wheel and the progress gauge."""
import math
import sys

from picart.svg import (Doc, PAPER, INK, GOLD, NIGHT, VIOLET, MOON, WOOD, DARK_WOOD, LANTERN, shade, outline,
                        mix, rect, circle, ellipse, path, group, text)
from picart.parts import caption, sparkle
from picart.scenery import (night_sky, stars, moon, hills, tablet, lantern, soul_shape, area_colour)

out = sys.argv[1]
W, H = 640, 1136
TRIM = (222, 178, 96)


def graveyard_band(d, y, tone, seed):
    """Hills with a row of small tablets and lanterns along y."""
    g = [hills(W, y, 26, seed, tone, n=4)]
    for i, (x, h) in enumerate(((70, 54), (150, 40), (470, 60), (560, 44), (610, 34))):
        g.append(tablet(x, y + 18 + (i % 2) * 6, 26 + h * 0.2, h, shade(tone, 1.25), shade(tone, 0.8)))
    return group(g)


def splash():
    d = Doc(W, H)
    d.add(night_sky(d, W, H, top=(24, 20, 58), bottom=(92, 58, 110)))
    d.add(stars(W, 700, 90, 7))
    d.add(moon(d, 452, 250, 70))
    # title, two lines
    for line, y in (("在这里", 470), ("建坟墓吧", 590)):
        d.add(caption(320, y, line, 104, fill=PAPER, stroke=(60, 40, 90), sw=14))
    d.add(text(320, 652, "T O M B V A L E", 30, fill=TRIM, weight="bold"))
    # far hills, near hills with graves and lanterns
    d.add(hills(W, 860, 30, 3, (64, 46, 100)))
    d.add(graveyard_band(d, 940, (48, 36, 80), 5))
    d.add(hills(W, 1040, 20, 9, (34, 26, 60)))
    d.add(lantern(d, 110, 820, 1.3))
    d.add(lantern(d, 540, 860, 1.1))
    # souls of several areas rising
    for n, (x, y, r) in zip((1, 3, 8, 5, 10, 6), ((150, 760, 26), (250, 850, 20), (400, 790, 24),
                                                   (500, 740, 18), (320, 900, 22), (80, 980, 16))):
        d.add(soul_shape(d, x, y, r, area_colour(n), glow=True))
    return d


def background():
    """Warm paper with a moonlit band at the top and an ink-wash graveyard at the bottom.

    The middle (wheel at 408-648, gauge 648-696, label below) stays light for the brown text.
    """
    d = Doc(W, H)
    d.add(rect(0, 0, W, H, fill=d.lin([(0, (236, 222, 236)), (0.22, PAPER), (0.7, PAPER), (1, (238, 222, 200))])))
    # soft paper fibres
    d.add(stars(W, H, 160, 11, colour=(214, 196, 170), max_r=1.4))
    d.add(moon(d, 320, 170, 64, glow=2.6))
    for cx, cy, s in ((120, 250, 1.0), (520, 300, 1.2), (420, 120, 0.7)):
        d.add(path("M-50 0 q10 -22 34 -14 q14 -22 40 -6 q26 -12 34 14 q20 2 22 14 h-130z", fill="#ffffff",
                   fill_opacity=0.7, transform="translate(%d %d) scale(%.2f)" % (cx, cy, s)))
    # a faint round halo behind the wheel
    d.add(circle(320, 540, 210, fill=d.rad([(0, (255, 236, 190), 0.55), (1, (255, 236, 190), 0)])))
    # lotus ornament under the label area
    for i in range(-3, 4):
        d.add(path("M0 0 C-8 -8 -7 -22 0 -28 C7 -22 8 -8 0 0Z", fill=(236, 200, 190), fill_opacity=0.8,
                   transform="translate(%d 830) rotate(%d)" % (320 + i * 3, i * 24)))
    # ink-wash graveyard
    d.add(hills(W, 930, 24, 4, (222, 206, 196)))
    d.add(graveyard_band(d, 990, (196, 176, 170), 6))
    d.add(hills(W, 1070, 18, 2, (176, 152, 150)))
    d.add(lantern(d, 96, 900, 1.1))
    d.add(lantern(d, 560, 930, 0.9))
    return d


MANTRA = "唵嘛呢叭咪吽"


def prayer_wheel(phase):
    """Hand-held prayer wheel: a gold drum on a wooden handle, its weight swinging.

    `phase` 0 or 1: the drum's letters move by half a letter and the weight swings to the other side.
    """
    d = Doc(200, 240)
    gold = (226, 176, 78)
    red = (178, 60, 48)
    cx = 100
    # handle
    d.add(rect(cx - 8, 150, 16, 88, 7, fill=d.lin([(0, shade(WOOD, 1.3)), (1, shade(WOOD, 0.8))], x2=1, y2=0),
               stroke=outline(WOOD), stroke_width=2.5))
    d.add(rect(cx - 12, 150, 24, 10, 4, fill=gold, stroke=outline(gold), stroke_width=2))
    # the weight on its chain
    wx = 34 if phase == 0 else 166
    d.add(path("M%d 96 Q%d 108 %d 122" % (cx - 56 if phase == 0 else cx + 56, (cx - 56 + wx) / 2 if phase == 0
                                         else (cx + 56 + wx) / 2, wx),
               fill="none", stroke=(140, 110, 60), stroke_width=3, stroke_dasharray="4 2"))
    d.add(circle(wx, 128, 10, fill=d.rad([(0, shade(gold, 1.4)), (1, gold)], cx=0.35, cy=0.3),
                 stroke=outline(gold), stroke_width=2))
    # drum
    top, bottom = 52, 146
    d.add(ellipse(cx, bottom, 56, 12, fill=shade(gold, 0.7), stroke=outline(gold), stroke_width=2.5))
    drum = d.lin([(0, shade(gold, 0.75)), (0.3, shade(gold, 1.35)), (0.55, gold), (1, shade(gold, 0.65))],
                 x2=1, y2=0)
    d.add(rect(cx - 56, top, 112, bottom - top, fill=drum))
    d.add(rect(cx - 56, top + 26, 112, 42, fill=red, fill_opacity=0.9))
    clip = d.clip(rect(cx - 56, top + 26, 112, 42))
    letters = []
    # letters around the drum, projected onto the cylinder; the second frame turns it half a step
    step = 40.0
    for i in range(9):
        angle = math.radians(-160 + i * step + (step / 2 if phase else 0))
        if abs(angle) >= math.radians(78):
            continue
        x = cx + 50 * math.sin(angle)
        letters.append(group(text(0, 0, MANTRA[i % 6], 28, fill=shade(gold, 1.3)),
                             transform="translate(%.1f %d) scale(%.2f 1)" % (x, top + 57, math.cos(angle))))
    d.add(group(letters, clip_path=clip))
    d.add(rect(cx - 56, top, 112, bottom - top, fill="none", stroke=outline(gold), stroke_width=2.5))
    for yy in (top + 24, top + 70):
        d.add(rect(cx - 56, yy, 112, 4, fill=shade(gold, 1.2), stroke=outline(gold), stroke_width=1))
    d.add(ellipse(cx, top, 56, 12, fill=shade(gold, 1.2), stroke=outline(gold), stroke_width=2.5))
    # dome and finial
    d.add(path("M%d %d Q%d %d %d %d Q%d %d %d %dZ" % (cx - 40, top - 2, cx - 30, top - 36, cx, top - 38,
                                                     cx + 30, top - 36, cx + 40, top - 2),
               fill=d.lin([(0, shade(gold, 1.3)), (1, gold)], x2=1, y2=0), stroke=outline(gold), stroke_width=2.5))
    d.add(circle(cx, top - 44, 8, fill=red, stroke=outline(red), stroke_width=2))
    d.add(path("M%d %d v-10" % (cx, top - 52), stroke=outline(gold), stroke_width=3, stroke_linecap="round"))
    # motion lines beside the drum
    sx = 1 if phase == 0 else -1
    for k in (0, 1):
        x = cx + sx * (70 + k * 8)
        d.add(path("M%d %d q%d 20 0 40" % (x, top + 20 + k * 6, sx * 6), fill="none", stroke=TRIM,
                   stroke_width=2.5, stroke_linecap="round", stroke_opacity=0.8 - k * 0.3))
    return d


def gauge_frame():
    d = Doc(440, 48)
    d.add(rect(2, 4, 436, 43, 21, fill=shade(DARK_WOOD, 0.8)))
    d.add(rect(2, 2, 436, 42, 21, fill=d.lin([(0, shade(WOOD, 1.3)), (1, WOOD)]), stroke=outline(WOOD),
               stroke_width=3))
    d.add(rect(10, 10, 420, 26, 13, fill=(96, 70, 60), stroke=shade(DARK_WOOD, 0.7), stroke_width=2))
    d.add(rect(14, 12, 412, 6, 3, fill="#000000", fill_opacity=0.18))
    return d


def gauge_fill():
    """Same size as the frame; the fill sits in the frame's track and is clear elsewhere."""
    d = Doc(440, 48)
    d.add(rect(11, 11, 418, 24, 12, fill=d.lin([(0, shade(GOLD, 1.35)), (0.5, GOLD), (1, shade(GOLD, 0.8))]),
               stroke=shade(GOLD, 0.7), stroke_width=1.5))
    d.add(rect(18, 13, 404, 6, 3, fill="#ffffff", fill_opacity=0.45))
    for x in range(30, 420, 34):
        d.add(circle(x, 23, 3, fill=shade(GOLD, 1.3), fill_opacity=0.8))
    return d


splash().save(out, "main640_1136.png")
background().save(out, "loading.jpg")
prayer_wheel(0).save(out, "mani01.png")
prayer_wheel(1).save(out, "mani02.png")
gauge_frame().save(out, "gauge01.png")
gauge_fill().save(out, "gauge02.png")
