// The tablespace list with its local trend: 200 tablespaces and a year of hourly samples each (TALBR_BENCH_TS_SAAT
// hours, 8760 by default) in the connection's object index. Measured, in the same run:
//   - dba_tablespace end to end (the scripted stand-in answers the 200 rows at once), and the longest wait of
//     another thread for the index lock meanwhile (kilit_bekleme_max_ms: what every index user waits at worst);
//   - a palette search on the same index that loads its list from the index (the lock's everyday user);
//   - the two look-ups per tablespace that run under the lock, on a copy of the samples without the name-and-time
//     index and with it;
//   - the first call over an existing table without that index, which builds it once.
// Figures are the core's and SQLite's, not Oracle's.
#include "ortak/dizinler.h"
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include <unistd.h>

#include <SQLiteCpp/SQLiteCpp.h>
#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "dba/katalog.h"
#include "indeks/indeks.h"
#include "indeks/palet.h"
#include "kabuk/sahte/sahte.h"
#include "oracle/sidecar.h"
#include "uygulama/context.h"
#include "uygulama/lib.h"

using nlohmann::json;
namespace fs = std::filesystem;

namespace {

constexpr int TS = 200;
constexpr int OBJE = 20000;
// The newest sample is at this time (whole seconds); calls come half an hour later, so they store nothing and the
// table keeps its size across iterations.
constexpr std::int64_t SON_ORNEK = 1797163200;
constexpr std::int64_t CAGRI_SAATI = SON_ORNEK + 1800;

int saat_sayisi() {
  static const int n = [] {
    const char* v = std::getenv("TALBR_BENCH_TS_SAAT");
    return v && *v ? std::max(24, std::atoi(v)) : 8760;
  }();
  return n;
}

struct Ortam {
  fs::path kok;
  std::unique_ptr<kabuk::Uygulama> u;
  fs::path dizinsiz;  // the samples alone, without the name-and-time index
  double dizin_kurma_ms = 0;
};

void ornekleri_yaz(SQLite::Database& db) {
  db.exec("CREATE TABLE IF NOT EXISTS ts_gecmis\n  (ts_adi TEXT NOT NULL, kullanilan_mb REAL NOT NULL, zaman REAL NOT NULL)");
  SQLite::Transaction t(db);
  SQLite::Statement ekle(db, "INSERT INTO ts_gecmis (ts_adi, kullanilan_mb, zaman) VALUES (?1, ?2, ?3)");
  const int saat = saat_sayisi();
  // Rows arrive as the command stores them: hour by hour, every tablespace in each hour.
  for (int h = saat - 1; h >= 0; --h)
    for (int i = 1; i <= TS; ++i) {
      ekle.reset();
      ekle.bind(1, fmt::format("TS_{}", i));
      ekle.bind(2, 1000.0 + i + (saat - h) * 0.01);
      ekle.bind(3, static_cast<double>(SON_ORNEK - std::int64_t{h} * 3600) / 86400.0);
      ekle.exec();
    }
  t.commit();
}

Ortam& ortam() {
  static Ortam* o = [] {
    auto* y = new Ortam();
    y->kok = fs::temp_directory_path() / ("talbr-ts-bench-" + std::to_string(::getpid()));
    fs::create_directories(y->kok);
    std::atexit([] {
      std::error_code e;
      fs::remove_all(fs::temp_directory_path() / ("talbr-ts-bench-" + std::to_string(::getpid())), e);
    });
    for (const char* d : {"HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_CONFIG_HOME"}) ::setenv(d, y->kok.c_str(), 1);
    sidecar::betik_yolu_ayarla(fs::path(dizinler::SAHTE_SIDECAR));
    json uret = {{"satirSayisi", TS},
                 {"kolonlar", {"TABLESPACE_NAME", "KULLANILAN_MB", "TOPLAM_MB", "DOLULUK", "DOSYA_SAYISI",
                               "AUTOEXTEND", "STATUS"}},
                 {"sablon",
                  {{"TABLESPACE_NAME", "TS_{i}"}, {"KULLANILAN_MB", "20{i}"}, {"TOPLAM_MB", "32768"},
                   {"DOLULUK", "50.5"}, {"DOSYA_SAYISI", "{i}"}, {"AUTOEXTEND", "YES"}, {"STATUS", "ONLINE"}}}};
    json kurallar = json::array({{{"metod", "sorgula"}, {"eslesme", {{"sql", "dba_tablespace_usage_metrics"}}},
                                  {"uret", uret}}});
    ::setenv("TALBR_SAHTE_SENARYO_JSON", json{{"kurallar", kurallar}}.dump().c_str(), 1);
    ::unsetenv("TALBR_SAHTE_KAYIT");
    y->u = lib::kurucu_hazirla().insa(context::yapilandirma(), std::make_unique<kabuk::sahte::SahteArka>(),
                                      {"tallowbracken"});
    auto& d = y->u->durum<sidecar::SidecarDurum>();
    (void)sidecar::cagri_sureli(d, "baglan", {{"ad", "B::dba"}});

    // The connection's index: the palette's objects and a year of samples.
    auto db = indeks::ac(*indeks::indeks_dosyasi(*y->u, "B"));
    if (!db) std::abort();
    {
      SQLite::Transaction t(**db);
      SQLite::Statement ekle(**db, "INSERT INTO objects (owner, name, type, status, last_ddl_time) VALUES (?, ?, ?, 'VALID', '')");
      for (int i = 0; i < OBJE; ++i) {
        ekle.reset();
        ekle.bind(1, fmt::format("APP{}", i % 40));
        ekle.bind(2, fmt::format("CUSTOMER_ORDER_{}", i));
        ekle.bind(3, i % 3 ? "TABLE" : "PACKAGE");
        ekle.exec();
      }
      t.commit();
      (*db)->exec("INSERT INTO ad_fts(ad_fts) VALUES('rebuild')");
    }
    ornekleri_yaz(**db);
    // A copy of the samples that keeps no index, for the look-ups as they ran before it.
    y->dizinsiz = y->kok / "dizinsiz.db";
    {
      SQLite::Database k(y->dizinsiz.string(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
      ornekleri_yaz(k);
    }
    auto& ix = y->u->durum<Indeks>();
    {
      std::lock_guard l(ix.kilit);
      ix.acik["B"] = *db;
    }
    // The first call finds the table without its index and builds it.
    const auto bas = std::chrono::steady_clock::now();
    if (!dba::dba_tablespace(*y->u, d, ix, "B", [] { return CAGRI_SAATI; })) std::abort();
    y->dizin_kurma_ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - bas).count();
    return y;
  }();
  return *o;
}

// Another index user that takes the lock over and over; the longest it waited.
struct KilitGozcusu {
  Indeks& ix;
  std::atomic<bool> dur{false};
  std::atomic<std::int64_t> en_uzun_us{0};
  std::thread t;
  explicit KilitGozcusu(Indeks& i) : ix(i) {
    t = std::thread([this] {
      while (!dur.load()) {
        const auto bas = std::chrono::steady_clock::now();
        { std::lock_guard l(ix.kilit); }
        const auto us =
            std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - bas).count();
        if (us > en_uzun_us.load()) en_uzun_us.store(us);
        std::this_thread::sleep_for(std::chrono::microseconds(200));
      }
    });
  }
  double bitir() {
    dur.store(true);
    t.join();
    return static_cast<double>(en_uzun_us.load()) / 1000.0;
  }
};

void sayaclar(benchmark::State& st) {
  st.counters["tablespace"] = TS;
  st.counters["ornek_satiri"] = static_cast<double>(TS) * saat_sayisi();
}

void dba_tablespace_trend(benchmark::State& st) {
  auto& o = ortam();
  auto& d = o.u->durum<sidecar::SidecarDurum>();
  auto& ix = o.u->durum<Indeks>();
  KilitGozcusu g(ix);
  for (auto _ : st) {
    auto r = dba::dba_tablespace(*o.u, d, ix, "B", [] { return CAGRI_SAATI; });
    if (!r || r->size() != TS || !(*r)[0].contains("TREND_MB_GUN")) {
      st.SkipWithError("no trend");
      break;
    }
  }
  st.counters["kilit_bekleme_max_ms"] = g.bitir();
  sayaclar(st);
}
BENCHMARK(dba_tablespace_trend)->Unit(benchmark::kMillisecond)->UseRealTime();

// The palette's list loaded from the same index, under the same lock.
void palet_ara_ayni_indeks(benchmark::State& st) {
  auto& o = ortam();
  auto& p = o.u->durum<Palet>();
  auto& ix = o.u->durum<Indeks>();
  KilitGozcusu g(ix);
  for (auto _ : st) {
    palet::dusur(p, "B");
    auto r = palet::palet_ara(*o.u, p, ix, "B", "cus ord", std::nullopt);
    if (!r) {
      st.SkipWithError(r.error().c_str());
      break;
    }
    benchmark::DoNotOptimize(r);
  }
  st.counters["kilit_bekleme_max_ms"] = g.bitir();
}
BENCHMARK(palet_ara_ayni_indeks)->Unit(benchmark::kMillisecond)->UseRealTime();

// The statements the command runs under the lock for 200 tablespaces: 0 without the name-and-time index, 1 with it.
void ts_aramalari(benchmark::State& st) {
  auto& o = ortam();
  const bool dizinli = st.range(0) == 1;
  std::shared_ptr<SQLite::Database> db;
  if (dizinli) {
    auto& ix = o.u->durum<Indeks>();
    std::lock_guard l(ix.kilit);
    db = ix.acik["B"];
  } else {
    db = std::make_shared<SQLite::Database>(o.dizinsiz.string(), SQLite::OPEN_READONLY);
  }
  SQLite::Statement son(*db, "SELECT max(zaman) FROM ts_gecmis WHERE ts_adi = ?1");
  SQLite::Statement ilk(*db, "SELECT kullanilan_mb, zaman FROM ts_gecmis WHERE ts_adi = ?1 ORDER BY zaman LIMIT 1");
  std::vector<std::string> adlar;
  for (int i = 1; i <= TS; ++i) adlar.push_back(fmt::format("TS_{}", i));
  for (auto _ : st) {
    double toplam = 0;
    for (const auto& ad : adlar) {
      son.reset();
      son.bind(1, ad);
      if (son.executeStep()) toplam += son.getColumn(0).getDouble();
      ilk.reset();
      ilk.bind(1, ad);
      if (ilk.executeStep()) toplam += ilk.getColumn(1).getDouble();
    }
    benchmark::DoNotOptimize(toplam);
  }
  sayaclar(st);
}
BENCHMARK(ts_aramalari)->Arg(0)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(ts_aramalari)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// The one-off cost of the first call over a table that has no index yet.
void ilk_cagri_dizin_kurar(benchmark::State& st) {
  auto& o = ortam();
  for (auto _ : st) benchmark::DoNotOptimize(o.dizin_kurma_ms);
  st.counters["ilk_cagri_ms"] = o.dizin_kurma_ms;
  sayaclar(st);
}
BENCHMARK(ilk_cagri_dizin_kurar)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
