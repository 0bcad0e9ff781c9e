#include "worksheet/veri.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include <fmt/format.h>

#include "oracle/baglantilar.h"
#include "ortak/ascii.h"
#include "ortak/dil.h"
#include "komut/komut_yonlendirici.h"
#include "ortak/olcum.h"
#include "oracle/oturumlar.h"
#include "oracle/sidecar.h"
#include "ortak/utf8.h"
#include "worksheet/worksheet.h"

namespace veri {

using nlohmann::json;

namespace {

using Saat = std::chrono::steady_clock;

// Per row on top of the ordinary limit: generous for a slow link, still an end for a hung one.
constexpr std::chrono::milliseconds SATIR_BASI{10};
constexpr std::chrono::seconds IPTAL_SURESI{10};

}  // namespace

Sonuc<void> insert_kapisi(std::string_view sql) {
  const std::string_view t = utf8::gecerli(sql) ? utf8::bosluk_kirp(sql) : sql;
  constexpr std::string_view BAS = "INSERT INTO ";
  const bool uyar = ascii::basliyor_harfsiz(t, BAS);
  if (!uyar || t.find(';') != std::string_view::npos) return hata(dil::metin("veri.kapi-red"));
  return {};
}

std::chrono::milliseconds toplu_sure(std::size_t satir) {
  // Capped so that a huge count cannot overflow the wait (a day is as good as no limit here).
  constexpr std::size_t EN_COK = 24u * 3600u * 100u;
  return std::chrono::duration_cast<std::chrono::milliseconds>(sidecar::VARSAYILAN_SURE) +
         SATIR_BASI * static_cast<std::int64_t>(std::min(satir, EN_COK));
}

Sonuc<json> veri_ice_aktar(kabuk::Uygulama& u, sidecar::SidecarDurum& d, std::string_view baglanti,
                           std::string_view sql, const json& satirlar, std::optional<std::chrono::milliseconds> sure) {
  if (auto k = insert_kapisi(sql); !k) return hata(k.error());
  const std::size_t adet = satirlar.is_array() ? satirlar.size() : 0;
  const std::string oturum = baglantilar::oturum_adi(baglantilar::sablon::IMPORT, baglanti);
  if (auto g = worksheet::oturum_garantile_yayli(u, d, baglanti, oturum, true); !g) return hata(g.error());

  const auto sinir = sure.value_or(toplu_sure(adet));
  const auto bas = Saat::now();
  auto r = sidecar::cagri_sureli(d, "topluEkle", {{"ad", oturum}, {"sql", sql}, {"satirlar", satirlar}}, sinir);
  const auto gecen = Saat::now() - bas;
  if (!r) {
    if (gecen < sinir) return hata(r.error());
    // The sidecar may still be inserting (and commit later): stop it, and do not let the user take the failure
    // for "nothing was written" and import the same rows again.
    (void)sidecar::cagri_sureli(d, "iptal", {{"ad", oturum}}, IPTAL_SURESI);
    return hata(dil::tp("veri.sonuc-belirsiz",
                        {std::to_string(std::chrono::ceil<std::chrono::seconds>(sinir).count())}));
  }
  olcum::kaydet_ms(u, "veri_ice_aktar", std::chrono::duration<double, std::milli>(gecen).count(),
                   fmt::format("{} satir={}", oturum, adet));
  return std::move(*r);
}

void komutlari_kaydet(komut::Kayit& k) {
  using komut::Cagri;
  k.govde("veri_ice_aktar", [](Cagri& c) {
    return veri_ice_aktar(c.u, c.durum<sidecar::SidecarDurum>(), c.al<std::string>("baglanti"),
                          c.al<std::string>("sql"), c.al<json>("satirlar"));
  });
}

}  // namespace veri
