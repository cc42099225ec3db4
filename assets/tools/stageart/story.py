"""Pictures of the first-play tutorial and of the opening."""
import math
import random

from . import keeper, offerings, player
from .svg import GOLD, HEADING, Doc, circle, ellipse, fmt, group, outline, path, rect, shade, shape, text

ARROW = (240, 120, 84)


# --- tutorial ------------------------------------------------------------------------------

def stencil_disc():
    """black.png, 220 x 220: the spotlight's stencil. Every pixel that is not clear cuts the
    hole, so it is a plain hard-edged disc."""
    doc = Doc(220, 220)
    doc.add('<circle cx="110" cy="110" r="108" fill="#000000" shape-rendering="crispEdges"/>')
    return doc


def arrow():
    """arrow.png, 120 x 100: a plump arrow pointing down; its tip is the bottom centre."""
    doc = Doc(120, 100)
    d = ("M42 6Q42 2 46 2H74Q78 2 78 6V46H106Q114 46 109 53L64 97Q60 100 56 97L11 53Q6 46 14 46H42Z")
    doc.add(path(d, fill=ARROW))
    doc.add(path("M74 6V48H104L64 88Z", fill=shade(ARROW, 0.88)))
    doc.add(path("M48 10V52", stroke=shade(ARROW, 1.4), sw=6))
    doc.add(path(d, stroke=outline(ARROW), sw=3))
    return doc


def fruits_gift():
    """fruits_get.png, 400 x 260: the fever fruits as a gift, wrapped in a ribboned cloth."""
    doc = Doc(400, 260)
    doc.add(ellipse(200, 150, 190, 110, GOLD, opacity=0.3, filter=doc.blur(16)))
    for i in range(12):
        a = math.radians(i * 30)
        doc.add(path("M%s %sL%s %s" % (fmt(200 + math.cos(a) * 70), fmt(140 + math.sin(a) * 60),
                                        fmt(200 + math.cos(a) * 180), fmt(140 + math.sin(a) * 120)),
                     stroke=(255, 226, 150), sw=6, opacity=0.45))
    cloth = (226, 96, 100)
    doc.add(shape("M60 250Q40 160 110 150H290Q360 160 340 250Z", cloth, sw=3))
    doc.add(path("M70 236Q200 216 330 236", stroke=shade(cloth, 1.3), sw=4))
    fr = offerings.fruits()
    doc.defs += fr.defs
    doc.add(group(fr.body, transform="translate(58 26) scale(0.78)"))
    # the knot of the cloth and its ribbon
    doc.add(shape("M200 168Q160 140 150 176Q170 190 200 176Z", shade(cloth, 1.1), sw=2.6))
    doc.add(shape("M200 168Q240 140 250 176Q230 190 200 176Z", shade(cloth, 1.1), sw=2.6))
    doc.add(circle(200, 172, 12, shade(cloth, 0.9), stroke=outline(cloth), sw=2.6))
    rnd = random.Random(3)
    for i in range(8):
        x, y, s = rnd.uniform(30, 370), rnd.uniform(20, 130), rnd.uniform(6, 11)
        doc.add(path("M%s %sl%s %sl%s %sl%s %sl%s %sz" % tuple(fmt(v) for v in (
            x, y - s, s * 0.3, s * 0.7, s * 0.7, s * 0.3, -s * 0.7, s * 0.3, -s * 0.3, s * 0.7)), fill=(255, 248, 210)))
        doc.add(path("M%s %sl%s %sl%s %sl%s %sz" % tuple(fmt(v) for v in (x, y + s * 1.4, -s * 0.3, -s * 0.7, 0, 0, 0, 0)),
                     fill=(255, 248, 210)))
    return doc


# --- opening -------------------------------------------------------------------------------

def voice_in_the_dark():
    """scene_tuto.jpg, 640 x 1136: darkness with a soft warm glow in the middle, where the
    voice's four lines appear (brown text, so the middle stays light)."""
    doc = Doc(640, 1136)
    doc.add(rect(0, 0, 640, 1136, (22, 18, 48)))
    glow = doc.radial([(0, (255, 246, 230)), (0.35, (246, 226, 214)), (0.62, (120, 96, 150)), (1, (22, 18, 48))],
                      cx=320, cy=568, r=520, units="user")
    doc.add(ellipse(320, 568, 560, 600, glow))
    rnd = random.Random(11)
    for i in range(40):
        a = rnd.uniform(0, 2 * math.pi)
        r = rnd.uniform(300, 560)
        x, y = 320 + math.cos(a) * r * 0.7, 568 + math.sin(a) * r
        doc.add(circle(x, y, rnd.uniform(1.5, 4), (255, 236, 200), opacity=rnd.uniform(0.3, 0.8)))
    for (x, y, r) in ((120, 300, 26), (520, 860, 20), (470, 250, 14), (160, 900, 16)):
        doc.add(circle(x, y, r, (255, 220, 170), opacity=0.18, filter=doc.blur(6)))
    return doc


def _shout(w, h, words, size, seed, spikes=14):
    """A jagged shock bubble with text."""
    doc = Doc(w, h)
    rnd = random.Random(seed)
    cx, cy = w / 2.0, h / 2.0
    pts = []
    for k in range(spikes * 2):
        a = 2 * math.pi * k / (spikes * 2)
        rr = 1.0 if k % 2 == 0 else 0.78 + rnd.uniform(-0.04, 0.04)
        pts.append((cx + math.cos(a) * (w / 2.0 - 6) * rr, cy + math.sin(a) * (h / 2.0 - 6) * rr))
    d = "M" + "L".join("%s %s" % (fmt(x), fmt(y)) for x, y in pts) + "Z"
    doc.add(path(d, fill=(255, 250, 236), stroke=(160, 120, 100), sw=3))
    doc.add(text(cx, cy + size * 0.36, words, size, HEADING))
    return doc


def bubbles():
    return {
        "fd01.png": _shout(260, 180, "诶？！", 50, 1),
        "fd02.png": _shout(260, 180, "我死了？！", 44, 2),
        "fd03.png": _shout(260, 180, "仓鼠？！", 48, 3),
    }


def flash_lines():
    """line_flash.png, 640 x 852: focus lines around the edges (the game tints them black),
    the middle clear so the grave shows."""
    doc = Doc(640, 852)
    rnd = random.Random(5)
    cx, cy = 320, 426
    for i in range(120):
        a = rnd.uniform(0, 2 * math.pi)
        r0 = rnd.uniform(300, 380)
        r1 = 700
        wdt = rnd.uniform(2, 9)
        x0, y0 = cx + math.cos(a) * r0 * 0.78, cy + math.sin(a) * r0
        nx, ny = -math.sin(a), math.cos(a)
        x1, y1 = cx + math.cos(a) * r1, cy + math.sin(a) * r1 * 1.2
        d = "M%s %sL%s %sL%s %sZ" % tuple(fmt(v) for v in (x0, y0, x1 + nx * wdt, y1 + ny * wdt, x1 - nx * wdt, y1 - ny * wdt))
        doc.add(path(d, fill=(255, 255, 255), opacity=0.85))
    return doc


def tutorial_frames():
    return {"black.png": stencil_disc(), "arrow.png": arrow(), "fruits_get.png": fruits_gift()}


def opening_frames():
    out = {"scene_tuto.jpg": voice_in_the_dark(), "line_flash.png": flash_lines(), "hamster.png": player.hamster()}
    out.update(bubbles())
    out.update(keeper.opening_frames())
    return out
