#!/usr/bin/env bash
# Builds the variants that the main, sanitized test build does not, in one Release
# configuration without sanitizers: the benchmarks and ravlo with its plain search (no search
# memory), to keep them compiling; and ravlo's generated comparison of its search with and
# without the memory (tests/ravlo/compare), which it runs, its seeds spread over the cores.
# Only these targets are built, to keep CI short.
# Usage: check-variants.sh [BUILD_DIR]   (default build-variants)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-variants}
launcher=()
if command -v ccache >/dev/null; then launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache); fi
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=ON -DBUILD_BENCHMARKS=ON \
  -DRAVLO_PLAIN_SEARCH=ON -DSANITIZE=OFF "${launcher[@]}" >/dev/null
# Every benchmark executable, ravlo built on the plain search, and the comparison.
mapfile -t targets < <(cmake --build "$build" --target help | sed -n 's/^\.\.\. \([A-Za-z0-9_]*_bench\)$/\1/p')
cmake --build "$build" -j "$(nproc)" --target ravlo ravlo_compare_tests "${targets[@]}"
echo "check-variants: built ravlo (plain search) and ${targets[*]:-no benchmark}"

# The comparison sets its memory on and off itself, whatever the build's default.
shards=$(nproc)
pids=()
for ((i = 0; i < shards; i++)); do
  GTEST_TOTAL_SHARDS=$shards GTEST_SHARD_INDEX=$i "$build/bin/ravlo_compare_tests" \
    >"$build/compare-$i.log" 2>&1 &
  pids+=($!)
done
failed=0
for ((i = 0; i < shards; i++)); do
  if ! wait "${pids[$i]}"; then
    cat "$build/compare-$i.log"
    failed=1
  fi
done
if [ "$failed" -ne 0 ]; then
  echo "check-variants: ravlo's search with its memory differs from the plain search" >&2
  exit 1
fi
echo "check-variants: ravlo's memory gives the plain search's results on every generated task"
