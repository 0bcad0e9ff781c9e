// The DBA commands against the fake sidecar: the frame's call sequence on the connection's DBA session, two first
// queries at once, the statements and binds every command sends, the locked-object fallback, the wait diagnosis
// with cells as text and as numbers, the kill, and the guards on bad input.
#include "dba/dba.h"

#include <future>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "oracle/oturum_ayarlari.h"
#include "yardim/bagli_yardim.h"

using json = nlohmann::json;
using oturum_yardim::Bagli;
using oturum_yardim::Sahne;
using oturum_yardim::tanim;
using oturum_yardim::Yonlendirici;
using Ozet = std::vector<std::string>;
using ::testing::HasSubstr;
using ::testing::Not;

namespace {

// Wraps rows in the shape of a finished query reply. `satirlar({{{"N", 1}}})` yields the row list
// `[{"N": 1}]`: the innermost pair becomes an object and the outer braces an array. `kolonlar`
// stays empty, so a test that depends on the order of columns has to write its own reply, as the
// column order test does.
json satirlar(json rows) {
  return {{"kolonlar", json::array()}, {"tipler", json::array()}, {"satirlar", std::move(rows)}, {"bitti", true}};
}
// The pattern is a regular expression that may match anywhere in the statement. Hence `$` and `.`
// are escaped in names such as `v\\$session`, and `^` or `$` is added where only the start or the
// whole text should count.
json kural_sql(std::string desen, json sonuc) {
  return {{"metod", "sorgula"}, {"eslesme", {{"sql", std::move(desen)}}}, {"sonuc", std::move(sonuc)}};
}
// Same matching as `kural_sql`, but the call is answered with an error text, carried under `hata`
// in place of `sonuc`.
json kural_hata(std::string desen, std::string hata) {
  return {{"metod", "sorgula"}, {"eslesme", {{"sql", std::move(desen)}}}, {"hata", std::move(hata)}};
}
// Expects the rules as a JSON array; a braced list of several rule objects turns into one by
// itself.
json senaryo(json kurallar) { return {{"kurallar", std::move(kurallar)}}; }

// The statements sent to the sidecar, with their binds, in order.
std::vector<std::pair<std::string, json>> ifadeler(const Sahne& s) {
  // Collects from all sessions and drops the session name, so a test that cares about the session
  // has to look at `ad` itself. The kill also goes out as `sorgula` and shows up here, and
  // `back()` gives the statement sent last.
  std::vector<std::pair<std::string, json>> v;
  for (const auto& p : s.parametreler("sorgula")) v.emplace_back(p["sql"].get<std::string>(), p["degiskenler"]);
  return v;
}

// Two of these codes, 01031 and 00942, are treated as a missing privilege and replaced by a
// message of the command; 00904 stands for any other failure and must come through word for word.
const std::string ORA_01031 = "ORA-01031: insufficient privileges";
const std::string ORA_00942 = "ORA-00942: table or view does not exist";
const std::string ORA_00904 = "ORA-00904: \"X\": invalid identifier";

// ---- the frame ----------------------------------------------------------------------------------------------

TEST(DbaSorgu, OturumBirKezAcilirIkinciSorguYalnizDurum) {
  // The `bos` rule answers with an object that has no `satirlar` member at all, which is a
  // different case from an empty row list.
  Bagli b(senaryo({kural_sql("^select 1", satirlar({{{"N", 1}}})), kural_sql("^bos$", json::object()),
                   kural_hata("^hatali$", ORA_01031)}));
  auto& s = b.s;
  // The first query on the connection, so it has to open the session before its statement can run.
  auto r1 = dba::dba_sorgu(*s.u, s.d, "HR", "dba_bir", "select 1 from dual", json::object());
  ASSERT_TRUE(r1) << r1.error();
  EXPECT_EQ(*r1, (json{{{"N", 1}}}));
  auto r2 = dba::dba_sorgu(*s.u, s.d, "HR", "dba_iki", "select 1 from dual", {{"sid", 5}});
  ASSERT_TRUE(r2) << r2.error();
  // Entries read "method session"; `durum` names no session. The first query asks for the status,
  // closes whatever may be left under the name, opens, sets the date formats and only then runs.
  // The second asks for the status again, finds the session and goes straight to its statement.
  EXPECT_EQ(s.ozet(), (Ozet{"durum", "kapat HR::dba", "baglan HR::dba", "nlsAyarla HR::dba", "sorgula HR::dba",
                            "durum", "sorgula HR::dba"}));
  const NlsBicimleri nls = nls_bicimleri();
  // The expected formats are taken from `nls_bicimleri()`, so this checks that both reach the
  // session without fixing their values here.
  EXPECT_EQ(s.parametreler("nlsAyarla").at(0), (json{{"ad", "HR::dba"}, {"tarih", nls.tarih}, {"zaman", nls.zaman}}));
  // Index 1 is the second query, the one with a bind. Comparing the whole object fixes the row
  // limit of 2000 and the buffer of 1000, and it would also fail on any additional member.
  const json p = s.parametreler("sorgula").at(1);
  EXPECT_EQ(p, (json{{"ad", "HR::dba"}, {"sql", "select 1 from dual"}, {"degiskenler", {{"sid", 5}}},
                     {"maxSatir", 2000}, {"tampon", 1000}}));

  // A reply without rows is null, not an empty list.
  auto bos = dba::dba_sorgu(*s.u, s.d, "HR", "dba_bos", "bos", json::object());
  ASSERT_TRUE(bos) << bos.error();
  EXPECT_TRUE(bos->is_null());

  // The frame never maps errors, and a failed statement leaves no timing line.
  auto h = dba::dba_sorgu(*s.u, s.d, "HR", "dba_hatali", "hatali", json::object());
  ASSERT_FALSE(h);
  EXPECT_THAT(h.error(), HasSubstr("ORA-01031"));
  // Read after all the calls so that one text shows both sides: a line for `dba_bos`, which
  // succeeded without rows, and none for the failed statement.
  const std::string log = s.olcum_logu();
  EXPECT_THAT(log, HasSubstr(" | dba_bir | "));
  EXPECT_THAT(log, HasSubstr(" | dba_bos | "));
  EXPECT_THAT(log, Not(HasSubstr("dba_hatali")));
  // Cuts the first `dba_bir` entry from its label to the end of the line and checks that the
  // connection name closes it. The `break` ends the loop after that one entry, because `at` is
  // never moved on.
  for (std::size_t at = log.find(" | dba_bir | "); at != std::string::npos;) {
    const std::string satir = log.substr(at, log.find('\n', at) - at);
    EXPECT_TRUE(satir.ends_with(" | HR")) << satir;
    break;
  }
}

// A name that differs only in letter case is another session; the session is given on its own name.
TEST(DbaSorgu, HarfFarkliAdEslesmez) {
  // The scripted status lists `prod::dba` and the plain `PROD`. Neither may pass for `PROD::dba`:
  // the first differs in letter case, the second is the connection's own name.
  Sahne s(senaryo({{{"metod", "durum"}, {"kez", 1}, {"sonuc", {{"baglantilar", {"prod::dba", "PROD"}}}}}}));
  s.tanimlar({tanim("PROD")}, {{"PROD", "pw"}});
  // The registration is made through a free function and not through `s`, so the scene does not
  // hold it; the `ana_sil` at the end of the test takes the entry out again.
  baglantilar::ana_kaydet("PROD", json{{"db", {{"DB", "SAHTE"}, {"KUL", "HR"}}}}, "pw");
  auto r = dba::dba_sorgu(*s.u, s.d, "PROD", "dba_x", "select 1 from dual", json::object());
  ASSERT_TRUE(r) << r.error();
  // The full opening sequence appears although a lower-case namesake was reported, and the similar
  // name is neither used nor closed.
  EXPECT_EQ(s.ozet(), (Ozet{"durum", "kapat PROD::dba", "baglan PROD::dba", "nlsAyarla PROD::dba",
                            "sorgula PROD::dba"}));

  // Another session name through the same frame (the root-container pages use it).
  auto k = dba::dba_sorgu_oturumda(*s.u, s.d, "PROD", "PROD::dba-kok", "dba_kok", "select 2 from dual", json::object());
  ASSERT_TRUE(k) << k.error();
  EXPECT_EQ(s.ozet().back(), "sorgula PROD::dba-kok");
  baglantilar::ana_sil("PROD");
}

// Two commands that both find the DBA session missing: the second waits for the first one's open (held by the
// fake), asks again, and opens nothing, so the first one's session is never closed under its query.
TEST(DbaSorgu, IkiIlkSorguOturumuBirKezAcar) {
  Bagli b(senaryo({{{"metod", "baglan"}, {"kez", 1}, {"eslesme", {{"ad", "^HR::dba$"}}}, {"bekle", {{"metod", "ping"}}}},
                   kural_sql("^select", satirlar({{{"N", 1}}}))}));
  // The scripted `baglan` is held until a `ping` arrives, which keeps the first command inside its
  // opening for as long as the test needs.
  auto& s = b.s;
  // `std::launch::async` is required: a deferred task would start only at `get()`, and the
  // `baglan` awaited below would never be sent.
  auto bir = std::async(std::launch::async, [&] { return dba::dba_oturumlar(*s.u, s.d, "HR", false); });
  // Makes sure the first command is already opening the session before the second one starts;
  // otherwise either of them could be the one that opens.
  ASSERT_TRUE(s.cagri_bekle([](const json& c) { return c["metod"] == "baglan"; }));
  auto iki = std::async(std::launch::async, [&] { return dba::dba_ozet(*s.u, s.d, "HR"); });
  // The callback ignores the call it is given and counts all recorded `durum` calls. Two of them
  // mean that the second command has made its own status query while the opening is still held,
  // which is the overlap this test is about.
  ASSERT_TRUE(s.cagri_bekle([&](const json&) {
    int n = 0;
    for (const auto& c : s.cagrilar()) n += c["metod"] == "durum";
    return n >= 2;
  }));
  // Releases the held `baglan`. It must come after both waits, since an earlier `ping` would let
  // the opening finish before the second command had looked.
  ASSERT_TRUE(sidecar::cagri_sureli(s.d, "ping", json::object(), std::chrono::seconds(10)));
  // Both results are collected before anything is counted, so that no call can still be added to
  // the record while it is read.
  auto r1 = bir.get();
  auto r2 = iki.get();
  ASSERT_TRUE(r1) << r1.error();
  ASSERT_TRUE(r2) << r2.error();
  // A `kapat` before the opening is normal and is not counted. Only one that follows `baglan`
  // matters, since it would close the session under the first command's query.
  int baglan = 0, kapat_sonra = 0;
  bool acildi = false;
  for (const auto& o : s.ozet()) {
    if (o == "baglan HR::dba") ++baglan, acildi = true;
    if (acildi && o == "kapat HR::dba") ++kapat_sonra;
  }
  EXPECT_EQ(baglan, 1);
  EXPECT_EQ(kapat_sonra, 0);
  EXPECT_EQ(s.parametreler("nlsAyarla").size(), 1u);
  EXPECT_EQ(s.parametreler("sorgula").size(), 4u);  // one session list, three overview statements
}

// Covers three helpers the commands share: replacing privilege errors by a message, reading a text
// cell by column name, and reading a whole number from a cell.
TEST(DbaSorgu, YetkiEslemeVeAlan) {
  // The language is a global switch that stays set between tests, so it is fixed before any
  // message text is compared and put back to false after the Turkish check.
  dil::TURKCE = false;
  const std::string k = dil::metin("dba.oturumlar-yetkisiz");
  EXPECT_EQ(dba::yetkisiz_erisim_cevir(ORA_01031, "dba.oturumlar-yetkisiz"), k);
  // The code is found in the middle of the text as well, and then the whole text is replaced, not
  // just the part with the code.
  EXPECT_EQ(dba::yetkisiz_erisim_cevir("x ORA-00942: y", "dba.oturumlar-yetkisiz"), k);
  // An error outside the two privilege codes comes back unchanged, even though a message key was
  // given.
  EXPECT_EQ(dba::yetkisiz_erisim_cevir(ORA_00904, "dba.oturumlar-yetkisiz"), ORA_00904);
  dil::TURKCE = true;
  EXPECT_EQ(dba::yetkisiz_erisim_cevir(ORA_01031, "dba.oturumlar-yetkisiz"), dil::metin("dba.oturumlar-yetkisiz", true));
  dil::TURKCE = false;

  // The row mixes upper-case, lower-case and mixed-case names. A lookup finds `EVENT` from "event"
  // and `state` from "STATE". A number, a missing column and a row that is not an object all give
  // an empty text instead of an error.
  const json satir = {{"EVENT", "enq: TX"}, {"SECONDS_IN_WAIT", 12}, {"state", "WAITING"}, {"Mixed", "m"}};
  EXPECT_EQ(dba::alan(satir, "event"), "enq: TX");
  EXPECT_EQ(dba::alan(satir, "seconds_in_wait"), "");
  EXPECT_EQ(dba::alan(satir, "STATE"), "WAITING");
  EXPECT_EQ(dba::alan(satir, "Mixed"), "m");
  EXPECT_EQ(dba::alan(satir, "yok"), "");
  EXPECT_EQ(dba::alan(json::array(), "event"), "");

  struct T {
    json hucre;
    std::optional<std::int64_t> beklenen;
  };
  // Accepted are JSON integers and texts made of at most one sign and digits, as long as the value
  // fits a signed 64-bit integer. 9223372036854775807 passes and one more is refused, while the
  // lowest value is still read, so parsing must not go through a positive number first. Fractions,
  // blanks, null and booleans give no value, nor does an unsigned number above the signed range.
  for (const T& t : std::vector<T>{{"42", 42},
                                   {"+7", 7},
                                   {"-3", -3},
                                   {42, 42},
                                   {"9223372036854775807", INT64_MAX},
                                   {"-9223372036854775808", INT64_MIN},
                                   {"9223372036854775808", std::nullopt},
                                   {"4.5", std::nullopt},
                                   {4.5, std::nullopt},
                                   {"+-1", std::nullopt},
                                   {"", std::nullopt},
                                   {" 1", std::nullopt},
                                   {nullptr, std::nullopt},
                                   {true, std::nullopt},
                                   {json(18446744073709551615ull), std::nullopt}})
    EXPECT_EQ(dba::tam_hucre(json{{"SID", t.hucre}}, "sid"), t.beklenen) << t.hucre.dump();
}

// ---- statements and binds -------------------------------------------------------------------------------

TEST(DbaKomutlari, IfadelerVeBaglar) {
  // Without a script the fake's default replies are enough for every command here to succeed. The
  // calls below must stay in the same order as the `beklenen` list, which is compared by position;
  // some commands send more than one statement.
  Bagli b;
  auto& s = b.s;
  auto& u = *s.u;
  ASSERT_TRUE(dba::dba_oturumlar(u, s.d, "HR", false));
  ASSERT_TRUE(dba::dba_oturumlar(u, s.d, "HR", true));
  // Sends two statements, the long operations and then the statistics, both bound to the same sid.
  ASSERT_TRUE(dba::dba_oturum_detay(u, s.d, "HR", 123));
  ASSERT_TRUE(dba::dba_kilitler(u, s.d, "HR"));
  ASSERT_TRUE(dba::oturum_sid_bul(u, s.d, "HR", "PROD::ws1"));
  ASSERT_TRUE(dba::dba_longops(u, s.d, "HR", 0));
  // Adds only one statement to the list: the default reply gives no library cache handle, so the
  // object and holder lookups do not follow.
  ASSERT_TRUE(dba::bekleme_teshisi(u, s.d, "HR", 123));
  ASSERT_TRUE(dba::dba_kill(u, s.d, "HR", 123, 4711, true));
  ASSERT_TRUE(dba::dba_ozet(u, s.d, "HR"));
  // The search text is trimmed before it is wrapped in percent signs: " ora- " becomes "%ora-%".
  // The row limit of 50 goes into the statement itself.
  ASSERT_TRUE(dba::dba_alert_log(u, s.d, "HR", " ora- ", 50));
  // Outer blanks and closing semicolons are removed before sending, so "  select * from t ;; "
  // arrives as "select * from t".
  ASSERT_TRUE(dba::dba_rapor_calistir(u, s.d, "HR", "  select * from t ;; "));

  const std::string oturumlar =
      "SELECT s.sid, s.serial# serial_no, s.username, s.status, s.osuser, s.machine, s.program, s.module, s.event, "
      "s.seconds_in_wait, s.blocking_session, s.sql_id, to_char(s.logon_time,'YYYY-MM-DD HH24:MI') logon_time, "
      "q.sql_text FROM v$session s LEFT JOIN v$sql q ON q.sql_id = s.sql_id AND q.child_number = 0 "
      "WHERE s.type = 'USER' ORDER BY DECODE(s.status,'ACTIVE',0,1), s.seconds_in_wait DESC NULLS LAST, s.sid "
      "FETCH FIRST 500 ROWS ONLY";
  // The list of active sessions is the same statement with one more condition. Inserting it in
  // front of the ORDER BY gives "WHERE s.type = 'USER' AND s.status = 'ACTIVE' ORDER BY ...".
  std::string aktif = oturumlar;
  aktif.insert(aktif.find(" ORDER BY"), " AND s.status = 'ACTIVE'");
  // A statement without binds sends an empty object, not null; the comparison below tells the two
  // apart.
  const json bos = json::object(), sid = {{"sid", 123}};
  const std::vector<std::pair<std::string, json>> beklenen = {
      {oturumlar, bos},
      {aktif, bos},
      {"SELECT opname, target, sofar, totalwork, ROUND(sofar/DECODE(totalwork,0,NULL,totalwork)*100,1) yuzde, "
       "time_remaining FROM v$session_longops WHERE sid = :sid AND sofar <> totalwork ORDER BY start_time DESC "
       "FETCH FIRST 5 ROWS ONLY",
       sid},
      {"SELECT n.name, s.value FROM v$sesstat s JOIN v$statname n ON n.statistic# = s.statistic# WHERE s.sid = :sid "
       "AND n.name IN ('logical reads','physical reads','session pga memory','CPU used by this session',"
       "'user commits','user rollbacks','execute count','parse count (total)') ORDER BY n.name",
       sid},
      {"SELECT s.sid, s.serial# serial_no, s.username, s.status, s.event, s.seconds_in_wait, s.blocking_session, "
       "s.machine, s.program, s.module, s.action, (SELECT sql_text FROM v$sql q WHERE q.sql_id = s.sql_id AND "
       "q.child_number = 0) sql_text FROM v$session s WHERE s.blocking_session IS NOT NULL OR s.sid IN (SELECT "
       "blocking_session FROM v$session WHERE blocking_session IS NOT NULL) ORDER BY s.blocking_session NULLS "
       "FIRST, s.sid",
       bos},
      {"SELECT lo.session_id sid, o.owner, o.object_name, o.object_type, DECODE(lo.locked_mode,0,'NONE',1,'NULL',"
       "2,'ROW-S',3,'ROW-X',4,'SHARE',5,'S/ROW-X',6,'EXCLUSIVE',TO_CHAR(lo.locked_mode)) kilit_modu FROM "
       "v$locked_object lo JOIN all_objects o ON o.object_id = lo.object_id ORDER BY lo.session_id FETCH FIRST "
       "200 ROWS ONLY",
       bos},
      {"SELECT sid FROM v$session WHERE client_identifier = :ad ORDER BY logon_time DESC FETCH FIRST 1 ROW ONLY",
       {{"ad", "PROD::ws1"}}},
      {"SELECT sid, opname, target, sofar, totalwork, ROUND(sofar/DECODE(totalwork,0,NULL,totalwork)*100,1) yuzde, "
       "time_remaining FROM v$session_longops WHERE (:sid = 0 OR sid = :sid) AND sofar <> totalwork ORDER BY "
       "start_time DESC FETCH FIRST 8 ROWS ONLY",
       {{"sid", 0}}},
      {"SELECT s.event, s.state, s.seconds_in_wait, s.blocking_session, RAWTOHEX(s.p1raw) handle, b.sid b_sid, "
       "b.serial# b_serial, b.username b_user, b.program b_program, b.module b_module, b.machine b_machine, "
       "b.status b_status, b.last_call_et b_idle FROM v$session s LEFT JOIN v$session b ON b.sid = "
       "s.blocking_session WHERE s.sid = :sid",
       sid},
      {"ALTER SYSTEM KILL SESSION '123,4711' IMMEDIATE", bos},
      {"SELECT i.instance_name, i.host_name, i.version, i.status, to_char(i.startup_time,'YYYY-MM-DD HH24:MI') "
       "acilis, ROUND((SYSDATE - i.startup_time)) gun, d.name db_name, d.open_mode, d.database_role FROM "
       "v$instance i, v$database d",
       bos},
      {"SELECT (SELECT count(*) FROM v$session WHERE type='USER') oturum, (SELECT count(*) FROM v$session WHERE "
       "type='USER' AND status='ACTIVE') aktif, (SELECT count(*) FROM v$session WHERE blocking_session IS NOT "
       "NULL) bloklu, (SELECT count(*) FROM all_objects WHERE status='INVALID') invalid, (SELECT count(*) FROM "
       "dba_scheduler_jobs WHERE state='BROKEN') bozuk_job, (SELECT ROUND(max(used_percent),1) FROM "
       "dba_tablespace_usage_metrics) en_dolu_ts FROM dual",
       bos},
      {"SELECT event, count(*) adet FROM v$session WHERE type='USER' AND status='ACTIVE' AND wait_class <> 'Idle' "
       "GROUP BY event ORDER BY count(*) DESC FETCH FIRST 8 ROWS ONLY",
       bos},
      {"SELECT to_char(originating_timestamp AT TIME ZONE to_char(SYSTIMESTAMP,'TZH:TZM'),'YYYY-MM-DD "
       "HH24:MI:SS') zaman, to_char(SYSTIMESTAMP,'TZH:TZM') sunucu_dilim, message_level seviye, message_type tip, "
       "message_text mesaj FROM v$diag_alert_ext WHERE 1=1 AND UPPER(message_text) LIKE UPPER(:arama) ORDER BY "
       "originating_timestamp DESC FETCH FIRST 50 ROWS ONLY",
       {{"arama", "%ora-%"}}},
      {"select * from t", bos},
  };
  const auto gercek = ifadeler(s);
  // Must be an ASSERT, because the loop indexes `gercek` by the length of the expected list.
  ASSERT_EQ(gercek.size(), beklenen.size());
  for (std::size_t i = 0; i < beklenen.size(); ++i) {
    EXPECT_EQ(gercek[i].first, beklenen[i].first) << i;
    EXPECT_EQ(gercek[i].second, beklenen[i].second) << i;
  }
  // JSON numbers compare by value, so 123.0 would have passed the comparison above. The bind has
  // to be a real integer, which needs this separate check.
  EXPECT_TRUE(gercek[2].second["sid"].is_number_integer());
  // Every statement ran on the DBA session, which was opened once.
  for (const auto& p : s.parametreler("sorgula")) EXPECT_EQ(p["ad"], "HR::dba");
  EXPECT_EQ(s.parametreler("baglan").size(), 1u);
  const std::string log = s.olcum_logu();
  // The labels outnumber the commands, since each statement of a composite command is timed under
  // its own name.
  for (const char* etiket : {"dba_oturumlar", "dba_longops", "dba_oturum_stat", "dba_kilit_zinciri",
                             "dba_obje_kilitleri", "dba_oturum_sid_bul", "dba_longops_cubuk", "bekleme_teshisi",
                             "dba_kill", "dba_kill_yapildi", "dba_ozet_instance", "dba_ozet_sayac",
                             "dba_ozet_bekleme", "dba_alert_log", "dba_rapor"})
    EXPECT_THAT(log, HasSubstr(std::string(" | ") + etiket + " | ")) << etiket;
  // A successful kill leaves a second entry besides its timing line: a fixed duration of 0.0, with
  // the sid of the ended session behind the connection name.
  EXPECT_THAT(log, HasSubstr(" | dba_kill_yapildi | 0.0 | HR sid=123"));
}

// Composite answers on scripted rows, and the first failure of a command with several statements ends it.
TEST(DbaKomutlari, BilesikYanitlar) {
  Bagli b(senaryo({kural_sql("v\\$session_longops", satirlar(json::array())),
                   kural_sql("v\\$sesstat", satirlar({{{"NAME", "execute count"}, {"VALUE", 9}}})),
                   kural_sql("^SELECT i\\.instance_name", satirlar({{{"INSTANCE_NAME", "ORCL"}, {"GUN", 3}}})),
                   kural_hata("dba_scheduler_jobs", ORA_00942)}));
  auto& s = b.s;
  dil::TURKCE = false;
  auto detay = dba::dba_oturum_detay(*s.u, s.d, "HR", 7);
  ASSERT_TRUE(detay) << detay.error();
  // An empty result stays an empty array under its key, and the rows are passed on as they came.
  EXPECT_EQ(*detay, (json{{"longops", json::array()}, {"istatistik", {{{"NAME", "execute count"}, {"VALUE", 9}}}}}));
  // Taken after the detail query, so that the difference below counts the overview's statements
  // alone: the instance query that was answered and the counters query that failed.
  const std::size_t once = s.parametreler("sorgula").size();
  auto ozet = dba::dba_ozet(*s.u, s.d, "HR");
  ASSERT_FALSE(ozet);
  EXPECT_EQ(ozet.error(), dil::metin("dba.ozet-yetkisiz"));
  EXPECT_EQ(s.parametreler("sorgula").size(), once + 2);  // the waits were never asked
}

// The locked objects: the privilege fallback, both failing, another error; the chain comes back every time.
TEST(DbaKilitler, YedekVeHatalar) {
  dil::TURKCE = false;
  // Session 10 blocks and waits for nobody, session 11 waits for 10; this is the smallest chain
  // with a head and a waiter.
  const json zincir = {{{"SID", 10}, {"BLOCKING_SESSION", nullptr}}, {{"SID", 11}, {"BLOCKING_SESSION", 10}}};
  const json kilit = {{{"SID", 11}, {"OWNER", "HR"}, {"OBJECT_NAME", "EMP"}, {"OBJECT_TYPE", "TABLE"},
                       {"KILIT_MODU", "ROW-X"}}};
  // `lo_hata` and `dl_hata` decide whether the first query and its fallback fail; `yedek_sorulur`
  // tells whether the fallback may be sent at all.
  struct T {
    const char* ad;
    std::optional<std::string> lo_hata, dl_hata;
    json objeler, objeler_hata;
    bool yedek_sorulur;
  };
  // The message that stands in `objelerHata` when neither source of locked objects can be read.
  const std::string yetkisiz = dil::metin("dba.kilitli-objeler-yetkisiz");
  for (const T& t : std::vector<T>{
           {"okunur", std::nullopt, std::nullopt, kilit, nullptr, false},
           {"yedekle", ORA_01031, std::nullopt, kilit, nullptr, true},
           {"ikisi de yok", ORA_00942, ORA_01031, json::array(), yetkisiz, true},
           {"baska hata", ORA_00904, std::nullopt, json::array(), ORA_00904, false},
       }) {
    // `json::array` makes sure that even this single rule starts out as an array, which the other
    // two can then be pushed onto.
    json k = json::array({kural_sql("FROM v\\$session s WHERE s\\.blocking_session", satirlar(zincir))});
    k.push_back(t.lo_hata ? kural_hata("v\\$locked_object", *t.lo_hata) : kural_sql("v\\$locked_object", satirlar(kilit)));
    k.push_back(t.dl_hata ? kural_hata("dba_lock", *t.dl_hata) : kural_sql("dba_lock", satirlar(kilit)));
    Bagli b(senaryo(k));
    auto r = dba::dba_kilitler(*b.s.u, b.s.d, "HR");
    // The command succeeds in each of these cases: trouble with the locked objects is reported
    // inside the answer, next to an intact chain. Only a privilege error leads to the fallback, so
    // ORA-00904 is handed on at once.
    ASSERT_TRUE(r) << t.ad << ": " << r.error();
    EXPECT_EQ((*r)["zincir"], zincir) << t.ad;
    EXPECT_EQ((*r)["objeler"], t.objeler) << t.ad;
    EXPECT_EQ((*r)["objelerHata"], t.objeler_hata) << t.ad;
    // Looks through all statements sent, since the fallback has no fixed position in them.
    bool yedek = false;
    for (const auto& [sql, _] : ifadeler(b.s)) yedek |= sql.find("dba_lock") != std::string::npos;
    EXPECT_EQ(yedek, t.yedek_sorulur) << t.ad;
    // The text starts with `{"`, so position 2 means that `objeler` is the first key, ahead of
    // `objelerHata` and `zincir`.
    EXPECT_EQ(r->dump().find("objeler"), 2u) << "keys in alphabetical order";
  }
  // The chain's own failure ends the command with its key.
  Bagli b(senaryo({kural_hata("FROM v\\$session s WHERE s\\.blocking_session", ORA_00942)}));
  auto r = dba::dba_kilitler(*b.s.u, b.s.d, "HR");
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error(), dil::metin("dba.kilitler-yetkisiz"));
}

// ---- progress and wait diagnosis --------------------------------------------------------------------------

TEST(OturumSidBul, MetinVeSayiHucreleri) {
  struct T {
    json satirlar;
    json beklenen;
  };
  // The sid may arrive as text or as a number: "77" and 77 both give the number 77. A cell that is
  // not a whole number, such as "x7" or 7.5, gives null just like an empty result, and none of
  // these is an error.
  for (const T& t : std::vector<T>{{{{{"SID", "77"}}}, 77},
                                   {{{{"SID", 77}}}, 77},
                                   {{{{"SID", "x7"}}}, nullptr},
                                   {{{{"SID", 7.5}}}, nullptr},
                                   {json::array(), nullptr}}) {
    Bagli b(senaryo({kural_sql("client_identifier", satirlar(t.satirlar))}));
    auto r = dba::oturum_sid_bul(*b.s.u, b.s.d, "HR", "HR::ddl");
    ASSERT_TRUE(r) << r.error();
    EXPECT_EQ(*r, t.beklenen) << t.satirlar.dump();
  }
  // A name that is none of the program's is only a bind: it finds nothing. Errors come back unmapped.
  Bagli b(senaryo({kural_hata("client_identifier", ORA_00942)}));
  auto r = dba::oturum_sid_bul(*b.s.u, b.s.d, "HR", "x' OR 1=1 --");
  ASSERT_FALSE(r);
  EXPECT_THAT(r.error(), HasSubstr("ORA-00942"));
  // The quote in the name travels inside the bind value untouched and never becomes part of the
  // statement text.
  EXPECT_EQ(b.s.parametreler("sorgula").back()["degiskenler"], (json{{"ad", "x' OR 1=1 --"}}));
  // Only the sid lookup is scripted to fail in this scene, so the progress query still succeeds;
  // the next scene makes it fail on its own and gets the mapped message.
  auto l = dba::dba_longops(*b.s.u, b.s.d, "HR", 5);
  ASSERT_TRUE(l) << l.error();
  Bagli y(senaryo({kural_hata("v\\$session_longops", ORA_01031)}));
  auto ly = dba::dba_longops(*y.s.u, y.s.d, "HR", 5);
  ASSERT_FALSE(ly);
  EXPECT_EQ(ly.error(), dil::metin("dba.longops-yetkisiz"));
}

// The diagnosis starts from the waiting session's row. A library cache wait with a handle leads to
// two more queries, for the object and for the holders. A wait with a blocking session is answered
// from the same row, and without either the holder list is empty.
TEST(BeklemeTeshisi, Tablo) {
  // The event is padded with blanks and the seconds are text on purpose: the answer has to hold
  // the trimmed event and the number 42.
  const json kutuphane = {{"EVENT", " library cache lock "}, {"STATE", "WAITING"}, {"SECONDS_IN_WAIT", "42"},
                          {"BLOCKING_SESSION", nullptr}, {"HANDLE", "00AB"}};
  // The `B_` columns are the ones the session query selects for the blocker, so holders look alike
  // whichever query they come from.
  const json tutan = {{"B_SID", 55}, {"B_SERIAL", 9}, {"B_USER", "APP"}, {"B_PROGRAM", "p"}, {"B_MODULE", "m"},
                      {"B_MACHINE", "h"}, {"B_STATUS", "INACTIVE"}, {"B_IDLE", 120}};
  // The handle "00" must not set off the library cache lookups: the event is an enqueue, so only
  // the blocking session counts.
  json enq = {{"EVENT", "enq: TX - row lock contention"}, {"STATE", "WAITING"}, {"SECONDS_IN_WAIT", 42},
              {"BLOCKING_SESSION", 55}, {"HANDLE", "00"}};
  // Adds the blocker's columns to the waiting session's row; the answer then returns this whole
  // merged row as the holder.
  enq.update(tutan);
  json enq_metin = enq;
  // A blocking sid given as text must be recognised just like the number 55. The seconds of 4.5
  // are no whole number and therefore come out as 0.
  enq_metin["BLOCKING_SESSION"] = "55";
  enq_metin["SECONDS_IN_WAIT"] = 4.5;
  json bos_handle = kutuphane;
  // With an empty handle there is nothing to look up, so both further queries are skipped even
  // though the event is a library cache wait.
  bos_handle["HANDLE"] = "";
  // The session row is the same as in the first case; what differs is the object row, whose owner
  // is null. The object is then named "PKG" alone, where the first case gives "HR.PKG".
  json sahipsiz = kutuphane;
  // Shows that `bekliyor` follows from the row being found and not from the state: it is true even
  // for "WAITED KNOWN TIME". Only a missing session gives false, and then no other member is sent.
  json yalniz = {{"EVENT", "SQL*Net message from client"}, {"STATE", "WAITED KNOWN TIME"},
                 {"SECONDS_IN_WAIT", 3}, {"BLOCKING_SESSION", nullptr}};

  // `sorgu` is the number of statements the case may send: one for the session row alone, three
  // when the object and holder lookups follow.
  struct T {
    const char* ad;
    json satir;  // null: no row
    json obje_satiri;  // owner/name row of the object cache
    json beklenen;
    std::size_t sorgu;
  };
  for (const T& t : std::vector<T>{
           {"kutuphane", kutuphane, {{"OWNER", "HR"}, {"NAME", "PKG"}, {"TYPE", "PACKAGE"}},
            {{"bekliyor", true}, {"olay", "library cache lock"}, {"durum", "WAITING"}, {"saniye", 42},
             {"obje", "HR.PKG"}, {"tutanlar", json::array({tutan})}},
            3},
           {"sahipsiz obje", sahipsiz, {{"OWNER", nullptr}, {"NAME", "PKG"}, {"TYPE", "PACKAGE"}},
            {{"bekliyor", true}, {"olay", "library cache lock"}, {"durum", "WAITING"}, {"saniye", 42},
             {"obje", "PKG"}, {"tutanlar", json::array({tutan})}},
            3},
           {"bos handle", bos_handle, nullptr,
            {{"bekliyor", true}, {"olay", "library cache lock"}, {"durum", "WAITING"}, {"saniye", 42},
             {"obje", ""}, {"tutanlar", json::array()}},
            1},
           {"enqueue sayi", enq, nullptr,
            {{"bekliyor", true}, {"olay", "enq: TX - row lock contention"}, {"durum", "WAITING"}, {"saniye", 42},
             {"obje", ""}, {"tutanlar", json::array({enq})}},
            1},
           {"enqueue metin", enq_metin, nullptr,
            {{"bekliyor", true}, {"olay", "enq: TX - row lock contention"}, {"durum", "WAITING"}, {"saniye", 0},
             {"obje", ""}, {"tutanlar", json::array({enq_metin})}},
            1},
           {"tutansiz", yalniz, nullptr,
            {{"bekliyor", true}, {"olay", "SQL*Net message from client"}, {"durum", "WAITED KNOWN TIME"},
             {"saniye", 3}, {"obje", ""}, {"tutanlar", json::array()}},
            1},
           {"yok", nullptr, nullptr, {{"bekliyor", false}}, 1},
       }) {
    // All three queries are scripted for every case, so an unwanted lookup would be answered and
    // then caught by the statement count. A null `satir` becomes an empty result, meaning that the
    // session is gone.
    json k = json::array({kural_sql("LEFT JOIN v\\$session b", satirlar(t.satir.is_null() ? json::array()
                                                                                          : json::array({t.satir}))),
                          kural_sql("v\\$db_object_cache", satirlar(json::array({t.obje_satiri}))),
                          kural_sql("dba_kgllock", satirlar(json::array({tutan})))});
    Bagli b(senaryo(k));
    auto r = dba::bekleme_teshisi(*b.s.u, b.s.d, "HR", 123);
    ASSERT_TRUE(r) << t.ad << ": " << r.error();
    EXPECT_EQ(*r, t.beklenen) << t.ad;
    const auto ifs = ifadeler(b.s);
    ASSERT_EQ(ifs.size(), t.sorgu) << t.ad;
    if (t.sorgu == 3) {
      // Both lookups are bound to the handle exactly as the session row gave it. The holder query
      // receives the waiting session's sid as well.
      EXPECT_EQ(ifs[1].second, (json{{"h", "00AB"}})) << t.ad;
      EXPECT_EQ(ifs[2].second, (json{{"h", "00AB"}, {"sid", 123}})) << t.ad;
    }
  }
  // The object and holder lookups fail quietly; the session query's own error is the answer.
  Bagli q(senaryo({kural_sql("LEFT JOIN v\\$session b", satirlar(json::array({kutuphane}))), kural_hata("v\\$db_object_cache", ORA_00942),
                   kural_hata("dba_kgllock", ORA_00942)}));
  auto r = dba::bekleme_teshisi(*q.s.u, q.s.d, "HR", 1);
  ASSERT_TRUE(r) << r.error();
  // With both lookups refused, the answer still describes the wait; only the object name and the
  // holders stay empty.
  EXPECT_EQ((*r)["obje"], "");
  EXPECT_EQ((*r)["tutanlar"], json::array());
  // This first query has no message key of its own, so its ORA text reaches the caller, unlike the
  // lock and overview commands.
  Bagli h(senaryo({kural_hata("LEFT JOIN v\\$session b", ORA_00942)}));
  auto e = dba::bekleme_teshisi(*h.s.u, h.s.d, "HR", 1);
  ASSERT_FALSE(e);
  EXPECT_THAT(e.error(), HasSubstr("ORA-00942"));
}

// ---- kill ---------------------------------------------------------------------------------------------------

TEST(DbaKill, IfadeVeKayit) {
  dil::TURKCE = false;
  // The quotes belong to the patterns: `'1,2'` matches only that exact pair, so the kill of
  // 123,4711 is left to the default reply and succeeds.
  Bagli b(senaryo({kural_hata("'1,2'", "ORA-00030: User session ID does not exist."), kural_hata("'3,4'", ORA_01031)}));
  auto& s = b.s;
  // With the last argument false the statement must end after the quoted pair, without IMMEDIATE.
  auto r = dba::dba_kill(*s.u, s.d, "HR", 123, 4711, false);
  ASSERT_TRUE(r) << r.error();
  EXPECT_EQ(*r, "Session 123,4711 has been killed");
  EXPECT_EQ(ifadeler(s).back().first, "ALTER SYSTEM KILL SESSION '123,4711'");
  // A session that no longer exists is not a privilege matter, so the database's own text is kept;
  // the next call shows the mapped one.
  auto yok = dba::dba_kill(*s.u, s.d, "HR", 1, 2, true);
  ASSERT_FALSE(yok);
  EXPECT_THAT(yok.error(), HasSubstr("ORA-00030"));
  auto yetki = dba::dba_kill(*s.u, s.d, "HR", 3, 4, true);
  ASSERT_FALSE(yetki);
  EXPECT_EQ(yetki.error(), dil::metin("dba.kill-yetkisiz"));
  const std::string log = s.olcum_logu();
  EXPECT_THAT(log, HasSubstr("dba_kill_yapildi | 0.0 | HR sid=123"));
  // The line break is needed in the pattern, because "sid=1" alone is also the beginning of the
  // "sid=123" that the successful kill has logged. Only kills that succeeded may leave such a
  // line.
  EXPECT_THAT(log, Not(HasSubstr("sid=1\n")));
  EXPECT_THAT(log, Not(HasSubstr("sid=3")));
}

// Through the router: a sid or serial that is not a whole number never reaches SQL.
TEST(DbaKill, YonlendiriciTamSayiIster) {
  // `b` supplies the open connection and records the calls, so it has to live as long as the
  // router is used, although it is never handed to `y`.
  Bagli b;
  Yonlendirici y;
  // The ids are written into the quoted part of the statement and not bound, so their type has to
  // be settled before the text is built. Refused are a number given as text, a fraction, a text
  // with SQL in it and a missing serial.
  for (const json& arg : {json{{"baglanti", "HR"}, {"sid", "12"}, {"serial", 3}, {"hemen", true}},
                          json{{"baglanti", "HR"}, {"sid", 12}, {"serial", 3.5}, {"hemen", true}},
                          json{{"baglanti", "HR"}, {"sid", "12,3' IMMEDIATE --"}, {"serial", 3}, {"hemen", true}},
                          json{{"baglanti", "HR"}, {"sid", 12}, {"hemen", true}}}) {
    auto r = y.gonder("dba_kill", arg);
    EXPECT_FALSE(r.basarili) << arg.dump();
  }
  // Checked once after all four requests: none of them may have produced a statement.
  EXPECT_TRUE(b.s.parametreler("sorgula").empty());
  auto r = y.gonder("dba_kill", {{"baglanti", "HR"}, {"sid", 12}, {"serial", 3}, {"hemen", true}});
  ASSERT_TRUE(r.basarili) << r.metin;
  EXPECT_EQ(b.s.parametreler("sorgula").back()["sql"], "ALTER SYSTEM KILL SESSION '12,3' IMMEDIATE");
  // The other commands are wired to their bodies too.
  for (const auto& [ad, arg] : std::vector<std::pair<const char*, json>>{
           {"dba_oturumlar", {{"baglanti", "HR"}, {"yalnizAktif", true}}},
           {"dba_oturum_detay", {{"baglanti", "HR"}, {"sid", 1}}},
           {"dba_kilitler", {{"baglanti", "HR"}}},
           {"oturum_sid_bul", {{"baglanti", "HR"}, {"oturum", "HR::ddl"}}},
           {"dba_longops", {{"baglanti", "HR"}, {"sid", 0}}},
           {"bekleme_teshisi", {{"baglanti", "HR"}, {"sid", 1}}},
           {"dba_ozet", {{"baglanti", "HR"}}},
           {"dba_alert_log", {{"baglanti", "HR"}, {"arama", ""}, {"satir", 5}}},
           {"dba_rapor_calistir", {{"baglanti", "HR"}, {"sql", "select 1 from dual"}}}}) {
    // Only success is asked for here, which shows that each command is registered under this name
    // and accepts these argument names; the statements themselves are compared in the tests above.
    auto c = y.gonder(ad, arg);
    EXPECT_TRUE(c.basarili) << ad << ": " << c.metin;
  }
}

// ---- overview, alert log, report ----------------------------------------------------------------------------

TEST(DbaAlertLog, SinirlarVeFiltre) {
  Bagli b;
  auto& s = b.s;
  struct T {
    const char* arama;
    std::int64_t satir;
    const char* son;
    json baglar;
  };
  // The row count is forced into 1 to 2000: 0 and -5 become 1, 5000 becomes 2000. A search of
  // blanks or tabs counts as none. Otherwise the text is wrapped in percent signs with its own
  // wildcards kept, so "a_b%" is bound as "%a_b%%".
  for (const T& t : std::vector<T>{{"", 0, "FETCH FIRST 1 ROWS ONLY", json::object()},
                                   {"  \t ", -5, "FETCH FIRST 1 ROWS ONLY", json::object()},
                                   {"ORA-", 5000, "FETCH FIRST 2000 ROWS ONLY", {{"arama", "%ORA-%"}}},
                                   {"a_b%", 2000, "FETCH FIRST 2000 ROWS ONLY", {{"arama", "%a_b%%"}}},
                                   {"x", 1, "FETCH FIRST 1 ROWS ONLY", {{"arama", "%x%"}}}}) {
    ASSERT_TRUE(dba::dba_alert_log(*s.u, s.d, "HR", t.arama, t.satir));
    const auto [sql, baglar] = ifadeler(s).back();
    EXPECT_TRUE(sql.ends_with(t.son)) << sql;
    EXPECT_EQ(baglar, t.baglar) << t.arama;
    // The placeholder and its bind must appear or vanish together, since Oracle rejects a bind
    // that the statement has no place for.
    EXPECT_EQ(sql.find(":arama") != std::string::npos, !t.baglar.empty()) << t.arama;
  }
}

// `rapor_temizle` returns either the cleaned text or the refusal message, and the command must
// consult it before it goes anywhere near a session.
TEST(DbaRapor, YalnizSelectVeWith) {
  dil::TURKCE = false;
  const std::string red = dil::metin("dba.rapor-yalniz-select");
  // An empty `calisan` means that the input must be refused.
  struct T {
    const char* girdi;
    std::optional<std::string> calisan;
  };
  // Only the start of the text is compared, in either letter case and not as a whole word, which
  // is why "SELECTED" gets through. Semicolons are removed at the very end only: the one in front
  // of "-- tail" stays. ";;" has nothing left after cleaning and is refused like an empty text.
  const std::vector<T> tablo = {
      {"select * from t;;", "select * from t"},
      {"  WITH x AS (SELECT 1 FROM dual) SELECT * FROM x ;", "WITH x AS (SELECT 1 FROM dual) SELECT * FROM x"},
      {"SELECTED", "SELECTED"},
      {"WITH", "WITH"},
      {"select 1 from dual; -- tail", "select 1 from dual; -- tail"},
      {"DELETE FROM t", std::nullopt},
      {"BEGIN NULL; END;", std::nullopt},
      {"EXPLAIN PLAN FOR SELECT 1 FROM dual", std::nullopt},
      {";;", std::nullopt},
      {"", std::nullopt},
  };
  for (const T& t : tablo) {
    auto r = dba::rapor_temizle(t.girdi);
    // The ASSERT settles that both sides agree on success, so the line below can compare the text
    // or the refusal with a single check.
    ASSERT_EQ(r.has_value(), t.calisan.has_value()) << t.girdi;
    EXPECT_EQ(r ? *r : r.error(), t.calisan ? *t.calisan : red) << t.girdi;
  }
  // A refused text touches no session at all.
  Bagli b(senaryo({kural_hata("dba_users", ORA_00942)}));
  for (const char* g : {"DELETE FROM t", "BEGIN NULL; END;", "EXPLAIN PLAN FOR SELECT 1 FROM dual"}) {
    auto r = dba::dba_rapor_calistir(*b.s.u, b.s.d, "HR", g);
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error(), red);
  }
  // Not even a `durum` was sent, so the refusal comes before the session is looked up or opened.
  EXPECT_TRUE(b.s.cagrilar().empty());
  // Begins with an allowed word and is therefore sent; the scripted privilege error then comes
  // back as the report's own message.
  auto y = dba::dba_rapor_calistir(*b.s.u, b.s.d, "HR", "select * from dba_users");
  ASSERT_FALSE(y);
  EXPECT_EQ(y.error(), dil::metin("dba.rapor-calistir-yetkisiz"));
}

// A report's rows keep the order in which the query selects its columns.
TEST(DbaRapor, KolonSirasi) {
  Bagli b(senaryo({kural_sql("^select zeta", {{"kolonlar", {"ZETA", "ALFA", "ORTA"}},
                                             {"tipler", json::array()},
                                             {"satirlar", {{{"ZETA", 1}, {"ALFA", "a"}, {"ORTA", nullptr}},
                                                           {{"ZETA", 2}, {"ALFA", "b"}, {"ORTA", 3.5}}}},
                                             {"bitti", true}}),
                   kural_sql("^select bos", {{"kolonlar", {"X"}}, {"satirlar", json::array()}})}));
  auto r = dba::dba_rapor_calistir(*b.s.u, b.s.d, "HR", "select zeta, alfa, orta from t");
  ASSERT_TRUE(r) << r.error();
  // Compares the text, because comparing JSON objects by value would not notice a changed order.
  // The scripted rows are plain `json` objects, which keep their keys sorted, so ZETA before ALFA
  // can only come from `kolonlar`.
  EXPECT_EQ(r->dump(), R"([{"ZETA":1,"ALFA":"a","ORTA":null},{"ZETA":2,"ALFA":"b","ORTA":3.5}])");
  auto bos = dba::dba_rapor_calistir(*b.s.u, b.s.d, "HR", "select bos from t");
  ASSERT_TRUE(bos) << bos.error();
  // A reply whose row list is empty gives an empty list, whereas a reply with no `satirlar` member
  // gives null, as the first test shows.
  EXPECT_EQ(bos->dump(), "[]");
}

}  // namespace
