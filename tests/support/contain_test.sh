#!/usr/bin/env bash
# The runner of the script tests (contain.sh) on stand-ins of a test, each leaving behind what an
# end-to-end test can: a daemon that left its session (as a wineserver does) and a child still
# running. Cases:
#   ends       the test ends on its own with a daemon still running: the runner fails, names it
#              and ends it
#   killed     the runner and its children killed at once, as ctest's time-out does: the daemon
#              and the test's grandchild end all the same
#   clean      a test that ends what it started passes, with its exit code
#   descriptors a descriptor the caller holds (a lock) does not reach the test
#   display    --display: a display of the test's own, gone when the test is
#
#   contain_test.sh
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
contain=$here/contain.sh
. "$here/../../tools/bench.sh"   # await
work=$(mktemp -d "${TMPDIR:-/tmp}/contain-test.XXXXXX")
runner=
# What a failed case may have left: the runner and every stand-in's processes, by their ids.
cleanup() {
  local file
  [ -z "$runner" ] || kill -KILL "$runner" 2>/dev/null
  for file in "$work"/*.daemon "$work"/*.child; do
    [ -s "$file" ] && kill -KILL "$(cat "$file")" 2>/dev/null
  done
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 1' INT TERM
fail() { echo "FAIL ($case): $*"; exit 1; }
alive() { [ -n "$1" ] && kill -0 "$1" 2>/dev/null; }
gone() { ! alive "$1"; }
# A daemon in a session of its own, its pid in FILE; then whatever else the stand-in does.
stand_in() {
  cat >"$work/$1.sh" <<EOF
setsid bash -c 'echo \$\$ >"$work/$1.daemon"; exec sleep 600' </dev/null >/dev/null 2>&1 &
$2
EOF
  echo "$work/$1.sh"
}
pid_in() { cat "$1" 2>/dev/null; }

case=ends
script=$(stand_in ends 'until [ -s '"$work/ends.daemon"' ]; do sleep 0.1; done; exit 0')
said=$(bash "$contain" bash "$script" 2>&1)
rc=$?
daemon=$(pid_in "$work/ends.daemon")
[ -n "$daemon" ] || fail "the stand-in did not start its daemon"
[ "$rc" != 0 ] || fail "a test that left a daemon running passed"
grep -q "^  $daemon " <<<"$said" || fail "the daemon $daemon is not named: $said"
await 10 gone "$daemon" || fail "the daemon $daemon still runs"

case=killed
script=$(stand_in killed "sleep 600 & echo \$! >'$work/killed.child'; wait")
bash "$contain" bash "$script" >/dev/null 2>&1 &
runner=$!
await 30 test -s "$work/killed.child" || fail "the stand-in did not start"
await 30 test -s "$work/killed.daemon" || fail "the stand-in did not start its daemon"
daemon=$(pid_in "$work/killed.daemon") child=$(pid_in "$work/killed.child")
alive "$daemon" && alive "$child" || fail "the stand-in's processes are not running"
# ctest's time-out: the runner's whole tree at once, without a signal it could catch.
tree() { echo "$1"; for c in $(pgrep -P "$1"); do tree "$c"; done; }
kill -KILL $(tree "$runner") 2>/dev/null
wait "$runner" 2>/dev/null
runner=
await 30 gone "$daemon" || fail "the daemon $daemon outlived the killed runner"
await 30 gone "$child" || fail "the test's child $child outlived the killed runner"

case=clean
script=$(stand_in clean "until [ -s '$work/clean.daemon' ]; do sleep 0.1; done
kill \$(cat '$work/clean.daemon'); exit 3")
bash "$contain" bash "$script" >"$work/clean.out" 2>&1
rc=$?
[ "$rc" = 3 ] || fail "the test's exit code 3 came back as $rc: $(cat "$work/clean.out")"
[ ! -s "$work/clean.out" ] || fail "a clean test was reported: $(cat "$work/clean.out")"

case=descriptors
exec 7>"$work/lock"
bash "$contain" bash -c 'ls -l /proc/$$/fd' >"$work/fds" 2>&1
exec 7>&-
grep -q "$work/lock" "$work/fds" && fail "the caller's lock reached the test: $(cat "$work/fds")"
grep -q ' 1 -> ' "$work/fds" || fail "no listing of the test's descriptors: $(cat "$work/fds")"

case=display
bash "$contain" --display bash -c 'echo "$DISPLAY $(xdpyinfo 2>/dev/null | grep -c "^screen #")"' \
  >"$work/display" 2>&1
read -r shown screens <"$work/display"
[ -n "$shown" ] && [ "$shown" != "${DISPLAY:-}" ] || fail "no display of its own: '$shown'"
[ "$screens" = 1 ] || fail "the display $shown does not answer: $(cat "$work/display")"
await 10 eval '! xdpyinfo -display "$shown" >/dev/null 2>&1' || fail "the display $shown stays"
echo "contain: all passed"
