"""Area 7: souls, panel card, follower figures and window pictures."""
import sys

from picart.areas import write_area

write_area(7, sys.argv[1])
