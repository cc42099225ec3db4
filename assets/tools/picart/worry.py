"""The worry event's pictures (sheet game_shutter): the dark circle, the troubled souls of the
ten areas and the freed soul, their talk bubbles and words, the flash lines, the countdown
captions, the worries that fly off at each strike, the sky of the other shore and the two
result boards.

The event is dark: deep indigo and violet, moonlight lettering, and the area's own hue only
dimly in its troubled soul. Sizes are the layouts' (see ART-SIZES: sheet SH).
"""
import math
import random

from .svg import Doc, GOLD, PAPER, shade, outline, mix, rect, circle, ellipse, path, group, text
from .parts import caption, sparkle
from .scenery import area_colour, soul_shape
from .boards import cutin_board

DUSK = (28, 20, 52)          # the darkest violet of the event
MIST = (58, 40, 92)
MOONLIGHT = (236, 232, 255)  # lettering, as the countdown digits
MOON_LINE = (46, 30, 84)
GLOW = (120, 90, 190)
BUBBLE = (238, 232, 248)     # pale lavender paper
BUBBLE_LINE = (120, 100, 150)
WORDS_INK = (66, 44, 92)

# What each area's troubled soul says, two short lines per variant (areas 1-10).
TALK = {
    1: (("房贷还剩三十年", "我却先走一步……"), ("电脑里的秘密", "还没删掉啊……")),
    2: (("人家节节高升", "我却节节败退……"), ("熊猫天天啃我", "工伤谁来赔啊……")),
    3: (("供的油豆腐", "又被偷吃了……"), ("一变身就露尾巴", "相亲又黄了……")),
    4: (("头顶的盘子", "好像有裂缝了……"), ("黄瓜又涨价了", "日子没法过了……")),
    5: (("这个月的电费", "我快亮不起了……"), ("天天加班到深夜", "灯油都熬干了……")),
    6: (("年糕捣了一千年", "还没评上职称……"), ("中秋又要回家", "又要被催婚了……")),
    7: (("说好要戒口", "还是好想吃肉……"), ("木鱼敲太响", "被邻居投诉了……")),
    8: (("鼻子越长越高", "口罩都戴不上……"), ("茶钱又赊账了", "老板娘在瞪我……")),
    9: (("花开不见叶", "何时才能相见……"), ("减肥三十年", "腰还是这么粗……")),
    10: (("摆渡费六文钱", "十年没涨过了……"), ("船贷还没还清", "客人越来越少……")),
}

# The worries struck out of the soul, one character each.
WORRIES = ("钱", "忙", "恋", "胖", "愁")


def moon_letters(x, y, s, size, anchor="middle"):
    """Moonlight lettering with a violet glow, as the countdown digits."""
    return group([
        text(x, y, s, size, fill=GLOW, stroke=GLOW, stroke_width=size * 0.22, anchor=anchor),
        text(x, y, s, size, fill=MOONLIGHT, stroke=MOON_LINE, stroke_width=size * 0.09, anchor=anchor),
    ])


def dark_circle():
    d = Doc(440, 440)
    d.add(circle(220, 220, 218, fill=d.rad([(0, MIST, 0.95), (0.7, shade(MIST, 0.8), 0.95), (0.9, DUSK, 0.9),
                                            (1, DUSK, 0)])))
    d.add(circle(220, 220, 196, fill="none", stroke=GLOW, stroke_width=3, stroke_opacity=0.55))
    d.add(circle(220, 220, 186, fill="none", stroke=GLOW, stroke_width=1.5, stroke_opacity=0.3,
                 stroke_dasharray="3 9"))
    # slow swirls of mist inside the rim
    rnd = random.Random(11)
    for i in range(7):
        a = math.radians(i * 360 / 7.0 + rnd.uniform(-10, 10))
        r0, r1 = 150, 182
        x0, y0 = 220 + math.cos(a) * r0, 220 + math.sin(a) * r0
        x1, y1 = 220 + math.cos(a + 0.6) * r1, 220 + math.sin(a + 0.6) * r1
        d.add(path("M%.1f %.1f Q%.1f %.1f %.1f %.1f" % (x0, y0, 220 + math.cos(a + 0.3) * 200,
                                                     220 + math.sin(a + 0.3) * 200, x1, y1),
                   fill="none", stroke=(150, 126, 210), stroke_width=4, stroke_opacity=0.28,
                   stroke_linecap="round"))
    return d


def _worried_face(cx, cy, r, colour):
    ink = shade(colour, 0.25)
    g = []
    for side in (-1, 1):
        ex = cx + side * r * 0.3
        g.append(ellipse(ex, cy + r * 0.1, r * 0.09, r * 0.13, fill=ink))
        # brows raised towards the middle
        g.append(path("M%.1f %.1f L%.1f %.1f" % (ex + side * r * 0.2, cy - r * 0.12, ex - side * r * 0.12,
                                                 cy - r * 0.28),
                      stroke=ink, stroke_width=r * 0.07, stroke_linecap="round"))
    # a wobbly mouth
    g.append(path("M%.1f %.1f q%.1f %.1f %.1f 0 q%.1f %.1f %.1f 0" % (
        cx - r * 0.2, cy + r * 0.45, r * 0.1, -r * 0.08, r * 0.2, r * 0.1, r * 0.08, r * 0.2),
        fill="none", stroke=ink, stroke_width=r * 0.06, stroke_linecap="round"))
    # gloom lines on the forehead and a drop of sweat
    for k in (-0.3, -0.1, 0.1):
        g.append(path("M%.1f %.1f v%.1f" % (cx + r * k, cy - r * 0.9, r * 0.32), stroke=MOON_LINE,
                      stroke_width=r * 0.05, stroke_opacity=0.7, stroke_linecap="round"))
    sx, sy = cx + r * 0.86, cy - r * 0.3
    g.append(path("M%.1f %.1f q%.1f %.1f 0 %.1f q%.1f %.1f 0 %.1fZ" % (
        sx, sy, r * 0.12, r * 0.18, r * 0.26, -r * 0.12, 0, -r * 0.26), fill=(200, 226, 255),
        stroke=(110, 140, 190), stroke_width=1.5))
    return g


def _scribble(cx, cy, w, h, seed, colour, sw=3.0, opacity=0.9):
    """A tangled knot of worry: a looping line inside a w x h box."""
    rnd = random.Random(seed)
    pts = []
    for i in range(14):
        a = i * 2.2
        pts.append((cx + math.cos(a) * w * 0.5 * rnd.uniform(0.5, 1.0), cy + math.sin(a) * h * 0.5 * rnd.uniform(0.5, 1.0)))
    d = "M%.1f %.1f" % pts[0]
    for (x0, y0), (x1, y1) in zip(pts[1::2], pts[2::2]):
        d += " Q%.1f %.1f %.1f %.1f" % (x0, y0, x1, y1)
    return path(d, fill="none", stroke=colour, stroke_width=sw, stroke_opacity=opacity, stroke_linecap="round",
                stroke_linejoin="round")


def _gloom_cloud(cx, cy):
    """A little rain cloud that follows a troubled soul about."""
    g = []
    for dx, dy, r in ((-26, 4, 14), (-8, -6, 18), (14, -2, 16), (30, 6, 12), (0, 8, 16)):
        g.append(circle(cx + dx, cy + dy, r + 2.5, fill=GLOW))
    for dx, dy, r in ((-26, 4, 14), (-8, -6, 18), (14, -2, 16), (30, 6, 12), (0, 8, 16)):
        g.append(circle(cx + dx, cy + dy, r, fill=(48, 34, 74)))
    g.append(_scribble(cx, cy + 2, 40, 16, 7, (170, 150, 220), sw=1.8, opacity=0.8))
    for dx in (-18, 4, 24):
        g.append(path("M%.1f %.1f l-3 8" % (cx + dx, cy + 24), stroke=(170, 196, 240), stroke_width=2.5,
                      stroke_linecap="round"))
    return group(g)


def troubled_soul(n):
    """Area n's soul, dimmed by its worries, frowning under a knot of gloom."""
    d = Doc(200, 240)
    colour = mix(area_colour(n, light=0.7, sat=0.5), (84, 70, 120), 0.42)
    cx, cy, r = 92, 120, 68
    d.add(ellipse(cx, cy + 20, 96, 104, fill=d.rad([(0, DUSK, 0.55), (1, DUSK, 0)])))
    d.add(soul_shape(d, cx, cy, r, colour, eyes=False, tail=0.3))
    d.add(_worried_face(cx, cy, r, colour))
    d.add(_gloom_cloud(cx, 26))
    return d


def freed_soul():
    """The soul freed of its worries: pale and glowing, eyes closed in relief."""
    d = Doc(200, 240)
    cx, cy, r = 96, 110, 60
    d.add(soul_shape(d, cx, cy, r, (250, 246, 236), glow=True, blink=True))
    d.add(path("M%.1f %.1f q%.1f %.1f %.1f 0" % (cx - r * 0.14, cy + r * 0.4, r * 0.14, r * 0.16, r * 0.28),
               fill="none", stroke=(150, 120, 100), stroke_width=3, stroke_linecap="round"))
    for x, y, s in ((30, 40, 12), (170, 56, 10), (178, 180, 8), (22, 170, 7)):
        d.add(sparkle(x, y, s, fill=(255, 246, 200)))
    return d


def talk_bubble():
    """The soul's speech bubble; its tail points down-left to the soul, the words sit in the middle."""
    d = Doc(250, 200)
    body = "M40 22 H210 Q246 22 246 60 V142 Q246 178 210 178 H70 L12 196 L40 170 Q6 160 6 126 V60 Q6 22 40 22Z"
    d.add(path(body, fill=shade(BUBBLE, 0.8), transform="translate(0 3)"))
    d.add(path(body, fill=d.lin([(0, shade(BUBBLE, 1.2)), (1, BUBBLE)]), stroke=BUBBLE_LINE, stroke_width=3,
               stroke_linejoin="round"))
    return d


def talk_words(n, variant):
    lines = TALK[n][variant - 1]
    d = Doc(210, 130)
    # 27 points, a little less for a line of eight characters, so that every line fits the 210.
    size = min(27, 204 // max(len(line) for line in lines))
    for i, line in enumerate(lines):
        d.add(text(105, 56 + i * 44, line, size, fill=WORDS_INK, weight="bold"))
    return d


def dark_bubble():
    """The dark muttering under the circle: a thundercloud of a bubble full of knots."""
    d = Doc(220, 160)
    rnd = random.Random(5)
    pts = []
    for i in range(12):
        a = math.radians(i * 30)
        rr = 1.0 + rnd.uniform(-0.06, 0.1)
        pts.append((110 + math.cos(a) * 96 * rr, 74 + math.sin(a) * 58 * rr))
    d_path = "M%.1f %.1f" % pts[0]
    for i in range(12):
        x0, y0 = pts[i]
        x1, y1 = pts[(i + 1) % 12]
        mx, my = (x0 + x1) / 2, (y0 + y1) / 2
        ox, oy = mx - 110, my - 74
        k = 0.28
        d_path += " Q%.1f %.1f %.1f %.1f" % (mx + ox * k, my + oy * k, x1, y1)
    d_path += "Z"
    d.add(path("M168 40 L210 6 L182 48Z", fill=(52, 36, 78), stroke=GLOW, stroke_width=2.5, stroke_linejoin="round"))
    d.add(path(d_path, fill=d.lin([(0, (64, 44, 96)), (1, (40, 28, 66))]), stroke=GLOW, stroke_width=2.5))
    d.add(_scribble(80, 70, 70, 50, 3, (170, 150, 220), sw=2.5, opacity=0.8))
    d.add(_scribble(146, 78, 50, 40, 8, (170, 150, 220), sw=2.5, opacity=0.8))
    d.add(text(112, 124, "……", 26, fill=(200, 190, 236)))
    return d


def flash_lines():
    """Dark speed lines that close in on the circle from every side; the middle stays clear."""
    d = Doc(640, 640)
    rnd = random.Random(9)
    cx, cy = 320, 330
    for i in range(72):
        a = math.radians(i * 5 + rnd.uniform(-2, 2))
        spread = math.radians(rnd.uniform(0.6, 1.6))
        r0 = rnd.uniform(230, 290)
        r1 = 520
        tip = (cx + math.cos(a) * r0, cy + math.sin(a) * r0)
        p1 = (cx + math.cos(a - spread) * r1, cy + math.sin(a - spread) * r1)
        p2 = (cx + math.cos(a + spread) * r1, cy + math.sin(a + spread) * r1)
        d.add(path("M%.1f %.1f L%.1f %.1f L%.1f %.1fZ" % (tip + p1 + p2), fill=DUSK,
                   fill_opacity=round(rnd.uniform(0.45, 0.8), 2)))
    return d


def countdown_captions():
    d = Doc(120, 64)
    d.add(moon_letters(60, 46, "剩余", 44))
    nokori = d
    d = Doc(64, 64)
    d.add(moon_letters(32, 46, "秒", 44))
    return nokori, d


def instruction():
    d = Doc(560, 90)
    d.add(rect(8, 12, 544, 66, 33, fill=DUSK, fill_opacity=0.75, stroke=GLOW, stroke_width=2.5, stroke_opacity=0.8))
    d.add(caption(280, 58, "快敲30次木鱼，化解烦恼！", 36, fill=(255, 226, 140), stroke=(70, 40, 20), sw=6))
    d.add(sparkle(34, 44, 10, fill=(255, 240, 190)))
    d.add(sparkle(526, 44, 10, fill=(255, 240, 190)))
    return d


def taps_left_caption():
    d = Doc(120, 35)
    d.add(caption(58, 30, "还剩", 31, fill=(240, 182, 64), stroke=(110, 56, 18), sw=5))
    return d


def worry(k):
    """Worry k (1-5): a puff of dark smoke with the worry's character in it."""
    d = Doc(100, 100)
    rnd = random.Random(30 + k)
    blobs = [(50, 54, 34)] + [(50 + math.cos(math.radians(a)) * 24, 54 + math.sin(math.radians(a)) * 22,
                               rnd.uniform(15, 20)) for a in range(0, 360, 60)]
    for x, y, r in blobs:
        d.add(circle(x, y, r + 2.5, fill=GLOW))
    for x, y, r in blobs:
        d.add(circle(x, y, r, fill=(54, 38, 82)))
    d.add(circle(40, 40, 10, fill="#ffffff", fill_opacity=0.12))
    d.add(text(50, 66, WORRIES[k - 1], 36, fill=(214, 204, 246), stroke=DUSK, stroke_width=3))
    return d


def sky():
    """The sky of the other shore, where a freed soul goes: dawn light through soft clouds."""
    d = Doc(640, 1136)
    d.add(rect(0, 0, 640, 1136, fill=d.lin([(0, (176, 190, 240)), (0.45, (226, 222, 246)), (0.8, (255, 236, 206)),
                                            (1, (255, 226, 180))])))
    # rays from the light above
    for i in range(9):
        a = math.radians(60 + i * 7.5)
        x1, y1 = 320 + math.cos(a) * 1400, -40 + math.sin(a) * 1400
        x2, y2 = 320 + math.cos(a + 0.05) * 1400, -40 + math.sin(a + 0.05) * 1400
        d.add(path("M320 -40 L%.1f %.1f L%.1f %.1fZ" % (x1, y1, x2, y2), fill="#ffffff", fill_opacity=0.16))
    d.add(circle(320, -40, 260, fill=d.rad([(0, (255, 252, 236), 1), (0.5, (255, 246, 220), 0.6),
                                             (1, (255, 246, 220), 0)])))
    rnd = random.Random(4)
    for y, n in ((330, 3), (620, 4), (900, 5), (1080, 6)):
        for i in range(n):
            x = (i + 0.5) * 640 / n + rnd.uniform(-40, 40)
            w = rnd.uniform(110, 170)
            cloud = group([
                ellipse(x, y, w, w * 0.32, fill="#ffffff"),
                ellipse(x - w * 0.4, y - w * 0.12, w * 0.45, w * 0.3, fill="#ffffff"),
                ellipse(x + w * 0.3, y - w * 0.2, w * 0.5, w * 0.36, fill="#ffffff"),
                ellipse(x, y + w * 0.12, w * 0.9, w * 0.14, fill=(236, 222, 240)),
            ], opacity=0.82)
            d.add(cloud)
    for x, y, s in ((90, 200, 12), (560, 160, 14), (480, 460, 9), (140, 760, 10), (540, 820, 8)):
        d.add(sparkle(x, y, s, fill=(255, 250, 220)))
    return d


def _motif_freed(d):
    g = []
    for x, y, r in ((76, 104, 18), (524, 100, 18)):
        g.append(soul_shape(d, x, y, r, (250, 246, 236), glow=True, blink=True))
    for x, y, r in ((120, 150, 9), (480, 150, 9), (300, 72, 9)):
        g.append(sparkle(x, y, r, fill=GOLD))
    return group(g)


def _motif_worries(d):
    g = []
    for x, seed in ((78, 1), (522, 2)):
        g.append(circle(x, 118, 26, fill=(84, 66, 120)))
        g.append(_scribble(x, 118, 34, 28, seed, (200, 190, 236), sw=2.5, opacity=0.9))
    return group(g)


def frames():
    out = {"circle_dark.png": dark_circle(), "tm00_dark.png": freed_soul(), "talk.png": talk_bubble(),
           "talk_dark.png": dark_bubble(), "line_flash_dark.png": flash_lines(), "syouka.png": instruction(),
           "number_ato.png": taps_left_caption(), "sora.png": sky(),
           "popup04.png": cutin_board("烦恼化解了！", _motif_freed),
           "popup05.png": cutin_board("没能化解烦恼……", _motif_worries, rim=(92, 70, 120))}
    out["nokori.png"], out["byou.png"] = countdown_captions()
    for n in range(1, 11):
        out["tm%02d_dark.png" % n] = troubled_soul(n)
        for variant in (1, 2):
            out["talk%02d_%d.png" % (n, variant)] = talk_words(n, variant)
    for k in range(1, 6):
        out["bonnou%02d.png" % k] = worry(k)
    return out
