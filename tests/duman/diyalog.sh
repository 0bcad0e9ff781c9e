#!/usr/bin/env bash
# Native file dialogs: the file commands wait on a worker while GTK's chooser is driven on the GUI thread
# (talbr_gtk_diyalog, built beside the program).
# Usage: diyalog.sh path/to/tallowbracken
set -uo pipefail
. "$(dirname "$0")/ortak.bash"
duman_hazirla "$@"

deneme="$(dirname "$PROGRAM")/talbr_gtk_diyalog"
if [ ! -x "$deneme" ]; then
  echo "SKIP $deneme is not built (tests/duman/CMakeLists.txt is not part of the build)"
  exit 0
fi
(cd "$GECICI" && exec timeout 60 "$deneme") >"$GECICI/diyalog.log" 2>"$GECICI/diyalog.err"
rc=$?
grep -E '^(PASS|FAIL) ' "$GECICI/diyalog.log"
grep -q '^FAIL ' "$GECICI/diyalog.log" && BASARISIZ=1
if [ "$rc" -ne 0 ]; then
  kal "dialog test: status $rc"
  tail -n 30 "$GECICI/diyalog.err"
fi
exit "$BASARISIZ"
