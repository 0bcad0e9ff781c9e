// The command bodies of the project and tracked-object commands.
#include <nlohmann/json.hpp>

#include "git/calisma.h"
#include "git/dal.h"
#include "git/ddl_poll.h"
#include "git/git.h"
#include "git/durum_detay.h"
#include "git/git_dosyalar.h"
#include "git/izlenen.h"
#include "git/kayit.h"
#include "git/proje.h"
#include "git/senkron.h"
#include "git/uzak.h"
#include "indeks/indeks.h"
#include "indeks/senkron.h"
#include "komut/komut_yonlendirici.h"
#include "ortak/utf8.h"
#include "ortak/yol_denetimi.h"

namespace git {

namespace {

using json = nlohmann::json;
using ojson = nlohmann::ordered_json;

// Listing, creating and deleting projects all answer with the registry's project list, so the
// three share this conversion. An error passes through with its text unchanged, which matters
// because the front end reads prefixes in it.
Sonuc<ojson> projeler(Sonuc<std::vector<GitProje>> r) {
  if (!r) return hata(r.error());
  return proje_listesi_json(*r);
}

// The counterpart for tracked objects: adding, removing and listing all answer with the project's
// tracked list.
Sonuc<ojson> izlenenler(Sonuc<std::vector<GitTrackedObject>> r) {
  if (!r) return hata(r.error());
  return tracked_listesi_json(*r);
}

// A registered folder under the rule a new project meets (a registry written before it may hold any folder).
Sonuc<void> klasor_uygun(kabuk::Uygulama& u, const std::string& klasor) {
  // Only the verdict goes back. Whatever the check yields on success is dropped, so the callers go
  // on with the folder exactly as it is stored.
  if (auto k = yol_denetimi::klasor_denetle(u, klasor); !k) return hata(k.error());
  return {};
}

// The project's folder, then the work on it.
template <class F>
auto klasorde(komut::Cagri& c, F is) -> decltype(is(std::filesystem::path())) {
  // The helper takes the return type of the work, so bodies giving Sonuc<void>, Sonuc<std::string>
  // or Sonuc<ojson> can all use it and an early error converts to the same type. The work runs
  // before the helper returns, which is why the lambdas passed in may capture the call and local
  // variables by reference.
  auto p = proje_bul(c.u, c.al<std::string>("projeAd"));
  if (!p) return hata(p.error());
  // Checked on every call and before the work, so nothing is opened or changed in a folder that
  // the rule refuses.
  if (auto k = klasor_uygun(c.u, p->klasor_yolu); !k) return hata(k.error());
  return is(std::filesystem::path(p->klasor_yolu));
}

// The file browser's folder (registry read as it is), then the work on it.
template <class F>
auto dosyalarda(komut::Cagri& c, F is) -> decltype(is(std::filesystem::path())) {
  auto k = git_dosyalar::proje_klasoru(c.u, c.al<std::string>("projeAd"));
  if (!k) return hata(k.error());
  // Differs from klasorde in where the folder comes from; the folder rule applied before the work
  // is the same.
  if (auto d = klasor_uygun(c.u, k->native()); !d) return hata(d.error());
  return is(*k);
}

// The same for a command on one path of the folder: the path as resolved there never lies in the data folder.
template <class F>
auto yolda(komut::Cagri& c, std::string_view anahtar, bool son_kendisi, F is) -> decltype(is(std::filesystem::path())) {
  // `anahtar` names the argument that holds the path. The same `son_kendisi` goes to the resolving
  // and to the data folder check, since both must judge the same target; deleting and the source
  // of a rename pass true, while listing, reading, creating and the target of a rename pass false.
  // The resolved path serves the check alone: the work gets the folder and reads the argument
  // again.
  return dosyalarda(c, [&](const std::filesystem::path& k) -> decltype(is(k)) {
    auto p = git_dosyalar::guvenli_yol(k, c.al<std::string>(anahtar), son_kendisi);
    if (p) {
      if (auto d = yol_denetimi::veri_disinda(c.u, *p, son_kendisi); !d) return hata(d.error());
    }
    // The work itself reports a refused path in its own words.
    return is(k);
  });
}

// A picked path, or null when the dialog was cancelled.
Sonuc<json> secilen(Sonuc<std::optional<std::string>> r) {
  if (!r) return hata(r.error());
  // The first dereference opens the result, the second the optional inside it. A cancelled dialog
  // is therefore a success carrying null, and the front end can tell it from a failure.
  return *r ? json(**r) : json(nullptr);
}

// The project with its remote, then the network work on it.
template <class F>
auto uzakta(komut::Cagri& c, F is) -> decltype(is(std::declval<const GitProje&>())) {
  auto p = proje_bul(c.u, c.al<std::string>("projeAd"));
  if (!p) return hata(p.error());
  // The work passed in dereferences `remote_url` without a test of its own, so this check has to
  // come first. It also means a project without a remote gets that message before its folder is
  // looked at.
  if (!uzak_var(*p)) return hata(std::string(REMOTE_YOK_METNI));
  if (auto k = klasor_uygun(c.u, p->klasor_yolu); !k) return hata(k.error());
  return is(*p);
}

template <class T>
Sonuc<ojson> json_ile(const Sonuc<T>& r) {
  // Serves file browser calls whose results have a json_yap conversion; an error skips the
  // conversion and keeps its text.
  if (!r) return hata(r.error());
  return git_dosyalar::json_yap(*r);
}

}  // namespace

// Ties each command name to a body that reads its arguments from the call, runs the work and gives
// the result back as JSON or a plain value. The registered lambdas capture nothing: application,
// shared state and arguments all come through the call, so no body depends on this function's
// locals after it returns.
void komutlari_kaydet(komut::Kayit& k) {
  // Compiles and one-object refreshes below hand their objects to the mirror through this.
  senkron::git_kontrol_isi_ayarla(&compile_sonrasi_kontrol_et);
  // Teaches the argument reader to build a GitProje with proje_oku; git_proje_olustur below asks
  // for its `proje` argument in that type.
  k.okuyucu<GitProje>("git::GitProje", [](const json& j) { return proje_oku(j); });
  k.govde("git_proje_listesi", [](komut::Cagri& c) { return projeler(oku_migrasyonlu(c.u)); });
  k.govde("git_proje_olustur", [](komut::Cagri& c) {
    // A missing `klasorOnay` counts as no. The first attempt on a folder without a repository then
    // fails with the text that makes the front end ask the user, and the repeat with true creates
    // what is needed.
    return projeler(git_proje_olustur(c.u, c.al<GitProje>("proje"), c.secimli<bool>("klasorOnay").value_or(false)));
  });
  k.govde("git_proje_sil", [](komut::Cagri& c) { return projeler(git_proje_sil(c.u, c.al<std::string>("ad"))); });
  k.govde("git_klasor_ac", [](komut::Cagri& c) { return git_klasor_ac(c.u, c.al<std::string>("projeAd")); });

  k.govde("git_izlenen_ara", [](komut::Cagri& c) -> Sonuc<json> {
    auto b = c.secimli<std::string>("baglanti");
    // The view points into `b`, so `b` has to stay a named local until the search returns. An
    // absent connection stays absent instead of turning into an empty name.
    auto r = git_izlenen_ara(c.u, c.durum<Indeks>(), b ? std::optional<std::string_view>(*b) : std::nullopt,
                             c.al<std::string>("aranan"), c.secimli<std::string>("tipFiltre"),
                             c.secimli<std::string>("ownerFiltre"));
    if (!r) return hata(r.error());
    // Started as an array, so a search without hits answers [] and not null.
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
  k.govde("git_durum_detay", [](komut::Cagri& c) -> Sonuc<ojson> {
    auto r = git_durum_detay_ic(c.u, c.al<std::string>("projeAd"));
    if (!r) return hata(r.error());
    return durum_detay_json(*r);
  });
  k.govde("git_proje_senkronla", [](komut::Cagri& c) -> Sonuc<ojson> {
    auto r = git_proje_senkronla(c.u, c.al<std::string>("projeAd"));
    if (!r) return hata(r.error());
    // The nested braces make an object, not an array: three files written give {"yazilan": 3}.
    return ojson{{"yazilan", *r}};
  });
  k.govde("git_izlenen_senkronla_tek", [](komut::Cagri& c) -> Sonuc<ojson> {
    auto r = git_izlenen_senkronla_tek(c.u, c.al<std::string>("projeAd"), c.al<std::string>("owner"),
                                       c.al<std::string>("tip"), c.al<std::string>("ad"));
    if (!r) return hata(r.error());
    // Answers with the one updated record, unlike adding and removing, which send the whole list.
    return tracked_json(*r);
  });

  // ---- working tree ----
  k.govde("git_durum", [](komut::Cagri& c) {
    return klasorde(c, [](const std::filesystem::path& k) -> Sonuc<ojson> {
      auto r = durum_oku(k);
      if (!r) return hata(r.error());
      return durum_json(*r);
    });
  });
  k.govde("git_stage", [](komut::Cagri& c) {
    // Read before the project is looked up, so a missing or malformed list stops the command
    // before any repository work.
    auto yollar = c.al<std::vector<std::string>>("yollar");
    return klasorde(c, [&](const std::filesystem::path& k) { return stage_dosyalar(k, yollar); });
  });
  k.govde("git_unstage", [](komut::Cagri& c) {
    auto yollar = c.al<std::vector<std::string>>("yollar");
    return klasorde(c, [&](const std::filesystem::path& k) { return unstage_dosyalar(k, yollar); });
  });
  k.govde("git_commit", [](komut::Cagri& c) -> Sonuc<std::string> {
    auto yollar = c.al<std::vector<std::string>>("dosyaListesi");
    // An empty selection ends here, before the project lookup, and never reaches commit_dosyalar.
    if (yollar.empty()) return hata(std::string(COMMIT_BOS_METNI));
    const auto ad = c.al<std::string>("projeAd");
    auto id = klasorde(c, [&](const std::filesystem::path& k) { return commit_dosyalar(k, yollar, c.al<std::string>("mesaj")); });
    // A failed commit leaves before the registry is touched, so the stored hashes of the listed
    // files move on only once a commit exists.
    if (!id) return id;
    // The commit stands whatever becomes of the registry's record of it.
    (void)proje_yamala(c.u, ad, [&](GitProje& p) { tracked_git_hashlerini_commit_sonrasi_guncelle(p, yollar); });
    return id;
  });
  k.govde("git_diff", [](komut::Cagri& c) {
    return klasorde(c, [&](const std::filesystem::path& k) -> Sonuc<ojson> {
      auto r = diff_oku(k, c.al<std::string>("dosyaYolu"));
      if (!r) return hata(r.error());
      return diff_json(*r);
    });
  });
  k.govde("git_dosya_geri_al", [](komut::Cagri& c) {
    return klasorde(c, [&](const std::filesystem::path& k) { return dosya_geri_al(k, c.al<std::string>("dosyaYolu")); });
  });

  // ---- remote, branches, identity ----
  k.govde("git_durum_ozet", [](komut::Cagri& c) -> Sonuc<ojson> {
    auto p = proje_bul(c.u, c.al<std::string>("projeAd"));
    if (!p) return hata(p.error());
    // The summary has no error branch of its own: the command fails only when the project lookup
    // does.
    return ozet_json(durum_ozet_hesapla(*p));
  });
  k.govde("git_dal_bilgisi", [](komut::Cagri& c) {
    return klasorde(c, [](const std::filesystem::path& k) -> Sonuc<ojson> {
      auto d = dal_bilgisi(k);
      if (!d) return hata(d.error());
      return dal_json(*d);
    });
  });
  k.govde("git_dal_bilgisi_yenile", [](komut::Cagri& c) -> Sonuc<ojson> {
    auto p = proje_bul(c.u, c.al<std::string>("projeAd"));
    if (!p) return hata(p.error());
    // A failed fetch is kept aside instead of returned, so that without a network the user still
    // gets the local branches, with the reason beside them. A project without a remote skips the
    // fetch and leaves this empty.
    std::optional<std::string> fetch_hata;
    if (uzak_var(*p))
      if (auto f = fetch_tum_dallar(p->klasor_yolu, *p->remote_url, p->auth, p->ad); !f) fetch_hata = f.error();
    // Read after the fetch, so the remote branches it updated are already part of the answer.
    auto d = dal_bilgisi(p->klasor_yolu);
    if (!d) return hata(d.error());
    d->fetch_hata = std::move(fetch_hata);
    return dal_json(*d);
  });
  k.govde("git_pull", [](komut::Cagri& c) {
    return uzakta(c, [](const GitProje& p) -> Sonuc<ojson> {
      auto r = pull_ff(p.klasor_yolu, *p.remote_url, p.auth, p.ad);
      if (!r) return hata(r.error());
      return pull_json(*r);
    });
  });
  k.govde("git_push", [](komut::Cagri& c) {
    return uzakta(c, [](const GitProje& p) { return push_dene(p.klasor_yolu, *p.remote_url, p.auth, p.ad); });
  });
  k.govde("git_baglanti_testi", [](komut::Cagri& c) {
    return uzakta(c, [](const GitProje& p) { return uzak_baglanti_testi(*p.remote_url, p.auth, p.ad); });
  });
  k.govde("git_dal_olustur", [](komut::Cagri& c) -> Sonuc<void> {
    // Repaired and trimmed before the test, so a name made of blanks counts as empty and is
    // refused before the project lookup, while " yeni " creates the branch "yeni".
    const std::string dal(utf8::bosluk_kirp(utf8::onar(c.al<std::string>("dal"))));
    if (dal.empty()) return hata("dal adı boş olamaz");
    return klasorde(c, [&](const std::filesystem::path& k) { return dal_olustur(k, dal); });
  });
  k.govde("git_dal_degistir", [](komut::Cagri& c) {
    return klasorde(c, [&](const std::filesystem::path& k) { return dal_degistir(k, c.al<std::string>("dal")); });
  });
  k.govde("git_dal_uzaktan_getir", [](komut::Cagri& c) {
    return klasorde(c, [&](const std::filesystem::path& k) {
      return dal_uzak_dali_getir_ve_gec(k, c.al<std::string>("dal"));
    });
  });
  k.govde("git_kimlik_ayarla", [](komut::Cagri& c) {
    return klasorde(c, [&](const std::filesystem::path& k) {
      // Here `ad` is the user name for commits, not the project, which klasorde takes from
      // `projeAd`.
      return kimlik_ayarla(k, c.al<std::string>("ad"), c.al<std::string>("eposta"));
    });
  });
  k.govde("git_auth_sifre_kaydet", [](komut::Cagri& c) {
    // Works from the project's name alone, without a registry lookup, so a secret can be stored
    // before the project itself is saved.
    return git_auth_sifre_kaydet(c.al<std::string>("projeAd"), c.al<std::string>("sifre"));
  });
  k.govde("git_anahtar_sec", [](komut::Cagri& c) { return secilen(git_anahtar_sec(c.u)); });
  k.govde("git_klasor_sec", [](komut::Cagri& c) { return secilen(git_klasor_sec(c.u)); });
  k.govde("git_form_denetle", [](komut::Cagri& c) {
    auto d = git_form_denetle(c.secimli<std::string>("projeAd"), c.secimli<std::string>("ozelAnahtarYolu"));
    // `anahtar_var` has three states: null when no key path was given or it was blank, else true
    // or false for the file. `sir_var` tells only that a secret is stored; the secret itself is
    // not sent.
    return ojson{{"anahtar_var", d.anahtar_var ? ojson(*d.anahtar_var) : ojson(nullptr)}, {"sir_var", d.sir_var}};
  });

  // ---- file browser ----
  namespace gd = git_dosyalar;
  using Yol = std::filesystem::path;
  k.govde("git_klasor_listele", [](komut::Cagri& c) {
    return yolda(c, "yol", false,
                 [&](const Yol& k) { return json_ile(gd::klasor_listele(k, c.al<std::string>("yol"))); });
  });
  k.govde("git_tum_dosyalar", [](komut::Cagri& c) {
    return dosyalarda(c, [](const Yol& k) -> Sonuc<json> { return gd::tum_dosyalar(k); });
  });
  k.govde("git_dosya_durumlari",
          [](komut::Cagri& c) { return dosyalarda(c, [](const Yol& k) { return json_ile(gd::dosya_durumlari(k)); }); });
  k.govde("git_dosya_oku", [](komut::Cagri& c) {
    return yolda(c, "yol", false, [&](const Yol& k) { return gd::oku(k, c.al<std::string>("yol")); });
  });
  k.govde("git_dosya_olustur", [](komut::Cagri& c) {
    return yolda(c, "yol", false,
                 [&](const Yol& k) { return gd::olustur(k, c.al<std::string>("yol"), c.al<bool>("klasor")); });
  });
  k.govde("git_dosya_yeniden_adlandir", [](komut::Cagri& c) {
    // Both paths must pass before anything is renamed: the outer call checks the old one, the
    // inner one the new. The outer folder is ignored because the inner call looks up the same
    // project's folder again and hands it to the work.
    return yolda(c, "eski", true, [&](const Yol&) {
      return yolda(c, "yeni", false, [&](const Yol& k) {
        return gd::yeniden_adlandir(k, c.al<std::string>("eski"), c.al<std::string>("yeni"));
      });
    });
  });
  k.govde("git_dosya_sil", [](komut::Cagri& c) {
    // Passes true like the source of a rename, since the entry named by the path is what goes
    // away.
    return yolda(c, "yol", true, [&](const Yol& k) { return gd::sil(k, c.al<std::string>("yol")); });
  });
  k.govde("git_dosya_goster", [](komut::Cagri& c) {
    return dosyalarda(c, [&](const Yol& k) { return gd::yonetici_goster(c.u, k, c.al<std::string>("yol")); });
  });
  k.govde("git_dosya_gecmisi", [](komut::Cagri& c) {
    return dosyalarda(c, [&](const Yol& k) { return json_ile(gd::gecmis(k, c.al<std::string>("yol"))); });
  });
}

}  // namespace git
