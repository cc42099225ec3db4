"""The flower sheet: the eight flowers' window icons and bouquets, and the chosen-icon frame."""
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[3] / "tools"))
from stageart import flowerwindow  # noqa: E402
from stageart.svg import write_frames  # noqa: E402

write_frames(flowerwindow.frames(), sys.argv[1])
