#!/usr/bin/env bash
# The utility's Over Clock panel end to end, as a person uses it: the real QvPanel.exe on the
# hzr-875p board (ICS950218, default 133.3 MHz, its processor stable up to 139.5 MHz) in a Wine
# prefix of this test's own with the real driver, the real test programs beside it, driven with
# uictl.exe on a display of its own.
# Cases: verify  open the panel, dismiss the notice, one step up (the display shows the hourglass
#                while it runs, the pointer on the button), Verify, OK in "Warning!", the
#                "Testing..." window and its end, the "Result" box: "SafeFreq" holds the clock
#                and the chip runs at it. Screenshots of the panel, the "Warning!" dialog and the
#                "Testing..." window are kept in ARTIFACTS_DIR. Then a logoff during a second
#                pass: the utility ends with the pass cancelled, its programs and watch ended.
#                Started again, one step higher, a third pass passes, and Wine's end of the
#                session (wineboot --end-session) comes while its "Result" box is up: wineboot
#                returns, the utility ends, the clock stays stored and the watch is ended.
#        auto    Auto under the machine's supervisor (tools/machine.sh supervise): 135, 137 and 139
#                pass and are stored, 141 hangs the machine, the board's watchdog resets it, the
#                supervisor reboots it and the utility starts again: the chip runs at the last
#                passed clock less 3 MHz, which "SafeFreq" now holds, and "InWatch" is "0".
#                Then the exit event during a second search: it ends at its starting clock.
#
#   overclock_test.sh BIN_DIR ARTIFACTS_DIR CASE
set -uo pipefail
bin=$(realpath "$1") artifacts=$2 case=$3
case $case in verify|auto) ;; *) echo "unknown case $case"; exit 2 ;; esac
. "$(dirname "$0")/machine_common.sh"
supervisor= logger=
cleanup() {
  [ -z "$supervisor" ] || kill "$supervisor" 2>/dev/null
  [ -z "$logger" ] || kill "$logger" 2>/dev/null
  bench_stop   # the display
}

app=QvPanel.exe
ui() { wine_run "$bin/uictl.exe" "$@"; }
ui_wait() { ui wait "$app" "$1" "${2:-30}" >/dev/null || fail "no window '$1' within ${2:-30} s"; }
click() { ui click "$app" "$1" >/dev/null || fail "cannot click $1"; }
# Whether a visible top-level window of the utility has that title.
shown() {
  ui list "$app" |
    awk -F '\t' -v t="$1" '$1 == "form" && $9 == "visible" && $11 == t { f = 1 } END { exit !f }'
}
gone() { ! shown "$1"; }
setting_is() { [ "$(setting "$1")" = "$2" ]; }
shot() {
  mkdir -p "$artifacts"
  import -window root "$artifacts/$1.png" && echo "artefact: $artifacts/$1.png"
}
cpu_khz() { board_value clockgen.cpu_khz; }
cpu_near() { near "$(cpu_khz)" "$1" 300; }
state_is() { [ "$(cat "$scratch/state" 2>/dev/null)" = "$1" ]; }
reset_seen() { state_is rebooting || [ "$(board_value persist.watchdog_resets)" = 1 ]; }

bench_start_x || fail "no display"
new_machine hzr-875p
"$machine" on "$bin" "$disk" || fail "the utility did not start"
ui_wait TMainForm 120
stamp "the utility runs: chip $(cpu_khz) kHz"
cpu_near 133300 || fail "the chip starts at $(cpu_khz) kHz, not its default"

# The panel and, at its first opening, the notice.
click TMainForm.OverClock
ui_wait TOverClkMsgForm
click TOverClkMsgForm.Button1
await 10 setting_is NoShowOverClkMsg 1 || fail "the notice was not noted as shown"
await 10 gone "NOTE for Manually Modifying Freq. Setting" || fail "the notice stays"

# After a way out (WHAT) during a pass or with its result up: the utility has ended, and with it
# the pass: its programs ended, its watch ended, nothing more stored ("SafeFreq" still $safe).
wound_down() {
  await 60 eval '! "$machine" running "$app"' || fail "the utility runs on after the $1"
  for p in Trellisa.exe panedrift.exe Meshglow.exe; do
    ! "$machine" running $p || fail "the $1 left $p running"
  done
  watch_ended || fail "the $1 left the watch: watchdog $(board_value clockgen.watchdog)," \
    "InWatch $(setting InWatch)"
  [ "$(setting SafeFreq)" = "$safe" ] || fail "the $1 stored SafeFreq $(setting SafeFreq)"
}

# Verify or Auto behind the warning.
confirm() {
  click "TOverclockForm.$1"
  ui_wait "Warning!"
  [ "$case" = verify ] && shot overclock-warning
  click OKBtn
}

if [ "$case" = verify ]; then
  # The step's hourglass as the display shows it, the pointer resting on the button. What the
  # display shows for the system's hourglass and hand is taken from a window of uictl's own.
  xcursor() { python3 "$root/tests/machine/xcursor.py" "$@"; }
  # The reference is watched once uictl says its window is up, however long uictl takes to
  # start; the window stays long after that.
  reference_cursor() {
    local said=$scratch/shown-$1
    timeout -k 5 60 "$QV_WINE" "$bin/uictl.exe" show-cursor "$1" 15000 </dev/null >"$said" \
      2>/dev/null &
    await 60 grep -q shown "$said" || fail "uictl did not show its $1 cursor"
    xcursor watch 1.2 >"$scratch/cursor-$1"
    wait $!
  }
  reference_cursor wait
  reference_cursor hand
  named() {
    xcursor sequence "$1" wait="$scratch/cursor-wait" hand="$scratch/cursor-hand"
  }
  hand_shown() { xcursor now >"$scratch/cursor-now" && [ "$(named "$scratch/cursor-now")" = hand ]; }
  ui point "$app" TOverclockForm.Incr >/dev/null || fail "cannot point at Incr"
  await 30 hand_shown || fail "the pointer on Incr shows '$(named "$scratch/cursor-now")'"
  xcursor watch 120 >"$scratch/cursor-step" &
  cursor_watch=$!
  await 10 test -s "$scratch/cursor-step" || fail "the display's cursor cannot be watched"
  click TOverclockForm.Incr
  # Watched until the step has programmed the chip and the pointer is back to the hand.
  step_over() { cpu_near 134300 && [ "$(named "$scratch/cursor-step")" != hand ] && hand_shown; }
  await 60 step_over
  kill "$cursor_watch" 2>/dev/null
  wait "$cursor_watch"
  cursors=$(named "$scratch/cursor-step")
  stamp "cursors of the step: $cursors"
  [ "$cursors" = "hand wait hand" ] ||
    fail "the step showed '$cursors', not the hand, the hourglass and the hand again"
  cpu_near 134300 || fail "one step up runs the chip at $(cpu_khz) kHz"
  khz=$(cpu_khz)
  [ -z "$(setting SafeFreq)" ] || fail "a manual step stored SafeFreq $(setting SafeFreq)"
  shot overclock-panel
  confirm Verify
  ui_wait "Testing..." 30
  stamp "Testing... is shown"
  sleep 2   # the test programs' windows draw
  shot overclock-testing
  ui_wait Result 60
  box=$(ui list "$app")
  grep -qF "Current CPU clock has been verified successfully!" <<<"$box" ||
    { echo "$box"; fail "no success message"; }
  gone "Testing..." || fail "the Testing... window is still shown with the result"
  ui press "$app" OK >/dev/null || fail "cannot dismiss the result"
  safe=$(setting SafeFreq)
  stamp "verified: SafeFreq $safe, chip $(cpu_khz) kHz, InWatch $(setting InWatch)"
  near "$(mhz_to_khz "$safe")" "$khz" 60 ||
    fail "SafeFreq '$safe' is not the verified clock ($khz kHz)"
  [ "$(cpu_khz)" = "$khz" ] || fail "the chip left the verified clock: $(cpu_khz) kHz"
  watch_ended || fail "the watch did not end with the pass"

  # A logoff during a second pass cancels it: the utility agrees, winds the pass down and ends.
  await 30 slid_out TOverclockForm || fail "the panel is not usable after the verification"
  confirm Verify
  ui_wait "Testing..." 30
  programs_run() { "$machine" running Meshglow.exe; }
  await 30 programs_run || fail "the second pass runs no test program"
  stamp "a second pass: logoff"
  said=$(timeout -k 5 90 "$QV_WINE" "$bin/uictl.exe" end-session "$app" </dev/null 2>&1) ||
    fail "the logoff during the pass failed: $said"
  wound_down logoff
  [ "$(cpu_khz)" = "$khz" ] || fail "the logoff left the chip at $(cpu_khz) kHz"
  stamp "the logoff cancelled the pass and ended the utility"

  # Wine's own end of the session while the "Result" box of a third pass, one step higher, waits
  # for its OK: wineboot returns, the utility ends, the clock stays stored, the watch ended.
  "$machine" on "$bin" "$disk" || fail "the utility did not start again"
  ui_wait TMainForm 120
  await 60 watch_ended || fail "the start's watch did not end"
  click TMainForm.OverClock
  await 30 slid_out TOverclockForm || fail "the panel does not open after the logoff"
  click TOverclockForm.Incr
  await 60 cpu_near 135300 || fail "the step up runs the chip at $(cpu_khz) kHz"
  khz=$(cpu_khz)
  confirm Verify
  ui_wait Result 60
  safe=$(setting SafeFreq)
  near "$(mhz_to_khz "$safe")" "$khz" 60 ||
    fail "SafeFreq '$safe' is not the third pass's clock ($khz kHz)"
  stamp "a third pass passed, its result shown: Wine's end of the session"
  end_session
  wound_down "session's end"
  [ "$(cpu_khz)" = "$khz" ] || fail "the session's end left the chip at $(cpu_khz) kHz"
  stamp "the session's end with the result up ended the utility"
else
  QV_MACHINE_STATE=$scratch/state "$machine" supervise "$bin" "$disk" &
  supervisor=$!
  # What the board and the disk said every two seconds, shown when the run fails.
  (
    keys='^(clockgen\.cpu_khz|clockgen\.watchdog|clockgen\.watchdog_left_ms|cpu\.unstable)='
    while :; do
      programs=
      for p in Trellisa.exe panedrift.exe Meshglow.exe; do
        "$machine" running $p && programs+=" $p"
      done
      echo "$(date +%T) $(board | grep -E "$keys" | tr '\n' ' ')InWatch=$(setting InWatch)" \
           "SafeFreq=$(setting SafeFreq) state=$(cat "$scratch/state" 2>/dev/null)" \
           "programs:${programs:- none}"
      sleep 2
    done
  ) >"$scratch/timeline" 2>&1 &
  logger=$!
  on_fail() { echo "timeline:"; cat "$scratch/timeline"; }
  confirm Auto
  # Each step is stored once its pass has passed; the hang comes at the first unstable one.
  stored=() seen=
  for _ in $(seq 1 240); do
    safe=$(setting SafeFreq)
    if [ -n "$safe" ] && [ "$safe" != "$seen" ]; then
      stored+=("$safe") seen=$safe
      stamp "stored $safe"
    fi
    state_is hung && break
    sleep 1
  done
  state_is hung || fail "the machine did not hang (stored: ${stored[*]})"
  stamp "the machine hangs at $(cpu_khz) kHz"
  [ "$(board_value cpu.unstable)" = 1 ] || fail "the machine hung at a stable clock"
  [ ${#stored[@]} = 3 ] || fail "stored ${stored[*]}, expected three passed clocks"
  # 2-MHz steps from the default, each from the clock read back after the one before
  previous=133.3
  for clock in "${stored[@]}"; do
    near "$(mhz_to_khz "$clock")" $(($(mhz_to_khz "$previous") + 2000)) 300 ||
      fail "stored ${stored[*]}: not 2-MHz steps from the default"
    previous=$clock
  done
  last=${stored[2]}
  setting_is InWatch 1 || fail "InWatch is '$(setting InWatch)' in the hang"
  # The watchdog runs out about 40 s after its last arm; the supervisor reboots.
  await 120 reset_seen || fail "no watchdog reset and reboot"
  stamp "the watchdog reset the board: reboot"
  await 120 state_is running || fail "the reboot did not start the utility"
  ui_wait TMainForm 120
  stamp "rebooted: the utility runs again"
  await 60 watch_ended || fail "the recovery's watch did not end"
  khz=$(cpu_khz) safe=$(setting SafeFreq)
  stamp "recovered: chip $khz kHz, SafeFreq $safe, InWatch $(setting InWatch)"
  near $((khz + 3000)) "$(mhz_to_khz "$last")" 300 ||
    fail "the chip runs at $khz kHz, not $last less 3 MHz"
  near "$(mhz_to_khz "$safe")" "$khz" 60 ||
    fail "SafeFreq '$safe' is not the recovered clock ($khz kHz)"
  [ "$(board_value persist.watchdog_resets)" = 1 ] || fail "not exactly one watchdog reset"
  [ "$(board_value cpu.unstable)" = 0 ] || fail "the recovered clock is not stable"

  # The exit during a second search ends it: back to the clock it started from, nothing stored.
  click TMainForm.OverClock
  await 30 slid_out TOverclockForm || fail "the Over Clock panel does not open after the reboot"
  confirm Auto
  ui_wait "Testing..." 60
  stamp "a second search, at $(cpu_khz) kHz: the exit event"
  ui set-event TachyraExitSharedEvent >/dev/null
  wound_down exit
  near "$(cpu_khz)" "$khz" 60 || fail "the exit left the chip at $(cpu_khz) kHz, not $khz"
  [ "$(board_value persist.watchdog_resets)" = 1 ] || fail "the exit was followed by a reset"
  stamp "the exit ended the search at its starting clock and the utility"
fi
stamp "overclock ($case): passed"
