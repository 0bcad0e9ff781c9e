# Shared by the smoke scripts (sourced, not run): a private X server, a fresh home, PASS/FAIL lines, and the
# processes a script started, ended by their ids when it leaves.
# Needs: xvfb (Xvfb), x11-utils (xwininfo, xprop), imagemagick (import, convert), dbus (dbus-run-session).

BASARISIZ=0
SURECLER=()

gec() { echo "PASS $*"; }
kal() {
  echo "FAIL $*"
  BASARISIZ=1
}

# duman_hazirla [--oturum-yolu | --yol-degiskensiz] PROGRAM: makes a fresh home and runs the calling script again
# under its own X server (and, with --oturum-yolu, its own D-Bus session bus; with --yol-degiskensiz no bus
# address at all, as on a machine without a session; else an address that leads nowhere); removes the home after.
duman_hazirla() {
  local yol=0
  if [ "${1:-}" = "--oturum-yolu" ]; then
    yol=1
    shift
  elif [ "${1:-}" = "--yol-degiskensiz" ]; then
    yol=2
    shift
  fi
  PROGRAM="${1:-}"
  if [ -z "$PROGRAM" ] || [ ! -x "$PROGRAM" ]; then
    kal "the program to test is not there: ${PROGRAM:-(no path given)}"
    exit 1
  fi
  PROGRAM="$(cd "$(dirname "$PROGRAM")" && pwd)/$(basename "$PROGRAM")"
  ARTEFAKT="$(dirname "$PROGRAM")/duman"
  mkdir -p "$ARTEFAKT"

  if [ -z "${TALBR_DUMAN_IC:-}" ]; then
    # The fresh home comes first: the X server and the bus inherit it.
    TALBR_DUMAN_GECICI="$(mktemp -d /tmp/talbr-duman.XXXXXX)"
    export TALBR_DUMAN_GECICI TALBR_DUMAN_IC=1
    export HOME="$TALBR_DUMAN_GECICI/ev"
    export XDG_DATA_HOME="$HOME/.local/share" XDG_CACHE_HOME="$HOME/.cache" XDG_CONFIG_HOME="$HOME/.config"
    export XDG_RUNTIME_DIR="$TALBR_DUMAN_GECICI/calisma"
    mkdir -p "$XDG_DATA_HOME" "$XDG_CACHE_HOME" "$XDG_CONFIG_HOME" "$XDG_RUNTIME_DIR"
    chmod 700 "$XDG_RUNTIME_DIR"
    local rc
    if [ "$yol" = 1 ]; then
      # A bare session bus: nothing is started on demand (no portals, keyring or accessibility bus), so only
      # the program's own instances meet there.
      cat >"$TALBR_DUMAN_GECICI/yol.conf" <<'XML'
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:tmpdir=/tmp</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
XML
      xvfb_altinda dbus-run-session --config-file="$TALBR_DUMAN_GECICI/yol.conf" -- bash "$0" "$PROGRAM"
      rc=$?
    elif [ "$yol" = 2 ]; then
      xvfb_altinda env -u DBUS_SESSION_BUS_ADDRESS bash "$0" "$PROGRAM"
      rc=$?
    else
      # An unreachable bus address: no X11 autolaunch of a bus either, so the program runs as a single process.
      xvfb_altinda env DBUS_SESSION_BUS_ADDRESS="unix:path=/nonexistent/talbr-no-bus" bash "$0" "$PROGRAM"
      rc=$?
    fi
    rm -rf "$TALBR_DUMAN_GECICI"
    exit "$rc"
  fi

  GECICI="$TALBR_DUMAN_GECICI"
  trap duman_bitir EXIT
  export TALBR_KABUK_IZ=1
}

# xvfb_altinda COMMAND...: runs COMMAND under a private X server. The server picks a free display number itself
# (-displayfd) and names it only once it accepts connections, so servers started side by side never meet on one
# number and nothing runs against a server that is not up yet.
xvfb_altinda() {
  local dosya="$TALBR_DUMAN_GECICI/ekran-no" xlog="$TALBR_DUMAN_GECICI/xvfb.log" xpid n="" rc
  : >"$dosya"
  Xvfb -displayfd 3 -screen 0 1600x1000x24 -nolisten tcp 3>"$dosya" >"$xlog" 2>&1 &
  xpid=$!
  # Up to 60 s for a loaded machine; a server that exits ends the wait at once.
  for _ in $(seq 600); do
    n=$(sed -n '1{/^[0-9][0-9]*$/p}' "$dosya")
    [ -n "$n" ] && break
    kill -0 "$xpid" 2>/dev/null || break
    sleep 0.1
  done
  if [ -z "$n" ]; then
    echo "FAIL the private X server did not start"
    tail -n 20 "$xlog"
    kill -KILL "$xpid" 2>/dev/null
    return 1
  fi
  DISPLAY=":$n" "$@"
  rc=$?
  kill -TERM "$xpid" 2>/dev/null
  wait "$xpid" 2>/dev/null
  return "$rc"
}

duman_bitir() {
  local p
  for p in "${SURECLER[@]}"; do kill -TERM "$p" 2>/dev/null; done
  for p in "${SURECLER[@]}"; do
    for _ in $(seq 50); do kill -0 "$p" 2>/dev/null || break; sleep 0.1; done
    kill -KILL "$p" 2>/dev/null
  done
}

simdi_ms() { date +%s%3N; }

# The waits below return as soon as their state is reached; the seconds a script gives are what a quiet machine
# needs, and a loaded one (every core busy, a slow first start of the web view) gets this many times as long before
# a wait gives up.
DUMAN_PAY="${DUMAN_PAY:-5}"
bitis_ms() { echo $(($(simdi_ms) + $1 * 1000 * DUMAN_PAY)); }

# pencere_bekle TITLE SECONDS: prints the id of a mapped top-level window whose title is TITLE, or starts with
# TITLE and a blank (the front end adds the version to the main title).
pencere_bekle() {
  local baslik="$1" sure="$2" son id
  son=$(bitis_ms "$sure")
  while [ "$(simdi_ms)" -lt "$son" ]; do
    for id in $(xwininfo -root -tree 2>/dev/null | awk -v b="\"$baslik" '$1 ~ /^0x/ && (index($0, b "\":") || index($0, b " ")) {print $1}'); do
      if xwininfo -id "$id" 2>/dev/null | grep -q 'Map State: IsViewable'; then
        echo "$id"
        return 0
      fi
    done
    sleep 0.1
  done
  return 1
}

# satir_bekle FILE PATTERN SECONDS: true once a line of FILE matches the (extended) pattern.
satir_bekle() {
  local dosya="$1" desen="$2" sure="$3" son
  son=$(bitis_ms "$sure")
  while true; do
    grep -Eq -- "$desen" "$dosya" 2>/dev/null && return 0
    [ "$(simdi_ms)" -lt "$son" ] || return 1
    sleep 0.1
  done
}

# renk_sayisi PNG: the number of distinct colours (the real ImageMagick, not a stand-in earlier in PATH).
renk_sayisi() {
  local c=/usr/bin/convert
  [ -x "$c" ] || c=convert
  "$c" "$1" -format %k info: 2>/dev/null || echo 0
}

# The colours of the image below its top `$2` pixels (the menu bar), so that a blank page is seen as blank.
sayfa_renk_sayisi() {
  local c=/usr/bin/convert
  [ -x "$c" ] || c=convert
  "$c" "$1" -chop "0x$2" -format %k info: 2>/dev/null || echo 0
}

# bitmesini_bekle PID SECONDS: the exit status, or 124 when it is still running after SECONDS.
bitmesini_bekle() {
  local pid="$1" sure="$2" son
  son=$(bitis_ms "$sure")
  while kill -0 "$pid" 2>/dev/null; do
    [ "$(simdi_ms)" -lt "$son" ] || return 124
    sleep 0.1
  done
  wait "$pid"
}

# Runs the smoke program `$1` (built beside the program) and relays its PASS/FAIL lines; a missing program is a
# skip. `$2` names the test in the failure line. Exits with the result.
duman_programi_kos() {
  local ad="$1" tanim="$2" deneme rc
  deneme="$(dirname "$PROGRAM")/$ad"
  if [ ! -x "$deneme" ]; then
    echo "SKIP $deneme is not built (tests/duman/CMakeLists.txt is not part of the build)"
    exit 0
  fi
  (cd "$GECICI" && exec timeout 60 "$deneme") >"$GECICI/$ad.log" 2>"$GECICI/$ad.err"
  rc=$?
  grep -E '^(PASS|FAIL) ' "$GECICI/$ad.log"
  grep -q '^FAIL ' "$GECICI/$ad.log" && BASARISIZ=1
  if [ "$rc" -ne 0 ]; then
    kal "$tanim: status $rc"
    tail -n 30 "$GECICI/$ad.err"
  fi
  exit "$BASARISIZ"
}
