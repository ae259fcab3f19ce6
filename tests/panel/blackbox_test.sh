#!/usr/bin/env bash
# The real utility in a Wine prefix of this test's own, where the driver was never installed and
# the program's folder holds no driver file: the utility runs without hardware. The test program
# drives it with uictl.exe; this script takes the screenshot it asks for (ImageMagick's import of
# the display) and keeps it as an artefact.  blackbox_test.sh TEST_EXE BIN_DIR ARTIFACTS_DIR
set -uo pipefail
exe=$1 bin=$2 artifacts=$3
root=$(cd "$(dirname "$0")/../.." && pwd)
. "$root/tools/bench.sh"
if [ -z "${QV_WINE:-}" ]; then   # run outside the bench: the architecture it would choose
  bench_env "$PWD" "$("$root/tools/arch.sh")"
fi
[ -n "${DISPLAY:-}" ] || { echo "FAIL: no display (run it through tools/test.sh)"; exit 1; }
work=$(mktemp -d "$PWD/panel-blackbox.XXXXXX")
mkdir -p "$work/app" "$work/shot"
cp "$bin/QvPanel.exe" "$bin"/0[1-3].avi "$work/app/" ||
  { echo "FAIL: the utility is not built"; exit 1; }
export WINEPREFIX=$work/prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
watcher=
cleanup() {
  [ -z "$watcher" ] || kill "$watcher" 2>/dev/null
  wineserver -k </dev/null >/dev/null 2>&1
  wineserver -w </dev/null >/dev/null 2>&1
  rm -rf "$work"
}
trap cleanup EXIT
wineserver -p </dev/null >/dev/null 2>&1
"$QV_WINE" wineboot </dev/null >/dev/null 2>&1

# The screenshot, when the test asks for it.
(
  for _ in $(seq 1 1200); do
    if [ -e "$work/shot/want" ]; then
      import -window root "BMP3:$work/shot/screen.bmp" && touch "$work/shot/ready"
      exit 0
    fi
    sleep 0.1
  done
) &
watcher=$!

# Bounded below ctest's time-out, so that a run that hangs still tells what of it was running.
bound=240
QV_APP_DIR=$work/app QV_SHOT_DIR=$work/shot timeout -k 10 "$bound" "$QV_WINE" "$exe" </dev/null
status=$?
if [ "$status" = 124 ] || [ "$status" = 137 ]; then
  echo "FAIL: the test did not end within $bound s; the prefix's processes then:"
  pids=$(bench_pids)
  [ -z "$pids" ] || ps -o pid,stat,wchan:24,etime,args -p "$(echo $pids | tr ' ' ,)"
fi
if [ -f "$work/shot/screen.bmp" ]; then
  mkdir -p "$artifacts"
  convert "$work/shot/screen.bmp" "$artifacts/panel-open.png" &&
    echo "artefact: $artifacts/panel-open.png"
fi
exit "$status"
