#!/usr/bin/env python3
"""Prints how far nextterm's verdicts can be trusted: for each verdict level, how many best
answers it was given and how many of those were right, over a calibration set of puzzles with
known answers, and how random puzzles are judged.

The calibration set, rebuilt the same every time into a temporary folder of task files:
  exam      the exam series of tests/steps/puzzles.inc and tests/formula/puzzles.txt
  blocks    the puzzles built from groups of tests/blocks/puzzles.inc
  own       tests/nextterm/calibration/puzzles.txt: letters, words, mixed terms, exam series
  generated progressions, letter walks, mixed terms and alternations with random parameters
  oeis      the OEIS sequences of --oeis FILE (15 terms given, the next one wanted), when given
  random    random numbers, letters, letter groups, mixed terms and words: no rule to find

Usage: scripts/calibrate-verdict.py [--bin build/bin] [--oeis ../shared/data/oeis-dev.txt]
                                    [--features FILE] [--jobs N]
--features writes one JSON line per puzzle (set, verdict, right, the best engine's evidence)
for tuning the thresholds."""
import argparse
import json
import os
import random
import string
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
LEVELS = ["sure", "likely", "guess", "none"]
LETTERS = string.ascii_uppercase


def read_bar_file(path, skip_question=True, fields=2):
    """Lines 'given | expected ...' (or 'name | given | expected | note'); '#' comments."""
    puzzles = []
    with open(path, encoding="utf-8") as f:
        for line in f:
            line = line.strip()
            if line.startswith(("R\"", ")\"", ")PUZZLES", "//")):
                continue
            if not line or line.startswith("#") or "|" not in line:
                continue
            if line.startswith("?"):
                if skip_question:
                    continue
                line = line[1:].strip()
            parts = [p.strip() for p in line.split("|")]
            given, expected = (parts[0], parts[1]) if fields == 2 else (parts[1], parts[2])
            puzzles.append((given.split(), expected.split()[:1]))
    return puzzles


def letter(i):
    return LETTERS[i % 26]


def generated(rng, count):
    """Puzzles from known families with random parameters; the answer is the next term."""
    kinds = []

    def arith():
        a, d = rng.randint(-20, 50), rng.choice([-7, -5, -3, -2, 2, 3, 4, 5, 6, 9, 11])
        return [str(a + d * i) for i in range(rng.randint(4, 7) + 1)]

    def geom():
        a, r = rng.randint(1, 9), rng.choice([2, 3, 4, 5, -2])
        return [str(a * r ** i) for i in range(rng.randint(4, 6) + 1)]

    def quadratic():
        a, b, c = rng.randint(1, 3), rng.randint(-4, 5), rng.randint(-5, 9)
        return [str(a * i * i + b * i + c) for i in range(1, rng.randint(5, 7) + 2)]

    def fibonacci_like():
        t = [rng.randint(1, 9), rng.randint(1, 9)]
        while len(t) < rng.randint(6, 8) + 1:
            t.append(t[-1] + t[-2])
        return [str(v) for v in t]

    def two_steps():
        a, p, q = rng.randint(1, 20), rng.choice([2, 3]), rng.randint(1, 6)
        t = [a]
        for i in range(rng.randint(5, 7)):
            t.append(t[-1] * p if i % 2 == 0 else t[-1] + q)
        return [str(v) for v in t]

    def interleaved():
        a, d, b, e = rng.randint(1, 9), rng.randint(1, 5), rng.randint(20, 60), -rng.randint(1, 5)
        t = []
        for i in range(rng.randint(6, 8) + 1):
            t.append(a + d * (i // 2) if i % 2 == 0 else b + e * (i // 2))
        return [str(v) for v in t]

    def letter_walk():
        a, d = rng.randint(0, 8), rng.choice([1, 2, 3, 4, -1, -2])
        n = rng.randint(4, 6) + 1
        a = a if d > 0 else 25 - a
        return [letter(a + d * i) for i in range(n)]

    def letter_number():
        a, d, b, e = rng.randint(0, 10), rng.choice([1, 2, 3]), rng.randint(1, 20), rng.randint(1, 9)
        return [letter(a + d * i) + str(b + e * i) for i in range(rng.randint(4, 5) + 1)]

    def letter_pairs():
        a, d = rng.randint(0, 10), rng.choice([1, 2])
        return [letter(a + d * i) + letter(25 - a - d * i) for i in range(rng.randint(4, 5) + 1)]

    def growing_word():
        c = rng.choice(string.ascii_lowercase)
        return [c * (i + 1) for i in range(rng.randint(4, 5) + 1)]

    kinds = [arith, geom, quadratic, fibonacci_like, two_steps, interleaved, letter_walk,
             letter_number, letter_pairs, growing_word]
    puzzles = []
    for i in range(count):
        t = kinds[i % len(kinds)]()
        puzzles.append((t[:-1], t[-1:]))
    return puzzles


def random_puzzles(rng, count):
    """Puzzles with no rule: the verdict should never claim one."""
    def numbers():
        return [str(rng.randint(0, 99)) for _ in range(rng.randint(4, 7))]

    def letters():
        return [rng.choice(LETTERS) for _ in range(rng.randint(4, 7))]

    def groups():
        return ["".join(rng.choice(LETTERS) for _ in range(rng.randint(2, 4)))
                for _ in range(rng.randint(4, 6))]

    def mixed():
        return [rng.choice(LETTERS) + str(rng.randint(0, 30)) for _ in range(rng.randint(4, 6))]

    def words():
        return ["".join(rng.choice(string.ascii_lowercase) for _ in range(rng.randint(2, 6)))
                for _ in range(rng.randint(4, 6))]

    kinds = [numbers, letters, groups, mixed, words]
    return [(kinds[i % len(kinds)](), []) for i in range(count)]


def oeis(path, limit):
    puzzles = []
    with open(path, encoding="utf-8") as f:
        for line in f:
            fields = line.replace(",", " ").split()
            if len(fields) < 17:
                continue
            terms = fields[1:]
            puzzles.append((terms[:15], terms[15:16]))
            if limit and len(puzzles) >= limit:
                break
    return puzzles


def write_tasks(folder, puzzles):
    os.makedirs(folder)
    for i, (given, expected) in enumerate(puzzles):
        with open(os.path.join(folder, "t%05d.luk" % i), "w", encoding="utf-8") as f:
            f.write("%d 1\n" % len(given))
            for term in given + expected:
                f.write(term + "\n")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--bin", default=os.path.join(ROOT, "build", "bin"))
    parser.add_argument("--oeis", help="OEIS sequences, one per line: A-number, then terms")
    parser.add_argument("--oeis-limit", type=int, default=0)
    parser.add_argument("--features", help="write one JSON line per puzzle here")
    parser.add_argument("--jobs", type=int, default=0)
    args = parser.parse_args()

    rng = random.Random(20261217)
    sets = {
        "exam": read_bar_file(os.path.join(ROOT, "tests/steps/puzzles.inc"))
        + read_bar_file(os.path.join(ROOT, "tests/formula/puzzles.txt"), fields=4),
                "own": read_bar_file(os.path.join(ROOT, "tests/nextterm/calibration/puzzles.txt")),
        "blocks": read_bar_file(os.path.join(ROOT, "tests/blocks/puzzles.inc")),
        "generated": generated(rng, 300),
        "random": random_puzzles(rng, 300),
    }
    if args.oeis:
        sets["oeis"] = oeis(args.oeis, args.oeis_limit)

    table = {}
    features = []
    with tempfile.TemporaryDirectory() as work:
        for name, puzzles in sets.items():
            write_tasks(os.path.join(work, name), puzzles)
        command = [os.path.join(args.bin, "nextterm"), "judge", "--json", "--no-progress"]
        if args.jobs:
            command += ["--jobs", str(args.jobs)]
        run = subprocess.run(command + [work], capture_output=True, text=True)
        if run.returncode not in (0, 1):
            sys.exit("nextterm judge failed: " + run.stderr)
        for line in run.stdout.splitlines():
            report = json.loads(line)
            name = os.path.basename(os.path.dirname(report["file"]))
            verdict = report.get("verdict", "none")
            best = report.get("best")
            answer = best["answer"] if best else None
            right = bool(report.get("expected")) and answer == report["expected"]
            table.setdefault(name, {level: [0, 0] for level in LEVELS})
            table[name][verdict][0] += 1
            table[name][verdict][1] += right
            if args.features:
                features.append({"set": name, "file": os.path.basename(report["file"]),
                                 "terms": report["terms"], "expected": report.get("expected"),
                                 "verdict": verdict, "right": right,
                                 "evidence": report.get("evidence"),
                                 "engines": [{k: e.get(k) for k in
                                              ("name", "status", "answer", "cost", "spare",
                                               "flags", "rank")}
                                             for e in report["engines"]]})
    if args.features:
        with open(args.features, "w", encoding="utf-8") as f:
            for row in features:
                f.write(json.dumps(row) + "\n")

    print("%-10s %6s  %s" % ("set", "tasks", "  ".join("%-20s" % level for level in LEVELS)))
    totals = {level: [0, 0] for level in LEVELS}
    for name in sets:
        row = table.get(name, {level: [0, 0] for level in LEVELS})
        cells = []
        for level in LEVELS:
            answered, right = row[level]
            if name != "random":
                totals[level][0] += answered
                totals[level][1] += right
            cells.append("%-20s" % ("%d/%d right" % (right, answered) if name != "random"
                                    else "%d" % answered))
        print("%-10s %6d  %s" % (name, len(sets[name]), "  ".join(cells)))
    print()
    print("precision over every set with answers (random left out):")
    for level in LEVELS[:3]:
        answered, right = totals[level]
        share = "%.1f%%" % (100.0 * right / answered) if answered else "-"
        print("  %-7s %5d answered, %5d right, precision %s" % (level, answered, right, share))
    randoms = table.get("random", {level: [0, 0] for level in LEVELS})
    unclaimed = randoms["guess"][0] + randoms["none"][0]
    print("random puzzles given guess or none: %d of %d (%.1f%%)" %
          (unclaimed, len(sets["random"]), 100.0 * unclaimed / max(1, len(sets["random"]))))


if __name__ == "__main__":
    main()
