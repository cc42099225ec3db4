"""Area 10: the shop's level stamps."""
import sys

from picart.stamps import write_stamps

write_stamps(10, sys.argv[1])
