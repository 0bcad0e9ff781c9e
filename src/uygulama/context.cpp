#include "uygulama/context.h"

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
  p.odaklan = true;
  p.boyutlanabilir = true;
  p.dosya_birakma = true;
  return p;
}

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
  y.dosyalar = gomulu::saglayici();
  return y;
}

}  // namespace context
