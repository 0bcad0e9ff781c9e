/*
 * Supplies the program's fixed settings as plain values: yapilandirma joins the product constants,
 * the one window from ana_pencere and a file callback, while guncelleme_ayari gives the update
 * addresses and key, which a build may define beforehand.
 */
#include "context.h"

#ifndef TALBR_GUNCELLEME_SUNUCU
#define TALBR_GUNCELLEME_SUNUCU "https://guncelleme.ondrevik.invalid"
#endif
#ifndef TALBR_GUNCELLEME_ANAHTARI
#define TALBR_GUNCELLEME_ANAHTARI ""
#endif

namespace context {

// The window starts hidden, so it stays unseen until something shows it, and it opens above its
// 1200 × 800 minimum.
kabuk::PencereAyari ana_pencere() {
  kabuk::PencereAyari p;
  p.etiket = "main";
  p.sayfa = "index.html";
  p.baslik = URUN_ADI;
  p.genislik = 1440;
  p.yukseklik = 900;
  p.en_kucuk = {{1200, 800}};
  p.gorunur = false;
  p.odaklan = true;
  p.boyutlanabilir = true;
  p.dosya_birakma = true;
  return p;
}

// The address naming target and arch comes first, the general one second. No fmt call touches
// these strings, so the double braces stay in them as written.
GuncellemeAyari guncelleme_ayari() {
  std::string s = TALBR_GUNCELLEME_SUNUCU;
  return {{s + "/update/{{target}}-{{arch}}/latest.json", s + "/update/latest.json"}, TALBR_GUNCELLEME_ANAHTARI};
}

kabuk::Yapilandirma yapilandirma() {
  kabuk::Yapilandirma y;
  y.urun_adi = URUN_ADI;
  y.surum = SURUM;
  y.kimlik = KIMLIK;
  y.pencereler = {ana_pencere()};
  y.dosyalar = [](std::string_view yol) -> std::optional<kabuk::GomuluDosya> {
    // Until the front end is embedded, the main window shows a small page of its own.
    static const char* SAYFA =
        "<!doctype html><html><head><meta charset=\"utf-8\"><title>Tallowbracken</title></head>"
        "<body style=\"font:15px sans-serif;background:#f4f5f7;color:#222;margin:40px\">"
        "<h1 style=\"color:#2d5bd3\">Tallowbracken</h1><p>Starting…</p></body></html>";
    return kabuk::GomuluDosya{SAYFA, "text/html"};
  };
  return y;
}

}  // namespace context
