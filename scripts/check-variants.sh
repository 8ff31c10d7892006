#!/usr/bin/env bash
# Compiles the build variants that the main test build does not: the benchmarks, and ravlo
# with its plain search (no search memory). One Release configuration holds both, without
# sanitizers and without tests, and only their targets are built, to keep CI short.
# Usage: check-variants.sh [BUILD_DIR]   (default build-variants)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-variants}
launcher=()
if command -v ccache >/dev/null; then launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache); fi
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DBUILD_BENCHMARKS=ON \
  -DRAVLO_PLAIN_SEARCH=ON -DSANITIZE=OFF "${launcher[@]}" >/dev/null
# Every benchmark executable, and ravlo built on the plain search.
mapfile -t targets < <(cmake --build "$build" --target help | sed -n 's/^\.\.\. \([A-Za-z0-9_]*_bench\)$/\1/p')
cmake --build "$build" -j "$(nproc)" --target ravlo "${targets[@]}"
echo "check-variants: built ravlo (plain search) and ${targets[*]:-no benchmark}"
