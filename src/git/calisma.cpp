#include "git/calisma.h"

#include <git2.h>

#include <nlohmann/json.hpp>

#include "git/hata.h"
#include "git/izlenen.h"
#include "git/tutucu.h"
#include "ortak/dosya_oku.h"
#include "ortak/utf8.h"

namespace fs = std::filesystem;

namespace git {

namespace {

constexpr unsigned DIZIN_BAYRAKLARI = GIT_STATUS_INDEX_NEW | GIT_STATUS_INDEX_MODIFIED | GIT_STATUS_INDEX_DELETED |
                                      GIT_STATUS_INDEX_RENAMED | GIT_STATUS_INDEX_TYPECHANGE;
constexpr unsigned CALISMA_BAYRAKLARI = GIT_STATUS_WT_NEW | GIT_STATUS_WT_MODIFIED | GIT_STATUS_WT_DELETED |
                                        GIT_STATUS_WT_TYPECHANGE | GIT_STATUS_WT_RENAMED;

Sonuc<Depo> depo_ac(const fs::path& klasor) {
  kutuphane_hazirla();
  git_repository* r = nullptr;
  if (int e = git_repository_open(&r, klasor.c_str()); e < 0) return hata(kutuphane_metni(e));
  return Depo(r);
}

// Every path checked before anything is touched; the entry itself may be a link (it is never followed).
Sonuc<void> yollari_denetle(const fs::path& klasor, const std::vector<std::string>& yollar) {
  for (const auto& y : yollar)
    if (auto r = proje_ici_yol(klasor, y, true); !r) return hata(r.error());
  return {};
}

// The working entry decides: something on disk (a link counts as itself) is added, nothing stages the deletion.
Sonuc<void> dizine_al(git_index* dizin, const fs::path& klasor, const std::vector<std::string>& yollar) {
  for (const auto& y : yollar) {
    std::error_code ec;
    const bool var = fs::exists(fs::symlink_status(klasor / y, ec));
    int e = var ? git_index_add_bypath(dizin, y.c_str()) : git_index_remove_bypath(dizin, y.c_str());
    if (e < 0) return hata(kutuphane_metni(e));
  }
  return {};
}

Sonuc<Dizin> dizin_ac(git_repository* r) {
  git_index* i = nullptr;
  if (int e = git_repository_index(&i, r); e < 0) return hata(kutuphane_metni(e));
  return Dizin(i);
}

// HEAD peeled to a commit; nothing on an unborn branch or without HEAD.
Nesne head_commit(git_repository* r) {
  git_object* o = nullptr;
  if (git_revparse_single(&o, r, "HEAD^{commit}") != 0) return nullptr;
  return Nesne(o);
}

}  // namespace

nlohmann::ordered_json durum_json(const std::vector<DurumDosya>& v) {
  auto a = nlohmann::ordered_json::array();
  for (const auto& d : v) a.push_back({{"yol", d.yol}, {"durum", d.durum}, {"staged", d.staged}});
  return a;
}

nlohmann::ordered_json diff_json(const DosyaDiff& d) { return {{"eski", d.eski}, {"yeni", d.yeni}}; }

Sonuc<std::vector<DurumDosya>> durum_oku(const fs::path& klasor) {
  auto depo = depo_ac(klasor);
  if (!depo) return hata(depo.error());
  return durum_oku(depo->get());
}

Sonuc<std::vector<DurumDosya>> durum_oku(git_repository* r) {
  git_status_options o = GIT_STATUS_OPTIONS_INIT;
  o.show = GIT_STATUS_SHOW_INDEX_AND_WORKDIR;
  o.flags = GIT_STATUS_OPT_INCLUDE_UNTRACKED | GIT_STATUS_OPT_RECURSE_UNTRACKED_DIRS;
  git_status_list* l = nullptr;
  if (int e = git_status_list_new(&l, r, &o); e < 0) return hata(kutuphane_metni(e));
  DurumListesi liste(l);
  std::vector<DurumDosya> v;
  const std::size_t n = git_status_list_entrycount(l);
  v.reserve(n);
  for (std::size_t i = 0; i < n; ++i) {
    const git_status_entry* e = git_status_byindex(l, i);
    const char* p = durum_yolu(e);
    if (!p || !utf8::gecerli(p)) continue;
    std::string yol(p);
    const unsigned s = e->status;
    DurumDosya f;
    f.yol = std::move(yol);
    if (s & (GIT_STATUS_INDEX_DELETED | GIT_STATUS_WT_DELETED))
      f.durum = "silindi";
    else if (s & (GIT_STATUS_INDEX_NEW | GIT_STATUS_WT_NEW))
      f.durum = "yeni";
    else
      f.durum = "degisti";
    f.staged = (s & DIZIN_BAYRAKLARI) && !(s & CALISMA_BAYRAKLARI);
    v.push_back(std::move(f));
  }
  return v;
}

Sonuc<void> stage_dosyalar(const fs::path& klasor, const std::vector<std::string>& yollar) {
  if (auto r = yollari_denetle(klasor, yollar); !r) return r;
  auto depo = depo_ac(klasor);
  if (!depo) return hata(depo.error());
  auto dizin = dizin_ac(depo->get());
  if (!dizin) return hata(dizin.error());
  if (auto r = dizine_al(dizin->get(), klasor, yollar); !r) return r;
  if (int e = git_index_write(dizin->get()); e < 0) return hata(siniflanmis(e));
  return {};
}

Sonuc<void> unstage_dosyalar(const fs::path& klasor, const std::vector<std::string>& yollar) {
  if (auto r = yollari_denetle(klasor, yollar); !r) return r;
  auto depo = depo_ac(klasor);
  if (!depo) return hata(depo.error());
  if (Nesne head = head_commit(depo->get())) {
    std::vector<char*> p;
    for (const auto& y : yollar) p.push_back(const_cast<char*>(y.c_str()));
    git_strarray dizi{p.data(), p.size()};
    if (int e = git_reset_default(depo->get(), head.get(), &dizi); e < 0) return hata(kutuphane_metni(e));
    return {};
  }
  auto dizin = dizin_ac(depo->get());
  if (!dizin) return hata(dizin.error());
  for (const auto& y : yollar)
    if (int e = git_index_remove_bypath(dizin->get(), y.c_str()); e < 0) return hata(kutuphane_metni(e));
  if (int e = git_index_write(dizin->get()); e < 0) return hata(kutuphane_metni(e));
  return {};
}

Sonuc<std::string> commit_dosyalar(const fs::path& klasor, const std::vector<std::string>& yollar,
                                   std::string_view mesaj) {
  if (auto r = yollari_denetle(klasor, yollar); !r) return hata(r.error());
  auto depo = depo_ac(klasor);
  if (!depo) return hata(depo.error());
  git_repository* r = depo->get();
  auto dizin = dizin_ac(r);
  if (!dizin) return hata(dizin.error());
  if (auto s = dizine_al(dizin->get(), klasor, yollar); !s) return hata(s.error());
  if (int e = git_index_write(dizin->get()); e < 0) return hata(siniflanmis(e));

  git_oid agac_id;
  if (int e = git_index_write_tree(&agac_id, dizin->get()); e < 0) return hata(kutuphane_metni(e));
  git_tree* t = nullptr;
  if (int e = git_tree_lookup(&t, r, &agac_id); e < 0) return hata(kutuphane_metni(e));
  Agac agac(t);

  git_signature* s = nullptr;
  if (git_signature_default(&s, r) < 0) return hata(std::string(KIMLIK_YOK_METNI));
  Imza imza(s);

  Nesne head = head_commit(r);
  const git_commit* ebeveyn[1] = {reinterpret_cast<const git_commit*>(head.get())};
  git_oid id;
  const std::string m(mesaj);
  if (int e = git_commit_create(&id, r, "HEAD", s, s, nullptr, m.c_str(), t, head ? 1 : 0, ebeveyn); e < 0)
    return hata(kutuphane_metni(e));
  char hex[GIT_OID_HEXSZ + 1];
  git_oid_tostr(hex, sizeof hex, &id);
  return std::string(hex);
}

Sonuc<void> dosya_geri_al(const fs::path& klasor, std::string_view yol) {
  auto yer = proje_ici_yol(klasor, yol, true);
  if (!yer) return hata(yer.error());
  auto depo = depo_ac(klasor);
  if (!depo) return hata(depo.error());
  git_repository* r = depo->get();
  bool headde = false;
  {
    git_object* o = nullptr;
    if (git_revparse_single(&o, r, "HEAD^{tree}") == 0) {
      Nesne agac(o);
      git_tree_entry* e = nullptr;
      if (git_tree_entry_bypath(&e, reinterpret_cast<git_tree*>(o), std::string(yol).c_str()) == 0) {
        git_tree_entry_free(e);
        headde = true;
      }
    }
  }
  if (headde) {
    std::string y(yol);
    char* p[1] = {y.data()};
    git_checkout_options o = GIT_CHECKOUT_OPTIONS_INIT;
    // The path is a name, not a pattern: "a*.sql" must not throw away the changes of other files.
    o.checkout_strategy = GIT_CHECKOUT_FORCE | GIT_CHECKOUT_DISABLE_PATHSPEC_MATCH;
    o.paths = {p, 1};
    if (int e = git_checkout_head(r, &o); e < 0) return hata(kutuphane_metni(e));
    return {};
  }
  std::error_code ec;
  if (!fs::exists(fs::symlink_status(*yer, ec))) return {};
  if (!fs::remove(*yer, ec) && ec) return hata(dosya_oku::sistem_hatasi(ec.value()));
  return {};
}

Sonuc<DosyaDiff> diff_oku(const fs::path& klasor, std::string_view yol) {
  auto yer = proje_ici_yol(klasor, yol);
  if (!yer) return hata(yer.error());
  auto depo = depo_ac(klasor);
  if (!depo) return hata(depo.error());
  DosyaDiff d;
  if (auto b = head_blob_baytlari(depo->get(), yol)) d.eski = utf8::onar(*b);
  if (auto b = dosya_oku::baytlari_oku(*yer); b && utf8::gecerli(*b)) d.yeni = std::move(*b);
  return d;
}

}  // namespace git
