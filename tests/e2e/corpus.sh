#!/usr/bin/env bash
# The corpus test, in stages that ctest runs as tests of their own
# (tests/CMakeLists.txt), so that they spread over the processors, each
# stage of a namespace after the stages it needs, and a failure names its
# namespace and stage. They share a work folder (WORK): the generated trees
# go into WORK/gen/NS, their preprocessed copies into WORK/pp/NS.
#
# For every namespace and version installed under the GIR directory (each
# by its key: the namespace's name, or NAME-VERSION for a newer version of
# a namespace installed in several, as Gtk 4.0 beside Gtk 3.0; see
# `namespaces`): `generate` runs `corvane generate` and prints the modules
# written, the items generated (top-level type signatures and
# data/newtype declarations) and the error comments by kind; `cimports`
# compares every foreign import with the C declarations of the
# namespace's installed headers, and every size and offset its modules use
# for a structure or union with the layout the C compiler gives it
# (tests/cimports/; the trees of the namespaces it includes give the sizes
# of their types); `preprocess` puts every written module through GHC's C
# preprocessor in each configuration (the overloading guard on and off,
# times the two import blocks), as a package build runs it, with the
# macros header Cabal writes (tests/preprocess/), and every module must
# come out of it unchanged but for its directive lines and the branches
# they drop. Then, per configuration, `resolve` parses every file of every
# namespace with GHC's own parser and checks every namespace set (a
# namespace and every namespace it includes) as GHC's renamer would see it
# (tests/haskell/CorpusCheck.hs). Last, `type-check`: GHC itself
# type-checks every namespace (tests/haskell/TypeCheckCorpus.cpp) against
# its dependencies' modules and the stand-in of the run-time library
# (tests/haskell/runtime/), preprocessed as a package build does, with the
# overloading guard on and off, and with the guard on the namespace's user
# view: what a user's labels need of each object and interface type
# (tests/UserView.h).
#
# The module trees that the generation fuzz target makes of its seeds and
# of the inputs it once failed on (fuzz/seeds/generation,
# tests/fixtures/fuzz/generation; written by FUZZ_TREES, each with the
# GObject fixture it builds on) go through the same stages, each input a
# corpus of its own (with the fixture's tree, written once):
# `fuzz-preprocess` writes and preprocesses them, `fuzz-resolve` parses and
# checks them in every configuration, `fuzz-type-check` type-checks them.
#
# `ckeeps` joins the generated trees of the namespaces whose C libraries'
# sources were read with those readings (tests/ckeeps/join/): the driver
# (scripts/c-keeps, with the options given) gives the readings of the
# installed versions, the committed ones where they exist, and every
# argument a wrapper lends that C keeps must be decided. `doc-facts` checks
# the table of C facts against the docs of the namespaces
# (tests/load/DocFactsCheck.cpp).
#
# The GIR directory is what is installed, for the stages and for every
# program they run that reads GIR files (corvane, the join, the check of
# the docs): each is given it as its GIR search path
# (CORVANE_GIR_SEARCH_PATH), so that none reads another directory's copy
# of a namespace first. What the set-up installs is another matter: the
# Debian packages scripts/install-deps names, and those they depend on
# (`setup`). A machine may hold more (Debian ships a library's GIR file in
# its -dev package): the list of libraries (lib/load/cfacts/libraries) and
# the table of C facts speak for the set-up, not for the machine, so a
# namespace the set-up does not install is not read by `ckeeps` nor by
# `doc-facts`, each saying so in a line of its own ("not read: ..."), and
# fails nothing; one the set-up installs is read, and fails `ckeeps` when
# the list neither reads it nor says why it is not read. So with `cimports`
# (what C's headers need besides the GIR's, tests/cimports/headers, speaks
# for the set-up): such a namespace's findings fail nothing, counted in a
# line. The generator's own output is another matter: every namespace the
# machine holds must generate, preprocess, resolve and type-check.
#
# Usage: corpus.sh namespaces GIR_DIR
#        corpus.sh groups GIR_DIR
#        corpus.sh closure GIR_DIR KEY
#        corpus.sh generate WORK GIR_DIR CORVANE KEY
#        corpus.sh cimports WORK GIR_DIR CIMPORT_CHECK KEY
#        corpus.sh preprocess WORK CPP_COMPARE JOBS KEY
#        corpus.sh resolve WORK GIR_DIR CORPUS_CHECK OVERLOADING BASE
#        corpus.sh type-check WORK GIR_DIR TYPE_CHECK JOBS [OPTION...]
#        corpus.sh fuzz-preprocess WORK FUZZ_TREES CPP_COMPARE JOBS
#        corpus.sh fuzz-resolve WORK CORPUS_CHECK
#        corpus.sh fuzz-type-check WORK TYPE_CHECK JOBS
#        corpus.sh ckeeps WORK GIR_DIR JOIN DRIVER [DRIVER OPTION...]
#        corpus.sh doc-facts GIR_DIR DOC_FACTS_CHECK
#        corpus.sh setup GIR_DIR
#
# `namespaces` prints a line per installed namespace and version: its key,
# its version and the keys of the namespaces its GIR file includes;
# `groups` the keys in groups of which none holds two versions of a name;
# `closure` the keys a namespace includes, transitively, and its own;
# `setup` the keys of those the set-up installs. JOBS is the most
# processes a stage runs at once (never more than the processors it may
# use). The OPTIONs of `type-check` go to the type-check program as they
# are (a configuration of its own, say). A stage exits non-zero when anything it checks fails: a generation
# that exits non-zero or reports an error (warnings are allowed), a
# disagreement with C but the listed known faults
# (tests/cimports/known-faults), a line the preprocessor changed, a file
# that fails to parse or a finding of the check of the modules, an error
# of GHC's type check.
#
# The type check goes through every namespace, or only through those
# CORVANE_TYPE_CHECK names (separated by blanks; each with the namespaces
# it includes; "all" is every one). With "all", CORVANE_TYPE_CHECK_LEAVE_OUT
# may name namespaces (their keys) left out, with those that include them.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)

# The extensions a generated package enables for all its modules (the
# package defaults of the generator).
mapfile -t extensions < "$here/../haskell/package-extensions"
xflags=("${extensions[@]/#/-X}")

# The locale of the checker (a program GHC built, which reads and writes
# in the locale's encoding): C.UTF-8, which every Debian system has; a
# machine may have none set. The programs of the other stages run GHC in
# it themselves.
ghc_locale=C.UTF-8

# The processes a stage may run at once: JOBS, but no more than the
# processors this process may use.
pool() {
  local cores
  cores=$(nproc)
  echo $(($1 < cores ? $1 : cores))
}

# Prints "KEY VERSION INCLUDES..." for every installed namespace and
# version, sorted by key. A namespace installed in one version has its name
# as its key; one installed in several keeps its name for its oldest
# version, and each newer one is NAME-VERSION (Gtk 3.0 is "Gtk", Gtk 4.0
# "Gtk-4.0"): the key names its tests, its folders and its package in the
# type check. INCLUDES are the keys of the namespaces its GIR file
# includes (NAME-VERSION for a version not installed). Names hold no '-';
# versions follow the last one.
namespaces() { # GIR_DIR
  local stems files=() stem
  if [[ ! -d $1 || ! -r $1 || ! -x $1 ]]; then
    echo "FAILED: $1 is no folder whose GIR files can be listed" >&2
    return 1
  fi
  stems=$(cd "$1" && for f in *.gir; do
    if [[ -f $f && -r $f ]]; then echo "${f%.gir}"; fi
  done | sort -t- -k1,1 -k2,2V)
  [[ -n $stems ]] || return 0
  while read -r stem; do files+=("$1/$stem.gir"); done <<< "$stems"
  awk -v stems="$stems" '
    BEGIN {
      count = split(stems, s, "\n")
      for (i = 1; i <= count; ++i) {
        n = s[i]; v = n; sub(/-[^-]*$/, "", n); sub(/^.*-/, "", v)
        key[n, v] = (n in seen) ? n "-" v : n; seen[n] = 1
      }
    }
    FNR == 1 {
      if (line != "") print line
      n = FILENAME; sub(/^.*\//, "", n); sub(/\.gir$/, "", n)
      v = n; sub(/-[^-]*$/, "", n); sub(/^.*-/, "", v); line = key[n, v] " " v " "
    }
    /<include name="/ {
      i = $0; sub(/.*<include name="/, "", i); sub(/".*/, "", i)
      iv = ""
      if ($0 ~ /version="/) { iv = $0; sub(/.*version="/, "", iv); sub(/".*/, "", iv) }
      line = line (((i, iv) in key) ? key[i, iv] : (iv == "" ? i : i "-" iv)) " "
    }
    /<namespace / { nextfile }
    END { if (line != "") print line }' "${files[@]}" | sort
}

# The GIR files of GIR_DIR that `namespaces` leaves out because they
# cannot be read (a link to a file that is gone, a file without the right
# to read it), a line each: what is not read is named, never passed over
# in silence.
unreadable() { # GIR_DIR
  local f
  for f in "$1"/*.gir; do
    if [[ -L $f && ! -e $f ]]; then
      echo "not read: $f, a link to $(readlink -- "$f"), which does not exist"
    elif [[ -e $f && (! -f $f || ! -r $f) ]]; then
      echo "not read: $f, which cannot be read"
    fi
  done
}

# The namespace's name of a key ("Gtk" of "Gtk-4.0").
name_of() { echo "${1%%-*}"; }

# The installed namespaces in groups of which none holds two versions of
# one name, a line per group: its keys. Libgirepository loads one version
# of a namespace in a process, and GHC's renamer sees one module of a
# name, so what loads or resolves many namespaces at once goes group by
# group. A namespace goes, with every namespace it includes, into the
# first group where none of those meets another version of its name; a
# namespace another one brought into a group is not placed again.
groups() { # GIR_DIR
  namespaces "$1" | awk '
    { k = $1; inc[k] = ""; for (i = 3; i <= NF; ++i) inc[k] = inc[k] " " $i; keys[++count] = k }
    function nameOf(k) { sub(/-.*/, "", k); return k }
    function gather(k,    n, parts, i) {
      if (k in want) return
      want[k] = 1
      n = split(inc[k], parts, " ")
      for (i = 1; i <= n; ++i) if (parts[i] in inc) gather(parts[i])
    }
    END {
      for (c = 1; c <= count; ++c) {
        k = keys[c]
        if (k in placed) continue
        delete want
        gather(k)
        for (g = 1; ; ++g) {
          fits = 1
          for (w in want) if ((g, nameOf(w)) in holder && holder[g, nameOf(w)] != w) fits = 0
          if (fits) break
        }
        if (g > groupCount) groupCount = g
        for (w in want) {
          holder[g, nameOf(w)] = w
          if (!(w in placed)) { placed[w] = g; members[g] = members[g] " " w }
        }
      }
      for (g = 1; g <= groupCount; ++g) { m = members[g]; sub(/^ /, "", m); print m }
    }' | while read -r line; do tr ' ' '\n' <<< "$line" | sort | paste -sd' '; done
}

# What each namespace includes, as its GIR file says (a line each: the
# namespace, then those it includes): the sets the checks go through are
# a namespace and everything it includes, transitively.
includes() { # GIR_DIR
  namespaces "$1" | cut -d' ' -f1,3-
}

# The keys of a namespace and of every namespace it includes,
# transitively, of those installed.
closure() { # GIR_DIR KEY
  includes "$1" | awk -v root="$2" '
    { for (i = 2; i <= NF; ++i) inc[$1] = inc[$1] " " $i; known[$1] = 1 }
    END {
      todo[1] = root; n = 1
      while (n > 0) {
        k = todo[n--]
        if (k in seen || !(k in known)) continue
        seen[k] = 1; print k
        m = split(inc[k], parts, " ")
        for (i = 1; i <= m; ++i) todo[++n] = parts[i]
      }
    }' | sort
}

version_of() { # GIR_DIR KEY
  namespaces "$1" | awk -v key="$2" '$1 == key { print $2 }'
}

# The Debian packages the set-up brings, a line each: those
# scripts/install-deps names and, as installed here, every package they
# depend on (Depends and Pre-Depends), through each installed alternative
# and each installed package that provides a virtual one. Fails when
# either list cannot be had, or the set-up brings nothing installed.
setup_packages() {
  local named installed
  named=$("$here/../../scripts/install-deps" --list) || return 1
  installed=$(dpkg-query -W -f='${db:Status-Abbrev}\t${Package}\t${Provides}\t${Pre-Depends}, ${Depends}\n') ||
    return 1
  awk -F'\t' -v named="$(paste -sd' ' <<< "$named")" '
    function bare(d) { sub(/^ +/, "", d); sub(/[ (:].*/, "", d); return d }
    $1 ~ /^ii/ {
      installed[$2] = 1; deps[$2] = $4
      n = split($3, p, ",")
      for (i = 1; i <= n; ++i) if ((v = bare(p[i])) != "") providers[v] = providers[v] " " $2
    }
    END {
      n = split(named, todo, " ")
      while (n > 0) {
        name = todo[n--]
        if (name in seen) continue
        seen[name] = 1
        if (name in installed) {
          print name
          m = split(deps[name], d, /[,|]/)
          for (i = 1; i <= m; ++i) if ((x = bare(d[i])) != "") todo[++n] = x
        }
        m = split(providers[name], q, " ")
        for (i = 1; i <= m; ++i) todo[++n] = q[i]
      }
    }' <<< "$installed" | sort | grep .
}

# The keys of GIR_DIR's namespaces that the set-up installs: those whose
# GIR file (followed through links) belongs to a package it brings.
setup() { # GIR_DIR
  local girdir=$1 packages keys files owners
  if ! packages=$(setup_packages); then
    echo "FAILED: the packages the set-up brings (scripts/install-deps --list and dpkg-query)" >&2
    return 1
  fi
  unreadable "$girdir" >&2
  if ! keys=$(namespaces "$girdir"); then
    echo "FAILED: the namespaces of $girdir (corpus.sh namespaces)" >&2
    return 1
  fi
  keys=$(cut -d' ' -f1,2 <<< "$keys")
  files=$(paste <(cut -d' ' -f1 <<< "$keys") <(
    awk -v dir="$girdir" '{ n = $1; sub(/-.*/, "", n); print dir "/" n "-" $2 ".gir" }' <<< "$keys" |
      xargs -r -d '\n' realpath -m --))
  # dpkg-query fails when one of the files belongs to no package.
  owners=$(cut -f2 <<< "$files" | xargs -r -d '\n' dpkg-query -S 2> /dev/null || true)
  awk -F'\t' '
    FILENAME == ARGV[1] { brought[$1] = 1; next }
    FILENAME == ARGV[2] {
      at = index($0, ": /"); if (at == 0) next
      n = split(substr($0, 1, at - 1), owner, ", ")
      for (i = 1; i <= n; ++i) { sub(/:.*/, "", owner[i]); if (owner[i] in brought) ours[substr($0, at + 2)] = 1 }
      next
    }
    $2 in ours { print $1 }' <(echo "$packages") <(echo "$owners") <(echo "$files")
}

# Whether the set-up does not install the namespace KEY of GIR_DIR, as far
# as can be told: a namespace is taken for the set-up's when what it
# installs cannot be had.
not_setup() { # GIR_DIR KEY
  local keys
  keys=$(setup "$1" 2> /dev/null) && ! grep -qxF -- "$2" <<< "$keys"
}

# The groups of GIR_DIR (`groups`) with only the namespaces the set-up
# installs, a line each; each namespace it does not install gets a line of
# its own on the standard error, which the stage shows.
setup_groups() { # GIR_DIR
  local keys
  keys=$(setup "$1") || return 1
  if [[ -z $keys ]]; then
    echo "FAILED: the set-up installs no namespace of $1" >&2
    return 1
  fi
  namespaces "$1" | awk 'NR == FNR { ours[$1] = 1; next }
    !($1 in ours) {
      n = $1; sub(/-.*/, "", n)
      printf "not read: %s %s, installed here but not by the set-up (no package scripts/install-deps names brings it)\n", n, $2 > "/dev/stderr"
    }' <(echo "$keys") -
  groups "$1" | awk 'NR == FNR { ours[$1] = 1; next }
    { line = ""; for (i = 1; i <= NF; ++i) if ($i in ours) line = line " " $i; if (line != "") print substr(line, 2) }' \
    <(echo "$keys") -
}

count() { grep -rhE "$1" --include='*.hs' "$2" 2>/dev/null | wc -l; }

generate() { # WORK GIR_DIR CORVANE KEY
  local work=$1 girdir=$2 corvane=$3 ns=$4 name ver out
  ver=$(version_of "$girdir" "$ns")
  name=$(name_of "$ns")
  out=$work/gen/$ns
  rm -rf "$out" "$work/pp/$ns"
  mkdir -p "$work/gen"
  printf '%-16s %-6s %8s %8s %8s %8s %8s\n' namespace ver modules items notimpl badintro missing
  if ! CORVANE_GIR_SEARCH_PATH=$girdir "$corvane" generate "$name" "$ver" -o "$out" > "$work/gen/$ns.out" 2> "$work/gen/$ns.err" ||
     grep -q 'ERROR' "$work/gen/$ns.err"; then
    echo "FAILED: corvane generate $name $ver"
    sed 's/^/    /' "$work/gen/$ns.err" | head -20
    # The command generates every namespace a machine holds, or refuses it
    # in one line; so does this stage, whatever package brought it.
    if not_setup "$girdir" "$ns"; then
      echo "($name $ver is installed here but not by the set-up: its generation must pass all the same)"
    fi
    return 1
  fi
  printf '%-16s %-6s %8d %8d %8d %8d %8d\n' "$ns" "$ver" "$(find "$out" -name '*.hs' | wc -l)" \
    "$(count '^([a-z_][A-Za-z0-9_'"'"']* ::|data |newtype )' "$out")" \
    "$(count '^ *-- Not implemented: ' "$out")" "$(count '^ *-- Bad introspection data: ' "$out")" \
    "$(count '^ *-- Missing info: ' "$out")"
}

# Every foreign import of the namespace against the C declarations of its
# headers, and its layouts against C's. Prints the imports checked
# (functions, callback types), imports no header declares (signal
# handlers, the run-time library's symbols), C declarations `f()` whose
# results alone were compared, signedness differences (counted only) and
# disagreements (of imports and layouts); then the structures and unions
# found in C, the field accessors and the sizes compared with C (or, for
# another namespace's type, with its own module); then what the layout
# check could not compare, and every disagreement.
cimports() { # WORK GIR_DIR CIMPORT_CHECK KEY
  local work=$1 girdir=$2 check=$3 ns=$4 ver log status=0 n trees findings
  ver=$(version_of "$girdir" "$ns")
  log=$work/cimports/$ns.log
  # The trees the sizes of other namespaces' types come from: those of
  # the namespaces it includes, so that Gtk 4 meets Gdk 4's types, never
  # Gdk 3's of the same module names.
  trees=$work/cimports/trees-$ns
  rm -rf "$trees"
  mkdir -p "$trees"
  for n in $(closure "$girdir" "$ns"); do ln -s "$work/gen/$n" "$trees/$n"; done
  "$check" --gir "$girdir/$(name_of "$ns")-$ver.gir" --tree "$work/gen/$ns" --trees "$trees" \
    --headers "$here/../cimports/headers" --known "$here/../cimports/known-faults" > "$log" 2>&1 ||
    status=1
  printf '%-16s %8s %8s %8s %8s %8s %8s %8s %8s %8s %8s %8s\n' namespace imports function callback \
    signal runtime noproto signed disagree types fields sizes
  awk -F'\t' '$1 == "summary" {
      printf "%-16s %8d %8d %8d %8d %8d %8d %8d %8d %8d %8d %8d\n", $2, $3, $4, $5, $6, $7, $8, $9, $10, $11, $12, $13
    }' "$log"
  awk -F'\t' '$1 == "unchecked" { n[$2]++ } END { for (k in n) printf "%s: %d layouts not compared\n", k, n[k] }' \
    "$log" | sort
  findings=$(grep -v '^summary\|^signedness\|^unchecked\|^note.*no foreign imports and no layouts$' "$log")
  # What C's headers need besides the GIR's (tests/cimports/headers) and
  # the faults of theirs known are kept for what the set-up installs.
  if ((status)) && not_setup "$girdir" "$ns"; then
    echo "not held to its headers: $(name_of "$ns") $ver, installed here but not by the set-up" \
      "(no package scripts/install-deps names brings it): its $(grep -c . <<< "$findings") findings fail nothing ($log)"
    return 0
  fi
  [[ -z $findings ]] || head -400 <<< "$findings"
  if ((status)); then
    echo "FAILED: the foreign imports and layouts of $ns against the C headers"
  fi
  return "$status"
}

# Preprocess as a package build does, once per configuration: the
# overloading guard on and off, and MIN_VERSION_base true and false, which
# picks one of the two import blocks (the newer imports every module a
# module's imports reach, the older only those it uses, so a missing import
# cannot hide there). Each configuration is a macros header as Cabal writes
# it, with the versions that make it. -hide-all-packages keeps GHC from
# defining MIN_VERSION_base itself. A file that does not mention
# MIN_VERSION_base (every boot file) comes out the same either way, so it
# is preprocessed once per guard setting. The files go into trees of hard
# links, module files and boot files apart (GHC names the output of X.hs
# and X.hs-boot alike): PP/o<guard>/{any,b1,b0}[-boot]/NS/..., and every
# tree's files into batches named by their settings, which one pool of
# processes works off.
trees() { # GENERATED PP BATCHES NAME...: the trees of the named folders of GENERATED
  local generated=$1 pp=$2 batches=$3 o b suffix
  shift 3
  mkdir -p "$pp" "$batches"
  (cd "$generated" && find "$@" -name '*.hs' -o -name '*.hs-boot') | sort > "$pp/written"
  (cd "$generated" && xargs -r grep -l 'MIN_VERSION_base' < "$pp/written") > "$pp/versioned"
  comm -23 "$pp/written" "$pp/versioned" > "$pp/unversioned"
  for o in 1 0; do
    for suffix in .hs .hs-boot; do
      tree "$generated" "$pp/unversioned" "$suffix" "$pp/o$o/any${suffix#.hs}" \
        "$batches/$o-0-any${suffix#.hs}-"
      for b in 1 0; do
        tree "$generated" "$pp/versioned" "$suffix" "$pp/o$o/b$b${suffix#.hs}" \
          "$batches/$o-$b-b$b${suffix#.hs}-"
      done
    done
  done
}
tree() { # GENERATED LIST SUFFIX TREE BATCH: links of the listed files with that suffix, batched
  mkdir -p "$4"
  grep -- "${3//./\\.}\$" "$2" | (cd "$1" && xargs -r cp -l --parents -t "$4")
  find "$4" -name "*$3" | split -l 200 - "$5"
}
# The macros headers of the four configurations, below PP.
headers() { # CPP_COMPARE PP
  local o b
  for o in 1 0; do
    for b in 1 0; do
      "$1" header "$o" "$b" > "$2/macros-$o-$b.h"
    done
  done
}
# A batch goes through `cpp-compare preprocess`: GHC's own preprocessor
# command, run once over the batch, each file's output cut out as `ghc -E`
# would have written it (files whose output could differ go through
# `ghc -E`, and so does the whole batch when that run fails).
preprocess_batch() { # CPP_COMPARE PP BATCH: its files, with the settings its name gives
  local o b
  IFS=- read -r o b _ <<< "${3##*/}"
  # shellcheck disable=SC2086
  "$1" preprocess "$3" ghc -E -hide-all-packages $GHC_E_FLAGS -optP-include "-optP$2/macros-$o-$b.h"
}
export -f preprocess_batch
export GHC_E_FLAGS="${xflags[*]}"
# Preprocesses the batches below PP/batches, JOBS at once; then compares
# every module before and after, in every configuration, and prints the
# lines changed per namespace (none is allowed) and every changed line.
preprocess_trees() { # CPP_COMPARE JOBS PP
  local compare=$1 jobs=$2 pp=$3 status=0 dirs
  headers "$compare" "$pp"
  if ! find "$pp/batches" -type f | sort |
       xargs -r -n 1 -P "$(pool "$jobs")" bash -c 'preprocess_batch "$0" "$1" "$2"' "$compare" "$pp" \
         > "$pp/cpp.log" 2>&1; then
    echo "FAILED: the C preprocessor"
    head -40 "$pp/cpp.log"
    return 1
  fi
  mapfile -t dirs < <(find "$pp" -mindepth 2 -maxdepth 2 -type d -path "$pp/o*" | sort)
  echo "What the C preprocessor changed:"
  "$compare" "${dirs[@]}" > "$pp/compared" 2>&1 || status=1
  awk '/^[^ ]+: [0-9]+ files, [0-9]+ lines changed$/ { printf "%-24s %8d files %6d lines changed\n", $1, $2, $4; next }
       / files compared with their preprocessed text, / { next }
       { print }' "$pp/compared" | head -140
  if ((status)); then
    echo "FAILED: the C preprocessor changed lines of modules"
  fi
  return "$status"
}

preprocess() { # WORK CPP_COMPARE JOBS NS
  local work=$1 pp=$1/pp/$4
  rm -rf "$pp"
  trees "$work/gen" "$pp" "$pp/batches" "$4"
  preprocess_trees "$2" "$3" "$pp"
}

# Parses and checks one configuration of every namespace, each set (a
# namespace and every namespace it includes) as GHC's renamer sees it:
# prints what was checked per set, then the findings and totals. The
# renamer sees one module of a name, so the namespaces go group by group
# (`groups`: no two versions of a name in one), each group a corpus of
# the checker's with the namespaces its members include; the first keeps
# the configuration's name, a later one adds its number ("group=2").
resolve() { # WORK GIR_DIR CORPUS_CHECK OVERLOADING BASE
  local work=$1 girdir=$2 checker=$3 o=$4 b=$5 name args=() ns tree status=0 g=0 members file
  mkdir -p "$work/resolve"
  includes "$girdir" > "$work/resolve/all-$o-$b"
  while read -r members; do
    g=$((g + 1))
    name="overloading=$o,base=$b"
    file=$work/resolve/includes-$o-$b
    if ((g > 1)); then name+=",group=$g"; file+="-$g"; fi
    # shellcheck disable=SC2086
    for ns in $members; do closure "$girdir" "$ns"; done | sort -u |
      awk 'NR == FNR { want[$1] = 1; next } $1 in want' - "$work/resolve/all-$o-$b" > "$file"
    args+=(--name "$name" --includes "$file")
    while read -r ns _; do
      if [[ ! -d $work/pp/$ns/o$o ]]; then
        echo "FAILED: $ns was not preprocessed"
        return 1
      fi
      for tree in "$work/pp/$ns/o$o/any" "$work/pp/$ns/o$o/b$b"; do
        args+=(--src "$tree" --boot "$tree-boot")
      done
    done < "$file"
  done < <(groups "$girdir")
  LC_ALL=$ghc_locale "$checker" "$(ghc --print-libdir)" "${xflags[@]}" "${args[@]}" \
    > "$work/resolve/$o-$b.log" 2>&1 ||
    status=1
  grep '^set ' "$work/resolve/$o-$b.log"
  grep -v '^set ' "$work/resolve/$o-$b.log" | head -100
  return "$status"
}

# GHC's type check of the installed namespaces, JOBS checks at once, the
# processors shared among the checks that run. Every namespace is checked
# unless CORVANE_TYPE_CHECK names some (each is checked with those it
# includes).
type_check() { # WORK GIR_DIR TYPE_CHECK JOBS [OPTION...]
  local work=$1 girdir=$2 typecheck=$3 jobs cores ns args dir selection=${CORVANE_TYPE_CHECK:-all}
  cores=$(pool "$4")
  shift 4
  # A folder of its own per set of options, so that runs with different
  # ones may go at once.
  dir=$work/typecheck/installed
  if (($#)); then dir+=$(printf '%s' "$@" | tr -c 'A-Za-z0-9' _); fi
  jobs=$((cores > 1 ? cores / 2 : 1))
  rm -rf "$dir"
  mkdir -p "$dir"
  includes "$girdir" > "$dir/includes"
  args=(--scratch "$dir/scratch" --jobs "$jobs" --cores "$cores" "$@"
        --corpus installed --includes "$dir/includes")
  while read -r ns _; do
    args+=(--tree "$work/gen/$ns")
  done < "$dir/includes"
  if [[ $selection == all && -n ${CORVANE_TYPE_CHECK_LEAVE_OUT:-} ]]; then
    # Every namespace but those left out and those that include them.
    selection=$(while read -r ns _; do
      closure "$girdir" "$ns" | grep -qxF -f <(tr ' ' '\n' <<< "$CORVANE_TYPE_CHECK_LEAVE_OUT") ||
        printf '%s ' "$ns"
    done < "$dir/includes")
    selection=${selection% }
    echo "Left out of the type check: $CORVANE_TYPE_CHECK_LEAVE_OUT"
  fi
  if [[ $selection != all ]]; then
    # shellcheck disable=SC2206
    args+=(--check $selection)
  fi
  echo "GHC's type check against the stand-in of the run-time library (namespaces: $selection):"
  run_type_check "$typecheck" "${args[@]}"
}
run_type_check() { # TYPE_CHECK ARGS...
  local log
  log=$(mktemp)
  if ! "$@" > "$log" 2>&1; then
    head -400 "$log"
    rm -f "$log"
    echo "FAILED: GHC's type check"
    return 1
  fi
  cat "$log"
  rm -f "$log"
}

# The fuzz inputs' module trees, written as the fuzz target generates
# them, each in a folder of its own with the file of what its namespaces
# include, and the GObject fixture's tree that they build on; then
# preprocessed and compared as the corpus's are.
fuzz_names() { # WORK: the inputs whose trees were written
  find "$1/fuzz" -mindepth 2 -maxdepth 2 -name includes -printf '%h\n' 2>/dev/null |
    xargs -r -n 1 basename | sort
}
fuzz_preprocess() { # WORK FUZZ_TREES CPP_COMPARE JOBS
  local work=$1 inputs
  rm -rf "$work/fuzz" "$work/pp-fuzz"
  inputs=("$here"/../fixtures/fuzz/generation/*.gir "$here"/../../fuzz/seeds/generation/*.gir)
  echo "Module trees of the fuzz inputs (input, namespace, files written):"
  if ! "$2" "$work/fuzz" "${inputs[@]}" > "$work/fuzz.log" 2>&1; then
    sed 's/^/    /' "$work/fuzz.log" | head -20
    echo "FAILED: the module trees of the fuzz inputs"
    return 1
  fi
  sed 's/^/    /' "$work/fuzz.log"
  trees "$work/fuzz" "$work/pp-fuzz" "$work/pp-fuzz/batches" .
  preprocess_trees "$3" "$4" "$work/pp-fuzz"
}

# The fuzz inputs' trees in every configuration, a process per
# configuration that checks each input as a corpus of its own, with the
# fixture's tree unless the input is GObject itself: what was written of
# each, the files that failed to parse and the findings per configuration,
# then each finding or parser message once. A configuration's output is
# cut into the inputs' parts at the line that begins each ("NAME: N files
# parsed, ...").
fuzz_resolve() { # WORK CORPUS_CHECK
  local work=$1 checker=$2 o b t i tree args inputs names pids=() failed=0 log c
  mapfile -t names < <(fuzz_names "$work")
  rm -rf "$work/fuzz-check"
  mkdir -p "$work/fuzz-check"
  for o in 1 0; do
    for b in 1 0; do
      args=()
      for t in "${names[@]}"; do
        args+=(--name "$t" --includes "$work/fuzz/$t/includes")
        inputs=("$t")
        [[ -d $work/fuzz/$t/GObject ]] || inputs+=(gobject-fixture)
        for i in "${inputs[@]}"; do
          for tree in "$work/pp-fuzz/o$o/any" "$work/pp-fuzz/o$o/b$b"; do
            mkdir -p "$tree/$i" "$tree-boot/$i"
            args+=(--src "$tree/$i" --boot "$tree-boot/$i")
          done
        done
      done
      LC_ALL=$ghc_locale "$checker" "$(ghc --print-libdir)" "${xflags[@]}" "${args[@]}" \
        > "$work/fuzz-check-o$o-b$b.log" 2>&1 &
      pids+=($!)
    done
  done
  for c in "${pids[@]}"; do
    if ! wait "$c"; then failed=1; fi
  done
  for t in "${names[@]}"; do mkdir -p "$work/fuzz-check/$t"; done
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
  for t in "${names[@]}"; do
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
  if ((failed)); then
    echo "FAILED: the check of the fuzz inputs' trees"
  fi
  return "$failed"
}

# GHC's type check of the fuzz inputs' trees, each a corpus of its own
# with the GObject fixture.
fuzz_type_check() { # WORK TYPE_CHECK JOBS
  local work=$1 typecheck=$2 jobs cores t d args=()
  cores=$(pool "$3")
  jobs=$((cores > 1 ? cores / 2 : 1))
  rm -rf "$work/typecheck/fuzz"
  # The overloading guard on and off, and with it on, the newer import block.
  args=(--scratch "$work/typecheck/fuzz" --jobs "$jobs" --cores "$cores" --configurations on,off,on-newer)
  while read -r t; do
    args+=(--corpus "fuzz-$t" --includes "$work/fuzz/$t/includes")
    for d in "$work/fuzz/$t"/*/; do args+=(--tree "${d%/}"); done
    [[ -d $work/fuzz/$t/GObject ]] || args+=(--tree "$work/fuzz/gobject-fixture/GObject")
  done < <(fuzz_names "$work")
  echo "GHC's type check of the fuzz inputs' trees against the stand-in of the run-time library:"
  run_type_check "$typecheck" "${args[@]}"
}

# The readings of the C sources, then their join with the generated
# trees of the namespaces the set-up installs: prints the namespaces not
# read, the readings, the counts and each undecided flag (the whole join
# goes to WORK/ckeeps/join.log). The list of libraries the driver is given
# (--libraries) is the join's too.
ckeeps() { # WORK GIR_DIR JOIN DRIVER [DRIVER OPTION...]
  local work=$1 girdir=$2 join=$3 driver=$4 file args=() status=0 ns ver members pairs groups i next
  shift 4
  mkdir -p "$work/ckeeps"
  for ((i = 1; i < $#; ++i)); do
    if [[ ${!i} == --libraries ]]; then
      next=$((i + 1))
      args+=(--libraries "${!next}")
    fi
  done
  groups=$(setup_groups "$girdir" 2> "$work/ckeeps/setup.log") || {
    cat "$work/ckeeps/setup.log"
    return 1
  }
  cat "$work/ckeeps/setup.log"
  if ! "$driver" "$@" > "$work/ckeeps/readings" 2> "$work/ckeeps/driver.log"; then
    echo "FAILED: the readings of the C sources"
    tail -20 "$work/ckeeps/driver.log"
    return 1
  fi
  while read -r file; do args+=(--keeps "$file"); done < "$work/ckeeps/readings"
  # A join a group (libgirepository loads one version of a namespace in a
  # process), the namespaces named and versioned.
  namespaces "$girdir" > "$work/ckeeps/namespaces"
  : > "$work/ckeeps/join.log"
  while read -r members; do
    pairs=()
    for ns in $members; do
      ver=$(awk -v key="$ns" '$1 == key { print $2 }' "$work/ckeeps/namespaces")
      pairs+=("$(name_of "$ns")" "$ver")
    done
    CORVANE_GIR_SEARCH_PATH=$girdir "$join" --trees "$work/gen" "${args[@]}" "${pairs[@]}" \
      >> "$work/ckeeps/join.log" 2>&1 || status=1
  done <<< "$groups"
  grep -v '^decided \|^missed ' "$work/ckeeps/join.log" | head -400
  if ((status)); then
    echo "FAILED: the join of the C sources' readings with the generated wrappers" \
      "(every line above that starts with UNDECIDED or FAULT)"
  fi
  return "$status"
}

# The table of C facts against the docs of the namespaces the set-up
# installs, group by group (`groups`).
doc_facts() { # GIR_DIR DOC_FACTS_CHECK
  local girdir=$1 check=$2 groups members ns args=() versions
  groups=$(setup_groups "$girdir") || return 1
  versions=$(namespaces "$girdir")
  while read -r members; do
    ((${#args[@]} == 0)) || args+=(--)
    for ns in $members; do
      args+=("$(name_of "$ns")" "$(awk -v key="$ns" '$1 == key { print $2 }' <<< "$versions")")
    done
  done <<< "$groups"
  CORVANE_GIR_SEARCH_PATH=$girdir "$check" "${args[@]}"
}

stage=${1:-}
shift || true
case $stage in
  namespaces)
    unreadable "${1:-}" >&2
    namespaces "$@"
    ;;
  groups) groups "$@" ;;
  closure) closure "$@" ;;
  generate) generate "$@" ;;
  cimports) cimports "$@" ;;
  preprocess) preprocess "$@" ;;
  resolve) resolve "$@" ;;
  type-check) type_check "$@" ;;
  fuzz-preprocess) fuzz_preprocess "$@" ;;
  fuzz-resolve) fuzz_resolve "$@" ;;
  fuzz-type-check) fuzz_type_check "$@" ;;
  ckeeps) ckeeps "$@" ;;
  doc-facts) doc_facts "$@" ;;
  setup) setup "$@" ;;
  *)
    sed -n '/^# Usage:/,/^#$/p' "$0" >&2
    exit 2
    ;;
esac
