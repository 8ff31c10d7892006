#!/usr/bin/env python3
"""Times nextterm on the slowest inputs we know, under load, against its time limit.

Every input here is within nextterm's limits. Each is run with --time-limit LIMIT (and --json
with --json); the wall time from start to exit must stay within LIMIT + 0.2 s. By default two busy processes
load the machine's cores while it measures, as on a shared machine.

Usage: scripts/slow-cases.py [--bin build/bin] [--limit 2] [--load 2] [--only NAME] [--json]
Prints a Markdown table (case, wall seconds, best engine and verdict, engines that gave up)
and exits 1 when a case took longer than the limit allows.
"""
import argparse
import json
import multiprocessing
import os
import random
import string
import subprocess
import sys
import tempfile
import time

GRACE = 0.2

# The slowest 10 x 20 task that hill-climbing on ravlo's counted work found.
WORST_10X20 = ("AAAA1AA1111A1A1A1AA1 AA1AA111AAAAAAAA111A AAAAAAA1111AAAAA1AA1 "
               "1AAA1111A1A11AA1AAAA 11A1AA1A1111A11AAAA1 A1A1A1A11A1A1111AA11 "
               "AA1AA11AA1A1A1111AAA AAA1A11AA11AAAAA11A1 1A11A1A1AA1A11A1111A "
               "11111A1A11111A1AA1AA").split()


def words(rng, count, length, alphabet):
    return ["".join(rng.choice(alphabet) for _ in range(length)) for _ in range(count)]


def cases():
    rng = random.Random(20261217)
    upper = string.ascii_uppercase
    digits = string.digits
    yield "5 x 200 random letters", words(rng, 5, 200, upper), 1
    yield "10 x 200 random letters", words(rng, 10, 200, upper), 1
    yield "30 x 100 random letters", words(rng, 30, 100, upper), 1
    yield "5 x 500 random letters", words(rng, 5, 500, upper), 1
    yield "100 x 100 random letters", words(rng, 100, 100, upper), 1
    yield "10 x 100 over 2 symbols", words(rng, 10, 100, "AB"), 1
    yield "10 x 100 over 3 symbols", words(rng, 10, 100, "ABC"), 1
    yield "worst known 10 x 20", WORST_10X20, 1
    yield "10 x 20 over 2 symbols, 100000 wanted", words(rng, 10, 20, "01"), 100000
    yield "200 random 30-digit numbers", [str(rng.randrange(10**29, 10**30))
                                           for _ in range(200)], 1
    yield "10000 random small numbers", [str(rng.randrange(100)) for _ in range(10000)], 1
    yield "2000 random digits", list(rng.choice(digits) for _ in range(2000)), 1
    yield "2 x 400000 random letters", words(rng, 2, 400000, upper), 1


class Load:
    """Busy processes on the cores while measuring."""

    def __init__(self, count):
        self.procs = [multiprocessing.Process(target=Load.spin, daemon=True) for _ in range(count)]

    @staticmethod
    def spin():
        while True:
            pass

    def __enter__(self):
        for p in self.procs:
            p.start()
        return self

    def __exit__(self, *exc):
        for p in self.procs:
            p.terminate()
        for p in self.procs:
            p.join()


def run(nextterm, terms, count, limit, as_json):
    with tempfile.NamedTemporaryFile("w", suffix=".txt", delete=False) as f:
        f.write("\n".join(terms) + "\n")
        path = f.name
    try:
        start = time.monotonic()
        proc = subprocess.run([nextterm, "--time-limit", str(limit), "-n", str(count), path]
                              + (["--json"] if as_json else []), capture_output=True, text=True)
        wall = time.monotonic() - start
    finally:
        os.unlink(path)
    if proc.returncode == 2:
        return wall, f"error: {proc.stderr.strip()[:60]}", []
    if as_json:
        report = json.loads(proc.stdout)
        engines = report["engines"]
        gave_up = [e["name"] for e in engines if e["status"] == "gave-up"]
        best = report.get("best")
        best = f'{best["engine"]} ({report["verdict"]})' if best else "no rule"
        return wall, best, gave_up
    # The text: "Next: X   verdict — engine: words", then a line per engine.
    lines = proc.stdout.splitlines()
    best = "no rule"
    if lines and lines[0].startswith("Next:") and " — " in lines[0]:
        verdict = lines[0].split(" — ")[0].split()[-1]
        best = f'{lines[0].split(" — ")[1].split(":")[0]} ({verdict})'
    gave_up = [l.split()[0] for l in lines[1:] if l.startswith("  ") and len(l.split()) > 1
               and l.split()[1] == "gave-up"]
    return wall, best, gave_up


def main():
    here = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--bin", default=os.path.join(here, "build", "bin"))
    parser.add_argument("--limit", type=float, default=2.0)
    parser.add_argument("--load", type=int, default=2, help="busy processes while measuring")
    parser.add_argument("--only", help="run the cases whose name holds this text")
    parser.add_argument("--json", action="store_true",
                        help="time the --json answer instead of the console's text")
    args = parser.parse_args()
    nextterm = os.path.join(args.bin, "nextterm")

    print(f"Time limit {args.limit:g} s, allowed {args.limit + GRACE:g} s; "
          f"{args.load} busy processes on {os.cpu_count()} cores.\n")
    print("| case | wall s | best (verdict) | gave up |")
    print("|---|---:|---|---|")
    over = 0
    with Load(args.load):
        for name, terms, count in cases():
            if args.only and args.only not in name:
                continue
            wall, best, gave_up = run(nextterm, terms, count, args.limit, args.json)
            late = wall > args.limit + GRACE
            over += late
            mark = " **over**" if late else ""
            print(f"| {name} | {wall:.2f}{mark} | {best} | {', '.join(gave_up) or '-'} |",
                  flush=True)
    print(f"\n{over} case(s) over the limit.")
    return 1 if over else 0


if __name__ == "__main__":
    sys.exit(main())
