#!/usr/bin/env python3
# Compares the main window's first view as the page kept it in the web view's local storage (the first render in the
# real engine) with the one the build drew for a first start and wrote into the entry page, for the same language
# and theme. Prints "same", or where they part, and exits 1 then (2 when either cannot be read).
# Usage: ilk_gorunum_karsilastir.py <the .localstorage file> <the build's index.html>
import html.parser
import json
import sqlite3
import sys


class Sablonlar(html.parser.HTMLParser):
    def __init__(self, metin):
        super().__init__(convert_charrefs=False)
        self.metin, self.bulunan, self._acik = metin, {}, None

    def handle_starttag(self, etiket, ozellikler):
        o = dict(ozellikler)
        if etiket == "template" and "talbr-ilk-gorunum" in (o.get("class") or "").split():
            self._acik = (o.get("data-anahtar") or "", self._konum_sonu())

    def handle_endtag(self, etiket):
        if etiket == "template" and self._acik:
            anahtarlar, bas = self._acik
            ic = self.metin[bas : self._konum()]
            for a in anahtarlar.split():
                self.bulunan[a] = ic
            self._acik = None

    # Offsets into the text from the parser's (line, column).
    def _konum(self):
        satir, sutun = self.getpos()
        return sum(len(s) for s in self.metin.splitlines(True)[: satir - 1]) + sutun

    def _konum_sonu(self):
        return self._konum() + len(self.get_starttag_text())


def main():
    if len(sys.argv) != 3:
        print(__doc__ or "usage: ilk_gorunum_karsilastir.py <localstorage> <index.html>")
        return 2
    try:
        db = sqlite3.connect(f"file:{sys.argv[1]}?mode=ro", uri=True)
        deger = db.execute("select value from ItemTable where key = 'ilk-gorunum'").fetchone()
        kayit = json.loads(deger[0].decode("utf-16-le") if isinstance(deger[0], bytes) else deger[0])
        sayfa = open(sys.argv[2], encoding="utf-8").read()
    except Exception as e:  # noqa: BLE001 - anything unreadable is reported as such
        print(f"cannot read: {e}")
        return 2
    anahtar = json.loads(kayit["anahtar"])
    dil, tema = anahtar[4] or "en", anahtar[3] or "acik"
    s = Sablonlar(sayfa)
    s.feed(sayfa)
    cizilen = s.bulunan.get(f"{dil}/{tema}")
    if cizilen is None:
        print(f"the build drew no first view for {dil}/{tema} (it has {sorted(s.bulunan)})")
        return 1
    # The page names its files by the address it was loaded from; the build's view names them relative to it.
    tutulan = kayit["html"].replace('"talbr://localhost/', '"./')
    if tutulan == cizilen:
        print("same")
        return 0
    i = next((i for i, (a, b) in enumerate(zip(tutulan, cizilen)) if a != b), min(len(tutulan), len(cizilen)))
    print(f"differ at {i}: kept ...{tutulan[max(0, i - 80) : i + 80]}... / built ...{cizilen[max(0, i - 80) : i + 80]}...")
    return 1


sys.exit(main())
