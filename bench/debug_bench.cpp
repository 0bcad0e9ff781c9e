// What the debugger costs on top of the pipe, through the fake sidecar's scripted debugger: one values read of 120
// names and one stack read of a paused run; a step that passes 100 breakpoint hits whose condition is false (items
// per second = false hits per second); a start to its first breakpoint stop. Each beside a bare `plsql` round trip
// on the same pipe in the same run. The figures are the core's and the pipe's, not Oracle's.
#include "ortak/dizinler.h"
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include <unistd.h>

#include <nlohmann/json.hpp>

#include "debugger/debug.h"
#include "kabuk/sahte/sahte.h"
#include "oracle/sidecar.h"
#include "uygulama/context.h"
#include "uygulama/lib.h"

using nlohmann::json;

namespace {

struct Ortam {
  std::filesystem::path kok;
  std::unique_ptr<kabuk::Uygulama> u;
  std::vector<std::string> adlar;
};

Ortam& ortam() {
  static Ortam* o = [] {
    auto* y = new Ortam();
    y->kok = std::filesystem::temp_directory_path() / ("talbr-debug-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(y->kok);
    for (const char* d : {"HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_CONFIG_HOME"}) ::setenv(d, y->kok.c_str(), 1);
    sidecar::betik_yolu_ayarla(std::filesystem::path(dizinler::SAHTE_SIDECAR));
    json degerler = json::object();
    json yigin = json::array();
    for (int i = 0; i < 120; ++i) {
      y->adlar.push_back("v_degisken_" + std::to_string(i));
      degerler["V_DEGISKEN_" + std::to_string(i)] = "'deger " + std::to_string(i) + "'";
    }
    for (int i = 0; i < 12; ++i) yigin.push_back({"HR", "PAKET_" + std::to_string(i), 10 + i});
    yigin.push_back({nullptr, nullptr, 3});
    // Stop 0: where a paused run stands; then 100 hits of breakpoint 1 reading x = 3 and one reading x = 7.
    json duraklar = {{{"owner", "HR"}, {"ad", "PAKET_0"}, {"satir", 10}, {"derinlik", 13}, {"yigin", yigin},
                      {"degerler", degerler}}};
    for (int i = 0; i <= 100; ++i)
      duraklar.push_back({{"owner", "HR"}, {"ad", "PAKET_0"}, {"satir", 20}, {"sebep", 3}, {"bp", 1},
                          {"degerler", {{"X", i < 100 ? "3" : "7"}}}});
    json senaryo = {{"debug", {{"duraklar", duraklar}}}};
    ::setenv("TALBR_SAHTE_SENARYO_JSON", senaryo.dump().c_str(), 1);
    ::unsetenv("TALBR_SAHTE_KAYIT");
    y->u = lib::kurucu_hazirla().insa(context::yapilandirma(), std::make_unique<kabuk::sahte::SahteArka>(),
                                      {"tallowbracken"});
    auto kosu = std::make_shared<debug::DebugOturumu>(debug::debug_adi("HR"), debug::hedef_adi("HR"),
                                                      debug::rpc_kur(*y->u));
    kosu->durum_yaz(debug::Durdu{});
    debug::kaydet(y->u->durum<debug::DebugDurum>(), "HR", kosu);
    return y;
  }();
  return *o;
}

void plsql_yalin(benchmark::State& st) {
  auto& o = ortam();
  auto& s = o.u->durum<sidecar::SidecarDurum>();
  const json p = {{"ad", "HR::dbg"}, {"sql", "BEGIN :r := 1; END;"}, {"girdiler", json::object()},
                  {"ciktilar", {{"r", "sayi"}}}, {"zamanAsimiMs", 30000}};
  for (auto _ : st) {
    auto r = sidecar::cagri_sureli(s, "plsql", p);
    if (!r) st.SkipWithError(r.error().c_str());
    benchmark::DoNotOptimize(r);
  }
}
BENCHMARK(plsql_yalin)->Unit(benchmark::kMillisecond);

void debug_degerler_120(benchmark::State& st) {
  auto& o = ortam();
  auto& d = o.u->durum<debug::DebugDurum>();
  for (auto _ : st) {
    auto r = debug::debug_degerler(d, "HR", o.adlar, 0);
    if (!r || r->size() != 120 || (*r)[119].kod != 0) st.SkipWithError(r ? "eksik deger" : r.error().c_str());
    benchmark::DoNotOptimize(r);
  }
}
BENCHMARK(debug_degerler_120)->Unit(benchmark::kMillisecond);

void debug_yigin_13(benchmark::State& st) {
  auto& o = ortam();
  auto& d = o.u->durum<debug::DebugDurum>();
  for (auto _ : st) {
    auto r = debug::debug_yigin(d, "HR");
    if (!r || r->size() != 13) st.SkipWithError(r ? "eksik cerceve" : r.error().c_str());
    benchmark::DoNotOptimize(r);
  }
}
BENCHMARK(debug_yigin_13)->Unit(benchmark::kMillisecond);

// Each iteration a fresh connection name: the fake keeps the script's position per connection.
void kosul_yanlis_100(benchmark::State& st) {
  auto& o = ortam();
  static int n = 0;
  for (auto _ : st) {
    st.PauseTiming();
    const std::string b = "K" + std::to_string(++n);
    auto kosu = std::make_shared<debug::DebugOturumu>(debug::debug_adi(b), debug::hedef_adi(b), debug::rpc_kur(*o.u));
    kosu->durum_yaz(debug::Durdu{});
    if (!kosu->breakpoint_ekle({"HR", "PAKET_0", "PACKAGE BODY", 20, "x > 5"})) st.SkipWithError("breakpoint");
    st.ResumeTiming();
    auto r = kosu->adim("0");
    if (!r || !std::holds_alternative<debug::Durdu>(*r)) st.SkipWithError("durmadi");
  }
  st.SetItemsProcessed(st.iterations() * 100);
}
BENCHMARK(kosul_yanlis_100)->Unit(benchmark::kMillisecond);

void baslatma_ilk_durak(benchmark::State& st) {
  auto& o = ortam();
  static int n = 0;
  auto rpc = debug::rpc_kur(*o.u);
  debug::BaslatGirdisi g;
  g.blok = "hr.paket_0.calis(1)";
  for (auto _ : st) {
    const std::string b = "S" + std::to_string(++n);
    auto r = debug::baslat_hazir(*o.u, rpc, debug::debug_adi(b), debug::hedef_adi(b), g, {});
    if (!r || !std::holds_alternative<debug::Durdu>(r->kosu->anlik())) {
      st.SkipWithError(r ? "durmadi" : r.error().c_str());
      break;
    }
    st.PauseTiming();
    r->kosu->durdur();
    st.ResumeTiming();
  }
}
BENCHMARK(baslatma_ilk_durak)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  auto& o = ortam();
  if (auto* d = o.u->bul<sidecar::SidecarDurum>()) sidecar::kapat(*d);
  o.u.reset();
  std::error_code ec;
  std::filesystem::remove_all(o.kok, ec);
  return 0;
}
