#!/usr/bin/env bash
# The test suite on a busy machine (no test runs it, 40 minutes and more): as many busy processes
# as the machine has cores run beside tools/test.sh, which runs QV_LOADED_RUNS times in a row
# (3). For each run: its failures, its wall time and every process of a test still running
# afterwards; each run's output is kept in build/artifacts/loaded-run-N.log, the figures in
# build/artifacts/loaded.txt. Extra arguments go to tools/test.sh (and on to ctest).
# Exit code 0 when every run passed and left nothing running.
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${QV_BUILD:-$root/build}
runs=${QV_LOADED_RUNS:-3}
artifacts=$build/artifacts
mkdir -p "$artifacts"
report=$artifacts/loaded.txt

busy=()
stop_load() {
  [ ${#busy[@]} -eq 0 ] && return
  kill "${busy[@]}" 2>/dev/null
  wait "${busy[@]}" 2>/dev/null
  busy=()
}
trap stop_load EXIT
trap 'exit 1' INT TERM

# Processes of a test: every one started under the bench, the displays and the tests' own prefixes
# included, carries the bench's or its own prefix under the build tree in WINEPREFIX (other
# trees' tests on this machine do not).
test_processes() {
  local file pid
  for file in $(grep -lzF "WINEPREFIX=$build/" /proc/[0-9]*/environ 2>/dev/null); do
    pid=${file#/proc/}
    pid=${pid%/environ}
    [ -e "/proc/$pid" ] && echo "$pid $(tr '\0' ' ' <"/proc/$pid/cmdline" 2>/dev/null)"
  done
}
# A bench that has just ended may take a few seconds to be gone.
left_running() {
  local left
  for _ in $(seq 1 30); do
    left=$(test_processes)
    [ -n "$left" ] || return 0
    sleep 1
  done
  echo "$left"
}

# The suite is built before the load starts, so that the runs measure the tests alone.
QV_JOBS=${QV_JOBS:-$(nproc)} "$root/tools/test.sh" -N "$@" >"$artifacts/loaded-build.log" 2>&1 ||
  { echo "loaded_suite.sh: the build failed (see $artifacts/loaded-build.log)"; exit 1; }

for _ in $(seq 1 "$(nproc)"); do
  (while :; do :; done) &
  busy+=($!)
done
echo "load: ${#busy[@]} busy processes beside each run ($(nproc) cores)" | tee "$report"

status=0
for run in $(seq 1 "$runs"); do
  log=$artifacts/loaded-run-$run.log
  start=$SECONDS
  "$root/tools/test.sh" "$@" >"$log" 2>&1
  rc=$?
  wall=$((SECONDS - start))
  summary=$(grep -E 'tests passed, [0-9]+ tests failed out of [0-9]+' "$log" | tail -1)
  failed=$(grep -E '^\s+[0-9]+ - .* \((Failed|Timeout|Not Run|Exception)\)' "$log" |
           sed -E 's/^\s+[0-9]+ - //' | tr '\n' ';')
  left=$(left_running)
  uptime=$(cut -d ' ' -f 1-3 /proc/loadavg)
  echo "run $run: ${summary:-no summary (exit code $rc)}; wall $((wall / 60)) min $((wall % 60)) s;" \
       "load $uptime; failed: ${failed:-none}; left running: ${left:-nothing}" | tee -a "$report"
  [ "$rc" = 0 ] && [ -z "$left" ] || status=1
done
exit "$status"
