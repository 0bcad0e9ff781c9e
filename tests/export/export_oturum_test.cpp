// The worker session over the fake sidecar: the metadata transforms it sends, one job's DDL as assembled from the
// metadata API's answers (modelled as the API documents them), and the dictionary cache of grants and comments.
#include <algorithm>

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include "export/export_oturum.h"
#include "yardim/export_yardim.h"

using namespace export_kosu;
using export_yardim::ddl_hatasi;
using export_yardim::ddl_kurali;
using export_yardim::ExportSahne;
using export_yardim::hata_kurali;
using export_yardim::kural;
using export_yardim::satirlar;
using json = nlohmann::json;
using ::testing::ElementsAre;

namespace {

// Exact text expected for one session transform. The parameter name is quoted, but the value is
// not, because it is a PL/SQL boolean.
std::string blok(const char* ad, const char* deger) {
  return fmt::format("BEGIN dbms_metadata.set_transform_param(dbms_metadata.session_transform,'{}',{}); END;", ad,
                     deger);
}
// Exact text for one tablespace mapping; here both values are quoted strings.
std::string remap(const char* eski, const char* yeni) {
  return fmt::format(
      "BEGIN dbms_metadata.set_remap_param(dbms_metadata.session_transform,'REMAP_TABLESPACE','{}','{}'); END;", eski,
      yeni);
}

// Builds a job owned by HR. The type is copied, not moved, because the same braces also derive the
// category from it.
Is is_(std::string tip, std::string ad = "EMP", Asama a = Asama::Ddl) {
  return {"HR", std::move(ad), tip, tip_kategorisi(tip), a};
}

// A cache with one grant, without grant option, and one object comment for HR's object of this
// name. Tests can then tell from the output which of the two was used.
SozlukOnbellek onbellek(const std::string& ad) {
  SozlukOnbellek c;
  c.yetkiler[{"HR", ad}] = {{"SCOTT", "SELECT", false}};
  c.yorumlar[{"HR", ad}].obje = "c";
  return c;
}

}  // namespace

TEST(TransformKur, BloklarSiraylaSonraEslemelerVeNls) {
  // The PRETTY block fails: the blocks after it are sent all the same.
  ExportSahne e(json{{"kurallar", json::array({hata_kurali({{"sql", "'PRETTY'"}}, "ORA-31600: invalid input")})}});
  DdlAyar d;
  d.tablespace = "esle";
  // Covers the parsing of the mapping list: spaces around names are trimmed, quotes are removed
  // and names are raised to upper case. The entry "bad" has no equals sign and is skipped, so two
  // of the three entries become remap blocks.
  d.tablespaceEsleme = "users = data1, bad, 'x'=y";
  e.o.transform_kur(d);
  EXPECT_THAT(e.sqller(), ElementsAre(blok("SQLTERMINATOR", "TRUE"), blok("PRETTY", "TRUE"), blok("STORAGE", "FALSE"),
                                      blok("SEGMENT_ATTRIBUTES", "TRUE"), blok("TABLESPACE", "TRUE"),
                                      blok("CONSTRAINTS", "FALSE"), blok("CONSTRAINTS_AS_ALTER", "FALSE"),
                                      blok("REF_CONSTRAINTS", "FALSE"), blok("PARTITIONING", "TRUE"),
                                      blok("EMIT_SCHEMA", "TRUE"), blok("OID", "FALSE"), remap("USERS", "DATA1"),
                                      remap("X", "Y")));
  auto c = e.s.cagrilar();
  // Eleven transforms, two remaps and one call for the date formats. The failed PRETTY block is
  // counted, since it was sent.
  ASSERT_EQ(c.size(), 14u);
  // The block runs on the named worker session and carries no bind variables.
  EXPECT_EQ(c[0]["params"], (json{{"ad", "HR::export1"}, {"sql", blok("SQLTERMINATOR", "TRUE")},
                                  {"degiskenler", json::object()}, {"maxSatir", 1}, {"tampon", 200}}));
  // The date formats are set last, after the transforms and remaps.
  EXPECT_EQ(c.back()["metod"], "nlsAyarla");
  EXPECT_EQ(c.back()["params"], (json{{"ad", "HR::export1"}, {"tarih", "YYYY-MM-DD HH24:MI:SS"},
                                      {"zaman", "YYYY-MM-DD HH24:MI:SS.FF6"}}));
}

// Each case lists just the transforms it is about; the rest of the eleven are checked by number
// alone.
TEST(TransformKur, SecenekDegerleri) {
  struct Durum {
    std::function<void(DdlAyar&)> ayar;
    std::vector<std::pair<const char*, const char*>> beklenen;
  };
  // Foreign keys are switched on in the session when constraints are wanted and fkSona is off;
  // "yok" keeps them off either way. SEGMENT_ATTRIBUTES is TRUE as soon as segment, storage or
  // tablespace output is wanted, because Oracle's storage and tablespace clauses are part of the
  // segment attributes. It is FALSE when none of them is.
  const std::vector<Durum> durumlar = {
      {[](DdlAyar& d) { d.constraintler = "yok", d.fkSona = false; }, {{"REF_CONSTRAINTS", "FALSE"}}},
      {[](DdlAyar& d) { d.constraintler = "ayri", d.fkSona = false; }, {{"REF_CONSTRAINTS", "TRUE"}}},
      {[](DdlAyar& d) { d.segment = true, d.storage = false, d.tablespace = "yok"; },
       {{"SEGMENT_ATTRIBUTES", "TRUE"}, {"TABLESPACE", "FALSE"}}},
      {[](DdlAyar& d) {
         // Storage alone keeps SEGMENT_ATTRIBUTES at TRUE here, even with the tablespace set to
         // "yok".
         d.tablespace = "yok", d.sonlandirici = "yok", d.semaAdi = "yok", d.constraintler = "icinde", d.pretty = false,
         d.storage = true, d.bolumleme = false;
       },
       {{"SQLTERMINATOR", "FALSE"}, {"PRETTY", "FALSE"}, {"STORAGE", "TRUE"}, {"SEGMENT_ATTRIBUTES", "TRUE"},
        {"CONSTRAINTS", "TRUE"}, {"PARTITIONING", "FALSE"}, {"EMIT_SCHEMA", "FALSE"}}},
      {[](DdlAyar& d) { d.tablespace = "yok"; }, {{"SEGMENT_ATTRIBUTES", "FALSE"}}},
  };
  ExportSahne e;
  // The fake session lives through the whole loop and its list of statements keeps growing. This
  // remembers where the previous case ended, so each case looks at its own statements.
  std::size_t onceki = 0;
  for (const auto& durum : durumlar) {
    DdlAyar d;
    durum.ayar(d);
    e.o.transform_kur(d);
    auto sql = e.sqller();
    std::vector<std::string> bu(sql.begin() + static_cast<std::ptrdiff_t>(onceki), sql.end());
    onceki = sql.size();
    // With no tablespace mapping there are no remap blocks, which leaves the eleven fixed
    // transforms. Each run sends them all, so values from an earlier case don't linger in the
    // session.
    ASSERT_EQ(bu.size(), 11u);
    for (const auto& [ad, deger] : durum.beklenen)
      EXPECT_EQ(std::count(bu.begin(), bu.end(), blok(ad, deger)), 1) << ad << " " << deger;
  }
}

TEST(DdlCek, ConstraintOnceAdiGecenIndex) {
  // The primary key names its index, EMP_PK_IX. The unique constraint has USING INDEX followed by
  // storage options and no name, so there is no second index to fetch.
  const std::string kisit =
      "  ALTER TABLE \"HR\".\"EMP\" ADD CONSTRAINT \"EMP_PK\" PRIMARY KEY (\"ID\")\n  USING INDEX \"HR\".\"EMP_PK_IX\""
      "  ENABLE;\n  ALTER TABLE \"HR\".\"EMP\" ADD CONSTRAINT \"EMP_UK\" UNIQUE (\"AD\")\n  USING INDEX PCTFREE 10 "
      "INITRANS 2  ENABLE;\n";
  const std::string index = "  CREATE UNIQUE INDEX \"HR\".\"EMP_PK_IX\" ON \"HR\".\"EMP\" (\"ID\");\n";
  ExportSahne e(json{{"kurallar", json::array({ddl_kurali("CONSTRAINT", "EMP", kisit, true),
                                               ddl_kurali("INDEX", "EMP_PK_IX", index)})}});
  auto r = e.o.ddl_cek(is_("TABLE", "EMP", Asama::Constraint), {}, {});
  ASSERT_TRUE(r) << r.error();
  // The index goes first, because ADD CONSTRAINT can use a named index only if it already exists.
  EXPECT_EQ(*r, index + kisit);
  auto p = e.s.parametreler("sorgula");
  // One query for the constraints and one for the named index. The bind variables are object type,
  // name and owner.
  ASSERT_EQ(p.size(), 2u);
  EXPECT_EQ(p[0]["degiskenler"], (json{{"t", "CONSTRAINT"}, {"n", "EMP"}, {"o", "HR"}}));
  EXPECT_EQ(p[1]["degiskenler"], (json{{"t", "INDEX"}, {"n", "EMP_PK_IX"}, {"o", "HR"}}));
}

TEST(DdlCek, TabloTriggerIndexYorumGrantIstatistik) {
  // Two failures are harmless here: ORA-31608 means the table has no triggers, and a failed
  // statistics fetch is passed over. The index row holding the number 7 in place of a name is
  // skipped, so I1 and I2 are fetched.
  ExportSahne e(json{{"kurallar",
                      json::array({ddl_kurali("TABLE", "EMP", "CREATE TABLE EMP;\n"),
                                   ddl_hatasi("TRIGGER", "ORA-31608: specified object of type TRIGGER not found", true),
                                   kural({{"sql", "FROM all_indexes"}},
                                         satirlar(json::array({{{"INDEX_NAME", "I1"}}, {{"INDEX_NAME", 7}},
                                                               {{"INDEX_NAME", "I2"}}}))),
                                   ddl_kurali("INDEX", "I1", "CREATE INDEX I1;\n"),
                                   ddl_kurali("INDEX", "I2", "CREATE INDEX I2;\n"),
                                   ddl_hatasi("STATISTICS", "ORA-00904: invalid identifier", true)})}});
  ExportAyarlari a;
  // "icinde" makes the table's Ddl job fetch its indexes itself, starting from the list in
  // all_indexes.
  a.ddl.indexler = "icinde";
  a.ddl.istatistik = true;
  auto r = e.o.ddl_cek(is_("TABLE"), a, onbellek("EMP"));
  ASSERT_TRUE(r) << r.error();
  // Fixes the order of the parts: table, indexes, comments, grants. A blank line goes before the
  // comments and before the grants.
  EXPECT_EQ(*r,
            "CREATE TABLE EMP;\nCREATE INDEX I1;\nCREATE INDEX I2;\n\nCOMMENT ON TABLE \"HR\".\"EMP\" IS 'c';\n\n"
            "GRANT SELECT ON \"HR\".\"EMP\" TO \"SCOTT\";\n");
  auto sql = e.s.parametreler("sorgula");
  // Looked up by its text, so the test doesn't depend on how many queries are sent before it.
  auto indexler = std::find_if(sql.begin(), sql.end(), [](const json& p) {
    return p["sql"].get<std::string>().find("all_indexes") != std::string::npos;
  });
  ASSERT_NE(indexler, sql.end());
  EXPECT_EQ((*indexler)["degiskenler"], (json{{"o", "HR"}, {"t", "EMP"}, {"k", 1}}));
  EXPECT_EQ((*indexler)["maxSatir"], 10000);

  // A trigger fetch that fails otherwise fails the job.
  ExportSahne e2(json{{"kurallar", json::array({ddl_kurali("TABLE", "EMP", "CREATE TABLE EMP;\n"),
                                                ddl_hatasi("TRIGGER", "ORA-01031: insufficient privileges", true)})}});
  // Unlike ORA-31608, missing privileges don't mean "no triggers". Passing over them would give a
  // script that silently lacks the triggers, so the job fails with Oracle's own text.
  auto h = e2.o.ddl_cek(is_("TABLE"), a, {});
  ASSERT_FALSE(h);
  EXPECT_EQ(h.error(), "ORA-01031: insufficient privileges");
}

TEST(DdlCek, TipEslemeVeGrantlar) {
  // Dictionary type, the name the metadata API uses for it, and whether grants are appended.
  struct Durum {
    std::string tip, metadata;
    bool grant;
  };
  const std::vector<Durum> durumlar = {
      {"DB LINK", "DB_LINK", false},         {"DATABASE LINK", "DB_LINK", false},
      {"JOB", "PROCOBJ", false},             {"SCHEDULE", "PROCOBJ", false},
      {"PROGRAM", "PROCOBJ", false},         {"SYNONYM", "SYNONYM", false},
      {"TRIGGER", "TRIGGER", false},         {"MATERIALIZED VIEW", "MATERIALIZED_VIEW", true},
      {"PACKAGE BODY", "PACKAGE_BODY", true}, {"PROCEDURE", "PROCEDURE", true},
  };
  for (const auto& d : durumlar) {
    // The rule answers for the mapped name, so getting "DDL;\n" back shows that the type was
    // translated. JOB, SCHEDULE and PROGRAM all become PROCOBJ.
    ExportSahne e(json{{"kurallar", json::array({ddl_kurali(d.metadata, "X", "DDL;\n")})}});
    ExportAyarlari a;
    // The cache also holds a comment; turning comments off leaves grants as the one possible
    // addition.
    a.ddl.yorumlar = false;
    auto r = e.o.ddl_cek(is_(d.tip, "X"), a, onbellek("X"));
    ASSERT_TRUE(r) << d.tip << ": " << r.error();
    // Each case has the same grant in its cache. For types such as links, synonyms and triggers it
    // must still be left out.
    EXPECT_EQ(*r, d.grant ? "DDL;\n\nGRANT SELECT ON \"HR\".\"X\" TO \"SCOTT\";\n" : "DDL;\n") << d.tip;
  }
  EXPECT_EQ(tip_kategorisi("DATABASE LINK"), tip_kategorisi("DB LINK"));
  EXPECT_EQ(tip_kategorisi("SCHEDULE"), 11u);
  EXPECT_EQ(tip_kategorisi("PROGRAM"), 11u);
}

TEST(DdlCek, PaketVeTipGovdesiBirKez) {
  // As the metadata API answers: PACKAGE is the declaring part and the body, PACKAGE_SPEC the declaring part alone.
  const std::string spec = "CREATE OR REPLACE PACKAGE P AS END;\n";
  const std::string body = "CREATE OR REPLACE PACKAGE BODY P AS END;\n";
  ExportAyarlari a;
  // Grants are off, so the results below consist of the declaring part and the body alone.
  a.ddl.grantlar = false;
  {
    // The rule for PACKAGE returns both parts. Asking for it and then for the body would write the
    // body twice, so the expected text is the declaring part, a blank line and the body.
    ExportSahne e(json{{"kurallar", json::array({ddl_kurali("PACKAGE", "P", spec + body),
                                                 ddl_kurali("PACKAGE_SPEC", "P", spec),
                                                 ddl_kurali("PACKAGE_BODY", "P", body)})}});
    auto r = e.o.ddl_cek(is_("PACKAGE", "P"), a, {});
    ASSERT_TRUE(r) << r.error();
    EXPECT_EQ(*r, spec + "\n" + body);
  }
  {
    // ORA-31603 for the body means a package without one, which is normal. The declaring part is
    // returned unchanged, with no blank line added.
    ExportSahne e(json{{"kurallar", json::array({ddl_kurali("PACKAGE_SPEC", "P", "CREATE PACKAGE P AS END;"),
                                                 ddl_hatasi("PACKAGE_BODY", "ORA-31603: object \"P\" not found")})}});
    auto r = e.o.ddl_cek(is_("PACKAGE", "P"), a, {});
    ASSERT_TRUE(r) << r.error();
    EXPECT_EQ(*r, "CREATE PACKAGE P AS END;");
  }
  {
    // Types are split in the same way, into TYPE_SPEC and TYPE_BODY.
    ExportSahne e(json{{"kurallar", json::array({ddl_kurali("TYPE", "T", "TS;\nTB;\n"), ddl_kurali("TYPE_SPEC", "T", "TS;\n"),
                                                 ddl_kurali("TYPE_BODY", "T", "TB;\n")})}});
    auto r = e.o.ddl_cek(is_("TYPE", "T"), a, {});
    ASSERT_TRUE(r) << r.error();
    EXPECT_EQ(*r, "TS;\n\nTB;\n");
  }
}

TEST(DdlCek, YalnizGrantVeYorumKapsami) {
  SozlukOnbellek c = onbellek("EMP");
  ExportAyarlari a;
  // With GRANT as the whole scope the job writes neither the table's DDL nor the comment held in
  // the cache.
  a.kapsam.tipler = {"GRANT"};
  ExportSahne e;
  auto r = e.o.ddl_cek(is_("TABLE"), a, c);
  ASSERT_TRUE(r) << r.error();
  EXPECT_EQ(*r, "GRANT SELECT ON \"HR\".\"EMP\" TO \"SCOTT\";\n");
  a.kapsam.tipler = {"COMMENT", "GRANT"};
  a.ddl.semaAdi = "yok";
  r = e.o.ddl_cek(is_("TABLE"), a, c);
  ASSERT_TRUE(r) << r.error();
  // Comments come before grants, and semaAdi "yok" removes the owner from both statements.
  EXPECT_EQ(*r, "COMMENT ON TABLE \"EMP\" IS 'c';\n\nGRANT SELECT ON \"EMP\" TO \"SCOTT\";\n");
  EXPECT_TRUE(e.s.cagrilar().empty());  // nothing fetched from the metadata API
}

TEST(DdlCek, KarisikHarfliAdSozlukYazimiyla) {
  // A table created as "Emp" is asked for as itself, and its cache entry and grant name it so.
  ExportSahne e(json{{"kurallar", json::array({ddl_kurali("TABLE", "Emp", "CREATE TABLE \"HR\".\"Emp\";\n")})}});
  SozlukOnbellek c;
  // Cache keys keep their case: an entry under "EMP" would not be found for "Emp".
  c.yetkiler[{"HR", "Emp"}] = {{"SCOTT", "SELECT", false}};
  ExportAyarlari a;
  // There is no rule for triggers in this fake, so they are turned off to keep the test on the
  // name.
  a.ddl.triggerlar = false;
  auto r = e.o.ddl_cek(is_("TABLE", "Emp"), a, c);
  ASSERT_TRUE(r) << r.error();
  EXPECT_EQ(*r, "CREATE TABLE \"HR\".\"Emp\";\n\nGRANT SELECT ON \"HR\".\"Emp\" TO \"SCOTT\";\n");
  // The bind value must keep its case as well, because a lookup of "EMP" would be a different
  // object.
  EXPECT_EQ(e.s.parametreler("sorgula").at(0)["degiskenler"]["n"], "Emp");
}

TEST(SozlukYukle, ParcalarSahipSirasiVeTirnak) {
  ExportSahne e;
  std::vector<ObjeAnahtari> objeler;
  // 2500 names are enough for two full chunks of 1000 and a remainder of 500. Oracle limits an IN
  // list to 1000 literal entries, so larger chunks would fail.
  for (int i = 0; i < 2500; ++i) objeler.emplace_back("HR", fmt::format("T{}", i));
  // Added last, yet its owner is queried first. The name also contains a quote that has to be
  // escaped in the SQL.
  objeler.emplace_back("APP", "O'X");
  auto r = e.o.sozluk_yukle(objeler, true, true);
  ASSERT_TRUE(r) << r.error();
  auto p = e.s.parametreler("sorgula");
  // One chunk for APP and three for HR, with three queries each: (1 + 3) x 3 = 12.
  ASSERT_EQ(p.size(), 12u);
  std::vector<std::string> sahip;
  std::vector<std::size_t> adet;
  for (std::size_t i = 0; i < p.size(); ++i) {
    const std::string sql = p[i]["sql"];
    // Within a chunk the queries follow a fixed order: grants, object comments, column comments.
    // The remainder of i divided by 3 therefore tells which one to expect.
    const char* beklenen = i % 3 == 0 ? "FROM all_tab_privs" : i % 3 == 1 ? "FROM all_tab_comments" : "FROM all_col_comments";
    EXPECT_NE(sql.find(beklenen), std::string::npos) << i << ": " << sql;
    EXPECT_EQ(p[i]["maxSatir"], i % 3 == 0 ? 200000 : 100000);
    sahip.push_back(p[i]["degiskenler"]["o"]);
    // Skips the four characters of "IN (" to reach the first name. None of the test names contains
    // a closing parenthesis, so the next one ends the list.
    auto bas = sql.find("IN (") + 4;
    std::string liste = sql.substr(bas, sql.find(')', bas) - bas);
    // Names are separated by commas, so there is one more name than there are commas.
    adet.push_back(static_cast<std::size_t>(std::count(liste.begin(), liste.end(), ',')) + 1);
    // A quote inside a name is doubled: O'X becomes 'O''X'.
    if (i == 0) { EXPECT_EQ(liste, "'O''X'"); }
  }
  EXPECT_THAT(sahip, ElementsAre("APP", "APP", "APP", "HR", "HR", "HR", "HR", "HR", "HR", "HR", "HR", "HR"));
  EXPECT_THAT(adet, ElementsAre(1, 1, 1, 1000, 1000, 1000, 1000, 1000, 1000, 500, 500, 500));

  // With no objects, or with both grants and comments switched off, the load succeeds without
  // asking the database anything.
  ExportSahne bos;
  EXPECT_TRUE(bos.o.sozluk_yukle({}, true, true));
  EXPECT_TRUE(bos.o.sozluk_yukle({{"HR", "EMP"}}, false, false));
  EXPECT_TRUE(bos.s.cagrilar().empty());
}

TEST(SozlukYukle, GrantVeYorumMetinleri) {
  // SCOTT has grants both with and without grant option, in mixed order with HR's row, to check
  // grouping. One column comment is the number 5 instead of text.
  ExportSahne e(json{
      {"kurallar",
       json::array({kural({{"sql", "all_tab_privs"}},
                          satirlar(json::array({
                              {{"TABLE_NAME", "EMP"}, {"GRANTEE", "SCOTT"}, {"PRIVILEGE", "SELECT"}, {"GRANTABLE", "NO"}},
                              {{"TABLE_NAME", "EMP"}, {"GRANTEE", "SCOTT"}, {"PRIVILEGE", "UPDATE"}, {"GRANTABLE", "NO"}},
                              {{"TABLE_NAME", "EMP"}, {"GRANTEE", "HR"}, {"PRIVILEGE", "SELECT"}, {"GRANTABLE", "YES"}},
                              {{"TABLE_NAME", "EMP"}, {"GRANTEE", "SCOTT"}, {"PRIVILEGE", "INSERT"}, {"GRANTABLE", "YES"}},
                          }))),
                    kural({{"sql", "all_tab_comments"}},
                          satirlar(json::array({{{"TABLE_NAME", "EMP"}, {"COMMENTS", "it's"}},
                                                {{"TABLE_NAME", "V_EMP"}, {"COMMENTS", "a view"}}}))),
                    kural({{"sql", "all_col_comments"}},
                          satirlar(json::array({{{"TABLE_NAME", "EMP"}, {"COLUMN_NAME", "ID"}, {"COMMENTS", "key"}},
                                                {{"TABLE_NAME", "EMP"}, {"COLUMN_NAME", "AD"}, {"COMMENTS", 5}}})))})}});
  auto c = e.o.sozluk_yukle({{"HR", "EMP"}, {"HR", "V_EMP"}}, true, true);
  ASSERT_TRUE(c) << c.error();
  // Privileges are joined per grantee and grant option, since WITH GRANT OPTION applies to a whole
  // statement. SCOTT's SELECT and UPDATE share a line while INSERT gets its own. HR precedes SCOTT
  // although its row came third, and the line without grant option precedes the one with it.
  EXPECT_EQ(c->grant_ddl("HR", "EMP", true),
            "GRANT SELECT ON \"HR\".\"EMP\" TO \"HR\" WITH GRANT OPTION;\n"
            "GRANT SELECT, UPDATE ON \"HR\".\"EMP\" TO \"SCOTT\";\n"
            "GRANT INSERT ON \"HR\".\"EMP\" TO \"SCOTT\" WITH GRANT OPTION;\n");
  // The last argument turns the owner prefix off. The quote in "it's" is doubled, and the comment
  // that isn't text becomes an empty string, not an error.
  EXPECT_EQ(c->yorum_ddl("HR", "EMP", false),
            "COMMENT ON TABLE \"EMP\" IS 'it''s';\nCOMMENT ON COLUMN \"EMP\".\"ID\" IS 'key';\n"
            "COMMENT ON COLUMN \"EMP\".\"AD\" IS '';\n");
  // Oracle uses COMMENT ON TABLE for views as well, so the view needs no keyword of its own.
  EXPECT_EQ(c->yorum_ddl("HR", "V_EMP", true), "COMMENT ON TABLE \"HR\".\"V_EMP\" IS 'a view';\n");
  // Objects without entries give empty text, whether they were loaded without grants or never
  // asked for.
  EXPECT_EQ(c->grant_ddl("HR", "V_EMP", true), "");
  EXPECT_EQ(c->yorum_ddl("HR", "NONE", true), "");

  // The first failing query ends the load with its text.
  ExportSahne h(json{{"kurallar", json::array({hata_kurali({{"sql", "all_col_comments"}}, "ORA-00942: no table")})}});
  // Grants are off, so this load consists of the two comment queries, and the failing one is the
  // column query. No partly filled cache is returned.
  auto r = h.o.sozluk_yukle({{"HR", "EMP"}}, false, true);
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error(), "ORA-00942: no table");
}
