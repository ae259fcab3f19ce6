#!/usr/bin/env bash
# The voltage shift through south-bridge GPIO pins end to end, as a user of such a board has it:
# the real QvPanel.exe on a board without a jumper-free controller, the section of qvpanel.ini
# that the board's users keep (added as tools/run.sh adds it) switching GPIO voltage control on,
# in a Wine prefix of this test's own with the real driver, driven with uictl.exe on a display of
# its own. The voltages are read off the board: the
# regulators' outputs the pins select and the hardware monitor's core input. The About panel
# names the south bridge's controller.
#   intel: gic-865pe (ICH5, 1.6 V), core and DIMM control on, "VoltShift" absent. The start
#     leaves both at their defaults; the panel shows both; Yes raises the core to 1.65 V (the
#     monitor's reading, after the ICH5's 3-s settling) and the DIMM to 2.6 V; No, then OK in
#     "Warning!", restores both.
#   via: gva-p4x400 (VT8235, 1.5 V), core control only, "VoltShift" = "1" on disk. The start
#     raises the core to 1.65 V; the panel hides the DIMM read-out; No and OK restore 1.5 V; Yes
#     raises it again.
# A screenshot of the open panel is kept in ARTIFACTS_DIR.
#
#   gpio_test.sh BIN_DIR ARTIFACTS_DIR intel|via
set -uo pipefail
bin=$(realpath "$1") artifacts=$2 variant=$3 case=gpio-$3
. "$(dirname "$0")/machine_common.sh"
cleanup() { bench_stop; }   # the display

app=QvPanel.exe
ui() { wine_run "$bin/uictl.exe" "$@"; }
click() { ui click "$app" "$1" >/dev/null || fail "cannot click $1"; }
# Fields of uictl's line: 9 visible or hidden, 10 enabled or disabled, 11 the text.
field() { ui get "$app" "$1" | awk -F '\t' -v f="$2" '{ print $f }'; }
shows() { [ "$(field "TVoltForm.$1" 9)" = visible ] && [ "$(field "TVoltForm.$1" 11)" = "$2" ]; }
panel_open() { [ "$(field TVoltForm 10)" = enabled ]; }
setting_is() { [ "$(setting "$1")" = "$2" ]; }
# The core as the monitor sees it and the DIMM as its regulator makes it, in mV.
voltages_are() {
  local report
  report=$(board)
  [ "$(value_in monitor.vcorea_mv "$report")" = "$1" ] &&
    [ "$(value_in gpio.dimm_mv "$report")" = "$2" ]
}
voltages() {
  local report
  report=$(board)
  echo "core $(value_in monitor.vcorea_mv "$report") mV, DIMM $(value_in gpio.dimm_mv "$report") mV"
}
shot() {
  mkdir -p "$artifacts"
  import -window root "$artifacts/$1.png" && echo "artefact: $artifacts/$1.png"
}
yes_raises() {
  click TVoltForm.btnYes
  await 20 voltages_are "$1" "$2" || fail "Yes left $(voltages)"
  await 20 shows lblVoltCore "$3" ||
    fail "after Yes the core shows '$(field TVoltForm.lblVoltCore 11)'"
  await 10 setting_is VoltShift 1 || fail "VoltShift is '$(setting VoltShift)' after Yes"
  stamp "Yes: $(voltages)"
}
no_restores() {
  click TVoltForm.btnNo
  ui wait "$app" "Warning!" 30 >/dev/null || fail "no warning"
  click OKBtn
  await 20 voltages_are "$1" "$2" || fail "No left $(voltages)"
  await 20 shows lblVoltCore "$3" ||
    fail "after No the core shows '$(field TVoltForm.lblVoltCore 11)'"
  await 10 setting_is VoltShift 0 || fail "VoltShift is '$(setting VoltShift)' after No"
  stamp "No: $(voltages)"
}

case $variant in
  intel) preset=gic-865pe chip='Intel ICH5' ;;
  via) preset=gva-p4x400 chip='VIA VT8235' ;;
  *) fail "no variant $variant" ;;
esac
bench_start_x || fail "no display"
new_machine "$preset"
# The section as tools/run.sh adds it: to no file on the Intel board, after the settings already
# on disk on the VIA board, whose user then switches the DIMM control off.
[ "$variant" = intel ] || printf '[Overclock]\r\nVoltShift=1\r\n' >"$disk/qvpanel.ini"
wine_run "$bin/boardctl.exe" settings "$preset" | bench_add_section "$disk/qvpanel.ini" ||
  fail "the board's section cannot be added"
[ "$(setting GPIOOverVolt)" = 1 ] || fail "the board's section is missing"
[ "$variant" = intel ] || sed -i 's/^GPIOOverVdimm=1/GPIOOverVdimm=0/' "$disk/qvpanel.ini"
"$machine" on "$bin" "$disk" || fail "the utility did not start"
ui wait "$app" TMainForm 120 >/dev/null || fail "no main window"
stamp "the utility runs: $(voltages)"
[ "$(field TMainForm.Voltage 10)" = enabled ] || fail "the Voltage button is disabled"
[ "$(field TInfoForm.lblOverClker 11)" = "$chip" ] &&
  [ "$(field TInfoForm.lblOverClker 12)" = "$chip GPIO Overvoltage Controller." ] ||
  fail "About names the voltage controller '$(field TInfoForm.lblOverClker 11)'"
click TMainForm.Voltage
await 10 panel_open || fail "the Voltage panel did not open"

if [ "$variant" = intel ]; then
  voltages_are 1600 2500 || fail "the start changed the voltages: $(voltages)"
  await 10 shows lblVoltCore 1.6 || fail "the core shows '$(field TVoltForm.lblVoltCore 11)'"
  shows lblVoltDimm 2.5 || fail "the DIMM shows '$(field TVoltForm.lblVoltDimm 11)'"
  yes_raises 1648 2600 1.65
  shows lblVoltDimm 2.6 || fail "after Yes the DIMM shows '$(field TVoltForm.lblVoltDimm 11)'"
  shot gpio-intel-raised
  no_restores 1600 2500 1.6
  shows lblVoltDimm 2.5 || fail "after No the DIMM shows '$(field TVoltForm.lblVoltDimm 11)'"
else
  voltages_are 1650 2500 || fail "the start did not raise the core: $(voltages)"
  await 10 shows lblVoltCore 1.65 || fail "the core shows '$(field TVoltForm.lblVoltCore 11)'"
  [ "$(field TVoltForm.lblVoltDimm 9)" = hidden ] || fail "the DIMM read-out is shown"
  shot gpio-via-raised
  no_restores 1500 2500 1.5
  yes_raises 1650 2500 1.65
  [ "$(field TVoltForm.lblVoltDimm 9)" = hidden ] || fail "the DIMM read-out came back"
fi
ui set-event TachyraExitSharedEvent >/dev/null
stamp "$case: passed"
