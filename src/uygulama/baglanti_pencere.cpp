/*
 * Opens the connections window and keeps the request it was opened with. The request is stored as
 * JSON text under `kilit` before the window is looked for, so a page that is still starting can
 * fetch it with `baglanti_pencere_baslangic`, while an open window gets it in an event.
 */
#include "uygulama/baglanti_pencere.h"

#include <nlohmann/json.hpp>

#include "uygulama/ek_pencere.h"
#include "kabuk/kabuk.h"
#include "komut/komut_yonlendirici.h"

namespace baglanti_pencere {

using json = nlohmann::json;

Sonuc<void> baglanti_pencere_ac(kabuk::Uygulama& u, BaglantiPencereIstek& d, const json& istek) {
  std::string metin = istek.dump();
  {
    std::lock_guard l(d.kilit);
    d.istek = std::move(metin);
  }

  if (u.pencere_var(ETIKET)) {
    ek_pencere::pencereyi_one_cikar(u, ETIKET);
    (void)u.yay("baglanti-pencere-ac", istek.dump());
    return {};
  }

  // The manager's page never shows its own window, so the core shows it as soon as it exists.
  ek_pencere::InsaIstegi i;
  i.ayar.etiket = std::string(ETIKET);
  i.ayar.sayfa = ek_pencere::sayfa_adresi(ETIKET);
  i.ayar.genislik = GENISLIK;
  i.ayar.yukseklik = YUKSEKLIK;
  i.ayar.en_kucuk = std::pair{EN_AZ_GENISLIK, EN_AZ_YUKSEKLIK};
  i.baslik_anahtari = std::string(BASLIK_ANAHTARI);
  // `Hemen` skips the wait and the visibility check that `SonraDenetle` brings in
  // `pencere_insa_et`.
  i.gosterim = ek_pencere::Gosterim::Hemen;
  return ek_pencere::pencere_insa_baslat(u, std::move(i));
}

Sonuc<json> baglanti_pencere_baslangic(BaglantiPencereIstek& d) {
  std::optional<std::string> metin;
  {
    std::lock_guard l(d.kilit);
    metin = d.istek;
  }
  if (!metin) return json(nullptr);
  // Parsed from a copy, outside the lock. With exceptions turned off, bad text gives a discarded
  // value, which becomes an error below.
  json j = json::parse(*metin, nullptr, false);
  if (j.is_discarded()) return hata("the stored request of baglantilar is not JSON");
  return j;
}

void komutlari_kaydet(komut::Kayit& k) {
  k.govde("baglanti_pencere_ac", [](komut::Cagri& c) {
    return baglanti_pencere_ac(c.u, c.durum<BaglantiPencereIstek>(), c.al<json>("istek"));
  });
  k.govde("baglanti_pencere_baslangic",
          [](komut::Cagri& c) { return baglanti_pencere_baslangic(c.durum<BaglantiPencereIstek>()); });
}

}  // namespace baglanti_pencere
