#!/usr/bin/env bash
# The Hardware Monitor panel end to end, as a person uses it: the real QvPanel.exe on the default
# board (cjw-865pe: an IT8712F, found through the real driver's port and indexed codes) in a Wine
# prefix of this test's own, under the section of qvpanel.ini that the board's users keep, added
# as tools/run.sh adds it (its three temperatures and three fans, each named). The panel slides
# out and shows what the board feeds its sensors (read back with uictl); a fan and a temperature
# changed with boardctl show within the refresh; closed, the panel keeps its values; opened again,
# it follows the board. A screenshot of the open panel is kept in ARTIFACTS_DIR. It ends with a
# click on Exit through About's hint lying over it.
#
#   monitor_test.sh BIN_DIR ARTIFACTS_DIR
set -uo pipefail
bin=$(realpath "$1") artifacts=$2 case=monitor
. "$(dirname "$0")/machine_common.sh"
cleanup() { bench_stop; }   # the display

app=QvPanel.exe
ui() { wine_run "$bin/uictl.exe" "$@"; }
# Field 10 of uictl's line: enabled or disabled; field 11: the text.
field() { ui get "$app" "$1" | awk -F '\t' -v f="$2" '{ print $f }'; }
text() { field "THwMonitorForm.$1" 11; }
click() { ui click "$app" "$1" >/dev/null || fail "cannot click $1"; }
panel_is() {   # enabled (slid out) or disabled (home)
  local state
  state=$(ui list "$app" | awk -F '\t' '$1 == "form" && $2 == "THwMonitorForm" { print $10 }')
  [ "$state" = "$1" ]
}
value_is() { [ "$(text "lblValue$1")" = "$2" ]; }
sensor() {
  wine_run "$bin/boardctl.exe" sensor "$1" "$2" >/dev/null || fail "boardctl sensor $1 $2"
}
shot() {
  mkdir -p "$artifacts"
  import -window root "$artifacts/$1.png" && echo "artefact: $artifacts/$1.png"
}
# Row by row: the names, values and units shown (fields joined by |).
rows() {
  local i line=
  for i in $(seq 0 11); do
    line+="$(text "lblName$i")|$(text "lblValue$i")|$(text "lblUnit$i");"
  done
  echo "$line"
}

bench_start_x || fail "no display"
new_machine cjw-865pe
wine_run "$bin/boardctl.exe" settings cjw-865pe | bench_add_section "$disk/qvpanel.ini" ||
  fail "the board's section cannot be added"
[ "$(tr -d '\r' <"$disk/qvpanel.ini" | head -n 1)" = "[CJW9XE]" ] ||
  fail "the section is not the board model's: $(head -n 1 "$disk/qvpanel.ini")"
"$machine" on "$bin" "$disk" || fail "the utility did not start"
ui wait "$app" TMainForm 120 >/dev/null || fail "no main window"
[ "$(field TMainForm.HwMonitor 10)" = enabled ] || fail "the Hardware Monitor button is disabled"
report=$(board)
[ "$(value_in monitor.chip "$report")" = IT8712F ] || fail "the board carries no IT8712F"
# The first core input is the ATXP3's output (the start put back the processor's own 1.5 V).
core=$(value_in voltage.core_mv "$report")
[ "$(value_in monitor.vcorea_mv "$report")" = "$core" ] ||
  fail "the monitor's core input is $(value_in monitor.vcorea_mv "$report") mV, the core $core mV"

click TMainForm.HwMonitor
await 10 panel_is enabled || fail "the panel did not slide out"
# What the board feeds the chip, as the panel shows it under the section's names: whole degrees,
# the fans' speeds, the rails through their dividers (the core's 1500 mV is 94 counts of 16 mV);
# the twelve rows end at -12 V.
expected=
for i in 1 2 3; do
  temp=$(value_in "monitor.temp${i}_mc" "$report")
  expected+="$(setting "TempSensor${i}Label")|$((temp / 1000))|C;"
done
for i in 1 2 3; do
  expected+="$(setting "Fan${i}Label")|$(value_in "monitor.fan${i}_rpm" "$report")|RPM;"
done
expected+="$(setting VCoreALabel)|1.5|V;$(setting VCoreBLabel)|1.41|V;"
expected+="3.3V|3.3|V;5V|5.05|V;12V|12.1|V;-12V|-11.87|V;"
shown=$(rows)
[ "$shown" = "$expected" ] || fail "the panel shows
  $shown
expected
  $expected"
stamp "the panel shows the board's sensors"
shot monitor-panel

sensor fan1_rpm 2700
sensor temp2_mc 61500
both_shown() { value_is 3 2700 && value_is 1 61; }
await 30 both_shown ||
  fail "fan 1 shows $(text lblValue3), the CPU temperature $(text lblValue1), not 2700 and 61"
stamp "the panel follows the board"

# The driver's requests stand still over two refresh periods: no refresh runs or is under way
# (each reads the chip through the driver, and nothing else of the utility polls the board once
# the start's watch of its clock has ended; its end disarms the clock chip through the driver).
await 60 watch_ended || fail "the start's watch did not end"
served() { board_value requests_accepted; }
board_idle() {
  local before
  before=$(served)
  sleep 2
  [ -n "$before" ] && [ "$(served)" = "$before" ]
}
click TMainForm.HwMonitor
await 10 panel_is disabled || fail "the panel did not slide home"
await 60 board_idle || fail "the closed panel goes on reading the board"
sensor fan1_rpm 4500
board_idle || fail "the closed panel read the board after the sensor changed"
value_is 3 2700 || fail "the closed panel refreshed: fan 1 shows $(text lblValue3)"
click TMainForm.HwMonitor
await 30 value_is 3 4500 || fail "the reopened panel shows $(text lblValue3), not 4500"
stamp "closed the panel keeps its values, opened again it follows"

# The exit by a click on Exit through About's hint: the pointer rests on About until its hint,
# shown below the pointer, covers Exit's centre; then one input moves it there and presses, so
# that the hint, which goes once the program sees the pointer on Exit, still lies over Exit at
# the press. The click reaches Exit all the same.
ui click-through "$app" TMainForm.Exit TMainForm.About THintWindow 10 >/dev/null ||
  fail "About's hint did not come up over Exit, or the press missed Exit"
await 30 eval '! "$machine" running "$app"' ||
  fail "the click on Exit through About's hint was lost"
stamp "monitor: passed"
