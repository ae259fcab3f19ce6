#!/usr/bin/env bash
# The machine around the virtual board: one Wine instance (WINEPREFIX, QV_WINE as the bench sets
# them) is the computer, the driver's board its mainboard, the program's folder its disk.
#
#   machine.sh on BIN_DIR APP_DIR [PROGRAM]   power on: start Wine (which loads the system-start
#                                             driver) and the program (default QvPanel.exe from
#                                             BIN_DIR) in APP_DIR, in the background
#   machine.sh hang                           freeze (SIGSTOP) every Windows process of the machine
#                                             but the virtual hardware: wineserver and winedevice
#   machine.sh resets BIN_DIR                 the board's watchdog resets so far
#   machine.sh await-reset BIN_DIR N SECONDS  wait until the board has reset N times
#   machine.sh reset BIN_DIR APP_DIR [PROGRAM]  the board reset the machine: end every Windows
#                                             process, stop Wine and power on again
#   machine.sh off                            end every Windows process and stop Wine
#
# What lies in APP_DIR (the settings file) stays, as on a disk.
set -uo pipefail
: "${WINEPREFIX:?machine.sh needs the bench environment (WINEPREFIX)}"
wine=${QV_WINE:-wine}

# The Linux processes of this machine's Windows processes and of its wineserver.
machine_pids() {
  local pid
  for pid in $(ls /proc | grep -E '^[0-9]+$'); do
    [ "$pid" = $$ ] && continue
    { tr '\0' '\n' </proc/"$pid"/environ; } 2>/dev/null | grep -qxF "WINEPREFIX=$WINEPREFIX" &&
      echo "$pid"
  done
}

is_hardware() {   # wineserver and the device host that runs the driver
  local cmd
  cmd=$({ tr '\0' ' ' </proc/"$1"/cmdline; } 2>/dev/null)
  case "$cmd" in *wineserver*|*winedevice.exe*) return 0 ;; esac
  return 1
}

power_on() {
  local bin=$1 app=$2 program=${3:-$1/QvPanel.exe}
  wineserver -p </dev/null >/dev/null 2>&1
  "$wine" wineboot </dev/null >/dev/null 2>&1
  (cd "$app" && exec "$wine" "$program" </dev/null >/dev/null 2>&1) &
}

stop_all() {
  local pid
  for pid in $(machine_pids); do kill -CONT "$pid" 2>/dev/null; done
  wineserver -k </dev/null >/dev/null 2>&1
  wineserver -w </dev/null >/dev/null 2>&1
}

resets() {
  "$wine" "$1/boardctl.exe" show </dev/null 2>/dev/null | tr -d '\r' |
    sed -n 's/^persist\.watchdog_resets=//p' | grep . || echo 0
}

case "${1:-}" in
  on) shift; power_on "$@" ;;
  hang)
    for pid in $(machine_pids); do is_hardware "$pid" || kill -STOP "$pid" 2>/dev/null; done ;;
  resets) resets "$2" ;;
  await-reset)
    deadline=$((SECONDS + $4))
    while [ "$(resets "$2")" -lt "$3" ]; do
      [ $SECONDS -lt $deadline ] || { echo "machine.sh: no reset within $4 s" >&2; exit 1; }
      sleep 1
    done ;;
  reset) shift; stop_all; power_on "$@" ;;
  off) stop_all ;;
  *) sed -n '2,20p' "$0" >&2; exit 2 ;;
esac
