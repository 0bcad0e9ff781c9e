#include "git/calisma.h"

#include <dirent.h>
#include <git2.h>

#include <algorithm>
#include <cstring>
#include <future>
#include <map>
#include <memory>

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

namespace {

DurumDosya durum_dosyasi(std::string yol, unsigned s) {
  DurumDosya f;
  f.yol = std::move(yol);
  if (s & (GIT_STATUS_INDEX_DELETED | GIT_STATUS_WT_DELETED))
    f.durum = "silindi";
  else if (s & (GIT_STATUS_INDEX_NEW | GIT_STATUS_WT_NEW))
    f.durum = "yeni";
  else
    f.durum = "degisti";
  f.staged = (s & DIZIN_BAYRAKLARI) && !(s & CALISMA_BAYRAKLARI);
  return f;
}

using DurumBayraklari = std::vector<std::pair<std::string, unsigned>>;  // path → the library's status flags

// One status call: `yollar` empty for the whole tree, else exact paths and folders (everything under them).
Sonuc<DurumBayraklari> durum_bayraklari(git_repository* r, git_status_show_t goster,
                                        const std::vector<std::string>& yollar) {
  git_status_options o = GIT_STATUS_OPTIONS_INIT;
  o.show = goster;
  o.flags = GIT_STATUS_OPT_INCLUDE_UNTRACKED | GIT_STATUS_OPT_RECURSE_UNTRACKED_DIRS;
  std::vector<char*> p;
  if (!yollar.empty()) {
    o.flags |= GIT_STATUS_OPT_DISABLE_PATHSPEC_MATCH;
    for (const auto& y : yollar) p.push_back(const_cast<char*>(y.c_str()));
    o.pathspec = {p.data(), p.size()};
  }
  git_status_list* l = nullptr;
  if (int e = git_status_list_new(&l, r, &o); e < 0) return hata(kutuphane_metni(e));
  DurumListesi liste(l);
  DurumBayraklari v;
  const std::size_t n = git_status_list_entrycount(l);
  v.reserve(n);
  for (std::size_t i = 0; i < n; ++i) {
    const git_status_entry* e = git_status_byindex(l, i);
    const char* yol = durum_yolu(e);
    if (!yol || !utf8::gecerli(yol)) continue;
    v.emplace_back(yol, e->status);
  }
  return v;
}

// A piece of the working tree for one status call: a file or a folder with everything under it.
struct Parca {
  std::string yol;
  std::size_t agirlik;  // index entries under it, at least 1
  bool klasor;          // the index holds entries under it
  std::size_t ilk = 0;  // where its index entries start, for a folder
  bool yaprak = false;  // a folder whose index entries are all its own files: not split (a status call given
                        // many single files is slower than the walk of their folder)
};

constexpr std::size_t PARCALI_ESIK = 2000;  // below this many index entries one call is quicker
constexpr std::size_t AYIRMA_SINIRI = 64;   // folders split at most to balance the parts

// The index entries under `on` ("a/b/") from `ilk` on: the end of their range in the sorted index.
std::size_t aralik_sonu(git_index* dizin, const std::string& on, std::size_t ilk, std::size_t son) {
  while (ilk < son) {
    const std::size_t m = ilk + (son - ilk) / 2;
    if (std::strncmp(git_index_get_byindex(dizin, m)->path, on.c_str(), on.size()) == 0)
      ilk = m + 1;
    else
      son = m;
  }
  return ilk;
}

// The children of folder `on` ("" for the root, else "a/b/") whose index entries are `ilk`..`son`: what the
// index holds under it and, for a folder on disk, what the disk holds there (untracked names included).
std::vector<Parca> cocuklar(const std::string& kok, const std::string& on, git_index* dizin, std::size_t ilk,
                            std::size_t son) {
  std::map<std::string, Parca, std::less<>> m;
  for (std::size_t i = ilk; i < son;) {
    const char* y = git_index_get_byindex(dizin, i)->path + on.size();
    const char* bolu = std::strchr(y, '/');
    if (!bolu) {
      m.try_emplace(std::string(y), Parca{on + y, 1, false});
      ++i;
      continue;
    }
    std::string ad(y, bolu);
    const std::size_t sonu = aralik_sonu(dizin, on + ad + "/", i, son);
    m.insert_or_assign(ad, Parca{on + ad, sonu - i, true, i});
    i = sonu;
  }
  if (DIR* d = ::opendir((kok + on).c_str())) {
    while (dirent* e = ::readdir(d)) {
      std::string_view ad = e->d_name;
      if (ad == "." || ad == ".." || ad == ".git") continue;
      m.try_emplace(std::string(ad), Parca{on + std::string(ad), 1, false});
    }
    ::closedir(d);
  }
  std::vector<Parca> v;
  v.reserve(m.size());
  for (auto& [ad, p] : m) v.push_back(std::move(p));
  return v;
}

// Whether an index entry of `ilk`..`son` lies deeper than `on`.
bool alt_klasoru_var(git_index* dizin, const std::string& on, std::size_t ilk, std::size_t son) {
  for (std::size_t i = ilk; i < son; ++i)
    if (std::strchr(git_index_get_byindex(dizin, i)->path + on.size(), '/')) return true;
  return false;
}

}  // namespace

Sonuc<std::vector<DurumDosya>> durum_oku(git_repository* r) {
  auto b = durum_bayraklari(r, GIT_STATUS_SHOW_INDEX_AND_WORKDIR, {});
  if (!b) return hata(b.error());
  std::vector<DurumDosya> v;
  v.reserve(b->size());
  for (auto& [yol, s] : *b) v.push_back(durum_dosyasi(std::move(yol), s));
  return v;
}

Sonuc<std::vector<DurumDosya>> durum_oku_parcali(const std::vector<git_repository*>& depolar) {
  if (depolar.empty()) return hata(std::string("depo yok"));
  git_repository* r = depolar[0];
  auto tek = [&]() -> Sonuc<std::vector<DurumDosya>> {
    auto v = durum_oku(r);
    if (!v) return v;
    std::sort(v->begin(), v->end(), [](const DurumDosya& a, const DurumDosya& b) { return a.yol < b.yol; });
    return v;
  };
  const char* kok_c = git_repository_workdir(r);
  if (depolar.size() < 3 || !kok_c) return tek();
  auto dizin_s = dizin_ac(r);
  if (!dizin_s) return hata(dizin_s.error());
  git_index* dizin = dizin_s->get();
  // What the status itself would do first: the index as the disk has it now.
  if (int e = git_index_read(dizin, 0); e < 0) return hata(kutuphane_metni(e));
  if ((git_index_caps(dizin) & GIT_INDEX_CAPABILITY_IGNORE_CASE) || git_index_entrycount(dizin) < PARCALI_ESIK)
    return tek();

  // The root's children; the heaviest folder is replaced by its own until each is at most a share of a part.
  const std::string kok(kok_c);
  const std::size_t n = git_index_entrycount(dizin);
  const std::size_t is_sayisi = depolar.size() - 1;
  std::vector<Parca> parcalar = cocuklar(kok, "", dizin, 0, n);
  for (std::size_t k = 0; k < AYIRMA_SINIRI; ++k) {
    auto en = parcalar.end();
    for (auto it = parcalar.begin(); it != parcalar.end(); ++it)
      if (it->klasor && !it->yaprak && (en == parcalar.end() || it->agirlik > en->agirlik)) en = it;
    if (en == parcalar.end() || en->agirlik * 2 * is_sayisi <= n) break;
    const std::string on = en->yol + "/";
    const std::size_t ilk = en->ilk, son = en->ilk + en->agirlik;
    if (!alt_klasoru_var(dizin, on, ilk, son)) {
      en->yaprak = true;
      continue;
    }
    auto alt = cocuklar(kok, on, dizin, ilk, son);
    parcalar.erase(en);
    for (auto& a : alt) parcalar.push_back(std::move(a));
  }
  // The heaviest first, each to the lightest part.
  std::sort(parcalar.begin(), parcalar.end(), [](const Parca& a, const Parca& b) { return a.agirlik > b.agirlik; });
  std::vector<std::vector<std::string>> gruplar(is_sayisi);
  std::vector<std::size_t> yuk(is_sayisi, 0);
  for (auto& p : parcalar) {
    const std::size_t i = static_cast<std::size_t>(std::min_element(yuk.begin(), yuk.end()) - yuk.begin());
    yuk[i] += p.agirlik;
    gruplar[i].push_back(std::move(p.yol));
  }
  dizin_s->reset();

  std::vector<std::future<Sonuc<DurumBayraklari>>> isler;
  for (std::size_t i = 0; i < is_sayisi; ++i)
    if (!gruplar[i].empty())
      isler.push_back(std::async(std::launch::async, [&, i] {
        return durum_bayraklari(depolar[i + 1], GIT_STATUS_SHOW_WORKDIR_ONLY, gruplar[i]);
      }));
  auto bas = durum_bayraklari(r, GIT_STATUS_SHOW_INDEX_ONLY, {});
  std::map<std::string, unsigned, std::less<>> birlesik;
  std::optional<std::string> ilk_hata;
  if (bas)
    for (auto& [yol, s] : *bas) birlesik[std::move(yol)] |= s;
  else
    ilk_hata = bas.error();
  for (auto& f : isler) {
    auto b = f.get();
    if (!b) {
      if (!ilk_hata) ilk_hata = b.error();
      continue;
    }
    for (auto& [yol, s] : *b) birlesik[std::move(yol)] |= s;
  }
  if (ilk_hata) return hata(*ilk_hata);
  std::vector<DurumDosya> v;
  v.reserve(birlesik.size());
  for (auto& [yol, s] : birlesik) v.push_back(durum_dosyasi(yol, s));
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
