"""The frames of one grave sheet "images/grave%02d" (numbered from 1 = grave index + 1).

- grave%02d_back.jpg   640 x 852  the stage background
- grave%02d_main.png   640 x 852  the grave, clear elsewhere, same size as the background
- grave%02d_icon01.jpg 135 x 135  shop icon of an owned grave
- grave%02d_icon02.jpg 135 x 135  shop icon of the next grave: the same view, still in shadow
- grave%02d_window.png  360 x 300  the grave window's picture
"""
from . import backgrounds, graves
from .plates import STAGE_W, sy
from .svg import INK, SHADOW, Doc, group, rect, rounded_rect_path, shade

# top of each grave (stage y), used to frame the icons and the window picture
GRAVE_TOPS = [570, 590, 610, 612, 640, 660, 740, 742, 750, 752]
CROP_BOTTOM = 130


def _view(doc, g, x0, y0, w, h, dw, dh):
    """The stage region (x0, y0 bottom-left, w x h, stage points) scaled into a dw x dh picture."""
    s = min(dw / float(w), dh / float(h))
    tx = dw / 2.0 - (x0 + w / 2.0) * s
    ty = dh / 2.0 - sy(y0 + h / 2.0) * s
    items = backgrounds.draw(doc, g) + graves.draw(doc, g)
    return group(items, transform="translate(%.2f %.2f) scale(%.4f)" % (tx, ty, s))


def icon(g, shadowed):
    doc = Doc(135, 135)
    side = GRAVE_TOPS[g] + 20 - CROP_BOTTOM
    doc.add(rect(0, 0, 135, 135, SHADOW))
    doc.add(_view(doc, g, 320 - side / 2.0, CROP_BOTTOM, side, side, 135, 135))
    if shadowed:
        # not yet yours: the grave waits in the dusk
        doc.add(rect(0, 0, 135, 135, SHADOW, opacity=0.55))
    doc.add(rect(2, 2, 131, 131, "none", rx=8, stroke=shade(INK, 0.9), sw=4))
    return doc


def window_picture(g):
    doc = Doc(360, 300)
    ch = min(GRAVE_TOPS[g] + 24 - CROP_BOTTOM, STAGE_W / 1.2)
    cw = ch * 1.2
    y0 = GRAVE_TOPS[g] + 12 - ch
    frame = rounded_rect_path(3, 3, 354, 294, 22)
    cp = doc.clip('<path d="%s"/>' % frame)
    doc.add(group([rect(0, 0, 360, 300, SHADOW), _view(doc, g, 320 - cw / 2.0, y0, cw, ch, 360, 300)],
                  clip_path=cp))
    doc.add('<path d="%s" fill="none" stroke="%s" stroke-width="5"/>' % (frame, "#%02x%02x%02x" % INK))
    return doc


def write_sheet(n, outdir):
    """Writes the frames of sheet grave%02d (n = 1 ... 10)."""
    g = n - 1
    backgrounds.background(g).write(outdir, "grave%02d_back.jpg" % n)
    graves.main_picture(g).write(outdir, "grave%02d_main.png" % n)
    icon(g, False).write(outdir, "grave%02d_icon01.jpg" % n)
    icon(g, True).write(outdir, "grave%02d_icon02.jpg" % n)
    window_picture(g).write(outdir, "grave%02d_window.png" % n)
