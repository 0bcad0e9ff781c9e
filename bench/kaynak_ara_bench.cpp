// The generated development index (seed 2026, 200,000 objects, 20,000 package bodies) built twice from empty with
// the SHA-256 of its `objects` and `kaynaklar` dumps, then on it: the source search beside `rg` over the same
// bodies written out as files (at the end each text's p50 and p95 beside rg's median, and their ratio), the tree's
// name search and the palette's first load (their timing-log lines go to standard output), and one
// `agac_objeler` page of a type with 50,000 objects, with and without favourites.
// TALBR_BENCH_OBJE / TALBR_BENCH_KAYNAK scale the generated index down for a quick smoke run.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <memory>

#include <SQLiteCpp/SQLiteCpp.h>
#include <fmt/format.h>
#include <nlohmann/json.hpp>
#include <openssl/evp.h>

#include "indeks/agac.h"
#include "uygulama/context.h"
#include "indeks/indeks.h"
#include "kabuk/sahte/sahte.h"
#include "indeks/kaynak_ara.h"
#include "uygulama/lib.h"
#include "indeks/palet.h"
#include "indeks/sentetik.h"

extern char** environ;

namespace fs = std::filesystem;

namespace {

// One- and two-letter prefixes (the first keystrokes), a short word, two words that meet on every line, two that
// meet rarely, a miss of two words, and the longer words searched before.
const char* const ARANANLAR[] = {"s",           "c",  "ab", "emp", "General_SYS Init_Method", "customer order",
                                 "zzq nomatch", "order_li", "NOTFOUND1234"};
constexpr std::size_t ARANAN_SAYISI = std::size(ARANANLAR);

// Each call's time, by text, for the summary after the run (milliseconds).
std::vector<double> ara_sureleri[ARANAN_SAYISI];
std::vector<double> rg_sureleri[ARANAN_SAYISI];

double yuzdelik(std::vector<double> v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[std::min(v.size() - 1, static_cast<std::size_t>(p * static_cast<double>(v.size() - 1) + 0.5))];
}

double simdi_ms() {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}
constexpr int GENIS_TIP = 50000;

std::uint64_t ortamdan(const char* ad, std::uint64_t varsayilan) {
  const char* v = std::getenv(ad);
  return v && *v ? std::strtoull(v, nullptr, 10) : varsayilan;
}

std::string sha256(SQLite::Database& db, const std::string& sql) {
  std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> c(EVP_MD_CTX_new(), EVP_MD_CTX_free);
  EVP_DigestInit_ex(c.get(), EVP_sha256(), nullptr);
  SQLite::Statement s(db, sql);
  while (s.executeStep()) {
    for (int i = 0; i < s.getColumnCount(); ++i) {
      std::string v = s.getColumn(i).isNull() ? std::string("\x01") : s.getColumn(i).getString();
      v += '\x1f';
      EVP_DigestUpdate(c.get(), v.data(), v.size());
    }
    EVP_DigestUpdate(c.get(), "\n", 1);
  }
  unsigned char o[EVP_MAX_MD_SIZE];
  unsigned n = 0;
  EVP_DigestFinal_ex(c.get(), o, &n);
  std::string r;
  for (unsigned i = 0; i < n; ++i) r += fmt::format("{:02x}", o[i]);
  return r;
}

int calistir(const std::vector<std::string>& arg) {
  posix_spawn_file_actions_t a;
  posix_spawn_file_actions_init(&a);
  posix_spawn_file_actions_addopen(&a, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&a, 2, "/dev/null", O_WRONLY, 0);
  std::vector<char*> v;
  for (const auto& s : arg) v.push_back(const_cast<char*>(s.c_str()));
  v.push_back(nullptr);
  pid_t pid = 0;
  int e = posix_spawnp(&pid, v[0], &a, nullptr, v.data(), environ);
  posix_spawn_file_actions_destroy(&a);
  if (e != 0) return -1;
  int st = 0;
  waitpid(pid, &st, 0);
  return WIFEXITED(st) ? WEXITSTATUS(st) : -1;
}

bool rg_var() {
  for (const char* d : {"/usr/bin/rg", "/usr/local/bin/rg", "/bin/rg"})
    if (::access(d, X_OK) == 0) return true;
  return false;
}

struct Sahne {
  fs::path kok;
  std::unique_ptr<kabuk::Uygulama> u;
  fs::path kaynak_dizini;
  std::string hata;

  Sahne() {
    char sablon[] = "/tmp/talbr-kaynak-bench-XXXXXX";
    kok = ::mkdtemp(sablon);
    ::setenv("XDG_DATA_HOME", kok.c_str(), 1);
    ::setenv("HOME", kok.c_str(), 1);
    u = lib::kurucu_hazirla().insa(context::yapilandirma(), std::make_unique<kabuk::sahte::SahteArka>(), {});
    const std::uint64_t obje = ortamdan("TALBR_BENCH_OBJE", sentetik::VARSAYILAN_OBJE);
    const std::uint64_t kaynak = ortamdan("TALBR_BENCH_KAYNAK", sentetik::VARSAYILAN_KAYNAKLI);
    auto& d = u->durum<Indeks>();

    std::string ozetler[2];
    for (int tur = 0; tur < 2; ++tur) {
      auto r = sentetik::indeks_olustur(*u, d, sentetik::VARSAYILAN_TOHUM, obje, kaynak);
      if (!r) {
        hata = r.error();
        return;
      }
      std::cout << "indeks_olustur " << tur + 1 << ": " << *r << "\n";
      auto db = indeks::ac(*indeks::indeks_dosyasi(*u, ""));
      ozetler[tur] =
          sha256(**db, "SELECT id, owner, name, type, status, last_ddl_time, obj_id FROM objects ORDER BY id") + " " +
          sha256(**db, "SELECT obj_id, icerik FROM kaynaklar ORDER BY obj_id");
      std::cout << "sha256 objects kaynaklar (" << tur + 1 << "): " << ozetler[tur] << "\n";
    }
    std::cout << (ozetler[0] == ozetler[1] ? "sha256: the two builds are identical\n"
                                           : "sha256: THE TWO BUILDS DIFFER\n");

    // The same bodies as files, one per package, for the outside search.
    kaynak_dizini = kok / "kaynaklar";
    fs::create_directories(kaynak_dizini);
    auto db = indeks::ac(*indeks::indeks_dosyasi(*u, ""));
    SQLite::Statement s(**db, "SELECT o.owner, o.name, k.icerik FROM kaynaklar k JOIN objects o ON o.id = k.obj_id");
    while (s.executeStep()) {
      std::ofstream f(kaynak_dizini / (s.getColumn(0).getString() + "." + s.getColumn(1).getString() + ".pkb"),
                      std::ios::binary);
      f << s.getColumn(2).getString();
    }

    // The palette's first load and the tree's name search, for their timing-log lines.
    auto p = palet::palet_ara(*u, u->durum<Palet>(), d, std::nullopt, "ord", std::nullopt);
    if (!p) hata = p.error();
    (void)agac::agac_ara(*u, d, std::nullopt, "customer_order");

    // A connection whose one owner and type hold 50,000 objects.
    auto g = indeks::ac(*indeks::indeks_dosyasi(*u, "Genis"));
    SQLite::Transaction t(**g);
    SQLite::Statement e(**g, "INSERT INTO objects (owner, name, type, status) VALUES ('ZEDEZU', ?1, 'TABLE', 'VALID')");
    for (int i = 0; i < GENIS_TIP; ++i) {
      e.reset();
      e.bind(1, fmt::format("T{:06}_{}_TAB", (i * 7919) % GENIS_TIP, i % 97));
      e.exec();
    }
    t.commit();
  }
  ~Sahne() {
    u.reset();
    std::error_code ec;
    fs::remove_all(kok, ec);
  }
};

Sahne& sahne() {
  static Sahne s;
  return s;
}

void KaynakAraIndeks(benchmark::State& st) {
  auto& s = sahne();
  if (!s.hata.empty()) return st.SkipWithError(s.hata.c_str());
  const char* aranan = ARANANLAR[st.range(0)];
  st.SetLabel(aranan);
  std::size_t n = 0;
  for (auto _ : st) {
    const double bas = simdi_ms();
    auto r = kaynak_ara::kaynak_ara(*s.u, s.u->durum<Indeks>(), std::nullopt, aranan);
    ara_sureleri[st.range(0)].push_back(simdi_ms() - bas);
    if (!r) return st.SkipWithError(r.error().c_str());
    n = r->size();
  }
  st.counters["isabet"] = static_cast<double>(n);
}
BENCHMARK(KaynakAraIndeks)->DenseRange(0, std::size(ARANANLAR) - 1)->Unit(benchmark::kMillisecond);

// The texts typed a key at a time, as the palette's "k:" sends them: every prefix of each text searched in turn
// (`tus` keystrokes in one iteration); p50, p95 and p99 of the keystrokes with the goal.
void KaynakAraYazma(benchmark::State& st) {
  auto& s = sahne();
  if (!s.hata.empty()) return st.SkipWithError(s.hata.c_str());
  const std::vector<std::string> metinler = {"customer order",     "order_line",          "general_sys init_method",
                                             "emp salary",         "invoice_total amount", "zzq nomatch",
                                             "procedure get_customer", "payment_status",   "NOTFOUND1234",
                                             "account balance history", "shipment tracking", "audit_log entry",
                                             "lookup_value code", "price_list item",     "batch_job schedule",
                                             "user_session token", "report_definition",   "tax_rate region"};
  std::vector<double> sure;
  std::string en_yavas;
  double en_yavas_ms = 0;
  for (auto _ : st) {
    for (const auto& m : metinler)
      for (std::size_t n = 1; n <= m.size(); ++n) {
        const std::string t = m.substr(0, n);
        const double bas = simdi_ms();
        auto r = kaynak_ara::kaynak_ara(*s.u, s.u->durum<Indeks>(), std::nullopt, t);
        sure.push_back(simdi_ms() - bas);
        if (!r) return st.SkipWithError(r.error().c_str());
        if (sure.back() > en_yavas_ms) en_yavas_ms = sure.back(), en_yavas = t;
      }
  }
  st.counters["tus"] = static_cast<double>(sure.size()) / static_cast<double>(st.iterations());
  st.counters["p50_ms"] = yuzdelik(sure, 0.5);
  st.counters["p95_ms"] = yuzdelik(sure, 0.95);
  st.counters["p99_ms"] = yuzdelik(sure, 0.99);
  st.SetLabel(fmt::format("slowest '{}' {:.1f} ms; goal: p95 < 50 ms", en_yavas, en_yavas_ms));
}
BENCHMARK(KaynakAraYazma)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// rg reads every file each time: the price of searching the bodies without an index.
void KaynakAraRg(benchmark::State& st) {
  auto& s = sahne();
  if (!s.hata.empty()) return st.SkipWithError(s.hata.c_str());
  if (!rg_var()) return st.SkipWithError("rg is not installed (Debian package ripgrep)");
  std::string aranan = ARANANLAR[st.range(0)];
  st.SetLabel(aranan);
  // Every word must occur in the file, as with the full-text AND; the first word is the file filter.
  std::vector<std::string> kelimeler;
  for (std::size_t b = 0, e; b < aranan.size(); b = e + 1) {
    e = aranan.find(' ', b);
    if (e == std::string::npos) e = aranan.size();
    if (e > b) kelimeler.push_back(aranan.substr(b, e - b));
  }
  for (auto _ : st) {
    std::vector<std::string> arg = {"rg", "-i", "-F", "-l", "-m", "1", kelimeler[0], s.kaynak_dizini.string()};
    const double bas = simdi_ms();
    const int rc = calistir(arg);
    rg_sureleri[st.range(0)].push_back(simdi_ms() - bas);
    if (rc > 1) return st.SkipWithError("rg failed");
  }
}
BENCHMARK(KaynakAraRg)->DenseRange(0, std::size(ARANANLAR) - 1)->Unit(benchmark::kMillisecond)->UseRealTime();

void AgacObjelerSayfa(benchmark::State& st) {
  auto& s = sahne();
  if (!s.hata.empty()) return st.SkipWithError(s.hata.c_str());
  const std::int64_t offset = st.range(0);
  std::optional<std::vector<std::string>> favoriler;
  if (st.range(1)) {
    favoriler.emplace();
    for (int i = 0; i < 20; ++i) favoriler->push_back(fmt::format("T{:06}_{}_TAB", i * 2500, (i * 2500 * 7) % 97));
  }
  st.SetLabel(fmt::format("offset={} favori={}", offset, favoriler ? favoriler->size() : 0));
  for (auto _ : st) {
    auto r = agac::agac_objeler(*s.u, s.u->durum<Indeks>(), "Genis", "ZEDEZU", "TABLE", offset, 200, favoriler);
    if (!r || r->empty()) return st.SkipWithError(r ? "empty page" : r.error().c_str());
  }
}
BENCHMARK(AgacObjelerSayfa)
    ->ArgsProduct({{0, 25000, 49800}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

// Each text's median and 95th percentile beside rg's median from the same run, and their ratio.
void ozet_yaz() {
  std::printf("\n%-26s %8s %8s %8s %9s\n", "kaynak_ara", "p50 ms", "p95 ms", "rg p50", "p95/rg");
  for (std::size_t i = 0; i < ARANAN_SAYISI; ++i) {
    if (ara_sureleri[i].empty()) continue;
    const double p50 = yuzdelik(ara_sureleri[i], 0.5), p95 = yuzdelik(ara_sureleri[i], 0.95);
    const double rg = yuzdelik(rg_sureleri[i], 0.5);
    std::printf("%-26s %8.2f %8.2f %8.1f %9s\n", (std::string("\"") + ARANANLAR[i] + "\"").c_str(), p50, p95, rg,
                rg > 0 ? fmt::format("{:.3f}x", p95 / rg).c_str() : "-");
  }
  std::printf("goal: p95 < 50 ms and at most 0.1x rg\n");
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  ozet_yaz();
  benchmark::Shutdown();
  return 0;
}
