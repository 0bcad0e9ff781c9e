// Earlier runs under a base folder: the history with sizes, the run offered for resuming, deleting a run, and the
// folder picker and opener of the export window.
#include <algorithm>
#include <set>
#include <sys/stat.h>
#include <system_error>

#include <fmt/format.h>

#include "export/export.h"
#include "export/export_ad.h"
#include "export/export_calistir.h"
#include "kabuk/diyalog.h"
#include "kabuk/kabuk.h"
#include "ortak/utf8.h"

namespace export_ {

namespace fs = std::filesystem;
using json = nlohmann::json;
using ojson = nlohmann::ordered_json;

namespace {

constexpr std::size_t HATA_ORNEGI = 50;

using Kimlik = std::pair<dev_t, ino_t>;

// Where a path really leads (links followed).
std::optional<Kimlik> kimlik(const fs::path& p) {
  struct stat st{};
  if (::stat(p.c_str(), &st) != 0) return std::nullopt;
  return Kimlik{st.st_dev, st.st_ino};
}

std::uint64_t boyut_ic(const fs::path& klasor, std::set<Kimlik>& gorulen) {
  auto k = kimlik(klasor);
  if (!k || !gorulen.insert(*k).second) return 0;
  std::uint64_t toplam = 0;
  std::error_code ec;
  fs::directory_iterator it(klasor, ec), son;
  if (ec) return 0;
  for (; it != son; it.increment(ec)) {
    if (ec) break;
    std::error_code e2;
    const fs::path& p = it->path();
    if (fs::is_directory(p, e2)) {
      toplam += boyut_ic(p, gorulen);
      continue;
    }
    e2.clear();
    const auto n = fs::file_size(p, e2);
    if (!e2) toplam += n;
  }
  return toplam;
}

// The base's subfolders (links followed) in listing order, each real folder once; the listing's failure is the
// system's text.
Sonuc<std::vector<fs::path>> alt_klasorler(const fs::path& taban) {
  std::vector<fs::path> r;
  std::set<Kimlik> gorulen;
  if (auto k = kimlik(taban)) gorulen.insert(*k);
  std::error_code ec;
  fs::directory_iterator it(taban, ec), son;
  if (ec) return hata(fmt::format("{}: {}", utf8::onar(taban.native()), ec.message()));
  for (; it != son; it.increment(ec)) {
    if (ec) break;
    std::error_code e2;
    if (!fs::is_directory(it->path(), e2)) continue;
    auto k = kimlik(it->path());
    if (!k || !gorulen.insert(*k).second) continue;
    r.push_back(it->path());
  }
  return r;
}

void baslangica_gore_sirala(auto& v, auto baslangic) {
  std::stable_sort(v.begin(), v.end(), [&](const auto& a, const auto& b) { return baslangic(a) > baslangic(b); });
}

std::string son_bilesen(const fs::path& p) {
  fs::path d = p;
  if (!d.has_filename()) d = d.parent_path();  // "a/b/" names b
  if (d == d.root_path()) return {};
  return utf8::onar(d.filename().native());
}

// Whether a path (relative to the run folder, "/" separated) is one of the run's own files.
struct KosuDosyalari {
  std::set<std::string> listelenen;
  bool kosunun_mu(const std::string& goreli) const {
    if (listelenen.contains(goreli)) return true;
    if (goreli == export_kosu::GUNLUK_ADI || goreli == export_kosu::YUKLEME_BETIGI) return true;
    return goreli.ends_with(".part");
  }
};

// Every file and link below the folder (links not followed), relative; false when a part cannot be listed.
bool hepsini_listele(const fs::path& kok, std::vector<std::string>& dosyalar) {
  std::error_code ec;
  fs::recursive_directory_iterator it(kok, fs::directory_options::none, ec), son;
  if (ec) return false;
  for (; it != son; it.increment(ec)) {
    if (ec) return false;
    std::error_code e2;
    auto st = it->symlink_status(e2);
    if (e2) return false;
    if (fs::is_directory(st)) continue;
    dosyalar.push_back(it->path().lexically_relative(kok).generic_string());
  }
  return true;
}

}  // namespace

ojson json_degeri(const KosuOzeti& k) {
  ojson h = ojson::array();
  for (const auto& x : k.hatalar) h.push_back(export_kosu::hata_json(x));
  ojson o = ojson::object();
  o["dizin"] = k.dizin;
  o["ad"] = k.ad;
  o["baglanti"] = k.baglanti;
  o["baslangic"] = k.baslangic;
  o["bitis"] = k.bitis ? ojson(*k.bitis) : ojson(nullptr);
  o["toplam"] = k.toplam;
  o["biten"] = k.biten;
  o["hatali"] = k.hatali;
  o["boyutBayt"] = k.boyutBayt;
  o["ayarVar"] = k.ayarVar;
  o["hatalar"] = std::move(h);
  return o;
}

ojson json_degeri(const DevamBilgisi& d) {
  ojson o = ojson::object();
  o["dizin"] = d.dizin;
  o["biten"] = d.biten;
  o["toplam"] = d.toplam;
  o["baslangic"] = d.baslangic;
  o["hatali"] = d.hatali;
  return o;
}

std::uint64_t klasor_boyutu(const fs::path& klasor) {
  std::set<Kimlik> gorulen;
  return boyut_ic(klasor, gorulen);
}

Sonuc<std::vector<KosuOzeti>> export_kosular(std::string_view dizin) {
  const fs::path taban(dizin_genislet(dizin));
  std::error_code ec;
  (void)fs::status(taban, ec);
  if (ec) return std::vector<KosuOzeti>{};
  auto adaylar = alt_klasorler(taban);
  if (!adaylar) return hata(std::move(adaylar.error()));
  adaylar->push_back(taban);
  std::vector<KosuOzeti> r;
  for (const auto& a : *adaylar) {
    auto g = export_kosu::gunluk_oku(a);
    if (!g) continue;
    KosuOzeti k;
    k.dizin = utf8::onar(a.native());
    k.ad = son_bilesen(a);
    k.baglanti = g->baglanti;
    k.baslangic = g->baslangic;
    k.bitis = g->bitis;
    k.toplam = g->toplam;
    k.biten = g->biten.size();
    k.hatali = g->hatalar.size();
    k.boyutBayt = klasor_boyutu(a);
    k.ayarVar = g->ayarlar.is_object();
    k.hatalar.assign(g->hatalar.begin(), g->hatalar.begin() + std::min(g->hatalar.size(), HATA_ORNEGI));
    r.push_back(std::move(k));
  }
  baslangica_gore_sirala(r, [](const KosuOzeti& k) -> const std::string& { return k.baslangic; });
  return r;
}

std::vector<std::pair<fs::path, export_kosu::Gunluk>> devam_ara(const fs::path& taban, std::string_view ozet,
                                                              std::string_view baglanti) {
  std::vector<std::pair<fs::path, export_kosu::Gunluk>> r;
  auto adaylar = alt_klasorler(taban);
  if (!adaylar) return r;
  for (const auto& a : *adaylar) {
    auto g = export_kosu::gunluk_oku(a);
    if (!g || g->ayarOzeti != ozet || g->baglanti != baglanti || g->bitis || g->biten.empty()) continue;
    r.emplace_back(a, std::move(*g));
  }
  baslangica_gore_sirala(r, [](const auto& x) -> const std::string& { return x.second.baslangic; });
  return r;
}

Sonuc<std::optional<DevamBilgisi>> export_devam_bilgisi(const std::string& baglanti, const json& ayarlar_json) {
  auto a = export_kosu::ayarlar_oku(ayarlar_json);
  if (!a) return hata(std::move(a.error()));
  if (!a->cikti.devamEt) return std::optional<DevamBilgisi>{};
  if (utf8::bosluk_kirp(a->cikti.dizin).empty()) return std::optional<DevamBilgisi>{};
  const fs::path taban(dizin_genislet(a->cikti.dizin));
  auto adaylar = devam_ara(taban, export_kosu::ayar_ozeti(*a), baglanti);
  if (adaylar.empty()) return std::optional<DevamBilgisi>{};
  const auto& [yol, g] = adaylar.front();
  return std::optional<DevamBilgisi>{
      DevamBilgisi{utf8::onar(yol.native()), g.biten.size(), g.toplam, g.baslangic, g.hatalar.size()}};
}

Sonuc<void> export_kosu_sil(ExportDurum& d, std::string_view dizin) {
  const fs::path klasor(dizin_genislet(dizin));
  // Only a folder whose run log reads is a run; anything else may be the user's.
  auto g = export_kosu::gunluk_oku(klasor);
  if (!g) return hata(std::string(KOSU_DEGIL));
  {
    std::lock_guard l(d.kilit);
    // Paths compared component by component: "a//b/" and "a/b" are the same folder.
    if (d.kayit && !d.kayit->ilerleme.anlik().bitti) {
      auto ayni = [](fs::path p) {
        std::vector<fs::path> v;
        for (auto& c : p.lexically_normal())
          if (!c.empty()) v.push_back(c);
        return v;
      };
      if (ayni(d.kayit->dizin) == ayni(klasor)) return hata(std::string(KOSU_SURUYOR));
    }
  }

  KosuDosyalari kd;
  for (const auto& p : export_kosu::gunluk_dosyalari(klasor, *g))
    kd.listelenen.insert(p.lexically_relative(klasor).generic_string());
  std::vector<std::string> hepsi;
  const bool listelendi = hepsini_listele(klasor, hepsi);
  const bool tamami_kosunun =
      listelendi && std::all_of(hepsi.begin(), hepsi.end(), [&](const std::string& s) { return kd.kosunun_mu(s); });
  std::error_code ec;
  if (tamami_kosunun) {
    fs::remove_all(klasor, ec);
    if (ec) return hata(fmt::format("{}: {}", utf8::onar(klasor.native()), ec.message()));
    return {};
  }

  // Other files share the folder (a run written straight into the base folder, or the user's own): only the
  // run's files go, and its category folders when they are left empty. Other runs' folders are not entered.
  std::vector<fs::path> silinecek;
  for (const auto& s : kd.listelenen) silinecek.push_back(klasor / s);
  silinecek.push_back(klasor / export_kosu::YUKLEME_BETIGI);
  std::set<fs::path> kategoriler;
  for (std::uint32_t no = 1; no <= 13; ++no) kategoriler.insert(klasor / export_kosu::kategori_klasoru(no));
  for (const auto& s : hepsi) {
    if (!s.ends_with(".part")) continue;
    const fs::path p = klasor / s;
    const fs::path ust = p.parent_path();
    if (ust == klasor || kategoriler.contains(ust)) silinecek.push_back(p);
  }
  for (const auto& p : silinecek) {
    ec.clear();
    fs::remove(p, ec);
    if (ec) return hata(fmt::format("{}: {}", utf8::onar(p.native()), ec.message()));
  }
  for (const auto& k : kategoriler) {
    ec.clear();
    if (fs::is_directory(fs::symlink_status(k, ec)) && fs::is_empty(k, ec)) fs::remove(k, ec);
  }
  // The log goes last: until then the folder is still recognised as the run's.
  ec.clear();
  fs::remove(klasor / export_kosu::GUNLUK_ADI, ec);
  if (ec) return hata(fmt::format("{}: {}", utf8::onar((klasor / export_kosu::GUNLUK_ADI).native()), ec.message()));
  return {};
}

Sonuc<std::optional<std::string>> export_dizin_sec(kabuk::Uygulama& u) {
  auto d = kabuk::diyaloglar(u);
  if (!d) return hata(std::move(d.error()));
  auto r = (*d)->klasor_sec(u);
  if (!r) return hata(std::move(r.error()));
  if (!*r) return std::optional<std::string>{};
  return std::optional<std::string>{utf8::onar((*r)->native())};
}

Sonuc<void> export_klasor_ac(kabuk::Uygulama& u, std::string_view yol) {
  fs::path p(dizin_genislet(yol));
  std::error_code ec;
  (void)fs::status(p, ec);
  if (ec && p.has_parent_path()) p = p.parent_path();
  // The opener takes absolute paths only; a relative name is the program's working folder's.
  if (p.is_relative()) p = fs::absolute(p, ec);
  return u.yol_ac(p.native());
}

}  // namespace export_
