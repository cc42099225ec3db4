"""The settings window's pictures: the on/off switch and the button that changes the name."""
import sys

from picart.svg import Doc, PAPER, shade, outline, rect, circle, text
from picart.parts import button

out = sys.argv[1]

ON = (92, 150, 120)     # jade, the colour of things that are running
OFF = (176, 166, 160)   # warm grey


def switch(on):
    """140 x 60: a rounded track with its knob at the right (on) or the left (off)."""
    d = Doc(140, 60)
    base = ON if on else OFF
    line = outline(base)
    d.add(rect(3, 8, 134, 48, 24, fill=shade(base, 0.62)))
    d.add(rect(3, 4, 134, 48, 24, fill=d.lin([(0, shade(base, 0.85)), (1, shade(base, 1.12))]),
               stroke=line, stroke_width=3))
    knob_x = 110 if on else 30
    label_x = 52 if on else 90
    d.add(text(label_x, 38, "开" if on else "关", 24, fill=PAPER, stroke=line, stroke_width=3.5))
    d.add(circle(knob_x, 31, 22, fill=shade(base, 0.55), fill_opacity=0.5))
    d.add(circle(knob_x, 28, 22, fill=d.rad([(0, (255, 252, 244)), (1, shade(PAPER, 0.9))], cx=0.4, cy=0.35),
                 stroke=line, stroke_width=2.5))
    d.add(circle(knob_x, 28, 13, fill="none", stroke=shade(PAPER, 0.8), stroke_width=1.5))
    return d


switch(True).save(out, "setting_on.png")
switch(False).save(out, "setting_off.png")
button(Doc(160, 70), 160, 70, "更改名字", "wood", size=28).save(out, "b_name.png")
