"""Area 8: the shop's level stamps."""
import sys

from picart.stamps import write_stamps

write_stamps(8, sys.argv[1])
