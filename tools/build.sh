#!/usr/bin/env bash
# Configures and builds the tree for one architecture, all of it or only the targets named:
#   tools/build.sh BUILD_DIR i686|x86_64 [TARGET...]
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dir=$1 arch=$2
shift 2
targets=()
[ $# -eq 0 ] || targets=(--target "$@")
cmake -S "$root" -B "$dir" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-$arch.cmake" >/dev/null ||
  exit 1
cmake --build "$dir" -j"${QV_JOBS:-$(nproc)}" "${targets[@]}" 2>&1 |
  grep -v -E '^\[ *[0-9]+%\] (Building|Linking|Built)'
exit "${PIPESTATUS[0]}"
