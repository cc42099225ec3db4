"""Offerings on the grave's ledge: sotoba, fever fruits, incense, candles and the eight flowers."""
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[3] / "tools"))
from stageart import offerings  # noqa: E402
from stageart.svg import write_frames  # noqa: E402

write_frames(offerings.frames(), sys.argv[1])
