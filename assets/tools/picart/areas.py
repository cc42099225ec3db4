"""Everything drawn per area (1-10): its souls, its panel card, its follower figures and the
pictures of its window. Each area sheet's generator calls write_area(n, outdir)."""
import math
import random

from .svg import (Doc, PAPER, GOLD, HEADING, MOON, shade, outline, mix, hue, rect, circle, ellipse, path, group,
                  text)
from .parts import sparkle
from .scenery import AREA_HUES, area_colour, soul_shape, hills, stars, moon, tablet, lantern
from .followers import figure

# The areas as the catalogue names them: 1 graveyard gate, 2 bamboo path, 3 fox-fire shrine,
# 4 kappa pond, 5 lantern street, 6 moon-viewing hill, 7 night-sakura temple, 8 tea house on
# the clouds, 9 sea of spider lilies, 10 the bridge's head.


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


def scene_gate(d, n, w, h):
    """Graveyard entrance: stone gate posts with lanterns, tablets beyond, a path."""
    c = area_colour(n)
    g = [_ground(w, h, h * 0.8, shade(c, 0.72), 11)]
    for x, th in ((w * 0.38, 30), (w * 0.55, 38), (w * 0.66, 28)):
        g.append(tablet(x, h * 0.8, 18, th, mix(c, (200, 200, 210), 0.6)))
    g.append(path("M%.1f %d L%.1f %.1f H%.1f L%.1f %dZ" % (w * 0.3, h, w * 0.45, h * 0.8, w * 0.55, w * 0.7, h),
                  fill=(226, 214, 196), fill_opacity=0.8))
    stone = (176, 172, 180)
    for x in (w * 0.16, w * 0.84):
        g.append(rect(x - 13, h * 0.38, 26, h * 0.5, 3, fill=stone, stroke=outline(stone), stroke_width=2))
        g.append(rect(x - 18, h * 0.34, 36, 10, 3, fill=shade(stone, 1.1), stroke=outline(stone), stroke_width=2))
        g.append(lantern(d, x, h * 0.34 - 2, 0.7))
    return g


def scene_shrine(d, n, w, h):
    """Fox-fire shrine: a little shrine and its gate; blue fox fires float around."""
    c = area_colour(n)
    g = [_ground(w, h, h * 0.82, shade(c, 0.7), 12)]
    red = (206, 70, 52)
    gx = w * 0.24
    g.append(path("M%.1f %.1f V%.1f M%.1f %.1f V%.1f" % (gx - 30, h * 0.84, h * 0.42, gx + 30, h * 0.84, h * 0.42),
                  stroke=red, stroke_width=7))
    g.append(path("M%.1f %.1f Q%.1f %.1f %.1f %.1f" % (gx - 46, h * 0.4, gx, h * 0.44, gx + 46, h * 0.4),
                  fill="none", stroke=red, stroke_width=8, stroke_linecap="round"))
    g.append(path("M%.1f %.1f H%.1f" % (gx - 36, h * 0.5, gx + 36), stroke=red, stroke_width=5))
    sx = w * 0.72
    g.append(rect(sx - 36, h * 0.56, 72, h * 0.28, fill=(220, 200, 170), stroke=(130, 100, 80), stroke_width=2))
    g.append(rect(sx - 14, h * 0.64, 28, h * 0.2, fill=(120, 80, 60)))
    g.append(path("M%.1f %.1f L%.1f %.1f L%.1f %.1fZ" % (sx - 52, h * 0.58, sx, h * 0.4, sx + 52, h * 0.58),
                  fill=(110, 80, 70), stroke=(70, 50, 44), stroke_width=2))
    for x, y in ((w * 0.5, h * 0.36), (w * 0.92, h * 0.3), (w * 0.08, h * 0.62), (w * 0.46, h * 0.62)):
        g.append(circle(x, y, 14, fill=d.rad([(0, (200, 230, 255), 0.9), (1, (140, 190, 255), 0)])))
        g.append(path("M%.1f %.1f c-6 -4 -4 -14 2 -18 c0 6 6 6 5 12 c-1 5 -4 7 -7 6z" % (x, y + 6),
                      fill=(214, 236, 255), stroke=(120, 170, 230), stroke_width=1.2))
    return g


def scene_pond(d, n, w, h):
    """Kappa pond: still water with lily pads and reeds, a cucumber on the bank."""
    c = area_colour(n)
    g = [_ground(w, h, h * 0.52, shade(c, 0.8), 13)]
    water = mix(c, (90, 150, 200), 0.5)
    g.append(ellipse(w * 0.5, h * 0.76, w * 0.48, h * 0.2, fill=d.lin([(0, shade(water, 1.15)), (1, water)]),
                     stroke=shade(water, 0.7), stroke_width=2))
    for x, y, r in ((w * 0.3, h * 0.74, 16), (w * 0.62, h * 0.82, 20), (w * 0.76, h * 0.7, 12)):
        g.append(path("M%.1f %.1f A%d %.1f 0 1 1 %.1f %.1f L%.1f %.1fZ" % (x + r * 0.3, y - r * 0.35 * 0.9, r,
                                                                            r * 0.45, x + r * 0.6, y, x, y),
                      fill=(110, 176, 100), stroke=(60, 120, 70), stroke_width=1.5))
    g.append(circle(w * 0.3, h * 0.72, 5, fill=(255, 200, 220)))
    for k in range(6):
        x = w * 0.06 + k * 7
        g.append(path("M%.1f %.1f Q%.1f %.1f %.1f %.1f" % (x, h * 0.66, x + 4, h * 0.46, x - 2, h * 0.36 + k * 4),
                      fill="none", stroke=(90, 140, 80), stroke_width=3, stroke_linecap="round"))
    g.append(rect(w * 0.82, h * 0.56, 30, 10, 5, fill=(100, 170, 80), stroke=(60, 110, 50), stroke_width=1.5,
                  transform="rotate(-12 %.1f %.1f)" % (w * 0.82, h * 0.56)))
    return g


def scene_moonhill(d, n, w, h):
    """Moon-viewing hill: a great moon, pampas grass and a stack of rice cakes."""
    c = area_colour(n)
    g = [moon(d, w * 0.62, h * 0.36, h * 0.2, glow=1.8)]
    g.append(hills(w, h * 0.72, h * 0.06, 14, shade(c, 0.72), n=2))
    g.append(hills(w, h * 0.86, h * 0.04, 15, shade(c, 0.62), n=3))
    for k in range(7):
        x = w * 0.08 + k * 9
        g.append(path("M%.1f %.1f Q%.1f %.1f %.1f %.1f" % (x, h * 0.86, x + 6, h * 0.6, x + 16, h * 0.48 + k * 3),
                      fill="none", stroke=(200, 180, 120), stroke_width=2.5, stroke_linecap="round"))
        g.append(ellipse(x + 16, h * 0.48 + k * 3, 5, 12, fill=(246, 236, 210),
                         transform="rotate(40 %.1f %.1f)" % (x + 16, h * 0.48 + k * 3)))
    px, py = w * 0.86, h * 0.8
    g.append(rect(px - 26, py, 52, 8, 2, fill=(200, 160, 110), stroke=(130, 100, 70), stroke_width=1.5))
    for row, count in enumerate((3, 2, 1)):
        for k in range(count):
            x = px + (k - (count - 1) / 2.0) * 15
            g.append(circle(x, py - 7 - row * 12, 7.5, fill="#fffdf6", stroke=(200, 190, 170), stroke_width=1.5))
    return g


def scene_sakura_temple(d, n, w, h):
    """Night-sakura temple: the pagoda under a blossoming branch."""
    return scene_temple(d, n, w, h) + _blossom_branch(w, h)


def _blossom_branch(w, h):
    branch = (110, 70, 60)
    g = [path("M-5 %.1f Q%.1f %.1f %.1f %.1f Q%.1f %.1f %.1f %.1f" % (
        h * 0.12, w * 0.18, h * 0.2, w * 0.32, h * 0.12, w * 0.42, h * 0.06, w * 0.5, h * 0.1), fill="none",
        stroke=branch, stroke_width=6, stroke_linecap="round")]
    rnd = random.Random(5)
    for t in (0.04, 0.12, 0.2, 0.28, 0.36, 0.44):
        x, y = w * t, h * (0.13 + 0.04 * math.sin(t * 14))
        for a in range(0, 360, 72):
            g.append(ellipse(x, y - 6, 4.5, 7, fill=(255, 210, 226), stroke=(220, 130, 160), stroke_width=1,
                             transform="rotate(%d %.1f %.1f)" % (a + rnd.randint(0, 30), x, y)))
        g.append(circle(x, y, 2.5, fill=GOLD))
    for _ in range(9):
        x, y = rnd.uniform(0, w), rnd.uniform(h * 0.25, h * 0.85)
        g.append(ellipse(x, y, 3.5, 2, fill=(255, 210, 226), transform="rotate(%d %.1f %.1f)" % (rnd.randint(0, 180), x, y)))
    return g


def scene_teahouse(d, n, w, h):
    """Tea house on the clouds."""
    c = area_colour(n)
    g = []
    for x, y, s in ((w * 0.2, h * 0.84, 1.6), (w * 0.8, h * 0.9, 1.5), (w * 0.5, h * 0.95, 2.0)):
        g.append(path("M-40 0 q6 -18 26 -12 q10 -20 32 -8 q22 -8 26 12 q16 2 16 10 h-100z", fill="#ffffff",
                      stroke=(220, 214, 236), stroke_width=1.5, transform="translate(%.1f %.1f) scale(%.2f)" % (x, y, s)))
    hx, hy = w * 0.6, h * 0.74
    g.append(rect(hx - 50, hy - 44, 100, 44, 2, fill=(236, 220, 196), stroke=(140, 110, 90), stroke_width=2))
    g.append(rect(hx - 40, hy - 36, 30, 28, 2, fill=(255, 230, 160), stroke=(140, 110, 90), stroke_width=1.5))
    g.append(rect(hx + 8, hy - 36, 30, 28, 2, fill=(255, 230, 160), stroke=(140, 110, 90), stroke_width=1.5))
    g.append(path("M%.1f %.1f Q%.1f %.1f %.1f %.1f H%.1f Q%.1f %.1f %.1f %.1fZ" % (
        hx - 70, hy - 40, hx - 50, hy - 50, hx - 36, hy - 70, hx + 36, hx + 50, hy - 50, hx + 70, hy - 40),
        fill=shade(c, 0.55), stroke=outline(c), stroke_width=2))
    g.append(rect(hx - 60, hy - 6, 120, 14, 7, fill="#ffffff", stroke=(220, 214, 236), stroke_width=1.5))
    g.append(rect(hx + 54, hy - 40, 8, 16, 2, fill=(200, 60, 50)))
    for k in range(3):
        g.append(path("M%.1f %.1f q6 -8 0 -16" % (w * 0.22 + k * 8, h * 0.5), fill="none", stroke="#ffffff",
                      stroke_width=2, stroke_opacity=0.8, stroke_linecap="round"))
    g.append(path("M%.1f %.1f h30 l-4 14 h-22z" % (w * 0.17, h * 0.62), fill=(140, 170, 120), stroke=(80, 110, 70),
                  stroke_width=1.5))
    return g


def _spider_lily(x, y, r):
    red = (226, 56, 64)
    g = [path("M%.1f %.1f V%.1f" % (x, y, y + r * 2.6), stroke=(80, 130, 70), stroke_width=2)]
    for a in range(0, 360, 40):
        t = math.radians(a)
        g.append(path("M%.1f %.1f q%.1f %.1f %.1f %.1f" % (x, y, r * 0.6 * math.cos(t + 0.5), r * 0.6 * math.sin(t + 0.5),
                                                          r * math.cos(t), r * math.sin(t) - r * 0.3),
                      fill="none", stroke=red, stroke_width=2.2, stroke_linecap="round"))
    return group(g)


def scene_lilies(d, n, w, h):
    """A sea of red spider lilies with the path to the other world at its end."""
    c = area_colour(n)
    g = [hills(w, h * 0.6, h * 0.03, 16, shade(c, 0.5), n=2)]
    g.append(path("M%.1f %d Q%.1f %.1f %.1f %.1f Q%.1f %.1f %.1f %d Z" % (
        w * 0.38, h, w * 0.46, h * 0.8, w * 0.5, h * 0.6, w * 0.54, h * 0.8, w * 0.62, h), fill=(236, 214, 190),
        fill_opacity=0.85))
    g.append(circle(w * 0.5, h * 0.58, 18, fill=d.rad([(0, (255, 246, 220), 0.95), (1, (255, 246, 220), 0)])))
    rnd = random.Random(9)
    for row in range(5):
        y = h * (0.64 + row * 0.08)
        r = 6 + row * 2.2
        x = rnd.uniform(0, 12)
        while x < w:
            if not (w * 0.4 - row * 8 < x < w * 0.6 + row * 8):
                g.append(_spider_lily(x, y + rnd.uniform(-4, 4), r))
            x += r * 2.4 + rnd.uniform(0, 6)
    return g


def scene_bridge(d, n, w, h):
    """The head of the bridge over the misty river, a ferry waiting below."""
    c = area_colour(n)
    water = mix(c, (70, 110, 150), 0.45)
    g = [rect(0, h * 0.62, w, h * 0.38, fill=d.lin([(0, shade(water, 1.2)), (1, water)]))]
    for y in (h * 0.7, h * 0.8, h * 0.9):
        g.append(rect(0, y, w, 8, 4, fill="#ffffff", fill_opacity=0.3))
    stone = (196, 150, 120)
    g.append(path("M%.1f %.1f Q%.1f %.1f %.1f %.1f" % (w * 0.02, h * 0.66, w * 0.45, h * 0.22, w * 0.88, h * 0.66),
                  fill="none", stroke=stone, stroke_width=14, stroke_linecap="round"))
    g.append(path("M%.1f %.1f Q%.1f %.1f %.1f %.1f" % (w * 0.02, h * 0.66, w * 0.45, h * 0.22, w * 0.88, h * 0.66),
                  fill="none", stroke=shade(stone, 0.6), stroke_width=2))
    for k in range(1, 8):
        t = k / 8.0
        x = w * 0.02 + (w * 0.86) * t
        y = (1 - t) ** 2 * h * 0.66 + 2 * (1 - t) * t * h * 0.22 + t * t * h * 0.66
        g.append(path("M%.1f %.1f v-16" % (x, y - 6), stroke=(170, 70, 56), stroke_width=3))
    g.append(path("M%.1f %.1f Q%.1f %.1f %.1f %.1f" % (w * 0.02, h * 0.66 - 22, w * 0.45, h * 0.22 - 22, w * 0.88,
                                                      h * 0.66 - 22),
                  fill="none", stroke=(170, 70, 56), stroke_width=3))
    bx, by = w * 0.78, h * 0.84
    g.append(path("M%.1f %.1f H%.1f L%.1f %.1f H%.1fZ" % (bx - 36, by, bx + 36, bx + 26, by + 12, bx - 26),
                  fill=(150, 104, 70), stroke=(96, 64, 40), stroke_width=2))
    g.append(lantern(d, bx + 30, by - 34, 0.5))
    g.append(path("M%.1f %.1f V%.1f" % (bx + 30, by, by - 34), stroke=(96, 64, 40), stroke_width=2))
    return g


SCENES = {1: scene_gate, 2: scene_bamboo, 3: scene_shrine, 4: scene_pond, 5: scene_market, 6: scene_moonhill,
          7: scene_sakura_temple, 8: scene_teahouse, 9: scene_lilies, 10: scene_bridge}


def scene(d, n, w, h, night=False):
    g = [_sky(d, n, w, h, light_top=not night)]
    if night:
        g += stars(w, h * 0.45, 26, n, max_r=1.8)
        if n != 6:  # the moon-viewing hill has its own great moon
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
                 # solid under the name and LV labels (rows 7-70), fading out below them
                 rect(8, 8, 284, 84, fill=d.lin([(0, PAPER, 0.95), (0.8, PAPER, 0.9), (1, PAPER, 0)]))],
                clip_path=clip))
    # income strip
    # the white income label stands on the bottom edge (rows ~232-262): a dark strip under all of it
    d.add(path("M112 262 Q122 226 150 226 H299 V246 Q299 262 283 262Z", fill=shade(c, 0.28), fill_opacity=0.92))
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
