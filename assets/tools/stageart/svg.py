"""The stage, character and story pictures' call style over the shared SVG writer (svgkit): a
shape's fill is positional, sw is its stroke width, paths are unfilled unless given a fill; and
the curves (rounded rects, Catmull-Rom splines) those pictures are drawn with.
"""
from svgkit import (FONT, GOLD, HEADING, INK, LANTERN, NIGHT, NIGHT_VIOLET, NOTE_GOLD, PAPER,  # noqa: F401
                    PLATE_INK, SHADOW, Doc, circle, el, ellipse, fmt, group, mix, outline, rgb, shade,
                    stroked, text, write_frames)


# --- elements: the fill comes right after the geometry, sw is the stroke width -------------

def path(d, fill=None, stroke=None, sw=None, **kw):
    """A path, unfilled unless given a fill; its strokes have round joins and caps."""
    kw.setdefault("stroke_linejoin", "round" if stroke else None)
    kw.setdefault("stroke_linecap", "round" if stroke else None)
    return el("path", d=d, **stroked(fill if fill is not None else "none", stroke, sw, kw))


def shape(d, fill, sw=2.5, line=None, **kw):
    """A filled path outlined in the fill's own darker hue (or `line`)."""
    if isinstance(fill, str) and line is None:
        raise ValueError("a gradient fill needs an explicit outline colour")
    return path(d, fill=fill, stroke=line if line is not None else outline(fill), sw=sw, **kw)


def rect(x, y, w, h, fill, rx=0, stroke=None, sw=None, **kw):
    return el("rect", x=x, y=y, width=w, height=h, rx=rx if rx else None, **stroked(fill, stroke, sw, kw))


def rounded_rect_path(x, y, w, h, r):
    r = min(r, w / 2, h / 2)
    return ("M%s %sH%sQ%s %s %s %sV%sQ%s %s %s %sH%sQ%s %s %s %sV%sQ%s %s %s %sZ" % tuple(
        fmt(v) for v in (x + r, y, x + w - r, x + w, y, x + w, y + r, y + h - r, x + w, y + h,
                         x + w - r, y + h, x + r, x, y + h, x, y + h - r, y + r, x, y, x + r, y)))


def _catmull_rom(p0, p1, p2, p3, tension):
    """The cubic Bezier from p1 to p2 of a Catmull-Rom spline through p0 ... p3."""
    c1 = (p1[0] + (p2[0] - p0[0]) / 6 * tension, p1[1] + (p2[1] - p0[1]) / 6 * tension)
    c2 = (p2[0] - (p3[0] - p1[0]) / 6 * tension, p2[1] - (p3[1] - p1[1]) / 6 * tension)
    return "C%s %s %s %s %s %s" % tuple(fmt(v) for v in (c1[0], c1[1], c2[0], c2[1], p2[0], p2[1]))


def smooth_closed(pts, tension=1.0):
    """Closed Catmull-Rom spline through the points, as cubic Béziers."""
    n = len(pts)
    d = "M%s %s" % (fmt(pts[0][0]), fmt(pts[0][1]))
    for i in range(n):
        d += _catmull_rom(pts[(i - 1) % n], pts[i], pts[(i + 1) % n], pts[(i + 2) % n], tension)
    return d + "Z"


def smooth_open(pts, tension=1.0):
    """Open Catmull-Rom spline through the points; the end points stand in for their missing neighbours."""
    n = len(pts)
    d = "M%s %s" % (fmt(pts[0][0]), fmt(pts[0][1]))
    for i in range(n - 1):
        d += _catmull_rom(pts[max(i - 1, 0)], pts[i], pts[i + 1], pts[min(i + 2, n - 1)], tension)
    return d
