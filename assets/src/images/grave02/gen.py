"""Writes this grave's sheet: stage background, grave, shop icons, window picture."""
import sys
from pathlib import Path

HERE = Path(__file__).resolve().parent
sys.path.insert(0, str(HERE.parents[2] / "tools"))
from stageart import gravesheet  # noqa: E402

gravesheet.write_sheet(int(HERE.name[len("grave"):]), sys.argv[1])
