// The workload repository commands, the tablespace trend on a set clock and a real index file, the table size,
// the catalogue views, scheduler jobs and the recycle bin, against the fake sidecar's call log.
#include "dba/awr.h"
#include "dba/katalog.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <filesystem>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "indeks/indeks.h"
#include "izleme/izleme.h"
#include "yardim/pompa.h"
#include "yardim/bagli_yardim.h"

using json = nlohmann::json;
using oturum_yardim::Bagli;
using oturum_yardim::Sahne;
using oturum_yardim::Yonlendirici;
using ::testing::HasSubstr;
using ::testing::StartsWith;

namespace {

// Shapes rows as a complete query answer, with empty column and type lists and bitti set. Rows are
// written in nested braces: the outer pair makes the JSON array, the next makes one row, and the
// name and value pairs inside turn that row into an object. So {{{"DBID", 9}, {"INSTANCE_NUMBER",
// 1}}} is an array of one row with two columns.
json satirlar(json rows) {
  return {{"kolonlar", json::array()}, {"tipler", json::array()}, {"satirlar", std::move(rows)}, {"bitti", true}};
}
// Builds one scripted answer for a sorgula call. Both desen and ad are regular expressions that
// may match part of the text, so "$" and parentheses in SQL need escaping, and a session name
// needs both anchors: "HR::dba" unanchored would also match "HR::dba-kok". Without ad the rule
// applies whichever session sends the statement.
json kural(std::string desen, json sonuc, std::optional<std::string> ad = std::nullopt) {
  json e = {{"sql", std::move(desen)}};
  if (ad) e["ad"] = *ad;
  return {{"metod", "sorgula"}, {"eslesme", std::move(e)}, {"sonuc", std::move(sonuc)}};
}
// Same matching as kural, but the reply carries "hata" in place of "sonuc", so the statement fails
// with that driver text. The text decides what the command under test does next: translate it,
// pass it on or try another statement.
json kural_hata(std::string desen, std::string hata, std::optional<std::string> ad = std::nullopt) {
  json e = {{"sql", std::move(desen)}};
  if (ad) e["ad"] = *ad;
  return {{"metod", "sorgula"}, {"eslesme", std::move(e)}, {"hata", std::move(hata)}};
}
json senaryo(json kurallar) { return {{"kurallar", std::move(kurallar)}}; }

// One statement as the sidecar received it: session name, SQL text and binds. The defaulted
// comparison lets a test compare whole vectors, so a missing, extra or reordered statement, a
// changed space in the SQL or a bind sent as text instead of a number makes the test fail.
struct Ifade {
  std::string ad, sql;
  json baglar;
  bool operator==(const Ifade&) const = default;
};
// Lets a failed comparison print the session, the SQL and the binds in readable form instead of
// raw bytes.
std::ostream& operator<<(std::ostream& o, const Ifade& i) { return o << i.ad << " | " << i.sql << " | " << i.baglar; }

// Turns the logged sorgula calls into Ifade values in the order they were sent. With bastan the
// first entries are skipped: a test takes the log size before a call and passes it here, so it
// sees just what that call added. A bastan at or past the end gives an empty vector.
std::vector<Ifade> ifadeler(const Sahne& s, std::size_t bastan = 0) {
  std::vector<Ifade> v;
  const auto p = s.parametreler("sorgula");
  for (std::size_t i = bastan; i < p.size(); ++i)
    v.push_back({p[i]["ad"].get<std::string>(), p[i]["sql"].get<std::string>(), p[i]["degiskenler"]});
  return v;
}

const std::string ORA_01031 = "ORA-01031: insufficient privileges";
const std::string ORA_00942 = "ORA-00942: table or view does not exist";
// Stands for an error that is no matter of privilege. dba_resource_manager and dba_recyclebin are
// expected to hand it back as it is, where ORA-01031 and ORA-00942 from the same commands become
// their own translated privilege text.
const std::string ORA_00904 = "ORA-00904: \"X\": invalid identifier";

// Expected on the HR::dba-kok session alone. The switch changes the container of the session that
// runs it, so sending it on HR::dba would move the ordinary DBA session to the root as well.
const std::string KOK_GECIS = "ALTER SESSION SET CONTAINER = CDB$ROOT";
// Does two jobs: it fetches the ids that the report function needs, and whether it returns a row
// tells which session holds the snapshot. It is asked with the start snapshot, and ROWNUM = 1
// keeps the answer to one row if several instances recorded the same snapshot.
const std::string KIMLIK = "SELECT dbid, instance_number FROM dba_hist_snapshot WHERE snap_id = :b AND ROWNUM = 1";
// The casts to DATE matter: subtracting two dates gives a number of days, while subtracting two
// timestamps gives an interval that ROUND does not take. One hour is 1/24 of a day, and times 1440
// that is 60 minutes. The newest 200 snapshots come first.
const std::string SNAPSHOTLAR =
    "SELECT snap_id, to_char(begin_interval_time,'YYYY-MM-DD HH24:MI') baslangic, "
    "to_char(end_interval_time,'YYYY-MM-DD HH24:MI') bitis, "
    "ROUND((CAST(end_interval_time AS DATE) - CAST(begin_interval_time AS DATE)) * 1440) dakika "
    "FROM dba_hist_snapshot ORDER BY snap_id DESC FETCH FIRST 200 ROWS ONLY";
// One anonymous block creates the task, sets both snapshots and runs it. The name is copied from
// the bind into a variable because CREATE_TASK takes it as an in-out parameter. The variable holds
// 30 characters; TALBR_ADDM_124_125 uses 18, which leaves room for longer snapshot numbers.
const std::string ADDM_BLOK =
    "DECLARE v_task_id NUMBER; v_task_name VARCHAR2(30) := :tname; BEGIN "
    "DBMS_ADVISOR.CREATE_TASK(advisor_name => 'ADDM', task_id => v_task_id, task_name => v_task_name, "
    "task_desc => 'tallowbracken'); "
    "DBMS_ADVISOR.SET_TASK_PARAMETER(task_name => v_task_name, parameter => 'START_SNAPSHOT', value => :b); "
    "DBMS_ADVISOR.SET_TASK_PARAMETER(task_name => v_task_name, parameter => 'END_SNAPSHOT', value => :e); "
    "DBMS_ADVISOR.EXECUTE_TASK(task_name => v_task_name); END;";
const std::string ADDM_RAPOR = "SELECT DBMS_ADVISOR.GET_TASK_REPORT(:tname) rapor FROM dual";
// Sent both before the create and after the report, under the same name, so a run neither trips
// over an old task nor leaves its own behind.
const std::string ADDM_SIL = "BEGIN DBMS_ADVISOR.DELETE_TASK(:tname); END;";

// Serves as both the scripted answer and the expected result, so the test also shows that the list
// passes through with its order, its upper-case column names and its number types unchanged.
const json SNAP_SATIRLARI = {{{"SNAP_ID", 125}, {"BASLANGIC", "2026-12-13 11:00"}, {"BITIS", "2026-12-13 12:00"},
                              {"DAKIKA", 60}},
                             {{"SNAP_ID", 124}, {"BASLANGIC", "2026-12-13 10:00"}, {"BITIS", "2026-12-13 11:00"},
                              {"DAKIKA", 60}}};

// The program's router with the real bodies, the monitoring state (its packs flag as given) and the object index
// state.
struct LisansliYonlendirici {
  // Kept here as well as in the application because the destructor has to close this same state.
  std::shared_ptr<sidecar::SidecarDurum> durum = std::make_shared<sidecar::SidecarDurum>();
  // Shared with the application, so that a test can put an open index into it between two commands
  // and have the next command find it.
  std::shared_ptr<Indeks> indeks = std::make_shared<Indeks>();
  // Does not own the back end: ownership goes to the application in the constructor, so this
  // pointer is valid as long as u is alive.
  kabuk::sahte::SahteArka* arka = nullptr;
  std::unique_ptr<kabuk::Uygulama> u;
  // Builds the application with the program's command bodies over a fake back end. The raw pointer
  // has to be taken before arka_sahip is moved into insa, since the unique_ptr is empty
  // afterwards. The states are registered by shared pointer, so the fixture's copies and those the
  // commands receive are the same objects.
  explicit LisansliYonlendirici(bool lisansli) {
    auto arka_sahip = std::make_unique<kabuk::sahte::SahteArka>();
    arka = arka_sahip.get();
    auto iz = std::make_shared<izleme::IzlemeDurum>();
    // The one difference between the two settings of the fixture: the commands guarded by the
    // packs flag read it from this state.
    iz->paketler_lisansli = lisansli;
    kabuk::Kurucu k;
    k.komutlar(komut::yonlendirici(komut::program_govdeleri()));
    k.yonet(durum);
    k.yonet(iz);
    k.yonet(indeks);
    kabuk::Yapilandirma y;
    y.urun_adi = "Tallowbracken";
    y.kimlik = test_yardim::KIMLIK;
    u = k.insa(std::move(y), std::move(arka_sahip), {"tallowbracken"});
    // The window must be called "main", since gonder sends its commands under that label. A
    // failure is thrown because the ASSERT macros of GoogleTest return from the function and
    // cannot be used in a constructor.
    if (!u->pencere_olustur({.etiket = "main"}).has_value()) throw std::runtime_error("no window");
  }
  // The destructor body runs before the members are destroyed, so the sidecar is closed while the
  // application and its back end still exist.
  ~LisansliYonlendirici() { sidecar::kapat(*durum); }
  // Sends a command by name with its arguments as JSON text, as the window would, then waits with
  // the back end at hand so that it can be pumped until the reply is ready. The reply carries a
  // success flag and a text, which on success is JSON and has to be parsed.
  kabuk::Yanit gonder(const char* ad, const json& arg) {
    auto f = arka->komut_gonder("main", ad, arg.dump());
    return test_yardim::pompalayarak_bekle(*arka, f);
  }
};

// ---- workload repository ----------------------------------------------------------------------------------

// A pluggable database whose repository is empty: the list, the report and ADDM all come from the root session,
// each statement there preceded by the container switch; the ids arrive as JSON numbers and go out as text.
TEST(Awr, KokKonteynerineDuser) {
  // The first rule matches both the snapshot list and the id lookup on HR::dba, as both read
  // dba_hist_snapshot, and answers with no rows; that is what sends the commands to the root
  // session. The container switch, the task block and the drop have no rule of their own and
  // succeed with the fake's default answer.
  Bagli b(senaryo({
      kural("dba_hist_snapshot", satirlar(json::array()), "^HR::dba$"),
      kural("^SELECT snap_id", satirlar(SNAP_SATIRLARI), "^HR::dba-kok$"),
      kural("^SELECT dbid", satirlar({{{"DBID", 3141592653LL}, {"INSTANCE_NUMBER", 1}}}), "^HR::dba-kok$"),
      kural("AWR_REPORT_TEXT", satirlar({{{"OUTPUT", "WORKLOAD REPOSITORY report"}}, {{"OUTPUT", nullptr}}, {{"OUTPUT", "line 3"}}})),
      kural("GET_TASK_REPORT", satirlar({{{"RAPOR", "ADDM Report for Task 'TALBR_ADDM_124_125'"}}})),
  }));
  auto& s = b.s;
  const std::string hr = "HR::dba", kok = "HR::dba-kok";
  const json bos = json::object();

  auto l = dba::dba_awr_snapshotlar(*s.u, s.d, "HR");
  ASSERT_TRUE(l) << l.error();
  EXPECT_EQ(*l, SNAP_SATIRLARI);
  EXPECT_EQ(ifadeler(s), (std::vector<Ifade>{{hr, SNAPSHOTLAR, bos}, {kok, KOK_GECIS, bos}, {kok, SNAPSHOTLAR, bos}}));

  // Marks the end of the log, so that the comparison below covers just the statements of the next
  // call and not those of the list.
  std::size_t n = s.parametreler("sorgula").size();
  auto r = dba::dba_awr_rapor(*s.u, s.d, "HR", 124, 125, "metin");
  ASSERT_TRUE(r) << r.error();
  // The report's lines are joined with a newline and a null line counts as an empty one, so the
  // three rows give two newlines in a row in the middle. Dropping the null row would close up
  // blank lines of the report.
  EXPECT_EQ(*r, "WORKLOAD REPOSITORY report\n\nline 3");
  const json kimlik_b = {{"b", 124}};
  // The database id 3141592653 is above 2147483647, the largest signed 32-bit value, so this also
  // fails if the id passes through a 32-bit integer on its way to text. The snapshot ids stay
  // numbers.
  const json rapor_b = {{"dbid", "3141592653"}, {"inst", "1"}, {"b", 124}, {"e", 125}};
  // The lookup decides the session for the rest of the call: no row on HR::dba, a row on the root
  // session, and so the report runs on the root session too. There is no second attempt at the
  // report on HR::dba.
  EXPECT_EQ(ifadeler(s, n),
            (std::vector<Ifade>{{hr, KIMLIK, kimlik_b},
                                {kok, KOK_GECIS, bos},
                                {kok, KIMLIK, kimlik_b},
                                {kok, KOK_GECIS, bos},
                                {kok, "SELECT output FROM TABLE(DBMS_WORKLOAD_REPOSITORY.AWR_REPORT_TEXT(:dbid, :inst, :b, :e))",
                                 rapor_b}}));
  // Checks the types as well as the values, because nlohmann::json treats 124 and 124.0 as equal
  // and the comparison above would accept a snapshot id sent as a floating-point number.
  const json gonderilen = s.parametreler("sorgula").back()["degiskenler"];
  EXPECT_TRUE(gonderilen["dbid"].is_string());
  EXPECT_TRUE(gonderilen["b"].is_number_integer());

  n = s.parametreler("sorgula").size();
  auto a = dba::dba_addm_rapor(*s.u, s.d, "HR", 124, 125);
  ASSERT_TRUE(a) << a.error();
  EXPECT_EQ(*a, "ADDM Report for Task 'TALBR_ADDM_124_125'");
  const json ad = {{"tname", "TALBR_ADDM_124_125"}};
  // One lookup on HR::dba, then five statements on the root session (lookup, drop, block, report,
  // drop), each with its switch in front: 1 + 5 * 2 = 11 entries. The drop comes both before the
  // block and after the report.
  EXPECT_EQ(ifadeler(s, n), (std::vector<Ifade>{{hr, KIMLIK, kimlik_b},
                                                 {kok, KOK_GECIS, bos},
                                                 {kok, KIMLIK, kimlik_b},
                                                 {kok, KOK_GECIS, bos},
                                                 {kok, ADDM_SIL, ad},
                                                 {kok, KOK_GECIS, bos},
                                                 {kok, ADDM_BLOK, {{"tname", "TALBR_ADDM_124_125"}, {"b", 124}, {"e", 125}}},
                                                 {kok, KOK_GECIS, bos},
                                                 {kok, ADDM_RAPOR, ad},
                                                 {kok, KOK_GECIS, bos},
                                                 {kok, ADDM_SIL, ad}}));
  // Each step writes its own label to the measurement log. The labels ending in _kok and
  // dba_awr_kok_gecis belong to the root attempt, so this scenario, which falls back to the root,
  // is the one that can show them.
  const std::string log = s.olcum_logu();
  for (const char* e : {"dba_awr_snapshotlar", "dba_awr_kok_gecis", "dba_awr_snapshotlar_kok", "dba_awr_kimlik",
                        "dba_awr_kimlik_kok", "dba_awr_rapor", "dba_addm_calistir", "dba_addm_rapor",
                        "dba_addm_temizlik"})
    EXPECT_THAT(log, HasSubstr(std::string(" | ") + e + " | ")) << e;
}

// The report function by `bicim`, on a database whose own repository has the snapshot; ids sent as text either way.
TEST(Awr, BicimVeKimlikler) {
  struct T {
    std::string bicim;
    json dbid, inst;
    std::string islev, dbid_metin, inst_metin;
  };
  // The format is compared exactly: "metin" picks the text report, and the rest, including
  // "METIN", "text" and an empty string, get HTML. Ids given as text or whole numbers are passed
  // on as text, with 4294967296 (2 to the 32nd) showing that 64 bits survive. Null, 1.5 and true
  // are no ids and become empty text instead of failing the call.
  for (const T& t : std::vector<T>{{"metin", "42", "2", "AWR_REPORT_TEXT", "42", "2"},
                                   {"html", 42, 2, "AWR_REPORT_HTML", "42", "2"},
                                   {"", 4294967296LL, 1, "AWR_REPORT_HTML", "4294967296", "1"},
                                   {"HTML", nullptr, 1.5, "AWR_REPORT_HTML", "", ""},
                                   {"METIN", "7", true, "AWR_REPORT_HTML", "7", ""},
                                   {"text", "7", "1", "AWR_REPORT_HTML", "7", "1"}}) {
    // The lookup rule is tied to HR::dba by both anchors, so a lookup sent to the root session
    // would not get this row.
    Bagli b(senaryo({kural("^SELECT dbid", satirlar({{{"DBID", t.dbid}, {"INSTANCE_NUMBER", t.inst}}}), "^HR::dba$"),
                     kural("DBMS_WORKLOAD_REPOSITORY", satirlar({{{"OUTPUT", "<html>"}}, {{"OUTPUT", "r</html>"}}}))}));
    auto r = dba::dba_awr_rapor(*b.s.u, b.s.d, "HR", 10, 11, t.bicim);
    ASSERT_TRUE(r) << t.bicim << ": " << r.error();
    EXPECT_EQ(*r, "<html>\nr</html>");
    const auto v = ifadeler(b.s);
    ASSERT_EQ(v.size(), 2u) << t.bicim;  // no root attempt when the DBA session found the snapshot
    EXPECT_EQ(v[1].ad, "HR::dba");
    EXPECT_EQ(v[1].sql, "SELECT output FROM TABLE(DBMS_WORKLOAD_REPOSITORY." + t.islev + "(:dbid, :inst, :b, :e))");
    // A report is thousands of lines: the DBA frame's 2,000-row cap would cut it.
    EXPECT_EQ(b.s.parametreler("sorgula").back()["maxSatir"], dba::AWR_EN_FAZLA_SATIR + 1) << t.bicim;
    EXPECT_EQ(v[1].baglar, (json{{"dbid", t.dbid_metin}, {"inst", t.inst_metin}, {"b", 10}, {"e", 11}})) << t.bicim;
  }
}

// Where the snapshot is found nowhere, and how errors of either attempt surface.
TEST(Awr, BulunamayanVeHatalar) {
  // Set before the expected text is read, because dil::metin gives the text in the language chosen
  // by this flag and the commands must answer in the same one.
  dil::TURKCE = false;
  const std::string yetkisiz = dil::metin("dba.awr-yetkisiz");
  {
    // The DBA session may read an empty repository; the root attempt fails for any reason: an empty list, and the
    // report still runs on the DBA session with empty ids; a report of no lines is an empty text.
    Bagli b(senaryo({kural("dba_hist_snapshot", satirlar(json::array()), "^HR::dba$"),
                     kural_hata(".", "ORA-65040: operation not allowed from within a pluggable database", "dba-kok"),
                     kural("DBMS_WORKLOAD_REPOSITORY", satirlar(json::array()))}));
    // The "." rule matches whatever is sent on the root session, so the container switch itself
    // fails there. The DBA session's empty answer was valid, so the command reports an empty list
    // and not the root's error.
    auto l = dba::dba_awr_snapshotlar(*b.s.u, b.s.d, "HR");
    ASSERT_TRUE(l) << l.error();
    EXPECT_EQ(*l, json::array());
    auto r = dba::dba_awr_rapor(*b.s.u, b.s.d, "HR", 1, 2, "html");
    ASSERT_TRUE(r) << r.error();
    EXPECT_EQ(*r, "");
    const auto v = ifadeler(b.s);
    EXPECT_EQ(v.back().ad, "HR::dba");
    // An unknown snapshot does not stop the report: the two ids go out as empty text while the
    // snapshot numbers are sent as given, and the statement goes to HR::dba because the root
    // session offered nothing better.
    EXPECT_EQ(v.back().baglar, (json{{"dbid", ""}, {"inst", ""}, {"b", 1}, {"e", 2}}));
  }
  {
    // No privilege on the DBA session: the privilege text, even though the root attempt failed otherwise; no
    // report or ADDM statement is sent.
    Bagli b(senaryo({kural_hata("dba_hist_snapshot", ORA_01031, "^HR::dba$"),
                     kural_hata("dba_hist_snapshot", ORA_00904, "dba-kok")}));
    auto l = dba::dba_awr_snapshotlar(*b.s.u, b.s.d, "HR");
    ASSERT_FALSE(l);
    EXPECT_EQ(l.error(), yetkisiz);
    auto r = dba::dba_awr_rapor(*b.s.u, b.s.d, "HR", 1, 2, "html");
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error(), yetkisiz);
    auto a = dba::dba_addm_rapor(*b.s.u, b.s.d, "HR", 1, 2);
    ASSERT_FALSE(a);
    EXPECT_EQ(a.error(), yetkisiz);
    // The advisor's drop starts with BEGIN and its create block with DECLARE, so a statement of
    // either kind would be caught here. The lookups start with SELECT and the container switch
    // with ALTER.
    for (const auto& i : ifadeler(b.s)) EXPECT_THAT(i.sql, ::testing::AnyOf(StartsWith("SELECT"), StartsWith("ALTER")));
  }
  {
    // The report's own error is mapped; another error stays as the driver's text.
    Bagli b(senaryo({kural("^SELECT dbid", satirlar({{{"DBID", "1"}, {"INSTANCE_NUMBER", "1"}}})),
                     kural_hata("AWR_REPORT_HTML", ORA_00942), kural_hata("AWR_REPORT_TEXT", "ORA-20200: bad snap")}));
    auto r = dba::dba_awr_rapor(*b.s.u, b.s.d, "HR", 1, 2, "html");
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error(), yetkisiz);
    auto t = dba::dba_awr_rapor(*b.s.u, b.s.d, "HR", 1, 2, "metin");
    ASSERT_FALSE(t);
    EXPECT_THAT(t.error(), HasSubstr("ORA-20200"));
  }
}

// A task left by an earlier run that failed half-way is dropped before the create; a block that fails is
// cleaned up after, and no report is asked for. The drop's own failure never matters.
TEST(Addm, GorevTemizligi) {
  dil::TURKCE = false;
  // The task name is made from the two snapshot ids alone, so a second run over 120 and 125 uses
  // the same name again. That is why a task left behind has to be dropped before the create, which
  // would otherwise meet an existing name.
  const json ad = {{"tname", "TALBR_ADDM_120_125"}};
  const json blok_b = {{"tname", "TALBR_ADDM_120_125"}, {"b", 120}, {"e", 125}};
  const json kimlik = satirlar({{{"DBID", "1"}, {"INSTANCE_NUMBER", "1"}}});
  {
    // Both drops fail as well as the block. The caller has to get the block's ORA-13616, the one
    // that explains the trouble, and not the ORA-13605 of a drop that found nothing to delete.
    Bagli b(senaryo({kural("^SELECT dbid", kimlik),
                     kural_hata("DELETE_TASK", "ORA-13605: The specified task or object TALBR_ADDM_120_125 does not exist"),
                     kural_hata("CREATE_TASK", "ORA-13600: error encountered in Advisor\nORA-13616: snapshot 120 not found")}));
    auto a = dba::dba_addm_rapor(*b.s.u, b.s.d, "HR", 120, 125);
    ASSERT_FALSE(a);
    EXPECT_THAT(a.error(), HasSubstr("ORA-13616"));
    // Starts at 1 to leave out the id lookup. What remains is drop, block, drop: the failed block
    // skips the report but not the cleaning up.
    EXPECT_EQ(ifadeler(b.s, 1), (std::vector<Ifade>{{"HR::dba", ADDM_SIL, ad},
                                                    {"HR::dba", ADDM_BLOK, blok_b},
                                                    {"HR::dba", ADDM_SIL, ad}}));
  }
  {
    // Two runs over the same pair: each one drops, creates, reports and drops; a failed report is mapped and the
    // task still dropped.
    Bagli b(senaryo({kural("^SELECT dbid", kimlik),
                     {{"metod", "sorgula"}, {"eslesme", {{"sql", "GET_TASK_REPORT"}}}, {"kez", 1},
                      {"sonuc", satirlar({{{"RAPOR", "FINDING 1: 80% impact"}}})}},
                     kural_hata("GET_TASK_REPORT", ORA_01031)}));
    auto a = dba::dba_addm_rapor(*b.s.u, b.s.d, "HR", 120, 125);
    ASSERT_TRUE(a) << a.error();
    EXPECT_EQ(*a, "FINDING 1: 80% impact");
    auto ikinci = dba::dba_addm_rapor(*b.s.u, b.s.d, "HR", 120, 125);
    ASSERT_FALSE(ikinci);
    EXPECT_EQ(ikinci.error(), dil::metin("dba.awr-yetkisiz"));
    // The lookup finds its row on HR::dba, so there is no container switch and a run is five
    // statements. The expected log is this list twice, ten statements, with the closing drop in
    // place even for the second run, whose report failed.
    const std::vector<Ifade> tur = {{"HR::dba", KIMLIK, {{"b", 120}}},
                                    {"HR::dba", ADDM_SIL, ad},
                                    {"HR::dba", ADDM_BLOK, blok_b},
                                    {"HR::dba", ADDM_RAPOR, ad},
                                    {"HR::dba", ADDM_SIL, ad}};
    std::vector<Ifade> iki = tur;
    iki.insert(iki.end(), tur.begin(), tur.end());
    EXPECT_EQ(ifadeler(b.s), iki);
  }
}

// Through the router: with the packs flag off, or no monitoring state at all, none of the three commands sends
// anything; with it on they run, and the snapshot ids must be whole numbers.
TEST(Awr, LisansKapisiVeTamSayilar) {
  dil::TURKCE = false;
  const std::string kapali = dil::metin("izleme.lisans-kapali");
  // The order counts: entries 1 and 3 are picked by index near the end of the test. The two
  // dba_awr_rapor entries differ in that the second leaves out "bicim", which has to be accepted
  // as well.
  const std::vector<std::pair<const char*, json>> komutlar = {
      {"dba_awr_snapshotlar", {{"baglanti", "HR"}}},
      {"dba_awr_rapor", {{"baglanti", "HR"}, {"baslangicSnap", 1}, {"bitisSnap", 2}, {"bicim", "html"}}},
      {"dba_awr_rapor", {{"baglanti", "HR"}, {"baslangicSnap", 1}, {"bitisSnap", 2}}},
      {"dba_addm_rapor", {{"baglanti", "HR"}, {"baslangicSnap", 1}, {"bitisSnap", 2}}}};
  {
    Bagli b;
    Yonlendirici y;  // registers no monitoring state
    for (const auto& [ad, arg] : komutlar) {
      auto r = y.gonder(ad, arg);
      EXPECT_FALSE(r.basarili) << ad;
      EXPECT_THAT(r.metin, HasSubstr(kapali)) << ad;
    }
    LisansliYonlendirici kapali_y(false);
    for (const auto& [ad, arg] : komutlar) {
      auto r = kapali_y.gonder(ad, arg);
      EXPECT_FALSE(r.basarili) << ad;
      EXPECT_THAT(r.metin, HasSubstr(kapali)) << ad;
    }
    // Neither a statement nor a connection request is in the log, so the refusal comes before the
    // command opens a session, not just before it queries.
    EXPECT_TRUE(b.s.parametreler("sorgula").empty());
    EXPECT_TRUE(b.s.parametreler("baglan").empty());
  }
  Bagli b(senaryo({kural("^SELECT dbid", satirlar({{{"DBID", 9}, {"INSTANCE_NUMBER", 1}}})),
                   kural("DBMS_WORKLOAD_REPOSITORY", satirlar({{{"OUTPUT", "r"}}})),
                   kural("GET_TASK_REPORT", satirlar({{{"RAPOR", "a"}}}))}));
  LisansliYonlendirici y(true);
  // The first three sets hold a number as text, a fraction and text that contains SQL; the last
  // lacks the end snapshot. Both commands must refuse them although the packs flag is on, so the
  // refusal comes from the arguments.
  for (const json& arg : {json{{"baglanti", "HR"}, {"baslangicSnap", "1"}, {"bitisSnap", 2}},
                          json{{"baglanti", "HR"}, {"baslangicSnap", 1.5}, {"bitisSnap", 2}},
                          json{{"baglanti", "HR"}, {"baslangicSnap", 1}, {"bitisSnap", "2 OR 1=1"}},
                          json{{"baglanti", "HR"}, {"baslangicSnap", 1}}}) {
    EXPECT_FALSE(y.gonder("dba_awr_rapor", arg).basarili) << arg.dump();
    EXPECT_FALSE(y.gonder("dba_addm_rapor", arg).basarili) << arg.dump();
  }
  // Has to stand before the valid calls below, since those fill the log.
  EXPECT_TRUE(b.s.parametreler("sorgula").empty());
  for (const auto& [ad, arg] : komutlar) {
    auto r = y.gonder(ad, arg);
    EXPECT_TRUE(r.basarili) << ad << ": " << r.metin;
  }
  EXPECT_EQ(json::parse(y.gonder("dba_awr_rapor", komutlar[1].second).metin), "r");
  EXPECT_EQ(json::parse(y.gonder("dba_addm_rapor", komutlar[3].second).metin), "a");
}

// ---- tablespaces --------------------------------------------------------------------------------------------

const std::string TABLESPACE =
    "SELECT m.tablespace_name,\n"
    "  ROUND(m.used_space * t.block_size / 1048576) kullanilan_mb,\n"
    "  ROUND(m.tablespace_size * t.block_size / 1048576) toplam_mb,\n"
    "  ROUND(m.used_percent, 1) doluluk,\n"
    "  (SELECT count(*) FROM (SELECT tablespace_name FROM dba_data_files UNION ALL SELECT tablespace_name FROM "
    "dba_temp_files) d\n"
    "   WHERE d.tablespace_name = m.tablespace_name) dosya_sayisi,\n"
    "  (SELECT max(autoextensible) FROM (SELECT tablespace_name, autoextensible FROM dba_data_files\n"
    "   UNION ALL SELECT tablespace_name, autoextensible FROM dba_temp_files) d\n"
    "   WHERE d.tablespace_name = m.tablespace_name) autoextend,\n"
    "  t.status\n"
    "FROM dba_tablespace_usage_metrics m JOIN dba_tablespaces t ON t.tablespace_name = m.tablespace_name\n"
    "ORDER BY m.used_percent DESC";

// 2026-12-13 12:00:00 UTC.
constexpr std::int64_t T0 = 1797163200;

// A tablespace row in which just the name and the used size vary. Both are taken as JSON so that a
// test can pass a null name, or the size as a number or as text, as the trend code must cope with
// each.
json ts_satiri(json ad, json mb) {
  return {{"TABLESPACE_NAME", std::move(ad)}, {"KULLANILAN_MB", std::move(mb)}, {"TOPLAM_MB", "32768"},
          {"DOLULUK", "3.1"}, {"DOSYA_SAYISI", 1}, {"AUTOEXTEND", "YES"}, {"STATUS", "ONLINE"}};
}

// Joins a scripted connection with a real SQLite index file and a clock the test can move. The
// handle in db is the one registered in indeks, so the test reads the samples that the command
// wrote. b is declared first because the path of the index is worked out from its application.
struct TrendOrtami {
  Bagli b;
  Indeks indeks;
  std::filesystem::path yol;
  std::shared_ptr<SQLite::Database> db;
  std::int64_t saat = T0;
  explicit TrendOrtami(const json& sen) : b(sen) {
    yol = *indeks::indeks_dosyasi(*b.s.u, "HR");
    auto a = indeks::ac(yol);
    if (!a) throw std::runtime_error(a.error());
    db = *a;
    // The command looks up the open index by connection name, so the key has to be the same "HR"
    // that cagir passes.
    indeks.acik["HR"] = db;
  }
  // The clock is passed as a function that reads saat when it is called. Setting saat before the
  // next cagir is therefore enough to move time on, with no waiting in the test. The unit is
  // seconds since 1970.
  Sonuc<json> cagir() { return dba::dba_tablespace(*b.s.u, b.s.d, indeks, "HR", [this] { return saat; }); }
  // Counts the stored samples of one tablespace. A row whose name was null is stored under an
  // empty name, so ornek("") counts those.
  std::int64_t ornek(const std::string& ad) {
    SQLite::Statement s(*db, "SELECT count(*) FROM ts_gecmis WHERE ts_adi = ?");
    s.bind(1, ad);
    s.executeStep();
    return s.getColumn(0).getInt64();
  }
};

// True if either key is present. A row without enough history lacks both keys altogether, so the
// check is for their presence and not for a null value.
bool trendli(const json& satir) { return satir.contains("TREND_MB_GUN") || satir.contains("TREND_GUN"); }

// The trend on a set clock, the used size arriving as a JSON number for one tablespace and as text for another.
TEST(Tablespace, YerelTrend) {
  const json ilk = {ts_satiri("USERS", 1000), ts_satiri("SYSTEM", "500"), ts_satiri(nullptr, "7")};
  const json son = {ts_satiri("USERS", 1010), ts_satiri("SYSTEM", "499.5"), ts_satiri(nullptr, "7")};
  // The first rule serves three calls, at 0, 30 and 58 minutes, with unchanged sizes. The fourth
  // call, at 72 minutes, is the first to see the new ones, so adding a call in between would shift
  // which answer each step gets.
  TrendOrtami o(senaryo({{{"metod", "sorgula"}, {"eslesme", {{"sql", "dba_tablespace_usage_metrics"}}}, {"kez", 3},
                          {"sonuc", satirlar(ilk)}},
                         kural("dba_tablespace_usage_metrics", satirlar(son))}));

  // First call: one sample each, stored at the clock's time in days; no trend yet.
  auto r = o.cagir();
  ASSERT_TRUE(r) << r.error();
  EXPECT_EQ(*r, ilk);
  EXPECT_EQ(ifadeler(o.b.s), (std::vector<Ifade>{{"HR::dba", TABLESPACE, json::object()}}));
  {
    // The time column holds days, not seconds: 1797163200 / 86400 = 20800.5, the half being noon.
    // The size is stored as a number whether it came as 1000 or "500", and the null name as empty
    // text.
    SQLite::Statement s(*o.db, "SELECT ts_adi, kullanilan_mb, zaman FROM ts_gecmis ORDER BY rowid");
    std::vector<std::tuple<std::string, double, double>> v;
    while (s.executeStep()) v.emplace_back(s.getColumn(0).getString(), s.getColumn(1).getDouble(), s.getColumn(2).getDouble());
    EXPECT_EQ(v, (std::vector<std::tuple<std::string, double, double>>{
                     {"USERS", 1000.0, 20800.5}, {"SYSTEM", 500.0, 20800.5}, {"", 7.0, 20800.5}}));
  }

  // 30 minutes on: nothing stored, no trend.
  o.saat = T0 + 30 * 60;
  r = o.cagir();
  ASSERT_TRUE(r) << r.error();
  // 1800 seconds are 0.0208 days, below the 0.04 days a trend needs, so the rows carry no trend
  // keys.
  for (const auto& s : *r) EXPECT_FALSE(trendli(s)) << s.dump();
  EXPECT_EQ(o.ornek("USERS"), 1);

  // 58 minutes: still no new sample, but a trend (0.0403 days is past 0.04).
  o.saat = T0 + 58 * 60;
  r = o.cagir();
  ASSERT_TRUE(r) << r.error();
  // One stored sample is enough for a trend, since it is set against the size just read and the
  // current clock. Here 1000 MB against 1000 MB gives 0.0, and the span of 0.0403 days is also
  // rounded to 0.0.
  EXPECT_EQ((*r)[0]["TREND_MB_GUN"], "0.0");
  EXPECT_EQ((*r)[0]["TREND_GUN"], "0.0");
  EXPECT_EQ(o.ornek("USERS"), 1);

  // 72 minutes, 1000 -> 1010 MB: a new sample, 200 MB a day over 0.05 days; a shrink is negative.
  o.saat = T0 + 72 * 60;
  r = o.cagir();
  ASSERT_TRUE(r) << r.error();
  // 72 minutes are 4320 / 86400 = 0.05 days. USERS grew by 10 MB, and 10 / 0.05 = 200.0 a day.
  // SYSTEM went from 500 to 499.5, and -0.5 / 0.05 = -10.0. The span of 0.05 days is shown with
  // one decimal as 0.1.
  EXPECT_EQ((*r)[0]["TREND_MB_GUN"], "200.0");
  EXPECT_EQ((*r)[0]["TREND_GUN"], "0.1");
  EXPECT_EQ((*r)[1]["TREND_MB_GUN"], "-10.0");
  EXPECT_EQ((*r)[2]["TREND_MB_GUN"], "0.0");
  EXPECT_EQ(o.ornek("USERS"), 2);
  EXPECT_EQ(o.ornek("SYSTEM"), 2);
  EXPECT_EQ(o.ornek(""), 2);
  // The samples are read through the name-and-time index.
  EXPECT_EQ(o.db->execAndGet("SELECT count(*) FROM sqlite_master WHERE type = 'index' AND tbl_name = 'ts_gecmis'")
                .getInt64(),
            1);
}

// Exactly an hour after the last sample stores nothing; a minute more does. A shrink under 0.05 MB a day is -0.0.
TEST(Tablespace, SaatSiniriVeKucukKuculme) {
  // The first call answers 1000 MB and the later ones 999.99 MB, a loss of 0.01 MB, small enough
  // to show how the rounding treats the sign.
  TrendOrtami o(senaryo({{{"metod", "sorgula"}, {"eslesme", {{"sql", "dba_tablespace_usage_metrics"}}}, {"kez", 1},
                          {"sonuc", satirlar({ts_satiri("USERS", "1000")})}},
                         kural("dba_tablespace_usage_metrics", satirlar({ts_satiri("USERS", "999.99")}))}));
  ASSERT_TRUE(o.cagir());
  o.saat = T0 + 3600;
  auto r = o.cagir();
  ASSERT_TRUE(r) << r.error();
  EXPECT_EQ(o.ornek("USERS"), 1);
  // 3600 seconds are 0.0417 days, past the trend's limit though not past the sample's. -0.01 /
  // 0.0417 is -0.24, printed as -0.2.
  EXPECT_EQ((*r)[0]["TREND_MB_GUN"], "-0.2");
  o.saat = T0 + 3600 * 24;
  r = o.cagir();
  ASSERT_TRUE(r) << r.error();
  EXPECT_EQ(o.ornek("USERS"), 2);
  // Over a full day the rate is -0.01 MB, which rounds to zero but keeps its minus sign. Code that
  // reads this text must accept "-0.0" as well as "0.0".
  EXPECT_EQ((*r)[0]["TREND_MB_GUN"], "-0.0");
  EXPECT_EQ((*r)[0]["TREND_GUN"], "1.0");
}

// Without an open index the rows come back untouched and no file or table is made; a failed query writes nothing.
TEST(Tablespace, IndeksYokVeHata) {
  dil::TURKCE = false;
  // The first query succeeds for the part without an index. The second fails and is used with an
  // open index, so each half of the test tries one reason for writing nothing.
  Bagli b(senaryo({{{"metod", "sorgula"}, {"eslesme", {{"sql", "dba_tablespace_usage_metrics"}}}, {"kez", 1},
                    {"sonuc", satirlar({ts_satiri("USERS", "1000")})}},
                   kural_hata("dba_tablespace_usage_metrics", ORA_00942)}));
  Indeks bos;
  auto r = dba::dba_tablespace(*b.s.u, b.s.d, bos, "HR", [] { return T0; });
  ASSERT_TRUE(r) << r.error();
  EXPECT_EQ(*r, json::array({ts_satiri("USERS", "1000")}));
  // The path can be worked out without the file being there, so this shows that the command did
  // not create an index on its own.
  EXPECT_FALSE(std::filesystem::exists(*indeks::indeks_dosyasi(*b.s.u, "HR")));
  EXPECT_TRUE(bos.acik.empty());

  Indeks acik;
  const auto yol = *indeks::indeks_dosyasi(*b.s.u, "HR");
  acik.acik["HR"] = *indeks::ac(yol);
  auto h = dba::dba_tablespace(*b.s.u, b.s.d, acik, "HR", [] { return T0; });
  ASSERT_FALSE(h);
  EXPECT_EQ(h.error(), dil::metin("dba.tablespace-yetkisiz"));
  // Even the table is missing, which means that it is made after the query has answered and not
  // before.
  EXPECT_EQ(acik.acik["HR"]->execAndGet("SELECT count(*) FROM sqlite_master WHERE name = 'ts_gecmis'").getInt64(), 0);
}

// Through the router: the command takes the program's index state and finds the connection's open index there.
TEST(Tablespace, YonlendiriciIndeksDurumu) {
  Bagli b(senaryo({kural("dba_tablespace_usage_metrics", satirlar({ts_satiri("USERS", "1000")}))}));
  // Built with the packs flag off on purpose: dba_tablespace has to work without it, unlike the
  // workload repository commands.
  LisansliYonlendirici y(false);
  auto r = y.gonder("dba_tablespace", {{"baglanti", "HR"}});
  ASSERT_TRUE(r.basarili) << r.metin;
  EXPECT_EQ(json::parse(r.metin), json::array({ts_satiri("USERS", "1000")}));
  auto db = indeks::ac(*indeks::indeks_dosyasi(*b.s.u, "HR"));
  ASSERT_TRUE(db) << db.error();
  {
    // The map is shared with the application's commands, so it is changed under its lock, and the
    // inner block lets go of the lock before the next command is sent.
    std::lock_guard l(y.indeks->kilit);
    y.indeks->acik["HR"] = *db;
  }
  r = y.gonder("dba_tablespace", {{"baglanti", "HR"}});
  ASSERT_TRUE(r.basarili) << r.metin;
  // Exactly one sample after two calls: the first ran before the index was registered and stored
  // nothing, the second stored the row.
  EXPECT_EQ((*db)->execAndGet("SELECT count(*) FROM ts_gecmis WHERE ts_adi = 'USERS'").getInt64(), 1);
}

// ---- table size ---------------------------------------------------------------------------------------------

const std::string TABLO_OLCU =
    "SELECT NVL(ROUND(SUM(s.bytes)/1048576), 0) mb, NVL(MAX(t.num_rows), 0) satir FROM all_tables t "
    "LEFT JOIN dba_segments s ON s.owner = t.owner AND s.segment_name = t.table_name "
    "WHERE t.table_name = :tablo AND (:owner IS NULL OR t.owner = :owner)";
// The estimate is row count times average row length: 1048576 rows of 100 bytes make 100 MB. MAX
// takes the largest table when no owner is given and several schemas have the name, and NVL gives
// 0 where a table has no statistics or no table matches.
const std::string TABLO_TAHMIN =
    "SELECT NVL(ROUND(MAX(t.num_rows * t.avg_row_len) / 1048576), 0) mb, NVL(MAX(t.num_rows), 0) satir "
    "FROM all_tables t WHERE t.table_name = :tablo AND (:owner IS NULL OR t.owner = :owner)";

TEST(TabloOlcu, BaglarVeYedek) {
  {
    Bagli b(senaryo({kural("dba_segments", satirlar({{{"MB", "3000"}, {"SATIR", 41000000}}}))}));
    // Owner and table are put in upper case for the binds, so "hr" and "big_t" find the
    // dictionary's HR and BIG_T. An empty owner is sent as null, which makes the ":owner IS NULL"
    // branch true and widens the search to every schema.
    auto r = dba::tablo_olcu(*b.s.u, b.s.d, "HR", "hr", "big_t");
    ASSERT_TRUE(r) << r.error();
    EXPECT_EQ(*r, (json{{"mb", 3000.0}, {"satir", 41000000.0}}));
    auto bos = dba::tablo_olcu(*b.s.u, b.s.d, "HR", "", "emp");
    ASSERT_TRUE(bos) << bos.error();
    EXPECT_EQ(ifadeler(b.s), (std::vector<Ifade>{{"HR::dba", TABLO_OLCU, {{"tablo", "BIG_T"}, {"owner", "HR"}}},
                                                 {"HR::dba", TABLO_OLCU, {{"tablo", "EMP"}, {"owner", nullptr}}}}));
  }
  {
    // No dba_segments: one line on standard error, then the statistics estimate with the same binds.
    Bagli b(senaryo({kural_hata("dba_segments", ORA_00942), kural("avg_row_len", satirlar({{{"MB", "x"}, {"SATIR", "12"}}}))}));
    ::testing::internal::CaptureStderr();
    auto r = dba::tablo_olcu(*b.s.u, b.s.d, "HR", "HR", "EMP");
    // Taken before the first assertion: an ASSERT that fails leaves the test at once, and standard
    // error would then stay captured.
    const std::string hata = ::testing::internal::GetCapturedStderr();
    ASSERT_TRUE(r) << r.error();
    EXPECT_EQ(*r, (json{{"mb", 0.0}, {"satir", 12.0}}));
    EXPECT_EQ(hata, "[tablo_olcu] dba_segments okunamadı (" + ORA_00942 +
                        "); istatistik tahminine düşülüyor\n");
    const json bg = {{"tablo", "EMP"}, {"owner", "HR"}};
    EXPECT_EQ(ifadeler(b.s), (std::vector<Ifade>{{"HR::dba", TABLO_OLCU, bg}, {"HR::dba", TABLO_TAHMIN, bg}}));
    EXPECT_THAT(b.s.olcum_logu(), HasSubstr(" | tablo_olcu | "));
  }
  {
    // Both fail: the estimate's error as the driver gave it, unmapped.
    Bagli b(senaryo({kural_hata("dba_segments", ORA_00942), kural_hata("avg_row_len", ORA_00942)}));
    ::testing::internal::CaptureStderr();
    auto r = dba::tablo_olcu(*b.s.u, b.s.d, "HR", "HR", "EMP");
    (void)::testing::internal::GetCapturedStderr();
    ASSERT_FALSE(r);
    EXPECT_THAT(r.error(), HasSubstr(ORA_00942));
  }
}

// ---- catalogue views ----------------------------------------------------------------------------------------

TEST(Katalog, IfadelerVeSonuclar) {
  const json redo = {{{"GROUP#", "1"}, {"THREAD#", "1"}, {"SEQUENCE#", "88"}, {"MB", "200"}, {"MEMBERS", "2"},
                      {"ARCHIVED", "YES"}, {"STATUS", "CURRENT"}}};
  const json kullanici = {{{"USERNAME", "HR"}, {"ACCOUNT_STATUS", "OPEN"}, {"PROFILE", "DEFAULT"}}};
  const json plan = {{{"PLAN", "DEFAULT_PLAN"}, {"COMMENTS", "c"}, {"MANDATORY", "YES"}}};
  const json audit = {{{"USERNAME", "SCOTT"}, {"ACTION_NAME", "LOGON"}}};
  const json kullanan = {{{"OWNER", "HR"}, {"AD", "EMP_V"}, {"TIP", "VIEW"}}};
  // Each rule feeds one query of a command and leaves its others with no rows, so the results show
  // which key gets which query. "v\\$log l" ends in the table alias to keep v$log_history out, and
  // "WHERE referenced_owner" fits one of the two dependency queries, as the other has that column
  // in its select list.
  Bagli b(senaryo({kural("FROM v\\$log l", satirlar(redo)), kural("FROM dba_users", satirlar(kullanici)),
                   kural("FROM dba_rsrc_plans", satirlar(plan)), kural("FROM dba_audit_trail", satirlar(audit)),
                   kural("WHERE referenced_owner", satirlar(kullanan))}));
  auto& s = b.s;
  auto& u = *s.u;
  auto ru = dba::dba_redo_undo_temp(u, s.d, "HR");
  ASSERT_TRUE(ru) << ru.error();
  EXPECT_EQ(*ru, (json{{"redo", redo}, {"switchSaatlik", json::array()}, {"undo", json::array()}, {"temp", json::array()}}));
  auto k = dba::dba_kullanicilar(u, s.d, "HR");
  ASSERT_TRUE(k) << k.error();
  EXPECT_EQ(*k, (json{{"kullanicilar", kullanici}, {"profiller", json::array()}}));
  auto rm = dba::dba_rman(u, s.d, "HR");
  ASSERT_TRUE(rm) << rm.error();
  EXPECT_EQ(*rm, (json{{"joblar", json::array()}, {"datafileler", json::array()}}));
  auto rs = dba::dba_resource_manager(u, s.d, "HR");
  ASSERT_TRUE(rs) << rs.error();
  EXPECT_EQ(*rs, (json{{"aktifPlan", json::array()}, {"planlar", plan}, {"directifler", json::array()}}));
  auto bg = dba::dba_bagimlilik(u, s.d, "HR", "HR", "EMP");
  ASSERT_TRUE(bg) << bg.error();
  EXPECT_EQ(*bg, (json{{"kullandiklari", json::array()}, {"kullananlar", kullanan}}));
  // The blanks around the search word are cut off but its case is kept, as the bind %scott% in the
  // expected list shows; the SQL compares with UPPER on both sides.
  auto au = dba::dba_audit(u, s.d, "HR", " scott ", 100);
  ASSERT_TRUE(au) << au.error();
  EXPECT_EQ(*au, audit);

  const json bos = json::object(), on = {{"o", "HR"}, {"n", "EMP"}};
  // The statements of all six calls above in one list: 4 for redo, undo and temp, 2 for users, 2
  // for RMAN, 3 for the resource manager, 2 for dependencies and 1 for the audit trail, 14
  // together. The order follows the calls and, within a call, the order of its queries, so moving
  // a call above means moving its entries here.
  const std::vector<std::pair<std::string, json>> beklenen = {
      {"SELECT l.group#, l.thread#, l.sequence#, ROUND(l.bytes/1048576) mb, l.members, l.archived, l.status\n"
       "  FROM v$log l ORDER BY l.group#",
       bos},
      {"SELECT to_char(first_time,'YYYY-MM-DD HH24') saat, count(*) adet\n  FROM v$log_history\n"
       "  WHERE first_time > SYSDATE - 1\n  GROUP BY to_char(first_time,'YYYY-MM-DD HH24')\n  ORDER BY 1 DESC",
       bos},
      {"SELECT to_char(begin_time,'YYYY-MM-DD HH24:MI') baslangic, to_char(end_time,'YYYY-MM-DD HH24:MI') bitis,\n"
       "  undoblks, txncount, maxquerylen, ssolderrcnt, nospaceerrcnt, tuned_undoretention\n  FROM v$undostat\n"
       "  ORDER BY begin_time DESC\n  FETCH FIRST 144 ROWS ONLY",
       bos},
      {"SELECT tablespace_name, ROUND(tablespace_size/1048576) toplam_mb, ROUND(free_space/1048576) bos_mb,\n"
       "  ROUND((tablespace_size-free_space)/tablespace_size*100,1) doluluk\n  FROM dba_temp_free_space\n"
       "  ORDER BY doluluk DESC",
       bos},
      {"SELECT username, account_status, profile, default_tablespace, temporary_tablespace,\n"
       "  to_char(created,'YYYY-MM-DD') olusturulma,\n  to_char(expiry_date,'YYYY-MM-DD') sifre_bitis,\n"
       "  to_char(lock_date,'YYYY-MM-DD') kilit_tarihi\n  FROM dba_users\n  ORDER BY username",
       bos},
      {"SELECT profile, resource_name, resource_type, limit\n  FROM dba_profiles\n  ORDER BY profile, resource_name",
       bos},
      {"SELECT session_key, to_char(start_time,'YYYY-MM-DD HH24:MI') baslangic,\n"
       "  to_char(end_time,'YYYY-MM-DD HH24:MI') bitis, status, input_type,\n"
       "  ROUND(input_bytes/1048576) input_mb, ROUND(output_bytes/1048576) output_mb,\n"
       "  ROUND(elapsed_seconds/60,1) dakika\n  FROM v$rman_backup_job_details\n  ORDER BY start_time DESC\n"
       "  FETCH FIRST 100 ROWS ONLY",
       bos},
      {"SELECT file#, to_char(completion_time,'YYYY-MM-DD HH24:MI') tamamlanma,\n"
       "  ROUND(blocks*block_size/1048576) mb, incremental_level, marked_corrupt\n  FROM v$backup_datafile\n"
       "  WHERE completion_time IS NOT NULL\n  ORDER BY completion_time DESC\n  FETCH FIRST 100 ROWS ONLY",
       bos},
      {"SELECT name, is_top_plan FROM v$rsrc_plan", bos},
      {"SELECT plan, comments, mandatory\n  FROM dba_rsrc_plans\n  ORDER BY plan", bos},
      {"SELECT plan, group_or_subplan, comments, mgmt_p1, parallel_degree_limit_p1\n  FROM dba_rsrc_plan_directives\n"
       "  ORDER BY plan, group_or_subplan",
       bos},
      {"SELECT referenced_owner owner, referenced_name ad, referenced_type tip\n"
       "  FROM all_dependencies WHERE owner = :o AND name = :n\n  ORDER BY 1,2 FETCH FIRST 300 ROWS ONLY",
       on},
      {"SELECT owner, name ad, type tip FROM all_dependencies\n  WHERE referenced_owner = :o AND referenced_name = :n\n"
       "  ORDER BY 1,2 FETCH FIRST 300 ROWS ONLY",
       on},
      {"SELECT username, to_char(timestamp,'YYYY-MM-DD HH24:MI:SS') zaman, owner, obj_name, action_name, returncode, "
       "os_username, terminal FROM dba_audit_trail WHERE 1=1 AND (UPPER(username) LIKE UPPER(:arama) OR "
       "UPPER(action_name) LIKE UPPER(:arama) OR UPPER(obj_name) LIKE UPPER(:arama)) ORDER BY timestamp DESC FETCH "
       "FIRST 100 ROWS ONLY",
       {{"arama", "%scott%"}}},
  };
  const auto v = ifadeler(s);
  // Stops the test on a different count, because the loop below indexes both lists with the same
  // i.
  ASSERT_EQ(v.size(), beklenen.size());
  for (std::size_t i = 0; i < v.size(); ++i) {
    EXPECT_EQ(v[i].sql, beklenen[i].first) << i;
    EXPECT_EQ(v[i].baglar, beklenen[i].second) << i;
    EXPECT_EQ(v[i].ad, "HR::dba") << i;
  }
  const std::string log = s.olcum_logu();
  for (const char* e : {"dba_redo", "dba_redo_switch", "dba_undo", "dba_temp", "dba_kullanicilar", "dba_profiller",
                        "dba_rman_joblar", "dba_rman_datafile", "dba_rm_aktif_plan", "dba_rm_planlar",
                        "dba_rm_directifler", "dba_bagimli_alt", "dba_bagimli_ust", "dba_audit"})
    EXPECT_THAT(log, HasSubstr(std::string(" | ") + e + " | ")) << e;
}

TEST(Katalog, AuditSinirlari) {
  Bagli b;
  auto& s = b.s;
  struct T {
    const char* arama;
    std::int64_t satir;
    const char* son;
    json baglar;
  };
  // The row limit is held between 1 and 2000: 0 and -3 become 1, 5000 becomes 2000. A search of
  // nothing but blanks adds no condition. "%" and "_" in a search word keep their LIKE meaning, so
  // a_b% is bound as %a_b%%.
  for (const T& t : std::vector<T>{{"scott", 0, "FETCH FIRST 1 ROWS ONLY", {{"arama", "%scott%"}}},
                                   {"", -3, "FETCH FIRST 1 ROWS ONLY", json::object()},
                                   {" \t ", 5000, "FETCH FIRST 2000 ROWS ONLY", json::object()},
                                   {"a_b%", 2000, "FETCH FIRST 2000 ROWS ONLY", {{"arama", "%a_b%%"}}},
                                   {"x' OR 1=1 --", 1, "FETCH FIRST 1 ROWS ONLY", {{"arama", "%x' OR 1=1 --%"}}}}) {
    ASSERT_TRUE(dba::dba_audit(*s.u, s.d, "HR", t.arama, t.satir));
    const Ifade i = ifadeler(s).back();
    EXPECT_TRUE(i.sql.ends_with(t.son)) << i.sql;
    EXPECT_EQ(i.baglar, t.baglar) << t.arama;
    // Placeholder and bind have to come and go together: Oracle refuses a statement with an
    // unbound placeholder as well as a bind with no placeholder.
    EXPECT_EQ(i.sql.find(":arama") != std::string::npos, !t.baglar.empty()) << t.arama;
    // The search word reaches the database as a bind value, so none of its text may turn up in the
    // statement.
    EXPECT_EQ(i.sql.find("OR 1=1"), std::string::npos);
  }
}

// The first failure of a member ends it: nothing later is sent and only the mapped error comes back.
TEST(Katalog, IlkHataBitirir) {
  dil::TURKCE = false;
  struct T {
    const char* ad;
    std::string desen, hata, beklenen;
    // The number of statements sent up to and including the one that fails.
    std::size_t gonderilen;
  };
  // The counts follow from each command's query order. v$log_history is the second of four
  // queries, so 2 are sent; dba_temp_free_space is the last, so 4 are. ORA-00904 is no privilege
  // error and is expected back as itself.
  for (const T& t : std::vector<T>{
           {"dba_redo_undo_temp", "v\\$log_history", ORA_01031, dil::metin("dba.redo-undo-temp-yetkisiz"), 2},
           {"dba_redo_undo_temp", "dba_temp_free_space", ORA_00942, dil::metin("dba.redo-undo-temp-yetkisiz"), 4},
           {"dba_kullanicilar", "dba_users", ORA_00942, dil::metin("dba.kullanicilar-yetkisiz"), 1},
           {"dba_rman", "v\\$backup_datafile", ORA_01031, dil::metin("dba.rman-yetkisiz"), 2},
           {"dba_resource_manager", "dba_rsrc_plans", ORA_00942, dil::metin("dba.resource-manager-yetkisiz"), 2},
           {"dba_resource_manager", "dba_rsrc_plan_directives", ORA_00904, ORA_00904, 3},
           {"dba_bagimlilik", "WHERE referenced_owner", ORA_00942, dil::metin("dba.bagimlilik-yetkisiz"), 2},
           {"dba_audit", "dba_audit_trail", ORA_00942, dil::metin("dba.audit-yetkisiz"), 1},
       }) {
    Bagli b(senaryo({kural_hata(t.desen, t.hata)}));
    auto& s = b.s;
    const std::string a = t.ad;
    // The chain ends in dba_audit without testing for it, so a row with a new command name needs
    // its own branch here or it will run the audit query.
    Sonuc<json> r = a == "dba_redo_undo_temp"     ? dba::dba_redo_undo_temp(*s.u, s.d, "HR")
                    : a == "dba_kullanicilar"     ? dba::dba_kullanicilar(*s.u, s.d, "HR")
                    : a == "dba_rman"             ? dba::dba_rman(*s.u, s.d, "HR")
                    : a == "dba_resource_manager" ? dba::dba_resource_manager(*s.u, s.d, "HR")
                    : a == "dba_bagimlilik"       ? dba::dba_bagimlilik(*s.u, s.d, "HR", "HR", "EMP")
                                                  : dba::dba_audit(*s.u, s.d, "HR", "", 10);
    ASSERT_FALSE(r) << t.ad << " " << t.desen;
    EXPECT_THAT(r.error(), HasSubstr(t.beklenen)) << t.ad << " " << t.desen;
    EXPECT_EQ(ifadeler(s).size(), t.gonderilen) << t.ad << " " << t.desen;
  }
}

// ---- scheduler jobs -----------------------------------------------------------------------------------------

TEST(Joblar, IfadelerVeDegistirme) {
  dil::TURKCE = false;
  const json job = {{{"OWNER", "HR"}, {"JOB_NAME", "NIGHTLY"}, {"ENABLED", "TRUE"}, {"STATE", "SCHEDULED"},
                     {"GECIKMIS", 1}}};
  // The patterns include the double quotes around the job name, so they match the quoted name
  // inside the PL/SQL block and leave NIGHTLY alone.
  Bagli b(senaryo({kural("FROM dba_scheduler_jobs", satirlar(job)),
                   kural_hata("\"GHOST\"", "ORA-27476: \"HR\".\"GHOST\" does not exist"),
                   kural_hata("\"LOCKED\"", ORA_01031)}));
  auto& s = b.s;
  auto j = dba::dba_joblar(*s.u, s.d, "HR");
  ASSERT_TRUE(j) << j.error();
  EXPECT_EQ(*j, job);
  auto c = dba::dba_job_calismalari(*s.u, s.d, "HR", "hr", "nightly");
  ASSERT_TRUE(c) << c.error();
  EXPECT_EQ(*c, json::array());
  // The success message shows the name in its quoted form together with the action, ENABLE for
  // true and DISABLE for false.
  auto e = dba::dba_job_degistir(*s.u, s.d, "HR", "HR", "NIGHTLY", true);
  ASSERT_TRUE(e) << e.error();
  EXPECT_EQ(*e, "\"HR\".\"NIGHTLY\" ENABLE edildi");
  auto d = dba::dba_job_degistir(*s.u, s.d, "HR", "HR", "NIGHTLY", false);
  ASSERT_TRUE(d) << d.error();
  EXPECT_EQ(*d, "\"HR\".\"NIGHTLY\" DISABLE edildi");
  const auto v = ifadeler(s);
  ASSERT_EQ(v.size(), 4u);
  // GECIKMIS is 1 for an enabled job whose next run is more than 10 minutes in the past; a
  // disabled job gives 0 however old its date is. The times are converted to the server's own
  // offset, sent along as sunucu_dilim. Running jobs sort first (0), then broken ones (1), then
  // the rest (2).
  EXPECT_EQ(v[0].sql,
            "SELECT owner, job_name, enabled, state, failure_count,\n"
            "  to_char(last_start_date AT TIME ZONE to_char(SYSTIMESTAMP,'TZH:TZM'),'YYYY-MM-DD HH24:MI') son_calisma,\n"
            "  to_char(next_run_date AT TIME ZONE to_char(SYSTIMESTAMP,'TZH:TZM'),'YYYY-MM-DD HH24:MI') sonraki_calisma,\n"
            "  to_char(SYSTIMESTAMP,'TZH:TZM') sunucu_dilim,\n"
            "  last_run_duration, repeat_interval,\n"
            "  CASE WHEN enabled = 'TRUE' AND next_run_date < SYSTIMESTAMP - INTERVAL '10' MINUTE THEN 1 ELSE 0 END "
            "gecikmis\n"
            "  FROM dba_scheduler_jobs\n"
            "  ORDER BY DECODE(state,'RUNNING',0,'BROKEN',1,2), failure_count DESC, owner, job_name\n"
            "  FETCH FIRST 5000 ROWS ONLY");
  EXPECT_EQ(v[0].baglar, json::object());
  EXPECT_EQ(v[1].sql,
            "SELECT to_char(log_date AT TIME ZONE to_char(SYSTIMESTAMP,'TZH:TZM'),'YYYY-MM-DD HH24:MI:SS') zaman, "
            "status durum, error# hata_no,\n"
            "  to_char(run_duration) sure, additional_info bilgi\n"
            "  FROM dba_scheduler_job_run_details\n"
            "  WHERE owner = :o AND job_name = :j\n"
            "  ORDER BY log_date DESC\n"
            "  FETCH FIRST 20 ROWS ONLY");
  // Unlike the table size command, this one does not change the case of owner and job, so a caller
  // has to give the names just as the dictionary holds them.
  EXPECT_EQ(v[1].baglar, (json{{"o", "hr"}, {"j", "nightly"}}));  // as received
  EXPECT_EQ(v[2].sql, "BEGIN DBMS_SCHEDULER.ENABLE('\"HR\".\"NIGHTLY\"'); END;");
  EXPECT_EQ(v[3].sql, "BEGIN DBMS_SCHEDULER.DISABLE('\"HR\".\"NIGHTLY\"', force => TRUE); END;");
  for (const auto& i : v) EXPECT_EQ(i.ad, "HR::dba");
  // The ENABLE and DISABLE blocks go through sorgula like the queries, so they show up in ifadeler
  // and the rules above can match them.
  EXPECT_TRUE(s.parametreler("plsql").empty());
  for (const char* e : {"dba_joblar", "dba_job_calismalari", "dba_job_degistir"})
    EXPECT_THAT(s.olcum_logu(), HasSubstr(std::string(" | ") + e + " | ")) << e;

  auto yok = dba::dba_job_degistir(*s.u, s.d, "HR", "HR", "GHOST", true);
  ASSERT_FALSE(yok);
  EXPECT_THAT(yok.error(), HasSubstr("ORA-27476"));
  auto yetki = dba::dba_job_degistir(*s.u, s.d, "HR", "HR", "LOCKED", false);
  ASSERT_FALSE(yetki);
  EXPECT_EQ(yetki.error(), dil::metin("dba.job-degistir-yetkisiz"));

  // The pattern stops before the plural "s", so this one rule fails both dba_scheduler_jobs and
  // dba_scheduler_job_run_details.
  Bagli h(senaryo({kural_hata("dba_scheduler_job", ORA_00942)}));
  for (auto r : {dba::dba_joblar(*h.s.u, h.s.d, "HR"), dba::dba_job_calismalari(*h.s.u, h.s.d, "HR", "HR", "X")}) {
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error(), dil::metin("dba.joblar-yetkisiz"));
  }
}

// The name passes through two layers of quoting. Double quotes are taken out of owner and job
// before each is wrapped in a pair of its own, and then single quotes are doubled because the
// whole sits in a PL/SQL string. Case is kept, since a quoted name is matched exactly.
TEST(Joblar, AdlarTirnaklanir) {
  struct T {
    std::string owner, job;
    bool etkin;
    std::string sql;
  };
  for (const T& t : std::vector<T>{
           {"HR", "NIGHTLY", true, "BEGIN DBMS_SCHEDULER.ENABLE('\"HR\".\"NIGHTLY\"'); END;"},
           {"hr", "nightly", false, "BEGIN DBMS_SCHEDULER.DISABLE('\"hr\".\"nightly\"', force => TRUE); END;"},
           {"HR", "A\"B", true, "BEGIN DBMS_SCHEDULER.ENABLE('\"HR\".\"AB\"'); END;"},
           {"HR", "O'NEIL", true, "BEGIN DBMS_SCHEDULER.ENABLE('\"HR\".\"O''NEIL\"'); END;"},
           {"H\"R", "X'); EXECUTE IMMEDIATE 'DROP TABLE T'; --", false,
            "BEGIN DBMS_SCHEDULER.DISABLE('\"HR\".\"X''); EXECUTE IMMEDIATE ''DROP TABLE T''; --\"', force => TRUE); END;"},
       }) {
    EXPECT_EQ(dba::job_degistir_sql(t.owner, t.job, t.etkin), t.sql) << t.job;
  }
  // job_adi does the first layer alone: the quotes inside go, so H"R gives HR and J""OB gives JOB,
  // and the result has no doubled single quotes yet.
  EXPECT_EQ(dba::job_adi("H\"R", "J\"\"OB"), "\"HR\".\"JOB\"");
}

// ---- recycle bin --------------------------------------------------------------------------------------------

const std::string COP_DBA =
    "SELECT r.owner, r.object_name, r.original_name, r.type, r.droptime, r.can_undrop, "
    "r.space * NVL(t.block_size, 8192) / 1048576 mb\n"
    "  FROM dba_recyclebin r LEFT JOIN dba_tablespaces t ON t.tablespace_name = r.ts_name "
    "WHERE r.type = 'TABLE' ORDER BY r.droptime DESC";
// The user's own bin has no owner column, so the query fills it with USER and both lists have the
// same columns. Space is counted in blocks: 1280 blocks of 8192 bytes are 10 MB. NVL puts in 8192
// when the join finds no tablespace and the block size is null.
const std::string COP_KULLANICI =
    "SELECT user owner, r.object_name, r.original_name, r.type, r.droptime, r.can_undrop, "
    "r.space * NVL(t.block_size, 8192) / 1048576 mb\n"
    "  FROM user_recyclebin r LEFT JOIN user_tablespaces t ON t.tablespace_name = r.ts_name "
    "WHERE r.type = 'TABLE' ORDER BY r.droptime DESC";

TEST(CopKutusu, ListeVeYedek) {
  dil::TURKCE = false;
  const json satir = {{{"OWNER", "HR"}, {"OBJECT_NAME", "BIN$abc==$0"}, {"ORIGINAL_NAME", "EMP"}, {"TYPE", "TABLE"},
                       {"DROPTIME", "2026-12-13:11:00:00"}, {"CAN_UNDROP", "YES"}, {"MB", 10}}};
  {
    Bagli b(senaryo({kural("FROM dba_recyclebin", satirlar(satir))}));
    auto r = dba::dba_recyclebin(*b.s.u, b.s.d, "HR");
    ASSERT_TRUE(r) << r.error();
    EXPECT_EQ(*r, satir);
    EXPECT_EQ(ifadeler(b.s), (std::vector<Ifade>{{"HR::dba", COP_DBA, json::object()}}));
  }
  {
    // Any error on the whole database's bin falls back to the user's own.
    Bagli b(senaryo({kural_hata("FROM dba_recyclebin", ORA_00904), kural("FROM user_recyclebin", satirlar(satir))}));
    auto r = dba::dba_recyclebin(*b.s.u, b.s.d, "HR");
    ASSERT_TRUE(r) << r.error();
    EXPECT_EQ(*r, satir);
    EXPECT_EQ(ifadeler(b.s), (std::vector<Ifade>{{"HR::dba", COP_DBA, json::object()},
                                                 {"HR::dba", COP_KULLANICI, json::object()}}));
  }
  // Here both queries fail, and the first one with ORA-00942 each time. The second error decides
  // the result: ORA-01031 gives the privilege text, ORA-00904 comes through as it is.
  for (const auto& [hata, beklenen] : std::vector<std::pair<std::string, std::string>>{
           {ORA_01031, dil::metin("dba.recyclebin-yetkisiz")}, {ORA_00904, ORA_00904}}) {
    Bagli b(senaryo({kural_hata("FROM dba_recyclebin", ORA_00942), kural_hata("FROM user_recyclebin", hata)}));
    auto r = dba::dba_recyclebin(*b.s.u, b.s.d, "HR");
    ASSERT_FALSE(r);
    EXPECT_THAT(r.error(), HasSubstr(beklenen));
  }
}

TEST(CopKutusu, GeriGetirSql) {
  struct T {
    std::string owner, ad;
    std::optional<std::string> yeni;
    std::string sql;
  };
  // Owner and object lose their double quotes but keep their case, so h"r becomes "hr". The new
  // name is trimmed, stripped of quotes and put in upper case: " emp_old " becomes "EMP_OLD". A
  // blank or empty new name means no rename, the same as none at all.
  for (const T& t : std::vector<T>{
           {"HR", "BIN$abc==$0", std::nullopt, "FLASHBACK TABLE \"HR\".\"BIN$abc==$0\" TO BEFORE DROP"},
           {"HR", "EMP", " emp_old ", "FLASHBACK TABLE \"HR\".\"EMP\" TO BEFORE DROP RENAME TO \"EMP_OLD\""},
           {"HR", "EMP", "   ", "FLASHBACK TABLE \"HR\".\"EMP\" TO BEFORE DROP"},
           {"HR", "EMP", "", "FLASHBACK TABLE \"HR\".\"EMP\" TO BEFORE DROP"},
           {"h\"r", "e\"mp", "x\" ; drop table t --",
            "FLASHBACK TABLE \"hr\".\"emp\" TO BEFORE DROP RENAME TO \"X ; DROP TABLE T --\""},
       })
    EXPECT_EQ(dba::geri_getir_sql(t.owner, t.ad,
                                  t.yeni ? std::optional<std::string_view>(*t.yeni) : std::nullopt),
              t.sql)
        << t.ad;
}

TEST(CopKutusu, GeriGetirVeDogrulama) {
  dil::TURKCE = false;
  // Both statements count what is still in the bin under the recycle-bin name. The one on the
  // user's own bin has no owner condition, so it is sent with :b alone.
  const std::string dogrula_dba = "SELECT COUNT(*) n FROM dba_recyclebin WHERE owner = :o AND object_name = :b";
  const std::string dogrula_kul = "SELECT COUNT(*) n FROM user_recyclebin WHERE object_name = :b";
  const std::string bin = "BIN$abc==$0";
  {
    // By recycle-bin name, verified gone: the restored name, renamed or not.
    Bagli b(senaryo({kural("COUNT\\(\\*\\) n FROM dba_recyclebin", satirlar({{{"N", "0"}}}))}));
    auto& s = b.s;
    // The lower-case owner shows three treatments: the FLASHBACK keeps "hr" inside its quotes, the
    // check binds HR in upper case, and the message repeats hr as it was given.
    auto r = dba::dba_geri_getir(*s.u, s.d, "HR", "hr", "EMP", bin, std::nullopt);
    ASSERT_TRUE(r) << r.error();
    EXPECT_EQ(*r, dil::tp("dba.geri-getirildi", {"hr.EMP"}));
    auto y = dba::dba_geri_getir(*s.u, s.d, "HR", "HR", "EMP", bin, " emp_old ");
    ASSERT_TRUE(y) << y.error();
    EXPECT_EQ(*y, dil::tp("dba.geri-getirildi", {"HR.EMP_OLD"}));
    EXPECT_EQ(ifadeler(s),
              (std::vector<Ifade>{{"HR::dba", "FLASHBACK TABLE \"hr\".\"" + bin + "\" TO BEFORE DROP", json::object()},
                                  {"HR::dba", dogrula_dba, {{"o", "HR"}, {"b", bin}}},
                                  {"HR::dba", "FLASHBACK TABLE \"HR\".\"" + bin + "\" TO BEFORE DROP RENAME TO \"EMP_OLD\"",
                                   json::object()},
                                  {"HR::dba", dogrula_dba, {{"o", "HR"}, {"b", bin}}}}));
    EXPECT_THAT(s.olcum_logu(), HasSubstr(" | dba_geri_getir_dogrula | "));
  }
  {
    // Still in the bin although Oracle raised nothing: an error naming the table; the count as a number or text.
    for (const json& n : {json(1), json("1"), json("+2")}) {
      Bagli b(senaryo({kural("COUNT\\(\\*\\) n FROM dba_recyclebin", satirlar({{{"N", n}}}))}));
      auto r = dba::dba_geri_getir(*b.s.u, b.s.d, "HR", "HR", "EMP", bin, std::nullopt);
      ASSERT_FALSE(r) << n.dump();
      EXPECT_EQ(r.error(), dil::tp("dba.geri-getir-dogrulanamadi", {"HR.EMP"}));
    }
  }
  {
    // The database-wide check refused: the user's own bin answers; both refused: no verification, a success.
    Bagli b(senaryo({kural_hata("COUNT\\(\\*\\) n FROM dba_recyclebin", ORA_00942),
                     {{"metod", "sorgula"}, {"eslesme", {{"sql", "COUNT\\(\\*\\) n FROM user_recyclebin"}}}, {"kez", 1},
                      {"sonuc", satirlar({{{"N", 1}}})}},
                     kural_hata("COUNT\\(\\*\\) n FROM user_recyclebin", ORA_00942)}));
    auto& s = b.s;
    auto r = dba::dba_geri_getir(*s.u, s.d, "HR", "HR", "EMP", bin, std::nullopt);
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error(), dil::tp("dba.geri-getir-dogrulanamadi", {"HR.EMP"}));
    EXPECT_EQ(ifadeler(s).back(), (Ifade{"HR::dba", dogrula_kul, {{"b", bin}}}));
    auto g = dba::dba_geri_getir(*s.u, s.d, "HR", "HR", "EMP", bin, std::nullopt);
    ASSERT_TRUE(g) << g.error();
  }
  {
    // By table name alone (no or an empty bin name): never verified. Errors of the restore itself.
    Bagli b(senaryo({kural("COUNT", satirlar({{{"N", 5}}})),
                     kural_hata("\"DEPT\"", "ORA-38312: original name is used by an existing object"),
                     kural_hata("\"SALES\"", ORA_01031)}));
    auto& s = b.s;
    // Runs the same restore with no bin name and with an empty one; both have to use the table's
    // original name in the FLASHBACK.
    for (std::optional<std::string_view> bos : {std::optional<std::string_view>(), std::optional<std::string_view>("")}) {
      auto r = dba::dba_geri_getir(*s.u, s.d, "HR", "HR", "EMP", bos, std::nullopt);
      ASSERT_TRUE(r) << r.error();
      EXPECT_EQ(*r, dil::tp("dba.geri-getirildi", {"HR.EMP"}));
    }
    auto ad = dba::dba_geri_getir(*s.u, s.d, "HR", "HR", "EMP", std::nullopt, "emp_old");
    ASSERT_TRUE(ad) << ad.error();
    EXPECT_EQ(*ad, dil::tp("dba.geri-getirildi", {"HR.EMP_OLD"}));
    for (const auto& i : ifadeler(s)) EXPECT_THAT(i.sql, StartsWith("FLASHBACK TABLE \"HR\".\"EMP\" TO BEFORE DROP"));
    // ORA-38312 says that the original name is taken, which the user can act on, so its text has
    // to get through. The missing privilege on SALES is replaced by the translated text instead.
    auto cakisma = dba::dba_geri_getir(*s.u, s.d, "HR", "HR", "DEPT", std::nullopt, std::nullopt);
    ASSERT_FALSE(cakisma);
    EXPECT_THAT(cakisma.error(), HasSubstr("ORA-38312"));
    auto yetki = dba::dba_geri_getir(*s.u, s.d, "HR", "HR", "SALES", std::nullopt, std::nullopt);
    ASSERT_FALSE(yetki);
    EXPECT_EQ(yetki.error(), dil::metin("dba.geri-getir-yetkisiz"));
  }
}

// ---- through the router --------------------------------------------------------------------------------------

TEST(KatalogKomutlari, YonlendiriciGovdeleri) {
  // A count of 0 lets the restore by bin name at the end of the list pass its check. The other
  // commands need no rows to succeed.
  Bagli b(senaryo({kural("COUNT", satirlar({{{"N", 0}}}))}));
  Yonlendirici y;
  // Exercises the argument names and types that each command body reads. JSON null stands for an
  // absent bin name or new name, and the blanks in " e2 " have to be trimmed on this path as well.
  for (const auto& [ad, arg] : std::vector<std::pair<const char*, json>>{
           {"tablo_olcu", {{"baglanti", "HR"}, {"owner", ""}, {"tablo", "EMP"}}},
           {"dba_redo_undo_temp", {{"baglanti", "HR"}}},
           {"dba_kullanicilar", {{"baglanti", "HR"}}},
           {"dba_rman", {{"baglanti", "HR"}}},
           {"dba_resource_manager", {{"baglanti", "HR"}}},
           {"dba_bagimlilik", {{"baglanti", "HR"}, {"owner", "HR"}, {"ad", "EMP"}}},
           {"dba_audit", {{"baglanti", "HR"}, {"arama", ""}, {"satir", 10}}},
           {"dba_joblar", {{"baglanti", "HR"}}},
           {"dba_job_calismalari", {{"baglanti", "HR"}, {"owner", "HR"}, {"job", "J"}}},
           {"dba_job_degistir", {{"baglanti", "HR"}, {"owner", "HR"}, {"job", "J"}, {"etkin", false}}},
           {"dba_recyclebin", {{"baglanti", "HR"}}},
           {"dba_geri_getir", {{"baglanti", "HR"}, {"owner", "HR"}, {"obje", "EMP"}, {"bin", nullptr}, {"yeniAd", nullptr}}},
           {"dba_geri_getir", {{"baglanti", "HR"}, {"owner", "HR"}, {"obje", "EMP"}, {"bin", "BIN$1"}, {"yeniAd", " e2 "}}}}) {
    auto c = y.gonder(ad, arg);
    EXPECT_TRUE(c.basarili) << ad << ": " << c.metin;
  }
  // No rows come back for this query, and the command answers zero for both figures instead of an
  // error.
  EXPECT_EQ(json::parse(y.gonder("tablo_olcu", {{"baglanti", "HR"}, {"owner", "hr"}, {"tablo", "emp"}}).metin),
            (json{{"mb", 0.0}, {"satir", 0.0}}));
  const auto v = ifadeler(b.s);
  // tablo_olcu was the latest command, so its statement is the last in the log; the lower-case
  // arguments have arrived there in upper case.
  EXPECT_THAT(v.back().baglar, (json{{"tablo", "EMP"}, {"owner", "HR"}}));
  // Looks through the whole log, so the test does not depend on where the rename stands among the
  // statements of the other commands.
  bool yeniden_adli = false;
  for (const auto& i : v) yeniden_adli |= i.sql == "FLASHBACK TABLE \"HR\".\"BIN$1\" TO BEFORE DROP RENAME TO \"E2\"";
  EXPECT_TRUE(yeniden_adli);
  // The enabling flag must be a boolean.
  EXPECT_FALSE(y.gonder("dba_job_degistir", {{"baglanti", "HR"}, {"owner", "HR"}, {"job", "J"}, {"etkin", "false"}}).basarili);
}

}  // namespace
