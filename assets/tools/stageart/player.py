"""The player's own faces and the opening's hamster: gentle jokes in the keeper's style.

The player is a freshly buried soul: a round pale ghost with the white triangle cloth of the
newly dead on its forehead. "Hamstar" is the same soul as a hamster, for the moment it learns
that its virtue is about hamster-sized.
"""
from .svg import Doc, circle, ellipse, fmt, outline, path, shade, shape, smooth_closed

SOUL = (236, 236, 252)
SOUL_LINE = (150, 150, 196)
EYE = (66, 50, 76)
BLUSH = (246, 150, 160)
CLOTH = (255, 255, 255)
HAMSTER = (240, 184, 120)
HAMSTER_BELLY = (255, 244, 228)
INNER_EAR = (246, 176, 176)


def _headband(cx, y, w):
    """The white triangle cloth of the newly dead, tied around the forehead."""
    tri = "M%s %sL%s %sL%s %sZ" % tuple(fmt(v) for v in (cx - w * 0.32, y, cx + w * 0.32, y, cx, y - w * 0.42))
    return [path("M%s %sQ%s %s %s %s" % tuple(fmt(v) for v in (cx - w * 0.9, y + w * 0.12, cx, y - w * 0.06, cx + w * 0.9, y + w * 0.12)),
                 stroke=(210, 210, 232), sw=w * 0.09),
            shape(tri, CLOTH, sw=2.4, line=(180, 180, 210))]


def soul_body():
    """The soul from the waist up with its forehead cloth, 180 x 230; the faces draw on it."""
    doc = Doc(180, 230)
    body = smooth_closed([(90, 30), (150, 62), (168, 130), (160, 200), (178, 236), (2, 236), (20, 200),
                          (12, 130), (30, 62)])
    doc.add(path(body, fill=SOUL))
    doc.add(path(smooth_closed([(128, 60), (156, 100), (162, 170), (156, 236), (140, 236), (148, 150)]),
                 fill=shade(SOUL, 0.96)))
    doc.add(path(body, stroke=SOUL_LINE, sw=3))
    doc.add(*_headband(90, 72, 70))
    return doc


def eyes():
    """Where the soul's two eyes sit on soul_body(): (x, side), side -1 for the left one."""
    return ((90 + side * 30, side) for side in (-1, 1))


def slanted_brow(x, side, y, tilt, half_width, sw):
    """A straight brow over the eye at x, its outer end `tilt` higher (or lower, if negative)."""
    ends = (x - half_width, y - side * tilt, x + half_width, y + side * tilt)
    return path("M%s %sL%s %s" % tuple(fmt(v) for v in ends), stroke=EYE, sw=sw)


def cheek(x, side, y):
    """A soft blush beside and below the eye at x."""
    return ellipse(x + side * 14, y, 11, 6, BLUSH, opacity=0.55)


def player_face():
    """grave_face1.png, 180 x 230: the soul, unimpressed by its grave."""
    doc = soul_body()
    # skeptical brows, half-lidded eyes, a small pout and a drop of sweat
    for x, side in eyes():
        doc.add(slanted_brow(x, side, 100, 3, 12, 3.4))
        doc.add(ellipse(x, 118, 7, 8, EYE))
        doc.add(path("M%s %sh18" % (fmt(x - 9), fmt(112)), stroke=EYE, sw=3.2))
        doc.add(cheek(x, side, 140))
    doc.add(path("M78 150q6 -6 12 0q6 -6 12 0", stroke=EYE, sw=3))
    doc.add(path("M150 78q8 12 0 18q-8 -6 0 -18Z", fill=(180, 216, 246), stroke=(110, 160, 210), sw=2))
    # little round hands held up in complaint
    for x in (48, 132):
        doc.add(circle(x, 196, 13, shade(SOUL, 0.93), stroke=SOUL_LINE, sw=2.6))
    return doc


def _hamster_body(cx, base, s, face="calm", band=False, seed=False):
    """A round hamster sitting up; local size about 170 x 170 at s = 1."""
    out = []
    body = smooth_closed([(cx, base - 160 * s), (cx + 66 * s, base - 130 * s), (cx + 82 * s, base - 60 * s),
                          (cx + 60 * s, base - 6 * s), (cx, base), (cx - 60 * s, base - 6 * s),
                          (cx - 82 * s, base - 60 * s), (cx - 66 * s, base - 130 * s)])
    for side in (-1, 1):
        ex = cx + side * 52 * s
        out.append(circle(ex, base - 146 * s, 20 * s, HAMSTER, stroke=outline(HAMSTER), sw=2.6))
        out.append(circle(ex, base - 146 * s, 11 * s, INNER_EAR))
    out.append(path(body, fill=HAMSTER))
    belly = smooth_closed([(cx, base - 104 * s), (cx + 50 * s, base - 70 * s), (cx + 46 * s, base - 14 * s),
                           (cx, base - 4 * s), (cx - 46 * s, base - 14 * s), (cx - 50 * s, base - 70 * s)])
    out.append(path(belly, fill=HAMSTER_BELLY))
    face_mask = smooth_closed([(cx, base - 132 * s), (cx + 40 * s, base - 112 * s), (cx + 36 * s, base - 86 * s),
                               (cx, base - 78 * s), (cx - 36 * s, base - 86 * s), (cx - 40 * s, base - 112 * s)])
    out.append(path(face_mask, fill=HAMSTER_BELLY))
    out.append(path(body, stroke=outline(HAMSTER), sw=2.8))
    for side in (-1, 1):
        x = cx + side * 24 * s
        y = base - 112 * s
        if face == "sad":
            out.append(ellipse(x, y, 5.5 * s, 6.5 * s, EYE))
            out.append(path("M%s %sL%s %s" % (fmt(x - 8 * s), fmt(y - 12 * s - side * 3 * s), fmt(x + 8 * s),
                                                 fmt(y - 12 * s + side * 3 * s)), stroke=EYE, sw=2.6))
        else:
            out.append(ellipse(x, y, 6 * s, 7 * s, EYE))
            out.append(circle(x - 2 * s, y - 2.4 * s, 2 * s, (255, 255, 255)))
        out.append(ellipse(cx + side * 36 * s, base - 94 * s, 9 * s, 5.5 * s, BLUSH, opacity=0.6))
    out.append(ellipse(cx, base - 100 * s, 4 * s, 3 * s, (200, 110, 120)))
    if face == "sad":
        out.append(path("M%s %sq%s %s %s 0" % (fmt(cx - 7 * s), fmt(base - 86 * s), 7 * s, -5 * s, 14 * s), stroke=EYE, sw=2.2))
    else:
        out.append(path("M%s %sq%s %s %s 0q%s %s %s 0" % tuple(fmt(v) for v in (
            cx - 8 * s, base - 92 * s, 4 * s, 5 * s, 8 * s, 4 * s, 5 * s, 8 * s)), stroke=EYE, sw=2.2))
    for side in (-1, 1):
        out.append(path("M%s %sl%s %s" % (fmt(cx + side * 10 * s), fmt(base - 96 * s), fmt(side * 22 * s), fmt(-4 * s)),
                        stroke=shade(HAMSTER, 0.7), sw=1.4))
    if seed:
        sd = smooth_closed([(cx - 10 * s, base - 58 * s), (cx, base - 84 * s), (cx + 10 * s, base - 58 * s),
                            (cx, base - 50 * s)])
        out.append(shape(sd, (96, 86, 96), sw=2))
        out.append(path("M%s %sL%s %s" % (fmt(cx), fmt(base - 80 * s), fmt(cx), fmt(base - 54 * s)), stroke=(230, 226, 220), sw=2))
    for side in (-1, 1):
        out.append(ellipse(cx + side * 16 * s, base - 62 * s, 11 * s, 8 * s, (250, 206, 196), stroke=outline(HAMSTER), sw=2))
        out.append(ellipse(cx + side * 34 * s, base - 4 * s, 16 * s, 7 * s, (250, 206, 196), stroke=outline(HAMSTER), sw=2))
    if band:
        out += _headband(cx, base - 134 * s, 54 * s)
    return out


def hamster():
    """hamster.png, 200 x 200: a hamster hugging a sunflower seed."""
    doc = Doc(200, 200)
    doc.add(ellipse(100, 192, 76, 8, (60, 44, 90), opacity=0.3))
    doc.add(*_hamster_body(100, 192, 1.05, seed=True))
    return doc


def hamstar_face():
    """hamstar1.png, 180 x 230: the player's soul as a hamster, a little lost."""
    doc = Doc(180, 230)
    doc.add(*_hamster_body(90, 214, 1.0, face="sad", band=True))
    return doc


def frames():
    return {"grave_face1.png": player_face(), "hamstar1.png": hamstar_face()}
