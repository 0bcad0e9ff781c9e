// Export data formatting and writing: 1,000,000 rows of 10 columns formatted as CSV and as INSERT ALL
// statements, alone and written through the file writer (UTF-8, 10 MiB parts), beside `sqlite3 -csv`
// dumping the same rows from a temporary SQLite file. Rows/s and MB/s of output for each.
// The rows are 20 pages of 5,000 distinct sidecar rows, used over again; TALBR_BENCH_SATIR scales the total
// down for a quick smoke run.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include <SQLiteCpp/SQLiteCpp.h>
#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "export/export_bicim.h"

extern char** environ;

namespace fs = std::filesystem;
using json = nlohmann::json;
using namespace export_kosu;

namespace {

constexpr std::size_t SAYFA = 5000;
constexpr std::size_t AYRI_SAYFA = 20;

std::uint64_t toplam_satir() {
  const char* v = std::getenv("TALBR_BENCH_SATIR");
  return v && *v ? std::strtoull(v, nullptr, 10) : 1000000;
}

const std::vector<Sutun> SUTUNLAR = {
    {"ID", "NUMBER"},     {"AD", "VARCHAR2"},    {"SEHIR", "VARCHAR2"}, {"TUTAR", "NUMBER"},
    {"ORAN", "NUMBER"},   {"DOGUM", "DATE"},     {"KAYIT", "TIMESTAMP(6)"}, {"DURUM", "CHAR"},
    {"NOTLAR", "VARCHAR2"}, {"KOD", "RAW"},
};

struct Veri {
  fs::path dizin;
  std::vector<json> sayfalar;
  fs::path sqlite;
};

json satir(std::size_t i) {
  static const char* SEHIRLER[] = {"İstanbul", "Ankara", "İzmir", "Bursa", "Eskişehir", "Muğla"};
  json r = json::object();
  r["ID"] = i;
  r["AD"] = fmt::format("Müşteri {}", i);
  r["SEHIR"] = SEHIRLER[i % 6];
  r["TUTAR"] = fmt::format("{}.{:02}", (i * 7919) % 1000000, i % 100);
  r["ORAN"] = static_cast<double>(i % 1000) / 8.0;
  r["DOGUM"] = fmt::format("19{:02}-{:02}-{:02} 00:00:00", 50 + i % 50, 1 + i % 12, 1 + i % 28);
  r["KAYIT"] = fmt::format("2024-03-{:02} 10:20:30.{:06}", 1 + i % 28, i % 1000000);
  r["DURUM"] = i % 3 ? "A" : "P";
  r["NOTLAR"] = i % 10 == 0 ? json() : json(i % 7 == 0 ? fmt::format("\"özel\", not {}", i) : fmt::format("not {}", i));
  r["KOD"] = {{"__ikili", true}, {"boyut", 8}, {"hex", fmt::format("{:016X}", i * 0x9E3779B97F4A7C15ull)}};
  return r;
}

// The cell as the SQLite table holds it: text, integer, real or NULL; the binary cell as its hex text.
void bagla(SQLite::Statement& s, int n, const json& h) {
  if (h.is_null()) s.bind(n);
  else if (h.is_string()) s.bind(n, h.get<std::string>());
  else if (h.is_number_float()) s.bind(n, h.get<double>());
  else if (h.is_number()) s.bind(n, h.get<std::int64_t>());
  else s.bind(n, h["hex"].get<std::string>());
}

Veri& veri() {
  static Veri* v = [] {
    auto* d = new Veri;
    std::string sablon = (fs::temp_directory_path() / "talbr-bench-XXXXXX").string();
    if (!::mkdtemp(sablon.data())) std::abort();
    d->dizin = sablon;
    for (std::size_t p = 0; p < AYRI_SAYFA; ++p) {
      json s = json::array();
      for (std::size_t i = 0; i < SAYFA; ++i) s.push_back(satir(p * SAYFA + i + 1));
      d->sayfalar.push_back(std::move(s));
    }
    d->sqlite = d->dizin / "satirlar.db";
    SQLite::Database db(d->sqlite.string(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
    db.exec("CREATE TABLE t (ID INTEGER, AD TEXT, SEHIR TEXT, TUTAR TEXT, ORAN REAL, DOGUM TEXT, KAYIT TEXT, "
            "DURUM TEXT, NOTLAR TEXT, KOD TEXT)");
    SQLite::Transaction tx(db);
    SQLite::Statement ekle(db, "INSERT INTO t VALUES (?,?,?,?,?,?,?,?,?,?)");
    std::uint64_t n = toplam_satir();
    for (std::uint64_t i = 0; i < n; ++i) {
      const json& r = d->sayfalar[(i / SAYFA) % AYRI_SAYFA][i % SAYFA];
      for (std::size_t k = 0; k < SUTUNLAR.size(); ++k) bagla(ekle, static_cast<int>(k + 1), r[SUTUNLAR[k].ad]);
      ekle.exec();
      ekle.reset();
    }
    tx.commit();
    std::atexit([] {
      std::error_code ec;
      fs::remove_all(veri().dizin, ec);
    });
    return d;
  }();
  return *v;
}

// The pages of the whole run, the last one cut to what is left.
template <class F>
void sayfalar(F&& f) {
  const Veri& v = veri();
  std::uint64_t kalan = toplam_satir();
  for (std::size_t p = 0; kalan > 0; ++p) {
    const json& s = v.sayfalar[p % AYRI_SAYFA];
    if (kalan >= s.size()) {
      f(s);
      kalan -= s.size();
    } else {
      f(json(s.begin(), s.begin() + static_cast<std::ptrdiff_t>(kalan)));
      kalan = 0;
    }
  }
}

void sonuc(benchmark::State& st, std::uint64_t bayt) {
  std::uint64_t n = toplam_satir();
  st.SetBytesProcessed(static_cast<std::int64_t>(bayt) * st.iterations());
  st.counters["satir/s"] = benchmark::Counter(static_cast<double>(n) * st.iterations(), benchmark::Counter::kIsRate);
  st.counters["MB"] = static_cast<double>(bayt) / 1e6;
}

void Bicimleme(benchmark::State& st, const char* bicim) {
  veri();
  ExportAyarlari a;
  std::uint64_t bayt = 0;
  Is is{"HR", "T", "TABLE", 13, Asama::Veri};
  for (auto _ : st) {
    bayt = 0;
    VeriBicimleyici b(bicim, a, "HR", "T", SUTUNLAR, {"ID"});
    bayt += b.giris("C", is).metin.size();
    sayfalar([&](const json& s) {
      Sayfa p = b.sayfa(s);
      bayt += p.metin.size();
      benchmark::DoNotOptimize(p.metin.data());
    });
    bayt += b.kapanis().metin.size();
  }
  sonuc(st, bayt);
}

void BicimVeYazma(benchmark::State& st, const char* bicim) {
  veri();
  ExportAyarlari a;
  std::uint64_t bayt = 0;
  Is is{"HR", "T", "TABLE", 13, Asama::Veri};
  fs::path hedef = veri().dizin / fmt::format("HR.T.{}", bicim);
  for (auto _ : st) {
    VeriBicimleyici b(bicim, a, "HR", "T", SUTUNLAR, {"ID"});
    auto y = DosyaYazici::ac(hedef, a.cikti, true);
    if (!y) {
      st.SkipWithError(y.error().c_str());
      return;
    }
    bool tamam = bool(y->yaz(b.giris("C", is)));
    sayfalar([&](const json& s) { tamam = tamam && y->yaz(b.sayfa(s)); });
    tamam = tamam && y->yaz(b.kapanis());
    auto r = y->bitir();
    if (!tamam || !r) {
      st.SkipWithError("write failed");
      return;
    }
    bayt = r->bayt;
    st.PauseTiming();
    for (const auto& p : r->parcalar) fs::remove(p);
    st.counters["parca"] = static_cast<double>(r->parcalar.size());
    st.ResumeTiming();
  }
  sonuc(st, bayt);
}

void Sqlite3Csv(benchmark::State& st) {
  veri();
  fs::path cikti = veri().dizin / "sqlite3.csv";
  std::vector<std::string> arg = {"sqlite3", "-csv", "-header", veri().sqlite.string(), "SELECT * FROM t"};
  for (auto _ : st) {
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_addopen(&fa, 1, cikti.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    std::vector<char*> v;
    for (auto& s : arg) v.push_back(s.data());
    v.push_back(nullptr);
    pid_t pid = 0;
    int e = posix_spawnp(&pid, v[0], &fa, nullptr, v.data(), environ);
    posix_spawn_file_actions_destroy(&fa);
    int durum = 0;
    if (e != 0 || waitpid(pid, &durum, 0) < 0 || !WIFEXITED(durum) || WEXITSTATUS(durum) != 0) {
      st.SkipWithError("sqlite3 failed");
      return;
    }
  }
  sonuc(st, fs::file_size(cikti));
}

}  // namespace

BENCHMARK_CAPTURE(Bicimleme, csv, "csv")->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BicimVeYazma, csv, "csv")->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(Bicimleme, insert_all, "insert")->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BicimVeYazma, insert_all, "insert")->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(Sqlite3Csv)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();
