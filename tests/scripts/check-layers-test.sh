#!/usr/bin/env bash
# The test of the layer check (scripts/check-layers) on small trees of its
# own: an include of a later folder fails it; so does an interface declared
# in one folder and implemented in a later one that has a function that is
# not const, or whose implementing class holds a std::function; the same
# interface with const functions only, or implemented in its own folder,
# passes.
#
# Usage: check-layers-test.sh CHECK
set -euo pipefail
check=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
failures=0

# A tree of the header of an interface in codegen/ and of its
# implementation in `implFolder`, with the given texts.
tree() {
  local dir=$1 iface=$2 implFolder=$3 impl=$4
  rm -rf "$dir"
  mkdir -p "$dir/lib/codegen" "$dir/lib/$implFolder"
  printf '%s\n' "$iface" > "$dir/lib/codegen/Asks.h"
  printf '%s\n' "$impl" > "$dir/lib/$implFolder/Answers.h"
}

expect() {
  local want=$1 what=$2 got=0
  bash "$check" "$tmp/t" > "$tmp/out" 2>&1 || got=1
  if [[ $got != "$want" ]]; then
    echo "FAIL: $what: exit $got, expected $want"
    cat "$tmp/out"
    failures=$((failures + 1))
  else
    echo "ok: $what"
  fi
}

constIface='class Asks {
 public:
  virtual int answer(const char* name,
                     int kind) const = 0;
  virtual bool known() const = 0;
};'
mutableIface='class Asks {
 public:
  virtual int answer(const char* name,
                     int kind) = 0;
  virtual bool known() const = 0;
};'
plainImpl='#include "codegen/Asks.h"
class Answers final : public Asks {
  int answer(const char*, int) const override { return 0; }
  bool known() const override { return true; }
};'
storedImpl='#include <functional>
#include "codegen/Asks.h"
class Answers final : public Asks {
  int answer(const char*, int) const override { decide_(); return 0; }
  bool known() const override { return true; }
  std::function<void()> decide_;
};'

tree "$tmp/t" "$constIface" generators "$plainImpl"
expect 0 "an interface answered from a later folder by const functions"
tree "$tmp/t" "$mutableIface" generators "$plainImpl"
expect 1 "an interface answered from a later folder with a function not const"
grep -q "answer" "$tmp/out" || { echo "FAIL: the message names no function"; failures=$((failures + 1)); }
tree "$tmp/t" "$constIface" generators "$storedImpl"
expect 1 "an implementation in a later folder that holds a std::function"
tree "$tmp/t" "$mutableIface" codegen "$storedImpl"
expect 0 "an interface implemented in its own folder"
tree "$tmp/t" "$constIface" generators "$plainImpl"
printf '#include "generators/Answers.h"\n' >> "$tmp/t/lib/codegen/Asks.h"
expect 1 "an include of a later folder"

if [[ $failures -ne 0 ]]; then
  echo "$failures failed"
  exit 1
fi
echo "all passed"
