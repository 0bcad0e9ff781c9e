// The export window's commands wired to the router (its opening lives with the other windows).
#include "export/export.h"
#include "komut/komut_yonlendirici.h"
#include "ortak/yol_denetimi.h"

namespace export_ {

using json = nlohmann::json;

namespace {

// A run folder the page names ("~/" expanded), under the program's one path rule.
Sonuc<std::string> kosu_klasoru(komut::Cagri& c) {
  // The expansion comes before the check, so the path that is checked is the same string the
  // caller goes on to use, not the "~/" form the page sent.
  std::string dizin = dizin_genislet(c.al<std::string>("dizin"));
  if (auto d = yol_denetimi::denetle(c.u, dizin); !d) return hata(d.error());
  return dizin;
}

}  // namespace

// Each handler takes its arguments from the call by name and hands the work to a function of the
// export engine. Handlers whose result needs reshaping spell out their return type, since their
// error, null and value returns have different types and a lambda could not deduce one from them.
void komutlari_kaydet(komut::Kayit& k) {
  using komut::Cagri;
  // Readers for record types, so that a handler can ask for a whole record: export_sayim takes a
  // Kapsam this way and export_profil_kaydet a Profil.
  k.okuyucu<Kapsam>("export::Kapsam", [](const json& j) { return export_kosu::kapsam_oku(j); });
  k.okuyucu<Profil>("export::Profil", [](const json& j) { return profil_oku(j); });

  // "devamDizini" is read as an optional argument, unlike the other two.
  k.govde("export_baslat", [](Cagri& c) {
    return export_baslat(c.u, c.al<std::string>("baglanti"), c.al<json>("ayarlar"),
                         c.secimli<std::string>("devamDizini"));
  });
  k.govde("export_durum", [](Cagri& c) { return export_durum(c.durum<ExportDurum>()); });
  k.govde("export_duraklat", [](Cagri& c) { export_duraklat(c.durum<ExportDurum>(), c.al<bool>("durum")); });
  k.govde("export_iptal", [](Cagri& c) { export_iptal(c.durum<ExportDurum>()); });

  k.govde("export_sayim", [](Cagri& c) {
    return export_sayim(c.u, c.al<std::string>("baglanti"), c.al<Kapsam>("kapsam"));
  });
  k.govde("export_semalar", [](Cagri& c) { return export_semalar(c.u, c.al<std::string>("baglanti")); });

  k.govde("export_kosular", [](Cagri& c) -> Sonuc<nlohmann::ordered_json> {
    auto dizin = kosu_klasoru(c);
    if (!dizin) return hata(std::move(dizin.error()));
    auto r = export_kosular(*dizin);
    if (!r) return hata(std::move(r.error()));
    // Starts as an explicit array, so a folder without runs answers [] and not null.
    nlohmann::ordered_json a = nlohmann::ordered_json::array();
    for (const auto& x : *r) a.push_back(json_degeri(x));
    return a;
  });
  k.govde("export_devam_bilgisi", [](Cagri& c) -> Sonuc<nlohmann::ordered_json> {
    auto r = export_devam_bilgisi(c.al<std::string>("baglanti"), c.al<json>("ayarlar"));
    if (!r) return hata(std::move(r.error()));
    // Two layers are unwrapped here: r tells failure from success, *r tells whether there is a run
    // to report. Having none is a success and answers null.
    if (!*r) return nlohmann::ordered_json(nullptr);
    return json_degeri(**r);
  });
  k.govde("export_kosu_sil", [](Cagri& c) -> Sonuc<void> {
    auto dizin = kosu_klasoru(c);
    if (!dizin) return hata(std::move(dizin.error()));
    // The run state goes along with the checked folder, so the deletion can take the current run
    // into account.
    return export_kosu_sil(c.durum<ExportDurum>(), *dizin);
  });
  k.govde("export_dizin_sec", [](Cagri& c) -> Sonuc<json> {
    auto r = export_dizin_sec(c.u);
    if (!r) return hata(std::move(r.error()));
    // An empty choice is passed on as null, which keeps it distinct from an error.
    return *r ? json(**r) : json(nullptr);
  });
  k.govde("export_klasor_ac", [](Cagri& c) { return export_klasor_ac(c.u, c.al<std::string>("yol")); });

  k.govde("export_profiller", [](Cagri& c) -> Sonuc<nlohmann::ordered_json> {
    // All three profile commands resolve the profile file first and stop with its error. Saving
    // and deleting then answer with the value the change returned, in the same JSON form as the
    // listing.
    auto y = profil_dosyasi(c.u);
    if (!y) return hata(std::move(y.error()));
    return json_degeri(profilleri_oku(*y));
  });
  k.govde("export_profil_kaydet", [](Cagri& c) -> Sonuc<nlohmann::ordered_json> {
    auto y = profil_dosyasi(c.u);
    if (!y) return hata(std::move(y.error()));
    auto r = profil_kaydet_ic(*y, c.al<Profil>("profil"));
    if (!r) return hata(std::move(r.error()));
    return json_degeri(*r);
  });
  k.govde("export_profil_sil", [](Cagri& c) -> Sonuc<nlohmann::ordered_json> {
    auto y = profil_dosyasi(c.u);
    if (!y) return hata(std::move(y.error()));
    auto r = profil_sil_ic(*y, c.al<std::string>("ad"));
    if (!r) return hata(std::move(r.error()));
    return json_degeri(*r);
  });

  k.govde("export_ddl_onizleme", [](Cagri& c) {
    return export_ddl_onizleme(c.u, c.al<std::string>("baglanti"), c.al<json>("ayarlar"));
  });
  k.govde("export_cakisma", [](Cagri& c) -> Sonuc<nlohmann::ordered_json> {
    auto r = export_cakisma(c.u, c.al<std::string>("baglanti"), c.al<json>("ayarlar"));
    if (!r) return hata(std::move(r.error()));
    return json_degeri(*r);
  });
}

}  // namespace export_
