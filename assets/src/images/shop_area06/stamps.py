"""Area 6: the shop's level stamps."""
import sys

from picart.stamps import write_stamps

write_stamps(6, sys.argv[1])
