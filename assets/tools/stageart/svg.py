"""Small SVG writer and colour helpers shared by the stage, character and story pictures.

One SVG user unit is one design point. Shapes follow the house style: a flat fill, one soft
shading step and an outline in a darker tone of the fill's own hue.
"""
import colorsys
import os

FONT = "Noto Serif CJK SC"

# Palette (see the art direction).
PAPER = (255, 245, 230)
INK = (150, 120, 100)
HEADING = (77, 63, 30)
PLATE_INK = (43, 43, 43)
GOLD = (235, 189, 77)
NOTE_GOLD = (205, 165, 0)
NIGHT = (38, 30, 74)        # deep indigo
NIGHT_VIOLET = (70, 44, 96)  # violet
SHADOW = (46, 34, 78)        # stage shadows: indigo-violet, never black
WARM_RED = (214, 84, 64)
LANTERN = (255, 196, 110)


def rgb(c):
    if isinstance(c, str):
        return c
    return "#%02x%02x%02x" % tuple(max(0, min(255, int(round(v)))) for v in c[:3])


def _hls(c):
    return colorsys.rgb_to_hls(*(v / 255.0 for v in c[:3]))


def _from_hls(h, l, s):
    return tuple(v * 255.0 for v in colorsys.hls_to_rgb(h % 1.0, max(0, min(1, l)), max(0, min(1, s))))


def shade(c, f):
    """Darker (f < 1) or lighter (f > 1) in lightness, same hue; darker tones gain a little saturation."""
    h, l, s = _hls(c)
    if f < 1:
        return _from_hls(h, l * f, min(1.0, s * (1.0 + (1.0 - f) * 0.4)))
    return _from_hls(h, l + (1.0 - l) * (f - 1.0), s)


def outline(c):
    """The outline tone of a fill: the fill's own hue, much darker."""
    return shade(c, 0.58)


def mix(a, b, t):
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(3))


def hue(h, s=0.55, l=0.7):
    """A colour from a hue angle in degrees."""
    return _from_hls(h / 360.0, l, s)


def fmt(v):
    if isinstance(v, float):
        s = "%.2f" % v
        s = s.rstrip("0").rstrip(".")
        return s if s not in ("-0", "") else "0"
    return str(v)


def attrs(**kw):
    out = []
    for k, v in kw.items():
        if v is None:
            continue
        k = k.rstrip("_").replace("_", "-")
        if isinstance(v, tuple):
            v = rgb(v)
        out.append('%s="%s"' % (k, fmt(v)))
    return " ".join(out)


class Doc:
    """An SVG document of a given size with a defs section and unique ids."""

    def __init__(self, w, h):
        self.w, self.h = w, h
        self.defs = []
        self.body = []
        self._ids = 0

    def uid(self, prefix="d"):
        self._ids += 1
        return "%s%d" % (prefix, self._ids)

    def add(self, *items):
        for it in items:
            if it:
                self.body.append(it)
        return self

    def linear(self, stops, x1=0, y1=0, x2=0, y2=1, units=None):
        """A linear gradient; stops are (offset, colour[, opacity]). Returns 'url(#id)'."""
        gid = self.uid("lg")
        u = ' gradientUnits="userSpaceOnUse"' if units == "user" else ""
        s = "".join(
            '<stop offset="%s" stop-color="%s" stop-opacity="%s"/>'
            % (fmt(st[0]), rgb(st[1]), fmt(st[2] if len(st) > 2 else 1.0)) for st in stops)
        self.defs.append('<linearGradient id="%s" x1="%s" y1="%s" x2="%s" y2="%s"%s>%s</linearGradient>'
                         % (gid, fmt(x1), fmt(y1), fmt(x2), fmt(y2), u, s))
        return "url(#%s)" % gid

    def radial(self, stops, cx=0.5, cy=0.5, r=0.5, fx=None, fy=None, units=None):
        gid = self.uid("rg")
        u = ' gradientUnits="userSpaceOnUse"' if units == "user" else ""
        f = ""
        if fx is not None:
            f = ' fx="%s" fy="%s"' % (fmt(fx), fmt(fy))
        s = "".join(
            '<stop offset="%s" stop-color="%s" stop-opacity="%s"/>'
            % (fmt(st[0]), rgb(st[1]), fmt(st[2] if len(st) > 2 else 1.0)) for st in stops)
        self.defs.append('<radialGradient id="%s" cx="%s" cy="%s" r="%s"%s%s>%s</radialGradient>'
                         % (gid, fmt(cx), fmt(cy), fmt(r), f, u, s))
        return "url(#%s)" % gid

    def blur(self, std):
        fid = self.uid("bl")
        self.defs.append('<filter id="%s" x="-50%%" y="-50%%" width="200%%" height="200%%">'
                         '<feGaussianBlur stdDeviation="%s"/></filter>' % (fid, fmt(std)))
        return "url(#%s)" % fid

    def clip(self, *shapes):
        cid = self.uid("cp")
        self.defs.append('<clipPath id="%s">%s</clipPath>' % (cid, "".join(shapes)))
        return "url(#%s)" % cid

    def mask(self, *shapes):
        """A luminance mask: white shows, black hides."""
        mid = self.uid("mk")
        self.defs.append('<mask id="%s" maskUnits="userSpaceOnUse" x="0" y="0" width="%d" height="%d">%s</mask>'
                         % (mid, self.w, self.h, "".join(shapes)))
        return "url(#%s)" % mid

    def svg(self):
        return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">'
                '<defs>%s</defs>%s</svg>\n' % (self.w, self.h, self.w, self.h,
                                               "".join(self.defs), "".join(self.body)))

    def write(self, outdir, name):
        os.makedirs(outdir, exist_ok=True)
        path = os.path.join(outdir, name + ".svg")
        tmp = path + ".tmp"
        with open(tmp, "w", encoding="utf-8") as f:
            f.write(self.svg())
        os.replace(tmp, path)


# --- elements -----------------------------------------------------------------------------

def path(d, fill=None, stroke=None, sw=None, **kw):
    kw.setdefault("stroke_linejoin", "round" if stroke else None)
    kw.setdefault("stroke_linecap", "round" if stroke else None)
    return "<path %s/>" % attrs(d=d, fill=fill if fill is not None else "none", stroke=stroke,
                                stroke_width=sw, **kw)


def shape(d, fill, sw=2.5, line=None, **kw):
    """A filled path outlined in the fill's own darker hue (or `line`)."""
    if isinstance(fill, str) and line is None:
        raise ValueError("a gradient fill needs an explicit outline colour")
    return path(d, fill=fill, stroke=line if line is not None else outline(fill), sw=sw, **kw)


def ellipse(cx, cy, rx, ry, fill, stroke=None, sw=None, **kw):
    return "<ellipse %s/>" % attrs(cx=cx, cy=cy, rx=rx, ry=ry, fill=fill, stroke=stroke,
                                   stroke_width=sw, **kw)


def circle(cx, cy, r, fill, stroke=None, sw=None, **kw):
    return "<circle %s/>" % attrs(cx=cx, cy=cy, r=r, fill=fill, stroke=stroke, stroke_width=sw, **kw)


def rect(x, y, w, h, fill, rx=0, stroke=None, sw=None, **kw):
    return "<rect %s/>" % attrs(x=x, y=y, width=w, height=h, rx=rx if rx else None, fill=fill,
                                stroke=stroke, stroke_width=sw, **kw)


def group(items, **kw):
    return "<g %s>%s</g>" % (attrs(**kw), "".join(i for i in items if i))


def text(x, y, s, size, fill, weight="bold", anchor="middle", family=FONT, **kw):
    s = s.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;")
    return "<text %s>%s</text>" % (attrs(x=x, y=y, font_size=size, fill=fill, font_weight=weight,
                                        text_anchor=anchor, font_family=family, **kw), s)


def rounded_rect_path(x, y, w, h, r):
    r = min(r, w / 2, h / 2)
    return ("M%s %sH%sQ%s %s %s %sV%sQ%s %s %s %sH%sQ%s %s %s %sV%sQ%s %s %s %sZ" % tuple(
        fmt(v) for v in (x + r, y, x + w - r, x + w, y, x + w, y + r, y + h - r, x + w, y + h,
                         x + w - r, y + h, x + r, x, y + h, x, y + h - r, y + r, x, y, x + r, y)))


def blob(cx, cy, rx, ry, wobble=0.0, n=10, seed=0, phase=0.0):
    """A closed smooth blob (Catmull-Rom through points on a wobbly ellipse)."""
    import math
    import random
    rnd = random.Random(seed)
    pts = []
    for i in range(n):
        a = phase + 2 * math.pi * i / n
        k = 1.0 + wobble * (rnd.random() * 2 - 1)
        pts.append((cx + math.cos(a) * rx * k, cy + math.sin(a) * ry * k))
    return smooth_closed(pts)


def smooth_closed(pts, tension=1.0):
    """Closed Catmull-Rom spline through the points, as cubic Béziers."""
    n = len(pts)
    d = "M%s %s" % (fmt(pts[0][0]), fmt(pts[0][1]))
    for i in range(n):
        p0, p1, p2, p3 = pts[(i - 1) % n], pts[i], pts[(i + 1) % n], pts[(i + 2) % n]
        c1 = (p1[0] + (p2[0] - p0[0]) / 6 * tension, p1[1] + (p2[1] - p0[1]) / 6 * tension)
        c2 = (p2[0] - (p3[0] - p1[0]) / 6 * tension, p2[1] - (p3[1] - p1[1]) / 6 * tension)
        d += "C%s %s %s %s %s %s" % tuple(fmt(v) for v in (c1[0], c1[1], c2[0], c2[1], p2[0], p2[1]))
    return d + "Z"


def smooth_open(pts, tension=1.0):
    n = len(pts)
    d = "M%s %s" % (fmt(pts[0][0]), fmt(pts[0][1]))
    for i in range(n - 1):
        p0, p1, p2 = pts[max(i - 1, 0)], pts[i], pts[i + 1]
        p3 = pts[min(i + 2, n - 1)]
        c1 = (p1[0] + (p2[0] - p0[0]) / 6 * tension, p1[1] + (p2[1] - p0[1]) / 6 * tension)
        c2 = (p2[0] - (p3[0] - p1[0]) / 6 * tension, p2[1] - (p3[1] - p1[1]) / 6 * tension)
        d += "C%s %s %s %s %s %s" % tuple(fmt(v) for v in (c1[0], c1[1], c2[0], c2[1], p2[0], p2[1]))
    return d


def write_frames(frames, outdir):
    """Writes {frame name: Doc} as <frame name>.svg files into outdir."""
    for name, doc in sorted(frames.items()):
        doc.write(outdir, name)
