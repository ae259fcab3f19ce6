#!/usr/bin/env bash
# What the bench closes before it starts Wine's daemons: the descriptors an exec'd child would
# inherit from the caller (a lock, a pipe), and none of those in which bash keeps a redirected
# call's own stdout and stderr, so that a caller may redirect the bench's functions and still
# print afterwards. On the host without Wine: bench_close_fds is what bench_start runs first.
# Then tools/boardctl.sh with no utility running, which starts a server of its own: on stand-ins
# of wine and wineserver that daemonise as they do, it hands the daemons none of its caller's
# descriptors, ends them before it returns, and fails when the server does not start.
set -uo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
. "$root/tests/bench/standins.sh"
. "$root/tests/bench/cases.sh"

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

# boardctl.sh and the bench as they are, beside an architecture of the stand-ins' (wine from the
# path), and a build that has the program.
mkdir -p "$scratch/root/tools" "$scratch/build/i686/bin"
cp "$root/tools/boardctl.sh" "$root/tools/bench.sh" "$scratch/root/tools/"
printf '#!/bin/sh\necho i686\n' >"$scratch/root/tools/arch.sh"
chmod +x "$scratch/root/tools/arch.sh"
touch "$scratch/build/i686/bin/boardctl.exe"
# boardctl_sh ARG...: run by a caller that holds a lock and a pipe, as a script of a user's does
boardctl_sh() {
  rm -f "$scratch/daemons" "$scratch/held"
  (
    exec 7>"$scratch/lock" 8> >(cat >/dev/null)
    unset QV_WINEPREFIX
    PATH=$fake:$PATH QV_BUILD=$scratch/build bash "$scratch/root/tools/boardctl.sh" "$@"
  ) </dev/null
}
out=$(boardctl_sh boards 2>&1)
expect "boardctl.sh boards: exit code" 0 $?
expect "boardctl.sh boards: what it printed" $'cjw-865pe\tthe board' "$out"
expect "boardctl.sh boards: what its server and service held" "0 1 2 
0 1 2 " "$(cat "$scratch/held" 2>/dev/null)"
expect "boardctl.sh boards: left running" "" "$(alive)"
out=$(FAKE_SERVER_FAILS=1 boardctl_sh boards 2>&1)
status=$?
expect "a server that did not start: exit code" 1 "$status"
expect "a server that did not start: what it said" "bench: no Wine server of its own for \
$scratch/build/i686/wineprefix (is one running there already?)" "$out"
expect "a server that did not start: the program ran" no "$([ -e "$scratch/held" ] && echo yes ||
  echo no)"
expect "a server that did not start: left running" "" "$(alive)"

cases_done "bench descriptors"
