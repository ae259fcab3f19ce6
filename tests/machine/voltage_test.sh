#!/usr/bin/env bash
# The Voltage panel end to end, as a person uses it: the real QvPanel.exe on a board with a
# jumper-free voltage controller and a clock generator, in a Wine prefix of this test's own with
# the real driver, driven with uictl.exe on a display of its own.
#   With "VoltShift" = "1" and a safe clock above the default on disk, the start raises the
#   chip's true core and DIMM voltages and runs the clock at the safe one; the panel shows what
#   the chip gives. The Over Clock panel's Incr steps the clock once more. No, then OK in
#   "Warning!": the clock back at its default and stored as "SafeFreq", both voltages at their
#   defaults, "VoltShift" = "0", the panel showing it. Yes raises both again. The hardware
#   monitor's core input follows the chip's core output throughout.
#   A taskbar takes a strip along the screen's right edge: the main window starts in the work
#   area's bottom-right corner beside it, and "Warning!", centred on the panel open above the
#   main window, lies inside the work area, clear of the taskbar.
# Boards: cjw-865pe   ICS950218, default 200 MHz; ATXP3 for a processor of 1.5 V
#         kvt-kt600   ICS94228, default 133 MHz; ATXP1 for a processor of 1.65 V (an Athlon)
# A screenshot of the panel with the warning is kept in ARTIFACTS_DIR.
#
#   voltage_test.sh BIN_DIR ARTIFACTS_DIR BOARD
set -uo pipefail
bin=$(realpath "$1") artifacts=$2 preset=$3 case=voltage-$3
# The controller, the default and safe clocks (MHz), how near the chip comes to a clock asked of
# it (kHz: the ICS94228 truncates to its steps of 341 kHz), the core voltage at its default and
# raised (mV).
case $preset in
  cjw-865pe) chip=ATXP3 default=200 safe=206 reach=300 core=1500 raised=1650 ;;
  kvt-kt600) chip=ATXP1 default=133 safe=138 reach=400 core=1650 raised=1700 ;;
  *) echo "unknown board $preset"; exit 2 ;;
esac
volts() { awk -v m="$1" 'BEGIN { print m / 1000 }'; }
shown_core=$(volts $core) shown_raised=$(volts $raised)
. "$(dirname "$0")/machine_common.sh"
taskbar=
cleanup() {   # the display and what holds its work area
  [ -z "$taskbar" ] || kill "$taskbar" 2>/dev/null
  bench_stop
}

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
cpu_near() { near "$(cpu_khz)" "$1" $reach; }
shot() {
  mkdir -p "$artifacts"
  import -window root "$artifacts/$1.png" && echo "artefact: $artifacts/$1.png"
}

# form_place FORM: its left, top, width and height on the screen
form_place() { ui get "$app" "$1" | awk -F '\t' '$1 == "form" { print $5, $6, $7, $8 }'; }

bench_start_x || fail "no display"
# The work area as a window manager tells it with a taskbar at the right (Wine takes it when its
# desktop starts); the display keeps the root window's property while a client holds it, as the
# watching xprop does.
read -r screen_w screen_h < <(xwininfo -root | awk '/Width:/ { w = $2 } /Height:/ { h = $2 }
                                                  END { print w, h }')
work_right=$((screen_w - 60))
xprop -root -spy _NET_WORKAREA >/dev/null 2>&1 &
taskbar=$!
work_area_set() {
  xprop -root -f _NET_WORKAREA 32c -set _NET_WORKAREA "0, 0, $work_right, $screen_h" &&
    xprop -root _NET_WORKAREA | grep -q "= 0, 0, $work_right, $screen_h\$"
}
await 10 work_area_set || fail "the display keeps no work area"
new_machine "$preset"
printf '[Overclock]\r\nHWDefCPUClk=%s\r\nSafeFreq=%s\r\nVoltShift=1\r\nNoShowOverClkMsg=1\r\n' \
  "$default" "$safe" >"$disk/qvpanel.ini"
"$machine" on "$bin" "$disk" || fail "the utility did not start"
ui_wait TMainForm 120
read -r left top width height < <(form_place TMainForm)
[ -n "$height" ] && [ $((left + width)) = $work_right ] && [ $((top + height)) = "$screen_h" ] ||
  fail "the main window lies at $left,$top ${width}x$height, not in the work area's corner"
shown=$(board)
stamp "the utility runs: core $(value_in voltage.core_mv "$shown") mV," \
  "DIMM $(value_in voltage.dimm_mv "$shown") mV, chip $(value_in clockgen.cpu_khz "$shown") kHz"
[ "$(value_in voltage "$shown")" = $chip ] || { echo "$shown"; fail "no $chip on the board"; }
[ "$(value_in voltage.core_mv "$shown")" = $raised ] || fail "the start did not raise the core"
[ "$(value_in monitor.vcorea_mv "$shown")" = $raised ] ||
  fail "the monitor sees the raised core as $(value_in monitor.vcorea_mv "$shown") mV"
[ "$(value_in voltage.dimm_mv "$shown")" = 2700 ] || fail "the start did not raise the DIMM"
near "$(value_in clockgen.cpu_khz "$shown")" $((safe * 1000)) $reach ||
  fail "the start left the safe clock"

click TMainForm.OverClock
await 10 slid_out TOverclockForm || fail "the Over Clock panel did not open"
stepped=$(($(cpu_khz) + 1000))
click TOverclockForm.Incr
await 20 cpu_near $stepped || fail "Incr runs the chip at $(cpu_khz) kHz"

[ "$(field TMainForm.Voltage 10)" = enabled ] || fail "the Voltage button is disabled"
click TMainForm.Voltage
await 10 panel_open || fail "the Voltage panel did not open"
await 10 shown_text_is TVoltForm.lblVoltCore $shown_raised ||
  fail "the panel shows core '$(field TVoltForm.lblVoltCore 11)', not $shown_raised"
shown_text_is TVoltForm.lblVoltDimm 2.7 ||
  fail "the panel shows DIMM '$(field TVoltForm.lblVoltDimm 11)', not 2.7"

click TVoltForm.btnNo
ui_wait "Warning!"
shot voltage-warning
read -r left top width height < <(form_place TOKBottomDlg)
[ -n "$height" ] && [ "$left" -ge 0 ] && [ $((left + width)) -le $work_right ] &&
  [ "$top" -ge 0 ] && [ $((top + height)) -le "$screen_h" ] ||
  fail "\"Warning!\" lies at $left,$top ${width}x$height, beyond the work area" \
    "(0, 0)-($work_right, $screen_h)"
click OKBtn
await 20 board_is voltage.core_mv $core ||
  fail "No left the core at $(board_value voltage.core_mv) mV"
# The DIMM follows the core some SMBus transfers later (a quarter of a second through the VT8237).
await 10 board_is voltage.dimm_mv 2500 ||
  fail "No left the DIMM at $(board_value voltage.dimm_mv) mV"
board_is monitor.vcorea_mv $core ||
  fail "after No the monitor sees the core as $(board_value monitor.vcorea_mv) mV"
cpu_near $((default * 1000)) || fail "No left the clock at $(cpu_khz) kHz"
await 10 setting_is VoltShift 0 || fail "VoltShift is '$(setting VoltShift)' after No"
near "$(mhz_to_khz "$(setting SafeFreq)")" "$(cpu_khz)" 60 ||
  fail "SafeFreq '$(setting SafeFreq)' is not the default clock the chip runs at"
await 10 shown_text_is TVoltForm.lblVoltCore $shown_core ||
  fail "the panel shows core '$(field TVoltForm.lblVoltCore 11)' after No"
shown_text_is TVoltForm.lblVoltDimm 2.5 ||
  fail "the panel shows DIMM '$(field TVoltForm.lblVoltDimm 11)' after No"
stamp "restored: core $(board_value voltage.core_mv) mV, chip $(cpu_khz) kHz," \
  "SafeFreq $(setting SafeFreq), VoltShift $(setting VoltShift)"

restored=$(cpu_khz)
click TVoltForm.btnYes
await 20 board_is voltage.core_mv $raised ||
  fail "Yes left the core at $(board_value voltage.core_mv) mV"
await 10 board_is voltage.dimm_mv 2700 ||
  fail "Yes left the DIMM at $(board_value voltage.dimm_mv) mV"
board_is monitor.vcorea_mv $raised ||
  fail "after Yes the monitor sees the core as $(board_value monitor.vcorea_mv) mV"
await 10 setting_is VoltShift 1 || fail "VoltShift is '$(setting VoltShift)' after Yes"
await 10 shown_text_is TVoltForm.lblVoltCore $shown_raised ||
  fail "the panel shows core '$(field TVoltForm.lblVoltCore 11)' after Yes"
shown_text_is TVoltForm.lblVoltDimm 2.7 ||
  fail "the panel shows DIMM '$(field TVoltForm.lblVoltDimm 11)' after Yes"
near "$(cpu_khz)" "$restored" 50 || fail "Yes moved the clock to $(cpu_khz) kHz"
ui set-event TachyraExitSharedEvent >/dev/null
stamp "$case: passed"
