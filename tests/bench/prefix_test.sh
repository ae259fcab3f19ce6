#!/usr/bin/env bash
# The suite's machine and the user's, on the host: tools/test.sh, tools/boardctl.sh and the bench
# as they are, on stand-ins of Wine's programs, of the build and of ctest. The run command's
# prefix (build/<arch>/wineprefix, or the one QV_WINEPREFIX names) is the user's machine: its
# registry keeps the board's boots from one run to the next. The suite runs in another prefix, on
# a server of its own there, and leaves the run command's prefix as it found it. While the suite
# runs, tools/boardctl.sh, whose bench is tools/run.sh's, starts a server of its own in the run
# command's prefix, and ending it ends nothing of the suite's.
set -uo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
. "$root/tools/bench.sh"   # await
. "$root/tests/bench/standins.sh"
. "$root/tests/bench/cases.sh"

mkdir -p "$scratch/root/tools" "$scratch/build/i686/bin"
cp "$root/tools/test.sh" "$root/tools/boardctl.sh" "$root/tools/bench.sh" "$scratch/root/tools/"
printf '#!/bin/sh\necho i686\n' >"$scratch/root/tools/arch.sh"
printf '#!/bin/sh\nexit 0\n' >"$scratch/root/tools/setup.sh"
cp "$scratch/root/tools/setup.sh" "$scratch/root/tools/build.sh"
chmod +x "$scratch/root/tools/"*.sh
touch "$scratch/build/i686/bin/boardctl.exe"
# The suite notes the prefix that it runs in and runs until it is told to end.
cat >"$fake/ctest" <<FAKE
#!/usr/bin/env bash
echo "\$WINEPREFIX" >"$scratch/suite-prefix"
for _ in \$(seq 1 300); do [ -e "$scratch/suite-go" ] && exit 0; sleep 0.2; done
exit 1
FAKE
chmod +x "$fake/ctest"

# The user's machine as runs left it: the driver installed, two boots in the registry.
user_machine() {
  rm -rf "$1"
  mkdir -p "$1/drive_c/windows/system32/drivers"
  touch -d '2 days ago' "$1/drive_c/windows/system32/drivers/Qv_I2cIo.sys"
  printf 'persist.Boots=2\n' >"$1/system.reg"
  touch -d '1 day ago' "$1/system.reg"
}
# Every file and folder with its size and time, and what the registry holds.
snapshot() {
  find "$1" -printf '%P %s %T@\n' 2>/dev/null | sort
  cat "$1/system.reg" 2>/dev/null
}
# As a user types them, without the suite's environment; with QV_WINEPREFIX when the user named
# a prefix ($named).
user_env() {
  if [ -n "$named" ]; then env -u WINEPREFIX QV_WINEPREFIX="$named" "$@"
  else env -u WINEPREFIX -u QV_WINEPREFIX "$@"; fi
}
boardctl_sh() {
  user_env PATH="$fake:$PATH" QV_BUILD="$scratch/build" bash "$scratch/root/tools/boardctl.sh" "$@"
}
suite_prefix() { cat "$scratch/suite-prefix" 2>/dev/null; }
suite_served() { served "$(suite_prefix)" && echo yes || echo no; }

# run_case NAME NAMED: NAMED the prefix that the user named in QV_WINEPREFIX for the run command
# (empty: none, the build's then).
run_case() {
  local name=$1 machine before suite status said
  named=$2
  machine=${named:-$scratch/build/i686/wineprefix}
  user_machine "$machine"
  before=$(snapshot "$machine")
  rm -f "$scratch/suite-prefix" "$scratch/suite-go"
  user_env PATH="$fake:$PATH" QV_BUILD="$scratch/build" bash "$scratch/root/tools/test.sh" \
    </dev/null >"$scratch/suite.out" 2>&1 &
  suite=$!
  await 30 test -s "$scratch/suite-prefix"
  expect "$name: the suite runs in the run command's prefix" no \
    "$([ "$(suite_prefix)" = "$machine" ] && echo yes || echo no)"
  expect "$name: a server of the suite's own" yes "$(suite_served)"
  expect "$name: the run command's prefix once the suite runs" "$before" "$(snapshot "$machine")"

  said=$(boardctl_sh boards </dev/null 2>&1)
  expect "$name: boardctl.sh boards while the suite runs: exit code" 0 $?
  expect "$name: boardctl.sh boards while the suite runs: what it printed" \
    $'cjw-865pe\tthe board' "$said"
  expect "$name: the suite's server after boardctl.sh ended its own" yes "$(suite_served)"
  # What boardctl.sh did to the user's machine is the user's own doing.
  before=$(snapshot "$machine")

  touch "$scratch/suite-go"
  wait "$suite"
  status=$?
  expect "$name: the suite's exit code" 0 "$status"
  [ "$status" = 0 ] || cat "$scratch/suite.out"
  expect "$name: the run command's prefix after the suite" "$before" "$(snapshot "$machine")"
  expect "$name: left running" "" "$(alive)"
}

run_case "the run command's own prefix" ""
run_case "a prefix that the user named" "$scratch/elsewhere"

cases_done "bench prefix"
