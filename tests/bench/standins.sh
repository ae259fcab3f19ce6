# Stand-ins of Wine's programs and of Xvfb for the bench's tests on the host; sourced. Makes
# $scratch, with the stand-ins in $fake (put it first on PATH), and ends what they left running
# when the test ends.
#
# Each prefix has at most one server, as Wine has: wineserver -p fails where one runs already,
# and starts one elsewhere (a daemon); wine wineboot starts the prefix's services (another) and
# adds a boot to the prefix's registry, system.reg, as the driver counts its boots there.
# wineserver -k ends the prefix's daemons, -w waits for that. wine *boardctl.exe prints one board
# and lists in $scratch/held what each of the prefix's daemons holds. Every daemon's id is also
# in $scratch/daemons. FAKE_SERVER_FAILS=1: no server starts anywhere.
scratch=$(mktemp -d)
fake=$scratch/fake
mkdir -p "$fake"
# live PID...: whether one of them runs (an ended one that no one has reaped yet does not)
live() {
  local pid state
  for pid; do
    state=$(sed -n 's/^State:[[:space:]]*//p' "/proc/$pid/status" 2>/dev/null)
    [ -n "$state" ] && [ "${state%% *}" != Z ] && return 0
  done
  return 1
}
alive() {   # the stand-ins' daemons still running
  local pid
  for pid in $(cat "$scratch/daemons" 2>/dev/null); do live "$pid" && echo "$pid"; done
}
trap 'kill $(alive) 2>/dev/null; rm -rf "$scratch"' EXIT

# served PREFIX: whether a stand-in server serves PREFIX
served() {
  local own=$scratch/server${1//\//_}
  [ -s "$own" ] && live "$(head -n 1 "$own")"
}

# What both Wine stand-ins begin with: the file of the prefix's daemons, the first the server's.
prelude="#!/usr/bin/env bash
own=$scratch/server\${WINEPREFIX//\\//_}
daemon() { sleep 600 & echo \$! >>\"\$own\"; echo \$! >>\"$scratch/daemons\"; }
$(declare -f live)"
cat >"$fake/wineserver" <<FAKE
$prelude
case \$1 in
  -p) [ -z "\${FAKE_SERVER_FAILS:-}" ] || exit 1
      if [ -s "\$own" ] && live "\$(head -n 1 "\$own")"; then exit 2; fi
      : >"\$own"
      daemon ;;
  -k) [ ! -s "\$own" ] || kill \$(cat "\$own") 2>/dev/null ;;
  -w) while [ -s "\$own" ] && live \$(cat "\$own"); do sleep 0.1; done ;;
esac
exit 0
FAKE
cat >"$fake/wine" <<FAKE
$prelude
case \$1 in
  wineboot) mkdir -p "\$WINEPREFIX"
            echo boot >>"\$WINEPREFIX/system.reg"
            daemon ;;
  *boardctl.exe)
    for pid in \$(cat "\$own"); do
      echo "\$(ls /proc/\$pid/fd | sort -n | tr '\n' ' ')"
    done >"$scratch/held"
    printf 'cjw-865pe\\tthe board\\r\\n' ;;
esac
exit 0
FAKE
# The display's number on the descriptor that -displayfd names, then it runs until ended.
cat >"$fake/Xvfb" <<FAKE
#!/usr/bin/env bash
echo \$\$ >>"$scratch/daemons"
echo 99 >&3
exec 3>&- sleep 600
FAKE
chmod +x "$fake/wineserver" "$fake/wine" "$fake/Xvfb"
