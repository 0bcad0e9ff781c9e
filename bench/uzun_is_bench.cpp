// Background jobs: how long `uzun_is_baslat` takes to answer (the session open and the thread start; the fake
// holds each statement for 300 ms, and the counter `tutulan` is the share of starts answered while their
// statement was still running, which must be 1), beside one plain `sorgula` round trip; and the memory held by
// 100 kept results of 1000 rows × 20 columns, with the cost of the job list over them (which shares, never
// copies, the rows).
#include "ortak/dizinler.h"
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

#include <nlohmann/json.hpp>

#include "bench_ortam.h"
#include "bench_satirlar.h"
#include "dba/uzun_is.h"
#include "kabuk/sahte/sahte.h"
#include "oracle/baglantilar.h"
#include "oracle/sidecar.h"
#include "uygulama/context.h"
#include "uygulama/lib.h"

using nlohmann::json;

namespace {

struct Ortam {
  std::filesystem::path kok;
  std::unique_ptr<kabuk::Uygulama> u;
};

// A saved and connected "B"; job statements ("uzun") are held 300 ms, anything else answers at once.
Ortam* KURULAN = nullptr;

Ortam& ortam() {
  static Ortam* o = KURULAN = [] {
    auto* y = new Ortam();
    y->kok = bench_ortam::ev("talbr-uzun-is-bench");
    sidecar::betik_yolu_ayarla(std::filesystem::path(dizinler::SAHTE_SIDECAR));
    json kurallar = json::array({{{"metod", "sorgula"}, {"eslesme", {{"sql", "uzun"}}}, {"gecikmeMs", 300}}});
    ::setenv("TALBR_SAHTE_SENARYO_JSON", json{{"kurallar", kurallar}}.dump().c_str(), 1);
    ::unsetenv("TALBR_SAHTE_KAYIT");
    bench_ortam::bellek_deposu();
    y->u = lib::kurucu_hazirla().insa(context::yapilandirma(), std::make_unique<kabuk::sahte::SahteArka>(),
                                      {"tallowbracken"});
    bench_ortam::test_baglantisi(*y->u, "B", true);
    (void)sidecar::cagri_sureli(y->u->durum<sidecar::SidecarDurum>(), "baglan", {{"ad", "B::ws1"}});
    return y;
  }();
  return *o;
}

void BM_IsBaslat(benchmark::State& st) {
  auto& o = ortam();
  auto& d = o.u->durum<sidecar::SidecarDurum>();
  auto& t = o.u->durum<uzun_is::UzunIsDurum>();
  std::int64_t tutulan = 0, toplam = 0;
  for (auto _ : st) {
    auto r = uzun_is::uzun_is_baslat(*o.u, d, t, "B", "select * from uzun_tablo");
    if (!r) {
      st.SkipWithError(r.error().c_str());
      break;
    }
    st.PauseTiming();
    {
      std::lock_guard l(t.kilit);
      tutulan += t.isler.at(*r).durum == uzun_is::IsDurumu::Kosuyor;
      ++toplam;
    }
    st.ResumeTiming();
  }
  st.counters["tutulan"] = toplam ? static_cast<double>(tutulan) / static_cast<double>(toplam) : 0;
}
BENCHMARK(BM_IsBaslat)->Unit(benchmark::kMillisecond)->Iterations(200);

void BM_DuzSorgula(benchmark::State& st) {
  auto& o = ortam();
  auto& d = o.u->durum<sidecar::SidecarDurum>();
  for (auto _ : st) {
    auto r = sidecar::cagri_sureli(d, "sorgula",
                                   {{"ad", "B::ws1"}, {"sql", "select 1 from dual"}, {"degiskenler", json::object()},
                                    {"maxSatir", 1}});
    if (!r) {
      st.SkipWithError(r.error().c_str());
      break;
    }
  }
}
BENCHMARK(BM_DuzSorgula)->Unit(benchmark::kMillisecond);

// 100 finished query jobs with 1000 kept rows of 20 columns each: resident memory they add, and one job list.
// Built once: the benchmark's function runs several times, and memory freed by an earlier run would hide the next
// run's growth.
struct Saklananlar {
  uzun_is::UzunIsDurum t;
  double mb = 0;
};

Saklananlar& saklananlar() {
  static Saklananlar* s = [] {
    auto* y = new Saklananlar();
    auto& t = y->t;
    const std::uint64_t once = bench_satirlar::durum_kb("VmRSS:");
    {
      json kolonlar = json::array(), tipler = json::array();
      for (int c = 0; c < 20; ++c) {
        kolonlar.push_back("KOLON_" + std::to_string(c));
        tipler.push_back(c % 2 ? "VARCHAR2" : "NUMBER");
      }
      for (std::int64_t id = 1; id <= 100; ++id) {
        json satirlar = json::array();
        for (int i = 0; i < 1000; ++i) {
          json s = json::object();
          for (int c = 0; c < 20; ++c)
            s["KOLON_" + std::to_string(c)] = c % 2 ? json("deger " + std::to_string(i * 20 + c)) : json(i * 20 + c);
          satirlar.push_back(std::move(s));
        }
        uzun_is::IsKaydi k;
        k.id = id;
        k.baglanti = "B";
        k.sql = "select * from t" + std::to_string(id);
        k.durum = uzun_is::IsDurumu::Bitti;
        k.satir = 1000;
        k.sonuc = std::make_shared<const json>(
            json{{"kolonlar", kolonlar}, {"tipler", tipler}, {"satirlar", std::move(satirlar)}, {"bitti", false}});
        t.isler.emplace(id, std::move(k));
      }
    }
    const std::uint64_t sonra = bench_satirlar::durum_kb("VmRSS:");
    y->mb = static_cast<double>(sonra > once ? sonra - once : 0) / 1024.0;
    return y;
  }();
  return *s;
}

void BM_SaklananSonuclar(benchmark::State& st) {
  auto& s = saklananlar();
  for (auto _ : st) benchmark::DoNotOptimize(uzun_is::uzun_isler(s.t));
  st.counters["MB_100_sonuc"] = s.mb;
}
BENCHMARK(BM_SaklananSonuclar)->Unit(benchmark::kMicrosecond);

}  // namespace

// The 200 started jobs are still held by the fake when the last benchmark ends: the program lets them go and joins
// their threads before the process exits (exiting under them crashed a busy machine's run), and the folder goes.
int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  if (auto* o = KURULAN) {
    uzun_is::hepsini_birak(o->u->durum<uzun_is::UzunIsDurum>());
    if (auto* d = o->u->bul<sidecar::SidecarDurum>()) sidecar::kapat(*d);
    o->u.reset();
    std::error_code ec;
    std::filesystem::remove_all(o->kok, ec);
  }
  return 0;
}
