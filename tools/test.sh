#!/usr/bin/env bash
# Builds the 32-bit deliverables and runs the whole test suite under Wine.
# Where this machine cannot run 32-bit code, the same tree is also built as 64-bit programs and the
# tests run those under wine64. Extra arguments go to ctest (for example -R driver).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${QV_BUILD:-$root/build}
"$root/tools/setup.sh"
arch=$("$root/tools/arch.sh")
"$root/tools/build.sh" "$build/i686" i686
[ "$arch" = i686 ] || "$root/tools/build.sh" "$build/$arch" "$arch"
. "$root/tools/bench.sh"
bench_start "$build/$arch" "$arch"
cd "$build/$arch"
ctest --output-on-failure -j"${QV_JOBS:-$(nproc)}" --timeout 600 "$@"
