#!/usr/bin/env bash
# What the bench closes before it starts Wine's daemons: the descriptors an exec'd child would
# inherit from the caller (a lock, a pipe), and none of those in which bash keeps a redirected
# call's own stdout and stderr, so that a caller may redirect the bench's functions and still
# print afterwards. On the host without Wine: bench_close_fds is what bench_start runs first.
set -uo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0

expect() {   # expect NAME EXPECTED ACTUAL
  if [ "$2" = "$3" ]; then return; fi
  printf 'FAIL (%s):\n  expected: %s\n  actual:   %s\n' "$1" "$2" "$3"
  failures=$((failures + 1))
}

# A caller with a lock file open on descriptors 7 and 8, which redirects the bench's call in the
# two ways a script does (the call alone, and a function of its own around it), then prints, and
# lists what a program it starts afterwards holds.
cat >"$scratch/caller.sh" <<'CALLER'
. "$1/tools/bench.sh"
exec 7>"$2/lock" 8<"$2/lock"
bench_close_fds >/dev/null 2>&1
echo "stdout after a redirected call"
echo "stderr after a redirected call" >&2
wrapped() { bench_close_fds; echo "lost in /dev/null"; }
wrapped >/dev/null 2>&1
echo "stdout after a redirected function"
ls /proc/self/fd | sort -n | tr '\n' ' '
CALLER
out=$(bash "$scratch/caller.sh" "$root" "$scratch" 2>"$scratch/stderr")
status=$?
expect "exit code" 0 "$status"
expect "the caller's stdout" "stdout after a redirected call
stdout after a redirected function
0 1 2 3 " "$out"
expect "the caller's stderr" "stderr after a redirected call" "$(cat "$scratch/stderr")"
[ "$failures" -eq 0 ] && echo "bench descriptors: all cases passed"
exit $((failures > 0))
