#!/usr/bin/env bash
# Single instance over a private D-Bus session bus: a second launch with a file hands its arguments and working
# folder to the running instance and exits 0 at once; the first queues the file (its "bekleyen-dosyalar" event),
# brings its main window forward and keeps running. A second launch naming a folder queues nothing; a missing file
# is queued, so that the main window can say it is missing.
# Usage: ikinci_acilis.sh path/to/tallowbracken
set -uo pipefail
. "$(dirname "$0")/ortak.bash"
duman_hazirla --oturum-yolu "$@"

log="$GECICI/ilk.log"
mkdir -p "$GECICI/ilk" "$GECICI/ikinci"
(cd "$GECICI/ilk" && exec "$PROGRAM") >"$log" 2>&1 &
ilk=$!
SURECLER+=("$ilk")
if ! satir_bekle "$log" '\[kabuk-iz\] ready' 10; then
  kal "the first instance did not get ready"
  tail -n 30 "$log"
  exit 1
fi
grep -q 'no session bus' "$log" && kal "the first instance found no session bus" || gec "the first instance owns the bus name"

echo "SELECT 1 FROM dual;" >"$GECICI/ikinci/sorgu.sql"
onceki=$(grep -c 'emit bekleyen-dosyalar to main' "$log")
basla=$(simdi_ms)
(cd "$GECICI/ikinci" && exec timeout 10 "$PROGRAM" -x sorgu.sql) >"$GECICI/ikinci.log" 2>&1
rc=$?
sure=$(($(simdi_ms) - basla))
if [ "$rc" -eq 0 ] && [ "$sure" -lt 5000 ]; then
  gec "the second launch exits 0 after $sure ms"
else
  kal "the second launch: status $rc after $sure ms"
  cat "$GECICI/ikinci.log"
fi
grep -q 'handing the command line to the running instance' "$GECICI/ikinci.log" &&
  gec "the second launch handed over instead of starting" || kal "the second launch did not hand over"

satir_bekle "$log" "second launch: 3 argument\(s\) from $GECICI/ikinci\$" 5 &&
  gec "the first instance got the arguments and the working folder" || kal "the first instance saw no second launch"
if satir_bekle "$log" 'emit bekleyen-dosyalar to main' 5 &&
  [ "$(grep -c 'emit bekleyen-dosyalar to main' "$log")" -gt "$onceki" ]; then
  gec "the handed-over file was queued for the main window"
else
  kal "no \"bekleyen-dosyalar\" after the second launch"
fi
for islem in unminimise show focus; do
  satir_bekle "$log" "window main: $islem\$" 3 && gec "the main window was asked to $islem" ||
    kal "the main window was not asked to $islem"
done

sonra=$(grep -c 'emit bekleyen-dosyalar to main' "$log")
(cd "$GECICI/ikinci" && exec timeout 10 "$PROGRAM" "$GECICI/ikinci") >/dev/null 2>&1
rc_klasor=$?
(cd "$GECICI/ikinci" && exec timeout 10 "$PROGRAM" yok.sql) >/dev/null 2>&1
rc_yok=$?
# The folder's launch came first, so by the time the missing file's one event is out, a folder queued by mistake
# would have put its own event out too.
for _ in $(seq $((50 * DUMAN_PAY))); do
  [ "$(grep -c 'emit bekleyen-dosyalar to main' "$log")" -gt "$sonra" ] && break
  sleep 0.1
done
[ "$rc_klasor" -eq 0 ] && [ "$rc_yok" -eq 0 ] && [ "$(grep -c 'emit bekleyen-dosyalar to main' "$log")" -eq $((sonra + 1)) ] &&
  gec "a second launch naming a folder queues nothing; one naming a missing file queues it, to say it is missing" ||
  kal "a folder and a missing file: status $rc_klasor and $rc_yok, $(($(grep -c 'emit bekleyen-dosyalar to main' "$log") - sonra)) event(s) for 1"

kill -0 "$ilk" 2>/dev/null && gec "the first instance keeps running" || kal "the first instance is gone"
kill -TERM "$ilk"
bitmesini_bekle "$ilk" 5
rc=$?
[ "$rc" -eq 0 ] && gec "the first instance leaves on SIGTERM" || kal "the first instance after SIGTERM: status $rc"

if [ "$BASARISIZ" -ne 0 ]; then tail -n 40 "$log"; fi
exit "$BASARISIZ"
