"""The follower of each area: one small believer in the area's colour, drawn in a 140 x 170 box.

Poses: "stand" (hands joined in prayer), "walk" (two frames), "burst" (joy, two frames) and
"ghost" (the same follower, translucent, floating on a tail, with a halo). The follower grows
richer with the area level: a gold sash from level 2, a gold collar and charm from level 3.
"""
from .svg import PAPER, GOLD, shade, outline, mix, rect, circle, ellipse, path, group
from .scenery import area_colour

SKIN = (255, 230, 208)
SKIN_LINE = (196, 140, 110)
HAIR = (78, 56, 50)
TRIM = (222, 178, 96)


def _robe(colour, hem_y, wide, ghost):
    line = outline(colour)
    if ghost:
        # the robe trails off into a wavy tail instead of legs
        return path("M50 96 Q40 118 42 134 Q46 146 60 144 Q70 156 86 150 Q100 160 116 150 Q100 148 98 134 "
                    "Q96 112 90 96Z", fill=colour, stroke=line, stroke_width=2.5, stroke_linejoin="round")
    half = 33 if wide else 30
    return path("M50 96 Q44 124 %d %d Q70 %d %d %d Q96 124 90 96Z" % (
        70 - half, hem_y, hem_y + 6, 70 + half, hem_y), fill=colour, stroke=line, stroke_width=2.5,
        stroke_linejoin="round")


def _face(pose, frame):
    g = []
    happy = pose in ("burst", "ghost")
    if happy:
        for ex in (57, 83):
            g.append(path("M%d 68 q5 -6 10 0" % (ex - 5), fill="none", stroke=HAIR, stroke_width=3,
                          stroke_linecap="round"))
    else:
        for ex in (57, 83):
            g.append(ellipse(ex, 67, 3.6, 5, fill=HAIR))
            g.append(circle(ex - 1.2, 65.2, 1.3, fill="#ffffff"))
    g.append(ellipse(50, 77, 6, 3.4, fill=(255, 140, 140), fill_opacity=0.5))
    g.append(ellipse(90, 77, 6, 3.4, fill=(255, 140, 140), fill_opacity=0.5))
    if pose == "burst":
        g.append(path("M62 78 Q70 90 78 78Z", fill=(200, 80, 80), stroke=SKIN_LINE, stroke_width=1.5))
    else:
        g.append(path("M65 79 q5 4 10 0", fill="none", stroke=SKIN_LINE, stroke_width=2, stroke_linecap="round"))
    return g


def _arms(colour, pose, frame):
    sleeve = shade(colour, 0.92)
    line = outline(colour)
    g = []
    if pose in ("stand", "ghost"):
        # sleeves meet in front of the chest, hands joined
        g.append(path("M52 100 Q46 116 62 122 L70 112 Z", fill=sleeve, stroke=line, stroke_width=2.2,
                      stroke_linejoin="round"))
        g.append(path("M88 100 Q94 116 78 122 L70 112 Z", fill=sleeve, stroke=line, stroke_width=2.2,
                      stroke_linejoin="round"))
        g.append(path("M66 114 Q70 98 74 114 Q70 118 66 114Z", fill=SKIN, stroke=SKIN_LINE, stroke_width=1.8))
    elif pose == "walk":
        swing = 8 if frame == 1 else -8
        g.append(path("M52 100 Q%d 118 %d 128 L%d 126 Q50 116 56 104Z" % (44 - swing / 2, 46 - swing, 54 - swing),
                      fill=sleeve, stroke=line, stroke_width=2.2, stroke_linejoin="round"))
        g.append(circle(48 - swing, 129, 5, fill=SKIN, stroke=SKIN_LINE, stroke_width=1.5))
        g.append(path("M88 100 Q%d 118 %d 128 L%d 126 Q90 116 84 104Z" % (96 + swing / 2, 94 + swing, 86 + swing),
                      fill=sleeve, stroke=line, stroke_width=2.2, stroke_linejoin="round"))
        g.append(circle(92 + swing, 129, 5, fill=SKIN, stroke=SKIN_LINE, stroke_width=1.5))
    else:  # burst: arms flung up
        lift = 0 if frame == 1 else 8
        for sx in (-1, 1):
            x0 = 70 + sx * 18
            hx, hy = 70 + sx * (42 + lift / 2), 62 - lift
            g.append(path("M%d 102 Q%d 90 %d %d L%d %d Q%d 96 %d 108Z" % (
                x0, 70 + sx * 34, hx, hy + 6, hx - sx * 8, hy + 2, 70 + sx * 24, x0 - sx * 6),
                fill=sleeve, stroke=line, stroke_width=2.2, stroke_linejoin="round"))
            g.append(circle(hx - sx * 3, hy, 5.5, fill=SKIN, stroke=SKIN_LINE, stroke_width=1.5))
    return g


def _feet(pose, frame):
    if pose == "walk":
        a, b = ((56, 158), (86, 154)) if frame == 1 else ((54, 154), (84, 158))
    else:
        a, b = (58, 156), (82, 156)
    return [ellipse(a[0], a[1], 9, 5, fill=(90, 66, 56)), ellipse(b[0], b[1], 9, 5, fill=(90, 66, 56))]


# Headwear and hair for each area, around the head centred at (70, 64), radius 34.

def _hair_plain():
    return path("M36 62 Q36 30 70 29 Q104 30 104 62 Q96 46 80 44 Q70 52 56 46 Q42 48 36 62Z", fill=HAIR)


def _hat_straw(c):
    straw = (232, 198, 124)
    return [_hair_plain(),
            path("M44 44 Q50 20 70 19 Q90 20 96 44Z", fill=straw, stroke=shade(straw, 0.6), stroke_width=2),
            ellipse(70, 44, 50, 9, fill=shade(straw, 1.1), stroke=shade(straw, 0.6), stroke_width=2),
            path("M46 40 Q70 46 94 40", fill="none", stroke=(200, 80, 60), stroke_width=4)]


def _hat_bamboo(c):
    leaf = (110, 170, 90)
    return [_hair_plain(),
            path("M37 52 Q40 34 70 32 Q100 34 103 52 Q70 44 37 52Z", fill=shade(c, 0.8), stroke=outline(c),
                 stroke_width=2),
            path("M78 34 Q88 8 104 6 Q98 24 78 34Z", fill=leaf, stroke=shade(leaf, 0.6), stroke_width=1.8),
            path("M72 34 Q66 10 80 2 Q84 20 72 34Z", fill=shade(leaf, 1.15), stroke=shade(leaf, 0.6),
                 stroke_width=1.8)]


def _hat_fisher(c):
    band = (250, 250, 250)
    return [_hair_plain(),
            path("M36 50 Q70 36 104 50 L103 58 Q70 44 37 58Z", fill=band, stroke=(130, 150, 180), stroke_width=2),
            path("M100 52 l12 -8 l2 12 Z", fill=band, stroke=(130, 150, 180), stroke_width=2)]


def _hat_merchant(c):
    cap = shade(c, 0.85)
    return [_hair_plain(),
            path("M38 50 Q40 26 70 25 Q100 26 102 50 Q70 42 38 50Z", fill=cap, stroke=outline(c), stroke_width=2),
            path("M70 26 V44 M52 30 Q56 40 54 48 M88 30 Q84 40 86 48", stroke=outline(c), stroke_width=1.5,
                 fill="none"),
            circle(70, 23, 5, fill=GOLD, stroke=outline(GOLD), stroke_width=1.5)]


def _hat_cone(c):
    hat = (214, 186, 120)
    return [_hair_plain(),
            path("M18 48 L70 14 L122 48 Q70 58 18 48Z", fill=hat, stroke=shade(hat, 0.6), stroke_width=2),
            path("M44 31 L96 31 M34 39 L106 39", stroke=shade(hat, 0.75), stroke_width=1.5)]


def _hat_scholar(c):
    cap = (70, 64, 110)
    return [_hair_plain(),
            path("M44 44 L46 18 H94 L96 44 Q70 38 44 44Z", fill=cap, stroke=shade(cap, 0.6), stroke_width=2),
            path("M46 24 H94", stroke=shade(cap, 1.4), stroke_width=2)]


def _hat_hood(c):
    fur = (252, 250, 246)
    hood = shade(c, 0.9)
    return [path("M30 70 Q28 24 70 22 Q112 24 110 70 Q104 50 70 46 Q36 50 30 70Z", fill=hood,
                 stroke=outline(c), stroke_width=2),
            path("M34 66 Q38 40 70 38 Q102 40 106 66", fill="none", stroke=fur, stroke_width=7,
                 stroke_linecap="round"),
            circle(70, 18, 8, fill=fur, stroke=(200, 200, 210), stroke_width=1.5)]


def _hat_flower(c):
    petal = (255, 190, 210)
    g = [_hair_plain(), circle(42, 38, 11, fill=HAIR), circle(98, 38, 11, fill=HAIR)]
    for a in range(0, 360, 72):
        g.append(ellipse(96, 28, 5, 8, fill=petal, stroke=shade(petal, 0.65), stroke_width=1.2,
                         transform="rotate(%d 96 36)" % a))
    g.append(circle(96, 36, 3.5, fill=GOLD))
    return g


def _hat_monk(c):
    return [path("M40 52 Q44 34 60 32", fill="none", stroke="#ffffff", stroke_opacity=0.45, stroke_width=4,
                 stroke_linecap="round")]


def _hat_immortal(c):
    return [_hair_plain(),
            ellipse(70, 28, 12, 10, fill=HAIR),
            path("M56 30 Q70 14 84 30", fill="none", stroke=GOLD, stroke_width=4, stroke_linecap="round"),
            circle(70, 20, 4, fill=(255, 120, 100), stroke=outline(GOLD), stroke_width=1.2),
            path("M98 30 q6 -8 14 -4 q8 -2 10 6 q-12 4 -24 -2Z", fill="#ffffff", stroke=(200, 200, 220),
                 stroke_width=1.5)]


HATS = {1: _hat_straw, 2: _hat_bamboo, 3: _hat_fisher, 4: _hat_merchant, 5: _hat_cone, 6: _hat_scholar,
        7: _hat_hood, 8: _hat_flower, 9: _hat_monk, 10: _hat_immortal}


def _prop(n, pose):
    """A small thing that belongs to the area, held in the sash."""
    if n == 3 and pose != "ghost":
        fish = (120, 170, 220)
        return [path("M92 120 q10 -8 18 0 q-8 8 -18 0Z l-6 -5 v10Z", fill=fish, stroke=outline(fish),
                     stroke_width=1.5)]
    if n == 9:
        return [circle(70 + 14 * __import__("math").cos(a / 10.0), 102 + 6 * __import__("math").sin(a / 10.0), 2.6,
                       fill=(150, 80, 50)) for a in range(0, 63, 6)]
    return []


def figure(d, n, pose, frame=1, level=None):
    """The follower of area n (1-10) as a group in its 140 x 170 box (d: the document, for gradients)."""
    level = level or {"stand": 1, "walk": 2, "burst": 3, "ghost": 4}[pose]
    ghost = pose == "ghost"
    colour = area_colour(n, light=0.66, sat=0.55)
    if ghost:
        colour = mix(colour, (236, 240, 255), 0.45)
    bob = {("walk", 2): -3, ("burst", 2): -8}.get((pose, frame), 0)
    g = []
    if ghost:
        g.append(ellipse(70, 166, 20, 4, fill="#000000", fill_opacity=0.1))
        g.append(ellipse(72, 92, 66, 80, fill=d.rad([(0, (255, 250, 230), 0.75), (0.6, (236, 240, 255), 0.3),
                                                      (1, (236, 240, 255), 0)])))
    else:
        g.append(ellipse(70, 162, 34, 6, fill="#000000", fill_opacity=0.16))
    body = []
    if not ghost:
        body += _feet(pose, frame)
    body.append(_robe(colour, 154, level >= 2, ghost))
    # collar
    body.append(path("M56 96 L70 114 L84 96", fill="none", stroke=PAPER, stroke_width=4, stroke_linejoin="round"))
    if level >= 2:
        body.append(rect(47, 124, 46, 7, 3, fill=TRIM if level >= 3 else shade(colour, 0.7),
                         stroke=outline(colour), stroke_width=1.5))
    if level >= 3:
        body.append(circle(70, 136, 5, fill=GOLD, stroke=outline(GOLD), stroke_width=1.5))
        body.append(path("M56 96 L70 114 L84 96", fill="none", stroke=GOLD, stroke_width=2,
                         stroke_linejoin="round"))
    body += _prop(n, pose)
    body += _arms(colour, pose, frame)
    # head
    body.append(circle(70, 64, 34, fill=SKIN, stroke=SKIN_LINE, stroke_width=2.5))
    body += _face(pose, frame)
    body += HATS[n](colour)
    if ghost:
        body.append(ellipse(70, 14, 24, 6, fill="none", stroke=GOLD, stroke_width=3.5))
    g.append(group(body, transform="translate(0 %d)" % bob, opacity=0.78 if ghost else None))
    if pose == "burst":
        from .parts import sparkle
        spots = ((18, 40, 9), (124, 52, 8), (22, 110, 6), (120, 120, 7)) if frame == 1 else \
                ((14, 70, 7), (126, 30, 9), (28, 136, 6), (112, 96, 6))
        for x, y, r in spots:
            g.append(sparkle(x, y, r, fill=(255, 226, 120)))
    if ghost:
        from .parts import sparkle
        g.append(sparkle(118, 40, 6, fill=(255, 250, 220)))
        g.append(sparkle(22, 90, 5, fill=(255, 250, 220)))
    return group(g)
