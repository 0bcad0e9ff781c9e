/*
 * Turns the triple of owner, type and name into a file inside a project folder, and compares texts
 * of the object by hash. A relative path is checked part by part before it becomes a place on
 * disk, and the writer takes its place from that check. Texts are normalised before hashing, so a
 * database text, a working file and a blob in HEAD give comparable values. The add and remove
 * commands each run inside one change of the registry: they read the migrated list, alter one
 * project's records and write the whole list back with the same step.
 */
#include "git/izlenen.h"

#include <git2.h>
#include <openssl/evp.h>

#include <algorithm>
#include <memory>
#include <set>

#include <SQLiteCpp/SQLiteCpp.h>
#include <fmt/format.h>

#include "git/hata.h"
#include "git/tutucu.h"
#include "indeks/indeks.h"
#include "kabuk/kabuk.h"
#include "ortak/dil.h"
#include "ortak/dosya_oku.h"
#include "ortak/dosya_yaz.h"
#include "ortak/utf8.h"

namespace fs = std::filesystem;

namespace git {

namespace {

// Whether `yol` (canonical) lies inside `kok` (canonical) and outside its ".git".
bool proje_icinde(const fs::path& kok, const fs::path& yol) {
  // Compares whole path components, not characters: for the root /a/proj and the path /a/project/x
  // the walk stops at "proj" against "project", so the path is outside.
  auto [k, y] = std::mismatch(kok.begin(), kok.end(), yol.begin(), yol.end());
  if (k != kok.end()) return false;
  // The root itself counts as inside; otherwise the component directly below it decides.
  return y == yol.end() || *y != ".git";
}

}  // namespace

std::string gecersiz_yol_metni(std::string_view goreli) {
  std::string g(goreli);
  std::replace(g.begin(), g.end(), '\0', ' ');
  return dil::tp("gitdosya.yol-gecersiz", {utf8::onar(g)});
}

std::string goreli_yol(std::string_view owner, std::string_view tip, std::string_view ad) {
  // Made for every tracked object on every status: appended, not formatted.
  std::string s;
  // The 6 covers the two slashes and the four characters of ".sql".
  s.reserve(owner.size() + tip.size() + ad.size() + 6);
  s.append(owner).append(1, '/').append(tip).append(1, '/').append(ad).append(".sql");
  return s;
}

std::string dosya_hedefi(std::string_view klasor, std::string_view owner, std::string_view tip, std::string_view ad) {
  std::string s(klasor);
  // A folder that already ends in "/" gets no second one; an empty folder gives a path that starts
  // with "/".
  if (s.empty() || s.back() != '/') s += '/';
  return utf8::onar(s + goreli_yol(owner, tip, ad));
}

Sonuc<fs::path> proje_ici_yol(const fs::path& klasor, std::string_view goreli, bool son_kendisi) {
  if (goreli.find('\0') != std::string_view::npos) return hata(gecersiz_yol_metni(goreli));
  std::vector<std::string_view> parcalar;
  // For "HR/VIEW/V1.sql" the parts start at 0, 3 and 8. A leading, doubled or trailing slash and
  // an empty path all produce an empty part and are refused, so no absolute part can replace the
  // folder when the parts are joined below.
  for (std::size_t bas = 0;;) {
    std::size_t son = goreli.find('/', bas);
    std::string_view p = goreli.substr(bas, son == std::string_view::npos ? std::string_view::npos : son - bas);
    if (p.empty() || p == "." || p == ".." || p == ".git") return hata(gecersiz_yol_metni(goreli));
    parcalar.push_back(p);
    if (son == std::string_view::npos) break;
    bas = son + 1;
  }
  std::error_code ec;
  // Link targets are compared with a root whose own links are resolved; the result is still built
  // on `klasor` as it was given.
  fs::path kok = fs::weakly_canonical(klasor, ec);
  if (ec) kok = klasor.lexically_normal();
  fs::path yol = klasor;
  bool var = true;
  for (std::size_t i = 0; i < parcalar.size(); ++i) {
    yol /= fs::path(std::string(parcalar[i]));
    // Below a missing part, and for a last part that stands for itself, the name is appended
    // without asking the file system.
    if (!var || (son_kendisi && i + 1 == parcalar.size())) continue;
    // The link itself is looked at, not its target, so a dangling link counts as existing and
    // reaches the check below.
    auto st = fs::symlink_status(yol, ec);
    if (ec || !fs::exists(st)) {
      var = false;  // nothing below a missing part exists yet; the writer creates it as plain folders
      continue;
    }
    if (fs::is_symlink(st)) {
      // `canonical` fails when the target does not exist or the links form a loop, and that
      // failure is a refusal too.
      fs::path hedef = fs::canonical(yol, ec);
      if (ec || !proje_icinde(kok, hedef)) return hata(gecersiz_yol_metni(goreli));
    }
  }
  return yol;
}

Sonuc<fs::path> izlenen_dosyasi(const fs::path& klasor, std::string_view owner, std::string_view tip,
                                std::string_view ad) {
  const std::string dosya = goreli_yol(owner, tip, ad);
  // The first pass is for the names alone: with the suffix a name ".." would become "...sql",
  // which looks like a plain part.
  if (!proje_ici_yol(klasor, fmt::format("{}/{}/{}", owner, tip, ad))) return hata(gecersiz_yol_metni(dosya));
  return proje_ici_yol(klasor, dosya);
}

Sonuc<void> tracked_dosya_yaz(const fs::path& klasor, GitTrackedObject& t, std::string_view metin) {
  auto yol = izlenen_dosyasi(klasor, t.owner, t.tip, t.ad);
  if (!yol) return hata(yol.error());
  std::error_code ec;
  // Folders that already exist are no failure, so the error code decides and not the returned
  // bool.
  fs::create_directories(yol->parent_path(), ec);
  if (ec) return hata(dosya_oku::sistem_hatasi(ec.value()));
  if (auto r = dosya_yaz::atomik_yaz(*yol, metin); !r) return r;
  // Changes the record in memory alone; it reaches the registry when the caller writes the list.
  t.son_bilinen_db_hash = icerik_hash(metin);
  t.bekleyen_db_hash.reset();
  return {};
}

std::vector<GitTrackedObject> tracked_ekle(std::vector<GitTrackedObject> v, std::string_view klasor,
                                           std::string_view owner, std::string_view tip, std::string_view ad) {
  // The list is taken by value, so it goes back to the caller with its order kept, whether or not
  // a record is added.
  for (const auto& t : v)
    if (t.owner == owner && t.tip == tip && t.ad == ad) return v;
  GitTrackedObject t;
  t.owner = owner;
  t.tip = tip;
  t.ad = ad;
  t.repo_yolu = dosya_hedefi(klasor, owner, tip, ad);
  v.push_back(std::move(t));
  return v;
}

void tracked_kaldir(std::vector<GitTrackedObject>& v, std::string_view owner, std::string_view tip,
                    std::string_view ad) {
  std::erase_if(v, [&](const GitTrackedObject& t) { return t.owner == owner && t.tip == tip && t.ad == ad; });
}

// One new record per row, in the order of the rows and without a search for duplicates; fields
// other than the names and the path keep their defaults.
std::vector<GitTrackedObject> migrasyon_tracked_objects(std::string_view klasor,
                                                        const std::vector<std::array<std::string, 3>>& satirlar) {
  std::vector<GitTrackedObject> v;
  v.reserve(satirlar.size());
  for (const auto& [owner, tip, ad] : satirlar) {
    GitTrackedObject t;
    t.owner = owner;
    t.tip = tip;
    t.ad = ad;
    t.repo_yolu = dosya_hedefi(klasor, owner, tip, ad);
    v.push_back(std::move(t));
  }
  return v;
}

// Uses the connection as it is and takes no lock; `git_izlenen_ekle` holds the index's lock around
// the call.
bool obje_var_mi(SQLite::Database& db, std::string_view owner, std::string_view tip, std::string_view ad) {
  try {
    SQLite::Statement s(db, "SELECT 1 FROM objects WHERE owner = ?1 AND type = ?2 AND name = ?3");
    s.bind(1, std::string(owner));
    s.bind(2, std::string(tip));
    s.bind(3, std::string(ad));
    // A single step is enough: it answers true when there is a row, and the selected value is not
    // needed.
    return s.executeStep();
  } catch (const std::exception&) {
    return false;
  }
}

std::string icerik_normalize(std::string_view metin) {
  std::string onarilmis;
  // Valid text is not copied. The repaired copy is declared outside the branch because `metin`
  // points into it for the rest of the function.
  if (!utf8::gecerli(metin)) {
    onarilmis = utf8::onar(metin);
    metin = onarilmis;
  }
  std::string r;
  r.reserve(metin.size());
  std::size_t i = 0;
  // "a \r\nb\r\n\r\n" becomes "a\nb\n\n" in this loop, and the final trim leaves "a\nb".
  while (i < metin.size()) {
    std::size_t son = metin.find_first_of("\r\n", i);
    std::string_view satir = metin.substr(i, son == std::string_view::npos ? std::string_view::npos : son - i);
    r.append(utf8::sag_kirp(satir));
    if (son == std::string_view::npos) break;
    r += '\n';
    // CR LF is stepped over as one break and a lone CR or LF as one character; the bounds test
    // covers a CR at the very end of the text.
    i = son + (metin[son] == '\r' && son + 1 < metin.size() && metin[son + 1] == '\n' ? 2 : 1);
  }
  r.resize(utf8::sag_kirp(r).size());
  return r;
}

std::string icerik_hash(std::string_view metin) {
  std::string n = icerik_normalize(metin);
  unsigned char md[EVP_MAX_MD_SIZE];
  unsigned int uzunluk = 0;
  EVP_Digest(n.data(), n.size(), md, &uzunluk, EVP_md5(), nullptr);
  std::string hex;
  hex.reserve(2 * uzunluk);
  // Two digits per byte keep the leading zero: the value 10 gives "0a".
  for (unsigned int i = 0; i < uzunluk; ++i) hex += fmt::format("{:02x}", md[i]);
  return hex;
}

std::optional<std::string> head_blob_baytlari(git_repository* r, std::string_view yol) {
  git_object* o = nullptr;
  // Peels HEAD to its tree, which is why the object can be cast to `git_tree` below. In a
  // repository without a commit this fails and there is no answer.
  if (git_revparse_single(&o, r, "HEAD^{tree}") != 0) return std::nullopt;
  Nesne agac(o);
  git_tree_entry* e = nullptr;
  if (git_tree_entry_bypath(&e, reinterpret_cast<git_tree*>(o), std::string(yol).c_str()) != 0) return std::nullopt;
  Girdi girdi(e);
  if (git_tree_entry_type(e) != GIT_OBJECT_BLOB) return std::nullopt;
  git_blob* b = nullptr;
  if (git_blob_lookup(&b, r, git_tree_entry_id(e)) != 0) return std::nullopt;
  Blob blob(b);
  // The length is passed along, so NUL bytes in the blob survive, and the bytes are copied because
  // the library's pointer is valid only as long as the blob.
  return std::string(static_cast<const char*>(git_blob_rawcontent(b)), static_cast<std::size_t>(git_blob_rawsize(b)));
}

std::optional<std::string> head_dosya_hash(const fs::path& klasor, std::string_view owner, std::string_view tip,
                                           std::string_view ad) {
  kutuphane_hazirla();
  git_repository* r = nullptr;
  // Parent folders are not searched, so a project folder inside another repository does not pick
  // up the outer HEAD.
  if (git_repository_open(&r, klasor.c_str()) != 0) return std::nullopt;
  Depo depo(r);
  auto b = head_blob_baytlari(r, goreli_yol(owner, tip, ad));
  if (!b) return std::nullopt;
  return icerik_hash(utf8::onar(*b));
}

std::map<TrackedAnahtar, std::size_t> tracked_dizini(const std::vector<GitTrackedObject>& v) {
  std::map<TrackedAnahtar, std::size_t> m;
  for (std::size_t i = 0; i < v.size(); ++i) m[{v[i].owner, v[i].tip, v[i].ad}] = i;
  return m;
}

void tracked_git_hashlerini_commit_sonrasi_guncelle(GitProje& p, const std::vector<std::string>& yollar) {
  const std::set<std::string> kume(yollar.begin(), yollar.end());
  for (auto& t : p.tracked_objects) {
    std::string rel = goreli_yol(t.owner, t.tip, t.ad);
    if (!kume.contains(rel)) continue;
    // Cleared first, so a refused path or an unreadable file leaves no hash instead of the one
    // from before the commit.
    t.son_bilinen_git_hash.reset();
    auto yol = izlenen_dosyasi(p.klasor_yolu, t.owner, t.tip, t.ad);
    if (!yol) continue;
    if (auto b = dosya_oku::baytlari_oku(*yol)) t.son_bilinen_git_hash = icerik_hash(utf8::onar(*b));
  }
}

// ---- commands ----------------------------------------------------------------------------------------------

Sonuc<std::vector<agac::AramaSatir>> git_izlenen_ara(kabuk::Uygulama& u, Indeks& d,
                                                     std::optional<std::string_view> baglanti,
                                                     std::string_view aranan,
                                                     const std::optional<std::string>& tip_filtre,
                                                     const std::optional<std::string>& owner_filtre) {
  auto r = agac::agac_ara(u, d, baglanti, aranan);
  if (!r) return r;
  std::erase_if(*r, [&](const agac::AramaSatir& s) {
    // A filter that is not set lets everything through; with both set, a hit must satisfy both.
    return (tip_filtre && s.tip != *tip_filtre) || (owner_filtre && s.owner != *owner_filtre);
  });
  return r;
}

namespace {

using Liste = std::vector<GitTrackedObject>;

// The project in a list just read inside a change of the registry.
Sonuc<GitProje*> projesi(std::vector<GitProje>& v, std::string_view ad) {
  // The answer points into `v`, so it holds only while the list lives and is not resized. The
  // first project of that name wins.
  auto it = std::find_if(v.begin(), v.end(), [&](const GitProje& p) { return p.ad == ad; });
  if (it == v.end()) return hata(proje_yok_metni(ad));
  return &*it;
}

}  // namespace

Sonuc<Liste> git_izlenen_ekle(kabuk::Uygulama& u, std::string_view proje_ad, std::string_view owner,
                              std::string_view tip, std::string_view ad) {
  return KAYIT_DEPOSU.degistir([&](const Adim& a) -> Sonuc<Liste> {
    // The step is handed on, so a migration that this read has to save belongs to the same change.
    auto v = oku_migrasyonlu(a, u);
    if (!v) return hata(v.error());
    auto p = projesi(*v, proje_ad);
    if (!p) return hata(p.error());
    GitProje& proje = **p;
    // A name that would put the file outside the folder is refused here, before anything is recorded.
    if (auto y = izlenen_dosyasi(proje.klasor_yolu, owner, tip, ad); !y) return hata(y.error());

    Indeks* d = u.bul<Indeks>();
    if (!d) return hata("indeks yok");
    // Done before the lock is taken; the entry is then looked up again under the lock, and a
    // missing or empty one ends the command.
    auto anahtar = indeks::indeks_hazirla_ic(u, *d, proje.baglanti);
    if (!anahtar) return hata(anahtar.error());
    bool var = false;
    {
      std::lock_guard il(d->kilit);
      auto it = d->acik.find(*anahtar);
      if (it == d->acik.end() || !it->second) return hata("indeks yok");
      var = obje_var_mi(*it->second, owner, tip, ad);
    }
    if (!var) return hata(fmt::format("obje bulunamadı: {}.{} ({})", owner, ad, tip));

    // `proje` refers into `*v`, so writing `*v` stores the new list. A triple that was already
    // there is no error.
    proje.tracked_objects = tracked_ekle(std::move(proje.tracked_objects), proje.klasor_yolu, owner, tip, ad);
    if (auto r = yaz(a, u, *v); !r) return hata(r.error());
    return proje.tracked_objects;
  });
}

Sonuc<Liste> git_izlenen_kaldir(kabuk::Uygulama& u, std::string_view proje_ad, std::string_view owner,
                                std::string_view tip, std::string_view ad) {
  return KAYIT_DEPOSU.degistir([&](const Adim& a) -> Sonuc<Liste> {
    auto v = oku_migrasyonlu(a, u);
    if (!v) return hata(v.error());
    auto p = projesi(*v, proje_ad);
    if (!p) return hata(p.error());
    // Removing a triple that is not tracked succeeds and answers the list as it is.
    tracked_kaldir((*p)->tracked_objects, owner, tip, ad);
    if (auto r = yaz(a, u, *v); !r) return hata(r.error());
    return (*p)->tracked_objects;
  });
}

Sonuc<Liste> git_izlenen_listesi(kabuk::Uygulama& u, std::string_view proje_ad) {
  // A project of an older version gets its list filled by the migration before it is answered.
  auto p = proje_bul_migrasyonlu(u, proje_ad);
  if (!p) return hata(p.error());
  return std::move(p->tracked_objects);
}

}  // namespace git
