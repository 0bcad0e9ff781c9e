// Compiles on the compile session: the settings statements, the owner-schema switch and restore, the busy
// refusal, single-object compile with its index write-back, batch compile and the invalid-object list, against
// the fake sidecar's call log and real index files.
#include "kaynak/derle_oturum.h"

#include <gmock/gmock.h>

#include <future>

#include "ortak/dil.h"
#include "ortak/sql_tirnak.h"
#include "yardim/indeks_yardim.h"
#include "yardim/surucu_hatalari.h"
#include "kaynak/kaynak.h"
#include "oracle/oturum_ayarlari.h"

using namespace indeks_test;
using ::testing::HasSubstr;
using V = std::vector<std::string>;

namespace {

// The compile session is already open and idle, unless `mesgul`.
json durum_kurali(bool mesgul = false) {
  // " HR ::derle" is listed as well because one test passes the connection name with blanks around
  // it, and the session name is built from it untrimmed. "kosan" names the sessions with a running
  // statement; putting HR::derle there is what makes the compile session busy.
  return {{"metod", "durum"},
          {"sonuc", {{"baglantilar", {"HR", "HR::derle", " HR ::derle"}}, {"kosan", mesgul ? json{"HR::derle"} : json::array()}}}};
}
// The pattern is a regular expression, so "^CREATE" matches only a statement that starts that way.
// The answer's keys join the rule at its top level, next to "metod" and "eslesme".
json sorgu(const std::string& desen, json cevap) {
  json k = {{"metod", "sorgula"}, {"eslesme", {{"sql", desen}}}};
  k.update(cevap);
  return k;
}
json satir_cevabi(json satirlar) { return {{"sonuc", {{"satirlar", std::move(satirlar)}}}}; }

// Opens a real index file and registers it under the given key in the program's shared state,
// where the code under test looks for it. The returned pointer is the same connection, so a test
// reads what the compile wrote without opening the file again.
std::shared_ptr<SQLite::Database> indeks_kur(Ortam& o, const std::string& anahtar) {
  auto db = indeks::ac(o.dosya(anahtar));
  EXPECT_TRUE(db.has_value()) << db.error();
  auto& ix = o.u->durum<Indeks>();
  // The map of open indexes is shared, so it is changed only under its lock.
  std::lock_guard l(ix.kilit);
  ix.acik[anahtar] = *db;
  return *db;
}

// Without an argument cagrilar gives the query calls, so positions in this list count statements
// and leave out status checks.
V sqller(const SahteSidecar& s) {
  V v;
  for (const auto& p : s.cagrilar()) v.push_back(p["sql"].get<std::string>());
  return v;
}

// The statements for default settings, in the order they are sent. They come first on a newly used
// compile session, so in the tests below the index of the first real statement is 4.
const V AYARLAR = {"ALTER SESSION SET PLSQL_WARNINGS = 'ENABLE:ALL'", "ALTER SESSION SET PLSQL_OPTIMIZE_LEVEL = 2",
                   "ALTER SESSION SET PLSCOPE_SETTINGS = 'IDENTIFIERS:NONE'", "ALTER SESSION SET PLSQL_DEBUG = FALSE"};

}  // namespace

TEST(DerlemeOturumu, AyarIfadeleri) {
  struct Durum {
    DerlemeAyari a;
    V beklenen;
  };
  // The optimisation level is held within 0 to 3: 7 is sent as 3 and -2 as 0. With debug on the
  // level becomes 1 whatever was asked, here 3. A quote inside the warnings text is doubled, so it
  // cannot end the SQL literal early.
  const std::vector<Durum> durumlar = {
      {{}, AYARLAR},
      {{"ENABLE:ALL,DISABLE:'X'", 7, "IDENTIFIERS:ALL", false},
       {"ALTER SESSION SET PLSQL_WARNINGS = 'ENABLE:ALL,DISABLE:''X'''", "ALTER SESSION SET PLSQL_OPTIMIZE_LEVEL = 3",
        "ALTER SESSION SET PLSCOPE_SETTINGS = 'IDENTIFIERS:ALL'", "ALTER SESSION SET PLSQL_DEBUG = FALSE"}},
      {{"DISABLE:ALL", -2, "IDENTIFIERS:NONE", false},
       {"ALTER SESSION SET PLSQL_WARNINGS = 'DISABLE:ALL'", "ALTER SESSION SET PLSQL_OPTIMIZE_LEVEL = 0",
        "ALTER SESSION SET PLSCOPE_SETTINGS = 'IDENTIFIERS:NONE'", "ALTER SESSION SET PLSQL_DEBUG = FALSE"}},
      {{"ENABLE:ALL", 3, "IDENTIFIERS:NONE", true},
       {"ALTER SESSION SET PLSQL_WARNINGS = 'ENABLE:ALL'", "ALTER SESSION SET PLSQL_OPTIMIZE_LEVEL = 1",
        "ALTER SESSION SET PLSCOPE_SETTINGS = 'IDENTIFIERS:NONE'", "ALTER SESSION SET PLSQL_DEBUG = TRUE"}},
  };
  for (const auto& d : durumlar) EXPECT_EQ(derle::derleme_oturum_sql(d.a), d.beklenen) << d.a.optimizasyon;
}

TEST(DerlemeOturumu, SozlukAdlari) {
  // Dictionary names keep their case: "emp" and "Emp" come from a quoted CREATE and exist only as written.
  const std::pair<const char*, const char*> durumlar[] = {
      {"emp", "emp"},         {"Emp", "Emp"},         {"EMP", "EMP"},           {"\"a\"\"b\"", "a\"b"},
      {"\"Mixed\"", "Mixed"}, {"\"lower\"", "lower"}, {"has space", "has space"}, {"ıi", "ıi"},
      {"X$Y#1", "X$Y#1"},
  };
  // A name in double quotes loses the outer pair, and a doubled quote inside becomes a single one:
  // "a""b" gives a"b. A name without them is returned unchanged, with no folding to upper case,
  // blanks and non-ASCII letters included.
  for (auto [girdi, beklenen] : durumlar) EXPECT_EQ(derle::sozluk_adi(girdi), beklenen) << girdi;
  // Writing a name into SQL follows another rule than reading it: the inner quote is dropped, not
  // doubled, so a"b becomes "ab".
  EXPECT_EQ(sql_tirnak::ad("a\"b"), "\"ab\"");
}

// A procedure created as "emp" (lower case, quoted) is compiled, found in the index and checked by the name the
// dictionary holds; so are "Emp" and EMP, and a"b goes as one name with its quote dropped.
TEST(DerlemeOturumu, SozluktekiAdlarHarfiDegismedenDerlenir) {
  dil::TURKCE = false;
  Ortam o;
  // The order of the rules matters. The recheck statement also reads all_objects, so the rule for
  // status = 'INVALID' has to stand before the general all_objects rule; otherwise the recheck
  // would get the VALID row meant for the single compile.
  SahteSidecar s(json{{"kurallar",
                       {durum_kurali(), sorgu("SYS_CONTEXT", satir_cevabi({{{"S", "HR"}}})),
                        sorgu("^ALTER PROCEDURE", satir_cevabi(json::array())),
                        {{"metod", "sorgula"},
                         {"eslesme", {{"sql", "status = 'INVALID'"}}},
                         {"sonuc", {{"satirlar", {{{"N", "Emp"}, {"T", "PROCEDURE"}}}}}}},
                        sorgu("all_errors", satir_cevabi(json::array())),
                        sorgu("all_objects", satir_cevabi({{{"STATUS", "VALID"}}}))}}});
  auto db = indeks_kur(o, "HR");
  // Two rows that differ only in case. A write-back that ignored case would change both, and the
  // check on EMP below would fail.
  objeler_yaz(*db, {{"HR", "emp", "PROCEDURE", "INVALID"}, {"HR", "EMP", "PROCEDURE", "INVALID"}});

  auto r = derle::kaynak_derle(*o.u, o.u->durum<sidecar::SidecarDurum>(), {}, "HR", "HR", "PROCEDURE", "emp",
                               "create or replace procedure \"emp\" is begin null; end;");
  ASSERT_TRUE(r) << r.error();
  // The last statement is the status query, and its name bind has to be the lower-case one for the
  // dictionary to find the object.
  EXPECT_EQ(s.cagrilar().back()["degiskenler"], (json{{"o", "HR"}, {"n", "emp"}, {"t", "PROCEDURE"}}));
  EXPECT_EQ(db->execAndGet("SELECT status FROM objects WHERE name = 'emp'").getString(), "VALID");
  EXPECT_EQ(db->execAndGet("SELECT status FROM objects WHERE name = 'EMP'").getString(), "INVALID");

  // Marks how many statements the single compile sent, so the loop below looks only at those of
  // the batch.
  const std::size_t once = sqller(s).size();
  json objeler = json::array();
  for (const char* ad : {"emp", "Emp", "EMP", "a\"b"}) objeler.push_back({{"owner", "HR"}, {"ad", ad}, {"tip", "PROCEDURE"}});
  auto y = o.komut("toplu_derle", {{"baglanti", "HR"}, {"objeler", objeler}});
  ASSERT_TRUE(y.basarili) << y.metin;
  V alterlar;
  const V hepsi = sqller(s);
  for (std::size_t i = once; i < hepsi.size(); ++i)
    if (hepsi[i].starts_with("ALTER PROCEDURE")) alterlar.push_back(hepsi[i]);
  EXPECT_EQ(alterlar, (V{"ALTER PROCEDURE \"HR\".\"emp\" COMPILE", "ALTER PROCEDURE \"HR\".\"Emp\" COMPILE",
                         "ALTER PROCEDURE \"HR\".\"EMP\" COMPILE", "ALTER PROCEDURE \"HR\".\"ab\" COMPILE"}));
  // Only the one the dictionary still lists as invalid failed, under its own name.
  json sonuc = json::parse(y.metin);
  // All four statements ran without an error, so the recheck alone decides: it lists Emp, which
  // leaves three of the four as compiled.
  EXPECT_EQ(sonuc["basarili"], 3);
  ASSERT_EQ(sonuc["basarisiz"].size(), 1u);
  EXPECT_EQ(sonuc["basarisiz"][0]["ad"], "Emp");
}

TEST(DerlemeOturumu, MesgulseHemenReddedilir) {
  dil::TURKCE = false;
  Ortam o;
  // The session is open but listed as running, so every entry point has to refuse at once and not
  // queue behind the running compile.
  SahteSidecar s(json{{"kurallar", {durum_kurali(true)}}});
  auto& d = o.u->durum<sidecar::SidecarDurum>();
  auto r = derle::kaynak_derle(*o.u, d, {}, "HR", "HR", "PROCEDURE", "P", "create procedure p is begin null; end;");
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error(), dil::metin("kaynak.derleme-suruyor"));
  // The run of blanks belongs to the message and is compared as it stands, so joining or trimming
  // its blanks fails here.
  EXPECT_THAT(r.error(), HasSubstr("unit                  (see DBA"));
  for (const char* komut : {"toplu_derle", "invalid_listesi"}) {
    // The batch gets an empty list and is refused all the same: the state of the session is
    // checked before the list matters. Both commands give the same text as the direct call.
    auto y = o.komut(komut, {{"baglanti", "HR"}, {"objeler", json::array()}});
    EXPECT_FALSE(y.basarili) << komut;
    EXPECT_EQ(y.metin, r.error()) << komut;
  }
  EXPECT_TRUE(s.cagrilar("sorgula").empty());
  // One status check for each of the three attempts, with no polling in between.
  EXPECT_EQ(s.cagrilar("durum").size(), 3u);
}

TEST(DerlemeOturumu, BagliDegilseAcilmaz) {
  Ortam o;
  // Without rules the fake's default status applies, in which HR is not connected. The compile
  // session depends on that connection, so it is not opened and no query is sent.
  SahteSidecar s(json::object());
  auto r = derle::invalid_listesi(*o.u, o.u->durum<sidecar::SidecarDurum>(), "HR", std::nullopt);
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error(), "'HR' is not connected — nothing was run. Connect first.");
  EXPECT_TRUE(s.cagrilar("sorgula").empty());
}

// Follows one compile that ends with errors from start to end: the statements and their order, the
// result, the write-back to the index, the notification and the log line. A unit that compiles
// with errors is still stored by the database, so the call succeeds and reports INVALID.
TEST(KaynakDerle, HataylaDerlenenBirim) {
  dil::TURKCE = false;
  Ortam o;
  const json hatalar = {{{"LINE", 3}, {"POSITION", 5}, {"ATTRIBUTE", "ERROR"}, {"TEXT", "PLS-00103: x"}},
                        {{"LINE", 9}, {"POSITION", 1}, {"ATTRIBUTE", "WARNING"}, {"TEXT", "PLW-06002: y"}}};
  // ORA-24344 arrives as an error but means that the unit was created with compilation errors. It
  // must therefore lead on to the error list and the status query and not end the call.
  SahteSidecar s(json{{"kurallar",
                       {durum_kurali(),
                        sorgu("SYS_CONTEXT", satir_cevabi({{{"S", "HR"}}})),
                        sorgu("^CREATE", {{"hata", "ORA-24344: success with compilation error"}, {"ofset", 12}}),
                        sorgu("all_errors", satir_cevabi(hatalar)),
                        sorgu("all_objects", satir_cevabi({{{"STATUS", "INVALID"}}}))}}});
  // The index is registered as "HR" while the compile below is given " HR ". The key is trimmed
  // for the index lookup, but the session name and the notification keep the blanks.
  auto db = indeks_kur(o, "HR");
  auto id = objeler_yaz(*db, {{"SCOTT", "EMP_PKG", "PACKAGE BODY"}});
  // The old text holds a word that the new one lacks, which lets the full-text check below tell a
  // replaced entry from one that was merely added to.
  kaynak_yaz(*db, id[0], "CREATE OR REPLACE package body emp_pkg is eskikelime end;");

  // The notification may come from another thread, so it is handed over through a promise. The
  // promise is captured by reference, which is why the test waits for the future before it ends. A
  // second notification would make set_value throw.
  std::promise<V> git;
  auto git_f = git.get_future();
  const std::string metin = "CREATE OR REPLACE package body emp_pkg is yenikelime end;";
  auto r = derle::kaynak_derle(
      *o.u, o.u->durum<sidecar::SidecarDurum>(),
      [&](const std::string& b, const std::string& ow, const std::string& t, const std::string& a) {
        git.set_value({b, ow, t, a});
      },
      " HR ", "SCOTT", "PACKAGE BODY", "EMP_PKG", metin);
  ASSERT_TRUE(r) << r.error();
  EXPECT_EQ((*r)["durum"], "INVALID");
  EXPECT_EQ((*r)["hatalar"], hatalar);

  // The expected order is settings, reading the current schema, switching to the owner, the
  // source, switching back, then errors and status. The old schema has to be read before the
  // switch, since that is the only way to know what to restore. The source is sent exactly as it
  // was passed in.
  V beklenen = AYARLAR;
  for (const char* x : {"SELECT SYS_CONTEXT('USERENV','CURRENT_SCHEMA') s FROM dual",
                        "ALTER SESSION SET CURRENT_SCHEMA = \"SCOTT\""})
    beklenen.push_back(x);
  beklenen.push_back(metin);
  beklenen.push_back("ALTER SESSION SET CURRENT_SCHEMA = \"HR\"");
  beklenen.push_back(
      "SELECT line, position, attribute, text FROM all_errors WHERE owner = :o AND name = :n AND type = :t ORDER BY "
      "sequence");
  beklenen.push_back("SELECT status FROM all_objects WHERE owner = :o AND object_name = :n AND object_type = :t");
  EXPECT_EQ(sqller(s), beklenen);
  auto p = s.cagrilar();
  for (const auto& c : p) EXPECT_EQ(c["ad"], " HR ::derle");
  EXPECT_EQ(p.back()["degiskenler"], (json{{"o", "SCOTT"}, {"n", "EMP_PKG"}, {"t", "PACKAGE BODY"}}));
  // The error list is the last statement but one and is limited to 200 rows.
  EXPECT_EQ(p[p.size() - 2]["maxSatir"], 200);
  // Index 4 is the schema query, the first after the four settings. A statement without binds
  // carries no "degiskenler" key at all.
  EXPECT_FALSE(p[4].contains("degiskenler"));

  // The index holds a single object, so no condition is needed here or for its source below.
  EXPECT_EQ(db->execAndGet("SELECT status FROM objects").getString(), "INVALID");
  EXPECT_EQ(db->execAndGet("SELECT icerik FROM kaynaklar").getString(), metin);
  // The old word must no longer be found. Updating the source table alone would leave it in the
  // full-text index and produce hits for text that is gone.
  SQLite::Statement f(*db, "SELECT count(*) FROM kaynak_fts WHERE kaynak_fts MATCH 'eskikelime'");
  f.executeStep();
  EXPECT_EQ(f.getColumn(0).getInt64(), 0);
  fts_tutarli(*db, "kaynak_fts");

  ASSERT_EQ(git_f.wait_for(10s), std::future_status::ready);
  EXPECT_EQ(git_f.get(), (V{" HR ", "SCOTT", "PACKAGE BODY", "EMP_PKG"}));
  ASSERT_EQ(o.log_satirlari("kaynak_derle").size(), 1u);
  EXPECT_THAT(o.log_satirlari("kaynak_derle")[0], HasSubstr("SCOTT.EMP_PKG INVALID"));
}

TEST(KaynakDerle, DerlemeUyarisiNeredenTaninir) {
  dil::TURKCE = false;
  struct Durum {
    const char* ad;
    json cevap;
    bool devam;  // the compile counts as done (errors and status are read)
  };
  // Success is told by the kind of answer: a result counts as compiled with or without the warning
  // flag, and an error does not unless it is ORA-24344. That code is looked for in the message and
  // not in the offset.
  const std::vector<Durum> durumlar = {
      {"uyari bayragi", {{"sonuc", {{"satirlar", json::array()}, {"uyari", {{"derleme", true}}}}}}, true},
      {"temiz", {{"sonuc", {{"satirlar", json::array()}}}}, true},
      // The statement offset after U+001F happens to be 24344: still a plain failure.
      {"ofset", {{"hata", "ORA-00900: invalid SQL statement"}, {"ofset", 24344}}, false},
      {"baska", {{"hata", "ORA-01031: insufficient privileges"}}, false},
  };
  for (const auto& d : durumlar) {
    Ortam o;
    SahteSidecar s(json{{"kurallar",
                         {durum_kurali(), sorgu("SYS_CONTEXT", satir_cevabi({{{"S", "HR"}}})), sorgu("^create", d.cevap),
                          sorgu("all_objects", satir_cevabi({{{"STATUS", "VALID"}}}))}}});
    auto r = derle::kaynak_derle(*o.u, o.u->durum<sidecar::SidecarDurum>(), {}, "HR", "HR", "PROCEDURE", "P",
                                 "create procedure p is begin null; end;");
    EXPECT_EQ(r.has_value(), d.devam) << d.ad;
    // The positions are four settings, the schema query at 4, the switch at 5, the source at 6 and
    // the restore at 7. The switch is sent even though the owner and the current schema are both
    // HR.
    const V v = sqller(s);
    // The schema is restored whatever the statement did.
    EXPECT_EQ(v[7], "ALTER SESSION SET CURRENT_SCHEMA = \"HR\"") << d.ad;
    // A finished compile adds the error list and the status query, making 10. A failed one stops
    // after the restore at 8.
    EXPECT_EQ(v.size(), d.devam ? 10u : 8u) << d.ad;
    if (d.devam) EXPECT_EQ((*r)["durum"], "VALID");
    else EXPECT_THAT(r.error(), HasSubstr(d.cevap["hata"].get<std::string>()));
  }
}

TEST(KaynakDerle, KarisikHarfliAdlarOlduguGibi) {
  Ortam o;
  // There is no rule for all_objects, so the status query finds no row and the result carries "?"
  // instead of a guess. The current schema holds a quote to show how the restore writes such a
  // name.
  SahteSidecar s(json{{"kurallar", {durum_kurali(), sorgu("SYS_CONTEXT", satir_cevabi({{{"S", "Eski\"Sema"}}}))}}});
  auto r = derle::kaynak_derle(*o.u, o.u->durum<sidecar::SidecarDurum>(), {}, "HR", "\"Mixed\"", "PROCEDURE", "Odd",
                               "create procedure \"Mixed\".\"Odd\" is begin null; end;");
  ASSERT_TRUE(r) << r.error();
  EXPECT_EQ((*r)["durum"], "?");
  const V v = sqller(s);
  EXPECT_EQ(v[5], "ALTER SESSION SET CURRENT_SCHEMA = \"Mixed\"");
  // The restored name goes through the same quoting as any other, so its inner quote is dropped
  // here too.
  EXPECT_EQ(v[7], "ALTER SESSION SET CURRENT_SCHEMA = \"EskiSema\"");
  // Both binds carry dictionary names: the quoted owner has lost its quotes, and the mixed-case
  // object name is unchanged.
  EXPECT_EQ(s.cagrilar().back()["degiskenler"], (json{{"o", "Mixed"}, {"n", "Odd"}, {"t", "PROCEDURE"}}));
}

TEST(TopluDerle, IfadelerVeSonuc) {
  dil::TURKCE = false;
  Ortam o;
  // The package and the type body both compile with a warning flag, but the recheck for SCOTT
  // lists only the package. TB therefore counts as compiled although it raised a warning: when the
  // recheck works, it outweighs the flag.
  SahteSidecar s(json{
      {"kurallar",
       {durum_kurali(),
        sorgu("^ALTER PACKAGE", {{"sonuc", {{"satirlar", json::array()}, {"uyari", {{"derleme", true}}}}}}),
        sorgu("^ALTER VIEW", {{"hata", "ORA-04043: object a\"b does not exist\nsecond line"}, {"ofset", 3}}),
        sorgu("^ALTER TYPE", {{"sonuc", {{"satirlar", json::array()}, {"uyari", {{"derleme", true}}}}}}),
        {{"metod", "sorgula"},
         {"eslesme", {{"sql", "status = 'INVALID'"}, {"degiskenler.o", "^SCOTT$"}}},
         {"sonuc", {{"satirlar", {{{"N", "EMP_PKG"}, {"T", "PACKAGE BODY"}}}}}}},
        sorgu("attribute = 'ERROR'",
              satir_cevabi({{{"LINE", "12"}, {"POSITION", 5}, {"TEXT", "  PLS-00103: Encountered\nmore"}}}))}}});
  // Eight records: four can be sent, one has a type that cannot be compiled, and three lack an
  // owner or a name. An owner that is not a string, such as 5, is read as empty.
  json objeler = json::array({{{"owner", "SCOTT"}, {"ad", "EMP_PKG"}, {"tip", "PACKAGE BODY"}},
                              {{"owner", "PUBLIC"}, {"ad", "X"}, {"tip", "SYNONYM"}},
                              {{"owner", "HR"}, {"ad", "a\"b"}, {"tip", "VIEW"}},
                              {{"owner", "HR"}, {"ad", "T"}, {"tip", "TABLE\" COMPILE; DROP"}},
                              {{"owner", "HR"}, {"ad", "TB"}, {"tip", "TYPE BODY"}},
                              {{"owner", 5}, {"tip", "PROCEDURE"}},
                              {{"owner", "HR"}, {"ad", ""}, {"tip", "FUNCTION"}},
                              {{"ad", "P"}, {"tip", "PROCEDURE"}}});
  auto y = o.komut("toplu_derle", {{"baglanti", "HR"}, {"objeler", objeler}});
  ASSERT_TRUE(y.basarili) << y.metin;
  json r = json::parse(y.metin);
  const std::string ADSIZ = "the record does not name an object (an owner and a name are needed) — not sent";

  // A body is compiled through its parent type with COMPILE BODY at the end, and a public synonym
  // takes the PUBLIC keyword in place of an owner. The type text from a record reaches a statement
  // only if it is a known one, so the "TABLE" record leaves no trace here.
  V beklenen = AYARLAR;
  for (const char* x : {"ALTER PACKAGE \"SCOTT\".\"EMP_PKG\" COMPILE BODY", "ALTER PUBLIC SYNONYM \"X\" COMPILE",
                        "ALTER VIEW \"HR\".\"ab\" COMPILE", "ALTER TYPE \"HR\".\"TB\" COMPILE BODY"})
    beklenen.push_back(x);
  const std::string yeniden = "SELECT object_name n, object_type t FROM all_objects WHERE owner = :o AND status = 'INVALID'";
  // One recheck for each different owner, not for each object: HR appears twice among the sent
  // objects and is asked once. The query for the first error follows only for EMP_PKG, because the
  // view already has its own message.
  for (int i = 0; i < 3; ++i) beklenen.push_back(yeniden);
  beklenen.push_back(
      "SELECT line, position, text FROM all_errors WHERE owner = :o AND name = :n AND type = :t AND attribute = "
      "'ERROR' ORDER BY sequence FETCH FIRST 1 ROWS ONLY");
  EXPECT_EQ(sqller(s), beklenen);
  V sahipler;
  for (const auto& p : s.cagrilar())
    if (p["sql"] == yeniden) sahipler.push_back(p["degiskenler"]["o"]);
  // A record that names no object is refused before anything is sent (`ALTER PROCEDURE "".""` is ORA-01741).
  EXPECT_EQ(sahipler, (V{"HR", "PUBLIC", "SCOTT"}));

  EXPECT_EQ(r["toplam"], 8);
  // X and TB are compiled. The other six are listed below in the order of the input, with the
  // refused records among them, so the two counts add up to the total.
  EXPECT_EQ(r["basarili"], 2);
  EXPECT_EQ(r["dogrulandi"], true);
  // Messages are cut to their first line and trimmed. The package's text is built from line,
  // position and text as 12:5, and works with the line given as a string and the position as a
  // number.
  EXPECT_EQ(r["basarisiz"],
            (json{{{"owner", "SCOTT"}, {"ad", "EMP_PKG"}, {"tip", "PACKAGE BODY"}, {"hata", "12:5 PLS-00103: Encountered"}},
                  {{"owner", "HR"}, {"ad", "a\"b"}, {"tip", "VIEW"}, {"hata", "ORA-04043: object a\"b does not exist"}},
                  {{"owner", "HR"},
                   {"ad", "T"},
                   {"tip", "TABLE\" COMPILE; DROP"},
                   {"hata", "TABLE\" COMPILE; DROP objects cannot be compiled — not sent"}},
                  {{"owner", ""}, {"ad", ""}, {"tip", "PROCEDURE"}, {"hata", ADSIZ}},
                  {{"owner", "HR"}, {"ad", ""}, {"tip", "FUNCTION"}, {"hata", ADSIZ}},
                  {{"owner", ""}, {"ad", "P"}, {"tip", "PROCEDURE"}, {"hata", ADSIZ}}}));
  ASSERT_EQ(o.log_satirlari("toplu_derle").size(), 1u);
  // The log line keeps its Turkish wording although the messages are switched to English above.
  EXPECT_THAT(o.log_satirlari("toplu_derle")[0], HasSubstr("2/8 başarılı"));
}

TEST(TopluDerle, DogrulanamayincaUyaridanSayilir) {
  Ortam o;
  // The recheck itself fails, so the invalid objects cannot be read back. The result then falls
  // back on the warning flag of each compile, which all 55 carry, and "dogrulandi" turns false to
  // tell the caller so.
  SahteSidecar s(json{{"kurallar",
                       {durum_kurali(),
                        sorgu("^ALTER", {{"sonuc", {{"satirlar", json::array()}, {"uyari", {{"derleme", true}}}}}}),
                        sorgu("status = 'INVALID'", {{"hata", surucu_hatasi::KOPTU}})}}});
  json objeler = json::array();
  for (int i = 0; i < 55; ++i) objeler.push_back({{"owner", "HR"}, {"ad", "P" + std::to_string(i)}, {"tip", "PROCEDURE"}});
  auto r = derle::toplu_derle(*o.u, o.u->durum<sidecar::SidecarDurum>(), "HR", objeler.get<std::vector<json>>());
  ASSERT_TRUE(r) << r.error();
  EXPECT_EQ((*r)["dogrulandi"], false);
  EXPECT_EQ((*r)["basarili"], 0);
  EXPECT_EQ((*r)["basarisiz"].size(), 55u);
  // Adds one for each statement that looks up a first error. The lookups stop at the limit, so a
  // large failed batch does not send one more query per object, yet all 55 are still reported as
  // failed.
  std::size_t ilk_hata = 0;
  for (const auto& p : s.cagrilar()) ilk_hata += p["sql"].get<std::string>().find("attribute = 'ERROR'") != std::string::npos;
  EXPECT_EQ(ilk_hata, derle::ILK_HATA_SINIRI);

  // Nothing to compile: the session is still ensured, nothing is sent.
  SahteSidecar bos(json{{"kurallar", {durum_kurali()}}});
  // Closes the link to the first fake, so the next call reaches the new one and its empty log.
  sidecar::kapat(o.u->durum<sidecar::SidecarDurum>());
  auto b = derle::toplu_derle(*o.u, o.u->durum<sidecar::SidecarDurum>(), "HR", {});
  ASSERT_TRUE(b) << b.error();
  // With nothing to recheck the result counts as verified, so an empty batch does not look like a
  // failed verification.
  EXPECT_EQ(*b, (json{{"basarili", 0}, {"toplam", 0}, {"basarisiz", json::array()}, {"dogrulandi", true}}));
  EXPECT_TRUE(bos.cagrilar().empty());
}

TEST(InvalidListesi, SahipSuzgeci) {
  Ortam o;
  const json satir = {{"OWNER", "HR"}, {"OBJECT_NAME", "P"}, {"OBJECT_TYPE", "PROCEDURE"}, {"SON_DDL", nullptr}};
  SahteSidecar s(json{{"kurallar", {durum_kurali(), sorgu("all_objects", satir_cevabi({satir}))}}});
  auto& d = o.u->durum<sidecar::SidecarDurum>();
  // An empty owner and a missing one both mean no filter. Binding an empty string would match
  // nothing, since Oracle treats it as null.
  for (const std::optional<std::string>& owner : {std::optional<std::string>("HR"), std::optional<std::string>(""),
                                                  std::optional<std::string>()}) {
    auto r = derle::invalid_listesi(*o.u, d, "HR", owner);
    ASSERT_TRUE(r) << r.error();
    EXPECT_EQ(*r, json::array({satir}));
  }
  auto p = s.cagrilar();
  ASSERT_EQ(p.size(), 3u);
  EXPECT_EQ(p[0]["sql"],
            "SELECT owner, object_name, object_type, to_char(last_ddl_time,'YYYY-MM-DD HH24:MI') son_ddl FROM "
            "all_objects WHERE status = 'INVALID' AND owner = :o ORDER BY owner, object_type, object_name FETCH FIRST "
            "500 ROWS ONLY");
  EXPECT_EQ(p[0]["degiskenler"], (json{{"o", "HR"}}));
  // The limit of 500 is sent twice, in the FETCH clause and as maxSatir.
  EXPECT_EQ(p[0]["maxSatir"], 500);
  for (int i : {1, 2}) {
    // The two blanks are where the owner condition would stand. Without it the bind object is
    // still sent but empty, as an unused bind would be refused by the database.
    EXPECT_THAT(p[i]["sql"].get<std::string>(), HasSubstr("'INVALID'  ORDER BY"));
    EXPECT_EQ(p[i]["degiskenler"], json::object());
  }
}
