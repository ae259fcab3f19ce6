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

bench_free_display() {
  local n
  for n in $(seq 90 150); do
    if [ ! -e /tmp/.X11-unix/X$n ] && [ ! -e /tmp/.X$n-lock ]; then echo $n; return 0; fi
  done
  return 1
}

bench_start_x() {
  local n; n=$(bench_free_display) || { echo "bench: no free X display" >&2; return 1; }
  Xvfb :$n -screen 0 1280x1024x24 -nolisten tcp </dev/null >/dev/null 2>&1 &
  BENCH_XVFB_PID=$!
  export DISPLAY=:$n
  local i
  for i in $(seq 1 50); do [ -e /tmp/.X11-unix/X$n ] && return 0; sleep 0.1; done
  echo "bench: Xvfb did not come up on :$n" >&2; return 1
}

bench_start_wine() {
  mkdir -p "$WINEPREFIX"
  wineserver -p </dev/null >/dev/null 2>&1
  "$QV_WINE" wineboot </dev/null >/dev/null 2>&1
  BENCH_WINE=1
}

bench_start() {
  bench_env "$1" "${2:-i686}"
  trap bench_stop EXIT INT TERM
  bench_start_x
  bench_start_wine
}

bench_stop() {
  if [ -n "${BENCH_WINE:-}" ]; then wineserver -k </dev/null >/dev/null 2>&1 || true; BENCH_WINE=; fi
  if [ -n "${BENCH_XVFB_PID:-}" ]; then kill "$BENCH_XVFB_PID" 2>/dev/null || true; BENCH_XVFB_PID=; fi
}
