#!/usr/bin/env bash
# A watched clock change that hangs the machine, end to end, in a Wine prefix of this test's own
# with the real driver (installed through the service control manager on the first start) on the
# hzr-875p board (ICS950218, default 133.3 MHz):
#   the probe starts with "SafeFreq" 139 on disk and steps the clock 3 MHz up under the watch;
#   the machine hangs (tools/machine.sh hang) while "InWatch" is "1", the board's watchdog runs
#   out (about 40 s) and resets the board; the machine is reset and the next start recovers.
# Cases: safe     "RecoverToDef" 0: the chip runs at 139 less 3 MHz
#        default  "RecoverToDef" 1: the chip runs at its default
# Either way "SafeFreq" holds the clock the chip runs at, and "InWatch" is "0" once the watch of
# the recovery has ended.
#
#   recovery_test.sh PROBE BIN_DIR CASE
set -uo pipefail
probe=$(realpath "$1") bin=$(realpath "$2") case=$3
case $case in
  safe) recover_to_def=0 expect_khz=136000 ;;
  default) recover_to_def=1 expect_khz=133300 ;;
  *) echo "unknown case $case"; exit 2 ;;
esac
. "$(dirname "$0")/machine_common.sh"

new_machine hzr-875p
# A verification passed at 139 MHz on this default before.
printf '[Overclock]\r\nHWDefCPUClk=133.3\r\nSafeFreq=139\r\nRecoverToDef=%s\r\n' "$recover_to_def" \
  >"$disk/qvpanel.ini"

out=$scratch/probe.out
(cd "$disk" && exec "$QV_WINE" "$probe" 3 </dev/null >"$out" 2>/dev/null) &
loader=$!
for _ in $(seq 1 1200); do
  grep -q '^watched' "$out" 2>/dev/null && break
  kill -0 "$loader" 2>/dev/null || break
  sleep 0.1
done
# The machine hangs within the ten seconds of the watch.
"$machine" hang
stamp "stepped and hung: $(tr -d '\r' <"$out" | tr '\n' ' ')"
grep -q '^watched' "$out" || fail "the probe did not step the clock"
grep -qx 'clockgen=yes' <(tr -d '\r' <"$out") || fail "no clock generator"
shown=$(board)
[ "$(value_in board "$shown")" = hzr-875p ] || { echo "$shown"; fail "not the hzr-875p board"; }
khz=$(value_in clockgen.cpu_khz "$shown")
near "$khz" 142000 300 || fail "the chip runs at $khz kHz, not 139 + 3 MHz"
[ "$(value_in clockgen.watchdog "$shown")" = armed ] || fail "the watchdog is not armed"
[ "$(setting InWatch)" = 1 ] || fail "InWatch is '$(setting InWatch)' during the watch"

"$machine" await-reset "$bin" 1 90 || fail "the board's watchdog did not reset the machine"
stamp "the watchdog reset the board"
near "$(board_value clockgen.cpu_khz)" 133300 100 ||
  fail "the chip did not return to its power-on clock"
[ "$(setting InWatch)" = 1 ] || fail "InWatch is '$(setting InWatch)' after the hang"

reset_machine "$bin" "$disk" "$probe"
stamp "reset: the next start"
# The recovery's own watch ends about ten seconds after the start.
await 60 watch_ended
khz=$(board_value clockgen.cpu_khz)
safe=$(setting SafeFreq)
stamp "recovered: chip $khz kHz, SafeFreq $safe, InWatch $(setting InWatch)"
near "$khz" "$expect_khz" 300 || fail "the chip runs at $khz kHz, expected about $expect_khz"
near "$(mhz_to_khz "$safe")" "$khz" 60 ||
  fail "SafeFreq '$safe' is not the clock the chip runs at ($khz kHz)"
[ "$(setting InWatch)" = 0 ] || fail "InWatch is '$(setting InWatch)' after the watch"
[ "$(board_value clockgen.watchdog)" = off ] || fail "the watchdog is still armed"
[ "$(board_value persist.watchdog_resets)" = 1 ] || fail "more than one watchdog reset"
wine_run "$bin/uictl.exe" set-event TachyraExitSharedEvent >/dev/null
stamp "recovery ($case): passed"
