"""The play-screen pictures' call style over the shared SVG writer (svgkit): shapes take their SVG
attributes as keywords (fill=, stroke=, stroke_width=), a rect's fifth argument is its corner radius
and a path has no fill unless given one.
"""
from svgkit import (DARK_WOOD, FONT, GOLD, HEADING, INK, LANTERN, MOON, NIGHT, NOTE_GOLD,  # noqa: F401
                    PAPER, VIOLET, WARM_RED, WOOD, Doc, circle, el, ellipse, esc, group, hexc, hue,
                    mix, outline, shade, text)


def rect(x, y, w, h, rx=0, **kw):
    return el("rect", x=x, y=y, width=w, height=h, rx=rx or None, **kw)


def path(d, **kw):
    return el("path", d=d, **kw)
