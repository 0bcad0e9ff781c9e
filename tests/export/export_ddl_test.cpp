/*
 * Checks how DDL text is post-processed before export: each test builds settings and an object
 * description, passes raw DDL through ddl_son_islem and compares the whole resulting string, so a
 * change in one blank or line end fails. Most tests loop over a local table of rows that pair
 * input and settings with the expected text. Together they fix the order of the steps: trimming
 * comes first, user rules work on the trimmed text, and the DROP statement goes in front last.
 * Warnings come back through a list of notes, whose language follows the global dil::TURKCE flag.
 * The last test runs the same call from several threads at once.
 */
#include "export/export_ddl.h"

#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "ortak/dil.h"

using namespace export_kosu;

namespace {

// The language flag is global and outlives a test, so it is cleared before each one. The expected
// notes are English, and a test that switches to Turkish could otherwise change the result of the
// next, even when an ASSERT ends it early.
class DdlSonIslem : public ::testing::Test {
 protected:
  void SetUp() override { dil::TURKCE = false; }
};

// The parameters put the type first because it is what the tests vary most; the braces reorder
// them to owner, name, type. The type is copied, not moved, because tip_kategorisi reads it again
// in the same list. HR and EMP match the names used in the sample DDL.
Is is_(std::string tip, std::string owner = "HR", std::string ad = "EMP", Asama asama = Asama::Ddl) {
  return {std::move(owner), std::move(ad), tip, tip_kategorisi(tip), asama};
}

// Notes are optional for callers. Without a list they go to a local one and are lost, so a test
// that cares about warnings has to pass its own. An empty tipler means no type selection was made.
std::string islenmis(std::string_view ddl, const Is& is, const DdlAyar& a, std::vector<std::string>* notlar = nullptr,
                     const std::vector<std::string>& tipler = {}) {
  std::vector<std::string> yerel;
  return ddl_son_islem(ddl, is, a, tipler, notlar ? *notlar : yerel);
}

// Starts from default settings and applies the given callables from left to right, so a later one
// can override an earlier one.
DdlAyar ayar(auto&&... degistir) {
  DdlAyar a;
  (degistir(a), ...);
  return a;
}

TEST_F(DdlSonIslem, OrReplaceVeKirpma) {
  const std::string ddl = "\n  create  or\treplace editionable package \"HR\".\"P\" is end;\n\n ";
  // Blanks and tabs between the words do not matter: "create  or\treplace" collapses to an
  // upper-case CREATE, while the rest of the statement keeps its spelling.
  EXPECT_EQ(islenmis(ddl, is_("PACKAGE"), ayar([](DdlAyar& a) { a.orReplace = false; })),
            "CREATE editionable package \"HR\".\"P\" is end;\n");
  EXPECT_EQ(islenmis(ddl, is_("PACKAGE"), DdlAyar{}), "create  or\treplace editionable package \"HR\".\"P\" is end;\n");
  // The closing line feed is added even to empty input.
  EXPECT_EQ(islenmis("", is_("VIEW"), DdlAyar{}), "\n");
  // Trimming covers Unicode blanks, here a no-break space and an ideographic space, which take
  // several bytes each in UTF-8.
  EXPECT_EQ(islenmis("\u00a0X\u3000", is_("VIEW"), DdlAyar{}), "X\n");
}

TEST_F(DdlSonIslem, UzunlukSemantigiVeSequenceBaslangici) {
  // The length setting acts on TABLE rows and the sequence setting on SEQUENCE rows; a VIEW keeps
  // its text. "yok" removes the unit, "char" and "byte" force one, even where none was written:
  // CHAR(1) becomes CHAR(1 BYTE). A rewritten type loses its inner blanks, so "nvarchar2( 5  char
  // )" gives "nvarchar2(5)". For sequences, "bir" turns START WITH 1041 into 1, and "tanim"
  // removes the clause with the blanks or line break before it. Values are case-sensitive: "CHAR"
  // changes nothing.
  struct Durum {
    const char* tip;
    const char* uzunluk;
    const char* sequence;
    const char* ddl;
    const char* beklenen;
  } durumlar[] = {
      {"TABLE", "yok", "guncel", "NAME VARCHAR2(30 BYTE), CODE CHAR(2 CHAR), N NUMBER(10)",
       "NAME VARCHAR2(30), CODE CHAR(2), N NUMBER(10)"},
      {"TABLE", "yok", "guncel", "A VARCHAR(3 BYTE), B NCHAR (4 CHAR), C nvarchar2( 5  char )",
       "A VARCHAR(3), B NCHAR(4), C nvarchar2(5)"},
      {"TABLE", "char", "guncel", "NVARCHAR2(10)", "NVARCHAR2(10 CHAR)"},
      {"TABLE", "char", "guncel", "C varchar2( 20 )", "C varchar2(20 CHAR)"},
      {"TABLE", "byte", "guncel", "C VARCHAR2(5 CHAR), D CHAR(1)", "C VARCHAR2(5 BYTE), D CHAR(1 BYTE)"},
      // Only whole type names: XVARCHAR2 is some other word.
      {"TABLE", "byte", "guncel", "XVARCHAR2(5), RAW(16)", "XVARCHAR2(5), RAW(16)"},
      {"TABLE", "kaynak", "guncel", "NAME VARCHAR2(30 BYTE)", "NAME VARCHAR2(30 BYTE)"},
      {"TABLE", "CHAR", "guncel", "NAME VARCHAR2(30 BYTE)", "NAME VARCHAR2(30 BYTE)"},
      {"VIEW", "yok", "guncel", "CAST(X AS VARCHAR2(30 BYTE))", "CAST(X AS VARCHAR2(30 BYTE))"},
      {"SEQUENCE", "yok", "bir", "INCREMENT BY 1 START WITH 1041 CACHE 20", "INCREMENT BY 1 START WITH 1 CACHE 20"},
      {"SEQUENCE", "yok", "tanim", "INCREMENT BY 1 START WITH 1041 CACHE 20", "INCREMENT BY 1 CACHE 20"},
      {"SEQUENCE", "yok", "tanim", "MINVALUE 1\n  start with 7 NOCACHE", "MINVALUE 1 NOCACHE"},
      {"SEQUENCE", "yok", "guncel", "INCREMENT BY 1 START WITH 1041 CACHE 20", "INCREMENT BY 1 START WITH 1041 CACHE 20"},
      {"TABLE", "yok", "bir", "X VARCHAR2(1 BYTE) -- START WITH 9", "X VARCHAR2(1) -- START WITH 9"},
  };
  for (const auto& c : durumlar) {
    DdlAyar a;
    a.uzunlukSemantigi = c.uzunluk;
    a.sequenceBaslangic = c.sequence;
    a.segment = true;  // keep the segment strip out of this table
    EXPECT_EQ(islenmis(c.ddl, is_(c.tip), a), std::string(c.beklenen) + "\n") << c.tip << " " << c.ddl;
  }
}

TEST_F(DdlSonIslem, SegmentNitelikleriAyiklanir) {
  // The sample mixes text that must go with lookalikes that must stay: "PARALLEL 4" is a quoted
  // column name, 'LOGGING' a string literal, "COMPRESS 2" carries a number, and the lower-case
  // nologging shows that matching is case-sensitive.
  const std::string tablo =
      "CREATE TABLE \"HR\".\"EMP\"\n"
      "   (\t\"ID\" NUMBER,\n"
      "\t\"PARALLEL 4\" VARCHAR2(10),\n"
      "\tCONSTRAINT \"CK\" CHECK (mode <> 'LOGGING') ENABLE\n"
      "   ) SEGMENT CREATION IMMEDIATE\n"
      "  PCTFREE 10 PCTUSED 40 INITRANS 1 MAXTRANS 255\n"
      " NOCOMPRESS LOGGING\n"
      "  TABLESPACE \"USERS\" NOLOGGING PARALLEL 8   \n"
      "  ROW STORE COMPRESS ADVANCED\n"
      "  COMPRESS FOR OLTP\n"
      "  COMPRESS FOR QUERY HIGH COMPUTE STATISTICS NOPARALLEL\n"
      "  COMPRESS BASIC\n"
      "  nologging\n"
      "  CREATE INDEX \"HR\".\"IX\" ON \"HR\".\"EMP\" (\"ID\") COMPRESS 2 PCTFREE 10\n"
      "  CACHE   ";
  // A line that becomes blank through stripping disappears completely, such as the PCTFREE line. A
  // line with something left loses the blanks before the removed words, so the one with SEGMENT
  // CREATION IMMEDIATE ends right after its parenthesis.
  const std::string ayiklanmis =
      "CREATE TABLE \"HR\".\"EMP\"\n"
      "   (\t\"ID\" NUMBER,\n"
      "\t\"PARALLEL 4\" VARCHAR2(10),\n"
      "\tCONSTRAINT \"CK\" CHECK (mode <> 'LOGGING') ENABLE\n"
      "   )\n"
      "  TABLESPACE \"USERS\"\n"
      "  nologging\n"
      "  CREATE INDEX \"HR\".\"IX\" ON \"HR\".\"EMP\" (\"ID\") COMPRESS 2\n"
      "  CACHE\n";
  // Stripping needs both flags off and a TABLE or MATERIALIZED VIEW; setting either flag keeps the
  // attributes. In those rows substr cuts the three blanks after CACHE, which the general trimming
  // removes anyway. A doubled quote does not end a literal, so LOGGING after 'it''s' is still seen
  // as outside it and goes.
  struct Durum {
    const char* tip;
    bool segment;
    bool storage;
    const char* ddl;
    std::string beklenen;
  } durumlar[] = {
      {"TABLE", false, false, tablo.c_str(), ayiklanmis},
      {"MATERIALIZED VIEW", false, false, tablo.c_str(), ayiklanmis},
      {"TABLE", false, true, tablo.c_str(), tablo.substr(0, tablo.size() - 3) + "\n"},
      {"TABLE", true, false, tablo.c_str(), tablo.substr(0, tablo.size() - 3) + "\n"},
      {"VIEW", false, false, tablo.c_str(), tablo.substr(0, tablo.size() - 3) + "\n"},
      {"INDEX", false, false, "X COMPRESS 1 NOLOGGING", "X COMPRESS 1 NOLOGGING\n"},
      // Line ends come back as line feeds; untouched lines keep their trailing blanks.
      {"TABLE", false, false, "A  \r\nNOLOGGING\r\nB", "A  \nB\n"},
      {"TABLE", false, false, "A\r\nB", "A\nB\n"},
      // A quote that never closes protects the rest of the text.
      {"TABLE", false, false, "X LOGGING 'abc NOLOGGING", "X 'abc NOLOGGING\n"},
      {"TABLE", false, false, "C DEFAULT 'it''s' LOGGING", "C DEFAULT 'it''s'\n"},
      {"TABLE", false, false, "XLOGGING LOGGINGS COMPRESSED", "XLOGGING LOGGINGS COMPRESSED\n"},
  };
  for (const auto& c : durumlar) {
    DdlAyar a;
    a.segment = c.segment;
    a.storage = c.storage;
    EXPECT_EQ(islenmis(c.ddl, is_(c.tip), a), c.beklenen) << c.tip << " segment=" << c.segment << " storage=" << c.storage;
  }
}

TEST_F(DdlSonIslem, SemaAdi) {
  // Only the quoted owner with the same case counts as the schema. HR.EMP2, "HR2" and "hr" are
  // there to stay untouched, while "HR" is replaced at both places where it occurs.
  const std::string ddl = "CREATE VIEW \"HR\".\"EMP\" AS SELECT * FROM HR.EMP2, \"HR2\".\"X\", \"hr\".\"Y\", \"HR\".\"Z\"";
  // "yok" removes the owner with its dot; "yeniden" puts the target there, trimmed and upper-cased
  // beyond ASCII too, so şema gives ŞEMA. A blank target or an unknown mode leaves the text alone.
  // The "$1" in a$1 must come through literally, not as a reference to a regex group.
  struct Durum {
    const char* sema_adi;
    const char* hedef;
    const char* owner;
    std::string beklenen;
  } durumlar[] = {
      {"yok", "", "HR", "CREATE VIEW \"EMP\" AS SELECT * FROM HR.EMP2, \"HR2\".\"X\", \"hr\".\"Y\", \"Z\""},
      {"yeniden", "  test ", "HR",
       "CREATE VIEW \"TEST\".\"EMP\" AS SELECT * FROM HR.EMP2, \"HR2\".\"X\", \"hr\".\"Y\", \"TEST\".\"Z\""},
      {"yeniden", "a$1", "HR",
       "CREATE VIEW \"A$1\".\"EMP\" AS SELECT * FROM HR.EMP2, \"HR2\".\"X\", \"hr\".\"Y\", \"A$1\".\"Z\""},
      {"yeniden", "şema", "HR",
       "CREATE VIEW \"ŞEMA\".\"EMP\" AS SELECT * FROM HR.EMP2, \"HR2\".\"X\", \"hr\".\"Y\", \"ŞEMA\".\"Z\""},
      {"yeniden", " \t ", "HR", ddl},
      {"kaynak", "TEST", "HR", ddl},
      {"YOK", "", "HR", ddl},
      // The owner is matched as written, never as a pattern.
      {"yok", "", "H.", ddl},
  };
  for (const auto& c : durumlar) {
    DdlAyar a;
    a.semaAdi = c.sema_adi;
    a.hedefSema = c.hedef;
    EXPECT_EQ(islenmis(ddl, is_("VIEW", c.owner), a), c.beklenen + "\n") << c.sema_adi << " '" << c.hedef << "'";
  }
}

TEST_F(DdlSonIslem, KullaniciKurallari) {
  // PROMPT stands at the start of the first and last lines, so a rule with ^ and $ shows whether
  // the anchors work per line. The blank lines it leaves at both ends survive, because trimming is
  // already done when rules run.
  const std::string ddl = "PROMPT tablo\nCREATE TABLE \"HR\".\"EMP\" (A NUMBER) TABLESPACE \"USERS\";\nPROMPT son";
  // A rule holds type, search text, replacement and a remark that has no effect. The type must
  // match exactly, so PACKAGE does not cover PACKAGE BODY; "hepsi" or an empty type covers all.
  // The prefix "re:" makes the search a regex, otherwise it is literal, yet replacements expand in
  // both cases: "($$1 ${0})" gives "($1 (A NUMBER))". An unbraced name runs as far as it can, so
  // $ts_X names an unknown group and yields nothing; ${ts}_YENI needs its braces.
  struct Durum {
    const char* ad;
    std::vector<Kural> kurallar;
    const char* tip;
    std::string beklenen;
    std::vector<std::string> notlar;
  } durumlar[] = {
      {"satir basindaki PROMPT", {{"hepsi", "re:^PROMPT.*$", "", ""}}, "TABLE",
       "\nCREATE TABLE \"HR\".\"EMP\" (A NUMBER) TABLESPACE \"USERS\";\n", {}},
      {"adli grup", {{"TABLE", R"k(re:TABLESPACE "(?<ts>\w+)")k", "TABLESPACE \"${ts}_YENI\"", ""}}, "TABLE",
       "PROMPT tablo\nCREATE TABLE \"HR\".\"EMP\" (A NUMBER) TABLESPACE \"USERS_YENI\";\nPROMPT son", {}},
      {"en uzun ad: $ts_X bir grup adi", {{"TABLE", R"k(re:TABLESPACE "(?<ts>\w+)")k", "TABLESPACE $ts_X", ""}}, "TABLE",
       "PROMPT tablo\nCREATE TABLE \"HR\".\"EMP\" (A NUMBER) TABLESPACE ;\nPROMPT son", {}},
      {"duz metin kalip degil", {{"", "(A NUMBER)", "($$1 ${0})", "not okunmaz"}}, "TABLE",
       "PROMPT tablo\nCREATE TABLE \"HR\".\"EMP\" ($1 (A NUMBER)) TABLESPACE \"USERS\";\nPROMPT son", {}},
      {"duz metin harf duyarli", {{"", "prompt", "X", ""}}, "TABLE", ddl, {}},
      {"(?i) ile duyarsiz", {{"", "re:(?i)prompt", "--", ""}}, "TABLE",
       "-- tablo\nCREATE TABLE \"HR\".\"EMP\" (A NUMBER) TABLESPACE \"USERS\";\n-- son", {}},
      {"tipi tutmayan kural", {{"PACKAGE", "re:PROMPT", "X", ""}, {"TABLE ", "re:PROMPT", "X", ""}}, "PACKAGE BODY", ddl, {}},
      {"bos bul atlanir", {{"hepsi", "", "X", ""}, {"hepsi", "re:", "", ""}}, "TABLE", ddl, {}},
      {"sirayla, her biri oncekinin sonucunda",
       {{"hepsi", "USERS", "DATA", ""}, {"hepsi", "re:\"DATA\"", "\"DATA_TS\"", ""}}, "TABLE",
       "PROMPT tablo\nCREATE TABLE \"HR\".\"EMP\" (A NUMBER) TABLESPACE \"DATA_TS\";\nPROMPT son", {}},
      {"derlenmeyen kural atlanir, sonrakiler calisir",
       {{"hepsi", "re:(", "X", ""}, {"hepsi", "re:PROMPT son", "-- son", ""}}, "TABLE",
       "PROMPT tablo\nCREATE TABLE \"HR\".\"EMP\" (A NUMBER) TABLESPACE \"USERS\";\n-- son",
       {"kural 're:(': invalid regular expression: missing closing parenthesis (after 1 characters)"}},
  };
  for (const auto& c : durumlar) {
    DdlAyar a;
    a.kurallar = c.kurallar;
    std::vector<std::string> notlar;
    EXPECT_EQ(islenmis(ddl, is_(c.tip), a, &notlar), c.beklenen + "\n") << c.ad;
    EXPECT_EQ(notlar, c.notlar) << c.ad;
  }
}

TEST_F(DdlSonIslem, KacanKuralEslesmeSinirindaDururVeMetinOncekiHalindeKalir) {
  // Forty letters followed by "!" make (a+)+$ fail only after trying a huge number of ways to
  // split the run, which is what drives it into the match limit.
  const std::string ddl = "CREATE TABLE T (X NUMBER) -- " + std::string(40, 'a') + "!\nPROMPT x";
  DdlAyar a;
  // The runaway rule sits between two working ones: the first one's NUMBER(10) must survive the
  // stop, and the third must still run.
  a.kurallar = {{"hepsi", "re:NUMBER", "NUMBER(10)", ""},
                {"hepsi", "re:(a+)+$", "kirpildi", "geri izleme patlar"},
                {"hepsi", "PROMPT x", "PROMPT y", ""}};
  // Begins with an entry already in the list, to show that notes are appended and earlier ones
  // kept.
  std::vector<std::string> notlar{"onceki not"};
  EXPECT_EQ(islenmis(ddl, is_("TABLE"), a, &notlar),
            "CREATE TABLE T (X NUMBER(10)) -- " + std::string(40, 'a') + "!\nPROMPT y\n");
  ASSERT_EQ(notlar.size(), 2u);
  EXPECT_EQ(notlar[0], "onceki not");
  EXPECT_EQ(notlar[1],
            "kural 're:(a+)+$': the regular expression reached its match limit and was stopped; the rule was not "
            "applied, the text stays as it was before it");
  // The language is read when the note is written, so the same call now gives the Turkish text.
  dil::TURKCE = true;
  notlar.clear();
  islenmis(ddl, is_("TABLE"), a, &notlar);
  ASSERT_EQ(notlar.size(), 1u);
  EXPECT_EQ(notlar[0],
            "kural 're:(a+)+$': düzenli ifade eşleşme sınırına ulaştı ve durduruldu; kural uygulanmadı, metin "
            "kuraldan önceki haliyle kaldı");
  dil::TURKCE = false;
}

TEST_F(DdlSonIslem, DropCumlesi) {
  // "kaynak" names the owner, "yok" leaves it out, and "yeniden" uses the trimmed, upper-cased
  // target, or the owner when that is blank. CASCADE CONSTRAINTS belongs to tables alone. Owner
  // PUBLIC becomes a keyword for synonyms and links and is not renamed. A job is dropped by a
  // PL/SQL call, so its quoted name sits in a string literal where O'NEIL must become O''NEIL. Its
  // if-exists form swallows only SQLCODE -27475 and raises other errors again.
  struct Durum {
    Is is;
    const char* drop;
    const char* sema_adi;
    const char* hedef;
    const char* beklenen;
  } durumlar[] = {
      {is_("TABLE"), "drop-if-exists", "kaynak", "", "DROP TABLE IF EXISTS \"HR\".\"EMP\" CASCADE CONSTRAINTS;\n"},
      {is_("TABLE"), "drop-if-exists", "yok", "", "DROP TABLE IF EXISTS \"EMP\" CASCADE CONSTRAINTS;\n"},
      {is_("TABLE"), "drop", "yeniden", " test ", "DROP TABLE \"TEST\".\"EMP\" CASCADE CONSTRAINTS;\n"},
      {is_("TABLE"), "drop", "yeniden", "", "DROP TABLE \"HR\".\"EMP\" CASCADE CONSTRAINTS;\n"},
      {is_("VIEW", "HR", "V"), "DROP", "kaynak", "", "DROP VIEW \"HR\".\"V\";\n"},
      {is_("PACKAGE BODY", "HR", "P"), "drop", "kaynak", "", "DROP PACKAGE BODY \"HR\".\"P\";\n"},
      {is_("MATERIALIZED VIEW", "HR", "MV"), "drop-if-exists", "kaynak", "",
       "DROP MATERIALIZED VIEW IF EXISTS \"HR\".\"MV\";\n"},
      {is_("SEQUENCE", "HR", "S"), "yok", "kaynak", "", ""},
      // A link's name carries no schema; its dots are its own.
      {is_("DB LINK", "HR", "LNK.EXAMPLE.COM"), "drop", "kaynak", "", "DROP DATABASE LINK \"LNK.EXAMPLE.COM\";\n"},
      {is_("DB LINK", "HR", "LNK"), "drop-if-exists", "yeniden", "TEST", "DROP DATABASE LINK IF EXISTS \"LNK\";\n"},
      {is_("DB LINK", "PUBLIC", "LNK"), "drop", "kaynak", "", "DROP PUBLIC DATABASE LINK \"LNK\";\n"},
      {is_("DATABASE LINK", "PUBLIC", "LNK"), "drop-if-exists", "yok", "",
       "DROP PUBLIC DATABASE LINK IF EXISTS \"LNK\";\n"},
      {is_("SYNONYM", "PUBLIC", "S"), "drop", "kaynak", "", "DROP PUBLIC SYNONYM \"S\";\n"},
      {is_("SYNONYM", "PUBLIC", "S"), "drop-if-exists", "yeniden", "TEST", "DROP PUBLIC SYNONYM IF EXISTS \"S\";\n"},
      {is_("SYNONYM", "HR", "S"), "drop", "kaynak", "", "DROP SYNONYM \"HR\".\"S\";\n"},
      {is_("JOB", "HR", "NIGHTLY"), "drop", "kaynak", "", "BEGIN DBMS_SCHEDULER.DROP_JOB('\"HR\".\"NIGHTLY\"'); END;\n/\n"},
      {is_("JOB", "HR", "O'NEIL"), "drop", "yeniden", "test",
       "BEGIN DBMS_SCHEDULER.DROP_JOB('\"TEST\".\"O''NEIL\"'); END;\n/\n"},
      {is_("JOB", "HR", "NIGHTLY"), "drop", "yok", "", "BEGIN DBMS_SCHEDULER.DROP_JOB('\"NIGHTLY\"'); END;\n/\n"},
      {is_("JOB", "HR", "NIGHTLY"), "drop-if-exists", "kaynak", "",
       "BEGIN\n  DBMS_SCHEDULER.DROP_JOB('\"HR\".\"NIGHTLY\"');\nEXCEPTION\n  WHEN OTHERS THEN\n"
       "    IF SQLCODE != -27475 THEN RAISE; END IF;\nEND;\n/\n"},
      // Identifiers are quoted with inner quotes doubled.
      {is_("TABLE", "HR", "A\"B"), "drop", "kaynak", "", "DROP TABLE \"HR\".\"AB\" CASCADE CONSTRAINTS;\n"},
  };
  for (const auto& c : durumlar) {
    DdlAyar a;
    a.drop = c.drop;
    a.semaAdi = c.sema_adi;
    a.hedefSema = c.hedef;
    EXPECT_EQ(drop_cumlesi(c.is, a), c.beklenen) << c.is.tip << " " << c.drop << " " << c.sema_adi;
    // The same statement must stand directly before the DDL, with no blank line between; for "yok"
    // it is empty and the DDL stands alone.
    EXPECT_EQ(islenmis("CREATE X", c.is, a), std::string(c.beklenen) + "CREATE X\n") << c.is.tip;
  }
}

TEST_F(DdlSonIslem, DropYalnizNesneninKendiDdlIsinde) {
  DdlAyar a;
  a.drop = "drop";
  // A rule runs before the DROP goes in front, so it never rewrites the DROP itself.
  a.kurallar = {{"hepsi", "DROP", "KEEP", ""}};
  const std::string drop = "DROP TABLE \"HR\".\"EMP\" CASCADE CONSTRAINTS;\n";
  // The DROP belongs to the Ddl stage only; if the index or constraint stages also wrote one, they
  // would drop the table just created. A selection of COMMENT or GRANT without TABLE suppresses it
  // as well, since the table itself is not exported then. Lower-case "grant" is not recognised as
  // GRANT, so the DROP stays.
  struct Durum {
    Is is;
    std::vector<std::string> tipler;
    bool drop_var;
  } durumlar[] = {
      {is_("TABLE"), {}, true},
      {is_("TABLE"), {"TABLE", "COMMENT"}, true},
      {is_("TABLE"), {"COMMENT"}, false},
      {is_("TABLE"), {"GRANT", "VIEW"}, false},
      {is_("TABLE"), {"grant"}, true},
      {is_("TABLE", "HR", "EMP", Asama::Index), {}, false},
      {is_("TABLE", "HR", "EMP", Asama::Constraint), {}, false},
      {is_("TABLE", "HR", "EMP", Asama::RefConstraint), {}, false},
  };
  for (const auto& c : durumlar) {
    std::vector<std::string> notlar;
    const std::string r = islenmis("ALTER TABLE X DROP COLUMN Y", c.is, a, &notlar, c.tipler);
    // The parentheses matter: + binds tighter than ?:, so without them the ALTER text would be
    // joined to the empty string only.
    EXPECT_EQ(r, (c.drop_var ? drop : "") + "ALTER TABLE X KEEP COLUMN Y\n") << asama_adi(c.is.asama);
    EXPECT_TRUE(notlar.empty());
  }
}

TEST_F(DdlSonIslem, IsParcaciklarindanAyniAnda) {
  DdlAyar a;
  a.uzunlukSemantigi = "char";
  a.orReplace = false;
  a.kurallar = {{"hepsi", "re:(?<t>USERS)", "${t}2", ""}};
  const std::string ddl = "create or replace X VARCHAR2(3)\n  NOLOGGING TABLESPACE \"USERS\"";
  // Passes through several steps at once: OR REPLACE goes, the length gets CHAR, NOLOGGING goes
  // with the two blanks before it so that one blank is left before TABLESPACE, and the named group
  // turns USERS into USERS2.
  const std::string beklenen = "CREATE X VARCHAR2(3 CHAR)\n TABLESPACE \"USERS2\"\n";
  // Each thread adds only to its own element, so no lock is needed. This relies on int elements; a
  // vector<bool> packs neighbours into shared storage.
  std::vector<int> dogru(8, 0);
  std::vector<std::thread> iplikler;
  for (int t = 0; t < 8; ++t)
    iplikler.emplace_back([&, t] {
      for (int k = 0; k < 50; ++k) dogru[t] += islenmis(ddl, is_("TABLE"), a) == beklenen;
    });
  // All threads must finish before the counts are read, and destroying a thread that is still
  // joinable would terminate the program.
  for (auto& i : iplikler) i.join();
  for (int t = 0; t < 8; ++t) EXPECT_EQ(dogru[t], 50);
}

}  // namespace
