// Object source fetch (index first, then the dictionary, written back) and go-to-definition, against the fake
// sidecar's call log and real index files.
#include "kaynak/kaynak.h"

#include <gmock/gmock.h>

#include "ortak/dil.h"
#include "yardim/indeks_yardim.h"

using namespace indeks_test;
using ::testing::HasSubstr;

namespace {

// Opens and registers the index of a connection, as a finished synchronisation leaves it.
std::shared_ptr<SQLite::Database> indeks_kur(Ortam& o, const std::string& anahtar) {
  auto db = indeks::ac(o.dosya(anahtar));
  EXPECT_TRUE(db.has_value()) << db.error();
  auto& ix = o.u->durum<Indeks>();
  // The lock covers just the registration; opening the file beforehand needs no access to the
  // shared map.
  std::lock_guard l(ix.kilit);
  ix.acik[anahtar] = *db;
  return *db;
}

// Counts the sources that the full-text index finds for a word. The count query yields one row
// even without a match, so the step's result needs no check. The word is bound as a value but is
// still read as a search expression.
std::int64_t fts_say(SQLite::Database& db, const std::string& kelime) {
  SQLite::Statement s(db, "SELECT count(*) FROM kaynak_fts WHERE kaynak_fts MATCH ?1");
  s.bind(1, kelime);
  s.executeStep();
  return s.getColumn(0).getInt64();
}

// One row per source line, in the order given. Line breaks belong to the text and have to be
// supplied by the caller.
json satirlar(const std::vector<std::string>& metinler) {
  json a = json::array();
  for (const auto& m : metinler) a.push_back({{"TEXT", m}});
  return a;
}

}  // namespace

// The cached text and the dictionary text differ in one word, eskikelime against yenikelime, so
// each check can tell where a text came from and which version the search index holds.
TEST(KaynakGetir, CacheTazeVeAramaTutarli) {
  dil::TURKCE = false;
  Ortam o;
  SahteSidecar s(json{{"kurallar",
                       {{{"metod", "sorgula"},
                         {"eslesme", {{"sql", "all_source"}}},
                         {"sonuc", {{"satirlar", satirlar({"package body emp_pkg is\n", "  yenikelime;\n", "end;\n"})}}}}}}});
  auto db = indeks_kur(o, "HR");
  auto id = objeler_yaz(*db, {{"SCOTT", "EMP_PKG", "PACKAGE BODY"}, {"SCOTT", "EMP_IDX", "INDEX"}});
  kaynak_yaz(*db, id[0], "CREATE OR REPLACE package body emp_pkg is eskikelime end;");

  // The blanks select the trimmed index but stay in the session name.
  auto c = kaynak::kaynak_getir(*o.u, " HR ", "SCOTT", "PACKAGE BODY", "EMP_PKG");
  ASSERT_TRUE(c) << c.error();
  EXPECT_EQ(c->nereden, "cache");
  EXPECT_THAT(c->icerik, HasSubstr("eskikelime"));
  EXPECT_TRUE(s.cagrilar().empty());

  // Asks the dictionary although a cached text exists, then writes the answer back; the ordinary
  // fetch further down depends on that write.
  auto t = kaynak::kaynak_getir_taze(*o.u, " HR ", "SCOTT", "PACKAGE BODY", "EMP_PKG");
  ASSERT_TRUE(t) << t.error();
  EXPECT_EQ(t->nereden, "db");
  // The rows are joined as they are, since each already ends in a line break, and CREATE OR
  // REPLACE is put in front because the dictionary text starts at the object type.
  EXPECT_EQ(t->icerik, "CREATE OR REPLACE package body emp_pkg is\n  yenikelime;\nend;\n");
  auto p = s.cagrilar();
  ASSERT_EQ(p.size(), 1u);
  EXPECT_EQ(p[0]["ad"], " HR ");
  EXPECT_EQ(p[0]["degiskenler"], (json{{"o", "SCOTT"}, {"n", "EMP_PKG"}, {"t", "PACKAGE BODY"}}));
  // One line more than a unit may have, so that a longer one is noticed instead of cut.
  EXPECT_EQ(p[0]["maxSatir"], 200001);
  EXPECT_EQ(p[0]["tampon"], 5000);

  auto c2 = kaynak::kaynak_getir(*o.u, "HR", "SCOTT", "PACKAGE BODY", "EMP_PKG");
  ASSERT_TRUE(c2);
  EXPECT_EQ(c2->nereden, "cache");
  EXPECT_EQ(c2->icerik, t->icerik);
  EXPECT_EQ(s.cagrilar().size(), 1u);
  // The old word must be gone and the new one found once. Replacing the text without removing its
  // search entry would leave hits for words the source no longer has.
  EXPECT_EQ(fts_say(*db, "eskikelime"), 0);
  EXPECT_EQ(fts_say(*db, "yenikelime"), 1);
  fts_tutarli(*db, "kaynak_fts");
  // Two cache answers so far, the first fetch and the one after the refresh; the command below
  // comes after this count.
  EXPECT_EQ(o.log_satirlari("kaynak_cache").size(), 2u);
  ASSERT_EQ(o.log_satirlari("kaynak_db").size(), 1u);
  EXPECT_THAT(o.log_satirlari("kaynak_db")[0], HasSubstr("SCOTT.EMP_PKG PACKAGE BODY"));

  // The command gives the three members.
  auto y = o.komut("kaynak_getir", {{"baglanti", "HR"}, {"owner", "SCOTT"}, {"tip", "PACKAGE BODY"}, {"obje", "EMP_PKG"}});
  ASSERT_TRUE(y.basarili) << y.metin;
  json j = json::parse(y.metin);
  EXPECT_EQ(j["nereden"], "cache");
  EXPECT_TRUE(j["sure_ms"].is_number_unsigned());
}

TEST(KaynakGetir, BaglantisizVeYazilmayanTipler) {
  // Selects the English messages that this test compares word for word. The switch is global and
  // outlives the test, so each test that depends on the language sets it itself.
  dil::TURKCE = false;
  Ortam o;
  SahteSidecar s(json{{"kurallar",
                       {{{"metod", "sorgula"},
                         {"eslesme", {{"sql", "get_ddl"}}},
                         {"sonuc", {{"satirlar", {{{"DDL", "\n  CREATE INDEX x ON t(a)  \n"}}}}}}}}}});
  auto db = indeks_kur(o, "");
  auto id = objeler_yaz(*db, {{"HR", "P", "PROCEDURE"}, {"HR", "X", "INDEX"}});
  kaynak_yaz(*db, id[0], "CREATE OR REPLACE procedure p is begin null; end;");

  // No name: the empty key's index still answers; a miss cannot reach the database.
  auto c = kaynak::kaynak_getir(*o.u, std::nullopt, "HR", "PROCEDURE", "P");
  ASSERT_TRUE(c) << c.error();
  EXPECT_EQ(c->nereden, "cache");
  // P is cached as a procedure. Asking for a function of that name misses, which shows that the
  // type is part of the lookup, and without a connection the miss ends in an error.
  auto y = kaynak::kaynak_getir(*o.u, std::nullopt, "HR", "FUNCTION", "P");
  ASSERT_FALSE(y);
  EXPECT_EQ(y.error(), "no connection — the source could only be read from cache");

  // Index DDL is never cached, so every open reaches the database.
  for (int i = 0; i < 2; ++i) {
    auto x = kaynak::kaynak_getir(*o.u, "", "HR", "INDEX", "X");
    ASSERT_TRUE(x) << x.error();
    EXPECT_EQ(x->nereden, "db");
    // The reply's own leading line break and indent stay, which explains the blank line after the
    // heading, while the trailing blanks and line break are cut.
    EXPECT_EQ(x->icerik, "-- INDEX DDL (DBMS_METADATA · read-only)\n\n  CREATE INDEX x ON t(a)");
  }
  EXPECT_EQ(s.cagrilar().size(), 2u);
  // The one row is the procedure written at the start; the two index fetches added nothing.
  EXPECT_EQ(say(*db, "SELECT count(*) FROM kaynaklar"), 1);
}

TEST(KaynakGetir, GeriYazmaYaridaKalirsaGeriAlinir) {
  Ortam o;
  auto db = indeks_kur(o, "HR");
  auto id = objeler_yaz(*db, {{"HR", "P", "PROCEDURE"}});
  kaynak_yaz(*db, id[0], "eskimetin");
  // The content insert fails after the old search entry has already been removed.
  db->exec("CREATE TRIGGER patla BEFORE INSERT ON kaynaklar WHEN NEW.icerik LIKE '%patla%' "
           "BEGIN SELECT RAISE(ABORT, 'yazilamadi'); END");
  // The qualified name is the function under test, unlike the unqualified helper that prepared the
  // row. The word patla in the new text is what sets off the trigger.
  auto r = kaynak::kaynak_yaz(*db, id[0], "yeni patla");
  ASSERT_FALSE(r);
  EXPECT_THAT(r.error(), HasSubstr("yazilamadi"));
  // Text and search entry have to be undone together. If the removal of the old entry stayed in
  // force, the object would still open but no search would find it.
  EXPECT_EQ(db->execAndGet("SELECT icerik FROM kaynaklar").getString(), "eskimetin");
  EXPECT_EQ(fts_say(*db, "eskimetin"), 1);
  fts_tutarli(*db, "kaynak_fts");
}

TEST(KaynakGetir, SozluktenMetinler) {
  dil::TURKCE = false;
  struct Durum {
    std::string tip;
    json satirlar;
    std::string beklenen;  // text, or "!" + error
  };
  // Missing, null and non-text values print as a question mark, so a numeric USERNAME of 5 gives
  // CONNECT TO ?, and the number 0 for CACHE_SIZE gives CACHE ?. In the TYPE case the row with
  // null text is skipped and the lines around it are joined. A DDL made up of blanks counts as no
  // source at all.
  const std::vector<Durum> durumlar = {
      {"VIEW", {{{"TEXT", "select 1 from dual"}}}, "CREATE OR REPLACE VIEW HR.V AS\nselect 1 from dual"},
      {"VIEW", json::array(), "!no source found for HR.V (VIEW) — it may be wrapped"},
      {"MATERIALIZED VIEW",
       {{{"QUERY", "select 1 from t"}, {"REFRESH_MODE", "DEMAND"}, {"REFRESH_METHOD", "FORCE"},
         {"BUILD_MODE", "IMMEDIATE"}, {"LAST_REFRESH_TYPE", "COMPLETE"}, {"LAST_REFRESH_DATE", nullptr},
         {"STALENESS", "FRESH"}}},
       "-- MATERIALIZED VIEW definition (all_mviews · last refresh: COMPLETE ? · staleness: FRESH)\n"
       "CREATE MATERIALIZED VIEW HR.V\n   BUILD IMMEDIATE\n   REFRESH FORCE ON DEMAND\nAS\nselect 1 from t"},
      {"MATERIALIZED VIEW", json::array(), "!materialized view HR.V not found"},
      {"DATABASE LINK",
       {{{"OWNER", "PUBLIC"}, {"DB_LINK", "UZAK"}, {"USERNAME", "SCOTT"}, {"HOST", "uzak:1521/x"}, {"CREATED", "2024"}}},
       "-- DATABASE LINK definition (all_db_links · created: 2024)\nCREATE PUBLIC DATABASE LINK UZAK\n"
       "   CONNECT TO SCOTT IDENTIFIED BY \"<hidden>\"\n   USING 'uzak:1521/x';"},
      {"DATABASE LINK",
       {{{"OWNER", "HR"}, {"DB_LINK", "UZAK"}, {"USERNAME", 5}, {"HOST", "h"}, {"CREATED", "2024"}}},
       "-- DATABASE LINK definition (all_db_links · created: 2024)\nCREATE DATABASE LINK UZAK\n"
       "   CONNECT TO ? IDENTIFIED BY \"<hidden>\"\n   USING 'h';"},
      {"DATABASE LINK", json::array(), "!database link V not found"},
      {"SEQUENCE",
       {{{"LAST_NUMBER", "41"}, {"INCREMENT_BY", "1"}, {"MIN_VALUE", "1"}, {"MAX_VALUE", "999"}, {"CACHE_SIZE", "20"},
         {"CYCLE_FLAG", "Y"}, {"ORDER_FLAG", "N"}}},
       "-- SEQUENCE definition (live values from all_sequences · next value: 41)\nCREATE SEQUENCE HR.V\n"
       "   START WITH 41\n   INCREMENT BY 1\n   MINVALUE 1\n   MAXVALUE 999\n   CACHE 20\n   CYCLE;"},
      {"SEQUENCE", {{{"CACHE_SIZE", 0}, {"ORDER_FLAG", "Y"}}},
       "-- SEQUENCE definition (live values from all_sequences · next value: ?)\nCREATE SEQUENCE HR.V\n"
       "   START WITH ?\n   INCREMENT BY ?\n   MINVALUE ?\n   MAXVALUE ?\n   CACHE ?\n   NOCYCLE ORDER;"},
      {"SEQUENCE", json::array(), "!sequence HR.V not found"},
      {"SYNONYM", {{{"DDL", "   \n"}}}, "!no source found for HR.V (SYNONYM) — it may be wrapped"},
      {"TYPE", {{{"TEXT", "type v as object (a number);\n"}}, {{"TEXT", nullptr}}, {{"TEXT", "/"}}},
       "CREATE OR REPLACE type v as object (a number);\n/"},
      {"view", json::array(), "!no source found for HR.V (view) — it may be wrapped"},
  };
  for (const auto& d : durumlar) {
    auto r = kaynak::icerik_kur("HR", d.tip, "V", d.satirlar);
    // Puts text and error into one string, with an exclamation mark before errors, so that a
    // single comparison also catches a success where a failure was expected.
    const std::string alinan = r ? *r : "!" + r.error();
    EXPECT_EQ(alinan, d.beklenen) << d.tip << " " << d.satirlar.dump();
  }
  // A lower-case type is not a view: it is read from the PL/SQL source.
  EXPECT_THAT(kaynak::sorgu_parametreleri("HR", "HR", "view", "V")["sql"].get<std::string>(), HasSubstr("all_source"));
  // A view's text is a single row, so one row is asked for, against the 200001 of line-by-line
  // source.
  EXPECT_EQ(kaynak::sorgu_parametreleri("HR", "HR", "VIEW", "V")["maxSatir"], 1);

  // Past the line limit the fetch fails rather than hand out a cut text that a compile would shorten.
  json uzun = json::array();
  for (int i = 0; i < 200001; ++i) uzun.push_back({{"TEXT", "x\n"}});
  auto r = kaynak::icerik_kur("HR", "PACKAGE BODY", "BUYUK", uzun);
  ASSERT_FALSE(r);
  EXPECT_THAT(r.error(), HasSubstr("more than 200000 lines"));
  // Removing one of the 200001 rows leaves exactly 200000, the largest unit that is still
  // accepted.
  uzun.erase(uzun.begin());
  EXPECT_TRUE(kaynak::icerik_kur("HR", "PACKAGE BODY", "BUYUK", uzun).has_value());
}

TEST(KaynakGetir, CacheIfadesi) {
  // A whole number above 1 is printed in plain form, without sign, blanks or leading zeros, and
  // one of 1 or less becomes NOCACHE, since Oracle takes no cache size below 2. Text that is not a
  // whole number, or is too large for 64 bits like the row of twenty nines, is passed through
  // unchanged. The smallest 64-bit value still counts as a number.
  const std::pair<const char*, const char*> durumlar[] = {
      {"20", "CACHE 20"},   {"+20", "CACHE 20"}, {" 0020 ", "CACHE 20"}, {"1", "NOCACHE"},
      {"0", "NOCACHE"},     {"-5", "NOCACHE"},   {"?", "CACHE ?"},       {"", "CACHE "},
      {"-", "CACHE -"},     {"1e3", "CACHE 1e3"}, {"99999999999999999999", "CACHE 99999999999999999999"},
      {"-9223372036854775808", "NOCACHE"},
  };
  for (auto [girdi, beklenen] : durumlar) EXPECT_EQ(kaynak::cache_ifadesi(girdi), beklenen) << girdi;
}

TEST(TanimBul, SiralamaVeSynonym) {
  Ortam o;
  auto db = indeks_kur(o, "HR");
  // Without the synonym, six objects are named EMP. The limit of five therefore drops the last in
  // order, HR's trigger.
  objeler_yaz(*db, {{"HR", "EMP", "TABLE"},
                    {"HR", "EMP", "PACKAGE"},
                    {"SCOTT", "EMP", "PACKAGE"},
                    {"ZEDEZU", "EMP", "PACKAGE"},
                    {"HR", "EMP", "PACKAGE BODY"},
                    {"HR", "EMP", "TRIGGER"},
                    {"HR", "EMP", "SYNONYM"},
                    {"APP", "DBMS_OUTPUT", "PACKAGE"},
                    {"SYS", "DBMS_OUTPUT", "PACKAGE"},
                    {"SYS", "DBMS_OUTPUT", "PACKAGE BODY"}});
  // Each row gives owner, name, target owner and target name. CIKTI exists both as a public and as
  // HR's private synonym, EKSIK points to an owner without such an object, and HR's EMP shares its
  // name with real objects.
  db->exec("INSERT INTO synonyms (owner, name, hedef_owner, hedef_ad) VALUES "
           "('PUBLIC', 'DBMS_OUTPUT', 'APP', 'DBMS_OUTPUT'), ('PUBLIC', 'CIKTI', 'APP', 'DBMS_OUTPUT'),"
           "('HR', 'CIKTI', 'SYS', 'DBMS_OUTPUT'), ('PUBLIC', 'EKSIK', 'YOK', 'DBMS_OUTPUT'),"
           "('HR', 'EMP', 'X', 'DBMS_OUTPUT')");
  auto& ix = o.u->durum<Indeks>();
  // Reduces each candidate to owner and type, in the order returned, so the checks below cover
  // ranking and selection together.
  auto bul = [&](std::string_view k) {
    auto r = kaynak::tanim_bul(ix, "HR", k);
    EXPECT_TRUE(r) << r.error();
    std::vector<std::string> v;
    for (const auto& a : r.value_or(std::vector<kaynak::TanimAdayi>{})) v.push_back(a.owner + "/" + a.tip);
    return v;
  };
  using V = std::vector<std::string>;
  // Packages first, ZEDEZU's before the others', then by owner; at most five; the synonym of the same name is
  // neither a candidate nor followed.
  EXPECT_EQ(bul(" emp "), (V{"ZEDEZU/PACKAGE", "HR/PACKAGE", "SCOTT/PACKAGE", "HR/PACKAGE BODY", "HR/TABLE"}));
  // Quotes are removed and the word is upper-cased. A public synonym of this name points to APP,
  // but objects carry the name themselves, so it does not narrow the list and SYS stays in.
  EXPECT_EQ(bul("\"dbms_output\""), (V{"APP/PACKAGE", "SYS/PACKAGE", "SYS/PACKAGE BODY"}));
  // The private synonym wins, and only its target owner's objects are kept.
  EXPECT_EQ(bul("cikti"), (V{"SYS/PACKAGE", "SYS/PACKAGE BODY"}));
  // The target owner's object is missing: every candidate of the target name.
  EXPECT_EQ(bul("eksik"), (V{"APP/PACKAGE", "SYS/PACKAGE", "SYS/PACKAGE BODY"}));
  // An unknown word is a success with no candidates; a missing index, further down, is an error.
  EXPECT_EQ(bul("hicbiri"), V{});
  EXPECT_EQ(bul(" \"\" "), V{});

  auto yok = kaynak::tanim_bul(ix, "BASKA", "emp");
  ASSERT_FALSE(yok);
  EXPECT_EQ(yok.error(), "indeks yok");

  auto y = o.komut("tanim_bul", {{"baglanti", "HR"}, {"kelime", "emp"}});
  ASSERT_TRUE(y.basarili) << y.metin;
  json j = json::parse(y.metin);
  ASSERT_EQ(j.size(), 5u);
  // The command returns an array in the same ranking, so the first element is the best candidate.
  EXPECT_EQ(j[0], (json{{"owner", "ZEDEZU"}, {"tip", "PACKAGE"}, {"ad", "EMP"}}));
}
