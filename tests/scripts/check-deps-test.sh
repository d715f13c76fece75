#!/usr/bin/env bash
# The test of scripts/check-deps on dependency listings of its own: a header
# of a listed package's dependency passes, and so does a library read
# through /usr's merge; a header of a package that is installed but neither
# listed nor depended on fails, naming the file and its package, and so
# does a file of no package; with install-deps' own list, the same header
# passes.
#
# Usage: check-deps-test.sh CHECK-DEPS
set -euo pipefail
check=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

fail() {
  echo "FAIL: $*"
  exit 1
}

# listing FILE...: a listing in the form `ninja -t deps` writes.
listing() {
  echo "lib/CMakeFiles/x.dir/x.cpp.o: #deps $#, deps mtime 1 (VALID)"
  printf '    %s\n' "$@"
  echo
}

# The headers and library the build reads for sure, with their packages:
# libxml2-dev depends on libicu-dev, and through libxml2 on libc6, whose
# library is in /lib; libgtest-dev is installed for the tests, and no
# dependency of libxml2-dev.
icu=/usr/include/unicode/utypes.h
libc=/usr/lib/x86_64-linux-gnu/libc.so.6
gtest=/usr/include/gtest/gtest.h
for f in "$icu" "$libc" "$gtest"; do [[ -e $f ]] || fail "$f is not installed here"; done
echo libxml2-dev > "$tmp/packages"

listing "$icu" /usr/bin/../include/unicode/utypes.h "$libc" > "$tmp/good"
"$check" --packages "$tmp/packages" --deps-listing "$tmp/good" > "$tmp/out" 2>&1 ||
  fail "a dependency's files were refused: $(cat "$tmp/out")"

listing "$icu" "$gtest" > "$tmp/unlisted"
if "$check" --packages "$tmp/packages" --deps-listing "$tmp/unlisted" > "$tmp/out" 2>&1; then
  fail "a header of an unlisted package passed: $(cat "$tmp/out")"
fi
grep -q "^check-deps: $gtest comes from libgtest-dev, " "$tmp/out" ||
  fail "the file and its package are not named: $(cat "$tmp/out")"
grep -q "$icu" "$tmp/out" && fail "a good file was named: $(cat "$tmp/out")"

# A file outside the project that no package brings.
stray=$tmp/stray.h
touch "$stray"
listing "$stray" > "$tmp/stray"
if "$check" --packages "$tmp/packages" --deps-listing "$tmp/stray" > "$tmp/out" 2>&1; then
  fail "a file of no package passed: $(cat "$tmp/out")"
fi
grep -q "^check-deps: $stray comes from no package$" "$tmp/out" ||
  fail "the stray file is not named: $(cat "$tmp/out")"

# install-deps' list is the default, and it names libgtest-dev.
"$check" --deps-listing "$tmp/unlisted" > "$tmp/out" 2>&1 ||
  fail "install-deps' own list refused a header of libgtest-dev: $(cat "$tmp/out")"
echo "check-deps test passed"
