#!/usr/bin/env bash
# The utility's start end to end, each scenario in a Wine prefix of its own, with the real driver
# and the real service control manager:
#   install   first start copies the driver, registers and starts its service, opens the
#             device; after a reboot the next start opens it at once, without the file beside it
#   missing   no driver file anywhere: the start goes on without the driver and shows nothing
#   disabled  the installed service disabled: the re-creation fails with its message, dismissed
#   second    a second instance ends at once with exit code 1
#
#   startup_test.sh PROGRAM BIN_DIR [SCENARIO...]
#
# PROGRAM is the start-up probe (reports its outcome on stdout) or QvPanel.exe (its main window
# shows when the start is done); both end when "TachyraExitSharedEvent" is set.
set -uo pipefail
program=$1 bin=$2
shift 2
scenarios=("$@")
[ ${#scenarios[@]} -gt 0 ] || scenarios=(install missing disabled second)
root=$(cd "$(dirname "$0")/../.." && pwd)
if [ -z "${QV_WINE:-}" ]; then   # run outside the bench: the architecture it would choose
  . "$root/tools/bench.sh"
  bench_env "$PWD" "$("$root/tools/arch.sh")"
fi
# Every scenario makes its own prefix; the bench's prefix (and its shared wineserver, which the
# other tests are using) must never be the one this script stops.
unset WINEPREFIX
name=$(basename "$program")
scratch=$(mktemp -d "$PWD/startup.XXXXXX")
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="

stop_wine() { wineserver -k </dev/null >/dev/null 2>&1; wineserver -w </dev/null >/dev/null 2>&1; }
cleanup() {
  [ -n "${WINEPREFIX:-}" ] && stop_wine
  rm -rf "$scratch"
}
trap cleanup EXIT
stamp() { echo "$(date +%T) $*"; }
fail() { echo "FAIL ($scenario): $*"; exit 1; }
wine_run() { "$QV_WINE" "$@" </dev/null 2>/dev/null | tr -d '\r'; }
# A power-on of the Wine instance: its first process starts the services, and with them a
# system-start driver; it runs with stdio detached, which the services inherit.
boot() { wineserver -p </dev/null >/dev/null 2>&1; "$QV_WINE" "$@" </dev/null >/dev/null 2>&1; }
restart_wine() { stop_wine; boot "$bin/boardctl.exe" boards; }

fresh_prefix() {
  [ -n "${WINEPREFIX:-}" ] && stop_wine
  export WINEPREFIX=$scratch/$scenario
  mkdir -p "$WINEPREFIX"
  boot wineboot
  work=$scratch/$scenario-work
  mkdir -p "$work"
  cp "$program" "$work/"
  cp "$bin"/*.avi "$work/" 2>/dev/null || true
  drivers=$WINEPREFIX/drive_c/windows/system32/drivers
}
with_driver_file() { cp "$bin/Qv_I2cIo.sys" "$work/"; }

service_key='HKLM\System\CurrentControlSet\Services\Qv_I2cIo'
service_value() {
  wine_run reg query "$service_key" /v "$1" | awk -v v="$1" '$1 == v { print $3 }'
}

# The program runs in the background from its folder; out holds its stdout, err its stderr.
# Returns once the Windows process is there for uictl to find.
start() {
  out=$work/out.$RANDOM
  err=$out.err
  (cd "$work" && exec "$QV_WINE" "./$name" </dev/null >"$out" 2>"$err") &
  pid=$!
  local i rc
  for i in $(seq 1 600); do
    "$QV_WINE" "$bin/uictl.exe" list "$name" </dev/null >/dev/null 2>&1 && return 0
    if ! kill -0 "$pid" 2>/dev/null; then
      wait "$pid"
      rc=$?
      fail "the program ended with $rc before it ran: $(cat "$out" "$err" | tr -d '\r')"
    fi
    sleep 0.1
  done
  fail "the program did not start within 600 looks: $(cat "$out" "$err" | tr -d '\r')"
}
ready() {
  if [ "$name" = QvPanel.exe ]; then
    wine_run "$bin/uictl.exe" wait "$name" TMainForm 120 >/dev/null || fail "no main window"
  else
    local i
    for i in $(seq 1 1200); do
      grep -qx ready <(tr -d '\r' <"$out") && return 0
      kill -0 "$pid" 2>/dev/null || fail "ended before it was ready: $(cat "$out" "$err")"
      sleep 0.1
    done
    fail "not ready: $(cat "$out")"
  fi
}
report() { tr -d '\r' <"$out" | sed -n "s/^$1=//p"; }
stop() {
  wine_run "$bin/uictl.exe" set-event TachyraExitSharedEvent >/dev/null || fail "no exit event"
  local i
  for i in $(seq 1 600); do
    kill -0 "$pid" 2>/dev/null || { wait "$pid"; return; }
    sleep 0.1
    # A set that came while the program was still creating its event is asked again.
    [ $((i % 50)) -eq 0 ] && wine_run "$bin/uictl.exe" set-event TachyraExitSharedEvent >/dev/null
  done
  local seen=
  if [ "$name" != QvPanel.exe ]; then
    grep -qx ending <(tr -d '\r' <"$out") && seen="; it saw the event" ||
      seen="; it never saw the event"
  fi
  fail "did not end within 60 s of the exit event$seen"
}
# What the probe itself says; the window has no such report.
expect_report() {
  [ "$name" = QvPanel.exe ] && return 0
  [ "$(report "$1")" = "$2" ] || fail "$1 is '$(report "$1")', expected '$2'"
}
box_shown() { wine_run "$bin/uictl.exe" wait "$name" Error "$1" >/dev/null; }
# Requests of the six codes the driver has served since it was loaded.
served() { wine_run "$bin/boardctl.exe" show | sed -n 's/^requests_accepted=//p'; }

installs_and_opens() {
  with_driver_file
  start
  ready
  cmp -s "$bin/Qv_I2cIo.sys" "$drivers/Qv_I2cIo.sys" ||
    fail "driver not copied into the drivers folder"
  [ "$(service_value Type)" = 0x1 ] || fail "service type '$(service_value Type)'"
  [ "$(service_value Start)" = 0x1 ] || fail "service start '$(service_value Start)'"
  [ "$(served)" -gt 0 ] || fail "the driver served no request"
  expect_report driver open
  expect_report bios "$(wine_run "$bin/boardctl.exe" show | sed -n 's/^bios_id=//p')"
  [ "$name" = QvPanel.exe ] || [ -n "$(report model)" ] || fail "no board model"
  expect_report threads yes
  stop
}

scenario_install() {
  installs_and_opens
  stamp "first start installed and opened the driver"
  restart_wine
  # The system-start driver is up before the program starts.
  [ "$(served)" = 0 ] || fail "driver not loaded at boot, or not fresh"
  rm "$work/Qv_I2cIo.sys"
  local installed
  installed=$(stat -c %Y "$drivers/Qv_I2cIo.sys")
  start
  ready
  expect_report driver open
  [ "$(served)" -gt 0 ] || fail "the driver served no request after the reboot"
  [ "$(stat -c %Y "$drivers/Qv_I2cIo.sys")" = "$installed" ] || fail "driver file replaced"
  stop
}

scenario_missing() {
  start
  ready
  box_shown 2 && fail "a message was shown"
  expect_report driver closed
  expect_report bios ""
  expect_report model ""
  expect_report threads no
  [ -e "$drivers/Qv_I2cIo.sys" ] && fail "a driver file appeared in the drivers folder"
  [ -z "$(service_value Type)" ] || fail "a service was registered"
  stop
}

scenario_disabled() {
  installs_and_opens
  wine_run reg add "$service_key" /v Start /t REG_DWORD /d 4 /f >/dev/null
  [ "$(service_value Start)" = 0x4 ] || fail "service not disabled: start '$(service_value Start)'"
  restart_wine
  start
  box_shown 120 || fail "no message box"
  local text
  text=$(wine_run "$bin/uictl.exe" list "$name" |
           awk -F '\t' '$4 == "Static" && $11 != "" { print $11 }')
  [ "$text" = "failure: CreateService, ERROR_SERVICE_EXISTS !" ] || fail "message '$text'"
  wine_run "$bin/uictl.exe" press "$name" OK >/dev/null || fail "cannot dismiss the message"
  ready
  expect_report driver closed
  stop
}

scenario_second() {
  with_driver_file
  start
  ready
  local first=$pid rc
  (cd "$work" && timeout 60 "$QV_WINE" "./$name" </dev/null >/dev/null 2>&1)
  rc=$?
  [ "$rc" = 1 ] || fail "second instance ended with $rc"
  pid=$first
  stop
}

for scenario in "${scenarios[@]}"; do
  stamp "$scenario: fresh prefix"
  fresh_prefix
  "scenario_$scenario"
  stamp "$scenario: passed"
done
stamp "startup ($name): all passed"
