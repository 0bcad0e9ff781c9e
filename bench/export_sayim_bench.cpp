// The export window's scope count on an index of 100,000 objects (TALBR_BENCH_SAYIM_OBJE scales it for a smoke
// run), all of them in scope (five owners, eight types): plain, with include and exclude LIKE patterns, with one
// pattern of twelve "%" that must try many splits of every name before it fails, and with a caseless regular
// expression. Each case shows the objects counted.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>

#include <SQLiteCpp/SQLiteCpp.h>
#include <fmt/format.h>

#include "export/export.h"
#include "indeks/indeks.h"

namespace fs = std::filesystem;

namespace {

std::size_t obje_sayisi() {
  const char* e = std::getenv("TALBR_BENCH_SAYIM_OBJE");
  return e ? std::strtoull(e, nullptr, 10) : 100000;
}

struct Indeks {
  fs::path dizin;
  std::shared_ptr<SQLite::Database> db;
  Indeks() {
    dizin = fs::temp_directory_path() / fmt::format("talbr-sayim-bench-{}", ::getpid());
    fs::create_directories(dizin);
    db = *indeks::ac(dizin / "i.db");
    const char* tipler[] = {"TABLE", "VIEW", "PACKAGE", "PROCEDURE", "INDEX", "SEQUENCE", "TRIGGER", "SYNONYM"};
    SQLite::Transaction t(*db);
    SQLite::Statement s(*db, "INSERT INTO objects (owner, name, type, status) VALUES (?, ?, ?, ?)");
    const std::size_t n = obje_sayisi();
    for (std::size_t i = 0; i < n; ++i) {
      s.reset();
      s.bind(1, fmt::format("OWNER{}", i % 5));
      s.bind(2, fmt::format("{}_{}_OBJECT_NAME_{:06}", i % 3 ? "CUSTOMER" : "SYS_ORDER", i % 97, i));
      s.bind(3, tipler[i % std::size(tipler)]);
      s.bind(4, i % 50 ? "VALID" : "INVALID");
      s.exec();
    }
    t.commit();
  }
  ~Indeks() {
    db.reset();
    std::error_code ec;
    fs::remove_all(dizin, ec);
  }
};

Indeks& indeks_() {
  static Indeks i;
  return i;
}

void sayim_olc(benchmark::State& st, const char* dahil, const char* haric, bool sistem) {
  export_::Kapsam k;
  k.semalar = {"OWNER0", "OWNER1", "OWNER2", "OWNER3", "OWNER4"};
  k.tipler = {"TABLE", "VIEW", "PACKAGE", "PROCEDURE", "INDEX", "SEQUENCE", "TRIGGER", "SYNONYM"};
  k.dahil = dahil;
  k.haric = haric;
  k.sistemHaric = sistem;
  std::uint64_t toplam = 0;
  for (auto _ : st) {
    auto r = export_::sayim(*indeks_().db, k, export_::ORNEK_SINIRI);
    if (!r) {
      st.SkipWithError(r.error().c_str());
      return;
    }
    toplam = r->toplam;
    benchmark::DoNotOptimize(toplam);
  }
  st.counters["nesne"] = static_cast<double>(toplam);
}

}  // namespace

BENCHMARK_CAPTURE(sayim_olc, duz, "", "", false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(sayim_olc, like, "cust%,%order%", "%_00000_", true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(sayim_olc, on_iki_yuzde, "%C%U%S%T%O%M%E%R%_%9%9%Q", "", false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(sayim_olc, duzenli_ifade, "re:order_(1|2)\\d_object", "", false)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  std::cout << "index: " << obje_sayisi() << " objects\n";
  (void)indeks_();  // built before any case is timed
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
}
