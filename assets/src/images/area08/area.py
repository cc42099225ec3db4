"""Area 8: souls, panel card, follower figures and window pictures."""
import sys

from picart.areas import write_area

write_area(8, sys.argv[1])
