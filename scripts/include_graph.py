#!/usr/bin/env python3
"""The include graph of game/, and the two rules it must keep.

A unit is a header with its sources (game/play/FooterLayer.h with FooterLayer.cpp); the
graph has an arrow from a unit to every game/ unit it includes. The screen factory's
source is a unit of its own: its header names no screen, and every screen may ask it for
the next one while it alone includes them all.

  1. No cycles: a child never includes the screen that holds it (the screen includes the
     child to build it), so no two units reach each other.
  2. Lower folders never include play/: text/, state/, housead/, records/, ui/, stage/ and app/
     (but the screen factory, app/Screens, which builds every screen). The tags every
     screen shares are in game/Tags.h, above the folders.
     text/, the strings table, is the lowest: it includes no other game/ folder.

There is no exception to these rules.

  scripts/include_graph.py [--root DIR]          check; exit 1 and say why on a breach
  scripts/include_graph.py [--root DIR] --dot    print the graph for Graphviz
"""
import argparse
import os
import re
import sys

LOWER = ("text", "state", "housead", "records", "ui", "stage", "app")
SCREEN_FACTORY = "game/app/Screens"
LOWEST = ("text",)
INCLUDE = re.compile(r'^\s*#\s*include\s+"(game/[^"]+)\.(?:h|hpp)"')


def read_graph(root):
    graph = {}
    game = os.path.join(root, "game")
    for folder, _, files in os.walk(game):
        for name in files:
            stem, ext = os.path.splitext(name)
            if ext not in (".h", ".cpp", ".hpp"):
                continue
            path = os.path.join(folder, name)
            unit = os.path.relpath(os.path.join(folder, stem), root).replace(os.sep, "/")
            if unit == SCREEN_FACTORY and ext == ".cpp":
                unit += ".cpp"
            arrows = graph.setdefault(unit, set())
            with open(path, encoding="utf-8", errors="replace") as source:
                for line in source:
                    match = INCLUDE.match(line)
                    if match and match.group(1) != unit:
                        arrows.add(match.group(1))
    return graph


def cycles(graph):
    """Strongly connected groups of more than one unit (Tarjan)."""
    index, low, stack, on_stack, groups = {}, {}, [], set(), []

    def visit(unit):
        index[unit] = low[unit] = len(index)
        stack.append(unit)
        on_stack.add(unit)
        for target in sorted(graph.get(unit, ())):
            if target not in index:
                visit(target)
                low[unit] = min(low[unit], low[target])
            elif target in on_stack:
                low[unit] = min(low[unit], index[target])
        if low[unit] == index[unit]:
            group = []
            while True:
                member = stack.pop()
                on_stack.discard(member)
                group.append(member)
                if member == unit:
                    break
            if len(group) > 1:
                groups.append(sorted(group))

    sys.setrecursionlimit(10000)
    for unit in sorted(graph):
        if unit not in index:
            visit(unit)
    return groups


def upward_arrows(graph):
    found = []
    for unit, targets in sorted(graph.items()):
        parts = unit.split("/")
        if len(parts) < 3 or parts[1] not in LOWER or unit.startswith(SCREEN_FACTORY):
            continue
        for target in sorted(targets):
            if target.startswith("game/play/"):
                found.append((unit, target))
    return found


def downward_only(graph):
    found = []
    for unit, targets in sorted(graph.items()):
        parts = unit.split("/")
        if len(parts) < 3 or parts[1] not in LOWEST:
            continue
        for target in sorted(targets):
            if target.split("/")[1] != parts[1]:
                found.append((unit, target))
    return found


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--root", default=os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
    parser.add_argument("--dot", action="store_true", help="print the graph in Graphviz form")
    args = parser.parse_args()
    graph = read_graph(args.root)
    if not graph:
        print(f"include graph: no game/ sources under {args.root}", file=sys.stderr)
        return 1
    if args.dot:
        print("digraph game {")
        for unit, targets in sorted(graph.items()):
            for target in sorted(targets):
                print(f'  "{unit[5:]}" -> "{target[5:]}";')
        print("}")
        return 0

    failures = []
    for group in cycles(graph):
        failures.append("cycle: " + " <-> ".join(u[5:] for u in group))
    for unit, target in upward_arrows(graph):
        failures.append(f"upward: {unit[5:]} includes {target[5:]}")
    for unit, target in downward_only(graph):
        failures.append(f"lowest: {unit[5:]} includes {target[5:]}")
    arrows = sum(len(t) for t in graph.values())
    for line in failures:
        print(line)
    print(f"include graph: {len(graph)} units, {arrows} arrows, {len(failures)} breaches")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
