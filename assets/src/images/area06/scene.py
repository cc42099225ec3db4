"""Area 6: the scene its story episode plays in."""
import sys

from picart.story_scenes import write_scene

write_scene(6, sys.argv[1])
