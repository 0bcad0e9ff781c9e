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

#include "bench_satirlar.h"
#include "export/export_bicim.h"


namespace fs = std::filesystem;
using json = nlohmann::json;
using namespace export_kosu;

namespace {

using namespace bench_satirlar;

// Inside this unnamed namespace the name hides the shared SUTUNLAR, so the initializer has to read
// the shared list by its qualified name.
const std::vector<Sutun> SUTUNLAR = [] {
  std::vector<Sutun> v;
  for (auto [ad, tip] : bench_satirlar::SUTUNLAR) v.push_back({ad, tip});
  return v;
}();

struct Veri {
  fs::path dizin;
  std::vector<json> sayfalar;
  fs::path sqlite;
};

// The cell as the SQLite table holds it: text, integer, real or NULL; the binary cell as its hex text.
void bagla(SQLite::Statement& s, int n, const json& h) {
  // The order of the tests matters: is_number() also holds for floats, so the float test comes
  // first, or a real would be cut to an integer. What reaches the last branch is taken as an
  // object with a "hex" text.
  if (h.is_null()) s.bind(n);
  else if (h.is_string()) s.bind(n, h.get<std::string>());
  else if (h.is_number_float()) s.bind(n, h.get<double>());
  else if (h.is_number()) s.bind(n, h.get<std::int64_t>());
  else s.bind(n, h["hex"].get<std::string>());
}

// Built on the first call and reused by every benchmark; each calls it ahead of its loop, so this
// setup stays off the clock. The object is never deleted, so the exit handler can still read the
// folder's path from it.
Veri& veri() {
  static Veri* v = [] {
    auto* d = new Veri;
    std::string sablon = (fs::temp_directory_path() / "talbr-bench-XXXXXX").string();
    // mkdtemp writes the final name over the X's in place, so the path is taken from the buffer
    // afterwards.
    if (!::mkdtemp(sablon.data())) std::abort();
    d->dizin = sablon;
    d->sayfalar = ayri_sayfalar([](json r) { return r; });
    d->sqlite = d->dizin / "satirlar.db";
    SQLite::Database db(d->sqlite.string(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
    db.exec("CREATE TABLE t (ID INTEGER, AD TEXT, SEHIR TEXT, TUTAR TEXT, ORAN REAL, DOGUM TEXT, KAYIT TEXT, "
            "DURUM TEXT, NOTLAR TEXT, KOD TEXT)");
    // One transaction holds all the inserts; without it each row would be its own commit.
    SQLite::Transaction tx(db);
    SQLite::Statement ekle(db, "INSERT INTO t VALUES (?,?,?,?,?,?,?,?,?,?)");
    std::uint64_t n = toplam_satir();
    for (std::uint64_t i = 0; i < n; ++i) {
      // With 5,000 rows a page and 20 pages, row 123,456 is page 24 % 20 = 4, row 3,456.
      const json& r = d->sayfalar[(i / SAYFA) % AYRI_SAYFA][i % SAYFA];
      // SQLite counts parameters from 1. The INSERT names no columns, so the order here must match
      // the CREATE TABLE above.
      for (std::size_t k = 0; k < SUTUNLAR.size(); ++k) bagla(ekle, static_cast<int>(k + 1), r[SUTUNLAR[k].ad]);
      ekle.exec();
      // A statement must be reset before it can be bound again; old bindings survive a reset, but
      // all ten are overwritten for each row.
      ekle.reset();
    }
    // Without the commit, the transaction's destructor would roll the rows back.
    tx.commit();
    std::atexit([] {
      std::error_code ec;
      fs::remove_all(veri().dizin, ec);
    });
    return d;
  }();
  return *v;
}

template <class F>
void sayfalar(F&& f) {
  bench_satirlar::sayfalar(veri().sayfalar, toplam_satir(), f);
}

void sonuc(benchmark::State& st, std::uint64_t bayt) { bench_satirlar::sonuc(st, toplam_satir(), bayt); }

// Counts the text's length and drops it, so the difference from BicimVeYazma is the cost of
// writing.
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
    // After a failed write the && stops further formatting and writing, though the remaining pages
    // are still walked.
    sayfalar([&](const json& s) { tamam = tamam && y->yaz(b.sayfa(s)); });
    tamam = tamam && y->yaz(b.kapanis());
    auto r = y->bitir();
    if (!tamam || !r) {
      st.SkipWithError("write failed");
      return;
    }
    bayt = r->bayt;
    // Deleting the parts is kept off the clock.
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
    double saniye = 0;
    if (!calistir_surec(arg, cikti, saniye)) {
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
