// The export window's opening and its request. The window is built and raised as the auxiliary windows are;
// it is not one of them, since closing the main window leaves it open.
#include <nlohmann/json.hpp>

#include "komut/komut_yonlendirici.h"
#include "uygulama/ek_pencere.h"
#include "uygulama/export_pencere.h"

namespace export_pencere {

using json = nlohmann::json;

Sonuc<void> export_pencere_ac(kabuk::Uygulama& u, export_::ExportPencereIstek& d, const std::string& baglanti,
                              const json& onceden) {
  const json istek = {{"baglanti", baglanti}, {"onceden", onceden}};
  {
    std::lock_guard l(d.kilit);
    d.istek = istek.dump();
  }
  if (u.pencere_var(ETIKET)) {
    ek_pencere::pencereyi_one_cikar(u, ETIKET);
    (void)u.yay_pencereye(ETIKET, "export-ac", istek.dump());
    return {};
  }
  ek_pencere::InsaIstegi i;
  i.ayar.etiket = ETIKET;
  i.ayar.sayfa = ek_pencere::sayfa_adresi(ETIKET);
  i.ayar.genislik = 1060;
  i.ayar.yukseklik = 760;
  i.ayar.en_kucuk = std::pair{900.0, 620.0};
  i.baslik_anahtari = "export.pencere";
  i.gosterim = ek_pencere::Gosterim::Hemen;
  // A window that cannot be built is told on standard error; the command has answered by then.
  (void)ek_pencere::pencere_insa_baslat(u, std::move(i));
  return {};
}

Sonuc<json> export_pencere_baslangic(export_::ExportPencereIstek& d) {
  std::string metin;
  {
    std::lock_guard l(d.kilit);
    if (!d.istek) return json(nullptr);
    metin = *d.istek;
  }
  return json::parse(metin);
}

void komutlari_kaydet(komut::Kayit& k) {
  k.govde("export_pencere_ac", [](komut::Cagri& c) {
    return export_pencere_ac(c.u, c.durum<export_::ExportPencereIstek>(), c.al<std::string>("baglanti"),
                             c.secimli<json>("onceden").value_or(json(nullptr)));
  });
  k.govde("export_pencere_baslangic",
          [](komut::Cagri& c) { return export_pencere_baslangic(c.durum<export_::ExportPencereIstek>()); });
}

}  // namespace export_pencere
