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
# crlf_lines VAR TEXT: VAR := the lines of TEXT, each ended in CR LF
crlf_lines() {
  local lines
  mapfile -t lines <<<"$2"
  printf -v "$1" '%s\r\n' "${lines[@]}"
}
overclock=$'[Overclock]\r\nSafeFreq=137\r\nInWatch=0\r\n'
own=$'[gia]\r\nGPIOOverVolt=0\r\n'
# Another board's section after it, as a run of a second board in the same folder adds it; its
# names hold blanks.
monitor='[CJW9XE]
TempSensor1=1
TempSensor1Label=Board Temp
VCoreALabel=Vcore A'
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

crlf_lines with_crlf "$section"
crlf_lines monitor_crlf "$monitor"
run_case "no file yet" - "$section" "$with_crlf"
run_case "after the utility's own settings" "$overclock" "$section" "$overclock$with_crlf"
run_case "after a last line without its end" "${overclock%$'\r\n'}" "$section" \
  "${overclock%$'\r\n'}"$'\r\n'"$with_crlf"
run_case "the section is there" "$overclock$own" "$section" "$overclock$own"
run_case "the section is there, first in a long file" "$own$long" "$section" "$own$long"
run_case "after another board's section" "$overclock$with_crlf" "$monitor" \
  "$overclock$with_crlf$monitor_crlf"
run_case "no section given" - "" -
run_case "no section, an empty file" "" "" ""

echo "$passed passed, $failures failed"
[ "$failures" -eq 0 ]
