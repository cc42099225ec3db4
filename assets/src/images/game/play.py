"""Play-screen pieces in the game sheet: tap flames and captions, the rising soul, cut-in boards,
the area panel's tab, backdrop, locked cell and "+", the "new" badge and the stage buttons."""
import math
import sys

from picart.svg import (Doc, PAPER, INK, HEADING, GOLD, NOTE_GOLD, NIGHT, VIOLET, WOOD, DARK_WOOD, MOON, WARM_RED,
                        shade, outline, mix, hue, rect, circle, ellipse, path, group, text)
from picart.parts import plaque, plaque_text, caption, sparkle, paper_card
from picart.scenery import soul_shape, stars, hills, tablet, moon
from picart.boards import cutin_board

out = sys.argv[1]
TRIM = (222, 178, 96)
RIM = (150, 70, 52)


# --- tap flames and captions -------------------------------------------------------------------

def flame_path(cx, base, w, h, lean=0.0):
    return ("M%.1f %.1f C%.1f %.1f %.1f %.1f %.1f %.1f C%.1f %.1f %.1f %.1f %.1f %.1fZ" % (
        cx, base, cx - w * 0.62, base - h * 0.05, cx - w * 0.45, base - h * 0.62, cx + lean, base - h,
        cx + w * 0.4, base - h * 0.6, cx + w * 0.62, base - h * 0.05, cx, base))


def flame(w, h, outer, inner, core, sparkles=False):
    d = Doc(w, h)
    cx, base = w / 2.0, h - 4
    fw, fh = w * 0.78, h * 0.86
    d.add(ellipse(cx, base - fh * 0.35, fw * 0.75, fh * 0.55, fill=d.rad([(0, outer, 0.5), (1, outer, 0)])))
    d.add(path(flame_path(cx, base, fw, fh, lean=w * 0.06), fill=d.lin([(0, shade(outer, 1.2)), (1, outer)]),
               stroke=shade(outer, 0.75), stroke_width=2))
    d.add(path(flame_path(cx, base - 3, fw * 0.62, fh * 0.68, lean=w * 0.03), fill=inner))
    d.add(path(flame_path(cx, base - 5, fw * 0.3, fh * 0.38), fill=core))
    if sparkles:
        for x, y, r in ((w * 0.14, h * 0.3, 7), (w * 0.86, h * 0.2, 8), (w * 0.84, h * 0.62, 5)):
            d.add(sparkle(x, y, r, fill=(255, 250, 210)))
    return d


def captions():
    d = Doc(110, 35)
    d.add(caption(54, 30, "连击", 31, fill=(255, 236, 170), stroke=(120, 62, 20), sw=5))
    d.save(out, "number_tap.png")
    d = Doc(200, 60)
    d.add(sparkle(14, 18, 10, fill=(255, 246, 200)))
    d.add(sparkle(188, 44, 9, fill=(255, 246, 200)))
    d.add(caption(100, 48, "积德！", 46, fill=(255, 226, 120), stroke=(150, 60, 20), sw=7))
    d.save(out, "number_toku.png")


# --- the rising soul -------------------------------------------------------------------------

def rising_soul():
    d = Doc(60, 70)
    d.add(soul_shape(d, 30, 28, 20, (250, 246, 236), glow=True))
    d.save(out, "soul00.png")


# --- cut-in board motifs (the boards themselves: picart.boards) ----------------------------

def motif_souls(d):
    g = []
    for x, y, r, h in ((70, 100, 18, 30), (530, 96, 20, 210), (118, 140, 12, 325), (484, 142, 12, 105)):
        g.append(soul_shape(d, x, y, r, hue(h, 0.62, 0.74)))
    return group(g)


def motif_victory(d):
    g = []
    for x, y, r in ((70, 96, 16), (530, 96, 16), (104, 166, 10), (496, 166, 10), (300, 74, 9)):
        g.append(sparkle(x, y, r, fill=GOLD))
    return group(g)


def motif_sack(d):
    g = []
    for x, flip in ((78, 1), (522, -1)):
        g.append(group([
            path("M-26 26 Q-32 -6 -10 -16 L-14 -26 L14 -26 L10 -16 Q32 -6 26 26Z", fill=(176, 146, 104),
                 stroke=(110, 84, 56), stroke_width=2.5),
            path("M-12 -18 H12", stroke=(110, 84, 56), stroke_width=3),
        ], transform="translate(%d 130) scale(%d 1) rotate(-8)" % (x, flip)))
        g.append(text(x, 146, "德", 20, fill=(110, 84, 56)))
    return group(g)


# --- area panel --------------------------------------------------------------------------------

def tab(opened):
    """The panel's tab: a wooden tab with rounded top corners; the arrow says which way it moves."""
    d = Doc(180, 60)
    base = (132, 84, 52)
    d.add(path("M0 60 V18 Q0 2 16 2 H164 Q180 2 180 18 V60Z", fill=d.lin([(0, shade(base, 1.3)), (1, base)]),
               stroke=outline(base), stroke_width=3))
    d.add(path("M8 58 V20 Q8 10 18 10 H162 Q172 10 172 20 V58", fill="none", stroke=TRIM, stroke_width=1.5,
               stroke_opacity=0.7))
    d.add(text(108, 42, "信徒", 26, fill=PAPER, stroke=outline(base), stroke_width=4))
    # arrow in a small coin
    d.add(circle(44, 32, 15, fill=TRIM, stroke=outline(TRIM), stroke_width=2))
    if opened:
        d.add(path("M36 28 L44 38 L52 28", fill="none", stroke=shade(base, 0.6), stroke_width=4,
                   stroke_linecap="round", stroke_linejoin="round"))
    else:
        d.add(path("M36 36 L44 26 L52 36", fill="none", stroke=shade(base, 0.6), stroke_width=4,
                   stroke_linecap="round", stroke_linejoin="round"))
    return d


def backdrop():
    """640 x 560 behind the area list; its top 25 points are the rail the tab sits on."""
    d = Doc(640, 560)
    d.add(rect(0, 0, 640, 560, fill=d.lin([(0, (112, 82, 70)), (1, (84, 60, 56))])))
    # lattice pattern
    for x in range(0, 641, 40):
        d.add(path("M%d 25 V560" % x, stroke=(132, 100, 84), stroke_width=2, stroke_opacity=0.55))
    for y in range(45, 561, 40):
        d.add(path("M0 %d H640" % y, stroke=(132, 100, 84), stroke_width=2, stroke_opacity=0.55))
    for x in range(20, 640, 40):
        for y in range(45, 560, 80):
            d.add(circle(x, y + 20, 3, fill=(150, 116, 96), fill_opacity=0.6))
    # the rail
    d.add(rect(0, 0, 640, 25, fill=d.lin([(0, shade(WOOD, 1.35)), (1, shade(WOOD, 0.9))])))
    d.add(rect(0, 2, 640, 2, fill="#ffffff", fill_opacity=0.25))
    d.add(rect(0, 22, 640, 4, fill=DARK_WOOD))
    d.add(rect(0, 26, 640, 6, fill="#000000", fill_opacity=0.18))
    for x in range(30, 640, 90):
        d.add(circle(x, 12, 3.5, fill=TRIM, stroke=outline(TRIM), stroke_width=1))
    return d


def locked_cell():
    """300 x 263: a misty, unopened area with a padlock; the top band stays plain."""
    d = Doc(300, 263)
    base = (190, 182, 190)
    d.add(rect(2, 4, 296, 259, 22, fill="#000000", fill_opacity=0.2))
    d.add(rect(1.5, 1.5, 297, 257, 22, fill=d.lin([(0, (226, 220, 226)), (1, (168, 160, 176))]),
               stroke=(126, 116, 132), stroke_width=3))
    clip = d.clip(rect(8, 8, 284, 243, 16))
    scene = [hills(300, 190, 14, 21, (150, 142, 160)), hills(300, 222, 10, 23, (130, 122, 142))]
    for x, h in ((64, 40), (236, 34)):
        scene.append(tablet(x, 214, 22, h, (164, 158, 172), (120, 112, 130)))
    for y in (150, 186):
        scene.append(rect(0, y, 300, 10, 5, fill="#ffffff", fill_opacity=0.35))
    d.add(group(scene, clip_path=clip))
    d.add(rect(8, 8, 284, 243, 16, fill="none", stroke="#ffffff", stroke_opacity=0.5, stroke_width=2))
    # padlock
    cx, cy = 150, 128
    d.add(path("M%d %d V%d A18 18 0 0 1 %d %d V%d" % (cx - 18, cy - 4, cy - 20, cx + 18, cy - 20, cy - 4),
               fill="none", stroke=(120, 112, 128), stroke_width=8))
    d.add(rect(cx - 28, cy - 6, 56, 46, 8, fill=d.lin([(0, (214, 188, 120)), (1, (176, 146, 84))]),
               stroke=(120, 96, 52), stroke_width=3))
    d.add(circle(cx, cy + 12, 6, fill=(110, 86, 50)))
    d.add(rect(cx - 2.5, cy + 14, 5, 14, 2, fill=(110, 86, 50)))
    # a dark, calm plaque so the caption reads against the mist
    d.add(rect(84, 210, 132, 32, 16, fill=(84, 76, 96), fill_opacity=0.9))
    d.add(text(150, 234, "尚未开放", 22, fill=(246, 242, 250)))
    return d


def plus_button():
    d = Doc(80, 80)
    green = (110, 170, 96)
    d.add(circle(40, 43, 34, fill=shade(green, 0.55)))
    d.add(circle(40, 39, 34, fill=d.rad([(0, shade(green, 1.45)), (0.7, green), (1, shade(green, 0.85))],
                                        cx=0.4, cy=0.3), stroke=outline(green), stroke_width=3))
    d.add(circle(40, 39, 27, fill="none", stroke="#ffffff", stroke_opacity=0.5, stroke_width=2))
    d.add(path("M40 22 V56 M23 39 H57", stroke=outline(green), stroke_width=13, stroke_linecap="round"))
    d.add(path("M40 22 V56 M23 39 H57", stroke=PAPER, stroke_width=8, stroke_linecap="round"))
    return d


def new_badge():
    """A bubble whose tail points down-left to the button's corner; flipped, it points down-right.

    It carries a "!" rather than a word, because the records button shows it mirrored.
    """
    d = Doc(70, 44)
    red = (222, 72, 58)
    d.add(path("M10 42 L14 30 L22 32Z", fill=red, stroke=outline(red), stroke_width=2, stroke_linejoin="round"))
    d.add(rect(6, 2, 60, 32, 16, fill=d.lin([(0, shade(red, 1.3)), (1, red)]), stroke=outline(red),
               stroke_width=2.5))
    d.add(path("M14 36 L15 30 L22 31", fill=red))
    d.add(sparkle(19, 18, 6, fill=(255, 236, 170)))
    d.add(sparkle(53, 18, 6, fill=(255, 236, 170)))
    d.add(text(36, 30, "!", 28, fill="#ffffff", stroke=outline(red), stroke_width=3))
    return d


# --- stage buttons (they touch the stage's right edge) ------------------------------------------

def edge_plaque(d, finish_colour):
    base = finish_colour
    d.add(path("M96 4 H22 Q4 4 4 22 V54 Q4 72 22 72 H96Z", fill=shade(base, 0.6), transform="translate(0 3)"))
    d.add(path("M96 4 H22 Q4 4 4 22 V54 Q4 72 22 72 H96Z", fill=d.lin([(0, shade(base, 1.3)), (1, base)]),
               stroke=outline(base), stroke_width=3))
    d.add(path("M96 11 H24 Q11 11 11 24 V52 Q11 65 24 65 H96", fill="none", stroke="#ffffff",
               stroke_opacity=0.3, stroke_width=1.5))


def gear(cx, cy, r, fill, line):
    pts = []
    for i in range(16):
        a = math.pi * 2 * i / 16
        rr = r if i % 2 == 0 else r * 0.78
        a2 = a + math.pi / 16 * (0.5 if i % 2 == 0 else -0.5)
        pts.append((cx + rr * math.cos(a - 0.12), cy + rr * math.sin(a - 0.12)))
        pts.append((cx + rr * math.cos(a + 0.12), cy + rr * math.sin(a + 0.12)))
    dpath = "M" + " L".join("%.1f %.1f" % p for p in pts) + "Z"
    return group([path(dpath, fill=fill, stroke=line, stroke_width=2, stroke_linejoin="round"),
                  circle(cx, cy, r * 0.36, fill=line)])


def stage_button(kind):
    d = Doc(96, 76)
    colour = {"setting": (110, 100, 150), "share": (80, 140, 170), "flower": (200, 110, 130)}[kind]
    edge_plaque(d, colour)
    line = outline(colour)
    cx, cy = 52, 27
    if kind == "setting":
        d.add(gear(cx, cy, 15, PAPER, line))
        label = "设置"
    elif kind == "share":
        d.add(rect(cx - 19, cy - 11, 38, 26, 6, fill=PAPER, stroke=line, stroke_width=2))
        d.add(rect(cx - 8, cy - 16, 16, 7, 2, fill=PAPER, stroke=line, stroke_width=2))
        d.add(circle(cx, cy + 2, 8.5, fill=colour, stroke=line, stroke_width=2))
        d.add(circle(cx, cy + 2, 4, fill=PAPER))
        label = "分享"
    else:
        for a in range(0, 360, 60):
            d.add(ellipse(cx, cy - 9, 7, 11, fill=(255, 226, 232), stroke=line, stroke_width=1.6,
                          transform="rotate(%d %d %d)" % (a, cx, cy)))
        d.add(circle(cx, cy, 6, fill=GOLD, stroke=outline(GOLD), stroke_width=1.5))
        label = "供花"
    # large enough to read on a phone, where the stage is drawn at about half size
    d.add(text(cx, 69, label, 22, fill=PAPER, stroke=line, stroke_width=4))
    return d


def movie_button(state):
    """Reward-video button. state: "ad" (idle), "ready" (a hand points at it), "off1"/"off2" (not ready)."""
    d = Doc(110, 110)
    dim = state.startswith("off")
    body = (150, 146, 150) if dim else (214, 96, 72)
    cx, cy = 55, 50
    if state == "ready":
        d.add(circle(cx, cy, 52, fill=d.rad([(0, (255, 230, 140), 0.9), (1, (255, 230, 140), 0)])))
    d.add(circle(cx, cy + 4, 40, fill=shade(body, 0.55)))
    d.add(circle(cx, cy, 40, fill=d.rad([(0, shade(body, 1.35)), (1, body)], cx=0.4, cy=0.3),
                 stroke=outline(body), stroke_width=3))
    d.add(circle(cx, cy, 33, fill="none", stroke=TRIM if not dim else (200, 200, 200), stroke_width=2))
    # the screen with a play mark
    d.add(rect(cx - 20, cy - 18, 40, 28, 5, fill=PAPER, stroke=outline(body), stroke_width=2))
    d.add(path("M%d %d L%d %d L%d %dZ" % (cx - 6, cy - 11, cx - 6, cy + 3, cx + 8, cy - 4), fill=outline(body)))
    d.add(text(cx, cy + 29, "视频", 15, fill=PAPER, stroke=outline(body), stroke_width=3))
    # the bonus ribbon
    d.add(rect(cx - 30, 92, 60, 16, 8, fill=GOLD if not dim else (196, 190, 186), stroke=outline(GOLD) if not dim
               else (130, 126, 124), stroke_width=2))
    d.add(text(cx, 105, "奖励", 13, fill=(110, 60, 20) if not dim else (90, 86, 84)))
    if state == "ready":
        d.add(group(hand(0, 0, 0), transform="translate(12 104) rotate(-40) scale(0.75)"))
        d.add(sparkle(94, 16, 9, fill=(255, 246, 200)))
        d.add(sparkle(14, 22, 6, fill=(255, 246, 200)))
    elif dim:
        d.add(path("M84 14 q8 -4 12 4" if state == "off1" else "M86 12 q10 0 10 10", fill="none",
                   stroke=(120, 116, 124), stroke_width=2.5, stroke_linecap="round"))
        d.add(text(92 if state == "off1" else 96, 40, "…", 22, fill=(90, 86, 96)))
    return d


def hand(x, y, angle):
    """A small pointing hand, fingertip at (0, 0) of its own frame before the turn."""
    skin = (255, 224, 196)
    line = (170, 110, 80)
    return group([
        rect(-6, -2, 12, 26, 6, fill=skin, stroke=line, stroke_width=2),
        rect(-12, 16, 30, 24, 9, fill=skin, stroke=line, stroke_width=2),
        path("M-6 22 h12", stroke=line, stroke_width=1.5),
        rect(-14, 36, 34, 10, 3, fill=(90, 130, 190), stroke=(60, 90, 140), stroke_width=2),
    ], transform="translate(%d %d) rotate(%d)" % (x, y - 46, angle))


def movie_bubble():
    """The "还有N分" bubble: plain paper, its tail pointing down to the button."""
    d = Doc(150, 70)
    d.add(path("M58 54 L66 68 L78 54Z", fill=PAPER, stroke=(190, 160, 130), stroke_width=2.5, stroke_linejoin="round"))
    d.add(rect(3, 3, 144, 52, 24, fill=PAPER, stroke=(190, 160, 130), stroke_width=2.5))
    d.add(path("M60 53 L66 62 L76 53Z", fill=PAPER))
    return d


flame(60, 80, (255, 150, 70), (255, 206, 110), (255, 248, 220)).save(out, "fire.png")
flame(80, 100, (255, 120, 150), (255, 200, 120), (255, 252, 230), sparkles=True).save(out, "fire_sp.png")
captions()
rising_soul()
cutin_board("离开期间积下的德", motif_souls).save(out, "popup01.png")
cutin_board("击退了盗墓者！", motif_victory).save(out, "popup02.png")
cutin_board("被盗墓者偷走了……", motif_sack).save(out, "popup03.png")
tab(False).save(out, "tab01.png")
tab(True).save(out, "tab01off.png")
backdrop().save(out, "tab02.jpg")
locked_cell().save(out, "base00.png")
plus_button().save(out, "plus.png")
new_badge().save(out, "new.png")
for kind in ("setting", "share", "flower"):
    stage_button(kind).save(out, "b_%s.png" % kind)
movie_button("ad").save(out, "movie_ad.png")
movie_button("ready").save(out, "movie_hand02.png")
movie_button("off1").save(out, "movie_hand_off01.png")
movie_button("off2").save(out, "movie_hand_off02.png")
movie_bubble().save(out, "fd_movie.png")


def movie_reward_picture():
    """The reward-video window's picture: a screen with a play mark and the gifts it brings."""
    d = Doc(400, 300)
    d.add(ellipse(200, 160, 190, 130, fill=d.rad([(0, (255, 240, 200), 0.95), (1, (255, 232, 190), 0)])))
    d.add(rect(90, 60, 220, 150, 18, fill=(92, 84, 140), stroke=outline((92, 84, 140)), stroke_width=4))
    d.add(rect(104, 74, 192, 122, 10, fill=d.lin([(0, (70, 60, 120)), (1, (40, 34, 80))])))
    d.add(group(stars(192, 122, 12, 4), transform="translate(104 74)"))
    d.add(circle(200, 135, 34, fill=(214, 96, 72), stroke=PAPER, stroke_width=4))
    d.add(path("M190 118 L190 152 L218 135Z", fill=PAPER))
    d.add(path("M150 210 L130 236 M250 210 L270 236", stroke=outline((92, 84, 140)), stroke_width=6,
               stroke_linecap="round"))
    # gifts: a sotoba slat, a fever fruit and a coin
    d.add(path("M50 250 V150 L62 136 L74 150 V250Z", fill=(236, 214, 172), stroke=(150, 120, 90), stroke_width=2.5))
    d.add(circle(340, 226, 24, fill=(255, 176, 150), stroke=(180, 100, 80), stroke_width=2.5))
    d.add(path("M340 202 q10 -12 22 -8 q-6 12 -22 8Z", fill=(110, 160, 100), stroke=(70, 110, 60), stroke_width=1.5))
    d.add(circle(300, 252, 18, fill=GOLD, stroke=outline(GOLD), stroke_width=2))
    d.add(text(300, 259, "德", 18, fill=shade(GOLD, 0.5)))
    for x, y, r in ((60, 90, 10), (350, 80, 12), (110, 250, 7), (370, 150, 7)):
        d.add(sparkle(x, y, r, fill=GOLD))
    return d


movie_reward_picture().save(out, "popup_movie.png")
