// The schema export run end to end, through the run driver and its job runner, with an in-process call function
// that serves the shared customer rows in 5,000-row batches (no sidecar process: the engine's own cost):
// - one 1,000,000-row × 10-column table as CSV and as INSERT (rows/s, MB/s), the batches served as the reply
//   lines the sidecar writes (names once, rows as arrays) and read by the engine as they arrive, beside
//   `sqlite3 -csv` writing the same rows from a database file, in the same run; `CsvOrani` alternates the two
//   and prints their ratio beside its goal (at most 1.0);
// - 5,000 small tables' DDL on 1, 2, 4 and 8 workers (a twohundredth of the row count), each call held 0.2 ms as a stand-in for the round trip;
// - peak RSS growth for a tenth of the rows and for all of them (flat: batches are written and dropped);
// - archiving a run folder of about 1 GB beside `zip -0 -r` and `zip -1 -r`.
// TALBR_BENCH_SATIR scales rows and the archive's size down for a smoke run.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include <SQLiteCpp/SQLiteCpp.h>

#include "bench_satirlar.h"
#include "export/export_calistir.h"


namespace fs = std::filesystem;
using json = nlohmann::json;
using namespace bench_satirlar;
using namespace export_kosu;

namespace {

fs::path& kok() {
  static fs::path* p = [] {
    std::string sablon = (fs::temp_directory_path() / "talbr-bench-XXXXXX").string();
    if (!::mkdtemp(sablon.data())) std::abort();
    auto* d = new fs::path(sablon);
    std::atexit([] {
      std::error_code ec;
      fs::remove_all(kok(), ec);
    });
    return d;
  }();
  return *p;
}

const std::vector<json>& sayfalar_() {
  static const std::vector<json> v = ayri_sayfalar([](json r) { return r; });
  return v;
}

// A batch as the sidecar's reply line: names once, then each row's cells in their order.
std::string yanit_satiri(const json& satirlar, bool bitti, const json* kolonlar) {
  json adlar = json::array();
  for (auto [ad, tip] : SUTUNLAR) adlar.push_back(ad);
  json diziler = json::array();
  for (const auto& r : satirlar) {
    json d = json::array();
    for (auto [ad, tip] : SUTUNLAR) d.push_back(r[ad]);
    diziler.push_back(std::move(d));
  }
  std::string s = R"({"id":1,"sonuc":{)";
  if (kolonlar) s += R"("kolonlar":)" + kolonlar->dump() + ",";
  return s + R"("satirKolonlari":)" + adlar.dump() + R"(,"satirDizileri":)" + diziler.dump() +
         R"(,"bitti":)" + (bitti ? "true" : "false") + "}}";
}

// Each distinct page's reply line, going on and last.
const std::vector<std::array<std::string, 2>>& satir_sayfalari() {
  static const std::vector<std::array<std::string, 2>> v = [] {
    std::vector<std::array<std::string, 2>> r;
    for (const auto& s : sayfalar_()) r.push_back({yanit_satiri(s, false, nullptr), yanit_satiri(s, true, nullptr)});
    return r;
  }();
  return v;
}

// The sidecar's side of a data job: the column list, then the rows in batches of `adet`.
struct Kaynak {
  std::uint64_t toplam;
  std::chrono::microseconds gecikme{0};
  std::mutex kilit;
  std::uint64_t verilen = 0;

  // The next batch as a reply line: a whole distinct page from the ready lines, anything else built here.
  std::string satir_parti(std::uint64_t adet, const json* kolonlar) {
    std::lock_guard l(kilit);
    if (!kolonlar && adet == SAYFA && verilen % SAYFA == 0 && verilen + SAYFA <= toplam) {
      const auto& hazir = satir_sayfalari()[(verilen / SAYFA) % AYRI_SAYFA];
      verilen += SAYFA;
      return hazir[verilen >= toplam ? 1 : 0];
    }
    json s = json::array();
    const auto& ayri = sayfalar_();
    while (s.size() < adet && verilen < toplam) {
      s.push_back(ayri[(verilen / SAYFA) % ayri.size()][verilen % SAYFA]);
      ++verilen;
    }
    return yanit_satiri(s, verilen >= toplam, kolonlar);
  }

  std::shared_ptr<const HamCagri> ham() {
    return std::make_shared<const HamCagri>([this](std::string_view m, const json& p) -> Sonuc<std::string> {
      if (m == "sorgulaAkisli") {
        {
          std::lock_guard l(kilit);
          verilen = 0;
        }
        json k = json::array();
        for (auto [ad, tip] : SUTUNLAR) k.push_back(ad);
        return satir_parti(p["ilk"].get<std::uint64_t>(), &k);
      }
      if (m == "devamOku") return satir_parti(p["adet"].get<std::uint64_t>(), nullptr);
      return hata("unexpected " + std::string(m));
    });
  }

  json parti(std::uint64_t adet) {
    std::lock_guard l(kilit);
    const auto& ayri = sayfalar_();
    json s = json::array();
    while (s.size() < adet && verilen < toplam) {
      const json& sayfa = ayri[(verilen / SAYFA) % ayri.size()];
      s.push_back(sayfa[verilen % SAYFA]);
      ++verilen;
    }
    return json{{"satirlar", std::move(s)}, {"bitti", verilen >= toplam}};
  }

  std::shared_ptr<const RpcCagrisi> cagri() {
    return std::make_shared<const RpcCagrisi>([this](std::string_view m, const json& p) -> Sonuc<json> {
      if (gecikme.count()) std::this_thread::sleep_for(gecikme);
      if (m == "sorgulaAkisli") {
        {
          std::lock_guard l(kilit);
          verilen = 0;
        }
        json r = parti(p["ilk"].get<std::uint64_t>());
        json k = json::array();
        for (auto [ad, tip] : SUTUNLAR) k.push_back(ad);
        r["kolonlar"] = k;
        return r;
      }
      if (m == "devamOku") return parti(p["adet"].get<std::uint64_t>());
      if (m == "sorgula") {
        const std::string sql = p["sql"];
        if (sql.find("all_tab_columns") != std::string::npos) {
          json s = json::array();
          for (auto [ad, tip] : SUTUNLAR) s.push_back({{"COLUMN_NAME", ad}, {"DATA_TYPE", tip}});
          return json{{"satirlar", s}};
        }
        if (sql.find("get_ddl(") != std::string::npos)
          return json{{"satirlar", {{{"DDL", "  CREATE TABLE \"HR\".\"T\" (\"ID\" NUMBER, \"AD\" VARCHAR2(40));\n"}}}}};
        return json{{"satirlar", json::array()}};
      }
      return json::object();
    });
  }
};

OturumAcici acici() {
  return [](std::uint32_t n) -> Sonuc<std::string> { return fmt::format("B::export{}", n); };
}

ExportAyarlari ayarlar(std::string bicim) {
  ExportAyarlari a;
  a.veri.bicimler = {std::move(bicim)};
  a.ddl.grantlar = a.ddl.yorumlar = false;
  a.ddl.dahil = false;
  a.cikti.anaBetik = false;
  return a;
}

std::uint64_t klasor_bayt(const fs::path& d) {
  std::uint64_t n = 0;
  for (const auto& e : fs::recursive_directory_iterator(d))
    if (e.is_regular_file()) n += e.file_size();
  return n;
}

// `satirlarla`: the batches come as reply lines the engine reads; otherwise as ready values.
bool tablo_kos(benchmark::State& st, const std::string& bicim, std::uint64_t satir, std::uint64_t* bayt,
               bool satirlarla = true) {
  Kaynak k{satir};
  const fs::path d = kok() / ("tablo_" + bicim);
  std::error_code ec;
  fs::remove_all(d, ec);
  ExportAyarlari a = ayarlar(bicim);
  a.cikti.tampon = SAYFA;
  std::vector<Is> isler{{"HR", "MUSTERI", "TABLE", 13, Asama::Veri}};
  auto h = IlerlemeTutamaci::yeni(1, d);
  KosuGirdisi girdi{"B", a, isler, d.string(), {}};
  if (satirlarla) girdi.ham = k.ham();
  auto g = calistir(k.cagri(), std::move(girdi), h, acici());
  if (!g || h.anlik().hatali || h.anlik().satir != satir) {
    st.SkipWithError("the export failed");
    return false;
  }
  if (bayt) *bayt = klasor_bayt(d);
  return true;
}

void Tablo(benchmark::State& st, std::string bicim) {
  satir_sayfalari();  // the rows and their lines are built before the clock runs
  std::uint64_t bayt = 0;
  for (auto _ : st)
    if (!tablo_kos(st, bicim, toplam_satir(), &bayt)) return;
  sonuc(st, toplam_satir(), bayt);
}

// The same run with the batches handed over as ready values (what reading the lines adds, by difference).
void TabloDeger(benchmark::State& st, std::string bicim) {
  sayfalar_();
  std::uint64_t bayt = 0;
  for (auto _ : st)
    if (!tablo_kos(st, bicim, toplam_satir(), &bayt, false)) return;
  sonuc(st, toplam_satir(), bayt);
}

const fs::path& sqlite_db() {
  static const fs::path db = [] {
    const fs::path db = kok() / "musteri.db";
    SQLite::Database d(db.string(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
    d.exec("CREATE TABLE t (ID, AD, SEHIR, TUTAR, ORAN, DOGUM, KAYIT, DURUM, NOTLAR, KOD)");
    SQLite::Transaction t(d);
    SQLite::Statement ekle(d, "INSERT INTO t VALUES (?,?,?,?,?,?,?,?,?,?)");
    sayfalar(sayfalar_(), toplam_satir(), [&](const json& s) {
      for (const auto& r : s) {
        int i = 1;
        for (auto [ad, tip] : SUTUNLAR) {
          const json& h = r[ad];
          if (h.is_null()) ekle.bind(i);
          else if (h.is_number_integer()) ekle.bind(i, h.get<std::int64_t>());
          else if (h.is_number()) ekle.bind(i, h.get<double>());
          else if (h.is_object()) ekle.bind(i, h["hex"].get<std::string>());
          else ekle.bind(i, h.get<std::string>());
          ++i;
        }
        ekle.exec();
        ekle.reset();
      }
    });
    t.commit();
    return db;
  }();
  return db;
}

bool sqlite_kos(double& s) {
  return calistir_surec({"sqlite3", "-csv", "-header", sqlite_db().string(), "SELECT * FROM t"}, kok() / "sqlite.csv",
                        s);
}

void SqliteCsv(benchmark::State& st) {
  const fs::path cikti = kok() / "sqlite.csv";
  for (auto _ : st) {
    double s = 0;
    if (!sqlite_kos(s)) {
      st.SkipWithError("sqlite3 failed");
      return;
    }
    st.SetIterationTime(s);
  }
  sonuc(st, toplam_satir(), fs::file_size(cikti));
}

// The CSV run and `sqlite3 -csv` of the same rows, one after the other in pairs (so both see the same load): the
// median of the pairs' ratios, beside the goal.
void CsvOrani(benchmark::State& st) {
  satir_sayfalari();
  sqlite_db();
  std::vector<double> oranlar;
  double disa = 0, sqlite = 0;
  for (auto _ : st) {
    for (int cift = 0; cift < 3; ++cift) {
      const auto bas = std::chrono::steady_clock::now();
      if (!tablo_kos(st, "csv", toplam_satir(), nullptr)) return;
      const double e = std::chrono::duration<double>(std::chrono::steady_clock::now() - bas).count();
      double q = 0;
      if (!sqlite_kos(q)) {
        st.SkipWithError("sqlite3 failed");
        return;
      }
      disa += e;
      sqlite += q;
      oranlar.push_back(e / q);
    }
  }
  std::sort(oranlar.begin(), oranlar.end());
  st.counters["oran"] = oranlar[oranlar.size() / 2];
  st.counters["hedef_oran"] = 1.0;
  st.counters["disa_s"] = disa / static_cast<double>(oranlar.size());
  st.counters["sqlite_s"] = sqlite / static_cast<double>(oranlar.size());
}

void Calisanlar(benchmark::State& st) {
  const auto n = static_cast<std::uint64_t>(st.range(0));
  Kaynak k{0, std::chrono::microseconds(200)};
  ExportAyarlari a = ayarlar("insert");
  a.ddl.dahil = true;
  a.veri.dahil = false;
  a.ddl.constraintler = a.ddl.indexler = "yok";
  a.ddl.triggerlar = false;
  a.cikti.paralel = n;
  std::vector<SeciliObje> objeler;
  const auto tablo = std::max<std::uint64_t>(toplam_satir() / 200, 50);  // 5,000 at full size
  for (std::uint64_t i = 0; i < tablo; ++i) objeler.push_back({"HR", fmt::format("T{:05}", i), "TABLE"});
  const auto plan = plan_olustur(objeler, a);
  for (auto _ : st) {
    const fs::path d = kok() / fmt::format("calisan_{}", n);
    std::error_code ec;
    fs::remove_all(d, ec);
    auto h = IlerlemeTutamaci::yeni(plan.size(), d);
    auto g = calistir(k.cagri(), KosuGirdisi{"B", a, plan, d.string(), {}}, h, acici());
    if (!g || h.anlik().hatali) {
      st.SkipWithError("the export failed");
      return;
    }
  }
  st.counters["is/s"] = benchmark::Counter(static_cast<double>(plan.size()) * st.iterations(), benchmark::Counter::kIsRate);
}

void TepeRss(benchmark::State& st, std::uint64_t bolen) {
  sayfalar_();
  const std::uint64_t n = toplam_satir() / bolen;
  std::uint64_t once = 0, tepe = 0;
  for (auto _ : st) {
    once = durum_kb("VmRSS:");
    std::ofstream("/proc/self/clear_refs") << "5";
    if (!tablo_kos(st, "csv", n, nullptr)) return;
    tepe = durum_kb("VmHWM:");
  }
  st.counters["satir"] = static_cast<double>(n);
  st.counters["artis_MB"] = static_cast<double>(tepe > once ? tepe - once : 0) / 1024.0;
}

// A run folder of 100 files, about 1 GB in all at full size (a thousandth of a row count per MB).
const fs::path& arsiv_klasoru() {
  static const fs::path d = [] {
    const fs::path p = kok() / "arsiv" / "kosu";
    fs::create_directories(p / "13_data");
    const std::uint64_t toplam = toplam_satir() * 1000;
    std::string blok;
    sayfalar(sayfalar_(), 2000, [&](const json& s) {
      for (const auto& r : s) blok += r.dump() + "\n";
    });
    for (int i = 0; i < 100; ++i) {
      std::ofstream f(p / "13_data" / fmt::format("HR.T{:03}.sql", i), std::ios::binary);
      for (std::uint64_t yazilan = 0; yazilan < toplam / 100; yazilan += blok.size()) f << blok;
    }
    return p;
  }();
  return d;
}

void Arsiv(benchmark::State& st) {
  const fs::path& d = arsiv_klasoru();
  const fs::path kopya = d.parent_path() / "kopya";
  std::uint64_t bayt = klasor_bayt(d);
  for (auto _ : st) {
    st.PauseTiming();
    std::error_code ec;
    fs::remove_all(kopya, ec);
    fs::remove(kopya.string() + ".zip", ec);
    fs::copy(d, kopya, fs::copy_options::recursive);
    st.ResumeTiming();
    if (!arsivle(kopya)) {
      st.SkipWithError("the archive failed");
      return;
    }
  }
  st.SetBytesProcessed(static_cast<std::int64_t>(bayt) * st.iterations());
}

void Zip(benchmark::State& st, const char* seviye) {
  const fs::path& d = arsiv_klasoru();
  const fs::path z = d.parent_path() / fmt::format("z{}.zip", seviye);
  for (auto _ : st) {
    std::error_code ec;
    fs::remove(z, ec);
    double s = 0;
    // zip names the files relative to the folder it runs in: run it through `sh -c "cd … && zip …"`.
    if (!calistir_surec({"sh", "-c", fmt::format("cd '{}' && zip -q {} -r '{}' .", d.string(), seviye, z.string())},
                        "/dev/null", s)) {
      st.SkipWithError("zip failed");
      return;
    }
    st.SetIterationTime(s);
  }
  st.SetBytesProcessed(static_cast<std::int64_t>(klasor_bayt(d)) * st.iterations());
}

}  // namespace

BENCHMARK_CAPTURE(Tablo, csv, std::string("csv"))->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(Tablo, insert, std::string("insert"))->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(SqliteCsv)->Iterations(1)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK_CAPTURE(TabloDeger, csv, std::string("csv"))->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(CsvOrani)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(Calisanlar)->Arg(1)->Arg(2)->Arg(4)->Arg(8)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(TepeRss, onda_bir, 10)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(TepeRss, tam, 1)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(Arsiv)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(Zip, sakla, "-0")->Iterations(1)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK_CAPTURE(Zip, hizli, "-1")->Iterations(1)->Unit(benchmark::kMillisecond)->UseManualTime();

BENCHMARK_MAIN();
