#!/usr/bin/env bash
# The real utility end to end on an Athlon board with a VIA hub and on a SiS board, each in a Wine
# prefix of its own with the real driver, driven with uictl.exe on a display of its own:
#   the start finds the board's hub and clock generator and programs the stored "SafeFreq" (137)
#   under a watch; the main window shows the chip's true CPU, AGP and PCI clocks and the hub's
#   memory clock; the Over Clock panel's Incr raises the chip's true clock by 1 MHz under the armed
#   watchdog; the machine hangs during that watch, the board's watchdog resets it, and the next
#   start recovers to "SafeFreq" less 3 MHz, which "SafeFreq" then holds.
# Cases: k7v-kt400   KT400 hub, ICS94228: byte 4 of the chip is its watchdog (45 s of its own)
#        kqx-sis651  SiS 651 hub, whose memory clock comes from the ICS952001's default memory
#                    clock; the board's port watchdog at 0x104A/0x104B (40 s)
#
#   boards_test.sh BIN_DIR CASE
set -uo pipefail
bin=$(realpath "$1") case=$2
case $case in
  k7v-kt400) default=133 watchdog=clockgen.watchdog left_key=clockgen.watchdog_left_ms limit=45000
             memory() { awk -v c="$1" 'BEGIN { printf "%.1f\n", c * 166 / 133 }'; } ;;
  kqx-sis651) default=133.3 watchdog=portwatchdog left_key=portwatchdog.left_ms limit=40000
              memory() { awk -v c="$1" 'BEGIN { printf "%.1f\n", c * 166 / 133.3 }'; } ;;
  *) echo "unknown case $case"; exit 2 ;;
esac
. "$(dirname "$0")/machine_common.sh"
cleanup() { bench_stop; }   # the display

app=QvPanel.exe
ui() { wine_run "$bin/uictl.exe" "$@"; }
ui_wait() { ui wait "$app" "$1" "${2:-30}" >/dev/null || fail "no window '$1' within ${2:-30} s"; }
click() { ui click "$app" "$1" >/dev/null || fail "cannot click $1"; }
label() { ui get "$app" "TMainForm.$1" | awk -F '\t' '{ print $11 }'; }
cpu_khz() { board_value clockgen.cpu_khz; }
cpu_near() { near "$(cpu_khz)" "$1" 400; }
watch_over() { [ "$(board_value "$watchdog")" = off ] && [ "$(setting InWatch)" = 0 ]; }
shows_cpu() { near "$(mhz_to_khz "$(label lblCPUClock)")" "$(cpu_khz)" 50; }

# The main window's read-outs against the board: CPU, AGP and PCI as the chip makes them, the
# memory clock as the hub turns the CPU clock into it.
readouts_true() {
  local shown agp pci mem
  shown=$(label lblCPUClock) agp=$(label lbl3V66) pci=$(label lblPCIClock) mem=$(label lblMemClk)
  stamp "main window: CPU $shown AGP $agp PCI $pci memory $mem"
  near "$(mhz_to_khz "$shown")" "$(cpu_khz)" 50 || fail "CPU clock $shown, chip $(cpu_khz) kHz"
  near "$(mhz_to_khz "$agp")" "$(board_value clockgen.agp_khz)" 100 ||
    fail "AGP clock $agp, chip $(board_value clockgen.agp_khz) kHz"
  near "$(mhz_to_khz "$pci")" "$(board_value clockgen.pci_khz)" 100 ||
    fail "PCI clock $pci, chip $(board_value clockgen.pci_khz) kHz"
  near "$mem" "$(memory "$shown")" 0.11 || fail "memory clock $mem at CPU $shown"
}

bench_start_x || fail "no display"
new_machine "$case"
printf '[Overclock]\r\nHWDefCPUClk=%s\r\nSafeFreq=137\r\nNoShowOverClkMsg=1\r\n' "$default" \
  >"$disk/qvpanel.ini"
"$machine" on "$bin" "$disk" || fail "the utility did not start"
ui_wait TMainForm 120
await 60 watch_over || fail "the start's watch did not end"
stamp "the utility runs: chip $(cpu_khz) kHz"
cpu_near 137000 || fail "the start left the chip at $(cpu_khz) kHz, not the safe 137 MHz"
[ "$(board_value board)" = "$case" ] || fail "not the $case board"
readouts_true

click TMainForm.OverClock
await 10 slid_out TOverclockForm || fail "the Over Clock panel did not open"
before=$(cpu_khz)
clicked=$(date +%s%N)
click TOverclockForm.Incr
await 10 cpu_near $((before + 1000)) || fail "Incr runs the chip at $(cpu_khz) kHz"
# The hang at once: the watch lasts about ten seconds, and on a loaded bench each look at the
# board takes seconds. The board and the disk answer while the machine is hung.
"$machine" hang
shown=$(board) since=$((($(date +%s%N) - clicked) / 1000000))
[ "$(setting InWatch)" = 1 ] || fail "InWatch is '$(setting InWatch)' in the hang"
stepped=$(value_in clockgen.cpu_khz "$shown") left=$(value_in "$left_key" "$shown")
stamp "stepped to $stepped kHz and hung, the watchdog $(value_in "$watchdog" "$shown") ($left ms)"
[ "$(value_in "$watchdog" "$shown")" = armed ] || fail "the watchdog is not armed"
# Armed after the click: no more than $since ms of the chip's own count have gone.
[ $((left + 500)) -ge $((limit - since)) ] && [ "$left" -le "$limit" ] ||
  fail "the watchdog has $left ms left $since ms after the step, not the chip's own count"

# The board's watchdog resets the hung machine.
"$machine" await-reset "$bin" 1 90 || fail "the board's watchdog did not reset the machine"
stamp "the watchdog reset the board: chip $(cpu_khz) kHz"
[ "$(board_value "$watchdog")" = off ] || fail "the watchdog is armed after the reset"
[ "$(setting InWatch)" = 1 ] || fail "InWatch is '$(setting InWatch)' after the hang"

reset_machine "$bin" "$disk"
ui_wait TMainForm 120
await 60 watch_over || fail "the recovery's watch did not end"
khz=$(cpu_khz) safe=$(setting SafeFreq)
stamp "recovered: chip $khz kHz, SafeFreq $safe"
near "$khz" 134000 400 || fail "the chip runs at $khz kHz, not the safe 137 less 3 MHz"
near "$(mhz_to_khz "$safe")" "$khz" 60 || fail "SafeFreq '$safe' is not the clock ($khz kHz)"
[ "$(board_value persist.watchdog_resets)" = 1 ] || fail "not exactly one watchdog reset"
readouts_true
ui set-event TachyraExitSharedEvent >/dev/null
stamp "boards ($case): passed"
