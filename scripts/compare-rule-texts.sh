#!/bin/sh
# Compares the rule texts (and statuses and answers) that sepra's and Orvine's library calls
# give before and after a change: builds scripts/rule-texts.cpp against the sources of commit
# OLD and against the working tree, runs both on generated tasks and prints the differing lines.
#   scripts/compare-rule-texts.sh OLD [SEPRA_TASKS] [ORVINE_TASKS]
set -eu
old=$1
sepra_tasks=${2:-20000}
orvine_tasks=${3:-5000}
root=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/old"
git -C "$root" archive "$old" common sepra orvine | tar -x -C "$work/old"
build() {  # tree output; takes either layout of the headers, folder-qualified or not
  sources=$(ls "$1"/sepra/*.cpp "$1"/orvine/*.cpp | grep -v '/main\.cpp$')
  # shellcheck disable=SC2086
  g++ -std=c++17 -O1 -I"$1" -I"$1/common" -I"$1/common/include" -I"$1/sepra" \
    -I"$1/sepra/include" -I"$1/orvine" -I"$1/orvine/include" -I"$root/tests/sepra" \
    "$root/scripts/rule-texts.cpp" $sources "$1/common/answer_file.cpp" -o "$2"
}
build "$work/old" "$work/before" &
build "$root" "$work/after"
wait
python3 "$root/scripts/orvine-tasks.py" write "$work/tasks" --count "$orvine_tasks" --seed 5
for who in before after; do
  /usr/bin/time -f "$who sepra calls: %es" "$work/$who" sepra "$sepra_tasks" 17 > "$work/$who.sepra"
  /usr/bin/time -f "$who Orvine calls: %es" "$work/$who" orvine "$work"/tasks/*.luk > "$work/$who.orvine"
done
for engine in sepra orvine; do
  echo "$engine: $(wc -l < "$work/after.$engine") tasks, $(diff "$work/before.$engine" "$work/after.$engine" | grep -c '^>' || true) differ"
  diff "$work/before.$engine" "$work/after.$engine" | head -20 || true
done
