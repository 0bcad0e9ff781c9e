// The error report's heavy steps on two 3 MiB logs (TALBR_BENCH_HATA_KIB scales each down for a smoke run):
// collecting them (the tail read, the UTF-8 repair and the seven masking rules), beside perl applying the same
// seven substitutions to the same files in the same run; then the archive of the collected parts, its time and
// size beside `zip -6` of the same parts written as files (the goal: within 1.5 times; the collected texts are not
// masked again).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "eklentiler/hata_raporu.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using saat = std::chrono::steady_clock;

std::size_t boyut() {
  const char* v = std::getenv("TALBR_BENCH_HATA_KIB");
  return (v && *v ? std::strtoull(v, nullptr, 10) : 3 * 1024) * 1024;
}

// Timing-log and sidecar-log lines as they look, one in eight carrying something the rules mask.
std::string log_metni(std::size_t hedef, unsigned tohum) {
  std::mt19937 r(tohum);
  const char* gizli[] = {"baglan password=hunter2 ok",  "scott/tiger@prod connected", "Authorization: Bearer abcdef0123456789",
                         "ALTER USER hr IDENTIFIED BY s3cr3t", "token: ghp_abcdefghijklmnop1234", "https://ali:pw@git.example.com/r.git"};
  std::string s;
  s.reserve(hedef + 200);
  for (unsigned n = 0; s.size() < hedef; ++n) {
    s += "2026-12-16 04:" + std::to_string(10 + n % 50) + ":00.123 | ws_calistir | " + std::to_string(r() % 900) +
         ".4 | ";
    if (r() % 8 == 0) s += gizli[r() % 6];
    else s += "SELECT owner, object_name FROM all_objects WHERE object_type = 'PACKAGE' -- şema çalışması";
    s += '\n';
  }
  s.resize(hedef);
  return s;
}

struct Ortam {
  fs::path dizin;
  std::vector<hata_raporu::Parca> parcalar;
  Ortam() {
    dizin = fs::temp_directory_path() / ("talbr-hata-bench-" + std::to_string(::getpid()));
    fs::create_directories(dizin);
    std::ofstream(dizin / "olcum.log", std::ios::binary) << log_metni(boyut(), 1);
    std::ofstream(dizin / "sidecar.log", std::ios::binary) << log_metni(boyut(), 2);
    parcalar = hata_raporu::topla_ic(dizin, hata_raporu::sistem_bilgisi(), {});
  }
  ~Ortam() {
    std::error_code ec;
    fs::remove_all(dizin, ec);
  }
};

Ortam& ortam() {
  static Ortam o;
  return o;
}

// A program run without a shell; its exit status, output to /dev/null or a file.
int calistir(std::vector<std::string> arg, const fs::path& cikti = "/dev/null", const fs::path& dizin = {}) {
  std::vector<char*> v;
  for (auto& a : arg) v.push_back(a.data());
  v.push_back(nullptr);
  posix_spawn_file_actions_t e;
  posix_spawn_file_actions_init(&e);
  posix_spawn_file_actions_addopen(&e, 1, cikti.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (!dizin.empty()) posix_spawn_file_actions_addchdir_np(&e, dizin.c_str());
  pid_t pid = -1;
  int r = posix_spawnp(&pid, v[0], &e, nullptr, v.data(), environ);
  posix_spawn_file_actions_destroy(&e);
  if (r != 0) return -1;
  int durum = 0;
  ::waitpid(pid, &durum, 0);
  return WIFEXITED(durum) ? WEXITSTATUS(durum) : -1;
}

// The seven rules in perl's own syntax, in the same order.
const std::string PERL_KURALLARI =
    R"(s/(identified\s*by\s*(?:values\s*)?)("[^"]*"?|'[^']*'?|[^\s;,)]+)/$1***/gi;)"
    R"(s/([A-Za-z0-9_\$#]+)\/[^\s\/@]+@/$1\/***@/g;)"
    R"(s/\b([a-z][a-z0-9+.\-]*:\/\/)[^\/\s:@]+:[^\/\s@]+@/$1***@/gi;)"
    R"(s/\b(bearer|basic)(\s+)[A-Za-z0-9._~+\/=\-]{8,}/$1$2***/gi;)"
    R"(s/\b(glpat-|gh[pous]_|github_pat_|xox[abprs]-|sk-|AKIA)[A-Za-z0-9_\-]{8,}/$1***/g;)"
    R"(s/\b(conn(?:ect)?\s+"?[A-Za-z0-9_\$#.]+"?\/)("[^"]*"|[^\s@;]+)/$1***/gi;)"
    R"(s/(["']?[\w\-]*(?:password|passwd|passphrase|pwd|secret|token|api[_\-]?key|sifre|şifre|parola|magaza)["']?\s*(?:=>|:=|=|:)\s*)("[^"]*"|'[^']*'|[^\s;,&)}\]]+)/$1***/gi;)";

// Collecting the two logs and the system record, beside perl over the same files; the goal is the collection of
// two 3 MiB logs well under 500 ms.
void topla_yaninda_perl(benchmark::State& st) {
  Ortam& o = ortam();
  double topla = 0, perl = 0;
  int perl_kodu = 0;
  for (auto _ : st) {
    auto t0 = saat::now();
    benchmark::DoNotOptimize(hata_raporu::topla_ic(o.dizin, hata_raporu::sistem_bilgisi(), {}));
    auto t1 = saat::now();
    perl_kodu |= calistir({"perl", "-CSD", "-Mutf8", "-pe", PERL_KURALLARI, (o.dizin / "olcum.log").string(),
                           (o.dizin / "sidecar.log").string()});
    auto t2 = saat::now();
    topla += std::chrono::duration<double, std::milli>(t1 - t0).count();
    perl += std::chrono::duration<double, std::milli>(t2 - t1).count();
  }
  const double n = static_cast<double>(st.iterations());
  st.counters["topla_ms"] = topla / n;
  st.counters["perl_ms"] = perl / n;
  st.counters["oran"] = perl > 0 ? topla / perl : 0;
  st.SetBytesProcessed(static_cast<std::int64_t>(st.iterations() * 2 * boyut()));
  st.SetLabel(std::to_string(boyut() / 1024) + " KiB x 2; goal: well under 500 ms for 3 MiB x 2" +
              (perl_kodu != 0 ? "; perl failed" : ""));
}

// The archive of the collected parts in memory, beside zip -6 of the same parts as files.
void arsiv_yaninda_zip(benchmark::State& st) {
  Ortam& o = ortam();
  const fs::path parcalar = o.dizin / "parcalar";
  std::vector<std::string> adlar;
  for (const auto& p : o.parcalar) {
    fs::create_directories((parcalar / p.ad).parent_path());
    std::ofstream(parcalar / p.ad, std::ios::binary) << p.icerik;
    adlar.push_back(p.ad);
  }
  const fs::path zip_dosyasi = o.dizin / "karsi.zip";
  double bizim = 0, zip = 0;
  std::size_t bizim_boyut = 0;
  int zip_kodu = 0;
  for (auto _ : st) {
    auto t0 = saat::now();
    auto a = hata_raporu::zip_uret(hata_raporu::Form{"bench"}, o.parcalar);
    auto t1 = saat::now();
    fs::remove(zip_dosyasi);
    std::vector<std::string> arg{"zip", "-6", "-q", "-X", zip_dosyasi.string()};
    arg.insert(arg.end(), adlar.begin(), adlar.end());
    zip_kodu |= calistir(arg, "/dev/null", parcalar);
    auto t2 = saat::now();
    bizim_boyut = a ? a->size() : 0;
    bizim += std::chrono::duration<double, std::milli>(t1 - t0).count();
    zip += std::chrono::duration<double, std::milli>(t2 - t1).count();
  }
  const double n = static_cast<double>(st.iterations());
  std::error_code ec;
  st.counters["arsiv_ms"] = bizim / n;
  st.counters["zip_ms"] = zip / n;
  st.counters["arsiv_bayt"] = static_cast<double>(bizim_boyut);
  st.counters["zip_bayt"] = static_cast<double>(fs::file_size(zip_dosyasi, ec));
  st.counters["oran"] = zip > 0 ? bizim / zip : 0;
  st.counters["hedef_oran"] = 1.5;
  st.SetLabel(std::to_string(o.parcalar.size()) + " parts; goal: the archive within 1.5x zip -6" +
              (zip_kodu != 0 ? "; zip failed" : ""));
}

BENCHMARK(topla_yaninda_perl)->Unit(benchmark::kMillisecond);
BENCHMARK(arsiv_yaninda_zip)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
