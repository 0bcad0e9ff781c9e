// Plans through the scripted stand-in: one explain round trip (session check, EXPLAIN, read-back of a 500-step plan,
// delete and commit) and one page of 200 hits of the shared SQL area search, beside one bare `sorgula` round trip
// on the same session. The figures are the core's and the pipe's, not Oracle's.
#include "ortak/dizinler.h"
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include <unistd.h>

#include <nlohmann/json.hpp>

#include "bench_ortam.h"
#include "izleme/plan.h"
#include "kabuk/sahte/sahte.h"
#include "oracle/baglantilar.h"
#include "oracle/sidecar.h"

using nlohmann::json;

namespace {

struct Ortam {
  std::filesystem::path kok;
  std::unique_ptr<kabuk::Uygulama> u;
  sidecar::SidecarDurum d;
};

Ortam& ortam() {
  static Ortam* o = [] {
    auto* y = new Ortam();
    y->kok = bench_ortam::ev("talbr-plan-bench");
    sidecar::betik_yolu_ayarla(std::filesystem::path(dizinler::SAHTE_SIDECAR));
    const json adim = {{"ID", "{i}"}, {"PARENT_ID", "{i}"}, {"DEPTH", 3}, {"OPERATION", "   TABLE ACCESS"},
                       {"OPTIONS", "BY INDEX ROWID"}, {"OBJECT_OWNER", "HR"}, {"OBJECT_NAME", "EMP_{i}"},
                       {"CARDINALITY", "{i}"}, {"BYTES", "{i}"}, {"COST", "{i}"},
                       {"ACCESS_PREDICATES", "\"E\".\"DEPTNO\"=:B{i}"}, {"FILTER_PREDICATES", nullptr}};
    const json hit = {{"SQL_ID", "a{i}"}, {"PARSING_SCHEMA_NAME", "HR"}, {"EXECUTIONS", "{i}"},
                      {"LAST_ACTIVE_TIME", "2026-12-16 04:00:00"},
                      {"SQL_TEXT", "select * from emp e join dept d on d.deptno = e.deptno where e.empno = {i}"}};
    json senaryo = {
        {"kurallar",
         json::array({{{"metod", "sorgula"}, {"eslesme", {{"sql", "FROM plan_table WHERE statement_id"}}},
                       {"uret", {{"satirSayisi", 500}, {"kolonlar", json::array({"ID", "PARENT_ID", "DEPTH", "OPERATION", "OPTIONS", "OBJECT_OWNER", "OBJECT_NAME", "CARDINALITY", "BYTES", "COST", "ACCESS_PREDICATES", "FILTER_PREDICATES"})}, {"sablon", adim}}}},
                      {{"metod", "sorgula"}, {"eslesme", {{"sql", "FETCH NEXT :lim ROWS ONLY"}}},
                       {"uret", {{"satirSayisi", 200}, {"kolonlar", json::array({"SQL_ID", "PARSING_SCHEMA_NAME", "EXECUTIONS", "LAST_ACTIVE_TIME", "SQL_TEXT"})}, {"sablon", hit}}}}})}};
    ::unsetenv("TALBR_SAHTE_KAYIT");
    ::setenv("TALBR_SAHTE_SENARYO_JSON", senaryo.dump().c_str(), 1);
    bench_ortam::bellek_deposu();
    y->u = bench_ortam::uygulama();
    bench_ortam::test_baglantisi(*y->u, "B", true);
    if (auto r = plan::oturum_garantile(*y->u, y->d, "B"); !r) std::abort();
    return y;
  }();
  return *o;
}

// The whole explain of a statement: every sidecar call it makes, 500 plan steps read back.
void Explain(benchmark::State& st) {
  auto& o = ortam();
  for (auto _ : st) {
    auto r = plan::plan_al(*o.u, o.d, "B", "select * from emp e where e.deptno = :d");
    if (!r) {
      st.SkipWithError(r.error().c_str());
      break;
    }
    benchmark::DoNotOptimize(r);
  }
  st.counters["adim"] = 500;
}
BENCHMARK(Explain)->Unit(benchmark::kMillisecond)->UseRealTime();

// One page of 200 hits of the shared SQL area search.
void HavuzSayfasi(benchmark::State& st) {
  auto& o = ortam();
  for (auto _ : st) {
    auto r = plan::sql_havuzda_ara(*o.u, o.d, "B", "emp", 0);
    if (!r || r->size() != 200) {
      st.SkipWithError(r ? "not 200 hits" : r.error().c_str());
      break;
    }
    benchmark::DoNotOptimize(r);
  }
}
BENCHMARK(HavuzSayfasi)->Unit(benchmark::kMillisecond)->UseRealTime();

// What one bare query round trip on the plan session costs, the floor under both.
void BosSorgu(benchmark::State& st) {
  auto& o = ortam();
  for (auto _ : st) {
    auto r = sidecar::cagri_sureli(o.d, "sorgula", {{"ad", "B::plan"}, {"sql", "select 1 from dual"}, {"maxSatir", 1}});
    if (!r) {
      st.SkipWithError(r.error().c_str());
      break;
    }
    benchmark::DoNotOptimize(r);
  }
}
BENCHMARK(BosSorgu)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
