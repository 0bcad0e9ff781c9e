// The Git background work on a project of 20,000 tracked objects (committed files, registry, five owners): the
// status detail on an unchanged HEAD and clean tree (no tree walk) and after the working tree changed (one walk),
// beside `git status --porcelain` on the same repository in the same run; and one poll cycle in which 200 of the
// objects' DDL times moved (the owner queries, 200 fresh sources, 200 files and the registry write-back). The
// database side is the fake sidecar: the figures are the core's, the pipe's and the repository's, not Oracle's.
// TALBR_BENCH_GIT_IZLENEN scales the project down for a quick smoke run.
#include "ortak/dizinler.h"
#include <benchmark/benchmark.h>

#include "bench_ortam.h"
#include "git_cli.h"

#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "git/ddl_poll.h"
#include "git/durum_detay.h"
#include "git/izlenen.h"
#include "git/kayit.h"
#include "kabuk/sahte/sahte.h"
#include "oracle/baglantilar.h"
#include "oracle/sidecar.h"
#include "uygulama/context.h"
#include "uygulama/lib.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

constexpr std::size_t SAHIP = 5;
constexpr std::size_t DEGISEN = 200;
constexpr const char* ZAMAN = "2026-01-01 00:00:00";

std::size_t izlenen_sayisi() {
  const char* v = std::getenv("TALBR_BENCH_GIT_IZLENEN");
  return v && *v ? std::strtoull(v, nullptr, 10) : 20000;
}


std::string sahip(std::size_t i) { return fmt::format("HR{}", i % SAHIP); }
std::string ad(std::size_t i) { return fmt::format("OBJ_{}", i / SAHIP + 1); }

struct Ortam {
  fs::path kok, depo;
  std::unique_ptr<kabuk::Uygulama> u;
  std::vector<git::GitTrackedObject> ilk;
  bool hazir = false;

  Ortam() {
    char sablon[] = "/tmp/talbr-git-arka-bench-XXXXXX";
    if (!mkdtemp(sablon)) return;
    kok = sablon;
    depo = kok / "depo";
    for (const char* d : {"HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_CONFIG_HOME"}) ::setenv(d, kok.c_str(), 1);
    const std::size_t n = izlenen_sayisi();
    json kurallar = json::array();
    for (std::size_t s = 0; s < SAHIP; ++s)
      kurallar.push_back({{"metod", "sorgula"},
                          {"eslesme", {{"sql", "object_type IN"}, {"degiskenler.o", fmt::format("^HR{}$", s)}}},
                          {"uret", {{"satirSayisi", (n + SAHIP - 1 - s) / SAHIP},
                                    {"kolonlar", {"OBJECT_TYPE", "OBJECT_NAME", "DDL"}},
                                    {"sablon", {{"OBJECT_TYPE", "PROCEDURE"}, {"OBJECT_NAME", "OBJ_{i}"}, {"DDL", ZAMAN}}}}}});
    kurallar.push_back({{"metod", "sorgula"},
                        {"eslesme", {{"sql", "all_source"}}},
                        {"sonuc", {{"satirlar", {{{"TEXT", "procedure x is\n"}}, {{"TEXT", "begin null; end;\n"}}}}}}});
    sidecar::betik_yolu_ayarla(fs::path(dizinler::SAHTE_SIDECAR));
    ::setenv("TALBR_SAHTE_SENARYO_JSON", json{{"kurallar", kurallar}}.dump().c_str(), 1);
    ::unsetenv("TALBR_SAHTE_KAYIT");
    u = lib::kurucu_hazirla().insa(context::yapilandirma(), std::make_unique<kabuk::sahte::SahteArka>(),
                                   {"tallowbracken"});
    bench_ortam::test_baglantisi(*u, "Prod", false);

    fs::create_directories(depo);
    for (std::size_t i = 0; i < n; ++i) {
      git::GitTrackedObject o;
      o.owner = sahip(i);
      o.tip = "PROCEDURE";
      o.ad = ad(i);
      o.repo_yolu = git::dosya_hedefi(depo.string(), o.owner, o.tip, o.ad);
      const std::string metin = fmt::format("create or replace procedure {} is\nbegin\n  null;\nend;\n", o.ad);
      fs::path p = depo / git::goreli_yol(o.owner, o.tip, o.ad);
      fs::create_directories(p.parent_path());
      std::ofstream(p) << metin;
      o.son_bilinen_db_hash = o.son_bilinen_git_hash = git::icerik_hash(metin);
      o.last_ddl_time = ZAMAN;
      ilk.push_back(std::move(o));
    }
    if (bench_git::calistir(depo, {"init", "-q"}) != 0 || bench_git::calistir(depo, {"add", "-A"}) != 0 ||
        bench_git::calistir(depo, {"-c", "user.name=b", "-c", "user.email=b@example.com", "commit", "-q", "-m", "b"}) != 0)
      return;
    bench_git::calistir(depo, {"status", "--porcelain"});
    git::GitProje p;
    p.ad = "P";
    p.baglanti = "Prod";
    p.klasor_yolu = depo.string();
    p.surum = 2;
    p.tracked_objects = ilk;
    hazir = static_cast<bool>(git::yaz(*u, {p}));
  }
  ~Ortam() {
    if (u)
      if (auto* d = u->bul<sidecar::SidecarDurum>()) sidecar::kapat(*d);
    u.reset();
    std::error_code ec;
    if (!kok.empty()) fs::remove_all(kok, ec);
  }
};

Ortam& ortam() {
  static Ortam o;
  return o;
}

void BM_git_durum_detay(benchmark::State& st) {
  auto& o = ortam();
  if (!o.hazir) return st.SkipWithError("the project could not be made");
  const bool yavas = st.range(0) != 0;
  const fs::path kirli = o.depo / "kirli.txt";
  std::error_code ec;
  fs::remove(kirli, ec);
  if (yavas) std::ofstream(kirli) << "x\n";  // an untracked file: the tree is walked every time
  if (auto r = git::git_durum_detay_ic(*o.u, "P"); !r) return st.SkipWithError(r.error().c_str());
  std::size_t satir = 0;
  for (auto _ : st) {
    auto r = git::git_durum_detay_ic(*o.u, "P");
    if (!r) return st.SkipWithError(r.error().c_str());
    satir = r->size();
  }
  fs::remove(kirli, ec);
  st.counters["obje"] = static_cast<double>(satir);
}

void BM_git_status_porcelain(benchmark::State& st) {
  auto& o = ortam();
  if (!o.hazir) return st.SkipWithError("the project could not be made");
  for (auto _ : st) benchmark::DoNotOptimize(bench_git::calistir(o.depo, {"status", "--porcelain"}));
}

// CPU time in ms of another process (all its threads) from /proc, in clock ticks; 0 when it cannot be read.
double surec_cpu_ms(long pid) {
  std::ifstream f(fmt::format("/proc/{}/stat", pid));
  std::string satir;
  if (!std::getline(f, satir)) return 0;
  const auto kapa = satir.rfind(')');
  if (kapa == std::string::npos) return 0;
  std::istringstream a(satir.substr(kapa + 2));
  std::string alan;
  double utime = 0, stime = 0;
  for (int i = 3; a >> alan; ++i) {
    if (i == 14) utime = std::stod(alan);
    if (i == 15) {
      stime = std::stod(alan);
      break;
    }
  }
  return (utime + stime) * 1000.0 / static_cast<double>(::sysconf(_SC_CLK_TCK));
}

double bu_surec_cpu_ms() {
  timespec t{};
  ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// Of the children waited for (git).
double cocuklar_cpu_ms() {
  rusage r{};
  ::getrusage(RUSAGE_CHILDREN, &r);
  auto ms = [](const timeval& t) { return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_usec) / 1e3; };
  return ms(r.ru_utime) + ms(r.ru_stime);
}

// The status detail and `git status --porcelain` alternated on the same tree, the ratio beside the goal. Beside
// the times, the CPU each spends (the detail's process and the sidecar; git's own process): on a busy machine the
// times say little, the CPU still tells how much work each does.
void BM_git_durum_detay_yaninda_git(benchmark::State& st) {
  using saat = std::chrono::steady_clock;
  auto& o = ortam();
  if (!o.hazir) return st.SkipWithError("the project could not be made");
  const fs::path kirli = o.depo / "kirli.txt";
  std::error_code ec;
  fs::remove(kirli, ec);
  if (st.range(0) != 0) std::ofstream(kirli) << "x\n";
  if (auto r = git::git_durum_detay_ic(*o.u, "P"); !r) return st.SkipWithError(r.error().c_str());
  const long sidecar_pid = sidecar::cocuk_pid(o.u->durum<sidecar::SidecarDurum>()).value_or(0);
  double detay = 0, git_ms = 0, detay_cpu = 0, git_cpu = 0;
  for (auto _ : st) {
    const double c0 = cocuklar_cpu_ms();
    auto t0 = saat::now();
    benchmark::DoNotOptimize(bench_git::calistir(o.depo, {"status", "--porcelain"}));
    auto t1 = saat::now();
    const double c1 = cocuklar_cpu_ms();
    const double p0 = bu_surec_cpu_ms() + (sidecar_pid ? surec_cpu_ms(sidecar_pid) : 0);
    auto t1b = saat::now();
    auto r = git::git_durum_detay_ic(*o.u, "P");
    auto t2 = saat::now();
    const double p1 = bu_surec_cpu_ms() + (sidecar_pid ? surec_cpu_ms(sidecar_pid) : 0);
    if (!r) return st.SkipWithError(r.error().c_str());
    git_ms += std::chrono::duration<double, std::milli>(t1 - t0).count();
    detay += std::chrono::duration<double, std::milli>(t2 - t1b).count();
    git_cpu += c1 - c0;
    detay_cpu += p1 - p0;
  }
  fs::remove(kirli, ec);
  const double n = static_cast<double>(st.iterations());
  st.counters["detay_ms"] = detay / n;
  st.counters["git_ms"] = git_ms / n;
  st.counters["oran"] = git_ms > 0 ? detay / git_ms : 0;
  st.counters["detay_cpu_ms"] = detay_cpu / n;
  st.counters["git_cpu_ms"] = git_cpu / n;
  st.counters["hedef_oran"] = 2.0;
  st.SetLabel("goal: status detail <= 2x git status --porcelain");
}

void BM_git_poll_turu(benchmark::State& st) {
  auto& o = ortam();
  if (!o.hazir) return st.SkipWithError("the project could not be made");
  std::size_t bildirilen = 0;
  for (auto _ : st) {
    st.PauseTiming();
    // Every hundredth object's DDL time moves back to before the database's.
    (void)git::proje_yamala(*o.u, "P", [&](git::GitProje& p) {
      const std::size_t adim = std::max<std::size_t>(1, p.tracked_objects.size() / DEGISEN);
      for (std::size_t i = 0, k = 0; i < p.tracked_objects.size() && k < DEGISEN; i += adim, ++k) {
        p.tracked_objects[i].last_ddl_time = "2025-01-01 00:00:00";
        p.tracked_objects[i].son_bilinen_db_hash = o.ilk[i].son_bilinen_db_hash;
      }
    });
    auto p = *git::proje_bul(*o.u, "P");
    st.ResumeTiming();
    auto v = p.tracked_objects;
    auto r = git::ddl_poll_tur_ic(*o.u, p, v);
    if (!r) return st.SkipWithError(r.error().c_str());
    (void)git::poll_geri_yaz(*o.u, "P", p.tracked_objects, v);
    bildirilen = r->size();
  }
  st.counters["degisen"] = static_cast<double>(bildirilen);
}

}  // namespace

// Argument: 0 unchanged HEAD and clean tree, 1 a changed working tree.
BENCHMARK(BM_git_durum_detay)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_git_status_porcelain)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_git_durum_detay_yaninda_git)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_git_poll_turu)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
