"""Area 8: the scene its story episode plays in."""
import sys

from picart.story_scenes import write_scene

write_scene(8, sys.argv[1])
