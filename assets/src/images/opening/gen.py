"""Opening sheet: the voice in the dark, the keeper walking in, the shock bubbles, the hamster."""
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[3] / "tools"))
from stageart import story  # noqa: E402
from stageart.svg import write_frames  # noqa: E402

write_frames(story.opening_frames(), sys.argv[1])
