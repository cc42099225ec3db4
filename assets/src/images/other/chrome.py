"""The play screen's frame: header bar, footer board, wooden fish and the footer buttons."""
import math
import sys

from picart.svg import (Doc, PAPER, INK, GOLD, NIGHT, VIOLET, WOOD, DARK_WOOD, MOON, shade, outline, mix, rect,
                        circle, ellipse, path, group, text)
from picart.parts import plaque, plaque_text, sparkle, caption, FINISH, finish_line

out = sys.argv[1]
TRIM = (222, 178, 96)
LACQUER = (178, 76, 48)


def header():
    """Night band with a wooden beam; the right side stays dark under the cream digits."""
    d = Doc(640, 100)
    d.add(rect(0, 0, 640, 100, fill=d.lin([(0, shade(NIGHT, 0.8)), (1, VIOLET)])))
    # stars and gold auspicious clouds on the left (the stage below has its own moon)
    for x, y, r in ((118, 22, 2.2), (160, 62, 1.6), (205, 24, 2.4), (258, 70, 1.4), (290, 18, 1.8),
                    (140, 80, 1.2), (232, 46, 1.1)):
        d.add(circle(x, y, r, fill=MOON, fill_opacity=0.8))
    d.add(sparkle(186, 56, 7, fill=MOON, opacity=0.75))
    for cx, cy, s in ((140, 44, 1.0), (250, 50, 0.8)):
        d.add(group(auspicious_cloud(), transform="translate(%d %d) scale(%.2f)" % (cx, cy, s)))
    # the points panel, darker, behind the labels (right-aligned at 625)
    d.add(rect(318, 8, 316, 78, 14, fill=shade(NIGHT, 0.6), fill_opacity=0.85, stroke=TRIM,
               stroke_opacity=0.55, stroke_width=1.5))
    d.add(path("M330 54 H622", stroke=TRIM, stroke_opacity=0.35, stroke_width=1))
    # the beam along the bottom
    d.add(rect(0, 91, 640, 9, fill=d.lin([(0, shade(WOOD, 1.1)), (1, DARK_WOOD)])))
    d.add(rect(0, 89, 640, 2.5, fill=TRIM))
    for x in range(20, 640, 80):
        d.add(circle(x, 95.5, 2, fill=TRIM, fill_opacity=0.8))
    return d


def _spiral(cx, cy, r, turns, direction, start):
    """Points of a spiral from its centre out to radius r."""
    pts = []
    steps = int(turns * 28)
    for i in range(steps + 1):
        t = i / float(steps)
        a = start + direction * t * turns * 2 * math.pi
        pts.append((cx + r * t * math.cos(a), cy + r * t * math.sin(a)))
    return pts


def auspicious_cloud():
    """A curling cloud in gold line, centred on (0, 0), about 100 x 40: two spirals on a tail."""
    left = _spiral(-20, -6, 16, 1.25, -1, math.pi * 0.5)
    right = _spiral(18, -2, 12, 1.25, 1, math.pi * 0.5)
    d = "M" + " L".join("%.1f %.1f" % p for p in left)
    d += " Q-20 16 0 14 Q20 14 %.1f %.1f" % right[-1]
    d += " L" + " L".join("%.1f %.1f" % p for p in reversed(right))
    tail = "M-4 14 Q30 20 52 10 Q40 8 34 12"
    return [path(d, fill="none", stroke=TRIM, stroke_width=2.8, stroke_linecap="round", stroke_linejoin="round",
                 stroke_opacity=0.9),
            path(tail, fill="none", stroke=TRIM, stroke_width=2.4, stroke_linecap="round", stroke_opacity=0.7),
            path("M-40 14 Q-54 16 -60 8", fill="none", stroke=TRIM, stroke_width=2.2, stroke_linecap="round",
                 stroke_opacity=0.6)]


def footer():
    """Wooden altar board under the fish; opaque, top edge at its top."""
    d = Doc(640, 125)
    board = (120, 74, 44)
    d.add(rect(0, 10, 640, 115, fill=d.lin([(0, shade(board, 1.12)), (1, shade(board, 0.7))])))
    # grain
    for i, y in enumerate((34, 52, 71, 92, 110)):
        d.add(path("M0 %d C160 %d 320 %d 480 %d S620 %d 640 %d" % (y, y - 4 + i, y + 5, y - 2, y + 3, y),
                   fill="none", stroke=shade(board, 0.78), stroke_width=2, stroke_opacity=0.55))
    # the top rail, rounded
    d.add(rect(0, 0, 640, 18, fill=d.lin([(0, shade(WOOD, 1.35)), (1, WOOD)])))
    d.add(rect(0, 16, 640, 3, fill=outline(WOOD)))
    d.add(rect(0, 3, 640, 2, fill="#ffffff", fill_opacity=0.25))
    # carved lotus medallions between the buttons
    for cx in (14, 626):
        d.add(circle(cx, 70, 8, fill=shade(board, 0.8), stroke=TRIM, stroke_opacity=0.6, stroke_width=1.5))
    d.add(rect(0, 121, 640, 4, fill=shade(board, 0.5)))
    return d


def fish(struck):
    """The wooden fish on its cushion; the struck frame squashes it and swings the striker down."""
    d = Doc(220, 220)
    # cushion
    cush = (176, 58, 64)
    d.add(ellipse(110, 200, 96, 16, fill=shade(cush, 0.55)))
    d.add(path("M18 192 Q110 168 202 192 Q206 204 196 208 Q110 222 24 208 Q14 204 18 192Z",
               fill=d.lin([(0, shade(cush, 1.2)), (1, cush)]), stroke=outline(cush), stroke_width=2.5))
    for x in (26, 194):
        d.add(path("M%d 206 l-4 12 M%d 206 l4 12" % (x, x), stroke=TRIM, stroke_width=3, stroke_linecap="round"))
    # body: a flattened round block
    sy = 0.93 if struck else 1.0
    cy = 128 + (6 if struck else 0)
    body = d.rad([(0, (232, 150, 92)), (0.55, LACQUER), (1, shade(LACQUER, 0.62))], cx=0.4, cy=0.35, r=0.7)
    g = []
    g.append(ellipse(110, 0, 86, 70, fill=body, stroke=outline(LACQUER), stroke_width=3))
    # the slot mouth and its lips
    g.append(path("M34 6 Q110 34 186 6", fill="none", stroke=shade(LACQUER, 0.35), stroke_width=9,
                  stroke_linecap="round"))
    g.append(path("M38 0 Q110 27 182 0", fill="none", stroke=shade(LACQUER, 1.35), stroke_width=2.5,
                  stroke_linecap="round", stroke_opacity=0.8))
    # carved fish eyes and scales
    for ex in (64, 156):
        g.append(circle(ex, -22, 10, fill=shade(LACQUER, 0.75), stroke=shade(LACQUER, 0.5), stroke_width=2))
        g.append(circle(ex, -22, 4.5, fill=(60, 30, 24)))
        g.append(circle(ex - 2, -24, 1.6, fill="#ffffff", fill_opacity=0.8))
    for i in range(5):
        x = 76 + i * 17
        g.append(path("M%d -44 q8.5 9 17 0" % x, fill="none", stroke=shade(LACQUER, 0.7), stroke_width=2.2))
    for i in range(4):
        x = 84 + i * 17
        g.append(path("M%d -52 q8.5 8 17 0" % x, fill="none", stroke=shade(LACQUER, 0.7), stroke_width=2.2))
    # sheen
    g.append(ellipse(84, -42, 30, 14, fill="#ffffff", fill_opacity=0.28, transform="rotate(-18 84 -42)"))
    d.add(group(g, transform="translate(0 %.1f) scale(1 %.2f)" % (cy, sy)))
    # the striker: a stick with a padded head
    if struck:
        d.add(group([path("M206 16 L132 66", stroke=(120, 80, 50), stroke_width=7, stroke_linecap="round"),
                     circle(128, 69, 13, fill=(240, 222, 196), stroke=(150, 120, 100), stroke_width=2.5)]))
        for a in (-150, -115, -80, -45):
            r = math.radians(a)
            x1, y1 = 110 + 26 * math.cos(r), 60 + 26 * math.sin(r)
            x2, y2 = 110 + 44 * math.cos(r), 60 + 44 * math.sin(r)
            d.add(path("M%.1f %.1f L%.1f %.1f" % (x1, y1, x2, y2), stroke=GOLD, stroke_width=5,
                       stroke_linecap="round"))
    else:
        d.add(group([path("M212 150 L176 30", stroke=(120, 80, 50), stroke_width=7, stroke_linecap="round"),
                     circle(174, 24, 13, fill=(240, 222, 196), stroke=(150, 120, 100), stroke_width=2.5)]))
    return d


def grave_button():
    """The middle button on the shop and records screens: back to the grave."""
    d = Doc(220, 200)
    stone = (168, 170, 178)
    d.add(ellipse(110, 186, 84, 12, fill=(60, 40, 30), fill_opacity=0.35))
    d.add(rect(40, 150, 140, 34, 8, fill=shade(stone, 0.85), stroke=outline(stone), stroke_width=3))
    d.add(path("M60 154 V52 Q60 12 110 12 Q160 12 160 52 V154Z", fill=d.lin([(0, shade(stone, 1.25)), (1, stone)],
               x2=1, y2=0), stroke=outline(stone), stroke_width=3))
    d.add(rect(82, 40, 56, 98, 6, fill=shade(stone, 1.35), stroke=shade(stone, 0.8), stroke_width=2))
    d.add(text(110, 78, "灵", 30, fill=(70, 70, 80)))
    d.add(text(110, 122, "墓", 30, fill=(70, 70, 80)))
    d.add(ellipse(86, 34, 14, 8, fill="#ffffff", fill_opacity=0.35))
    # plaque with the label
    d.add(plaque(d, 14, 148, 192, 50, "wood", r=16, lip=4))
    d.add(plaque_text(110, 170, "回到墓园", 26, "wood"))
    return d


def scroll_icon(cx, cy, dim):
    paper = (244, 230, 200) if not dim else (200, 196, 190)
    return group([rect(cx - 20, cy - 16, 40, 32, 3, fill=paper, stroke=(140, 110, 80), stroke_width=2),
                  rect(cx - 25, cy - 20, 8, 40, 4, fill=(150, 80, 60), stroke=(90, 50, 40), stroke_width=1.5),
                  rect(cx + 17, cy - 20, 8, 40, 4, fill=(150, 80, 60), stroke=(90, 50, 40), stroke_width=1.5),
                  path("M%d %d h22 M%d %d h22 M%d %d h16" % (cx - 11, cy - 7, cx - 11, cy, cx - 11, cy + 7),
                       stroke=(150, 120, 100), stroke_width=2)])


def lotus_icon(cx, cy, dim):
    petal = (240, 150, 170) if not dim else (196, 186, 188)
    line = outline(petal)
    g = []
    for a in (-50, 50, -25, 25, 0):
        g.append(path("M0 0 C-10 -8 -8 -26 0 -32 C8 -26 10 -8 0 0Z", fill=shade(petal, 1.15 if a == 0 else 1.0),
                      stroke=line, stroke_width=1.8, transform="translate(%d %d) rotate(%d)" % (cx, cy + 14, a)))
    g.append(ellipse(cx, cy + 15, 18, 5, fill=(120, 170, 110) if not dim else (170, 170, 170), stroke=line,
                     stroke_width=1.5))
    return group(g)


def side_button(label, icon, on):
    """Shop (exercises) and records (sutra) buttons; "_on" is the pressed-in, current or disabled look."""
    d = Doc(184, 100)
    finish = "grey" if on else "wood"
    top = 6 if on else 2
    d.add(plaque(d, 4, top, 176, 92 - top + 2, finish, r=20, lip=2 if on else 6))
    d.add(icon(44, 46 + (3 if on else 0), on))
    base, ink = FINISH[finish][:2]
    d.add(text(118, 60 + (3 if on else 0), label, 32, fill=ink, stroke=finish_line(finish), stroke_width=5))
    return d


header().save(out, "header.png")
footer().save(out, "footer.png")
fish(False).save(out, "b_mokugyo01.png")
fish(True).save(out, "b_mokugyo02.png")
grave_button().save(out, "b_haka.png")
for on in (False, True):
    suffix = "_on" if on else ""
    side_button("勤行", lotus_icon, on).save(out, "b_exercises%s.png" % suffix)
    side_button("经书", scroll_icon, on).save(out, "b_sutra%s.png" % suffix)
