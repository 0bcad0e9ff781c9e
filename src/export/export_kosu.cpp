/*
 * Converts a run's settings between JSON and records, supplies the engine's clock, and turns the
 * selected objects into an ordered list of jobs. Reading and writing both walk the Tablo
 * specialization of a record: oku goes through the oku_deger overloads down to the single fields,
 * and kompakt goes through yaz_deger and dok back to text. plan_olustur then takes the finished
 * settings record and decides which stages each object gets and in what order. The only state
 * shared between calls is the replaceable clock function, which is guarded by a mutex.
 */
#include "export/export_kosu.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <thread>
#include <tuple>
#include <unistd.h>

#include <fmt/format.h>

#include "ortak/json_oku.h"
#include "ortak/utf8.h"

namespace export_kosu {

namespace {

using json = nlohmann::json;
using ojson = nlohmann::ordered_json;

// ---- one table of keys per record drives reading and both writings

template <class K, class T>
struct Uye {
  const char* ad;
  T K::*p;
  bool zorunlu;
};
// K and T are deduced from the member pointer, so a table row needs just the key and the member.
// Fields are optional unless the third argument says otherwise.
template <class K, class T>
constexpr Uye<K, T> uye(const char* ad, T K::*p, bool zorunlu = false) {
  return {ad, p, zorunlu};
}

// Left undefined on purpose: a type without a specialization has no UYELER, so it fails the Kayit
// concept and the record overloads do not apply to it.
template <class K>
struct Tablo;

// The order of the rows matters as much as the keys. It is the key order of the written text, so
// moving a row changes the bytes that kompakt returns for the same settings.
template <>
struct Tablo<SeciliObje> {
  static constexpr const char* AD = "struct SeciliObje";
  static constexpr auto UYELER = std::make_tuple(uye("owner", &SeciliObje::owner, true),
                                                 uye("ad", &SeciliObje::ad, true), uye("tip", &SeciliObje::tip, true));
};

template <>
struct Tablo<Kapsam> {
  static constexpr const char* AD = "struct Kapsam";
  static constexpr auto UYELER = std::make_tuple(
      uye("semalar", &Kapsam::semalar), uye("tipler", &Kapsam::tipler), uye("dahil", &Kapsam::dahil),
      uye("haric", &Kapsam::haric), uye("sistemHaric", &Kapsam::sistemHaric),
      uye("yalnizValid", &Kapsam::yalnizValid), uye("seciliObjeler", &Kapsam::seciliObjeler));
};

// The key "not" maps to not_ because `not` is a reserved operator word in C++ and cannot name a
// member.
template <>
struct Tablo<Kural> {
  static constexpr const char* AD = "struct Kural";
  static constexpr auto UYELER = std::make_tuple(uye("tip", &Kural::tip), uye("bul", &Kural::bul),
                                                 uye("degistir", &Kural::degistir), uye("not", &Kural::not_));
};

template <>
struct Tablo<DdlAyar> {
  static constexpr const char* AD = "struct DdlAyar";
  static constexpr auto UYELER = std::make_tuple(
      uye("dahil", &DdlAyar::dahil), uye("drop", &DdlAyar::drop), uye("orReplace", &DdlAyar::orReplace),
      uye("sonlandirici", &DdlAyar::sonlandirici), uye("pretty", &DdlAyar::pretty),
      uye("semaAdi", &DdlAyar::semaAdi), uye("hedefSema", &DdlAyar::hedefSema),
      uye("uzunlukSemantigi", &DdlAyar::uzunlukSemantigi), uye("varsayilanlar", &DdlAyar::varsayilanlar),
      uye("gorunmezSutunlar", &DdlAyar::gorunmezSutunlar), uye("storage", &DdlAyar::storage),
      uye("tablespace", &DdlAyar::tablespace), uye("tablespaceEsleme", &DdlAyar::tablespaceEsleme),
      uye("segment", &DdlAyar::segment), uye("bolumleme", &DdlAyar::bolumleme),
      uye("constraintler", &DdlAyar::constraintler), uye("fkSona", &DdlAyar::fkSona),
      uye("indexler", &DdlAyar::indexler), uye("triggerlar", &DdlAyar::triggerlar),
      uye("grantlar", &DdlAyar::grantlar), uye("yorumlar", &DdlAyar::yorumlar),
      uye("sequenceBaslangic", &DdlAyar::sequenceBaslangic), uye("istatistik", &DdlAyar::istatistik),
      uye("kurallar", &DdlAyar::kurallar), uye("dosyaBasi", &DdlAyar::dosyaBasi),
      uye("dosyaSonu", &DdlAyar::dosyaSonu));
};

template <>
struct Tablo<VeriAyar> {
  static constexpr const char* AD = "struct VeriAyar";
  static constexpr auto UYELER = std::make_tuple(
      uye("dahil", &VeriAyar::dahil), uye("bicimler", &VeriAyar::bicimler), uye("insertTuru", &VeriAyar::insertTuru),
      uye("commitSikligi", &VeriAyar::commitSikligi), uye("satirLimiti", &VeriAyar::satirLimiti),
      uye("siralama", &VeriAyar::siralama), uye("whereFiltresi", &VeriAyar::whereFiltresi),
      uye("tarihBicimi", &VeriAyar::tarihBicimi), uye("nullGosterimi", &VeriAyar::nullGosterimi),
      uye("ondalik", &VeriAyar::ondalik), uye("lob", &VeriAyar::lob), uye("lobSinirKb", &VeriAyar::lobSinirKb),
      uye("csvAyirici", &VeriAyar::csvAyirici), uye("csvBaslik", &VeriAyar::csvBaslik),
      uye("csvTirnak", &VeriAyar::csvTirnak), uye("csvBom", &VeriAyar::csvBom),
      uye("xlsxDuzen", &VeriAyar::xlsxDuzen), uye("xlsxTipli", &VeriAyar::xlsxTipli),
      uye("jsonBicimi", &VeriAyar::jsonBicimi));
};

template <>
struct Tablo<CiktiAyar> {
  static constexpr const char* AD = "struct CiktiAyar";
  static constexpr auto UYELER = std::make_tuple(
      uye("dizin", &CiktiAyar::dizin), uye("altKlasor", &CiktiAyar::altKlasor),
      uye("mevcutDosya", &CiktiAyar::mevcutDosya), uye("zip", &CiktiAyar::zip), uye("duzen", &CiktiAyar::duzen),
      uye("adKalibi", &CiktiAyar::adKalibi), uye("bagimlilikSirasi", &CiktiAyar::bagimlilikSirasi),
      uye("anaBetik", &CiktiAyar::anaBetik), uye("baslikYorumu", &CiktiAyar::baslikYorumu),
      uye("kodlama", &CiktiAyar::kodlama), uye("satirSonu", &CiktiAyar::satirSonu),
      uye("bolmeMb", &CiktiAyar::bolmeMb), uye("paralel", &CiktiAyar::paralel), uye("tampon", &CiktiAyar::tampon),
      uye("hataOlursa", &CiktiAyar::hataOlursa), uye("devamEt", &CiktiAyar::devamEt),
      uye("bitince", &CiktiAyar::bitince));
};

template <>
struct Tablo<ExportAyarlari> {
  static constexpr const char* AD = "struct ExportAyarlari";
  static constexpr auto UYELER =
      std::make_tuple(uye("kapsam", &ExportAyarlari::kapsam), uye("ddl", &ExportAyarlari::ddl),
                      uye("veri", &ExportAyarlari::veri), uye("cikti", &ExportAyarlari::cikti));
};

template <class K>
concept Kayit = requires { Tablo<K>::UYELER; };

// Declared ahead because the templates below call each other for nested values. For bool,
// std::string and integers, argument-dependent lookup would not find an overload of this namespace
// declared later.
Sonuc<void> oku_deger(const json& d, std::string& h);
Sonuc<void> oku_deger(const json& d, bool& h);
Sonuc<void> oku_deger(const json& d, std::uint64_t& h);
template <class T>
Sonuc<void> oku_deger(const json& d, std::vector<T>& h);
template <Kayit K>
Sonuc<void> oku_deger(const json& d, K& h);

ojson yaz_deger(const std::string& v) { return v; }
// A field type without its own overload can go wrong here: a const char* would convert to bool
// rather than to std::string, and a std::uint32_t would be ambiguous between bool and
// std::uint64_t.
ojson yaz_deger(bool v) { return v; }
ojson yaz_deger(std::uint64_t v) { return v; }
template <class T>
ojson yaz_deger(const std::vector<T>& v);
template <Kayit K>
ojson yaz_deger(const K& v);

// The target is assigned only on success, so a failed read leaves it as it was.
template <class T>
Sonuc<void> ata(Sonuc<T> v, T& h) {
  if (!v) return hata(std::move(v.error()));
  h = std::move(*v);
  return {};
}
Sonuc<void> oku_deger(const json& d, std::string& h) { return ata(json_oku::metin(d), h); }
Sonuc<void> oku_deger(const json& d, bool& h) { return ata(json_oku::mantiksal(d), h); }
Sonuc<void> oku_deger(const json& d, std::uint64_t& h) { return ata(json_oku::u64(d), h); }
template <class T>
Sonuc<void> oku_deger(const json& d, std::vector<T>& h) {
  auto v = json_oku::liste<T>(d, [](const json& e) -> Sonuc<T> {
    T t{};
    if (auto s = oku_deger(e, t); !s) return hata(std::move(s.error()));
    return t;
  });
  if (!v) return hata(std::move(v.error()));
  h = std::move(*v);
  return {};
}
template <Kayit K>
Sonuc<void> oku_deger(const json& d, K& h) {
  // The record is built apart, starting from the header's defaults, and moved into h only after
  // the whole object was read. A field that is not set keeps its default, and a failure leaves h
  // untouched.
  K yeni{};
  std::vector<json_oku::Alan> alanlar;
  std::apply(
      [&](const auto&... u) {
        (alanlar.push_back({u.ad, u.zorunlu, [&yeni, p = u.p](const json& v) { return oku_deger(v, yeni.*p); }}),
         ...);
      },
      Tablo<K>::UYELER);
  if (auto s = json_oku::kayit(d, Tablo<K>::AD, alanlar); !s) return s;
  h = std::move(yeni);
  return {};
}

template <class T>
ojson yaz_deger(const std::vector<T>& v) {
  ojson a = ojson::array();
  for (const auto& e : v) a.push_back(yaz_deger(e));
  return a;
}
template <Kayit K>
ojson yaz_deger(const K& v) {
  // An ordered object keeps insertion order, which is what carries the table order into the text.
  ojson o = ojson::object();
  std::apply([&](const auto&... u) { ((o[u.ad] = yaz_deger(v.*(u.p))), ...); }, Tablo<K>::UYELER);
  return o;
}

template <Kayit K>
Sonuc<K> oku(const json& d) {
  K k{};
  if (auto s = oku_deger(d, k); !s) return hata(std::move(s.error()));
  return k;
}

template <class J>
std::string dok(const J& j, int girinti = -1) {
  // With the replace handler, invalid UTF-8 becomes the replacement character instead of making
  // dump throw. An indent of -1 gives a single line.
  return j.dump(girinti, ' ', false, J::error_handler_t::replace);
}

}  // namespace

Sonuc<ExportAyarlari> ayarlar_oku(const json& d) { return oku<ExportAyarlari>(d); }
Sonuc<Kapsam> kapsam_oku(const json& d) { return oku<Kapsam>(d); }
Sonuc<SeciliObje> secili_obje_oku(const json& d) { return oku<SeciliObje>(d); }

std::string kompakt(const ExportAyarlari& a) { return dok(yaz_deger(a)); }
std::string kompakt(const Kapsam& k) { return dok(yaz_deger(k)); }
std::string kompakt(const SeciliObje& o) { return dok(yaz_deger(o)); }
json json_degeri(const ExportAyarlari& a) { return json(yaz_deger(a)); }

namespace {
std::mutex SAAT_KILIDI;
// A function-local static is constructed on first use, so the clock also works when called during
// static initialization. Callers must hold SAAT_KILIDI.
std::function<std::time_t()>& saat_islevi() {
  static std::function<std::time_t()> f;
  return f;
}
}  // namespace

std::time_t saat() {
  std::lock_guard k(SAAT_KILIDI);
  // The installed function runs with the lock held, so it must not call saat or saat_ayarla
  // itself: the mutex is not recursive.
  return saat_islevi() ? saat_islevi()() : std::time(nullptr);
}

void saat_ayarla(std::function<std::time_t()> f) {
  std::lock_guard k(SAAT_KILIDI);
  saat_islevi() = std::move(f);
}

MevcutDosya mevcut_dosya_kipi(std::string_view deger) {
  if (deger == "uzerine") return MevcutDosya::Uzerine;
  if (deger == "numarala") return MevcutDosya::Numarala;
  return MevcutDosya::Atla;
}

// ---- job plan

std::string_view asama_adi(Asama a) {
  switch (a) {
    case Asama::Ddl: return "Ddl";
    case Asama::Constraint: return "Constraint";
    case Asama::Index: return "Index";
    case Asama::RefConstraint: return "RefConstraint";
    case Asama::Veri: return "Veri";
  }
  return "Ddl";
}

// The first data job of table HR.EMP is "HR.EMP.TABLE.Veri" and its DDL job "HR.EMP.TABLE.Ddl", so
// the stage keeps the jobs of one object apart.
std::string is_anahtari(const Is& i) { return fmt::format("{}.{}.{}.{}", i.owner, i.ad, i.tip, asama_adi(i.asama)); }

std::string_view kategori_klasoru(std::uint32_t kategori) {
  static constexpr std::string_view KLASORLER[] = {
      "01_sequences", "02_types", "03_tables", "04_constraints", "05_indexes", "06_views",
      "07_mviews", "08_synonyms", "09_code", "10_triggers", "11_jobs", "12_ref_constraints"};
  // Categories count from 1 and the array from 0: 3 gives KLASORLER[2], "03_tables", while 0 and
  // 13 both fall through to the data folder.
  if (kategori >= 1 && kategori <= 12) return KLASORLER[kategori - 1];
  return "13_data";
}

std::string_view export_tipi(std::string_view tip) {
  if (tip == "DATABASE LINK") return "DB LINK";
  if (tip == "SCHEDULE" || tip == "PROGRAM") return "JOB";
  // An unchanged type is returned as a view of the argument, so the caller's string must outlive
  // the result.
  return tip;
}

std::uint32_t tip_kategorisi(std::string_view tip) {
  // Normalizing first lets "PROGRAM" reach the "JOB" test and get 11. Categories 4, 5, 12 and 13
  // do not come from a type; plan_olustur assigns them to stages. Anything unlisted, such as
  // "PACKAGE" or "TYPE BODY", gets 9.
  tip = export_tipi(tip);
  if (tip == "SEQUENCE") return 1;
  if (tip == "TYPE" || tip == "DB LINK") return 2;
  if (tip == "TABLE") return 3;
  if (tip == "VIEW") return 6;
  if (tip == "MATERIALIZED VIEW") return 7;
  if (tip == "SYNONYM") return 8;
  if (tip == "TRIGGER") return 10;
  if (tip == "JOB") return 11;
  return 9;
}

std::vector<Is> plan_olustur(const std::vector<SeciliObje>& objeler, const ExportAyarlari& a) {
  const auto& tipler = a.kapsam.tipler;
  auto tiplerde = [&](std::string_view t) { return std::find(tipler.begin(), tipler.end(), t) != tipler.end(); };
  // With "COMMENT" or "GRANT" among the types, an object whose own type is not listed gets a
  // single Ddl job and nothing else, even when ddl.dahil is off.
  const bool yalniz_ek = tiplerde("COMMENT") || tiplerde("GRANT");
  std::vector<Is> plan;
  for (const auto& o : objeler) {
    auto ekle = [&](std::uint32_t kategori, Asama asama) { plan.push_back({o.owner, o.ad, o.tip, kategori, asama}); };
    if (yalniz_ek && !tiplerde(o.tip)) {
      ekle(tip_kategorisi(o.tip), Asama::Ddl);
      continue;
    }
    if (a.ddl.dahil) {
      ekle(tip_kategorisi(o.tip), Asama::Ddl);
      // With the default settings a table yields five jobs: categories 3, 4, 5 and 12 here, and 13
      // for its data below.
      if (o.tip == "TABLE") {
        if (a.ddl.constraintler == "ayri") ekle(4, Asama::Constraint);
        if (a.ddl.indexler == "ayri") ekle(5, Asama::Index);
        // Foreign keys get their own late stage, so the tables they refer to come first when the
        // plan is sorted by category. "yok" suppresses this stage too.
        if (a.ddl.fkSona && a.ddl.constraintler != "yok") ekle(12, Asama::RefConstraint);
      }
    }
    if (a.veri.dahil && (o.tip == "TABLE" || o.tip == "MATERIALIZED VIEW")) ekle(13, Asama::Veri);
  }
  // std::string compares as unsigned bytes, shorter prefix first: the order the plan promises.
  if (a.cikti.bagimlilikSirasi) {
    // Category leads, so with tables A.T and B.T every category 3 job precedes the first category
    // 4 job. The sort is stable: a package and its body share category, owner and name, and stay
    // in input order.
    std::stable_sort(plan.begin(), plan.end(), [](const Is& x, const Is& y) {
      return std::tie(x.kategori, x.owner, x.ad) < std::tie(y.kategori, y.owner, y.ad);
    });
  } else {
    // Here owner and name lead, so all jobs of A.T come before those of B.T, and the category only
    // orders the stages within one name.
    std::stable_sort(plan.begin(), plan.end(), [](const Is& x, const Is& y) {
      return std::tie(x.owner, x.ad, x.kategori) < std::tie(y.owner, y.ad, y.kategori);
    });
  }
  return plan;
}

}  // namespace export_kosu
