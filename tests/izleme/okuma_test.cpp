// What the monitoring views read from the local file: the window rule, the summary, the aligned series and the
// top lists against a hand-made fixture, the status and the clear, a missing and a damaged file.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>

#include <SQLiteCpp/SQLiteCpp.h>
#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "izleme/izleme.h"
#include "izleme/okuma.h"
#include "izleme/telemetri.h"
#include "kabuk/sahte/sahte.h"
#include "yardim/taze_surec.h"
#include "yardim/telemetri_yardim.h"

using nlohmann::json;
using telemetri_yardim::Oturum;
using telemetri_yardim::SIMDI;

namespace {

json duz(const nlohmann::ordered_json& j) { return json::parse(j.dump()); }

Oturum ot(std::int64_t sid, std::optional<std::string> sinif, std::optional<std::string> sql, std::string kul = "HR") {
  Oturum o;
  o.sid = sid;
  o.sinif = std::move(sinif);
  o.sql_id = std::move(sql);
  o.kullanici = std::move(kul);
  return o;
}

// Six samples of HR: one an hour before the window (for the counters' predecessor), two in the bucket at −24 s,
// three in the bucket at −12 s (two of them in the same second); and one old sample of SCOTT.
void fikstur(SQLite::Database& db) {
  using telemetri_yardim::yaz;
  Oturum blok = ot(3, "ON CPU", "b", "SCOTT");
  blok.bloklayan = 1;
  Oturum io4 = ot(4, "User I/O", "c");
  io4.olay = "db file sequential read";
  Oturum io6 = ot(6, "User I/O", "c", "ZED");
  io6.olay = "db file sequential read";
  yaz(db, {SIMDI - 3700, {ot(1, "ON CPU", "a")}, {{"exec", 100}, {"sga", 5}}, 10});
  yaz(db, {SIMDI - 24, {ot(1, "ON CPU", "a"), ot(2, "ON CPU", "a"), blok}, {{"exec", 400}, {"sga", 10}}, 2});
  yaz(db, {SIMDI - 20, {ot(1, "ON CPU", "a")}, {{"exec", 440}, {"sga", 20}}, 4});
  yaz(db, {SIMDI - 12, {io4, io6}, {{"exec", 300}}, 6});
  yaz(db, {SIMDI - 12, {}, {{"exec", 400}}, 8});
  yaz(db, {SIMDI - 4, {ot(5, std::nullopt, std::nullopt)}, {{"exec", 420}, {"os_cpus", 4}}, 10});
  yaz(db, {SIMDI - 90000, {ot(9, "ON CPU", "z")}, {}, 1, "SCOTT"});
}

// Ties keep SQLite's order: compare session lists by count, then id.
json sirali(json v) {
  std::sort(v.begin(), v.end(), [](const json& a, const json& b) {
    return a["adet"] != b["adet"] ? a["adet"] > b["adet"] : a["sid"] < b["sid"];
  });
  return v;
}

struct Uyg {
  test_yardim::GeciciDizin kok;
  std::shared_ptr<izleme::IzlemeDurum> iz = std::make_shared<izleme::IzlemeDurum>();
  std::unique_ptr<kabuk::Uygulama> u;
  Uyg() {
    test_yardim::veri_kokunu_ayarla(kok.yol());
    kabuk::Yapilandirma y;
    y.urun_adi = "Tallowbracken";
    y.kimlik = test_yardim::KIMLIK;
    kabuk::Kurucu k;
    k.yonet(iz);
    u = k.insa(std::move(y), std::make_unique<kabuk::sahte::SahteArka>(), {});
  }
  std::filesystem::path dosya() const { return kok.yol() / test_yardim::KIMLIK / "telemetri.db"; }
};

}  // namespace

TEST(Pencere, MinutesAreClampedAndBucketsLineUp) {
  struct Durum {
    std::optional<std::int64_t> dakika;
    std::int64_t m, k;
  };
  for (const auto& d : std::vector<Durum>{{std::nullopt, 60, 12}, {5, 5, 1}, {60, 60, 12}, {360, 360, 72},
                                          {43200, 43200, 8640}, {100000, 43200, 8640}, {1, 1, 1}, {0, 1, 1},
                                          {-3, 1, 1}, {7, 7, 2}}) {
    const auto p = izleme::pencere(d.dakika, SIMDI);
    EXPECT_EQ(p.dakika, d.m);
    EXPECT_EQ(p.kova_sn, d.k) << d.m;
    EXPECT_EQ(p.baslangic, SIMDI - d.m * 60);
  }
}

TEST(Ozet, GoldenSummaryOfTheFixture) {
  test_yardim::GeciciDizin kok;
  auto db = telemetri_yardim::ac(kok / "t.db");
  fikstur(*db);
  auto r = izleme::ozet_hesapla(*db, "HR", izleme::pencere(60, SIMDI));
  ASSERT_TRUE(r) << r.error();
  json j = duz(*r);
  json oturumlar = j["oturumlar"];
  j.erase("oturumlar");
  EXPECT_EQ(j, json::parse(R"({
    "ornek": 5, "dakika": 60, "aktifOrt": 1.4, "aktifTepe": 3, "sureOrtMs": 6.0,
    "siniflar": [{"sinif": "ON CPU", "adet": 4}, {"sinif": "User I/O", "adet": 2}, {"sinif": "?", "adet": 1}],
    "sqller": [{"sqlId": "a", "adet": 3, "oturum": 2, "kullanici": "HR"},
               {"sqlId": "c", "adet": 2, "oturum": 2, "kullanici": "ZED"},
               {"sqlId": "b", "adet": 1, "oturum": 1, "kullanici": "SCOTT"}],
    "seri": [{"zaman": 1749997416, "aktif": 2.0, "tepe": 3, "sureMs": 3.0},
             {"zaman": 1749997428, "aktif": 1.0, "tepe": 2, "sureMs": 8.0}],
    "siniflarSeri": [{"zaman": 1749997416, "siniflar": {"ON CPU": 2.0}},
                     {"zaman": 1749997428, "siniflar": {"?": 0.33, "User I/O": 0.67}}],
    "canli": [{"sid": 5, "kullanici": "HR", "modul": "mod", "makine": "host", "program": "sqlplus", "sqlId": "",
               "sinif": "", "olay": "", "bloklayan": null, "beklemeSn": null, "durum": "ACTIVE"}]
  })")) << j.dump(2);
  EXPECT_EQ(sirali(oturumlar), json::parse(R"([
    {"sid": 1, "kullanici": "HR", "program": "sqlplus", "makine": "host", "adet": 2},
    {"sid": 2, "kullanici": "HR", "program": "sqlplus", "makine": "host", "adet": 1},
    {"sid": 3, "kullanici": "SCOTT", "program": "sqlplus", "makine": "host", "adet": 1},
    {"sid": 4, "kullanici": "HR", "program": "sqlplus", "makine": "host", "adet": 1},
    {"sid": 5, "kullanici": "HR", "program": "sqlplus", "makine": "host", "adet": 1},
    {"sid": 6, "kullanici": "ZED", "program": "sqlplus", "makine": "host", "adet": 1}])"));

  // Only older samples: nothing in the window, no live sessions.
  auto eski = izleme::ozet_hesapla(*db, "SCOTT", izleme::pencere(60, SIMDI));
  ASSERT_TRUE(eski);
  EXPECT_EQ(duz(*eski), json::parse(R"({"ornek": 0, "dakika": 60, "aktifOrt": 0.0, "aktifTepe": 0, "sureOrtMs": 0.0,
    "siniflar": [], "sqller": [], "seri": [], "siniflarSeri": [], "oturumlar": [], "canli": []})"));
}

TEST(Ozet, OneOfThreeSamplesGivesAThird) {
  test_yardim::GeciciDizin kok;
  auto db = telemetri_yardim::ac(kok / "t.db");
  // 5 minutes: 1-second buckets; three samples in one second, one of them with a session on CPU.
  telemetri_yardim::yaz(*db, {SIMDI - 10, {ot(1, "ON CPU", "a")}, {}});
  telemetri_yardim::yaz(*db, {SIMDI - 10, {}, {}});
  telemetri_yardim::yaz(*db, {SIMDI - 10, {}, {}});
  auto r = izleme::ozet_hesapla(*db, "HR", izleme::pencere(5, SIMDI));
  ASSERT_TRUE(r);
  EXPECT_EQ(duz(*r)["siniflarSeri"], json::parse(R"([{"zaman": 1749997430, "siniflar": {"ON CPU": 0.33}}])"));
}

TEST(Seri, GoldenSeriesOfTheFixture) {
  test_yardim::GeciciDizin kok;
  auto db = telemetri_yardim::ac(kok / "t.db");
  fikstur(*db);
  auto r = izleme::seri_hesapla(*db, "HR", izleme::pencere(60, SIMDI));
  ASSERT_TRUE(r) << r.error();
  // exec: (400−100)/3676 s from the point an hour before the window and (440−400)/4 s average to 5.041 in the
  // first bucket; the fall to 300 and the repeat in the same second are skipped; 20/8 s in the second bucket.
  // sga carries its first bucket forward; os_cpus starts at 0 until it is seen.
  EXPECT_EQ(duz(*r), json::parse(R"({
    "zaman": [1749997416, 1749997428], "kovaSn": 12,
    "aktif": [2.0, 1.0], "bloklu": [0.5, 0.0],
    "siniflar": {"?": [0, 0.33], "ON CPU": [2.0, 0], "User I/O": [0, 0.67]},
    "metrik": {"exec": [5.041, 2.5], "os_cpus": [0, 4.0], "sga": [15.0, 15.0]},
    "anlik": {"zaman": 1749997436, "aktif": 1, "bloklu": 0,
              "metrik": {"sga": 20.0, "exec": 420.0, "os_cpus": 4.0},
              "olaylar": [{"olay": "ON CPU", "sinif": "?", "adet": 1}]}
  })")) << duz(*r).dump(2);

  // Samples, none in the window: empty series, yet the newest sample is described.
  auto eski = izleme::seri_hesapla(*db, "SCOTT", izleme::pencere(60, SIMDI));
  ASSERT_TRUE(eski);
  EXPECT_EQ(duz(*eski), json::parse(R"({"zaman": [], "kovaSn": 12, "aktif": [], "bloklu": [], "siniflar": {},
    "metrik": {}, "anlik": {"zaman": 1749907440, "aktif": 1, "bloklu": 0, "metrik": {},
    "olaylar": [{"olay": "ON CPU", "sinif": "ON CPU", "adet": 1}]}})"));
}

// The hour before a window and the walk over its buckets are kept between reads, and only what is new read again:
// each read of a window sliding on, with samples written late, a metric that stops, a counter's gap of over an
// hour, a prune, a clear and a window moved back between them, gives what a first read of a copy of the file
// (nothing kept for it) gives.
TEST(Seri, AKeptHourBeforeGivesWhatAFirstReadGives) {
  test_yardim::GeciciDizin kok;
  auto db = telemetri_yardim::ac(kok / "t.db");
  using telemetri_yardim::yaz;
  // Every 10 s for three hours: a counter, a level, and a level that stops 2 h 2 min before the last sample.
  for (std::int64_t z = SIMDI - 3 * 3600; z <= SIMDI; z += 10) {
    // A rate that changes from one sample to the next, so a wrong predecessor shows in the bucket's average.
    const double t = static_cast<double>(z - SIMDI + 3 * 3600 + 10), exec = t * t / 1000;
    izleme::Metrikler m = {{"exec", exec}, {"sga", static_cast<double>(z % 7)}};
    if (z <= SIMDI - 7320) m.emplace_back("giden", 1);
    // A counter with a gap of more than an hour: its point before the gap falls off the hour before.
    if (z == SIMDI - 7290 || z >= SIMDI - 3500) m.emplace_back("commit", exec / 2);
    yaz(*db, {z, {ot(1, "ON CPU", "a")}, m});
  }
  auto sil = [&](const char* kosul) {
    for (const char* t : {"telemetri_metrik WHERE ornek_id IN (SELECT id FROM telemetri_ornek WHERE ",
                          "telemetri_oturum WHERE ornek_id IN (SELECT id FROM telemetri_ornek WHERE "})
      db->exec(std::string("DELETE FROM ") + t + kosul + ")");
    db->exec(std::string("DELETE FROM telemetri_ornek WHERE ") + kosul);
  };
  struct Adim {
    std::int64_t simdi;
    std::function<void()> once;
  };
  int kopya = 0;
  const std::vector<Adim> adimlar = {
      {SIMDI - 300, {}},
      {SIMDI - 299, {}},
      {SIMDI - 200, {}},
      // A sample written now with a time inside the hour before, with a metric of its own.
      {SIMDI - 199, [&] { yaz(*db, {SIMDI - 5000, {}, {{"gec", 3}}}); }},
      // Written now with a time inside the window.
      {SIMDI - 150, [&] { yaz(*db, {SIMDI - 1003, {}, {{"sga", 100}}}); }},
      // The stopped metric's newest point falls off the hour before.
      {SIMDI - 79, {}},
      {SIMDI - 78, {}},
      // Moved back.
      {SIMDI - 150, {}},
      {SIMDI - 149, {}},
      // A prune of the oldest samples, up to inside the hour before, then up to its end.
      {SIMDI - 61, [&] { sil(fmt::format("zaman < {}", SIMDI - 6000).c_str()); }},
      {SIMDI - 60, [&] { sil(fmt::format("zaman < {}", SIMDI - 3665).c_str()); }},
      {SIMDI - 59, {}},
      // Cleared, then written again.
      {SIMDI - 50, [&] { sil("1"); }},
      {SIMDI - 49,
       [&] {
         for (std::int64_t z = SIMDI - 5400; z <= SIMDI; z += 30) yaz(*db, {z, {}, {{"exec", static_cast<double>(z % 1000)}}});
       }},
      {SIMDI - 48, {}},
      {SIMDI, {}},
  };
  for (const auto& a : adimlar) {
    if (a.once) a.once();
    const auto p = izleme::pencere(60, a.simdi);
    auto r = izleme::seri_hesapla(*db, "HR", p);
    ASSERT_TRUE(r) << r.error();
    const auto yol = kok / fmt::format("kopya{}.db", ++kopya);
    db->exec(fmt::format("VACUUM INTO '{}'", yol.string()));
    auto taze = telemetri_yardim::ac(yol);
    auto beklenen = izleme::seri_hesapla(*taze, "HR", p);
    ASSERT_TRUE(beklenen) << beklenen.error();
    EXPECT_EQ(duz(*r), duz(*beklenen)) << "now " << a.simdi - SIMDI;
  }
}

TEST(Top, GoldenTopListsWithSwappedBounds) {
  test_yardim::GeciciDizin kok;
  auto db = telemetri_yardim::ac(kok / "t.db");
  fikstur(*db);
  auto r = izleme::top_hesapla(*db, "HR", SIMDI, SIMDI - 24);
  ASSERT_TRUE(r) << r.error();
  json j = duz(*r);
  EXPECT_EQ(j["ornek"], 5);
  EXPECT_EQ(j["bas"], SIMDI - 24);
  EXPECT_EQ(j["son"], SIMDI);
  EXPECT_EQ(j["sqller"], json::parse(R"([
    {"sqlId": "a", "adet": 3, "oturum": 2, "kullanici": "HR", "cpu": 3, "io": 0},
    {"sqlId": "c", "adet": 2, "oturum": 2, "kullanici": "ZED", "cpu": 0, "io": 2},
    {"sqlId": "b", "adet": 1, "oturum": 1, "kullanici": "SCOTT", "cpu": 1, "io": 0}])"));
  EXPECT_EQ(sirali(j["oturumlar"])[0], json::parse(R"({"sid": 1, "kullanici": "HR", "program": "sqlplus",
    "modul": "mod", "adet": 2, "cpu": 2})"));
  EXPECT_EQ(sirali(j["oturumlar"])[4], json::parse(R"({"sid": 5, "kullanici": "HR", "program": "sqlplus",
    "modul": "mod", "adet": 1, "cpu": 0})"));  // a NULL class counts in neither
  auto ayni = izleme::top_hesapla(*db, "HR", SIMDI - 12, SIMDI - 12);
  ASSERT_TRUE(ayni);
  EXPECT_EQ((*ayni)["ornek"], 2);
  auto bos = izleme::top_hesapla(*db, "HR", SIMDI + 10, SIMDI + 20);
  ASSERT_TRUE(bos);
  EXPECT_EQ(duz(*bos), json::parse(R"({"ornek": 0, "bas": 1749997450, "son": 1749997460, "sqller": [], "oturumlar": []})"));
}

TEST(Okuma, AMissingFileGivesEachItsShortAnswerAndCreatesNothing) {
  Uyg o;
  auto oz = izleme::izleme_ozet(*o.u, "HR", std::nullopt);
  ASSERT_TRUE(oz);
  EXPECT_EQ(duz(*oz), json::parse(R"({"ornek": 0, "siniflar": [], "sqller": [], "seri": []})"));
  auto se = izleme::izleme_seri(*o.u, "HR", 5);
  ASSERT_TRUE(se);
  EXPECT_EQ(duz(*se), json::parse(R"({"zaman": [], "siniflar": {}, "aktif": [], "bloklu": [], "metrik": {}, "anlik": null})"));
  auto to = izleme::izleme_top(*o.u, "HR", 1, 2);
  ASSERT_TRUE(to);
  EXPECT_EQ(duz(*to), json::parse(R"({"sqller": [], "oturumlar": [], "ornek": 0})"));
  auto du = izleme::izleme_durum(*o.u, std::nullopt);
  ASSERT_TRUE(du);
  EXPECT_EQ(duz(*du), json::parse(R"({"aktifler": [], "kaydediyor": false,
    "depo": {"ornek": 0, "satir": 0, "ilk": null, "son": null}, "lisans": false, "butceMs": 100.0})"));
  auto te = izleme::izleme_temizle(*o.u, std::nullopt);
  ASSERT_TRUE(te);
  EXPECT_EQ(*te, 0);
  EXPECT_FALSE(std::filesystem::exists(o.dosya()));
}

TEST(Okuma, StatusListsRunningSamplersAndTheStoreClearKeepsOtherConnections) {
  Uyg o;
  {
    std::filesystem::create_directories(o.dosya().parent_path());
    auto db = telemetri_yardim::ac(o.dosya());
    fikstur(*db);
  }
  {
    std::lock_guard l(o.iz->kilit);
    o.iz->yuvalar["HR"] = izleme::Kayit{std::make_shared<izleme::DurBayragi>(), std::make_shared<izleme::Sayaclar>()};
    o.iz->yuvalar["SCOTT"] = std::nullopt;  // a start still at work
    o.iz->yuvalar["HR"]->sayac->backoff = true;
  }
  o.iz->paketler_lisansli = true;
  auto hepsi = izleme::izleme_durum(*o.u, std::nullopt);
  ASSERT_TRUE(hepsi);
  json h = duz(*hepsi);
  ASSERT_EQ(h["aktifler"].size(), 1u);
  EXPECT_EQ(h["aktifler"][0]["baglanti"], "HR");
  EXPECT_EQ(h["aktifler"][0]["backoff"], true);
  EXPECT_EQ(h["kaydediyor"], true);
  EXPECT_EQ(h["lisans"], true);
  EXPECT_EQ(h["depo"]["ornek"], 7);
  EXPECT_EQ(h["depo"]["satir"], 9);
  EXPECT_EQ(h["depo"]["ilk"], SIMDI - 90000);
  EXPECT_EQ(h["depo"]["son"], SIMDI - 4);
  EXPECT_EQ(h["depo"]["boyutBayt"], std::filesystem::file_size(o.dosya()));

  auto scott = izleme::izleme_durum(*o.u, "SCOTT");
  ASSERT_TRUE(scott);
  json s = duz(*scott);
  EXPECT_TRUE(s["aktifler"].empty());
  EXPECT_EQ(s["kaydediyor"], false);
  EXPECT_EQ(s["depo"]["ornek"], 1);
  EXPECT_EQ(s["depo"]["satir"], 1);
  auto yok = izleme::izleme_durum(*o.u, "YOK");
  ASSERT_TRUE(yok);
  EXPECT_EQ(duz(*yok)["depo"], json::parse(R"({"ornek": 0, "satir": 0, "ilk": null, "son": null, "boyutBayt": )" +
                                           std::to_string(std::filesystem::file_size(o.dosya())) + "}"));

  auto t = izleme::izleme_temizle(*o.u, "HR");
  ASSERT_TRUE(t) << t.error();
  EXPECT_EQ(*t, 6);
  {
    SQLite::Database db(o.dosya().string(), SQLite::OPEN_READONLY, 5000);
    EXPECT_EQ(db.execAndGet("SELECT count(*) FROM telemetri_ornek WHERE baglanti = 'SCOTT'").getInt(), 1);
    EXPECT_EQ(db.execAndGet("SELECT count(*) FROM telemetri_oturum").getInt(), 1);
    EXPECT_EQ(db.execAndGet("SELECT count(*) FROM telemetri_ornek WHERE baglanti = 'HR'").getInt(), 0);
    EXPECT_EQ(db.execAndGet("SELECT count(*) FROM telemetri_metrik").getInt(), 0);
  }
  auto hepsini = izleme::izleme_temizle(*o.u, std::nullopt);
  ASSERT_TRUE(hepsini);
  EXPECT_EQ(*hepsini, 1);
}

// The status keeps its counts between calls: they must follow what is written, pruned and cleared since.
TEST(Okuma, StatusCountsFollowNewSamplesAPruneOfTheOldestAndAClear) {
  using telemetri_yardim::yaz;
  Uyg o;
  std::filesystem::create_directories(o.dosya().parent_path());
  auto db = telemetri_yardim::ac(o.dosya());
  fikstur(*db);
  auto depo = [&] {
    auto d = izleme::izleme_durum(*o.u, "HR");
    EXPECT_TRUE(d);
    return duz(*d)["depo"];
  };
  EXPECT_EQ(depo()["ornek"], 6);
  EXPECT_EQ(depo()["satir"], 8);

  yaz(*db, {SIMDI - 2, {ot(1, "ON CPU", "a"), ot(2, "ON CPU", "b")}, {}, 1});
  yaz(*db, {SIMDI - 2, {ot(3, "ON CPU", "c")}, {}, 1, "SCOTT"});
  auto d = depo();
  EXPECT_EQ(d["ornek"], 7);
  EXPECT_EQ(d["satir"], 10);
  EXPECT_EQ(d["son"], SIMDI - 2);

  // A prune takes the connection's oldest sample.
  const auto eski = db->execAndGet("SELECT id FROM telemetri_ornek WHERE baglanti = 'HR' ORDER BY zaman LIMIT 1").getInt64();
  db->exec("DELETE FROM telemetri_oturum WHERE ornek_id = " + std::to_string(eski));
  db->exec("DELETE FROM telemetri_metrik WHERE ornek_id = " + std::to_string(eski));
  db->exec("DELETE FROM telemetri_ornek WHERE id = " + std::to_string(eski));
  d = depo();
  EXPECT_EQ(d["ornek"], 6);
  EXPECT_EQ(d["satir"], 9);
  EXPECT_EQ(d["ilk"], SIMDI - 24);

  ASSERT_TRUE(izleme::izleme_temizle(*o.u, "HR"));
  EXPECT_EQ(depo()["ornek"], 0);
  yaz(*db, {SIMDI - 1, {ot(4, "ON CPU", "d")}, {}, 1});
  d = depo();
  EXPECT_EQ(d["ornek"], 1);
  EXPECT_EQ(d["satir"], 1);
}

TEST(Okuma, ADamagedFileGivesSQLitesTextFromTheReadsDefaultFiguresFromTheStatusAndStaysAsItIs) {
  Uyg o;
  std::filesystem::create_directories(o.dosya().parent_path());
  const std::string cop(8192, 'x');
  test_yardim::yaz(o.dosya(), cop);
  for (auto r : {izleme::izleme_ozet(*o.u, "HR", 60), izleme::izleme_seri(*o.u, "HR", 60), izleme::izleme_top(*o.u, "HR", 1, 2)}) {
    ASSERT_FALSE(r);
    EXPECT_NE(r.error().find("file is not a database"), std::string::npos) << r.error();
  }
  EXPECT_FALSE(izleme::izleme_temizle(*o.u, std::nullopt));
  auto d = izleme::izleme_durum(*o.u, std::nullopt);
  ASSERT_TRUE(d);
  EXPECT_EQ(duz(*d)["depo"], json::parse(R"({"ornek": 0, "satir": 0, "ilk": null, "son": null})"));
  EXPECT_EQ(test_yardim::oku(o.dosya()), cop);
}

TEST(Okuma, TheGeneratedFixtureReadsBack) {
  test_yardim::GeciciDizin kok;
  auto db = telemetri_yardim::ac(kok / "t.db");
  telemetri_yardim::doldur(*db, "HR", SIMDI, 3600, 1, 3);
  auto s = izleme::seri_hesapla(*db, "HR", izleme::pencere(60, SIMDI));
  ASSERT_TRUE(s) << s.error();
  EXPECT_EQ((*s)["zaman"].size(), 301u);  // the window's first second starts a bucket of its own
  EXPECT_DOUBLE_EQ((*s)["metrik"]["exec"][1].get<double>(), 1.0);  // a counter rising by 1 a second
  auto oz = izleme::ozet_hesapla(*db, "HR", izleme::pencere(60, SIMDI));
  ASSERT_TRUE(oz);
  EXPECT_EQ((*oz)["ornek"], 3600);
  EXPECT_EQ((*oz)["canli"].size(), 3u);
}
