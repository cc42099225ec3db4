#!/usr/bin/env python3
"""Writes one face of a font collection (chosen by family name) as a standalone font file."""
import os
import sys

from fontTools.ttLib import TTCollection


def main():
    if len(sys.argv) != 4:
        sys.exit("usage: extract_font_face.py COLLECTION FAMILY OUT")
    collection, family, out = sys.argv[1:]
    ttc = TTCollection(collection, lazy=False)
    for face in ttc.fonts:
        names = {n.toUnicode() for n in face["name"].names if n.nameID in (1, 16)}
        if family in names:
            os.makedirs(os.path.dirname(out), exist_ok=True)
            tmp = out + ".tmp"
            face.save(tmp)
            os.replace(tmp, out)
            return
    sys.exit(f"no face named {family!r} in {collection}")


if __name__ == "__main__":
    main()
