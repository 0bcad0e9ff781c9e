// The telemetry file (schema, cell rules, the write of a sample, pruning), the sampler loop on a virtual clock,
// a writer killed at random moments, and a long run over several retention periods.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <limits>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include <SQLiteCpp/SQLiteCpp.h>
#include <nlohmann/json.hpp>

#include "izleme/dongu.h"
#include "izleme/izleme.h"
#include "izleme/telemetri.h"
#include "yardim/ayni_anda.h"
#include "yardim/taze_surec.h"
#include "yardim/surucu_hatalari.h"

using nlohmann::json;
using namespace std::chrono_literals;

namespace {

std::int64_t sayi(SQLite::Database& db, const std::string& sql) { return db.execAndGet(sql).getInt64(); }

// Turns the error value of `dosyadan_ac` into an exception, which gtest reports as a failure of
// the test, so callers can use the connection without a check.
std::unique_ptr<SQLite::Database> ac(const std::filesystem::path& yol) {
  auto db = izleme::dosyadan_ac(yol);
  if (!db) throw std::runtime_error(db.error());
  return std::move(*db);
}

// One line per schema object, sorted by name so that two dumps compare equal when the schema is
// equal. `coalesce` is needed because SQLite keeps no SQL text for automatic indexes, and joining
// with NULL would make the whole line NULL.
std::string sema_dokumu(SQLite::Database& db) {
  std::string s;
  SQLite::Statement q(db, "SELECT type || ' ' || name || ' ' || coalesce(sql, '') FROM sqlite_master ORDER BY name");
  while (q.executeStep()) s += q.getColumn(0).getString() + "\n";
  return s;
}

}  // namespace

TEST(TelemetriDosyasi, AFreshFileHasTheSchemaInWalAndReopeningChangesNothing) {
  test_yardim::GeciciDizin kok;
  test_yardim::veri_kokunu_ayarla(kok.yol());
  auto u = test_yardim::uygulama();
  auto yol = izleme::telemetri_yolu(*u);
  ASSERT_TRUE(yol) << yol.error();
  EXPECT_TRUE(std::filesystem::is_directory(yol->parent_path()));  // the missing data folder was made
  EXPECT_EQ(yol->filename(), "telemetri.db");
  std::string ilk;
  {
    // The first connection lives in this block alone, so it is closed before the file is opened
    // again below.
    auto db = ac(*yol);
    EXPECT_EQ(sayi(*db, "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name LIKE 'telemetri_%'"), 3);
    EXPECT_EQ(sayi(*db, "SELECT count(*) FROM sqlite_master WHERE type = 'index' AND name LIKE 'ix_telemetri_%'"), 3);
    EXPECT_EQ(db->execAndGet("PRAGMA journal_mode").getString(), "wal");
    ilk = sema_dokumu(*db);
    // This row has to outlive the reopening; a schema set up by dropping and creating tables would
    // lose it.
    ASSERT_TRUE(izleme::ornek_yaz(*db, "HR", 100, json::array(), {}, 1.5));
  }
  auto db = ac(*yol);
  EXPECT_EQ(sema_dokumu(*db), ilk);
  EXPECT_EQ(sayi(*db, "SELECT count(*) FROM telemetri_ornek"), 1);
}

// The sampler's loop writes the file the monitoring view reads, each with a connection of its own: on a new file
// the two opens can meet, and each must come back whole.
TEST(TelemetriDosyasi, TwoOpensOfANewFileAtOnceBothSucceed) {
  test_yardim::GeciciDizin kok;
  // The two opens can only collide over creation while the file is new, so each round takes a new
  // name.
  for (int tur = 0; tur < 40; ++tur) {
    const auto yol = kok.yol() / ("telemetri-" + std::to_string(tur) + ".db");
    auto [a, b] = test_yardim::ikisi_ayni_anda([&] { return izleme::dosyadan_ac(yol); });
    for (auto* db : {&a, &b}) {
      ASSERT_TRUE(*db) << "round " << tur << ": " << db->error();
      EXPECT_EQ((**db)->execAndGet("PRAGMA journal_mode").getString(), "wal");
    }
  }
}

TEST(TelemetriDosyasi, CellRules) {
  struct Durum {
    json v;
    std::optional<std::int64_t> tam;
    std::optional<std::string> metin;
  };
  const std::int64_t EN_BUYUK = std::numeric_limits<std::int64_t>::max();
  const std::int64_t EN_KUCUK = std::numeric_limits<std::int64_t>::min();
  // Expected integer first, expected text second. Text is trimmed and cut towards zero for the
  // integer, so "-42.9" gives -42, while the JSON number 42.9 gives none. Text beyond the 64-bit
  // range is clamped: "1e30" becomes the largest value. "12abc" is no number at all, and an empty
  // string is absent in both readings. The unsigned maximum does not fit a signed integer, yet
  // keeps its text.
  const std::vector<Durum> durumlar = {
      {42, 42, "42"},
      {" 42 ", 42, " 42 "},
      {42.9, std::nullopt, "42.9"},
      {"42.9", 42, "42.9"},
      {"-42.9", -42, "-42.9"},
      {"", std::nullopt, std::nullopt},
      {"abc", std::nullopt, "abc"},
      {"12abc", std::nullopt, "12abc"},
      {nullptr, std::nullopt, std::nullopt},
      {true, std::nullopt, std::nullopt},
      {json::array({1}), std::nullopt, std::nullopt},
      {json::object(), std::nullopt, std::nullopt},
      {std::uint64_t{18446744073709551615ull}, std::nullopt, "18446744073709551615"},
      {EN_KUCUK, EN_KUCUK, std::to_string(EN_KUCUK)},
      {"1e30", EN_BUYUK, "1e30"},
      {"-1e30", EN_KUCUK, "-1e30"},
      {"1e-400", 0, "1e-400"},
      {"NaN", 0, "NaN"},
      {"+7", 7, "+7"},
  };
  for (const auto& d : durumlar) {
    EXPECT_EQ(izleme::tam(d.v), d.tam) << d.v.dump();
    EXPECT_EQ(izleme::metin(d.v), d.metin) << d.v.dump();
  }
}

TEST(TelemetriDosyasi, ASampleStoresItsRowsByTheCellRulesAndCountsBlockedSessions) {
  test_yardim::GeciciDizin kok;
  auto db = ac(kok / "t.db");
  // The three rows carry the same value in different forms: `SID` as padded text, as a fraction
  // and as decimal text, `BLOKLAYAN` as number, text and null.
  json satirlar = json::array({
      {{"SID", " 42 "}, {"SERIAL_NO", 7}, {"USERNAME", ""}, {"SQL_ID", 12345}, {"SINIF", "ON CPU"}, {"BLOKLAYAN", 17}},
      {{"SID", 42.9}, {"USERNAME", "HR"}, {"SINIF", "User I/O"}, {"OLAY", "db file sequential read"},
       {"BLOKLAYAN", "17"}, {"BEKLEME_SN", "3"}},
      {{"SID", "42.9"}, {"BLOKLAYAN", nullptr}, {"MACHINE", "m1"}, {"PROGRAM", "p"}, {"MODUL", "mod"}},
  });
  auto id = izleme::ornek_yaz(*db, "HR", 1000, satirlar, {{"exec", 5}, {"sga", 1.5e9}}, 12.25);
  ASSERT_TRUE(id) << id.error();
  SQLite::Statement o(*db, "SELECT baglanti, zaman, aktif, bloklu, sure_ms FROM telemetri_ornek WHERE id = ?");
  o.bind(1, *id);
  ASSERT_TRUE(o.executeStep());
  EXPECT_EQ(o.getColumn(0).getString(), "HR");
  EXPECT_EQ(o.getColumn(1).getInt64(), 1000);
  EXPECT_EQ(o.getColumn(2).getInt64(), 3);
  // Two of the three rows have a blocker: 17 and "17" both count, null does not.
  EXPECT_EQ(o.getColumn(3).getInt64(), 2);
  EXPECT_DOUBLE_EQ(o.getColumn(4).getDouble(), 12.25);

  // NULL is shown as N because reading it as a string would give the same empty text as an empty
  // string. `typeof` shows that the numeric `SQL_ID` 12345 was stored as text.
  SQLite::Statement s(*db,
                      "SELECT coalesce(sid, 'N'), coalesce(serial_no, 'N'), coalesce(kullanici, 'N'), "
                      "coalesce(makine, 'N'), coalesce(program, 'N'), coalesce(modul, 'N'), coalesce(sql_id, 'N'), "
                      "coalesce(sinif, 'N'), coalesce(olay, 'N'), coalesce(bloklayan, 'N'), coalesce(bekleme_sn, 'N'), "
                      "typeof(sql_id) FROM telemetri_oturum WHERE ornek_id = ? ORDER BY rowid");
  s.bind(1, *id);
  std::vector<std::string> goruldu;
  while (s.executeStep()) {
    std::string r;
    for (int i = 0; i < 12; ++i) r += s.getColumn(i).getString() + "|";
    goruldu.push_back(r);
  }
  // The empty `USERNAME` was stored as NULL. The fraction 42.9 left no `sid` in the second row,
  // while the text "42.9" gave 42 in the third.
  EXPECT_EQ(goruldu, (std::vector<std::string>{
                         "42|7|N|N|N|N|12345|ON CPU|N|17|N|text|",
                         "N|N|HR|N|N|N|N|User I/O|db file sequential read|17|3|null|",
                         "42|N|N|m1|p|mod|N|N|N|N|N|null|",
                     }));
  EXPECT_EQ(sayi(*db, "SELECT count(*) FROM telemetri_metrik WHERE ornek_id = " + std::to_string(*id)), 2);

  // No rows, no metrics: the sample row alone.
  auto bos = izleme::ornek_yaz(*db, "HR", 1001, json::array(), {}, 0);
  ASSERT_TRUE(bos);
  EXPECT_EQ(sayi(*db, "SELECT aktif + bloklu FROM telemetri_ornek WHERE id = " + std::to_string(*bos)), 0);
  EXPECT_EQ(sayi(*db, "SELECT count(*) FROM telemetri_oturum WHERE ornek_id = " + std::to_string(*bos)), 0);
}

TEST(TelemetriDosyasi, AFailingMetricInsertLeavesNothingOfTheSample) {
  test_yardim::GeciciDizin kok;
  auto db = ac(kok / "t.db");
  // ABORT undoes just the statement that raised it, so sample or session rows already written
  // disappear only if `ornek_yaz` holds all its inserts in one transaction.
  db->exec("CREATE TRIGGER ret BEFORE INSERT ON telemetri_metrik BEGIN SELECT RAISE(ABORT, 'metric refused'); END");
  auto r = izleme::ornek_yaz(*db, "HR", 5, json::array({{{"SID", 1}}}), {{"exec", 1}}, 1);
  ASSERT_FALSE(r);
  EXPECT_NE(r.error().find("metric refused"), std::string::npos);
  EXPECT_EQ(sayi(*db, "SELECT count(*) FROM telemetri_ornek"), 0);
  EXPECT_EQ(sayi(*db, "SELECT count(*) FROM telemetri_oturum"), 0);
}

TEST(TelemetriDosyasi, PruningTakesEveryConnectionsOldSamplesWithAtLeastOneDay) {
  test_yardim::GeciciDizin kok;
  auto db = ac(kok / "t.db");
  const std::int64_t simdi = 10 * 86400;
  auto yaz = [&](const char* b, std::int64_t zaman) {
    ASSERT_TRUE(izleme::ornek_yaz(*db, b, zaman, json::array({{{"SID", 1}}}), {{"exec", 1}}, 1));
  };
  // Zero and negative days both act as one day. With the limit at `simdi - 86400`, the samples 1
  // and 5 seconds before it go, whichever connection wrote them, and the one a second after it
  // stays.
  for (std::int64_t gun : {0, -5}) {
    yaz("HR", simdi - 86400 - 1);  // older than a day
    yaz("SCOTT", simdi - 86400 - 5);
    yaz("HR", simdi - 86400 + 1);  // within it
    auto r = izleme::buda(*db, gun, simdi);
    ASSERT_TRUE(r) << r.error();
    EXPECT_EQ(*r, 2) << gun;
    EXPECT_EQ(sayi(*db, "SELECT count(*) FROM telemetri_ornek"), 1);
    // Each sample has one session row and one metric row, so a count of 1 shows that the rows of
    // the pruned samples went with them.
    EXPECT_EQ(sayi(*db, "SELECT count(*) FROM telemetri_oturum"), 1);
    EXPECT_EQ(sayi(*db, "SELECT count(*) FROM telemetri_metrik"), 1);
    db->exec("DELETE FROM telemetri_oturum; DELETE FROM telemetri_metrik; DELETE FROM telemetri_ornek");
  }
  // `sqlite_sequence` keeps the highest id handed out for an AUTOINCREMENT table, even after its
  // rows are deleted. Six samples were written above, so this is 6; the next one gets 7 and is
  // pruned, and the last must be above 7. Without AUTOINCREMENT, SQLite would start again at 1 on
  // the empty table.
  const auto en_buyuk = sayi(*db, "SELECT seq FROM sqlite_sequence WHERE name = 'telemetri_ornek'");
  yaz("HR", 1);
  ASSERT_TRUE(izleme::buda(*db, 1, simdi));
  auto yeni = izleme::ornek_yaz(*db, "HR", simdi, json::array(), {}, 0);
  ASSERT_TRUE(yeni);
  EXPECT_GT(*yeni, en_buyuk + 1);  // ids are never reused, also after a full prune
}

// ---- the loop on a virtual clock -----------------------------------------------------------------------------

namespace {

// Runs `izleme::dongu` on the calling thread with a clock and fetchers the test controls. Time
// moves only when a fetch claims to have cost something or the loop sleeps, so days pass in
// moments and each interval is exact. A test sets the public hooks, calls `kos`, then reads the
// counters, logs and pauses.
struct Kosu {
  test_yardim::GeciciDizin kok;
  std::filesystem::path yol = kok / "telemetri.db";
  std::shared_ptr<izleme::Sayaclar> s = std::make_shared<izleme::Sayaclar>();
  std::shared_ptr<izleme::DurBayragi> dur = std::make_shared<izleme::DurBayragi>();
  std::chrono::steady_clock::time_point t{};
  std::int64_t unix0 = 1'700'000'000;
  std::vector<std::uint64_t> araliklar;  // the interval at the start of each pause
  std::vector<std::uint64_t> duraklar;   // each pause as slept
  std::vector<std::tuple<std::string, double, std::string>> loglar;
  int ornek_cagrisi = 0;
  int metrik_cagrisi = 0;
  std::vector<std::uint64_t> metrik_oncesi;  // samples stored when metrics were fetched
  // The hooks receive the zero-based number of the fetch, failed ones included.
  std::function<double(int)> ornek_ms = [](int) { return 10.0; };
  std::function<bool(int)> ornek_hatali = [](int) { return false; };
  std::function<double(int)> metrik_ms = [](int) { return 10.0; };
  std::function<std::size_t(int)> satir_sayisi = [](int) { return std::size_t{2}; };
  bool metrik_var = true;
  json satir_eki = json::object();  // more columns for every session row
  int dur_sonra = 0;  // stop when this many samples were fetched
  std::function<void()> uykuda;  // called at every sleep step

  explicit Kosu(std::uint64_t aralik_ms, std::int64_t gun = 7) {
    s->temel_aralik_ms = aralik_ms;
    s->aralik_ms = aralik_ms;
    s->saklama_gun = gun;
    // The `ornek` counter therefore ends one above the number of samples the loop stored.
    s->ornek = 1;  // the start's own first sample
  }
  void ilerle(double ms) {
    t += std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double, std::milli>(ms));
  }
  std::int64_t unix_sn() const {
    return unix0 + std::chrono::duration_cast<std::chrono::seconds>(t.time_since_epoch()).count();
  }
  // Fetches `n` samples, unless the loop ends earlier, and returns when it has ended. The local
  // state below is captured by reference, which holds because `dongu` runs to its end within this
  // call.
  void kos(int n) {
    dur_sonra = n;
    std::uint64_t bu = 0;
    bool uykuda_mi = false;
    izleme::Saat saat{[this] { return t; }, [this] { return unix_sn(); },
                      [&, this](std::chrono::milliseconds m, izleme::DurBayragi& b) {
                        // The loop sleeps in several steps per pause; `uykuda_mi` marks the first
                        // of them, where the interval is recorded once.
                        if (!uykuda_mi) {
                          uykuda_mi = true;
                          araliklar.push_back(s->aralik_ms.load());
                          // The stop is raised at the start of the pause after the last sample,
                          // before time moves. So `araliklar` gets one entry per sample, and that
                          // last pause does not reach `duraklar`.
                          if (ornek_cagrisi >= dur_sonra) {
                            b.kaldir();
                            return true;
                          }
                        }
                        if (uykuda) uykuda();
                        t += m;
                        bu += static_cast<std::uint64_t>(m.count());
                        return true;
                      }};
    auto ornek = [&, this]() -> Sonuc<json> {
      // The next fetch closes the pause: its summed steps are stored and the sum starts over.
      if (uykuda_mi) {
        duraklar.push_back(bu);
        bu = 0;
        uykuda_mi = false;
      }
      const int i = ornek_cagrisi++;
      // Time is charged before the failure is decided, so a failed fetch costs as much as a good
      // one.
      ilerle(ornek_ms(i));
      if (ornek_hatali(i)) return hata(surucu_hatasi::KOPTU);
      json v = json::array();
      for (std::size_t k = 0; k < satir_sayisi(i); ++k) {
        v.push_back({{"SID", k + 1}, {"SINIF", "ON CPU"}});
        v.back().update(satir_eki);
      }
      return v;
    };
    std::optional<izleme::MetrikIslevi> metrik;
    if (metrik_var)
      metrik = [this]() -> Sonuc<izleme::Metrikler> {
        metrik_oncesi.push_back(s->ornek.load());
        ilerle(metrik_ms(metrik_cagrisi++));
        izleme::Metrikler m;
        for (int k = 0; k < 20; ++k) m.emplace_back("m" + std::to_string(k), k);
        return m;
      };
    izleme::dongu("HR", yol, s, dur,
                  [this](std::string_view e, double ms, std::string_view d) {
                    loglar.emplace_back(std::string(e), ms, std::string(d));
                  },
                  ornek, metrik, saat);
  }
  std::vector<std::string> log_detaylari(std::string_view etiket) const {
    std::vector<std::string> v;
    for (const auto& [e, ms, d] : loglar)
      if (e == etiket) v.push_back(d);
    return v;
  }
};

}  // namespace

TEST(Dongu, ExpensiveSamplesDoubleThePauseUpToFiveMinutesAndCheapOnesHalveItBack) {
  Kosu k(10'000);
  k.metrik_var = false;
  k.ornek_ms = [](int i) { return i < 7 ? 1500.0 : 30.0; };
  k.kos(13);
  // Seven expensive samples double 10 s up to 160 s, and 320 s is cut to the 300 s limit. The
  // cheap ones then halve it; 18750 would fall to 9375, below the base, so it ends at 10000.
  EXPECT_EQ(k.araliklar, (std::vector<std::uint64_t>{20000, 40000, 80000, 160000, 300000, 300000, 300000, 150000,
                                                     75000, 37500, 18750, 10000, 10000}));
  // Pauses are whole 200 ms steps.
  ASSERT_GE(k.duraklar.size(), 10u);
  EXPECT_EQ(k.duraklar[0], 20000u);
  // 18750 ms is not a multiple of 200, so the loop sleeps 94 steps, 18800 ms.
  EXPECT_EQ(k.duraklar[10], 18800u);
  EXPECT_FALSE(k.s->backoff.load());
  EXPECT_EQ(k.s->ornek.load(), 14u);
}

TEST(Dongu, BackingOffStopsWhenTheCostFitsTheBudget) {
  struct Durum {
    std::uint64_t aralik;
    double ms;
    std::uint64_t ilk, son;  // the interval after the first and after the fourth sample
  };
  // The budget is 2 percent of the current interval, held between 100 ms and 1000 ms. At 10 s it
  // is 200 ms, so 250 ms doubles the pause once; at 20 s it is 400 ms and the pause stays. At 2 s
  // the floor applies: 101 ms doubles to 4 s and again to 8 s, where 160 ms is enough.
  for (const Durum& d : std::vector<Durum>{{10'000, 250, 20000, 20000},     // fits 20 s's 400 ms, not below half
                                           {60'000, 999, 60000, 60000},     // budget 1000 ms
                                           {60'000, 1001, 120000, 300000},  // the budget never exceeds 1 s
                                           {10'000, 150, 10000, 10000},     // within budget at the base
                                           {2'000, 101, 4000, 8000}}) {     // the 100 ms floor
    Kosu k(d.aralik);
    k.metrik_var = false;
    k.ornek_ms = [&](int) { return d.ms; };
    k.kos(4);
    EXPECT_EQ(k.araliklar.front(), d.ilk) << d.aralik << " " << d.ms;
    EXPECT_EQ(k.araliklar.back(), d.son) << d.aralik << " " << d.ms;
    EXPECT_EQ(k.s->backoff.load(), d.son > d.aralik) << d.aralik << " " << d.ms;
  }
  // Between half the budget and the budget a backed-off interval stays.
  Kosu k(10'000);
  k.metrik_var = false;
  k.ornek_ms = [](int i) { return i == 0 ? 1500.0 : 300.0; };  // 20 s: budget 400, half 200
  k.kos(4);
  EXPECT_EQ(k.araliklar, (std::vector<std::uint64_t>{20000, 20000, 20000, 20000}));
}

TEST(Dongu, MetricCadenceRisesToSixWhenMetricsAreExpensiveAndFallsBack) {
  Kosu k(10'000);
  k.ornek_ms = [](int) { return 5.0; };
  // Six expensive fetches raise the cadence five times; the sixth is already at the limit of 6 and
  // logs nothing. The cheap ones after it lower the cadence by one each, down to 1.
  k.metrik_ms = [](int i) { return i < 6 ? 150.0 : 10.0; };
  k.kos(40);
  std::vector<std::string> kadans = k.log_detaylari("izleme_metrik_kadans");
  EXPECT_EQ(kadans, (std::vector<std::string>{"HR her=2", "HR her=3", "HR her=4", "HR her=5", "HR her=6", "HR her=5",
                                             "HR her=4", "HR her=3", "HR her=2", "HR her=1"}));
  // Every fetch happened when the samples stored before it were a multiple of the cadence of that moment.
  std::vector<std::uint64_t> her = {1, 2, 3, 4, 5, 6, 6, 5, 4, 3, 2};
  ASSERT_GE(k.metrik_oncesi.size(), her.size());
  // 6 appears twice in `her`: for the sixth fetch, which could raise it no further, and for the
  // seventh, which was the first cheap one.
  for (std::size_t i = 0; i < her.size(); ++i) EXPECT_EQ(k.metrik_oncesi[i] % her[i], 0u) << i;
  EXPECT_EQ(k.s->metrik_her.load(), 1u);
  EXPECT_DOUBLE_EQ(k.s->metrik_sure_us.load() / 1000.0, 10.0);
}

TEST(Dongu, WithoutAMetricFetcherNoMetricsAreStoredAndTheCadenceStaysOne) {
  Kosu k(10'000);
  k.metrik_var = false;
  k.kos(5);
  auto db = ac(k.yol);
  EXPECT_EQ(sayi(*db, "SELECT count(*) FROM telemetri_ornek"), 5);
  EXPECT_EQ(sayi(*db, "SELECT count(*) FROM telemetri_metrik"), 0);
  EXPECT_EQ(k.s->metrik_her.load(), 1u);
}

TEST(Dongu, FailingSamplesAreCountedBackedOffAndStoreNothingThenTheFirstSuccessClearsTheLoss) {
  Kosu k(10'000);
  k.ornek_hatali = [](int i) { return i < 4; };
  k.kos(4);
  EXPECT_EQ(k.s->ornek.load(), 1u);
  EXPECT_EQ(k.s->hatali.load(), 4u);
  EXPECT_TRUE(k.s->kopuk.load());
  EXPECT_TRUE(k.s->backoff.load());
  // A failed fetch doubles the pause whatever it cost: these took 10 ms, well within the 200 ms
  // budget.
  EXPECT_EQ(k.araliklar, (std::vector<std::uint64_t>{20000, 40000, 80000, 160000}));
  EXPECT_NE(k.s->son_hata().value_or("").find("NJS-501"), std::string::npos);
  EXPECT_EQ(k.log_detaylari("izleme_hata").size(), 4u);
  {
    auto db = ac(k.yol);
    EXPECT_EQ(sayi(*db, "SELECT count(*) FROM telemetri_ornek"), 0);
  }
  // Sampling resumes by itself: the loss and the error clear, the pause halves back.
  Kosu r(10'000);
  r.ornek_hatali = [](int i) { return i < 2; };
  r.kos(6);
  EXPECT_FALSE(r.s->kopuk.load());
  EXPECT_FALSE(r.s->son_hata().has_value());
  // Two failures bring the pause to 40 s, then two successes halve it back to the base, where it
  // stays.
  EXPECT_EQ(r.araliklar, (std::vector<std::uint64_t>{20000, 40000, 20000, 10000, 10000, 10000}));
  EXPECT_EQ(r.s->ornek.load(), 5u);
}

TEST(Dongu, PruningFollowsTheSixtiethAndHundredTwentiethStoredSample) {
  Kosu k(10'000);
  k.ornek_hatali = [](int i) { return i == 3; };  // a failed fetch does not count
  k.kos(125);
  std::vector<std::uint64_t> budanan;
  // `stored` starts at 1 like the loop's counter, so the prune at 60 comes after 59 samples
  // written to the file.
  for (std::size_t i = 0, stored = 1; i < k.loglar.size(); ++i) {
    const auto& [e, ms, d] = k.loglar[i];
    if (e == "izleme_ornek") ++stored;
    if (e == "izleme_budama") budanan.push_back(stored);
  }
  EXPECT_EQ(budanan, (std::vector<std::uint64_t>{60, 120}));
  EXPECT_EQ(k.log_detaylari("izleme_budama")[0], "HR silinen=0");
  // Of 125 fetches one failed, so 124 were stored and the counter ends at 125.
  EXPECT_EQ(k.log_detaylari("izleme_durdu"), (std::vector<std::string>{"HR ornek=125"}));
}

// A sampler at the default pace with 50 sessions per sample and a year's retention: the connection's share of the
// file stays within its bound, the oldest samples go first, and another connection's samples are left alone.
TEST(Dongu, AConnectionsSamplesStayWithinItsSizeBoundOldestFirst) {
  // A year of retention takes pruning by age out of play: 4000 samples at 10 s span about 11
  // hours.
  Kosu k(10'000, 365);
  k.satir_sayisi = [](int) { return std::size_t{50}; };
  k.satir_eki = {{"USERNAME", "APP_USER"},     {"MACHINE", "app-server-01.example"}, {"PROGRAM", "JDBC Thin Client"},
                 {"MODUL", "order-service"}, {"SQL_ID", "7h35uxf5uhmm1"},           {"OLAY", "db file sequential read"}};
  const std::int64_t sinir = izleme::EN_AZ_BOYUT_MB;
  k.s->boyut_mb = sinir;
  {
    auto db = izleme::dosyadan_ac(k.yol);
    ASSERT_TRUE(db) << db.error();
    // These samples are older than all HR samples, so a size prune that ignored the connection
    // would take them first.
    for (int i = 0; i < 20; ++i) ASSERT_TRUE(izleme::ornek_yaz(**db, "ON", k.unix0 - 100 + i, json::array({{{"SID", 1}}}), {}, 1));
  }
  k.kos(4000);  // about 20 MiB of HR samples unbounded

  auto db = izleme::dosyadan_ac(k.yol);
  ASSERT_TRUE(db) << db.error();
  auto kullanilan = izleme::kullanilan_bayt(**db, "HR");
  ASSERT_TRUE(kullanilan) << kullanilan.error();
  const std::int64_t mib = 1024 * 1024;
  EXPECT_LE(*kullanilan, sinir * mib);
  EXPECT_GE(*kullanilan, sinir * mib / 2);  // the bound is used, not emptied
  EXPECT_GT(k.s->kullanilan_bayt.load(), 0);
  EXPECT_LE(k.s->kullanilan_bayt.load(), sinir * mib);
  (**db).exec("PRAGMA wal_checkpoint(TRUNCATE)");
  // After the checkpoint the log's pages are in the main file, so its size counts everything. The
  // extra 3 MiB allow for what the file holds beyond HR's share.
  EXPECT_LE(static_cast<std::int64_t>(std::filesystem::file_size(k.yol)), (sinir + 3) * mib);
  const auto tek = [&](const std::string& sql) {
    SQLite::Statement q(**db, sql);
    q.executeStep();
    return q.getColumn(0).getInt64();
  };
  // The newest samples stay, the oldest went; the other connection's are all there.
  EXPECT_GE(tek("SELECT max(zaman) FROM telemetri_ornek WHERE baglanti = 'HR'"), k.unix_sn() - 10);
  // The oldest HR sample left is more than an hour after the start, so roughly the first 360 at
  // least are gone.
  EXPECT_GT(tek("SELECT min(zaman) FROM telemetri_ornek WHERE baglanti = 'HR'"), k.unix0 + 3600);
  EXPECT_EQ(tek("SELECT count(*) FROM telemetri_ornek WHERE baglanti = 'ON'"), 20);
  EXPECT_EQ(tek("SELECT count(*) FROM telemetri_oturum WHERE ornek_id NOT IN (SELECT id FROM telemetri_ornek)"), 0);
  EXPECT_EQ(tek("SELECT count(*) FROM telemetri_metrik WHERE ornek_id NOT IN (SELECT id FROM telemetri_ornek)"), 0);
  EXPECT_FALSE(k.log_detaylari("izleme_boyut_budama").empty());
}

TEST(Dongu, AStopDuringAFetchEndsAfterThatIterationAndOneDuringThePauseAtOnce) {
  {
    Kosu k(10'000);
    k.metrik_var = false;
    // The stop arrives while the second sample is being fetched: that sample is still stored.
    k.ornek_ms = [&k](int i) {
      if (i == 1) k.dur->kaldir();
      return 10.0;
    };
    k.kos(100);
    EXPECT_EQ(k.ornek_cagrisi, 2);
    EXPECT_EQ(k.s->ornek.load(), 3u);
    EXPECT_EQ(k.duraklar.size(), 1u);
  }
  {
    // 300 s is 1500 steps of 200 ms, so ending at the third step shows that the flag is checked
    // between steps.
    Kosu k(300'000);
    k.metrik_var = false;
    int adim = 0;
    k.uykuda = [&] {
      if (++adim == 3) k.dur->kaldir();
    };
    k.kos(100);
    EXPECT_EQ(k.ornek_cagrisi, 1);
    EXPECT_EQ(adim, 3);  // no step after the flag
  }
}

TEST(Dongu, AFileThatCannotBeOpenedEndsTheThreadWithItsError) {
  Kosu k(10'000);
  std::filesystem::create_directories(k.yol);  // a folder where the file should be
  k.kos(3);
  EXPECT_EQ(k.ornek_cagrisi, 0);
  // The loop raises the stop flag itself here: with no fetch made, the fake clock's own stop was
  // not reached and nothing else in this test raises it.
  EXPECT_TRUE(k.dur->kalkti());
  EXPECT_TRUE(k.s->son_hata().has_value());
  EXPECT_EQ(k.log_detaylari("izleme_depo_hatasi").size(), 1u);
}

// ---- survives kill -9, stays bounded --------------------------------------------------------------------------

TEST(TelemetriDosyasi, AWriterKilledAtRandomMomentsNeverLeavesADamagedFileOrAHalfSample) {
  test_yardim::GeciciDizin kok;
  const auto yol = kok / "telemetri.db";
  // A fixed seed repeats the numbers of samples to wait for; where exactly the kill lands still
  // depends on scheduling.
  std::mt19937 rnd(62);
  for (int tur = 0; tur < 20; ++tur) {
    // The child sends one byte after each stored sample, which tells the parent how far it is.
    int boru[2];
    ASSERT_EQ(::pipe(boru), 0);
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      ::close(boru[0]);
      // All rounds share `yol`, so each child continues in the file the previous kill left behind.
      auto db = izleme::dosyadan_ac(yol);
      // `_exit` leaves without running exit handlers inherited from the parent, gtest's process
      // included; the codes 3, 4 and 5 tell which step failed.
      if (!db) ::_exit(3);
      std::mt19937 r(static_cast<unsigned>(tur));
      for (std::int64_t i = 0;; ++i) {
        json satirlar = json::array();
        const int n = static_cast<int>(r() % 12);
        for (int k = 0; k < n; ++k)
          satirlar.push_back({{"SID", k}, {"USERNAME", "U"}, {"SINIF", "ON CPU"}, {"BLOKLAYAN", k % 3 ? json(k) : json()}});
        izleme::Metrikler m;
        for (int k = 0; k < 20; ++k) m.emplace_back("m" + std::to_string(k), static_cast<double>(i));
        if (!izleme::ornek_yaz(**db, "HR", i, satirlar, m, 1.0)) ::_exit(4);
        char c = 'x';
        if (::write(boru[1], &c, 1) != 1) ::_exit(5);
      }
    }
    ::close(boru[1]);
    // Let it write a random number of samples, then kill it wherever it is.
    const int bekle = 1 + static_cast<int>(rnd() % 40);
    char c;
    // The parent has closed its own write end, so a child that dies early gives end of file here
    // and not an endless wait.
    for (int i = 0; i < bekle; ++i) ASSERT_EQ(::read(boru[0], &c, 1), 1);
    ::kill(pid, SIGKILL);
    int st = 0;
    ::waitpid(pid, &st, 0);
    ::close(boru[0]);
    // Passes only if a signal ended the child; one that left through `_exit` fails here with its
    // code in the status.
    ASSERT_TRUE(WIFSIGNALED(st)) << "round " << tur << " status " << st;
    auto db = ac(yol);
    EXPECT_EQ(db->execAndGet("PRAGMA integrity_check").getString(), "ok") << tur;
    // A whole sample has as many session rows as `aktif` says, possibly none, and exactly 20
    // metrics. The query counts samples that break either rule.
    EXPECT_EQ(sayi(*db,
                   "SELECT count(*) FROM telemetri_ornek o WHERE aktif <> "
                   "(SELECT count(*) FROM telemetri_oturum WHERE ornek_id = o.id) OR 20 <> "
                   "(SELECT count(*) FROM telemetri_metrik WHERE ornek_id = o.id)"),
              0)
        << tur;
    EXPECT_EQ(sayi(*db, "SELECT count(*) FROM telemetri_oturum WHERE ornek_id NOT IN (SELECT id FROM telemetri_ornek)"), 0);
  }
}

TEST(TelemetriDosyasi, OverThreeRetentionPeriodsTheFileAndItsLogReachAPlateau) {
  // 30-second samples of 8 sessions and 20 metrics, one day kept, three days and a half on the virtual clock.
  Kosu k(30'000, 1);
  k.ornek_ms = [](int) { return 5.0; };
  k.metrik_ms = [](int) { return 5.0; };
  k.satir_sayisi = [](int) { return std::size_t{8}; };
  const std::int64_t gun = 86400;
  std::vector<std::uintmax_t> ana, wal;
  std::uintmax_t wal_en = 0;
  std::int64_t sonraki = k.unix0 + gun;
  // Runs at each sleep step but measures once per virtual day, at the first step past the day's
  // end.
  k.uykuda = [&] {
    if (k.unix_sn() < sonraki) return;
    sonraki += gun;
    std::error_code ec;
    ana.push_back(std::filesystem::file_size(k.yol, ec));
    // The `ec` overloads do not throw; a missing log would give the largest unsigned value, which
    // the limit on `wal_en` would catch.
    const auto w = std::filesystem::file_size(k.yol.string() + "-wal", ec);
    wal.push_back(w);
    wal_en = std::max(wal_en, w);
  };
  // 10080 samples cover three and a half days, which gives three daily readings.
  k.kos(static_cast<int>(3.5 * gun / 30));
  ASSERT_EQ(ana.size(), 3u);
  // Day one fills one retention period; after it freed pages are reused.
  EXPECT_LE(ana[2], ana[1] + ana[1] / 20) << ana[0] << " " << ana[1] << " " << ana[2];
  EXPECT_LE(wal[2], wal[1] + wal[1] / 20 + 65536);
  EXPECT_LT(wal_en, 8u << 20);
  std::printf("main file per day: %ju %ju %ju; -wal: %ju %ju %ju\n", ana[0], ana[1], ana[2], wal[0], wal[1], wal[2]);
}
