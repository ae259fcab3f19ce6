#!/usr/bin/env bash
# The test programs on the real driver's board, in a throw-away Wine prefix of this test's own:
# the driver installed by the driver-level test's Install group, then the hang test's cases.
#   hang_test.sh HANG_TEST_EXE DRIVER_LEVEL_TEST_EXE
set -uo pipefail
hang=$1 install=$2
root=$(cd "$(dirname "$0")/../.." && pwd)
if [ -z "${QV_WINE:-}" ]; then   # run outside the bench: the architecture it would choose
  . "$root/tools/bench.sh"
  bench_env "$PWD" "$("$root/tools/arch.sh")"
fi
prefix=$(mktemp -d "$PWD/testprog-prefix.XXXXXX")
export WINEPREFIX=$prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" QV_THROWAWAY_PREFIX=1

stop() { wineserver -k </dev/null >/dev/null 2>&1; wineserver -w </dev/null >/dev/null 2>&1; }
cleanup() { stop; rm -rf "$prefix"; }
trap cleanup EXIT
trap 'exit 1' INT TERM

wineserver -p </dev/null >/dev/null 2>&1
"$QV_WINE" wineboot </dev/null >/dev/null 2>&1
"$QV_WINE" "$install" --gtest_brief=1 --gtest_filter='Install.*' </dev/null ||
  { echo "FAIL: the driver did not install"; exit 1; }
"$QV_WINE" "$hang" --gtest_brief=1 </dev/null
