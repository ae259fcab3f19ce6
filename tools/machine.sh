#!/usr/bin/env bash
# The machine around the virtual board: one Wine instance (WINEPREFIX; the loader QV_WINE as the
# bench sets it, else the one this machine can run) is the computer, the driver's board its
# mainboard, the program's folder its disk.
#
#   machine.sh on BIN_DIR APP_DIR [PROGRAM [ARG...]]  power on: start Wine (which loads the
#                                             system-start driver) and the program (default
#                                             QvPanel.exe from BIN_DIR) in APP_DIR, in the
#                                             background; returns once its process is there
#   machine.sh hang                           freeze (SIGSTOP) every Windows process of the machine
#                                             but the virtual hardware: wineserver and winedevice
#   machine.sh resets BIN_DIR                 the board's watchdog resets so far
#   machine.sh await-reset BIN_DIR N SECONDS  wait until the board has reset N times
#   machine.sh reset BIN_DIR APP_DIR [PROGRAM [ARG...]]  the board reset the machine: end every
#                                             Windows process, stop Wine and power on again
#   machine.sh running NAME                   whether a Windows process of that file name runs
#   machine.sh supervise BIN_DIR APP_DIR [PROGRAM [ARG...]]  behave as the real machine does
#                                             until stopped: about 3 s after the board's processor
#                                             went past its stable clock (cpu.unstable=1) the
#                                             machine hangs; a watchdog reset of the board reboots
#                                             it (reset above). With QV_MACHINE_STATE=FILE the
#                                             supervisor keeps its state there: running, hung or
#                                             rebooting.
#   machine.sh off                            end every Windows process and stop Wine
#
# What lies in APP_DIR (the settings file) stays, as on a disk. Every boardctl request lets the
# board evaluate its watchdog, so a hung machine resets only while someone asks (await-reset and
# supervise ask once a second).
set -uo pipefail
usage() {   # the comment block at the top of this file, below the #! line
  awk 'NR == 1 { next } !/^#/ { exit } { sub(/^# ?/, ""); print }' "$0"
}
: "${WINEPREFIX:?machine.sh needs the bench environment (WINEPREFIX)}"
root=$(cd "$(dirname "$0")/.." && pwd)
. "$root/tools/bench.sh"
if [ -z "${QV_WINE:-}" ]; then
  # The bench's choice of loader: a plain `wine` cannot start anything where 32-bit code does
  # not run, and every start here is silent.
  prefix=$WINEPREFIX
  bench_env "$PWD" "$("$root/tools/arch.sh")"
  export WINEPREFIX=$prefix
fi
wine=$QV_WINE
unstable_hang_s=3

command_of() {
  local cmd=
  { IFS= read -r -d '' cmd <"/proc/$1/cmdline"; } 2>/dev/null
  echo "$cmd"
}

is_hardware() {   # wineserver and the device host that runs the driver
  case "$(command_of "$1")" in *wineserver*|*winedevice.exe) return 0 ;; esac
  return 1
}

running() {   # running NAME: a Windows process of this machine with that file name
  local pid cmd
  for pid in $(bench_pids); do
    cmd=$(command_of "$pid")
    cmd=${cmd##*[\\/]}
    [ "${cmd,,}" = "${1,,}" ] && return 0
  done
  return 1
}

hang() {
  local pid
  for pid in $(bench_pids); do is_hardware "$pid" || kill -STOP "$pid" 2>/dev/null; done
}

power_on() {
  local bin=$1 app=$2 program=${3:-$1/QvPanel.exe}
  shift 2; [ $# -gt 0 ] && shift
  wineserver -p </dev/null >/dev/null 2>&1
  "$wine" wineboot </dev/null >/dev/null 2>&1
  (cd "$app" && exec "$wine" "$program" "$@" </dev/null >/dev/null 2>&1) &
  local loader=$! i
  for i in $(seq 1 300); do
    running "$(basename "$program")" && return 0
    kill -0 "$loader" 2>/dev/null || { echo "machine.sh: $program did not start" >&2; return 1; }
    sleep 0.2
  done
  echo "machine.sh: $program did not start within 60 s" >&2
  return 1
}

is_frozen() {
  local stat
  stat=$(cat "/proc/$1/stat" 2>/dev/null) || return 1
  stat=${stat##*) }   # past the file name, which may hold blanks and parentheses
  [ "${stat%% *}" = T ]
}

# A reset lets no hung program take another step: the frozen ones are ended without being
# resumed (a stopped process still dies of SIGKILL), then the wineserver ends the rest.
stop_all() {
  local pid
  for pid in $(bench_pids); do is_frozen "$pid" && kill -KILL "$pid" 2>/dev/null; done
  wineserver -k </dev/null >/dev/null 2>&1
  wineserver -w </dev/null >/dev/null 2>&1
}

show() { timeout -k 5 30 "$wine" "$1/boardctl.exe" show </dev/null 2>/dev/null | tr -d '\r'; }
value() { sed -n "s/^$1=//p"; }

resets() {
  show "$1" | value persist.watchdog_resets | grep . || echo 0
}

state() { [ -z "${QV_MACHINE_STATE:-}" ] || echo "$1" >"$QV_MACHINE_STATE"; }
say() { echo "machine.sh: $(date +%T) $*"; }

# One look at the board a second. A reset seen in any state reboots, as the reset line does; the
# count the board keeps across reboots is taken from its first answer.
supervise() {
  local report resets unstable last= since= hung=
  state running
  while :; do
    report=$(show "$1")
    if [ -n "$report" ]; then
      resets=$(value persist.watchdog_resets <<<"$report")
      resets=${resets:-0}
      unstable=$(value cpu.unstable <<<"$report")
      last=${last:-$resets}
      if [ "$resets" -gt "$last" ]; then
        say "the board's watchdog reset the machine: reboot"
        state rebooting
        stop_all
        power_on "$@" || say "the reboot did not start the program"
        last=$resets since= hung=
        state running
      elif [ -z "$hung" ] && [ "$unstable" = 1 ]; then
        since=${since:-$SECONDS}
        if [ $((SECONDS - since)) -ge $unstable_hang_s ]; then
          say "the processor ran past its stable clock for $unstable_hang_s s: the machine hangs"
          hang
          hung=1
          state hung
        fi
      else
        since=
      fi
    fi
    sleep 1
  done
}

case "${1:-}" in
  on) shift; power_on "$@" ;;
  hang) hang ;;
  resets) resets "$2" ;;
  await-reset)
    deadline=$((SECONDS + $4))
    while [ "$(resets "$2")" -lt "$3" ]; do
      [ $SECONDS -lt $deadline ] || { echo "machine.sh: no reset within $4 s" >&2; exit 1; }
      sleep 1
    done ;;
  reset) shift; stop_all; power_on "$@" ;;
  running) running "$2" ;;
  supervise) shift; supervise "$@" ;;
  off) stop_all ;;
  *) usage >&2; exit 2 ;;
esac
