"""Talk faces: the keeper's six moods, the player's soul and the player as a hamster."""
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[3] / "tools"))
from stageart import keeper, player  # noqa: E402
from stageart.svg import write_frames  # noqa: E402

write_frames({**keeper.face_frames(), **player.frames()}, sys.argv[1])
