#!/usr/bin/env bash
# The corpus stages on a machine that holds one namespace more than the
# set-up installs: a GIR folder with GLib, GObject and GModule as they are
# installed, and Stray (tests/fixtures/e2e/), which no package brings and
# whose docs say C keeps what a function is lent. Stray is generated from
# that folder; the check of the table of C facts and the join with the
# readings of the C sources each name it in one line as not read, and pass.
# The same join with GModule, which the set-up installs, left off the list
# of libraries fails with one line naming it. The comparison of the
# imports with C's headers, which Stray's fail (it names no header), names
# it in one line and passes; a finding of GModule's fails it. A generation
# fails whatever namespace it is of. The set-up names a GIR file it cannot
# read (a link to nothing) in one line and goes on, and fails when the
# folder's namespaces cannot be listed.
#
# Usage: setup-test.sh GIR_DIR CORVANE DOC_FACTS_CHECK C_KEEPS_JOIN CIMPORT_CHECK DRIVER [DRIVER OPTION...]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
corpus=$here/corpus.sh
girdir=$1
corvane=$2
docfacts=$3
join=$4
cimportcheck=$5
shift 5
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

fail() {
  echo "FAIL: $*"
  exit 1
}

mkdir -p "$tmp/gir" "$tmp/typelib" "$tmp/work"
for f in GLib-2.0 GObject-2.0 GModule-2.0; do ln -s "$girdir/$f.gir" "$tmp/gir/"; done
cp "$here/../fixtures/e2e/Stray-1.0.gir" "$tmp/gir/"
g-ir-compiler --includedir="$tmp/gir" "$tmp/gir/Stray-1.0.gir" -o "$tmp/typelib/Stray-1.0.typelib"
export CORVANE_TYPELIB_SEARCH_PATH=$tmp/typelib

keys=$(bash "$corpus" setup "$tmp/gir" | paste -sd' ')
[[ $keys == "GLib GModule GObject" ]] || fail "the namespaces the set-up installs: $keys"

for key in GLib GModule GObject Stray; do
  bash "$corpus" generate "$tmp/work" "$tmp/gir" "$corvane" "$key" > "$tmp/generate.log" 2>&1 ||
    fail "the generation of $key: $(cat "$tmp/generate.log")"
done

not_read="not read: Stray 1.0, installed here but not by the set-up (no package scripts/install-deps names brings it)"
# The output's lines that name Stray: exactly the one above.
named_once() { # OUTPUT
  [[ $(grep 'Stray' <<< "$1") == "$not_read" ]]
}

out=$(bash "$corpus" doc-facts "$tmp/gir" "$docfacts" 2>&1) ||
  fail "the check of the table of C facts failed: $out"
named_once "$out" || fail "the check of the table of C facts named Stray so: $out"

printf '%s\n' "package glib2.0" "namespace GLib 2.0 glib2.0" "namespace GObject 2.0 glib2.0" \
  "namespace GModule 2.0 glib2.0" > "$tmp/libraries"
out=$(bash "$corpus" ckeeps "$tmp/work" "$tmp/gir" "$join" "$@" --libraries "$tmp/libraries" 2>&1) ||
  fail "the join failed: $out"
named_once "$out" || fail "the join named Stray so: $out"

grep -v GModule "$tmp/libraries" > "$tmp/without"
if out=$(bash "$corpus" ckeeps "$tmp/work" "$tmp/gir" "$join" "$@" --libraries "$tmp/without" 2>&1); then
  fail "the join passed with GModule left off the list: $out"
fi
[[ $(grep '^FAULT' <<< "$out") == "FAULT GModule 2.0: installed, but the list of libraries neither reads it nor says why it is not read (an unread line)" ]] ||
  fail "the join with GModule left off the list: $out"
named_once "$out" || fail "the join with GModule left off named Stray so: $out"

# The comparison with C's headers: Stray's real findings, then a check that
# finds one fault in whatever it is given.
out=$(bash "$corpus" cimports "$tmp/work" "$tmp/gir" "$cimportcheck" Stray 2>&1) ||
  fail "the comparison with C's headers failed on Stray: $out"
[[ $(grep -c 'Stray' <<< "$out") == 1 && $(grep 'Stray' <<< "$out") == "not held to its headers: Stray 1.0, installed here but not by the set-up (no package scripts/install-deps names brings it): its "[1-9]*" findings fail nothing ("*")" ]] ||
  fail "the comparison with C's headers named Stray so: $out"
printf '#!/bin/sh\nprintf "disagreement\\tX\\tx_f\\t-\\t-\\t-\\tundeclared\\tX.hs:1\\n"\nexit 1\n' > "$tmp/faulty"
printf '#!/bin/sh\necho "ERROR: made up" >&2\nexit 1\n' > "$tmp/failing"
chmod +x "$tmp/faulty" "$tmp/failing"
out=$(bash "$corpus" cimports "$tmp/work" "$tmp/gir" "$tmp/faulty" Stray 2>&1) ||
  fail "a finding of Stray's failed the comparison with C's headers: $out"
[[ $out == *"not held to its headers: Stray 1.0, "*": its 1 findings fail nothing"* ]] ||
  fail "a finding of Stray's was named so: $out"
if out=$(bash "$corpus" cimports "$tmp/work" "$tmp/gir" "$tmp/faulty" GModule 2>&1); then
  fail "a finding of GModule's passed the comparison with C's headers: $out"
fi
[[ $out == *"undeclared"*"FAILED: the foreign imports and layouts of GModule"* ]] ||
  fail "a finding of GModule's was named so: $out"
for key in GModule Stray; do
  if out=$(bash "$corpus" generate "$tmp/work2" "$tmp/gir" "$tmp/failing" "$key" 2>&1); then
    fail "a failed generation of $key passed: $out"
  fi
  [[ $out == *"FAILED: corvane generate"*"ERROR: made up"* ]] || fail "a failed generation of $key: $out"
done

# A GIR file that cannot be read is named, and the rest is read; a folder
# that cannot be listed fails the set-up.
mkdir "$tmp/dangling"
cp -P "$tmp/gir"/*.gir "$tmp/dangling/"
ln -s "$tmp/gone/Gone-1.0.gir" "$tmp/dangling/Gone-1.0.gir"
keys=$(bash "$corpus" setup "$tmp/dangling" 2> "$tmp/err" | paste -sd' ') ||
  fail "the set-up of a folder with a link to nothing failed: $(cat "$tmp/err")"
[[ $keys == "GLib GModule GObject" ]] || fail "the set-up of a folder with a link to nothing: $keys"
[[ $(cat "$tmp/err") == "not read: $tmp/dangling/Gone-1.0.gir, a link to $tmp/gone/Gone-1.0.gir, which does not exist" ]] ||
  fail "the set-up named the link to nothing so: $(cat "$tmp/err")"
for folder in "$tmp/missing" "$tmp/dangling/Gone-1.0.gir" "$tmp/gir/Stray-1.0.gir"; do
  if keys=$(bash "$corpus" setup "$folder" 2> "$tmp/err"); then
    fail "the set-up of $folder, which cannot be listed, passed: $keys"
  fi
  grep -q "^FAILED: the namespaces of $folder" "$tmp/err" || fail "the set-up of $folder: $(cat "$tmp/err")"
done
echo "setup-test: passed"
