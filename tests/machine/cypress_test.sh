#!/usr/bin/env bash
# A Cypress board end to end: the real QvPanel.exe on hcy-845pe (CY28323, strapped to 133.3 MHz)
# in a Wine prefix of this test's own with the real driver, driven with uictl.exe:
#   the start finds the chip, takes the nominal default 134.0 for its hardware default, programs
#   it under the watch and ends the watch (the chip's watchdog armed, then off); the main window
#   shows the clocks the chip makes;
#   one Incr in the Over Clock panel steps the clock to 135.0 under the armed watchdog (its timer
#   byte 16 units of 2.5 s); the machine hangs while "InWatch" is "1", the watchdog runs out and
#   resets the board, the machine is reset and the next start recovers to the default, which
#   "SafeFreq" then holds, with the watch ended.
#
#   cypress_test.sh BIN_DIR
set -uo pipefail
bin=$(realpath "$1") case=cypress
. "$(dirname "$0")/machine_common.sh"
cleanup() { bench_stop; }

app=QvPanel.exe
ui() { wine_run "$bin/uictl.exe" "$@"; }
ui_wait() { ui wait "$app" "$1" "${2:-30}" >/dev/null || fail "no window '$1' within ${2:-30} s"; }
click() { ui click "$app" "$1" >/dev/null || fail "cannot click $1"; }
caption() { ui get "$app" "$1" | awk -F '\t' '{ print $11 }'; }
cpu_khz() { board_value clockgen.cpu_khz; }
cpu_near() { near "$(cpu_khz)" "$1" 100; }
# The chip's register, from the state report's register dump.
chip_byte() { board_value clockgen.regs | awk -v i="$1" '{ print $(i + 1) }'; }
armed() { [ "$(board_value clockgen.watchdog)" = armed ]; }
main_shows() { [ "$(caption TMainForm.lblCPUClock)" = "$1" ]; }
notice_gone() {
  ! ui list "$app" | awk -F '\t' -v t="NOTE for Manually Modifying Freq. Setting" \
    '$1 == "form" && $9 == "visible" && $11 == t { f = 1 } END { exit !f }'
}

bench_start_x || fail "no display"
new_machine hcy-845pe
"$machine" on "$bin" "$disk" || fail "the utility did not start"
ui_wait TMainForm 120
shown=$(board)
[ "$(value_in clockgen "$shown")" = CY28323 ] || { echo "$shown"; fail "not the CY28323 board"; }
[ "$(value_in clockgen.strap_fs "$shown")" = 31 ] || fail "the chip is not strapped to 133.3 MHz"
await 60 watch_ended || fail "the start's watch did not end"
stamp "the utility runs: chip $(cpu_khz) kHz, HWDefCPUClk $(setting HWDefCPUClk)"
[ "$(setting HWDefCPUClk)" = 134 ] || fail "HWDefCPUClk '$(setting HWDefCPUClk)', not 134"
cpu_near 134020 || fail "the start programmed $(cpu_khz) kHz, not the default 134.0"
[ "$(setting SafeFreq)" = "" ] || fail "the start stored SafeFreq $(setting SafeFreq)"
await 10 main_shows 134 || fail "the main window shows $(caption TMainForm.lblCPUClock)"
[ "$(caption TMainForm.lbl3V66)" = 67 ] || fail "AGP shows $(caption TMainForm.lbl3V66)"
[ "$(caption TMainForm.lblPCIClock)" = 33.5 ] || fail "PCI shows $(caption TMainForm.lblPCIClock)"

click TMainForm.OverClock
ui_wait TOverClkMsgForm
click TOverClkMsgForm.Button1
await 10 notice_gone || fail "the notice stays"
clicked=$(date +%s%N)
click TOverclockForm.Incr
await 10 cpu_near 135020 || fail "one step up runs the chip at $(cpu_khz) kHz"
await 10 main_shows 135 || fail "the main window shows $(caption TMainForm.lblCPUClock)"
# The hang at once: the watch lasts about ten seconds, and on a loaded bench each look at the
# board takes seconds. The board and the disk answer while the machine is hung.
"$machine" hang
shown=$(board) since=$((($(date +%s%N) - clicked) / 1000000))
[ "$(value_in clockgen.watchdog "$shown")" = armed ] || fail "the watchdog is not armed"
left=$(value_in clockgen.watchdog_left_ms "$shown")
# Armed after the click: no more than $since ms of the 40 s have gone.
[ $((left + 500)) -ge $((40000 - since)) ] && [ "$left" -le 40000 ] ||
  fail "the watchdog has $left ms left $since ms after the step, not 40 s"
[ "$(chip_byte 8)" = 21 ] || fail "the timer byte is $(chip_byte 8), not 16 long units"
[ "$(setting InWatch)" = 1 ] || fail "InWatch is '$(setting InWatch)' in the hang"
[ "$(setting SafeFreq)" = "" ] || fail "a manual step stored SafeFreq $(setting SafeFreq)"
stamp "stepped and hung: chip $(value_in clockgen.cpu_khz "$shown") kHz, $left ms on the watchdog"
"$machine" await-reset "$bin" 1 90 || fail "the board's watchdog did not reset the machine"
stamp "the watchdog reset the board"
cpu_near 133300 || fail "the chip did not return to its straps: $(cpu_khz) kHz"
[ "$(setting InWatch)" = 1 ] || fail "InWatch is '$(setting InWatch)' after the hang"

reset_machine "$bin" "$disk"
ui_wait TMainForm 120
stamp "reset: the utility runs again"
await 60 watch_ended || fail "the recovery's watch did not end"
khz=$(cpu_khz) safe=$(setting SafeFreq)
stamp "recovered: chip $khz kHz, SafeFreq $safe, InWatch $(setting InWatch)"
cpu_near 134020 || fail "the chip runs at $khz kHz, not the default 134.0"
[ "$safe" = 134 ] || fail "SafeFreq '$safe' is not the recovered clock"
[ "$(board_value persist.watchdog_resets)" = 1 ] || fail "not exactly one watchdog reset"
await 10 main_shows 134 || fail "the main window shows $(caption TMainForm.lblCPUClock)"
ui set-event TachyraExitSharedEvent >/dev/null
stamp "cypress: passed"
