#!/usr/bin/python3
"""Puzzles through the Python module against one `nextterm --json` process per puzzle.

Generates puzzles (numbers, letters, fractions; a fixed seed, so every run solves the same
ones), solves them with nextterm.judge on every core and on one thread, and then with one
nextterm --json process each, one after another, as a script without the module would. Checks
that both give the same best answers, and prints the wall times.

    /usr/bin/python3 benchmarks/python_judge.py --build build-release [--puzzles 1000]

The build must have the module (-DBUILD_PYTHON=ON) and the program; a Release build gives the
figures worth quoting.
"""

import argparse
from fractions import Fraction
import json
import os
import pathlib
import random
import resource
import string
import subprocess
import sys
import time


def generate(count, seed=24):
    """count puzzles as (terms, expected) with terms and expected as text."""
    rng = random.Random(seed)
    letters = string.ascii_uppercase

    def arithmetic():
        a, d, n = rng.randint(-50, 50), rng.randint(-9, 9), rng.randint(4, 7)
        return [a + d * i for i in range(n + 1)]

    def geometric():
        a, r, n = rng.randint(1, 9), rng.choice([2, 3, -2, 5]), rng.randint(4, 6)
        return [a * r**i for i in range(n + 1)]

    def quadratic():
        a, b, c, n = rng.randint(1, 4), rng.randint(-5, 5), rng.randint(-9, 9), rng.randint(5, 7)
        return [a * i * i + b * i + c for i in range(n + 1)]

    def fibonacci_like():
        s = [rng.randint(1, 9), rng.randint(1, 9)]
        while len(s) < rng.randint(7, 9):
            s.append(s[-1] + s[-2])
        return s

    def letter_steps():
        start, step, n = rng.randint(0, 5), rng.randint(1, 3), rng.randint(4, 6)
        return [letters[start + step * i] for i in range(n + 1)]

    def letter_pairs():
        first, start, n = rng.choice(letters), rng.randint(0, 10), rng.randint(4, 6)
        return [first + letters[start + i] for i in range(n + 1)]

    def unit_fractions():
        start, n = rng.randint(2, 9), rng.randint(4, 6)
        return [Fraction(1, start + i) for i in range(n + 1)]

    def alternating():
        a, b, d, n = rng.randint(1, 20), rng.randint(30, 60), rng.randint(1, 5), rng.randint(3, 4)
        return [x for i in range(n) for x in (a + d * i, b - d * i)][: 2 * n - 1]

    kinds = [arithmetic, geometric, quadratic, fibonacci_like, letter_steps, letter_pairs,
             unit_fractions, alternating]
    puzzles = []
    for i in range(count):
        sequence = [str(t) for t in kinds[i % len(kinds)]()]
        puzzles.append((sequence[:-1], sequence[-1:]))
    return puzzles


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", default="build", help="the build folder (default: build)")
    parser.add_argument("--puzzles", type=int, default=1000)
    args = parser.parse_args()
    build = pathlib.Path(args.build).resolve()
    sys.path.insert(0, str(build / "python"))
    import nextterm  # from the build

    program = str(build / "bin" / "nextterm")
    puzzles = generate(args.puzzles)
    cores = os.cpu_count() or 1

    def children_cpu():
        usage = resource.getrusage(resource.RUSAGE_CHILDREN)
        return usage.ru_utime + usage.ru_stime

    # Wall time, and processor time (all threads, or all child processes), which a busy
    # machine disturbs less.
    start, cpu = time.perf_counter(), time.process_time()
    rows = nextterm.judge(puzzles)
    judged, judged_cpu = time.perf_counter() - start, time.process_time() - cpu

    start, cpu = time.perf_counter(), time.process_time()
    nextterm.judge(puzzles, jobs=1)
    judged_one, judged_one_cpu = time.perf_counter() - start, time.process_time() - cpu

    start, cpu = time.perf_counter(), children_cpu()
    best = []
    for terms, _ in puzzles:
        out = subprocess.run([program, "--json", *terms], capture_output=True, text=True).stdout
        found = json.loads(out)["best"]
        best.append(found["answer"] if found else None)
    processes, processes_cpu = time.perf_counter() - start, children_cpu() - cpu

    same = sum(
        1 for row, answer in zip(rows, best)
        if (row["best_answer"] is None and answer is None)
        or (answer is not None and [str(t) for t in row["best_answer"]] == answer)
    )
    right = sum(1 for row in rows if row["best_ok"])
    n = len(puzzles)
    print("%d puzzles, %d cores; best answer right for %d, the same both ways for %d"
          % (n, cores, right, same))
    print("load average %.1f" % os.getloadavg()[0])
    print("%-36s %9s %10s %9s %10s" % ("", "wall s", "ms/puzzle", "cpu s", "ms/puzzle"))
    for name, seconds, cpu_seconds in (
        ("nextterm.judge (all cores)", judged, judged_cpu),
        ("nextterm.judge (jobs=1)", judged_one, judged_one_cpu),
        ("nextterm --json, one process each", processes, processes_cpu),
    ):
        print("%-36s %9.3f %10.3f %9.3f %10.3f"
              % (name, seconds, 1000 * seconds / n, cpu_seconds, 1000 * cpu_seconds / n))
    print("processes / judge: %.1fx (all cores), %.1fx (one thread)"
          % (processes / judged, processes / judged_one))
    return 0 if same == n else 1


if __name__ == "__main__":
    sys.exit(main())
