// Opening an object's source: from the connection's index (the cache hit) and from the dictionary through the
// scripted stand-in (shaping, write-back and timing lines included), for a 10,000 and a 100,000-line unit. The
// database figures are the core's and the pipe's, not Oracle's.
#include "ortak/dizinler.h"
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <mutex>

#include <unistd.h>

#include <SQLiteCpp/SQLiteCpp.h>
#include <nlohmann/json.hpp>

#include "uygulama/context.h"
#include "indeks/indeks.h"
#include "kabuk/sahte/sahte.h"
#include "kaynak/kaynak.h"
#include "uygulama/lib.h"
#include "oracle/sidecar.h"

using nlohmann::json;

namespace {

// Everything the two benchmarks share, held until main releases it in a fixed order.
struct Ortam {
  std::filesystem::path kok;
  std::unique_ptr<kabuk::Uygulama> u;
  // The same connection also sits in the application's index map, so resetting this pointer alone
  // does not close it.
  std::shared_ptr<SQLite::Database> db;
};

// One name ties a size together: 10000 gives PAKET_10000, used by the scripted rule, the objects
// row and the benchmark's lookup.
std::string ad(std::int64_t satir) { return "PAKET_" + std::to_string(satir); }

// Built on first use and kept through a raw pointer that static destruction never touches, so main
// does the teardown.
Ortam& ortam() {
  static Ortam* o = [] {
    auto* y = new Ortam();
    y->kok = std::filesystem::temp_directory_path() / ("talbr-kaynak-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(y->kok);
    // Set before the application is built, so paths derived from these variables fall under the
    // temporary folder, not the user's own.
    for (const char* d : {"HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_CONFIG_HOME"}) ::setenv(d, y->kok.c_str(), 1);
    sidecar::betik_yolu_ayarla(std::filesystem::path(dizinler::SAHTE_SIDECAR));
    json kurallar = json::array();
    // The anchors keep the rules apart: without them the pattern PAKET_10000 would also match
    // PAKET_100000 and answer it with 10,000 lines.
    for (std::int64_t n : {10000, 100000})
      kurallar.push_back({{"metod", "sorgula"},
                          {"eslesme", {{"degiskenler.n", "^" + ad(n) + "$"}}},
                          {"uret", {{"satirSayisi", n},
                                    {"kolonlar", {"TEXT"}},
                                    {"sablon", {{"TEXT", "  v_{i} := dbms_random.value * {i}; -- satir {i}\n"}}}}}});
    ::setenv("TALBR_SAHTE_SENARYO_JSON", json{{"kurallar", kurallar}}.dump().c_str(), 1);
    ::unsetenv("TALBR_SAHTE_KAYIT");
    y->u = lib::kurucu_hazirla().insa(context::yapilandirma(), std::make_unique<kabuk::sahte::SahteArka>(),
                                      {"tallowbracken"});
    auto yol = indeks::indeks_dosyasi(*y->u, "HR");
    y->db = *indeks::ac(*yol);
    for (std::int64_t n : {10000, 100000})
      y->db->exec("INSERT OR IGNORE INTO objects (owner, name, type, status, obj_id) VALUES ('HR', '" + ad(n) +
                  "', 'PACKAGE BODY', 'VALID', " + std::to_string(n) + ")");
    // Registers the open handle under the owner's name while holding the map's lock.
    auto& ix = y->u->durum<Indeks>();
    std::lock_guard l(ix.kilit);
    ix.acik["HR"] = y->db;
    return y;
  }();
  return *o;
}

void kaynak_cache(benchmark::State& st) {
  auto& o = ortam();
  const std::string obje = ad(st.range(0));
  // One fresh read outside the timed loop fills the index, so the loop can demand that every
  // answer comes from the cache.
  if (!kaynak::kaynak_getir_taze(*o.u, "HR", "HR", "PACKAGE BODY", obje)) st.SkipWithError("ilk okuma olmadi");
  for (auto _ : st) {
    auto r = kaynak::kaynak_getir(*o.u, "HR", "HR", "PACKAGE BODY", obje);
    if (!r || r->nereden != "cache") st.SkipWithError("cache'ten gelmedi");
    benchmark::DoNotOptimize(r);
  }
}
BENCHMARK(kaynak_cache)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void kaynak_sidecar(benchmark::State& st) {
  auto& o = ortam();
  const std::string obje = ad(st.range(0));
  for (auto _ : st) {
    // The fresh variant is called each time, so the copy stored by an earlier iteration does not
    // serve the next.
    auto r = kaynak::kaynak_getir_taze(*o.u, "HR", "HR", "PACKAGE BODY", obje);
    if (!r) st.SkipWithError(r.error().c_str());
    benchmark::DoNotOptimize(r);
  }
}
BENCHMARK(kaynak_sidecar)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  // If a filter left out both benchmarks, this call builds the environment just to tear it down.
  auto& o = ortam();
  // Runs while the application still exists, since the sidecar state belongs to it; a null pointer
  // means there is none to close.
  if (auto* d = o.u->bul<sidecar::SidecarDurum>()) sidecar::kapat(*d);
  // Both owners of the database let go before the folder holding its file is deleted.
  o.db.reset();
  o.u.reset();
  // With an error code, a failed removal does not throw and the exit status stays 0.
  std::error_code ec;
  std::filesystem::remove_all(o.kok, ec);
  return 0;
}
