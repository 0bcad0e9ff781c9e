// Password masking of a large script: the test package body repeated to about a megabyte, masked for the history
// (the statement kept as written, its literals and comments read too) and for the log.
#include "ortak/dizinler.h"
#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>
#include <string>

#include "ortak/maske.h"

namespace {

const std::string& betik() {
  static const std::string s = [] {
    std::ifstream f(std::string(dizinler::KAYNAK) + "/tests/veri/maske_paket_govdesi.sql", std::ios::binary);
    std::ostringstream ss;
    ss << f.rdbuf();
    std::string govde = ss.str() + "/\n", r;
    while (r.size() < (1u << 20)) r += govde;
    return r;
  }();
  return s;
}

void maskele(benchmark::State& st, maske::Hedef hedef) {
  const std::string& s = betik();
  for (auto _ : st) benchmark::DoNotOptimize(maske::maskele(s, hedef));
  st.SetBytesProcessed(static_cast<std::int64_t>(st.iterations() * s.size()));
}

BENCHMARK_CAPTURE(maskele, gecmis, maske::Hedef::Gecmis)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(maskele, gunluk, maske::Hedef::Gunluk)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
