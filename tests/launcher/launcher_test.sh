#!/usr/bin/env bash
# The tray launcher end to end, as a person uses it, on a display and in a Wine prefix of this
# test's own, so that nothing else shares its notification area, its mouse or its named objects.
# No X tray runs there, so Wine shows the notification area in a window of its own ("Wine System
# Tray"); the icon in it is found through Wine and clicked with the real mouse (XTEST: xdotool).
# Cases:
#   tray    beside a stand-in of the utility that notes each start (where, how, with which show
#           command): the first start adds the icon with its tooltip and starts the utility once;
#           a left click and the menu's first item start it again; a second launcher ends with 1
#           at once; the menu's last item ("Exit") and the named event "QvTrayiconSharedEvent"
#           each end the launcher with 0 and take the icon away, leaving the running utility
#           alone; without the utility beside it, each attempt shows the failure once and the
#           launcher stays. Screenshots of the menu and the tooltip are kept.
#   logoff  beside the real utility with the real driver, as in a start-up folder: the launcher
#           starts the utility; a logoff during a watched clock change (the system's messages to
#           each program's windows, sent by uictl) ends both: the utility in order (the chip's
#           watchdog disarmed, "InWatch" 0, the chip keeping the new clock), the launcher with 0
#           and its icon gone. Then Wine's own end of the session (wineboot --end-session), which
#           tells all windows of one program at once and then those of the next, three times from
#           a new start of the launcher (the first during a watched step, the others with the
#           utility idle): wineboot returns, both programs end, the launcher with 0 and without
#           its icon, the watch is ended, and nothing is left beyond Wine's own programs.
#
#   launcher_test.sh BIN_DIR RECORDER ARTIFACTS_DIR CASE
set -uo pipefail
bin=$(realpath "$1") recorder=$2 artifacts=$3 case=$4
case $case in tray|logoff) ;; *) echo "unknown case $case"; exit 2 ;; esac
. "$(dirname "$0")/../machine/machine_common.sh"
launcher_pid=
cleanup() {
  [ -z "$launcher_pid" ] || kill "$launcher_pid" 2>/dev/null
  bench_stop   # the display
}

ui() { wine_run "$bin/uictl.exe" "$@"; }
shot() {
  mkdir -p "$artifacts"
  import -window root "$artifacts/$1.png" && echo "artefact: $artifacts/$1.png"
}
# The logoff of one program, and what went wrong as uictl says it (a refusal, no answer, no such
# process) or as its time-out ended it.
logoff() {
  local said rc
  said=$(timeout -k 5 90 "$QV_WINE" "$bin/uictl.exe" end-session "$1" </dev/null 2>&1)
  rc=$?
  said=$(tr -d '\r' <<<"$said")
  case $rc in
    0) ;;
    124|137) fail "the logoff of $1 did not end within 90 s" ;;
    *) fail "the logoff of $1 failed (exit code $rc): $said" ;;
  esac
}
# The Windows programs of the machine, by file name.
programs() {
  local pid cmd
  for pid in $(bench_pids); do
    cmd=$(tr '\0' '\n' <"/proc/$pid/cmdline" 2>/dev/null | head -n 1)
    echo "${cmd##*[\\/]}"
  done | sort -u
}
set_event() {
  local said
  said=$(timeout -k 5 60 "$QV_WINE" "$bin/uictl.exe" set-event "$1" </dev/null 2>&1) ||
    fail "the event $1 was not set (exit code $?): $(tr -d '\r' <<<"$said")"
}
# Visible windows of a program by class, and the text of the first one (columns of uictl list).
visible() { ui list "$1" | awk -F '\t' -v c="$2" '$4 == c && $9 == "visible"'; }
count() { visible "$1" "$2" | wc -l; }
icons() { count explorer.exe __winex11_tray_icon; }
icons_are() { [ "$(icons)" = "$1" ]; }

# The launcher runs in the background from FOLDER; its exit code is taken by ended.
start_launcher() {
  (cd "$1" && exec "$QV_WINE" ./QvTrayicon.exe </dev/null >/dev/null 2>&1) &
  launcher_pid=$!
  await 60 icons_are 1 || fail "no icon in the notification area"
}
gone() { ! kill -0 "$launcher_pid" 2>/dev/null; }
ended() {
  await 30 gone || fail "the launcher did not end"
  local rc=0
  wait "$launcher_pid" || rc=$?
  launcher_pid=
  [ "$rc" = 0 ] || fail "the launcher ended with $rc"
  await 10 icons_are 0 || fail "the icon stays after the launcher ended"
}

# The real mouse on the icon: a move, then a small one so that the icon sees the pointer.
point_at_icon() {
  local x y
  read -r x y < <(ui where explorer.exe __winex11_tray_icon) || fail "the icon is not found"
  xdotool mousemove "$x" "$y" && sleep 0.2 && xdotool mousemove "$((x + 1))" "$y"
}
click_icon() { point_at_icon && sleep 0.2 && xdotool click "$1"; }
menu_shown() { [ "$(count QvTrayicon.exe '#32768')" = 1 ]; }
open_menu() {
  click_icon 3
  await 10 menu_shown || fail "no menu after a right click on the icon"
}
# The menu's first item lies in its top fifth, its last in its bottom fifth, the separator between.
pick() {
  local left top width height
  read -r left top width height < <(visible QvTrayicon.exe '#32768' | cut -f 5-8)
  if [ "$1" = first ]; then y=$((top + height / 5)); else y=$((top + height * 4 / 5)); fi
  xdotool mousemove "$((left + width / 2))" "$y" && sleep 0.3 && xdotool click 1
}

if [ "$case" = tray ]; then
  bench_start_x || fail "no display"
  stamp "fresh prefix"
  wineserver -p </dev/null >/dev/null 2>&1
  "$QV_WINE" wineboot </dev/null >/dev/null 2>&1
  stand=$scratch/stand empty=$scratch/empty
  mkdir -p "$stand" "$empty"
  cp "$bin/QvTrayicon.exe" "$stand/" && cp "$bin/QvTrayicon.exe" "$empty/" &&
    cp "$recorder" "$stand/QvPanel.exe" || fail "the programs are not built"
  touch "$stand/stay"   # the stand-in runs on as a utility does, until the prefix ends
  log=$stand/launches.txt
  launches() { [ -f "$log" ] && tr -d '\r' <"$log" | wc -l || echo 0; }
  launched() { [ "$(launches)" = "$1" ]; }

  start_launcher "$stand"
  await 20 launched 1 || fail "the first start launched the utility $(launches) times"
  # ".\QvPanel.exe" of the launcher's own folder, the folder as its working directory, shown
  # normally.
  folder=$(wine_run winepath -w "$stand")
  expected="show=1 dir=$folder program=$folder\\QvPanel.exe"
  [ "$(tr -d '\r' <"$log" | cut -d ' ' -f 2-)" = "$expected" ] ||
    fail "the launch was '$(cat "$log")', expected '$expected'"
  stamp "the icon is there and the utility was launched"

  point_at_icon
  tip() { [ "$(visible explorer.exe tooltips_class32 | cut -f 11)" = "Tachyra Utility" ]; }
  await 10 tip || fail "the tooltip reads '$(visible explorer.exe tooltips_class32 | cut -f 11)'"
  shot launcher-tooltip
  click_icon 1
  await 10 launched 2 || fail "a left click launched $(($(launches) - 1)) times"
  open_menu
  shot launcher-menu
  pick first
  await 10 launched 3 || fail "'Lanuch Utility' launched $(($(launches) - 2)) times"
  stamp "a left click and the menu's first item launched it again"

  rc=0
  (cd "$stand" && timeout 30 "$QV_WINE" ./QvTrayicon.exe </dev/null >/dev/null 2>&1) || rc=$?
  [ "$rc" = 1 ] || fail "a second launcher ended with $rc"
  sleep 2   # a launch would come a second after a start
  launched 3 || fail "the second launcher launched the utility"
  icons_are 1 || fail "$(icons) icons with a second launcher"
  stamp "a second launcher ended with 1"

  # Each end leaves the running utility alone.
  utility_runs() { "$machine" running QvPanel.exe || fail "the utility did not keep running"; }
  open_menu
  pick last
  ended
  utility_runs
  stamp "Exit ended the launcher"
  start_launcher "$stand"
  await 20 launched 4 || fail "the second start did not launch the utility"
  set_event QvTrayiconSharedEvent
  ended
  utility_runs
  stamp "the named event ended the launcher"

  # One box for each attempt, the launcher staying.
  boxes() { count QvTrayicon.exe '#32770'; }
  box_once() {
    await 10 eval '[ "$(boxes)" -ge 1 ]' || fail "no failure message after $1"
    sleep 0.5
    [ "$(boxes)" = 1 ] || fail "$(boxes) messages after $1"
    ui list QvTrayicon.exe | grep -qF "Fail to launch Tachyra utility!" ||
      fail "the message after $1 does not read 'Fail to launch Tachyra utility!'"
    ui press QvTrayicon.exe OK >/dev/null || fail "cannot dismiss the message after $1"
    await 10 eval '[ "$(boxes)" = 0 ]' || fail "the message after $1 stays"
  }
  start_launcher "$empty"
  box_once "the start"
  click_icon 1
  box_once "a left click"
  open_menu
  pick first
  box_once "'Lanuch Utility'"
  kill -0 "$launcher_pid" 2>/dev/null || fail "the launcher ended after a failed launch"
  set_event QvTrayiconSharedEvent
  ended
  stamp "without the utility each attempt showed the failure once"
else
  bench_start_x || fail "no display"
  new_machine cjw-865pe
  cp "$bin/QvTrayicon.exe" "$bin/QvPanel.exe" "$bin"/0[1-3].avi "$disk/" || fail "not built"
  printf '[Overclock]\r\nNoShowOverClkMsg=1\r\n' >"$disk/qvpanel.ini"   # the notice was read
  start_launcher "$disk"
  await 60 "$machine" running QvPanel.exe || fail "the launcher did not start the utility"
  ui wait QvPanel.exe TMainForm 120 >/dev/null || fail "the utility shows no main window"
  stamp "the launcher started the utility: chip $(board_value clockgen.cpu_khz) kHz"
  # A step on the Over Clock panel, watched; its clock in stepped.
  watched_step() {
    local khz
    khz=$(board_value clockgen.cpu_khz)
    ui click QvPanel.exe TMainForm.OverClock >/dev/null || fail "cannot open the Over Clock panel"
    await 30 slid_out TOverclockForm || fail "the Over Clock panel does not open"
    ui click QvPanel.exe TOverclockForm.Incr >/dev/null || fail "cannot step the clock"
    watched() { [ "$(board_value clockgen.watchdog)" = armed ] && [ "$(setting InWatch)" = 1 ]; }
    await 10 watched || fail "the step is not watched"
    # The watch is armed a tenth of a second before the chip is programmed.
    above() { [ "$(board_value clockgen.cpu_khz)" -gt "$khz" ]; }
    await 10 above || fail "the step left the chip at $(board_value clockgen.cpu_khz) kHz"
    stepped=$(board_value clockgen.cpu_khz)
  }
  watched_step
  stamp "a watched step to $stepped kHz: logoff"
  logoff QvPanel.exe
  await 30 eval '! "$machine" running QvPanel.exe' || fail "the utility runs on after the logoff"
  logoff QvTrayicon.exe
  ended
  watch_ended || fail "the logoff left the watch: watchdog $(board_value clockgen.watchdog)," \
    "InWatch $(setting InWatch)"
  [ "$(board_value clockgen.cpu_khz)" = "$stepped" ] || fail "the chip left the stepped clock"
  [ "$("$machine" resets "$bin")" = 0 ] || fail "the watchdog reset the board"
  stamp "the logoff ended both programs and the watch in order"

  # Wine's session end tells all windows of one program at once. A program that ended before each
  # of them had answered left wineboot waiting for the next program, now and then: three rounds.
  own=$(programs)
  for round in 1 2 3; do
    start_launcher "$disk"
    await 60 "$machine" running QvPanel.exe || fail "round $round: the utility was not started"
    ui wait QvPanel.exe TMainForm 120 >/dev/null || fail "round $round: no main window"
    if [ "$round" = 1 ]; then
      watched_step
      stamp "round $round: a watched step to $stepped kHz: Wine's end of the session"
    else
      stamp "round $round: the utility idle: Wine's end of the session"
    fi
    end_session
    ended
    await 30 eval '! "$machine" running QvPanel.exe' ||
      fail "round $round: the utility runs on after the session's end"
    watch_ended || fail "round $round: the session's end left the watch: watchdog" \
      "$(board_value clockgen.watchdog), InWatch $(setting InWatch)"
    left=$(comm -13 <(echo "$own") <(programs) | tr '\n' ' ')
    [ -z "$left" ] || fail "round $round: the session's end left $left"
  done
  [ "$("$machine" resets "$bin")" = 0 ] || fail "the watchdog reset the board"
  stamp "Wine's end of the session ended both programs and the watch three times"
fi
stamp "launcher ($case): passed"
