#!/usr/bin/env bash
# Installs the built programs into a staging folder (cmake --install --prefix) and, when
# dpkg-deb is there, builds the .deb with CPack and unpacks it; then runs the staged
# binaries of each on a small puzzle, checks nextterm's manual page (through `man`) and its
# bash completion, and imports the staged Python module when it is built.
# Usage: check-install.sh BUILD_DIR [install|package]
set -euo pipefail
build=$1 mode=${2:-install}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

if [ "$mode" = install ]; then
  cmake --install "$build" --prefix "$work/stage" >/dev/null
  root=$work/stage prefix=/usr/local
  bin=$work/stage/bin
else
  if ! command -v dpkg-deb >/dev/null; then
    echo "dpkg-deb is missing: the package is not checked"
    exit 0
  fi
  # What is checked is the package's name, version and programs. Its compression and the
  # dependency list (dpkg-shlibdeps takes half a minute over sanitized binaries) are not, so
  # both are set to the quick choice here.
  (cd "$build" && cpack -G DEB -D CPACK_DEBIAN_COMPRESSION_TYPE=gzip \
    -D CPACK_DEBIAN_PACKAGE_SHLIBDEPS=OFF -B "$work/pkg" >/dev/null)
  deb=$(ls "$work"/pkg/*.deb)
  dpkg-deb --field "$deb" Package Version | tee "$work/fields"
  grep -q '^Package: sequence-puzzles$' "$work/fields"
  dpkg-deb -x "$deb" "$work/root"
  root=$work/root/usr prefix=/usr
  bin=$work/root/usr/bin
fi

fail() { echo "check-install ($mode): $*" >&2; exit 1; }
for program in ravlo sepra Orvine nextterm; do
  [ -x "$bin/$program" ] || fail "$program is not installed in $bin"
done

"$bin/nextterm" --version | grep -q '^nextterm [0-9]' || fail "nextterm --version"
out=$("$bin/nextterm" -n 2 1 2 3) || fail "nextterm exited $?"
grep -q '^Next: 4, 5 ' <<<"$out" || fail "nextterm answered: $out"

# The manual page, read the way a user would, and the bash completion.
share=$(dirname "$bin")/share
[ -f "$share/man/man1/nextterm.1" ] || fail "no manual page at $share/man/man1/nextterm.1"
if command -v man >/dev/null; then
  page=$(MANPATH="$share/man" MANWIDTH=100 man nextterm 2>&1) || fail "man nextterm: $page"
  for piece in "nextterm - continue sequence puzzles" "Usage: nextterm" "Task file:" \
    "Exit status:" "nextterm 2 4 6 8" "JUDGE" "nextterm judge examples/"; do
    grep -qF -- "$piece" <<<"$page" || fail "man nextterm lacks \"$piece\""
  done
else
  echo "man is missing: the manual page is checked as a file only"
fi
completion=$share/bash-completion/completions/nextterm
[ -f "$completion" ] || fail "no bash completion at $completion"
complete_words() {  # the completions bash offers for the words given, the last being typed
  PATH="$bin:$PATH" bash -c 'source "$1"; shift; COMP_WORDS=("$@"); COMP_CWORD=$(($# - 1));
    _nextterm; echo "${COMPREPLY[*]}"' _ "$completion" "$@"
}
[ "$(complete_words nextterm --engine fo)" = formula ] || fail "completion after --engine"
[ "$(complete_words nextterm --engine ravlo,S)" = "ravlo,sepra ravlo,steps" ] ||
  fail "completion of a list of engines: $(complete_words nextterm --engine ravlo,S)"
[ "$(complete_words nextterm --js)" = --json ] || fail "completion of options"
[ "$(complete_words nextterm judge --no)" = --no-progress ] || fail "completion of judge's options"

mkdir "$work/run"
printf '3 2\n1\n2\n3\n' >"$work/run/ravlo.luk"
printf '3 2\n1\n2\n3\n' >"$work/run/sepra.luk"
(cd "$work/run" && "$bin/ravlo" </dev/null >/dev/null && "$bin/sepra" </dev/null)
[ "$(cat "$work/run/ravlo.kir")" = $'4\n5' ] || fail "ravlo's answer"
[ "$(cat "$work/run/sepra.kir")" = $'4\n5' ] || fail "sepra's answer"
# Orvine reads and writes beside its executable.
printf '3 2\n1\n2\n3\n' >"$bin/Orvine.luk"
"$bin/Orvine" </dev/null
[ "$(tr -d '\r' <"$bin/Orvine.kir")" = $' 4\n 5' ] || fail "Orvine's answer"
echo "check-install ($mode): ravlo, sepra, Orvine and nextterm run from $bin; man nextterm and" \
  "its completion work"

# The Python module, when the build has it: in a folder that Debian's python3 reads once
# installed under the prefix, and importable from there.
cache=$build/CMakeCache.txt
if grep -q '^BUILD_PYTHON:BOOL=ON' "$cache"; then
  init=$(find "$root" -path '*/nextterm/__init__.py' | head -n 1)
  [ -n "$init" ] || fail "the Python module is not installed under $root"
  site=$(dirname "$(dirname "$init")")
  installed=$prefix${site#"$root"}
  # The folders python3 reads once they exist: sys.path leaves out those that don't exist yet
  # on this machine, as /usr/lib/python3.X/dist-packages until some package fills it.
  /usr/bin/python3 -c 'import site, sys; sys.exit(sys.argv[1] not in site.getsitepackages())' \
    "$installed" || fail "the Python module's folder $installed is not on python3's path"
  preload=""
  if grep -q '^SANITIZE:BOOL=ON' "$cache"; then  # a sanitized module needs its runtimes first
    cxx=$(sed -n 's/^CMAKE_CXX_COMPILER:[A-Z]*=//p' "$cache")
    preload="$("$cxx" -print-file-name=libasan.so) $("$cxx" -print-file-name=libubsan.so)"
  fi
  (cd "$work" && LD_PRELOAD=$preload ASAN_OPTIONS=detect_leaks=0 PYTHONPATH=$site /usr/bin/python3 -c '
import sys, nextterm
assert nextterm.__file__.startswith(sys.argv[1]), nextterm.__file__
assert nextterm.solve([1, 2, 3], count=2).best.answer == [4, 5]
' "$site") || fail "import nextterm from $site"
  echo "check-install ($mode): import nextterm works from $installed"
fi
