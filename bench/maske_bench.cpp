// Password masking of a large script: the test package body repeated to 3 MiB (TALBR_BENCH_MASKE_KIB scales it
// down for a smoke run), masked for the history (the statement kept as written, its literals and comments read
// too) and for the log. `gecmis_yaninda_gunluk` alternates the two on the same text in one run and prints the
// history's time as a ratio of the log's, the anchor, beside the goal.
#include "ortak/dizinler.h"
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "ortak/maske.h"

namespace {

std::size_t boyut() {
  const char* v = std::getenv("TALBR_BENCH_MASKE_KIB");
  return (v && *v ? std::strtoull(v, nullptr, 10) : 3 * 1024) * 1024;
}

const std::string& betik() {
  static const std::string s = [] {
    std::ifstream f(std::string(dizinler::KAYNAK) + "/tests/veri/maske_paket_govdesi.sql", std::ios::binary);
    std::ostringstream ss;
    ss << f.rdbuf();
    std::string govde = ss.str() + "/\n", r;
    while (r.size() < boyut()) r += govde;
    return r;
  }();
  return s;
}

void maskele(benchmark::State& st, maske::Hedef hedef) {
  const std::string& s = betik();
  for (auto _ : st) benchmark::DoNotOptimize(maske::maskele(s, hedef));
  st.SetBytesProcessed(static_cast<std::int64_t>(st.iterations() * s.size()));
}

// The goal: the history of a 3 MiB script in at most 300 ms, where the log masking of it took 156 ms (the
// anchor), so at most about 1.9 times the log.
void gecmis_yaninda_gunluk(benchmark::State& st) {
  using saat = std::chrono::steady_clock;
  const std::string& s = betik();
  double gecmis = 0, gunluk = 0;
  for (auto _ : st) {
    auto t0 = saat::now();
    benchmark::DoNotOptimize(maske::maskele(s, maske::Hedef::Gunluk));
    auto t1 = saat::now();
    benchmark::DoNotOptimize(maske::maskele(s, maske::Hedef::Gecmis));
    auto t2 = saat::now();
    gunluk += std::chrono::duration<double, std::milli>(t1 - t0).count();
    gecmis += std::chrono::duration<double, std::milli>(t2 - t1).count();
  }
  const double n = static_cast<double>(st.iterations());
  st.counters["gecmis_ms"] = gecmis / n;
  st.counters["gunluk_ms"] = gunluk / n;
  st.counters["oran"] = gunluk > 0 ? gecmis / gunluk : 0;
  st.counters["hedef_oran"] = 300.0 / 156.0;
  st.SetLabel(std::to_string(s.size() / 1024) + " KiB; goal: history <= 300 ms for 3 MiB, ratio <= 1.92x the log");
}

BENCHMARK_CAPTURE(maskele, gecmis, maske::Hedef::Gecmis)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(maskele, gunluk, maske::Hedef::Gunluk)->Unit(benchmark::kMillisecond);
BENCHMARK(gecmis_yaninda_gunluk)->Unit(benchmark::kMillisecond)->MinTime(1.0);

}  // namespace

BENCHMARK_MAIN();
