#!/usr/bin/env bash
# The wrappers' steps replayed in C against the installed libsoup 3, under
# AddressSanitizer (soup-replay.c): the form each wrapper had before its
# row ("lent": a use after free) and the form it has now, or the sibling a
# refusal names, which is clean.
#
# Usage: replay-test.sh CC
set -euo pipefail
cc=$1
here=$(cd "$(dirname "$0")" && pwd)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

fail() {
  echo "FAIL: $*"
  exit 1
}

# shellcheck disable=SC2046
"$cc" -g -fsanitize=address -o "$tmp/replay" "$here/soup-replay.c" \
  $(pkg-config --cflags --libs libsoup-3.0) || fail "the replay does not compile"
export ASAN_OPTIONS=detect_leaks=0

run() { "$tmp/replay" "$1" > "$tmp/$1.log" 2>&1; }

for faulty in iter-lent response-static response-take; do
  if run "$faulty"; then fail "$faulty ran clean"; fi
  grep -q 'ERROR: AddressSanitizer: heap-use-after-free' "$tmp/$faulty.log" ||
    fail "$faulty: $(head -5 "$tmp/$faulty.log")"
done
for sound in iter-kept response-sibling; do
  run "$sound" || fail "$sound: $(head -20 "$tmp/$sound.log")"
done
echo "replay-test: passed"
