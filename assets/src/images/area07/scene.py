"""Area 7: the scene its story episode plays in."""
import sys

from picart.story_scenes import write_scene

write_scene(7, sys.argv[1])
