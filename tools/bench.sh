# Test bench for Wine: sourced by test.sh, run.sh and boardctl.sh.
# Gives the project a 32-bit prefix under the build tree, one persistent wineserver with its stdio
# detached (Wine's background processes otherwise hold a reader's pipe open forever), and a
# private Xvfb display. bench_stop undoes all of it and is safe to call twice. The prefix is the
# run command's, <build>/<arch>/wineprefix, the user's machine, unless QV_WINEPREFIX names another:
# the suite's (test.sh) and the benchmark's (perf.sh) are machines of their own.

bench_env() {
  local build=$1 arch=${2:-i686}
  if [ "$arch" = i686 ]; then
    export WINEARCH=win32 QV_WINE=wine
  else
    export WINEARCH=win64 QV_WINE=/usr/lib/wine/wine64 WINELOADER=/usr/lib/wine/wine64
  fi
  export WINEPREFIX=${QV_WINEPREFIX:-$build/wineprefix}
  export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-"mscoree,mshtml="}
  export WINEDEBUG=${WINEDEBUG:--all}
}

# Xvfb picks a free display itself (-displayfd), so benches that start at once never share one.
bench_start_x() {
  local fifo n=
  fifo=$(mktemp -u) && mkfifo "$fifo" || return 1
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$fifo" </dev/null >/dev/null 2>&1 &
  BENCH_XVFB_PID=$!
  read -r -t 10 n <"$fifo" || true
  rm -f "$fifo"
  [ -n "$n" ] || { echo "bench: Xvfb did not come up" >&2; return 1; }
  export DISPLAY=:$n
}

# Closes what the programs this shell starts would inherit beyond stdio. The wineservers and
# Wine's services that a bench starts daemonise and would keep a caller's lock or pipe open long
# after the bench has ended. What bash keeps for itself (the script it reads, a redirected call's
# own stdout and stderr, to be put back when the call returns) is close-on-exec, reaches no
# program, and stays.
bench_close_fds() {
  local fd flags shell=$BASHPID   # this shell's, not that of the substitution below
  for fd in /proc/$shell/fd/*; do
    fd=${fd##*/}
    [ "$fd" -gt 2 ] || continue
    flags=$(sed -n 's/^flags:[[:space:]]*//p' "/proc/$shell/fdinfo/$fd" 2>/dev/null) || continue
    [ -n "$flags" ] && (( (8#$flags & 8#2000000) == 0 )) && eval "exec $fd>&-"
  done
  return 0
}

bench_start_wine() {
  mkdir -p "$WINEPREFIX"
  if ! wineserver -p </dev/null >/dev/null 2>&1; then
    echo "bench: no Wine server of its own for $WINEPREFIX (is one running there already?)" >&2
    return 1
  fi
  "$QV_WINE" wineboot </dev/null >/dev/null 2>&1
  BENCH_WINE=1
}

bench_start() {
  bench_env "$1" "${2:-i686}"
  bench_close_fds
  trap bench_stop EXIT INT TERM
  bench_start_x
  bench_start_wine
}

bench_stop() {
  if [ -n "${BENCH_WINE:-}" ]; then
    # Until the server has gone, and with it every process of the prefix.
    wineserver -k </dev/null >/dev/null 2>&1 || true
    wineserver -w </dev/null >/dev/null 2>&1 || true
    BENCH_WINE=
  fi
  if [ -n "${BENCH_XVFB_PID:-}" ]; then
    kill "$BENCH_XVFB_PID" 2>/dev/null || true
    BENCH_XVFB_PID=
  fi
}

# The Linux processes of Wine's loaders and server started with the prefix WINEPREFIX (a caller's
# own shell and tools are none of them).
bench_pids() {
  local file pid
  for file in $(grep -lzxF "WINEPREFIX=$WINEPREFIX" /proc/[0-9]*/environ 2>/dev/null); do
    pid=${file#/proc/}
    pid=${pid%/environ}
    case "$(readlink "/proc/$pid/exe" 2>/dev/null)" in */wine*) echo "$pid" ;; esac
  done
}

# Whether a wineserver serves the prefix: a program started without one would start a server of
# its own and leave it behind.
bench_running() {
  local pid
  for pid in $(bench_pids); do
    case "$(readlink "/proc/$pid/exe")" in */wineserver*) return 0 ;; esac
  done
  return 1
}

# await SECONDS COMMAND...: runs the command until it succeeds, for at most SECONDS; the caller
# fails with what it saw. A loaded machine meets the deadline where a fixed sleep would not.
await() {
  local deadline=$((SECONDS + $1))
  shift
  until "$@"; do
    [ $SECONDS -lt $deadline ] || return 1
    sleep 0.2
  done
}

# bench_add_section FILE: adds the settings section on standard input (boardctl settings prints a
# board's) to the settings file FILE, unless FILE has a section of that name already; whatever the
# file holds stays as it is.
bench_add_section() {
  local section heading
  section=$(tr -d '\r')
  [ -n "$section" ] || return 0
  heading=${section%%$'\n'*}
  # grep reads to the end: a pipe it left early would fail under pipefail.
  [ -f "$1" ] && tr -d '\r' <"$1" | grep -ixF -- "$heading" >/dev/null && return 0
  {
    [ ! -s "$1" ] || [ -z "$(tail -c 1 "$1")" ] || printf '\r\n'   # a last line without its end
    sed 's/$/\r/' <<<"$section"
  } >>"$1"
}
