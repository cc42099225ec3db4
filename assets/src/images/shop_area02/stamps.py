"""Area 2: the shop's level stamps."""
import sys

from picart.stamps import write_stamps

write_stamps(2, sys.argv[1])
