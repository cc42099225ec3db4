"""The story's scene pictures, scene_base%02d.jpg (640 x 852): the area's own scene at night,
drawn at stage size, where its follower stands while the area's episode plays. The follower's
feet come 200 points above the picture's bottom, so the ground there is kept open; the speech
box covers the lowest 200 points, which carry only the ground."""

from .svg import Doc, ellipse, group, rect
from .areas import scene
from .scenery import area_colour, stars

W, H = 640, 852


def write_scene(n, out):
    d = Doc(W, H)
    d.add(scene(d, n, W, H, night=True))
    # A soft dusk from the top, so the header's band sits on a calm sky, and a glow where the
    # follower stands.
    d.add(rect(0, 0, W, 160, fill=d.lin([(0, (38, 30, 72), 0.55), (1, (38, 30, 72), 0)])))
    d.add(group(stars(W, 150, 18, n + 40, max_r=1.6)))
    d.add(ellipse(W / 2, H - 200, 72, 13, fill="#000000", fill_opacity=0.16))
    d.add(ellipse(W / 2, H - 300, 190, 170, fill=area_colour(n, light=0.9), fill_opacity=0.12,
                  filter=d.blur(30)))
    d.save(out, "scene_base%02d.jpg" % n)
