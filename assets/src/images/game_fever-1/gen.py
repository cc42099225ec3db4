"""Fever banners, one per area, and the fever bubble."""
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[3] / "tools"))
from stageart import fever  # noqa: E402
from stageart.svg import write_frames  # noqa: E402

write_frames(fever.sheet1(), sys.argv[1])
