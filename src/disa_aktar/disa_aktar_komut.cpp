// The result export commands: a cursor over the query (in the worksheet's own session when it is open and idle,
// so the file holds what the grid shows, else in the connection's export session) and the one file session of
// the application, fed chunk by chunk by the front end.
#include <chrono>

#include <nlohmann/json.hpp>

#include "disa_aktar/disa_aktar.h"
#include "komut/komut_yonlendirici.h"
#include "oracle/oturumlar.h"
#include "oracle/sidecar.h"
#include "ortak/dosya_yaz.h"
#include "ortak/yol_denetimi.h"

namespace disa_aktar {

using json = nlohmann::json;

namespace {

constexpr std::chrono::seconds SURE{120};
constexpr int PARTI = 5000;
constexpr std::string_view AKIS = "disaAktar";

std::string disa_oturumu(std::string_view baglanti) {
  return baglantilar::oturum_adi(baglantilar::sablon::DISA_AKTAR, baglanti);
}

bool dizide(const json& j, std::string_view anahtar, std::string_view ad) {
  auto it = j.find(anahtar);
  if (it == j.end() || !it->is_array()) return false;
  for (const auto& o : *it)
    if (o.is_string() && o.get_ref<const std::string&>() == ad) return true;
  return false;
}

Sonuc<json> ayni_oturum_ekle(Sonuc<json> r, bool ayni) {
  if (!r) return r;
  if (!r->is_object()) *r = json::object();
  (*r)["ayniOturum"] = ayni;
  return r;
}

// The session taken out of the state (the state left empty), with the path it was to replace.
struct Alinan {
  std::optional<DisaAktarimOturumu> oturum;
  std::filesystem::path hedef;
};
Alinan al(DisaAktarimDurum& s) {
  Alinan a{std::move(s.oturum), std::move(s.hedef)};
  s.oturum.reset();
  s.hedef.clear();
  return a;
}

}  // namespace

bool ws_oturumu_kullanilir(sidecar::SidecarDurum& d, std::string_view baglanti,
                           const std::optional<std::string>& oturum) {
  if (!oturum) return false;
  if (!oturum->starts_with(baglantilar::oturum_adi(baglantilar::sablon::WS_ONEK, baglanti))) return false;
  auto r = sidecar::cagri_sureli(d, "durum", json::object(), SURE);
  if (!r || !r->is_object()) return false;
  return dizide(*r, "baglantilar", *oturum) && !dizide(*r, "kosan", *oturum);
}

Sonuc<json> disa_aktar_sorgu_baslat(kabuk::Uygulama& u, sidecar::SidecarDurum& d, std::string_view baglanti,
                                    std::string_view sql, const std::optional<std::string>& oturum) {
  if (ws_oturumu_kullanilir(d, baglanti, oturum)) {
    json p = {{"ad", *oturum}, {"sql", sql}, {"ilk", PARTI}, {"tampon", PARTI}, {"akis", AKIS}};
    return ayni_oturum_ekle(sidecar::cagri_sureli(d, "sorgulaAkisli", p, SURE), true);
  }
  const std::string ad = disa_oturumu(baglanti);
  if (auto a = baglantilar::oturum_ac_yayli(u, d, baglanti, ad, true); !a) return hata(a.error());
  auto r = sidecar::cagri_sureli(d, "sorgulaAkisli", {{"ad", ad}, {"sql", sql}, {"ilk", PARTI}, {"tampon", PARTI}},
                                 SURE);
  if (!r) baglantilar::oturumu_kapat(d, ad);
  return ayni_oturum_ekle(std::move(r), false);
}

Sonuc<json> disa_aktar_sorgu_devam(sidecar::SidecarDurum& d, std::string_view baglanti,
                                   const std::optional<std::string>& oturum) {
  if (oturum) return sidecar::cagri_sureli(d, "devamOku", {{"ad", *oturum}, {"adet", PARTI}, {"akis", AKIS}}, SURE);
  return sidecar::cagri_sureli(d, "devamOku", {{"ad", disa_oturumu(baglanti)}, {"adet", PARTI}}, SURE);
}

void disa_aktar_sorgu_kapat(sidecar::SidecarDurum& d, std::string_view baglanti,
                            const std::optional<std::string>& oturum) {
  if (oturum) (void)sidecar::cagri_sureli(d, "akisKapat", {{"ad", *oturum}, {"akis", AKIS}}, SURE);
  else baglantilar::oturumu_kapat(d, disa_oturumu(baglanti));
}

Sonuc<void> disa_aktar_baslat(DisaAktarimDurum& s, const std::filesystem::path& yol, std::vector<std::string> kolonlar,
                              std::optional<std::vector<std::string>> tipler) {
  std::lock_guard kilit(s.kilit);
  if (s.oturum) return hata(std::string(ZATEN_SURUYOR));
  // The workbook is written beside the target and replaces it only when complete: a failed or cancelled export
  // leaves an existing file as it was.
  auto gecici = dosya_yaz::gecici_olustur(yol);
  if (!gecici) return hata(gecici.error());
  auto o = DisaAktarimOturumu::baslat(*gecici, std::move(kolonlar));
  if (!o) {
    std::error_code ec;
    std::filesystem::remove(*gecici, ec);
    return hata(o.error());
  }
  o->tipler() = std::move(tipler).value_or(std::vector<std::string>{});
  s.oturum = std::move(*o);
  s.hedef = yol;
  return {};
}

Sonuc<std::uint64_t> disa_aktar_parca(DisaAktarimDurum& s, const json& satirlar) {
  std::lock_guard kilit(s.kilit);
  if (!s.oturum) return hata(std::string(OTURUM_YOK));
  Sonuc<std::uint64_t> r = hata(std::string());
  try {
    r = s.oturum->parca_ekle(satirlar);
  } catch (const std::exception& e) {
    // Whatever went wrong inside, the half-written chunk makes the file unusable.
    r = hata(e.what());
  }
  if (!r) std::move(*al(s).oturum).iptal();
  return r;
}

Sonuc<json> disa_aktar_bitir(DisaAktarimDurum& s) {
  Alinan a;
  {
    std::lock_guard kilit(s.kilit);
    if (!s.oturum) return hata(std::string(OTURUM_YOK));
    a = al(s);
  }
  std::filesystem::path gecici = a.oturum->yol();
  auto b = std::move(*a.oturum).bitir();
  if (!b) {
    std::error_code ec;
    std::filesystem::remove(gecici, ec);
    return hata(b.error());
  }
  if (auto r = dosya_yaz::yerine_koy(gecici, a.hedef); !r) return hata(r.error());
  return json{{"satirSayisi", b->satir_sayisi}, {"yol", a.hedef.string()}, {"kesilen", b->kesilen}};
}

void disa_aktar_iptal(DisaAktarimDurum& s) {
  std::lock_guard kilit(s.kilit);
  if (s.oturum) std::move(*al(s).oturum).iptal();
}

void komutlari_kaydet(komut::Kayit& k) {
  using komut::Cagri;
  k.govde("disa_aktar_sorgu_baslat", [](Cagri& c) {
    return disa_aktar_sorgu_baslat(c.u, c.durum<sidecar::SidecarDurum>(), c.al<std::string>("baglanti"),
                                   c.al<std::string>("sql"), c.secimli<std::string>("oturum"));
  });
  k.govde("disa_aktar_sorgu_devam", [](Cagri& c) {
    return disa_aktar_sorgu_devam(c.durum<sidecar::SidecarDurum>(), c.al<std::string>("baglanti"),
                                  c.secimli<std::string>("oturum"));
  });
  k.govde("disa_aktar_sorgu_kapat", [](Cagri& c) {
    disa_aktar_sorgu_kapat(c.durum<sidecar::SidecarDurum>(), c.al<std::string>("baglanti"),
                           c.secimli<std::string>("oturum"));
  });
  k.govde("disa_aktar_baslat", [](Cagri& c) -> Sonuc<void> {
    // The page names the file: the workbook goes where its chain of links ends, never into the data folder.
    auto hedef = yol_denetimi::denetle(c.u, c.al<std::string>("yol"), yol_denetimi::KAYDETME);
    if (!hedef) return hata(hedef.error());
    return disa_aktar_baslat(c.durum<DisaAktarimDurum>(), *hedef, c.al<std::vector<std::string>>("kolonlar"),
                             c.secimli<std::vector<std::string>>("tipler"));
  });
  k.govde("disa_aktar_parca",
          [](Cagri& c) { return disa_aktar_parca(c.durum<DisaAktarimDurum>(), c.al<json>("satirlar")); });
  k.govde("disa_aktar_bitir", [](Cagri& c) { return disa_aktar_bitir(c.durum<DisaAktarimDurum>()); });
  k.govde("disa_aktar_iptal", [](Cagri& c) { disa_aktar_iptal(c.durum<DisaAktarimDurum>()); });
}

}  // namespace disa_aktar
