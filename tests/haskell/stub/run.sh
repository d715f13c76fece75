#!/usr/bin/env bash
# run.sh GHC GOLDEN SCRATCH RUNTIME... : compiles the generated marshaller
# of the golden text GOLDEN against the stand-in of the run-time library
# (the folders RUNTIME...: its sources and the short prelude the build
# writes) with the fixture's accounting layer over it (MadeUpBase.hs) and
# the C fixture, the C parts under AddressSanitizer and
# UndefinedBehaviorSanitizer, and runs it. Leaks are counted by the
# fixture, which knows which blocks were the callback's to free (the
# Haskell run-time's own blocks are not ours).
set -euo pipefail
ghc=$1; golden=$2; scratch=$3
shift 3
runtime=("${@/#/-i}")
here=$(cd "$(dirname "$0")" && pwd)
rm -rf "$scratch"; mkdir -p "$scratch"
cp "$here/MadeUpBase.hs" "$here/owner-fixture.c" "$scratch/"
{ cat "$here/OwnerMain.hs"; sed '/^==== exports$/,$d' "$golden"; } > "$scratch/Main.hs"
cd "$scratch"
san="-fsanitize=address,undefined -fno-omit-frame-pointer"
# shellcheck disable=SC2046
"$ghc" -v0 -O0 -threaded "${runtime[@]}" -i. -outputdir build Main.hs owner-fixture.c -o owner-run \
  $(pkg-config --cflags glib-2.0 | sed 's/\(^\| \)-/ -optc-/g') -optc-fsanitize=address,undefined \
  -optc-fno-omit-frame-pointer -optl-fsanitize=address,undefined \
  $(pkg-config --libs gobject-2.0)
ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
  ./owner-run
