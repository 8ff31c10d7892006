#!/usr/bin/env python3
"""Runs two builds of ravlo on the same task folders and reports every difference in what they
print, their exit status or any answer file they write. Used to show that a change to ravlo's
reader or console driver leaves its behaviour alone: build the old and the new program, then

    scripts/compare-ravlo.py OLD_RAVLO NEW_RAVLO [FOLDERS] [SEED]

Each generated folder holds a batch folder of task files (run with "-a") and a default task
(run without arguments); the examples' batch folder is run as well. Exits 0 when all agree."""
import os
import random
import shutil
import subprocess
import sys
import tempfile

SPACES = [b" ", b"\n", b"\r\n", b"\t", b"  \n\n", b"\v", b"\f"]
ODD = [b",", b"\xe4", b"\x01", b"-", b"+", b".", b"\x00"]


def family(rng, n):
    """The first n terms of a rule ravlo may find, or of none."""
    kind = rng.randrange(9)
    if kind == 0:
        a, d = rng.randint(-50, 50), rng.randint(-9, 9)
        return [str(a + i * d).encode() for i in range(n)]
    if kind == 1:
        a, b = rng.randint(0, 5), rng.randint(1, 5)
        out = [a, b]
        while len(out) < n:
            out.append(out[-1] + out[-2])
        return [str(v).encode() for v in out[:n]]
    if kind == 2:
        return [b"abcdefghijklmnop"[: i + 1] for i in range(n)]
    if kind == 3:
        return [(chr(97 + i % 26) + str(i + 1)).encode() for i in range(n)]
    if kind == 4:
        word = bytes(rng.choice(b"xyz") for _ in range(rng.randint(1, 3)))
        return [word * (i + 1) for i in range(n)]
    if kind == 5:
        cycle = [bytes([rng.choice(b"ab1")]) for _ in range(rng.randint(1, 3))]
        return [cycle[i % len(cycle)] for i in range(n)]
    if kind == 6:  # odd bytes
        return [b"".join(rng.choice(ODD + [b"a", b"1"]) for _ in range(rng.randint(1, 4)))
                for _ in range(n)]
    if kind == 7:  # random junk words
        return [bytes(rng.choice(b"ab12") for _ in range(rng.randint(1, 6))) for _ in range(n)]
    return [str(rng.randint(-3, 3) * i * i).encode() for i in range(n)]


def task(rng):
    """One task file's bytes."""
    shape = rng.randrange(20)
    if shape == 0:  # beyond the search's limits: more terms than it takes
        terms = [str(i).encode() for i in range(rng.choice([401, 402, 1000]))]
    elif shape == 1:  # a term longer than the search takes
        terms = [b"a" * rng.choice([1000, 1001, 5000])] + family(rng, 3)
    else:
        terms = family(rng, rng.randint(1, 8))
    count = rng.choice([1, 2, 3, 5, 0, -1, 10])
    header = rng.choice([b"%d %d" % (len(terms), count)] * 6 + [
        b"%d %d" % (len(terms) + 2, count), b"%d %d" % (max(len(terms) - 1, 0), count),
        b"x 2", b"%d" % len(terms), b""])
    out = header
    for term in terms:
        out += rng.choice(SPACES) + term
    if rng.random() < 0.4 and count > 0:  # expected answers, right or wrong
        more = family(rng, count)
        for term in more:
            out += rng.choice(SPACES) + term
    if rng.random() < 0.7:
        out += b"\n"
    return out


def run(exe, folder, args):
    result = subprocess.run([exe] + args, cwd=folder, stdin=subprocess.DEVNULL,
                            capture_output=True, timeout=600)
    files = {}
    for root, _, names in os.walk(folder):
        for name in names:
            if name.endswith(".kir"):
                path = os.path.join(root, name)
                with open(path, "rb") as f:
                    files[os.path.relpath(path, folder)] = f.read()
    return result.returncode, result.stdout, result.stderr, files


def compare(old, new, source, args, label):
    with tempfile.TemporaryDirectory() as work:
        results = []
        for exe in (old, new):
            folder = os.path.join(work, os.path.basename(exe) + str(len(results)))
            shutil.copytree(source, folder, symlinks=True)
            results.append(run(os.path.abspath(exe), folder, args))
        if results[0] != results[1]:
            print(f"DIFFERENT: {label} {' '.join(args)}")
            for what, a, b in zip(("status", "stdout", "stderr", "answers"), *results):
                if a != b:
                    print(f"  {what}: old {a!r:.300} new {b!r:.300}")
            return False
    return True


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    old, new = sys.argv[1], sys.argv[2]
    folders = int(sys.argv[3]) if len(sys.argv) > 3 else 100
    rng = random.Random(int(sys.argv[4]) if len(sys.argv) > 4 else 1)
    here = os.path.dirname(os.path.abspath(__file__))
    ok = compare(old, new, os.path.join(here, "..", "examples"), ["-a"], "examples")
    tasks = 0
    with tempfile.TemporaryDirectory() as work:
        for f in range(folders):
            source = os.path.join(work, "source")
            shutil.rmtree(source, ignore_errors=True)
            os.makedirs(os.path.join(source, "patterns"))
            count = rng.choice([1, 3, 10, 11, 30])
            for i in range(count):
                with open(os.path.join(source, "patterns", f"t{i}.luk"), "wb") as out:
                    out.write(task(rng))
            with open(os.path.join(source, "ravlo.luk"), "wb") as out:
                out.write(task(rng))
            tasks += count + 1
            ok = compare(old, new, source, ["-a"], f"folder {f}") and ok
            ok = compare(old, new, source, [], f"folder {f}") and ok
    print(f"compare-ravlo: {folders} folders, {tasks} generated tasks: "
          + ("all the same" if ok else "DIFFERENCES"))
    sys.exit(0 if ok else 1)


if __name__ == "__main__":
    main()
