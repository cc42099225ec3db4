"""Area 9: the shop's level stamps."""
import sys

from picart.stamps import write_stamps

write_stamps(9, sys.argv[1])
