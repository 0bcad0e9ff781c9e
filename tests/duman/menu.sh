#!/usr/bin/env bash
# The native menu of the real program under Xvfb, with Turkish saved as the core's language and a fresh webview
# storage: the page takes the stored language instead of resetting it, so the bar stays Turkish (its titles as
# the core's text table has them; screenshot), the menu that GTK exports on the session bus has the items,
# accelerators and states the program built, selections reach the front end as events, a disabled item cannot be
# chosen, About opens the About panel without an event, and Quit is an event that the page's quit flow answers by
# exiting.
# Usage: menu.sh path/to/tallowbracken
set -uo pipefail
. "$(dirname "$0")/ortak.bash"
duman_hazirla --oturum-yolu "$@"

KIMLIK=com.ondrevik.tallowbracken
YOL=/com/ondrevik/tallowbracken
mkdir -p "$XDG_DATA_HOME/$KIMLIK"
printf tr >"$XDG_DATA_HOME/$KIMLIK/menu-dili.txt"

log="$GECICI/program.log"
(cd "$GECICI" && exec "$PROGRAM") >"$log" 2>&1 &
pid=$!
SURECLER+=("$pid")

if ! id=$(pencere_bekle Tallowbracken 8); then
  kal "main window did not map within $((8 * DUMAN_PAY)) s"
  tail -n 30 "$log"
  exit 1
fi
satir_bekle "$log" 'menu installed: 10 menus, 84 items' 2 && gec "the menu bar is installed at set-up (10 menus, 84 items)" ||
  kal "no menu installed at set-up"
# The page tells the core its language at start; the core's menu must come out of that unchanged.
satir_bekle "$log" 'message from main: dil_ayarla' 10 && gec "the page told the core its language" ||
  kal "the page never sent its language"
sleep 0.3
[ "$(grep -c 'menu installed:' "$log")" -eq 1 ] && gec "the page's language did not rebuild the menu" ||
  kal "the menu was rebuilt at start ($(grep -c 'menu installed:' "$log") builds)"

# The Turkish text of a key, from the core's text table.
METINLER="$(dirname "$0")/../../src/ortak/dil_metinler.inc"
tr_metin() { awk -v k="{\"$1\"," '$0 == k {getline; getline; sub(/^ *"/, ""); sub(/"},?$/, ""); print; exit}' "$METINLER"; }

menuler() {
  gdbus call --session --dest "$KIMLIK" --object-path "$YOL/menus/menubar" --method org.gtk.Menus.Start "$1" 2>&1
}
eylemler() { gdbus call --session --dest "$KIMLIK" --object-path "$YOL" --method org.gtk.Actions.DescribeAll 2>&1; }
sec() { gdbus call --session --dest "$KIMLIK" --object-path "$YOL" --method org.gtk.Actions.Activate "$1" "[]" "{}" >/dev/null 2>&1; }
# The labels of a Start reply, one a line (GVariant text quotes a label with an apostrophe in double quotes).
etiketler() { grep -oE "'label': <('[^']*'|\"[^\"]*\")>" | sed -E "s/^'label': <['\"]//; s/['\"]>$//"; }

kok=$(menuler "[0]" | etiketler | paste -sd'|')
beklenen="Tallowbracken"
for k in dosya duzen gorunum pencere calistir veri veritabani araclar yardim; do beklenen+="|$(tr_metin "menu.$k")"; done
[ "$beklenen" = "Tallowbracken|Dosya|Düzen|Görünüm|Pencere|Çalıştır|Veri|Veritabanı|Araçlar|Yardım" ] ||
  kal "the text table's menu titles could not be read: $beklenen"
[ "$kok" = "$beklenen" ] && gec "the bar reads $kok" || kal "the bar reads '$kok', not '$beklenen'"

tum=$(menuler "[0,1,2,3,4,5,6,7,8,9,10,11]")
kaydet=$(tr_metin menu.kaydet)
for parca in "'label': <'$kaydet'>" "'accel': <'<Primary>s'>, 'label': <'$kaydet'>" \
  "'accel': <'F2'>, 'label': <'$(tr_metin menu.yer-imi-sonraki)'>" \
  "'accel': <'<Shift>F2'>, 'label': <'$(tr_metin menu.yer-imi-onceki)'>" \
  "'accel': <'<Primary>comma'>, 'label': <'$(tr_metin menu.ayarlar)'>" "'label': <'$(tr_metin menu.yeni-table)'>" \
  "'label': <\"$(tr_metin menu.cik)\">" "'action': <'app.hakkinda'>, 'label': <'$(tr_metin menu.hakkinda)'>" \
  "'accel': <'<Primary>c'>, 'label': <'$(tr_metin menu.kopyala)'>"; do
  grep -qF -- "$parca" <<<"$tum" && gec "exported menu has $parca" || kal "exported menu lacks $parca"
done
for yok in Services Hide 'Hide Others' "$(tr_metin menu.servisler)" "$(tr_metin menu.digerlerini-gizle)"; do
  grep -qF "'label': <'$yok" <<<"$tum" && kal "the macOS item $yok is in the menu" || gec "the macOS item $yok is left out"
done
# Group 1 is the application menu: its menu 0 lists the sections, menus 1 and on are the sections.
[ "$(grep -oE "\(1, [1-9][0-9]*, \[" <<<"$tum" | wc -l)" -eq 3 ] &&
  gec "the application menu has three sections (the separators around the left-out items collapse)" ||
  kal "the application menu does not have three sections: $(grep -oE "\(1, [0-9]+, \[[^]]*" <<<"$tum" | head -5)"

durum=$(eylemler)
grep -qF "'m.yeni-table': (false," <<<"$durum" && gec "New › TABLE… starts disabled" || kal "New › TABLE… is not disabled"
grep -qF "'m.kaydet': (true," <<<"$durum" && gec "Save starts enabled" || kal "Save is not enabled"
grep -qF "'m.panel-git': (true, '', [<false>])" <<<"$durum" && gec "Window › Git Folder starts unchecked" ||
  kal "Window › Git Folder is not an unchecked check item"

# The page marks both items of each of its ten panels once it is up; a click before that would be undone by its
# marks (a busy machine's page is late), so the click waits for them.
son=$(bitis_ms 10)
until [ "$(grep -c 'message from main: panel_menu_isaretle' "$log")" -ge 20 ]; do
  [ "$(simdi_ms)" -lt "$son" ] || { kal "the page did not mark its panels' items"; break; }
  sleep 0.1
done
# A round trip through the program's main loop, so that what it still has queued from those marks is done
# before the click goes in.
eylemler >/dev/null
ilk=$(grep -c 'emit menu-secim to \*' "$log")
sec m.panel-git
satir_bekle "$log" 'menu selection panel-git' 2 && gec "choosing a check item reaches the handler" ||
  kal "the check item's selection did not reach the handler"
satir_bekle "$log" "emit menu-secim to \\*" 1 && [ "$(grep -c 'emit menu-secim to \*' "$log")" -gt "$ilk" ] &&
  gec "the selection goes to every window as menu-secim" || kal "no menu-secim event after the selection"
grep -qF "'m.panel-git': (true, '', [<true>])" <<<"$(eylemler)" && gec "the check mark flipped with the click" ||
  kal "the check mark did not flip"
# The page opens the panel and marks both of its items (Window and View) as the panel's state.
isaretli=0
for _ in $(seq $((30 * DUMAN_PAY))); do
  grep -qF "'m.gorunum-panel-git': (true, '', [<true>])" <<<"$(eylemler)" && { isaretli=1; break; }
  sleep 0.1
done
[ "$isaretli" -eq 1 ] && gec "View › Git Folder follows the panel the page opened" ||
  kal "View › Git Folder did not follow the opened panel"

sec m.yeni-table
sleep 0.5
grep -q 'menu selection yeni-table' "$log" && kal "a disabled item reached the handler" ||
  gec "a disabled item cannot be chosen"

# The bar in the window, painted: the strip above the page is not one colour.
for _ in $(seq $((30 * DUMAN_PAY))); do
  timeout 5 import -window "$id" "$ARTEFAKT/menu.png" 2>/dev/null
  [ "$(renk_sayisi "$ARTEFAKT/menu.png")" -gt 1 ] && break
  sleep 0.2
done
c=/usr/bin/convert
[ -x "$c" ] || c=convert
serit=$("$c" "$ARTEFAKT/menu.png" -crop 700x24+0+0 -format %k info: 2>/dev/null || echo 0)
[ "${serit:-0}" -gt 2 ] && gec "the menu bar is drawn in the window ($serit colours; $ARTEFAKT/menu.png)" ||
  kal "the menu bar strip is blank ($serit colour(s); $ARTEFAKT/menu.png)"

once=$(grep -c 'emit menu-secim' "$log")
sec hakkinda
if hid=$(pencere_bekle 'About Tallowbracken' 4) || hid=$(pencere_bekle 'Tallowbracken Hakkında' 1); then
  gec "About opens the About panel"
  sleep 0.5
  timeout 5 import -window root "$ARTEFAKT/hakkinda.png" 2>/dev/null
  [ "$(renk_sayisi "$ARTEFAKT/hakkinda.png")" -gt 2 ] && gec "About panel painted ($ARTEFAKT/hakkinda.png)" ||
    kal "About panel is blank"
else
  kal "About did not open a panel"
fi
[ "$(grep -c 'emit menu-secim' "$log")" -eq "$once" ] && ! grep -q 'menu selection hakkinda' "$log" &&
  gec "About sends no menu event" || kal "About sent a menu event"

# Quit is only an event: the core holds it, and the page's quit flow, with nothing running or unsaved, ends the
# program itself.
sec m.cik
satir_bekle "$log" 'menu selection cik' 2 && gec "Quit reaches the front end as the cik selection" ||
  kal "Quit did not come through as an event"
satir_bekle "$log" 'message from main: plugin:process[|]exit' 5 &&
  gec "the page's quit flow, with nothing to keep, asks the core to exit" || kal "the page did not end the program"
bitmesini_bekle "$pid" 5
rc=$?
[ "$rc" -eq 0 ] && gec "the program ends with status 0 after Quit" || kal "after Quit: status $rc (124: still running)"

if [ "$BASARISIZ" -ne 0 ]; then tail -n 40 "$log"; fi
exit "$BASARISIZ"
