#!/usr/bin/env python3
"""Generated Orvine tasks: compares two builds on them, or writes them out.

Usage: orvine-tasks.py compare BEFORE AFTER [--count N] [--seed S]
       orvine-tasks.py write OUTDIR [--count N] [--seed S]

compare runs both executables (each in a folder of its own, as Orvine reads and writes beside
itself) on every task and lists each task on which the exit status, the error report or the
answer file differ; it exits 1 when any does. A refactor of the rules must show none.
write puts the tasks into OUTDIR/NNNNN.luk. The tasks come from families that reach every column rule
(numbers, equal-length letters, shifts, diagonals, growing and shrinking groups, palindromes,
segments, repeats), each sometimes disturbed at one character, plus random mixed terms and
tasks beyond the program's limits, so that a difference in any rule shows up.
"""
import argparse
import os
import random
import shutil
import subprocess
import sys
import tempfile

UP = "ABCDEFGHIJKLMNOPQRSTUVWXYZ"
LOW = "abcdefghijklmnopqrstuvwxyz"


def chars(r, n, alphabet):
    return "".join(r.choice(alphabet) for _ in range(n))


def clamp_chr(c):
    return chr(max(33, min(126, c)))


def numbers(r, n):
    kind = r.randrange(6)
    a = r.randint(-20, 40)
    d = r.randint(-5, 9)
    if kind == 0:
        return [str(a + d * i) for i in range(n)]
    if kind == 1:
        e = r.randint(-3, 3)
        out, v, step = [], a, d
        for _ in range(n):
            out.append(str(v))
            v += step
            step += e
        return out
    if kind == 2:
        q = r.choice([2, 3, -2, 10])
        v = r.randint(1, 5)
        return [str(v * q ** i) for i in range(n)]
    if kind == 3:
        steps = [r.randint(-4, 6) for _ in range(r.randint(1, 3))]
        out, v = [], a
        for i in range(n):
            out.append(str(v))
            v += steps[i % len(steps)]
        return out
    if kind == 4:
        return [str(r.randint(0, 999)) for _ in range(n)]
    return [r.choice(["-", ".", "/", " 7", "0", "09"]) for _ in range(n)]


def equal_length(r, n):
    length = r.randint(1, 7)
    alphabet = r.choice([UP, LOW, "0123456789"])
    base = [ord(c) for c in chars(r, length, alphabet)]
    kind = r.randrange(6)
    out = []
    if kind == 0:  # per-position steps, maybe periodic
        periods = [[r.randint(-3, 3) for _ in range(r.randint(1, 2))] for _ in range(length)]
        codes = base[:]
        for i in range(n):
            out.append("".join(clamp_chr(c) for c in codes))
            codes = [c + periods[p][i % len(periods[p])] for p, c in enumerate(codes)]
    elif kind in (1, 2):  # shift right / left by one or two, new characters stepping
        by = r.choice([1, 1, 2])
        step = r.randint(-2, 3)
        text = "".join(chr(c) for c in base)
        for _ in range(n):
            out.append(text)
            if kind == 1:
                text = "".join(clamp_chr(ord(ch) + step) for ch in text[:by]) + text[:-by]
            else:
                text = text[by:] + "".join(clamp_chr(ord(ch) + step) for ch in text[-by:])
            text = text[:length]
    elif kind == 3:  # diagonal right: position 1 steps, others take the diagonal
        codes = base[:]
        d1 = r.randint(-2, 3)
        diag = [r.randint(-2, 3) for _ in range(length)]
        for _ in range(n):
            out.append("".join(clamp_chr(c) for c in codes))
            codes = [codes[0] + d1] + [codes[q - 1] + diag[q] for q in range(1, length)]
    elif kind == 4:  # diagonal left
        codes = base[:]
        dl = r.randint(-2, 3)
        diag = [r.randint(-2, 3) for _ in range(length)]
        for _ in range(n):
            out.append("".join(clamp_chr(c) for c in codes))
            codes = [codes[q + 1] + diag[q] for q in range(length - 1)] + [codes[-1] + dl]
    else:
        out = [chars(r, length, alphabet) for _ in range(n)]
    return out


def growing(r, n):
    kind = r.randrange(9)
    alphabet = r.choice([LOW, UP])
    s = r.randint(1, 3)
    start = chars(r, r.randint(0, 3), alphabet)
    out = [start]
    for i in range(1, n):
        prev = out[-1]
        if kind == 0:
            add = chars(r, s, alphabet) if r.random() < 0.3 else (out[0] * s)[:s] or "a"
            out.append(prev + add)
        elif kind == 1:
            last = ord(prev[-1]) if prev else 97
            out.append(prev + "".join(clamp_chr(last + q + 1) for q in range(s)))
        elif kind == 2:
            first = ord(prev[0]) if prev else 97
            out.append("".join(clamp_chr(first - s + q) for q in range(s)) + prev)
        elif kind == 3:
            first = ord(prev[0]) if prev else 109
            last = ord(prev[-1]) if prev else 109
            out.append(clamp_chr(first - 1) + prev + clamp_chr(last + 1))
        elif kind == 4:  # doubled halves
            half = LOW[: i + 1]
            out = [LOW[: j + 1] * 2 for j in range(n)]
            break
        elif kind == 5:  # palindromes
            out = []
            for j in range(n):
                half = alphabet[: j + 2]
                out.append(half + half[-2::-1] if r.random() < 0.7 else half + half[::-1])
            break
        elif kind == 6:  # segments
            out = []
            for j in range(n):
                text = ""
                for k in range(j + 2):
                    text += alphabet[(k * (k + 1) // 2) % 26] * (k + 1)
                out.append(text[: r.randint(1, 20)] if r.random() < 0.1 else text)
            break
        elif kind == 7:  # shrinking
            base = chars(r, n * s + r.randint(0, 3), alphabet)
            how = r.randrange(3)
            out = []
            for j in range(n):
                cut = j * s
                if how == 0:
                    out.append(base[: len(base) - cut])
                elif how == 1:
                    out.append(base[cut:])
                else:
                    out.append("".join(clamp_chr(ord(c) + j) for c in base[: len(base) - cut]))
            break
        else:
            out.append(prev + chars(r, s, alphabet))
    return out


def mixed(r, n):
    parts = r.randint(1, 4)
    cols = []
    for _ in range(parts):
        fam = r.choice([numbers, equal_length, growing, equal_length])
        cols.append(fam(r, n))
    terms = []
    for i in range(n):
        terms.append("".join(col[i] for col in cols))
    return terms


def random_terms(r, n):
    alphabet = r.choice(["ab1", "aZ09", "AB12-", "xyz", "a b,1", LOW + "0123456789"])
    return [chars(r, r.randint(0, 6), alphabet) for _ in range(n)]


def disturb(r, terms):
    if not terms or r.random() > 0.25:
        return terms
    i = r.randrange(len(terms))
    t = terms[i]
    if t:
        k = r.randrange(len(t))
        t = t[:k] + clamp_chr(ord(t[k]) + r.choice([-1, 1, 2])) + t[k + 1 :]
    terms = terms[:]
    terms[i] = t
    return terms


def task(r):
    n = r.choice([0, 1, 2, 2, 3, 3, 3, 4, 4, 5, 5, 6, 7, 8, 9, 10])
    m = r.randint(-1, max(0, 10 - n)) if r.random() < 0.95 else r.randint(0, 12)
    fam = r.choice([numbers, equal_length, equal_length, growing, growing, mixed, random_terms])
    terms = disturb(r, fam(r, max(n, 1))[:n])
    terms = [t.replace('"', "") for t in terms]
    # A term with a comma or leading blanks is read differently: keep a few such on purpose.
    body = "".join(t + "\n" for t in terms)
    header = f"{n} {m}\n"
    if r.random() < 0.03:
        header = r.choice(["x 1\n", f"{n}\n", "", f"{n + 1} {m}\n", f"{n},{m}\r\n"])
    eol = "\r\n" if r.random() < 0.2 else "\n"
    return (header + body).replace("\n", eol) if eol == "\r\n" and "\r" not in header else header + body


def run(folder, text):
    with open(os.path.join(folder, "Orvine.luk"), "w", newline="") as f:
        f.write(text)
    answer = os.path.join(folder, "Orvine.kir")
    if os.path.exists(answer):
        os.remove(answer)
    p = subprocess.run([os.path.join(folder, "Orvine")], stdin=subprocess.DEVNULL,
                       stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, cwd="/")
    data = None
    if os.path.exists(answer):
        with open(answer, "rb") as f:
            data = f.read()
    return p.returncode, p.stderr, data


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("mode", choices=["compare", "write"])
    ap.add_argument("paths", nargs="+")
    ap.add_argument("--count", type=int, default=5000)
    ap.add_argument("--seed", type=int, default=1)
    a = ap.parse_args()
    r = random.Random(a.seed)
    tasks = [task(r) for _ in range(a.count)]
    if a.mode == "write":
        os.makedirs(a.paths[0], exist_ok=True)
        for i, text in enumerate(tasks):
            with open(os.path.join(a.paths[0], f"{i:05d}.luk"), "w", newline="") as f:
                f.write(text)
        return 0
    with tempfile.TemporaryDirectory() as work:
        folders = []
        for name, exe in zip("ab", a.paths[:2]):
            folder = os.path.join(work, name)
            os.mkdir(folder)
            shutil.copy(exe, os.path.join(folder, "Orvine"))
            folders.append(folder)
        differ = answered = 0
        for i, text in enumerate(tasks):
            before = run(folders[0], text)
            after = run(folders[1], text)
            answered += after[2] is not None
            if before != after:
                differ += 1
                print(f"== task {i} differs:\n{text!r}\nbefore: {before!r}\nafter:  {after!r}")
        print(f"tasks: {len(tasks)}, answered: {answered}, differ: {differ}")
        return 1 if differ else 0


if __name__ == "__main__":
    sys.exit(main())
