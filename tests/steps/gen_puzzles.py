#!/usr/bin/env python3
"""Writes generated series, one per line (terms separated by blanks), to standard output:
series built from the families steps knows (with random operands, lengths, letters and runs)
and random ones it should decline. Fixed seed: the same list every run. Used to compare the
engine's results before and after a change (benchmarks/steps_dump.cpp prints them) and to
measure how often it recovers the generating rule.

    tests/steps/gen_puzzles.py [count] [seed] > puzzles.txt

With --answers each line also carries " | " and the generating rule's next two terms."""
import random
import sys

PRIMES = [p for p in range(2, 200) if all(p % d for d in range(2, p))]
LETTERS = "ABCDEFGHIJKLMNOPQRSTUVWXYZ"


def operand(rng):
    kind = rng.choice(["const", "nat", "arith", "sq", "odd", "prime", "geom", "cube", "alt"])
    a = rng.randint(-9, 9) or 1
    b = rng.randint(2, 4)
    s = rng.randint(1, 4)
    return {
        "const": lambda k: a,
        "nat": lambda k: s + k,
        "arith": lambda k: a + b * k,
        "sq": lambda k: (s + k) ** 2,
        "odd": lambda k: 2 * (s + k) - 1,
        "prime": lambda k: PRIMES[s - 1 + k],
        "geom": lambda k: abs(a) * b ** k,
        "cube": lambda k: (s + k) ** 3,
        "alt": lambda k: a if k % 2 == 0 else -b,
    }[kind]


def step_series(rng, n, letters=False):
    p = rng.choice([1, 1, 1, 2, 3]) if not letters else rng.choice([1, 1, 2])
    steps = []
    for _ in range(p):
        op = "add" if letters else rng.choice(["add", "add", "mul", "muladd"])
        m = rng.choice([lambda k: 2, lambda k: 3, lambda k: k + 1])
        steps.append((op, operand(rng), m))
    x = [rng.randint(1, 26) if letters else rng.randint(-5, 30)]
    for i in range(n - 1):
        op, o, m = steps[i % p]
        k = i // p
        v = {"add": lambda: x[-1] + o(k), "mul": lambda: x[-1] * (o(k) % 5 + 2),
             "muladd": lambda: x[-1] * m(k) + o(k)}[op]()
        x.append(((v - 1) % 26) + 1 if letters else v)
    return x


def term_list(rng, total):
    form = rng.choice(["num", "num", "num", "letter", "cluster", "mixed", "interleave", "random"])
    if form == "num":
        return [str(v) for v in step_series(rng, total)]
    if form == "letter":
        case = rng.choice([str.upper, str.lower])
        return [case(LETTERS[v - 1]) for v in step_series(rng, total, True)]
    if form == "cluster":
        cols = [step_series(rng, total, True) for _ in range(rng.randint(2, 3))]
        return ["".join(LETTERS[c[i] - 1] for c in cols) for i in range(total)]
    if form == "mixed":
        a = step_series(rng, total, True)
        b = [abs(v) for v in step_series(rng, total)]
        return [LETTERS[a[i] - 1] + str(b[i]) for i in range(total)]
    if form == "interleave":
        a = step_series(rng, (total + 1) // 2)
        b = step_series(rng, total // 2 + 1)
        return [str(a[i // 2]) if i % 2 == 0 else str(b[i // 2]) for i in range(total)]
    return [str(rng.randint(0, 99)) for _ in range(total)]


def main():
    args = [a for a in sys.argv[1:] if not a.startswith("--")]
    count = int(args[0]) if args else 3000
    rng = random.Random(int(args[1]) if len(args) > 1 else 14)
    for _ in range(count):
        n = rng.randint(4, 8)
        terms = term_list(rng, n + 2)
        if any(len(t) > 40 for t in terms):
            continue
        line = " ".join(terms[:n])
        if "--answers" in sys.argv:
            line += " | " + " ".join(terms[n:])
        print(line)


main()
