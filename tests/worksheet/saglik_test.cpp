// The core's health check on the real SQLite file of the data folder.
#include "worksheet/saglik.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <future>
#include <set>

#include <nlohmann/json.hpp>

#include "ortak/dil.h"
#include "komut/komut_yonlendirici.h"
#include "yardim/taze_surec.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using namespace test_yardim;

class Saglik : public ::testing::Test {
 protected:
  void SetUp() override {
    dil::TURKCE = false;
    veri_kokunu_ayarla(kok.yol());
    u = uygulama();
  }
  void TearDown() override { dil::TURKCE = false; }
  fs::path veri() const { return kok.yol() / KIMLIK; }
  fs::path db() const { return veri() / "tallowbracken.db"; }

  GeciciDizin kok;
  std::unique_ptr<kabuk::Uygulama> u;
};

TEST_F(Saglik, CountsOneRowPerCheckOnAFreshFolder) {
  ASSERT_FALSE(fs::exists(veri()));
  EXPECT_EQ(saglik::db_ping(*u), "SQLite is healthy: 1 rows, " + db().string());
  EXPECT_EQ(saglik::db_ping(*u), "SQLite is healthy: 2 rows, " + db().string());
  dil::TURKCE = true;
  EXPECT_EQ(saglik::db_ping(*u), "SQLite sağlam: 3 kayıt, " + db().string());

  // The rows carry SQLite's UTC time stamp text.
  sqlite3* h = nullptr;
  ASSERT_EQ(sqlite3_open_v2(db().c_str(), &h, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
  sqlite3_stmt* s = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(h, "SELECT count(*) FROM ping WHERE ts GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9] "
                                  "[0-9][0-9]:[0-9][0-9]:[0-9][0-9]'", -1, &s, nullptr), SQLITE_OK);
  ASSERT_EQ(sqlite3_step(s), SQLITE_ROW);
  EXPECT_EQ(sqlite3_column_int64(s, 0), 3);
  sqlite3_finalize(s);
  sqlite3_close(h);

  // One timing line per successful check.
  std::string log = oku(veri() / "logs" / "olcum.log");
  for (const char* k : {"| db_ping | ", "kayit=1\n", "kayit=2\n", "kayit=3\n"}) EXPECT_NE(log.find(k), std::string::npos) << k;
}

TEST_F(Saglik, FailuresStopTheCheckWithTheirOwnText) {
  // A file where the data folder should be: the system's text, before any database.
  yaz(veri(), "x");
  auto r = saglik::db_ping(*u);
  ASSERT_FALSE(r);
  EXPECT_TRUE(r.error().find("(os error ") != std::string::npos) << r.error();
  fs::remove(veri());

  // Not a database: SQLite's text, and no timing line.
  yaz(db(), std::string(4096, 'z'));
  EXPECT_EQ(saglik::db_ping(*u), hata("file is not a database"));
  EXPECT_FALSE(fs::exists(veri() / "logs" / "olcum.log"));

  // No data folder can be resolved at all.
  fs::remove(db());
  veri_kokunu_kaldir();
  r = saglik::db_ping(*u);
  veri_kokunu_ayarla(kok.yol());
  ASSERT_FALSE(r);
  EXPECT_TRUE(r.error().starts_with("app_data directory not found: ")) << r.error();
}

TEST_F(Saglik, TheCommandAnswersTheTextAsAJsonString) {
  auto a = std::make_unique<kabuk::sahte::SahteArka>();
  auto* arka = a.get();
  kabuk::Kurucu k;
  k.komutlar(komut::yonlendirici(komut::program_govdeleri()));
  kabuk::Yapilandirma y;
  y.kimlik = KIMLIK;
  auto uy = k.insa(std::move(y), std::move(a), {});
  // Two at once: each opens its own connection and SQLite's locking serialises them.
  auto f1 = arka->komut_gonder("main", "db_ping", "{}");
  auto f2 = arka->komut_gonder("main", "db_ping", "{}");
  for (auto* f : {&f1, &f2}) {
    for (int i = 0; i < 2500 && f->wait_for(2ms) != std::future_status::ready; ++i) arka->pompala();
    ASSERT_EQ(f->wait_for(0ms), std::future_status::ready);
  }
  auto y1 = f1.get(), y2 = f2.get();
  ASSERT_TRUE(y1.basarili) << y1.metin;
  ASSERT_TRUE(y2.basarili) << y2.metin;
  auto metin = [](const std::string& m) { return nlohmann::json::parse(m).get<std::string>(); };
  std::set<std::string> cevaplar = {metin(y1.metin), metin(y2.metin)};
  EXPECT_EQ(cevaplar, (std::set<std::string>{"SQLite is healthy: 1 rows, " + db().string(),
                                              "SQLite is healthy: 2 rows, " + db().string()}));
}

}  // namespace
