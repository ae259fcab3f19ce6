#!/usr/bin/env bash
# The real driver in a Wine prefix of this test's own: installed through the service control
# manager, served over DeviceIoControl, steered with boardctl, and rebooted (wineserver -k and a
# new start) keeping its board.  driver_test.sh TEST_EXE BIN_DIR
set -uo pipefail
exe=$1 bin=$2
. "$(dirname "$0")/../support/throwaway_prefix.sh" driver
# A power-on of the Wine instance: the first process starts the services, and with them the
# system-start driver; it runs with stdio detached, which the services inherit.
boot() { wineserver -p </dev/null >/dev/null 2>&1; "$QV_WINE" "$@" </dev/null >/dev/null 2>&1; }
stamp() { echo "$(date +%T.%N | cut -c1-12) $*"; }
fail() { echo "FAIL: $*"; exit 1; }
tests() { "$QV_WINE" "$exe" --gtest_brief=1 --gtest_filter="$1" </dev/null || fail "$exe $1"; }
boardctl() { "$QV_WINE" "$bin/boardctl.exe" "$@" </dev/null 2>&1 | tr -d '\r'; }
expect_line() {   # expect_line OUTPUT LINE
  grep -qxF -- "$2" <<<"$1" || { printf '%s\n' "$1"; fail "no line '$2'"; }
}

# The wrapper a user types answers what needs no board while nothing runs in the prefix, and
# leaves nothing running.
. "$(dirname "$0")/../../tools/bench.sh"
wrapper() {
  QV_BUILD=$(dirname "$(dirname "$bin")") QV_WINEPREFIX=$prefix \
    "$(dirname "$0")/../../tools/boardctl.sh" "$@" </dev/null 2>&1
}
stamp "the wrapper with nothing running"
out=$(wrapper boards) || fail "boardctl.sh boards: $out"
expect_line "$(cut -f 1,3 <<<"$out")" $'cjw-865pe\t(default)'
out=$(wrapper settings gia-845) || fail "boardctl.sh settings gia-845: $out"
expect_line "$out" "GPIOOverVolt=1"
left=$(bench_pids)
[ -z "$left" ] || { ps -o pid,args -p $left; fail "the wrapper left Wine running"; }
out=$(wrapper show); [ $? -eq 1 ] || fail "boardctl.sh show answered without the utility: $out"
expect_line "$out" "boardctl.sh: the utility does not run (tools/run.sh with a display starts it)"

stamp create; boot wineboot; stamp booted
tests 'Install.*'
tests 'Requests.*'
shown=$(boardctl show) || fail "boardctl show: $shown"
expect_line "$shown" "board=cjw-865pe"
expect_line "$shown" "persist.Boots=1"

out=$(boardctl board hzk-845) || fail "boardctl board: $out"
expect_line "$out" "board hzk-845: effective at the next reboot"
shown=$(boardctl show)
expect_line "$shown" "board=cjw-865pe"
expect_line "$shown" "next_board=hzk-845"
QV_EXPECT_BOARD=cjw-865pe tests 'Board.*'

echo "reboot"
stop
boot "$bin/boardctl.exe" boards; stamp rebooted
shown=$(boardctl show) || fail "boardctl show after the reboot: $shown"
expect_line "$shown" "board=hzk-845"
expect_line "$shown" "persist.Boots=2"
expect_line "$shown" "power_ons=1"
QV_EXPECT_BOARD=hzk-845 tests 'Board.*'

out=$(boardctl board qsf-sis648 now) || fail "boardctl board now: $out"
expect_line "$out" "board qsf-sis648: effective now"
QV_EXPECT_BOARD=qsf-sis648 tests 'Board.*'
boardctl poweron >/dev/null || fail "boardctl poweron"
expect_line "$(boardctl show)" "power_ons=2"

boardctl log clear >/dev/null || fail "boardctl log clear"
boardctl fault reject-code 0x22604C 1 >/dev/null || fail "boardctl fault"
expect_line "$(boardctl show)" "fault.0=reject-code 0x0022604C 1"
tests 'Fault.*'
log=$(boardctl log) || fail "boardctl log"
grep -qE '^1 [0-9]+ rej 22604C 0000000C$' <<<"$log" ||
  { echo "$log"; fail "rejection not logged first"; }
grep -qE ' req 22604C 0000000C$' <<<"$log" || { echo "$log"; fail "accepted request not logged"; }
grep -qE ' in8 0080 FF$' <<<"$log" || { echo "$log"; fail "port read not logged"; }

boardctl board no-such-board >/dev/null; [ $? -eq 2 ] || fail "unknown board accepted"
boardctl frobnicate >/dev/null; [ $? -eq 2 ] || fail "unknown command accepted"
stamp "driver level: all passed"
