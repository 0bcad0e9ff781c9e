// A repository of 20,000 committed "OWNER/TYPE/NAME.sql" files (made once, with the git command line), then
// the working-tree list, the file browser's status words and its all-files listing, each on the clean tree and
// with 200 files edited, beside `git status --porcelain` on the same repository in the same run.
// TALBR_BENCH_GIT_DOSYA scales the repository down for a quick smoke run.
#include <benchmark/benchmark.h>

#include "git_cli.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "git/calisma.h"
#include "git/git_dosyalar.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* SAHIPLER[] = {"HR", "SALES", "FIN", "OPS", "APP"};
constexpr const char* TIPLER[] = {"PACKAGE", "PACKAGE BODY", "PROCEDURE", "FUNCTION", "VIEW", "TRIGGER", "TYPE"};
constexpr std::size_t DUZENLENEN = 200;

std::size_t dosya_sayisi() {
  const char* v = std::getenv("TALBR_BENCH_GIT_DOSYA");
  return v && *v ? std::strtoull(v, nullptr, 10) : 20000;
}


struct Depo {
  fs::path kok;
  std::vector<fs::path> dosyalar;
  bool hazir = false;

  Depo() {
    char sablon[] = "/tmp/talbr-git-bench-XXXXXX";
    if (!mkdtemp(sablon)) return;
    kok = sablon;
    const std::size_t n = dosya_sayisi();
    for (std::size_t i = 0; i < n; ++i) {
      fs::path p = kok / SAHIPLER[i % 5] / TIPLER[(i / 5) % 7] / fmt::format("OBJ_{:06}.sql", i);
      fs::create_directories(p.parent_path());
      std::ofstream(p) << fmt::format("create or replace procedure obj_{} is\nbegin\n  null;\nend;\n", i);
      dosyalar.push_back(p);
    }
    hazir = bench_git::calistir(kok, {"init", "-q"}) == 0 && bench_git::calistir(kok, {"add", "-A"}) == 0 &&
            bench_git::calistir(kok, {"-c", "user.name=b", "-c", "user.email=b@example.com", "commit", "-q", "-m", "b"}) == 0;
    // Refreshes the index's stat data, so the first timed status starts from what a used repository has.
    bench_git::calistir(kok, {"status", "--porcelain"});
  }
  ~Depo() {
    std::error_code ec;
    if (!kok.empty()) fs::remove_all(kok, ec);
  }
  // Every hundredth file (at most 200) gains a line, or gets its committed text back.
  void duzenle(bool duzenli) {
    const std::size_t adim = std::max<std::size_t>(1, dosyalar.size() / DUZENLENEN);
    for (std::size_t i = 0, k = 0; i < dosyalar.size() && k < DUZENLENEN; i += adim, ++k) {
      std::ofstream f(dosyalar[i]);
      f << fmt::format("create or replace procedure obj_{} is\nbegin\n  null;\nend;\n", i);
      if (duzenli) f << "-- edited\n";
    }
  }
};

Depo& depo() {
  static Depo d;
  return d;
}

template <class F>
void olc(benchmark::State& st, F is) {
  Depo& d = depo();
  if (!d.hazir) return st.SkipWithError("the repository could not be made with the git command line");
  d.duzenle(st.range(0) != 0);
  bench_git::calistir(d.kok, {"status", "--porcelain"});  // same starting index for every contender
  std::size_t adet = 0;
  for (auto _ : st) adet = is(d.kok);
  st.counters["girdi"] = static_cast<double>(adet);
  st.counters["dosya"] = static_cast<double>(d.dosyalar.size());
}

void BM_git_durum(benchmark::State& st) {
  olc(st, [](const fs::path& k) { return git::durum_oku(k)->size(); });
}
void BM_git_dosya_durumlari(benchmark::State& st) {
  olc(st, [](const fs::path& k) { return git_dosyalar::dosya_durumlari(k)->size(); });
}
void BM_git_tum_dosyalar(benchmark::State& st) {
  olc(st, [](const fs::path& k) { return git_dosyalar::tum_dosyalar(k).size(); });
}
void BM_git_status_porcelain(benchmark::State& st) {
  olc(st, [](const fs::path& k) { return static_cast<std::size_t>(bench_git::calistir(k, {"status", "--porcelain"})); });
}

}  // namespace

// Argument: 0 the clean tree, 1 with the edits.
BENCHMARK(BM_git_durum)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_git_dosya_durumlari)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_git_tum_dosyalar)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_git_status_porcelain)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
