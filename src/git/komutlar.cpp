// The command bodies of the project and tracked-object commands.
#include <nlohmann/json.hpp>

#include "git/git.h"
#include "git/izlenen.h"
#include "git/kayit.h"
#include "git/proje.h"
#include "indeks/indeks.h"
#include "komut/komut_yonlendirici.h"

namespace git {

namespace {

using json = nlohmann::json;
using ojson = nlohmann::ordered_json;

Sonuc<ojson> projeler(Sonuc<std::vector<GitProje>> r) {
  if (!r) return hata(r.error());
  return proje_listesi_json(*r);
}

Sonuc<ojson> izlenenler(Sonuc<std::vector<GitTrackedObject>> r) {
  if (!r) return hata(r.error());
  return tracked_listesi_json(*r);
}

}  // namespace

void komutlari_kaydet(komut::Kayit& k) {
  k.okuyucu<GitProje>("git::GitProje", [](const json& j) { return proje_oku(j); });
  k.govde("git_proje_listesi", [](komut::Cagri& c) { return projeler(oku_migrasyonlu(c.u)); });
  k.govde("git_proje_olustur", [](komut::Cagri& c) {
    return projeler(git_proje_olustur(c.u, c.al<GitProje>("proje"), c.secimli<bool>("klasorOnay").value_or(false)));
  });
  k.govde("git_proje_sil", [](komut::Cagri& c) { return projeler(git_proje_sil(c.u, c.al<std::string>("ad"))); });
  k.govde("git_klasor_ac", [](komut::Cagri& c) { return git_klasor_ac(c.u, c.al<std::string>("projeAd")); });

  k.govde("git_izlenen_ara", [](komut::Cagri& c) -> Sonuc<json> {
    auto b = c.secimli<std::string>("baglanti");
    auto r = git_izlenen_ara(c.u, c.durum<Indeks>(), b ? std::optional<std::string_view>(*b) : std::nullopt,
                             c.al<std::string>("aranan"), c.secimli<std::string>("tipFiltre"),
                             c.secimli<std::string>("ownerFiltre"));
    if (!r) return hata(r.error());
    json a = json::array();
    for (const auto& s : *r) a.push_back(agac::arama_json(s));
    return a;
  });
  k.govde("git_izlenen_ekle", [](komut::Cagri& c) {
    return izlenenler(git_izlenen_ekle(c.u, c.al<std::string>("projeAd"), c.al<std::string>("owner"),
                                       c.al<std::string>("tip"), c.al<std::string>("ad")));
  });
  k.govde("git_izlenen_kaldir", [](komut::Cagri& c) {
    return izlenenler(git_izlenen_kaldir(c.u, c.al<std::string>("projeAd"), c.al<std::string>("owner"),
                                         c.al<std::string>("tip"), c.al<std::string>("ad")));
  });
  k.govde("git_izlenen_listesi",
          [](komut::Cagri& c) { return izlenenler(git_izlenen_listesi(c.u, c.al<std::string>("projeAd"))); });
}

}  // namespace git
