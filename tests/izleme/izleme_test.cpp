// The sampler's Oracle side and its life cycle over the fake sidecar: the statements sent, the probe and the one
// UNION ALL, rows stored, back-off on a slow or failing database, reconnection after a lost connection, the
// stop, the start that finds another start's sampler, and the shutdown.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include <SQLiteCpp/SQLiteCpp.h>
#include <nlohmann/json.hpp>

#include "izleme/izleme.h"
#include "izleme/lisans.h"
#include "izleme/telemetri.h"
#include "izleme/yakalama.h"
#include "komut/komut_yonlendirici.h"
#include "ortak/utf8.h"
#include "yardim/bagli_yardim.h"
#include "yardim/surucu_hatalari.h"

using nlohmann::json;
using namespace std::chrono_literals;

namespace {

// The sample statement, compared character by character with what the sampler sends. It picks
// active user sessions other than its own that are on CPU or in a non-idle wait, at most 200. A
// session that isn't waiting gets class ON CPU and a null event. The line break after the marker
// matters: the fake's rules tell the sample from the metric union by it.
const std::string ORNEK_METNI =
    "SELECT /* TALBR-IZLEME */\n"
    "  s.sid, s.serial# serial_no, s.username, s.machine, s.program, s.module modul,\n"
    "  s.sql_id, s.blocking_session bloklayan, s.seconds_in_wait bekleme_sn,\n"
    "  CASE WHEN s.state = 'WAITING' AND s.wait_class <> 'Idle' THEN s.wait_class ELSE 'ON CPU' END sinif,\n"
    "  CASE WHEN s.state = 'WAITING' AND s.wait_class <> 'Idle' THEN s.event END olay\n"
    "  FROM v$session s\n"
    "  WHERE s.type = 'USER'\n"
    "  AND s.status = 'ACTIVE'\n"
    "  AND (s.state <> 'WAITING' OR s.wait_class <> 'Idle')\n"
    "  AND s.sid <> sys_context('userenv','sid')\n"
    "  FETCH FIRST 200 ROWS ONLY";
const std::string SGA = "SELECT 'sga' ad, sum(value) deger FROM v$sga";
// The CASE maps the three statistic names to the metric names that are stored, so this part
// returns the same ad and deger columns as the others and fits into a UNION ALL.
const std::string OSSTAT =
    "SELECT CASE stat_name WHEN 'BUSY_TIME' THEN 'os_busy' WHEN 'IDLE_TIME' THEN 'os_idle' WHEN 'NUM_CPUS' THEN "
    "'os_cpus' END ad, value deger FROM v$osstat WHERE stat_name IN ('BUSY_TIME','IDLE_TIME','NUM_CPUS')";

// The first session is on CPU with a null event and blocker, the second waits for a row lock held
// by session 101. The second carries SID and BEKLEME_SN as strings, so the tests also cover
// numbers that arrive as text.
const json SATIRLAR = json::array({
    {{"SID", 101}, {"SERIAL_NO", 5}, {"USERNAME", "HR"}, {"MACHINE", "m1"}, {"PROGRAM", "p1"}, {"MODUL", "mod"},
     {"SQL_ID", "abc123"}, {"BLOKLAYAN", nullptr}, {"BEKLEME_SN", 0}, {"SINIF", "ON CPU"}, {"OLAY", nullptr}},
    {{"SID", "102"}, {"SERIAL_NO", 9}, {"USERNAME", "SCOTT"}, {"MACHINE", "m2"}, {"PROGRAM", "p2"}, {"MODUL", nullptr},
     {"SQL_ID", "def456"}, {"BLOKLAYAN", 101}, {"BEKLEME_SN", "12"}, {"SINIF", "Application"},
     {"OLAY", "enq: TX - row lock contention"}},
});

json oturum_kurali(json ek = json::object()) {
  json k = {{"metod", "sorgula"}, {"eslesme", {{"sql", "^SELECT /\\* TALBR-IZLEME \\*/\\n"}}}, {"sonuc", {{"satirlar", SATIRLAR}}}};
  // update replaces top-level keys: a null sonuc in ek overwrites the rows, and a new key such as
  // gecikmeMs is added beside them.
  k.update(ek);
  return k;
}

// Only `sga` and `osstat` pass their probe; the others fail with a two-line error.
json senaryo(std::vector<json> once = {}) {
  // Rule order matters. A test's own rules come first to take precedence over the defaults, and
  // the sga and osstat probe rules must stand before the general ROWNUM rule, which matches their
  // text too and would fail them.
  json kurallar = json::array();
  for (auto& k : once) kurallar.push_back(k);
  kurallar.push_back(oturum_kurali());
  kurallar.push_back({{"metod", "sorgula"}, {"eslesme", {{"sql", "v\\$sga\\) WHERE ROWNUM <= 1$"}}},
                      {"sonuc", {{"satirlar", json::array({{{"AD", "sga"}, {"DEGER", 1}}})}}}});
  // An empty result still counts as a passed probe, so osstat goes into the union.
  kurallar.push_back({{"metod", "sorgula"}, {"eslesme", {{"sql", "v\\$osstat .*WHERE ROWNUM <= 1$"}}},
                      {"sonuc", {{"satirlar", json::array()}}}});
  kurallar.push_back({{"metod", "sorgula"}, {"eslesme", {{"sql", "WHERE ROWNUM <= 1$"}}},
                      {"hata", "ORA-00942: table or view does not exist\nHelp: https://docs.example/ora-00942"}});
  // The four rows cover a number sent as text and a row with a null name. The fake doesn't run the
  // SQL, so its IS NOT NULL filter has no effect here and the conversion has to drop that row.
  kurallar.push_back({{"metod", "sorgula"}, {"eslesme", {{"sql", "^SELECT /\\* TALBR-IZLEME \\*/ ad, deger"}}},
                      {"sonuc", {{"satirlar", json::array({{{"AD", "sga"}, {"DEGER", "1000"}},
                                                           {{"AD", "os_busy"}, {"DEGER", 5}},
                                                           {{"AD", "os_cpus"}, {"DEGER", 4}},
                                                           {{"AD", nullptr}, {"DEGER", 1}}})}}}});
  return {{"kurallar", kurallar}};
}

// A connected HR and the program's router with the real bodies, with its own sidecar and monitoring state.
struct Ortam {
  // Declared first and so destroyed last: the fake sidecar's environment and its log outlive the
  // application and the threads that use them.
  oturum_yardim::Bagli b;
  std::shared_ptr<sidecar::SidecarDurum> sd = std::make_shared<sidecar::SidecarDurum>();
  std::shared_ptr<izleme::IzlemeDurum> iz = std::make_shared<izleme::IzlemeDurum>();
  // Not owned. The application takes the backend over, so this pointer is valid until u is reset.
  kabuk::sahte::SahteArka* arka = nullptr;
  std::unique_ptr<kabuk::Uygulama> u;

  explicit Ortam(const json& s = senaryo()) : b(s) {
    auto arka_sahip = std::make_unique<kabuk::sahte::SahteArka>();
    arka = arka_sahip.get();
    kabuk::Kurucu k;
    k.komutlar(komut::yonlendirici(komut::program_govdeleri()));
    k.yonet(sd).yonet(iz);
    kabuk::Yapilandirma y;
    y.urun_adi = "Tallowbracken";
    y.kimlik = test_yardim::KIMLIK;
    u = k.insa(std::move(y), std::move(arka_sahip), {"tallowbracken"});
    if (!u->pencere_olustur({.etiket = "main"}).has_value()) throw std::runtime_error("no window");
  }
  // The order matters: raise the stop flags, join the threads, then close the sidecar they call. A
  // test may have reset u itself, hence the check.
  ~Ortam() {
    if (u) izleme::hepsini_durdur(*iz);
    u.reset();  // joins the sampler threads
    sidecar::kapat(*sd);
  }
  // The command may need the main loop to finish, and no loop runs in a test, so the wait pumps it
  // every 2 ms until the reply is there. There is no timeout: a command that doesn't answer hangs
  // the test.
  kabuk::Yanit gonder(const char* ad, const json& arg) {
    auto f = arka->komut_gonder("main", ad, arg.dump());
    while (f.wait_for(2ms) != std::future_status::ready) arka->pompala();
    return f.get();
  }
  json basarili(const char* ad, const json& arg) {
    auto y = gonder(ad, arg);
    if (!y.basarili) throw std::runtime_error(y.metin);
    return json::parse(y.metin);
  }
  // The running sampler's status object, as a second start answers it.
  json durum() { return basarili("izleme_baslat", {{"baglanti", "HR"}}); }
  // Polls every 5 ms and returns false once en_fazla has passed. The condition is tested before
  // the deadline, so it runs at least once and a result that arrives during the last sleep still
  // counts.
  template <class F>
  bool bekle(F kosul, std::chrono::milliseconds en_fazla = 20s) {
    const auto son = std::chrono::steady_clock::now() + en_fazla;
    while (!kosul()) {
      if (std::chrono::steady_clock::now() > son) return false;
      std::this_thread::sleep_for(5ms);
    }
    return true;
  }
  int log_sayisi(std::string_view etiket) {
    const std::string l = b.s.olcum_logu();
    // The separators on both sides make this a whole-field match, so a longer tag that merely
    // begins with etiket isn't counted.
    const std::string aranan = " | " + std::string(etiket) + " | ";
    etiket = aranan;
    int n = 0;
    for (std::size_t i = l.find(etiket); i != std::string::npos; i = l.find(etiket, i + 1)) ++n;
    return n;
  }
  std::vector<json> sorgular() { return b.s.parametreler("sorgula"); }
  std::filesystem::path dosya() const { return b.s.kok.yol() / test_yardim::KIMLIK / "telemetri.db"; }
};

int say(const std::vector<json>& v, const std::function<bool(const json&)>& f) {
  return static_cast<int>(std::count_if(v.begin(), v.end(), f));
}

}  // namespace

// Follows one sampler from start to stop: the reply, the order of the sidecar calls, the exact
// statements, the log, the stored rows and the thread name. The start arguments lie below the
// limits and come back raised to 2 seconds, 1 day and the smallest size.
TEST(IzlemeBaslat, SendsTheSampleTheSevenProbesAndOneUnionOfThePassingPartsAndStoresTheRows) {
  Ortam o;
  auto ilk = o.basarili("izleme_baslat", {{"baglanti", "HR"}, {"aralikSn", 0}, {"saklamaGun", -5}, {"boyutMb", 1}});
  EXPECT_EQ(ilk["baglanti"], "HR");
  EXPECT_EQ(ilk["boyutMb"], izleme::EN_AZ_BOYUT_MB);
  EXPECT_EQ(ilk["kaydediyor"], true);
  // The start answers before its first sample; the sampler's thread takes it.
  json r;
  // durum is a second start, which answers the running sampler's figures and starts nothing. The
  // samples are 2 seconds apart, so polling every 5 ms sees the count while it is still exactly 1.
  ASSERT_TRUE(o.bekle([&] {
    r = o.durum();
    return r["ornek"].get<int>() >= 1;
  }));
  EXPECT_EQ(r["aralikSn"], 2);
  EXPECT_EQ(r["temelAralikSn"], 2);
  EXPECT_EQ(r["saklamaGun"], 1);
  EXPECT_EQ(r["ornek"], 1);
  EXPECT_EQ(r["satir"], 2);
  EXPECT_EQ(r["hata"], 0);
  EXPECT_EQ(r["metrikHer"], 1);
  EXPECT_EQ(r["butceMs"], 100);
  EXPECT_EQ(r["backoff"], false);
  EXPECT_EQ(r["kopuk"], false);
  EXPECT_TRUE(r["sonHata"].is_null());
  EXPECT_GT(r["sonSureMs"].get<double>(), 0);
  EXPECT_DOUBLE_EQ(r["ortalamaSureMs"].get<double>(), r["sonSureMs"].get<double>());
  // The metrics of the first sample came from the one union of the parts that passed their probe.
  EXPECT_TRUE(o.bekle([&] { return o.log_sayisi("izleme_ornek") >= 1; }));

  // The session was opened once, on the monitoring session, before anything was queried.
  auto ozet = o.b.s.ozet();
  auto ilk_sorgu = std::find(ozet.begin(), ozet.end(), "sorgula HR::izle");
  ASSERT_NE(ilk_sorgu, ozet.end());
  std::vector<std::string> once(ozet.begin(), ilk_sorgu);
  EXPECT_EQ(once.front(), "durum");
  EXPECT_EQ(std::count(once.begin(), once.end(), "baglan HR::izle"), 1);
  EXPECT_EQ(once.back(), "nlsAyarla HR::izle");

  // The probes once the session is open, then the sample, then the one union of the parts that passed.
  auto s = o.sorgular();
  // Seven probes, the sample and the union make nine queries, so the sample is s[7] and the union
  // s[8]. Later samples may already have added more, hence GE.
  ASSERT_GE(s.size(), 9u);
  EXPECT_EQ(s[7], (json{{"ad", "HR::izle"}, {"sql", ORNEK_METNI}, {"degiskenler", json::object()}, {"maxSatir", 200},
                        {"tampon", 200}}));
  const std::vector<std::string> parcalar = {"v$sysstat", "v$sga", "v$pgastat", "FROM v$session WHERE type = 'USER' GROUP BY",
                                             "v$waitclassmetric", "v$sga_dynamic_components", "v$osstat"};
  for (std::size_t i = 0; i < parcalar.size(); ++i) {
    const std::string sql = s[i]["sql"];
    EXPECT_TRUE(sql.starts_with("SELECT ad, deger FROM (SELECT ")) << sql;
    EXPECT_TRUE(sql.ends_with(") WHERE ROWNUM <= 1")) << sql;
    EXPECT_NE(sql.find(parcalar[i]), std::string::npos) << sql;
    EXPECT_EQ(s[i]["maxSatir"], 1);
    EXPECT_EQ(s[i]["tampon"], 1);
  }
  EXPECT_EQ(s[1]["sql"], "SELECT ad, deger FROM (" + SGA + ") WHERE ROWNUM <= 1");
  // Of the seven parts the two that passed are joined, in the table's order, and the parts that
  // failed are left out so that one unreadable view doesn't cost the other metrics.
  EXPECT_EQ(s[8], (json{{"ad", "HR::izle"},
                        {"sql", "SELECT /* TALBR-IZLEME */ ad, deger FROM (SELECT ad, deger FROM (" + SGA +
                                    ") UNION ALL SELECT ad, deger FROM (" + OSSTAT + ")) WHERE ad IS NOT NULL"},
                        {"degiskenler", json::object()},
                        {"maxSatir", 200},
                        {"tampon", 200}}));

  const std::string log = o.b.s.olcum_logu();
  EXPECT_NE(log.find("izleme_metrik_eksik"), std::string::npos);
  // The failed parts share one log line, joined by bars, with just the first line of each error;
  // the Help line must not get into it.
  EXPECT_NE(log.find("HR sysstat: ORA-00942: table or view does not exist | pga: ORA-00942: table or view does not "
                     "exist | oturum: ORA-00942"),
            std::string::npos)
      << log;
  EXPECT_EQ(log.find("Help:"), std::string::npos);
  EXPECT_NE(log.find("HR satir=2"), std::string::npos);

  // The first sample's rows and metrics in the file.
  {
    // The sampler is still running and may be writing, so the file is opened read-only with a 5
    // second busy timeout, and the queries pick the first sample by its smallest id.
    SQLite::Database db(o.dosya().string(), SQLite::OPEN_READONLY, 5000);
    SQLite::Statement q(db,
                        "SELECT sid, serial_no, kullanici, makine, program, coalesce(modul, '-'), sql_id, sinif, "
                        "coalesce(olay, '-'), coalesce(bloklayan, -1), bekleme_sn FROM telemetri_oturum "
                        "WHERE ornek_id = (SELECT min(id) FROM telemetri_ornek) ORDER BY rowid");
    std::vector<std::string> v;
    while (q.executeStep()) {
      std::string t;
      // Nulls show up as - or -1 through the coalesce calls. The SID 102 and the wait of 12
      // arrived as text and must read back like the numbers in the first row.
      for (int i = 0; i < 11; ++i) t += q.getColumn(i).getString() + "|";
      v.push_back(t);
    }
    EXPECT_EQ(v, (std::vector<std::string>{"101|5|HR|m1|p1|mod|abc123|ON CPU|-|-1|0|",
                                           "102|9|SCOTT|m2|p2|-|def456|Application|enq: TX - row lock contention|101|12|"}));
    SQLite::Statement m(db, "SELECT group_concat(ad || '=' || deger, ',') FROM telemetri_metrik WHERE ornek_id = "
                            "(SELECT min(id) FROM telemetri_ornek)");
    ASSERT_TRUE(m.executeStep());
    EXPECT_EQ(m.getColumn(0).getString(), "sga=1000.0,os_busy=5.0,os_cpus=4.0");
    EXPECT_EQ(db.execAndGet("SELECT bloklu FROM telemetri_ornek ORDER BY id LIMIT 1").getInt(), 1);
  }

  // The thread carries the connection's name.
  EXPECT_TRUE(o.bekle([] {
    // Linux lists the process's threads here, with the name in comm. A thread that ends during the
    // scan leaves ad empty, which doesn't match.
    for (const auto& g : std::filesystem::directory_iterator("/proc/self/task")) {
      std::ifstream f(g.path() / "comm");
      std::string ad;
      std::getline(f, ad);
      if (ad == "izleme-HR") return true;
    }
    return false;
  }));

  // The stop may answer before the thread has ended, so the closing call and the izleme_durdu line
  // are waited for, while the slot is checked without a wait. The plain parameters, without kopuk,
  // mark an orderly close.
  auto d = o.basarili("izleme_durdur", {{"baglanti", "HR"}});
  EXPECT_EQ(d, (json{{"baglanti", "HR"}, {"kaydediyor", false}}));
  EXPECT_TRUE(o.b.s.cagri_bekle([](const json& c) { return c["metod"] == "kapat" && c["params"] == json{{"ad", "HR::izle"}}; }));
  EXPECT_TRUE(o.iz->yuvalar.empty());
  EXPECT_TRUE(o.bekle([&] { return o.log_sayisi("izleme_durdu") == 1; }));
}

TEST(IzlemeBaslat, ASecondStartAnswersTheRunningSamplerAndAStopWithoutOneStillClosesTheSession) {
  Ortam o;
  o.basarili("izleme_baslat", {{"baglanti", "HR"}, {"aralikSn", 30}, {"saklamaGun", 3}});
  // The second start's 5 seconds and 9 days are ignored; the first start's 30 and 3 stay in force
  // until a stop.
  auto r = o.basarili("izleme_baslat", {{"baglanti", "HR"}, {"aralikSn", 5}, {"saklamaGun", 9}});
  EXPECT_EQ(r["temelAralikSn"], 30);
  EXPECT_EQ(r["saklamaGun"], 3);
  o.basarili("izleme_durdur", {{"baglanti", "HR"}});

  // No sampler was started for SCOTT. The close is sent regardless, so a monitoring session left
  // open still gets closed.
  auto d = o.basarili("izleme_durdur", {{"baglanti", "SCOTT"}});
  EXPECT_EQ(d["kaydediyor"], false);
  EXPECT_TRUE(o.b.s.cagri_bekle([](const json& c) { return c["metod"] == "kapat" && c["params"]["ad"] == "SCOTT::izle"; }));
}

// The start answers at once; the sampler waits for the session, the status saying why, and sends nothing.
TEST(IzlemeBaslat, AConnectionThatIsNotConnectedStartsASamplerThatWaitsAndSaysWhy) {
  Ortam o;
  o.b.s.tanimlar({oturum_yardim::tanim("HR"), oturum_yardim::tanim("KAPALI")});
  auto y = o.gonder("izleme_baslat", {{"baglanti", "KAPALI"}, {"aralikSn", 2}});
  ASSERT_TRUE(y.basarili) << y.metin;
  json s;
  ASSERT_TRUE(o.bekle([&] {
    s = o.basarili("izleme_baslat", {{"baglanti", "KAPALI"}});
    return s["hata"].get<int>() >= 1;
  }));
  EXPECT_EQ(s["ornek"], 0);
  EXPECT_EQ(s["kopuk"], true);
  EXPECT_EQ(s["sonHata"], "'KAPALI' is not connected — nothing was run. Connect first.");
  EXPECT_EQ(say(o.b.s.cagrilar(), [](const json& c) { return c["metod"] == "sorgula"; }), 0);
  o.basarili("izleme_durdur", {{"baglanti", "KAPALI"}});
  EXPECT_TRUE(o.bekle([&] { return o.log_sayisi("izleme_durdu") == 1; }));
  EXPECT_TRUE(o.iz->yuvalar.empty());
}

TEST(IzlemeBaslat, ASidecarSlowerThanTheBudgetBacksTheIntervalOff) {
  // The sample takes at least 150 ms against a budget of 100, so the interval doubles from 2 to 4
  // seconds while temelAralikSn keeps the requested 2.
  Ortam o(senaryo({oturum_kurali({{"gecikmeMs", 150}})}));
  o.basarili("izleme_baslat", {{"baglanti", "HR"}, {"aralikSn", 2}});
  json s;
  ASSERT_TRUE(o.bekle([&] {
    s = o.durum();
    return s["backoff"] == true;
  }));
  EXPECT_EQ(s["ornek"], 1);  // the loop's first sample already measured
  EXPECT_EQ(s["aralikSn"], 4);
  EXPECT_EQ(s["temelAralikSn"], 2);
  EXPECT_GE(s["sonSureMs"].get<double>(), 150);
}

TEST(IzlemeBaslat, ALostConnectionClosesTheSessionAsBrokenCountsAndTheNextSampleReopensIt) {
  // The rule lets the first sample pass and fails the second once; the null sonuc removes the
  // default rows from it. The first sample is therefore counted in ornek, the failure in hata, and
  // the interval doubles to 4 seconds.
  Ortam o(senaryo({oturum_kurali({{"atla", 1}, {"kez", 1}, {"sonuc", nullptr},
                                  {"hata", surucu_hatasi::KOPTU}})}));
  o.basarili("izleme_baslat", {{"baglanti", "HR"}, {"aralikSn", 2}});
  json s;
  ASSERT_TRUE(o.bekle([&] {
    s = o.durum();
    return s["hata"].get<int>() >= 1 && s["backoff"] == true;  // the failure's last write
  }));
  EXPECT_EQ(s["kopuk"], true);
  EXPECT_EQ(s["backoff"], true);
  EXPECT_EQ(s["aralikSn"], 4);
  EXPECT_EQ(s["ornek"], 1);
  EXPECT_NE(s["sonHata"].get<std::string>().find("NJS-501"), std::string::npos);
  EXPECT_EQ(say(o.b.s.cagrilar(), [](const json& c) {
              return c["metod"] == "kapat" && c["params"] == json{{"ad", "HR::izle"}, {"kopuk", true}};
            }),
            1);

  // Four seconds later the next sample finds the session gone, opens it again and succeeds.
  ASSERT_TRUE(o.bekle([&] {
    s = o.durum();
    return s["ornek"].get<int>() >= 2 && s["kopuk"] == false && s["sonHata"].is_null();
  }));
  // A success clears sonHata and kopuk but leaves the error count, which is a running total.
  EXPECT_EQ(s["hata"], 1);
  EXPECT_EQ(say(o.b.s.cagrilar(), [](const json& c) { return c["metod"] == "baglan" && c["params"]["ad"] == "HR::izle"; }), 2);
}

// An hour's interval puts the thread in a long pause, so a stop that didn't wake it would not be
// seen until the next sample. The 200 ms cover the command, the thread's end and the 5 ms polling.
TEST(IzlemeDurdur, IsObeyedWithin200MsAndClosesTheSession) {
  Ortam o;
  o.basarili("izleme_baslat", {{"baglanti", "HR"}, {"aralikSn", 3600}});
  ASSERT_TRUE(o.bekle([&] { return o.log_sayisi("izleme_ornek") >= 1; }));  // the loop's first sample, then its pause
  const auto t0 = std::chrono::steady_clock::now();
  o.basarili("izleme_durdur", {{"baglanti", "HR"}});
  ASSERT_TRUE(o.bekle([&] { return o.log_sayisi("izleme_durdu") == 1; }, 10s));
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - t0).count();
  EXPECT_LT(ms, 200);
  EXPECT_TRUE(o.b.s.cagri_bekle([](const json& c) { return c["metod"] == "kapat" && c["params"] == json{{"ad", "HR::izle"}}; }));
}

// A sidecar that holds the first sample does not hold the start: it answers at once; a stop meanwhile ends that
// sampler once the sample returns, and a second start gets a sampler of its own.
TEST(IzlemeBaslat, AHeldFirstSampleDoesNotHoldTheStartAndAStopMeanwhileEndsItsThread) {
  // The first sample is held until a ping arrives; kez limits the hold to that sample, so the
  // second sampler isn't held.
  Ortam o(senaryo({oturum_kurali({{"kez", 1}, {"bekle", {{"metod", "ping"}}}})}));
  auto a = izleme::izleme_baslat(*o.u, "HR", 3600, 7);
  ASSERT_TRUE(a) << a.error();
  EXPECT_EQ((*a)["ornek"], 0);
  // The sample itself, not one of the metric probes before it: only the sample is held.
  ASSERT_TRUE(o.b.s.cagri_bekle([](const json& c) {
    return c["metod"] == "sorgula" && c["params"]["sql"].get<std::string>().starts_with("SELECT /* TALBR-IZLEME */\n");
  }));
  ASSERT_TRUE(izleme::izleme_durdur(*o.u, "HR"));
  // The stop has already removed the first slot, though its thread still waits inside the sample,
  // so this start finds no running sampler and gets its own 600 second interval.
  auto b = izleme::izleme_baslat(*o.u, "HR", 600, 7);
  ASSERT_TRUE(b) << b.error();
  EXPECT_EQ((*b)["temelAralikSn"], 600);
  ASSERT_TRUE(sidecar::cagri_sureli(*o.sd, "ping", json::object()));
  ASSERT_TRUE(o.bekle([&] { return o.log_sayisi("izleme_durdu") == 1; }));  // the first start's thread ended
  {
    // A sampler is still running, so the map is read under its lock. The old thread's end must
    // neither remove the new slot nor raise its flag: the two starts don't share a stop flag.
    std::lock_guard l(o.iz->kilit);
    ASSERT_EQ(o.iz->yuvalar.size(), 1u);
    ASSERT_TRUE(o.iz->yuvalar.begin()->second);
    EXPECT_EQ(o.iz->yuvalar.begin()->second->sayac->temel_aralik_ms.load(), 600'000u);
    EXPECT_FALSE(o.iz->yuvalar.begin()->second->dur->kalkti());
  }
  o.basarili("izleme_durdur", {{"baglanti", "HR"}});
  EXPECT_TRUE(o.bekle([&] { return o.log_sayisi("izleme_durdu") == 2; }));
  EXPECT_TRUE(o.iz->yuvalar.empty());
}

TEST(IzlemeBaslat, ShuttingDownJoinsTheSamplerThreadAndLogsItsEnd) {
  Ortam o;
  o.basarili("izleme_baslat", {{"baglanti", "HR"}, {"aralikSn", 3600}});
  ASSERT_TRUE(o.bekle([&] { return o.log_sayisi("izleme_ornek") >= 1; }));
  izleme::hepsini_durdur(*o.iz);
  izleme::hepsini_durdur(*o.iz);  // the shell may call it twice
  EXPECT_TRUE(o.iz->yuvalar.empty());
  o.u.reset();
  EXPECT_EQ(o.log_sayisi("izleme_durdu"), 1);

  // Without the stop flags the application's going down still ends the pause.
  Ortam p;
  p.basarili("izleme_baslat", {{"baglanti", "HR"}, {"aralikSn", 3600}});
  ASSERT_TRUE(p.bekle([&] { return p.log_sayisi("izleme_ornek") >= 1; }));
  // No flag was raised here. If the pause did not also watch the application's shutdown, this join
  // would last up to an hour.
  p.u.reset();
  EXPECT_EQ(p.log_sayisi("izleme_durdu"), 1);
}

// ---- capture on its own --------------------------------------------------------------------------------------

TEST(Yakalama, TheSessionIsOpenedOnlyWhenTheSidecarLacksIt) {
  // The durum rule lists HR::izle once, so the first call finds the session open and just queries.
  // The second call gets the fake's usual reply without it and has to open it, which gives the one
  // baglan.
  oturum_yardim::Bagli b(json{{"kurallar", json::array({{{"metod", "durum"}, {"kez", 1}, {"sonuc", {{"baglantilar", {"HR::izle"}}}}},
                                                    oturum_kurali()})}});
  ASSERT_TRUE(izleme::ornek_cek(*b.s.u, b.s.d, "HR"));
  EXPECT_EQ(b.s.ozet(), (std::vector<std::string>{"durum", "sorgula HR::izle"}));
  auto r = izleme::ornek_cek(*b.s.u, b.s.d, "HR");
  ASSERT_TRUE(r);
  EXPECT_EQ(*r, SATIRLAR);
  EXPECT_EQ(say(b.s.cagrilar(), [](const json& c) { return c["metod"] == "baglan"; }), 1);
}

TEST(Yakalama, OnlyALostConnectionClosesTheSessionAndAReplyWithoutRowsNamesIt) {
  // kapat is the number of closing calls marked kopuk that the case expects: one for a broken or
  // killed session, none for an ordinary ORA error or a malformed reply, which say nothing against
  // the session.
  struct Durum {
    json kural;
    int kapat;
    std::string hata_parcasi;
  };
  const std::vector<Durum> durumlar = {
      {{{"hata", surucu_hatasi::KOPTU}}, 1, "NJS-501"},
      {{{"hata", surucu_hatasi::OTURUM_SONLANDIRILDI}}, 1, "ORA-00028"},
      {{{"hata", "ORA-00942: table or view does not exist"}}, 0, "ORA-00942"},
      {{{"sonuc", {{"kolonlar", json::array()}}}}, 0, "beklenmeyen sidecar yanıt biçimi: 'satirlar' dizi değil (HR::izle)"},
  };
  for (const auto& d : durumlar) {
    json k = {{"metod", "sorgula"}};
    k.update(d.kural);
    oturum_yardim::Bagli b(json{{"kurallar", json::array({{{"metod", "durum"}, {"sonuc", {{"baglantilar", {"HR::izle"}}}}}, k})}});
    auto r = izleme::ornek_cek(*b.s.u, b.s.d, "HR");
    ASSERT_FALSE(r);
    EXPECT_NE(r.error().find(d.hata_parcasi), std::string::npos) << r.error();
    EXPECT_EQ(say(b.s.cagrilar(), [](const json& c) { return c["metod"] == "kapat" && c["params"]["kopuk"] == true; }), d.kapat)
        << d.hata_parcasi;
  }
}

// Of the eight rows three survive. Text is trimmed and parsed, so " 1.5e9 " becomes 1500000000,
// and the numeric name 7 becomes "7". An empty name, a null, text that isn't a number, NaN and a
// boolean drop the row without failing the whole reply.
TEST(Yakalama, MetricRowsAreConvertedOrSkipped) {
  const json satirlar = json::array({{{"AD", "exec"}, {"DEGER", 12}},
                                     {{"AD", "sga"}, {"DEGER", " 1.5e9 "}},
                                     {{"AD", 7}, {"DEGER", 1}},
                                     {{"AD", ""}, {"DEGER", 1}},
                                     {{"AD", "yok"}, {"DEGER", nullptr}},
                                     {{"AD", "metin"}, {"DEGER", "abc"}},
                                     {{"AD", "nan"}, {"DEGER", "NaN"}},
                                     {{"AD", "dogru"}, {"DEGER", true}}});
  oturum_yardim::Bagli b(json{{"kurallar", json::array({{{"metod", "sorgula"}, {"sonuc", {{"satirlar", satirlar}}}}})}});
  auto r = izleme::metrik_cek(b.s.d, "HR", "SELECT 1 FROM dual");
  ASSERT_TRUE(r) << r.error();
  EXPECT_EQ(*r, (izleme::Metrikler{{"exec", 12}, {"sga", 1.5e9}, {"7", 1}}));
  EXPECT_EQ(b.s.ozet(), (std::vector<std::string>{"sorgula HR::izle"}));  // no session check of its own
}

TEST(Yakalama, TheMetricQueryKeepsTableOrderAndNoPartGivesNoQuery) {
  // The names are passed in reverse, yet sga comes first: the order is that of the part table, not
  // of the argument.
  EXPECT_EQ(izleme::metrik_sql_kur({"osstat", "sga"}),
            "SELECT /* TALBR-IZLEME */ ad, deger FROM (SELECT ad, deger FROM (" + SGA +
                ") UNION ALL SELECT ad, deger FROM (" + OSSTAT + ")) WHERE ad IS NOT NULL");
  EXPECT_EQ(izleme::metrik_sql_kur({}), "");
  EXPECT_EQ(izleme::metrik_parcalari().size(), 7u);
}

TEST(Yakalama, LostConnectionTexts) {
  // A bare code without its message is enough. The DPI-1080 text contains ORA-3113 without the
  // leading zero, so the ORA-03113 entry doesn't cover it.
  for (const char* t : {"NJS-500: connection to the Oracle Database was broken", "NJS-501", "NJS-003: invalid connection",
                        "ORA-03113", "ORA-03114", "ORA-03135", "ORA-01012: not logged on", "ORA-12537", "ORA-12570",
                        "DPI-1080: connection was closed by ORA-3113", "ORA-00028: your session has been killed",
                        "not connected: HR::izle", "bağlantı yok: HR::izle", surucu_hatasi::KOPTU, surucu_hatasi::KAPANDI,
                        surucu_hatasi::OTURUM_SONLANDIRILDI})
    EXPECT_TRUE(izleme::kopma_hatasi(t)) << t;
  for (const char* t : {"ORA-00942: table or view does not exist", "ORA-01013: user requested cancel", ""})
    EXPECT_FALSE(izleme::kopma_hatasi(t)) << t;
}

TEST(Sayaclar, ArgumentsClampBudgetsFollowTheIntervalAndThreadNamesFitLinux) {
  // Limits are 2 to 3600 seconds with a default of 10, here in milliseconds. 0 and 1 rise to 2000,
  // and 5000 seconds fall to 3600000.
  EXPECT_EQ(izleme::aralik_ms_sec(0), 2000u);
  EXPECT_EQ(izleme::aralik_ms_sec(1), 2000u);
  EXPECT_EQ(izleme::aralik_ms_sec(5000), 3'600'000u);
  EXPECT_EQ(izleme::aralik_ms_sec(std::nullopt), 10'000u);
  EXPECT_EQ(izleme::saklama_gun_sec(0), 1);
  EXPECT_EQ(izleme::saklama_gun_sec(-5), 1);
  EXPECT_EQ(izleme::saklama_gun_sec(1000), 365);
  EXPECT_EQ(izleme::saklama_gun_sec(std::nullopt), 7);
  EXPECT_EQ(izleme::boyut_mb_sec(std::nullopt), izleme::VARSAYILAN_BOYUT_MB);
  EXPECT_EQ(izleme::boyut_mb_sec(0), izleme::EN_AZ_BOYUT_MB);
  EXPECT_EQ(izleme::boyut_mb_sec(1'000'000), izleme::EN_COK_BOYUT_MB);
  EXPECT_EQ(izleme::boyut_mb_sec(100), 100);

  // The budget is 2 percent of the interval, held between 100 and 1000 ms: 2000 would give 40 and
  // is raised to 100, 10000 gives 200, and 300000 would give 6000 and is cut to 1000.
  for (auto [ms, butce] : std::vector<std::pair<std::uint64_t, double>>{
           {2000, 100}, {5000, 100}, {10000, 200}, {20000, 400}, {50000, 1000}, {300000, 1000}})
    EXPECT_DOUBLE_EQ(izleme::butce_ms(ms), butce) << ms;

  izleme::Sayaclar s;
  auto j = s.json("HR");
  EXPECT_EQ(j["ortalamaSureMs"], 0);
  EXPECT_EQ(j["ornek"], 0);
  s.son_hata_yaz("x");
  EXPECT_EQ(s.json("HR")["sonHata"], "x");

  // Linux allows a thread name 15 bytes. The prefix takes 7, which leaves 8 for the connection's
  // name, cut between characters so that the result stays valid UTF-8.
  EXPECT_EQ(izleme::iplik_adi("HR"), "izleme-HR");
  EXPECT_EQ(izleme::iplik_adi("PRODUCTION"), "izleme-PRODUCTI");           // 15 bytes
  EXPECT_EQ(izleme::iplik_adi("abcdefgé"), "izleme-abcdefg");              // é would end at byte 16
  EXPECT_EQ(izleme::iplik_adi("abcdeféx"), "izleme-abcdefé");              // é ends at byte 15
  EXPECT_EQ(izleme::iplik_adi("ab€€"), "izleme-ab€€");                     // € is three bytes: 15
  EXPECT_EQ(izleme::iplik_adi("ab€€€"), "izleme-ab€€");
  // The clef takes four bytes: after the a one fits, 7 + 1 + 4 = 12, and a second would reach 16,
  // so that name ends at 12 bytes.
  for (const char* ad : {"ÇĞİÖŞÜçğıöşü", "a𝄞𝄞𝄞", "x"}) {
    const auto n = izleme::iplik_adi(ad);
    EXPECT_LE(n.size(), 15u);
    EXPECT_TRUE(utf8::gecerli(n)) << n;
  }
}

// ---- the packs gate and the SQL texts ------------------------------------------------------------------------

namespace {

// The kinds and the exact statements they stand for. The same table drives both halves of the test
// below: refused while the layer is off, sent unchanged while it is on.
const std::vector<std::pair<std::string, std::string>> LISANSLI = {
    {"ash",
     "SELECT sample_time, session_id, session_state, event, wait_class, sql_id FROM v$active_session_history WHERE "
     "sample_time > SYSDATE - 1/24 FETCH FIRST 1000 ROWS ONLY"},
    {"awr",
     "SELECT snap_id, begin_interval_time, end_interval_time FROM dba_hist_snapshot ORDER BY snap_id DESC FETCH FIRST "
     "50 ROWS ONLY"},
    {"sqlmon",
     "SELECT sql_id, status, elapsed_time, sql_exec_start FROM v$sql_monitor WHERE status = 'EXECUTING' FETCH FIRST 50 "
     "ROWS ONLY"},
    {"ash_ozet",
     "SELECT /* TALBR-IZLEME */ to_char(trunc(sample_time, 'MI'), 'YYYY-MM-DD HH24:MI') dk, CASE WHEN session_state = "
     "'ON CPU' THEN 'ON CPU' ELSE nvl(wait_class, 'Other') END sinif, count(*) adet FROM v$active_session_history "
     "WHERE sample_time > SYSDATE - 1/24 AND session_type = 'FOREGROUND' GROUP BY trunc(sample_time, 'MI'), CASE WHEN "
     "session_state = 'ON CPU' THEN 'ON CPU' ELSE nvl(wait_class, 'Other') END ORDER BY 1"},
    {"sqlmon_liste",
     "SELECT /* TALBR-IZLEME */ sql_id, status, username, round(elapsed_time/1e6, 1) sure_sn, round(cpu_time/1e6, 1) "
     "cpu_sn, buffer_gets, disk_reads, to_char(sql_exec_start, 'HH24:MI:SS') baslangic, substr(sql_text, 1, 200) "
     "metin FROM v$sql_monitor WHERE sql_exec_start > SYSDATE - 1/24 ORDER BY CASE status WHEN 'EXECUTING' THEN 0 "
     "ELSE 1 END, elapsed_time DESC FETCH FIRST 20 ROWS ONLY"},
};

const char* KAPALI =
    "The licensed monitoring layer is off (Diagnostics/Tuning Pack). No query was built — enable it under Settings → "
    "Monitoring; on an unlicensed database this carries audit risk.";

}  // namespace

TEST(IzlemeLisans, WhileOffNothingIsSentNotEvenASessionCheckAndWhileOnTheExactStatementsGo) {
  Ortam o(json{{"kurallar", json::array({{{"metod", "sorgula"}, {"sonuc", {{"satirlar", json::array({{{"N", 1}}})}}}}})}});
  for (const auto& [tur, _] : LISANSLI) {
    auto y = o.gonder("izleme_lisansli_sorgu", {{"baglanti", "HR"}, {"tur", tur}});
    EXPECT_FALSE(y.basarili);
    EXPECT_EQ(y.metin, KAPALI) << tur;
  }
  EXPECT_EQ(o.gonder("izleme_lisansli_sorgu", {{"baglanti", "HR"}, {"tur", "dba_hist"}}).metin, KAPALI);
  EXPECT_TRUE(o.b.s.cagrilar().empty());  // the fake was never even started

  EXPECT_EQ(o.basarili("izleme_lisans", {{"acik", true}}), true);
  EXPECT_EQ(o.basarili("izleme_durum", {{"baglanti", nullptr}})["lisans"], true);
  for (const auto& [tur, sql] : LISANSLI)
    EXPECT_EQ(o.basarili("izleme_lisansli_sorgu", {{"baglanti", "HR"}, {"tur", tur}}), json::parse(R"([{"N":1}])"));
  auto s = o.sorgular();
  ASSERT_EQ(s.size(), LISANSLI.size());
  for (std::size_t i = 0; i < s.size(); ++i)
    EXPECT_EQ(s[i], (json{{"ad", "HR::izle"}, {"sql", LISANSLI[i].second}, {"degiskenler", json::object()},
                          {"maxSatir", 1000}, {"tampon", 500}}));
  const auto cagri = o.b.s.cagrilar().size();
  // Kinds are matched with case: ash is known, ASH isn't. An unknown kind gets the same text as a
  // layer that is off, so the reply doesn't tell the two apart.
  EXPECT_EQ(o.gonder("izleme_lisansli_sorgu", {{"baglanti", "HR"}, {"tur", "ASH"}}).metin, KAPALI);  // unknown kind
  EXPECT_EQ(o.basarili("izleme_lisans", {{"acik", false}}), false);
  EXPECT_EQ(o.gonder("izleme_lisansli_sorgu", {{"baglanti", "HR"}, {"tur", "ash_ozet"}}).metin, KAPALI);
  EXPECT_EQ(o.b.s.cagrilar().size(), cagri);
  EXPECT_FALSE(izleme::lisans_denetle(*o.iz));
}

TEST(IzlemeSqlMetni, OnlyValidIdsReachTheListAtMostThirtyAndRowsAreKeyedById) {
  Ortam o(json{{"kurallar",
                json::array({{{"metod", "sorgula"},
                              {"eslesme", {{"sql", "FROM v\\$sql WHERE"}}},
                              {"sonuc", {{"satirlar", json::array({{{"SQL_ID", "abc"}, {"METIN", "select 1"}},
                                                                   {{"SQL_ID", nullptr}, {"METIN", "x"}},
                                                                   {{"SQL_ID", "a1234567890bc"}, {"METIN", "y"}}})}}}}})}});
  // Two ids pass, of 3 and 13 characters. The one of 14, the ones with a quote, a space or a
  // non-ASCII letter and the empty one are dropped before counting toward the limit.
  std::vector<std::string> idler = {"abc", "a1234567890bc", "a1234567890bcd", "ab'c", "a b", "", "çok"};
  for (int i = 0; i < 40; ++i) idler.push_back("id" + std::to_string(i));
  auto r = o.basarili("izleme_sql_metni", {{"baglanti", "HR"}, {"sqlIdler", idler}});
  EXPECT_EQ(r, json::parse(R"({"abc": {"SQL_ID": "abc", "METIN": "select 1"},
                               "a1234567890bc": {"SQL_ID": "a1234567890bc", "METIN": "y"}})"));
  auto s = o.sorgular();
  ASSERT_EQ(s.size(), 1u);
  std::string liste = "'abc','a1234567890bc'";
  // The two valid ids and id0 to id27 make 30; id28 to id39 are cut off. The ids are written into
  // the SQL text, not bound, so a quote among them would change the statement.
  for (int i = 0; i < 28; ++i) liste += ",'id" + std::to_string(i) + "'";
  EXPECT_EQ(s[0]["sql"],
            "SELECT /* TALBR-IZLEME */ sql_id, max(substr(sql_text, 1, 300)) metin, sum(executions) calistirma, "
            "round(sum(elapsed_time)/1e6, 2) sure_sn, round(sum(cpu_time)/1e6, 2) cpu_sn, sum(disk_reads) disk, "
            "sum(buffer_gets) buffer, max(module) modul, max(plan_hash_value) plan_hash FROM v$sql WHERE sql_id IN (" +
                liste + ") GROUP BY sql_id");
  EXPECT_EQ(s[0]["maxSatir"], 50);
  EXPECT_EQ(s[0]["tampon"], 50);
  EXPECT_NE(o.b.s.olcum_logu().find("izleme_sql_metni | "), std::string::npos);
  EXPECT_NE(o.b.s.olcum_logu().find("HR n=30"), std::string::npos);

  const auto cagri = o.b.s.cagrilar().size();
  // With no id left an empty IN list would be invalid SQL, so the command answers an empty object
  // and makes no call.
  EXPECT_EQ(o.basarili("izleme_sql_metni", {{"baglanti", "HR"}, {"sqlIdler", {"x'--", "a b", "a1234567890bcd"}}}),
            json::object());
  EXPECT_EQ(o.b.s.cagrilar().size(), cagri);
}
