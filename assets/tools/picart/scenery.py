"""Night-graveyard scenery pieces: sky, moon, hills, small graves, lanterns, floating souls."""
import math
import random

from .svg import (PAPER, GOLD, NIGHT, VIOLET, MOON, LANTERN, hexc, shade, outline, hue, mix, rect, circle,
                  ellipse, path, group, text)

# One clear, soft hue per area (1-10), spread around the colour wheel.
AREA_HUES = {1: 212, 2: 100, 3: 30, 4: 150, 5: 285, 6: 52, 7: 325, 8: 248, 9: 0, 10: 182}


def area_colour(n, light=0.72, sat=0.62):
    h = AREA_HUES[n]
    if 35 <= h <= 70:  # yellows look muddy unless brighter and more saturated
        sat, light = min(1.0, sat + 0.25), light + 0.04
    elif 200 <= h <= 250:  # blues read louder than the other hues at the same saturation
        sat -= 0.14
    return hue(h, sat, light)


def night_sky(d, w, h, top=None, bottom=None):
    top = top or shade(NIGHT, 0.75)
    bottom = bottom or VIOLET
    return rect(0, 0, w, h, fill=d.lin([(0, top), (0.7, mix(top, bottom, 0.8)), (1, bottom)]))


def stars(w, h, n, seed, colour=MOON, max_r=2.2):
    rnd = random.Random(seed)
    out = []
    for _ in range(n):
        x, y, r = rnd.uniform(0, w), rnd.uniform(0, h), rnd.uniform(0.6, max_r)
        out.append(circle(x, y, r, fill=colour, fill_opacity=round(rnd.uniform(0.4, 0.95), 2)))
    return out


def moon(d, cx, cy, r, glow=3.0):
    return group([
        circle(cx, cy, r * glow, fill=d.rad([(0, MOON, 0.32), (0.45, MOON, 0.1), (1, MOON, 0)])),
        circle(cx, cy, r, fill=d.rad([(0, (255, 252, 236)), (1, (250, 232, 180))], cx=0.4, cy=0.4)),
        circle(cx - r * 0.3, cy - r * 0.15, r * 0.16, fill=(236, 214, 170), fill_opacity=0.5),
        circle(cx + r * 0.25, cy + r * 0.3, r * 0.11, fill=(236, 214, 170), fill_opacity=0.45),
    ])


def hills(w, base_y, amp, seed, fill, n=5):
    """A rolling hill line from left to right, filled down to the bottom (base_y is its mean)."""
    rnd = random.Random(seed)
    pts = [(0, base_y + rnd.uniform(-amp, amp))]
    step = w / n
    d = "M0 2000 L0 %.1f" % pts[0][1]
    for i in range(1, n + 1):
        x = i * step
        y = base_y + rnd.uniform(-amp, amp)
        cx = x - step / 2
        cy = base_y + rnd.uniform(-amp * 1.6, amp * 0.4)
        d += " Q%.1f %.1f %.1f %.1f" % (cx, cy, x, y)
    d += " L%d 2000Z" % w
    return path(d, fill=fill)


def tablet(x, y, w, h, fill, line=None):
    """A small grave tablet standing on y (its bottom), rounded top."""
    line = line or outline(fill)
    r = w / 2.0
    return group([
        path("M%.1f %.1f V%.1f A%.1f %.1f 0 0 1 %.1f %.1f V%.1fZ" % (x - r, y, y - h + r, r, r, x + r, y - h + r, y),
             fill=fill, stroke=line, stroke_width=2),
        rect(x - r - 4, y - 4, w + 8, 7, 2, fill=shade(fill, 0.85), stroke=line, stroke_width=1.5),
    ])


def lantern(d, cx, y, s=1.0, lit=True):
    """A paper lantern hanging from y (its string top)."""
    body = LANTERN if lit else (200, 180, 150)
    g = [path("M%.1f %.1f V%.1f" % (cx, y, y + 10 * s), stroke=(90, 60, 40), stroke_width=1.5 * s)]
    if lit:
        g.append(circle(cx, y + 30 * s, 34 * s, fill=d.rad([(0, LANTERN, 0.45), (1, LANTERN, 0)])))
    g.append(rect(cx - 8 * s, y + 10 * s, 16 * s, 5 * s, 1.5 * s, fill=(90, 50, 40)))
    g.append(ellipse(cx, y + 30 * s, 15 * s, 17 * s, fill=d.rad([(0, shade(body, 1.25)), (1, shade(body, 0.85))]),
                     stroke=shade(body, 0.6), stroke_width=1.5 * s))
    for k in (-7, 0, 7):
        g.append(path("M%.1f %.1f Q%.1f %.1f %.1f %.1f" % (cx + k * s * 0.6, y + 14 * s, cx + k * s * 1.6, y + 30 * s,
                                                          cx + k * s * 0.6, y + 46 * s),
                      fill="none", stroke=shade(body, 0.7), stroke_width=1 * s, stroke_opacity=0.7))
    g.append(rect(cx - 8 * s, y + 45 * s, 16 * s, 5 * s, 1.5 * s, fill=(90, 50, 40)))
    g.append(path("M%.1f %.1f v8" % (cx, y + 50 * s), stroke=(200, 60, 50), stroke_width=2 * s))
    return group(g)


def soul_shape(d, cx, cy, r, colour, eyes=True, tail=0.0, glow=False, opacity=None, blink=False):
    """A round soul: a ball-shaped head whose tail flicks out to the lower right.

    The head is centred at (cx, cy) with radius r; the tail's tip lies about 1.55 r below the
    centre. `tail` (-1 .. 1) swings the tip sideways for walking frames.
    """
    line = outline(colour)
    light = shade(colour, 1.5)
    tx = cx + r * (0.9 + 0.35 * tail)
    ty = cy + r * (1.55 - 0.08 * abs(tail))
    body = ("M%.1f %.1f A%.1f %.1f 0 1 1 %.1f %.1f C%.1f %.1f %.1f %.1f %.1f %.1f "
            "C%.1f %.1f %.1f %.1f %.1f %.1f C%.1f %.1f %.1f %.1f %.1f %.1fZ" % (
                cx - r, cy, r, r, cx + r, cy,
                cx + r, cy + 0.7 * r, cx + 0.45 * r + 0.2 * r * tail, cy + 1.0 * r, tx, ty,
                cx + 0.1 * r, cy + 1.45 * r, cx - 0.2 * r, cy + 1.12 * r, cx - 0.5 * r, cy + 0.87 * r,
                cx - 0.85 * r, cy + 0.62 * r, cx - r, cy + 0.35 * r, cx - r, cy))
    g = []
    if glow:
        g.append(circle(cx, cy + r * 0.25, r * 1.42, fill=d.rad([(0, shade(colour, 1.7), 0.95), (0.6, colour, 0.45),
                                                                   (1, colour, 0)])))
    g.append(path(body, fill=d.rad([(0, light), (0.55, colour), (1, shade(colour, 0.86))], cx=0.38, cy=0.3, r=0.8),
                  stroke=line, stroke_width=2.2, stroke_linejoin="round"))
    g.append(ellipse(cx - r * 0.38, cy - r * 0.48, r * 0.3, r * 0.17, fill="#ffffff", fill_opacity=0.65,
                     transform="rotate(-32 %.1f %.1f)" % (cx - r * 0.38, cy - r * 0.48)))
    if eyes:
        for ex in (-0.34, 0.26):
            if blink:
                g.append(path("M%.1f %.1f q%.1f %.1f %.1f 0" % (cx + r * ex - r * 0.12, cy + r * 0.08, r * 0.12,
                                                               r * 0.12, r * 0.24),
                              fill="none", stroke=shade(colour, 0.3), stroke_width=max(1.5, r * 0.08),
                              stroke_linecap="round"))
            else:
                g.append(ellipse(cx + r * ex, cy + r * 0.06, r * 0.1, r * 0.15, fill=shade(colour, 0.28)))
                g.append(circle(cx + r * ex - r * 0.03, cy - r * 0.01, r * 0.035, fill="#ffffff"))
        g.append(ellipse(cx - r * 0.6, cy + r * 0.34, r * 0.14, r * 0.075, fill=(255, 130, 140), fill_opacity=0.5))
        g.append(ellipse(cx + r * 0.52, cy + r * 0.34, r * 0.14, r * 0.075, fill=(255, 130, 140), fill_opacity=0.5))
    return group(g, opacity=opacity)
