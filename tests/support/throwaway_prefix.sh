# A Wine prefix of the sourcing test's own, thrown away when the test ends; the bench's prefix
# (and its shared wineserver, which other tests are using) is never the one stopped here.
#   . throwaway_prefix.sh NAME     sets $prefix; defines stop (ends this prefix's wineserver)
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
if [ -z "${QV_WINE:-}" ]; then   # run outside the bench: the architecture it would choose
  . "$root/tools/bench.sh"
  bench_env "$PWD" "$("$root/tools/arch.sh")"
fi
prefix=$(mktemp -d "$PWD/$1-prefix.XXXXXX")
export WINEPREFIX=$prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" QV_THROWAWAY_PREFIX=1

stop() { wineserver -k </dev/null >/dev/null 2>&1; wineserver -w </dev/null >/dev/null 2>&1; }
cleanup() { stop; rm -rf "$prefix"; }
trap cleanup EXIT
trap 'exit 1' INT TERM
