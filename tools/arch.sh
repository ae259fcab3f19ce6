#!/usr/bin/env bash
# Prints the Windows architecture whose programs this machine can run under Wine: i686 when the
# kernel runs 32-bit code (wine32), x86_64 otherwise (some kernels have 32-bit emulation off).
# QV_ARCH=x86_64 takes the second way on any machine: every command then builds both trees and
# runs the 64-bit one, as a machine without 32-bit code does.
set -u
case ${QV_ARCH:-} in
  "") ;;
  x86_64) echo x86_64; exit 0 ;;
  *) echo "arch.sh: QV_ARCH may only be x86_64, not '$QV_ARCH'" >&2; exit 2 ;;
esac
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
printf '.globl _start\n_start:\n movl $1,%%eax\n xorl %%ebx,%%ebx\n int $0x80\n' > "$dir/p.s"
if as --32 "$dir/p.s" -o "$dir/p.o" 2>/dev/null &&
   ld -m elf_i386 "$dir/p.o" -o "$dir/p" 2>/dev/null && "$dir/p" 2>/dev/null; then
  echo i686
else
  echo x86_64
fi
