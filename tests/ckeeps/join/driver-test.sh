#!/usr/bin/env bash
# The test of scripts/c-keeps with stand-ins of c-sources and of the
# analyzer, on a list of libraries of its own: a committed reading is taken
# as it is; the others are read in order, each with the readings of the
# libraries it calls as summaries, and named by the version c-sources
# fetched; a second run reads nothing again; one package is read again,
# narrowed to a file and a function, when asked; the packages and their
# order are those of the list of libraries given.
#
# Usage: driver-test.sh C-KEEPS
set -euo pipefail
driver=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

fail() {
  echo "FAIL: $*"
  exit 1
}

# c-sources: every package installed at 1.0, images' lost from the archive
# (1.1 fetched instead).
cat > "$tmp/c-sources" << 'EOF'
#!/usr/bin/env bash
if [[ $1 == --installed ]]; then
  shift
  for p; do echo "$p 1.0"; done
  exit 0
fi
version=1.0
[[ $3 == images ]] && version=1.1
echo "$3 $version /src/$3/build"
EOF
# The analyzer: notes its arguments and writes an empty reading, with its
# facts beside it.
cat > "$tmp/analyzer" << EOF
#!/usr/bin/env bash
echo "\$*" >> "$tmp/analyzer.log"
while ((\$#)); do
  case \$1 in
    --package) package=\$2 ;;
    --version) version=\$2 ;;
    -o) out=\$2 ;;
  esac
  shift 2
done
printf 'c-keeps\t1\npackage\t%s\t%s\n' "\$package" "\$version" > "\$out"
printf 'c-keeps-facts\t2\n' > "\${out%.keeps}.facts"
EOF
chmod +x "$tmp/c-sources" "$tmp/analyzer"
mkdir -p "$tmp/data"
printf 'c-keeps\t1\npackage\ttext\t1.0\n' > "$tmp/data/text_1.0.keeps"
cat > "$tmp/libraries" << 'EOF'
# The test's own libraries: each package with those it is read with.
package base
namespace Base 1.0 base
package images base
package text base
package toolkit base images text
namespace Toolkit 3.0 toolkit
package extra base
EOF

run() { # [OPTION...]
  "$driver" --data "$tmp/data" --out "$tmp/out" --work "$tmp/work" --analyzer "$tmp/analyzer" \
    --c-sources "$tmp/c-sources" --libraries "$tmp/libraries" --jobs 3 "$@"
}

printed=$(run) || fail "the driver failed"
expected="$tmp/out/base_1.0.keeps
$tmp/out/images_1.1.keeps
$tmp/data/text_1.0.keeps
$tmp/out/toolkit_1.0.keeps
$tmp/out/extra_1.0.keeps"
[[ $printed == "$expected" ]] || fail "printed: $printed"
calls="--package base --version 1.0 --compile-commands /src/base/build --jobs 3 -o $tmp/out/base_1.0.part.keeps
--package images --version 1.1 --compile-commands /src/images/build --summaries $tmp/out/base_1.0.keeps --jobs 3 -o $tmp/out/images_1.1.part.keeps
--package toolkit --version 1.0 --compile-commands /src/toolkit/build --summaries $tmp/out/base_1.0.keeps --summaries $tmp/out/images_1.1.keeps --summaries $tmp/data/text_1.0.keeps --jobs 3 -o $tmp/out/toolkit_1.0.part.keeps
--package extra --version 1.0 --compile-commands /src/extra/build --summaries $tmp/out/base_1.0.keeps --jobs 3 -o $tmp/out/extra_1.0.part.keeps"
[[ $(< "$tmp/analyzer.log") == "$calls" ]] || fail "the analyzer ran as: $(< "$tmp/analyzer.log")"
for p in base_1.0 images_1.1 toolkit_1.0 extra_1.0; do
  [[ -f $tmp/out/$p.facts ]] || fail "no facts beside the reading $p"
done
[[ -z $(find "$tmp/out" -name '*.part.*') ]] || fail "parts left: $(find "$tmp/out" -name '*.part.*')"

rm "$tmp/analyzer.log"
[[ $(run) == "$expected" ]] || fail "the second run printed other readings"
[[ ! -e $tmp/analyzer.log ]] || fail "the second run read again: $(< "$tmp/analyzer.log")"

# One package read again, narrowed to a file and a function, with the
# readings before it as summaries: its own name, whatever readings of it
# there are, and only its path printed.
printed=$(run --package toolkit --file gtk/gtkwidget.c --function gtk_widget_show) ||
  fail "the driver failed on one package"
[[ $printed == "$tmp/out/toolkit_1.0.one.keeps" ]] || fail "for one package, printed: $printed"
[[ $(< "$tmp/analyzer.log") == "--package toolkit --version 1.0 --compile-commands /src/toolkit/build --summaries $tmp/out/base_1.0.keeps --summaries $tmp/out/images_1.1.keeps --summaries $tmp/data/text_1.0.keeps --file gtk/gtkwidget.c --function gtk_widget_show --jobs 3 -o $tmp/out/toolkit_1.0.one.keeps" ]] ||
  fail "for one package, the analyzer ran as: $(< "$tmp/analyzer.log")"
[[ $(run) == "$expected" ]] || fail "the narrowed reading stood in for a whole one"
for bad in "--file x.c" "--package nothere"; do
  # shellcheck disable=SC2086
  if run $bad > /dev/null 2>&1; then fail "the driver took $bad"; fi
done

# Without the analyzer, a reading that is missing is a clear error.
rm "$tmp/out/toolkit_1.0.keeps"
if message=$("$driver" --data "$tmp/data" --out "$tmp/out" --work "$tmp/work" \
  --analyzer "$tmp/none" --c-sources "$tmp/c-sources" --libraries "$tmp/libraries" 2>&1 > /dev/null); then
  fail "the driver ran without its analyzer"
fi
[[ $message == "c-keeps: the analyzer $tmp/none is not built"* ]] || fail "its error: $message"

# The packages and their order come from the list of libraries: one of its
# own reads only its packages, in its order; one that reads a package with
# another not listed before it is a clear error.
printf '# two\npackage pango1.0\nnamespace Pango 1.0 pango1.0\nunread Types 1.0 types only\n\npackage gtk+3.0  pango1.0\n' \
  > "$tmp/two"
rm -rf "$tmp/out" "$tmp/analyzer.log"
printed=$(run --data "$tmp/none" --libraries "$tmp/two") || fail "the driver failed on a list of two"
[[ $printed == "$tmp/out/pango1.0_1.0.keeps
$tmp/out/gtk+3.0_1.0.keeps" ]] || fail "with a list of two, printed: $printed"
[[ $(sed -n 2p "$tmp/analyzer.log") == *"--summaries $tmp/out/pango1.0_1.0.keeps --jobs"* ]] ||
  fail "with a list of two, the analyzer ran as: $(< "$tmp/analyzer.log")"
printf 'package gtk+3.0 glib2.0\npackage glib2.0\n' > "$tmp/disordered"
if message=$(run --libraries "$tmp/disordered" 2>&1 > /dev/null); then
  fail "the driver took a package read with one listed after it"
fi
[[ $message == "c-keeps: $tmp/disordered: gtk+3.0 is read with glib2.0, which is not listed before it" ]] ||
  fail "its error: $message"
