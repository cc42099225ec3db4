"""The flower sheet (game_flower): the eight offered flowers as window icons, as the bouquet a
good deed brings (the "_get" pictures), and the gold frame that marks the chosen icon.

The blooms are the ones of the grave's vases (offerings.py), so a flower looks the same in the
window, in the present and on the grave.
"""
import random

from .offerings import FLOWERS, LEAF, STEM, _bloom
from .svg import GOLD, PAPER, Doc, circle, ellipse, fmt, group, outline, path, rect, shade, shape


def _heads(kind, col, spots, rnd):
    out = []
    for x, y, r in spots:
        out += _bloom(kind, col, x, y, r, rnd)
    return out


def icon(n):
    """flower%02d_icon.jpg: three blooms on a square paper tile (opaque, 110 x 110)."""
    _, kind, col = FLOWERS[n - 1]
    d = Doc(110, 110)
    rnd = random.Random(n)
    d.add(rect(0, 0, 110, 110, d.lin([(0, shade(PAPER, 1.02)), (1, shade(PAPER, 0.92))])))
    d.add(circle(55, 58, 46, d.rad([(0, shade(col, 1.6), 0.9), (1, shade(col, 1.6), 0)])))
    d.add(rect(3, 3, 104, 104, "none", rx=14, stroke=shade(PAPER, 0.75), sw=2.5))
    for (x0, y0, x1, y1) in ((55, 104, 34, 52), (55, 104, 76, 50), (55, 104, 56, 36)):
        d.add(path("M%s %sQ%s %s %s %s" % tuple(fmt(v) for v in (x0, y0, (x0 + x1) / 2 + 4, y1 + 30, x1, y1)),
                   stroke=STEM, sw=2.4))
    for dx in (-1, 1):
        d.add(shape("M55 96q%s -20 %s -30q%s 16 %s 30z" % (fmt(dx * 8), fmt(dx * 26), fmt(-dx * 6), fmt(-dx * 26)),
                    LEAF, sw=1.5))
    d.add(*_heads(kind, col, [(34, 52, 17), (76, 50, 17), (56, 34, 19)], rnd))
    return d


def select_marker():
    """select_icon.png: a gold frame a little larger than an icon, open in the middle."""
    d = Doc(120, 120)
    d.add(rect(4, 4, 112, 112, "none", rx=18, stroke=outline(GOLD), sw=9))
    d.add(rect(4, 4, 112, 112, "none", rx=18, stroke=GOLD, sw=6))
    d.add(rect(4, 4, 112, 112, "none", rx=18, stroke=shade(GOLD, 1.5), sw=1.5))
    for x, y in ((8, 8), (112, 8), (8, 112), (112, 112)):
        d.add(circle(x, y, 6, shade(GOLD, 1.3), stroke=outline(GOLD), sw=1.5))
    return d


def bouquet(n):
    """flower%02d_get.png: the flowers a good deed brings, wrapped in paper and tied with a cord."""
    _, kind, col = FLOWERS[n - 1]
    d = Doc(400, 260)
    rnd = random.Random(100 + n)
    d.add(ellipse(200, 130, 196, 126, d.rad([(0, (255, 240, 200), 0.95), (1, (255, 232, 190), 0)])))
    d.add(ellipse(200, 246, 92, 10, (120, 90, 70), fill_opacity=0.18))
    heads = [(150, 96, 26), (200, 78, 28), (250, 96, 26), (172, 128, 22), (228, 128, 22), (200, 112, 20),
             (126, 126, 18), (274, 126, 18)]
    for x, y, _ in heads:
        d.add(path("M%s %sQ%s %s 200 196" % tuple(fmt(v) for v in (x, y, (x + 200) / 2, (y + 196) / 2 - 6)),
                   stroke=STEM, sw=3))
    for dx in (-1, 1):
        d.add(shape("M200 170q%s -40 %s -70q%s 40 %s 70z" % (fmt(dx * 40), fmt(dx * 96), fmt(-dx * 20),
                                                            fmt(-dx * 96)), LEAF, sw=2))
    d.add(*_heads(kind, col, heads, rnd))
    wrap = (240, 226, 200)
    d.add(shape("M132 150 L200 244 L268 150 Q236 170 200 166 Q164 170 132 150Z", wrap, sw=2.5,
                line=(176, 150, 116)))
    d.add(path("M150 160 L200 232 M250 160 L200 232", stroke=shade(wrap, 0.86), sw=2))
    d.add(path("M176 196 Q200 206 224 196", stroke=(200, 70, 70), sw=5))
    d.add(path("M200 200 q-18 10 -24 26 M200 200 q18 10 24 26", stroke=(200, 70, 70), sw=3))
    d.add(circle(200, 200, 5, (220, 90, 80), stroke=(150, 50, 50), sw=1.5))
    return d


def frames():
    out = {"select_icon.png": select_marker()}
    for n in range(1, 9):
        out["flower%02d_icon.jpg" % n] = icon(n)
        out["flower%02d_get.png" % n] = bouquet(n)
    return out
