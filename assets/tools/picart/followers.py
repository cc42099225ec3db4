"""The follower of each area, drawn in a 140 x 170 box: a small believer in a robe of the area's
colour, its head that of the area's creature (little ghost, bamboo spirit, fox, kappa, lantern,
moon rabbit, little monk, little tengu, flower sprite, ferryman).

Poses: "stand" (hands joined in prayer), "walk" (two frames), "burst" (joy, two frames) and
"ghost" (the same follower, translucent, floating on a tail, with a halo). The follower grows
richer with the area level: a sash from level 2, a gold collar and charm from level 3.
"""
import math

from .svg import PAPER, GOLD, shade, outline, mix, rect, circle, ellipse, path, group
from .parts import sparkle
from .scenery import area_colour

HAIR = (78, 56, 50)
TRIM = (222, 178, 96)
EYE = (60, 44, 44)


class Species:
    def __init__(self, skin, back=None, front=None, prop=None, muzzle=None, mouth="smile"):
        self.skin = skin
        self.back = back or (lambda c: [])      # drawn behind the body (tails, oars, wings)
        self.front = front or (lambda c: [])    # drawn over the head (ears, hats, hair)
        self.prop = prop or (lambda c, pose: [])
        self.muzzle = muzzle                     # drawn on the face before the eyes
        self.mouth = mouth


def _hair_cap():
    return path("M36 62 Q36 30 70 29 Q104 30 104 62 Q96 46 80 44 Q70 52 56 46 Q42 48 36 62Z", fill=HAIR)


# 1 little ghost: pale, a ghost's triangle on the brow and a will-o'-the-wisp above
def _ghost_front(c):
    wisp = (170, 210, 255)
    return [path("M62 36 L70 24 L78 36Z", fill="#ffffff", stroke=(150, 160, 200), stroke_width=2,
                 stroke_linejoin="round"),
            path("M100 20 C92 14 96 2 106 -2 C104 6 114 8 112 16 C110 22 104 24 100 20Z", fill=wisp,
                 stroke=shade(wisp, 0.6), stroke_width=1.6, transform="translate(4 8)"),
            circle(108, 24, 3, fill="#ffffff")]


# 2 bamboo spirit: a bamboo-shoot hat with two fresh leaves
def _bamboo_front(c):
    shoot = (176, 150, 84)
    leaf = (110, 176, 90)
    return [path("M34 52 Q40 36 70 4 Q100 36 106 52 Q70 44 34 52Z", fill=shoot, stroke=shade(shoot, 0.55),
                 stroke_width=2, stroke_linejoin="round"),
            path("M44 40 Q70 30 96 40 M54 26 Q70 18 86 26", fill="none", stroke=shade(shoot, 0.6), stroke_width=2),
            path("M86 30 Q100 6 118 6 Q110 24 86 30Z", fill=leaf, stroke=shade(leaf, 0.6), stroke_width=1.8),
            path("M54 30 Q40 10 24 12 Q34 28 54 30Z", fill=shade(leaf, 1.15), stroke=shade(leaf, 0.6),
                 stroke_width=1.8)]


# 3 little fox: pointed ears, a white muzzle and a big tail
def _fox_back(c):
    fur = (240, 150, 70)
    return [path("M92 140 Q132 132 128 92 Q140 110 134 128 Q126 150 96 152Z", fill=fur, stroke=shade(fur, 0.55),
                 stroke_width=2.2),
            path("M126 96 Q138 110 132 126 Q126 112 120 104Z", fill="#fffaf0")]


def _fox_front(c):
    fur = (240, 150, 70)
    return [path("M38 52 L36 18 L62 36Z", fill=fur, stroke=shade(fur, 0.55), stroke_width=2.2,
                 stroke_linejoin="round"),
            path("M42 44 L41 26 L54 36Z", fill=(255, 226, 214)),
            path("M102 52 L104 18 L78 36Z", fill=fur, stroke=shade(fur, 0.55), stroke_width=2.2,
                 stroke_linejoin="round"),
            path("M98 44 L99 26 L86 36Z", fill=(255, 226, 214)),
            path("M44 46 Q70 30 96 46 Q84 40 70 42 Q56 40 44 46Z", fill=shade(fur, 0.9))]


def _fox_muzzle():
    return [ellipse(70, 80, 18, 12, fill="#fffaf0"), ellipse(70, 74, 3.5, 2.5, fill=EYE)]


# 4 kappa: the water dish on the head, a fringe and a beak; carries a cucumber
def _kappa_front(c):
    hair = (60, 120, 90)
    return [path("M36 58 Q38 34 70 30 Q102 34 104 58 L98 48 L92 56 L86 46 L78 54 L70 44 L62 54 L54 46 "
                 "L48 56 L42 48Z", fill=hair),
            ellipse(70, 34, 24, 8, fill=(250, 248, 230), stroke=(150, 160, 130), stroke_width=2),
            ellipse(70, 33, 16, 4.5, fill=(200, 230, 240))]


def _kappa_muzzle():
    beak = (250, 196, 90)
    return [path("M60 78 Q70 72 80 78 Q70 88 60 78Z", fill=beak, stroke=shade(beak, 0.6), stroke_width=1.6)]


def _kappa_prop(c, pose):
    if pose == "burst":
        return []
    cuc = (100, 170, 80)
    return [rect(88, 116, 12, 32, 6, fill=cuc, stroke=shade(cuc, 0.55), stroke_width=1.6,
                 transform="rotate(-20 94 132)"),
            path("M92 118 l6 -4", stroke=(200, 180, 60), stroke_width=2)]


# 5 lantern spirit: the head is a paper lantern with a face
def _lantern_front(c):
    paper = (255, 214, 140)
    line = (190, 120, 60)
    g = [rect(52, 24, 36, 9, 3, fill=(90, 50, 40)), rect(52, 96, 36, 6, 3, fill=(90, 50, 40))]
    for k in (-22, -11, 11, 22):
        g.append(path("M%d 34 Q%d 64 %d 94" % (70 + k * 0.6, 70 + k * 1.5, 70 + k * 0.6), fill="none",
                      stroke=line, stroke_width=1.2, stroke_opacity=0.6))
    for y in (44, 84):
        g.append(path("M40 %d Q70 %d 100 %d" % (y, y + 3, y), fill="none", stroke=line, stroke_width=1.2,
                      stroke_opacity=0.6))
    g.append(path("M70 16 V24", stroke=(90, 50, 40), stroke_width=3))
    return g


# 6 moon rabbit: long ears; carries the rice-cake mallet
def _rabbit_front(c):
    fur = (252, 250, 248)
    line = (180, 168, 170)
    return [ellipse(54, 18, 10, 26, fill=fur, stroke=line, stroke_width=2, transform="rotate(-12 54 40)"),
            ellipse(54, 18, 4.5, 18, fill=(255, 200, 210), transform="rotate(-12 54 40)"),
            ellipse(88, 18, 10, 26, fill=fur, stroke=line, stroke_width=2, transform="rotate(14 88 40)"),
            ellipse(88, 18, 4.5, 18, fill=(255, 200, 210), transform="rotate(14 88 40)")]


def _rabbit_muzzle():
    return [path("M66 75 L74 75 L70 79Z", fill=(240, 130, 150))]


def _rabbit_prop(c, pose):
    if pose in ("burst", "ghost"):
        return []
    wood = (190, 140, 90)
    return [rect(100, 96, 6, 54, 3, fill=wood, stroke=shade(wood, 0.6), stroke_width=1.5,
                 transform="rotate(18 103 123)"),
            rect(96, 88, 30, 18, 6, fill=wood, stroke=shade(wood, 0.6), stroke_width=1.8,
                 transform="rotate(18 111 97)")]


# 7 little monk: shaven head and prayer beads
def _monk_front(c):
    return [path("M42 50 Q46 34 62 32", fill="none", stroke="#ffffff", stroke_opacity=0.5, stroke_width=4,
                 stroke_linecap="round"),
            circle(70, 46, 2, fill=(230, 170, 150))]


def _beads(c, pose):
    return [circle(70 + 15 * math.cos(a / 10.0), 103 + 7 * math.sin(a / 10.0), 2.6, fill=(150, 80, 50))
            for a in range(0, 63, 6)]


# 8 little tengu: red face, a long nose, a small black cap and a leaf fan
def _tengu_front(c):
    return [path("M58 36 L62 22 H78 L82 36Z", fill=(50, 44, 52), stroke=(20, 16, 24), stroke_width=1.6),
            path("M54 40 Q70 30 86 40", fill="none", stroke=(50, 44, 52), stroke_width=3),
            path("M56 56 L66 60 M84 56 L74 60", stroke=(120, 40, 40), stroke_width=3, stroke_linecap="round")]


def _tengu_muzzle():
    return [path("M66 70 Q70 66 74 70 L90 84 Q84 88 80 84Z", fill=(226, 98, 86), stroke=(150, 50, 44),
                 stroke_width=1.6, stroke_linejoin="round")]


def _tengu_prop(c, pose):
    if pose in ("burst", "ghost"):
        return []
    leaf = (100, 160, 90)
    g = [path("M100 146 L108 118", stroke=(140, 100, 60), stroke_width=3)]
    for a in (-40, -20, 0, 20, 40):
        g.append(ellipse(108, 104, 5, 14, fill=leaf, stroke=shade(leaf, 0.6), stroke_width=1.2,
                         transform="rotate(%d 108 118)" % a))
    return g


# 9 flower sprite: a crown of red spider lily and small wings
def _sprite_back(c):
    wing = (255, 236, 244)
    return [ellipse(40, 100, 18, 26, fill=wing, fill_opacity=0.8, stroke=(230, 170, 190), stroke_width=1.5,
                    transform="rotate(-30 40 100)"),
            ellipse(100, 100, 18, 26, fill=wing, fill_opacity=0.8, stroke=(230, 170, 190), stroke_width=1.5,
                    transform="rotate(30 100 100)")]


def _sprite_front(c):
    red = (226, 60, 70)
    g = [_hair_cap()]
    for a in range(-70, 71, 20):
        r = math.radians(a - 90)
        x2, y2 = 70 + 40 * math.cos(r), 38 + 30 * math.sin(r)
        g.append(path("M70 38 Q%.1f %.1f %.1f %.1f" % (70 + 18 * math.cos(r + 0.4), 38 + 16 * math.sin(r + 0.4),
                                                       x2, y2),
                      fill="none", stroke=red, stroke_width=2.2, stroke_linecap="round"))
        g.append(circle(x2, y2, 1.8, fill=(255, 220, 120)))
    g.append(circle(70, 38, 6, fill=red))
    return g


# 10 ferryman: a wide straw hat; an oar over the shoulder
def _ferry_back(c):
    wood = (170, 120, 80)
    return [path("M112 20 L34 158", stroke=wood, stroke_width=5, stroke_linecap="round"),
            path("M112 20 L122 4 L128 8 L118 26Z", fill=shade(wood, 1.1), stroke=shade(wood, 0.6), stroke_width=1.5)]


def _ferry_front(c):
    hat = (214, 186, 120)
    return [_hair_cap(),
            path("M14 50 L70 16 L126 50 Q70 60 14 50Z", fill=hat, stroke=shade(hat, 0.6), stroke_width=2),
            path("M42 33 L98 33 M30 42 L110 42", stroke=shade(hat, 0.75), stroke_width=1.5)]


SPECIES = {
    1: Species((240, 244, 255), front=_ghost_front),
    2: Species((236, 248, 214), front=_bamboo_front),
    3: Species((255, 226, 190), back=_fox_back, front=_fox_front, muzzle=_fox_muzzle),
    4: Species((186, 226, 166), front=_kappa_front, muzzle=_kappa_muzzle, prop=_kappa_prop, mouth=None),
    5: Species((255, 222, 160), front=_lantern_front, mouth="tongue"),
    6: Species((255, 252, 250), front=_rabbit_front, muzzle=_rabbit_muzzle, prop=_rabbit_prop),
    7: Species((255, 230, 208), front=_monk_front, prop=_beads),
    8: Species((246, 150, 130), front=_tengu_front, muzzle=_tengu_muzzle, prop=_tengu_prop, mouth=None),
    9: Species((255, 232, 230), back=_sprite_back, front=_sprite_front),
    10: Species((255, 226, 200), back=_ferry_back, front=_ferry_front),
}


def _robe(colour, level, ghost):
    line = outline(colour)
    if ghost:
        # the robe trails off into a wavy tail instead of legs
        return path("M50 96 Q40 118 42 134 Q46 146 60 144 Q70 156 86 150 Q100 160 116 150 Q100 148 98 134 "
                    "Q96 112 90 96Z", fill=colour, stroke=line, stroke_width=2.5, stroke_linejoin="round")
    half = 33 if level >= 2 else 30
    return path("M50 96 Q44 124 %d 154 Q70 160 %d 154 Q96 124 90 96Z" % (70 - half, 70 + half), fill=colour,
                stroke=line, stroke_width=2.5, stroke_linejoin="round")


def _face(sp, pose):
    g = []
    if sp.muzzle:
        g += sp.muzzle()
    happy = pose in ("burst", "ghost")
    for ex in (57, 83):
        if happy:
            g.append(path("M%d 68 q5 -6 10 0" % (ex - 5), fill="none", stroke=EYE, stroke_width=3,
                          stroke_linecap="round"))
        else:
            g.append(ellipse(ex, 66, 3.6, 5, fill=EYE))
            g.append(circle(ex - 1.2, 64.2, 1.3, fill="#ffffff"))
    g.append(ellipse(49, 76, 6, 3.4, fill=(255, 130, 130), fill_opacity=0.45))
    g.append(ellipse(91, 76, 6, 3.4, fill=(255, 130, 130), fill_opacity=0.45))
    if sp.mouth is None:
        return g
    if pose == "burst":
        g.append(path("M62 80 Q70 92 78 80Z", fill=(200, 80, 80), stroke=shade(sp.skin, 0.6), stroke_width=1.5))
    elif sp.mouth == "tongue":
        g.append(path("M64 80 q6 4 12 0", fill="none", stroke=shade(sp.skin, 0.5), stroke_width=2))
        g.append(path("M68 82 q2 8 6 0Z", fill=(240, 110, 120)))
    else:
        g.append(path("M65 81 q5 4 10 0", fill="none", stroke=shade(sp.skin, 0.55), stroke_width=2,
                      stroke_linecap="round"))
    return g


def _hand(x, y, sp):
    return circle(x, y, 5, fill=sp.skin, stroke=shade(sp.skin, 0.62), stroke_width=1.5)


def _arms(colour, sp, pose, frame):
    sleeve = shade(colour, 0.92)
    line = outline(colour)
    g = []
    if pose in ("stand", "ghost"):
        g.append(path("M52 100 Q46 116 62 122 L70 112 Z", fill=sleeve, stroke=line, stroke_width=2.2,
                      stroke_linejoin="round"))
        g.append(path("M88 100 Q94 116 78 122 L70 112 Z", fill=sleeve, stroke=line, stroke_width=2.2,
                      stroke_linejoin="round"))
        g.append(path("M66 114 Q70 98 74 114 Q70 118 66 114Z", fill=sp.skin, stroke=shade(sp.skin, 0.62),
                      stroke_width=1.8))
    elif pose == "walk":
        swing = 8 if frame == 1 else -8
        for sx, sw in ((-1, swing), (1, swing)):
            x0 = 70 + sx * 18
            hx = 70 + sx * 22 - sx * sw * sx
            g.append(path("M%d 100 Q%d 118 %d 128 L%d 126 Q%d 116 %d 104Z" % (
                x0, x0 + sx * 8, hx, hx - sx * 8, x0 - sx * 2, x0 - sx * 4),
                fill=sleeve, stroke=line, stroke_width=2.2, stroke_linejoin="round"))
            g.append(_hand(hx, 129, sp))
    else:  # burst: arms flung up
        lift = 0 if frame == 1 else 8
        for sx in (-1, 1):
            x0 = 70 + sx * 18
            hx, hy = 70 + sx * (42 + lift / 2), 62 - lift
            g.append(path("M%d 102 Q%d 90 %d %d L%d %d Q%d 96 %d 108Z" % (
                x0, 70 + sx * 34, hx, hy + 6, hx - sx * 8, hy + 2, 70 + sx * 24, x0 - sx * 6),
                fill=sleeve, stroke=line, stroke_width=2.2, stroke_linejoin="round"))
            g.append(_hand(hx - sx * 3, hy, sp))
    return g


def _feet(pose, frame):
    if pose == "walk":
        a, b = ((56, 158), (86, 154)) if frame == 1 else ((54, 154), (84, 158))
    else:
        a, b = (58, 156), (82, 156)
    return [ellipse(a[0], a[1], 9, 5, fill=(90, 66, 56)), ellipse(b[0], b[1], 9, 5, fill=(90, 66, 56))]


def figure(d, n, pose, frame=1, level=None):
    """The follower of area n (1-10) as a group in its 140 x 170 box (d: the document, for gradients)."""
    level = level or {"stand": 1, "walk": 2, "burst": 3, "ghost": 4}[pose]
    sp = SPECIES[n]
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
    body = list(sp.back(colour))
    if not ghost:
        body += _feet(pose, frame)
    body.append(_robe(colour, level, ghost))
    body.append(path("M56 96 L70 114 L84 96", fill="none", stroke=PAPER, stroke_width=4, stroke_linejoin="round"))
    if level >= 2:
        body.append(rect(47, 124, 46, 7, 3, fill=TRIM if level >= 3 else shade(colour, 0.7),
                         stroke=outline(colour), stroke_width=1.5))
    if level >= 3:
        body.append(circle(70, 136, 5, fill=GOLD, stroke=outline(GOLD), stroke_width=1.5))
        body.append(path("M56 96 L70 114 L84 96", fill="none", stroke=GOLD, stroke_width=2,
                         stroke_linejoin="round"))
    body += sp.prop(colour, pose)
    body += _arms(colour, sp, pose, frame)
    if n == 5:  # the lantern head: an upright oval, glowing
        body.append(ellipse(70, 64, 40, 44, fill=d.rad([(0, (255, 250, 214), 0.9), (1, (255, 200, 120), 0)])))
        body.append(ellipse(70, 64, 32, 32, fill=d.rad([(0, (255, 240, 200)), (1, sp.skin)]),
                            stroke=(190, 120, 60), stroke_width=2.5))
    else:
        body.append(circle(70, 64, 34, fill=sp.skin, stroke=shade(sp.skin, 0.62), stroke_width=2.5))
    body += sp.front(colour)
    body += _face(sp, pose)
    if ghost:
        body.append(ellipse(70, 12, 24, 6, fill="none", stroke=GOLD, stroke_width=3.5))
    g.append(group(body, transform="translate(0 %d)" % bob, opacity=0.8 if ghost else None))
    if pose == "burst":
        spots = ((18, 40, 9), (124, 52, 8), (22, 110, 6), (120, 120, 7)) if frame == 1 else \
                ((14, 70, 7), (126, 30, 9), (28, 136, 6), (112, 96, 6))
        for x, y, r in spots:
            g.append(sparkle(x, y, r, fill=(255, 226, 120)))
    if ghost:
        g.append(sparkle(118, 40, 6, fill=(255, 250, 220)))
        g.append(sparkle(22, 90, 5, fill=(255, 250, 220)))
    return group(g)
