#!/usr/bin/env bash
# Runs boardctl.exe (called as tools/boardctl.sh) or uictl.exe (called as tools/uictl.sh) on the
# bench of tools/run.sh, while the utility runs there:
#
#   tools/boardctl.sh show | board NAME now | sensor NAME VALUE | ...   as boardctl.exe takes them
#   tools/uictl.sh list QvPanel.exe | ...                              as uictl.exe takes them
#
# The build is run.sh's (QV_BUILD, else build/ of this checkout). What asks the board needs the
# driver, which the utility installs at its first start. What needs no board (boardctl boards,
# boardctl settings NAME) also runs while the utility does not: then on a Wine server of its own
# in run.sh's prefix, ended with everything it started before the command returns.
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${QV_BUILD:-$root/build}
tool=$(basename "$0" .sh)
. "$root/tools/bench.sh"
arch=$("$root/tools/arch.sh")
bench_env "$build/$arch" "$arch"
program=$build/$arch/bin/$tool.exe
[ -f "$program" ] || { echo "$tool.sh: there is no $program (tools/run.sh builds it)" >&2; exit 1; }
if ! bench_running; then
  case "$tool ${1:-}" in
    "boardctl boards" | "boardctl settings") ;;
    *) echo "$tool.sh: the utility does not run (tools/run.sh with a display starts it)" >&2
       exit 1 ;;
  esac
  # The bench's own start: the server and the services it starts daemonise, and would keep the
  # caller's descriptors (a lock, a pipe) past the command.
  bench_close_fds
  trap bench_stop EXIT INT TERM
  bench_start_wine || exit 1
fi
"$QV_WINE" "$program" "$@" </dev/null | tr -d '\r'
exit "${PIPESTATUS[0]}"
