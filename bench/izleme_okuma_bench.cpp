// The monitoring reads over a 7-day file of 1-second samples (3 sessions, 20 metrics each; TALBR_BENCH_IZLEME_SAAT
// hours, 168 by default): series, summary and top lists for the 7-day and the 6-hour window, each beside the bare
// run of the same GROUP BY statements on the same file (stepping their rows, nothing built), as a ratio. A second
// connection sampled every 10 s shows what its 6-hour window costs (one frame is 16 ms), and the status shows what
// the store's counts cost.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <SQLiteCpp/SQLiteCpp.h>
#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "izleme_fikstur.h"
#include "izleme/izleme.h"
#include "izleme/okuma.h"
#include "kabuk/sahte/sahte.h"

namespace {

using telemetri_yardim::SIMDI;

const std::int64_t SAAT = izleme_fikstur::sayi("TALBR_BENCH_IZLEME_SAAT", 168);

izleme_fikstur::Ortam& ortam() {
  return izleme_fikstur::ortam("talbr-izleme-okuma", [](SQLite::Database& db) {
    telemetri_yardim::doldur(db, "HR", SIMDI, SAAT * 3600, 1, 3);
    telemetri_yardim::doldur(db, "ON", SIMDI, SAAT * 360, 10, 3);
    return fmt::format("{} h", SAAT);
  });
}

// The statements each command runs, bare.
const std::vector<std::string> SERI_SQL = {
    "SELECT (zaman / ?3) * ?3 k, count(*), avg(aktif), avg(bloklu) FROM telemetri_ornek WHERE baglanti = ?1 AND zaman >= ?2 GROUP BY 1 ORDER BY 1",
    "SELECT (e.zaman / ?3) * ?3 k, coalesce(o.sinif,'?'), count(*) FROM telemetri_oturum o JOIN telemetri_ornek e ON e.id = o.ornek_id WHERE e.baglanti = ?1 AND e.zaman >= ?2 GROUP BY 1, 2",
    "SELECT m.ad, (e.zaman / ?3) * ?3 k, avg(m.deger) FROM telemetri_metrik m JOIN telemetri_ornek e ON e.id = m.ornek_id WHERE e.baglanti = ?1 AND e.zaman >= ?2 GROUP BY 1, 2",
};
const std::vector<std::string> OZET_SQL = {
    "SELECT count(*), avg(aktif), max(aktif), avg(sure_ms) FROM telemetri_ornek WHERE baglanti = ?1 AND zaman >= ?2 AND ?3 > 0",
    "SELECT coalesce(o.sinif,'?'), count(*) FROM telemetri_oturum o JOIN telemetri_ornek e ON e.id = o.ornek_id WHERE e.baglanti = ?1 AND e.zaman >= ?2 AND ?3 > 0 GROUP BY 1 ORDER BY 2 DESC LIMIT 10",
    "SELECT o.sql_id, count(*), count(DISTINCT o.sid) FROM telemetri_oturum o JOIN telemetri_ornek e ON e.id = o.ornek_id WHERE e.baglanti = ?1 AND e.zaman >= ?2 AND ?3 > 0 AND o.sql_id IS NOT NULL GROUP BY 1 ORDER BY 2 DESC LIMIT 10",
    "SELECT (zaman / ?3) * ?3 k, avg(aktif), max(aktif), avg(sure_ms), count(*) FROM telemetri_ornek WHERE baglanti = ?1 AND zaman >= ?2 GROUP BY 1 ORDER BY 1",
    "SELECT (e.zaman / ?3) * ?3 k, coalesce(o.sinif,'?'), count(*) FROM telemetri_oturum o JOIN telemetri_ornek e ON e.id = o.ornek_id WHERE e.baglanti = ?1 AND e.zaman >= ?2 GROUP BY 1, 2 ORDER BY 1",
    "SELECT o.sid, count(*) FROM telemetri_oturum o JOIN telemetri_ornek e ON e.id = o.ornek_id WHERE e.baglanti = ?1 AND e.zaman >= ?2 AND ?3 > 0 AND o.sid IS NOT NULL GROUP BY 1 ORDER BY 2 DESC LIMIT 10",
};
const std::vector<std::string> TOP_SQL = {
    "SELECT count(*) FROM telemetri_ornek WHERE baglanti = ?1 AND zaman BETWEEN ?2 AND ?3",
    "SELECT o.sql_id, count(*), count(DISTINCT o.sid), sum(o.sinif = 'ON CPU') FROM telemetri_oturum o JOIN telemetri_ornek e ON e.id = o.ornek_id WHERE e.baglanti = ?1 AND e.zaman BETWEEN ?2 AND ?3 AND o.sql_id IS NOT NULL GROUP BY 1 ORDER BY 2 DESC LIMIT 15",
    "SELECT o.sid, count(*), sum(o.sinif = 'ON CPU') FROM telemetri_oturum o JOIN telemetri_ornek e ON e.id = o.ornek_id WHERE e.baglanti = ?1 AND e.zaman BETWEEN ?2 AND ?3 AND o.sid IS NOT NULL GROUP BY 1 ORDER BY 2 DESC LIMIT 15",
};

double ciplak(SQLite::Database& db, const std::vector<std::string>& sqller, const char* b, std::int64_t iki,
              std::int64_t uc) {
  const auto t0 = std::chrono::steady_clock::now();
  for (const auto& sql : sqller) {
    SQLite::Statement s(db, sql);
    s.bind(1, b);
    s.bind(2, iki);
    s.bind(3, uc);
    while (s.executeStep()) benchmark::DoNotOptimize(s.getColumn(0).getInt64());
  }
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

enum class Tur { Seri, Ozet, Top };

void Okuma(benchmark::State& st, Tur tur, const char* baglanti, std::int64_t dakika) {
  auto& o = ortam();
  dakika = std::min<std::int64_t>(dakika, SAAT * 60);
  const auto p = izleme::pencere(dakika, SIMDI);
  double biz = 0, yalin = 0;
  for (auto _ : st) {
    // Each read a first one: the window does not move here, and a kept series would be read from memory.
    izleme::seri_bellegini_unut();
    const auto t0 = std::chrono::steady_clock::now();
    Sonuc<nlohmann::ordered_json> r = tur == Tur::Seri   ? izleme::seri_hesapla(*o.db, baglanti, p)
                                      : tur == Tur::Ozet ? izleme::ozet_hesapla(*o.db, baglanti, p)
                                                         : izleme::top_hesapla(*o.db, baglanti, p.baslangic, SIMDI);
    if (!r) {
      st.SkipWithError(r.error().c_str());
      break;
    }
    benchmark::DoNotOptimize(r);
    biz += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    yalin += tur == Tur::Seri   ? ciplak(*o.db, SERI_SQL, baglanti, p.baslangic, p.kova_sn)
             : tur == Tur::Ozet ? ciplak(*o.db, OZET_SQL, baglanti, p.baslangic, p.kova_sn)
                                : ciplak(*o.db, TOP_SQL, baglanti, p.baslangic, SIMDI);
  }
  const double n = static_cast<double>(st.iterations());
  st.counters["komut_ms"] = biz / n;
  st.counters["yalin_sql_ms"] = yalin / n;
  st.counters["oran"] = yalin > 0 ? biz / yalin : 0;
}

BENCHMARK_CAPTURE(Okuma, seri_7gun, Tur::Seri, "HR", 10080)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(Okuma, ozet_7gun, Tur::Ozet, "HR", 10080)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(Okuma, top_7gun, Tur::Top, "HR", 10080)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(Okuma, seri_6saat, Tur::Seri, "HR", 360)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Okuma, ozet_6saat, Tur::Ozet, "HR", 360)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Okuma, top_6saat, Tur::Top, "HR", 360)->Unit(benchmark::kMillisecond);
// The default sampler: every 10 s.
BENCHMARK_CAPTURE(Okuma, seri_6saat_10sn, Tur::Seri, "ON", 360)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Okuma, ozet_6saat_10sn, Tur::Ozet, "ON", 360)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Okuma, top_6saat_10sn, Tur::Top, "ON", 360)->Unit(benchmark::kMillisecond);

// The status the main window asks at start (the whole store) and the monitoring view on every refresh (one
// connection): the store's counts under the state lock.
void Durum(benchmark::State& st, const char* baglanti) {
  auto& o = ortam();
  for (auto _ : st) {
    auto r = izleme::izleme_durum(*o.u, baglanti ? std::optional<std::string_view>(baglanti) : std::nullopt);
    if (!r) {
      st.SkipWithError(r.error().c_str());
      break;
    }
    benchmark::DoNotOptimize(r);
  }
}
BENCHMARK_CAPTURE(Durum, hepsi, nullptr)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Durum, HR, "HR")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Durum, ON_10sn, "ON")->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return izleme_fikstur::calistir(argc, argv); }
