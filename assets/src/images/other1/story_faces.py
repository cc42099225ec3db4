"""The player's story faces: glad and moved (grave_face1 and the keeper's come from keeper_faces.py)."""
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[3] / "tools"))
from stageart import story_faces  # noqa: E402
from stageart.svg import write_frames  # noqa: E402

write_frames(story_faces.frames(), sys.argv[1])
