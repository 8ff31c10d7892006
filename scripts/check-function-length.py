#!/usr/bin/env python3
"""Prints every function of a source folder whose body is longer than a limit (80 lines by
default) and exits 1 when there is one:

    scripts/check-function-length.py ravlo [LIMIT]

A function is a brace block opened outside any other function that is not a namespace, class,
struct, enum, union or initializer (= {); lambdas and blocks inside a function count toward it. Comments, string
and character literals are left out when braces are counted."""
import glob
import os
import re
import sys

SCOPE = re.compile(r"^\s*(namespace|class|struct|enum|union|extern)\b|\b(class|struct)\s+\w+[^;]*\{")


def strip(line):
    line = re.sub(r'"(\\.|[^"\\])*"', '""', line)
    line = re.sub(r"'(\\.|[^'\\])*'", "''", line)
    return re.sub(r"//.*", "", line)


def long_functions(path, limit):
    with open(path, errors="replace") as source:
        lines = source.read().split("\n")
    stack, found = [], []
    for i, line in enumerate(lines):
        code = strip(line)
        for ch in code:
            if ch == "{":
                if any(kind == "function" for kind, _ in stack):
                    kind = "inner"
                else:
                    # A scope, or the braces of a table's initializer.
                    scope = SCOPE.search(code) or re.search(r"=\s*\{", code)
                    kind = "scope" if scope else "function"
                stack.append((kind, i))
            elif ch == "}" and stack:
                kind, start = stack.pop()
                if kind == "function" and i - start + 1 > limit:
                    found.append((start + 1, i - start + 1, lines[start].strip()))
    return found


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else "ravlo"
    limit = int(sys.argv[2]) if len(sys.argv) > 2 else 80
    paths = sorted(glob.glob(os.path.join(folder, "**", "*.cpp"), recursive=True) +
                   glob.glob(os.path.join(folder, "**", "*.h"), recursive=True))
    count = 0
    for path in paths:
        for line, length, text in long_functions(path, limit):
            print(f"{path}:{line}: {length} lines: {text[:70]}")
            count += 1
    if count == 0:
        print(f"no function over {limit} lines in {folder}")
    return 1 if count else 0


if __name__ == "__main__":
    sys.exit(main())
