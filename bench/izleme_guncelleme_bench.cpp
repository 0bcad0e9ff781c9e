// The Instance Viewer keeping up: a day of 1-second samples (3 sessions, about 20 metrics each;
// TALBR_BENCH_IZLEME_GUN_SAAT hours, 24 by default) read the way one refresh reads it, through the commands
// (series, summary, top lists and this connection's status), with the goal printed beside the figure; and the
// series read beside the same statements run by the sqlite3 shell on the same file, as a ratio with its goal.
#include <benchmark/benchmark.h>

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <SQLiteCpp/SQLiteCpp.h>
#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "izleme_fikstur.h"
#include "izleme/izleme.h"
#include "izleme/okuma.h"
#include "izleme/telemetri.h"
#include "kabuk/sahte/sahte.h"

namespace {

using telemetri_yardim::SIMDI;

constexpr double GUNCELLEME_HEDEF_MS = 100.0;
constexpr double KABUK_HEDEF_ORAN = 1.2;
constexpr const char* KABUK = "/usr/bin/sqlite3";

const std::int64_t SAAT = izleme_fikstur::sayi("TALBR_BENCH_IZLEME_GUN_SAAT", 24);

izleme_fikstur::Ortam& ortam() {
  return izleme_fikstur::ortam("talbr-izleme-guncelleme", [](SQLite::Database& db) {
    telemetri_yardim::doldur(db, "HR", SIMDI, SAAT * 3600, 1, 3);
    return fmt::format("{} h of 1 s samples", SAAT);
  });
}

double ms_arasi(std::chrono::steady_clock::time_point a) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - a).count();
}

// One refresh of the viewer: its four reads of the store, as the commands answer them, each a second after the one
// before (the window one second on), as the viewer's 1-second refresh asks them.
void Guncelleme(benchmark::State& st, std::int64_t dakika) {
  auto& o = ortam();
  dakika = std::min<std::int64_t>(dakika, SAAT * 60);
  double toplam = 0, seri = 0, ozet = 0, top = 0, durum = 0;
  // Each command opens the store for itself, as izleme_seri, izleme_ozet and izleme_top do.
  auto ac = [&] {
    auto db = izleme::dosyadan_ac(o.dosya);
    if (!db) throw std::runtime_error(db.error());
    return std::move(*db);
  };
  // The viewer's first refresh, untimed: the status counts the store once and the series reads the hour before
  // its window once; both keep up from then on.
  std::int64_t simdi = SIMDI - 1;
  if (!izleme::izleme_durum(*o.u, std::string_view("HR")) ||
      !izleme::seri_hesapla(*ac(), "HR", izleme::pencere(dakika, simdi)))
    st.SkipWithError("the first refresh failed");
  for (auto _ : st) {
    const auto p = izleme::pencere(dakika, ++simdi);
    const auto t0 = std::chrono::steady_clock::now();
    auto s = izleme::seri_hesapla(*ac(), "HR", p);
    seri += ms_arasi(t0);
    auto t1 = std::chrono::steady_clock::now();
    auto z = izleme::ozet_hesapla(*ac(), "HR", p);
    ozet += ms_arasi(t1);
    t1 = std::chrono::steady_clock::now();
    auto t = izleme::top_hesapla(*ac(), "HR", p.baslangic, simdi);
    top += ms_arasi(t1);
    t1 = std::chrono::steady_clock::now();
    auto d = izleme::izleme_durum(*o.u, std::string_view("HR"));
    durum += ms_arasi(t1);
    if (!s || !z || !t || !d) {
      st.SkipWithError("a read failed");
      break;
    }
    benchmark::DoNotOptimize(s);
    benchmark::DoNotOptimize(z);
    benchmark::DoNotOptimize(t);
    benchmark::DoNotOptimize(d);
    toplam += ms_arasi(t0);
  }
  const double ms = toplam / static_cast<double>(st.iterations());
  const auto n = static_cast<double>(st.iterations());
  // Where the refresh goes, read by read.
  st.counters["seri_ms"] = seri / n;
  st.counters["ozet_ms"] = ozet / n;
  st.counters["top_ms"] = top / n;
  st.counters["durum_ms"] = durum / n;
  st.counters["guncelleme_ms"] = ms;
  st.counters["hedef_ms"] = GUNCELLEME_HEDEF_MS;
  st.SetLabel(fmt::format("{:.1f} ms per refresh, goal under {:.0f} ms: {}", ms, GUNCELLEME_HEDEF_MS,
                          ms < GUNCELLEME_HEDEF_MS ? "met" : "NOT met"));
}

// The series read's statements with their values written in, as the shell is given them.
// `baglar`: ?2 and on when they are not the window's start and bucket.
std::string doldurulmus(std::string sql, const izleme::Pencere& p, std::vector<std::int64_t> baglar = {}) {
  if (baglar.empty()) baglar = {p.baslangic, p.kova_sn};
  std::vector<std::pair<std::string, std::string>> degerler = {{"?1", "'HR'"}};
  for (std::size_t i = 0; i < baglar.size(); ++i) degerler.emplace_back(fmt::format("?{}", i + 2), std::to_string(baglar[i]));
  for (const auto& [yer, deger] : degerler)
    for (auto i = sql.find(yer); i != std::string::npos; i = sql.find(yer, i + deger.size()))
      sql.replace(i, yer.size(), deger);
  return sql;
}

std::vector<std::string> seri_ifadeleri(const izleme::Pencere& p) {
  return {doldurulmus("SELECT (zaman / ?3) * ?3 k, count(*), avg(aktif), avg(bloklu) FROM telemetri_ornek WHERE "
                      "baglanti = ?1 AND zaman >= ?2 GROUP BY 1 ORDER BY 1",
                      p),
          doldurulmus("SELECT (e.zaman / ?3) * ?3 k, coalesce(o.sinif,'?'), count(*) FROM telemetri_oturum o JOIN "
                      "telemetri_ornek e ON e.id = o.ornek_id WHERE e.baglanti = ?1 AND e.zaman >= ?2 GROUP BY 1, 2",
                      p),
          doldurulmus(izleme::metrik_onceki_sql(), p, {p.baslangic - 3600, (p.baslangic / p.kova_sn) * p.kova_sn}),
          doldurulmus(izleme::metrik_pencere_sql(), p, {(p.baslangic / p.kova_sn) * p.kova_sn}),
          doldurulmus("SELECT id, zaman, aktif, bloklu FROM telemetri_ornek WHERE baglanti = ?1 ORDER BY id DESC "
                      "LIMIT 1",
                      p),
          doldurulmus("SELECT coalesce(olay, 'ON CPU'), coalesce(sinif,'?'), count(*) FROM telemetri_oturum WHERE "
                      "ornek_id = (SELECT max(id) FROM telemetri_ornek WHERE baglanti = ?1) GROUP BY 1, 2 ORDER BY 3 "
                      "DESC LIMIT 8",
                      p)};
}

// The shell's run of a script on the file, its output thrown away: wall milliseconds.
double kabuk_ms(const std::filesystem::path& dosya, const std::filesystem::path& betik) {
  const auto t0 = std::chrono::steady_clock::now();
  const pid_t c = fork();
  if (c == 0) {
    std::freopen(betik.c_str(), "r", stdin);
    std::freopen("/dev/null", "w", stdout);
    execl(KABUK, KABUK, "-readonly", dosya.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  int durum = 0;
  waitpid(c, &durum, 0);
  const double ms = ms_arasi(t0);
  return WIFEXITED(durum) && WEXITSTATUS(durum) == 0 ? ms : -1;
}

// The series command against the shell running the same statements; the shell's own start (an empty script) is
// taken off its figure.
void SeriKabuk(benchmark::State& st, std::int64_t dakika) {
  auto& o = ortam();
  if (access(KABUK, X_OK) != 0) {
    st.SkipWithError("no sqlite3 shell (Debian's sqlite3 package)");
    return;
  }
  dakika = std::min<std::int64_t>(dakika, SAAT * 60);
  const auto p = izleme::pencere(dakika, SIMDI);
  const auto betik = o.kok / fmt::format("seri_{}.sql", dakika);
  const auto bos = o.kok / "bos.sql";
  {
    std::ofstream f(betik);
    for (const auto& s : seri_ifadeleri(p)) f << s << ";\n";
    std::ofstream b(bos);
  }
  double biz = 0, kabuk = 0;
  for (auto _ : st) {
    // Opened here as the command opens it, and nothing kept from a read before, so it starts as cold as the shell.
    izleme::seri_bellegini_unut();
    const auto t0 = std::chrono::steady_clock::now();
    auto db = izleme::dosyadan_ac(o.dosya);
    if (!db) {
      st.SkipWithError(db.error().c_str());
      break;
    }
    auto r = izleme::seri_hesapla(**db, "HR", p);
    biz += ms_arasi(t0);
    if (!r) {
      st.SkipWithError(r.error().c_str());
      break;
    }
    benchmark::DoNotOptimize(r);
    const double k = kabuk_ms(o.dosya, betik), b = kabuk_ms(o.dosya, bos);
    if (k < 0 || b < 0) {
      st.SkipWithError("the shell failed");
      break;
    }
    kabuk += std::max(k - b, 0.01);
  }
  const double n = static_cast<double>(st.iterations());
  const double oran = kabuk > 0 ? biz / kabuk : 0;
  st.counters["seri_ms"] = biz / n;
  st.counters["kabuk_ms"] = kabuk / n;
  st.counters["oran"] = oran;
  st.counters["hedef_oran"] = KABUK_HEDEF_ORAN;
  st.SetLabel(fmt::format("series {:.1f} ms, shell {:.1f} ms: {:.2f}x, goal within {:.1f}x: {}", biz / n, kabuk / n,
                          oran, KABUK_HEDEF_ORAN, oran <= KABUK_HEDEF_ORAN ? "met" : "NOT met"));
}

BENCHMARK_CAPTURE(Guncelleme, son_1_saat, 60)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_CAPTURE(Guncelleme, son_6_saat, 360)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(SeriKabuk, son_1_saat, 60)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_CAPTURE(SeriKabuk, son_6_saat, 360)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) { return izleme_fikstur::calistir(argc, argv); }
