"""Area 1: the shop's level stamps."""
import sys

from picart.stamps import write_stamps

write_stamps(1, sys.argv[1])
