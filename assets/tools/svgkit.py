"""The SVG writer every picture generator uses: palette, colour shading, attributes, elements and
documents with their gradients, filters, clips and masks.

One SVG user unit is one design point is one pixel. Colours are (r, g, b) tuples or "#rrggbb".
Shapes follow the house style: a flat fill, one soft shading step and an outline in a darker tone
of the fill's own hue. picart.svg and stageart.svg add their own call styles for paths and rects.
"""
import colorsys
import os

FONT = "Noto Serif CJK SC"

# Palette shared by every screen (see the art direction).
PAPER = (255, 245, 230)
INK = (150, 120, 100)
HEADING = (77, 63, 30)
PLATE_INK = (43, 43, 43)
GOLD = (235, 189, 77)
NOTE_GOLD = (205, 165, 0)
NIGHT = (38, 30, 74)         # deep indigo
VIOLET = (70, 44, 96)
NIGHT_VIOLET = VIOLET
SHADOW = (46, 34, 78)        # stage shadows: indigo-violet, never black
WOOD = (150, 96, 58)
DARK_WOOD = (86, 52, 34)
WARM_RED = (206, 78, 60)
LANTERN = (255, 196, 110)
MOON = (255, 248, 220)


# --- colours ------------------------------------------------------------------------------

def hexc(c):
    """"#rrggbb" of a colour tuple; a string (a colour name or a "url(#id)") passes unchanged."""
    if isinstance(c, str):
        return c
    return "#%02x%02x%02x" % tuple(max(0, min(255, int(round(v)))) for v in c[:3])


rgb = hexc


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
    """A colour from a hue angle in degrees."""
    return _from_hls(degrees / 360.0, light, sat)


def mix(a, b, t):
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(3))


# --- attributes and elements ---------------------------------------------------------------

def fmt(v):
    """An attribute value: floats to two decimals without trailing zeros (and never "-0")."""
    if isinstance(v, float):
        s = ("%.2f" % v).rstrip("0").rstrip(".")
        return s if s not in ("-0", "") else "0"
    return str(v)


def esc(text):
    return text.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;")


def attrs(kw):
    """Keyword arguments as SVG attributes: stroke_width is stroke-width, class_ is class; None is left out."""
    out = []
    for k, v in kw.items():
        if v is None:
            continue
        k = k.rstrip("_").replace("_", "-")
        if isinstance(v, tuple):
            v = hexc(v)
        out.append('%s="%s"' % (k, fmt(v)))
    return " ".join(out)


def el(tag, children=None, **kw):
    """One element; children is a string or a list of them (empty ones are skipped), None makes it empty."""
    a = attrs(kw)
    head = "<%s%s%s" % (tag, " " if a else "", a)
    if children is None:
        return head + "/>"
    if isinstance(children, (list, tuple)):
        children = "".join(c for c in children if c)
    return head + ">" + children + "</%s>" % tag


def stroked(fill, stroke, sw, kw):
    """The paint keywords of a shape; sw is short for stroke_width."""
    if sw is not None:
        kw["stroke_width"] = sw
    return dict(fill=fill, stroke=stroke, **kw)


def circle(cx, cy, r, fill=None, stroke=None, sw=None, **kw):
    return el("circle", cx=cx, cy=cy, r=r, **stroked(fill, stroke, sw, kw))


def ellipse(cx, cy, rx, ry, fill=None, stroke=None, sw=None, **kw):
    return el("ellipse", cx=cx, cy=cy, rx=rx, ry=ry, **stroked(fill, stroke, sw, kw))


def group(children, **kw):
    return el("g", children if isinstance(children, str) else list(children), **kw)


def text(x, y, s, size, fill=INK, weight="bold", anchor="middle", stroke=None, stroke_width=0, family=FONT,
         **kw):
    """Text with its baseline at y; a stroke is drawn under the fill (paint-order)."""
    if stroke:
        kw.setdefault("stroke_linejoin", "round")
        kw.setdefault("paint_order", "stroke")
    return el("text", esc(s), x=x, y=y, font_family=family, font_size=size, font_weight=weight,
              text_anchor=anchor, fill=fill, stroke=stroke, stroke_width=stroke_width or None, **kw)


# --- documents -----------------------------------------------------------------------------

_UNITS = {None: None, "user": "userSpaceOnUse"}


def _stop(s):
    return el("stop", offset=s[0], stop_color=s[1], stop_opacity=s[2] if len(s) > 2 else None)


class Doc:
    """One SVG picture of w x h design points; its gradients, filters, clips and masks get ids of their own."""

    def __init__(self, w, h):
        self.w, self.h = w, h
        self.defs = []
        self.body = []
        self._ids = 0

    def uid(self, prefix="d"):
        self._ids += 1
        return "%s%d" % (prefix, self._ids)

    def add(self, *items):
        """Adds elements, or lists of them; empty ones are skipped."""
        for it in items:
            if isinstance(it, (list, tuple)):
                self.body.extend(i for i in it if i)
            elif it:
                self.body.append(it)
        return self

    def linear(self, stops, x1=0, y1=0, x2=0, y2=1, units=None):
        """Linear gradient; stops: [(offset, colour[, opacity])]; units "user" for user space. Returns "url(#id)"."""
        gid = self.uid("lg")
        self.defs.append(el("linearGradient", [_stop(s) for s in stops], id=gid, x1=x1, y1=y1, x2=x2, y2=y2,
                            gradientUnits=_UNITS.get(units, units)))
        return "url(#%s)" % gid

    def radial(self, stops, cx=0.5, cy=0.5, r=0.5, fx=None, fy=None, units=None):
        gid = self.uid("rg")
        self.defs.append(el("radialGradient", [_stop(s) for s in stops], id=gid, cx=cx, cy=cy, r=r, fx=fx, fy=fy,
                            gradientUnits=_UNITS.get(units, units)))
        return "url(#%s)" % gid

    lin = linear
    rad = radial

    def blur(self, sd):
        fid = self.uid("bl")
        self.defs.append(el("filter", el("feGaussianBlur", stdDeviation=sd), id=fid, x="-50%", y="-50%",
                            width="200%", height="200%"))
        return "url(#%s)" % fid

    def silhouette(self, colour, opacity=1.0):
        """A filter that paints its content flat in one colour, keeping the shape's alpha."""
        fid = self.uid("s")
        self.defs.append(el("filter", [el("feFlood", flood_color=hexc(colour), flood_opacity=opacity),
                                       el("feComposite", in2="SourceAlpha", operator="in")],
                            id=fid, x="0", y="0", width="1", height="1"))
        return "url(#%s)" % fid

    def clip(self, *shapes):
        cid = self.uid("cp")
        self.defs.append(el("clipPath", list(shapes), id=cid))
        return "url(#%s)" % cid

    def mask(self, *shapes):
        """A luminance mask: white shows, black hides."""
        mid = self.uid("mk")
        self.defs.append(el("mask", list(shapes), id=mid, maskUnits="userSpaceOnUse", x=0, y=0,
                            width=self.w, height=self.h))
        return "url(#%s)" % mid

    def svg(self):
        return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">'
                '<defs>%s</defs>%s</svg>\n' % (self.w, self.h, self.w, self.h,
                                               "".join(self.defs), "".join(self.body)))

    def write(self, outdir, name):
        """Writes outdir/name.svg whole or not at all (through a temporary file)."""
        os.makedirs(outdir, exist_ok=True)
        target = os.path.join(outdir, name + ".svg")
        tmp = target + ".tmp"
        with open(tmp, "w", encoding="utf-8") as f:
            f.write(self.svg())
        os.replace(tmp, target)

    save = write


def write_frames(frames, outdir):
    """Writes {frame name: Doc} as <frame name>.svg files into outdir."""
    for name, doc in sorted(frames.items()):
        doc.write(outdir, name)
