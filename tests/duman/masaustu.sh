#!/usr/bin/env bash
# Desktop integration: the launcher entry validates; an install into the fresh home registers it for the SQL and
# PL/SQL file types, and not for plain text; with the installed program running, the desktop's "open" on two
# files (the entry's Exec line, as a file manager or a drop on the launcher runs it) brings both into the running
# instance, and no second window appears.
# Usage: masaustu.sh path/to/tallowbracken
set -uo pipefail
. "$(dirname "$0")/ortak.bash"
duman_hazirla --oturum-yolu "$@"
kok="$(cd "$(dirname "$0")/../.." && pwd)"
KIMLIK=com.ondrevik.tallowbracken

desktop-file-validate "$kok/paket/linux/$KIMLIK.desktop" && gec "the launcher entry validates" ||
  kal "desktop-file-validate refuses the launcher entry"

# The fresh home's ~/.local is the prefix, so its share folder is XDG_DATA_HOME, as on a user's desktop.
onek="$HOME/.local"
if "$kok/scripts/install" --prefix "$onek" --no-build >"$GECICI/install.log" 2>&1; then
  gec "scripts/install into $onek"
else
  kal "scripts/install failed"
  cat "$GECICI/install.log"
  exit 1
fi
grep -q "not on the desktop's data path" "$GECICI/install.log" && kal "the install says its prefix is off the data path"
desktop-file-validate "$XDG_DATA_HOME/applications/$KIMLIK.desktop" && gec "the installed entry validates" ||
  kal "the installed entry does not validate"
grep -q "^Exec=$onek/bin/tallowbracken %F\$" "$XDG_DATA_HOME/applications/$KIMLIK.desktop" &&
  gec "the installed entry runs the installed program" || kal "the installed entry's Exec line is wrong"
for mime in application/sql text/x-plsql; do
  v=$(xdg-mime query default "$mime" 2>/dev/null)
  [ "$v" = "$KIMLIK.desktop" ] && gec "xdg-mime names the entry for $mime" || kal "xdg-mime default for $mime: '$v'"
done
# Plain text stays with whatever handles it: the entry claims the SQL types only ("Open with" still offers it).
v=$(xdg-mime query default text/plain 2>/dev/null)
[ "$v" != "$KIMLIK.desktop" ] && gec "the entry does not take over plain text" || kal "xdg-mime names the entry for text/plain"
grep -q "^MimeType=.*text/plain" "$XDG_DATA_HOME/applications/$KIMLIK.desktop" &&
  kal "the installed entry claims text/plain" || gec "the installed entry claims no text/plain"
for d in "$XDG_DATA_HOME/icons/hicolor/32x32/apps/$KIMLIK.png" "$XDG_DATA_HOME/icons/hicolor/256x256/apps/$KIMLIK.png"; do
  [ -s "$d" ] && gec "icon $(basename "$(dirname "$(dirname "$d")")")" || kal "no icon at $d"
done

mkdir -p "$GECICI/dosyalar"
echo "SELECT 1 FROM dual;" >"$GECICI/dosyalar/sorgu.sql"
printf 'CREATE OR REPLACE PACKAGE p AS\n  x NUMBER;\nEND p;\n/\n' >"$GECICI/dosyalar/paket.pks"
tur=$(gio info -a standard::content-type "$GECICI/dosyalar/paket.pks" 2>/dev/null | awk '/content-type/ {print $2}')
[ "$tur" = text/x-plsql ] && gec "a .pks file is PL/SQL source to the desktop" || kal "a .pks file is '$tur'"

log="$GECICI/ilk.log"
(cd "$GECICI" && exec "$onek/bin/tallowbracken") >"$log" 2>&1 &
ilk=$!
SURECLER+=("$ilk")
if ! satir_bekle "$log" '\[kabuk-iz\] ready' 15 || ! id=$(pencere_bekle Tallowbracken 15); then
  kal "the installed program did not show its main window"
  tail -n 30 "$log"
  exit 1
fi
gec "the installed program shows its main window"

onceki=$(grep -c 'emit bekleyen-dosyalar to main' "$log")
timeout 20 gio open "$GECICI/dosyalar/sorgu.sql" "$GECICI/dosyalar/paket.pks" >"$GECICI/gio.log" 2>&1 &&
  gec "gio open on two files" || { kal "gio open failed"; cat "$GECICI/gio.log"; }
satir_bekle "$log" 'second launch: ' 15 && gec "the running instance got the second launch" ||
  kal "the running instance saw no second launch"
if satir_bekle "$log" 'emit bekleyen-dosyalar to main' 10 &&
  [ "$(grep -c 'emit bekleyen-dosyalar to main' "$log")" -gt "$onceki" ]; then
  gec "the files were queued for the main window"
else
  kal "no \"bekleyen-dosyalar\" after gio open"
fi
# The page takes the queue and opens each file as a worksheet tab: one editor each (the timing log counts lines).
n=0
for _ in $(seq $((150 * DUMAN_PAY))); do
  n=$(grep -cE "\\| editor_acilis \\| .* \\| satir=(2|5)\$" "$XDG_DATA_HOME/$KIMLIK/logs/olcum.log" 2>/dev/null)
  [ "$n" -ge 2 ] && break
  sleep 0.1
done
[ "$n" -ge 2 ] && gec "the page opened both files as worksheet tabs" || kal "the page opened $n of the two files"
sleep 1  # the tabs draw on the next frames; nothing in the log marks the paint
timeout 5 import -window "$id" "$ARTEFAKT/masaustu_acilan.png" 2>/dev/null
[ -s "$ARTEFAKT/masaustu_acilan.png" ] && gec "screenshot $ARTEFAKT/masaustu_acilan.png" || kal "no screenshot"
ana=$(xwininfo -root -tree 2>/dev/null | awk '$1 ~ /^0x/ && index($0, "\"Tallowbracken")' | while read -r w _; do
  xwininfo -id "$w" 2>/dev/null | grep -q 'Map State: IsViewable' && echo "$w"; done | wc -l)
[ "$ana" -eq 1 ] && gec "one main window, no second" || kal "$ana windows titled Tallowbracken"
sinif=$(xprop -id "$id" WM_CLASS 2>/dev/null | sed -E 's/.*= "([^"]*)", "([^"]*)"/\2/')
grep -q "^StartupWMClass=$sinif\$" "$XDG_DATA_HOME/applications/$KIMLIK.desktop" &&
  gec "the window's class $sinif matches the entry" || kal "the window's class '$sinif' is not the entry's"

kill -TERM "$ilk"
bitmesini_bekle "$ilk" 5
if [ "$BASARISIZ" -ne 0 ]; then tail -n 40 "$log"; fi
exit "$BASARISIZ"
