#!/usr/bin/env python3
"""Prints nextterm's best answer and verdict for every puzzle of blocks' table
(tests/blocks/puzzles.inc), with all the puzzle's expected terms wanted, and a summary: how many
best answers are right, and of those how many nextterm claims (sure or likely).

Usage: scripts/blocks-verdicts.py [--bin build/bin] [--all]
--all lists every puzzle; by default only those not right with a claim."""
import argparse
import json
import os
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)


def puzzles():
    out = []
    with open(os.path.join(ROOT, "tests/blocks/puzzles.inc"), encoding="utf-8") as f:
        for line in f:
            line = line.strip()
            if not line or line.startswith(("#", "//", "R\"", ")\"")) or "|" not in line:
                continue
            given, expected = (part.split() for part in line.split("|", 1))
            out.append((given, expected))
    return out


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--bin", default=os.path.join(ROOT, "build", "bin"))
    parser.add_argument("--all", action="store_true")
    args = parser.parse_args()
    table = puzzles()
    with tempfile.TemporaryDirectory() as work:
        for i, (given, expected) in enumerate(table):
            with open(os.path.join(work, "p%03d.luk" % i), "w", encoding="utf-8") as f:
                f.write("%d %d\n" % (len(given), len(expected)))
                f.write("".join(term + "\n" for term in given + expected))
        run = subprocess.run([os.path.join(args.bin, "nextterm"), "judge", "--json",
                              "--no-progress", work], capture_output=True, text=True)
        if run.returncode not in (0, 1):
            sys.exit("nextterm judge failed: " + run.stderr)
    counts = {"sure": 0, "likely": 0, "guess": 0, "none": 0}
    right = claimed = wrong = 0
    rows = []
    for line in run.stdout.splitlines():
        report = json.loads(line)
        best = report.get("best")
        verdict = report.get("verdict", "none")
        ok = bool(best) and best["answer"] == report["expected"]
        counts[verdict] += 1
        right += ok
        wrong += bool(best) and not ok
        claimed += ok and verdict in ("sure", "likely")
        if args.all or not (ok and verdict in ("sure", "likely")):
            rows.append("%-40s -> %-16s %-8s %-7s %s" % (
                " ".join(report["terms"]), " ".join(best["answer"]) if best else "-",
                best["engine"] if best else "-", verdict, "right" if ok else "WRONG"))
    for row in sorted(rows):
        print(row)
    print("puzzles %d: best right %d (claimed sure/likely %d), best wrong %d; verdicts: %s" % (
        len(table), right, claimed, wrong,
        ", ".join("%s %d" % (k, v) for k, v in counts.items())))


if __name__ == "__main__":
    main()
