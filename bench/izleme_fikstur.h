#pragma once
// What the monitoring benchmarks share: a throw-away home, the program with the monitoring state, and the data
// folder's telemetry file, filled once on first use by the benchmark's own writer (its time and size printed);
// and the `main` that runs the benchmarks and removes the home after them.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include <SQLiteCpp/SQLiteCpp.h>

#include "bench_ortam.h"
#include "../tests/yardim/telemetri_yardim.h"
#include "izleme/izleme.h"
#include "kabuk/sahte/sahte.h"

namespace izleme_fikstur {

struct Ortam {
  std::filesystem::path kok, dosya;
  std::unique_ptr<kabuk::Uygulama> u;
  std::unique_ptr<SQLite::Database> db;
};

// The environment's number `ad`, at least 1; `varsayilan` when it is not set.
inline std::int64_t sayi(const char* ad, std::int64_t varsayilan) {
  const char* s = std::getenv(ad);
  return s ? std::max(1L, std::atol(s)) : varsayilan;
}

inline Ortam*& kurulan() {
  static Ortam* o = nullptr;
  return o;
}

// The fixture, built on the first call; `doldur` writes the file and says what it wrote.
inline Ortam& ortam(const char* ad, const std::function<std::string(SQLite::Database&)>& doldur) {
  if (Ortam* o = kurulan()) return *o;
  auto* y = new Ortam();
  y->kok = bench_ortam::ev(ad);
  const auto dizin = y->kok / "com.ondrevik.tallowbracken";
  std::filesystem::create_directories(dizin);
  kabuk::Kurucu k;
  k.yonet(std::make_shared<izleme::IzlemeDurum>());
  y->u = bench_ortam::uygulama(k);
  y->dosya = dizin / "telemetri.db";
  y->db = telemetri_yardim::ac(y->dosya);
  const auto t0 = std::chrono::steady_clock::now();
  const std::string ne = doldur(*y->db);
  std::fprintf(stderr, "fixture: %s, written in %.1f s, file %.1f MiB\n", ne.c_str(),
               std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count(),
               static_cast<double>(std::filesystem::file_size(y->dosya)) / 1048576.0);
  kurulan() = y;
  return *y;
}

// The benchmarks, then the store closed and the home removed.
inline int calistir(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  if (Ortam* o = kurulan()) {
    o->db.reset();
    o->u.reset();
    std::error_code ec;
    std::filesystem::remove_all(o->kok, ec);
  }
  return 0;
}

}  // namespace izleme_fikstur
