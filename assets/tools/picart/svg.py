"""A small SVG writer: one document per picture, gradients and filters named per document.

One user unit is one design point is one pixel. Colours are (r, g, b) tuples or "#rrggbb".
"""
import colorsys
import os

FONT = "Noto Serif CJK SC"

# Palette shared by every screen (see the art direction).
PAPER = (255, 245, 230)
INK = (150, 120, 100)
HEADING = (77, 63, 30)
GOLD = (235, 189, 77)
NOTE_GOLD = (205, 165, 0)
NIGHT = (38, 30, 74)
VIOLET = (70, 44, 96)
WOOD = (150, 96, 58)
DARK_WOOD = (86, 52, 34)
WARM_RED = (206, 78, 60)
LANTERN = (255, 196, 110)
MOON = (255, 248, 220)


def hexc(c):
    if isinstance(c, str):
        return c
    return "#%02x%02x%02x" % tuple(max(0, min(255, int(round(v)))) for v in c[:3])


def _hls(c):
    return colorsys.rgb_to_hls(*(v / 255.0 for v in c[:3]))


def _from_hls(h, l, s):
    r, g, b = colorsys.hls_to_rgb(h % 1.0, max(0.0, min(1.0, l)), max(0.0, min(1.0, s)))
    return (r * 255.0, g * 255.0, b * 255.0)


def shade(c, f):
    """f < 1 darkens (keeping the hue, a little more saturated), f > 1 lightens toward white."""
    h, l, s = _hls(c)
    if f < 1:
        return _from_hls(h, l * f, min(1.0, s * (1.0 + (1.0 - f) * 0.3)))
    return _from_hls(h, l + (1.0 - l) * (f - 1.0), s)


def outline(c):
    """Outline tone of a fill: its own hue, much darker."""
    return shade(c, 0.55)


def hue(degrees, sat=0.55, light=0.68):
    return _from_hls(degrees / 360.0, light, sat)


def mix(a, b, t):
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(3))


def esc(text):
    return text.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;")


def _attrs(kw):
    out = []
    for k, v in kw.items():
        if v is None:
            continue
        k = k.rstrip("_").replace("_", "-")
        if isinstance(v, tuple):
            v = hexc(v)
        elif isinstance(v, float):
            v = ("%.2f" % v).rstrip("0").rstrip(".")
        out.append('%s="%s"' % (k, v))
    return " ".join(out)


def el(tag, children=None, **kw):
    a = _attrs(kw)
    head = "<%s%s%s" % (tag, " " if a else "", a)
    if children is None:
        return head + "/>"
    if isinstance(children, (list, tuple)):
        children = "".join(children)
    return head + ">" + children + "</%s>" % tag


def rect(x, y, w, h, rx=0, **kw):
    return el("rect", x=x, y=y, width=w, height=h, rx=rx or None, **kw)


def circle(cx, cy, r, **kw):
    return el("circle", cx=cx, cy=cy, r=r, **kw)


def ellipse(cx, cy, rx, ry, **kw):
    return el("ellipse", cx=cx, cy=cy, rx=rx, ry=ry, **kw)


def path(d, **kw):
    return el("path", d=d, **kw)


def group(children, **kw):
    return el("g", children, **kw)


def text(x, y, s, size, fill=INK, weight="bold", anchor="middle", stroke=None, stroke_width=0, family=FONT,
         **kw):
    """Text with its baseline at y; a stroke is drawn under the fill (paint-order)."""
    return el("text", esc(s), x=x, y=y, font_family=family, font_size=size, font_weight=weight,
              text_anchor=anchor, fill=fill, stroke=stroke, stroke_width=stroke_width or None,
              stroke_linejoin="round" if stroke else None, paint_order="stroke" if stroke else None, **kw)


class Doc:
    """One SVG picture of w x h design points."""

    def __init__(self, w, h):
        self.w, self.h = w, h
        self.defs = []
        self.body = []
        self._n = 0

    def _id(self, kind):
        self._n += 1
        return "%s%d" % (kind, self._n)

    def lin(self, stops, x1=0, y1=0, x2=0, y2=1, units="objectBoundingBox"):
        """Linear gradient; stops: [(offset, colour[, opacity])]. Returns "url(#id)"."""
        gid = self._id("l")
        self.defs.append(el("linearGradient", [_stop(s) for s in stops], id=gid, x1=x1, y1=y1, x2=x2, y2=y2,
                            gradientUnits=units))
        return "url(#%s)" % gid

    def rad(self, stops, cx=0.5, cy=0.5, r=0.5, fx=None, fy=None, units="objectBoundingBox"):
        gid = self._id("r")
        self.defs.append(el("radialGradient", [_stop(s) for s in stops], id=gid, cx=cx, cy=cy, r=r, fx=fx, fy=fy,
                            gradientUnits=units))
        return "url(#%s)" % gid

    def blur(self, sd):
        fid = self._id("f")
        self.defs.append(el("filter", el("feGaussianBlur", stdDeviation=sd), id=fid, x="-50%", y="-50%",
                            width="200%", height="200%"))
        return "url(#%s)" % fid

    def silhouette(self, colour, opacity=1.0):
        """A filter that paints its content flat in one colour, keeping the shape's alpha."""
        fid = self._id("s")
        self.defs.append(el("filter", [el("feFlood", flood_color=hexc(colour), flood_opacity=opacity),
                                       el("feComposite", in2="SourceAlpha", operator="in")],
                            id=fid, x="0", y="0", width="1", height="1"))
        return "url(#%s)" % fid

    def clip(self, shape):
        cid = self._id("c")
        self.defs.append(el("clipPath", shape, id=cid))
        return "url(#%s)" % cid

    def add(self, *items):
        for i in items:
            if isinstance(i, (list, tuple)):
                self.body.extend(i)
            else:
                self.body.append(i)
        return self

    def svg(self):
        return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">'
                % (self.w, self.h, self.w, self.h)
                + "<defs>" + "".join(self.defs) + "</defs>" + "".join(self.body) + "</svg>\n")

    def save(self, outdir, name):
        with open(os.path.join(outdir, name + ".svg"), "w", encoding="utf-8") as f:
            f.write(self.svg())


def _stop(s):
    off, col = s[0], s[1]
    op = s[2] if len(s) > 2 else None
    return el("stop", offset=off, stop_color=col, stop_opacity=op)
