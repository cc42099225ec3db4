"""Cut-in boards: a paper board on a lacquered rim that hangs from the top edge of the screen by
two ropes. The game slides it down and writes one line of 28-point text 50 above its bottom,
so a soft band is kept free there; the heading and the motif sit above it."""
from .svg import Doc, PAPER, HEADING, shade, outline, rect, circle, path
from .parts import caption

TRIM = (222, 178, 96)
RIM = (150, 70, 52)


def cutin_board(heading, motif, rim=RIM):
    d = Doc(600, 280)
    # ropes from the top edge
    for x in (110, 490):
        d.add(path("M%d 0 V46" % x, stroke=(120, 86, 60), stroke_width=6, stroke_linecap="round"))
        d.add(path("M%d 0 V46" % x, stroke=(190, 150, 100), stroke_width=2, stroke_dasharray="5 4"))
    d.add(rect(12, 40, 576, 232, 28, fill=shade(rim, 0.7)))
    d.add(rect(10, 34, 580, 232, 28, fill=rim, stroke=outline(rim), stroke_width=3))
    d.add(rect(20, 44, 560, 212, 20, fill="none", stroke=TRIM, stroke_width=2))
    d.add(rect(26, 50, 548, 200, 16, fill=PAPER))
    for x in (110, 490):
        d.add(circle(x, 44, 7, fill=TRIM, stroke=outline(TRIM), stroke_width=2))
    d.add(motif(d))
    d.add(caption(300, 128, heading, 40, fill=HEADING, stroke=PAPER, sw=6))
    # a calm, near-white band for the brown 28-point amount that sits 50 above the bottom (rows
    # ~190-230): the lightest ground gives that text colour its best contrast
    d.add(rect(70, 184, 460, 54, 27, fill=(255, 253, 247), stroke=TRIM, stroke_width=2))
    return d
