// Stale server sessions after a reconnect: reading the sidecar's record, the v$session check and its five outcomes
// against the fake sidecar's call log, the kill, and where the outcome goes (reply, timing log, windows).
#include "oracle/eski_oturum.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "yardim/oturum_yardim.h"
#include "yardim/surucu_hatalari.h"

using json = nlohmann::json;
using baglantilar::EskiOturum;
using ::testing::HasSubstr;
using ::testing::Not;

namespace {

// Doubles as the expected client identifier: the fake row carries it in CI, and the check compares
// that with the name passed to eski_oturum_bildir.
constexpr const char* OTURUM = "HR::ws1";
// The whole statement is compared, both from eski_oturum_kill_sql(123, 4711) and in the call log,
// so a change in spacing, quotes or IMMEDIATE shows up in both tests.
constexpr const char* KILL = "ALTER SYSTEM KILL SESSION '123,4711' IMMEDIATE";

// Numbers and numeric text are both accepted for sid and serial: " 123 " and "+4711" give 123 and
// 4711. Zero, negative, fractional or half-numeric values such as "12a" leave the field empty
// rather than failing. The instance is kept as trimmed text, so the number 1 becomes "1" and
// blanks count as absent. Only a JSON boolean sets yetim; "true" and 1 do not.
TEST(EskiOturumKaydi, JsonOkuma) {
  struct Satir {
    json girdi;
    EskiOturum beklenen;
  };
  const std::vector<Satir> tablo = {
      {{{"sid", 123}, {"serial", 4711}, {"inst", 1}, {"yetim", true}}, {123, 4711, "1", true}},
      {{{"sid", " 123 "}, {"serial", "+4711"}, {"inst", "  2 "}}, {123, 4711, "2", false}},
      {{{"sid", 0}, {"serial", -5}, {"inst", "   "}, {"yetim", "true"}}, {}},
      {{{"sid", 1.5}, {"serial", "12a"}, {"inst", nullptr}, {"yetim", 1}}, {}},
      {json::object(), {}},
      {json("not an object"), {}},
      {json(nullptr), {}},
  };
  for (const auto& s : tablo) EXPECT_EQ(EskiOturum::kapat_yanitindan(s.girdi), s.beklenen) << s.girdi.dump();

  // An unknown SID still needs a printable form, because the outcome text uses it; hence "?" for
  // the empty record.
  EXPECT_EQ((EskiOturum{123, {}, {}, false}).sid_metni(), "123");
  EXPECT_EQ(EskiOturum{}.sid_metni(), "?");
  EXPECT_EQ(baglantilar::eski_oturum_kill_sql(123, 4711), KILL);
}

// An ORA- code with five digits wins wherever it stands in the text, so "failed: ORA-00942: ..."
// gives just the code. With four digits it is no code, and the first line is used instead. A
// carriage return is dropped only together with the newline after it.
TEST(EskiOturumKaydi, HataOzeti) {
  const std::string uzun(200, 'x');
  // The cut is at 160 characters, not bytes. In the last long row "ğ" takes two bytes in UTF-8 and
  // replaces two x's, leaving 169 characters in 170 bytes; the expected result is "ğ" plus 159
  // x's, which is 160 characters but 161 bytes.
  const std::vector<std::pair<std::string, std::string>> tablo = {
      {"ORA-01031: insufficient privileges\nmore", "ORA-01031"},
      {"failed: ORA-00942: table or view does not exist", "ORA-00942"},
      {"ORA-0194 too short\nsecond", "ORA-0194 too short"},
      {"ORA-1234", "ORA-1234"},
      {"first line\r\nsecond line", "first line"},
      {"no line end\r", "no line end\r"},
      {uzun + "\nnext", std::string(160, 'x')},
      {std::string(170, 'x').replace(0, 2, "ğ"), "ğ" + std::string(159, 'x')},
      {"", ""},
  };
  for (const auto& [girdi, beklenen] : tablo) EXPECT_EQ(baglantilar::hata_ozeti(girdi), beklenen) << girdi;
}

// A v$session row with the old session found as ours.
json bizim_satir() {
  // Unchanged, this row leads to the kill: SID, serial, instance, client identifier and module
  // match the record, and the asking session's own SID, 200, differs from 123. Each refusal below
  // is made by altering one or two of these values.
  return {{"BENIM_SID", "200"}, {"BENIM_INST", "1"}, {"SID", 123},      {"SERIAL", 4711},
          {"CI", OTURUM},       {"MODUL", "tallowbracken"}, {"DURUM", "INACTIVE"}};
}
// The row is taken by value, so a change stays within one table entry. update overwrites a key
// even with null, which is how a row with a null SERIAL is made; the key itself stays.
json degistir(json satir, const json& fark) {
  satir.update(fark);
  return satir;
}

// The two flags are stated apart from the text because the same text can come by different routes:
// "already gone" may follow from the query alone or from a kill that found no session.
struct Durum {
  const char* ad;
  EskiOturum eski;
  json satir;                    // the query's first row; null: the query answers no row at all
  const char* sorgu_hatasi;      // the query fails with this
  const char* kill_hatasi;       // the kill fails with this
  const char* beklenen;          // outcome text
  bool sorgu;                    // the v$session query is sent
  bool kill;                     // the kill is sent
};

TEST(EskiOturumBildir, KararTablosu) {
  const EskiOturum eski{123, 4711, "1", true};
  const char* SONLANDI = "the old session (SID 123) was terminated on the server";
  const char* YOK = "the old session (SID 123) is already gone on the server";
  const char* BASKA =
      "the old session (SID 123) is already gone on the server; that SID now belongs to another session, which was "
      "left untouched";
  const char* KIMLIK =
      "the old session (SID 123) could not be closed on the server: SID and serial match but "
      "client_identifier/module do not; left untouched";
  // What the outer join from dual returns when no session has the SID: the asking session's own
  // two columns are filled and the v$session columns are all null.
  const json bos = {{"BENIM_SID", "200"}, {"BENIM_INST", "1"}, {"SID", nullptr}, {"SERIAL", nullptr},
                    {"CI", nullptr},      {"MODUL", nullptr},  {"DURUM", nullptr}};
  // Some rows fix the order of the rules. The RAC row also sets BENIM_SID to 123, which alone
  // would mean "another session", so the instance must be compared first. Status is compared
  // without regard to case ("KiLLeD" counts as killed), the module with regard to it. ORA-00031
  // from the kill counts as terminated and ORA-00030 as already gone; neither is reported as a
  // failure.
  const std::vector<Durum> tablo = {
      {"ours: killed", eski, bizim_satir(), nullptr, nullptr, SONLANDI, true, true},
      {"kill: marked for kill", eski, bizim_satir(), nullptr, "ORA-00031: session marked for kill", SONLANDI, true,
       true},
      {"kill: no such session", eski, bizim_satir(), nullptr, "ORA-00030: User session ID does not exist.", YOK,
       true, true},
      {"kill: no privilege", eski, bizim_satir(), nullptr, "ORA-01031: insufficient privileges",
       "the old session (SID 123) could not be closed on the server: no ALTER SYSTEM privilege (ORA-01031); the "
       "server will close it on its own timeout",
       true, true},
      {"kill: other failure", eski, bizim_satir(), nullptr, surucu_hatasi::KOPTU,
       "the old session (SID 123) could not be closed on the server: NJS-500: connection to Oracle Database was "
       "closed or broken",
       true, true},
      {"gone: no session has the SID", eski, bos, nullptr, nullptr, YOK, true, false},
      {"gone: no row at all", eski, nullptr, nullptr, nullptr, YOK, true, false},
      {"gone: killed in any case", eski, degistir(bizim_satir(), {{"DURUM", "KiLLeD"}}), nullptr, nullptr, YOK, true,
       false},
      {"other: the new session has the SID", eski, degistir(bizim_satir(), {{"BENIM_SID", "123"}}), nullptr, nullptr, BASKA,
       true, false},
      {"other: another SID", eski, degistir(bizim_satir(), {{"SID", 124}}), nullptr, nullptr, BASKA, true, false},
      {"other: another serial", eski, degistir(bizim_satir(), {{"SERIAL", "4712"}}), nullptr, nullptr, BASKA, true,
       false},
      {"other: no serial", eski, degistir(bizim_satir(), {{"SERIAL", nullptr}}), nullptr, nullptr, BASKA, true,
       false},
      {"identity: module in upper case", eski, degistir(bizim_satir(), {{"MODUL", "TALLOWBRACKEN"}}), nullptr,
       nullptr, KIMLIK, true, false},
      {"identity: another client identifier", eski, degistir(bizim_satir(), {{"CI", "HR::ws2"}}), nullptr, nullptr,
       KIMLIK, true, false},
      {"identity: no client identifier", eski, degistir(bizim_satir(), {{"CI", " "}}), nullptr, nullptr, KIMLIK,
       true, false},
      {"other instance, before every other rule", eski, degistir(bizim_satir(), {{"BENIM_INST", "2"}, {"BENIM_SID", "123"}}),
       nullptr, nullptr,
       "the old session (SID 123) could not be closed on the server: it is on another RAC instance (inst 1); left "
       "untouched",
       true, false},
      {"instance unknown on the old side: no RAC rule", EskiOturum{123, 4711, {}, true},
       degistir(bizim_satir(), {{"BENIM_INST", "2"}}), nullptr, nullptr, SONLANDI, true, true},
      {"v$session unreadable", eski, nullptr, "ORA-00942: table or view does not exist\nat line 1", nullptr,
       "the old session (SID 123) could not be closed on the server: v$session could not be read (ORA-00942); left "
       "untouched because it could not be verified",
       true, false},
      {"no SID", EskiOturum{{}, 4711, "1", true}, bizim_satir(), nullptr, nullptr,
       "the old session may still be open on the server: SID ?", false, false},
      {"no serial", EskiOturum{123, {}, "1", true}, bizim_satir(), nullptr, nullptr,
       "the old session (SID 123) could not be closed on the server: its SERIAL# is unknown; left untouched so that "
       "no other session is killed by mistake",
       false, false},
  };

  for (const auto& t : tablo) {
    SCOPED_TRACE(t.ad);
    json kurallar = json::array();
    // A query error takes precedence over the row. With neither, no rule is added for the query,
    // and the outcome must be the same as for a session that is gone.
    if (t.sorgu_hatasi)
      kurallar.push_back({{"metod", "sorgula"}, {"eslesme", {{"sql", "v\\$session"}}}, {"hata", t.sorgu_hatasi}});
    else if (!t.satir.is_null())
      kurallar.push_back({{"metod", "sorgula"},
                          {"eslesme", {{"sql", "v\\$session"}}},
                          {"sonuc", {{"satirlar", json::array({t.satir})}}}});
    if (t.kill_hatasi)
      kurallar.push_back({{"metod", "sorgula"}, {"eslesme", {{"sql", "^ALTER SYSTEM KILL"}}}, {"hata", t.kill_hatasi}});
    // A new scene for each row keeps the call log, events and timing log separate; the exact
    // counts below depend on that.
    oturum_yardim::Sahne s(json{{"kurallar", kurallar}});

    // The reply arrives with an object under eskiOturum, which must be replaced by the outcome
    // text while its neighbour db stays as it was.
    json yanit = {{"db", {{"DB", "SAHTE"}}}, {"eskiOturum", {{"sid", 123}}}};
    baglantilar::eski_oturum_bildir(*s.u, s.d, OTURUM, t.eski, yanit, true);

    EXPECT_EQ(yanit["eskiOturum"], t.beklenen);
    EXPECT_EQ(yanit["db"]["DB"], "SAHTE");
    auto sorgular = s.parametreler("sorgula");
    // A kill row expects two calls, a refusal after the check one, and a record without SID or
    // serial none. ASSERT stops here on a mismatch, since the lines below index into the list.
    ASSERT_EQ(sorgular.size(), (t.sorgu ? 1u : 0u) + (t.kill ? 1u : 0u));
    if (t.sorgu) {
      // The parameters are compared whole, so the SID must travel as a bind variable and not
      // inside the SQL. Joining from dual makes the asking session's SID and instance come back
      // even when nothing matches.
      EXPECT_EQ(sorgular[0], (json{{"ad", OTURUM},
                                   {"sql", "SELECT sys_context('userenv','sid') AS benim_sid, "
                                           "sys_context('userenv','instance') AS benim_inst, s.sid AS sid, s.serial# "
                                           "AS serial, s.client_identifier AS ci, s.module AS modul, s.status AS "
                                           "durum FROM dual LEFT OUTER JOIN v$session s ON s.sid = :sid"},
                                   {"degiskenler", {{"sid", 123}}},
                                   {"maxSatir", 5}}));
    }
    // The kill must come second, after the check. It has no degiskenler: Oracle takes no bind
    // variables in ALTER SYSTEM, so both numbers stand in the text.
    if (t.kill) {
      EXPECT_EQ(sorgular[1], (json{{"ad", OTURUM}, {"sql", KILL}, {"maxSatir", 1}}));
    }
    for (const auto& p : sorgular) {
      if (!t.kill) {
        EXPECT_THAT(p["sql"].get<std::string>(), Not(HasSubstr("KILL")));
      }
    }

    auto olaylar = s.olaylar("eski-oturum");
    ASSERT_EQ(olaylar.size(), 1u);
    EXPECT_EQ(olaylar[0].hedef, "");
    // Parsing the payload makes the comparison independent of key order.
    EXPECT_EQ(json::parse(olaylar[0].yuk),
              (json{{"oturum", OTURUM},
                    {"mesaj", std::string(OTURUM) + ": the connection dropped, the session was reopened (" +
                                  t.beklenen + ")"}}));
    // The newline right after the outcome shows that the entry stays on one line, even for the row
    // whose error text itself spans two lines.
    EXPECT_THAT(s.olcum_logu(), HasSubstr(std::string(" | eski_oturum_temizlik | 0.0 | ") + OTURUM + " " + t.beklenen + "\n"));
  }
}

TEST(EskiOturumBildir, BirakilmamisOturumaDokunulmaz) {
  oturum_yardim::Sahne s;
  // The second member repeats the record's SID and even claims yetim, yet the record passed in has
  // yetim false, so the member is removed without any call.
  for (json eski_uye : {json("SID 5"), json{{"sid", 5}, {"serial", 6}, {"yetim", true}}}) {
    json yanit = {{"db", {{"DB", "SAHTE"}}}, {"eskiOturum", eski_uye}};
    // The record is what counts, not the reply's member: not left behind, nothing happens but the removal.
    baglantilar::eski_oturum_bildir(*s.u, s.d, OTURUM, EskiOturum{5, 6, {}, false}, yanit, true);
    EXPECT_EQ(yanit, (json{{"db", {{"DB", "SAHTE"}}}}));
  }
  json yanit = {{"db", {{"DB", "SAHTE"}}}};
  baglantilar::eski_oturum_bildir(*s.u, s.d, OTURUM, EskiOturum{}, yanit, true);
  EXPECT_EQ(yanit, (json{{"db", {{"DB", "SAHTE"}}}}));
  // The one scene served all three calls above, so these empty logs cover each of them.
  EXPECT_TRUE(s.cagrilar().empty());
  EXPECT_TRUE(s.olaylar("eski-oturum").empty());
  EXPECT_THAT(s.olcum_logu(), Not(HasSubstr("eski_oturum_temizlik")));
}

TEST(EskiOturumBildir, BildirimKapaliykenOlaySiz) {
  oturum_yardim::Sahne s;
  json yanit = {{"db", {{"DB", "SAHTE"}}}};
  // The last argument switches off only the event; the reply and the timing log still get the
  // text. With yetim set but no SID, the outcome is reached without a query.
  baglantilar::eski_oturum_bildir(*s.u, s.d, OTURUM, EskiOturum{{}, {}, {}, true}, yanit, false);
  EXPECT_EQ(yanit["eskiOturum"], "the old session may still be open on the server: SID ?");
  EXPECT_TRUE(s.olaylar("eski-oturum").empty());
  EXPECT_THAT(s.olcum_logu(), HasSubstr("HR::ws1 the old session may still be open on the server: SID ?"));

  // The language flag is global and is read while the text is built, so it can be reset before the
  // check. Left on, it would turn the English texts expected by later tests into Turkish.
  dil::TURKCE = true;
  json yanit2 = json::object();
  baglantilar::eski_oturum_bildir(*s.u, s.d, OTURUM, EskiOturum{{}, {}, {}, true}, yanit2, false);
  dil::TURKCE = false;
  EXPECT_EQ(yanit2["eskiOturum"], "eski oturum sunucuda kalmış olabilir: SID ?");
}

}  // namespace
