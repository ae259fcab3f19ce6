#!/usr/bin/env bash
# How tools/run.sh adds a board's section to the utility's settings file (bench_add_section), on
# the host without Wine, under the callers' pipefail. Each case starts from a file as a user may
# have it and checks the file byte for byte afterwards: the section, lines ending in CR LF, comes
# after what the file held, which stays as it was; a file that has the section already (by any
# case of its name, with the user's own values) is not touched.
set -uo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
. "$root/tools/bench.sh"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0 passed=0

section='[GIA]
GPIOOverVolt=1
GPIOOverVcoreList=10,5,3,0'
crlf() { sed 's/$/\r/'; }
overclock=$'[Overclock]\r\nSafeFreq=137\r\nInWatch=0\r\n'
own=$'[gia]\r\nGPIOOverVolt=0\r\n'
long=$(printf 'Label%d=a line of a file that a user keeps\r\n' $(seq 1 4000))

check() {   # check NAME: compares $scratch/file with $scratch/expected
  if cmp -s "$scratch/file" "$scratch/expected"; then
    passed=$((passed + 1))
  else
    echo "FAIL ($1):"
    diff <(od -c "$scratch/expected") <(od -c "$scratch/file") | head -n 10
    failures=$((failures + 1))
  fi
}

# case NAME INITIAL|- INPUT EXPECTED|-: the file before (- none), the section given, the file after
# (- none)
run_case() {
  rm -f "$scratch/file" "$scratch/expected"
  [ "$2" = - ] || printf '%s' "$2" >"$scratch/file"
  if ! bench_add_section "$scratch/file" <<<"$3"; then
    echo "FAIL ($1): the section was not added"
    failures=$((failures + 1))
    return
  fi
  if [ "$4" = - ]; then
    if [ -e "$scratch/file" ]; then echo "FAIL ($1): a file was made"; failures=$((failures + 1))
    else passed=$((passed + 1)); fi
    return
  fi
  printf '%s' "$4" >"$scratch/expected"
  check "$1"
}

with_crlf=$(crlf <<<"$section"; echo .)   # the command substitution keeps the last line's end
with_crlf=${with_crlf%.}
run_case "no file yet" - "$section" "$with_crlf"
run_case "after the utility's own settings" "$overclock" "$section" "$overclock$with_crlf"
run_case "after a last line without its end" "${overclock%$'\r\n'}" "$section" \
  "${overclock%$'\r\n'}"$'\r\n'"$with_crlf"
run_case "the section is there" "$overclock$own" "$section" "$overclock$own"
run_case "the section is there, first in a long file" "$own$long" "$section" "$own$long"
run_case "the board's users keep none" - "" -
run_case "no section, an empty file" "" "" ""

echo "$passed passed, $failures failed"
[ "$failures" -eq 0 ]
