/*
 * Turns project-relative paths into checked disk paths and carries out the file browser's work on
 * them. A caller's path goes through cozumle, which tidies the text, lets the project path check
 * judge it, and returns the disk path together with the tidied relative one. Listings, file
 * changes and history use that pair, while the status list and the full file walk take only the
 * folder. No state is kept between calls, and operations that can fail return an error text.
 */
#include "git/git_dosyalar.h"

#include <dirent.h>
#include <fcntl.h>
#include <git2.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include <nlohmann/json.hpp>

#include "git/hata.h"
#include "git/izlenen.h"
#include "git/kayit.h"
#include "git/tutucu.h"
#include "kabuk/kabuk.h"
#include "ortak/dil.h"
#include "ortak/dosya_oku.h"
#include "ortak/utf8.h"
#include "worksheet/dosya.h"

namespace fs = std::filesystem;

namespace git_dosyalar {

namespace {

using ojson = nlohmann::ordered_json;

// The path in its plain form ("a//b/./c/" → "a/b/c"); nothing when a "." leads it. The names themselves are
// judged by the project path check.
std::optional<std::string> sade(std::string_view yol) {
  // Empty parts are skipped before the "." test, so "/./a" is refused just like "./a": no real
  // part has been seen yet. Empty text and "/" both give an empty result, which stands for the
  // folder itself. A ".." is passed on unchanged for the project path check to judge.
  std::string r;
  bool ilk = true;
  for (std::size_t bas = 0; bas <= yol.size();) {
    std::size_t son = yol.find('/', bas);
    if (son == std::string_view::npos) son = yol.size();
    std::string_view p = yol.substr(bas, son - bas);
    bas = son + 1;
    if (p.empty()) continue;
    if (p == ".") {
      if (ilk) return std::nullopt;
      continue;
    }
    if (!ilk) r += '/';
    r.append(p);
    ilk = false;
  }
  return r;
}

// An empty second value means the folder itself; callers that need a named item below it test for
// that. The error text quotes the path as the caller wrote it, not the tidied form.
Sonuc<std::pair<fs::path, std::string>> cozumle(const fs::path& klasor, std::string_view yol, bool son_kendisi) {
  auto s = sade(yol);
  if (!s) return hata(git::gecersiz_yol_metni(yol));
  if (s->empty()) return std::pair{klasor, std::string()};
  auto p = git::proje_ici_yol(klasor, *s, son_kendisi);
  if (!p) return hata(git::gecersiz_yol_metni(yol));
  return std::pair{std::move(*p), std::move(*s)};
}

std::string zaten_var(std::string_view yol) { return dil::tp("gitdosya.zaten-var", {utf8::onar(yol)}); }

std::string sistem(int no) { return dosya_oku::sistem_hatasi(no); }

// Stable sort by the lower-cased key; the keys are made once.
template <class T, class Anahtar>
void kucuk_harfle_sirala(std::vector<T>& v, Anahtar anahtar) {
  // Each key is paired with its element's index, so only the pairs are moved while sorting. For
  // "B" and "a" with lower-casing keys, the pairs ("b",0) and ("a",1) sort to indexes 1, 0 and the
  // result is "a", "B". Each index occurs once, so moving its element out is sound.
  std::vector<std::pair<std::string, std::size_t>> k;
  k.reserve(v.size());
  for (std::size_t i = 0; i < v.size(); ++i) k.emplace_back(anahtar(v[i]), i);
  // Only the keys are compared, so names that differ just in case tie and keep the order they
  // arrived in.
  std::stable_sort(k.begin(), k.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<T> r;
  r.reserve(v.size());
  for (auto& [_, i] : k) r.push_back(std::move(v[i]));
  v = std::move(r);
}

// The entry's own type (a link is a link); DT_UNKNOWN asks lstat.
unsigned char tur(const std::string& yol, const dirent* d) {
  // Some file systems do not fill in the type, and only then is the extra lstat paid for. If lstat
  // fails too, the type stays unknown: klasor_listele then shows the entry as a non-folder and
  // tum_dosyalar skips it.
  if (d->d_type != DT_UNKNOWN) return d->d_type;
  struct stat st{};
  if (::lstat(yol.c_str(), &st) != 0) return DT_UNKNOWN;
  if (S_ISDIR(st.st_mode)) return DT_DIR;
  if (S_ISREG(st.st_mode)) return DT_REG;
  if (S_ISLNK(st.st_mode)) return DT_LNK;
  return DT_UNKNOWN;
}

// Closes the directory on every way out of the reading loops. `d` is null when opendir failed, so
// callers test it before reading.
struct KlasorOkuyucu {
  DIR* d;
  explicit KlasorOkuyucu(const std::string& yol) : d(::opendir(yol.c_str())) {}
  ~KlasorOkuyucu() {
    if (d) ::closedir(d);
  }
};

// The object id at the path in a tree, or nothing.
std::optional<git_oid> girdi_id(git_tree* agac, const std::string& yol) {
  if (!agac) return std::nullopt;
  git_tree_entry* e = nullptr;
  if (git_tree_entry_bypath(&e, agac, yol.c_str()) != 0) return std::nullopt;
  // The id is copied because the pointer refers to memory owned by the entry, which is freed on
  // the next line.
  git_oid id = *git_tree_entry_id(e);
  git_tree_entry_free(e);
  return id;
}

// Commit texts may be in any encoding, and nlohmann's default dump throws on invalid UTF-8, so
// such text becomes empty here.
std::string gecerli_ya_da_bos(const char* s) {
  if (!s || !utf8::gecerli(s)) return {};
  return s;
}

}  // namespace

ojson json_yap(const std::vector<KlasorGirdisi>& v) {
  auto a = ojson::array();
  for (const auto& g : v) a.push_back({{"ad", g.ad}, {"yol", g.yol}, {"klasor", g.klasor}});
  return a;
}

ojson json_yap(const std::vector<DosyaDurumu>& v) {
  auto a = ojson::array();
  for (const auto& d : v) a.push_back({{"yol", d.yol}, {"durum", d.durum}});
  return a;
}

ojson json_yap(const std::vector<GecmisGirdisi>& v) {
  auto a = ojson::array();
  for (const auto& g : v) a.push_back({{"oid", g.oid}, {"ozet", g.ozet}, {"yazar", g.yazar}, {"zaman", g.zaman}});
  return a;
}

Sonuc<fs::path> proje_klasoru(kabuk::Uygulama& u, std::string_view proje_ad) {
  auto p = git::proje_bul(u, proje_ad);
  if (!p) return hata(p.error());
  return fs::path(p->klasor_yolu);
}

Sonuc<fs::path> guvenli_yol(const fs::path& klasor, std::string_view yol, bool son_kendisi) {
  auto r = cozumle(klasor, yol, son_kendisi);
  if (!r) return hata(r.error());
  return std::move(r->first);
}

std::string goreli_birlestir(std::string_view taban, std::string_view ad) {
  while (!taban.empty() && taban.front() == '/') taban.remove_prefix(1);
  while (!taban.empty() && taban.back() == '/') taban.remove_suffix(1);
  if (taban.empty()) return std::string(ad);
  std::string s(taban);
  s += '/';
  s.append(ad);
  return s;
}

Sonuc<std::vector<KlasorGirdisi>> klasor_listele(const fs::path& klasor, std::string_view yol) {
  auto c = cozumle(klasor, yol, false);
  if (!c) return hata(c.error());
  const std::string dizin = c->first.string();
  KlasorOkuyucu k(dizin);
  // errno still belongs to the opendir in the constructor; a call placed between the two could
  // overwrite it.
  if (!k.d) return hata(sistem(errno));
  std::vector<KlasorGirdisi> v;
  while (const dirent* d = ::readdir(k.d)) {
    std::string_view ad = d->d_name;
    if (ad == "." || ad == ".." || ad == ".git") continue;
    KlasorGirdisi g;
    // The shown name is repaired to valid UTF-8, but the type lookup below uses the raw bytes,
    // since the repaired name may not exist on disk.
    g.ad = utf8::onar(ad);
    g.yol = goreli_birlestir(c->second, g.ad);
    g.klasor = tur(dizin + "/" + std::string(ad), d) == DT_DIR;
    v.push_back(std::move(g));
  }
  // Folders first: the key's first byte orders the groups.
  kucuk_harfle_sirala(v, [](const KlasorGirdisi& g) { return (g.klasor ? "0" : "1") + utf8::kucuk(g.ad); });
  return v;
}

std::vector<std::string> tum_dosyalar(const fs::path& klasor, std::size_t sinir) {
  std::vector<std::string> r;
  // Folders still to be read, each as its disk path and its path relative to the project. The disk
  // path keeps the raw names so it can be opened; the relative one holds repaired names. An
  // explicit stack keeps deep folder trees off the call stack.
  std::vector<std::pair<std::string, std::string>> yigin{{klasor.string(), std::string()}};
  while (!yigin.empty() && r.size() < sinir) {
    // The pair is moved into locals before pop_back destroys the element it came from.
    auto [dizin, goreli] = std::move(yigin.back());
    yigin.pop_back();
    KlasorOkuyucu k(dizin);
    if (!k.d) continue;
    while (const dirent* d = ::readdir(k.d)) {
      std::string_view ad = d->d_name;
      if (ad == "." || ad == ".." || ad == ".git") continue;
      std::string tam = dizin + "/" + std::string(ad);
      const unsigned char t = tur(tam, d);
      if (t == DT_REG) {
        r.push_back(goreli_birlestir(goreli, utf8::onar(ad)));
        // This leaves only the inner loop; the outer condition then ends the walk. Sorting comes
        // afterwards, so when the limit cuts the list, directory order decides which files are in
        // it.
        if (r.size() >= sinir) break;
      } else if (t == DT_DIR) {
        yigin.emplace_back(std::move(tam), goreli_birlestir(goreli, utf8::onar(ad)));
      }
    }
  }
  kucuk_harfle_sirala(r, [](const std::string& s) { return utf8::kucuk(s); });
  return r;
}

Sonuc<std::vector<DosyaDurumu>> dosya_durumlari(const fs::path& klasor) {
  git::kutuphane_hazirla();
  git_repository* rp = nullptr;
  if (int e = git_repository_open(&rp, klasor.c_str()); e < 0) return hata(git::kutuphane_metni(e));
  git::Depo depo(rp);
  git_status_options o = GIT_STATUS_OPTIONS_INIT;
  o.show = GIT_STATUS_SHOW_INDEX_AND_WORKDIR;
  // Untracked folders are descended into, so their files appear one by one. Ignored folders are
  // not, so one comes back as a single path ending in "/", which is trimmed below.
  o.flags = GIT_STATUS_OPT_INCLUDE_UNTRACKED | GIT_STATUS_OPT_RECURSE_UNTRACKED_DIRS | GIT_STATUS_OPT_INCLUDE_IGNORED |
            GIT_STATUS_OPT_EXCLUDE_SUBMODULES;
  git_status_list* l = nullptr;
  if (int e = git_status_list_new(&l, rp, &o); e < 0) return hata(git::kutuphane_metni(e));
  git::DurumListesi liste(l);
  std::vector<DosyaDurumu> v;
  const std::size_t n = git_status_list_entrycount(l);
  for (std::size_t i = 0; i < n; ++i) {
    const git_status_entry* e = git_status_byindex(l, i);
    const char* p = git::durum_yolu(e);
    if (!p || !utf8::gecerli(p)) continue;
    const unsigned s = e->status;
    // An entry can carry several bits and the first match wins, so the order of the tests matters.
    // A file staged as new and then edited is "yeni"; one staged as new and then deleted from the
    // working folder is "silindi".
    const char* kelime = nullptr;
    if (s & GIT_STATUS_CONFLICTED)
      kelime = "catisma";
    else if (s & GIT_STATUS_IGNORED)
      kelime = "yoksayilan";
    else if (s & (GIT_STATUS_INDEX_DELETED | GIT_STATUS_WT_DELETED))
      kelime = "silindi";
    else if (s & (GIT_STATUS_INDEX_NEW | GIT_STATUS_WT_NEW))
      kelime = "yeni";
    else if (s != GIT_STATUS_CURRENT)
      kelime = "degisti";
    // GIT_STATUS_CURRENT is zero, so an entry without any status bit gets no word and is left out.
    if (!kelime) continue;
    std::string yol(p);
    while (!yol.empty() && yol.back() == '/') yol.pop_back();
    v.push_back({std::move(yol), kelime});
  }
  return v;
}

Sonuc<nlohmann::json> oku(const fs::path& klasor, std::string_view yol) {
  auto p = guvenli_yol(klasor, yol);
  if (!p) return hata(p.error());
  auto r = dosya::sql_dosyasi_oku(*p);
  if (!r) return hata(dil::tp("dosya.okunamadi", {r.error()}));
  return r;
}

Sonuc<void> olustur(const fs::path& klasor, std::string_view yol, bool klasor_mu) {
  auto c = cozumle(klasor, yol, false);
  if (!c) return hata(c.error());
  if (c->second.empty()) return hata(git::gecersiz_yol_metni(yol));
  const fs::path& p = c->first;
  std::error_code ec;
  if (fs::exists(fs::status(p, ec))) return hata(zaten_var(yol));
  if (klasor_mu) {
    fs::create_directories(p, ec);
    if (ec) return hata(sistem(ec.value()));
    return {};
  }
  // open creates only the last part of the path, so missing parent folders are made first.
  fs::create_directories(p.parent_path(), ec);
  if (ec) return hata(sistem(ec.value()));
  // O_EXCL makes creation fail if something has appeared at this path since the check above,
  // instead of opening what is there. The descriptor is closed at once, as only an empty file is
  // wanted.
  int fd = ::open(p.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0) return hata(sistem(errno));
  ::close(fd);
  return {};
}

Sonuc<void> yeniden_adlandir(const fs::path& klasor, std::string_view eski, std::string_view yeni) {
  // The source may be a link, which is then renamed itself; the target is resolved under the
  // stricter form of the check.
  auto o = cozumle(klasor, eski, true);
  if (!o) return hata(o.error());
  auto n = cozumle(klasor, yeni, false);
  if (!n) return hata(n.error());
  if (o->second.empty() || n->second.empty()) return hata(git::gecersiz_yol_metni(yeni));
  // lstat also finds a link whose target is missing, which rename would otherwise silently
  // replace.
  struct stat hedef{};
  if (::lstat(n->first.c_str(), &hedef) == 0) {
    // Only the same file under another case of its name may be "replaced": on a case-sensitive volume a.sql and
    // A.sql are two files, and renaming one onto the other would lose one.
    struct stat kaynak{};
    // Inode numbers are unique only within one device, so both numbers have to match.
    const bool ayni_dosya = ::lstat(o->first.c_str(), &kaynak) == 0 && kaynak.st_dev == hedef.st_dev &&
                            kaynak.st_ino == hedef.st_ino;
    // Both conditions are needed. On a case-insensitive volume, a.sql to A.sql finds the same
    // inode and passes. Two hard links with unrelated names share an inode too, but their names
    // differ, so they are refused.
    if (utf8::kucuk(eski) != utf8::kucuk(yeni) || !ayni_dosya) return hata(zaten_var(yeni));
  }
  if (::rename(o->first.c_str(), n->first.c_str()) != 0) return hata(sistem(errno));
  return {};
}

Sonuc<void> sil(const fs::path& klasor, std::string_view yol) {
  auto c = cozumle(klasor, yol, true);
  if (!c) return hata(c.error());
  // Without this, an empty path or "/" would resolve to the project folder and remove_all would
  // delete all of it.
  if (c->second.empty()) return hata(git::gecersiz_yol_metni(yol));
  struct stat st{};
  // A missing item is reported here, because the remove functions below do not treat a missing
  // path as an error.
  if (::lstat(c->first.c_str(), &st) != 0) return hata(sistem(errno));
  std::error_code ec;
  // Decided by the entry itself: a link to a folder is removed as a link, and remove_all follows no link.
  if (S_ISDIR(st.st_mode))
    fs::remove_all(c->first, ec);
  else
    fs::remove(c->first, ec);
  if (ec) return hata(sistem(ec.value()));
  return {};
}

Sonuc<void> yonetici_goster(kabuk::Uygulama& u, const fs::path& klasor, std::string_view yol) {
  auto p = guvenli_yol(klasor, yol, true);
  if (!p) return hata(p.error());
  std::error_code ec;
  // A relative project folder is completed from the current directory. lexically_normal then works
  // on the text alone, so a link in the last part is still shown as the link.
  fs::path mutlak = fs::absolute(*p, ec);
  if (ec) return hata(sistem(ec.value()));
  return u.klasorde_goster(mutlak.lexically_normal().string());
}

Sonuc<std::vector<GecmisGirdisi>> gecmis(const fs::path& klasor, std::string_view yol, std::size_t sinir,
                                         std::size_t yuruyus_siniri) {
  auto c = cozumle(klasor, yol, true);
  if (!c) return hata(c.error());
  std::vector<GecmisGirdisi> v;
  git::kutuphane_hazirla();
  git_repository* rp = nullptr;
  if (int e = git_repository_open(&rp, klasor.c_str()); e < 0) return hata(git::kutuphane_metni(e));
  git::Depo depo(rp);
  git_revwalk* w = nullptr;
  if (int e = git_revwalk_new(&w, rp); e < 0) return hata(git::kutuphane_metni(e));
  git::Yuruyus yuruyus(w);
  // The folder itself has no entry of its own in any tree.
  if (c->second.empty()) return v;
  // In a repository without commits HEAD cannot be pushed, and the history is empty rather than an
  // error.
  if (git_revwalk_push_head(w) != 0) return v;
  // Commits of one second (the automatic commits make many) keep their parents after them.
  if (int e = git_revwalk_sorting(w, GIT_SORT_TOPOLOGICAL | GIT_SORT_TIME); e < 0) return hata(git::kutuphane_metni(e));
  git_oid id;
  // Two limits apply: `yuruyus_siniri` bounds the commits walked and `sinir` the entries returned.
  // Commits that cannot be read also use up the walk limit, so repeated failures cannot keep the
  // loop running.
  for (std::size_t i = 0; i < yuruyus_siniri && v.size() < sinir; ++i) {
    int e = git_revwalk_next(&id, w);
    if (e == GIT_ITEROVER) break;
    if (e < 0) continue;
    git_commit* cm = nullptr;
    if (git_commit_lookup(&cm, rp, &id) != 0) continue;
    git::Commit commit(cm);
    git_tree* t = nullptr;
    git::Agac agac(git_commit_tree(&t, cm) == 0 ? t : nullptr);
    git::Agac onceki;
    // Only the first parent is compared, so a merge is listed when it changed the path relative to
    // the branch it was merged into. A root commit leaves `onceki` empty, which makes everything
    // it contains count as added.
    if (git_commit_parentcount(cm) > 0) {
      git_commit* ebeveyn = nullptr;
      if (git_commit_parent(&ebeveyn, cm, 0) == 0) {
        git::Commit e_sahip(ebeveyn);
        git_tree* et = nullptr;
        if (git_commit_tree(&et, ebeveyn) == 0) onceki.reset(et);
      }
    }
    // A folder's entry is a tree id, which changes with anything below it, so the same comparison
    // serves files and folders.
    auto simdi = girdi_id(agac.get(), c->second);
    auto once = girdi_id(onceki.get(), c->second);
    // Presence is compared first: an entry on one side only is an addition or a deletion. The ids
    // are read only when both sides have one, and a path absent from both trees is no difference.
    const bool fark = simdi.has_value() != once.has_value() || (simdi && !git_oid_equal(&*simdi, &*once));
    if (!fark) continue;
    GecmisGirdisi g;
    char hex[GIT_OID_HEXSZ + 1];
    git_oid_tostr(hex, sizeof hex, &id);
    g.oid = hex;
    g.ozet = gecerli_ya_da_bos(git_commit_summary(cm));
    const git_signature* yazar = git_commit_author(cm);
    g.yazar = yazar ? gecerli_ya_da_bos(yazar->name) : std::string();
    // This is the committer's time in Unix seconds, whereas the name above is the author's; the
    // two can belong to different people after a rebase.
    g.zaman = static_cast<std::int64_t>(git_commit_time(cm));
    v.push_back(std::move(g));
  }
  return v;
}

}  // namespace git_dosyalar
