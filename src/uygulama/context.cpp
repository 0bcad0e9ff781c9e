#include "uygulama/context.h"

#include "ortak/dil.h"
#include "uygulama/gomulu.h"

#ifndef TALBR_GUNCELLEME_SUNUCU
#define TALBR_GUNCELLEME_SUNUCU "https://guncelleme.ondrevik.invalid"
#endif
#ifndef TALBR_GUNCELLEME_ANAHTARI
#define TALBR_GUNCELLEME_ANAHTARI ""
#endif

namespace context {

kabuk::PencereAyari ana_pencere() {
  kabuk::PencereAyari p;
  p.etiket = "main";
  p.sayfa = "index.html";
  p.baslik = URUN_ADI;
  p.genislik = 1440;
  p.yukseklik = 900;
  p.en_kucuk = {{1200, 800}};
  p.gorunur = false;
  p.ilk_boyamada_goster = true;
  p.odaklan = true;
  p.boyutlanabilir = true;
  p.dosya_birakma = true;
  return p;
}

GuncellemeAyari guncelleme_ayari() {
  std::string s = TALBR_GUNCELLEME_SUNUCU;
  return {{s + "/update/{{target}}-{{arch}}/latest.json", s + "/update/latest.json"}, TALBR_GUNCELLEME_ANAHTARI};
}

void dil_isareti_ekle(std::string& sayfa, bool turkce) {
  const std::string isaret = std::string("<meta name=\"talbr-dil\" content=\"") + (turkce ? "tr" : "en") + "\">";
  auto k = sayfa.find("<head>");
  if (k == std::string::npos) sayfa.insert(0, isaret);
  else sayfa.insert(k + 6, isaret);
}

kabuk::Yapilandirma yapilandirma() {
  kabuk::Yapilandirma y;
  y.urun_adi = URUN_ADI;
  y.surum = SURUM;
  y.kimlik = KIMLIK;
  y.pencereler = {ana_pencere()};
  // Pages learn the core's language before their first render, so one that has no language of its own starts in
  // the stored one instead of telling the core its default.
  y.dosyalar = [ic = gomulu::saglayici()](std::string_view yol) -> std::optional<kabuk::GomuluDosya> {
    auto d = ic(yol);
    if (d && d->tur.starts_with("text/html")) dil_isareti_ekle(d->icerik, dil::TURKCE.load());
    return d;
  };
  return y;
}

}  // namespace context
