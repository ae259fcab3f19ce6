#!/usr/bin/env bash
# The test programs on the real driver's board, in a throw-away Wine prefix of this test's own:
# the driver installed by the driver-level test's Install group, then the hang test's cases.
#   hang_test.sh HANG_TEST_EXE DRIVER_LEVEL_TEST_EXE
set -uo pipefail
hang=$1 install=$2
. "$(dirname "$0")/../support/throwaway_prefix.sh" testprog

wineserver -p </dev/null >/dev/null 2>&1
"$QV_WINE" wineboot </dev/null >/dev/null 2>&1
"$QV_WINE" "$install" --gtest_brief=1 --gtest_filter='Install.*' </dev/null ||
  { echo "FAIL: the driver did not install"; exit 1; }
"$QV_WINE" "$hang" --gtest_brief=1 </dev/null
