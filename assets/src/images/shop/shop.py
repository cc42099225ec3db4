"""The shop's sheet: section titles, item icons, the unknown icon, the grave lock, the stamps
every area shares (not reachable, locked), the shop's buttons and the review picture."""
import sys

from picart.svg import Doc, PAPER, INK, GOLD, shade, outline, rect, circle, ellipse, path, group, text
from picart.parts import button, caption, sparkle, embed, page_title
from picart.scenery import soul_shape
from picart.stamps import write_shop_stamps, _padlock
from stageart import offerings
from stageart.keeper import Pose, frame as keeper_frame
from svgkit import SHADOW, LANTERN

out = sys.argv[1]
TRIM = (222, 178, 96)

# --- section titles, 440 x 56: a lacquered band on the page's paper ------------------------

def section_title(label):
    d = page_title(Doc(440, 56), label, (150, 70, 52))
    for x in (64, 376):
        d.add(circle(x, 26, 3, fill=TRIM))
    return d


for name, label in (("title_item.png", "我的供品"), ("title_rankup.png", "坟墓升级"), ("title_lvup.png", "地区等级")):
    section_title(label).save(out, name)


# --- icons, 135 x 135: the same night tile as the grave icons -------------------------------

def tile(d):
    d.add(rect(0, 0, 135, 135, 10, fill=SHADOW))
    d.add(circle(67.5, 80, 66, fill=d.rad([(0, LANTERN, 0.55), (0.6, LANTERN, 0.15), (1, LANTERN, 0)])))
    d.add(ellipse(67.5, 118, 46, 7, fill=(20, 14, 40), fill_opacity=0.5))


def frame_line(d):
    d.add(rect(2, 2, 131, 131, 8, fill="none", stroke=shade(INK, 0.9), stroke_width=4))


def item_icon(drawing, scale, bottom=120, parts=None):
    d = Doc(135, 135)
    tile(d)
    for crop_x, crop_w, cx in parts or [(None, None, 67.5)]:
        d.add(embed(drawing.svg(), cx, bottom, scale, crop_x, crop_w))
    for x, y, r in ((20, 22, 5), (114, 30, 6)):
        d.add(sparkle(x, y, r, fill=TRIM))
    frame_line(d)
    return d


item_icon(offerings.incense(1), 0.95).save(out, "icon_senkou.png")
item_icon(offerings.candles(1), 1.05, parts=[(14, 74, 44), (214, 74, 91)]).save(out, "icon_rousoku.png")
item_icon(offerings.fruits(), 0.36, bottom=112).save(out, "icon_fruits.png")
item_icon(offerings.sotoba(), 0.34, parts=[(0, 84, 50), (356, 84, 85)]).save(out, "icon_sotoba.png")


def unknown_icon():
    """Not known yet: a soul's outline in the dark with a question mark (items and graves)."""
    d = Doc(135, 135)
    tile(d)
    d.add(group(soul_shape(d, 62, 58, 30, (120, 110, 160), eyes=False), opacity=0.45))
    d.add(caption(64, 84, "？", 50, fill=(236, 228, 250), stroke=(70, 56, 110), sw=5))
    frame_line(d)
    return d


unknown_icon().save(out, "unknown_icon.jpg")


def grave_lock():
    """Over the next grave's icon while the wooden fish has not been tapped often enough."""
    d = Doc(135, 135)
    d.add(rect(4, 4, 127, 127, 8, fill=SHADOW, fill_opacity=0.35))
    d.add(circle(67.5, 70, 34, fill=PAPER, fill_opacity=0.8, stroke=shade(PAPER, 0.7), stroke_width=2))
    d.add(_padlock(67.5, 70, 34))
    return d


grave_lock().save(out, "grave_icon_lock.png")
write_shop_stamps(out)

# --- buttons: wide 280 x 90 (the plain *03 pictures take the buttons' place), paired 200 x 90

WIDE = {
    "b_extend01.png": ("升级坟墓", "lacquer"),
    "b_extend03.png": ("使用中", "paper"),
    "b_change01.png": ("换成这座", "wood"),
    "b_purification01.png": ("提升等级", "lacquer"),
    "b_purification03.png": ("已提升", "paper"),
}
for name, (label, finish) in WIDE.items():
    button(Doc(280, 90), 280, 90, label, finish, size=34).save(out, name)
button(Doc(200, 90), 200, 90, "去评价", "lacquer", size=34).save(out, "mini_button.png")


def review_picture():
    """400 x 280: the keeper waving beside five gold stars, on a soft paper glow. The window lays
    the speech balloon over the top 80 points, so everything that matters sits below them."""
    import math
    d = Doc(400, 280)
    d.add(ellipse(200, 180, 190, 100, fill=d.rad([(0, (255, 240, 200), 0.95), (0.7, (255, 232, 190), 0.5),
                                                  (1, (255, 232, 190), 0)])))
    d.add(ellipse(130, 268, 62, 9, fill=(150, 110, 80), fill_opacity=0.25))
    keeper = keeper_frame(180, 230, Pose(front=True, arms="wave", eyes="happy", mouth="open", tail=1), 1.45, 92, 226)
    d.add(embed(keeper.svg(), 130, 270, 0.82))
    for x, y in ((252, 150), (292, 124), (332, 150), (272, 196), (312, 196)):
        r = 20
        pts = []
        for j in range(10):
            a = -math.pi / 2 + j * math.pi / 5
            rr = r if j % 2 == 0 else r * 0.45
            pts.append("%.1f %.1f" % (x + rr * math.cos(a), y + rr * math.sin(a)))
        d.add(path("M" + " L".join(pts) + "Z", fill=d.lin([(0, shade(GOLD, 1.3)), (1, GOLD)]),
                   stroke=outline(GOLD), stroke_width=2.5, stroke_linejoin="round"))
    for x, y, r in ((236, 100, 7), (360, 108, 6), (366, 226, 7)):
        d.add(sparkle(x, y, r, fill=TRIM))
    return d


review_picture().save(out, "popup_review.png")
