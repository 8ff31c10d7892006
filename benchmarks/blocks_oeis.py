#!/usr/bin/env python3
"""What blocks does to nextterm's best answers on a list of integer sequences.

Each line of the data file is an A-number and comma-separated terms. The first GIVEN terms are
asked for, the next WANTED held out. blocks is asked alone first; only where it gives a rule can
the best answer change, so nextterm is then asked with every engine and with every engine but
blocks, and the best answers that are right are counted both ways.

Usage: blocks_oeis.py NEXTTERM DATA [GIVEN [WANTED]]
"""
import json
import subprocess
import sys


def best(nextterm, terms, wanted, engines=None):
    cmd = [nextterm, "--json", "-n", str(len(wanted))]
    if engines:
        cmd += ["--engine", engines]
    out = subprocess.run(cmd + ["--"] + terms, capture_output=True, text=True, timeout=300).stdout
    report = json.loads(out)
    return report, report["best"] is not None and report["best"]["answer"] == wanted


def main():
    nextterm, data = sys.argv[1], sys.argv[2]
    given = int(sys.argv[3]) if len(sys.argv) > 3 else 10
    wanted = int(sys.argv[4]) if len(sys.argv) > 4 else 2
    rows = []
    for line in open(data):
        name, _, terms = line.strip().partition(" ")
        terms = [t for t in terms.strip(",").split(",") if t]
        if len(terms) >= given + wanted:
            rows.append((name, terms[:given], terms[given:given + wanted]))
    claimed = right = with_blocks = without = 0
    others = "ravlo,sepra,Orvine,formula,steps"
    for name, terms, held in rows:
        report, _ = best(nextterm, terms, held, "blocks")
        blocks = report["engines"][0]
        if blocks["status"] != "rule":
            continue
        claimed += 1
        right += blocks["answer"] == held
        _, a = best(nextterm, terms, held)
        _, b = best(nextterm, terms, held, others)
        with_blocks += a
        without += b
        if a != b:
            print(f"{name} {' '.join(terms)} | {' '.join(held)}: best "
                  f"{'right' if a else 'wrong'} with blocks, {'right' if b else 'wrong'} without")
    print(f"{len(rows)} sequences; blocks gives a rule on {claimed}, {right} of them right; "
          f"best answers right there: {with_blocks} with blocks, {without} without")


if __name__ == "__main__":
    main()
