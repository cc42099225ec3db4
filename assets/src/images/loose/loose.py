"""Loose pictures: the exit window's yes / no buttons and the three character atlases.

Atlas cells are fixed by the labels that read them; each glyph is centred in its cell.
number01 is white (the header tints it cream or gold), number02 light gold (tinted gold in the
worry event, untinted for the tap streak), number_dark pale moonlight for the dark event.
"""
import sys

from picart.svg import Doc, PAPER, GOLD, esc, shade, outline, text, group, el
from picart.parts import button

out = sys.argv[1]

button(Doc(220, 90), 220, 90, "是", "lacquer", size=38).save(out, "b_yes.png")
button(Doc(220, 90), 220, 90, "否", "paper", size=38).save(out, "b_no.png")


def glyph(cx, base, s, size, fill, stroke, sw, sx=1.0):
    t = text(0, 0, s, size, fill=fill, stroke=stroke, stroke_width=sw)
    return group(t, transform="translate(%.1f %.1f) scale(%.3f 1)" % (cx, base, sx))


def atlas(name, first, count, cw, ch, size, fill, stroke, sw, special=None, glow=None):
    d = Doc(cw * count, ch)
    special = special or {}
    for i in range(count):
        c = chr(ord(first) + i)
        if c in special:
            continue
        cx = cw * i + cw / 2.0
        base = ch / 2.0 + size * 0.36
        if glow:
            d.add(glyph(cx, base, c, size, glow, glow, sw * 2.4))
        d.add(glyph(cx, base, c, size, fill, stroke, sw))
    for c, draw in special.items():
        d.add(draw(d, cw * (ord(c) - ord(first)), cw, ch))
    d.save(out, name)


WHITE = (255, 255, 255)
INK_DARK = (52, 36, 60)


def virtue_mark(d, x, cw, ch):
    # 德 across the two cells of ';' and '<', in the regular weight with a thin edge: in bold the
    # short stroke above 心 closes up and the mark reads as the Japanese 徳
    t = text(0, 0, "德", 26, fill=WHITE, stroke=INK_DARK, stroke_width=2.2, weight="normal")
    return group(t, transform="translate(%.1f %.1f)" % (x + cw, ch / 2.0 + 26 * 0.36 + 1))


def per_second_slash(d, x, cw, ch):
    return glyph(x + cw / 2.0, ch / 2.0 + 22 * 0.36, "/", 22, WHITE, INK_DARK, 3.5)


def per_second_kanji(d, x, cw, ch):
    return glyph(x + cw / 2.0, ch / 2.0 + 17 * 0.36 + 1, "秒", 18, WHITE, INK_DARK, 2.4)


def unit_kanji(kanji):
    # the units of shortened numbers, '=' 万, '>' 亿 and '?' 兆, drawn like 秒
    return lambda d, x, cw, ch: glyph(x + cw / 2.0, ch / 2.0 + 17 * 0.36 + 1, kanji, 18, WHITE, INK_DARK, 2.4)


atlas("number01.png", ",", 20, 18, 28, 25, WHITE, INK_DARK, 4,
      special={";": virtue_mark, "<": lambda d, x, cw, ch: "", "/": per_second_slash, ":": per_second_kanji,
               "=": unit_kanji("万"), ">": unit_kanji("亿"), "?": unit_kanji("兆")})

atlas("number02.png", ".", 12, 27, 35, 34, (255, 236, 170), (120, 62, 20), 5)

MOONLIGHT = (236, 232, 255)


def ten(d, x, cw, ch):
    # the countdown's first text is ':' and must read "10"
    return group([glyph(x + cw / 2.0, ch / 2.0 + 54 * 0.36, "10", 54, (120, 90, 190), (120, 90, 190), 12, sx=0.62),
                  glyph(x + cw / 2.0, ch / 2.0 + 54 * 0.36, "10", 54, MOONLIGHT, (46, 30, 84), 5, sx=0.62)])


atlas("number_dark.png", "0", 11, 63, 64, 58, MOONLIGHT, (46, 30, 84), 5, special={":": ten},
      glow=(120, 90, 190))
