// The query history on real SQLite files in a temporary data folder: schema upgrade, the per-connection cap,
// search, failures and password masking, and the two commands through the router.
#include "worksheet/gecmis.h"

#include <chrono>
#include <fstream>
#include <future>

#include <SQLiteCpp/SQLiteCpp.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "yardim/bagli_yardim.h"
#include "komut/komut_yonlendirici.h"
#include "yardim/taze_surec.h"

namespace fs = std::filesystem;
using nlohmann::json;
using namespace test_yardim;

namespace {

class Gecmis : public ::testing::Test {
 protected:
  void SetUp() override {
    veri_kokunu_ayarla(kok.yol());
    u = uygulama();
  }
  fs::path dosya() const { return kok.yol() / KIMLIK / "gecmis.db"; }
  std::int64_t sayi(const std::string& baglanti) {
    SQLite::Database db(dosya().string());
    SQLite::Statement s(db, "SELECT COUNT(*) FROM gecmis WHERE baglanti = ?");
    s.bind(1, baglanti);
    s.executeStep();
    return s.getColumn(0).getInt64();
  }
  std::vector<gecmis::GecmisSatiri> liste(const std::string& baglanti, std::optional<std::string> aranan = {}) {
    auto r = gecmis::gecmis_listesi(*u, baglanti,
                                    aranan ? std::optional<std::string_view>(*aranan) : std::nullopt);
    EXPECT_TRUE(r) << r.error();
    return r ? *r : std::vector<gecmis::GecmisSatiri>{};
  }
  void ekle(const std::string& baglanti, const std::string& sql) {
    gecmis::ekle_durumlu(*u, baglanti, sql, "basarili", std::nullopt, 1.5);
  }

  GeciciDizin kok;
  std::unique_ptr<kabuk::Uygulama> u;
};

std::vector<std::string> kolonlar(const fs::path& dosya) {
  SQLite::Database db(dosya.string());
  SQLite::Statement s(db, "SELECT name FROM pragma_table_info('gecmis') ORDER BY cid");
  std::vector<std::string> v;
  while (s.executeStep()) v.push_back(s.getColumn(0).getString());
  return v;
}

}  // namespace

TEST_F(Gecmis, IlkAcilisDosyayiVeTabloyuKurar) {
  EXPECT_FALSE(fs::exists(dosya()));
  auto db = gecmis::ac(*u);
  ASSERT_TRUE(db) << db.error();
  db->reset();
  EXPECT_THAT(kolonlar(dosya()), ::testing::ElementsAre("id", "baglanti", "sql_metin", "sure_ms", "zaman", "durum", "hata"));

  ekle("A", "select 1 from dual");
  auto l = liste("A");
  ASSERT_EQ(l.size(), 1u);
  EXPECT_EQ(l[0].sql_metin, "select 1 from dual");
  EXPECT_DOUBLE_EQ(l[0].sure_ms, 1.5);
  EXPECT_EQ(l[0].durum, "basarili");
  EXPECT_EQ(l[0].hata, std::nullopt);
  EXPECT_THAT(l[0].zaman, ::testing::MatchesRegex("[0-9]{4}-[0-9]{2}-[0-9]{2} [0-9]{2}:[0-9]{2}:[0-9]{2}"));
  EXPECT_EQ(gecmis::satir_json(l[0]).dump(),
            R"({"id":)" + std::to_string(l[0].id) + R"(,"sql_metin":"select 1 from dual","sure_ms":1.5,"zaman":")" +
                l[0].zaman + R"(","durum":"basarili","hata":null})");
}

TEST_F(Gecmis, EskiDosyaEksikKolonlariKazanir) {
  fs::create_directories(dosya().parent_path());
  {
    // The first version's file: no durum, no hata.
    SQLite::Database db(dosya().string(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
    db.exec(
        "CREATE TABLE gecmis (id INTEGER PRIMARY KEY AUTOINCREMENT, baglanti TEXT NOT NULL, sql_metin TEXT NOT NULL,"
        " sure_ms REAL NOT NULL, zaman TEXT NOT NULL DEFAULT (datetime('now', 'localtime')))");
    db.exec("INSERT INTO gecmis (baglanti, sql_metin, sure_ms, zaman) VALUES ('A', 'select eski from t', 7, '2020-01-02 03:04:05')");
  }
  ASSERT_TRUE(gecmis::ac(*u));
  EXPECT_THAT(kolonlar(dosya()), ::testing::ElementsAre("id", "baglanti", "sql_metin", "sure_ms", "zaman", "durum", "hata"));
  auto l = liste("A");
  ASSERT_EQ(l.size(), 1u);
  EXPECT_EQ(l[0].sql_metin, "select eski from t");
  EXPECT_EQ(l[0].zaman, "2020-01-02 03:04:05");
  EXPECT_EQ(l[0].durum, "basarili");
  EXPECT_EQ(l[0].hata, std::nullopt);

  // Opening again changes nothing.
  auto sema = [&] {
    SQLite::Database db(dosya().string());
    return db.execAndGet("SELECT sql FROM sqlite_master WHERE name = 'gecmis'").getString();
  };
  std::string once = sema();
  ASSERT_TRUE(gecmis::ac(*u));
  EXPECT_EQ(sema(), once);
  EXPECT_EQ(liste("A").size(), 1u);
}

TEST_F(Gecmis, BaglantiBasinaBinSatirKalir) {
  for (int i = 0; i < 3; ++i) ekle("B", "select b" + std::to_string(i) + " from dual");
  for (int i = 1; i <= 1001; ++i) ekle("A", "select " + std::to_string(i) + " from dual");
  EXPECT_EQ(sayi("A"), 1000);
  EXPECT_EQ(sayi("B"), 3);

  auto l = liste("A");
  ASSERT_EQ(l.size(), 200u);  // a listing without a search text: the 200 newest
  EXPECT_EQ(l.front().sql_metin, "select 1001 from dual");
  EXPECT_EQ(l.back().sql_metin, "select 802 from dual");
  for (std::size_t i = 1; i < l.size(); ++i) EXPECT_GT(l[i - 1].id, l[i].id);
  EXPECT_TRUE(liste("A", "select 1 from").empty());  // the oldest one is gone
  EXPECT_EQ(liste("A", "select 2 from").size(), 1u);
  EXPECT_EQ(liste("A", "").size(), 200u);
}

TEST_F(Gecmis, AramaJokerleriHarfiyenVeBuyukKucukHarfsiz) {
  ekle("A", "select * from t where ad like 'a%b'");
  ekle("A", "select * from t where ad like 'axb'");
  ekle("A", "select * from user_tables");
  ekle("A", "select * from userxtables");
  ekle("A", "select 'c:\\dir' from dual");
  ekle("B", "select * from user_tables");

  auto metinler = [&](const std::string& aranan) {
    std::vector<std::string> v;
    for (const auto& s : liste("A", aranan)) v.push_back(s.sql_metin);
    return v;
  };
  EXPECT_THAT(metinler("a%b"), ::testing::ElementsAre("select * from t where ad like 'a%b'"));
  EXPECT_THAT(metinler("user_"), ::testing::ElementsAre("select * from user_tables"));
  EXPECT_EQ(metinler("USER_TABLES"), metinler("user_tables"));
  EXPECT_EQ(metinler("SELECT").size(), 5u);
  EXPECT_THAT(metinler("c:\\d"), ::testing::ElementsAre("select 'c:\\dir' from dual"));
  EXPECT_TRUE(metinler("yok").empty());
}

TEST_F(Gecmis, HataSatirlari) {
  gecmis::hata_ekle(*u, "A", "select * from uzun", "ORA-01013: user requested cancel of current operation", 0);
  gecmis::hata_ekle(*u, "A", "select * from t", "ORA-00942: table or view does not exist\x1f" "14", 0);
  gecmis::hata_ekle(*u, "A", "begin p; end;", "ORA-06550: line 1, column 7:\r\nPLS-00201: ORA-01013 later\n", 0);
  gecmis::hata_ekle(*u, "A", "select 1", "", 0);
  gecmis::hata_ekle(*u, "A", "create user x identified by sifre1",
                    "ORA-01920: user name 'X' conflicts, identified by sifre1", 0);
  std::string uzun;
  for (int i = 0; i < 600; ++i) uzun += "ş";
  gecmis::hata_ekle(*u, "A", "select 2", uzun + "\nikinci", 0);

  auto l = liste("A");
  ASSERT_EQ(l.size(), 6u);
  std::vector<std::pair<std::string, std::optional<std::string>>> gorulen;
  for (auto it = l.rbegin(); it != l.rend(); ++it) gorulen.emplace_back(it->durum, it->hata);
  std::string kesik;
  for (int i = 0; i < 500; ++i) kesik += "ş";
  using P = std::pair<std::string, std::optional<std::string>>;
  EXPECT_THAT(gorulen, ::testing::ElementsAre(
                           P{"iptal", "ORA-01013: user requested cancel of current operation"},
                           P{"hata", "ORA-00942: table or view does not exist\x1f" "14"},
                           P{"iptal", "ORA-06550: line 1, column 7:"},  // the cancel code anywhere counts
                           P{"hata", ""},
                           P{"hata", "ORA-01920: user name 'X' conflicts, identified by '***'"},
                           P{"hata", kesik}));
  EXPECT_EQ(l[1].sql_metin, "create user x identified by '***'");
  EXPECT_DOUBLE_EQ(l[1].sure_ms, 0);
}

TEST_F(Gecmis, VeriKlasoruYoksa) {
  veri_kokunu_kaldir();
  auto yeni = uygulama();
  gecmis::ekle_durumlu(*yeni, "A", "select 1", "basarili", std::nullopt, 1);  // silently nothing
  auto l = gecmis::gecmis_listesi(*yeni, "A", std::nullopt);
  ASSERT_FALSE(l);
  EXPECT_FALSE(l.error().empty());
  EXPECT_FALSE(gecmis::gecmis_temizle(*yeni, "A"));
}

TEST_F(Gecmis, KlasorYerineDosyaVarsa) {
  fs::create_directories(kok.yol());
  yaz(kok.yol() / KIMLIK, "a file where the folder should be");
  auto l = gecmis::gecmis_listesi(*u, "A", std::nullopt);
  ASSERT_FALSE(l);
  EXPECT_FALSE(l.error().empty());
  gecmis::ekle_durumlu(*u, "A", "select 1", "basarili", std::nullopt, 1);
  EXPECT_EQ(oku(kok.yol() / KIMLIK), "a file where the folder should be");
}

TEST_F(Gecmis, BozukDosyaHataMetniVerir) {
  yaz(dosya(), std::string(4096, 'x'));
  auto l = gecmis::gecmis_listesi(*u, "A", std::nullopt);
  ASSERT_FALSE(l);
  EXPECT_THAT(l.error(), ::testing::HasSubstr("not a database"));
  gecmis::ekle_durumlu(*u, "A", "select 1", "basarili", std::nullopt, 1);  // swallowed
}

TEST_F(Gecmis, OkunamayanSatirAtlanir) {
  ekle("A", "select 1");
  {
    SQLite::Database db(dosya().string(), SQLite::OPEN_READWRITE);
    db.exec("INSERT INTO gecmis (baglanti, sql_metin, sure_ms, durum) VALUES ('A', 'select 2', 'not a number', 'basarili')");
  }
  ekle("A", "select 3");
  auto l = liste("A");
  ASSERT_EQ(l.size(), 2u);
  EXPECT_EQ(l[0].sql_metin, "select 3");
  EXPECT_EQ(l[1].sql_metin, "select 1");
}

TEST_F(Gecmis, TemizleYalnizBirBaglantiyi) {
  ekle("A", "select 1");
  ekle("A", "select 2");
  ekle("B", "select 3");
  ASSERT_TRUE(gecmis::gecmis_temizle(*u, "A"));
  EXPECT_TRUE(liste("A").empty());
  EXPECT_EQ(liste("B").size(), 1u);
}

TEST(GecmisMaske, Durumlar) {
  struct Durum {
    const char* girdi;
    const char* beklenen;
  };
  const Durum durumlar[] = {
      {"CREATE USER bob IDENTIFIED BY s3cret QUOTA 10M ON users",
       "CREATE USER bob IDENTIFIED BY '***' QUOTA 10M ON users"},
      {"create user x identified by \"Pa ss\" default tablespace u", "create user x identified by '***' default tablespace u"},
      {"alter user x identified by 'p,w;)'", "alter user x identified by '***'"},
      {"create user a identified by p1;\ncreate user b Identified By p2;",
       "create user a identified by '***';\ncreate user b Identified By '***';"},
      {"alter user x identified by", "alter user x identified by"},
      {"alter user x identified by ", "alter user x identified by "},
      {"alter user x identified by;", "alter user x identified by;"},
      {"grant r to x identified by, y", "grant r to x identified by, y"},
      {"f(identified by)", "f(identified by)"},
      {"x identified by)y identified by z", "x identified by)y identified by '***'"},
      // Line breaks and runs of blanks between the words, and doubled quotes inside a quoted password.
      {"CREATE USER x IDENTIFIED\n BY secret", "CREATE USER x IDENTIFIED\n BY '***'"},
      {"create user x identified  \t by secret;", "create user x identified  \t by '***';"},
      {"create user x identified by \"pa\"\" ss\" quota 1m on u", "create user x identified by '***' quota 1m on u"},
      {"create user x identified by 'it''s me' quota 1m on u", "create user x identified by '***' quota 1m on u"},
      {"create user x identified by \"unclosed quota", "create user x identified by '***'"},
      {"create user x identified by\xc2\xa0pw;", "create user x identified by\xc2\xa0'***';"},
      // The old password after REPLACE and a VALUES hash go too.
      {"alter user x identified by yeni1 replace eski1", "alter user x identified by '***' replace '***'"},
      {"alter user x identified by values 'S:ABCDEF;T:0123'", "alter user x identified by values '***'"},
      // The timing log's rules for the rest of the text.
      {"connect scott/tiger@orcl", "connect scott/***@orcl"},
      {"{\"sifre\": \"gizli\"} identified by p", "{\"sifre\": \"***\"} identified by '***'"},
      {"select * from t where ad = 'identified'", "select * from t where ad = 'identified'"},
      {"", ""},
  };
  for (const auto& d : durumlar) EXPECT_EQ(gecmis::sifreyi_maskele(d.girdi), d.beklenen) << d.girdi;
}

// ---- the commands through the router ---------------------------------------------------------------------------

TEST_F(Gecmis, Komutlar) {
  oturum_yardim::Yonlendirici yon;
  auto gonder = [&](const char* ad, const json& arg) { return yon.gonder(ad, arg); };
  auto& uy = yon.u;

  gecmis::ekle_durumlu(*uy, "A", "select 1", "basarili", std::nullopt, 2);
  gecmis::hata_ekle(*uy, "A", "select 2", "ORA-00904: bad", 0);
  auto y1 = gonder("gecmis_listesi", {{"baglanti", "A"}, {"aranan", nullptr}});
  ASSERT_TRUE(y1.basarili) << y1.metin;
  json l = json::parse(y1.metin);
  ASSERT_EQ(l.size(), 2u);
  EXPECT_EQ(l[0]["sql_metin"], "select 2");
  EXPECT_EQ(l[0]["durum"], "hata");
  EXPECT_EQ(l[0]["hata"], "ORA-00904: bad");
  EXPECT_EQ(l[1]["hata"], nullptr);
  EXPECT_EQ(l[1]["sure_ms"], 2.0);

  auto y2 = gonder("gecmis_listesi", {{"baglanti", "A"}, {"aranan", "2"}});
  ASSERT_TRUE(y2.basarili) << y2.metin;
  EXPECT_EQ(json::parse(y2.metin).size(), 1u);

  auto y3 = gonder("gecmis_temizle", {{"baglanti", "A"}});
  ASSERT_TRUE(y3.basarili) << y3.metin;
  EXPECT_EQ(y3.metin, "null");
  auto y4 = gonder("gecmis_listesi", {{"baglanti", "A"}});
  ASSERT_TRUE(y4.basarili) << y4.metin;
  EXPECT_EQ(y4.metin, "[]");
}

// The case table the statement preview of the front end is held to as well.
TEST(GecmisMaske, OrtakDurumTablosu) {
  std::ifstream f(std::string(TALBR_KAYNAK_DIZINI) + "/tests/veri/sifre_maskesi_durumlari.json");
  const json tablo = json::parse(f);
  ASSERT_GT(tablo.at("durumlar").size(), 20u);
  for (const json& d : tablo.at("durumlar")) {
    SCOPED_TRACE(d.at("ad").get<std::string>());
    EXPECT_EQ(gecmis::sifreyi_maskele(d.at("girdi").get<std::string>()), d.at("beklenen").get<std::string>());
  }
}
