#!/usr/bin/env bash
# The GTK back end's page channel and window handling in a real webview (talbr_gtk_duman, built beside the
# program): run twice on one home, the second run also checks that local storage survived the first.
# Usage: kanal.sh path/to/tallowbracken
set -uo pipefail
. "$(dirname "$0")/ortak.bash"
duman_hazirla "$@"

deneme="$(dirname "$PROGRAM")/talbr_gtk_duman"
if [ ! -x "$deneme" ]; then
  echo "SKIP $deneme is not built (tests/duman/CMakeLists.txt is not part of the build)"
  exit 0
fi
for tur in 1 2; do
  beklenen=0
  [ "$tur" = 2 ] && beklenen=3
  log="$GECICI/kanal-$tur.log"
  (cd "$GECICI" && exec timeout 60 "$deneme" "$tur") >"$log" 2>"$log.err"
  rc=$?
  grep -E '^(PASS|FAIL) ' "$log" | sed "s/^\(PASS\|FAIL\) /\1 run $tur: /"
  grep -q '^FAIL ' "$log" && BASARISIZ=1
  if [ "$rc" -ne "$beklenen" ]; then
    kal "run $tur: status $rc, expected $beklenen"
    tail -n 30 "$log.err"
  fi
done
exit "$BASARISIZ"
