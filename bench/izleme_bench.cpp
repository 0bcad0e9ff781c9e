// One sampler iteration against the scripted sidecar: the session sample of 200 rows, a metric query of 40 values
// and the write of both, as the sampler's thread CPU time, the whole core's CPU time and wall time per sample,
// beside the budget of the default 10 s interval (2 %: 200 ms), beside a bare `sorgula` of the same rows (the
// pipe's floor), and the SQLite write alone.
#include "bench_ortam.h"
#include "ortak/dizinler.h"
#include <benchmark/benchmark.h>

#include <time.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include <SQLiteCpp/SQLiteCpp.h>
#include <nlohmann/json.hpp>

#include "izleme/izleme.h"
#include "izleme/telemetri.h"
#include "izleme/yakalama.h"
#include "kabuk/sahte/sahte.h"
#include "oracle/sidecar.h"

using nlohmann::json;

namespace {

constexpr int SATIR = 200;
constexpr int METRIK = 40;

// Takes any POSIX clock, so CPU time and wall time come out in the same unit: 2 s and 500,000,000
// ns give 2500. The origins of the clocks differ, so only differences between two readings of one
// clock mean anything.
double saat_ms(clockid_t c) {
  timespec t{};
  clock_gettime(c, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// Shared by the benchmarks below. The session rows in `satirlar` are kept from setup so that the
// write can be timed without a fetch.
struct Ortam {
  std::filesystem::path kok;
  std::unique_ptr<kabuk::Uygulama> u;
  sidecar::SidecarDurum d;
  std::unique_ptr<SQLite::Database> db;
  std::string metrik_sql;
  json satirlar;
};

// Built on the first call and never deleted, so no destructor runs at exit; `main` releases the
// parts in a chosen order instead. Each benchmark calls it before its loop, which keeps the setup
// out of the timing.
Ortam& ortam() {
  static Ortam* o = [] {
    auto* y = new Ortam();
    y->kok = bench_ortam::ev("talbr-izleme-bench");
    sidecar::betik_yolu_ayarla(std::filesystem::path(dizinler::SAHTE_SIDECAR));
    const json kolonlar = {"SID", "SERIAL_NO", "USERNAME", "MACHINE", "PROGRAM", "MODUL",
                           "SQL_ID", "BLOKLAYAN", "BEKLEME_SN", "SINIF", "OLAY"};
    // `{i}` stands for the row number, so row 7 has the user USER_7 and the module "module 7".
    const json sablon = {{"SID", "{i}"}, {"SERIAL_NO", "{i}"}, {"USERNAME", "USER_{i}"}, {"MACHINE", "host-{i}.example"},
                         {"PROGRAM", "JDBC Thin Client"}, {"MODUL", "module {i}"}, {"SQL_ID", "abcd{i}efgh"},
                         {"BLOKLAYAN", nullptr}, {"BEKLEME_SN", "{i}"}, {"SINIF", "User I/O"},
                         {"OLAY", "db file sequential read"}};
    // The two `sorgula` rules are told apart by the SQL they are asked with. The scenario has to
    // be in the environment before the first call on `y->d`, because the child reads it when it
    // starts.
    json senaryo = {
        {"kurallar",
         json::array({{{"metod", "durum"}, {"sonuc", {{"baglantilar", {"B::izle"}}}}},
                      {{"metod", "sorgula"},
                       {"eslesme", {{"sql", "^SELECT /\\* TALBR-IZLEME \\*/\\n"}}},
                       {"uret", {{"satirSayisi", SATIR}, {"kolonlar", kolonlar}, {"sablon", sablon}}}},
                      {{"metod", "sorgula"},
                       {"eslesme", {{"sql", "ad, deger"}}},
                       {"uret", {{"satirSayisi", METRIK}, {"kolonlar", {"AD", "DEGER"}},
                                 {"sablon", {{"AD", "metric_{i}"}, {"DEGER", "{i}"}}}}}}})}};
    ::setenv("TALBR_SAHTE_SENARYO_JSON", senaryo.dump().c_str(), 1);
    ::unsetenv("TALBR_SAHTE_KAYIT");
    y->u = bench_ortam::uygulama();
    // The query covers every metric part, but the number of values returned is set by the scripted
    // rule, METRIK.
    std::vector<std::string> hepsi;
    for (const auto& p : izleme::metrik_parcalari()) hepsi.emplace_back(p.ad);
    y->metrik_sql = izleme::metrik_sql_kur(hepsi);
    auto db = izleme::dosyadan_ac(y->kok / "telemetri.db");
    if (!db) std::abort();
    y->db = std::move(*db);
    // A trial sample proves that the scenario answers with 200 rows, and makes the first sidecar
    // call outside any measured loop.
    auto r = izleme::ornek_cek(*y->u, y->d, "B");
    if (!r || r->size() != SATIR) std::abort();
    y->satirlar = std::move(*r);
    return y;
  }();
  return *o;
}

// What one loop iteration does on the sampler's thread.
void Ornek(benchmark::State& st) {
  auto& o = ortam();
  double cpu = 0, surec = 0, duvar = 0;
  // Advances with each write, so no two samples of one loop carry the same time.
  std::int64_t zaman = 1;
  for (auto _ : st) {
    // The thread clock sees this thread alone, the process clock adds the other threads of this
    // process but not the sidecar child, and the monotonic clock also includes the time spent
    // waiting for the child.
    const double c0 = saat_ms(CLOCK_THREAD_CPUTIME_ID), p0 = saat_ms(CLOCK_PROCESS_CPUTIME_ID),
                 w0 = saat_ms(CLOCK_MONOTONIC);
    auto r = izleme::ornek_cek(*o.u, o.d, "B");
    auto m = izleme::metrik_cek(o.d, "B", o.metrik_sql);
    if (!r || !m || m->size() != METRIK) {
      st.SkipWithError("sample failed");
      break;
    }
    auto w = izleme::ornek_yaz(*o.db, "B", zaman++, *r, *m, 1.0);
    if (!w) {
      st.SkipWithError(w.error().c_str());
      break;
    }
    cpu += saat_ms(CLOCK_THREAD_CPUTIME_ID) - c0;
    surec += saat_ms(CLOCK_PROCESS_CPUTIME_ID) - p0;
    duvar += saat_ms(CLOCK_MONOTONIC) - w0;
  }
  const double n = static_cast<double>(st.iterations());
  st.counters["iplik_cpu_ms"] = cpu / n;
  st.counters["cekirdek_cpu_ms"] = surec / n;
  st.counters["duvar_ms"] = duvar / n;
  // A fixed figure printed for comparison; going over it does not fail the run.
  st.counters["butce_ms"] = izleme::butce_ms(10'000);
}
// Much of an iteration is waiting on the child, so wall time decides how many iterations run.
BENCHMARK(Ornek)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same 200 rows through a bare `sorgula`: the pipe's floor.
void CiplakSorgula(benchmark::State& st) {
  auto& o = ortam();
  double duvar = 0;
  for (auto _ : st) {
    const double w0 = saat_ms(CLOCK_MONOTONIC);
    // Sends the sampler's own SQL, so the session rule answers, and leaves the reply unconverted.
    auto r = sidecar::cagri_sureli(o.d, "sorgula",
                                   {{"ad", "B::izle"}, {"sql", izleme::ORNEK_SQL}, {"degiskenler", json::object()},
                                    {"maxSatir", SATIR}, {"tampon", SATIR}});
    if (!r) {
      st.SkipWithError(r.error().c_str());
      break;
    }
    benchmark::DoNotOptimize(r);
    duvar += saat_ms(CLOCK_MONOTONIC) - w0;
  }
  st.counters["duvar_ms"] = duvar / static_cast<double>(st.iterations());
}
BENCHMARK(CiplakSorgula)->Unit(benchmark::kMillisecond)->UseRealTime();

// The SQLite write of one sample alone (200 session rows, 40 metrics, one commit).
void Yazma(benchmark::State& st) {
  auto& o = ortam();
  izleme::Metrikler m;
  for (int i = 0; i < METRIK; ++i) m.emplace_back("metric_" + std::to_string(i), i);
  // Starts far above the times `Ornek` counts up from 1, since both write to the same database.
  std::int64_t zaman = 1'000'000;
  for (auto _ : st) {
    auto w = izleme::ornek_yaz(*o.db, "B", zaman++, o.satirlar, m, 1.0);
    if (!w) {
      st.SkipWithError(w.error().c_str());
      break;
    }
  }
}
BENCHMARK(Yazma)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  auto& o = ortam();
  // The database is closed, the sidecar stopped and the application destroyed before their folder
  // is deleted.
  o.db.reset();
  sidecar::kapat(o.d);
  o.u.reset();
  std::error_code ec;
  // With `ec` a failed removal does not throw, and the exit code stays 0.
  std::filesystem::remove_all(o.kok, ec);
  return 0;
}
