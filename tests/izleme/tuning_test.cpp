// The tuning advisor's run and capability against the fake sidecar's call log, and the report reader on report
// files.
#include "izleme/tuning.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "izleme/izleme.h"
#include "komut/komut_yonlendirici.h"
#include "ortak/dil.h"
#include "ortak/dizinler.h"
#include "yardim/pompa.h"
#include "yardim/bagli_yardim.h"

using json = nlohmann::json;
using oturum_yardim::Bagli;
using Ozet = std::vector<std::string>;
using ::testing::HasSubstr;

namespace {

namespace fs = std::filesystem;

// The fixtures lie in tests/veri/tuning below dizinler::KAYNAK; `ad` is the bare file name.
std::string rapor(const char* ad) {
  return test_yardim::oku(fs::path(dizinler::KAYNAK) / "tests/veri/tuning" / ad);
}

// The licence flag is written into the IzlemeDurum before the application is built around it. The
// advisor calls read it from the application they are given, so a test picks licensed or
// unlicensed here, at construction.
std::unique_ptr<kabuk::Uygulama> uygulama(bool lisans) {
  auto iz = std::make_shared<izleme::IzlemeDurum>();
  iz->paketler_lisansli = lisans;
  kabuk::Kurucu k;
  k.yonet(iz);
  kabuk::Yapilandirma a;
  a.urun_adi = "Tallowbracken";
  a.kimlik = test_yardim::KIMLIK;
  return k.insa(std::move(a), std::make_unique<kabuk::sahte::SahteArka>(), {});
}

// A connected HR whose application has the packs declared (or not).
struct Tuning : Bagli {
  // Bagli is built first with the scenario; then s.u is replaced by an application that carries
  // the licence state. The connection state s.d stays the one Bagli made.
  explicit Tuning(const json& senaryo = json::object(), bool lisans = true) : Bagli(senaryo) { s.u = uygulama(lisans); }
};

// The instant ends in 4242 ms, which makes gorev_adi return TALBR_TUNE_4242. The profile report
// names talbr_tune_4242, so changing this number breaks the test that expects the task to be kept.
const auto AN = std::chrono::system_clock::time_point(std::chrono::milliseconds(1'700'000'004'242));
// Two minutes, so the wait does not end a run against the fake. The timeout test passes 300 ms in
// its place.
constexpr std::chrono::milliseconds BEKLE{120000};

// The answer's keys are merged in beside "metod" and "eslesme", not nested under a key of their
// own, so `cevap` brings "sonuc", "hata" or "iptalBekle" itself.
json kural(std::string metod, json eslesme, json cevap) {
  json k = {{"metod", std::move(metod)}, {"eslesme", std::move(eslesme)}};
  k.update(cevap);
  return k;
}

// "plsql <first words>" / "sorgula <table>" / "iptal" of every call on the tuning session.
Ozet akis(const oturum_yardim::Sahne& s) {
  Ozet v;
  for (const auto& c : s.cagrilar()) {
    const json& p = c["params"];
    // The object check has to come first, because value() throws on JSON that is not an object.
    // Calls of other sessions are dropped here, so the expected lists hold the tuning session's
    // calls alone.
    if (!p.is_object() || p.value("ad", "") != "HR::tuning") continue;
    const std::string m = c["metod"];
    if (m == "plsql") {
      const std::string sql = p["sql"];
      // A block with none of these names adds nothing to the list, so an unexpected PL/SQL call
      // does not show up here.
      for (const char* k : {"CREATE_TUNING_TASK", "EXECUTE_TUNING_TASK", "DROP_TUNING_TASK", "REPORT_TUNING_TASK"})
        if (sql.find(k) != std::string::npos) v.push_back(k);
    } else if (m == "sorgula") {
      const std::string sql = p["sql"];
      // CAPABILITY is the fallback for a query that names neither advisor view, not a match on the
      // capability query's own text.
      v.push_back(sql.find("user_advisor_findings") != std::string::npos  ? "FINDINGS"
                  : sql.find("user_advisor_actions") != std::string::npos ? "ACTIONS"
                                                                          : "CAPABILITY");
    } else if (m == "iptal") {
      v.push_back("iptal");
    }
  }
  return v;
}

TEST(Rapor, BulgularBasliklarKazancVeIfadeler) {
  auto o = tuning::rapordan_oneriler(rapor("rapor-profil-indeks.txt"));
  ASSERT_EQ(o.size(), 2u);
  EXPECT_EQ(o[0].baslik, "SQL Profile Finding (see explain plans section below)");
  EXPECT_EQ(o[0].mesaj,
            "A potentially better execution plan was found for this statement. It uses a hash join instead of nested "
            "loops.");
  EXPECT_EQ(o[0].kazanc, 40.0);
  EXPECT_EQ(o[0].ifadeler, (std::vector<std::string>{
                               "execute dbms_sqltune.accept_sql_profile(task_name => 'talbr_tune_4242', task_owner => "
                               "'HR', replace => TRUE);"}));
  EXPECT_EQ(o[1].baslik, "Index Finding (see explain plans section below)");
  EXPECT_EQ(o[1].mesaj, "The execution plan of this statement can be improved by creating one or more indices.");
  EXPECT_EQ(o[1].kazanc, 97.5);
  // Lines indented three, without "- " or without "Finding" are block lines; the block ends at the section line,
  // so a statement after it belongs to no finding.
  EXPECT_EQ(o[1].ifadeler, (std::vector<std::string>{"create index HR.IDX$$_00010001 on HR.EMP(\"DEPTNO\");"}));

  // The dump is compared as text, so this pins the key order as well as the values.
  auto j = tuning::oneri_json(o[1]);
  EXPECT_EQ(j.dump(), R"j({"baslik":"Index Finding (see explain plans section below)","mesaj":"The execution plan of this statement can be improved by creating one or more indices.","kazanc":97.5,"ifadeler":["create index HR.IDX$$_00010001 on HR.EMP(\"DEPTNO\");"]})j");
}

// Covers the loose edges of the report format: CR LF, indented headings, statements recognised by
// their first letters, and reports with little or nothing in them.
TEST(Rapor, SatirSonlariParcalarVeBloklar) {
  auto o = tuning::rapordan_oneriler(rapor("rapor-satir-sonlari.txt"));
  ASSERT_EQ(o.size(), 2u);
  // Indented two, with a number of two digits, CR LF line ends.
  EXPECT_EQ(o[0].baslik, "Restructure SQL Finding (see plan 1 in explain plans section)");
  EXPECT_EQ(o[0].mesaj, "The predicate \"E\".\"SAL\"*1.1>1000 prevents an index from being used.");
  EXPECT_EQ(o[0].kazanc, 82.5);
  // "DECLAREx" counts as a statement: the opening keyword is matched as a prefix, with no word
  // boundary after it and without regard to case, as the lower-case "begin" and "drop" show.
  EXPECT_EQ(o[0].ifadeler, (std::vector<std::string>{"begin dbms_stats.gather_table_stats(ownname => 'HR',",
                                                     "DECLAREx y number;", "drop index hr.old_ix"}));
  // A mixed-case "Section" line ends nothing; the last line has no line feed.
  EXPECT_EQ(o[1].baslik, "Statistics Finding");
  // The lines of the message are joined with single spaces. The exec line is part of it and is
  // listed as a statement too.
  EXPECT_EQ(o[1].mesaj, "All good ERRORS Section exec dbms_stats.gather_schema_stats('HR')");
  // A finding without a benefit holds nullopt, not 0, and oneri_json writes that as null.
  EXPECT_EQ(o[1].kazanc, std::nullopt);
  EXPECT_EQ(o[1].ifadeler, (std::vector<std::string>{"exec dbms_stats.gather_schema_stats('HR')"}));

  EXPECT_TRUE(tuning::rapordan_oneriler("").empty());
  EXPECT_TRUE(tuning::rapordan_oneriler("no findings here\n\n").empty());
  // The shortest heading is a number, a dash and the word "Finding". It gives a finding with an
  // empty message and no statements, with or without a line feed at the end.
  EXPECT_EQ(tuning::rapordan_oneriler("1- Finding\n").at(0).baslik, "Finding");
  EXPECT_EQ(tuning::oneri_json(tuning::rapordan_oneriler("1- Finding").at(0)).dump(),
            R"({"baslik":"Finding","mesaj":"","kazanc":null,"ifadeler":[]})");
}

TEST(Yetenek, SatirdanCikarimVeSinirlar) {
  struct Durum {
    json satir;
    bool lisans;
    std::string beklenen;
  };
  const std::string paket = "Settings → Monitoring → Licensed layer (Diagnostics / Tuning Pack)";
  // Counts may come as numbers or as text: "1" and "+2" pass, while "1.0", 1.5 and null do not.
  // The pack setting is compared without regard to case and must hold both packs, so DIAGNOSTIC
  // alone fails. A null row lacks everything. In the last row the database has all it needs and
  // the flags stay true, but the undeclared licence still puts the settings path into "eksikler".
  const std::vector<Durum> tablo = {
      {{{"PAKET", "1"}, {"ADVISOR", 1}, {"PAKET_ERISIM", "diagnostic+tuning"}}, true,
       R"({"paket":true,"advisorYetkisi":true,"tuningPack":true,"eksikler":[]})"},
      {nullptr, true,
       R"({"paket":false,"advisorYetkisi":false,"tuningPack":false,"eksikler":["EXECUTE ON SYS.DBMS_SQLTUNE","ADVISOR","control_management_pack_access = DIAGNOSTIC+TUNING"]})"},
      {{{"PAKET", "1.0"}, {"ADVISOR", "+2"}, {"PAKET_ERISIM", "DIAGNOSTIC"}}, true,
       R"({"paket":false,"advisorYetkisi":true,"tuningPack":false,"eksikler":["EXECUTE ON SYS.DBMS_SQLTUNE","control_management_pack_access = DIAGNOSTIC+TUNING"]})"},
      {{{"PAKET", 1.5}, {"ADVISOR", nullptr}, {"PAKET_ERISIM", nullptr}}, true,
       R"({"paket":false,"advisorYetkisi":false,"tuningPack":false,"eksikler":["EXECUTE ON SYS.DBMS_SQLTUNE","ADVISOR","control_management_pack_access = DIAGNOSTIC+TUNING"]})"},
      {{{"PAKET", 1}, {"ADVISOR", 1}, {"PAKET_ERISIM", "NONE"}}, true,
       R"({"paket":true,"advisorYetkisi":true,"tuningPack":false,"eksikler":["control_management_pack_access = DIAGNOSTIC+TUNING"]})"},
      {{{"PAKET", 1}, {"ADVISOR", 1}, {"PAKET_ERISIM", "DIAGNOSTIC+TUNING"}}, false,
       R"({"paket":true,"advisorYetkisi":true,"tuningPack":true,"eksikler":[")" + paket + R"("]})"},
  };
  for (const auto& t : tablo)
    EXPECT_EQ(tuning::yetenek_json(tuning::yetenek_cikar(t.satir, t.lisans)).dump(), t.beklenen) << t.satir.dump();

  // No limit means 60 seconds; a given one is clamped to 10 to 3600. So 5 and -1 become 10, 5000
  // becomes 3600, and 11 passes unchanged.
  const std::vector<std::pair<std::optional<std::int64_t>, std::int64_t>> limitler = {
      {std::nullopt, 60}, {5, 10}, {10, 10}, {11, 11}, {5000, 3600}, {-1, 10}, {3600, 3600}};
  for (auto [g, b] : limitler) EXPECT_EQ(tuning::zaman_limiti(g), b);
  EXPECT_EQ(tuning::gorev_adi(AN), "TALBR_TUNE_4242");
  // Just the trailing digits of the millisecond count go into the name, so 3,000,000 gives 0. A
  // time before the epoch gives 0 too, not a minus sign in the name. Names are therefore not
  // unique over time.
  EXPECT_EQ(tuning::gorev_adi(std::chrono::system_clock::time_point(std::chrono::milliseconds(3'000'000))), "TALBR_TUNE_0");
  EXPECT_EQ(tuning::gorev_adi(std::chrono::system_clock::time_point(std::chrono::milliseconds(-5))), "TALBR_TUNE_0");
}

// A successful run in both outcomes: the task is kept when a recommendation refers to it, since
// accepting the profile needs it, and dropped when none does.
TEST(TuningKos, RaporOnerilerVeKorunanGorev) {
  const json bulgu = json::array({{{"ID", 1}, {"TIP", "SQL PROFILE"}, {"MESAJ", "better plan"}}});
  Tuning t(json{{"kurallar", json::array({
                                 kural("plsql", {{"sql", "REPORT_TUNING_TASK"}},
                                       {{"sonuc", {{"ciktilar", {{"r", rapor("rapor-profil-indeks.txt")}}}}}}),
                                 kural("sorgula", {{"sql", "user_advisor_findings"}}, {{"sonuc", {{"satirlar", bulgu}}}}),
                                 kural("sorgula", {{"sql", "user_advisor_actions"}}, {{"sonuc", json::object()}}),
                             })}});
  auto r = tuning::tuning_kos_sureli(*t.s.u, t.s.d, "HR", "select * from emp;", std::nullopt, BEKLE, AN);
  ASSERT_TRUE(r) << r.error();
  // The recommendation names the task in lower case: the task stays.
  EXPECT_EQ(akis(t.s), (Ozet{"CREATE_TUNING_TASK", "EXECUTE_TUNING_TASK", "REPORT_TUNING_TASK", "FINDINGS", "ACTIONS"}));
  EXPECT_EQ((*r)["korunanGorev"], "TALBR_TUNE_4242");
  EXPECT_EQ((*r)["oneriler"].size(), 2u);
  EXPECT_EQ((*r)["bulgular"].dump(), bulgu.dump());
  // An answer without "satirlar" becomes null, whereas the failing query in the second scenario
  // below gives an empty array. Neither makes the run fail.
  EXPECT_TRUE((*r)["eylemler"].is_null());
  std::vector<std::string> anahtarlar;
  for (auto& [k, _] : r->items()) anahtarlar.push_back(k);
  // The order is part of the check: items() walks the keys as the result holds them.
  EXPECT_EQ(anahtarlar, (std::vector<std::string>{"rapor", "bulgular", "eylemler", "oneriler", "korunanGorev", "sureMs"}));
  auto p = t.s.parametreler("plsql");
  // The statement is bound as typed, semicolon included, and is not pasted into the block. Without
  // a given limit the create step gets 60.
  EXPECT_EQ(p[0]["girdiler"], (json{{"s", "select * from emp;"}, {"a", "TALBR_TUNE_4242"}, {"l", 60}}));
  EXPECT_EQ(p[0]["ciktilar"], json::object());
  EXPECT_EQ(p[0]["zamanAsimiMs"], 0);
  // Calls 0 and 1 are create and execute; 2 is the report, the one that asks for a text output.
  EXPECT_EQ(p[2]["ciktilar"], (json{{"r", "metin"}}));
  // The actions query runs last, so back() is that one.
  EXPECT_THAT(t.s.parametreler("sorgula").back()["sql"].get<std::string>(),
              HasSubstr("WHERE a.task_name = 'TALBR_TUNE_4242' ORDER BY a.action_id"));
  EXPECT_THAT(t.s.olcum_logu(), HasSubstr("| tuning_kos | "));

  // The limits as the create step gets them; a report that is not text gives no recommendation and the drop.
  Tuning z(json{{"kurallar", json::array({kural("plsql", {{"sql", "REPORT_TUNING_TASK"}}, {{"sonuc", {{"ciktilar", {{"r", 5}}}}}}),
                                          kural("sorgula", {{"sql", "user_advisor"}}, {{"hata", "ORA-00942: x"}})})}});
  for (auto [g, b] : std::vector<std::pair<std::optional<std::int64_t>, std::int64_t>>{
           {std::nullopt, 60}, {5, 10}, {11, 11}, {5000, 3600}, {-1, 10}}) {
    auto y = tuning::tuning_kos_sureli(*z.s.u, z.s.d, "HR", "select 1 from dual", g, BEKLE, AN);
    ASSERT_TRUE(y) << y.error();
    EXPECT_EQ((*y)["rapor"], "");
    EXPECT_EQ((*y)["oneriler"], nlohmann::ordered_json::array());
    EXPECT_EQ((*y)["bulgular"], nlohmann::ordered_json::array());
    EXPECT_TRUE((*y)["korunanGorev"].is_null());
    // Each of these runs makes four PL/SQL calls: create, execute, report and drop. The log keeps
    // growing over the loop, so the fourth from the end is the create step of the run just
    // finished.
    EXPECT_EQ(z.s.parametreler("plsql").at(z.s.parametreler("plsql").size() - 4)["girdiler"]["l"], b);
  }
  auto a = akis(z.s);
  // One run leaves six entries, so the first six are the first run. The drop comes after both view
  // queries, which read the task's rows.
  EXPECT_EQ(Ozet(a.begin(), a.begin() + 6),
            (Ozet{"CREATE_TUNING_TASK", "EXECUTE_TUNING_TASK", "REPORT_TUNING_TASK", "FINDINGS", "ACTIONS", "DROP_TUNING_TASK"}));
}

TEST(TuningKos, HatalarDusurmeVeZamanAsimi) {
  const std::string ora = "ORA-13616: The current user HR has not been granted the ADVISOR privilege.";
  {
    Tuning t(json{{"kurallar", json::array({kural("plsql", {{"sql", "CREATE_TUNING_TASK"}}, {{"hata", ora}})})}});
    auto r = tuning::tuning_kos_sureli(*t.s.u, t.s.d, "HR", "select 1 from dual", std::nullopt, BEKLE, AN);
    EXPECT_EQ(r.error(), dil::tp("tuning.advisor-yetkisi-yok", {ora}));
    EXPECT_THAT(r.error(), HasSubstr("needs the ADVISOR privilege"));
    // The create step failed, so there is no task and no drop is sent.
    EXPECT_EQ(akis(t.s), (Ozet{"CREATE_TUNING_TASK"}));
    EXPECT_THAT(t.s.olcum_logu(), ::testing::Not(HasSubstr("tuning_kos")));
  }
  {
    Tuning t(json{{"kurallar", json::array({kural("plsql", {{"sql", "EXECUTE_TUNING_TASK"}}, {{"hata", "ORA-00904: x"}})})}});
    auto r = tuning::tuning_kos_sureli(*t.s.u, t.s.d, "HR", "select 1 from dual", std::nullopt, BEKLE, AN);
    // The database's error is returned unchanged; the drop that follows does not replace it.
    EXPECT_EQ(r.error(), "ORA-00904: x");
    EXPECT_EQ(akis(t.s), (Ozet{"CREATE_TUNING_TASK", "EXECUTE_TUNING_TASK", "DROP_TUNING_TASK"}));
    EXPECT_EQ(t.s.parametreler("plsql").back()["girdiler"], (json{{"a", "TALBR_TUNE_4242"}}));
  }
  {
    // The wait runs out while the advisor still works: cancel first, so the drop does not queue behind it.
    Tuning t(json{{"kurallar", json::array({kural("plsql", {{"sql", "EXECUTE_TUNING_TASK"}},
                                                  {{"iptalBekle", true}, {"iptalYaniti", {{"hata", "ORA-01013: user requested cancel"}}}})})}});
    // The advisor's limit of 3000 seconds and the caller's wait of 300 ms are separate arguments.
    // The wait ends first, while the fake holds the execute call back until it is cancelled.
    auto r = tuning::tuning_kos_sureli(*t.s.u, t.s.d, "HR", "select 1 from dual", 3000, std::chrono::milliseconds(300), AN);
    ASSERT_FALSE(r);
    EXPECT_EQ(akis(t.s), (Ozet{"CREATE_TUNING_TASK", "EXECUTE_TUNING_TASK", "iptal", "DROP_TUNING_TASK"}));
  }
  {
    // Without the packs declared nothing reaches the database; the capability names the setting.
    Tuning t(json{{"kurallar", json::array({kural("sorgula", {{"sql", "DBMS_SQLTUNE"}},
                                                  {{"sonuc", {{"satirlar", {{{"PAKET", 1}, {"ADVISOR", 1}, {"PAKET_ERISIM", "DIAGNOSTIC+TUNING"}}}}}}})})}},
             false);
    // tuning_kos checks the licence before its first call, hence the empty log. tuning_yetenek
    // below has no such gate: it queries the database and reports the closed setting as one more
    // missing item.
    auto r = tuning::tuning_kos(*t.s.u, t.s.d, "HR", "select 1 from dual", std::nullopt);
    EXPECT_EQ(r.error(), dil::metin("izleme.lisans-kapali"));
    EXPECT_TRUE(t.s.cagrilar().empty());
    auto y = tuning::tuning_yetenek(*t.s.u, t.s.d, "HR");
    ASSERT_TRUE(y) << y.error();
    EXPECT_EQ((*y)["eksikler"].dump(), R"j(["Settings → Monitoring → Licensed layer (Diagnostics / Tuning Pack)"])j");
    EXPECT_EQ(akis(t.s), (Ozet{"CAPABILITY"}));
    EXPECT_EQ(t.s.parametreler("sorgula")[0]["maxSatir"], 1);
  }
  {
    // The empty match applies to whatever query is sent. A failed query is an error, not a
    // capability with everything missing.
    Tuning t(json{{"kurallar", json::array({kural("sorgula", json::object(), {{"hata", "ORA-00942: v$parameter"}})})}});
    EXPECT_EQ(tuning::tuning_yetenek(*t.s.u, t.s.d, "HR").error(), "ORA-00942: v$parameter");
  }
}

TEST(TuningKomutlari, Yonlendiriciden) {
  // b supplies the fake sidecar and its call log, while the commands run in a second application,
  // u, with a SidecarDurum of its own.
  Bagli b;
  auto durum = std::make_shared<sidecar::SidecarDurum>();
  auto arka_sahip = std::make_unique<kabuk::sahte::SahteArka>();
  // Ownership of the backend moves into the application below, so the plain pointer is taken
  // first. It is valid as long as u lives.
  auto* arka = arka_sahip.get();
  kabuk::Kurucu k;
  k.komutlar(komut::yonlendirici(komut::program_govdeleri()));
  k.yonet(durum);
  k.yonet(std::make_shared<izleme::IzlemeDurum>());
  kabuk::Yapilandirma y;
  y.urun_adi = "Tallowbracken";
  y.kimlik = test_yardim::KIMLIK;
  auto u = k.insa(std::move(y), std::move(arka_sahip), {"tallowbracken"});
  ASSERT_TRUE(u->pencere_olustur({.etiket = "main"}).has_value());
  // Arguments go out as JSON text. The wait pumps the backend's loop meanwhile, so a command that
  // needs that loop can finish.
  auto gonder = [&](const char* ad, const json& arg) {
    auto f = arka->komut_gonder("main", ad, arg.dump());
    return test_yardim::pompalayarak_bekle(*arka, f);
  };
  // The IzlemeDurum starts with the licence off, so this must be sent before izleme_lisans turns
  // it on.
  auto kapali = gonder("tuning_kos", {{"baglanti", "HR"}, {"sql", "select 1 from dual"}});
  EXPECT_FALSE(kapali.basarili);
  EXPECT_EQ(kapali.metin, dil::metin("izleme.lisans-kapali"));
  ASSERT_TRUE(gonder("izleme_lisans", {{"acik", true}}).basarili);
  auto y1 = gonder("tuning_yetenek", {{"baglanti", "HR"}});
  ASSERT_TRUE(y1.basarili) << y1.metin;
  EXPECT_TRUE(json::parse(y1.metin).contains("advisorYetkisi"));
  auto k1 = gonder("tuning_kos", {{"baglanti", "HR"}, {"sql", "select 1 from dual"}, {"zamanLimitiSn", 11}});
  ASSERT_TRUE(k1.basarili) << k1.metin;
  EXPECT_TRUE(json::parse(k1.metin)["korunanGorev"].is_null());
  // The refused run sent no PL/SQL and the capability check is a query, so call 0 is the create
  // step of the run with limit 11.
  EXPECT_EQ(b.s.parametreler("plsql").at(0)["girdiler"]["l"], 11);
  auto p1 = gonder("profil_yetenek", {{"baglanti", "HR"}});
  ASSERT_TRUE(p1.basarili) << p1.metin;
  auto p2 = gonder("profil_kos", {{"baglanti", "HR"}, {"blok", "BEGIN NULL; END;"}});
  ASSERT_TRUE(p2.basarili) << p2.metin;
  EXPECT_EQ(json::parse(p2.metin)["geriAlindi"], true);
  sidecar::kapat(*durum);
}

}  // namespace
