"""The keeper on the grave stage (walk, stand, pray, angry, smile) and its two bubbles."""
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[3] / "tools"))
from stageart import keeper  # noqa: E402
from stageart.svg import write_frames  # noqa: E402

frames = keeper.stage_frames()
frames["fd_silence.png"] = keeper.bubble("silence")
frames["fd_heart.png"] = keeper.bubble("heart")
write_frames(frames, sys.argv[1])
