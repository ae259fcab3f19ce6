#!/usr/bin/env bash
# How tools/setup.sh waits for the package manager's locks while another install holds one, on
# the host without root: its locks are files of this test's own, held with the record lock that
# dpkg and apt take by a process that stands for the other install. It says once that it waits
# and for whom, goes on when the lock is let go, and fails with a message after its bound.
set -uo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
. "$root/tools/bench.sh"   # await
. "$root/tools/setup.sh"
scratch=$(mktemp -d)
# Before the clean-up that ends their holders. The last lock's file is missing, as the archives
# lock is before apt's first download.
locks=("$scratch/lock-frontend" "$scratch/lock" "$scratch/lists-lock" "$scratch/archives-lock")
touch "${locks[@]:0:3}"
holder=
cleanup() {   # also a holder that a case's background job started
  local file pid
  for file in "${locks[@]}"; do pid=$(lock_holder "$file") && kill "$pid"; done
  rm -rf "$scratch"
}
trap cleanup EXIT
. "$root/tests/bench/cases.sh"

# Until it is ended, or its parent is (a test that ctest has killed leaves no holder behind).
cat >"$scratch/holder.py" <<'HOLDER'
import fcntl, os, sys, time
parent = os.getppid()
lock = open(sys.argv[1], "a")
fcntl.lockf(lock, fcntl.LOCK_EX)
while os.getppid() == parent:
    time.sleep(0.2)
HOLDER

holds() { [ "$(lock_holder "$1")" = "$2" ]; }   # holds FILE PID
ended() { ! kill -0 "$1" 2>/dev/null; }
hold() {   # hold FILE: the other install takes the lock on FILE
  python3 "$scratch/holder.py" "$1" &
  holder=$!
  await 30 holds "$1" "$holder" || { echo "FAIL: the holder took no lock"; exit 1; }
}
release() { kill "$holder"; wait "$holder" 2>/dev/null; holder=; }
# The holder as ps shows it (an interpreter's wrapper may change its command line).
holder_text() { echo "process $holder ($(ps -o args= -p "$holder"))"; }
waits_for() {   # waits_for FILE: the line that says for whom the set-up waits
  echo "setup: another install holds the package manager's lock $1: $(holder_text);" \
    "waiting for it, at most $lock_wait_s s"
}

# No lock held: at once, and nothing said.
lock_wait_s=60 lock_deadline=
await_locks 2>"$scratch/err"
expect "no lock held: exit code" 0 $?
expect "no lock held: what it said" "" "$(cat "$scratch/err")"

# Held, then let go: it waits while the lock is held and goes on once it is let go.
lock_wait_s=60 lock_deadline=
hold "${locks[1]}"
: >"$scratch/err"
await_locks 2>"$scratch/err" &
waiter=$!
await 30 [ -s "$scratch/err" ]
expect "held: waiting" "waiting" "$(ended "$waiter" && echo ended || echo waiting)"
line=$(waits_for "${locks[1]}")
release
await 30 ended "$waiter"
wait "$waiter"
expect "let go: exit code" 0 $?
expect "let go: what it said" "$line" "$(cat "$scratch/err")"

# Held past the bound: it fails after the bound, having said once that it waits.
lock_wait_s=2 lock_deadline=
hold "${locks[2]}"
start=$SECONDS
await_locks 2>"$scratch/err"
status=$? took=$((SECONDS - start))
expect "past the bound: exit code" 1 "$status"
expect "past the bound: ended after it" yes "$([ "$took" -ge 2 ] && echo yes || echo "in $took s")"
expect "past the bound: what it said" "$(waits_for "${locks[2]}")
setup: the package manager's lock ${locks[2]} is still held by $(holder_text) after 2 s; run \
this again once that install has ended" \
  "$(cat "$scratch/err")"
release

# apt_run: a command that lost a lock to another install that took it in the meantime (apt fails
# at once on its lists and archives locks) waits for it and runs again; one that failed for a
# reason of its own fails with its status, run once.
sudo=
lost_once() {
  echo run >>"$scratch/runs"
  [ "$(wc -l <"$scratch/runs")" -gt 1 ] && return 0
  hold "${locks[3]}"
  return 100
}
fails() { echo run >>"$scratch/runs"; return 7; }
lock_wait_s=60 lock_deadline=
rm -f "$scratch/runs"
: >"$scratch/err"   # before the background job has truncated it: the last case's lines
apt_run lost_once 2>"$scratch/err" &
runner=$!
await 30 [ -s "$scratch/err" ]
taker=$(lock_holder "${locks[3]}") && kill "$taker"
await 30 ended "$runner"
wait "$runner"
expect "lost the lock: exit code" 0 $?
expect "lost the lock: runs" 2 "$(wc -l <"$scratch/runs")"
rm -f "$scratch/runs"
apt_run fails 2>"$scratch/err"
expect "failed on its own: exit code" 7 $?
expect "failed on its own: runs" 1 "$(wc -l <"$scratch/runs")"
expect "failed on its own: what it said" "" "$(cat "$scratch/err")"

cases_done "setup locks"
