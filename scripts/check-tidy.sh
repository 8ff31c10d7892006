#!/usr/bin/env bash
# Runs clang-tidy 14 with the repo's .clang-tidy over the programs' sources (not the tests),
# using the compile commands of a configured build folder. Fails on any finding.
# Usage: check-tidy.sh [BUILD_DIR]   (default build; configured when it has no compile commands)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
tidy=$(command -v clang-tidy-14 || command -v clang-tidy)
[ -f "$build/compile_commands.json" ] || cmake -S . -B "$build" >/dev/null
mapfile -t sources < <(git ls-files '*.cpp' | grep -v '^tests/' | grep -v '^benchmarks/')
status=0
for source in "${sources[@]}"; do
  grep -q "\"file\": \".*/$source\"" "$build/compile_commands.json" || continue
  "$tidy" -p "$build" --quiet "$source" 2>/dev/null || status=1
done
[ $status -eq 0 ] && echo "check-tidy: no findings"
exit $status
