"""Tutorial sheet: the spotlight stencil, the arrow and the fever-fruit gift."""
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[3] / "tools"))
from stageart import story  # noqa: E402
from stageart.svg import write_frames  # noqa: E402

write_frames(story.tutorial_frames(), sys.argv[1])
