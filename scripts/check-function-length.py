#!/usr/bin/env python3
"""Lists the functions longer than a limit (default 80 lines) in the engines' sources.

A function is a definition whose body opens at namespace level; its length counts the lines
from its first signature line to its closing brace. Braces inside strings, characters and
comments are skipped. Bodies of classes count per member function only when defined outside
the class, as the engines do.

Usage: scripts/check-function-length.py [--limit 80] [FOLDER ...]
(default folders: the engines). Exits 1 when a function is longer than the limit.
"""
import argparse
import os
import re
import sys

ENGINES = ["ravlo", "sepra", "orvine", "formula", "steps", "blocks"]
SCOPES = re.compile(r"^\s*(namespace|extern\s+\"C\")\b")
TYPES = re.compile(r"^\s*(template\s*<.*>\s*)?(class|struct|enum|union)\b")


def code_only(text):
    """The text with comments, strings and character literals blanked, lines kept."""
    out, i, n = [], 0, len(text)
    while i < n:
        c = text[i]
        if text.startswith("//", i):
            j = text.find("\n", i)
            i = n if j < 0 else j
        elif text.startswith("/*", i):
            j = text.find("*/", i + 2)
            j = n if j < 0 else j + 2
            out.append("\n" * text.count("\n", i, j))
            i = j
        elif c == 'R' and text.startswith('R"', i):
            m = re.match(r'R"([^(]*)\(', text[i:])
            end = text.find(")" + (m.group(1) if m else "") + '"', i)
            end = n if end < 0 else end + len(m.group(1) if m else "") + 2
            out.append("\n" * text.count("\n", i, end))
            i = end
        elif c in "\"'":
            j = i + 1
            while j < n and text[j] != c and text[j] != "\n":
                j += 2 if text[j] == "\\" else 1
            out.append(c + c)
            i = j + 1
        else:
            out.append(c)
            i += 1
    return "".join(out)


def long_functions(path, limit):
    with open(path, encoding="utf-8", errors="replace") as f:
        lines = code_only(f.read()).split("\n")
    found = []
    depth = 0          # braces of functions and types, not of namespaces
    start = None       # first line of the current top-level definition
    kind = None
    pending = None     # the first line of a signature still being read
    for number, line in enumerate(lines, 1):
        stripped = line.strip()
        if depth == 0 and pending is None and stripped and not stripped.startswith("#"):
            pending = number
        for ch in line:
            if ch == "{":
                if depth == 0:
                    head = " ".join(l.strip() for l in lines[(pending or number) - 1:number])
                    if SCOPES.match(head):
                        pending = None
                        continue  # a namespace's body is not a definition's
                    start = pending or number
                    if TYPES.match(head):
                        kind = "type"
                    elif re.search(r"[^=!<>]=\s*\{$", head.rstrip()):
                        kind = "data"  # a table's initializer
                    else:
                        kind = "function"
                depth += 1
            elif ch == "}":
                if depth == 0:
                    pending = None
                    continue  # a namespace closes
                depth -= 1
                if depth == 0:
                    length = number - start + 1
                    if kind == "function" and length > limit:
                        signature = lines[start - 1].strip()
                        found.append((path, start, length, signature[:70]))
                    start, kind, pending = None, None, None
        if depth == 0 and stripped.endswith(";"):
            pending = None
    return found


def main():
    here = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--limit", type=int, default=80)
    parser.add_argument("folders", nargs="*")
    args = parser.parse_args()
    folders = args.folders or [os.path.join(here, e) for e in ENGINES]
    found = []
    for folder in folders:
        for root, _, files in os.walk(folder):
            for name in sorted(files):
                if name.endswith((".cpp", ".h")):
                    found += long_functions(os.path.join(root, name), args.limit)
    for path, line, length, signature in found:
        print(f"{os.path.relpath(path, here)}:{line}: {length} lines: {signature}")
    if found:
        print(f"{len(found)} function(s) over {args.limit} lines")
        return 1
    print(f"check-function-length: no function over {args.limit} lines")
    return 0


if __name__ == "__main__":
    sys.exit(main())
