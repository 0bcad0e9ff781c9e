// The scope of an export counted from the connection's local object index: name patterns (LIKE and "re:"),
// the user's type names, the count with its groups and sample, the object list of a run, the schema list.
#include <algorithm>
#include <chrono>
#include <map>
#include <set>
#include <system_error>
#include <tuple>

#include <fmt/format.h>
#include <SQLiteCpp/SQLiteCpp.h>

#include "export/export.h"
#include "indeks/indeks.h"
#include "ortak/duzenli_ifade.h"
#include "ortak/harf.h"
#include "ortak/olcum.h"
#include "ortak/utf8.h"

namespace export_ {

namespace fs = std::filesystem;
using ojson = nlohmann::ordered_json;

namespace {

// Outside Unicode, so no character of a name equals them.
constexpr char32_t HEPSI = 0xFFFFFFFF;
constexpr char32_t TEK = 0xFFFFFFFE;

// Compared with the start of the name only, and only when the scope asks to leave system objects
// out: "SYS_C0012" is dropped, "MY_SYS_T" stays.
constexpr std::string_view SISTEM_ONEKLERI[] = {"SYS_", "BIN$", "ISEQ$$", "MLOG$", "RUPD$", "DR$", "AQ$"};

// One type name as the user picks it, with the type names the index stores for it.
struct TipSatiri {
  std::string_view ui;
  std::vector<std::string_view> indeks;
};

// ui_tipi maps the other way and has to agree with this table. An index type added here but not
// there would be counted under an empty type name.
const std::vector<TipSatiri>& tip_tablosu() {
  static const std::vector<TipSatiri> t = {
      {"TABLE", {"TABLE"}},
      {"VIEW", {"VIEW"}},
      {"MATERIALIZED VIEW", {"MATERIALIZED VIEW"}},
      {"SEQUENCE", {"SEQUENCE"}},
      {"PACKAGE", {"PACKAGE"}},
      {"PROCEDURE", {"PROCEDURE"}},
      {"FUNCTION", {"FUNCTION"}},
      {"TRIGGER", {"TRIGGER"}},
      {"TYPE", {"TYPE"}},
      {"SYNONYM", {"SYNONYM"}},
      {"INDEX", {"INDEX"}},
      {"DB LINK", {"DATABASE LINK"}},
      {"JOB", {"JOB", "SCHEDULE", "PROGRAM"}},
  };
  return t;
}

// The object types searched when the scope asks for comments alone; the list below does the same
// for grants.
constexpr std::string_view YORUM_TIPLERI[] = {"TABLE", "VIEW", "MATERIALIZED VIEW"};
constexpr std::string_view YETKI_TIPLERI[] = {"TABLE",   "VIEW",      "MATERIALIZED VIEW", "SEQUENCE",
                                              "PACKAGE", "PROCEDURE", "FUNCTION",          "TYPE"};


// Turns the user's type names into index types: "JOB" gives JOB, SCHEDULE and PROGRAM. Names
// without a row in the table, such as "GRANT" and "COMMENT", add nothing in this first pass.
std::vector<std::string> indeks_tipleri(const Kapsam& k) {
  std::vector<std::string> r;
  for (const auto& t : k.tipler)
    for (const auto& s : tip_tablosu())
      if (s.ui == t)
        for (auto i : s.indeks) r.emplace_back(i);
  // Reached when no object type was chosen and no objects were picked by hand. A scope of just
  // "GRANT" then covers all the types that can hold grants, while "TABLE" with "GRANT" stays with
  // tables.
  if (r.empty() && k.seciliObjeler.empty()) {
    if (export_kosu::iceriyor(k.tipler, "COMMENT"))
      for (auto i : YORUM_TIPLERI) r.emplace_back(i);
    if (export_kosu::iceriyor(k.tipler, "GRANT"))
      for (auto i : YETKI_TIPLERI) r.emplace_back(i);
    // The two lists overlap. With both asked for, 3 and 8 names go in and 8 remain; unique removes
    // only neighbours, hence the sort.
    std::sort(r.begin(), r.end());
    r.erase(std::unique(r.begin(), r.end()), r.end());
  }
  return r;
}

// Three values give "?,?,?". sayim asks for this only when both of its lists have entries.
std::string yer_tutucular(std::size_t n) {
  std::string s;
  for (std::size_t i = 0; i < n; ++i) s += i ? ",?" : "?";
  return s;
}

// The flat form `like_eslesir` walks: literal characters, HEPSI for "%", TEK for "_".
std::u32string duzle(const std::vector<LikeParca>& parcalar) {
  std::u32string d;
  for (const auto& p : parcalar) {
    if (p.tur == LikeParca::Tur::Metin) d += p.metin;
    else d += p.tur == LikeParca::Tur::Hepsi ? HEPSI : TEK;
  }
  return d;
}

// Wildcard matching that returns to the latest "%" on a mismatch: no skip is ever tried twice from the same
// "%", so the work stays within text length × pattern length.
bool duz_eslesir(std::u32string_view d, std::u32string_view ad) {
  // Example with pattern A%C and name ABCC: A matches, and "%" first stands for nothing. B is not
  // C, so "%" takes B; the first C matches, but the pattern ends before the name does. So "%"
  // takes that C as well, and the last C completes the match.
  std::size_t i = 0, p = 0;
  std::size_t yildiz = std::u32string_view::npos, geri = 0;
  while (i < ad.size()) {
    // Remembers where this "%" stands and where its text begins. Any earlier "%" can be forgotten,
    // because extending the latest one is enough to find a match.
    if (p < d.size() && d[p] == HEPSI) {
      yildiz = p++;
      geri = i;
    } else if (p < d.size() && (d[p] == TEK || d[p] == ad[i])) {
      ++p;
      ++i;
    } else if (yildiz != std::u32string_view::npos) {
      p = yildiz + 1;
      i = ++geri;
    } else {
      return false;
    }
  }
  while (p < d.size() && d[p] == HEPSI) ++p;
  // Trailing "%" may stand for nothing, but anything else left over means the name was too short:
  // "A_" does not match "A". An empty pattern matches only an empty name.
  return p == d.size();
}

}  // namespace

// One element per code point, so "_" stands for one character and not for one byte of a multi-byte
// letter.
std::u32string buyuk_harfler(std::string_view metin) {
  // ICU's root locale: no Turkish dotted I, whatever the process runs under.
  const std::string b = harf::buyuk(metin);
  std::u32string sonuc;
  sonuc.reserve(b.size());
  // `oku` moves `i` past the character it reads, which is why the loop has no step of its own.
  for (std::size_t i = 0; i < b.size();) sonuc.push_back(utf8::oku(b, i));
  return sonuc;
}

// Flattens the pieces on every call, whereas a Kalip keeps the flat form for repeated use. The
// name must already be in upper case, as the pieces of a compiled pattern are.
bool like_eslesir(const std::vector<LikeParca>& parcalar, std::u32string_view ad) {
  return duz_eslesir(duzle(parcalar), ad);
}

// Builds one of two kinds: with "re:" in front `desen_` is set, otherwise the LIKE pieces and
// their flat form. The matching functions tell them apart by whether `desen_` is set.
Sonuc<Kalip> Kalip::derle(std::string_view parca) {
  parca = utf8::bosluk_kirp(parca);
  Kalip k;
  // The prefix must be in lower case; "RE:X" is an ordinary LIKE pattern. The expression after it
  // is compiled as written, without the upper-casing that LIKE text gets.
  if (parca.size() > 2 && parca.starts_with("re:")) {
    auto d = duzenli_ifade::Desen::derle(parca.substr(3), duzenli_ifade::kullanici(false, true));
    if (!d) return hata("re: " + d.error());
    k.desen_ = std::make_shared<const duzenli_ifade::Desen>(std::move(*d));
    return k;
  }
  std::string metin;
  // Ends the current run of literal characters, if there is one. It has to run before each
  // wildcard and once after the loop. "emp%_x" becomes EMP, any run, any one character, X.
  auto kapat = [&] {
    if (metin.empty()) return;
    k.parcalar_.push_back({LikeParca::Tur::Metin, buyuk_harfler(metin)});
    metin.clear();
  };
  for (char c : parca) {
    if (c == '%' || c == '_') {
      kapat();
      k.parcalar_.push_back({c == '%' ? LikeParca::Tur::Hepsi : LikeParca::Tur::Tek, {}});
    } else {
      metin.push_back(c);  // multi-byte characters never contain '%' or '_' bytes
    }
  }
  kapat();
  // Flattened once here, so testing many names does not repeat the work.
  k.duz_ = duzle(k.parcalar_);
  return k;
}

// Upper-cases the name only for a LIKE pattern; a regular expression is tested on the name as it
// is and ignores the second argument.
Sonuc<bool> Kalip::eslesir(std::string_view ad) const {
  if (desen_) return eslesir(ad, {});
  const std::u32string b = buyuk_harfler(ad);
  return eslesir(ad, b);
}

// For a LIKE pattern the caller must pass `buyuk` as buyuk_harfler gives it; sayim computes it
// once per name and uses it for all its patterns. A regular expression that fails while running is
// an error, not a mismatch.
Sonuc<bool> Kalip::eslesir(std::string_view ad, std::u32string_view buyuk) const {
  if (!desen_) return duz_eslesir(duz_, buyuk);
  auto r = desen_->ara(ad);
  if (!r) return hata("re: " + r.error());
  return r->has_value();
}

// Splits at commas, trims each piece and drops empty ones, so " A% , ,B" gives A% and B. Blank
// text gives an empty list. The first pattern that does not compile fails the whole list.
Sonuc<std::vector<Kalip>> kaliplari_derle(std::string_view metin) {
  std::vector<Kalip> r;
  std::size_t bas = 0;
  for (;;) {
    const std::size_t virgul = metin.find(',', bas);
    // Without a further comma the length is npos, which substr takes as the rest of the text.
    // After a comma at the very end `bas` equals the size, which substr also allows.
    std::string_view parca = utf8::bosluk_kirp(metin.substr(bas, virgul == std::string_view::npos ? virgul : virgul - bas));
    if (!parca.empty()) {
      auto k = Kalip::derle(parca);
      if (!k) return hata(std::move(k.error()));
      r.push_back(std::move(*k));
    }
    if (virgul == std::string_view::npos) break;
    bas = virgul + 1;
  }
  return r;
}

// Returns an empty view for an index type that has no name of its own in the user's list.
std::string_view ui_tipi(std::string_view tip) {
  if (tip == "SCHEDULE" || tip == "PROGRAM" || tip == "JOB") return "JOB";
  if (tip == "DATABASE LINK") return "DB LINK";
  static constexpr std::string_view KENDI[] = {"TABLE",     "VIEW",     "MATERIALIZED VIEW", "SEQUENCE",
                                               "PACKAGE",   "PROCEDURE", "FUNCTION",         "TRIGGER",
                                               "TYPE",      "SYNONYM",  "INDEX"};
  // Returns the literal and not `tip`, although the text is equal: the literal lives as long as
  // the program, while `tip` may point into a string that is gone sooner.
  for (auto k : KENDI)
    if (k == tip) return k;
  return {};
}

// The ordered JSON type keeps the keys in the order they are set here.
ojson json_degeri(const SayimSonucu& s) {
  ojson g = ojson::array();
  for (const auto& x : s.gruplar) {
    ojson o = ojson::object();
    o["owner"] = x.owner;
    o["tip"] = x.tip;
    o["adet"] = x.adet;
    o["invalid"] = x.invalid;
    g.push_back(std::move(o));
  }
  ojson orn = ojson::array();
  for (const auto& x : s.ornekler) {
    ojson o = ojson::object();
    o["owner"] = x.owner;
    o["ad"] = x.ad;
    o["tip"] = x.tip;
    orn.push_back(std::move(o));
  }
  ojson r = ojson::object();
  r["toplam"] = s.toplam;
  r["invalid"] = s.invalid;
  r["gruplar"] = std::move(g);
  r["ornekler"] = std::move(orn);
  r["sureMs"] = s.sureMs;
  return r;
}

Sonuc<std::shared_ptr<SQLite::Database>> indeks_ac(kabuk::Uygulama& u, std::string_view baglanti) {
  auto yol = indeks::indeks_dosyasi(u, baglanti);
  if (!yol) return hata(std::move(yol.error()));
  std::error_code ec;
  (void)fs::status(*yol, ec);
  // An index file that is missing or cannot be examined is reported as INDEKS_YOK, before any
  // attempt to open it.
  if (ec) return hata(std::string(INDEKS_YOK));
  return indeks::ac(*yol);
}

// Counts from two sources: index rows that pass the filters, then the objects picked by hand.
// `ornek_siniri` bounds the sample list only; totals and groups cover all counted objects. liste
// runs this same function, so the count shown and the objects of a run follow the same rules.
Sonuc<SayimSonucu> sayim(SQLite::Database& db, const Kapsam& k, std::uint64_t ornek_siniri) {
  const auto bas = std::chrono::steady_clock::now();
  auto dahil = kaliplari_derle(k.dahil);
  if (!dahil) return hata(std::move(dahil.error()));
  auto haric = kaliplari_derle(k.haric);
  if (!haric) return hata(std::move(haric.error()));
  // Upper-casing every name costs time, so it is done only when some pattern needs it.
  const bool like_var = std::any_of(dahil->begin(), dahil->end(), [](const Kalip& x) { return x.like_mi(); }) ||
                        std::any_of(haric->begin(), haric->end(), [](const Kalip& x) { return x.like_mi(); });

  SayimSonucu s;
  // Ordered by owner and then type, which is also the order of the groups in the result.
  std::map<std::pair<std::string, std::string>, SayimGrubu> gruplar;
  auto grup = [&](const std::string& owner, std::string_view tip) -> SayimGrubu& {
    auto [it, yeni] = gruplar.try_emplace({owner, std::string(tip)});
    if (yeni) {
      it->second.owner = owner;
      it->second.tip = std::string(tip);
    }
    return it->second;
  };

  const std::vector<std::string> tipler = indeks_tipleri(k);
  // Without schemas or types there is nothing to search in the index, but the picked objects
  // further down are still counted.
  if (!k.semalar.empty() && !tipler.empty()) {
    try {
      SQLite::Statement q(db, fmt::format("SELECT owner, name, type, status FROM objects WHERE owner IN ({}) AND "
                                          "type IN ({}) ORDER BY owner, type, name",
                                          yer_tutucular(k.semalar.size()), yer_tutucular(tipler.size())));
      // SQLite numbers its parameters from 1, and the two lists share one run of numbers: with 2
      // schemas and 3 types the schemas take 1 and 2, the types 3 to 5.
      int n = 1;
      for (const auto& o : k.semalar) q.bind(n++, o);
      for (const auto& t : tipler) q.bind(n++, t);
      std::u32string buyuk;
      // A failing step throws: the list would miss objects, so the count fails instead of ending early.
      while (q.executeStep()) {
        if (q.getColumn(0).isNull() || q.getColumn(1).isNull() || q.getColumn(2).isNull() || q.getColumn(3).isNull())
          continue;
        std::string owner = q.getColumn(0).getString();
        std::string ad = q.getColumn(1).getString();
        const std::string tip = q.getColumn(2).getString();
        const std::string durum = q.getColumn(3).getString();
        if (k.sistemHaric && std::any_of(std::begin(SISTEM_ONEKLERI), std::end(SISTEM_ONEKLERI),
                                         [&](std::string_view o) { return ad.starts_with(o); }))
          continue;
        if (like_var) buyuk = buyuk_harfler(ad);
        // An empty include list lets every name through; otherwise one matching pattern is enough.
        // A pattern that fails ends the count with an error, since treating it as a mismatch would
        // silently give a wrong number.
        if (!dahil->empty()) {
          bool tutan = false;
          for (const auto& p : *dahil) {
            auto e = p.eslesir(ad, buyuk);
            if (!e) return hata(std::move(e.error()));
            if (*e) {
              tutan = true;
              break;
            }
          }
          if (!tutan) continue;
        }
        // Exclusion comes after inclusion and wins: with "EMP%" included and "%BAK" excluded,
        // EMP_BAK is left out.
        bool disari = false;
        for (const auto& p : *haric) {
          auto e = p.eslesir(ad, buyuk);
          if (!e) return hata(std::move(e.error()));
          if (*e) {
            disari = true;
            break;
          }
        }
        if (disari) continue;
        // Any status other than "VALID" counts as invalid. With `yalnizValid` such objects are
        // dropped here, so the invalid figures stay at 0.
        const bool gecerli = durum == "VALID";
        if (k.yalnizValid && !gecerli) continue;
        const std::string_view ui = ui_tipi(tip);
        SayimGrubu& g = grup(owner, ui);
        ++g.adet;
        if (!gecerli) {
          ++g.invalid;
          ++s.invalid;
        }
        ++s.toplam;
        // `owner` and `ad` are moved from here, so this must stay their last use in the loop.
        if (s.ornekler.size() < ornek_siniri) s.ornekler.push_back({std::move(owner), std::move(ad), std::string(ui)});
      }
    } catch (const std::exception& e) {
      return hata(e.what());
    }
  }

  if (!k.seciliObjeler.empty()) {
    std::set<std::tuple<std::string, std::string, std::string>> orneklenen;
    for (const auto& o : s.ornekler) orneklenen.emplace(o.owner, o.ad, o.tip);
    // Picked objects do not pass through the patterns, the system filter or the validity filter.
    // Their status is not looked up, so they add to the totals but not to the invalid figures.
    for (const auto& o : k.seciliObjeler) {
      if (orneklenen.contains({o.owner, o.ad, o.tip})) continue;
      ++grup(o.owner, ui_tipi(o.tip)).adet;
      ++s.toplam;
      if (s.ornekler.size() < ornek_siniri) {
        s.ornekler.push_back(o);
        orneklenen.emplace(o.owner, o.ad, o.tip);
      }
    }
  }

  s.gruplar.reserve(gruplar.size());
  for (auto& [_, g] : gruplar) s.gruplar.push_back(std::move(g));
  s.sureMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - bas).count();
  return s;
}

// With no bound on the sample, the sample is the complete list: index matches ordered by owner,
// type and name, then the picked objects in their given order.
Sonuc<std::vector<SeciliObje>> liste(SQLite::Database& db, const Kapsam& kapsam) {
  auto s = sayim(db, kapsam, std::numeric_limits<std::uint64_t>::max());
  if (!s) return hata(std::move(s.error()));
  return std::move(s->ornekler);
}

// Schemas with the most objects come first, equal counts by name; the numbers in ORDER BY are
// column positions. Exceptions from SQLite become an error result here.
Sonuc<std::vector<Sema>> semalar(SQLite::Database& db) {
  std::vector<Sema> r;
  try {
    SQLite::Statement q(db, "SELECT owner, count(*) FROM objects GROUP BY owner ORDER BY 2 DESC, 1");
    while (q.executeStep()) {
      if (q.getColumn(0).isNull()) continue;
      r.push_back({q.getColumn(0).getString(), static_cast<std::uint64_t>(q.getColumn(1).getInt64())});
    }
  } catch (const std::exception& e) {
    return hata(e.what());
  }
  return r;
}

Sonuc<ojson> export_sayim(kabuk::Uygulama& u, const std::string& baglanti, const Kapsam& kapsam) {
  // This clock also covers opening the index, while the `sureMs` returned to the caller measures
  // the count alone.
  const auto bas = std::chrono::steady_clock::now();
  auto db = indeks_ac(u, baglanti);
  if (!db) return hata(std::move(db.error()));
  auto s = sayim(**db, kapsam, ORNEK_SINIRI);
  // Gives up this function's hold on the database as soon as counting is over, on failure too,
  // before the measurement is recorded.
  db->reset();
  if (!s) return hata(std::move(s.error()));
  const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - bas).count();
  olcum::kaydet_ms(u, "export_sayim", ms, fmt::format("{} toplam={}", baglanti, s->toplam));
  return json_degeri(*s);
}

Sonuc<ojson> export_semalar(kabuk::Uygulama& u, const std::string& baglanti) {
  auto db = indeks_ac(u, baglanti);
  if (!db) return hata(std::move(db.error()));
  auto s = semalar(**db);
  if (!s) return hata(std::move(s.error()));
  // An array and not an object keyed by owner, so the order from semalar, largest first, is kept.
  ojson r = ojson::array();
  for (const auto& x : *s) {
    ojson o = ojson::object();
    o["owner"] = x.owner;
    o["adet"] = x.adet;
    r.push_back(std::move(o));
  }
  return r;
}

}  // namespace export_
