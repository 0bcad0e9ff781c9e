// The monitoring store at its size bound: one connection sampled at the default pace (every 10 s, 50 sessions and
// 20 metrics a sample) for TALBR_BENCH_IZLEME_SINIR_GUN days (7 by default), written in the sampler's pruning
// periods of 60 samples with the age and size pruning after each, under a bound of TALBR_BENCH_IZLEME_MB MiB (the
// default setting when not given). Then the week-wide reads of the monitoring view on that file, each printed
// beside its goal of one second.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include <SQLiteCpp/SQLiteCpp.h>
#include <nlohmann/json.hpp>

#include "bench_ortam.h"
#include "../tests/yardim/telemetri_yardim.h"
#include "izleme/izleme.h"
#include "izleme/okuma.h"
#include "izleme/telemetri.h"

namespace {

using telemetri_yardim::SIMDI;

constexpr double HEDEF_MS = 1000;

struct Ortam {
  std::filesystem::path kok;
  std::unique_ptr<SQLite::Database> db;
};

Ortam& ortam() {
  static Ortam* o = [] {
    auto* y = new Ortam();
    std::int64_t gun = 7, mb = izleme::VARSAYILAN_BOYUT_MB;
    if (const char* s = std::getenv("TALBR_BENCH_IZLEME_SINIR_GUN")) gun = std::max(1L, std::atol(s));
    if (const char* s = std::getenv("TALBR_BENCH_IZLEME_MB")) mb = std::max(1L, std::atol(s));
    y->kok = bench_ortam::ev("talbr-izleme-sinir");
    const auto yol = y->kok / "telemetri.db";
    y->db = telemetri_yardim::ac(yol);
    constexpr std::int64_t ADIM = 10, DONEM = 60, OTURUM = 50;
    const std::int64_t adet = gun * 86400 / ADIM;
    const std::int64_t ilk = SIMDI - (adet - 1) * ADIM;
    const auto t0 = std::chrono::steady_clock::now();
    std::int64_t silinen = 0;
    for (std::int64_t yazilan = 0; yazilan < adet; yazilan += DONEM) {
      const std::int64_t n = std::min(DONEM, adet - yazilan);
      const std::int64_t son = ilk + (yazilan + n - 1) * ADIM;
      telemetri_yardim::doldur(*y->db, "HR", son, n, ADIM, OTURUM);
      (void)izleme::buda(*y->db, izleme::EN_COK_SAKLAMA_GUN, son);
      if (auto r = izleme::boyut_sinirla(*y->db, "HR", mb * 1024 * 1024)) silinen += *r;
    }
    const double sn = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    y->db->exec("PRAGMA wal_checkpoint(TRUNCATE)");
    SQLite::Statement q(*y->db, "SELECT count(*), min(zaman) FROM telemetri_ornek WHERE baglanti = 'HR'");
    q.executeStep();
    const auto kullanilan = izleme::kullanilan_bayt(*y->db, "HR");
    std::fprintf(stderr,
                 "fixture: %lld days written in %.1f s, bound %lld MiB: in use %.1f MiB, file %.1f MiB, %lld samples "
                 "kept (the newest %.1f h), %lld deleted\n",
                 static_cast<long long>(gun), sn, static_cast<long long>(mb),
                 static_cast<double>(kullanilan ? *kullanilan : -1) / 1048576.0,
                 static_cast<double>(std::filesystem::file_size(yol)) / 1048576.0,
                 static_cast<long long>(q.getColumn(0).getInt64()),
                 static_cast<double>(SIMDI - q.getColumn(1).getInt64()) / 3600.0, static_cast<long long>(silinen));
    return y;
  }();
  return *o;
}

enum class Tur { Seri, Ozet, Top };

void HaftaOkuma(benchmark::State& st, Tur tur) {
  Ortam& o = ortam();
  const auto p = izleme::pencere(10080, SIMDI);
  for (auto _ : st) {
    auto r = tur == Tur::Seri   ? izleme::seri_hesapla(*o.db, "HR", p)
             : tur == Tur::Ozet ? izleme::ozet_hesapla(*o.db, "HR", p)
                                : izleme::top_hesapla(*o.db, "HR", p.baslangic, SIMDI);
    if (!r) {
      st.SkipWithError(r.error().c_str());
      break;
    }
    benchmark::DoNotOptimize(r);
  }
  st.counters["hedef_ms"] = HEDEF_MS;
  st.SetLabel("goal: within 1000 ms");
}

BENCHMARK_CAPTURE(HaftaOkuma, seri_7gun, Tur::Seri)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(HaftaOkuma, ozet_7gun, Tur::Ozet)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(HaftaOkuma, top_7gun, Tur::Top)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  auto& o = ortam();
  o.db.reset();
  std::error_code ec;
  std::filesystem::remove_all(o.kok, ec);
  return 0;
}
