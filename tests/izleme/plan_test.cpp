// Plans and the shared SQL area against the fake sidecar's call log: the statement rewrite and the LIKE patterns as
// tables, the explain script with its plan-table creation, the actual and runtime plans, the pool search and the
// statement detail.
#include "izleme/plan.h"

#include <unistd.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <thread>

#include <nlohmann/json.hpp>

#include "ortak/dil.h"
#include "ortak/utf8.h"
#include "yardim/bagli_yardim.h"
#include "yardim/surucu_hatalari.h"

using json = nlohmann::json;
using oturum_yardim::Bagli;
using oturum_yardim::Yonlendirici;
using Ozet = std::vector<std::string>;
using ::testing::HasSubstr;

namespace {

// The code under test runs in this same process, so its own getpid() gives the same id and the
// expected SQL can be compared whole. The pid also keeps rows of two processes sharing one
// plan_table apart.
const std::string KIMLIK = "talbr_" + std::to_string(::getpid());
// plan_akisi strips this prefix to leave just the statement. If the production text differs by one
// space, the call falls through to the raw 30-character entry and the flow comparison shows it.
const std::string EXPLAIN_ON = "EXPLAIN PLAN SET STATEMENT_ID = '" + KIMLIK + "' FOR ";
// Oracle's lpad(' ', 0) is NULL, and NULL adds nothing to a concatenation, so depth 0 gets no
// indent and depth 1 gets one space. That is why the sample rows below hold "SELECT STATEMENT" but
// " TABLE ACCESS". ORDER BY id puts a parent before its children.
const std::string OKUMA =
    "SELECT id, parent_id, depth, lpad(' ', depth) || operation operation, options, object_owner, object_name, "
    "cardinality, bytes, cost, access_predicates, filter_predicates FROM plan_table WHERE statement_id = :e "
    "ORDER BY id";
// Takes the same :e bind as the read, so it removes the rows of this statement id and leaves other
// users of the table alone.
const std::string SILME = "DELETE FROM plan_table WHERE statement_id = :e";
// Fetches no row, yet the database must still resolve the table name to parse it. Success
// therefore means the plan table is there, and ORA-00942 means it is not.
const std::string YOKLAMA = "SELECT 1 FROM plan_table WHERE 1=0";
// Adjacent literals join into one string that is compared whole, so a space lost at a line break
// here would fail the tests. The column list has to cover what OKUMA selects.
const std::string DDL =
    "CREATE TABLE plan_table ( statement_id VARCHAR2(30), plan_id NUMBER, timestamp DATE, remarks VARCHAR2(4000), "
    "operation VARCHAR2(30), options VARCHAR2(255), object_node VARCHAR2(128), object_owner VARCHAR2(30), "
    "object_name VARCHAR2(30), object_alias VARCHAR2(261), object_instance NUMBER(38), object_type VARCHAR2(30), "
    "optimizer VARCHAR2(255), search_columns NUMBER, id NUMBER(38), parent_id NUMBER(38), depth NUMBER(38), "
    "position NUMBER(38), cost NUMBER(38), cardinality NUMBER(38), bytes NUMBER(38), other_tag VARCHAR2(255), "
    "partition_start VARCHAR2(255), partition_stop VARCHAR2(255), partition_id NUMBER(38), other LONG, other_xml "
    "CLOB, distribution VARCHAR2(30), cpu_cost NUMBER(38), io_cost NUMBER(38), temp_space NUMBER(38), "
    "access_predicates VARCHAR2(4000), filter_predicates VARCHAR2(4000), projection VARCHAR2(4000), time "
    "NUMBER(38), qblock_name VARCHAR2(30) )";
// EXPLAIN PLAN gives this same error whether plan_table or a table inside the explained statement
// is missing. The text alone can't tell the two apart, which is why the flows below send YOKLAMA
// next.
const std::string ORA942 = "ORA-00942: table or view does not exist";

// The keys of `cevap` are merged in at the top level, next to "metod" and "eslesme", so one helper
// serves errors, results and the counters such as "kez". A key present in both would take the
// value from `cevap`.
json kural(std::string metod, json eslesme, json cevap) {
  json k = {{"metod", std::move(metod)}, {"eslesme", std::move(eslesme)}};
  k.update(cevap);
  return k;
}
// A regular expression matching exactly `s`.
std::string tam(std::string_view s) {
  // Both anchors are needed: without them the pattern would also match a longer statement that
  // merely contains `s`.
  std::string o = "^";
  for (char c : s) {
    // Metacharacters get a backslash, so "f(x)" becomes "^f\(x\)$". Unescaped, the parentheses
    // would form a group and the pattern would no longer match the literal text.
    if (std::string_view("\\^$.|?*+()[]{}").find(c) != std::string_view::npos) o += '\\';
    o += c;
  }
  return o + "$";
}
// A complete one-page reply: "bitti" is true, so there is nothing further to fetch.
json satirlar(json s) { return {{"sonuc", {{"satirlar", std::move(s)}, {"bitti", true}, {"sonucVarMi", true}}}}; }

// The root has a null PARENT_ID and the cardinalities are strings while the ids are numbers. The
// tests compare the result with this value as a whole, so a conversion or a dropped null on the
// way would fail them.
const json PLAN_SATIRLARI = json::array(
    {{{"ID", 0}, {"PARENT_ID", nullptr}, {"DEPTH", 0}, {"OPERATION", "SELECT STATEMENT"}, {"CARDINALITY", "14"}},
     {{"ID", 1}, {"PARENT_ID", 0}, {"DEPTH", 1}, {"OPERATION", " TABLE ACCESS"}, {"OPTIONS", "FULL"},
      {"OBJECT_NAME", "EMP"}, {"CARDINALITY", "14"}}});

// "metod sql-head" of each sorgula on the plan session and each tamamla, in order.
Ozet plan_akisi(const oturum_yardim::Sahne& s) {
  Ozet v;
  for (const auto& c : s.cagrilar()) {
    const json& p = c["params"];
    // The object check must come first, because json::value throws on anything that is not an
    // object. Calls on other sessions are skipped.
    if (!p.is_object() || p.value("ad", "") != "HR::plan") continue;
    if (c["metod"] == "tamamla") v.push_back("tamamla");
    if (c["metod"] != "sorgula") continue;
    std::string sql = p["sql"];
    // The explained statement stays visible after the word EXPLAIN, so a flow also shows how the
    // binds were rewritten. The fixed statements that follow are matched by full equality and
    // shortened to one word.
    if (sql.starts_with(EXPLAIN_ON)) v.push_back("EXPLAIN " + sql.substr(EXPLAIN_ON.size()));
    else if (sql == OKUMA) v.push_back("OKU");
    else if (sql == SILME) v.push_back("SIL");
    else if (sql == YOKLAMA) v.push_back("YOKLA");
    else if (sql == DDL) v.push_back("CREATE");
    else v.push_back(sql.substr(0, 30));
  }
  return v;
}

TEST(IfadeHazirla, BaglarNullOlurGerisiAynen) {
  // Only an unbroken run of semicolons at the end is dropped: ";;" goes entirely, while "; ;"
  // loses the last one and keeps "; ". A bind name starts with an ASCII letter or underscore, so
  // :1, := and :ç stay as they are. Single-quoted text is kept, and a doubled quote does not end
  // it.
  const std::vector<std::pair<std::string, std::string>> tablo = {
      {"select * from emp where empno = :x;;", "select * from emp where empno = NULL"},
      {"  select 1 from dual ; ;", "select 1 from dual ; "},
      {"select :a1, :_b, :c#$d from dual", "select NULL, NULL, NULL from dual"},
      {"select ':x' from dual where a = :y", "select ':x' from dual where a = NULL"},
      {"select 'it''s :x' || :y from dual", "select 'it''s :x' || NULL from dual"},
      {"begin :=; x := 1; end", "begin :=; x := 1; end"},
      {"select :1, :2 from dual where a = :", "select :1, :2 from dual where a = :"},
      {"select 'Ğüşİ :ç' from \"TABLO_Ç\" where x = :ç", "select 'Ğüşİ :ç' from \"TABLO_Ç\" where x = :ç"},
      {"select \"a:b\" from t -- :c", "select \"aNULL\" from t -- NULL"},
      {"", ""},
  };
  for (const auto& [girdi, beklenen] : tablo) EXPECT_EQ(plan::ifade_hazirla(girdi), beklenen) << girdi;
}

TEST(Desen, KacisBoslukVeSinirlar) {
  const std::vector<std::tuple<std::string, std::optional<std::size_t>, std::string>> tablo = {
      {"select  *\n\tfrom emp ;", std::nullopt, "select%*%from%emp%"},
      {"select 'a%b_c\\d' from t", std::nullopt, "select%'a\\%b\\_c\\\\d'%from%t%"},
      {"  x\u00A0\u2003y;;  ", std::nullopt, "x%y%"},
      {"abcdef", 3, "abc%"},
      {"ab  cd", 4, "ab%%"},  // the cut comes before the runs are folded
      {"ab  cd", 5, "ab%c%"},
      {"çğüşöı", 3, "çğü%"},
      {"", std::nullopt, "%"},
  };
  for (const auto& [girdi, sinir, beklenen] : tablo) EXPECT_EQ(plan::desen_kur(girdi, sinir), beklenen) << girdi;

  // At most 60 characters in the short pattern, the same as the whole one for a short statement.
  auto b = plan::plan_baglari("select 1 from dual;");
  EXPECT_EQ(b["desen"], b["tam"]);
  const std::string uzun = "select " + std::string(100, 'a') + " from t";
  b = plan::plan_baglari(uzun);
  // "select " takes 7 of the 60 characters, which leaves room for 53 of the 100 letters.
  EXPECT_EQ(b["desen"], "select%" + std::string(53, 'a') + "%");
  EXPECT_EQ(b["tam"], "select%" + std::string(100, 'a') + "%from%t%");

  // The 3900-byte cut: never inside a character, never a lone escape before the closing "%".
  for (std::size_t on : {0u, 1u, 2u, 3u}) {
    // The fillers take 2 or 3 bytes once escaped: "ş" 2, "_" becomes "\_" with 2, "a\" becomes
    // "a\\" with 3, "€" 3. Shifting the start by 0 to 3 bytes makes the cut land at each position
    // inside such a unit.
    for (const std::string& dolgu : {std::string("ş"), std::string("_"), std::string("a\\"), std::string("€")}) {
      std::string m = std::string(on, 'x');
      while (m.size() < 5000) m += dolgu;
      const std::string t = plan::plan_baglari(m)["tam"];
      ASSERT_LE(t.size(), plan::TAM_DESEN_BAYT) << on << dolgu;
      // The lower bound keeps the cut tight: it may give up the few bytes of a split character or
      // escape, not a larger piece of the statement.
      ASSERT_GE(t.size(), plan::TAM_DESEN_BAYT - 4);
      ASSERT_TRUE(t.ends_with("%"));
      ASSERT_TRUE(utf8::gecerli(t));
      std::size_t ters = 0;
      // Counts the backslashes directly before the closing "%". An even count is made of whole
      // escaped pairs. An odd count would leave one backslash to escape the "%", turning the
      // wildcard into a literal percent sign, and the pattern would then miss the longer
      // statement.
      for (std::size_t i = t.size() - 1; i > 0 && t[i - 1] == '\\'; --i) ++ters;
      EXPECT_EQ(ters % 2, 0u) << on << dolgu;
    }
  }
}

TEST(PlanAl, TabloYoksaYoklarKurarYenidenAnlatir) {
  Bagli b(json{{"kurallar",
                json::array({kural("sorgula", {{"sql", "^EXPLAIN"}}, {{"kez", 1}, {"hata", ORA942}}),
                             kural("sorgula", {{"sql", tam(YOKLAMA)}}, {{"hata", ORA942}}),
                             kural("sorgula", {{"sql", "^SELECT id, parent_id"}}, satirlar(PLAN_SATIRLARI))})}});
  auto r = plan::plan_al(*b.s.u, b.s.d, "HR", "select * from emp where deptno = :d;");
  ASSERT_TRUE(r) << r.error();
  EXPECT_EQ(*r, PLAN_SATIRLARI);
  // The bind :d arrives as NULL and the trailing semicolon is gone, so plan_al passes the text
  // through the same rewrite as ifade_hazirla.
  const std::string ex = "EXPLAIN select * from emp where deptno = NULL";
  // The probe and the CREATE come between two identical EXPLAINs, and the delete follows the read.
  // Deleting matters because the statement id is the same for each request of the process: rows
  // left behind would mix into the next plan.
  EXPECT_EQ(plan_akisi(b.s), (Ozet{ex, "YOKLA", "CREATE", ex, "OKU", "SIL", "tamamla"}));
  auto o = b.s.ozet();
  // Opening the session comes before any SQL: the state is asked, a leftover session is closed,
  // then it connects and sets the NLS options.
  EXPECT_EQ(Ozet(o.begin(), o.begin() + 4), (Ozet{"durum", "kapat HR::plan", "baglan HR::plan", "nlsAyarla HR::plan"}));
  // The indexes follow the flow above without tamamla: 0 EXPLAIN, 1 probe, 2 CREATE, 3 EXPLAIN, 4
  // read, 5 delete.
  auto p = b.s.parametreler("sorgula");
  EXPECT_EQ(p[2], (json{{"ad", "HR::plan"}, {"sql", DDL}, {"maxSatir", 1}}));
  EXPECT_EQ(p[4], (json{{"ad", "HR::plan"}, {"sql", OKUMA}, {"degiskenler", {{"e", KIMLIK}}}, {"maxSatir", 500}}));
  EXPECT_EQ(p[5]["degiskenler"], (json{{"e", KIMLIK}}));
  EXPECT_EQ(plan::plan_tablosu_ddl(), DDL);
  EXPECT_THAT(b.s.olcum_logu(), HasSubstr("| plan_al | "));

  // The session is open now: the next request goes straight to EXPLAIN.
  ASSERT_TRUE(plan::plan_al(*b.s.u, b.s.d, "HR", "select 2 from dual"));
  o = b.s.ozet();
  EXPECT_EQ(Ozet(o.end() - 5, o.end()),
            (Ozet{"durum", "sorgula HR::plan", "sorgula HR::plan", "sorgula HR::plan", "tamamla HR::plan"}));
}

TEST(PlanAl, HataYollariVeTamamla) {
  // One failure script. `kurallar` sets which calls fail, `akis` is the exact list of calls that
  // must result, and `ad` labels a failed check.
  struct Durum {
    const char* ad;
    json kurallar;
    std::string beklenen;  // empty: success
    Ozet akis;
  };
  const std::string ex = "EXPLAIN select * from yok";
  // The hint wraps the Oracle text. It is expected where EXPLAIN still gives ORA-00942 although
  // plan_table is known to exist, which leaves the statement's own table as the cause.
  const std::string capraz = dil::tp("plan.capraz-sema-ipucu", {ORA942});
  // Each flow ends in tamamla, failures included. After a CREATE the EXPLAIN is tried once more
  // and no further, so a lasting ORA-00942 cannot loop. ORA-00955 from the CREATE counts as
  // success, since the table is then there. Other errors from the probe or the CREATE replace the
  // first one in the answer.
  const std::vector<Durum> tablo = {
      {"the statement's own table is missing, the plan table exists: no table is made",
       json::array({kural("sorgula", {{"sql", "^EXPLAIN"}}, {{"hata", ORA942}})}),
       capraz, {ex, "YOKLA", "tamamla"}},
      {"no plan table, and the statement's table is out of reach",
       json::array({kural("sorgula", {{"sql", "^EXPLAIN"}}, {{"hata", ORA942}}),
                    kural("sorgula", {{"sql", tam(YOKLAMA)}}, {{"hata", ORA942}})}),
       capraz, {ex, "YOKLA", "CREATE", ex, "tamamla"}},
      {"a racing request made the table first",
       json::array({kural("sorgula", {{"sql", "^EXPLAIN"}}, {{"kez", 1}, {"hata", ORA942}}),
                    kural("sorgula", {{"sql", tam(YOKLAMA)}}, {{"hata", ORA942}}),
                    kural("sorgula", {{"sql", "^CREATE TABLE"}}, {{"hata", "ORA-00955: name is already used"}})}),
       "", {ex, "YOKLA", "CREATE", ex, "OKU", "SIL", "tamamla"}},
      {"the user may not create tables",
       json::array({kural("sorgula", {{"sql", "^EXPLAIN"}}, {{"hata", ORA942}}),
                    kural("sorgula", {{"sql", tam(YOKLAMA)}}, {{"hata", ORA942}}),
                    kural("sorgula", {{"sql", "^CREATE TABLE"}}, {{"hata", "ORA-01031: insufficient privileges"}})}),
       "ORA-01031: insufficient privileges", {ex, "YOKLA", "CREATE", "tamamla"}},
      {"the probe fails otherwise",
       json::array({kural("sorgula", {{"sql", "^EXPLAIN"}}, {{"hata", ORA942}}),
                    kural("sorgula", {{"sql", tam(YOKLAMA)}}, {{"hata", "ORA-01031: insufficient privileges"}})}),
       "ORA-01031: insufficient privileges", {ex, "YOKLA", "tamamla"}},
      {"the database cannot explain it",
       json::array({kural("sorgula", {{"sql", "^EXPLAIN"}}, {{"hata", "ORA-00900: invalid SQL statement"}})}),
       "ORA-00900: invalid SQL statement", {ex, "tamamla"}},
      {"the read-back fails: no delete, the commit still goes",
       json::array({kural("sorgula", {{"sql", "^SELECT id"}}, {{"hata", surucu_hatasi::KOPTU}})}),
       surucu_hatasi::KOPTU, {ex, "OKU", "tamamla"}},
      {"a failing delete and commit do not change the answer",
       json::array({kural("sorgula", {{"sql", "^DELETE"}}, {{"hata", "ORA-00054: busy"}}),
                    kural("tamamla", json::object(), {{"hata", "ORA-02091: rolled back"}})}),
       "", {ex, "OKU", "SIL", "tamamla"}},
  };
  for (const auto& t : tablo) {
    // A new scene for each case, so the call log and the rule counters start empty.
    Bagli b(json{{"kurallar", t.kurallar}});
    auto r = plan::plan_al(*b.s.u, b.s.d, "HR", "select * from yok");
    // Success maps to an empty string, which lets one comparison cover both outcomes.
    EXPECT_EQ(r ? std::string() : r.error(), t.beklenen) << t.ad;
    EXPECT_EQ(plan_akisi(b.s), t.akis) << t.ad;
  }

  // The session cannot be opened: nothing is sent to the database.
  oturum_yardim::Sahne s;
  s.tanimlar({oturum_yardim::tanim("HR")}, {{"HR", "pw"}});
  EXPECT_FALSE(plan::plan_al(*s.u, s.d, "HR", "select 1 from dual"));
  EXPECT_TRUE(plan_akisi(s).empty());
}

TEST(PlanAl, AyniBaglantininIstekleriSirayla) {
  // The first request's EXPLAIN is held until the second request has asked for its session.
  Bagli b(json{{"kurallar", json::array({kural("sorgula", {{"sql", "^EXPLAIN"}, {"ad", "^HR::plan$"}},
                                               {{"atla", 1}, {"kez", 1}, {"bekle", {{"metod", "durum"}, {"enFazlaMs", 10000}}}}),
                                         kural("sorgula", {{"sql", "^SELECT id"}}, satirlar(PLAN_SATIRLARI))})}});
  // Opens the session and uses up the "atla" count, so the hold falls on the next EXPLAIN. It also
  // adds the four flow entries that the final check skips with begin() + 4.
  ASSERT_TRUE(plan::plan_al(*b.s.u, b.s.d, "HR", "select 0 from dual"));
  // Each result is written by one thread and read only after both joins, so no lock is needed.
  Sonuc<json> r1, r2;
  std::thread t1([&] { r1 = plan::plan_al(*b.s.u, b.s.d, "HR", "select 1 from dual"); });
  // Starting the second thread only once the first EXPLAIN is in the log fixes which request comes
  // first. Without the wait the two could arrive in either order.
  ASSERT_TRUE(b.s.cagri_bekle([](const json& c) {
    return c["metod"] == "sorgula" && c["params"]["sql"].get<std::string>().ends_with("select 1 from dual");
  }));
  std::thread t2([&] { r2 = plan::plan_al(*b.s.u, b.s.d, "HR", "select 2 from dual"); });
  t1.join();
  t2.join();
  ASSERT_TRUE(r1) << r1.error();
  ASSERT_TRUE(r2) << r2.error();
  auto a = plan_akisi(b.s);
  // The second request's state query releases the held EXPLAIN, yet its own SQL must wait until
  // the first has committed. Both use one statement id, so interleaved calls could read or delete
  // each other's rows.
  EXPECT_EQ(Ozet(a.begin() + 4, a.end()), (Ozet{"EXPLAIN select 1 from dual", "OKU", "SIL", "tamamla",
                                                 "EXPLAIN select 2 from dual", "OKU", "SIL", "tamamla"}));
}

TEST(GercekPlan, DesenlerleArarSatirlariVerir) {
  // The null GERCEK_SATIR of the root must come back as null, not as zero or a missing key.
  const json satir = json::array({{{"ID", 0}, {"OPERATION", "SELECT STATEMENT"}, {"GERCEK_SATIR", nullptr}},
                                  {{"ID", 1}, {"OPERATION", "TABLE ACCESS"}, {"OPTIONS", "FULL"},
                                   {"CARDINALITY", "100"}, {"GERCEK_SATIR", "5000"}, {"GERCEK_MS", "12"},
                                   {"SQL_ID", "abc"}}});
  // The dollar sign is escaped because a bare one is an end anchor in a regular expression and
  // would never match inside the view name.
  Bagli b(json{{"kurallar", json::array({kural("sorgula", {{"sql", "v\\$sql_plan_statistics_all"}}, satirlar(satir))})}});
  auto r = plan::gercek_plan(*b.s.u, b.s.d, "HR", "select *\n  from emp;");
  ASSERT_TRUE(r) << r.error();
  EXPECT_EQ(*r, satir);
  auto p = b.s.parametreler("sorgula").at(0);
  EXPECT_EQ(p["ad"], "HR::plan");
  EXPECT_EQ(p["maxSatir"], 500);
  EXPECT_EQ(p["degiskenler"], (json{{"desen", "select%*%from%emp%"}, {"tam", "select%*%from%emp%"}}));
  // The ESCAPE character has to be the backslash that desen_kur writes, otherwise "\_" in a
  // pattern would not stand for a plain underscore.
  EXPECT_THAT(p["sql"].get<std::string>(), HasSubstr("parsing_schema_name = USER AND sql_text LIKE :desen ESCAPE '\\'"));
  EXPECT_THAT(b.s.olcum_logu(), HasSubstr("| gercek_plan | "));

  // No cursor: an empty array; an error: its text and no timing line.
  Bagli bos;
  EXPECT_EQ(plan::gercek_plan(*bos.s.u, bos.s.d, "HR", "select 1 from dual"), json::array());
  Bagli h(json{{"kurallar", json::array({kural("sorgula", {{"sql", "v\\$sql"}}, {{"hata", ORA942}})})}});
  EXPECT_EQ(plan::gercek_plan(*h.s.u, h.s.d, "HR", "x").error(), ORA942);
  EXPECT_THAT(h.s.olcum_logu(), ::testing::Not(HasSubstr("gercek_plan")));
}

TEST(CalismaPlani, SatirlariBirlestirirOturumuAcmaz) {
  // The null line in the middle stands for a blank line of the report. It has to survive as an
  // empty string between two newlines, as the "\n\n" expected below shows.
  const json satir = json::array({{{"PLAN_TABLE_OUTPUT", "SQL_ID  abc, child number 0"}},
                                  {{"PLAN_TABLE_OUTPUT", nullptr}},
                                  {{"PLAN_TABLE_OUTPUT", "| Id | Operation |"}}});
  // The rule answers on HR::ws3 alone, so the expected text also proves that worksheet number 3
  // became part of the session name.
  Bagli b(json{{"kurallar", json::array({kural("sorgula", {{"sql", "DBMS_XPLAN"}, {"ad", "^HR::ws3$"}}, satirlar(satir))})}});
  auto r = plan::ws_calisma_plani(*b.s.u, b.s.d, "HR", 3, "select 1 from dual;");
  ASSERT_TRUE(r) << r.error();
  EXPECT_EQ(*r, "SQL_ID  abc, child number 0\n\n| Id | Operation |");
  auto p = b.s.parametreler("sorgula").at(0);
  EXPECT_THAT(p["sql"].get<std::string>(), HasSubstr("DISPLAY_CURSOR((SELECT sql_id FROM v$sql"));
  EXPECT_EQ(p["degiskenler"], (json{{"desen", "select%1%from%dual%"}, {"tam", "select%1%from%dual%"}}));
  EXPECT_EQ(p["maxSatir"], 500);
  // Without a statement: the session's last cursor, with no binds it does not hold.
  r = plan::ws_calisma_plani(*b.s.u, b.s.d, "HR", 3, "   ");
  ASSERT_TRUE(r);
  p = b.s.parametreler("sorgula").at(1);
  // With NULL for the SQL id, DISPLAY_CURSOR reports the last statement of the session it runs in.
  // The call therefore has to go over the worksheet's own session and not over HR::plan.
  EXPECT_EQ(p["sql"], "SELECT plan_table_output FROM TABLE(DBMS_XPLAN.DISPLAY_CURSOR(NULL, NULL, 'ALLSTATS LAST'))");
  // The blank text counts as no statement. This SQL has no placeholders, and Oracle rejects a bind
  // name that the text does not contain.
  EXPECT_EQ(p["degiskenler"], json::object());
  EXPECT_EQ(b.s.ozet(), (Ozet{"sorgula HR::ws3", "sorgula HR::ws3"}));  // never durum, never baglan
  EXPECT_THAT(b.s.olcum_logu(), HasSubstr("| ws_calisma_plani | "));

  // A reply without rows gives an empty text.
  Bagli bos(json{{"kurallar", json::array({kural("sorgula", json::object(), {{"sonuc", json::object()}})})}});
  EXPECT_EQ(plan::ws_calisma_plani(*bos.s.u, bos.s.d, "HR", 1, std::nullopt), "");

  // The worksheet never ran anything: the missing session in the UI language; other errors as they come.
  Bagli yok(json{{"kurallar", json::array({kural("sorgula", {{"ad", "^HR::ws-7$"}},
                                                 {{"hata", "x"}, {"kod", "baglanti-yok"}, {"param", {"HR::ws-7"}}}),
                                           kural("sorgula", {{"ad", "^HR::ws8$"}}, {{"hata", surucu_hatasi::KAPANDI}})})}});
  // The message is chosen by the code "baglanti-yok"; the raw text "x" does not reach the user.
  // The negative number keeps its sign in the session name HR::ws-7.
  EXPECT_EQ(plan::ws_calisma_plani(*yok.s.u, yok.s.d, "HR", -7, "select 1 from dual").error(),
            "Run the query in this worksheet first");
  dil::TURKCE = true;
  EXPECT_EQ(plan::ws_calisma_plani(*yok.s.u, yok.s.d, "HR", -7, std::nullopt).error(),
            "Bu worksheet'te sorguyu önce çalıştır");
  // The language flag is global, so it is put back for the checks and tests that follow. EXPECT_EQ
  // does not leave the test on failure, so this line is still reached.
  dil::TURKCE = false;
  EXPECT_EQ(plan::ws_calisma_plani(*yok.s.u, yok.s.d, "HR", 8, std::nullopt).error(), surucu_hatasi::KAPANDI);
}

TEST(Havuz, AramaBaglariVeDetay) {
  const json hit = json::array({{{"SQL_ID", "a1"}, {"SQL_TEXT", "select 1 from dual"}}});
  std::string uzun;
  for (int i = 0; i < 2500; ++i) uzun += "şğ";  // 5000 characters, 10000 bytes
  const json detay = json::array({{{"SQL_ID", "a1"}, {"EXECUTIONS", "3"}, {"SQL_FULLTEXT", uzun}}});
  // The two detail rules match on the bound id, not on the SQL text, so one statement can give a
  // row for "a1" and nothing for "yok".
  Bagli b(json{{"kurallar", json::array({kural("sorgula", {{"sql", "FETCH NEXT :lim"}}, satirlar(hit)),
                                         kural("sorgula", {{"degiskenler.id", "^a1$"}}, satirlar(detay)),
                                         kural("sorgula", {{"degiskenler.id", "^yok$"}}, satirlar(json::array()))})}});
  // A negative offset is raised to 0 before it is bound: -5 goes out as 0, while 400 passes
  // unchanged.
  for (auto [off, gonderilen] : std::vector<std::pair<std::int64_t, std::int64_t>>{{-5, 0}, {0, 0}, {400, 400}}) {
    auto r = plan::sql_havuzda_ara(*b.s.u, b.s.d, "HR", "  emp_ x ", off);
    ASSERT_TRUE(r) << r.error();
    EXPECT_EQ(*r, hit);
    auto p = b.s.parametreler("sorgula").back();
    // The search text is trimmed outside and wrapped in "%", while its inner space and underscore
    // stay as typed; desen_kur would have folded and escaped them. The page size is sent twice, as
    // the :lim bind and as the row limit of the call.
    EXPECT_EQ(p["degiskenler"], (json{{"k", "%emp_ x%"}, {"off", gonderilen}, {"lim", 200}}));
    EXPECT_EQ(p["maxSatir"], 200);
    EXPECT_EQ(p["ad"], "HR::plan");
  }
  EXPECT_THAT(b.s.olcum_logu(), HasSubstr("| sql_havuzda_ara | "));

  auto d = plan::sql_detay(*b.s.u, b.s.d, "HR", "a1");
  ASSERT_TRUE(d) << d.error();
  ASSERT_EQ(d->size(), 1u);
  const std::string metin = (*d)[0]["SQL_FULLTEXT"];
  // The limit counts characters. A cut at 4000 bytes would have kept only 2000 of these letters.
  EXPECT_EQ(metin.size(), 8000u);  // 4000 two-byte characters
  EXPECT_EQ(metin, uzun.substr(0, 8000));
  EXPECT_EQ((*d)[0]["EXECUTIONS"], "3");
  auto p = b.s.parametreler("sorgula").back();
  EXPECT_EQ(p["degiskenler"], (json{{"id", "a1"}}));
  EXPECT_EQ(p["maxSatir"], 1);
  // The SQL must not shorten the text, so the cut to 4000 characters happens after the row has
  // arrived.
  EXPECT_THAT(p["sql"].get<std::string>(), ::testing::Not(HasSubstr("DBMS_LOB.SUBSTR")));
  EXPECT_THAT(p["sql"].get<std::string>(), HasSubstr("SUM(s.executions) executions"));
  // An unknown id is a successful empty array, not an error, so callers have to check for a row
  // before reading one.
  EXPECT_EQ(plan::sql_detay(*b.s.u, b.s.d, "HR", "yok"), json::array());
  EXPECT_THAT(b.s.olcum_logu(), HasSubstr("| sql_detay | "));

  Bagli h(json{{"kurallar", json::array({kural("sorgula", {{"sql", "v\\$sql"}}, {{"hata", "ORA-01031: insufficient privileges"}})})}});
  EXPECT_EQ(plan::sql_havuzda_ara(*h.s.u, h.s.d, "HR", "x", 0).error(), "ORA-01031: insufficient privileges");
  EXPECT_EQ(plan::sql_detay(*h.s.u, h.s.d, "HR", "x").error(), "ORA-01031: insufficient privileges");
  // The prefix "sql_" covers both sql_havuzda_ara and sql_detay: neither writes a timing line when
  // its query fails.
  EXPECT_THAT(h.s.olcum_logu(), ::testing::Not(HasSubstr("sql_")));
}

TEST(PlanKomutlari, Yonlendiriciden) {
  Bagli b(json{{"kurallar", json::array({kural("sorgula", {{"sql", "^SELECT id"}}, satirlar(PLAN_SATIRLARI))})}});
  Yonlendirici y;
  // The statement is a DELETE on purpose: EXPLAIN PLAN records a plan without running it, so
  // commands other than SELECT are accepted.
  auto r = y.gonder("plan_al", {{"baglanti", "HR"}, {"sql", "delete from emp where deptno = 10"}});
  ASSERT_TRUE(r.basarili) << r.metin;
  EXPECT_EQ(json::parse(r.metin)[0]["CARDINALITY"], "14");
  // No "sql" argument is sent, which the command must accept as the case without a statement.
  auto w = y.gonder("ws_calisma_plani", {{"baglanti", "HR"}, {"ws", 2}});
  ASSERT_TRUE(w.basarili) << w.metin;
  // An empty report travels as the JSON string "", not as null, so the receiver can treat the
  // reply as text in both cases.
  EXPECT_EQ(json::parse(w.metin), "");
  // These calls pin the argument names the commands read: "arama" and "offset" here, "sqlParcasi"
  // and "sqlId" below. The negative offset must not be refused on the way in.
  auto s = y.gonder("sql_havuzda_ara", {{"baglanti", "HR"}, {"arama", "x"}, {"offset", -1}});
  ASSERT_TRUE(s.basarili) << s.metin;
  auto g = y.gonder("gercek_plan", {{"baglanti", "HR"}, {"sqlParcasi", "x"}});
  ASSERT_TRUE(g.basarili) << g.metin;
  auto d = y.gonder("sql_detay", {{"baglanti", "HR"}, {"sqlId", "x"}});
  ASSERT_TRUE(d.basarili) << d.metin;
}

}  // namespace
