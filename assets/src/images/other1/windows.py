"""Window pieces: the paper frame, close button, rule, virtue coin, titles and wide buttons."""
import sys

from picart.svg import Doc, PAPER, INK, GOLD, HEADING, NOTE_GOLD, shade, outline, rect, circle, path, group, text
from picart.parts import button, plaque, caption, sparkle, embed

out = sys.argv[1]

# Wide buttons, 280 x 90 (the plain *03 variants share the size).
WIDE = {
    "b_ok.png": ("确定", "wood"),
    "b_detail.png": ("查看详情", "wood"),
    "b_believer01.png": ("招募信徒", "lacquer"),
    "b_training01.png": ("增加信徒", "wood"),
    "b_offer01.png": ("供奉", "wood"),
    "b_offer02.png": ("供奉", "grey"),
    "b_enter01.png": ("确定", "wood"),
}
for name, (label, finish) in WIDE.items():
    button(Doc(280, 90), 280, 90, label, finish, size=34).save(out, name)

# Paired buttons, 200 x 90.
PAIR = {
    "b_cansel.png": ("取消", "paper"),
    "b_watch.png": ("观看", "lacquer"),
    "b_offer03.png": ("供奉", "wood"),
}
for name, (label, finish) in PAIR.items():
    button(Doc(200, 90), 200, 90, label, finish, size=34).save(out, name)

# The area window's three buy buttons, 170 x 80: one follower, ten, as many as the virtue pays for.
BUY = {
    "b_buy01.png": ("+1位", "wood"),
    "b_buy10.png": ("+10位", "wood"),
    "b_buymax.png": ("最多", "lacquer"),
}
for name, (label, finish) in BUY.items():
    button(Doc(170, 80), 170, 80, label, finish, size=32).save(out, name)

RIM = (150, 70, 52)        # lacquered rim
RIM_LINE = outline(RIM)
TRIM = (222, 178, 96)      # gold line inside the rim


def window_frame():
    """Nine-slice window, corners 60: plain colours along the edges so that they stretch cleanly."""
    d = Doc(180, 180)
    d.add(rect(4, 6, 172, 172, 30, fill=(90, 60, 50), fill_opacity=0.25))           # soft drop
    d.add(rect(2, 2, 176, 174, 30, fill=RIM, stroke=RIM_LINE, stroke_width=3))
    d.add(rect(6, 5, 168, 4, 2, fill="#ffffff", fill_opacity=0.18))
    d.add(rect(12, 12, 156, 152, 20, fill="none", stroke=TRIM, stroke_width=2.5))
    d.add(rect(16, 16, 148, 144, 17, fill=PAPER, stroke=shade(PAPER, 0.82), stroke_width=2))
    # cloud scrolls in the four corners, inside the 60-point corner squares
    for cx, cy, sx, sy in ((30, 30, 1, 1), (150, 30, -1, 1), (30, 146, 1, -1), (150, 146, -1, -1)):
        d.add(path("M0 12 C0 4 6 0 12 0 C18 0 22 5 20 10 C18 14 12 13 12 9" , fill="none", stroke=TRIM,
                   stroke_width=2.5, stroke_linecap="round",
                   transform="translate(%d %d) scale(%d %d)" % (cx - 7 * sx, cy - 7 * sy, sx, sy)))
    return d


def close_button():
    d = Doc(70, 70)
    d.add(circle(35, 37, 31, fill=shade(RIM, 0.65)))
    d.add(circle(35, 34, 31, fill=d.lin([(0, shade(RIM, 1.3)), (1, RIM)]), stroke=RIM_LINE, stroke_width=3))
    d.add(circle(35, 34, 24, fill="none", stroke=TRIM, stroke_width=2))
    d.add(path("M24 23 L46 45 M46 23 L24 45", stroke=RIM_LINE, stroke_width=11, stroke_linecap="round"))
    d.add(path("M24 23 L46 45 M46 23 L24 45", stroke=PAPER, stroke_width=6.5, stroke_linecap="round"))
    return d


def rule():
    """The rule under a window title: a brush stroke low in the picture (rows 16-22)."""
    d = Doc(450, 24)
    ink = shade(PAPER, 0.78)
    d.add(path("M4 19 Q100 16.5 215 18 L225 15 L235 18 Q350 16.5 446 19 Q350 21.5 235 20.5 L225 23 L215 20.5"
               " Q100 21.5 4 19Z", fill=ink))
    d.add(circle(225, 19, 2, fill=TRIM))
    return d


def virtue_coin():
    d = Doc(40, 40)
    d.add(circle(20, 21, 18, fill=shade(GOLD, 0.6)))
    d.add(circle(20, 19.5, 18, fill=d.rad([(0, shade(GOLD, 1.4)), (1, GOLD)], cx=0.35, cy=0.3, r=0.8),
                 stroke=outline(GOLD), stroke_width=2))
    d.add(circle(20, 19.5, 13.5, fill="none", stroke=shade(GOLD, 0.78), stroke_width=1.5))
    d.add(text(20, 27, "德", 19, fill=shade(GOLD, 0.5)))
    return d


def title(label):
    """Window title: a ribbon lettered in the top 50 points; the lower half stays clear."""
    d = Doc(420, 100)
    band = (176, 84, 62)
    d.add(path("M30 10 L0 10 L14 28 L0 46 L40 46 Z", fill=shade(band, 0.7), stroke=outline(band), stroke_width=2))
    d.add(path("M390 10 L420 10 L406 28 L420 46 L380 46 Z", fill=shade(band, 0.7), stroke=outline(band),
               stroke_width=2))
    d.add(rect(28, 2, 364, 48, 10, fill=d.lin([(0, shade(band, 1.25)), (1, band)]), stroke=outline(band),
               stroke_width=3))
    d.add(rect(36, 8, 348, 36, 6, fill="none", stroke=TRIM, stroke_width=1.5))
    d.add(caption(210, 38, label, 32, fill=PAPER, stroke=outline(band), sw=5))
    for x in (62, 358):
        d.add(sparkle(x, 26, 8, fill=TRIM))
    return d


def name_field():
    """Edit-box field, 10-point borders around a stretchable middle."""
    d = Doc(80, 80)
    d.add(rect(1.5, 1.5, 77, 77, 9, fill=(255, 252, 244), stroke=(196, 168, 136), stroke_width=3))
    d.add(rect(5, 5, 70, 3, 1.5, fill=(220, 200, 176)))
    return d


window_frame().save(out, "window_waku.png")
close_button().save(out, "return.png")
rule().save(out, "line.png")
virtue_coin().save(out, "emoji.png")
name_field().save(out, "name_window.png")
for key, label in (("bonus", "今日入土奖励"), ("present", "礼物"), ("success", "成功"), ("fruits", "狂热果实"),
                   ("sotoba", "卒塔婆")):
    title(label).save(out, "title_%s.png" % key)


# Large item pictures of the login bonus and item windows (400 x 260): the offering drawn for the
# grave's ledge, shown larger on a soft paper glow.
def item_picture(drawing, scale, dy=0, parts=None):
    """parts: [(crop x, crop width, centre x)] to show pieces of a wide drawing closer together."""
    d = Doc(400, 260)
    d.add(ellipse(200, 140, 190, 118, fill=d.rad([(0, (255, 240, 200), 0.95), (0.7, (255, 232, 190), 0.5),
                                                  (1, (255, 232, 190), 0)])))
    for x, y, r in ((70, 60, 10), (330, 80, 12), (96, 200, 7), (312, 196, 8)):
        d.add(sparkle(x, y, r, fill=TRIM))
    d.add(ellipse(200, 236, 120, 12, fill=(150, 110, 80), fill_opacity=0.25))
    for crop_x, crop_w, cx in parts or [(None, None, 200)]:
        d.add(embed(drawing.svg(), cx, 240 + dy, scale, crop_x, crop_w))
    return d


from stageart import offerings  # noqa: E402  (the offerings as the stage shows them)
from picart.svg import ellipse  # noqa: E402

item_picture(offerings.incense(1), 1.7).save(out, "bonus_senkou.png")
item_picture(offerings.candles(1), 1.9, parts=[(0, 100, 150), (200, 100, 250)]).save(out, "bonus_rousoku.png")
item_picture(offerings.fruits(), 1.05).save(out, "bonus_fruits.png")
item_picture(offerings.sotoba(), 0.62).save(out, "bonus_sotoba.png")
for key, label in (("senkou", "护墓线香"), ("rousoku", "守夜蜡烛")):
    title(label).save(out, "title_%s.png" % key)


def speech_box():
    """The talk box: 620 x 200 of paper with a rim. A face (180 wide) stands over its left end and
    the speaker's name sits above the rule; three lines of text begin 66 below the top."""
    d = Doc(620, 200)
    d.add(rect(3, 6, 614, 193, 26, fill=(70, 50, 40), fill_opacity=0.25))
    d.add(rect(2, 2, 616, 192, 26, fill=RIM, stroke=RIM_LINE, stroke_width=3))
    d.add(rect(10, 10, 600, 176, 19, fill="none", stroke=TRIM, stroke_width=2))
    d.add(rect(14, 14, 592, 168, 16, fill=d.lin([(0, (255, 250, 240)), (1, PAPER)])))
    d.add(path("M190 56 H590", stroke=shade(PAPER, 0.8), stroke_width=2))
    d.add(circle(590, 56, 3, fill=TRIM))
    # The bottom-right corner stays plain paper: the game blinks its own ">>" there.
    return d


def choice_button():
    """Story choice: 480 x 120; the 44-point caption is centred 8 above the middle."""
    d = Doc(480, 120)
    d.add(plaque(d, 4, 4, 472, 112, "paper", r=30, lip=8))
    for x in (40, 440):
        d.add(sparkle(x, 52, 10, fill=TRIM))
    return d


def balloon():
    """A speech balloon, 470 x 130, its tail pointing down to the picture below it."""
    d = Doc(470, 130)
    edge = (200, 170, 140)
    d.add(path("M214 104 L236 128 L252 104Z", fill="#fffdf8", stroke=edge, stroke_width=3, stroke_linejoin="round"))
    d.add(rect(3, 3, 464, 104, 40, fill="#fffdf8", stroke=edge, stroke_width=3))
    d.add(path("M216 102 L236 122 L250 102Z", fill="#fffdf8"))
    return d


def done_seal():
    """The "done" seal: an ink brush circle around 完, shown half transparent over a window."""
    d = Doc(400, 400)
    ink = (40, 32, 36)
    # a brush ring: thick, drawn with a broken end
    d.add(path("M200 40 C300 40 360 110 360 200 C360 300 290 362 196 360 C110 358 44 296 44 204 "
               "C44 130 90 70 170 48", fill="none", stroke=ink, stroke_width=34, stroke_linecap="round",
               stroke_opacity=0.92))
    d.add(path("M176 46 C150 54 128 64 110 78", fill="none", stroke=ink, stroke_width=14, stroke_linecap="round",
               stroke_opacity=0.7))
    for x, y, r in ((350, 92, 9), (372, 120, 5), (60, 330, 7), (40, 300, 4)):
        d.add(circle(x, y, r, fill=ink, fill_opacity=0.85))
    d.add(text(200, 262, "完", 190, fill=ink, fill_opacity=0.92))
    return d


speech_box().save(out, "serif_base.png")
choice_button().save(out, "b_choices.png")
balloon().save(out, "fukidashi01.png")
done_seal().save(out, "sumi.png")
