"""Area 4: the shop's level stamps."""
import sys

from picart.stamps import write_stamps

write_stamps(4, sys.argv[1])
