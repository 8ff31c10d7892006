#!/usr/bin/env bash
# Time and peak memory of each program on task files of about 100 MB (or SIZE_MB), measured
# with /usr/bin/time -v. Usage: benchmarks/big-task.sh [bin folder] [size in MB]
# The bin folder defaults to build/bin; build it in Release first. Prints one line per program
# and task shape: wall seconds, processor seconds (user and system, the figure to compare on a
# busy machine), peak resident memory in MB, exit status. PROGRAMS and SHAPES (space-separated)
# pick some of them, e.g. PROGRAMS=ravlo SHAPES="counting same" benchmarks/big-task.sh.
#
# Shapes:
#   counting  1, 2, 3, ... up to the size            (a number progression)
#   same      abcdefghij repeated, the last term xyz (all terms but the last equal)
#   mixed     a1b1, a2b2, ... several terms per line for ravlo's reader
#   wide      three terms of a third of the size each, letters and digits alternating
#             (a1b2c3...): millions of runs per term
# All but wide have terms of at most 20 characters, so all three readers take them.
set -euo pipefail
bin=$(cd "${1:-build/bin}" && pwd)
size_mb=${2:-100}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
bytes=$((size_mb * 1000 * 1000))

make_task() {  # shape, file
  case "$1" in
    counting) awk -v b="$bytes" 'BEGIN { s = 0; n = 0; while (s < b) { n++; s += length(n) + 1 }
                print n " 3"; for (i = 1; i <= n; i++) print i }' >"$2" ;;
    same) awk -v b="$bytes" 'BEGIN { n = int(b / 11); print n " 3";
                for (i = 1; i < n; i++) print "abcdefghij"; print "xyz" }' >"$2" ;;
    mixed) awk -v b="$bytes" 'BEGIN { s = 0; n = 0; while (s < b) { n++; s += 2 * length(n) + 3 }
                print n " 3"; line = "";
                for (i = 1; i <= n; i++) { line = line "a" i "b" i " ";
                  if (i % 8 == 0) { print line; line = "" } } if (line != "") print line }' >"$2" ;;
    wide) awk -v b="$bytes" 'BEGIN { pairs = int(b / 6); print "3 1"; letters = "abcdefghijklmnopqrstuvwxyz";
                for (t = 0; t < 3; t++) { piece = "";
                  for (j = 0; j < pairs; j++) {
                    piece = piece substr(letters, (j + t) % 26 + 1, 1) ((j + t) % 10);
                    if (length(piece) >= 4096) { printf "%s", piece; piece = "" } }
                  printf "%s\n", piece } }' >"$2" ;;
  esac
}

measure() {  # program, shape, folder
  local status=0
  (cd "$3" && /usr/bin/time -v "./$1" >/dev/null 2>"$work/time.txt" </dev/null) || status=$?
  local wall cpu rss
  wall=$(awk -F': ' '/Elapsed \(wall clock\)/ { n = split($2, p, ":"); s = 0;
           for (i = 1; i <= n; i++) s = s * 60 + p[i]; printf "%.2f", s }' "$work/time.txt")
  cpu=$(awk -F': ' '/User time|System time/ { s += $2 } END { printf "%.2f", s }' "$work/time.txt")
  rss=$(awk -F': ' '/Maximum resident set size/ { printf "%.0f", $2 / 1024 }' "$work/time.txt")
  printf '%-7s %-9s %6s s wall %6s s cpu %6s MB  exit %s\n' "$1" "$2" "$wall" "$cpu" "$rss" \
    "$status"
}

for shape in ${SHAPES:-counting same mixed wide}; do
  make_task "$shape" "$work/task.luk"
  for program in ${PROGRAMS:-ravlo sepra Orvine}; do
    run="$work/$program"
    mkdir -p "$run"
    cp "$bin/$program" "$run/"  # Orvine reads its task beside its executable
    ln -f "$work/task.luk" "$run/$program.luk"
    measure "$program" "$shape" "$run"
    rm -rf "$run"
  done
done
