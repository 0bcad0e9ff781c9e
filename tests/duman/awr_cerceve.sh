#!/usr/bin/env bash
# The DBA page's AWR report frame in the real WebKitGTK window (talbr_gtk_awr, built beside the program): the
# section's frame module, built from ui/src/dba/awr-cerceve.ts, shows a report in a frame sandboxed without
# allow-scripts; its "#id" links scroll inside the frame and every other link does nothing. A screenshot of the
# scrolled frame is left in build/duman/awr_cerceve.png.
# Usage: awr_cerceve.sh path/to/tallowbracken
set -uo pipefail
. "$(dirname "$0")/ortak.bash"
duman_hazirla "$@"
kok="$(cd "$(dirname "$0")/../.." && pwd)"

deneme="$(dirname "$PROGRAM")/talbr_gtk_awr"
if [ ! -x "$deneme" ]; then
  echo "SKIP $deneme is not built (tests/duman/CMakeLists.txt is not part of the build)"
  exit 0
fi
if [ ! -d "$kok/ui/node_modules/rolldown" ]; then
  echo "SKIP the front end's npm packages are not installed (scripts/setup)"
  exit 0
fi

# The module as the front end's bundler builds it: the section's own file, not a copy of its rules.
modul="$GECICI/awr-cerceve.js"
if (cd "$kok/ui" && node --input-type=module -e "
  const { build } = await import('rolldown');
  await build({ input: 'src/dba/awr-cerceve.ts', output: { file: process.argv[1], format: 'esm' }, logLevel: 'warn' });
" "$modul") >"$GECICI/modul.log" 2>&1 && [ -s "$modul" ]; then
  gec "the frame module built from ui/src/dba/awr-cerceve.ts"
else
  kal "the frame module did not build"
  cat "$GECICI/modul.log"
  exit 1
fi

log="$GECICI/awr.log"
(cd "$GECICI" && TALBR_AWR_MODUL="$modul" exec timeout 60 "$deneme") >"$log" 2>"$log.err" &
pid=$!
SURECLER+=("$pid")
if satir_bekle "$log" '^EKRAN$' 50; then
  if id=$(pencere_bekle "AWR duman" 2); then
    timeout 5 import -window "$id" "$ARTEFAKT/awr_cerceve.png" 2>/dev/null &&
      gec "screenshot of the scrolled frame: $ARTEFAKT/awr_cerceve.png" || kal "no screenshot of the window"
  else
    kal "the test window is not mapped"
  fi
fi
bitmesini_bekle "$pid" 20
rc=$?
grep -E '^(PASS|FAIL) ' "$log"
grep -q '^FAIL ' "$log" && BASARISIZ=1
if [ "$rc" -ne 0 ]; then
  kal "AWR frame test: status $rc"
  tail -n 30 "$log.err"
fi
exit "$BASARISIZ"
