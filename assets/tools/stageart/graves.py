"""The ten graves, from a poor earth mound with a wooden marker to a small temple.

Every grave is drawn on a clear 640 x 852 picture in stage coordinates (helpers take stage
y, up) and carries the flat light name panel of plates.py. The ledge in front of each grave
has its top face at the grave's item_y and reaches x 120-520, so that incense, candles and
the two flower vases (x 170 and 470) stand on it.
"""
import math

from .plates import STAGE_H, STAGE_W, item_y, panel, sy
from .svg import (GOLD, LANTERN, SHADOW, Doc, circle, ellipse, fmt, group, outline, path, rect,
                  rounded_rect_path, shade, smooth_closed)

STONE = (168, 166, 186)
STONE_WARM = (180, 170, 170)
GRANITE = (104, 112, 142)
WOOD = (178, 138, 100)
EARTH = (124, 94, 90)
TILE = (86, 80, 128)
LACQUER = (196, 72, 64)
PANEL_WOOD = (240, 228, 202)
PANEL_STONE = (236, 235, 240)


def P(*pts):
    """Polyline path through stage points."""
    return "M" + "L".join("%s %s" % (fmt(x), fmt(sy(y))) for x, y in pts) + "Z"


def box(x0, y0, x1, y1, r=0):
    """Rounded rectangle path from stage corners (bottom-left, top-right)."""
    return rounded_rect_path(x0, sy(y1), x1 - x0, y1 - y0, r)


def shaded(doc, d, col, dark=None, light=None, sw=2.5, dark_f=0.84, light_f=1.18, line=None):
    """A shape with one darker shading step (and an optional highlight) clipped inside it."""
    cp = doc.clip('<path d="%s"/>' % d)
    out = [path(d, fill=col)]
    if dark:
        out.append(path(dark, fill=shade(col, dark_f), clip_path=cp))
    if light:
        out.append(path(light, fill=shade(col, light_f), clip_path=cp))
    out.append(path(d, stroke=line or outline(col), sw=sw))
    return group(out)


def block(doc, x0, y0, x1, y1, col, r=6, side=0.26):
    """A stone block seen from the front, lit from the upper left."""
    d = box(x0, y0, x1, y1, r)
    dark = box(x1 - (x1 - x0) * side, y0 - 5, x1 + 5, y1 + 5)
    light = box(x0 - 5, y1 - min(7, (y1 - y0) * 0.2), x1 + 5, y1 + 5)
    return shaded(doc, d, col, dark=dark, light=light)


def slab(doc, x0, x1, top, col, depth=16, front=26, r=5):
    """A step: a light top face (containing `top` - depth/2 .. top) over a front face."""
    inset = depth * 0.9
    top_face = P((x0 + inset, top + depth * 0.5), (x1 - inset, top + depth * 0.5),
                 (x1, top - depth * 0.5), (x0, top - depth * 0.5))
    return group([
        shaded(doc, top_face, shade(col, 1.12)),
        block(doc, x0, top - depth * 0.5 - front, x1, top - depth * 0.5, col, r=r, side=0.2),
    ])


def name_panel(g, col=PANEL_STONE, frame=None):
    x0, y0, w, h = panel(g)
    out = [rect(x0, sy(y0 + h), w, h, col, rx=3)]
    out.append(rect(x0, sy(y0 + h), w, h, "none", rx=3, stroke=frame or shade(col, 0.78), sw=2))
    return group(out)


def ground_shadow(doc, cx, y, rx, ry, opacity=0.45):
    return ellipse(cx, sy(y), rx, ry, SHADOW, opacity=opacity, filter=doc.blur(6))


def grass_tuft(x, y, s=1.0, col=(92, 122, 112)):
    pts = []
    for i, (dx, hgt) in enumerate(((-8, 16), (-3, 24), (3, 20), (8, 13))):
        pts.append(path("M%s %sQ%s %s %s %s" % tuple(fmt(v) for v in (
            x + dx * 0.4 * s, sy(y), x + dx * s, sy(y + hgt * 0.6 * s), x + dx * 1.4 * s, sy(y + hgt * s))),
            stroke=col, sw=2.6 * s))
    return group(pts)


# --- the graves ---------------------------------------------------------------------------

def grave0(doc):
    """A wooden marker stuck in a bare earth mound."""
    iy = item_y(0)
    out = [ground_shadow(doc, 320, 150, 220, 18)]
    mound = smooth_closed([(110, sy(150)), (170, sy(214)), (250, sy(iy + 8)), (390, sy(iy + 8)),
                           (470, sy(214)), (530, sy(150)), (320, sy(138))])
    out.append(shaded(doc, mound, EARTH,
                      dark=smooth_closed([(330, sy(140)), (460, sy(200)), (560, sy(150)), (420, sy(120))]),
                      light=smooth_closed([(170, sy(214)), (250, sy(iy + 10)), (340, sy(iy + 12)),
                                           (330, sy(iy - 4)), (240, sy(iy - 6)), (190, sy(206))])))
    # clods and pebbles on the mound
    for (x, y, r) in ((180, 170, 7), (420, 186, 6), (262, 196, 5), (372, 222, 4), (470, 164, 8), (210, 225, 4)):
        out.append(shaded(doc, "M%s %sa%s %s 0 1 0 0.1 0Z" % (fmt(x), fmt(sy(y)), r, r * 0.75),
                          shade(EARTH, 1.25), sw=1.6))
    # the plank, pointed at the top, with a crooked lean of a few points
    x0, y0, w, h = panel(0)
    L, R = x0 - 6, x0 + w + 6
    plank = P((L, iy - 10), (R, iy - 10), (R + 1, y0 + h + 10), (320, y0 + h + 34), (L - 1, y0 + h + 10))
    out.append(group([
        shaded(doc, plank, WOOD, dark=box(R - 12, iy - 20, R + 5, y0 + h + 40)),
        path("M%s %sl-3 40M%s %sl2 -28" % (fmt(L + 4), fmt(sy(y0 + h + 6)), fmt(R - 5), fmt(sy(y0 + 30))),
             stroke=shade(WOOD, 0.72), sw=1.6),
        name_panel(0, PANEL_WOOD, frame=shade(WOOD, 0.8)),
    ]))
    # a loose twig stuck beside it, a chipped cup and one tired dandelion
    out.append(path("M404 %sQ414 %s 428 %sM414 %sl10 -8" % (fmt(sy(iy - 4)), fmt(sy(iy + 40)), fmt(sy(iy + 72)),
                                                        fmt(sy(iy + 36))), stroke=shade(WOOD, 0.7), sw=4))
    cup = P((226, iy - 6), (252, iy - 6), (256, iy + 16), (222, iy + 16))
    out.append(shaded(doc, cup, (196, 184, 170), dark=box(244, iy - 8, 260, iy + 18)))
    out.append(path("M225 %sl8 6l5 -6" % fmt(sy(iy + 16)), stroke=(120, 110, 100), sw=1.5))
    out.append(path("M190 %sQ184 %s 176 %s" % (fmt(sy(iy - 14)), fmt(sy(iy + 20)), fmt(sy(iy + 34))),
                    stroke=(110, 130, 100), sw=2.4))
    out.append(circle(176, sy(iy + 36), 6, (236, 206, 112), stroke=(170, 136, 60), sw=1.5))
    for (x, y) in ((140, 156), (500, 158), (300, 142), (455, 200)):
        out.append(grass_tuft(x, y, 0.8, (104, 118, 100)))
    return out


def grave1(doc):
    """A small natural field stone with a smoothed face."""
    iy = item_y(1)
    x0, y0, w, h = panel(1)
    out = [ground_shadow(doc, 320, 160, 230, 18)]
    # a low plot of tamped earth with a ring of pebbles forms the ledge
    plot = smooth_closed([(112, sy(160)), (150, sy(iy - 2)), (320, sy(iy + 10)), (490, sy(iy - 2)),
                          (528, sy(160)), (320, sy(146))])
    out.append(shaded(doc, plot, (130, 108, 100), dark=smooth_closed([(330, sy(148)), (520, sy(170)),
                                                                         (540, sy(130)), (360, sy(120))])))
    stone = smooth_closed([(px, sy(py)) for px, py in [(x0 - 38, iy - 4), (x0 - 44, y0 + 120), (x0 - 26, y0 + h + 8),
                                                     (x0 + 10, y0 + h + 34), (x0 + w + 24, y0 + h + 22),
                                                     (x0 + w + 42, y0 + h - 30), (x0 + w + 40, y0 + 90),
                                                     (x0 + w + 48, iy - 4), (320, iy - 12)]])
    out.append(shaded(doc, stone, STONE, dark=box(x0 + w + 8, iy - 30, x0 + w + 80, y0 + h + 60),
                      light=box(x0 - 60, y0 + h + 4, x0 + w, y0 + h + 60)))
    # lichen speckles
    for (x, y) in ((x0 - 24, y0 + 60), (x0 + w + 22, y0 + 170), (x0 - 14, y0 + h - 20), (x0 + w + 30, iy + 30)):
        out.append(circle(x, sy(y), 4, (150, 170, 150), opacity=0.8))
    out.append(name_panel(1, PANEL_STONE))
    for i, x in enumerate(range(140, 520, 34)):
        r = 7 + (i * 37 % 5)
        yy = iy - 14 + (i * 53 % 7)
        out.append(shaded(doc, "M%s %sa%s %s 0 1 0 0.1 0Z" % (fmt(x), fmt(sy(yy)), r, r * 0.7),
                          shade(STONE, 1.1 - (i % 3) * 0.08), sw=1.8))
    for (x, y) in ((130, 170), (510, 168), (220, 150), (430, 146)):
        out.append(grass_tuft(x, y, 1.0))
    return out


def _tablet(doc, g, col, pad=24, cap=10, top_extra=24, panel_col=PANEL_STONE, crown=False):
    """An upright stone tablet around grave g's name panel."""
    x0, y0, w, h = panel(g)
    iy = item_y(g)
    L, R = x0 - pad, x0 + w + pad
    bottom, top = y0 - 34, y0 + h + top_extra
    out = []
    if crown:
        d = "M%s %sL%s %sQ%s %s %s %sQ%s %s %s %sZ" % tuple(fmt(v) for v in (
            L, sy(bottom), L, sy(top - 12), L + 4, sy(top + 10), 320, sy(top + 14),
            R - 4, sy(top + 10), R, sy(top - 12)))
        d = d.replace("Z", "L%s %sZ" % (fmt(R), fmt(sy(bottom))))
    else:
        d = box(L, bottom, R, top, cap)
    out.append(shaded(doc, d, col, dark=box(R - (R - L) * 0.22, bottom - 5, R + 5, top + 20),
                      light=box(L - 5, top - 8, R + 5, top + 20)))
    out.append(name_panel(g, panel_col))
    return out, (L, R, bottom, top, iy)


def grave2(doc):
    """An upright stone on one step."""
    iy = item_y(2)
    out = [ground_shadow(doc, 320, 200, 240, 18)]
    out.append(slab(doc, 116, 524, iy, STONE, depth=18, front=34))
    t, (L, R, bottom, top, _) = _tablet(doc, 2, STONE, pad=22, top_extra=22, crown=True)
    out += t
    for (x, y) in ((104, 214), (540, 212), (200, 200), (470, 198)):
        out.append(grass_tuft(x, y, 1.0))
    return out


def grave3(doc):
    """A family grave on two steps."""
    iy = item_y(3)
    out = [ground_shadow(doc, 320, 190, 260, 20)]
    out.append(slab(doc, 84, 556, iy - 40, STONE_WARM, depth=16, front=26))
    out.append(slab(doc, 118, 522, iy, STONE_WARM, depth=18, front=24))
    x0, y0, w, h = panel(3)
    out.append(block(doc, x0 - 62, iy + 8, x0 + w + 62, y0 - 22, STONE_WARM, r=4))
    t, (L, R, bottom, top, _) = _tablet(doc, 3, STONE_WARM, pad=28, top_extra=20)
    out += t
    # family crest: a small flower roundel above the name
    cx, cy = 320, sy(top - 10)
    out.append(circle(cx, cy, 9, shade(STONE_WARM, 1.2), stroke=outline(STONE_WARM), sw=1.6))
    for k in range(5):
        a = math.radians(72 * k - 90)
        out.append(circle(cx + math.cos(a) * 5, cy + math.sin(a) * 5, 2.4, outline(STONE_WARM)))
    # flower holders at the sides of the tablet
    for x in (L - 30, R + 14):
        out.append(block(doc, x, iy + 8, x + 16, iy + 52, shade(STONE_WARM, 0.95), r=3))
        out.append(path("M%s %sq3 -16 0 -30M%s %sq-3 -12 2 -24" % (fmt(x + 6), fmt(sy(iy + 52)), fmt(x + 10),
                                                                  fmt(sy(iy + 52))),
                        stroke=(110, 150, 110), sw=2.4))
    for (x, y) in ((70, 168), (570, 170)):
        out.append(grass_tuft(x, y, 1.1))
    return out


def _fence(doc, y0, y1, x0=64, x1=576, col=STONE, step=46):
    out = [block(doc, x0, y1 - 14, x1, y1, col, r=4), block(doc, x0, y0 + 30, x1, y0 + 40, col, r=3)]
    x = x0
    while x <= x1 - 18:
        out.append(block(doc, x, y0, x + 20, y1 + 8, col, r=4))
        x += step
    return out


def grave4(doc):
    """A grave inside a low stone fence."""
    iy = item_y(4)
    out = [ground_shadow(doc, 320, 180, 290, 22)]
    out += _fence(doc, iy - 60, iy + 44, col=shade(STONE, 0.92))
    out.append(slab(doc, 96, 544, iy - 44, STONE, depth=16, front=24))
    out.append(slab(doc, 120, 520, iy, STONE, depth=18, front=22))
    x0, y0, w, h = panel(4)
    out.append(block(doc, x0 - 78, iy + 8, x0 + w + 78, iy + 30, STONE, r=4))
    out.append(block(doc, x0 - 56, iy + 30, x0 + w + 56, y0 - 24, STONE, r=4))
    t, (L, R, bottom, top, _) = _tablet(doc, 4, STONE, pad=30, top_extra=16)
    out += t
    # a slim cap stone on the tablet
    out.append(block(doc, L - 8, top - 2, R + 8, top + 12, shade(STONE, 0.94), r=5))
    for (x, y) in ((60, 150), (584, 152), (180, 160), (460, 158)):
        out.append(grass_tuft(x, y, 1.1))
    return out


def _lantern(doc, cx, base, col=STONE, scale=1.0, lit=True):
    """A stone lantern standing on `base`, its fire box glowing."""
    s = scale
    out = []
    if lit:
        out.append(circle(cx, sy(base + 190 * s), 70 * s, LANTERN, opacity=0.28, filter=doc.blur(18 * s)))
    out.append(block(doc, cx - 34 * s, base, cx + 34 * s, base + 18 * s, col, r=4))
    out.append(block(doc, cx - 12 * s, base + 18 * s, cx + 12 * s, base + 118 * s, col, r=4))
    out.append(block(doc, cx - 34 * s, base + 118 * s, cx + 34 * s, base + 138 * s, col, r=5))
    box_d = box(cx - 26 * s, base + 138 * s, cx + 26 * s, base + 190 * s, 3)
    out.append(shaded(doc, box_d, col))
    out.append(rect(cx - 14 * s, sy(base + 182 * s), 28 * s, 36 * s, (255, 214, 140) if lit else shade(col, 0.6),
                    rx=3, stroke=shade(LANTERN, 0.7) if lit else None, sw=1.5))
    roof = P((cx - 50 * s, base + 190 * s), (cx + 50 * s, base + 190 * s), (cx + 22 * s, base + 222 * s),
             (cx - 22 * s, base + 222 * s))
    out.append(shaded(doc, roof, col, dark=box(cx + 10 * s, base + 180 * s, cx + 60 * s, base + 230 * s)))
    out.append(circle(cx, sy(base + 232 * s), 11 * s, shade(col, 1.06), stroke=outline(col), sw=2.2))
    return out


def grave5(doc):
    """A polished granite grave with two stone lanterns."""
    iy = item_y(5)
    out = [ground_shadow(doc, 320, 186, 300, 22)]
    out += _lantern(doc, 82, 150, scale=1.05)
    out += _lantern(doc, 558, 150, scale=1.05)
    out.append(slab(doc, 90, 550, iy - 46, GRANITE, depth=16, front=26))
    out.append(slab(doc, 120, 520, iy, GRANITE, depth=18, front=24))
    x0, y0, w, h = panel(5)
    out.append(block(doc, x0 - 84, iy + 8, x0 + w + 84, iy + 32, GRANITE, r=4))
    out.append(block(doc, x0 - 58, iy + 32, x0 + w + 58, y0 - 26, GRANITE, r=4))
    t, (L, R, bottom, top, _) = _tablet(doc, 5, GRANITE, pad=30, top_extra=18)
    out += t
    # the polish: a long soft gleam down the left edge
    out.append(path("M%s %sL%s %s" % (fmt(L + 9), fmt(sy(top - 14)), fmt(L + 9), fmt(sy(bottom + 30))),
                    stroke=(210, 220, 245), sw=4, opacity=0.5))
    out.append(block(doc, L - 10, top - 2, R + 10, top + 14, shade(GRANITE, 0.9), r=6))
    return out


def _roof(doc, cx, y, half, rise, col=TILE, eave=26, curl=16):
    """A curved temple roof whose eaves sweep up at the ends; y is the eave line."""
    def pt(x, yy):
        return "%s %s" % (fmt(x), fmt(sy(yy)))
    d = ("M" + pt(cx - half, y + curl) + "Q" + pt(cx - half + 40, y - 4) + " " + pt(cx - half + 90, y)
         + "L" + pt(cx + half - 90, y) + "Q" + pt(cx + half - 40, y - 4) + " " + pt(cx + half, y + curl)
         + "Q" + pt(cx + half - 70, y + eave) + " " + pt(cx + half * 0.3, y + rise)
         + "L" + pt(cx - half * 0.3, y + rise)
         + "Q" + pt(cx - half + 70, y + eave) + " " + pt(cx - half, y + curl) + "Z")
    tiles = []
    for i in range(-7, 8):
        x = cx + i * half / 8.0
        tiles.append("M%s %sL%s %s" % (fmt(x), fmt(sy(y + 2)), fmt(cx + i * half * 0.3 / 8.0), fmt(sy(y + rise - 2))))
    cp = doc.clip('<path d="%s"/>' % d)
    return group([
        shaded(doc, d, col, dark=box(cx - half - 20, y - 20, cx + half + 20, y + eave * 0.7)),
        path("".join(tiles), stroke=shade(col, 0.8), sw=2, clip_path=cp),
        path(d, stroke=outline(col), sw=2.6),
    ])


def grave6(doc):
    """A grave sheltered by a small tiled roof on two posts."""
    iy = item_y(6)
    out = [ground_shadow(doc, 320, 186, 300, 22)]
    out.append(slab(doc, 88, 552, iy - 46, STONE, depth=16, front=26))
    out.append(slab(doc, 120, 520, iy, STONE, depth=18, front=24))
    x0, y0, w, h = panel(6)
    roof_y = y0 + h + 30
    for x in (172, 446):
        out.append(block(doc, x, iy + 4, x + 22, roof_y + 4, WOOD, r=3))
        out.append(block(doc, x - 6, iy - 2, x + 28, iy + 14, STONE, r=3))
    out.append(block(doc, 160, roof_y - 16, 480, roof_y + 2, shade(WOOD, 0.9), r=3))
    out.append(block(doc, x0 - 86, iy + 8, x0 + w + 86, iy + 32, STONE, r=4))
    out.append(block(doc, x0 - 60, iy + 32, x0 + w + 60, y0 - 26, STONE, r=4))
    t, (L, R, bottom, top, _) = _tablet(doc, 6, STONE, pad=30, top_extra=14)
    out += t
    out.append(_roof(doc, 320, roof_y, 196, 62))
    out.append(block(doc, 254, roof_y + 58, 386, roof_y + 70, shade(TILE, 0.9), r=6))
    for x in (250, 390):
        out.append(circle(x, sy(roof_y + 64), 8, GOLD, stroke=outline(GOLD), sw=2))
    return out


def grave7(doc):
    """A small stone mausoleum under a low stupa dome with a lotus finial."""
    iy = item_y(7)
    cream = (214, 204, 188)
    out = [ground_shadow(doc, 320, 186, 300, 22)]
    out.append(slab(doc, 84, 556, iy - 50, cream, depth=16, front=28))
    out.append(slab(doc, 118, 522, iy, cream, depth=18, front=26))
    x0, y0, w, h = panel(7)
    body_top = y0 + h + 26
    out.append(block(doc, 164, iy + 8, 476, body_top, cream, r=6, side=0.18))
    # columns and the dark arched doorway that frames the name
    for x in (178, 430):
        out.append(block(doc, x, iy + 8, x + 32, body_top - 6, shade(cream, 1.06), r=4))
        out.append(block(doc, x - 6, body_top - 22, x + 38, body_top - 6, shade(cream, 0.95), r=3))
    L, R, top = x0 - 40, x0 + w + 40, y0 + h + 8
    door = "M%s %sV%sQ%s %s 320 %sQ%s %s %s %sV%sZ" % tuple(fmt(v) for v in (
        L, sy(iy + 8), sy(top), L, sy(top + 12), sy(top + 14), R, sy(top + 12), R, sy(top), sy(iy + 8)))
    out.append(shaded(doc, door, (96, 84, 120)))
    out.append(block(doc, x0 - 16, y0 - 20, x0 + w + 16, y0 + h + 6, shade(cream, 0.96), r=6))
    out.append(name_panel(7, PANEL_STONE))
    # cornice, a low dome, a small railing box and the lotus finial
    out.append(block(doc, 148, body_top, 492, body_top + 14, shade(cream, 0.92), r=5))
    d0 = body_top + 14
    dome_col = (196, 184, 200)
    dome = "M206 %sQ214 %s 320 %sQ426 %s 434 %sZ" % tuple(fmt(v) for v in (
        sy(d0), sy(d0 + 44), sy(d0 + 46), sy(d0 + 44), sy(d0)))
    out.append(shaded(doc, dome, dome_col, dark=box(372, d0 - 4, 440, d0 + 60)))
    for k in (-2, -1, 1, 2):
        out.append(path("M%s %sQ%s %s %s %s" % (fmt(320 + k * 52), fmt(sy(d0)), fmt(320 + k * 44),
                                               fmt(sy(d0 + 30)), fmt(320 + k * 30), fmt(sy(d0 + 42))),
                        stroke=shade(dome_col, 0.82), sw=1.8))
    lotus = smooth_closed([(304, sy(d0 + 42)), (308, sy(d0 + 54)), (320, sy(d0 + 62)),
                           (332, sy(d0 + 54)), (336, sy(d0 + 42))])
    out.append(circle(320, sy(d0 + 52), 18, GOLD, opacity=0.35, filter=doc.blur(6)))
    out.append(shaded(doc, lotus, GOLD))
    return out


def grave8(doc):
    """A memorial stone in front of a tall five-ring pagoda."""
    iy = item_y(8)
    stone = (150, 150, 178)
    out = [ground_shadow(doc, 320, 186, 300, 22)]
    # the pagoda behind the stone: cube, sphere, roof, half-moon and jewel (top ring)
    out.append(shaded(doc, box(180, iy + 30, 460, iy + 136, 6), stone, dark=box(400, iy, 470, iy + 200)))
    out.append(shaded(doc, smooth_closed([(204, sy(iy + 186)), (232, sy(iy + 224)), (320, sy(iy + 238)),
                                          (408, sy(iy + 224)), (436, sy(iy + 186)), (408, sy(iy + 148)),
                                          (320, sy(iy + 134)), (232, sy(iy + 148))]), stone,
                      dark=box(384, iy + 120, 450, iy + 250)))
    top_roof = iy + 236
    roof = ("M136 %sQ170 %s 226 %sL414 %sQ470 %s 504 %sQ436 %s 384 %sL256 %sQ204 %s 136 %sZ" % tuple(
        fmt(sy(v)) for v in (top_roof + 18, top_roof - 6, top_roof, top_roof, top_roof - 6, top_roof + 18,
                             top_roof + 28, top_roof + 64, top_roof + 64, top_roof + 28, top_roof + 18)))
    out.append(shaded(doc, roof, shade(stone, 0.95), dark=box(130, top_roof - 12, 510, top_roof + 8)))
    h0 = top_roof + 64
    half = smooth_closed([(256, sy(h0)), (266, sy(h0 + 30)), (320, sy(h0 + 42)), (374, sy(h0 + 30)),
                          (384, sy(h0))])
    out.append(shaded(doc, half, stone, dark=box(350, h0 - 4, 390, h0 + 50)))
    j0 = h0 + 38
    jewel = smooth_closed([(286, sy(j0)), (290, sy(j0 + 40)), (320, sy(min(748, j0 + 84))), (350, sy(j0 + 40)),
                           (354, sy(j0))])
    out.append(shaded(doc, jewel, shade(stone, 1.05), dark=box(330, j0 - 4, 360, j0 + 100)))
    # steps and the memorial stone in front
    out.append(slab(doc, 86, 554, iy - 50, stone, depth=16, front=28))
    out.append(slab(doc, 118, 522, iy, stone, depth=18, front=26))
    x0, y0, w, h = panel(8)
    out.append(block(doc, x0 - 66, iy + 8, x0 + w + 66, y0 - 24, shade(stone, 0.95), r=4))
    t, (L, R, bottom, top, _) = _tablet(doc, 8, (184, 180, 200), pad=18, top_extra=12, crown=True)
    out += t
    for (x, y) in ((60, 150), (584, 152)):
        out.append(grass_tuft(x, y, 1.1))
    return out


def grave9(doc):
    """A small temple hall: the tomb of a great soul, its name on a tall plaque under the eaves."""
    iy = item_y(9)
    out = [ground_shadow(doc, 320, 176, 310, 24)]
    out.append(circle(320, sy(540), 250, LANTERN, opacity=0.16, filter=doc.blur(40)))
    out.append(slab(doc, 70, 570, iy - 58, STONE, depth=16, front=30))
    out.append(slab(doc, 100, 540, iy - 26, STONE, depth=14, front=14))
    out.append(slab(doc, 120, 520, iy, STONE, depth=18, front=10))
    x0, y0, w, h = panel(9)
    hall_top = 596
    wall = (236, 222, 196)
    out.append(block(doc, 150, iy + 8, 490, hall_top, wall, r=3, side=0.12))
    # lattice doors either side, lacquered pillars
    for dx0 in (190, 376):
        out.append(block(doc, dx0, iy + 8, dx0 + 74, hall_top - 36, (150, 96, 70), r=2))
        lines = "".join("M%s %sV%s" % (fmt(dx0 + k), fmt(sy(iy + 12)), fmt(sy(hall_top - 40))) for k in (18, 37, 56))
        lines += "".join("M%s %sH%s" % (fmt(dx0 + 4), fmt(sy(yy)), fmt(dx0 + 70))
                         for yy in range(int(iy + 40), int(hall_top - 40), 36))
        out.append(path(lines, stroke=(226, 182, 120), sw=2))
    for x in (156, 270, 350, 464):
        out.append(block(doc, x, iy + 8, x + 20, hall_top, LACQUER, r=3))
    # beam, bracket band and the great roof with a jewel on the ridge
    out.append(block(doc, 136, hall_top, 504, hall_top + 16, shade(LACQUER, 0.85), r=3))
    for x in range(148, 500, 38):
        out.append(block(doc, x, hall_top + 16, x + 22, hall_top + 28, (226, 182, 120), r=2))
    roof_y = hall_top + 26
    out.append(_roof(doc, 320, roof_y, 222, 78, eave=30, curl=20))
    ridge = roof_y + 76
    out.append(block(doc, 232, ridge, 408, ridge + 12, shade(TILE, 0.85), r=6))
    for x in (228, 412):
        out.append(circle(x, sy(ridge + 9), 9, GOLD, stroke=outline(GOLD), sw=2))
    jewel = smooth_closed([(306, sy(ridge + 12)), (309, sy(ridge + 26)), (320, sy(750)),
                           (331, sy(ridge + 26)), (334, sy(ridge + 12))])
    out.append(circle(320, sy(ridge + 28), 24, GOLD, opacity=0.4, filter=doc.blur(8)))
    out.append(shaded(doc, jewel, GOLD))
    # the tall name plaque hangs in front of the eaves: lacquer, a gold frame, a light face
    out.append(block(doc, x0 - 14, y0 - 14, x0 + w + 14, y0 + h + 16, shade(LACQUER, 0.8), r=4))
    out.append(rect(x0 - 7, sy(y0 + h + 9), w + 14, h + 16, "none", stroke=GOLD, sw=3, rx=4))
    for (cx, cy) in ((x0 - 14, y0 + h + 16), (x0 + w + 14, y0 + h + 16), (x0 - 14, y0 - 14), (x0 + w + 14, y0 - 14)):
        out.append(circle(cx, sy(cy), 6, GOLD, stroke=outline(GOLD), sw=1.6))
    out.append(name_panel(9, (246, 234, 200), frame=shade(GOLD, 0.8)))
    # hanging lanterns under the eaves
    for x in (118, 522):
        out.append(path("M%s %sV%s" % (fmt(x), fmt(sy(roof_y + 6)), fmt(sy(roof_y - 30))), stroke=(90, 70, 60), sw=2))
        out.append(circle(x, sy(roof_y - 56), 40, LANTERN, opacity=0.3, filter=doc.blur(12)))
        lan = smooth_closed([(x - 18, sy(roof_y - 34)), (x - 24, sy(roof_y - 56)), (x - 18, sy(roof_y - 78)),
                             (x + 18, sy(roof_y - 78)), (x + 24, sy(roof_y - 56)), (x + 18, sy(roof_y - 34))])
        out.append(shaded(doc, lan, (250, 150, 90), light=box(x - 30, roof_y - 66, x + 4, roof_y - 30)))
    return out


GRAVES = [grave0, grave1, grave2, grave3, grave4, grave5, grave6, grave7, grave8, grave9]


def draw(doc, g):
    """All elements of grave g in stage-sized picture coordinates."""
    return GRAVES[g](doc)


def main_picture(g):
    doc = Doc(STAGE_W, STAGE_H)
    doc.add(*draw(doc, g))
    return doc
