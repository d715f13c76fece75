#!/usr/bin/env bash
# Generates the bindings of every namespace installed under the GIR
# directory (its newest version, each in its own process) and parses every
# written module with GHC's own parser, after GHC's C preprocessor, once with
# the overloading guard on and once off.
#
# Usage: corpus.sh CORVANE PARSE_CHECK|--generate-only [GIR_DIR]
#
# Prints per namespace the modules written, the items generated (top-level
# type signatures and data/newtype declarations) and the error comments by
# kind, then the totals. Fails when a generation exits non-zero or reports an
# error (warnings are allowed), or when any file fails to parse.
#
# With --generate-only the written modules are not parsed: the sanitizer
# build runs it so, for its generator's sake, since its modules are the same
# text the normal build's corpus test parses, and the parse is most of the
# run's time.
set -uo pipefail
corvane=$1
checker=$2
girdir=${3:-/usr/share/gir-1.0}
jobs=$(nproc)

# The extensions a generated package enables for all its modules (the
# package defaults of the generator).
extensions=(NoImplicitPrelude ScopedTypeVariables CPP OverloadedStrings NegativeLiterals
            ConstraintKinds TypeFamilies MultiParamTypeClasses KindSignatures FlexibleInstances
            UndecidableInstances DataKinds FlexibleContexts UndecidableSuperClasses TypeOperators)
xflags=("${extensions[@]/#/-X}")

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The newest version of each namespace (names hold no '-'; versions follow
# the last one).
declare -A newest
for f in "$girdir"/*.gir; do
  b=$(basename "$f" .gir)
  ns=${b%-*}
  ver=${b##*-}
  if [[ -z ${newest[$ns]:-} ]] ||
     [[ $(printf '%s\n%s\n' "${newest[$ns]}" "$ver" | sort -V | tail -1) == "$ver" ]]; then
    newest[$ns]=$ver
  fi
done
mapfile -t namespaces < <(printf '%s\n' "${!newest[@]}" | sort)

count() { grep -rhE "$1" --include='*.hs' "$2" 2>/dev/null | wc -l; }

failed=0
printf '%-16s %-6s %8s %8s %8s %8s %8s\n' namespace ver modules items notimpl badintro missing
t_mod=0 t_items=0 t_ni=0 t_bi=0 t_mi=0
for ns in "${namespaces[@]}"; do
  ver=${newest[$ns]}
  out="$work/gen/$ns"
  if ! "$corvane" generate "$ns" "$ver" -o "$out" > "$work/$ns.out" 2> "$work/$ns.err" ||
     grep -q 'ERROR' "$work/$ns.err"; then
    echo "FAILED: corvane generate $ns $ver"
    sed 's/^/    /' "$work/$ns.err" | head -20
    failed=1
    continue
  fi
  mods=$(find "$out" -name '*.hs' | wc -l)
  items=$(count '^([a-z_][A-Za-z0-9_'"'"']* ::|data |newtype )' "$out")
  ni=$(count '^ *-- Not implemented: ' "$out")
  bi=$(count '^ *-- Bad introspection data: ' "$out")
  mi=$(count '^ *-- Missing info: ' "$out")
  printf '%-16s %-6s %8d %8d %8d %8d %8d\n' "$ns" "$ver" "$mods" "$items" "$ni" "$bi" "$mi"
  t_mod=$((t_mod + mods)) t_items=$((t_items + items))
  t_ni=$((t_ni + ni)) t_bi=$((t_bi + bi)) t_mi=$((t_mi + mi))
done
printf '%-16s %-6s %8d %8d %8d %8d %8d\n' TOTAL "" "$t_mod" "$t_items" "$t_ni" "$t_bi" "$t_mi"

# Ends the run: failed if anything failed, else with the given summary.
finish() {
  if ((failed)); then
    echo "corpus: FAILED"
    exit 1
  fi
  echo "corpus: $1"
  exit 0
}

[[ $checker == --generate-only ]] && finish "every namespace generated"

# Preprocess as GHC does, in both settings of the overloading guard. Boot
# files go to a tree of their own: GHC names the output of X.hs and
# X.hs-boot alike.
for mode in 1 0; do
  pp="$work/pp$mode"
  mkdir -p "$pp"
  (cd "$work/gen" && find . -name '*.hs' -o -name '*.hs-boot') | while read -r f; do
    if [[ $f == *.hs-boot ]]; then dest="$pp/boot/${f%.hs-boot}.hs"; else dest="$pp/src/$f"; fi
    mkdir -p "$(dirname "$dest")"
    cp "$work/gen/$f" "$dest"
  done
  if ! find "$pp" -name '*.hs' -print0 |
       xargs -0 -n 200 -P "$jobs" ghc -E "${xflags[@]}" \
         "-optP-DMIN_VERSION_corvane_overloading(a,b,c)=$mode" \
         "-optP-DMIN_VERSION_corvane_base(a,b,c)=1" > "$work/cpp$mode.log" 2>&1; then
    echo "FAILED: the C preprocessor (overloading guard $mode)"
    head -40 "$work/cpp$mode.log"
    failed=1
  fi
done
find "$work"/pp1 "$work"/pp0 -name '*.hspp' > "$work/files.txt"
echo "parsing $(wc -l < "$work/files.txt") preprocessed files"
if ! "$checker" "$(ghc --print-libdir)" "${xflags[@]}" "@$work/files.txt" > "$work/parse.log" 2>&1; then
  grep -v '^$' "$work/parse.log" | head -60
  grep 'files parsed' "$work/parse.log"
  failed=1
else
  tail -1 "$work/parse.log"
fi
finish "every namespace generated and every module parsed"
