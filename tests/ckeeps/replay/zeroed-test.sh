#!/usr/bin/env bash
# Every zero-filled constructor of a boxed type that the generated trees of
# the namespaces whose libraries are read (lib/load/cfacts/libraries) still
# offer, replayed in C against the installed libraries under
# AddressSanitizer (zeroed-replay.c): the zeroed block of the GIR's size,
# its registered copy and the copy's registered free. A copy that reads
# past the block, gives back NULL or the block, or a copy or free that
# warns (a pointer a zeroed block holds as NULL) fails the run. The replay
# is first shown to catch a copy that reads past the block: GStreamer's
# structure, whose copy reads its private part, where GStreamer is
# installed.
#
# Usage: zeroed-test.sh CC CORPUS_SH GIR_DIR LIBRARIES GENERATED
#   GENERATED holds a tree per namespace key (corpus.sh's WORK/gen).
set -euo pipefail
cc=$1 corpus_sh=$2 girdir=$3 libraries=$4 generated=$5
here=$(cd "$(dirname "$0")" && pwd)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

fail() {
  echo "FAIL: $*"
  exit 1
}

# shellcheck disable=SC2046
"$cc" -g -fsanitize=address -o "$tmp/replay" "$here/zeroed-replay.c" \
  $(pkg-config --cflags --libs gobject-introspection-1.0) || fail "the replay does not compile"
export ASAN_OPTIONS=detect_leaks=0

# The namespaces read, installed here: their keys, names and versions.
"$corpus_sh" namespaces "$girdir" | awk '{ print $1, $2 }' > "$tmp/installed"
awk '$1 == "namespace" { print $2, $3 }' "$libraries" > "$tmp/read"
# Libgirepository loads one version of a namespace in a process: each
# namespace is replayed in a process of its own.
replayed=0 status=0
while read -r key version; do
  name=${key%%-*}
  grep -qx "$name $version" "$tmp/read" || continue
  [[ -d $generated/$key ]] || fail "no generated tree of $key in $generated"
  # newZeroX = liftIO $ callocBoxedBytes N >>= wrapBoxed X, with the
  # get-type function the module imports.
  { grep -rl --include='*.hs' '^newZero[A-Za-z0-9_]* = liftIO \$ callocBoxedBytes' \
    "$generated/$key" || true; } | sort | while read -r module; do
    get_type=$(sed -n 's/^foreign import ccall "\([a-z0-9_]*_get_type\)".*/\1/p' "$module" | head -1)
    sed -n 's/^\(newZero[A-Za-z0-9_]*\) = liftIO \$ callocBoxedBytes \([0-9]*\) .*/\2 \1/p' "$module" |
      while read -r size constructor; do
        echo "$get_type $size $key.$constructor"
      done
  done > "$tmp/$key.lines"
  replayed=$((replayed + 1))
  [[ -s $tmp/$key.lines ]] || continue
  "$tmp/replay" "$name" "$version" < "$tmp/$key.lines" > "$tmp/$key.log" 2>&1 || status=1
  sed "s/^/$key: /" "$tmp/$key.log"
done < "$tmp/installed"
((replayed)) || fail "no namespace of $libraries is installed"

if grep -qx 'Gst 1.0' "$tmp/installed"; then
  if echo "gst_structure_get_type 16 Gst.newZeroStructure" |
    "$tmp/replay" Gst 1.0 > "$tmp/canary.log" 2>&1; then
    fail "the replay did not catch GStreamer's structure copy reading past 16 bytes"
  fi
fi

((status == 0)) || fail "zero-filled constructors that make no value of their own (FAULT lines)"
echo "zeroed-test: passed"
