"""The grave robber: two walking frames and the hit frame with stars."""
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[3] / "tools"))
from stageart import robber  # noqa: E402
from stageart.svg import write_frames  # noqa: E402

write_frames(robber.frames(), sys.argv[1])
