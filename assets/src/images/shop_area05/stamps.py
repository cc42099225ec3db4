"""Area 5: the shop's level stamps."""
import sys

from picart.stamps import write_stamps

write_stamps(5, sys.argv[1])
