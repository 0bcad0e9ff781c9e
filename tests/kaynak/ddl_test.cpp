// DDL through the metadata API on the metadata session (its opening, its transforms and the mark that they are in
// force), and the parameter and queue lists, against the fake sidecar's call log.
#include "kaynak/ddl.h"

#include <gmock/gmock.h>

#include "yardim/bagli_yardim.h"
#include "yardim/surucu_hatalari.h"

namespace {

using namespace oturum_yardim;
using ::testing::HasSubstr;
using V = std::vector<std::string>;

// The statements are compared as whole strings, so a changed space, bind name or column alias in
// the code under test fails here. The binds are t for the type, n for the name and o for the
// owner.
const std::string DDL_SQL = "SELECT dbms_metadata.get_ddl(:t, :n, :o) ddl FROM dual";
const std::string INDEKS_SQL = "SELECT dbms_metadata.get_dependent_ddl('INDEX', :n, :o) ddl FROM dual";
const std::string GRANT_SQL =
    "SELECT grantee, privilege, grantable FROM all_tab_privs WHERE table_schema = :o AND table_name = :n ORDER BY "
    "grantee, privilege";

// Builds one rule for the fake sidecar: a query whose SQL matches the pattern gets this answer.
// The answer's keys are merged at the top level of the rule, which lets a caller pass "sonuc",
// "hata", "ofset" or "kez" without a separate helper for each.
json sorgu(const std::string& desen, json cevap) {
  json k = {{"metod", "sorgula"}, {"eslesme", {{"sql", desen}}}};
  k.update(cevap);
  return k;
}
json satirli(json satirlar) { return {{"sonuc", {{"satirlar", std::move(satirlar)}}}}; }
json ddl_satiri(const std::string& ddl) { return satirli({{{"DDL", ddl}}}); }
// The sidecar already holds the metadata session (someone else opened it).
json acik_meta() { return {{"metod", "durum"}, {"sonuc", {{"baglantilar", {"HR", "HR::meta"}}, {"kosan", json::array()}}}}; }

// Keeps the order of the call log, so the tests can compare whole sequences and address a
// statement by its position.
V sqller(const Sahne& s) {
  V v;
  for (const auto& p : s.parametreler("sorgula")) v.push_back(p["sql"].get<std::string>());
  return v;
}
V donusumler() { return V(ddl::DONUSUMLER.begin(), ddl::DONUSUMLER.end()); }
// Counts over the whole log and not since the last look, so the expected numbers in the session
// tests grow by four with each preparation: 4, 8, 12.
std::size_t donusum_sayisi(const Sahne& s) {
  std::size_t n = 0;
  for (const auto& q : sqller(s)) n += q.find("set_transform_param") != std::string::npos;
  return n;
}

}  // namespace

// Each blank becomes one underscore, so two blanks give two underscores. DATABASE LINK is a
// special case that shortens to DB_LINK, and only in upper case: "database link" takes the plain
// route and becomes database_link.
TEST(MetadataTipi, Adlar) {
  const std::pair<const char*, const char*> durumlar[] = {
      {"PACKAGE BODY", "PACKAGE_BODY"}, {"MATERIALIZED VIEW", "MATERIALIZED_VIEW"}, {"DATABASE LINK", "DB_LINK"},
      {"TABLE", "TABLE"},               {"TYPE  BODY", "TYPE__BODY"},              {"database link", "database_link"},
  };
  for (auto [tip, beklenen] : durumlar) EXPECT_EQ(ddl::metadata_tipi(tip), beklenen) << tip;
}

TEST(DdlAl, IlkCagriOturumuAcipHazirlarIkinciYalnizDurumSorar) {
  // Only the DDL query has a rule. The grants query gets the fake's default answer, which has to
  // come out as an empty array.
  Bagli b(json{{"kurallar", {sorgu("get_ddl", ddl_satiri("CREATE OR REPLACE PACKAGE BODY \"HR\".\"emp_pkg\" ..."))}}});
  auto r = ddl::ddl_al(*b.s.u, b.s.d, "HR", "HR", "PACKAGE BODY", "emp_pkg");
  ASSERT_TRUE(r) << r.error();
  EXPECT_EQ(*r, (json{{"ddl", "CREATE OR REPLACE PACKAGE BODY \"HR\".\"emp_pkg\" ..."}, {"ek", ""},
                      {"grantlar", json::array()}}));
  // Nine calls: the status check, a close and an open of HR::meta, four transforms, then the DDL
  // and the grants. The transforms have to precede the DDL query because they are settings of the
  // session that shapes its output.
  const V ilk = {"durum",           "kapat HR::meta",  "baglan HR::meta", "sorgula HR::meta", "sorgula HR::meta",
                 "sorgula HR::meta", "sorgula HR::meta", "sorgula HR::meta", "sorgula HR::meta"};
  EXPECT_EQ(b.s.ozet(), ilk);
  auto p = b.s.parametreler("sorgula");
  for (std::size_t i = 0; i < 4; ++i)
    EXPECT_EQ(p[i], (json{{"ad", "HR::meta"}, {"sql", ddl::DONUSUMLER[i]}, {"maxSatir", 1}})) << i;
  // The type is bound in its metadata spelling, PACKAGE_BODY, while the lower-case object name
  // goes out unchanged.
  EXPECT_EQ(p[4], (json{{"ad", "HR::meta"}, {"sql", DDL_SQL},
                        {"degiskenler", {{"t", "PACKAGE_BODY"}, {"n", "emp_pkg"}, {"o", "HR"}}}, {"maxSatir", 1}}));
  EXPECT_EQ(p[5], (json{{"ad", "HR::meta"}, {"sql", GRANT_SQL}, {"degiskenler", {{"o", "HR"}, {"n", "emp_pkg"}}},
                        {"maxSatir", 500}}));

  // The session is now open and marked as prepared, so this call costs one status check and two
  // queries, with no transform repeated.
  auto ikinci = ddl::ddl_al(*b.s.u, b.s.d, "HR", "HR", "VIEW", "EMP_V");
  ASSERT_TRUE(ikinci) << ikinci.error();
  auto o = b.s.ozet();
  EXPECT_EQ(V(o.begin() + ilk.size(), o.end()), (V{"durum", "sorgula HR::meta", "sorgula HR::meta"}));
  EXPECT_EQ((*ikinci)["ek"], "");  // no index query for a view

  // The timing line names the object as it was asked for.
  EXPECT_THAT(b.s.olcum_logu(), HasSubstr("ddl_al"));
  EXPECT_THAT(b.s.olcum_logu(), HasSubstr("HR.emp_pkg"));
}

TEST(DdlAl, TabloIndeksleriVeAdlar) {
  const json grantlar = {{{"GRANTEE", "APP"}, {"PRIVILEGE", "SELECT"}, {"GRANTABLE", "NO"}}};
  // The first two patterns do not overlap, since "get_dependent_ddl" does not contain "get_ddl".
  // Each query therefore reaches its own answer.
  Bagli b(json{{"kurallar", {sorgu("get_ddl", ddl_satiri("CREATE TABLE ...")),
                             sorgu("get_dependent_ddl", ddl_satiri("CREATE INDEX A ...;\nCREATE INDEX B ...;")),
                             sorgu("all_tab_privs", satirli(grantlar))}}});
  auto r = ddl::ddl_al(*b.s.u, b.s.d, "HR", "HR", "TABLE", "MixedCase");
  ASSERT_TRUE(r) << r.error();
  EXPECT_EQ(*r, (json{{"ddl", "CREATE TABLE ..."}, {"ek", "CREATE INDEX A ...;\nCREATE INDEX B ...;"},
                      {"grantlar", grantlar}}));
  auto p = b.s.parametreler("sorgula");
  // Four transforms, then the DDL at index 4, the indexes at 5 and the grants at 6. The size is
  // asserted first because the lines below index into the list.
  ASSERT_EQ(p.size(), 7u);
  EXPECT_EQ(p[5]["sql"], INDEKS_SQL);
  // A name the dictionary keeps in mixed case is bound as it is.
  EXPECT_EQ(p[5]["degiskenler"], (json{{"n", "MixedCase"}, {"o", "HR"}}));
  EXPECT_EQ(p[4]["degiskenler"]["t"], "TABLE");
}

// Each case breaks one of the three parts. The call as a whole still succeeds: the broken part
// comes back empty and its message stands under "hatalar" by the part's name. ORA-31608 on the
// index query is the exception, since a table without indexes is an ordinary result and adds no
// "hatalar" key.
TEST(DdlAl, BasarisizBolumHataAlaniylaDoner) {
  struct Durum {
    const char* ad;
    json kural;
    json beklenen;  // the whole answer for a TABLE
  };
  const std::string yok = "ORA-31603: object \"X\" of type TABLE not found in schema \"HR\"";
  const std::string kopuk = surucu_hatasi::KOPTU;
  const std::vector<Durum> durumlar = {
      {"ddl", sorgu("get_ddl", {{"hata", yok}, {"ofset", 7}}),
       {{"ddl", ""}, {"ek", ""}, {"grantlar", json::array()}, {"hatalar", {{"ddl", yok}}}}},
      {"indexless table", sorgu("get_dependent_ddl", {{"hata", "ORA-31608: specified object of type INDEX not found"}}),
       {{"ddl", ""}, {"ek", ""}, {"grantlar", json::array()}}},
      {"ek", sorgu("get_dependent_ddl", {{"hata", kopuk}}),
       {{"ddl", ""}, {"ek", ""}, {"grantlar", json::array()}, {"hatalar", {{"ek", kopuk}}}}},
      {"grantlar", sorgu("all_tab_privs", {{"hata", kopuk}}),
       {{"ddl", ""}, {"ek", ""}, {"grantlar", json::array()}, {"hatalar", {{"grantlar", kopuk}}}}},
  };
  for (const auto& d : durumlar) {
    // A fresh fixture for each case starts with an unprepared session, which is why seven queries
    // are expected every time: four transforms and three parts.
    Bagli b(json{{"kurallar", {d.kural}}});
    auto r = ddl::ddl_al(*b.s.u, b.s.d, "HR", "HR", "TABLE", "X");
    ASSERT_TRUE(r) << d.ad << ": " << r.error();
    EXPECT_EQ(*r, d.beklenen) << d.ad;
    EXPECT_EQ(sqller(b.s).size(), 7u) << d.ad;  // a failed part never stops the others
    EXPECT_THAT(b.s.olcum_logu(), HasSubstr("HR.X")) << d.ad;
  }
}

// HR is defined here but not connected. The refusal has to come from the status check alone,
// without opening HR::meta on the user's behalf.
TEST(DdlAl, BagliDegilkenHicbirSeyGondermez) {
  Sahne s;
  s.tanimlar({tanim("HR")}, {{"HR", "pw"}});
  auto r = ddl::ddl_al(*s.u, s.d, "HR", "HR", "TABLE", "EMP");
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error(), "'HR' is not connected — nothing was run. Connect first.");
  EXPECT_EQ(s.ozet(), V{"durum"});
  // The two list functions share one signature, so both are called through a pointer. They must
  // refuse with the same text as ddl_al. The exact log check stands before this loop because it
  // covers the ddl_al call alone.
  for (auto* f : {&ddl::parametreler, &ddl::aq_kuyruklar}) EXPECT_EQ((*f)(*s.u, s.d, "HR").error(), r.error());
  EXPECT_TRUE(s.parametreler("sorgula").empty());
  // A refused call leaves no timing line, so the log holds measurements of work that was really
  // done.
  EXPECT_THAT(s.olcum_logu(), ::testing::Not(HasSubstr("ddl_al")));
}

TEST(MetaOturumu, BaskasininActigiOturumHazirlanir) {
  // Opened by another part of the program without the transforms: they are sent once, without reopening it.
  Bagli b(json{{"kurallar", {acik_meta()}}});
  ASSERT_TRUE(ddl::hazirla(*b.s.u, b.s.d, "HR"));
  EXPECT_EQ(b.s.ozet(), (V{"durum", "sorgula HR::meta", "sorgula HR::meta", "sorgula HR::meta", "sorgula HR::meta"}));
  // The text and the order both have to match the list in the code, not just the number of
  // statements.
  EXPECT_EQ(sqller(b.s), donusumler());
  ASSERT_TRUE(ddl::hazirla(*b.s.u, b.s.d, "HR"));
  // The count stays at 4 after the second call: the mark that the transforms are in force holds
  // across calls.
  EXPECT_EQ(donusum_sayisi(b.s), 4u);

  // Another opener that reopens the name says so; the new session is prepared again.
  ddl::hazirligi_unut(b.s.d, "HR::meta");
  ASSERT_TRUE(ddl::hazirla(*b.s.u, b.s.d, "HR"));
  EXPECT_EQ(donusum_sayisi(b.s), 8u);

  // A new sidecar process holds new sessions, whatever their names.
  sidecar::kapat(b.s.d);
  ASSERT_TRUE(ddl::hazirla(*b.s.u, b.s.d, "HR"));
  EXPECT_EQ(donusum_sayisi(b.s), 12u);
  ASSERT_TRUE(ddl::hazirla(*b.s.u, b.s.d, "HR"));
  EXPECT_EQ(donusum_sayisi(b.s), 12u);
  // Covers the whole log, including the calls made after the mark was dropped and after the
  // sidecar was closed. Since the status answer lists HR::meta each time, preparing again must
  // reuse the session.
  for (const auto& c : b.s.ozet()) EXPECT_NE(c, "baglan HR::meta");
}

TEST(MetaOturumu, KapanipAcilanVeDonusumuBasarisizOlanYenidenHazirlanir) {
  // The first status check finds the session closed, the later ones open; one transform fails on first use.
  Bagli b(json{{"kurallar", {{{"metod", "durum"}, {"kez", 1}, {"sonuc", {{"baglantilar", {"HR"}}, {"kosan", json::array()}}}},
                             acik_meta(),
                             sorgu("'PRETTY'", {{"kez", 1}, {"hata", "ORA-04068: existing state of packages discarded"}})}}});
  // A failed transform does not fail the preparation: the call returns success but leaves the
  // session unmarked. All four statements are sent even though one of them fails.
  ASSERT_TRUE(ddl::hazirla(*b.s.u, b.s.d, "HR"));
  EXPECT_EQ(donusum_sayisi(b.s), 4u);
  // The failed setting is tried again with the rest, and then the session counts as prepared.
  ASSERT_TRUE(ddl::hazirla(*b.s.u, b.s.d, "HR"));
  EXPECT_EQ(donusum_sayisi(b.s), 8u);
  ASSERT_TRUE(ddl::hazirla(*b.s.u, b.s.d, "HR"));
  EXPECT_EQ(donusum_sayisi(b.s), 8u);
  // The single open belongs to the first call. The retry sends its transforms to the session that
  // is already there, so a failed setting does not cost a new connection.
  EXPECT_EQ(b.s.parametreler("baglan").size(), 1u);
}

TEST(Listeler, ParametrelerVeKuyruklar) {
  const json param = {{{"NAME", "cursor_sharing"}, {"VALUE", "EXACT"}, {"ISDEFAULT", "FALSE"}}};
  const json kuyruk = {{{"OWNER", "HR"}, {"KUYRUK", "Q1"}, {"HAZIR", 0}, {"BEKLEYEN", 0}}};
  // The dollar sign is escaped because the pattern is a regular expression, where a bare one would
  // mean the end of the text.
  Bagli b(json{{"kurallar", {sorgu("v\\$parameter", satirli(param)), sorgu("all_queues", satirli(kuyruk))}}});
  auto p = ddl::parametreler(*b.s.u, b.s.d, "HR");
  ASSERT_TRUE(p) << p.error();
  EXPECT_EQ(*p, param);
  auto k = ddl::aq_kuyruklar(*b.s.u, b.s.d, "HR");
  ASSERT_TRUE(k) << k.error();
  EXPECT_EQ(*k, kuyruk);

  auto q = b.s.parametreler("sorgula");
  ASSERT_EQ(q.size(), 6u);  // four transforms, then one statement each, no binds
  // The whole parameter object is compared, so this also proves that no "degiskenler" key is sent.
  // The statement has no row limit of its own and relies on maxSatir.
  EXPECT_EQ(q[4], (json{{"ad", "HR::meta"},
                        {"sql",
                         "SELECT name, value, display_value, isdefault, ismodified, isses_modifiable, issys_modifiable, "
                         "description FROM v$parameter ORDER BY isdefault, name"},
                        {"maxSatir", 1000}}));
  EXPECT_EQ(q[5]["maxSatir"], 300);
  // Three keys are ad, sql and maxSatir, which leaves no room for binds.
  EXPECT_EQ(q[5].size(), 3u);
  const std::string aq = q[5]["sql"].get<std::string>();
  // The outer join keeps queues that have no v$aq row, and nvl turns their missing counts into 0.
  // Without it their nulls would sort first in the descending order. An exception queue is listed
  // only while it holds ready messages. The limit of 300 stands in the SQL as well as in maxSatir.
  for (const char* parca : {"nvl(a.ready,0) hazir", "LEFT JOIN v$aq a ON a.qid = q.qid",
                            "WHERE q.queue_type <> 'EXCEPTION_QUEUE' OR nvl(a.ready,0) > 0",
                            "ORDER BY nvl(a.ready,0) DESC, nvl(a.expired,0) DESC, q.owner, q.name FETCH FIRST 300 ROWS ONLY"})
    EXPECT_THAT(aq, HasSubstr(parca));
  const std::string log = b.s.olcum_logu();
  EXPECT_THAT(log, HasSubstr("| parametreler |"));
  EXPECT_THAT(log, HasSubstr("| aq_kuyruklar |"));
}

TEST(Listeler, HataAynenGecerVeSatirListesizCevapNull) {
  const std::string ora = "ORA-00942: table or view does not exist";
  Bagli b(json{{"kurallar", {sorgu("v\\$parameter", {{"hata", ora}}), sorgu("all_queues", {{"sonuc", json::object()}})}}});
  EXPECT_EQ(ddl::parametreler(*b.s.u, b.s.d, "HR").error(), ora);
  // Checked before the queue list is called; a failed query writes no timing line.
  EXPECT_THAT(b.s.olcum_logu(), ::testing::Not(HasSubstr("parametreler")));
  auto k = ddl::aq_kuyruklar(*b.s.u, b.s.d, "HR");
  ASSERT_TRUE(k) << k.error();
  // An answer without "satirlar" is passed on as null and not turned into an empty array, so
  // callers have to expect both.
  EXPECT_TRUE(k->is_null());
}

TEST(DdlKomutlari, Yonlendiriciden) {
  // No rule covers the queue list, so its command shows the default answer passing through the
  // router as "[]".
  Bagli b(json{{"kurallar", {sorgu("get_ddl", ddl_satiri("CREATE PACKAGE BODY ...")),
                             sorgu("v\\$parameter", satirli({{{"NAME", "a"}}}))}}});
  Yonlendirici y;
  auto r = y.gonder("ddl_al", {{"baglanti", "HR"}, {"owner", "HR"}, {"tip", "PACKAGE BODY"}, {"obje", "P"}});
  ASSERT_TRUE(r.basarili) << r.metin;
  EXPECT_EQ(json::parse(r.metin)["ddl"], "CREATE PACKAGE BODY ...");
  // Index 4 is the first statement after the four transforms.
  auto get_ddl = b.s.parametreler("sorgula").at(4);
  EXPECT_EQ(get_ddl["degiskenler"]["t"], "PACKAGE_BODY");
  auto p = y.gonder("parametreler", {{"baglanti", "HR"}});
  ASSERT_TRUE(p.basarili) << p.metin;
  EXPECT_EQ(json::parse(p.metin), (json{{{"NAME", "a"}}}));
  auto k = y.gonder("aq_kuyruklar", {{"baglanti", "HR"}});
  ASSERT_TRUE(k.basarili) << k.metin;
  EXPECT_EQ(k.metin, "[]");
  // The "obje" argument is missing, and the router has to report a failure instead of asking for
  // an object without a name.
  EXPECT_FALSE(y.gonder("ddl_al", {{"baglanti", "HR"}, {"owner", "HR"}, {"tip", "TABLE"}}).basarili);
}
