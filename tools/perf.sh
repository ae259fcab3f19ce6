#!/usr/bin/env bash
# The benchmark (not a test, and no test runs it). Runs what a user unpacks (<build>/<arch>/release)
# on the virtual board's default board, in a Wine prefix of its own, and prints each figure next
# to what it is measured against, all taken in the same run:
#   - idle CPU of the main window as a user's machine sees it: the first start in the fresh
#     prefix, 15 s after the window shows, QvPanel.exe and its wineserver over the same 30 s,
#     the wineserver's share beyond a bare bench's (a prefix and display of its own where no
#     program of ours ever ran) over those seconds too;
#   - idle CPU of QvPanel.exe and of the wineserver serving it, main window alone and with the
#     Hardware Monitor panel open (its twelve rows full: the board's section of the settings file
#     as its users keep it shows the temperatures and fans), as a share of one core (the
#     wineserver's share beyond what it spends without the utility, which the prefix's own
#     services cost), taken one after the other on a later start;
#   - the start to the visible main window, next to a bare window program's start (a test
#     program) and to the fixed waits of that start (SMBus waits counted from the board's access
#     log, the 100 ms pause before the clock is programmed);
#   - the exit: from the exit event, set after 15 s of idle, to the end of the QvPanel.exe
#     process, next to the start to the visible main window of that same run (limit twice it);
#   - every way out, each from its request to the end of the QvPanel.exe process after 15 s of
#     idle, next to the start to the visible main window of that same run (limit the start's own
#     time): the exit event at idle, the exit event while the Over Clock notice (a modal dialog)
#     is up, a close request to the open Over Clock panel, the session's end (its query, then its
#     end, as a logoff sends them) at idle, and the exit event while a verification's
#     "Testing..." window is up; of that last one also whether a "Result" box held the end, and
#     whether the settings file afterwards says "InWatch" 0 with no new "SafeFreq" and any test
#     program is left running; and the session's end with a modal loop on the main thread's
#     stack: the "Warning!" of Verify, and the "Result" box of a passed verification (and whether
#     "InWatch" is 0 afterwards);
#   - one driver request's round trip and one SMBus byte transaction, next to its fixed waits;
#   - peak memory, kernel handles and GDI objects after the start, after the panels' first
#     opening, after a long idle and after clock steps through the Over Clock panel;
#   - the size of each shipped program, 32- and 64-bit.
#
#   tools/perf.sh [PART...]  the parts named, or all of them (about 25 minutes): idle (both
#                          idle figures, about 5 minutes), start (the starts and the exit),
#                          exits (every way out, about 3 minutes), memory (the long idle and the
#                          clock steps), requests, sizes; the figures also go to
#                          <build>/artifacts/perf.txt
# Lengths: QV_PERF_IDLE (seconds per idle figure, 30), QV_PERF_SOAK (seconds of the long idle,
# 600), QV_PERF_STEPS (clock steps, 1000), QV_PERF_RUNS (starts of each program, 5). The run
# stops no other Wine prefix's server.
# Other engineers share the machine: look at `uptime` first, and compare figures of one run only.
#
# Why the two idle figures differ. The first (as a user's machine sees it) takes the utility, its
# wineserver and the bare bench's wineserver over one and the same 30 s, and subtracts the bare
# bench's share. The second takes its wineserver base over another 30 s in the same prefix, just
# after the first start while the prefix's own services still settle, counts a negative
# difference as 0, and takes the utility and the wineserver in two successive windows. And the
# load moves both: on a virtual machine each wake of the utility costs more CPU the busier the
# machine is (0.43 % at load 0.2-1.5 and 1.05 % at load 4-8 were the same program); at load 38
# the two ways agreed within their noise. Each wake is the main thread and the wineserver (two
# message requests, one wait, the X update); the clips' frames are the most of them, which is why
# they play at 6 frames a second.
#
# Why the start misses its limit on a virtual machine: the manager's start alone (the requests
# part times it) is little more than its fixed waits and its driver requests, each of which is
# Wine's message path between the program, the wineserver and the driver's host process; the rest
# of the utility's cost beyond a bare window program is the creation of its five forms and their
# controls under Wine.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
all_parts="idle start exits memory requests sizes"
parts=" ${*:-$all_parts} "
for part in $parts; do
  [[ " $all_parts " == *" $part "* ]] || {
    echo "usage: tools/perf.sh [$all_parts]..." >&2
    exit 2
  }
done
want() { [[ $parts == *" $1 "* ]]; }
build=${QV_BUILD:-$root/build}
idle_s=${QV_PERF_IDLE:-30} soak_s=${QV_PERF_SOAK:-600} steps=${QV_PERF_STEPS:-1000}
runs=${QV_PERF_RUNS:-5}
exit_idle_s=15   # the idle before an exit: the start's watchdog has ended by then
"$root/tools/setup.sh"
arch=$("$root/tools/arch.sh")
# QV_NO_I686=1 skips the 32-bit build (the sizes then show the 64-bit programs only).
[ "$arch" = i686 ] || [ -n "${QV_NO_I686:-}" ] || ! want sizes ||
  "$root/tools/build.sh" "$build/i686" i686 release >/dev/null
"$root/tools/build.sh" "$build/$arch" "$arch" release perfprobes uictl boardctl >/dev/null
rel=$build/$arch/release bin=$build/$arch/bin
out=$build/artifacts/perf.txt
mkdir -p "$(dirname "$out")"
# A step that cannot go on ends the run; it says where, and the programs' complaints are kept.
trap 'echo "perf: stopped at line $LINENO; see $out.log" >&2' ERR
: >"$out"
: >"$out.log"

# A fresh prefix of its own: the first start installs the driver service from release/.
export QV_WINEPREFIX=$build/$arch/perfprefix
# A server an earlier run left behind (killed outright) would serve a prefix that is gone.
[ ! -d "$QV_WINEPREFIX" ] || WINEPREFIX=$QV_WINEPREFIX wineserver -k 2>/dev/null || true
rm -rf "$QV_WINEPREFIX"
. "$root/tools/bench.sh"
# The bare bench: a second prefix on a display of its own, made at the same time as the
# benchmark's, so that both run Wine's own services for as long when the idle is measured.
bare_prefix=$build/$arch/perfbare bare_xvfb=
bare_start() {
  [ ! -d "$bare_prefix" ] || WINEPREFIX=$bare_prefix wineserver -k 2>/dev/null || true
  rm -rf "$bare_prefix"
  bench_start_x
  bare_xvfb=$BENCH_XVFB_PID bare_display=$DISPLAY
  BENCH_XVFB_PID=
  mkdir -p "$bare_prefix"
  (
    export WINEPREFIX=$bare_prefix DISPLAY=$bare_display
    wineserver -p </dev/null >/dev/null 2>&1
    "$QV_WINE" wineboot </dev/null >/dev/null 2>&1
  ) &
  bare_boot=$!
}
bare_stop() {
  [ -n "$bare_xvfb" ] || return 0
  WINEPREFIX=$bare_prefix wineserver -k </dev/null >/dev/null 2>&1 || true
  kill "$bare_xvfb" 2>/dev/null || true
  bare_xvfb=
}
running=
# The utility left running ends with the run, also when a step fails.
finish() {
  [ -z "$running" ] || kill "$running" 2>/dev/null || true
  bare_stop
  bench_stop
}
trap finish EXIT INT TERM
# bench_start's pieces, so that the bare bench is stopped with it whatever fails.
bench_env "$build/$arch" "$arch"
! want idle || bare_start
bench_start_x
bench_start_wine
[ -z "$bare_xvfb" ] || wait "$bare_boot"
# Windows path of a file under the build tree (Wine maps the root at Z:).
winpath() { printf 'Z:%s' "${1//\//\\}"; }
run() {
  local t=$1
  shift
  timeout -k 5 "$t" "$QV_WINE" "$@" </dev/null 2>>"$out.log" | tr -d '\r'
}
say() { printf '%s\n' "$*" | tee -a "$out"; }
clk_tck=$(getconf CLK_TCK)

# Linux processes of this prefix whose name matches (QvPanel.exe, wineserver).
prefix_pids() {
  local p
  for p in $(pgrep -u "$(id -u)" -x "$1" || true); do
    # A process may end between the look-up and the read of its environment.
    if tr '\0' '\n' 2>/dev/null <"/proc/$p/environ" | grep -qx "WINEPREFIX=$WINEPREFIX"; then
      echo "$p"
    fi
  done
}
ticks() {  # CPU ticks (user + system) of the processes given
  local p sum=0 t
  for p in "$@"; do
    t=$(awk '{ print $14 + $15 }' "/proc/$p/stat" 2>/dev/null || echo 0)
    sum=$((sum + t))
  done
  echo "$sum"
}
# cpu_share SECONDS PIDS...: share of one core, in percent, over the next SECONDS.
cpu_share() {
  local s=$1 a b
  shift
  a=$(ticks "$@")
  sleep "$s"
  b=$(ticks "$@")
  awk -v d=$((b - a)) -v s="$s" -v t="$clk_tck" 'BEGIN { printf "%.2f\n", d / t / s * 100 }'
}
median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
pct() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f\n", a - b < 0 ? 0 : a - b }'; }

# Fixed waits of the ICH host's transactions in the access log on stdin (base port $1): a clear
# (status written 0xFF outside a transaction's setup) 5 ms, a byte read 10 ms after its start, a
# block 5 ms after its start and 5 ms when its last-byte bit is set.
ich_waits() {
  awk -v base="$1" '
    function hex(s,   i, n, c) {
      n = 0; s = tolower(s); sub(/^0x/, "", s)
      for (i = 1; i <= length(s); i++) {
        c = index("0123456789abcdef", substr(s, i, 1)); n = n * 16 + c - 1
      }
      return n
    }
    $3 != "in8" && $3 != "out8" { next }
    {
      off = hex($4) - hex(base); v = hex($5)
      if (status_ff) { if (!($3 == "out8" && (off == 5 || off == 2))) clears++; status_ff = 0 }
      if ($3 == "out8" && off == 0 && v == 255) status_ff = 1
      else if ($3 == "out8" && off == 4) address = v
      else if ($3 == "out8" && off == 2) {
        if (prev == "in8/2") lastbyte++
        else if (v == 72 && address % 2 == 1) reads++
        else if (v == 84 || v == 116) blocks++
      }
      prev = $3 "/" off
    }
    END {
      if (status_ff) clears++
      total = 5 * clears + 10 * reads + 5 * blocks + 5 * lastbyte
      printf "%d %d %d %d %d\n", total, clears, reads, blocks, lastbyte
    }'
}

# The programs run from a copy, so that what they write (the settings file) stays out of release/.
app=$build/$arch/perfrun
rm -rf "$app"
cp -r "$rel" "$app"
utility=$(winpath "$app/QvPanel.exe")
bare=$(winpath "$app/Trellisa.exe")
cd "$app"
# The section of the settings file that the default board's users keep, added as tools/run.sh adds
# it: the Hardware Monitor panel shows the board's temperatures and fans beside its voltages.
default_board=$(run 60 "$bin/boardctl.exe" boards | awk -F '\t' 'NR == 1 { print $1 }')
run 60 "$bin/boardctl.exe" settings "$default_board" | bench_add_section qvpanel.ini
say "perf: $(date -u '+%Y-%m-%d %H:%M UTC'), load $(cut -d' ' -f1-3 /proc/loadavg), $arch build"

# ---- idle as a user's machine sees it ----
# The first start in the fresh prefix (it installs the driver), 15 s after the main window shows:
# QvPanel.exe, its wineserver and the bare bench's wineserver over the same seconds, so that the
# load of the machine weighs on all three alike. The main thread (which draws) is told apart from
# the others.
main_ticks() { awk '{ print $14 + $15 }' "/proc/$1/task/$1/stat"; }
share() { awk -v d="$1" -v s="$idle_s" -v t="$clk_tck" 'BEGIN { printf "%.2f", d / t / s * 100 }'; }
user_idle() {
  local qv ws bare_ws q0 q1 w0 w1 b0 b1 main0 main1 beyond_ws total
  "$QV_WINE" "$app/QvPanel.exe" </dev/null >/dev/null 2>&1 &
  running=$!
  run 120 "$bin/uictl.exe" wait QvPanel.exe TMainForm 90 >/dev/null
  sleep 15
  qv=$(prefix_pids 'QvPanel\.exe') ws=$(prefix_pids 'wineserver(32|64)?')
  bare_ws=$(WINEPREFIX=$bare_prefix prefix_pids 'wineserver(32|64)?')
  q0=$(ticks $qv) w0=$(ticks $ws) b0=$(ticks $bare_ws)
  main0=$(main_ticks "$qv")
  sleep "$idle_s"
  q1=$(ticks $qv) w1=$(ticks $ws) b1=$(ticks $bare_ws)
  main1=$(main_ticks "$qv")
  beyond_ws=$(share $((w1 - w0 - (b1 - b0))))
  total=$(share $((q1 - q0 + w1 - w0 - (b1 - b0))))
  say "idle as a user's machine sees it (first start in a fresh prefix, 15 s after the main" \
    "window shows, $idle_s s, load $(cut -d' ' -f1 /proc/loadavg)):" \
    "QvPanel.exe $(share $((q1 - q0))) %" \
    "(main thread $(share $((main1 - main0))) %, the others" \
    "$(share $((q1 - q0 - (main1 - main0)))) %) + wineserver $(share $((w1 - w0))) % -" \
    "a bare bench's $(share $((b1 - b0))) % = $beyond_ws %; together $total % of one core" \
    "(limit 1 %)"
  run 30 "$bin/uictl.exe" set-event TachyraExitSharedEvent >/dev/null
  wait "$running" || true
  running=
}
if want idle; then
  user_idle
else
  # The first start installs the driver; it is not timed.
  run 120 "$bin/perfprobe.exe" start "$utility" TMainForm 1 >/dev/null
fi
board=$(run 60 "$bin/boardctl.exe" show)
board_value() { sed -n "s/^$1=//p" <<<"$board"; }

# ---- idle of the prefix alone ----
ws=$(prefix_pids 'wineserver(32|64)?')
! want idle || ws_base=$(cpu_share "$idle_s" $ws)

# complaint FROM SECONDS: why a probe gave no figure: its last complaint in the log after line
# FROM, or its time of SECONDS running out.
complaint() {
  local said
  said=$(tail -n +$(($1 + 1)) "$out.log" | tr -d '\r' | grep '^perfprobe:' | tail -n 1 || true)
  echo "failed: ${said:-no answer in $2 s}"
}
setting() { tr -d '\r' <qvpanel.ini | sed -n "s/^$1=//p"; }   # the programs' copy's

# ---- start-up ----
if want start; then
  bare_ms=() util_ms=()
  for _ in $(seq "$runs"); do
    bare_ms+=("$(run 120 "$bin/perfprobe.exe" start "$bare" QvTestProgram 1 |
      sed -n 's/^start //p')")
    util_ms+=("$(run 120 "$bin/perfprobe.exe" start "$utility" TMainForm 1 |
      sed -n 's/^start //p')")
  done
  bare_med=$(printf '%s\n' "${bare_ms[@]}" | median)
  util_med=$(printf '%s\n' "${util_ms[@]}" | median)
  # The exit, once the start's watchdog has ended and the utility has been idle a while.
  ended=$(run 180 "$bin/perfprobe.exe" exit "$utility" "$exit_idle_s")
  exit_start_ms=$(sed -n 's/^start //p' <<<"$ended") exit_ms=$(sed -n 's/^exit //p' <<<"$ended")
fi

# One more start, left running: its access log up to the visible window gives the fixed waits.
waits_ms=0
if want start || want idle || want memory; then
  run 30 "$bin/boardctl.exe" log clear >/dev/null
  "$QV_WINE" "$app/QvPanel.exe" </dev/null >/dev/null 2>&1 &
  running=$!
  run 90 "$bin/uictl.exe" wait QvPanel.exe TMainForm 60 >/dev/null
  sleep 12   # the watchdog's ten seconds after the start's clock change
  qv=$(prefix_pids 'QvPanel\.exe' | tail -n 1)   # the newest: the one left running
fi
if want start; then
  log=$(run 60 "$bin/boardctl.exe" log)
  pause_ms=0
  [ -z "$(board_value clockgen)" ] || pause_ms=100
  if [ "$(board_value smbus.host)" = ICH ]; then
    read -r smbus_ms clears reads blocks lastbytes < <(ich_waits "$(board_value smbus.base)" \
      <<<"$log")
  else
    smbus_ms=0 clears=0 reads=0 blocks=0 lastbytes=0
  fi
  waits_ms=$((smbus_ms + pause_ms))
  beyond=$(awk -v u="$util_med" -v b="$bare_med" 'BEGIN { printf "%.0f\n", u - b }')
  say "start to the visible main window: ${util_med} ms (median of $runs: ${util_ms[*]})"
  say "  a bare window program: ${bare_med} ms (${bare_ms[*]});" \
    "the utility's cost beyond it ${beyond} ms"
  say "  fixed waits of the start on $(board_value board): ${waits_ms} ms (SMBus ${smbus_ms} ms:" \
    "$clears clears, $reads byte reads, $blocks blocks, $lastbytes last bytes; pause ${pause_ms}" \
    "ms)"
  say "  beyond the bare program / fixed waits: $(awk -v a="$beyond" -v b="$waits_ms" \
    'BEGIN { printf "%.2f", b ? a / b : 0 }') (limit 1.20)"
  say "exit after $exit_idle_s s of idle, from the exit event to the end of the process:" \
    "${exit_ms} ms; the same run's start to the visible main window ${exit_start_ms} ms" \
    "(limit twice it, $(awk -v s="$exit_start_ms" 'BEGIN { printf "%.0f", 2 * s }') ms)"
fi

memory() { awk '/^VmHWM|^VmRSS/ { printf "%s %s kB  ", $1, $2 }' "/proc/$qv/status"; }
counts() { run 120 "$bin/perfprobe.exe" counts QvPanel.exe | tr '\n' ' '; }
! want memory || say "after the start: $(counts) $(memory)"

# ---- idle, the benchmark's own way ----
if want idle; then
  main_qv=$(cpu_share "$idle_s" $qv) main_ws=$(cpu_share "$idle_s" $ws)
  run 30 "$bin/uictl.exe" pclick QvPanel.exe TMainForm.HwMonitor >/dev/null
  sleep 3
  hw_qv=$(cpu_share "$idle_s" $qv) hw_ws=$(cpu_share "$idle_s" $ws)
  run 30 "$bin/uictl.exe" pclick QvPanel.exe TMainForm.HwMonitor >/dev/null
  for view in "main window alone:$main_qv:$main_ws:1" "Hardware Monitor open:$hw_qv:$hw_ws:2"; do
    IFS=: read -r name q s limit <<<"$view"
    beyond_ws=$(pct "$s" "$ws_base")
    say "idle, $name QvPanel.exe $q % + wineserver $beyond_ws % (it spends $ws_base % without" \
      "the utility) = $(awk -v a="$q" -v b="$beyond_ws" 'BEGIN { printf "%.2f", a + b }') %" \
      "of one core (limit $limit %)"
  done
fi

# ---- long idle, then clock steps ----
# clock_steps N: N steps through the Over Clock panel; prints their time or why they failed.
clock_steps() {
  local t=$(($1 * 2 + 120)) from ms
  from=$(wc -l <"$out.log")
  ms=$(run "$t" "$bin/perfprobe.exe" steps "$1" | sed -n 's/^step_ms //p') || ms=
  if [ -n "$ms" ]; then
    echo "$ms ms each"
    return
  fi
  complaint "$from" "$t"
}
# What the panels make at their first opening lives as long as the utility: the counts that must
# stay flat are taken from here on. The Over Clock panel closes again, so that the long idle is
# the main window's alone.
if want memory; then
  warm=$(clock_steps 10)
  run 30 "$bin/uictl.exe" pclick QvPanel.exe TMainForm.OverClock >/dev/null
  sleep 12
  say "after both panels' first opening (Over Clock with 10 steps, $warm): $(counts) $(memory)"
  sleep "$soak_s"
  say "after $soak_s s of idle: $(counts) $(memory)"
  step=$(clock_steps "$steps")
  sleep 12
  say "after $steps more clock steps ($step): $(counts) $(memory)"
fi
if [ -n "$running" ]; then
  run 30 "$bin/uictl.exe" set-event TachyraExitSharedEvent >/dev/null
  wait "$running" || true
  running=
fi

# ---- the ways out ----
# exit_way WAY LABEL: one start, 15 s of idle and the way out; says its figure beside the start's.
# The probe's lines are left in $way_said.
exit_way() {
  local t=240 from start ms
  from=$(wc -l <"$out.log")
  if ! way_said=$(run "$t" "$bin/perfprobe.exe" exit "$utility" "$exit_idle_s" "$1"); then
    say "  $2: $(complaint "$from" "$t")"
    return
  fi
  start=$(sed -n 's/^start //p' <<<"$way_said") ms=$(sed -n 's/^exit //p' <<<"$way_said")
  if [ "$ms" = none ]; then
    ms="did not end within 60 s (ended by force)"
  else
    ms="$ms ms, $(awk -v e="$ms" -v s="$start" 'BEGIN { print e <= s ? "within" : "OVER" }')"
  fi
  say "  $2: $ms; the same run's start ${start} ms (the limit)"
}
if want exits; then
  say "ways out after $exit_idle_s s of idle, from the request to the end of the process, each" \
    "beside its own run's start to the visible main window:"
  # The ways change the settings (the notice seen, a pass's clock stored); the parts after this one
  # find them as they were.
  cp qvpanel.ini "$build/$arch/perfsettings.ini"
  exit_way idle "the exit event"
  # The notice shows at the panel's first opening as long as the settings do not say it was seen.
  sed -i '/^NoShowOverClkMsg=/d' qvpanel.ini
  exit_way notice "the exit event with the Over Clock notice up"
  exit_way panel "a close request (WM_CLOSE) to the open Over Clock panel"
  exit_way logoff "the session's end (its query, then its end)"
  safe_before=$(setting SafeFreq)
  exit_way verify "the exit event during a verification's Testing... window"
  box=$(sed -n 's/^box //p' <<<"$way_said")
  left=
  for program in Trellisa.exe panedrift.exe Meshglow.exe; do
    pids=$(prefix_pids "${program//./\\.}")
    if [ -n "$pids" ]; then
      left+=" $program"
      kill $pids 2>/dev/null || true
    fi
  done
  safe_after=$(setting SafeFreq)
  box_said=none safe_said=unchanged
  [ "${box:-none}" = none ] || box_said="shown $box ms after the request, answered"
  [ "$safe_after" = "$safe_before" ] || safe_said="new; before: ${safe_before:-none}"
  say "    a \"Result\" box: $box_said; afterwards InWatch $(setting InWatch), SafeFreq" \
    "${safe_after:-none} ($safe_said); test programs left running:${left:- none}"
  exit_way warning "the session's end with the \"Warning!\" of Verify up"
  exit_way result "the session's end with the \"Result\" box of a passed verification up"
  say "    afterwards InWatch $(setting InWatch)"
  cp "$build/$arch/perfsettings.ini" qvpanel.ini
fi

# ---- one driver request, one SMBus transaction ----
if want requests; then
  request_us=$(run 120 "$bin/perfprobe.exe" request 2000 | sed -n 's/^request_us //p')
  smbus=$(run 120 "$bin/perfsmbus.exe" 50)
  byte_ms=$(sed -n 's/^byte_ms //p' <<<"$smbus")
  say "one driver request: ${request_us} us; an SMBus byte read: ${byte_ms} ms with" \
    "$(sed -n 's/^byte_requests //p' <<<"$smbus") requests, against its fixed waits of 15 ms"
  manager_request_ms=$(sed -n 's/^manager_request_ms //p' <<<"$smbus")
  # The start may cost 0.2 x its fixed waits beyond them; its requests alone take this much of
  # that (the fixed waits are known from the start part only).
  say "  the manager's start alone (the probe's own):" \
    "$(sed -n 's/^manager_ms //p' <<<"$smbus") ms;" \
    "its $(sed -n 's/^manager_requests //p' <<<"$smbus") requests take ${manager_request_ms} ms," \
    "$(awk -v r="$manager_request_ms" -v w="$waits_ms" \
      'BEGIN { if (w) printf "%.1f x the 0.2 x %d ms", r / (0.2 * w), w; else printf "?" }')" \
    "allowed beyond the fixed waits, and the polls sleep" \
    "$(sed -n 's/^manager_sleep_ms //p' <<<"$smbus") ms"
  say "  request / fixed waits:" \
    "$(awk -v r="$request_us" 'BEGIN { printf "%.2f", r / 15000 * 100 }')" \
    "% (limit 5 %)"
fi

# ---- sizes ----
if want sizes; then
  dirs=("$build/i686/release")
  [ "$arch" = i686 ] || dirs+=("$build/$arch/release")
  for dir in "${dirs[@]}"; do
    [ -d "$dir" ] || continue
    say "shipped ($(basename "$(dirname "$dir")")): $(cd "$dir" && ls | while read -r f; do
      printf '%s %s  ' "$f" "$(stat -c %s "$f")"; done)"
  done
  say "as built with debug information: QvPanel.exe $(stat -c %s "$bin/QvPanel.exe")"
fi
