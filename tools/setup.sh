#!/usr/bin/env bash
# Installs what the build and the test bench need. Idempotent; silent when everything is there.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
arch=$("$here/arch.sh")
pkgs=(g++-mingw-w64-i686 mingw-w64-i686-dev cmake googletest xvfb xauth xdotool imagemagick wine
      python3 libx11-6 libxfixes3)  # the last two: the display's cursor read in the end-to-end runs
if [ "$arch" = i686 ]; then
  pkgs+=(wine32:i386)
else
  # No 32-bit code here: the tests run as 64-bit programs under wine64.
  pkgs+=(wine64 g++-mingw-w64-x86-64 mingw-w64-x86-64-dev)
fi
have() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q 'install ok installed'; }
need=()
for p in "${pkgs[@]}"; do have "$p" || need+=("$p"); done
[ ${#need[@]} -eq 0 ] && exit 0
sudo=""; [ "$(id -u)" -ne 0 ] && sudo=sudo
echo "setup: installing ${need[*]}" >&2
if [ "$arch" = i686 ] && ! dpkg --print-foreign-architectures | grep -qx i386; then
  $sudo dpkg --add-architecture i386
fi
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${need[@]}" >/dev/null
