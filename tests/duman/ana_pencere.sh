#!/usr/bin/env bash
# The real program under Xvfb without a session bus: the main window maps (the shell shows it at its page's first
# paint; else the front end or the 4 s fall-back), keeps its minimum size, shows a page that is not blank, and the
# program leaves cleanly on SIGTERM; the first start in a fresh home opens on the first view the build drew, the same
# as the page's own first view; a second start in the same home opens on the first start's first view.
# Usage: ana_pencere.sh path/to/tallowbracken
set -uo pipefail
. "$(dirname "$0")/ortak.bash"
duman_hazirla "$@"

log="$GECICI/program.log"
(cd "$GECICI" && exec "$PROGRAM") >"$log" 2>&1 &
pid=$!
SURECLER+=("$pid")
basla=$(simdi_ms)

if id=$(pencere_bekle Tallowbracken 6); then
  gec "main window mapped after $(($(simdi_ms) - basla)) ms"
else
  kal "main window did not map within $((6 * DUMAN_PAY)) s"
  tail -n 30 "$log"
  exit 1
fi
satir_bekle "$log" 'no session bus: running as a separate instance' 1 &&
  gec "without a session bus the program runs as a single process" ||
  kal "no trace of the fall-back to a single process without a session bus"

# The shell shows the window as its page paints for the first time (its background, from the head script), ahead
# of the front end's own show; the page's word that its first view is drawn comes after it.
ilk=$(grep -n -m1 "window main: shown at the page's first paint" "$log" | cut -d: -f1)
sonra=$(grep -n -m1 'window main: show$' "$log" | cut -d: -f1)
if [ -n "$ilk" ] && { [ -z "$sonra" ] || [ "$ilk" -lt "$sonra" ]; }; then
  gec "the shell showed the main window at its page's first paint"
else
  kal "the main window was not shown at its page's first paint"
fi
if satir_bekle "$log" 'window main: first view drawn' 10; then
  gorunum=$(grep -n -m1 'window main: first view drawn' "$log" | cut -d: -f1)
  [ -n "$ilk" ] && [ "$gorunum" -gt "$ilk" ] && gec "the page's first view was drawn after the window showed" ||
    kal "the first view was reported before the window showed"
  grep -q "window main: first view drawn over the build's first view" "$log" &&
    gec "a first start's first paint was the first view the build drew" ||
    kal "the first start did not show the build's first view before its own"
else
  kal "the page never reported its first view"
fi

ipucu=$(xprop -id "$id" WM_NORMAL_HINTS 2>/dev/null)
if [[ "$ipucu" =~ minimum\ size:\ ([0-9]+)\ by\ ([0-9]+) ]] && [ "${BASH_REMATCH[1]}" -ge 1200 ] &&
  [ "${BASH_REMATCH[2]}" -ge 800 ]; then
  gec "main window's minimum size is ${BASH_REMATCH[1]}x${BASH_REMATCH[2]}"
else
  kal "main window's minimum size is not at least 1200x800: $ipucu"
fi
# The window carries the program's 32 x 32 icon: width, height, then 1,024 pixels.
ikon=$(xprop -id "$id" -notype 32c _NET_WM_ICON 2>/dev/null | tr -d ' ' | cut -d= -f2)
IFS=, read -r -a ikon_degerleri <<<"$ikon"
[ "${ikon_degerleri[0]:-}" = 32 ] && [ "${ikon_degerleri[1]:-}" = 32 ] && [ "${#ikon_degerleri[@]}" -ge 1026 ] &&
  gec "main window has the 32x32 program icon" || kal "main window has no 32x32 icon: ${ikon:0:60}"
boyut=$(xwininfo -id "$id" | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w "x" h}')
[ "$boyut" = "1440x900" ] && gec "main window opens at 1440x900" || kal "main window opens at $boyut, not 1440x900"

# The page needs a moment after mapping to be painted; a blank webview is one colour. Prints the colours of the page
# below the menu bar (drawn by the front end: top bar, welcome tab, status bar) once there are more than 20, or the
# last count.
sayfa_renkleri() {
  local renk=0
  for _ in $(seq $((60 * DUMAN_PAY))); do
    timeout 5 import -window "$1" "$2" 2>/dev/null
    renk=$(sayfa_renk_sayisi "$2" 30)
    [ "$renk" -gt 20 ] && break
    sleep 0.2
  done
  echo "$renk"
}
renk=$(sayfa_renkleri "$id" "$ARTEFAKT/ana_pencere.png")
timeout 5 import -window root "$ARTEFAKT/ekran.png" 2>/dev/null
[ "$renk" -gt 20 ] && gec "main window shows a page ($renk colours below the menu bar; $ARTEFAKT/ana_pencere.png)" ||
  kal "main window is blank ($renk colour(s); $ARTEFAKT/ana_pencere.png)"

kill -TERM "$pid"
bitmesini_bekle "$pid" 5
rc=$?
[ "$rc" -eq 0 ] && gec "SIGTERM ends the program with status 0" || kal "after SIGTERM: status $rc (124: still running)"
satir_bekle "$log" 'exit 0' 0 && gec "SIGTERM went through the exit events" || kal "SIGTERM did not deliver the exit"

# The first view the page kept (its first render in the engine) is the one the build drew for a first start: the
# picture a first start shows is what its own first render replaces it with.
depo=$(find "$XDG_DATA_HOME" -name 'talbr_localhost_0.localstorage' -print -quit)
sayfa="$(dirname "$PROGRAM")/arayuz/dist/index.html"
if [ -n "$depo" ] && [ -f "$sayfa" ]; then
  mkdir -p "$GECICI/depo" && cp "$depo"* "$GECICI/depo/"
  fark=$(python3 "$(dirname "$0")/ilk_gorunum_karsilastir.py" "$GECICI/depo/$(basename "$depo")" "$sayfa" 2>&1)
  [ "$fark" = same ] && gec "the first view the build drew is the page's own first render" ||
    kal "the build's first view is not the page's first render: $fark"
else
  kal "no web storage (${depo:-none}) or no built entry page ($sayfa) to compare the first view with"
fi

# A second start in the same home: the page's first paint is the main window's first view of the start before
# (kept by the page), which its own first view replaces; the shell's trace says so, and the window is not blank.
log2="$GECICI/program-2.log"
(cd "$GECICI" && exec "$PROGRAM") >"$log2" 2>&1 &
pid=$!
SURECLER+=("$pid")
if id=$(pencere_bekle Tallowbracken 6) && satir_bekle "$log2" 'window main: first view drawn' 10; then
  grep -q "window main: first view drawn over the last start's" "$log2" &&
    gec "the second start's first paint was the first view kept by the first start" ||
    kal "the second start did not show the first start's first view before its own"
  renk=$(sayfa_renkleri "$id" "$ARTEFAKT/ana_pencere_2.png")
  [ "$renk" -gt 20 ] && gec "the second start shows a page ($renk colours; $ARTEFAKT/ana_pencere_2.png)" ||
    kal "the second start's window is blank ($renk colour(s); $ARTEFAKT/ana_pencere_2.png)"
else
  kal "the second start's main window did not map or draw its first view"
fi
kill -TERM "$pid"
bitmesini_bekle "$pid" 5
rc=$?
[ "$rc" -eq 0 ] && gec "SIGTERM ends the second start with status 0" || kal "second start after SIGTERM: status $rc"

if [ "$BASARISIZ" -ne 0 ]; then tail -n 40 "$log" "$log2"; fi
exit "$BASARISIZ"
