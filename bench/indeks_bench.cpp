// The object index at 200,000 objects (the palette's at TALBR_BENCH_PALET_OBJE): a palette keystroke (cold: the cache loaded from the index, warm: the
// ranking alone; typing on, narrowing the last hits) beside `fzf --filter` over the same names, and a full synchronisation from the scripted
// sidecar split into fetch time and local time, beside `sqlite3`'s `.import` of the same rows. The outside
// tools are optional; without them their rows report an error and the rest runs.
#include "ortak/dizinler.h"
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <ext/stdio_filebuf.h>
#include <iostream>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <thread>
#include <vector>

#include <SQLiteCpp/SQLiteCpp.h>
#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "uygulama/context.h"
#include "indeks/indeks.h"
#include "kabuk/sahte/sahte.h"
#include "uygulama/lib.h"
#include "indeks/palet.h"
#include "indeks/senkron.h"
#include "oracle/sidecar.h"

extern char** environ;

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

constexpr int OBJE = 200000;
constexpr int SAYFA = 25000;

constexpr std::array<const char*, 24> ISIMLER = {
    "CUSTOMER", "ORDER",   "INVENTORY", "PART",     "SHOP",     "WORK",    "PURCHASE", "SUPPLIER",
    "INVOICE",  "PAYMENT", "ACCOUNT",   "VOUCHER",  "LEDGER",   "PROJECT", "ACTIVITY", "RESOURCE",
    "EMPLOYEE", "PERSON",  "COMPANY",   "SITE",     "WAREHOUSE", "LOCATION", "SERIAL",  "LOT"};
constexpr std::array<std::pair<const char*, const char*>, 5> TIPLER = {
    {{"PACKAGE", "_API"}, {"TABLE", "_TAB"}, {"VIEW", "_UIV"}, {"SYNONYM", ""}, {"PACKAGE BODY", "_API"}}};

// One application over a data folder of its own, for the whole run.
struct Sahne {
  fs::path kok;
  std::unique_ptr<kabuk::Uygulama> u;
  fs::path adlar;  // the palette's names, one a line, for fzf

  Sahne() {
    std::string sablon = (fs::temp_directory_path() / "talbr-bench-XXXXXX").string();
    if (!::mkdtemp(sablon.data())) std::abort();
    kok = sablon;
    ::setenv("XDG_DATA_HOME", kok.c_str(), 1);
    ::setenv("HOME", kok.c_str(), 1);
    u = lib::kurucu_hazirla().insa(context::yapilandirma(), std::make_unique<kabuk::sahte::SahteArka>(), {});
  }
  ~Sahne() {
    sidecar::kapat(u->durum<sidecar::SidecarDurum>());
    u.reset();
    std::error_code ec;
    fs::remove_all(kok, ec);
  }
};

Sahne& sahne() {
  static Sahne s;
  return s;
}

// Object number i: owner, name, type; deterministic, with repeated name parts as in an application schema.
std::tuple<std::string, std::string, std::string> obje(int i) {
  unsigned x = static_cast<unsigned>(i) * 2654435761u;
  const auto& [tip, ek] = TIPLER[x % TIPLER.size()];
  std::string ad = fmt::format("{}_{}_{}{}", ISIMLER[(x >> 4) % ISIMLER.size()], ISIMLER[(x >> 9) % ISIMLER.size()], i, ek);
  return {fmt::format("APP{}", (x >> 14) % 30), ad, tip};
}

// The palette's own index: OBJE objects, or TALBR_BENCH_PALET_OBJE (1000000 for the million-object figures).
int palet_obje() {
  static const int n = [] {
    const char* v = std::getenv("TALBR_BENCH_PALET_OBJE");
    return v && *v ? std::max(1000, std::atoi(v)) : OBJE;
  }();
  return n;
}

// The default index filled once with the palette's objects; the names written out for fzf.
void palet_indeksi_hazirla() {
  static bool hazir = [] {
    auto& s = sahne();
    auto db = indeks::ac(*indeks::indeks_dosyasi(*s.u, ""));
    if (!db) std::abort();
    SQLite::Transaction t(**db);
    SQLite::Statement ekle(**db, "INSERT INTO objects (owner, name, type, status, last_ddl_time) VALUES (?, ?, ?, 'VALID', '')");
    s.adlar = s.kok / "adlar.txt";
    std::ofstream f(s.adlar);
    for (int i = 0; i < palet_obje(); ++i) {
      auto [owner, ad, tip] = obje(i);
      ekle.reset();
      ekle.bind(1, owner);
      ekle.bind(2, ad);
      ekle.bind(3, tip);
      ekle.exec();
      f << ad << '\n';
    }
    t.commit();
    (*db)->exec("INSERT INTO ad_fts(ad_fts) VALUES('rebuild')");
    return true;
  }();
  (void)hazir;
}

const char* ARANANLAR[] = {"c", "cus", "cus ord", "ord", "cuorapi"};

// Waits until the default index's list has its prefilter (built in the background after the load), as in a
// palette opened a moment before the keys come; the milliseconds waited.
double on_eleme_bekle(Palet& p) {
  auto bas = std::chrono::steady_clock::now();
  for (;;) {
    {
      std::lock_guard l(p.kilit);
      if (auto it = p.baglantilar.find(""); it != p.baglantilar.end() && it->second->on_eleme_var()) break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - bas).count();
}

// Forgets the last search, so the next one scans the whole list.
void onceki_unut(Palet& p) {
  std::lock_guard l(p.kilit);
  p.onceki.clear();
}

void PaletSoguk(benchmark::State& st) {
  palet_indeksi_hazirla();
  auto& s = sahne();
  auto& p = s.u->durum<Palet>();
  auto& d = s.u->durum<Indeks>();
  for (auto _ : st) {
    palet::dusur(p, "");
    auto r = palet::palet_ara(*s.u, p, d, std::nullopt, "cus", std::nullopt);
    if (!r) st.SkipWithError(r.error().c_str());
    benchmark::DoNotOptimize(r);
  }
}
BENCHMARK(PaletSoguk)->Unit(benchmark::kMillisecond);

void PaletSicak(benchmark::State& st) {
  palet_indeksi_hazirla();
  auto& s = sahne();
  auto& p = s.u->durum<Palet>();
  auto& d = s.u->durum<Indeks>();
  const char* aranan = ARANANLAR[st.range(0)];
  st.SetLabel(fmt::format("'{}'", aranan));
  if (auto r = palet::palet_ara(*s.u, p, d, std::nullopt, "", std::nullopt); !r) return st.SkipWithError(r.error().c_str());
  on_eleme_bekle(p);
  for (auto _ : st) {
    onceki_unut(p);
    auto r = palet::palet_ara(*s.u, p, d, std::nullopt, aranan, std::nullopt);
    benchmark::DoNotOptimize(r);
  }
}
BENCHMARK(PaletSicak)->DenseRange(0, std::size(ARANANLAR) - 1)->Unit(benchmark::kMillisecond);

// "cus ord" typed key by key (one iteration is the seven keys; items/s is keys a second): each key scoring only
// the hits of the one before (daralt=1), beside every key scanning the whole list (daralt=0).
void PaletYazma(benchmark::State& st) {
  palet_indeksi_hazirla();
  auto& s = sahne();
  auto& p = s.u->durum<Palet>();
  auto& d = s.u->durum<Indeks>();
  const bool daralt = st.range(0) != 0;
  st.SetLabel(daralt ? "daralt=1" : "daralt=0");
  const std::string metin = "cus ord";
  if (auto r = palet::palet_ara(*s.u, p, d, std::nullopt, "", std::nullopt); !r) return st.SkipWithError(r.error().c_str());
  on_eleme_bekle(p);
  for (auto _ : st) {
    onceki_unut(p);
    for (std::size_t n = 1; n <= metin.size(); ++n) {
      if (!daralt) onceki_unut(p);
      auto r = palet::palet_ara(*s.u, p, d, std::nullopt, metin.substr(0, n), std::nullopt);
      benchmark::DoNotOptimize(r);
    }
  }
  st.SetItemsProcessed(static_cast<std::int64_t>(st.iterations() * metin.size()));
}
BENCHMARK(PaletYazma)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Runs a program with its standard input and output on files; its exit code, or -1 when it could not start.
int calistir(const std::vector<std::string>& arg, const fs::path& girdi, const fs::path& cikti) {
  posix_spawn_file_actions_t a;
  posix_spawn_file_actions_init(&a);
  posix_spawn_file_actions_addopen(&a, 0, girdi.c_str(), O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&a, 1, cikti.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&a, 2, "/dev/null", O_WRONLY, 0);
  std::vector<char*> v;
  for (const auto& s : arg) v.push_back(const_cast<char*>(s.c_str()));
  v.push_back(nullptr);
  pid_t pid;
  int e = posix_spawnp(&pid, v[0], &a, nullptr, v.data(), environ);
  posix_spawn_file_actions_destroy(&a);
  if (e != 0) return -1;
  int durum = 0;
  if (waitpid(pid, &durum, 0) < 0) return -1;
  return WIFEXITED(durum) ? WEXITSTATUS(durum) : -1;
}

bool var_mi(const std::string& program) {
  const char* yol = std::getenv("PATH");
  std::string_view kalan = yol ? yol : "";
  while (!kalan.empty()) {
    auto i = kalan.find(':');
    fs::path aday = fs::path(std::string(kalan.substr(0, i))) / program;
    if (::access(aday.c_str(), X_OK) == 0) return true;
    kalan = i == std::string_view::npos ? "" : kalan.substr(i + 1);
  }
  return false;
}

void FzfFilter(benchmark::State& st) {
  palet_indeksi_hazirla();
  auto& s = sahne();
  if (!var_mi("fzf")) {
    st.SkipWithError("fzf is not installed");
    return;
  }
  const char* aranan = ARANANLAR[st.range(0)];
  st.SetLabel(fmt::format("'{}'", aranan));
  for (auto _ : st) {
    if (calistir({"fzf", "--filter", aranan}, s.adlar, "/dev/null") > 1) st.SkipWithError("fzf failed");
  }
}
BENCHMARK(FzfFilter)->DenseRange(0, std::size(ARANANLAR) - 1)->Unit(benchmark::kMillisecond)->UseRealTime();

// The first keystroke after connecting or a sync (the list loaded from the index) beside a warm keystroke's
// scan of the same text, with the goal printed: under 100 ms at 200,000 objects.
void PaletIlkTus(benchmark::State& st) {
  using saat = std::chrono::steady_clock;
  palet_indeksi_hazirla();
  auto& s = sahne();
  auto& p = s.u->durum<Palet>();
  auto& d = s.u->durum<Indeks>();
  double soguk = 0, sicak = 0;
  for (auto _ : st) {
    palet::dusur(p, "");
    auto t0 = saat::now();
    auto r = palet::palet_ara(*s.u, p, d, std::nullopt, "cus", std::nullopt);
    auto t1 = saat::now();
    onceki_unut(p);
    auto r2 = palet::palet_ara(*s.u, p, d, std::nullopt, "cus", std::nullopt);
    auto t2 = saat::now();
    if (!r || !r2) return st.SkipWithError("palet_ara failed");
    soguk += std::chrono::duration<double, std::milli>(t1 - t0).count();
    sicak += std::chrono::duration<double, std::milli>(t2 - t1).count();
  }
  const double n = static_cast<double>(st.iterations());
  st.counters["ilk_tus_ms"] = soguk / n;
  st.counters["sicak_ms"] = sicak / n;
  st.counters["hedef_ms"] = 100.0 * palet_obje() / 200000;
  st.SetLabel(fmt::format("{} objects; goal: first keystroke < 100 ms at 200,000", palet_obje()));
}
BENCHMARK(PaletIlkTus)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// Typing as people type: keys added, taken back and changed in the middle of the text, each keystroke's core
// time beside `fzf --filter` of the same text, alternated; p50 and p99 of the keystrokes with the goal. The keys
// start once the loaded list has its prefilter (the wait is printed); the first keystroke is `PaletIlkTus`.
void PaletTuslarYanindaFzf(benchmark::State& st) {
  using saat = std::chrono::steady_clock;
  palet_indeksi_hazirla();
  auto& s = sahne();
  auto& p = s.u->durum<Palet>();
  auto& d = s.u->durum<Indeks>();
  const bool fzf = var_mi("fzf");
  const std::vector<std::string> metinler = {"c",    "cu",    "cus",    "cus ",  "cus o", "cus or", "cus ord",
                                             "cus or", "cus o", "cus ",  "cus",   "cu",    "c",      "cuo",
                                             "cuor", "cuora", "cuorap", "cuorapi", "cuorap", "cxorap", "xorap",
                                             "or",   "ord",   "orde",   "order", "ordr",  "ord_",   "ord_a"};
  if (auto r = palet::palet_ara(*s.u, p, d, std::nullopt, "", std::nullopt); !r) return st.SkipWithError(r.error().c_str());
  st.counters["on_eleme_bekleme_ms"] = on_eleme_bekle(p);
  std::vector<double> cekirdek, dis;
  std::pair<std::string, double> en_yavas{"", 0.0};
  for (auto _ : st) {
    for (const auto& m : metinler) {
      auto t0 = saat::now();
      auto r = palet::palet_ara(*s.u, p, d, std::nullopt, m, std::nullopt);
      auto t1 = saat::now();
      if (!r) return st.SkipWithError(r.error().c_str());
      cekirdek.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
      if (cekirdek.back() > en_yavas.second) en_yavas = {m, cekirdek.back()};
      if (fzf) {
        auto t2 = saat::now();
        if (calistir({"fzf", "--filter", m}, s.adlar, "/dev/null") > 1) return st.SkipWithError("fzf failed");
        dis.push_back(std::chrono::duration<double, std::milli>(saat::now() - t2).count());
      }
    }
  }
  auto yuzde = [](std::vector<double> v, double y) {
    if (v.empty()) return 0.0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<std::size_t>(v.size() * y))];
  };
  st.counters["p50_ms"] = yuzde(cekirdek, 0.5);
  st.counters["p99_ms"] = yuzde(cekirdek, 0.99);
  st.counters["fzf_p50_ms"] = yuzde(dis, 0.5);
  st.counters["hedef_p99_ms"] = 16;
  st.SetLabel(fmt::format("{} objects; goal: keystroke p99 < 16 ms end to end at 1,000,000; slowest '{}' {:.1f} ms",
                          palet_obje(), en_yavas.first, en_yavas.second));
}
BENCHMARK(PaletTuslarYanindaFzf)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

// ---- full synchronisation -----------------------------------------------------------------------------------

// Page k (from 0) holds rows whose ids are the row number behind the prefix k (none for the first page), so
// every page raises the key and the fake can match each page by the key it is asked with.
std::string sayfa_sonu(int k) { return k == 0 ? "0" : k == 1 ? "25000" : fmt::format("{}25000", k - 1); }

json senaryo() {
  json k = json::array();
  k.push_back({{"metod", "sorgula"}, {"eslesme", {{"sql", "count\\(\\*\\) N FROM all_objects"}}},
               {"sonuc", {{"satirlar", {{{"N", OBJE}}}}}}});
  for (int p = 0; p < OBJE / SAYFA; ++p)
    k.push_back({{"metod", "sorgula"},
                 {"eslesme", {{"sql", "FROM all_objects WHERE"}, {"degiskenler.son", "^" + sayfa_sonu(p) + "$"}}},
                 {"uret",
                  {{"satirSayisi", SAYFA},
                   {"kolonlar", {"OBJECT_ID", "OWNER", "OBJECT_NAME", "OBJECT_TYPE", "STATUS", "LDT"}},
                   {"sablon",
                    {{"OBJECT_ID", p == 0 ? "{i}" : fmt::format("{}{{i}}", p)},
                     {"OWNER", fmt::format("APP{}", p)},
                     {"OBJECT_NAME", fmt::format("CUSTOMER_ORDER_{}_{{i}}_API", p)},
                     {"OBJECT_TYPE", "PACKAGE"},
                     {"STATUS", "VALID"},
                     {"LDT", "2025-01-02 03:04:05"}}}}}});
  k.push_back({{"metod", "sorgula"}, {"sonuc", {{"satirlar", json::array()}}}});
  return {{"kurallar", k}};
}

void sidecar_hazirla() {
  static bool hazir = [] {
    sidecar::betik_yolu_ayarla(fs::path(dizinler::SAHTE_SIDECAR));
    ::setenv("TALBR_SAHTE_SENARYO_JSON", senaryo().dump().c_str(), 1);
    ::unsetenv("TALBR_SAHTE_KAYIT");
    return true;
  }();
  (void)hazir;
}

// Argument 1: a stand-in that sends every row as an object repeating the column names, for comparison.
void TamSenkron(benchmark::State& st) {
  sidecar_hazirla();
  auto& s = sahne();
  sidecar::SidecarDurum nesne_durumu;
  if (st.range(0)) {
    json n = senaryo();
    n["satirNesneleri"] = true;
    ::setenv("TALBR_SAHTE_SENARYO_JSON", n.dump().c_str(), 1);
    (void)sidecar::cagri_sureli(nesne_durumu, "ping", json::object());  // the child reads its scenario now
    ::setenv("TALBR_SAHTE_SENARYO_JSON", senaryo().dump().c_str(), 1);
  }
  auto& sd = st.range(0) ? nesne_durumu : s.u->durum<sidecar::SidecarDurum>();
  double cekme_ms = 0, toplam_ms = 0;
  auto temel = sidecar::rpc_cagrisi(sd, std::chrono::seconds(120));
  senkron::Kapi kapi;
  kapi.cagri = [&](std::string_view metod, const json& p) {
    auto bas = std::chrono::steady_clock::now();
    auto r = temel(metod, p);
    cekme_ms += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - bas).count();
    return r;
  };
  (void)temel("ping", json::object());  // the child is started outside the measurement
  for (auto _ : st) {
    auto bas = std::chrono::steady_clock::now();
    auto r = senkron::senkron_baslat(*s.u, kapi, "BENCH");
    toplam_ms += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - bas).count();
    if (!r || (*r)["obje"] != OBJE) {
      st.SkipWithError(r ? "wrong object count" : r.error().c_str());
      break;
    }
  }
  double n = static_cast<double>(st.iterations());
  st.counters["cekme_ms"] = cekme_ms / n;
  st.counters["sqlite_ms"] = (toplam_ms - cekme_ms) / n;
  sidecar::kapat(nesne_durumu);
}
BENCHMARK(TamSenkron)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

// The reply lines of the synchronisation's pages, byte for byte as the stand-in writes them, copied raw: the floor
// under the fetch time above.
void SenkronHamKopya(benchmark::State& st) {
  std::vector<std::string> satirlar;
  std::size_t toplam = 0;
  const nlohmann::ordered_json adlar = {"OBJECT_ID", "OWNER", "OBJECT_NAME", "OBJECT_TYPE", "STATUS", "LDT"};
  for (int p = 0; p < OBJE / SAYFA; ++p) {
    nlohmann::ordered_json diziler = nlohmann::ordered_json::array();
    for (int i = 1; i <= SAYFA; ++i) {
      std::string id = p == 0 ? fmt::format("{}", i) : fmt::format("{}{}", p, i);
      diziler.push_back({id, fmt::format("APP{}", p), fmt::format("CUSTOMER_ORDER_{}_{}_API", p, i), "PACKAGE", "VALID",
                         "2025-01-02 03:04:05"});
    }
    nlohmann::ordered_json y = {{"id", p + 2},
                                {"sonuc",
                                 {{"kolonlar", adlar},
                                  {"tipler", nlohmann::ordered_json::array({"VARCHAR2", "VARCHAR2", "VARCHAR2", "VARCHAR2",
                                                                            "VARCHAR2", "VARCHAR2"})},
                                  {"satirKolonlari", adlar},
                                  {"satirDizileri", std::move(diziler)},
                                  {"bitti", true},
                                  {"sonucVarMi", true},
                                  {"sureMs", 0}}}};
    satirlar.push_back(y.dump() + "\n");
    toplam += satirlar.back().size();
  }
  std::string hedef(toplam, '\0');
  for (auto _ : st) {
    char* q = hedef.data();
    for (const auto& s : satirlar) {
      std::memcpy(q, s.data(), s.size());
      q += s.size();
    }
    benchmark::DoNotOptimize(hedef.data());
    benchmark::ClobberMemory();
  }
  st.counters["bayt"] = static_cast<double>(toplam);
}
BENCHMARK(SenkronHamKopya)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same rows written by the sqlite3 shell: a CSV import into a fresh index, then the same insert and rebuild.
void Sqlite3Import(benchmark::State& st) {
  auto& s = sahne();
  if (!var_mi("sqlite3")) {
    st.SkipWithError("sqlite3 is not installed");
    return;
  }
  fs::path csv = s.kok / "objeler.csv";
  {
    std::ofstream f(csv);
    f << "obj_id,owner,name,type,status,ldt\n";
    for (int p = 0; p < OBJE / SAYFA; ++p)
      for (int i = 1; i <= SAYFA; ++i)
        f << (p == 0 ? fmt::format("{}", i) : fmt::format("{}{}", p, i)) << ",APP" << p << ",CUSTOMER_ORDER_" << p << "_" << i
          << "_API,PACKAGE,VALID,2025-01-02 03:04:05\n";
  }
  for (auto _ : st) {
    st.PauseTiming();
    fs::path db = s.kok / "import.db";
    for (const char* ek : {"", "-wal", "-shm"}) fs::remove(db.string() + ek);
    if (!indeks::ac(db)) std::abort();
    st.ResumeTiming();
    int r = calistir({"sqlite3", "-batch", db.string(), ".mode csv", ".import " + csv.string() + " stage",
                      "INSERT INTO objects (owner, name, type, status, last_ddl_time, obj_id) "
                      "SELECT owner, name, type, status, ldt, obj_id FROM stage",
                      "INSERT INTO ad_fts(ad_fts) VALUES('rebuild')", "DROP TABLE stage"},
                     "/dev/null", "/dev/null");
    if (r != 0) st.SkipWithError("sqlite3 failed");
  }
}
BENCHMARK(Sqlite3Import)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

}  // namespace

// The timing log echoes each of its lines on standard output; the figures get their own copy of it.
int main(int argc, char** argv) {
  __gnu_cxx::stdio_filebuf<char> tampon(::dup(1), std::ios::out);
  std::ostream cikti(&tampon);
  std::fflush(stdout);
  if (!std::freopen("/dev/null", "w", stdout)) return 1;
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::ConsoleReporter r;
  r.SetOutputStream(&cikti);
  r.SetErrorStream(&std::cerr);
  benchmark::RunSpecifiedBenchmarks(&r);
  benchmark::Shutdown();
  return 0;
}
