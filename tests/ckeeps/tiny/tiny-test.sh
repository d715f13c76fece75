#!/usr/bin/env bash
# A library of the project's own (this folder: a C library with its GIR and
# a Debian changelog) read by the judge through the steps a new library
# takes (docs/ckeeps.md, "A new library"): c-sources configures it from
# its folder (--local), c-keeps reads it, and the join of its generated
# wrappers flags the arguments C keeps, and only those: a string it keeps
# itself, and an object it points at without a reference of its own (not
# the one it holds a reference of). A record of the judge's decides the
# object, and only it.
#
# Usage: tiny-test.sh C-KEEPS ANALYZER CORVANE C-KEEPS-JOIN
set -euo pipefail
c_keeps=$1
analyzer=$2
corvane=$3
join=$4
here=$(cd "$(dirname "$0")" && pwd)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

fail() {
  echo "FAIL: $*"
  exit 1
}

printf 'package tally\nnamespace Tally 1.0 tally\n' > "$tmp/libraries"
mkdir -p "$tmp/data"
keeps=$("$c_keeps" --libraries "$tmp/libraries" --local "$here" --work "$tmp/work" \
  --data "$tmp/data" --out "$tmp/out" --analyzer "$analyzer" --jobs 2 2> "$tmp/c-keeps.log") ||
  fail "c-keeps failed: $(cat "$tmp/c-keeps.log")"
[[ $keeps == "$tmp/out/tally_1.0-1.keeps" ]] || fail "the reading is $keeps"

# The verdicts: the label's own memory kept in the counter, the name
# copied; the watched sheet's pointer kept raw, the held one's through a
# reference.
verdicts=$(grep -P '^arg\t1\t' "$keeps" | cut -f 3,4)
[[ $verdicts == $'sheet\t-\nlabel\tblock@arg0\nname\t-\nsheet\tblock@arg0' ]] ||
  fail "the verdicts: $verdicts"
grep -qP '^arg\t1\tlabel\tblock@arg0\t.*\ttally\.c:16$' "$keeps" ||
  fail "the label's witness: $(grep label "$keeps")"

# The namespace is loaded with its typelib and its library, as an
# installed one is: the library is built in the folder c-sources
# configured.
build=$tmp/work/tally_1.0-1/build
ninja -C "$build" > "$tmp/ninja.log" 2>&1 || fail "the library's build failed: $(cat "$tmp/ninja.log")"
mkdir -p "$tmp/typelib"
g-ir-compiler --output "$tmp/typelib/Tally-1.0.typelib" "$here/Tally-1.0.gir" ||
  fail "g-ir-compiler failed"
export CORVANE_GIR_SEARCH_PATH=$here CORVANE_TYPELIB_SEARCH_PATH=$tmp/typelib
export LD_LIBRARY_PATH=$build${LD_LIBRARY_PATH:+:$LD_LIBRARY_PATH}
"$corvane" generate Tally 1.0 -o "$tmp/trees/Tally" 2> "$tmp/generate.log" ||
  fail "the generation failed: $(cat "$tmp/generate.log")"
if out=$("$join" --libraries "$tmp/libraries" --trees "$tmp/trees" --keeps "$keeps" Tally 1.0); then
  fail "the join passed a kept argument no row decides: $out"
fi
undecided=$(grep '^UNDECIDED' <<< "$out" | cut -d';' -f1 || true)
label="Tally.Counter.set_label (tally_counter_set_label) label [argument 1, a string]: kept block@arg0"
sheet="Tally.Counter.watch (tally_counter_watch) sheet [argument 1, an object C takes no reference of]: kept block@arg0"
[[ $undecided == "UNDECIDED $label"$'\n'"UNDECIDED $sheet" ]] || fail "the undecided flags: $undecided"

# The judge's record of the watched sheet decides it; the label stays.
printf '# a comment\narg\ttally\ttally_counter_watch\tsheet\ttally.c:50\ta test says so\n' \
  > "$tmp/decisions"
if out=$("$join" --libraries "$tmp/libraries" --decisions "$tmp/decisions" --trees "$tmp/trees" \
  --keeps "$keeps" Tally 1.0); then
  fail "the join passed the label no row decides: $out"
fi
undecided=$(grep '^UNDECIDED' <<< "$out" | cut -d';' -f1 || true)
[[ $undecided == "UNDECIDED $label" ]] || fail "the undecided flags with the record: $undecided"
grep -qxF "decided $sheet: C holds it all the same (tally.c:50): a test says so" <<< "$out" ||
  fail "the recorded decision: $out"

# A record not of the form is refused in one line naming it.
printf 'arg\ttally\ttally_counter_watch\tsheet\ttally.c\tno line\n' > "$tmp/bad"
if "$join" --libraries "$tmp/libraries" --decisions "$tmp/bad" --trees "$tmp/trees" \
  --keeps "$keeps" Tally 1.0 > /dev/null 2> "$tmp/bad.log"; then
  fail "the join read a record without a line"
fi
[[ $(cat "$tmp/bad.log") == "c-keeps-join: $tmp/bad: line 1: “tally.c” is no FILE:LINE" ]] ||
  fail "the bad record: $(cat "$tmp/bad.log")"
echo "tiny-test: passed"
