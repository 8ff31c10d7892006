#!/usr/bin/env bash
# Judging a folder of generated puzzles with every engine in-process (nextterm judge) against
# running the three programs once per puzzle, as one had to before. Build in Release first:
#   cmake -S . -B build -DCMAKE_BUILD_TYPE=Release && cmake --build build -j2
# Usage: benchmarks/nextterm_bench.sh [BIN_DIR (build/bin)] [PUZZLES (300)]
# Needs hyperfine (scripts/install-deps.sh installs it); without it, times one run of each.
# RUNS (default 5) sets how many timed runs hyperfine makes of each.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
bin=$(cd "${1:-$here/build/bin}" && pwd) count=${2:-300}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$here/benchmarks/nextterm_puzzles.sh" "$work/puzzles" "$count"
mkdir "$work/run" "$work/orvine"
cp "$bin/Orvine" "$work/orvine/"  # Orvine reads and writes beside its executable

# One process per program and puzzle; the task files are written with shell built-ins only.
cat >"$work/per-process.sh" <<EOS
for f in "$work"/puzzles/*.luk; do
  task=\$(<"\$f")
  printf '%s\n' "\$task" >"$work/run/ravlo.luk"
  printf '%s\n' "\$task" >"$work/run/sepra.luk"
  printf '%s\n' "\$task" >"$work/orvine/Orvine.luk"
  cd "$work/run"
  "$bin/ravlo" </dev/null >/dev/null
  "$bin/sepra" </dev/null || true
  "$work/orvine/Orvine" </dev/null 2>/dev/null || true
done
EOS

echo "== $count puzzles; judge table of the in-process run:"
"$bin/nextterm" judge --no-progress "$work/puzzles" | sed -n '1,4p'
judge="$bin/nextterm judge --no-progress $work/puzzles"
single="$bin/nextterm judge --no-progress --jobs 1 $work/puzzles"
if command -v hyperfine >/dev/null; then
  hyperfine --warmup 1 --runs "${RUNS:-5}" --style basic \
    --command-name "nextterm judge (all cores)" "$judge >/dev/null" \
    --command-name "nextterm judge --jobs 1" "$single >/dev/null" \
    --command-name "three programs per puzzle" "bash $work/per-process.sh"
else
  time (eval "$judge" >/dev/null)
  time (eval "$single" >/dev/null)
  time bash "$work/per-process.sh"
fi
