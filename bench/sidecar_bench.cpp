// The sidecar pipe: round trips of an empty call with parallel callers, and rows per second of a streamed result,
// with the scripted stand-in as the other end (so the figures are the core's and the pipe's, not Oracle's).
#include <benchmark/benchmark.h>

#include <cstdlib>

#include <nlohmann/json.hpp>

#include "oracle/sidecar.h"

using nlohmann::json;

namespace {

sidecar::SidecarDurum& durum() {
  static sidecar::SidecarDurum* d = [] {
    sidecar::betik_yolu_ayarla(std::filesystem::path(TALBR_SAHTE_SIDECAR_YOLU));
    json senaryo = {{"kurallar", json::array({{{"metod", "sorgulaAkisli"},
                                               {"uret", {{"satirSayisi", 100000},
                                                         {"kolonlar", {"ID", "AD", "TUTAR"}},
                                                         {"sablon", {{"ID", "{i}"}, {"AD", "satir {i}"}, {"TUTAR", 12.5}}}}}}})}};
    ::setenv("TALBR_SAHTE_SENARYO_JSON", senaryo.dump().c_str(), 1);
    ::unsetenv("TALBR_SAHTE_KAYIT");
    return new sidecar::SidecarDurum();
  }();
  return *d;
}

void BosCagri(benchmark::State& st) {
  auto& d = durum();
  for (auto _ : st) {
    auto r = sidecar::cagri_sureli(d, "ping", json::object());
    if (!r) st.SkipWithError(r.error().c_str());
    benchmark::DoNotOptimize(r);
  }
}
BENCHMARK(BosCagri)->Threads(1)->Threads(8)->UseRealTime();

void AkisliSatirlar(benchmark::State& st) {
  auto& d = durum();
  std::int64_t satir = 0;
  for (auto _ : st) {
    auto r = sidecar::cagri_sureli(d, "sorgulaAkisli", {{"ad", "B"}, {"sql", "select * from buyuk"}, {"ilk", 5000}, {"tampon", 5000}});
    if (!r) {
      st.SkipWithError(r.error().c_str());
      break;
    }
    satir += static_cast<std::int64_t>((*r)["satirlar"].size());
    bool bitti = (*r)["bitti"].get<bool>();
    while (!bitti) {
      auto p = sidecar::cagri_sureli(d, "devamOku", {{"ad", "B"}, {"adet", 5000}});
      if (!p) {
        st.SkipWithError(p.error().c_str());
        break;
      }
      satir += static_cast<std::int64_t>((*p)["satirlar"].size());
      bitti = (*p)["bitti"].get<bool>();
    }
  }
  st.counters["satir/sn"] = benchmark::Counter(static_cast<double>(satir), benchmark::Counter::kIsRate);
}
BENCHMARK(AkisliSatirlar)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
