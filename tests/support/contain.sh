#!/usr/bin/env bash
# Runs one end-to-end test so that nothing of it outlives it, however it ends: on a display of its
# own (--display), with none of its caller's descriptors beyond stdio (a lock or a pipe of the
# caller would otherwise live on in the wineservers the test starts, which daemonise), and marked,
# so that every process it starts can be found and ended afterwards.
#
#   contain.sh [--display] COMMAND [ARG...]
#
# A helper outside the test's process tree and session waits on a pipe that only this script
# holds: when the script ends, normally or killed by ctest's time-out (which ends the whole tree
# at once, so no trap of the test runs), the helper ends every marked process that is left. A test
# that ends on its own with something still running fails: it leaves its machine behind.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../../tools/bench.sh"

# The processes that carry the mark in the environment they were started with. A shell's own
# exports do not show in /proc, so neither this script nor its forked subshells are among them.
marked() {
  local file pid
  for file in $(QV_TEST_MARK= grep -lzxF "QV_TEST_MARK=$1" /proc/[0-9]*/environ 2>/dev/null); do
    pid=${file#/proc/}
    pid=${pid%/environ}
    [ "$pid" != "$$" ] && [ "$pid" != "$BASHPID" ] && [ -e "/proc/$pid" ] && echo "$pid"
  done
}

# Stopped first, so that none of them starts another while they are ended.
sweep() {
  local pids round
  for round in 1 2 3 4 5; do
    pids=$(marked "$1")
    [ -n "$pids" ] || return 0
    kill -STOP $pids 2>/dev/null
    kill -KILL $pids 2>/dev/null
    sleep 0.2
  done
}

if [ "${1:-}" = --reap ]; then
  trap '' INT TERM HUP
  read -r _ || true   # end of file: the script holding the pipe has ended
  sweep "$2"
  exit 0
fi

own_display=
[ "${1:-}" = --display ] && { own_display=1; shift; }
bench_close_fds
mark=qvtest-$$-$(date +%s%N)
# Opened for reading and writing, so that neither end waits for the other; only this script keeps
# the descriptor.
pipe=$(mktemp -u "${TMPDIR:-/tmp}/qv-contain.XXXXXX")
mkfifo "$pipe" || { echo "contain.sh: no pipe" >&2; exit 1; }
exec 9<>"$pipe"
setsid -f bash "$0" --reap "$mark" <"$pipe" >/dev/null 2>&1 9>&-
rm -f "$pipe"
export QV_TEST_MARK=$mark

finish() {
  local status=$1 left=
  trap - EXIT INT TERM
  [ -z "$own_display" ] || bench_stop
  # What the test ended itself may take a moment to go.
  for _ in $(seq 1 50); do
    left=$(marked "$mark")
    [ -n "$left" ] || break
    sleep 0.2
  done
  if [ -n "$left" ]; then
    echo "contain.sh: still running when the test ended:"
    for pid in $left; do echo "  $pid $(tr '\0' ' ' <"/proc/$pid/cmdline" 2>/dev/null)"; done
    sweep "$mark"
    [ "$status" != 0 ] || status=1
  fi
  exit "$status"
}
trap 'finish $?' EXIT
trap 'exit 143' TERM
trap 'exit 130' INT

if [ -n "$own_display" ]; then
  bench_start_x 9>&- || exit 1
fi
# In the background, so that a TERM is seen at once rather than when the test has ended.
"$@" 9>&- &
wait $!
