# What the machine runs have in common; sourced by the scripts beside it, after they set `case`.
# The machine is a Wine prefix of the run's own, its disk a folder holding the driver file (the
# first start installs it through the service control manager); the bench's prefix (and its shared
# wineserver, which other tests are using) is never the one stopped here.
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
. "$root/tools/bench.sh"
[ -n "${QV_WINE:-}" ] || bench_env "$PWD" "$("$root/tools/arch.sh")"   # run outside the bench
scratch=$(mktemp -d "$PWD/machine-$case.XXXXXX")
export WINEPREFIX=$scratch/prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
disk=$scratch/disk
machine=$root/tools/machine.sh
mkdir -p "$WINEPREFIX" "$disk"

# Each script's own clean-up runs first; the machine and the scratch folder go last.
machine_cleanup() {
  "$machine" off
  rm -rf "$scratch"
}
trap 'cleanup; machine_cleanup' EXIT
trap 'exit 1' INT TERM
cleanup() { :; }
on_fail() { :; }   # what a script shows when it fails

stamp() { echo "$(date +%T) $*"; }
fail() {
  echo "FAIL ($case): $*"
  on_fail
  exit 1
}
# A hung machine answers nothing: every Windows program that this script starts has a time-out.
wine_run() { timeout -k 5 60 "$QV_WINE" "$@" </dev/null 2>/dev/null | tr -d '\r'; }
board() { wine_run "$bin/boardctl.exe" show; }
board_value() { board | sed -n "s/^$1=//p"; }
value_in() { sed -n "s/^$1=//p" <<<"$2"; }   # value_in KEY REPORT
setting() { tr -d '\r' <"$disk/qvpanel.ini" 2>/dev/null | sed -n "s/^$1=//p"; }
# near A B LIMIT: |A - B| <= LIMIT; an empty A is never near
near() {
  awk -v a="$1" -v b="$2" -v l="$3" 'BEGIN { d = a - b; exit !(a != "" && d <= l && -d <= l) }'
}
mhz_to_khz() { awk -v m="$1" 'BEGIN { if (m != "") printf "%d\n", m * 1000 + 0.5 }'; }

# The first power-on of a new machine on BOARD: Wine's prefix is made, the board chosen (the
# driver reads the choice when it loads).
new_machine() {
  stamp "fresh prefix"
  cp "$bin/Qv_I2cIo.sys" "$disk/"
  wineserver -p </dev/null >/dev/null 2>&1
  "$QV_WINE" wineboot </dev/null >/dev/null 2>&1
  wine_run "$bin/boardctl.exe" board "$1" >/dev/null || fail "the board $1 cannot be chosen"
}

# The board reset the hung machine: it goes down with its frozen programs, none of which may take
# another step (a watch thread whose count ran out while frozen would note the watch as ended),
# and powers on again. The disk then holds what the hang left on it.
reset_machine() {
  "$machine" off
  [ "$(setting InWatch)" = 1 ] ||
    fail "InWatch is '$(setting InWatch)' once the machine went down: a hung program ran again"
  "$machine" on "$@" || fail "no power-on"
}
watch_ended() { [ "$(board_value clockgen.watchdog)" = off ] && [ "$(setting InWatch)" = 0 ]; }
# Wine's own end of the session. A program that does not answer makes wineboot show that it does
# not respond and wait for a person: what the box says is the failure (read with the caller's ui,
# uictl). The bound is a hang's: a program that held its answer for a minute failed it.
end_session() {
  local pid said
  "$QV_WINE" wineboot --end-session </dev/null >/dev/null 2>&1 &
  pid=$!
  if ! await 45 eval '! kill -0 "$pid" 2>/dev/null'; then
    said=$(ui list wineboot.exe | cut -f 11 | grep . | tr '\n' ' ')
    kill "$pid" 2>/dev/null
    fail "wineboot --end-session did not return within 45 s; it shows: $said"
  fi
  wait "$pid" || fail "wineboot --end-session ended with $?"
}
# A panel stands behind the main window from the start; it takes clicks once it has slid out and
# is enabled (field 10 of uictl's line). The script's own ui() reaches the utility.
slid_out() { [ "$(ui get QvPanel.exe "$1" | cut -f 10)" = enabled ]; }
