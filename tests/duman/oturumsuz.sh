#!/usr/bin/env bash
# The program on a machine without a graphical session or a session bus: with no display it says in one line what
# it needs; with a display but no bus address it starts no session bus or accessibility helper that would stay
# behind after it.
# Usage: oturumsuz.sh path/to/tallowbracken
set -uo pipefail
. "$(dirname "$0")/ortak.bash"
duman_hazirla --yol-degiskensiz "$@"

cikti=$(cd "$GECICI" && env -u DISPLAY -u WAYLAND_DISPLAY "$PROGRAM" 2>&1)
rc=$?
[ "$rc" -ne 0 ] && [ "$(wc -l <<<"$cikti")" -eq 1 ] && grep -q 'needs a graphical session' <<<"$cikti" &&
  gec "without a display: one line ($cikti), status $rc" || kal "without a display: status $rc, said: $cikti"

# Every process the program starts inherits this mark; none may be left once it has gone.
IZ="oturumsuz-$$"
kalanlar() {
  local p
  for p in /proc/[0-9]*; do
    [ "${p#/proc/}" = "$$" ] && continue
    { tr '\0' '\n' <"$p/environ"; } 2>/dev/null | grep -qx "TALBR_DUMAN_IZ=$IZ" &&
      echo "${p#/proc/} $(tr '\0' ' ' <"$p/cmdline" 2>/dev/null | cut -c1-80)"
  done
}
log="$GECICI/program.log"
(cd "$GECICI" && TALBR_DUMAN_IZ="$IZ" exec "$PROGRAM") >"$log" 2>&1 &
pid=$!
SURECLER+=("$pid")
if pencere_bekle Tallowbracken 8 >/dev/null; then
  gec "without a bus address the main window maps"
else
  kal "without a bus address the main window did not map within $((8 * DUMAN_PAY)) s"
  tail -n 20 "$log"
fi
kill -TERM "$pid" 2>/dev/null
bitmesini_bekle "$pid" 10 >/dev/null
# The web processes go when their channel to the program closes; on a busy machine that can take a while.
kalan=$(kalanlar)
for _ in $(seq $((100 * DUMAN_PAY))); do
  [ -z "$kalan" ] && break
  sleep 0.1
  kalan=$(kalanlar)
done
[ -z "$kalan" ] && gec "nothing the program started is left after it" || kal "left running after the program: $kalan"
exit "$BASARISIZ"
