"""Area 3: the shop's level stamps."""
import sys

from picart.stamps import write_stamps

write_stamps(3, sys.argv[1])
