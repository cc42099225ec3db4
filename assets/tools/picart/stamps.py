"""The shop's area-level stamps (seal stamps, "syuin") of one area: four owned stamps, four
"next" stamps (not yet bought: a faint outline) and the four large stamps of the level window."""
from .svg import Doc, PAPER, GOLD, shade, outline, mix, rect, circle, path, group, text
from .scenery import area_colour
from .followers import figure

SEAL = (206, 64, 56)
LEVEL_MARK = {1: "壹", 2: "贰", 3: "叁", 4: "肆"}
POSE = {1: ("stand", 1), 2: ("walk", 1), 3: ("burst", 1), 4: ("ghost", 1)}


def _seal(d, n, k, cx, cy, r, owned):
    c = area_colour(n)
    g = []
    clip = d.clip(circle(cx, cy, r - 5))
    if owned:
        g.append(circle(cx, cy, r, fill=SEAL, stroke=shade(SEAL, 0.6), stroke_width=2.5))
        g.append(circle(cx, cy, r - 5, fill=d.rad([(0, mix(c, PAPER, 0.7)), (1, mix(c, PAPER, 0.35))])))
    else:
        g.append(circle(cx, cy, r - 2, fill=(236, 226, 214), stroke=(190, 170, 150), stroke_width=3,
                        stroke_dasharray="8 6"))
    pose, frame = POSE[k]
    s = (r * 2 - 10) / 150.0
    fig = group(figure(d, n, pose, frame, level=k), transform="translate(%.1f %.1f) scale(%.3f)" % (
        cx - 70 * s, cy - 80 * s, s))
    if owned:
        g.append(group(fig, clip_path=clip))
    else:
        g.append(group(group(fig, filter=d.silhouette((176, 160, 150), 0.7)), clip_path=clip))
    return g


def _mark(cx, cy, size, k, owned):
    colour = SEAL if owned else (176, 160, 150)
    return group([rect(cx - size / 2, cy - size / 2, size, size, size * 0.14, fill=colour,
                       stroke=shade(colour, 0.65), stroke_width=2),
                  text(cx, cy + size * 0.3, LEVEL_MARK[k], size * 0.74, fill=PAPER)])


def stamp(n, k, owned, out):
    d = Doc(142, 175)
    d.add(rect(3, 4, 136, 169, 14, fill=shade(PAPER, 0.8), fill_opacity=0.6))
    d.add(rect(2, 2, 138, 168, 14, fill=PAPER, stroke=shade(area_colour(n), 0.7) if owned else (200, 186, 170),
               stroke_width=3))
    d.add(_seal(d, n, k, 71, 76, 56, owned))
    d.add(_mark(108, 146, 30, k, owned))
    d.add(path("M16 146 H88", stroke=(214, 196, 176), stroke_width=2))
    d.save(out, "syuin%02d_%d%s.png" % (n, k, "" if owned else "off"))


def window_stamp(n, k, out):
    d = Doc(300, 300)
    d.add(circle(150, 154, 140, fill=(120, 60, 40), fill_opacity=0.18))
    d.add(_seal(d, n, k, 150, 146, 136, True))
    d.add(circle(150, 146, 122, fill="none", stroke=PAPER, stroke_width=2.5, stroke_opacity=0.8))
    d.add(_mark(246, 250, 52, k, True))
    d.save(out, "syuin%02d_%d_window.png" % (n, k))


def write_stamps(n, out):
    for k in range(1, 5):
        stamp(n, k, True, out)
        stamp(n, k, False, out)
        window_stamp(n, k, out)


# Followers an area needs before a level may be bought (level 2: 20, level 3: 100).
FOLLOWERS_NEEDED = {2: 20, 3: 100}


def blank_stamp(k, out):
    """syuin00_k: a stamp not yet within reach (or of an area still locked): an empty card with a
    dashed ring where the seal will be, and the level mark in grey."""
    d = Doc(142, 175)
    d.add(rect(3, 4, 136, 169, 14, fill=shade(PAPER, 0.8), fill_opacity=0.6))
    d.add(rect(2, 2, 138, 168, 14, fill=shade(PAPER, 0.95), stroke=(206, 192, 176), stroke_width=3))
    d.add(circle(71, 76, 54, fill=(238, 229, 218), stroke=(204, 188, 172), stroke_width=3, stroke_dasharray="6 7"))
    d.add(text(71, 96, "？", 56, fill=(212, 198, 184)))
    d.add(_mark(108, 146, 30, k, False))
    d.add(path("M16 146 H88", stroke=(220, 206, 190), stroke_width=2))
    d.save(out, "syuin00_%d.png" % k)


def _padlock(cx, cy, s, colour=(120, 96, 84)):
    """A small round padlock centred on (cx, cy), s = body width."""
    line = shade(colour, 0.6)
    return group([
        path("M%.1f %.1f V%.1f A%.1f %.1f 0 0 1 %.1f %.1f V%.1f" % (
            cx - s * 0.3, cy, cy - s * 0.38, s * 0.3, s * 0.3, cx + s * 0.3, cy - s * 0.38, cy),
            fill="none", stroke=line, stroke_width=s * 0.16, stroke_linecap="round"),
        path("M%.1f %.1f V%.1f A%.1f %.1f 0 0 1 %.1f %.1f V%.1f" % (
            cx - s * 0.3, cy, cy - s * 0.38, s * 0.3, s * 0.3, cx + s * 0.3, cy - s * 0.38, cy),
            fill="none", stroke=shade(colour, 1.35), stroke_width=s * 0.07, stroke_linecap="round"),
        rect(cx - s / 2, cy - s * 0.08, s, s * 0.78, s * 0.16, fill=colour, stroke=line, stroke_width=2.5),
        rect(cx - s / 2 + 4, cy - s * 0.08 + 3, s - 8, s * 0.2, s * 0.1, fill="#ffffff", fill_opacity=0.2),
        circle(cx, cy + s * 0.24, s * 0.09, fill=shade(colour, 0.45)),
        rect(cx - s * 0.035, cy + s * 0.26, s * 0.07, s * 0.2, s * 0.03, fill=shade(colour, 0.45)),
    ])


def lock_overlay(k, out):
    """syuin_lock k: laid over the next stamp while its area lacks followers: a paper veil over
    the seal, a padlock, and how many followers the level asks for."""
    d = Doc(142, 175)
    d.add(circle(71, 76, 57, fill=PAPER, fill_opacity=0.55))
    need = FOLLOWERS_NEEDED.get(k)
    d.add(_padlock(71, 66 if need else 76, 40))
    if need:
        d.add(rect(22, 100, 98, 30, 15, fill=(250, 66, 70), stroke=shade((250, 66, 70), 0.7), stroke_width=2))
        d.add(text(71, 121, "需%d位" % need, 19, fill=PAPER))
    d.save(out, "syuin_lock%d.png" % k)


def write_shop_stamps(out):
    """The stamp pictures every area shares, kept in the shop's own sheet."""
    for k in range(1, 5):
        blank_stamp(k, out)
        lock_overlay(k, out)
