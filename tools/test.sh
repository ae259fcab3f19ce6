#!/usr/bin/env bash
# Builds the 32-bit deliverables and runs the whole test suite under Wine.
# Where this machine cannot run 32-bit code, the same tree is also built as 64-bit programs and the
# tests run those under wine64. Extra arguments go to ctest (for example -R driver).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${QV_BUILD:-$root/build}
"$root/tools/setup.sh"
arch=$("$root/tools/arch.sh")
# QV_NO_I686=1 skips the 32-bit build where the tests run the 64-bit one (a quicker edit loop).
[ "$arch" != i686 ] && [ -n "${QV_NO_I686:-}" ] || "$root/tools/build.sh" "$build/i686" i686
[ "$arch" = i686 ] || "$root/tools/build.sh" "$build/$arch" "$arch"
. "$root/tools/bench.sh"
# The suite's machine is its own, beside the run command's prefix, which is the user's machine
# (its registry keeps the board's state from one run to the next), whichever prefix that is: its
# own Wine server and display, so that tools/run.sh and the tools that reach the utility go on
# while the suite runs, and nothing of the suite's lands in the user's machine.
export QV_WINEPREFIX=$build/$arch/testprefix
bench_start "$build/$arch" "$arch"
cd "$build/$arch"
ctest --output-on-failure -j"${QV_JOBS:-$(nproc)}" --timeout 600 "$@"
