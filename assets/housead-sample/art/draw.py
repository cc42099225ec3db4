#!/usr/bin/env python3
"""Draws the sample house-ad pictures: three made-up apps of the game's maker, in the game's
own look (night indigo, lantern light, paper plaques, round shapes, outlines in the fill's
own darker hue). Writes the SVGs beside this file and renders them into ../tombvale/img/.

    python3 assets/housead-sample/art/draw.py
"""
import os
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "tools"))
from svgkit import FONT, GOLD, HEADING, INK, LANTERN, MOON, NIGHT, PAPER, VIOLET, WARM_RED, hexc, outline, shade  # noqa: E402

OUT = os.path.join(HERE, "..", "tombvale", "img")
FOX = (250, 236, 214)
FOXFIRE = (120, 214, 200)
TEA = (120, 170, 110)


def doc(w, h, body, defs=""):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">'
            f'<defs>{defs}</defs>{body}</svg>\n')


def night_sky(gid, top=NIGHT, bottom=VIOLET):
    return (f'<linearGradient id="{gid}" x1="0" y1="0" x2="0" y2="1">'
            f'<stop offset="0" stop-color="{hexc(top)}"/><stop offset="1" stop-color="{hexc(bottom)}"/></linearGradient>')


def glow(gid, colour):
    return (f'<radialGradient id="{gid}"><stop offset="0" stop-color="{hexc(colour)}" stop-opacity="0.85"/>'
            f'<stop offset="1" stop-color="{hexc(colour)}" stop-opacity="0"/></radialGradient>')


def text(x, y, size, words, fill=HEADING, anchor="middle", weight="bold", stroke=None):
    edge = f' stroke="{hexc(stroke)}" stroke-width="{size / 8:.1f}" paint-order="stroke" stroke-linejoin="round"' if stroke else ""
    return (f'<text x="{x}" y="{y}" font-family="{FONT}" font-size="{size}" font-weight="{weight}" '
            f'text-anchor="{anchor}" fill="{hexc(fill)}"{edge}>{words}</text>')


def plaque(x, y, w, h, fill=PAPER):
    return (f'<rect x="{x}" y="{y}" width="{w}" height="{h}" rx="{h / 2.6:.1f}" fill="{hexc(fill)}" '
            f'stroke="{hexc(outline(fill))}" stroke-width="2.5"/>'
            f'<rect x="{x + 4}" y="{y + h * 0.55:.1f}" width="{w - 8}" height="{h * 0.35:.1f}" rx="{h / 4:.1f}" '
            f'fill="{hexc(shade(fill, 0.93))}"/>')


def stars(points):
    return "".join(f'<circle cx="{x}" cy="{y}" r="{r}" fill="{hexc(MOON)}" opacity="0.8"/>' for x, y, r in points)


def fox_face(cx, cy, s):
    """A round, friendly fox head of radius s, with a fox-fire flame beside it."""
    ear = hexc(FOX)
    ink = hexc(outline(FOX))
    inner = hexc((240, 160, 140))
    return (
        f'<path d="M{cx - s * 0.85:.1f},{cy - s * 0.2:.1f} L{cx - s * 0.7:.1f},{cy - s * 1.25:.1f} '
        f'L{cx - s * 0.1:.1f},{cy - s * 0.75:.1f} Z" fill="{ear}" stroke="{ink}" stroke-width="2.5" stroke-linejoin="round"/>'
        f'<path d="M{cx + s * 0.85:.1f},{cy - s * 0.2:.1f} L{cx + s * 0.7:.1f},{cy - s * 1.25:.1f} '
        f'L{cx + s * 0.1:.1f},{cy - s * 0.75:.1f} Z" fill="{ear}" stroke="{ink}" stroke-width="2.5" stroke-linejoin="round"/>'
        f'<path d="M{cx - s * 0.62:.1f},{cy - s * 0.45:.1f} L{cx - s * 0.62:.1f},{cy - s * 0.98:.1f} L{cx - s * 0.3:.1f},{cy - s * 0.7:.1f} Z" fill="{inner}"/>'
        f'<path d="M{cx + s * 0.62:.1f},{cy - s * 0.45:.1f} L{cx + s * 0.62:.1f},{cy - s * 0.98:.1f} L{cx + s * 0.3:.1f},{cy - s * 0.7:.1f} Z" fill="{inner}"/>'
        f'<ellipse cx="{cx}" cy="{cy}" rx="{s}" ry="{s * 0.82:.1f}" fill="{ear}" stroke="{ink}" stroke-width="2.5"/>'
        f'<ellipse cx="{cx}" cy="{cy + s * 0.28:.1f}" rx="{s * 0.55:.1f}" ry="{s * 0.38:.1f}" fill="{hexc(shade(FOX, 1.4))}"/>'
        f'<path d="M{cx - s * 0.5:.1f},{cy - s * 0.05:.1f} q{s * 0.16:.1f},-{s * 0.16:.1f} {s * 0.32:.1f},0" '
        f'fill="none" stroke="{hexc(HEADING)}" stroke-width="{max(2, s * 0.09):.1f}" stroke-linecap="round"/>'
        f'<path d="M{cx + s * 0.18:.1f},{cy - s * 0.05:.1f} q{s * 0.16:.1f},-{s * 0.16:.1f} {s * 0.32:.1f},0" '
        f'fill="none" stroke="{hexc(HEADING)}" stroke-width="{max(2, s * 0.09):.1f}" stroke-linecap="round"/>'
        f'<ellipse cx="{cx}" cy="{cy + s * 0.2:.1f}" rx="{s * 0.1:.1f}" ry="{s * 0.07:.1f}" fill="{hexc(HEADING)}"/>'
        f'<circle cx="{cx - s * 0.55:.1f}" cy="{cy + s * 0.25:.1f}" r="{s * 0.12:.1f}" fill="{inner}" opacity="0.7"/>'
        f'<circle cx="{cx + s * 0.55:.1f}" cy="{cy + s * 0.25:.1f}" r="{s * 0.12:.1f}" fill="{inner}" opacity="0.7"/>'
    )


def flame(cx, cy, s, colour):
    """A soft tear-drop flame of height about 2s, its foot at (cx, cy)."""
    return (f'<path d="M{cx},{cy} c{-s * 0.9:.1f},0 {-s:.1f},{-s * 0.9:.1f} {-s * 0.2:.1f},{-s * 1.5:.1f} '
            f'c{s * 0.1:.1f},{s * 0.4:.1f} {s * 0.4:.1f},{s * 0.3:.1f} {s * 0.2:.1f},{-s * 0.5:.1f} '
            f'c{s * 0.9:.1f},{s * 0.5:.1f} {s * 1.1:.1f},{s * 2:.1f} 0,{s * 2:.1f} Z" '
            f'fill="{hexc(colour)}" stroke="{hexc(outline(colour))}" stroke-width="2"/>'
            f'<ellipse cx="{cx}" cy="{cy - s * 0.45:.1f}" rx="{s * 0.3:.1f}" ry="{s * 0.4:.1f}" fill="{hexc(shade(colour, 1.6))}"/>')


def torii(x, y, w, h):
    red = WARM_RED
    ink = hexc(outline(red))
    post = w * 0.09
    return (f'<rect x="{x + w * 0.16:.1f}" y="{y + h * 0.2:.1f}" width="{post:.1f}" height="{h * 0.8:.1f}" rx="2" fill="{hexc(red)}" stroke="{ink}" stroke-width="2"/>'
            f'<rect x="{x + w * 0.75:.1f}" y="{y + h * 0.2:.1f}" width="{post:.1f}" height="{h * 0.8:.1f}" rx="2" fill="{hexc(red)}" stroke="{ink}" stroke-width="2"/>'
            f'<rect x="{x + w * 0.08:.1f}" y="{y + h * 0.3:.1f}" width="{w * 0.84:.1f}" height="{h * 0.08:.1f}" rx="2" fill="{hexc(red)}" stroke="{ink}" stroke-width="2"/>'
            f'<path d="M{x},{y + h * 0.06:.1f} q{w / 2:.1f},{h * 0.1:.1f} {w},0 l0,{h * 0.1:.1f} q-{w / 2:.1f},{h * 0.06:.1f} -{w},0 Z" '
            f'fill="{hexc(shade(red, 0.85))}" stroke="{ink}" stroke-width="2" stroke-linejoin="round"/>')


def lantern(cx, cy, r, colour=LANTERN):
    ink = hexc(outline(colour))
    return (f'<circle cx="{cx}" cy="{cy}" r="{r * 2.2:.1f}" fill="url(#lanternglow)"/>'
            f'<line x1="{cx}" y1="0" x2="{cx}" y2="{cy - r}" stroke="{hexc(shade(INK, 0.7))}" stroke-width="2"/>'
            f'<rect x="{cx - r * 0.45:.1f}" y="{cy - r * 1.12:.1f}" width="{r * 0.9:.1f}" height="{r * 0.22:.1f}" rx="2" fill="{hexc(shade(WARM_RED, 0.7))}"/>'
            f'<ellipse cx="{cx}" cy="{cy}" rx="{r * 0.8:.1f}" ry="{r}" fill="{hexc(colour)}" stroke="{ink}" stroke-width="2.5"/>'
            f'<ellipse cx="{cx}" cy="{cy}" rx="{r * 0.4:.1f}" ry="{r * 0.95:.1f}" fill="none" stroke="{ink}" stroke-width="1.5" opacity="0.6"/>'
            f'<rect x="{cx - r * 0.45:.1f}" y="{cy + r * 0.9:.1f}" width="{r * 0.9:.1f}" height="{r * 0.22:.1f}" rx="2" fill="{hexc(shade(WARM_RED, 0.7))}"/>')


def cloud(cx, cy, s, colour=(236, 230, 246)):
    ink = hexc(outline(colour))
    return (f'<path d="M{cx - s * 1.6:.1f},{cy} a{s * 0.5:.1f},{s * 0.5:.1f} 0 0 1 {s * 0.6:.1f},-{s * 0.6:.1f} '
            f'a{s * 0.7:.1f},{s * 0.7:.1f} 0 0 1 {s * 1.2:.1f},-{s * 0.3:.1f} a{s * 0.6:.1f},{s * 0.6:.1f} 0 0 1 {s * 1.1:.1f},{s * 0.4:.1f} '
            f'a{s * 0.45:.1f},{s * 0.45:.1f} 0 0 1 {s * 0.3:.1f},{s * 0.5:.1f} Z" fill="{hexc(colour)}" stroke="{ink}" stroke-width="2"/>')


def icon_foxfire():
    defs = night_sky("sky") + glow("fire", FOXFIRE)
    body = (f'<rect x="1.5" y="1.5" width="77" height="77" rx="18" fill="url(#sky)" stroke="{hexc(outline(NIGHT))}" stroke-width="3"/>'
            + stars([(14, 14, 1.2), (64, 12, 1.5), (70, 30, 1)])
            + f'<circle cx="62" cy="54" r="18" fill="url(#fire)"/>' + flame(62, 66, 8, FOXFIRE)
            + fox_face(36, 48, 19))
    return doc(80, 80, body, defs)


def ad_foxfire():
    defs = night_sky("sky") + glow("fire", FOXFIRE)
    body = (f'<rect x="1.5" y="1.5" width="247" height="147" rx="20" fill="url(#sky)" stroke="{hexc(outline(NIGHT))}" stroke-width="3"/>'
            + stars([(20, 18, 1.5), (120, 14, 1.2), (230, 24, 1.6), (200, 50, 1)])
            + f'<circle cx="212" cy="60" r="38" fill="url(#fire)"/>' + flame(212, 84, 15, FOXFIRE)
            + f'<circle cx="30" cy="74" r="22" fill="url(#fire)"/>' + flame(30, 86, 9, FOXFIRE)
            + torii(70, 16, 110, 84) + fox_face(125, 80, 24)
            + plaque(35, 104, 180, 38) + text(125, 132, 26, "狐火神社"))
    return doc(250, 150, body, defs)


def ad_lanterns():
    defs = night_sky("sky", (58, 36, 80), (110, 60, 70)) + glow("lanternglow", LANTERN)
    body = (f'<rect x="1.5" y="1.5" width="247" height="147" rx="20" fill="url(#sky)" stroke="{hexc(outline(VIOLET))}" stroke-width="3"/>'
            + f'<path d="M0,28 q125,26 250,0" fill="none" stroke="{hexc(shade(INK, 0.7))}" stroke-width="2"/>'
            + lantern(45, 52, 20) + lantern(125, 58, 24, (255, 170, 120)) + lantern(205, 52, 20)
            + plaque(35, 104, 180, 38) + text(125, 132, 26, "灯笼铺"))
    return doc(250, 150, body, defs)


def banner_teahouse():
    defs = night_sky("sky", (44, 36, 92), (96, 70, 130)) + glow("lanternglow", LANTERN)
    roof = (96, 70, 60)
    house = (
        f'<rect x="66" y="44" width="76" height="34" rx="4" fill="{hexc(PAPER)}" stroke="{hexc(outline(PAPER))}" stroke-width="2.5"/>'
        f'<rect x="78" y="52" width="20" height="18" rx="2" fill="{hexc(LANTERN)}"/><rect x="110" y="52" width="20" height="18" rx="2" fill="{hexc(LANTERN)}"/>'
        f'<path d="M54,46 q50,-34 100,0 l-8,4 q-42,-24 -84,0 Z" fill="{hexc(roof)}" stroke="{hexc(outline(roof))}" stroke-width="2.5" stroke-linejoin="round"/>')
    cup = (f'<path d="M548,50 h44 a22,22 0 0 1 -44,0 Z" fill="{hexc(PAPER)}" stroke="{hexc(outline(PAPER))}" stroke-width="2.5"/>'
           f'<ellipse cx="570" cy="50" rx="22" ry="5" fill="{hexc(TEA)}" stroke="{hexc(outline(TEA))}" stroke-width="2"/>'
           f'<path d="M562,40 q-6,-8 0,-14 M576,40 q-6,-8 0,-14" fill="none" stroke="{hexc(PAPER)}" stroke-width="2.5" stroke-linecap="round" opacity="0.8"/>')
    body = (f'<rect x="1.5" y="1.5" width="637" height="97" rx="16" fill="url(#sky)" stroke="{hexc(outline(VIOLET))}" stroke-width="3"/>'
            + stars([(200, 16, 1.4), (330, 12, 1.2), (470, 20, 1.6), (610, 14, 1.2), (20, 20, 1.2)])
            + f'<circle cx="36" cy="30" r="14" fill="{hexc(MOON)}" opacity="0.9"/>'
            + cloud(80, 92, 40) + cloud(150, 96, 30) + house + cloud(560, 96, 34)
            + text(350, 52, 38, "云上茶屋", fill=PAPER, stroke=outline(VIOLET))
            + text(350, 85, 24, "在云端泡一壶好茶", fill=GOLD, weight="normal")
            + cup)
    return doc(640, 100, body, defs)


PICTURES = {
    "icon_foxfire.png": icon_foxfire,
    "ad_foxfire.png": ad_foxfire,
    "ad_lanterns.png": ad_lanterns,
    "banner_teahouse.png": banner_teahouse,
}


def main():
    os.makedirs(OUT, exist_ok=True)
    for name, draw in PICTURES.items():
        svg_path = os.path.join(HERE, name + ".svg")
        with open(svg_path, "w", encoding="utf-8") as f:
            f.write(draw())
        subprocess.run(["rsvg-convert", "-o", os.path.join(OUT, name), svg_path], check=True)


if __name__ == "__main__":
    main()
