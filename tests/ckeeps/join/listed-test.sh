#!/usr/bin/env bash
# The join against the list of libraries: a namespace the list reads
# nowhere and gives no reason for is one line and a failure; one listed as
# unread is shown with its reason and the C functions its tree binds.
#
# Usage: listed-test.sh C-KEEPS-JOIN KEEPS
set -euo pipefail
join=$1
keeps=$2
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

fail() {
  echo "FAIL: $*"
  exit 1
}

printf 'package graphene\nnamespace Graphene 1.0 graphene\nunread Types 1.0 a GIR  of types only\n' \
  > "$tmp/libraries"
mkdir -p "$tmp/trees/Types/GI/Types"
cat > "$tmp/trees/Types/GI/Types/Functions.hs" << 'EOF2'
foreign import ccall "types_init" types_init ::
    IO ()
EOF2

run() { "$join" --libraries "$tmp/libraries" --trees "$tmp/trees" --keeps "$keeps" "$@"; }

out=$(run Types 1.0) || fail "the join failed on an unread namespace: $out"
grep -qxF "unread Types 1.0 (1 C functions bound): a GIR of types only" <<< "$out" ||
  fail "the unread namespace was shown as: $out"

if out=$(run Types 1.0 Lost 2.0 Other 3.0); then fail "the join passed namespaces not listed"; fi
faults=$(grep '^FAULT' <<< "$out" || true)
[[ $faults == "FAULT Lost 2.0: installed, but the list of libraries neither reads it nor says why it is not read (an unread line)
FAULT Other 3.0: installed, but the list of libraries neither reads it nor says why it is not read (an unread line)" ]] ||
  fail "the faults: $faults"
echo "listed-test: passed"
