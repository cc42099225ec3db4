"""The share window's pictures: the three share buttons and the band laid over the bottom of a
shared screenshot (it hides the footer and carries the game's name)."""
import sys

from picart.svg import (Doc, PAPER, GOLD, NIGHT, shade, outline, rect, circle, path, group, text)
from picart.parts import FINISH, plaque, plaque_text, caption, sparkle
from picart.scenery import stars, hills, tablet, lantern, soul_shape, area_colour

out = sys.argv[1]
TRIM = (222, 178, 96)

# Each service keeps its own well-known colour, on the same plaque as every other button.
FINISH.setdefault("twitter", ((84, 160, 214), PAPER))
FINISH.setdefault("facebook", ((72, 98, 160), PAPER))
FINISH.setdefault("line", ((76, 176, 92), PAPER))


def bird(cx, cy, line):
    """A small round songbird, the Twitter sign drawn in the game's soft style."""
    return group([
        path("M-15 4 C-15 -8 -6 -14 4 -12 C8 -17 14 -17 17 -14 L22 -16 L19 -10 C20 4 10 14 -4 14 "
             "C-10 14 -15 10 -17 6 C-11 8 -6 7 -4 5 C-10 4 -14 1 -15 4Z",
             fill=PAPER, stroke=line, stroke_width=2, stroke_linejoin="round"),
        path("M-8 2 C-4 6 2 6 6 2", fill="none", stroke=line, stroke_width=1.6, stroke_linecap="round"),
        circle(9, -8, 1.8, fill=line),
    ], transform="translate(%d %d)" % (cx, cy))


def f_tile(cx, cy, colour, line):
    """Facebook's rounded tile with its "f"."""
    return group([
        rect(-16, -16, 32, 32, 8, fill=PAPER, stroke=line, stroke_width=2),
        path("M3 16 V2 H8 L9 -3 H3 V-6 C3 -8 4 -9 6 -9 H9 V-13 H5 C0 -13 -2 -10 -2 -6 V-3 H-6 V2 H-2 V16Z",
             fill=colour),
    ], transform="translate(%d %d)" % (cx, cy))


def line_bubble(cx, cy, colour, line):
    """LINE's speech bubble with its name in it."""
    return group([
        path("M-20 -2 C-20 -12 -10 -17 0 -17 C10 -17 20 -12 20 -2 C20 8 10 12 0 12 L-2 12 L-9 18 L-7 11 "
             "C-15 9 -20 4 -20 -2Z", fill=PAPER, stroke=line, stroke_width=2, stroke_linejoin="round"),
        text(0, 2, "LINE", 10.5, fill=colour, weight="bold"),
    ], transform="translate(%d %d)" % (cx, cy))


def share_button(finish, label, icon):
    d = Doc(220, 90)
    colour = FINISH[finish][0]
    d.add(plaque(d, 2, 2, 216, 84, finish))
    line = outline(colour)
    d.add(icon(48, 40, colour, line))
    d.add(plaque_text(134, 40, label, 32, finish))
    return d


def footer_band():
    """640 x 284: covers the footer and the area tab in a 640-wide shot (everything under the stage)."""
    W, H = 640, 284
    d = Doc(W, H)
    d.add(path("M0 40 C90 14 190 30 320 22 C450 14 550 30 640 40 V284 H0Z",
               fill=d.lin([(0, (70, 48, 104)), (0.45, (46, 34, 82)), (1, NIGHT)])))
    d.add(path("M0 40 C90 14 190 30 320 22 C450 14 550 30 640 40", fill="none", stroke=TRIM, stroke_width=3))
    d.add(path("M0 48 C90 22 190 38 320 30 C450 22 550 38 640 48", fill="none", stroke=TRIM,
               stroke_opacity=0.4, stroke_width=1.5))
    d.add(stars(W, 150, 26, 4))
    # a quiet graveyard along the bottom
    d.add(hills(W, 236, 14, 6, (34, 26, 62), n=4))
    for x, h in ((40, 40), (92, 30), (560, 44), (606, 32)):
        d.add(tablet(x, 244, 24, h, (74, 62, 108), (52, 42, 84)))
    d.add(lantern(d, 146, 196, 0.9))
    d.add(lantern(d, 496, 196, 0.9))
    d.add(soul_shape(d, 88, 126, 16, area_colour(3), glow=True))
    d.add(soul_shape(d, 556, 118, 18, area_colour(8), glow=True))
    # the game's name, and an invitation under it
    d.add(caption(320, 128, "在这里建坟墓吧", 58, fill=PAPER, stroke=(40, 28, 70), sw=10))
    d.add(text(320, 170, "T O M B V A L E", 20, fill=TRIM))
    d.add(rect(178, 190, 284, 44, 22, fill=shade(GOLD, 0.9), stroke=outline(GOLD), stroke_width=2.5))
    d.add(text(320, 220, "一起来积德吧", 26, fill=(96, 60, 20)))
    for x, y, r in ((200, 70, 9), (446, 60, 7), (168, 150, 6), (478, 146, 8)):
        d.add(sparkle(x, y, r, fill=TRIM))
    return d


share_button("twitter", "推特", lambda x, y, c, l: bird(x, y, l)).save(out, "b_share01.png")
share_button("facebook", "脸书", f_tile).save(out, "b_share02.png")
share_button("line", "LINE", line_bubble).save(out, "b_share03.png")
footer_band().save(out, "footer_ad_bg.png")
