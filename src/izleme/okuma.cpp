#include "izleme/okuma.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <limits>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include <SQLiteCpp/SQLiteCpp.h>
#include <nlohmann/json.hpp>

#include "izleme/izleme.h"
#include "izleme/telemetri.h"
#include "kabuk/kabuk.h"

namespace izleme {

namespace {

using ojson = nlohmann::ordered_json;

std::int64_t su_an() {
  return static_cast<std::int64_t>(
      std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count());
}

// Half away from zero, to `basamak` decimals.
double yuvarla(double v, double carpan) { return std::round(v * carpan) / carpan; }

void bagla(SQLite::Statement& s, std::string_view baglanti, std::int64_t iki) {
  s.bind(1, std::string(baglanti));
  s.bind(2, iki);
}

// The file, or nothing when it is missing (then nothing is created).
Sonuc<std::optional<std::unique_ptr<SQLite::Database>>> varsa_ac(kabuk::Uygulama& u) {
  auto yol = telemetri_yolu(u);
  if (!yol) return hata(yol.error());
  std::error_code ec;
  if (!std::filesystem::exists(*yol, ec) || ec) return std::optional<std::unique_ptr<SQLite::Database>>();
  auto db = dosyadan_ac(*yol);
  if (!db) return hata(db.error());
  return std::optional<std::unique_ptr<SQLite::Database>>(std::move(*db));
}

const std::vector<std::string_view>& sayaclar() {
  static const std::vector<std::string_view> v = {"exec",      "parse",        "hard_parse", "commit",
                                                  "rollback",  "logons",       "phys_read",  "phys_read_bytes",
                                                  "redo_bytes", "user_calls",  "db_time",    "cpu_time",
                                                  "os_busy",   "os_idle"};
  return v;
}
bool sayac_mi(std::string_view ad) {
  const auto& v = sayaclar();
  return std::find(v.begin(), v.end(), ad) != v.end();
}

ojson sayi_ya_da_bos(double v) { return std::isfinite(v) ? ojson(v) : ojson(nullptr); }

}  // namespace

const std::string& metrik_onceki_sql() {
  static const std::string sql =
      "SELECT m.ad, e.zaman, m.deger, max(e.id) FROM telemetri_ornek e JOIN telemetri_metrik m ON m.ornek_id = e.id "
      "WHERE e.baglanti = ?1 AND e.zaman >= ?2 AND e.zaman < ?3 GROUP BY m.ad";
  return sql;
}

const std::string& metrik_pencere_sql() {
  static const std::string sql =
      "SELECT m.ad, e.zaman, m.deger FROM telemetri_ornek e JOIN telemetri_metrik m ON m.ornek_id = e.id WHERE "
      "e.baglanti = ?1 AND e.zaman >= ?2 ORDER BY e.zaman, e.id";
  return sql;
}

Pencere pencere(std::optional<std::int64_t> dakika, std::int64_t simdi) {
  Pencere p{};
  p.dakika = std::clamp<std::int64_t>(dakika.value_or(VARSAYILAN_DAKIKA), 1, EN_COK_DAKIKA);
  const std::int64_t aralik = p.dakika * 60;
  p.simdi = simdi;
  p.baslangic = simdi - aralik;
  p.kova_sn = std::max<std::int64_t>(1, static_cast<std::int64_t>(std::ceil(static_cast<double>(aralik) / 300.0)));
  return p;
}

// ---- status and clear ---------------------------------------------------------------------------------------

namespace {

// A connection's sample and session-row counts, kept between calls: the viewer asks every second, and counting a
// day of rows each time costs more than the rest of its refresh. Rows written since (a rowid above the last one
// counted) are added; a prune or a clear (the connection's oldest sample is another one) counts again.
struct Sayim {
  std::int64_t ilk_id = 0, ilk_zaman = 0, son_id = 0, ornek = 0, satir = 0;
};
std::mutex SAYIM_KILIDI;
std::map<std::string, Sayim> SAYIMLAR;

Sayim sayim_al(SQLite::Database& db, const std::string& anahtar, std::string_view baglanti, std::int64_t ilk_id,
               std::int64_t ilk_zaman) {
  const std::int64_t son_id = db.execAndGet("SELECT coalesce(max(id), 0) FROM telemetri_ornek").getInt64();
  std::lock_guard l(SAYIM_KILIDI);
  auto it = SAYIMLAR.find(anahtar);
  const bool devam = it != SAYIMLAR.end() && it->second.ilk_id == ilk_id && it->second.ilk_zaman == ilk_zaman &&
                     it->second.son_id <= son_id;
  const std::int64_t alt = devam ? it->second.son_id : std::numeric_limits<std::int64_t>::min();
  // The rowid range, not the whole connection: `+` keeps the planner off the connection's index.
  SQLite::Statement o(db, "SELECT count(*) FROM telemetri_ornek e WHERE e.id > ?2 AND e.id <= ?3 AND +e.baglanti = ?1");
  SQLite::Statement s(db, "SELECT count(*) FROM telemetri_ornek e JOIN telemetri_oturum o ON o.ornek_id = e.id "
                          "WHERE e.id > ?2 AND e.id <= ?3 AND +e.baglanti = ?1");
  Sayim y{ilk_id, ilk_zaman, son_id, devam ? it->second.ornek : 0, devam ? it->second.satir : 0};
  for (auto* q : {&o, &s}) {
    q->bind(1, std::string(baglanti));
    q->bind(2, alt);
    q->bind(3, son_id);
  }
  if (o.executeStep()) y.ornek += o.getColumn(0).getInt64();
  if (s.executeStep()) y.satir += s.getColumn(0).getInt64();
  SAYIMLAR[anahtar] = y;
  return y;
}

}  // namespace

Sonuc<ojson> izleme_durum(kabuk::Uygulama& u, std::optional<std::string_view> baglanti) {
  auto& d = u.durum<IzlemeDurum>();
  ojson aktifler = ojson::array();
  {
    // The samplers' figures under the lock; the store is read after it, never while holding it.
    std::lock_guard l(d.kilit);
    for (const auto& [ad, yuva] : d.yuvalar) {
      if (!yuva || (baglanti && ad != *baglanti)) continue;
      aktifler.push_back(ojson::parse(yuva->sayac->json(ad).dump()));
    }
  }
  auto yol = telemetri_yolu(u);
  if (!yol) return hata(yol.error());
  ojson depo = {{"ornek", 0}, {"satir", 0}, {"ilk", nullptr}, {"son", nullptr}};
  std::error_code ec;
  if (std::filesystem::exists(*yol, ec) && !ec) {
    if (auto db = dosyadan_ac(*yol)) {
      try {
        std::int64_t ornek = 0, satir = 0;
        std::optional<std::int64_t> ilk, son;
        if (baglanti) {
          // The first and last samples through the connection's index; the counts from the cache above.
          const std::string b(*baglanti);
          SQLite::Statement a(**db, "SELECT id, zaman FROM telemetri_ornek WHERE baglanti = ?1 ORDER BY zaman, id LIMIT 1");
          a.bind(1, b);
          if (a.executeStep()) {
            ilk = a.getColumn(1).getInt64();
            SQLite::Statement z(**db, "SELECT zaman FROM telemetri_ornek WHERE baglanti = ?1 ORDER BY zaman DESC LIMIT 1");
            z.bind(1, b);
            if (z.executeStep()) son = z.getColumn(0).getInt64();
            const Sayim y = sayim_al(**db, yol->string() + '\n' + b, b, a.getColumn(0).getInt64(), *ilk);
            ornek = y.ornek;
            satir = y.satir;
          }
        } else {
          SQLite::Statement q(**db, "SELECT count(*), min(zaman), max(zaman) FROM telemetri_ornek");
          q.executeStep();
          ornek = q.getColumn(0).getInt64();
          if (!q.getColumn(1).isNull()) ilk = q.getColumn(1).getInt64();
          if (!q.getColumn(2).isNull()) son = q.getColumn(2).getInt64();
          try {
            SQLite::Statement s(**db, "SELECT count(*) FROM telemetri_oturum");
            if (s.executeStep()) satir = s.getColumn(0).getInt64();
          } catch (const std::exception&) {
          }
        }
        std::error_code bec;
        const auto boyut = std::filesystem::file_size(*yol, bec);
        depo = {{"ornek", ornek},
                {"satir", satir},
                {"ilk", ilk ? ojson(*ilk) : ojson(nullptr)},
                {"son", son ? ojson(*son) : ojson(nullptr)},
                {"boyutBayt", bec ? std::uintmax_t{0} : boyut}};
      } catch (const std::exception&) {
        // An unreadable store gives the default figures; the status itself never fails on it.
      }
    }
  }
  const bool kaydediyor = !aktifler.empty();
  return ojson{{"aktifler", std::move(aktifler)},
               {"kaydediyor", kaydediyor},
               {"depo", std::move(depo)},
               {"lisans", d.paketler_lisansli.load()},
               {"butceMs", 100.0}};
}

Sonuc<std::int64_t> izleme_temizle(kabuk::Uygulama& u, std::optional<std::string_view> baglanti) {
  auto db = varsa_ac(u);
  if (!db) return hata(db.error());
  if (!*db) return 0;
  static constexpr const char* BIRI[] = {
      "DELETE FROM telemetri_metrik WHERE ornek_id IN (SELECT id FROM telemetri_ornek WHERE baglanti = ?1)",
      "DELETE FROM telemetri_oturum WHERE ornek_id IN (SELECT id FROM telemetri_ornek WHERE baglanti = ?1)",
      "DELETE FROM telemetri_ornek WHERE baglanti = ?1"};
  static constexpr const char* HEPSI[] = {"DELETE FROM telemetri_metrik", "DELETE FROM telemetri_oturum",
                                          "DELETE FROM telemetri_ornek"};
  std::int64_t son = 0;
  try {
    for (int i = 0; i < 3; ++i) {
      SQLite::Statement s(***db, baglanti ? BIRI[i] : HEPSI[i]);
      if (baglanti) s.bind(1, std::string(*baglanti));
      son = s.exec();
    }
  } catch (const std::exception& e) {
    return hata(e.what());
  }
  return son;
}

// ---- summary ----------------------------------------------------------------------------------------------

Sonuc<ojson> ozet_hesapla(SQLite::Database& db, std::string_view baglanti, const Pencere& p) {
  try {
    auto hazirla = [&](const char* sql, bool kova = false) {
      SQLite::Statement s(db, sql);
      bagla(s, baglanti, p.baslangic);
      if (kova) s.bind(3, p.kova_sn);
      return s;
    };
    ojson r;
    {
      auto s = hazirla("SELECT count(*), coalesce(avg(aktif),0), coalesce(max(aktif),0), coalesce(avg(sure_ms),0) "
                       "FROM telemetri_ornek WHERE baglanti = ?1 AND zaman >= ?2");
      s.executeStep();
      r["ornek"] = s.getColumn(0).getInt64();
      r["dakika"] = p.dakika;
      r["aktifOrt"] = s.getColumn(1).getDouble();
      r["aktifTepe"] = s.getColumn(2).getInt64();
      r["sureOrtMs"] = s.getColumn(3).getDouble();
    }
    ojson siniflar = ojson::array();
    {
      auto s = hazirla("SELECT coalesce(o.sinif,'?') sinif, count(*) adet FROM telemetri_oturum o JOIN telemetri_ornek e "
                       "ON e.id = o.ornek_id WHERE e.baglanti = ?1 AND e.zaman >= ?2 GROUP BY 1 ORDER BY 2 DESC LIMIT 10");
      while (s.executeStep())
        siniflar.push_back({{"sinif", s.getColumn(0).getString()}, {"adet", s.getColumn(1).getInt64()}});
    }
    ojson sqller = ojson::array();
    {
      auto s = hazirla("SELECT o.sql_id, count(*) adet, count(DISTINCT o.sid) oturum, coalesce(max(o.kullanici),'') "
                       "kullanici FROM telemetri_oturum o JOIN telemetri_ornek e ON e.id = o.ornek_id WHERE "
                       "e.baglanti = ?1 AND e.zaman >= ?2 AND o.sql_id IS NOT NULL GROUP BY o.sql_id ORDER BY 2 DESC "
                       "LIMIT 10");
      while (s.executeStep())
        sqller.push_back({{"sqlId", s.getColumn(0).getString()},
                          {"adet", s.getColumn(1).getInt64()},
                          {"oturum", s.getColumn(2).getInt64()},
                          {"kullanici", s.getColumn(3).getString()}});
    }
    ojson seri = ojson::array();
    {
      auto s = hazirla("SELECT (zaman / ?3) * ?3 k, avg(aktif), max(aktif), avg(sure_ms) FROM telemetri_ornek "
                       "WHERE baglanti = ?1 AND zaman >= ?2 GROUP BY 1 ORDER BY 1",
                       true);
      while (s.executeStep())
        seri.push_back({{"zaman", s.getColumn(0).getInt64()},
                        {"aktif", s.getColumn(1).getDouble()},
                        {"tepe", s.getColumn(2).getInt64()},
                        {"sureMs", s.getColumn(3).getDouble()}});
    }
    ojson canli = ojson::array();
    {
      auto s = hazirla("SELECT max(id) FROM telemetri_ornek WHERE baglanti = ?1 AND zaman >= ?2");
      s.executeStep();
      SQLite::Statement c(db,
                          "SELECT o.sid, coalesce(o.kullanici,''), coalesce(o.modul,''), coalesce(o.makine,''), "
                          "coalesce(o.program,''), coalesce(o.sql_id,''), coalesce(o.sinif,''), coalesce(o.olay,''), "
                          "o.bloklayan, o.bekleme_sn FROM telemetri_oturum o WHERE o.ornek_id = ?1 ORDER BY o.sid");
      if (!s.getColumn(0).isNull()) {
        c.bind(1, s.getColumn(0).getInt64());
        while (c.executeStep()) {
          if (c.getColumn(0).isNull()) continue;  // a row without a session id cannot be shown as a session
          auto tam_ya_da_bos = [&](int i) {
            return c.getColumn(i).isNull() ? ojson(nullptr) : ojson(c.getColumn(i).getInt64());
          };
          canli.push_back({{"sid", c.getColumn(0).getInt64()},
                           {"kullanici", c.getColumn(1).getString()},
                           {"modul", c.getColumn(2).getString()},
                           {"makine", c.getColumn(3).getString()},
                           {"program", c.getColumn(4).getString()},
                           {"sqlId", c.getColumn(5).getString()},
                           {"sinif", c.getColumn(6).getString()},
                           {"olay", c.getColumn(7).getString()},
                           {"bloklayan", tam_ya_da_bos(8)},
                           {"beklemeSn", tam_ya_da_bos(9)},
                           {"durum", "ACTIVE"}});
        }
      }
    }
    std::unordered_map<std::int64_t, std::int64_t> kova_ornek;
    {
      auto s = hazirla("SELECT (zaman / ?3) * ?3 k, count(*) FROM telemetri_ornek WHERE baglanti = ?1 AND zaman >= ?2 "
                       "GROUP BY 1",
                       true);
      while (s.executeStep()) kova_ornek[s.getColumn(0).getInt64()] = s.getColumn(1).getInt64();
    }
    std::map<std::int64_t, ojson> kova_sinif;
    {
      auto s = hazirla("SELECT (e.zaman / ?3) * ?3 k, coalesce(o.sinif,'?') sinif, count(*) adet FROM telemetri_oturum o "
                       "JOIN telemetri_ornek e ON e.id = o.ornek_id WHERE e.baglanti = ?1 AND e.zaman >= ?2 "
                       "GROUP BY 1, 2 ORDER BY 1",
                       true);
      while (s.executeStep()) {
        const std::int64_t k = s.getColumn(0).getInt64();
        auto it = kova_ornek.find(k);
        const double n = static_cast<double>(std::max<std::int64_t>(it == kova_ornek.end() ? 1 : it->second, 1));
        auto& giris = kova_sinif[k];
        if (giris.is_null()) giris = ojson::object();
        giris[s.getColumn(1).getString()] = yuvarla(static_cast<double>(s.getColumn(2).getInt64()) / n, 100);
      }
    }
    ojson siniflar_seri = ojson::array();
    for (auto& [k, v] : kova_sinif) siniflar_seri.push_back({{"zaman", k}, {"siniflar", std::move(v)}});
    ojson oturumlar = ojson::array();
    {
      auto s = hazirla("SELECT o.sid, coalesce(max(o.kullanici),''), coalesce(max(o.program),''), "
                       "coalesce(max(o.makine),''), count(*) adet FROM telemetri_oturum o JOIN telemetri_ornek e ON "
                       "e.id = o.ornek_id WHERE e.baglanti = ?1 AND e.zaman >= ?2 AND o.sid IS NOT NULL GROUP BY o.sid "
                       "ORDER BY 5 DESC LIMIT 10");
      while (s.executeStep())
        oturumlar.push_back({{"sid", s.getColumn(0).getInt64()},
                             {"kullanici", s.getColumn(1).getString()},
                             {"program", s.getColumn(2).getString()},
                             {"makine", s.getColumn(3).getString()},
                             {"adet", s.getColumn(4).getInt64()}});
    }
    r["siniflar"] = std::move(siniflar);
    r["sqller"] = std::move(sqller);
    r["seri"] = std::move(seri);
    r["siniflarSeri"] = std::move(siniflar_seri);
    r["oturumlar"] = std::move(oturumlar);
    r["canli"] = std::move(canli);
    return r;
  } catch (const std::exception& e) {
    return hata(e.what());
  }
}

// ---- time series ------------------------------------------------------------------------------------------

namespace {

// What a kept read was made on: the connection's oldest sample and the store's newest id. A read may be carried on
// when the oldest is the same (no prune or clear since) and nothing was written since with a time before `ust`.
struct DepoIzi {
  std::int64_t ilk_id = 0, ilk_zaman = 0, son_id = 0;
};
DepoIzi depo_izi(SQLite::Database& db, const std::string& baglanti) {
  DepoIzi y;
  y.son_id = db.execAndGet("SELECT coalesce(max(id), 0) FROM telemetri_ornek").getInt64();
  SQLite::Statement a(db, "SELECT id, zaman FROM telemetri_ornek WHERE baglanti = ?1 ORDER BY zaman, id LIMIT 1");
  a.bind(1, baglanti);
  if (a.executeStep()) {
    y.ilk_id = a.getColumn(0).getInt64();
    y.ilk_zaman = a.getColumn(1).getInt64();
  }
  return y;
}
bool surdurulur(SQLite::Database& db, const std::string& baglanti, const DepoIzi& eski, const DepoIzi& simdi,
                std::int64_t ust) {
  if (eski.ilk_id != simdi.ilk_id || eski.ilk_zaman != simdi.ilk_zaman || eski.son_id > simdi.son_id) return false;
  if (eski.son_id == simdi.son_id) return true;
  SQLite::Statement g(db, "SELECT count(*) FROM telemetri_ornek e WHERE e.id > ?2 AND e.id <= ?3 AND "
                          "+e.baglanti = ?1 AND +e.zaman < ?4");
  g.bind(1, baglanti);
  g.bind(2, eski.son_id);
  g.bind(3, simdi.son_id);
  g.bind(4, ust);
  return g.executeStep() && g.getColumn(0).getInt64() == 0;
}
// The key a file's kept reads go under; none for an in-memory database, which has no name to keep them under.
std::optional<std::string> saklama_anahtari(SQLite::Database& db, const std::string& baglanti, const Pencere& p) {
  if (db.getFilename().empty() || db.getFilename() == ":memory:") return std::nullopt;
  return db.getFilename() + '\n' + baglanti + '\n' + std::to_string(p.dakika);
}

// Each metric's newest point (by sample id) of the hour before a window's first bucket, kept between calls: the
// viewer asks every second for a window one second on, and reading that hour again costs as much as the window
// itself. The next call reads only the samples between the old and the new end of that hour and drops what fell
// off its start; anything else (a prune or a clear: the connection's oldest sample is another one; a sample
// written since with a time inside the hour; a range that moved back; a metric whose newest point fell off) reads
// the hour again.
struct OncekiNokta {
  std::int64_t id = 0, zaman = 0;
  double deger = 0;
};
struct OncekiSaat {
  DepoIzi iz;
  std::int64_t alt = 0, ust = 0;
  std::map<std::string, OncekiNokta, std::less<>> noktalar;
};
constexpr std::size_t ONCEKI_EN_COK = 64;
std::mutex ONCEKI_KILIDI;
std::map<std::string, OncekiSaat> ONCEKILER;

// The points of samples with a time in [alt, ust), each metric's of the highest sample id, merged into `n`.
void onceki_oku(SQLite::Database& db, std::string_view baglanti, std::int64_t alt, std::int64_t ust,
                std::map<std::string, OncekiNokta, std::less<>>& n) {
  SQLite::Statement s(db, metrik_onceki_sql());
  s.bind(1, std::string(baglanti));
  s.bind(2, alt);
  s.bind(3, ust);
  while (s.executeStep()) {
    const OncekiNokta y{s.getColumn(3).getInt64(), s.getColumn(1).getInt64(), s.getColumn(2).getDouble()};
    auto it = n.find(std::string_view(s.getColumn(0).getText()));
    if (it == n.end())
      n.emplace(s.getColumn(0).getString(), y);
    else if (y.id > it->second.id)
      it->second = y;
  }
}

std::map<std::string, OncekiNokta, std::less<>> onceki_saat(SQLite::Database& db, std::string_view baglanti,
                                                            const Pencere& p) {
  const std::int64_t alt = p.baslangic - 3600, ust = (p.baslangic / p.kova_sn) * p.kova_sn;
  const std::string b(baglanti);
  OncekiSaat y;
  y.alt = alt;
  y.ust = ust;
  y.iz = depo_izi(db, b);
  const auto anahtar = saklama_anahtari(db, b, p);
  std::optional<OncekiSaat> eski;
  if (anahtar) {
    std::lock_guard l(ONCEKI_KILIDI);
    if (auto it = ONCEKILER.find(*anahtar); it != ONCEKILER.end()) eski = it->second;
  }
  // Written since with a time before the new part of the hour: that would change what was read.
  bool devam = eski && eski->alt <= alt && eski->ust <= ust && surdurulur(db, b, eski->iz, y.iz, eski->ust);
  if (devam) {
    y.noktalar = std::move(eski->noktalar);
    if (ust > eski->ust) onceki_oku(db, baglanti, eski->ust, ust, y.noktalar);
    for (const auto& [ad, n] : y.noktalar)
      if (n.zaman < alt) devam = false;
  }
  if (!devam) {
    y.noktalar.clear();
    onceki_oku(db, baglanti, alt, ust, y.noktalar);
  }
  auto noktalar = y.noktalar;
  if (anahtar) {
    std::lock_guard l(ONCEKI_KILIDI);
    if (ONCEKILER.size() >= ONCEKI_EN_COK && !ONCEKILER.count(*anahtar)) ONCEKILER.clear();
    ONCEKILER[*anahtar] = std::move(y);
  }
  return noktalar;
}


// The window's metric series: one walk over its metric rows in the order the index gives them (time, then
// sample), no sort. A counter's rate is its rise since the metric's previous point over the seconds between them
// (a fall, a restart, or a repeated second gives none); the point before the first bucket comes from the hour
// before. Returns each metric's series over `eksen` and its last point from the window's start on.
//
// The walk is kept between calls, bucket by bucket, with each metric's state at the start of each: a window a
// second on walks only its last bucket and what came after, and keeps the buckets before, when they would come
// out the same: the samples under them are the same (the connection's oldest sample, nothing written since with a
// time before the last bucket) and each counter's state at the new first bucket is the point the hour before
// gives. Anything else walks the window again.
struct KovaIzi {
  double toplam = 0;
  std::int64_t adet = 0, gorulen = 0, son_z = 0;
  double son = 0;
  std::optional<std::pair<std::int64_t, double>> bas;  // the state before this bucket's first point
};
struct MetrikIzi {
  bool sayac = false;
  std::optional<std::pair<std::int64_t, double>> onceki;  // the state after the last point walked
  std::map<std::int64_t, KovaIzi> kovalar;
};
struct Yuruyus {
  DepoIzi iz;
  std::int64_t ilk_kova = 0, son_kova = 0;
  std::map<std::string, MetrikIzi, std::less<>> metrikler;
};
std::mutex YURUYUS_KILIDI;
std::map<std::string, Yuruyus> YURUYUSLER;

std::pair<ojson, std::map<std::string, double>> metrik_serileri(SQLite::Database& db, std::string_view baglanti,
                                                                const Pencere& p,
                                                                const std::vector<std::int64_t>& eksen) {
  const std::int64_t k = p.kova_sn, ilk_kova = (p.baslangic / k) * k;
  const std::string b(baglanti);
  const auto onceki = onceki_saat(db, baglanti, p);
  Yuruyus y;
  y.ilk_kova = ilk_kova;
  y.iz = depo_izi(db, b);
  const auto anahtar = saklama_anahtari(db, b, p);
  std::optional<Yuruyus> eski;
  if (anahtar) {
    std::lock_guard l(YURUYUS_KILIDI);
    if (auto it = YURUYUSLER.find(*anahtar); it != YURUYUSLER.end()) eski = std::move(it->second);
  }
  bool devam = eski && eski->ilk_kova <= ilk_kova && ilk_kova <= eski->son_kova &&
               surdurulur(db, b, eski->iz, y.iz, eski->son_kova);
  if (devam) {
    // Each counter's state at the new first bucket, as the kept walk has it, against the hour before's point.
    for (auto& [ad, m] : eski->metrikler) {
      if (!m.sayac) continue;
      auto ilk = m.kovalar.lower_bound(ilk_kova);
      const auto durum = ilk == m.kovalar.end() ? m.onceki : ilk->second.bas;
      auto o = onceki.find(ad);
      const std::optional<std::pair<std::int64_t, double>> beklenen =
          o == onceki.end() ? std::nullopt : std::optional(std::pair{o->second.zaman, o->second.deger});
      if (durum != beklenen) devam = false;
    }
    for (const auto& [ad, n] : onceki) {
      auto it = eski->metrikler.find(ad);
      if (sayac_mi(ad) && (it == eski->metrikler.end() || !it->second.sayac)) devam = false;
    }
  }
  std::int64_t bas = ilk_kova;
  if (devam) {
    // Kept: the buckets from the first on; the last one is walked again with what came after it.
    y.metrikler = std::move(eski->metrikler);
    bas = eski->son_kova;
    for (auto& [ad, m] : y.metrikler) {
      m.kovalar.erase(m.kovalar.begin(), m.kovalar.lower_bound(ilk_kova));
      if (auto it = m.kovalar.find(bas); it != m.kovalar.end()) {
        m.onceki = it->second.bas;
        m.kovalar.erase(it);
      }
    }
    for (const auto& [ad, n] : onceki)
      if (!y.metrikler.count(ad)) y.metrikler[ad] = MetrikIzi{sayac_mi(ad), std::pair{n.zaman, n.deger}, {}};
  } else {
    for (const auto& [ad, n] : onceki) {
      MetrikIzi& m = y.metrikler[ad];
      m.sayac = sayac_mi(ad);
      m.onceki = std::pair{n.zaman, n.deger};
    }
  }
  y.son_kova = bas;
  {
    SQLite::Statement s(db, metrik_pencere_sql());
    s.bind(1, b);
    s.bind(2, bas);
    // By name, found without building a string for each row.
    while (s.executeStep()) {
      const char* ad = s.getColumn(0).getText();
      auto it = y.metrikler.find(std::string_view(ad));
      if (it == y.metrikler.end()) {
        it = y.metrikler.emplace(ad, MetrikIzi{}).first;
        it->second.sayac = sayac_mi(ad);
      }
      MetrikIzi& m = it->second;
      const std::int64_t z = s.getColumn(1).getInt64();
      double deger = s.getColumn(2).getDouble();
      const std::int64_t kova = (z / k) * k;
      y.son_kova = std::max(y.son_kova, kova);
      auto [kv, yeni] = m.kovalar.try_emplace(kova);
      if (yeni) kv->second.bas = m.onceki;
      KovaIzi& kz = kv->second;
      kz.gorulen += 1;
      kz.son = deger;
      kz.son_z = z;
      if (m.sayac) {
        const auto o = m.onceki;
        m.onceki = std::pair{z, deger};
        if (!o || z - o->first < 1 || deger < o->second) continue;
        deger = (deger - o->second) / static_cast<double>(z - o->first);
      }
      kz.toplam += deger;
      kz.adet += 1;
    }
  }
  ojson metrik = ojson::object();
  std::map<std::string, double> son_degerler;
  for (const auto& [ad, m] : y.metrikler) {
    // A metric is the window's when the hour before or the window has a point of it.
    auto ilk = m.kovalar.lower_bound(ilk_kova);
    if (ilk == m.kovalar.end() && !onceki.count(ad)) continue;
    ojson seri = ojson::array();
    double son = std::nan("");
    for (const std::int64_t kova : eksen) {
      auto it = m.kovalar.find(kova);
      if (it != m.kovalar.end() && it->second.adet > 0) {
        son = yuvarla(it->second.toplam / static_cast<double>(it->second.adet), 1000);
        seri.push_back(son);
      } else {
        seri.push_back(std::isnan(son) ? 0.0 : son);
      }
    }
    metrik[ad] = std::move(seri);
    if (!m.kovalar.empty() && m.kovalar.rbegin()->first >= ilk_kova && m.kovalar.rbegin()->second.son_z >= p.baslangic)
      son_degerler[ad] = m.kovalar.rbegin()->second.son;
  }
  if (anahtar) {
    std::lock_guard l(YURUYUS_KILIDI);
    if (YURUYUSLER.size() >= ONCEKI_EN_COK && !YURUYUSLER.count(*anahtar)) YURUYUSLER.clear();
    YURUYUSLER[*anahtar] = std::move(y);
  }
  return {std::move(metrik), std::move(son_degerler)};
}

}  // namespace

void seri_bellegini_unut() {
  {
    std::lock_guard l(ONCEKI_KILIDI);
    ONCEKILER.clear();
  }
  std::lock_guard l(YURUYUS_KILIDI);
  YURUYUSLER.clear();
}

Sonuc<ojson> seri_hesapla(SQLite::Database& db, std::string_view baglanti, const Pencere& p) {
  try {
    const std::int64_t k = p.kova_sn;
    std::vector<std::int64_t> eksen;
    std::unordered_map<std::int64_t, std::size_t> sira;
    std::unordered_map<std::int64_t, double> kova_ornek;
    ojson aktif = ojson::array(), bloklu = ojson::array();
    {
      SQLite::Statement s(db, "SELECT (zaman / ?3) * ?3 k, count(*), avg(aktif), avg(bloklu) FROM telemetri_ornek "
                              "WHERE baglanti = ?1 AND zaman >= ?2 GROUP BY 1 ORDER BY 1");
      bagla(s, baglanti, p.baslangic);
      s.bind(3, k);
      while (s.executeStep()) {
        const std::int64_t key = s.getColumn(0).getInt64();
        sira[key] = eksen.size();
        eksen.push_back(key);
        kova_ornek[key] = static_cast<double>(s.getColumn(1).getInt64());
        aktif.push_back(yuvarla(s.getColumn(2).getDouble(), 100));
        bloklu.push_back(yuvarla(s.getColumn(3).getDouble(), 100));
      }
    }
    const std::size_t B = eksen.size();
    std::map<std::string, std::vector<double>> sinif_seri;
    {
      SQLite::Statement s(db, "SELECT (e.zaman / ?3) * ?3 k, coalesce(o.sinif,'?'), count(*) FROM telemetri_oturum o "
                              "JOIN telemetri_ornek e ON e.id = o.ornek_id WHERE e.baglanti = ?1 AND e.zaman >= ?2 "
                              "GROUP BY 1, 2");
      bagla(s, baglanti, p.baslangic);
      s.bind(3, k);
      while (s.executeStep()) {
        auto it = sira.find(s.getColumn(0).getInt64());
        if (it == sira.end()) continue;
        auto n = kova_ornek.find(it->first);
        const double bolen = std::max(n == kova_ornek.end() ? 1.0 : n->second, 1.0);
        auto& v = sinif_seri[s.getColumn(1).getString()];
        if (v.empty()) v.assign(B, 0.0);
        v[it->second] = yuvarla(static_cast<double>(s.getColumn(2).getInt64()) / bolen, 100);
      }
    }
    const auto [metrik, son_degerler_] = metrik_serileri(db, baglanti, p, eksen);
    const auto& son_degerler_m = son_degerler_;
    ojson anlik = nullptr;
    std::optional<std::int64_t> en_yeni;
    try {
      SQLite::Statement s(db, "SELECT id, zaman, aktif, bloklu FROM telemetri_ornek WHERE baglanti = ?1 ORDER BY id DESC "
                              "LIMIT 1");
      s.bind(1, std::string(baglanti));
      if (s.executeStep()) {
        en_yeni = s.getColumn(0).getInt64();
        anlik = {{"zaman", s.getColumn(1).getInt64()},
                 {"aktif", s.getColumn(2).getInt64()},
                 {"bloklu", s.getColumn(3).getInt64()}};
      }
    } catch (const std::exception&) {
      anlik = nullptr;
      en_yeni.reset();
    }
    if (en_yeni) {
      // Each metric's last value in the window: the walk above saw them last.
      ojson son_degerler = ojson::object();
      for (const auto& [ad, v] : son_degerler_m) son_degerler[ad] = sayi_ya_da_bos(v);
      ojson olaylar = ojson::array();
      SQLite::Statement e(db, "SELECT coalesce(olay, 'ON CPU'), coalesce(sinif,'?'), count(*) FROM telemetri_oturum "
                              "WHERE ornek_id = ?1 GROUP BY 1, 2 ORDER BY 3 DESC LIMIT 8");
      e.bind(1, *en_yeni);
      while (e.executeStep())
        olaylar.push_back({{"olay", e.getColumn(0).getString()},
                           {"sinif", e.getColumn(1).getString()},
                           {"adet", e.getColumn(2).getInt64()}});
      anlik["metrik"] = std::move(son_degerler);
      anlik["olaylar"] = std::move(olaylar);
    }
    ojson siniflar = ojson::object();
    for (auto& [ad, v] : sinif_seri) siniflar[ad] = v;
    return ojson{{"zaman", eksen},      {"kovaSn", k},         {"aktif", std::move(aktif)}, {"bloklu", std::move(bloklu)},
                 {"siniflar", std::move(siniflar)}, {"metrik", metrik}, {"anlik", std::move(anlik)}};
  } catch (const std::exception& e) {
    return hata(e.what());
  }
}

// ---- top lists --------------------------------------------------------------------------------------------

Sonuc<ojson> top_hesapla(SQLite::Database& db, std::string_view baglanti, std::int64_t bas, std::int64_t son) {
  const std::int64_t a = std::min(bas, son), b = std::max(bas, son);
  try {
    auto hazirla = [&](const char* sql) {
      SQLite::Statement s(db, sql);
      bagla(s, baglanti, a);
      s.bind(3, b);
      return s;
    };
    auto n = hazirla("SELECT count(*) FROM telemetri_ornek WHERE baglanti = ?1 AND zaman BETWEEN ?2 AND ?3");
    n.executeStep();
    ojson sqller = ojson::array();
    {
      auto s = hazirla("SELECT o.sql_id, count(*) adet, count(DISTINCT o.sid) oturum, coalesce(max(o.kullanici),'') "
                       "kullanici, sum(CASE WHEN o.sinif = 'ON CPU' THEN 1 ELSE 0 END) cpu, sum(CASE WHEN o.sinif IN "
                       "('User I/O','System I/O') THEN 1 ELSE 0 END) io FROM telemetri_oturum o JOIN telemetri_ornek e "
                       "ON e.id = o.ornek_id WHERE e.baglanti = ?1 AND e.zaman BETWEEN ?2 AND ?3 AND o.sql_id IS NOT "
                       "NULL GROUP BY o.sql_id ORDER BY 2 DESC LIMIT 15");
      while (s.executeStep())
        sqller.push_back({{"sqlId", s.getColumn(0).getString()},
                          {"adet", s.getColumn(1).getInt64()},
                          {"oturum", s.getColumn(2).getInt64()},
                          {"kullanici", s.getColumn(3).getString()},
                          {"cpu", s.getColumn(4).getInt64()},
                          {"io", s.getColumn(5).getInt64()}});
    }
    ojson oturumlar = ojson::array();
    {
      auto s = hazirla("SELECT o.sid, coalesce(max(o.kullanici),''), coalesce(max(o.program),''), "
                       "coalesce(max(o.modul),''), count(*) adet, sum(CASE WHEN o.sinif = 'ON CPU' THEN 1 ELSE 0 END) "
                       "cpu FROM telemetri_oturum o JOIN telemetri_ornek e ON e.id = o.ornek_id WHERE e.baglanti = ?1 "
                       "AND e.zaman BETWEEN ?2 AND ?3 AND o.sid IS NOT NULL GROUP BY o.sid ORDER BY 5 DESC LIMIT 15");
      while (s.executeStep())
        oturumlar.push_back({{"sid", s.getColumn(0).getInt64()},
                             {"kullanici", s.getColumn(1).getString()},
                             {"program", s.getColumn(2).getString()},
                             {"modul", s.getColumn(3).getString()},
                             {"adet", s.getColumn(4).getInt64()},
                             {"cpu", s.getColumn(5).getInt64()}});
    }
    return ojson{{"ornek", n.getColumn(0).getInt64()}, {"bas", a}, {"son", b}, {"sqller", std::move(sqller)},
                 {"oturumlar", std::move(oturumlar)}};
  } catch (const std::exception& e) {
    return hata(e.what());
  }
}

// ---- commands ---------------------------------------------------------------------------------------------

Sonuc<ojson> izleme_ozet(kabuk::Uygulama& u, std::string_view baglanti, std::optional<std::int64_t> dakika) {
  auto db = varsa_ac(u);
  if (!db) return hata(db.error());
  if (!*db) return ojson{{"ornek", 0}, {"siniflar", ojson::array()}, {"sqller", ojson::array()}, {"seri", ojson::array()}};
  return ozet_hesapla(***db, baglanti, pencere(dakika, su_an()));
}

Sonuc<ojson> izleme_seri(kabuk::Uygulama& u, std::string_view baglanti, std::optional<std::int64_t> dakika) {
  auto db = varsa_ac(u);
  if (!db) return hata(db.error());
  if (!*db)
    return ojson{{"zaman", ojson::array()}, {"siniflar", ojson::object()}, {"aktif", ojson::array()},
                 {"bloklu", ojson::array()}, {"metrik", ojson::object()}, {"anlik", nullptr}};
  return seri_hesapla(***db, baglanti, pencere(dakika, su_an()));
}

Sonuc<ojson> izleme_top(kabuk::Uygulama& u, std::string_view baglanti, std::int64_t bas, std::int64_t son) {
  auto db = varsa_ac(u);
  if (!db) return hata(db.error());
  if (!*db) return ojson{{"sqller", ojson::array()}, {"oturumlar", ojson::array()}, {"ornek", 0}};
  return top_hesapla(***db, baglanti, bas, son);
}

}  // namespace izleme
