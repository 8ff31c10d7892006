#!/usr/bin/env python3
"""Prints the include cycles among the components of a source folder (x.h and x.cpp are one
component) and exits 1 when there is one:

    scripts/check-include-cycles.py ravlo

Only quoted includes of headers in the same folder count."""
import glob
import os
import re
import sys


def components(folder):
    edges = {}
    for path in glob.glob(os.path.join(folder, "*.h")) + glob.glob(os.path.join(folder, "*.cpp")):
        name = os.path.splitext(os.path.basename(path))[0]
        edges.setdefault(name, set())
        with open(path, errors="replace") as source:
            for header in re.findall(r'#include "([^"/]+)\.h"', source.read()):
                if header != name and os.path.exists(os.path.join(folder, header + ".h")):
                    edges[name].add(header)
    return edges


def cycles(edges):
    """The strongly connected components of more than one component (Tarjan)."""
    index, low, stack, on_stack, found = {}, {}, [], set(), []

    def visit(v):
        index[v] = low[v] = len(index)
        stack.append(v)
        on_stack.add(v)
        for w in sorted(edges.get(v, ())):
            if w not in index:
                visit(w)
                low[v] = min(low[v], low[w])
            elif w in on_stack:
                low[v] = min(low[v], index[w])
        if low[v] == index[v]:
            group = []
            while True:
                w = stack.pop()
                on_stack.discard(w)
                group.append(w)
                if w == v:
                    break
            if len(group) > 1:
                found.append(sorted(group))

    sys.setrecursionlimit(10000)
    for v in sorted(edges):
        if v not in index:
            visit(v)
    return found


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else "ravlo"
    found = cycles(components(folder))
    for group in found:
        print("cycle: " + ", ".join(group))
    if not found:
        print("no include cycle in " + folder)
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
