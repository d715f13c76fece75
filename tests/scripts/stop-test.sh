#!/usr/bin/env bash
# The test of the stop of a run of stages (scripts/stages.bash, which
# scripts/test runs its stages with) by SIGTERM: a stage shaped like
# `cmake --build` (a child that starts a pool of jobs, each in a process
# group of its own as Ninja runs compilers, and one whose parent has died)
# is stopped whole; the table is printed with the stage interrupted, and
# the run ends by the signal. Then a stage that ignores SIGTERM is killed.
#
# Usage: stop-test.sh STAGES
set -euo pipefail
stages=$1
tmp=$(mktemp -d)
mark=corvane-stop-test-$$
runner=

# The pids of the processes of this test still running, by the name their
# command was given (grep's own command line starts with "grep").
left() {
  local f
  for f in $(grep -l -a "^$mark" /proc/[0-9]*/cmdline 2> /dev/null); do
    f=${f#/proc/}
    echo "${f%/cmdline}"
  done
}

cleanup() {
  local pid
  [[ -n $runner ]] && kill -KILL "$runner" 2> /dev/null
  for pid in $(left); do kill -KILL "$pid" 2> /dev/null || true; done
  rm -rf "$tmp"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*"
  exit 1
}

# The build tool: two jobs in groups of their own, a job of its group, and
# a job whose parent has gone; it waits for them.
{
  echo 'for i in 1 2; do'
  echo "  perl -e 'setpgrp(0, 0); exec { \"sleep\" } \"$mark\", 600' &"
  echo 'done'
  echo "(exec -a $mark sleep 600) &"
  echo "( (exec -a $mark sleep 600) & )"
  echo "touch $tmp/started"
  echo 'wait'
} > "$tmp/tool"
{
  echo 'set -euo pipefail'
  echo "source $stages"
  echo 'stage quick true'
  echo 'stage long bash -c "$1"'
} > "$tmp/run"

# run_until_started TOOL: the runner with the stage running TOOL, once the
# tool has started its jobs; its pid in `runner`.
run_until_started() {
  local i
  rm -f "$tmp/started"
  bash "$tmp/run" "$1" > "$tmp/out" 2>&1 &
  runner=$!
  for ((i = 0; i < 200; ++i)); do
    [[ -e $tmp/started ]] && break
    sleep 0.05
  done
  [[ -e $tmp/started ]] || fail "the stage did not start: $(cat "$tmp/out")"
  sleep 0.3
  (($(left | wc -l) == 4)) || fail "expected 4 jobs running, found $(left | wc -l)"
}

# stop_and_check: sends SIGTERM to the runner, and checks that it ends by
# the signal, leaving nothing of the stage running.
stop_and_check() {
  local rc=0
  kill -TERM "$runner"
  wait "$runner" || rc=$?
  runner=
  ((rc == 143)) || fail "the run ended with $rc, not by SIGTERM: $(cat "$tmp/out")"
  [[ -z $(left) ]] || fail "processes of the stage still run: $(left | tr '\n' ' ')"
}

run_until_started "bash $tmp/tool"
stop_and_check
grep -Eq '^quick +[0-9.]+ .* ok$' "$tmp/out" || fail "no row of the stage done: $(cat "$tmp/out")"
grep -Eq '^long +- +- +- +- +interrupted$' "$tmp/out" ||
  fail "no row of the stage stopped: $(cat "$tmp/out")"

# A tool that takes no notice of SIGTERM is killed.
run_until_started "trap '' TERM; bash $tmp/tool"
stop_and_check
echo "stop test passed"
