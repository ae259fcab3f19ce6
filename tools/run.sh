#!/usr/bin/env bash
# Builds, then runs the utility on a virtual mainboard in the project's Wine prefix, started by
# its tray launcher as a user's start-up folder starts it. The utility installs its driver from
# its own folder on first use.
#
#   tools/run.sh [BOARD] [SCREENSHOT.png]
#
# BOARD is one of the driver's boards (an unknown name lists them); without one, the embedded
# default board, cjw-865pe. The section of qvpanel.ini that the board's users keep (its monitor's
# temperatures and fans with their names; on the boards that shift their voltages through GPIO
# pins, that shift) is added to the utility's settings file in its folder,
# <build>/<arch>/bin/qvpanel.ini, unless the file has that section already.
#
# The prefix, <build>/<arch>/wineprefix, is the machine's: its registry keeps the driver's
# service, the board chosen and the board's counts (its boots, its watchdog resets) from one run
# to the next; the test suite never uses it (it runs in a prefix of its own). Delete it, with
# nothing running, to start afresh.
#
# With a $DISPLAY both run there until you end them (the utility's Exit button, the launcher's
# icon menu "Exit"; the icon starts the utility again); the script says that it waits for the
# utility's main window, which takes tens of seconds on a busy machine, and when it is up. They
# run on a machine that behaves as a real one does (tools/machine.sh supervise): a CPU clock past
# the processor's stable clock hangs it, the clock generator's watchdog resets it, and it reboots
# and starts the utility again, which then recovers a safe clock. Without a display they run on a
# private Xvfb display: once the main window is up and has measured the CPU speed, the screen is
# saved to SCREENSHOT.png (default <build>/artifacts/run.png), the two exit events are set and the
# script waits until both programs have ended.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${QV_BUILD:-$root/build}
usage() {   # the comment block at the top of this file, below the #! line
  awk 'NR == 1 { next } !/^#/ { exit } { sub(/^# ?/, ""); print }' "$0"
}
board= shot=
for arg in "$@"; do
  case $arg in
    -h|--help) usage; exit 0 ;;
    -*) usage >&2; exit 2 ;;
    *.png) shot=$arg ;;
    *) [ -z "$board" ] || { usage >&2; exit 2; }
       board=$arg ;;
  esac
done
"$root/tools/setup.sh"
arch=$("$root/tools/arch.sh")
# What the run needs: the utility and the launcher, the driver and clips, the test programs, and
# the two tools; and the folder a user unpacks (release/), made of the same programs.
targets=(QvPanel QvTrayicon Qv_I2cIo testprograms uictl boardctl release)
"$root/tools/build.sh" "$build/i686" i686 "${targets[@]}"
[ "$arch" = i686 ] || "$root/tools/build.sh" "$build/$arch" "$arch" "${targets[@]}"
. "$root/tools/bench.sh"
bin=$build/$arch/bin
shot=${shot:-$build/artifacts/run.png}

if [ -n "${DISPLAY:-}" ]; then
  bench_env "$build/$arch" "$arch"
  bench_close_fds
  trap bench_stop EXIT INT TERM
  bench_start_wine
  headless=
else
  bench_start "$build/$arch" "$arch"
  headless=1
fi
cd "$bin"
boards=$("$QV_WINE" boardctl.exe boards 2>/dev/null | tr -d '\r' || true)
[ -n "$boards" ] || { echo "run: boardctl.exe lists no boards" >&2; exit 1; }
board=${board:-$(head -n 1 <<<"$boards" | cut -f 1)}
if ! cut -f 1 <<<"$boards" | grep -xF -- "$board" >/dev/null; then
  echo "run: there is no board $board; the boards are:" >&2
  awk -F '\t' '{ printf "  %-12s %s%s\n", $1, $2, ($3 == "" ? "" : "  " $3) }' <<<"$boards" >&2
  exit 2
fi
# Also when an earlier run chose another one. Before the utility has installed the driver only
# the choice is stored; the driver reads it when it starts.
chosen=$("$QV_WINE" boardctl.exe board "$board" now 2>&1 | tr -d '\r' || true)
case $chosen in
  "board $board: effective"*) ;;
  *) echo "run: the board $board cannot be chosen: $chosen" >&2; exit 1 ;;
esac
if ! section=$("$QV_WINE" boardctl.exe settings "$board" 2>/dev/null) ||
   ! bench_add_section qvpanel.ini <<<"$section"; then
  echo "run: the board's section cannot be added to $bin/qvpanel.ini" >&2
  exit 1
fi
echo "run: board $board: $(awk -F '\t' -v b="$board" '$1 == b { print $2 }' <<<"$boards")"

# Until the utility that the launcher starts shows its main window: it loads its driver (the
# first time, installs it) and makes its forms first, which a busy machine draws out to tens of
# seconds.
main_window_up() {
  for _ in $(seq 1 100); do
    "$QV_WINE" uictl.exe list QvPanel.exe >/dev/null 2>&1 && break
    sleep 0.2
  done
  "$QV_WINE" uictl.exe wait QvPanel.exe TMainForm 60
}

if [ -z "$headless" ]; then
  machine=$root/tools/machine.sh
  state=$(mktemp)
  "$machine" on "$bin" "$bin" "$bin/QvTrayicon.exe" || exit 1
  QV_MACHINE_STATE=$state "$machine" supervise "$bin" "$bin" "$bin/QvTrayicon.exe" &
  supervisor=$!
  trap 'kill "$supervisor" 2>/dev/null; rm -f "$state"; bench_stop' EXIT INT TERM
  echo "run: waiting for the utility's main window (tens of seconds on a busy machine)"
  if main_window_up; then
    echo "run: the utility's main window is up"
  else
    echo "run: the utility's main window did not show; both run on until you end them" >&2
  fi
  # Until both have ended; a reboot ends them too, and starts them again.
  while "$machine" running QvPanel.exe || "$machine" running QvTrayicon.exe ||
        { kill -0 "$supervisor" 2>/dev/null && [ "$(cat "$state")" != running ]; }; do
    sleep 1
  done
  exit 0
fi

"$QV_WINE" QvTrayicon.exe &
pid=$!
if ! main_window_up; then
  echo "run: the launcher did not bring up the utility's main window" >&2
  kill "$pid" 2>/dev/null || true
  exit 1
fi
running=$("$QV_WINE" boardctl.exe show 2>/dev/null | tr -d '\r' | sed -n 's/^board=//p' || true)
if [ "$running" != "$board" ]; then
  echo "run: the driver runs the board '$running', not $board" >&2
  exit 1
fi
sleep 4   # the first CPU-speed measurement and the clip's first frames
mkdir -p "$(dirname "$shot")"
import -window root "$shot"
echo "run: screenshot saved to $shot"
"$QV_WINE" uictl.exe set-event TachyraExitSharedEvent
"$QV_WINE" uictl.exe set-event QvTrayiconSharedEvent
status=0
wait "$pid" || status=$?
echo "run: QvTrayicon.exe ended with exit code $status"
for _ in $(seq 1 150); do
  "$QV_WINE" uictl.exe list QvPanel.exe >/dev/null 2>&1 || exit "$status"
  sleep 0.2
done
echo "run: QvPanel.exe did not end" >&2
exit 1
