# Test bench for Wine: sourced by test.sh and run.sh.
# Gives the project its own 32-bit prefix under the build tree, one persistent wineserver with its
# stdio detached (Wine's background processes otherwise hold a reader's pipe open forever), and a
# private Xvfb display. bench_stop undoes all of it and is safe to call twice.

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

# Closes what this shell inherited beyond stdio. The wineservers and Wine's services that a bench
# starts daemonise and would keep a caller's lock or pipe open long after the bench has ended.
bench_close_fds() {
  local fd
  for fd in /proc/$BASHPID/fd/*; do
    fd=${fd##*/}
    [ "$fd" -gt 2 ] && [ "$fd" -lt 255 ] && eval "exec $fd>&-"
  done
  return 0
}

bench_start_wine() {
  mkdir -p "$WINEPREFIX"
  wineserver -p </dev/null >/dev/null 2>&1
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
    wineserver -k </dev/null >/dev/null 2>&1 || true
    BENCH_WINE=
  fi
  if [ -n "${BENCH_XVFB_PID:-}" ]; then
    kill "$BENCH_XVFB_PID" 2>/dev/null || true
    BENCH_XVFB_PID=
  fi
}
