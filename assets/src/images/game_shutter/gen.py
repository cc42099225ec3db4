"""The worry event's sheet: dark circle, troubled and freed souls, talk bubbles and words,
flash lines, countdown captions, worries, the sky and the result boards."""
import sys

from picart import worry
from svgkit import write_frames

write_frames(worry.frames(), sys.argv[1])
