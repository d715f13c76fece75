# The stages of a run, for scripts/test (which sources this; it is no
# command of its own): each stage runs as a job, its wall and processor
# times go into a table, and the table is printed when the run ends, also
# when a stage failed or the run was stopped.
#
# A run stopped by SIGTERM or SIGINT first stops the running stage: every
# process descending from it, also those in process groups of their own
# (Ninja runs each compiler in one; a pool of jobs may have its own), and
# the groups they lead. Then it prints the table and ends by the signal.

# The processor time, in clock ticks, of the processes this shell has
# waited for (with theirs): the fields after the command's name in
# /proc/PID/stat, of which cutime and cstime are the 14th and 15th.
ticks=$(getconf CLK_TCK)
children_ticks() {
  local stat fields
  stat=$(< "/proc/$$/stat")
  read -ra fields <<< "${stat##*) }"
  echo "${fields[13]} ${fields[14]}"
}

stage_rows=()
# Lines the table ends with: what a run on this machine leaves out.
stage_notes=()
slowest=()
current=
stage_pid=
stop_signal=
# stage NAME COMMAND...: runs COMMAND as a stage of the table. It runs as a
# job of its own, so that `set -e` holds inside it, and the run stops when
# it fails; in a process group of its own (perl, which Debian always has,
# sets it before it runs the command), so that all the stage started can
# be stopped with it.
stage() {
  local name=$1 start user0 sys0 user1 sys1 rc=0
  shift
  current=$name
  read -r user0 sys0 < <(children_ticks)
  start=${EPOCHREALTIME/./}
  perl -e 'setpgrp(0, 0); exec { $ARGV[0] } @ARGV; print STDERR "$ARGV[0]: $!\n"; exit 127' \
    -- "$@" &
  stage_pid=$!
  wait "$stage_pid" || rc=$?
  read -r user1 sys1 < <(children_ticks)
  stage_rows+=("$(awk -v n="$name" -v w=$((${EPOCHREALTIME/./} - start)) -v u=$((user1 - user0)) \
    -v s=$((sys1 - sys0)) -v t="$ticks" -v rc="$rc" 'BEGIN {
      printf "%-28s %9.1f %9.1f %9.1f %9.1f  %s\n", n, w / 1e6, u / t, s / t, (u + s) / t,
        rc == 0 ? "ok" : "FAILED (" rc ")" }')")
  current=
  return "$rc"
}

# ctest_stage NAME BUILD [ctest arguments]: a run of the tests of BUILD as a
# stage, and its ten slowest tests for the table. The list is cut by a reader
# of the whole of sort's output: `head` would leave sort writing to a closed
# pipe, and under pipefail its SIGPIPE would end the run (exit 141).
ctest_stage() {
  local name=$1 dir=$2 rc=0
  shift 2
  stage "$name" ctest --test-dir "$dir" --output-on-failure -j "$jobs" --output-log "$dir/ctest.log" \
    "$@" || rc=$?
  if [[ -f $dir/ctest.log ]]; then
    slowest+=("$name: the ten slowest tests (wall seconds)")
    slowest+=("$(awk '$2 == "Test" && $3 ~ /^#[0-9]+:$/ && $NF == "sec" {
        status = $0; sub(/^[^#]*#[0-9]+: +[^ ]+ +\.*/, "", status)
        sub(/^ +/, "", status); sub(/ +[0-9.]+ sec$/, "", status)
        printf "%10.2f  %s  %s\n", $(NF - 1), $4, status }' "$dir/ctest.log" |
      sort -rn | awk 'NR <= 10')")
  fi
  return "$rc"
}

# The live processes descending from the given ones (these too), and those
# in a group one of them leads (a child whose parent died has gone to init
# but stays in its group), with the group each is in: "pid group" lines.
# Read from /proc/PID/stat, whose fields after the command's name (which
# may hold spaces and parentheses) are the state, the parent and the group.
processes_below() {
  # A process may end while it is read: cat goes on to the next.
  { cat /proc/[0-9]*/stat 2> /dev/null || true; } | awk -v roots="$*" '
    BEGIN { n = split(roots, r, " "); for (i = 1; i <= n; ++i) want[r[i]] = 1 }
    {
      pid = $1; line = $0; sub(/.*\) /, "", line); split(line, f, " ")
      if (f[1] == "Z" || f[1] == "X") next
      parent[pid] = f[2]; group[pid] = f[3]; pids[++count] = pid
    }
    END {
      do {
        grown = 0
        for (i = 1; i <= count; ++i) {
          p = pids[i]
          if (!(p in want) && (parent[p] in want || group[p] in want)) { want[p] = 1; grown = 1 }
        }
      } while (grown)
      for (i = 1; i <= count; ++i) if (pids[i] in want) print pids[i], group[pids[i]]
    }'
}

# Stops the running stage and all it started. The processes are first
# frozen, until no new one appears, so that none forks or leaves the tree
# (a child whose parent dies goes to init) while they are found; then each
# is sent SIGTERM, and the groups they lead with it, and let go on to take
# it. Those still there after ten seconds are killed.
stop_stage() {
  local list= found= seen= p g signal deadline
  while :; do
    list=$(processes_below "$stage_pid" $seen)
    [[ $list == "$found" ]] && break
    found=$list
    seen=$(awk '{ printf "%s ", $1 }' <<< "$list")
    while read -r p g; do
      if [[ -n $p ]]; then kill -STOP "$p" 2> /dev/null || true; fi
    done <<< "$list"
  done
  for signal in TERM CONT; do
    while read -r p g; do
      [[ -n $p ]] || continue
      kill -s "$signal" "$p" 2> /dev/null || true
      if [[ $p == "$g" ]]; then kill -s "$signal" -- "-$g" 2> /dev/null || true; fi
    done <<< "$list"
  done
  deadline=$((${EPOCHREALTIME%.*} + 10))
  while :; do
    # Only those found at first, which may since have left the tree.
    list=$(processes_below $seen | awk -v s=" $seen" 'index(s, " " $1 " ")')
    [[ -z $list ]] && break
    ((${EPOCHREALTIME%.*} < deadline)) || break
    sleep 0.1
  done
  while read -r p g; do
    if [[ -n $p ]]; then kill -KILL "$p" 2> /dev/null || true; fi
  done <<< "$list"
  wait "$stage_pid" 2> /dev/null || true
}

print_table() {
  local rc=$?
  # The table is printed whatever fails on the way.
  set +e
  trap '' INT TERM
  if [[ -n $current ]]; then
    stop_stage
    stage_rows+=("$(printf '%-28s %9s %9s %9s %9s  %s' "$current" - - - - 'interrupted')")
  fi
  echo
  echo "Stages of the run on $(nproc) processors ($((${EPOCHREALTIME%.*} - run_start)) s in all):"
  printf '%-28s %9s %9s %9s %9s  %s\n' stage 'wall s' 'user s' 'sys s' 'cpu s' result
  printf '%s\n' "${stage_rows[@]}"
  if ((${#stage_notes[@]})); then
    printf '%s\n' "${stage_notes[@]}"
  fi
  if ((${#slowest[@]})); then
    echo
    printf '%s\n' "${slowest[@]}"
  fi
  # A run stopped by a signal ends by it, as its caller expects.
  if [[ -n $stop_signal ]]; then
    trap - EXIT "$stop_signal"
    kill -s "$stop_signal" $$
  fi
  exit "$rc"
}
run_start=${EPOCHREALTIME%.*}
trap print_table EXIT
trap 'stop_signal=INT; exit 130' INT
trap 'stop_signal=TERM; exit 143' TERM
