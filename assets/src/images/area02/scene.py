"""Area 2: the scene its story episode plays in."""
import sys

from picart.story_scenes import write_scene

write_scene(2, sys.argv[1])
