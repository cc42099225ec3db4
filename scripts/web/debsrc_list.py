#!/usr/bin/env python3
"""Prints deb-src lines for the Debian mirrors this machine's apt is configured with.

Reads /etc/apt/sources.list (one-line format) and /etc/apt/sources.list.d/*.list and
*.sources (deb822 format), keeps the enabled `deb` entries whose suite is one of the
given release's (bookworm, bookworm-updates, bookworm-security), and prints a matching
`deb-src` line for each, keeping the mirror and its signing key. Nothing is written
anywhere: the caller puts the lines into its own list for apt.
"""
import glob
import os
import sys


def one_line_entries(path):
    with open(path, encoding="utf-8", errors="replace") as f:
        for raw in f:
            line = raw.split("#", 1)[0].strip()
            if not line:
                continue
            words = line.split()
            if words[0] != "deb":
                continue
            words = words[1:]
            options = {}
            if words and words[0].startswith("["):
                opt_words = []
                while words:
                    w = words.pop(0)
                    opt_words.append(w)
                    if w.endswith("]"):
                        break
                for opt in " ".join(opt_words).strip("[]").split():
                    if "=" in opt:
                        key, value = opt.split("=", 1)
                        options[key.lower()] = value
            if len(words) < 2:
                continue
            yield words[0], words[1], words[2:], options.get("signed-by", "")


def deb822_entries(path):
    with open(path, encoding="utf-8", errors="replace") as f:
        text = f.read()
    for stanza in text.split("\n\n"):
        fields = {}
        key = None
        for raw in stanza.splitlines():
            if raw.startswith("#"):
                continue
            if raw[:1] in (" ", "\t") and key:
                fields[key] += "\n" + raw.strip()
                continue
            if ":" in raw:
                key, value = raw.split(":", 1)
                key = key.strip().lower()
                fields[key] = value.strip()
        if "deb" not in fields.get("types", "").split():
            continue
        if fields.get("enabled", "yes").lower() == "no":
            continue
        signed_by = fields.get("signed-by", "")
        if "\n" in signed_by or "BEGIN PGP" in signed_by:
            signed_by = ""  # an inline key: let apt use its trusted keyrings
        for uri in fields.get("uris", "").split():
            for suite in fields.get("suites", "").split():
                yield uri, suite, fields.get("components", "main").split(), signed_by


def main():
    release = sys.argv[1] if len(sys.argv) > 1 else "bookworm"
    wanted = {release, release + "-updates", release + "-security"}
    root = os.environ.get("TOMBVALE_APT_ETC", "/etc/apt")
    entries = []
    plain = os.path.join(root, "sources.list")
    if os.path.isfile(plain):
        entries += one_line_entries(plain)
    for path in sorted(glob.glob(os.path.join(root, "sources.list.d", "*.list"))):
        entries += one_line_entries(path)
    for path in sorted(glob.glob(os.path.join(root, "sources.list.d", "*.sources"))):
        entries += deb822_entries(path)
    seen = set()
    for uri, suite, components, signed_by in entries:
        if suite not in wanted or "main" not in components:
            continue
        line = "deb-src "
        if signed_by:
            line += "[signed-by=%s] " % signed_by
        line += "%s %s main" % (uri, suite)
        if line not in seen:
            seen.add(line)
            print(line)
    if not seen:
        sys.exit("no Debian %s mirror found in %s" % (release, root))


if __name__ == "__main__":
    main()
