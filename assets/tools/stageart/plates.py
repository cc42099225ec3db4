"""Name-plate geometry of the ten graves, in stage points (origin bottom-left, y up).

The same numbers are in assets/data/grave_main.plist, which the game reads; the grave
pictures draw a flat light panel of (text_size + 20) x (height + 27) centred on (x, y) so
that the vertical name always sits on it.
"""
STAGE_W, STAGE_H = 640, 852

# grave index: (x, y, height, text_size, item_y)
PLATES = [
    (320, 412, 198, 33, 250),
    (320, 425, 210, 35, 256),
    (320, 437, 222, 37, 262),
    (320, 449, 234, 39, 268),
    (320, 461, 246, 41, 274),
    (320, 473, 258, 43, 280),
    (320, 485, 270, 45, 286),
    (320, 497, 282, 47, 292),
    (320, 509, 294, 49, 298),
    (320, 521, 306, 51, 304),
]


def panel(g):
    """(left, bottom, width, height) of grave g's light name panel, stage points."""
    x, y, h, ts, _ = PLATES[g]
    w, ph = ts + 20, h + 27
    return (x - w / 2.0, y - ph / 2.0, w, ph)


def item_y(g):
    return PLATES[g][4]


def sy(y):
    """Stage y (up) to picture y (down)."""
    return STAGE_H - y
