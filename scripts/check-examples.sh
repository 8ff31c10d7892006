#!/usr/bin/env bash
# Solves the bundled example puzzles with the built programs in a scratch folder, as a user
# would: ravlo -a over examples/patterns must solve every task as expected, and sepra and
# Orvine must give the expected answers stored after the terms of their task files.
# Usage: check-examples.sh RAVLO SEPRA ORVINE
set -euo pipefail
ravlo=$1 sepra=$2 orvine=$3
here=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0

# The expected answers of a task file: the lines after the header and the N terms.
expected() { awk 'NR == 1 { n = $1; next } NR > n + 1' "$1"; }

cp -r "$here/examples/patterns" "$work/"
out=$(cd "$work" && "$ravlo" -a </dev/null)
printf '%s\n' "$out"
if grep -q -E '^(ERROR \(|!! Unable to solve)' <<<"$out" ||
   ! grep -q -E '^Total: ([0-9]+) / \1 solved \(100%\)$' <<<"$out"; then
  echo "examples: ravlo did not solve every puzzle as expected" >&2
  status=1
fi

if [ -f "$here/examples/sepra.luk" ]; then
  cp "$here/examples/sepra.luk" "$work/"
  (cd "$work" && "$sepra" </dev/null)
  if ! diff <(expected "$work/sepra.luk") "$work/sepra.kir"; then
    echo "examples: sepra's answer differs from the expected one" >&2
    status=1
  fi
fi

if [ -f "$here/examples/Orvine.luk" ]; then
  # Orvine reads and writes beside its executable; its lines start with a blank and end in CR LF.
  mkdir "$work/orvine"
  cp "$orvine" "$here/examples/Orvine.luk" "$work/orvine/"
  (cd "$work" && "$work/orvine/$(basename "$orvine")" </dev/null)
  if ! diff <(expected "$work/orvine/Orvine.luk" | tr -d '\r' | sed 's/^/ /') \
            <(tr -d '\r' <"$work/orvine/Orvine.kir"); then
    echo "examples: Orvine's answer differs from the expected one" >&2
    status=1
  fi
fi
exit $status
