#!/usr/bin/env bash
# The Voltage panel end to end, as a person uses it: the real QvPanel.exe on the cjw-865pe board
# (ICS950218, default 200 MHz; ATXP3 for a processor of 1.5 V) in a Wine prefix of this test's
# own with the real driver, driven with uictl.exe on a display of its own.
#   With "VoltShift" = "1" and a safe clock of 206 MHz on disk, the start raises the chip's true
#   core and DIMM voltages (1.65 V, 2.7 V) and runs the clock at 206 MHz; the panel shows what
#   the chip gives. No, then OK in "Warning!": the clock back at its default and stored as
#   "SafeFreq", both voltages at their defaults, "VoltShift" = "0", the panel showing it.
# A screenshot of the panel with the warning is kept in ARTIFACTS_DIR.
#
#   voltage_test.sh BIN_DIR ARTIFACTS_DIR
set -uo pipefail
bin=$(realpath "$1") artifacts=$2 case=voltage
. "$(dirname "$0")/machine_common.sh"
cleanup() { bench_stop; }   # the display

app=QvPanel.exe
ui() { wine_run "$bin/uictl.exe" "$@"; }
ui_wait() { ui wait "$app" "$1" "${2:-30}" >/dev/null || fail "no window '$1' within ${2:-30} s"; }
click() { ui click "$app" "$1" >/dev/null || fail "cannot click $1"; }
# Field 10 of uictl's line is enabled or disabled, field 11 the text.
field() { ui get "$app" "$1" | awk -F '\t' -v f="$2" '{ print $f }'; }
shown_text_is() { [ "$(field "$1" 11)" = "$2" ]; }
panel_open() { [ "$(field TVoltForm 10)" = enabled ]; }
setting_is() { [ "$(setting "$1")" = "$2" ]; }
board_is() { [ "$(board_value "$1")" = "$2" ]; }
cpu_khz() { board_value clockgen.cpu_khz; }
cpu_near() { near "$(cpu_khz)" "$1" 300; }
shot() {
  mkdir -p "$artifacts"
  import -window root "$artifacts/$1.png" && echo "artefact: $artifacts/$1.png"
}

bench_start_x || fail "no display"
new_machine cjw-865pe
printf '[Overclock]\r\nHWDefCPUClk=200\r\nSafeFreq=206\r\nVoltShift=1\r\n' >"$disk/qvpanel.ini"
"$machine" on "$bin" "$disk" || fail "the utility did not start"
ui_wait TMainForm 120
shown=$(board)
stamp "the utility runs: core $(value_in voltage.core_mv "$shown") mV," \
  "DIMM $(value_in voltage.dimm_mv "$shown") mV, chip $(value_in clockgen.cpu_khz "$shown") kHz"
[ "$(value_in voltage "$shown")" = ATXP3 ] || { echo "$shown"; fail "no ATXP3 on the board"; }
[ "$(value_in voltage.core_mv "$shown")" = 1650 ] || fail "the start did not raise the core"
[ "$(value_in voltage.dimm_mv "$shown")" = 2700 ] || fail "the start did not raise the DIMM"
near "$(value_in clockgen.cpu_khz "$shown")" 206000 300 || fail "the start left the safe clock"

[ "$(field TMainForm.Voltage 10)" = enabled ] || fail "the Voltage button is disabled"
click TMainForm.Voltage
await 10 panel_open || fail "the Voltage panel did not open"
await 10 shown_text_is TVoltForm.lblVoltCore 1.65 ||
  fail "the panel shows core '$(field TVoltForm.lblVoltCore 11)', not 1.65"
shown_text_is TVoltForm.lblVoltDimm 2.7 ||
  fail "the panel shows DIMM '$(field TVoltForm.lblVoltDimm 11)', not 2.7"

click TVoltForm.btnNo
ui_wait "Warning!"
shot voltage-warning
click OKBtn
await 20 board_is voltage.core_mv 1500 ||
  fail "No left the core at $(board_value voltage.core_mv) mV"
board_is voltage.dimm_mv 2500 || fail "No left the DIMM at $(board_value voltage.dimm_mv) mV"
cpu_near 200000 || fail "No left the clock at $(cpu_khz) kHz"
await 10 setting_is VoltShift 0 || fail "VoltShift is '$(setting VoltShift)' after No"
near "$(mhz_to_khz "$(setting SafeFreq)")" "$(cpu_khz)" 60 ||
  fail "SafeFreq '$(setting SafeFreq)' is not the default clock the chip runs at"
await 10 shown_text_is TVoltForm.lblVoltCore 1.5 ||
  fail "the panel shows core '$(field TVoltForm.lblVoltCore 11)' after No"
shown_text_is TVoltForm.lblVoltDimm 2.5 ||
  fail "the panel shows DIMM '$(field TVoltForm.lblVoltDimm 11)' after No"
stamp "restored: core $(board_value voltage.core_mv) mV, chip $(cpu_khz) kHz," \
  "SafeFreq $(setting SafeFreq), VoltShift $(setting VoltShift)"
ui set-event TachyraExitSharedEvent >/dev/null
stamp "voltage: passed"
