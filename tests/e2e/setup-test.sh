#!/usr/bin/env bash
# The corpus stages on a machine that holds one namespace more than the
# set-up installs: a GIR folder with GLib, GObject and GModule as they are
# installed, and Stray (tests/fixtures/e2e/), which no package brings and
# whose docs say C keeps what a function is lent. Stray is generated from
# that folder; the check of the table of C facts and the join with the
# readings of the C sources each name it in one line as not read, and pass.
# The same join with GModule, which the set-up installs, left off the list
# of libraries fails with one line naming it.
#
# Usage: setup-test.sh GIR_DIR CORVANE DOC_FACTS_CHECK C_KEEPS_JOIN DRIVER [DRIVER OPTION...]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
corpus=$here/corpus.sh
girdir=$1
corvane=$2
docfacts=$3
join=$4
shift 4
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
echo "setup-test: passed"
