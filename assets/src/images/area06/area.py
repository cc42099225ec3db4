"""Area 6: souls, panel card, follower figures and window pictures."""
import sys

from picart.areas import write_area

write_area(6, sys.argv[1])
