// The schema wizard channel: the one-statement gate and the allow-listed DBMS calls as tables of accepted and
// refused requests, and the runs on the DDL session against the fake sidecar's call log.
#include "worksheet/sema.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "oracle/oturum_ayarlari.h"
#include "yardim/bagli_yardim.h"

using json = nlohmann::json;
using oturum_yardim::Sahne;
using oturum_yardim::tanim;
using oturum_yardim::Bagli;
using oturum_yardim::Yonlendirici;
using Ozet = std::vector<std::string>;
using ::testing::HasSubstr;

namespace {

// What a gate gives: the text to run, or the refusal text.
struct Durum {
  std::string girdi;
  bool kabul;
  // For an accepted row this is the exact text the gate must hand on; for a refused row it is the
  // whole refusal message, so the table pins which rule refused and not merely that one did.
  std::string beklenen;
};

// Both gates share one signature, so a plain function pointer lets a single loop serve their
// tables. Since this is a void helper, a failed ASSERT leaves only the helper: the remaining rows
// are skipped, while the calling test goes on with its next line.
void tabloyu_dene(const std::vector<Durum>& tablo, Sonuc<std::string> (*kapi)(std::string_view)) {
  for (const auto& t : tablo) {
    auto r = kapi(t.girdi);
    // The outcome is settled before any text is compared, because the next line picks value or
    // error by it. The message prints whichever side the gate really returned.
    ASSERT_EQ(r.has_value(), t.kabul) << t.girdi << " -> " << (r ? *r : r.error());
    EXPECT_EQ(r ? *r : r.error(), t.beklenen) << t.girdi;
  }
}

// The text is rendered in the language set at the moment of the call. An expectation built under
// one value of dil::TURKCE therefore doesn't match a gate run under the other.
std::string fiil(std::string_view ne) { return dil::tp("sema.fiil-yok", {ne}); }
// The argument is the statement's opening as the refusal quotes it: at most three words,
// upper-cased and joined by single spaces, the same shape sema::ozet gives.
std::string izinsiz(std::string_view ne) { return dil::tp("sema.dba-izinsiz", {ne}); }

TEST(IfadeAyikla, KabulVeRed) {
  // The language must be fixed before the table is built, since bos, tek and the fiil texts are
  // rendered once, during construction.
  dil::TURKCE = false;
  const std::string bos = dil::metin("sema.bos"), tek = dil::metin("sema.tek-ifade");
  // Seven semicolons sit inside this one unit, including the final one after END p, which PL/SQL
  // needs and the gate must not trim as it does for plain DDL.
  const std::string govde =
      "CREATE OR REPLACE PACKAGE BODY p AS\n  PROCEDURE a IS BEGIN NULL; END;\n  PROCEDURE b IS BEGIN x := 1; END;\nEND p;";
  // The text deliberately ends in "/" with no newline after it. Trimming trailing slashes by
  // character, and not by whole line, would cut the last base64 line and damage the unit.
  const std::string sarili =
      "CREATE OR REPLACE PACKAGE BODY app_kullanici wrapped\n"
      "a000000\n1\nabcd\nabcd\nabcd\nabcd\nabcd\nabcd\nabcd\nabcd\nabcd\nabcd\nabcd\nabcd\nabcd\nabcd\nabcd\n"
      "b\n1f4 bd\n"
      "zFXF+Db9t9UqrygP5FpTRu3ta6JMqhebQ/9thLA7RfvXQzykt45g9A7EGf0IyVOgEiN0KQ1c\n"
      "jFoaLrClnuWPjIjCpl9eYWmk0idOt9ex+leQ7qHPz7c3dPKQP6EK/vWk+EKv2DyYR3MmnFl6\n"
      "9WQRiBra9OT076SrewNC2ccFnuDwZm94ZGAIxMXTG+voTAL/gmBajCSWmSiAiudLBDPECG6Z\n"
      "SxFTtvClH7lzUrnX6OTUrRFAKOP+f7VLy1B/";
  // Rows run from empty input through semicolon counting and PL/SQL units to the verb check. Plain
  // DDL loses its trailing ";" and run line: "DROP TABLE t;\n/\n" becomes "DROP TABLE t". A
  // semicolon in a literal or quoted name doesn't count, but one in a comment does, so "DROP TABLE
  // a -- gone; for good" is refused. The PL/SQL exemption is narrow too: govde passes alone, yet
  // is refused behind a leading comment line. A bare TRUNCATE is reported with a trailing space
  // because its name is built from two words and the second is empty.
  const std::vector<Durum> tablo = {
      {"", false, bos},
      {"/", false, bos},
      {"\n/\n;\n/", false, bos},
      {"  / ; /\n ;; / ", false, bos},
      {"DROP TABLE t;", true, "DROP TABLE t"},
      {"DROP TABLE t;\n/\n", true, "DROP TABLE t"},
      {"  drop table t  ", true, "drop table t"},
      {"DROP TABLE t /* old */\n/", true, "DROP TABLE t /* old */"},
      {"DROP TABLE a; DROP TABLE b", false, tek},
      {"DROP TABLE a -- gone; for good", false, tek},
      {"COMMENT ON TABLE t IS 'one; two'", true, "COMMENT ON TABLE t IS 'one; two'"},
      {"COMMENT ON TABLE t IS 'it''s; fine';", true, "COMMENT ON TABLE t IS 'it''s; fine'"},
      // Quoted names and passwords keep their semicolons; a quote of the other kind inside a literal is text.
      {"ALTER USER \"A;B\" IDENTIFIED BY \"p;w\";", true, "ALTER USER \"A;B\" IDENTIFIED BY \"p;w\""},
      {"ALTER USER x IDENTIFIED BY \"pw\"; DROP TABLE t", false, tek},
      {"COMMENT ON TABLE t IS 'say \"hi\"; ok'", true, "COMMENT ON TABLE t IS 'say \"hi\"; ok'"},
      {"COMMENT ON TABLE \"it's\" IS 'x'; DROP TABLE t", false, tek},
      // A PL/SQL unit keeps its semicolons, the last one too.
      {govde, true, govde},
      {govde + "\n/", true, govde},
      {"-- wizard output\n" + govde, false, tek},
      // A wrapped unit: its last base64 line may end in "/", which is part of the unit; only a run line goes.
      {sarili + "\n/\n", true, sarili},
      {sarili, true, sarili},
      {sarili + "\n  /  \n/", true, sarili},
      {"CREATE OR REPLACE PROCEDURE p IS BEGIN NULL; END;\r\n/\r\n", true,
       "CREATE OR REPLACE PROCEDURE p IS BEGIN NULL; END;"},
      {"CREATE OR REPLACE EDITIONABLE TRIGGER trg BEFORE INSERT ON t BEGIN NULL; END;", true,
       "CREATE OR REPLACE EDITIONABLE TRIGGER trg BEFORE INSERT ON t BEGIN NULL; END;"},
      {"create noneditionable function f return number is begin return 1; end;", true,
       "create noneditionable function f return number is begin return 1; end;"},
      {"CREATE OR REPLACE FORCE VIEW v AS SELECT 1 x FROM dual; SELECT 2 FROM dual", false, tek},
      {"CREATE OR REPLACE FORCE VIEW v AS SELECT 1 x FROM dual;", true,
       "CREATE OR REPLACE FORCE VIEW v AS SELECT 1 x FROM dual"},
      // Classified by the first real word: comments and literals are masked.
      {"/* drop */ -- select\nCREATE INDEX i ON t (c)", true, "/* drop */ -- select\nCREATE INDEX i ON t (c)"},
      {"/* create */ SELECT 1 FROM dual", false, fiil("SELECT")},
      {"SELECT 1 FROM dual", false, fiil("SELECT")},
      {"q'[create]' x", false, fiil("X")},
      {"delete from t", false, fiil("DELETE")},
      {"ALTER SYSTEM KILL SESSION '1,2'", false, fiil("ALTER SYSTEM")},
      {"alter session set nls_date_format = 'YYYY'", false, fiil("ALTER SESSION")},
      {"ALTER DATABASE OPEN", false, fiil("ALTER DATABASE")},
      {"ALTER TABLE t ADD (c NUMBER)", true, "ALTER TABLE t ADD (c NUMBER)"},
      {"TRUNCATE CLUSTER c", false, fiil("TRUNCATE CLUSTER")},
      {"TRUNCATE", false, fiil("TRUNCATE ")},
      {"truncate table t", true, "truncate table t"},
      // System privileges and roles pass as object privileges do: a user wizard's GRANT after its CREATE USER.
      {"GRANT CREATE SESSION, CREATE TABLE TO \"U\"", true, "GRANT CREATE SESSION, CREATE TABLE TO \"U\""},
      {"GRANT dba TO scott", true, "GRANT dba TO scott"},
      {"REVOKE connect FROM scott", true, "REVOKE connect FROM scott"},
      {"GRANT SELECT ON hr.emp TO scott", true, "GRANT SELECT ON hr.emp TO scott"},
      {"revoke select on hr.emp from scott", true, "revoke select on hr.emp from scott"},
      // Double-quoted names are not masked: the verb is what Oracle sees.
      {"\"CREATE\" TABLE x", false, fiil("\"CREATE\"")},
  };
  tabloyu_dene(tablo, &sema::ifade_ayikla);

  // The refusal names the verbs that do pass, each language in its own words.
  EXPECT_EQ(fiil("SELECT"),
            "'SELECT' cannot run through the schema wizard channel (only CREATE, ALTER, DROP, COMMENT, GRANT, REVOKE "
            "and TRUNCATE TABLE); use a worksheet for that");
  dil::TURKCE = true;
  EXPECT_EQ(fiil("SELECT"),
            "'SELECT' şema sihirbazı kanalından çalıştırılamaz (yalnız CREATE, ALTER, DROP, COMMENT, GRANT, REVOKE ve "
            "TRUNCATE TABLE); bunun yeri worksheet'tir");
  // The flag is global and outlives this test. Later tests match English replies such as
  // "executed" without setting the language themselves, so it has to go back to false here.
  dil::TURKCE = false;
}

TEST(DbaCagriAyikla, KabulVeRed) {
  dil::TURKCE = false;
  const std::string tek = dil::metin("sema.tek-ifade");
  // Written in lower case on purpose: the allow-list has to match whatever the case, yet the
  // accepted text must come back unchanged.
  const std::string stats = "begin dbms_stats.gather_table_stats(ownname => 'HR', tabname => 'EMP'); end;";
  // An accepted block holds exactly one allow-listed call between BEGIN and END. A BEGIN block
  // with two calls has three semicolons and gets the single-statement text, and so does "BEGIN
  // END;" with just one. With the right count but the wrong content, the refusal quotes the first
  // three words. A block opening with DECLARE gets that second text even though it too has three
  // semicolons. DBMS_MVIEWX shows that the package name must match in full, not by prefix.
  const std::vector<Durum> tablo = {
      {stats, true, stats},
      {stats + "\n/", true, stats},
      {"BEGIN\n  DBMS_MVIEW.REFRESH ('HR.MV', 'C');\nEND;", true, "BEGIN\n  DBMS_MVIEW.REFRESH ('HR.MV', 'C');\nEND;"},
      {"BEGIN DBMS_SCHEDULER.RUN_JOB('J; x'); END;", true, "BEGIN DBMS_SCHEDULER.RUN_JOB('J; x'); END;"},
      {"BEGIN DBMS_SCHEDULER.DROP_JOB('J'); END;", true, "BEGIN DBMS_SCHEDULER.DROP_JOB('J'); END;"},
      {"BEGIN DBMS_STATS.GATHER_TABLE_STATS('HR','A'); DBMS_STATS.GATHER_TABLE_STATS('HR','B'); END;", false, tek},
      {"BEGIN END;", false, tek},
      {"BEGIN EXECUTE IMMEDIATE 'drop table t'; END;", false, izinsiz("BEGIN EXECUTE IMMEDIATE")},
      {"BEGIN DBMS_STATS.GATHER_TABLE_STATS('HR','A'); END blok;", false,
       izinsiz("BEGIN DBMS_STATS.GATHER_TABLE_STATS('HR','A'); END")},
      {"DECLARE x NUMBER; BEGIN DBMS_MVIEW.REFRESH('A'); END;", false, izinsiz("DECLARE X NUMBER;")},
      {"BEGIN DBMS_STATS.GATHER_SCHEMA_STATS('HR'); END;", false,
       izinsiz("BEGIN DBMS_STATS.GATHER_SCHEMA_STATS('HR'); END;")},
      {"BEGIN DBMS_MVIEWX.REFRESH('A'); END;", false, izinsiz("BEGIN DBMS_MVIEWX.REFRESH('A'); END;")},
      {"BEGIN\tDBMS_SCHEDULER.ENABLE; END;", false, izinsiz("BEGIN DBMS_SCHEDULER.ENABLE; END;")},
      // A quote in a comment would hide a second statement from the count; nothing may follow the call.
      {"BEGIN DBMS_STATS.GATHER_TABLE_STATS('HR','A'); -- '\n EXECUTE IMMEDIATE 'drop table t; x'; END;", false,
       tek},
  };
  tabloyu_dene(tablo, &sema::dba_cagri_ayikla);
}

// Any run of spaces, tabs or newlines separates words, and leading ones are dropped, so "  drop\n
// table\tt" gives "DROP TABLE T". Shorter input yields what it has, and empty input an empty
// string.
TEST(Ozet, IlkUcSozcukBuyukHarf) {
  EXPECT_EQ(sema::ozet("create or replace view v as select 1 from dual"), "CREATE OR REPLACE");
  EXPECT_EQ(sema::ozet("  drop\n table\tt"), "DROP TABLE T");
  EXPECT_EQ(sema::ozet("truncate"), "TRUNCATE");
  EXPECT_EQ(sema::ozet(""), "");
}

TEST(DdlCalistir, OturumuAcarSonraYenidenKullanir) {
  Bagli b;
  auto r = sema::ddl_calistir(*b.s.u, b.s.d, "HR", "DROP TABLE t;\n/");
  ASSERT_TRUE(r) << r.error();
  // The elapsed time differs from run to run, so only its form is checked. MatchesRegex must match
  // the entire reply, which is why the parentheses are escaped and nothing may trail them.
  EXPECT_THAT(*r, ::testing::MatchesRegex("DROP TABLE T executed \\([0-9]+ ms\\)"));
  // The first run asks for the state, closes any leftover session of that name, connects, sets the
  // NLS formats and only then sends the statement. The "::ddl" suffix keeps this session apart
  // from the main one called "HR".
  EXPECT_EQ(b.s.ozet(), (Ozet{"durum", "kapat HR::ddl", "baglan HR::ddl", "nlsAyarla HR::ddl", "sorgula HR::ddl"}));
  // Comparing the whole object pins the gate's output as what is sent, without ";" or "/", and
  // also the empty bind object and the two limits of 1.
  EXPECT_EQ(b.s.parametreler("sorgula")[0], (json{{"ad", "HR::ddl"}, {"sql", "DROP TABLE t"},
                                                  {"degiskenler", json::object()}, {"maxSatir", 1}, {"tampon", 1}}));
  EXPECT_EQ(b.s.parametreler("nlsAyarla")[0]["tarih"], std::string(VARSAYILAN_NLS_TARIH));
  EXPECT_THAT(b.s.olcum_logu(), HasSubstr("ddl_calistir"));
  EXPECT_THAT(b.s.olcum_logu(), HasSubstr("HR DROP TABLE T"));

  // The other entry point runs on the same connection to show that both share one DDL session.
  auto ikinci = sema::dba_eylem(*b.s.u, b.s.d, "HR", "begin DBMS_MVIEW.REFRESH('HR.MV'); end;");
  ASSERT_TRUE(ikinci) << ikinci.error();
  // The reply shows the upper-cased summary, while the SQL sent, checked below, keeps the caller's
  // lower-case begin and end.
  EXPECT_THAT(*ikinci, HasSubstr("BEGIN DBMS_MVIEW.REFRESH('HR.MV'); END;"));
  auto o = b.s.ozet();
  // Skipping the five calls of the first run leaves only the state query and the statement: an
  // open session is neither reconnected nor given its NLS settings again.
  EXPECT_EQ(Ozet(o.begin() + 5, o.end()), (Ozet{"durum", "sorgula HR::ddl"}));
  EXPECT_EQ(b.s.parametreler("sorgula")[1]["sql"], "begin DBMS_MVIEW.REFRESH('HR.MV'); end;");
  EXPECT_THAT(b.s.olcum_logu(), HasSubstr("dba_eylem"));
}

TEST(DdlCalistir, RedlerHicbirSeyGondermezHatalarAynenDoner) {
  {
    Bagli b;
    EXPECT_EQ(sema::ddl_calistir(*b.s.u, b.s.d, "HR", "select 1 from dual").error(), fiil("SELECT"));
    EXPECT_EQ(sema::dba_eylem(*b.s.u, b.s.d, "HR", "BEGIN x; y; END;").error(), dil::metin("sema.tek-ifade"));
    // The gate comes before any session work, so a refused text doesn't even cause the state query
    // that starts a normal run.
    EXPECT_TRUE(b.s.cagrilar().empty());
    EXPECT_THAT(b.s.olcum_logu(), ::testing::Not(HasSubstr("ddl_calistir")));
  }
  {
    const std::string ora = "ORA-00942: table or view does not exist";
    Bagli b(json{{"kurallar", json::array({{{"metod", "sorgula"}, {"hata", ora}}})}});
    auto r = sema::ddl_calistir(*b.s.u, b.s.d, "HR", "DROP TABLE yok");
    ASSERT_FALSE(r);
    // Equality, not a substring match: the database's message must reach the caller with no prefix
    // or added context.
    EXPECT_EQ(r.error(), ora);
    // The timing line is written only after success, so a failed statement leaves none, just as a
    // refused one does.
    EXPECT_THAT(b.s.olcum_logu(), ::testing::Not(HasSubstr("ddl_calistir")));
  }
  {
    // Not connected: the opener refuses and the statement is never sent.
    Sahne s;
    // The connection is defined and has a password, but nothing has connected it, unlike in the
    // Bagli scenes above.
    s.tanimlar({tanim("HR")}, {{"HR", "pw"}});
    auto r = sema::ddl_calistir(*s.u, s.d, "HR", "DROP TABLE t");
    ASSERT_FALSE(r);
    // Only the absence of the statement is checked, which leaves the opener free to query the
    // state before it refuses.
    EXPECT_TRUE(s.parametreler("sorgula").empty());
  }
  {
    // A failing nlsAyarla is ignored.
    Bagli b(json{{"kurallar", json::array({{{"metod", "nlsAyarla"}, {"hata", "ORA-12705: bad"}}})}});
    auto r = sema::ddl_calistir(*b.s.u, b.s.d, "HR", "DROP TABLE t");
    EXPECT_TRUE(r) << r.error();
  }
}

TEST(NesneVarMi, SorguBaglarVeCevap) {
  struct Satir {
    // An empty optional is passed on as a null pointer, which is different from a caller giving an
    // empty string.
    std::optional<std::string> owner;
    std::string ad, tip, sql;
    json binds;
    bool var;
  };
  const std::string OBJ = "SELECT 1 X FROM all_objects WHERE owner = :o AND object_name = :a AND object_type = :t";
  const std::string DIR = "SELECT 1 X FROM all_directories WHERE directory_name = :a";
  // The type picks the query whatever its case, and is upper-cased before binding: "package body"
  // is bound as "PACKAGE BODY". Names are bound exactly as given, so O'Brien"x needs no escaping.
  // A directory query has no owner bind at all, even when an owner is passed. A missing owner is
  // bound as "", which Oracle treats as NULL, so the equality matches no row and the answer is
  // false.
  const std::vector<Satir> tablo = {
      {"HR", "DATA_PUMP", "Directory", DIR, {{"a", "DATA_PUMP"}}, true},
      {"HR", "EMP", "table", OBJ, {{"o", "HR"}, {"a", "EMP"}, {"t", "TABLE"}}, true},
      {"HR", "O'Brien\"x", "package body", OBJ, {{"o", "HR"}, {"a", "O'Brien\"x"}, {"t", "PACKAGE BODY"}}, true},
      {std::nullopt, "EMP", "TABLE", OBJ, {{"o", ""}, {"a", "EMP"}, {"t", "TABLE"}}, false},
  };
  // Rows only for a non-empty owner (or a directory), as the dictionary would answer.
  json senaryo = {{"kurallar", json::array({{{"metod", "sorgula"}, {"eslesme", {{"degiskenler.o", "^$"}}},
                                             {"sonuc", {{"satirlar", json::array()}}}},
                                            {{"metod", "sorgula"}, {"sonuc", {{"satirlar", {{{"X", 1}}}}}}}})}};
  // The narrower rule comes first: an empty "o" gets no rows, and the other requests, including
  // the directory one that has no "o", fall through to the rule that returns one row.
  Bagli b(senaryo);
  for (std::size_t i = 0; i < tablo.size(); ++i) {
    const auto& t = tablo[i];
    auto r = sema::nesne_var_mi(b.s.d, "HR", t.owner ? &*t.owner : nullptr, t.ad, t.tip);
    ASSERT_TRUE(r) << r.error();
    EXPECT_EQ(*r, t.var) << t.ad;
    // Row i is paired with query i, so each lookup must send exactly one query; an extra one would
    // shift the pairs that follow.
    auto p = b.s.parametreler("sorgula").at(i);
    EXPECT_EQ(p, (json{{"ad", "HR"}, {"sql", t.sql}, {"degiskenler", t.binds}, {"maxSatir", 1}})) << t.ad;
  }
  EXPECT_EQ(b.s.ozet().size(), tablo.size());  // the main session is never opened here

  // A failed query must surface as an error and not as false, or a caller would take a lost
  // connection for a missing object.
  Bagli k(json{{"kurallar", json::array({{{"metod", "sorgula"}, {"hata", "not connected: HR"}}})}});
  std::string hr = "HR";
  EXPECT_EQ(sema::nesne_var_mi(k.s.d, "HR", &hr, "EMP", "TABLE").error(), "not connected: HR");
}

TEST(SemaKomutlari, Yonlendiriciden) {
  Bagli b;
  Yonlendirici y;
  auto r = y.gonder("ddl_calistir", {{"baglanti", "HR"}, {"sql", "drop table t;"}});
  ASSERT_TRUE(r.basarili) << r.metin;
  // A successful reply is JSON, so the text has to be parsed out of its quotes. The refusal below
  // is compared raw, because errors come back as plain text.
  EXPECT_THAT(json::parse(r.metin).get<std::string>(), HasSubstr("DROP TABLE T executed"));
  auto red = y.gonder("dba_eylem", {{"baglanti", "HR"}, {"sql", "BEGIN EXECUTE IMMEDIATE 'x'; END;"}});
  EXPECT_FALSE(red.basarili);
  EXPECT_EQ(red.metin, izinsiz("BEGIN EXECUTE IMMEDIATE"));
  auto var = y.gonder("nesne_var_mi", {{"baglanti", "HR"}, {"owner", nullptr}, {"ad", "D"}, {"tip", "DIRECTORY"}});
  ASSERT_TRUE(var.basarili) << var.metin;
  EXPECT_EQ(var.metin, "false");
  EXPECT_EQ(b.s.parametreler("sorgula").back()["degiskenler"], (json{{"a", "D"}}));
  // Here the owner key is left out altogether, where the call above sent it as null. The bind
  // checked below shows that omission is accepted and ends up as an empty string.
  auto yok = y.gonder("nesne_var_mi", {{"baglanti", "HR"}, {"ad", "E"}, {"tip", "TABLE"}});
  ASSERT_TRUE(yok.basarili) << yok.metin;
  EXPECT_EQ(b.s.parametreler("sorgula").back()["degiskenler"]["o"], "");
}

}  // namespace
