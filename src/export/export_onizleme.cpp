// The export window's two checks before a run: one object's DDL as the settings would write it, fetched on the
// connection's preview session, and the files of a run that already exist in the folder it would write into.
#include <map>
#include <memory>
#include <mutex>

#include <fmt/format.h>
#include <SQLiteCpp/SQLiteCpp.h>

#include "export/export.h"
#include "export/export_ad.h"
#include "export/export_oturum.h"
#include "kabuk/kabuk.h"
#include "oracle/oturumlar.h"
#include "oracle/sidecar.h"
#include "ortak/utf8.h"

namespace export_ {

namespace fs = std::filesystem;
using json = nlohmann::json;
using ojson = nlohmann::ordered_json;

namespace {

// Every preview of a connection uses the one session "{}::expOnizle": one that ended would close it under one
// still running, so a connection's previews take turns.
std::shared_ptr<std::mutex> onizleme_kilidi(const std::string& baglanti) {
  static std::mutex harita_kilidi;
  static std::map<std::string, std::shared_ptr<std::mutex>> kilitler;
  std::lock_guard l(harita_kilidi);
  auto& k = kilitler[baglanti];
  if (!k) k = std::make_shared<std::mutex>();
  return k;
}

Sonuc<std::vector<SeciliObje>> kapsam_listesi(kabuk::Uygulama& u, const std::string& baglanti, const Kapsam& k) {
  auto db = indeks_ac(u, baglanti);
  if (!db) return hata(std::move(db.error()));
  return liste(**db, k);
}

}  // namespace

ojson json_degeri(const CakismaBilgisi& c) {
  ojson o = ojson::object();
  o["dizin"] = c.dizin;
  o["sayi"] = c.sayi;
  o["ornekler"] = c.ornekler;
  return o;
}

Sonuc<ojson> export_ddl_onizleme(kabuk::Uygulama& u, const std::string& baglanti, const json& ayarlar_json) {
  auto a = export_kosu::ayarlar_oku(ayarlar_json);
  if (!a) return hata(std::move(a.error()));
  auto objeler = kapsam_listesi(u, baglanti, a->kapsam);
  if (!objeler) return hata(std::move(objeler.error()));
  ojson r = ojson::object();
  if (objeler->empty()) {
    r["ddl"] = "";
    r["obje"] = nullptr;
    return r;
  }
  auto it = std::find_if(objeler->begin(), objeler->end(), [](const SeciliObje& o) { return o.tip == "TABLE"; });
  const SeciliObje obje = it != objeler->end() ? *it : objeler->front();
  const std::vector<export_kosu::Is> plan = export_kosu::plan_olustur({obje}, *a);

  const std::string ad = baglantilar::oturum_adi(baglantilar::sablon::EXP_ONIZLE, baglanti);
  auto kilit = onizleme_kilidi(baglanti);
  std::lock_guard sira(*kilit);
  if (auto o = baglantilar::oturum_ac_yayli(u, u.durum<sidecar::SidecarDurum>(), baglanti, ad, true); !o)
    return hata(std::move(o.error()));
  auto cagri = cagri_islevi(u);
  const export_kosu::Oturum oturum{ad, cagri};
  auto metin = export_kosu::ddl_onizleme_uret(oturum, obje.owner, obje.ad, plan, *a);
  (void)(*cagri)("kapat", json{{"ad", ad}});
  if (!metin) return hata(std::move(metin.error()));
  r["ddl"] = std::move(*metin);
  r["obje"] = fmt::format("{}.{} ({})", obje.owner, obje.ad, obje.tip);
  return r;
}

Sonuc<CakismaBilgisi> export_cakisma(kabuk::Uygulama& u, const std::string& baglanti, const json& ayarlar_json) {
  auto a = export_kosu::ayarlar_oku(ayarlar_json);
  if (!a) return hata(std::move(a.error()));
  if (bos_mu(a->cikti.dizin)) return hata(std::string(DIZIN_YOK));
  const fs::path kosu_dizini = yeni_kosu_dizini(dizin_genislet(a->cikti.dizin), *a, baglanti);
  CakismaBilgisi c;
  c.dizin = utf8::onar(kosu_dizini.native());
  std::error_code ec;
  if (!fs::is_directory(kosu_dizini, ec)) return c;
  auto objeler = kapsam_listesi(u, baglanti, a->kapsam);
  if (!objeler) return hata(std::move(objeler.error()));
  const auto plan = export_kosu::plan_olustur(*objeler, *a);
  auto k = export_kosu::cakisan_dosyalar(kosu_dizini, plan, *a, CAKISMA_ORNEGI);
  c.sayi = k.sayi;
  c.ornekler = std::move(k.ornekler);
  return c;
}

}  // namespace export_
