#!/usr/bin/env bash
# Writes COUNT generated task files (default 300) into FOLDER, the same ones every time: number
# progressions, squares, sums of the two before, letters, letters with numbers, growing terms
# and cycles, each with its expected answer, plus random short strings without one. Every file
# keeps to the layout all three programs read alike (at most 10 given and wanted terms, short
# terms without blanks).
# Usage: nextterm_puzzles.sh FOLDER [COUNT]
set -euo pipefail
folder=$1 count=${2:-300}
mkdir -p "$folder"
awk -v folder="$folder" -v count="$count" 'BEGIN {
  srand(20261216)
  letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ"
  for (i = 0; i < count; i++) {
    kind = i % 8; n = 4 + int(rand() * 3); m = 2
    a = int(rand() * 20) - 5; d = 1 + int(rand() * 5)
    delete t
    for (j = 0; j < n + m; j++) {
      if (kind == 0) t[j] = a + d * j
      else if (kind == 1) t[j] = (d + 1) ^ j * (a > 0 ? a : 1)
      else if (kind == 2) t[j] = (j + 1) * (j + 1) + a
      else if (kind == 3) { if (j < 2) t[j] = j + d; else t[j] = t[j - 1] + t[j - 2] }
      else if (kind == 4) t[j] = substr(letters, (d * j) % 26 + 1, 1)
      else if (kind == 5) t[j] = substr(letters, j % 26 + 1, 1) (a + 10 + d * j)
      else if (kind == 6) t[j] = substr("123456789", 1, j + 1)
      else {
        s = ""
        for (k = 0; k < 1 + int(rand() * 4); k++) s = s substr("ab", 1 + int(rand() * 2), 1)
        t[j] = s
      }
    }
    file = sprintf("%s/p%04d.luk", folder, i)
    printf "%d %d\n", n, m > file
    for (j = 0; j < n; j++) print t[j] > file
    if (kind != 7) for (j = n; j < n + m; j++) print t[j] > file
    close(file)
  }
}'
