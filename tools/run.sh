#!/usr/bin/env bash
# Builds, then runs the utility on the virtual mainboard (the driver's embedded default board) in
# the project's Wine prefix, started by its tray launcher as a user's start-up folder starts it.
# The utility installs its driver from its own folder on first use.
#
#   tools/run.sh [SCREENSHOT.png]
#
# With a $DISPLAY both run there until you end them (the utility's Exit button, the launcher's
# icon menu "Exit"; the icon starts the utility again), on a machine that
# behaves as a real one does (tools/machine.sh supervise): a CPU clock past the processor's stable
# clock hangs it, the clock generator's watchdog resets it, and it reboots and starts the utility
# again, which then recovers a safe clock. Without a display they run on a private Xvfb display:
# once the main window is up and has measured the CPU speed, the screen is saved to
# SCREENSHOT.png (default <build>/artifacts/run.png), the two exit events are set and the script
# waits until both programs have ended.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${QV_BUILD:-$root/build}
"$root/tools/setup.sh"
arch=$("$root/tools/arch.sh")
# What the run needs: the utility and the launcher, the driver and clips, the test programs, and
# the two tools.
targets=(QvPanel QvTrayicon Qv_I2cIo testprograms uictl boardctl)
"$root/tools/build.sh" "$build/i686" i686 "${targets[@]}"
[ "$arch" = i686 ] || "$root/tools/build.sh" "$build/$arch" "$arch" "${targets[@]}"
. "$root/tools/bench.sh"
bin=$build/$arch/bin
shot=${1:-$build/artifacts/run.png}

if [ -n "${DISPLAY:-}" ]; then
  bench_env "$build/$arch" "$arch"
  trap bench_stop EXIT INT TERM
  bench_start_wine
  headless=
else
  bench_start "$build/$arch" "$arch"
  headless=1
fi
cd "$bin"
# The default board, also when an earlier run chose another one.
default_board=$("$QV_WINE" boardctl.exe boards 2>/dev/null | head -n 1 | cut -f 1 | tr -d '\r' ||
                true)
[ -z "$default_board" ] ||
  "$QV_WINE" boardctl.exe board "$default_board" now >/dev/null 2>&1 || true

if [ -z "$headless" ]; then
  machine=$root/tools/machine.sh
  state=$(mktemp)
  "$machine" on "$bin" "$bin" "$bin/QvTrayicon.exe" || exit 1
  QV_MACHINE_STATE=$state "$machine" supervise "$bin" "$bin" "$bin/QvTrayicon.exe" &
  supervisor=$!
  trap 'kill "$supervisor" 2>/dev/null; rm -f "$state"; bench_stop' EXIT INT TERM
  # Until both have ended; a reboot ends them too, and starts them again.
  while "$machine" running QvPanel.exe || "$machine" running QvTrayicon.exe ||
        { kill -0 "$supervisor" 2>/dev/null && [ "$(cat "$state")" != running ]; }; do
    sleep 1
  done
  exit 0
fi

"$QV_WINE" QvTrayicon.exe &
pid=$!
for _ in $(seq 1 100); do
  "$QV_WINE" uictl.exe list QvPanel.exe >/dev/null 2>&1 && break
  sleep 0.2
done
if ! "$QV_WINE" uictl.exe wait QvPanel.exe TMainForm 60; then
  echo "run: the launcher did not bring up the utility's main window" >&2
  kill "$pid" 2>/dev/null || true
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
