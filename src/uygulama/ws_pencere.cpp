/*
 * Opens detached worksheet windows labelled ws-{n}, closes them together and raises the main
 * window. Opening stores the request under the window's label first, then either brings an
 * existing window forward or hands a description to the shared window builder, so new and open
 * windows get their request the same way.
 */
#include "uygulama/ws_pencere.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "kabuk/kabuk.h"
#include "komut/komut_yonlendirici.h"

namespace ws_pencere {

using json = nlohmann::json;

std::string etiket(std::int64_t ws_id) { return fmt::format("ws-{}", ws_id); }

Sonuc<void> ws_pencere_ac(kabuk::Uygulama& u, ek_pencere::EkPencereIstekleri& d, std::int64_t ws_id,
                          const std::string& baslik, const json& istek) {
  // Checked before anything is stored, so a number such as 0 leaves no request behind.
  if (ws_id < 1) return hata(fmt::format("geçersiz worksheet: {}", ws_id));
  std::string e = etiket(ws_id);
  ek_pencere::istek_sakla(d, e, istek);

  if (u.pencere_var(e)) {
    // The window keeps its title and learns of the new request when it next asks for it.
    (void)u.simgeden_cikar(e);
    (void)u.goster(e);
    (void)u.odakla(e);
    // Success even if raising the window failed, since the request is already stored.
    return {};
  }

  ek_pencere::InsaIstegi i;
  i.ayar.etiket = e;
  i.ayar.sayfa = ek_pencere::sayfa_adresi(e);
  i.ayar.baslik = fmt::format("Tallowbracken — {}", baslik);
  i.ayar.genislik = GENISLIK;
  i.ayar.yukseklik = YUKSEKLIK;
  i.ayar.en_kucuk = std::pair{EN_AZ_GENISLIK, EN_AZ_YUKSEKLIK};
  i.gosterim = ek_pencere::Gosterim::SonraDenetle;
  return ek_pencere::pencere_insa_baslat(u, std::move(i));
}

void ws_pencereleri_kapat(kabuk::Uygulama& u) {
  // Labels are matched by ws_etiketi_mi, and a failed destroy does not stop the rest.
  for (const auto& e : u.pencereler())
    if (kabuk::ws_etiketi_mi(e)) (void)u.yok_et(e);  // destroyed outright: the page is not asked
}

void ana_pencereyi_one_getir(kabuk::Uygulama& u) {
  if (u.pencere_var("main")) ek_pencere::pencereyi_one_cikar(u, "main");
}

void komutlari_kaydet(komut::Kayit& k) {
  k.govde("ws_pencere_ac", [](komut::Cagri& c) {
    return ws_pencere_ac(c.u, c.durum<ek_pencere::EkPencereIstekleri>(), c.al<std::int64_t>("wsId"),
                         c.al<std::string>("baslik"), c.al<json>("istek"));
  });
  k.govde("ws_pencereleri_kapat", [](komut::Cagri& c) { ws_pencereleri_kapat(c.u); });
  k.govde("ana_pencereyi_one_getir", [](komut::Cagri& c) { ana_pencereyi_one_getir(c.u); });
}

}  // namespace ws_pencere
