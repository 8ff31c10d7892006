#!/usr/bin/env python3
"""Prints how well nextterm answers the questions beyond the next term on a puzzle set: the term
before the first (--before), the missing terms (? in the terms) and the wrong term
(--odd-one-out). For each question: puzzles, right answers, right ones claimed sure or likely,
and wrong answers claimed; then how random sequences fare in all three modes.

Usage: scripts/questions-table.py [--bin build/bin] [--set tests/nextterm/calibration/questions.txt]"""
import argparse
import json
import os
import random
import subprocess
from concurrent.futures import ThreadPoolExecutor

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def ask(nextterm, mode, terms):
    command = [nextterm, "--json"]
    if mode == "before":
        command.append("--before")
    elif mode == "odd":
        command.append("--odd-one-out")
    run = subprocess.run(command + ["--"] + terms, capture_output=True, text=True)
    if run.returncode == 2:
        raise SystemExit("nextterm refused %s: %s" % (terms, run.stderr.strip()))
    return json.loads(run.stdout)


def answer_of(mode, reply):
    """The answer a reply gives, as the set writes it, and its verdict."""
    verdict = reply.get("verdict", "none")
    if mode == "before":
        best = reply.get("best")
        return (" ".join(best["answer"]) if best else None), verdict
    if mode == "missing":
        return (" ".join(reply["values"]) if reply.get("values") else None), verdict
    if reply.get("position") is None:
        return None, verdict
    return "%d %s" % (reply["position"], reply["wanted"]), verdict


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--bin", default=os.path.join(ROOT, "build", "bin"))
    parser.add_argument("--set", default=os.path.join(ROOT, "tests/nextterm/calibration/questions.txt"))
    args = parser.parse_args()
    nextterm = os.path.join(args.bin, "nextterm")
    puzzles = []
    with open(args.set, encoding="utf-8") as f:
        for line in f:
            if line.startswith("#") or "|" not in line:
                continue
            mode, terms, expected = (p.strip() for p in line.split("|"))
            puzzles.append((mode, terms.split(), expected))
    rng = random.Random(25)
    randoms = []
    for i in range(60):
        terms = [str(rng.randint(0, 99)) for _ in range(7)]
        mode = ["before", "missing", "odd"][i % 3]
        if mode == "missing":
            terms[rng.randint(1, 5)] = "?"
        randoms.append((mode, terms, None))

    def solve(p):
        mode, terms, expected = p
        got, verdict = answer_of(mode, ask(nextterm, mode, terms))
        return mode, expected, got, verdict, terms

    with ThreadPoolExecutor(max_workers=os.cpu_count() or 2) as pool:
        results = list(pool.map(solve, puzzles + randoms))
    rows = {}
    misses = []
    for mode, expected, got, verdict, terms in results[:len(puzzles)]:
        row = rows.setdefault(mode, [0, 0, 0, 0])
        claimed = verdict in ("sure", "likely")
        row[0] += 1
        row[1] += got == expected
        row[2] += got == expected and claimed
        row[3] += got != expected and claimed
        if got != expected or not claimed:
            misses.append("  %-7s %-32s want %-10s got %s (%s)" % (mode, " ".join(terms), expected, got, verdict))
    print("%-8s %7s %6s %14s %14s" % ("question", "puzzles", "right", "right, claimed", "wrong, claimed"))
    total = [0, 0, 0, 0]
    for mode in ("before", "missing", "odd"):
        row = rows.get(mode, [0, 0, 0, 0])
        total = [a + b for a, b in zip(total, row)]
        print("%-8s %7d %6d %14d %14d" % (mode, *row))
    print("%-8s %7d %6d %14d %14d" % ("all", *total))
    print("right and claimed sure or likely: %.1f%%" % (100.0 * total[2] / max(1, total[0])))
    confident = sum(1 for r in results[len(puzzles):] if r[3] in ("sure", "likely"))
    print("random sequences answered with sure or likely: %d of %d" % (confident, len(randoms)))
    if misses:
        print("not right, or not claimed:")
        print("\n".join(misses))


if __name__ == "__main__":
    main()
