#!/usr/bin/env bash
# The test of the file-length check (scripts/check-file-length) on a tree of
# its own: code of 801 lines is named (a C++ source, a header, a CMake list,
# a script without a suffix that starts with `#!`), one of 800 is not, nor
# are data and text of any length (a GIR file, a file without a suffix or
# `#!`); a file named on the command line is checked whatever it is, and
# --max raises the limit.
#
# Usage: check-file-length-test.sh CHECK
set -euo pipefail
check=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

lines() { # N FILE [FIRST LINE]
  { if (($# > 2)); then echo "$3"; fi; seq $(($1 - ($# > 2))); } > "$2"
}
mkdir -p "$tmp/src/sub" "$tmp/scripts"
lines 800 "$tmp/src/AtLimit.cpp"
lines 801 "$tmp/src/sub/Over.cpp"
lines 801 "$tmp/src/sub/Over.h"
lines 801 "$tmp/src/CMakeLists.txt"
lines 801 "$tmp/scripts/run" '#!/usr/bin/env bash'
lines 801 "$tmp/scripts/notes"
lines 2000 "$tmp/src/Big-1.0.gir"

expected="$tmp/src/CMakeLists.txt: 801 lines
$tmp/src/sub/Over.cpp: 801 lines
$tmp/src/sub/Over.h: 801 lines
$tmp/scripts/run: 801 lines"
got=0
python3 "$check" "$tmp/src" "$tmp/scripts" > "$tmp/out" 2> "$tmp/err" || got=$?
if [[ $got != 1 || $(cat "$tmp/out") != "$expected" ]] || ! grep -q 'over 800 lines' "$tmp/err"; then
  echo "FAIL: exit $got, output:"
  cat "$tmp/out" "$tmp/err"
  echo "expected:"
  echo "$expected"
  exit 1
fi
# Named on the command line, a file of any suffix is checked.
if python3 "$check" "$tmp/src/Big-1.0.gir" > "$tmp/out" 2>&1 ||
   [[ $(head -1 "$tmp/out") != "$tmp/src/Big-1.0.gir: 2000 lines" ]]; then
  echo "FAIL: a file named on the command line:"
  cat "$tmp/out"
  exit 1
fi
# The same tree with the limit raised to 801 passes, silently.
if ! python3 "$check" --max 801 "$tmp/src" "$tmp/scripts" > "$tmp/out" 2>&1 || [[ -s $tmp/out ]]; then
  echo "FAIL: --max 801:"
  cat "$tmp/out"
  exit 1
fi
echo "ok"
