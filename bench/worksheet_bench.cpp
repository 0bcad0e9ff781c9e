// Worksheet runs through the scripted stand-in: time to the first page of 500 rows × 20 columns (guard, session
// check, streamed query, DBMS_OUTPUT, history and timing lines included) and time per further page of 500 rows.
// The figures are the core's and the pipe's, not Oracle's.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include <unistd.h>

#include <nlohmann/json.hpp>

#include "oracle/baglantilar.h"
#include "kabuk/sahte/sahte.h"
#include "oracle/sidecar.h"
#include "worksheet/worksheet.h"

using nlohmann::json;

namespace {

struct Ortam {
  std::filesystem::path kok;
  std::unique_ptr<kabuk::Uygulama> u;
  sidecar::SidecarDurum d;
};

json kolonlar() {
  json k = json::array();
  for (int i = 1; i <= 20; ++i) k.push_back("K" + std::to_string(i));
  return k;
}

json sablon() {
  json s = json::object();
  for (int i = 1; i <= 20; ++i) s["K" + std::to_string(i)] = i % 2 ? json("deger {i} sutun") : json("{i}");
  return s;
}

Ortam& ortam() {
  static Ortam* o = [] {
    auto* y = new Ortam();
    y->kok = std::filesystem::temp_directory_path() / ("talbr-ws-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(y->kok);
    for (const char* ad : {"HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_CONFIG_HOME"})
      ::setenv(ad, y->kok.c_str(), 1);
    sidecar::betik_yolu_ayarla(std::filesystem::path(TALBR_SAHTE_SIDECAR_YOLU));
    json senaryo = {{"kurallar", json::array({{{"metod", "sorgulaAkisli"},
                                               {"uret", {{"satirSayisi", 1000000},
                                                         {"kolonlar", kolonlar()},
                                                         {"sablon", sablon()}}}}})}};
    ::setenv("TALBR_SAHTE_SENARYO_JSON", senaryo.dump().c_str(), 1);
    ::unsetenv("TALBR_SAHTE_KAYIT");
    baglantilar::sifre_deposu_ayarla(std::make_shared<baglantilar::BellekDeposu>());
    kabuk::Yapilandirma a;
    a.urun_adi = "Tallowbracken";
    a.kimlik = "com.ondrevik.tallowbracken";
    y->u = kabuk::Kurucu{}.insa(std::move(a), std::make_unique<kabuk::sahte::SahteArka>(), {});
    baglantilar::BaglantiTanim t;
    t.ad = "B";
    t.host = "db1";
    t.port = 1521;
    t.servis = "ORCL";
    t.kullanici = "hr";
    t.tip = "test";
    if (auto r = baglantilar::yaz(*y->u, {t}); !r) std::abort();
    baglantilar::ana_kaydet("B", json{{"db", {{"DB", "SAHTE"}, {"KUL", "HR"}}}}, "pw");
    return y;
  }();
  return *o;
}

void IlkSayfa(benchmark::State& st) {
  auto& o = ortam();
  for (auto _ : st) {
    auto r = worksheet::ws_calistir(*o.u, o.d, "B", 1, "select * from buyuk_tablo", json::object(), 500, 1000, false);
    if (!r) {
      st.SkipWithError(r.error().c_str());
      break;
    }
    benchmark::DoNotOptimize(r);
  }
  st.counters["satir"] = 500;
}
BENCHMARK(IlkSayfa)->Unit(benchmark::kMillisecond)->UseRealTime();

void DevamSayfasi(benchmark::State& st) {
  auto& o = ortam();
  auto r = worksheet::ws_calistir(*o.u, o.d, "B", 2, "select * from buyuk_tablo", json::object(), 500, 1000, false);
  if (!r) {
    st.SkipWithError(r.error().c_str());
    return;
  }
  for (auto _ : st) {
    auto p = worksheet::ws_devam(o.d, "B", 2, 500);
    if (!p || (*p)["bitti"] == true) {
      st.SkipWithError(p ? "the generated result ran out" : p.error().c_str());
      break;
    }
    benchmark::DoNotOptimize(p);
  }
  st.counters["satir/sn"] = benchmark::Counter(500.0 * static_cast<double>(st.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(DevamSayfasi)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  auto& o = ortam();
  sidecar::kapat(o.d);
  std::error_code hata;
  std::filesystem::remove_all(o.kok, hata);
  return 0;
}
