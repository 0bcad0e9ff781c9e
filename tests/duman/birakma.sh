#!/usr/bin/env bash
# File drops: another process drags a file onto a window that takes drops in the core (talbr_gtk_birakma,
# built beside the program); the core gets the path, the page sees nothing.
# Usage: birakma.sh path/to/tallowbracken
set -uo pipefail
. "$(dirname "$0")/ortak.bash"
duman_hazirla "$@"

deneme="$(dirname "$PROGRAM")/talbr_gtk_birakma"
if [ ! -x "$deneme" ]; then
  echo "SKIP $deneme is not built (tests/duman/CMakeLists.txt is not part of the build)"
  exit 0
fi
(cd "$GECICI" && exec timeout 60 "$deneme") >"$GECICI/birakma.log" 2>"$GECICI/birakma.err"
rc=$?
grep -E '^(PASS|FAIL) ' "$GECICI/birakma.log"
grep -q '^FAIL ' "$GECICI/birakma.log" && BASARISIZ=1
if [ "$rc" -ne 0 ]; then
  kal "drop test: status $rc"
  tail -n 30 "$GECICI/birakma.err"
fi
exit "$BASARISIZ"
