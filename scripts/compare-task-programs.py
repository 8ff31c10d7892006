#!/usr/bin/env python3
"""Compares two builds of a single-engine console program (formula, steps, blocks) on the same
task files: each build runs in a fresh folder per task, and the exit status, standard output,
standard error and answer file must agree byte for byte.

    scripts/compare-task-programs.py PROGRAM OLD_EXE NEW_EXE [--generated N] [--seed S]

The tasks: the puzzle tables of tests/steps, tests/blocks and tests/formula, the task texts of
the programs' run tests, broken headers and short files, and N generated tasks (integers,
letters, words, decimals, fractions, big numbers, progressions and grouped runs). Exits 1 when
any task differs."""
import argparse
import os
import random
import re
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def table_tasks():
    tasks = []
    for inc in ("tests/steps/puzzles.inc", "tests/blocks/puzzles.inc"):
        for line in open(os.path.join(ROOT, inc)):
            line = line.strip().lstrip("?")
            if "|" not in line or line.startswith("#"):
                continue
            given, expected = (part.split() for part in line.split("|", 1))
            tasks.append("%d %d\n%s\n" % (len(given), len(expected), "\n".join(given + expected)))
    for line in open(os.path.join(ROOT, "tests/formula/puzzles.txt")):
        parts = line.split("|")
        if line.startswith("#") or len(parts) < 3:
            continue
        given, expected = parts[1].split(), parts[2].split()
        tasks.append("%d %d\n%s\n" % (len(given), len(expected), "\n".join(given + expected)))
    for src in ("steps/steps_run_test.cpp", "blocks/blocks_run_test.cpp",
                "formula/formula_run_test.cpp"):
        text = open(os.path.join(ROOT, "tests", src)).read()
        for m in re.finditer(r'"((?:[^"\\]|\\.)*\\n(?:[^"\\]|\\.)*)"', text):
            tasks.append(m.group(1).encode().decode("unicode_escape"))
    return tasks


BROKEN = ["", "3\n", "x 2\n1 2 3\n", "-3 2\n1 2 3\n", "4 2\n1 2 3\n", "3 -1\n1 2 3\n",
          "1 2147483648\n1\n", "3 0\n1 2 3\n", "0 3\n", "99999999999 1\n1\n", "2 1\n+1 2\n",
          "3 1\n007 8 9\n", "3 1\n-0 1 2\n", "5 2\r\n1\r\n2\r\n3\r\n4\r\n5\r\n", "3 1 1 2 3",
          "65 1\n" + " ".join(["1"] * 65) + "\n", "3 10001\n1 2 3\n", "2 2\n1/0 1/2\n"]


def generated(count, seed):
    rng = random.Random(seed)
    tasks = []
    for i in range(count):
        n = rng.randint(2, 45)
        kind = i % 11
        if kind == 0:
            terms = [str(rng.randint(-20, 99)) for _ in range(n)]
        elif kind == 1:
            terms = [rng.choice("ABCDEFGHIJKLMNOPQRSTUVWXYZabcxyz") for _ in range(n)]
        elif kind == 2:
            terms = ["".join(rng.choice("ab1c2Z") for _ in range(rng.randint(1, 5)))
                     for _ in range(n)]
        elif kind == 3:
            terms = ["%d.%d" % (rng.randint(0, 9), rng.randint(1, 9)) for _ in range(n)]
        elif kind == 4:
            terms, g = [], rng.randint(1, 3)
            while len(terms) < n:
                terms += [str(x) for x in range(rng.randint(0, 2), g + 2)]
                g += 1
            terms = terms[:n]
        elif kind == 5:
            a, d = rng.randint(-9, 9), rng.randint(-4, 6)
            terms = [str(a + d * k) for k in range(n)]
        elif kind == 6:
            terms, v, r = [], rng.randint(1, 5), 1
            while len(terms) < n:
                terms += [str(v)] * r
                v += 1
                r += 1
            terms = terms[:n]
        elif kind == 7:
            n = rng.randint(3, 8)
            a, b, c = rng.randint(1, 9), rng.randint(-3, 3), rng.randint(2, 12)
            terms = ["%d/%d" % (a + b * k, c + k) for k in range(n)]
        elif kind == 8:
            n = rng.randint(4, 10)
            r, v = rng.choice([2, 3, -2, 10]), rng.randint(1, 9)
            terms = [str(v * r ** (k * rng.choice([1, 7]))) for k in range(n)]
        elif kind == 9:
            n = rng.randint(3, 9)
            a, b = rng.randint(-3, 5), rng.randint(-4, 4)
            terms = [str(a * k * k + b * k + rng.choice([0, 0, 0, 1])) for k in range(1, n + 1)]
        else:
            terms = [str(rng.randint(0, 3)) for _ in range(n)]
        tasks.append("%d %d\n%s\n" % (n, rng.randint(0, 6), " ".join(terms)))
    return tasks


def run(program, exe, task):
    with tempfile.TemporaryDirectory() as folder:
        with open(os.path.join(folder, program + ".luk"), "w") as f:
            f.write(task)
        p = subprocess.run([exe], cwd=folder, capture_output=True, stdin=subprocess.DEVNULL)
        answer_path = os.path.join(folder, program + ".kir")
        answer = open(answer_path, "rb").read() if os.path.exists(answer_path) else None
        return p.returncode, p.stdout, p.stderr, answer


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("program")
    parser.add_argument("old")
    parser.add_argument("new")
    parser.add_argument("--generated", type=int, default=400)
    parser.add_argument("--seed", type=int, default=17)
    args = parser.parse_args()
    args.old, args.new = os.path.abspath(args.old), os.path.abspath(args.new)
    tasks = table_tasks() + BROKEN + generated(args.generated, args.seed)
    differ, statuses = 0, {}
    for task in tasks:
        old, new = run(args.program, args.old, task), run(args.program, args.new, task)
        statuses[old[0]] = statuses.get(old[0], 0) + 1
        if old != new:
            differ += 1
            if differ <= 5:
                print("DIFF", repr(task[:80]), old, new)
    print("%s: %d tasks, %d differ; exit statuses %s" % (args.program, len(tasks), differ,
                                                         dict(sorted(statuses.items()))))
    return 1 if differ else 0


if __name__ == "__main__":
    sys.exit(main())
