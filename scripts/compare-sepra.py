#!/usr/bin/env python3
"""Runs two builds of sepra on the same generated task files and reports every task whose
answer file or exit status differs. Used to show that a change to sepra's insides leaves its
answers alone: build the old and the new program, then

    scripts/compare-sepra.py OLD_SEPRA NEW_SEPRA [COUNT] [SEED] [wide]

With "wide" the terms have up to sixty run positions, mostly more than there are terms.
Exits 0 when all answers agree, 1 otherwise."""
import os
import random
import subprocess
import sys
import tempfile

LETTERS = [ord(c) for c in "abcxyzAZ -.{~"] + [0x7F, 0x80, 0x81, 0xC8, 0xFE, 0xFF]


def letter(code):
    code &= 0xFF
    if 0x30 <= code <= 0x39:
        code += 10
    if code in (0x0A, 0x0D):
        code = ord("_")
    return bytes([code])


def digit(value):
    return str(value % 10).encode()


def runs(rng, n, digits):
    """One run sequence of n runs, as the rules meet them."""
    at = (lambda base, off: digit(base + off)) if digits else (
        lambda base, off: letter(LETTERS[base % len(LETTERS)] + off))
    kind = rng.randrange(6)
    out = [b""] * n
    if kind == 0:  # columns that step, with a period
        width, period = rng.randint(1, 3), rng.randint(1, 4)
        base = [rng.randrange(20) for _ in range(width * period)]
        step = [rng.choice([-2, -1, 0, 1, 2, 130]) for _ in range(width * period)]
        for t in range(n):
            out[t] = b"".join(at(base[(t % period) * width + c], (t // period) * step[(t % period) * width + c])
                              for c in range(width))
    elif kind == 1:  # growing or shrinking runs
        length, dl = rng.randint(1, 5), rng.choice([-1, 1, 2])
        first, inner, fstep = rng.randrange(20), rng.choice([-1, 0, 1]), rng.choice([-1, 0, 1, 3])
        for t in range(n):
            out[t] = b"".join(at(first, t * fstep + c * inner) for c in range(max(1, length + t * dl)))
    elif kind == 2:  # values that step
        start, step = rng.randrange(200), rng.choice([-3, 1, 7, 1000])
        for t in range(n):
            out[t] = str(max(0, start + t * step)).encode() if digits else b"ab"
    elif kind == 3:  # all equal but one, often the last
        same = b"".join(at(rng.randrange(20), 0) for _ in range(rng.randint(1, 3)))
        out = [same] * n
        spoilt = n - 1 if rng.random() < 0.6 else rng.randrange(n)
        out[spoilt] = b"".join(at(rng.randrange(20), 0) for _ in range(len(same)))
    else:  # noise of one width
        width = rng.randint(1, 3)
        for t in range(n):
            out[t] = b"".join(at(rng.randrange(20), 0) for _ in range(width))
    return out


def task(rng, wide=False):
    n = rng.choice([1, 2, 3, 4, 5, 6, 7, 8, 9, 12, 30, 101, 200])
    m = rng.choice([0, 1, 2, 3, 5, 10])
    positions = rng.randint(0, 3)
    if wide:
        n = rng.choice([1, 2, 3, 4, 5, 6, 7, 8, 9, 12, 30])
        positions = rng.randint(0, 60)
    digits_first = rng.random() < 0.5
    terms = [b""] * n
    for g in range(positions):
        for t, run in enumerate(runs(rng, n, (g % 2 == 0) == digits_first)):
            terms[t] += run
    if rng.random() < 0.1:  # another shape now and then
        t = rng.randrange(n)
        terms[t] = terms[t] + b"7" if rng.random() < 0.5 else b"x" + terms[t]
    end = b"\r\n" if rng.random() < 0.2 else b"\n"
    given = terms[: rng.randint(0, n)] if rng.random() < 0.05 else terms  # file ends early
    return f"{n} {m}".encode() + end + b"".join(t + end for t in given)


def run(program, folder, text):
    with open(os.path.join(folder, "sepra.luk"), "wb") as f:
        f.write(text)
    kir = os.path.join(folder, "sepra.kir")
    if os.path.exists(kir):
        os.remove(kir)
    status = subprocess.run([program], cwd=folder, stdin=subprocess.DEVNULL).returncode
    answer = open(kir, "rb").read() if os.path.exists(kir) else None
    return status, answer


def main():
    old, new = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    count = int(sys.argv[3]) if len(sys.argv) > 3 else 2000
    rng = random.Random(int(sys.argv[4]) if len(sys.argv) > 4 else 1)
    differ = 0
    with tempfile.TemporaryDirectory() as a, tempfile.TemporaryDirectory() as b:
        for i in range(count):
            text = task(rng, len(sys.argv) > 5 and sys.argv[5] == "wide")
            if run(old, a, text) != run(new, b, text):
                differ += 1
                if differ <= 5:
                    print(f"task {i} differs:\n{text[:300]!r}")
    print(f"{count - differ} passed, {differ} failed")
    return 1 if differ else 0


if __name__ == "__main__":
    sys.exit(main())
