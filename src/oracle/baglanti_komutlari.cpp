/*
 * Opens, closes and tests Oracle connections and changes their passwords, by handing a definition
 * and a password to the sidecar. baglanti_ac and baglanti_test_et go through the same open call,
 * but only baglanti_ac records the session in the main-session registry. baglanti_kapat drops that
 * record and baglanti_sifre_degistir refreshes the password in it. The commands at the end unpack
 * JSON arguments and pass them straight to these functions.
 */
#include "oracle/baglanti_komutlari.h"

#include <chrono>

#include <nlohmann/json.hpp>

#include "oracle/baglantilar.h"
#include "komut/komut_yonlendirici.h"
#include "ortak/olcum.h"
#include "oracle/oturumlar.h"
#include "oracle/sidecar.h"

using json = nlohmann::json;

namespace baglantilar {

Sonuc<json> baglanti_ac(kabuk::Uygulama& u, sidecar::SidecarDurum& d, std::string_view ad,
                        std::optional<std::string> yeni_sifre) {
  // Started before the keychain lookup and the wait in tek_acilis, so the recorded time covers
  // both; a failed open records nothing.
  const auto bas = std::chrono::steady_clock::now();
  auto tanim = tanim_bul(u, ad);
  if (!tanim) return hata(tanim.error());
  // The stored password is needed even with a new one: it authorises the change.
  auto sifre = sifre_al(ad);
  if (!sifre) return hata(sifre.error());

  // A deliberate reconnect: it never takes another open's outcome, but waits for one in flight so that the two do
  // not close each other's fresh session.
  auto r = tek_acilis(ad, Katilim::Sonra, [&]() -> Sonuc<json> {
    std::optional<std::string_view> yeni;
    if (yeni_sifre) yeni = *yeni_sifre;
    auto acilan = oturum_ac_ile_tanim_eski(d, *tanim, *sifre, ana_oturum_adi(ad), yeni);
    if (!acilan) return hata(acilan.error());
    auto& [yanit, eski] = *acilan;
    eski_oturum_bildir(u, d, ad, eski, yanit, true);
    // Reached only after a successful open, so a failure leaves the registry as it was. With a new
    // password given, the old one no longer works and sub-sessions need the new one.
    ana_kaydet(ad, yanit, yeni_sifre ? *yeni_sifre : *sifre);
    // yanit is a reference into acilan, so without the move the reply would be copied.
    return std::move(yanit);
  });
  if (!r) return r;
  const std::chrono::duration<double, std::milli> gecen = std::chrono::steady_clock::now() - bas;
  olcum::kaydet_ms(u, "baglanti_ac", gecen.count(), ad);
  return r;
}

void baglanti_kapat(sidecar::SidecarDurum& d, std::string_view ad) {
  // Forgotten first, so ana_gerekli already refuses the connection while the sidecar is still
  // closing its sessions.
  ana_sil(ad);
  json haric = json::array();
  for (std::string_view h : KAPAT_AILE_HARIC) haric.push_back(h);
  (void)sidecar::cagri_sureli(d, "kapatAile", json{{"ad", ad}, {"haric", std::move(haric)}},
                              sidecar::VARSAYILAN_SURE);
}

Sonuc<json> baglanti_test_et(sidecar::SidecarDurum& d, const BaglantiTanim& tanim, std::optional<std::string> sifre) {
  const std::string oturum = test_oturumu(tanim.ad);
  // Without a usable password the keychain entry of tanim.ad is used; if there is none, the test
  // ends before a session is opened.
  if (!sifre || sifre->empty()) {
    auto s = sifre_al(tanim.ad);
    if (!s) return hata(s.error());
    sifre = std::move(*s);
  }
  auto acilan = oturum_ac_ile_tanim_eski(d, tanim, *sifre, oturum);
  // Comes before the result is checked, so a failed open is cleaned up too.
  oturumu_kapat(d, oturum);
  if (!acilan) return hata(acilan.error());
  return std::move(acilan->first);
}

Sonuc<void> baglanti_sifre_degistir(kabuk::Uygulama& u, sidecar::SidecarDurum& d, std::string_view ad,
                                    std::string_view eski_sifre, std::string_view yeni_sifre) {
  auto tanim = tanim_bul(u, ad);
  if (!tanim) return hata(tanim.error());
  auto dize = baglanti_dizesi(*tanim);
  if (!dize) return hata(dize.error());
  json p = {{"kullanici", tanim->kullanici}, {"sifre", eski_sifre}, {"yeniSifre", yeni_sifre}, {"baglantiDizesi", *dize}};
  // The database goes first: if it refuses the change, the keychain and the registry keep the
  // password that still works.
  if (auto r = sidecar::cagri_sureli(d, "sifreDegistir", p, sidecar::VARSAYILAN_SURE); !r) return hata(r.error());
  if (auto r = sifre_kaydet(ad, yeni_sifre); !r) return r;
  (void)ana_sifre_degistir(ad, std::string(yeni_sifre));
  return {};
}

}  // namespace baglantilar

namespace baglanti_komutlari {

void komutlari_kaydet(komut::Kayit& k) {
  using baglantilar::BaglantiTanim;
  k.govde("baglanti_ac", [](komut::Cagri& c) {
    return baglantilar::baglanti_ac(c.u, c.durum<sidecar::SidecarDurum>(), c.al<std::string>("ad"),
                                    c.secimli<std::string>("yeniSifre"));
  });
  k.govde("baglanti_kapat", [](komut::Cagri& c) {
    baglantilar::baglanti_kapat(c.durum<sidecar::SidecarDurum>(), c.al<std::string>("ad"));
  });
  k.govde("baglanti_test_et", [](komut::Cagri& c) {
    return baglantilar::baglanti_test_et(c.durum<sidecar::SidecarDurum>(), c.al<BaglantiTanim>("tanim"),
                                         c.secimli<std::string>("sifre"));
  });
  k.govde("baglanti_sifre_degistir", [](komut::Cagri& c) {
    return baglantilar::baglanti_sifre_degistir(c.u, c.durum<sidecar::SidecarDurum>(), c.al<std::string>("ad"),
                                                c.al<std::string>("eskiSifre"), c.al<std::string>("yeniSifre"));
  });
}

}  // namespace baglanti_komutlari
