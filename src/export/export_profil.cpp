// Named sets of export settings in "export-profilleri.json" of the data folder, the window's automatic
// "__son@{connection}" profiles among them. A file that cannot be read is never replaced.
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <fstream>
#include <sstream>
#include <system_error>

#include <fmt/format.h>

#include "export/export.h"
#include "ortak/dosya_oku.h"
#include "ortak/dil.h"
#include "ortak/json_oku.h"
#include "ortak/utf8.h"
#include "ortak/veri_dizini.h"

namespace export_ {

namespace fs = std::filesystem;
using json = nlohmann::json;
using ojson = nlohmann::ordered_json;

namespace {

// Names that start with this are refused by profil_sil_ic; profil_kaydet_ic stores them like the
// rest, so a later save under the same name replaces the entry.
constexpr std::string_view OTOMATIK_ONEK = "__son";

// Local time to the minute. The year comes first and the fields are zero-padded, so comparing two
// stamps as text also orders them by time.
std::string simdi() {
  std::time_t t = std::time(nullptr);
  std::tm yerel{};
  localtime_r(&t, &yerel);
  char b[32];
  std::strftime(b, sizeof b, "%Y-%m-%d %H:%M", &yerel);
  return b;
}

// With the replace handler, a string that is not valid UTF-8 is written with replacement
// characters; the strict default would throw out of the save.
std::string dosya_metni(const std::vector<Profil>& liste) {
  return json_degeri(liste).dump(2, ' ', false, ojson::error_handler_t::replace);
}

}  // namespace

// The callbacks fill `p` while the record is walked. `ayarlar` is kept as raw JSON, so its
// contents are not checked here.
Sonuc<Profil> profil_oku(const json& d) {
  Profil p;
  bool ayar_var = false;
  const json_oku::Alan alanlar[] = {
      json_oku::alan("ad", p.ad, true),
      {"baglanti", false,
       [&](const json& v) -> Sonuc<void> {
         // A null leaves `baglanti` unset, which matches the null json_degeri writes for an unset
         // one.
         if (v.is_null()) return {};
         auto s = json_oku::metin(v);
         if (!s) return hata(std::move(s.error()));
         p.baglanti = std::move(*s);
         return {};
       }},
      json_oku::alan("sonKullanim", p.sonKullanim),
      {"ayarlar", true,
       [&](const json& v) -> Sonuc<void> {
         p.ayarlar = v;
         ayar_var = true;
         return {};
       }},
  };
  if (auto r = json_oku::kayit(d, "struct Profil", alanlar); !r) return hata(std::move(r.error()));
  if (!ayar_var) return hata(std::string("missing field `ayarlar`"));
  return p;
}

ojson json_degeri(const Profil& p) {
  ojson o = ojson::object();
  o["ad"] = p.ad;
  o["baglanti"] = p.baglanti ? ojson(*p.baglanti) : ojson(nullptr);
  o["sonKullanim"] = p.sonKullanim;
  o["ayarlar"] = ojson(p.ayarlar);
  return o;
}

ojson json_degeri(const std::vector<Profil>& liste) {
  ojson a = ojson::array();
  for (const auto& p : liste) a.push_back(json_degeri(p));
  return a;
}

Sonuc<fs::path> profil_dosyasi(kabuk::Uygulama& u) {
  auto v = veri_dizini::veri_dizini(u);
  if (!v) return hata(std::move(v.error()));
  std::error_code ec;
  fs::create_directories(*v, ec);
  if (ec) return hata(ec.message());
  return *v / PROFIL_DOSYASI;
}

// A missing file is an empty list, but one that exists and cannot be read or parsed is an error.
// Callers that write must stop on that error, or they would replace the user's file.
Sonuc<std::vector<Profil>> profilleri_oku_yazmak_icin(const fs::path& yol) {
  std::error_code ec;
  // symlink_status does not follow links, so a dangling link counts as present and goes on to the
  // read instead of passing for an empty list.
  if (!fs::exists(fs::symlink_status(yol, ec))) return std::vector<Profil>{};
  auto neden = [&](std::string_view n) {
    return hata(dil::tp("export.profil-okunamadi", {utf8::onar(yol.native()), n}));
  };
  // Only a regular file, read without blocking and up to a size no list of profiles reaches.
  auto okunan = dosya_oku::baytlari_oku(yol, std::size_t{16} << 20);
  if (!okunan) return neden(okunan.error());
  const std::string metin = std::move(*okunan);
  if (!utf8::gecerli(metin)) return neden("not UTF-8");
  auto d = json_oku::ayristir(metin, json_oku::Yinelenen::Reddet);
  if (!d) return neden(d.error());
  auto l = json_oku::liste<Profil>(*d, profil_oku);
  if (!l) return neden(l.error());
  return std::move(*l);
}

// For reading only: every failure turns into an empty list, so writing this result back could wipe
// a file that was merely unreadable.
std::vector<Profil> profilleri_oku(const fs::path& yol) {
  auto r = profilleri_oku_yazmak_icin(yol);
  return r ? std::move(*r) : std::vector<Profil>{};
}

// Save and delete both do their read and their write inside one `degistir` call on this store; the
// step it hands them is what profilleri_yaz needs.
veri_deposu::Depo PROFIL_DEPOSU;

Sonuc<void> profilleri_yaz(const veri_deposu::Depo::Adim& adim, const fs::path& yol,
                           const std::vector<Profil>& liste) {
  return PROFIL_DEPOSU.yaz(adim, yol, dosya_metni(liste));
}

// Inserts or replaces by trimmed name and returns the list as written. Saving "a" into {a, b}
// leaves {b}, then {b, a}, then {a, b} after the sort.
Sonuc<std::vector<Profil>> profil_kaydet_ic(const fs::path& yol, Profil profil) {
  profil.ad = std::string(utf8::bosluk_kirp(profil.ad));
  if (profil.ad.empty()) return hata(std::string("profil adı boş"));
  if (profil.sonKullanim.empty()) profil.sonKullanim = simdi();
  return PROFIL_DEPOSU.degistir([&](const veri_deposu::Depo::Adim& a) -> Sonuc<std::vector<Profil>> {
    auto liste = profilleri_oku_yazmak_icin(yol);
    if (!liste) return hata(std::move(liste.error()));
    // Must come before the push_back, which moves `profil` away together with the name compared
    // here.
    std::erase_if(*liste, [&](const Profil& p) { return p.ad == profil.ad; });
    liste->push_back(std::move(profil));
    // Compares bytes, not the alphabet: "Z" sorts before "a", and a name starting with "ç" after
    // one starting with "z".
    std::stable_sort(liste->begin(), liste->end(), [](const Profil& x, const Profil& y) { return x.ad < y.ad; });
    if (auto w = profilleri_yaz(a, yol, *liste); !w) return hata(std::move(w.error()));
    return liste;
  });
}

// The name must match exactly, since it is not trimmed here. An unknown name is no error: the list
// is written back unchanged and returned.
Sonuc<std::vector<Profil>> profil_sil_ic(const fs::path& yol, const std::string& ad) {
  if (ad.starts_with(OTOMATIK_ONEK)) return hata(std::string("otomatik profil silinemez"));
  return PROFIL_DEPOSU.degistir([&](const veri_deposu::Depo::Adim& a) -> Sonuc<std::vector<Profil>> {
    auto liste = profilleri_oku_yazmak_icin(yol);
    if (!liste) return hata(std::move(liste.error()));
    std::erase_if(*liste, [&](const Profil& p) { return p.ad == ad; });
    if (auto w = profilleri_yaz(a, yol, *liste); !w) return hata(std::move(w.error()));
    return liste;
  });
}

}  // namespace export_
