#!/usr/bin/env bash
# The test of the function-length check (scripts/check-function-length) on a
# source of its own: functions of 81 lines are named, whatever stands in
# them (braces in strings, raw strings, character literals, comments and
# preprocessor lines; lambdas; a constructor's braced member initializers;
# a member function defined in its class), and one of 80 lines, a long
# brace-initialized table and a long class are not.
#
# Usage: check-function-length-test.sh CHECK
set -euo pipefail
check=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# `n` lines of statements.
filler() {
  local i
  for ((i = 0; i < $1; i++)); do echo "  x += $i;"; done
}

{
  echo '#include <string>'
  echo 'namespace outer {'
  echo 'namespace {'
  # 80 lines: the head, 78 statements, the closing brace.
  echo 'int eighty(int x) {'
  filler 78
  echo '}'
  # 81 lines, whose braces in literals and comments must not end it early.
  echo 'std::string tricky(int x) {'
  echo '  const char* s = "}}}"; // }'
  echo "  char c = '}'; /* } */"
  echo '  const char* r = R"delim(} ")" })delim";'
  echo '#define CLOSE }'
  filler 74
  echo '  return s;'
  echo '}'
  echo '}  // namespace'
  # A table longer than any function: no function.
  echo 'const int kTable[] = {'
  filler 90 | sed 's/x += \(.*\);/\1,/'
  echo '};'
  echo 'class Long {'
  echo ' public:'
  # A constructor whose member initializers use braces: the body counts
  # from the constructor's first line, 81 lines.
  echo '  Long(int a)'
  echo '      : a_{a}, b_(a) {'
  filler 78
  echo '  }'
  # A member function of 81 lines with a lambda in it.
  echo '  auto member() const -> int {'
  echo '    auto f = [&](int y) {'
  echo '      return y;'
  echo '    };'
  filler 75
  echo '    return f(1);'
  echo '  }'
  echo '  int a_, b_, x = 0;'
  echo '};'
  echo '}  // namespace outer'
  # Out of the class, its name qualified.
  echo 'int outer::Long::later(int x) {'
  filler 79
  echo '}'
} > "$tmp/Sample.cpp"

got=0
python3 "$check" "$tmp" > "$tmp/out" 2>&1 || got=1
expected="$tmp/Sample.cpp:84: tricky (81 lines)
$tmp/Sample.cpp:260: Long (81 lines)
$tmp/Sample.cpp:341: member (81 lines)
$tmp/Sample.cpp:425: outer::Long::later (81 lines)"
if [[ $got != 1 ]] || [[ "$(grep -v '^check-function-length:' "$tmp/out")" != "$expected" ]]; then
  echo "FAIL: exit $got, output:"
  cat "$tmp/out"
  echo "expected:"
  echo "$expected"
  exit 1
fi
# The same source with the limit raised to 81 passes.
python3 "$check" --max 81 "$tmp/Sample.cpp" > "$tmp/out" 2>&1 || {
  echo "FAIL: --max 81 still fails:"
  cat "$tmp/out"
  exit 1
}
echo "ok"
