"""The player's faces in the story, beside grave_face1 (unimpressed): glad and moved. The same
soul as the opening's, so the player looks like itself in every talk box."""
from .player import BLUSH, EYE, SOUL, SOUL_LINE, cheek, eyes, slanted_brow, soul_body
from .svg import circle, ellipse, fmt, path, shade


def glad_face():
    """grave_face2.png, 180 x 230: delighted, eyes shut in a smile, hands up."""
    doc = soul_body()
    for x, side in eyes():
        doc.add(path("M%s %sq12 -14 24 0" % (fmt(x - 12), fmt(120)), stroke=EYE, sw=3.6))
        doc.add(ellipse(x + side * 12, 140, 12, 7, BLUSH, opacity=0.7))
    doc.add(path("M74 146q16 26 32 0Z", fill=(214, 96, 110), stroke=EYE, sw=3))
    for x, y in ((36, 170), (144, 170)):
        doc.add(circle(x, y, 13, shade(SOUL, 0.93), stroke=SOUL_LINE, sw=2.6))
    for x, y in ((22, 60), (160, 50)):
        doc.add(path("M%s %sl4 10l10 4l-10 4l-4 10l-4 -10l-10 -4l10 -4Z" % (fmt(x), fmt(y - 14)),
                     fill=(255, 216, 96), stroke=(214, 160, 40), sw=1.5))
    return doc


def moved_face():
    """grave_face3.png, 180 x 230: moved to tears, hands together at the chest."""
    doc = soul_body()
    for x, side in eyes():
        doc.add(slanted_brow(x, side, 104, 4, 11, 3))
        doc.add(ellipse(x, 120, 8, 9, EYE))
        doc.add(circle(x + 3, 116, 3, (255, 255, 255)))
        doc.add(path("M%s %sq-6 14 0 22q6 -8 0 -22Z" % (fmt(x + side * 4), fmt(128)),
                     fill=(180, 216, 246), stroke=(110, 160, 210), sw=1.6))
        doc.add(cheek(x, side, 142))
    doc.add(path("M80 156q5 -5 10 0q5 5 10 0", stroke=EYE, sw=3))
    doc.add(circle(80, 200, 13, shade(SOUL, 0.93), stroke=SOUL_LINE, sw=2.6))
    doc.add(circle(100, 200, 13, shade(SOUL, 0.93), stroke=SOUL_LINE, sw=2.6))
    return doc


def frames():
    return {"grave_face2.png": glad_face(), "grave_face3.png": moved_face()}
