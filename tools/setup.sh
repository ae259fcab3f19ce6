#!/usr/bin/env bash
# Installs what the build and the test bench need. Idempotent; silent when everything is there.
# While another install holds the package manager's locks (on a fresh machine the system's own
# updates at boot do), it says once for whom it waits and waits, at most QV_SETUP_LOCK_WAIT
# seconds (600) in all, then fails.

# dpkg's locks, for which apt-get install waits itself when told to; apt's lists lock (apt-get
# update) and its archives lock (the download), for which apt-get fails at once.
locks=(/var/lib/dpkg/lock-frontend /var/lib/dpkg/lock /var/lib/apt/lists/lock
       /var/cache/apt/archives/lock)
lock_wait_s=${QV_SETUP_LOCK_WAIT:-600}

# lock_holder FILE: the pid of the process that holds a record lock on FILE, as dpkg and apt take
# them (-1 for a lock that names no process). /proc/locks lists them to anyone, root or not.
lock_holder() {
  local major minor inode id _ kind pid at
  read -r major minor inode < <(stat -c '%Hd %Ld %i' "$1" 2>/dev/null) || return 1
  printf -v id '%02x:%02x:%d' "$major" "$minor" "$inode"
  while read -r _ kind _ _ pid at _; do   # a waiter's line has "->" for its kind
    case $kind in POSIX | OFDLCK) [ "$at" = "$id" ] && echo "$pid" && return 0 ;; esac
  done </proc/locks
  return 1
}

# held_lock: "FILE PID" of the first of the locks that a process holds; fails when none is held.
held_lock() {
  local file pid
  for file in "${locks[@]}"; do
    pid=$(lock_holder "$file") && echo "$file $pid" && return 0
  done
  return 1
}

describe() {   # describe PID: the process as a user finds it in ps
  local cmd=
  [ "$1" -gt 0 ] 2>/dev/null || { echo "a process that the lock does not name"; return; }
  cmd=$(tr '\0' ' ' <"/proc/$1/cmdline" 2>/dev/null)
  echo "process $1${cmd:+ (${cmd% })}"
}

# await_locks: returns once no process holds any of the locks; one deadline for the whole set-up.
await_locks() {
  local held told=
  lock_deadline=${lock_deadline:-$((SECONDS + lock_wait_s))}
  while held=$(held_lock); do
    if [ -z "$told" ]; then
      echo "setup: another install holds the package manager's lock ${held% *}:" \
        "$(describe "${held#* }"); waiting for it, at most $lock_wait_s s" >&2
      told=1
    fi
    if [ $SECONDS -ge "$lock_deadline" ]; then
      echo "setup: the package manager's lock ${held% *} is still held by" \
        "$(describe "${held#* }") after $lock_wait_s s; run this again once that install" \
        "has ended" >&2
      return 1
    fi
    sleep 0.5
  done
}

# apt_run COMMAND...: runs an apt command as root once the locks are free; one that lost a lock
# to another install in the meantime waits again and runs again.
apt_run() {
  local status
  while await_locks; do
    $sudo "$@" && return 0
    status=$?
    held_lock >/dev/null || return "$status"   # it failed for a reason of its own
  done
  return 1
}

[ "${BASH_SOURCE[0]}" = "$0" ] || return 0   # sourced by a test: the functions alone

set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
arch=$("$here/arch.sh")
# libz-mingw-w64-dev: zlib's static library for both Windows targets, which unpacks the pictures;
# libx11-6 and libxfixes3: the display's cursor read in the end-to-end runs; x11-utils: their
# displays' size and work area.
pkgs=(g++-mingw-w64-i686 mingw-w64-i686-dev libz-mingw-w64-dev cmake googletest xvfb xauth xdotool
      imagemagick wine python3 libx11-6 libxfixes3 x11-utils)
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
  $sudo dpkg --add-architecture i386   # takes no lock
fi
apt_run apt-get update -qq
left=$((lock_deadline - SECONDS))
apt_run env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq \
  -o DPkg::Lock::Timeout=$((left > 0 ? left : 0)) "${need[@]}" >/dev/null
