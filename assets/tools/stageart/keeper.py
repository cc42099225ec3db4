"""The grave keeper: a small, kind shiba dog in a monk's robe with a mustard sash.

One drawing in local units (origin between the feet, y down, about 150 units tall, facing
left in three-quarter view unless `front`), posed by a few parameters and placed with a
transform, so the stage sprites, the talk faces and the opening's walking frames are the
same character at different sizes.
"""
import math

from .svg import Doc, circle, ellipse, fmt, group, outline, path, shade, shape, smooth_closed, smooth_open

FUR = (234, 164, 92)
CREAM = (253, 243, 226)
ROBE = (100, 94, 150)
SASH = (220, 166, 84)
EYE = (66, 42, 56)
BLUSH = (246, 140, 140)
INNER_EAR = (246, 192, 176)
SANDAL = (150, 100, 76)
BEADS = (150, 84, 70)
LANTERN_PAPER = (255, 226, 160)


class Pose:
    def __init__(self, **kw):
        self.front = kw.get("front", False)      # facing the viewer (else three-quarter left)
        self.eyes = kw.get("eyes", "dot")        # dot, happy, closed, wide, angry, sad, half
        self.mouth = kw.get("mouth", "w")        # w, smile, open, frown, o, flat, grin
        self.brows = kw.get("brows", "maro")     # maro, angry, worried, raised
        self.arms = kw.get("arms", "sleeves")    # sleeves, lantern, pray, fists, wave, cheer, chin, cheek, up, fist
        self.step = kw.get("step", 0)            # walk phase: -1, 0, 1
        self.bob = kw.get("bob", 0)              # body lift
        self.blush = kw.get("blush", True)
        self.tail = kw.get("tail", 0)            # tail wag: 0 or 1
        self.red = kw.get("red", False)          # angry flush
        self.sweat = kw.get("sweat", False)
        self.sparkle = kw.get("sparkle", False)
        self.steam = kw.get("steam", False)


def _eyes(p, fx):
    out = []
    for side in (-1, 1):
        x, y = fx + side * 15, -102
        if p.eyes == "dot":
            out.append(ellipse(x, y, 4.6, 5.4, EYE))
            out.append(circle(x - 1.4, y - 2, 1.5, (255, 255, 255)))
        elif p.eyes == "wide":
            out.append(ellipse(x, y, 6.5, 7.5, (255, 255, 255), stroke=EYE, sw=2))
            out.append(circle(x, y, 3, EYE))
        elif p.eyes == "half":
            out.append(ellipse(x, y + 1.5, 4.6, 3.2, EYE))
            out.append(path("M%s %sh12" % (fmt(x - 6), fmt(y - 1.5)), stroke=EYE, sw=2.2))
        elif p.eyes in ("happy", "closed"):
            bend = -5 if p.eyes == "happy" else 4
            out.append(path("M%s %sq6 %s 12 0" % (fmt(x - 6), fmt(y + 1), fmt(bend * 2)), stroke=EYE, sw=2.6))
        elif p.eyes == "angry":
            out.append(ellipse(x, y + 1, 4.4, 4.6, EYE))
            out.append(path("M%s %sL%s %s" % (fmt(x - 7 * side * -1), fmt(y - 8), fmt(x + 7 * side * -1), fmt(y - 3)),
                            stroke=EYE, sw=2.6))
        elif p.eyes == "sad":
            out.append(ellipse(x, y + 1, 4.2, 5, EYE))
            out.append(circle(x - 1.2, y - 1, 1.4, (255, 255, 255)))
    return out


def _brows(p, fx):
    out = []
    for side in (-1, 1):
        x, y = fx + side * 14, -117
        if p.brows == "maro":
            out.append(ellipse(x, y, 5.5, 3.6, CREAM, stroke=shade(FUR, 0.85), sw=1.2))
        elif p.brows == "raised":
            out.append(ellipse(x, y - 4, 5.5, 3.6, CREAM, stroke=shade(FUR, 0.85), sw=1.2))
        elif p.brows == "angry":
            out.append(ellipse(x, y + 1, 6, 3.2, CREAM, stroke=shade(FUR, 0.8), sw=1.2,
                               transform="rotate(%d %s %s)" % (24 * side, fmt(x), fmt(y))))
        elif p.brows == "worried":
            out.append(ellipse(x, y, 6, 3.2, CREAM, stroke=shade(FUR, 0.8), sw=1.2,
                               transform="rotate(%d %s %s)" % (-22 * side, fmt(x), fmt(y))))
    return out


def _mouth(p, fx):
    y = -86
    nose = smooth_closed([(fx - 5, y - 6), (fx + 5, y - 6), (fx, y - 1.5)])
    out = [shape(nose, EYE, sw=1.6)]
    m = p.mouth
    ink = dict(stroke=EYE, sw=2.2)
    if m == "w":
        out.append(path("M%s %sq3.5 5 7 0q3.5 5 7 0" % (fmt(fx - 7), fmt(y)), **ink))
    elif m == "smile":
        out.append(path("M%s %sq9 9 18 0" % (fmt(fx - 9), fmt(y - 1)), **ink))
    elif m in ("open", "grin"):
        d = "M%s %sq%s %s %s 0Z" % (fmt(fx - 9), fmt(y - 1), 9, 16 if m == "open" else 12, 18)
        out.append(path(d, fill=(196, 84, 96), stroke=EYE, sw=2))
        out.append(ellipse(fx, y + 6, 4.5, 2.8, (246, 150, 150)))
    elif m == "o":
        out.append(ellipse(fx, y + 4, 4.5, 5.5, (196, 84, 96), stroke=EYE, sw=2))
    elif m == "frown":
        out.append(path("M%s %sq8 -7 16 0" % (fmt(fx - 8), fmt(y + 4)), **ink))
    elif m == "flat":
        out.append(path("M%s %sh12" % (fmt(fx - 6), fmt(y + 2)), **ink))
    elif m == "pout":
        out.append(path("M%s %sq3 -3 6 0q3 -3 6 0" % (fmt(fx - 6), fmt(y + 3)), **ink))
    return out


def _head(p):
    fx = 0 if p.front else -5   # face centre shifts left in three-quarter view
    fur = shade(FUR, 0.96) if not p.red else (236, 130, 90)
    out = []
    # ears
    for side in (-1, 1):
        ex = side * 30 + (0 if p.front else -3)
        ear = "M%s %sL%s %sL%s %sZ" % tuple(fmt(v) for v in (ex - 15, -118, ex + side * 6, -146, ex + 15, -116))
        out.append(shape(ear, fur, sw=2.4))
        inner = "M%s %sL%s %sL%s %sZ" % tuple(fmt(v) for v in (ex - 8, -121, ex + side * 5, -138, ex + 8, -120))
        out.append(path(inner, fill=INNER_EAR))
    head = smooth_closed([(-42, -100), (-36, -124), (0, -136), (36, -124), (42, -100), (32, -76), (0, -68), (-32, -76)])
    out.append(path(head, fill=fur))
    # cream cheeks and muzzle: the shiba's white mask
    mask = smooth_closed([(fx - 36, -92), (fx - 20, -100), (fx - 8, -96), (fx, -100), (fx + 8, -96), (fx + 20, -100),
                          (fx + 36, -92), (fx + 26, -74), (fx, -69), (fx - 26, -74)])
    out.append(path(mask, fill=CREAM))
    out.append(path(smooth_open([(28, -128), (40, -110), (38, -90)]), stroke=shade(fur, 0.86), sw=5, opacity=0.7))
    out.append(path(head, stroke=outline(FUR), sw=2.6))
    if p.blush:
        for side in (-1, 1):
            out.append(ellipse(fx + side * 27, -88, 7, 4, BLUSH, opacity=0.55))
    out += _brows(p, fx)
    out += _eyes(p, fx)
    out += _mouth(p, fx)
    if p.sweat:
        out.append(path("M44 -124q6 10 0 14q-6 -4 0 -14Z", fill=(170, 210, 246), stroke=(100, 150, 200), sw=1.6))
    if p.steam:
        for (x, y, r) in ((-47, -128, 6), (-52, -138, 4.5)):
            out.append(circle(x, y, r, (255, 255, 255), stroke=(200, 200, 220), sw=1.5, opacity=0.9))
        # the little cross-shaped anger mark beside the ear
        out.append(path("M42 -140q4 4 0 8M48 -144q-4 4 -8 0M50 -136q-4 -4 0 -8M46 -130q4 -4 8 0",
                        stroke=(226, 70, 70), sw=2.6))
    return out


def _body(p):
    out = []
    robe = ROBE
    body = smooth_closed([(-38, -8), (-34, -40), (-26, -70), (0, -76), (26, -70), (34, -40), (38, -8), (0, -2)])
    out.append(path(body, fill=robe))
    out.append(path(smooth_closed([(10, -70), (30, -60), (38, -10), (18, -4), (22, -40)]), fill=shade(robe, 0.84)))
    # the sash across the chest, with its ring
    sash = "M-26 -68L-12 -74L34 -22L30 -8Z"
    out.append(shape(sash, SASH, sw=2))
    out.append(circle(-2, -48, 5, (255, 220, 140), stroke=outline(SASH), sw=2))
    out.append(path("M-10 -74Q0 -62 10 -74", stroke=CREAM, sw=5))  # collar
    out.append(path(body, stroke=outline(robe), sw=2.6))
    return out


def _feet(p):
    out = []
    for side in (-1, 1):
        dx = side * 14 + (p.step * 7 * side)
        lift = 3 if (p.step != 0 and side == p.step) else 0
        out.append(ellipse(dx, -5 - lift, 12, 5.5, SANDAL, stroke=outline(SANDAL), sw=2))
        out.append(ellipse(dx - 2, -8 - lift, 8, 4.5, CREAM, stroke=outline(CREAM), sw=1.6))
    return out


def _tail(p):
    x, y = (36, -44) if p.tail == 0 else (40, -52)
    return [circle(x + 4, y, 13, FUR, stroke=outline(FUR), sw=2.4),
            path("M%s %sa6 6 0 1 1 8 -2" % (fmt(x), fmt(y + 2)), stroke=CREAM, sw=3.5)]


def _sleeve(x, y, rot, robe=ROBE):
    d = smooth_closed([(x - 12, y - 14), (x + 12, y - 14), (x + 15, y + 10), (x - 15, y + 12)])
    return path(d, fill=robe, stroke=outline(robe), sw=2.4,
                transform="rotate(%d %s %s)" % (rot, fmt(x), fmt(y)))


def _paw(x, y, r=7.5):
    return circle(x, y, r, CREAM, stroke=outline(FUR), sw=2)


def _lantern(x, y):
    out = [path("M%s %sV%s" % (fmt(x), fmt(y - 14), fmt(y - 4)), stroke=(110, 80, 70), sw=2),
           circle(x, y + 10, 18, (255, 200, 120), opacity=0.45)]
    d = smooth_closed([(x - 9, y - 4), (x - 12, y + 10), (x - 9, y + 24), (x + 9, y + 24), (x + 12, y + 10), (x + 9, y - 4)])
    out.append(shape(d, LANTERN_PAPER, sw=2, line=(200, 120, 70)))
    out.append(path("M%s %sh10M%s %sh10" % (fmt(x - 5), fmt(y - 4), fmt(x - 5), fmt(y + 24)), stroke=(150, 70, 60), sw=3.5))
    return out


def _arms(p):
    a = p.arms
    out = []
    if a == "sleeves":
        out += [_sleeve(-24, -42, 10), _sleeve(24, -42, -10)]
        out.append(path("M-14 -40Q0 -34 14 -40", stroke=outline(ROBE), sw=2))
    elif a == "lantern":
        sway = 3 * p.step
        out += [_sleeve(22, -44, -14)]
        out.append(_sleeve(-28, -46, 30))
        out.append(_paw(-36, -38))
        out += _lantern(-37 + sway, -27)
    elif a == "pray":
        out += [_sleeve(-18, -46, 26), _sleeve(18, -46, -26)]
        out.append(path("M-6 -60Q0 -70 6 -60L4 -44L-4 -44Z", fill=CREAM, stroke=outline(FUR), sw=2))
        for k in range(9):
            ang = math.radians(200 + k * 16)
            out.append(circle(math.cos(ang) * 12, -40 - math.sin(ang) * 12 + 8, 2.6, BEADS))
        out.append(circle(0, -24, 3.5, SASH))
    elif a == "fists":
        out += [_sleeve(-30, -52, 40), _sleeve(30, -52, -40)]
        out += [_paw(-40, -62, 8), _paw(40, -62, 8)]
    elif a == "wave":
        out += [_sleeve(-24, -42, 10), _sleeve(30, -58, -50)]
        out.append(_paw(40, -74, 8))
    elif a == "cheer":
        out += [_sleeve(-32, -60, 50), _sleeve(32, -60, -50)]
        out += [_paw(-42, -76, 8), _paw(42, -76, 8)]
    elif a == "chin":
        out += [_sleeve(-24, -42, 10), _sleeve(14, -56, -40)]
        out.append(_paw(8, -70, 7.5))
    elif a == "cheek":
        out += [_sleeve(-28, -56, 40), _sleeve(24, -42, -10)]
        out.append(_paw(-30, -78, 7.5))
    elif a == "up":
        out += [_sleeve(-34, -56, 60), _sleeve(34, -56, -60)]
        out += [_paw(-46, -70, 8), _paw(46, -70, 8)]
    elif a == "fist":
        out += [_sleeve(-24, -42, 10), _sleeve(28, -56, -30)]
        out.append(_paw(34, -70, 9))
    return out


def keeper(p):
    """The keeper's elements in local units (origin between the feet)."""
    out = []
    lift = -p.bob
    out += [group(_tail(p), transform="translate(0 %s)" % fmt(lift))]
    out += _feet(p)
    body = _body(p) + _head(p) + _arms(p)
    if p.sparkle:
        for (x, y, s) in ((-46, -120, 6), (46, -110, 5), (-40, -60, 4)):
            body.append(path("M%s %sl%s %sl%s %sl%s %sZ" % tuple(fmt(v) for v in (
                x, y - s, s * 0.4, s * 0.6 + 0.4 * s, -s * 0.4, s * 0.4, -s * 0.4, -s * 0.4)), fill=(255, 230, 140)))
    out.append(group(body, transform="translate(0 %s)" % fmt(lift)))
    return out


def frame(w, h, pose, scale, foot_x, foot_y, flip=False):
    """A w x h picture with the keeper's feet at (foot_x, foot_y)."""
    doc = Doc(w, h)
    t = "translate(%s %s) scale(%s %s)" % (fmt(foot_x), fmt(foot_y), fmt(-scale if flip else scale), fmt(scale))
    doc.add(group(keeper(pose), transform=t))
    return doc


# --- the frames ---------------------------------------------------------------------------

STAGE_POSES = {
    "hakamori_walk01.png": Pose(arms="lantern", step=-1, bob=0),
    "hakamori_walk02.png": Pose(arms="lantern", step=1, bob=2),
    "hakamori_walk03.png": Pose(front=True, arms="sleeves"),
    "hakamori_pray.png": Pose(front=True, arms="pray", eyes="closed", mouth="smile", sparkle=True),
    "hakamori_angry.png": Pose(front=True, arms="fists", eyes="angry", brows="angry", mouth="frown", red=True,
                               steam=True, blush=False),
    "hakamori_smile01.png": Pose(front=True, arms="sleeves", eyes="happy", mouth="open"),
    "hakamori_smile02.png": Pose(front=True, arms="wave", eyes="happy", mouth="open", bob=3, tail=1),
}

FACES = {
    "hakamori_face1.png": Pose(front=True, arms="sleeves", eyes="dot", mouth="w"),
    "hakamori_face2.png": Pose(front=True, arms="fist", eyes="dot", brows="angry", mouth="grin", sparkle=True),
    "hakamori_face3.png": Pose(front=True, arms="cheek", eyes="sad", brows="worried", mouth="frown", sweat=True),
    "hakamori_face4.png": Pose(front=True, arms="cheer", eyes="happy", mouth="open", sparkle=True),
    "hakamori_face5.png": Pose(front=True, arms="up", eyes="wide", brows="raised", mouth="o", sweat=True, blush=False),
    "hakamori_face6.png": Pose(front=True, arms="chin", eyes="half", mouth="flat", blush=False),
}

OPENING_POSES = {
    "hakamori_tuto01.png": Pose(arms="lantern", step=-1),
    "hakamori_tuto02.png": Pose(arms="lantern", step=1, bob=2),
    "hakamori_tuto03.png": Pose(front=True, arms="wave", mouth="smile"),
}


def stage_frames():
    """110 x 150 frames for the grave stage (feet at the bottom centre)."""
    return {name: frame(110, 150, pose, 0.97, 55, 148) for name, pose in STAGE_POSES.items()}


def face_frames():
    """180 x 230 talk faces: the keeper from the waist up."""
    return {name: frame(180, 230, pose, 1.62, 90, 262) for name, pose in FACES.items()}


def opening_frames():
    """180 x 230 frames for the opening: the keeper walking in, full length, then arrived."""
    return {name: frame(180, 230, pose, 1.45, 92, 226) for name, pose in OPENING_POSES.items()}


def bubble(kind):
    """64 x 56 speech bubbles over the keeper's head: "..." or a heart; the tail points down-right."""
    doc = Doc(64, 56)
    paper = (255, 248, 236)
    d = smooth_closed([(6, 24), (14, 6), (34, 3), (56, 8), (60, 26), (50, 40), (44, 41), (54, 53), (36, 42), (14, 40)])
    doc.add(shape(d, paper, sw=2.6, line=(160, 128, 106)))
    if kind == "silence":
        for x in (20, 32, 44):
            doc.add(circle(x, 23, 3.6, (150, 120, 100)))
    else:
        heart = "M32 34C20 26 16 20 19 15C22 10 29 11 32 17C35 11 42 10 45 15C48 20 44 26 32 34Z"
        doc.add(shape(heart, (244, 110, 130), sw=2.2))
        doc.add(ellipse(25, 17, 3, 2, (255, 220, 226)))
    return doc
