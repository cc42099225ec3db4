"""Area 7: the shop's level stamps."""
import sys

from picart.stamps import write_stamps

write_stamps(7, sys.argv[1])
