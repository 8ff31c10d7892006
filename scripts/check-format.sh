#!/usr/bin/env bash
# Fails when a tracked C++ source is not as clang-format (version 14, the one the tree is
# formatted with) would write it, and lists what differs. Run from anywhere in the repo.
# common/engine_result.h keeps its hand-aligned switch.
set -euo pipefail
cd "$(dirname "$0")/.."
format=$(command -v clang-format-14 || command -v clang-format || true)
if [ -z "$format" ]; then
  echo "check-format: clang-format is not installed (scripts/install-deps.sh installs it)" >&2
  exit 1
fi
git ls-files -z '*.cpp' '*.h' ':!:common/engine_result.h' |
  xargs -0 "$format" --dry-run --Werror
echo "check-format: every C++ source is formatted"
