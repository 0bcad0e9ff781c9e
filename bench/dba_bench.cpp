// The DBA query frame's cost: `dba_oturumlar` (the session check, the statement and its timing line) beside a bare
// `sorgula` of the same 500 rows on the same session, with the scripted stand-in answering at once and after
// 50 ms. The frame's overhead over the bare call should be one `durum` exchange. Figures are the core's and the
// pipe's, not Oracle's; p50 and p95 per case in the counters.
#include "ortak/dizinler.h"
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

#include <unistd.h>

#include <nlohmann/json.hpp>

#include "dba/dba.h"
#include "kabuk/sahte/sahte.h"
#include "oracle/sidecar.h"
#include "uygulama/context.h"
#include "uygulama/lib.h"

using nlohmann::json;

namespace {

struct Ortam {
  std::filesystem::path kok;
  std::unique_ptr<kabuk::Uygulama> u;
};

// Connections "H0" and "H50": their DBA sessions answer the session list after 0 and 50 ms.
Ortam& ortam() {
  static Ortam* o = [] {
    auto* y = new Ortam();
    y->kok = std::filesystem::temp_directory_path() / ("talbr-dba-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(y->kok);
    for (const char* d : {"HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_CONFIG_HOME"}) ::setenv(d, y->kok.c_str(), 1);
    sidecar::betik_yolu_ayarla(std::filesystem::path(dizinler::SAHTE_SIDECAR));
    json uret = {{"satirSayisi", 500},
                 {"kolonlar", {"SID", "SERIAL_NO", "USERNAME", "STATUS", "MACHINE", "PROGRAM", "EVENT", "SQL_TEXT"}},
                 {"sablon",
                  {{"SID", "{i}"}, {"SERIAL_NO", "{i}"}, {"USERNAME", "APP_{i}"}, {"STATUS", "ACTIVE"},
                   {"MACHINE", "host-{i}"}, {"PROGRAM", "app@host-{i}"}, {"EVENT", "db file sequential read"},
                   {"SQL_TEXT", "SELECT * FROM orders WHERE id = :1 -- {i}"}}}};
    json kurallar = json::array();
    for (int ms : {0, 50})
      kurallar.push_back({{"metod", "sorgula"},
                          {"eslesme", {{"ad", "^H" + std::to_string(ms) + "::dba$"}}},
                          {"gecikmeMs", ms},
                          {"uret", uret}});
    ::setenv("TALBR_SAHTE_SENARYO_JSON", json{{"kurallar", kurallar}}.dump().c_str(), 1);
    ::unsetenv("TALBR_SAHTE_KAYIT");
    y->u = lib::kurucu_hazirla().insa(context::yapilandirma(), std::make_unique<kabuk::sahte::SahteArka>(),
                                      {"tallowbracken"});
    // The sessions exist already: the figures are those of every query after the first.
    auto& d = y->u->durum<sidecar::SidecarDurum>();
    for (const char* ad : {"H0::dba", "H50::dba"}) (void)sidecar::cagri_sureli(d, "baglan", {{"ad", ad}});
    return y;
  }();
  return *o;
}

void yuzdelikler(benchmark::State& st, std::vector<double>& ms) {
  if (ms.empty()) return;
  std::sort(ms.begin(), ms.end());
  const auto at = [&](double p) { return ms[std::min(ms.size() - 1, static_cast<std::size_t>(p * ms.size()))]; };
  st.counters["p50_ms"] = at(0.50);
  st.counters["p95_ms"] = at(0.95);
}

void olc(benchmark::State& st, const auto& adim) {
  std::vector<double> ms;
  for (auto _ : st) {
    const auto bas = std::chrono::steady_clock::now();
    if (!adim()) {
      st.SkipWithError("call failed");
      break;
    }
    ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - bas).count());
  }
  yuzdelikler(st, ms);
}

void dba_oturumlar(benchmark::State& st) {
  auto& o = ortam();
  auto& d = o.u->durum<sidecar::SidecarDurum>();
  const std::string b = "H" + std::to_string(st.range(0));
  olc(st, [&] { return dba::dba_oturumlar(*o.u, d, b, false).has_value(); });
}
BENCHMARK(dba_oturumlar)->Arg(0)->Arg(50)->Unit(benchmark::kMillisecond)->UseRealTime();

void yalin_sorgula(benchmark::State& st) {
  auto& o = ortam();
  auto& d = o.u->durum<sidecar::SidecarDurum>();
  const std::string ad = "H" + std::to_string(st.range(0)) + "::dba";
  olc(st, [&] {
    return sidecar::cagri_sureli(d, "sorgula",
                                 {{"ad", ad}, {"sql", "select 1 from dual"}, {"degiskenler", json::object()},
                                  {"maxSatir", 2000}, {"tampon", 1000}})
        .has_value();
  });
}
BENCHMARK(yalin_sorgula)->Arg(0)->Arg(50)->Unit(benchmark::kMillisecond)->UseRealTime();

// The exchange the frame adds: one session list.
void durum_turu(benchmark::State& st) {
  auto& o = ortam();
  auto& d = o.u->durum<sidecar::SidecarDurum>();
  olc(st, [&] { return sidecar::cagri_sureli(d, "durum", json::object()).has_value(); });
}
BENCHMARK(durum_turu)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
