#!/usr/bin/env bash
# Solves the bundled example puzzles with the built programs in a scratch folder, as a user
# would, and fails when ravlo leaves one unsolved or wrong.
set -euo pipefail
ravlo=$1
here=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -r "$here/examples/patterns" "$work/"
out=$(cd "$work" && "$ravlo" -a </dev/null)
printf '%s\n' "$out"
if grep -q -E '^(ERROR \(|!! Unable to solve)' <<<"$out"; then
  echo "examples: some puzzles were not solved as expected" >&2
  exit 1
fi
grep -q -E '^Total: ([0-9]+) / \1 solved \(100%\)$' <<<"$out"
