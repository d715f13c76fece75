#!/usr/bin/env bash
# Generates the bindings of every namespace installed under the GIR
# directory (its newest version, each in its own process), puts every
# written module through GHC's C preprocessor in each configuration (the
# overloading guard on and off, times the two import blocks), and then, per
# configuration, parses every file with GHC's own parser and checks every
# namespace set (a namespace and every namespace it includes) as GHC's
# renamer would see it (tests/haskell/CorpusCheck.hs). The preprocessor
# runs as a package build runs it, with the macros header Cabal writes
# (tests/preprocess/), and every module must come out of it unchanged but
# for its directive lines and the branches they drop. Before that, it
# compares every foreign import of each namespace with the C declarations
# of the namespace's installed headers, and every size and offset its
# modules use for a structure or union with the layout the C compiler
# gives it (tests/cimports/). The module trees
# that the generation fuzz target makes of its seeds and of the inputs it
# once failed on (fuzz/seeds/generation, tests/fixtures/fuzz/generation;
# written by FUZZ_TREES, each with the GObject fixture it builds on) go
# through the same preprocessing and check, each a corpus of its own
# (with the fixture's tree, written once). Last, GHC itself type-checks
# every namespace (tests/haskell/TypeCheckCorpus.cpp) against its
# dependencies' modules and the stand-in of the run-time library
# (tests/haskell/runtime/), preprocessed as a package build does, with the
# overloading guard on and off, and with the guard on the namespace's user
# view: what a user's labels need of each object and interface type
# (tests/UserView.h). The fuzz inputs' trees go through it too.
#
# Usage: corpus.sh CORVANE CORPUS_CHECK CIMPORT_CHECK FUZZ_TREES CPP_COMPARE TYPE_CHECK [GIR_DIR]
#        corpus.sh CORVANE --generate-only [GIR_DIR]
#
# The type check goes through every namespace, or only through those
# CORVANE_TYPE_CHECK names (separated by blanks; each with the namespaces
# it includes; "all" is every one).
#
# Prints per namespace the modules written, the items generated (top-level
# type signatures and data/newtype declarations) and the error comments by
# kind, then the totals, then per namespace the foreign imports and
# layouts checked against C and every disagreement, then per
# configuration what the check of the modules counted and found, then what
# the type check checked per namespace, how long it took, and every error
# GHC found. Fails when a generation exits non-zero
# or reports an error (warnings are allowed), on any disagreement with C
# but the listed known faults (tests/cimports/known-faults), when any file
# fails to parse, or on any finding of the check of the modules; the same
# for the fuzz inputs' trees, whose results follow the corpus's; and on any
# error of GHC's type check.
#
# With --generate-only the written modules are not checked: the sanitizer
# build runs it so, for its generator's sake, since its modules are the same
# text the normal build's corpus test checks, and the checks are most of the
# run's time.
set -uo pipefail
corvane=$1
checker=$2
if [[ $checker == --generate-only ]]; then
  cimports=
  girdir=${3:-/usr/share/gir-1.0}
else
  cimports=$3
  fuzztrees=$4
  cppcompare=$5
  typecheck=$6
  girdir=${7:-/usr/share/gir-1.0}
fi
jobs=$(nproc)
here=$(dirname "$0")

# The extensions a generated package enables for all its modules (the
# package defaults of the generator).
mapfile -t extensions < "$here/../haskell/package-extensions"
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

# Every foreign import against the C declarations of its namespace's
# headers, one process per namespace (each parses its headers once), all
# at once. A disagreement fails the test, but the checks of the modules
# below still run.
cimports_dir="$here/../cimports"
check_imports() { # NAMESPACE VERSION
  "$CIMPORT_CHECK" --gir "$GIR_DIR/$1-$2.gir" --tree "$WORK/gen/$1" --trees "$WORK/gen" \
    --headers "$CIMPORTS_DIR/headers" --known "$CIMPORTS_DIR/known-faults" \
    > "$WORK/cimports/$1.log" 2>&1
}
export -f check_imports
export CIMPORT_CHECK=$cimports GIR_DIR=$girdir WORK=$work CIMPORTS_DIR=$cimports_dir
mkdir -p "$work/cimports"
imports_failed=0
for ns in "${namespaces[@]}"; do
  if [[ -d $work/gen/$ns ]]; then printf '%s %s\n' "$ns" "${newest[$ns]}"; fi
done | xargs -r -n 2 -P "$jobs" bash -c 'check_imports "$1" "$2"' _ || imports_failed=1
echo
echo "Foreign imports and layouts against the C headers:"
find "$work/cimports" -name '*.log' | sort | xargs -r cat > "$work/cimports.log"
# Per namespace: imports checked (functions, callback types), imports no
# header declares (signal handlers, the run-time library's symbols), C
# declarations `f()` whose results alone were compared, signedness
# differences (counted only) and disagreements (of imports and layouts);
# then the structures and unions found in C, the field accessors and the
# sizes compared with C (or, for another namespace's type, with its own
# module).
printf '%-16s %8s %8s %8s %8s %8s %8s %8s %8s %8s %8s %8s\n' namespace imports function callback \
  signal runtime noproto signed disagree types fields sizes
awk -F'\t' '$1 == "summary" {
    printf "%-16s %8d %8d %8d %8d %8d %8d %8d %8d %8d %8d %8d\n", $2, $3, $4, $5, $6, $7, $8, $9, $10, $11, $12, $13
    for (i = 3; i <= 13; i++) t[i] += $i
  }
  END { printf "%-16s %8d %8d %8d %8d %8d %8d %8d %8d %8d %8d %8d\n", "TOTAL", t[3], t[4], t[5], t[6], t[7], t[8], t[9], t[10], t[11], t[12], t[13] }' \
  "$work/cimports.log"
# What the layout check could not compare, counted per namespace.
awk -F'\t' '$1 == "unchecked" { n[$2]++ } END { for (k in n) printf "%s: %d layouts not compared\n", k, n[k] }' \
  "$work/cimports.log" | sort
grep -v '^summary\|^signedness\|^unchecked\|^note.*no foreign imports and no layouts$' "$work/cimports.log" | head -400
if ((imports_failed)); then
  echo "FAILED: the foreign imports against the C headers"
fi

# What each namespace includes, as its GIR file says: the sets the check
# goes through are a namespace and everything it includes, transitively.
for ns in "${namespaces[@]}"; do
  printf '%s %s\n' "$ns" "$(grep -o '<include name="[^"]*"' "$girdir/$ns-${newest[$ns]}.gir" |
                           sed 's/.*name="//; s/"$//' | tr '\n' ' ')"
done > "$work/includes"

# Preprocess as a package build does, once per configuration: the
# overloading guard on and off, and MIN_VERSION_base true and false, which
# picks one of the two import blocks (the newer imports every module a
# module's imports reach, the older only those it uses, so a missing import
# cannot hide there). Each configuration is a macros header as Cabal writes
# it, with the versions that make it. -hide-all-packages keeps GHC from
# defining MIN_VERSION_base itself. A file
# that does not mention MIN_VERSION_base (every boot file) comes out the
# same either way, so it is preprocessed once per guard setting. The files
# go into trees of hard links, module files and boot files apart (GHC names
# the output of X.hs and X.hs-boot alike), and every tree's files into
# batches named by their settings, which one pool of processes works off.
# The fuzz inputs' trees are made alike, all inputs in one, in batches of
# their own.
trees() { # GENERATED PP BATCHES: the trees of every configuration below PP, and their batches
  local o b suffix
  mkdir -p "$2" "$3"
  (cd "$1" && find . -name '*.hs' -o -name '*.hs-boot') | sort > "$2/written"
  (cd "$1" && xargs -r grep -l 'MIN_VERSION_base' < "$2/written") > "$2/versioned"
  comm -23 "$2/written" "$2/versioned" > "$2/unversioned"
  for o in 1 0; do
    for suffix in .hs .hs-boot; do
      tree "$1" "$2/unversioned" "$suffix" "$2/o$o/any${suffix#.hs}" "$3/$o-0-${2##*/}-any${suffix#.hs}-"
      for b in 1 0; do
        tree "$1" "$2/versioned" "$suffix" "$2/o$o/b$b${suffix#.hs}" "$3/$o-$b-${2##*/}-b$b${suffix#.hs}-"
      done
    done
  done
}
tree() { # GENERATED LIST SUFFIX TREE BATCH: links of the listed files with that suffix, batched
  mkdir -p "$4"
  grep -- "${3//./\\.}\$" "$2" | (cd "$1" && xargs -r cp -l --parents -t "$4")
  find "$4" -name "*$3" | split -l 200 - "$5"
}
trees "$work/gen" "$work/pp/corpus" "$work/batches/corpus"

# The fuzz inputs' module trees, written as the fuzz target generates them,
# each in a folder of its own with the file of what its namespaces include,
# and the GObject fixture's tree that they build on.
fuzz_failed=0
fuzz_inputs=("$here"/../fixtures/fuzz/generation/*.gir "$here"/../../fuzz/seeds/generation/*.gir)
if ! "$fuzztrees" "$work/fuzz" "${fuzz_inputs[@]}" > "$work/fuzz.log" 2>&1; then
  echo "FAILED: the module trees of the fuzz inputs"
  sed 's/^/    /' "$work/fuzz.log" | head -20
  failed=1
fi
mapfile -t fuzz_names < <(find "$work/fuzz" -mindepth 2 -maxdepth 2 -name includes -printf '%h\n' 2>/dev/null |
                          xargs -r -n 1 basename | sort)
[[ -d $work/fuzz ]] && trees "$work/fuzz" "$work/pp/fuzz" "$work/batches/fuzz"

for o in 1 0; do
  for b in 1 0; do
    "$cppcompare" header "$o" "$b" > "$work/macros-$o-$b.h"
  done
done
preprocess() { # BATCH: its files, with the settings its name gives
  local o b
  IFS=- read -r o b _ <<< "${1##*/}"
  ghc -E -hide-all-packages $GHC_E_FLAGS -optP-include "-optP$WORK/macros-$o-$b.h" $(cat "$1")
}
export -f preprocess
export GHC_E_FLAGS="${xflags[*]}" WORK=$work
if ! find "$work/batches/corpus" -type f | xargs -r -n 1 -P "$jobs" bash -c 'preprocess "$1"' _ > "$work/cpp.log" 2>&1; then
  echo "FAILED: the C preprocessor"
  head -40 "$work/cpp.log"
  failed=1
fi
((failed)) && finish "preprocessing failed"
failed=$imports_failed
if ! find "$work/batches/fuzz" -type f 2>/dev/null | xargs -r -n 1 -P "$jobs" bash -c 'preprocess "$1"' _ > "$work/fuzz-cpp.log" 2>&1; then
  fuzz_failed=1
fi

# What the preprocessor changed: every module before and after, in every
# configuration, one process per tree, all at once; then the count per
# namespace (over all configurations) and every changed line.
compare_pp() { # TREE: its files against their preprocessed text
  "$CPP_COMPARE" "$1" > "$1.compared" 2>&1
}
export -f compare_pp
export CPP_COMPARE=$cppcompare
compared=$(date +%s%N)
mapfile -t pp_trees < <(find "$work/pp/corpus" "$work/pp/fuzz" -mindepth 2 -maxdepth 2 -type d 2>/dev/null)
printf '%s\n' "${pp_trees[@]}" | xargs -r -n 1 -P "$jobs" bash -c 'compare_pp "$1"' _ || true
echo
echo "What the C preprocessor changed, per namespace (compared in $((($(date +%s%N) - compared) / 1000000)) ms):"
cat "${pp_trees[@]/%/.compared}" | awk '
  /^[^ ]+: [0-9]+ files, [0-9]+ lines changed$/ { f[$1] += $2; l[$1] += $4; next }
  / files compared with their preprocessed text, / { next }
  { print }' > "$work/pp-changes.log"
cat "${pp_trees[@]/%/.compared}" | awk '
  /^[^ ]+: [0-9]+ files, [0-9]+ lines changed$/ { f[$1] += $2; l[$1] += $4 }
  END { for (n in f) { printf "%-24s %8d files %6d lines changed\n", n, f[n], l[n]; t += l[n] }
        if (t) exit 1 }' | sort
if [[ ${PIPESTATUS[1]} != 0 ]] || [[ -s $work/pp-changes.log ]]; then
  head -100 "$work/pp-changes.log"
  echo "FAILED: the C preprocessor changed lines of modules"
  failed=1
fi

# Parse and check each configuration in a process of its own, all at once.
configs=()
pids=()
for o in 1 0; do
  for b in 1 0; do
    name="overloading=$o,base=$b"
    configs+=("$name")
    roots=()
    for tree in "$work/pp/corpus/o$o/any" "$work/pp/corpus/o$o/b$b"; do
      roots+=(--src "$tree" --boot "$tree-boot")
    done
    "$checker" "$(ghc --print-libdir)" "${xflags[@]}" --name "$name" --includes "$work/includes" \
      "${roots[@]}" > "$work/check-$name.log" 2>&1 &
    pids+=($!)
  done
done
# The fuzz inputs' trees, beside them: a process per configuration that
# checks each input as a corpus of its own, with the fixture's tree unless
# the input is GObject itself (unless their preprocessing failed).
fuzz_pids=()
if ((!fuzz_failed)) && ((${#fuzz_names[@]})); then
  for o in 1 0; do
    for b in 1 0; do
      args=()
      for t in "${fuzz_names[@]}"; do
        args+=(--name "$t" --includes "$work/fuzz/$t/includes")
        inputs=("$t")
        [[ -d $work/fuzz/$t/GObject ]] || inputs+=(gobject-fixture)
        for i in "${inputs[@]}"; do
          for tree in "$work/pp/fuzz/o$o/any" "$work/pp/fuzz/o$o/b$b"; do
            mkdir -p "$tree/$i" "$tree-boot/$i"
            args+=(--src "$tree/$i" --boot "$tree-boot/$i")
          done
        done
      done
      "$checker" "$(ghc --print-libdir)" "${xflags[@]}" "${args[@]}" > "$work/fuzz-check-o$o-b$b.log" 2>&1 &
      fuzz_pids+=($!)
    done
  done
fi
for pid in "${pids[@]}"; do
  if ! wait "$pid"; then failed=1; fi
done
# The first configuration's table of sets (what was checked per set), then
# every configuration's findings and totals.
grep '^set ' "$work/check-${configs[0]}.log"
for name in "${configs[@]}"; do
  grep -v '^set ' "$work/check-$name.log" | head -100
done

# The fuzz inputs: what was written of each (or why nothing was), the files
# that failed to parse and the findings per configuration, then each
# finding or parser message once. A configuration's output is cut into the
# inputs' parts at the line that begins each ("NAME: N files parsed, ...").
echo
echo "Module trees of the fuzz inputs (input, namespace, files written):"
sed 's/^/    /' "$work/fuzz.log"
if ((fuzz_failed)); then
  echo "FAILED: the C preprocessor on the fuzz inputs' trees"
  head -40 "$work/fuzz-cpp.log"
  failed=1
fi
fuzz_check_failed=0
for pid in "${fuzz_pids[@]}"; do
  if ! wait "$pid"; then fuzz_check_failed=1; fi
done
for t in "${fuzz_names[@]}"; do mkdir -p "$work/fuzz-check/$t"; done
for o in 1 0; do
  for b in 1 0; do
    log="$work/fuzz-check-o$o-b$b.log"
    [[ -f $log ]] || continue
    awk -v dir="$work/fuzz-check" -v config="o$o-b$b" '
      /^[^ ]+: [0-9]+ files parsed, [0-9]+ failed$/ { name = substr($1, 1, length($1) - 1) }
      name == "" { print; next }
      { print > (dir "/" name "/" config ".log") }' "$log" | head -20
  done
done
if ((fuzz_check_failed)); then
  echo "FAILED: the check of the fuzz inputs' trees"
  failed=1
fi
for t in "${fuzz_names[@]}"; do
  declare -A results=()
  for o in 1 0; do
    for b in 1 0; do
      log="$work/fuzz-check/$t/o$o-b$b.log"
      unparsed=$(sed -n 's/.* files parsed, \([0-9]*\) failed$/\1/p' "$log" 2>/dev/null)
      found=$(sed -n 's/.*; \([0-9]*\) findings$/\1/p' "$log" 2>/dev/null)
      results["overloading=$o,base=$b"]="${unparsed:-?} unparsed, ${found:-no} findings"
    done
  done
  if [[ $(printf '%s\n' "${results[@]}" | sort -u | wc -l) == 1 ]]; then
    echo "$t: ${results[overloading=1,base=1]} in every configuration"
  else
    for c in "${!results[@]}"; do echo "$t: $c: ${results[$c]}"; done | sort
  fi
  unset results
  cat "$work/fuzz-check/$t"/o*.log 2>/dev/null |
    grep -v '^set \|: [0-9]* files parsed, [0-9]* failed$\|: [0-9]* sets checked: ' | awk '!seen[$0]++' | head -100
done

# GHC's type check, of the installed namespaces and the fuzz inputs'
# trees, half as many checks at once as there are processors, the
# processors shared among the checks that run. Every namespace is checked
# unless CORVANE_TYPE_CHECK names some (each is checked with those it
# includes): the whole installed set takes about two minutes of the run.
selection=${CORVANE_TYPE_CHECK:-all}
# The overloading guard on and off, and with it on, the newer import block.
typecheck_args=(--scratch "$work/typecheck" --jobs $((jobs > 1 ? jobs / 2 : 1)) --cores "$jobs"
                --configurations on,off,on-newer --corpus installed --includes "$work/includes")
for ns in "${namespaces[@]}"; do
  if [[ -d $work/gen/$ns ]]; then typecheck_args+=(--tree "$work/gen/$ns"); fi
done
if [[ $selection != all ]]; then
  # shellcheck disable=SC2206
  typecheck_args+=(--check $selection)
fi
if ((!fuzz_failed)); then
  for t in "${fuzz_names[@]}"; do
    typecheck_args+=(--corpus "fuzz-$t" --includes "$work/fuzz/$t/includes")
    for d in "$work/fuzz/$t"/*/; do typecheck_args+=(--tree "${d%/}"); done
    [[ -d $work/fuzz/$t/GObject ]] || typecheck_args+=(--tree "$work/fuzz/gobject-fixture/GObject")
  done
fi
echo
echo "GHC's type check against the stand-in of the run-time library (namespaces: $selection):"
if ! "$typecheck" "${typecheck_args[@]}" > "$work/typecheck.log" 2>&1; then
  head -400 "$work/typecheck.log"
  echo "FAILED: GHC's type check"
  failed=1
else
  cat "$work/typecheck.log"
fi
finish "every namespace generated, and every set parsed, resolved and type-checked in every configuration"
