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
#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "izleme_fikstur.h"
#include "izleme/izleme.h"
#include "izleme/okuma.h"
#include "izleme/telemetri.h"

namespace {

using telemetri_yardim::SIMDI;

constexpr double HEDEF_MS = 1000;

izleme_fikstur::Ortam& ortam() {
  return izleme_fikstur::ortam("talbr-izleme-sinir", [](SQLite::Database& db) {
    const std::int64_t gun = izleme_fikstur::sayi("TALBR_BENCH_IZLEME_SINIR_GUN", 7);
    const std::int64_t mb = izleme_fikstur::sayi("TALBR_BENCH_IZLEME_MB", izleme::VARSAYILAN_BOYUT_MB);
    constexpr std::int64_t ADIM = 10, DONEM = 60, OTURUM = 50;
    const std::int64_t adet = gun * 86400 / ADIM;
    const std::int64_t ilk = SIMDI - (adet - 1) * ADIM;
    std::int64_t silinen = 0;
    for (std::int64_t yazilan = 0; yazilan < adet; yazilan += DONEM) {
      const std::int64_t n = std::min(DONEM, adet - yazilan);
      const std::int64_t son = ilk + (yazilan + n - 1) * ADIM;
      telemetri_yardim::doldur(db, "HR", son, n, ADIM, OTURUM);
      (void)izleme::buda(db, izleme::EN_COK_SAKLAMA_GUN, son);
      if (auto r = izleme::boyut_sinirla(db, "HR", mb * 1024 * 1024)) silinen += *r;
    }
    db.exec("PRAGMA wal_checkpoint(TRUNCATE)");
    SQLite::Statement q(db, "SELECT count(*), min(zaman) FROM telemetri_ornek WHERE baglanti = 'HR'");
    q.executeStep();
    const auto kullanilan = izleme::kullanilan_bayt(db, "HR");
    return fmt::format("{} days under a bound of {} MiB: in use {:.1f} MiB, {} samples kept (the newest {:.1f} h), {} "
                       "deleted",
                       gun, mb, static_cast<double>(kullanilan ? *kullanilan : -1) / 1048576.0,
                       q.getColumn(0).getInt64(), static_cast<double>(SIMDI - q.getColumn(1).getInt64()) / 3600.0,
                       silinen);
  });
}

enum class Tur { Seri, Ozet, Top };

void HaftaOkuma(benchmark::State& st, Tur tur) {
  auto& o = ortam();
  const auto p = izleme::pencere(10080, SIMDI);
  for (auto _ : st) {
    izleme::seri_bellegini_unut();  // each read a first one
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

int main(int argc, char** argv) { return izleme_fikstur::calistir(argc, argv); }
