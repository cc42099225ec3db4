"""Shapes shared by several pictures: plaques (buttons), paper cards, captions, sparkles."""
from .svg import (FONT, PAPER, INK, GOLD, WOOD, DARK_WOOD, hexc, shade, outline, el, rect, circle, ellipse,
                  path, group, text)

# Button finishes: (body colour, text colour[, outline colour]).
FINISH = {
    "wood": (WOOD, PAPER),
    "lacquer": ((196, 74, 58), PAPER),
    "paper": ((246, 232, 210), (120, 88, 64), (168, 130, 96)),
    "jade": ((92, 150, 120), PAPER),
    "gold": ((222, 170, 70), (96, 60, 20)),
    "night": ((92, 84, 140), PAPER),
    "grey": ((160, 150, 146), (236, 230, 224)),
}


def finish_line(finish):
    f = FINISH[finish]
    return f[2] if len(f) > 2 else outline(f[0])


def plaque(doc, x, y, w, h, finish="wood", r=None, lip=5):
    """A rounded plaque with a gentle bevel: darker lip below, light edge on top, soft sheen."""
    base = FINISH[finish][0]
    r = min(h / 2.0, 22) if r is None else r
    line = finish_line(finish)
    body = doc.lin([(0, shade(base, 1.28)), (0.5, base), (1, shade(base, 0.86))])
    out = [
        rect(x, y + lip, w, h - lip, r, fill=shade(base, 0.62)),                     # the lip (bevel side)
        rect(x + 1.5, y + 1.5, w - 3, h - lip - 1.5, r - 1, fill=body, stroke=line, stroke_width=3),
        rect(x + 6, y + 5, w - 12, (h - lip) * 0.36, r * 0.7, fill="#ffffff", fill_opacity=0.22),
        rect(x + 1.5, y + lip, w - 3, h - lip - 1.5, r - 1, fill="none", stroke=line, stroke_width=3),
        rect(x + 7, y + 7, w - 14, h - lip - 12, max(2, r - 6), fill="none", stroke="#ffffff",
             stroke_opacity=0.28, stroke_width=1.5),
    ]
    if finish == "wood":
        # a few quiet grain lines
        for i, fy in enumerate((0.45, 0.62, 0.76)):
            yy = y + (h - lip) * fy
            out.append(path("M%.1f %.1f C%.1f %.1f %.1f %.1f %.1f %.1f" % (
                x + 14, yy, x + w * 0.35, yy - 4 + i * 3, x + w * 0.65, yy + 4 - i * 2, x + w - 14, yy),
                fill="none", stroke=shade(base, 0.8), stroke_width=1.6, stroke_opacity=0.55,
                stroke_linecap="round"))
    return group(out)


def plaque_text(x, y, s, size, finish="wood", dy=0):
    """Centred label for a plaque at (x, y) = the plaque's optical centre."""
    base, ink = FINISH[finish][:2]
    stroke = finish_line(finish) if ink == PAPER else shade(base, 1.15)
    return text(x, y + size * 0.36 + dy, s, size, fill=ink, stroke=stroke, stroke_width=size * 0.16)


def button(doc, w, h, label, finish="wood", size=None, icon=None):
    """A whole button picture: plaque filling w x h, label centred (beside an optional icon)."""
    size = size or int(h * 0.4)
    doc.add(plaque(doc, 2, 2, w - 4, h - 6, finish))
    cx, cy = w / 2.0, (h - 9) / 2.0 + 2
    if icon:
        doc.add(icon)
    doc.add(plaque_text(cx, cy, label, size, finish))
    return doc


def paper_card(doc, x, y, w, h, r=18, fill=PAPER, edge=(214, 190, 160)):
    body = doc.lin([(0, shade(fill, 1.05)), (1, shade(fill, 0.95))])
    return group([
        rect(x + 2, y + 4, w - 4, h - 4, r, fill=shade(edge, 0.8), fill_opacity=0.45),
        rect(x + 1.5, y + 1.5, w - 3, h - 5, r, fill=body, stroke=edge, stroke_width=3),
    ])


def sparkle(cx, cy, r, fill=GOLD, opacity=1.0):
    """Four-pointed twinkle."""
    k = r * 0.22
    d = "M%.1f %.1f Q%.1f %.1f %.1f %.1f Q%.1f %.1f %.1f %.1f Q%.1f %.1f %.1f %.1f Q%.1f %.1f %.1f %.1fZ" % (
        cx, cy - r, cx + k, cy - k, cx + r, cy, cx + k, cy + k, cx, cy + r, cx - k, cy + k, cx - r, cy,
        cx - k, cy - k, cx, cy - r)
    return path(d, fill=fill, fill_opacity=opacity if opacity < 1 else None)


def caption(x, y, s, size, fill=GOLD, stroke=(110, 60, 20), anchor="middle", sw=None, **kw):
    """Bold lettering with a thick outline, for captions drawn into pictures."""
    return text(x, y, s, size, fill=fill, stroke=stroke, stroke_width=sw or size * 0.2, anchor=anchor, **kw)


def embed(svg_text, cx, bottom, scale, crop_x=None, crop_w=None):
    """Places another picture's SVG (or a vertical strip of it), scaled, middle-bottom at (cx, bottom)."""
    import re
    m = re.match(r'<svg [^>]*width="(\d+)" height="(\d+)"[^>]*>', svg_text)
    w, h = int(m.group(1)), int(m.group(2))
    x0 = crop_x or 0
    w = crop_w or w
    inner = svg_text[m.end():svg_text.rindex("</svg>")]
    return ('<svg x="%.1f" y="%.1f" width="%.1f" height="%.1f" viewBox="%d 0 %d %d">%s</svg>'
            % (cx - w * scale / 2, bottom - h * scale, w * scale, h * scale, x0, w, h, inner))


PAGE_TRIM = (222, 178, 96)  # the gold line inside lacquered rims


def page_title(doc, label, band):
    """A list page's section title on a 440 x 56 doc: a lacquered band of colour `band`
    lettered in paper, with a gold line inside the rim and twinkles at the ends."""
    doc.add(rect(4, 6, 432, 48, 24, fill=shade(band, 0.55), fill_opacity=0.35))
    doc.add(rect(2, 2, 436, 48, 24, fill=doc.lin([(0, shade(band, 1.25)), (1, band)]), stroke=outline(band),
                 stroke_width=3))
    doc.add(rect(9, 8, 422, 36, 18, fill="none", stroke=PAGE_TRIM, stroke_width=1.5))
    doc.add(caption(220, 37, label, 28, fill=PAPER, stroke=outline(band), sw=4))
    for x in (40, 400):
        doc.add(sparkle(x, 26, 8, fill=PAGE_TRIM))
    return doc
