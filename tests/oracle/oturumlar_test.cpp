// Named sessions: the naming scheme, opening from a definition, the registry guard and identity check, one open
// per session name at a time, the one-retry main-session call and the plugin details, against the fake sidecar's
// call log and the in-memory password store.
#include "oracle/oturumlar.h"

#include <future>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "oracle/baglanti_komutlari.h"
#include "yardim/oturum_yardim.h"
#include "yardim/surucu_hatalari.h"

using json = nlohmann::json;
using oturum_yardim::Sahne;
using oturum_yardim::tanim;
using Ozet = std::vector<std::string>;

namespace {

namespace sb = baglantilar::sablon;

// An identity reply in the shape `ana_kaydet` takes. The fake's unruled `baglan` answer is
// expected to name the same database and user, so tests that register this get past the identity
// check without a rule of their own.
const json HR_KIMLIK = {{"db", {{"DB", "SAHTE"}, {"KUL", "HR"}}}};

// Folds either outcome into one text, so two results can be compared with a single EXPECT_EQ. The
// prefix keeps a success apart from an error even when their texts would match.
std::string metin(const Sonuc<json>& r) { return r ? "sonuc " + r->dump() : "hata " + r.error(); }

TEST(OturumAdlari, Sablonlar) {
  struct Satir {
    std::string_view sablon;
    std::string ek;
    std::string beklenen;
  };
  // Rows with an empty `ek` are the fixed names. WS_ONEK with an empty suffix gives "HR::ws", the
  // common start of worksheet names such as "HR::ws1".
  const std::vector<Satir> tablo = {
      {sb::WS, "1", "HR::ws1"},          {sb::IMPORT, "", "HR::import"},       {sb::DDL, "", "HR::ddl"},
      {sb::ARA, "", "HR::ara"},          {sb::META, "", "HR::meta"},           {sb::DERLE, "", "HR::derle"},
      {sb::EXPORT, "2", "HR::export2"},  {sb::EXP_ONIZLE, "", "HR::expOnizle"}, {sb::DISA_AKTAR, "", "HR::disaAktar"},
      {sb::GIT_POLL, "", "HR::git-poll"}, {sb::DBA, "", "HR::dba"},            {sb::DBA_KOK, "", "HR::dba-kok"},
      {sb::IS, "7", "HR::is7"},          {sb::IZLE, "", "HR::izle"},           {sb::PLAN, "", "HR::plan"},
      {sb::TUNING, "", "HR::tuning"},    {sb::PROFIL, "", "HR::profil"},       {sb::DBG, "", "HR::dbg"},
      {sb::DBG_HEDEF, "", "HR::dbgHedef"}, {sb::TEST, "", "HR::test"},         {sb::WS_ONEK, "", "HR::ws"},
  };
  for (const auto& s : tablo) EXPECT_EQ(baglantilar::oturum_adi(s.sablon, "HR", s.ek), s.beklenen) << s.sablon;

  EXPECT_EQ(baglantilar::ana_oturum_adi("HR"), "HR");
  EXPECT_EQ(baglantilar::ws_oturumu("HR", "a7f"), "HR::wsa7f");
  EXPECT_EQ(baglantilar::is_oturumu("HR", "12"), "HR::is12");
  EXPECT_EQ(baglantilar::export_oturumu("HR", 3), "HR::export3");
  // The numeric overload must write plain decimal digits: 9 ends up as "HR::is9", the same form
  // the text overload gives.
  EXPECT_EQ(baglantilar::oturum_adi(sb::IS, "HR", std::uint64_t{9}), "HR::is9");
  EXPECT_EQ(baglantilar::test_oturumu("HR"), "HR::test");
  // The connection name goes in as it is, even when it looks like part of the scheme.
  EXPECT_EQ(baglantilar::ws_oturumu("A::B", "1"), "A::B::ws1");
  // Braces inside the connection name must survive. A filler that searched its own output for the
  // next slot could put the "1" into the name instead of after `ws`.
  EXPECT_EQ(baglantilar::ws_oturumu("x{}y", "1"), "x{}y::ws1");
}

// Opens straight from a definition and a given password, with no registry or keychain involved.
// The result is a pair: the sidecar's reply and the record of a session left behind.
TEST(OturumAc, TanimdanAcar) {
  // Each pattern is anchored at both ends, so the three rules answer just their own session name.
  // "HR::ws1" and "HR" match none of them and get the fake's ordinary reply.
  Sahne s(json{{"kurallar",
                json::array({{{"metod", "baglan"},
                              {"eslesme", {{"ad", "^HR::eski$"}}},
                              {"sonuc", {{"db", {{"DB", "SAHTE"}}}, {"eskiOturum", {{"sid", "42"}, {"serial", 7}}}}}},
                             {{"metod", "baglan"},
                              {"eslesme", {{"ad", "^HR::metin$"}}},
                              {"sonuc", {{"eskiOturum", "SID 42"}}}},
                             {{"metod", "baglan"}, {"eslesme", {{"ad", "^HR::red$"}}}, {"hata", surucu_hatasi::SIFRE_YANLIS}}})}});
  auto t = tanim("HR");
  t.rol = "sysdba";

  auto r = baglantilar::oturum_ac_ile_tanim_eski(s.d, t, "pw", "HR::ws1");
  ASSERT_TRUE(r) << r.error();
  EXPECT_EQ(r->first["db"]["KUL"], "HR");
  // A reply without `eskiOturum` yields the default record, which is how a caller tells that
  // nothing was left behind.
  EXPECT_EQ(r->second, baglantilar::EskiOturum{});
  // The name is closed first even though nothing was opened under it here, so an open replaces
  // whatever session held the name.
  EXPECT_EQ(s.ozet(), (Ozet{"kapat HR::ws1", "baglan HR::ws1"}));
  // The whole parameter object is compared, so an additional key would fail here too: without a
  // new password, `yeniSifre` must be absent rather than empty. The role goes out as the
  // definition spells it.
  EXPECT_EQ(s.parametreler("baglan")[0], (json{{"ad", "HR::ws1"},
                                              {"kullanici", "hr"},
                                              {"sifre", "pw"},
                                              {"baglantiDizesi", "db1:1521/ORCL"},
                                              {"rol", "sysdba"}}));

  auto y = baglantilar::oturum_ac_ile_tanim_eski(s.d, t, "pw", "HR", "yeni");
  ASSERT_TRUE(y) << y.error();
  // Index 1 is the second `baglan` in the log. The current password still travels in `sifre`, with
  // the new one beside it, because the login needs both.
  EXPECT_EQ(s.parametreler("baglan")[1]["yeniSifre"], "yeni");
  EXPECT_EQ(s.parametreler("baglan")[1]["sifre"], "pw");

  // An `eskiOturum` object is left behind whatever its own "yetim" says; a text is no record.
  auto e = baglantilar::oturum_ac_ile_tanim_eski(s.d, t, "pw", "HR::eski");
  ASSERT_TRUE(e) << e.error();
  // The reply gives `sid` as the text "42" and `serial` as the number 7; both arrive as numbers.
  // The last field is true although the reply has no "yetim" member.
  EXPECT_EQ(e->second, (baglantilar::EskiOturum{42, 7, {}, true}));
  EXPECT_TRUE(e->first.contains("eskiOturum"));
  auto m = baglantilar::oturum_ac_ile_tanim_eski(s.d, t, "pw", "HR::metin");
  ASSERT_TRUE(m) << m.error();
  EXPECT_EQ(m->second, baglantilar::EskiOturum{});
  EXPECT_EQ(m->first["eskiOturum"], "SID 42");

  auto h = baglantilar::oturum_ac_ile_tanim_eski(s.d, t, "pw", "HR::red");
  ASSERT_FALSE(h);
  // The driver's text comes back unchanged, with no prefix, so callers can still recognise the
  // error by its wording.
  EXPECT_EQ(h.error(), surucu_hatasi::SIFRE_YANLIS);

  // A connect string that cannot be built ends the open after the close, before any `baglan`.
  auto tns = tanim("TNS");
  tns.baglanti_turu = "tnsnames";
  tns.servis = "YOKBOYLE";
  tns.tns_yol = (s.kok.yol() / "bos" / "tnsnames.ora").string();
  // The file exists and parses to one alias, OTHER. The lookup of YOKBOYLE therefore fails on the
  // missing name and not on a missing file.
  test_yardim::yaz(*tns.tns_yol, "OTHER = (DESCRIPTION=(ADDRESS=(HOST=h)(PORT=1)))\n");
  auto n = baglantilar::oturum_ac_ile_tanim_eski(s.d, tns, "pw", "TNS::ws1");
  ASSERT_FALSE(n);
  EXPECT_THAT(n.error(), ::testing::HasSubstr("YOKBOYLE"));
  // The last logged call is the close, which shows that no `baglan` followed it. The session that
  // held the name is gone even though the open failed.
  EXPECT_EQ(s.ozet().back(), "kapat TNS::ws1");
}

// The steps build on one another: the registry starts empty, gains HR, then YOK. The call log is
// cumulative, so later checks look at its last entry or compare its size.
TEST(OturumAcYayli, KayitDenetimi) {
  Sahne s;
  s.tanimlar({tanim("HR")}, {{"HR", "anahtar-pw"}});

  // Not connected: only background jobs and export workers may open, with the keychain's password.
  for (const char* ad : {"HR::ws1", "HR", "HR::meta"}) {
    auto r = baglantilar::oturum_ac_yayli(*s.u, s.d, "HR", ad, true);
    ASSERT_FALSE(r) << ad;
    EXPECT_EQ(r.error(), "'HR' is not connected — nothing was run. Connect first.");
  }
  EXPECT_TRUE(s.cagrilar().empty());
  for (const char* ad : {"HR::is7", "HR::export2"}) {
    auto r = baglantilar::oturum_ac_yayli(*s.u, s.d, "HR", ad, true);
    ASSERT_TRUE(r) << ad << ": " << r.error();
  }
  EXPECT_EQ(s.ozet(), (Ozet{"kapat HR::is7", "baglan HR::is7", "kapat HR::export2", "baglan HR::export2"}));
  // With no registry entry there is just one source for the password, the keychain. Both opens
  // must have used it.
  for (const auto& p : s.parametreler("baglan")) EXPECT_EQ(p["sifre"], "anahtar-pw");

  // Connected: the registry's password, which may differ from the keychain's after a change while connecting.
  baglantilar::ana_kaydet("HR", HR_KIMLIK, "kayit-pw");
  auto r = baglantilar::oturum_ac_yayli(*s.u, s.d, "HR", "HR::ws1", true);
  ASSERT_TRUE(r) << r.error();
  EXPECT_EQ((*r)["db"]["DB"], "SAHTE");
  EXPECT_EQ(s.parametreler("baglan").back()["sifre"], "kayit-pw");
  // The fake's plain reply reports no old session, and the opener must not add the member by
  // itself.
  EXPECT_FALSE(r->contains("eskiOturum"));

  // No definition, no keychain entry.
  baglantilar::ana_kaydet("YOK", HR_KIMLIK, "pw");
  auto t = baglantilar::oturum_ac_yayli(*s.u, s.d, "YOK", "YOK::ws1", true);
  ASSERT_FALSE(t);
  EXPECT_EQ(t.error(), "no such connection: YOK");
  s.tanimlar({tanim("HR"), tanim("SIFRESIZ")});
  // The earlier opens have already filled the log, so the later check is that its size has not
  // changed.
  const auto once = s.cagrilar().size();
  // A background job name is used because it may open without registration; the check reached is
  // then the missing password. It fails before the close, so an existing session of that name
  // would be left alone.
  auto k = baglantilar::oturum_ac_yayli(*s.u, s.d, "SIFRESIZ", "SIFRESIZ::is1", true);
  ASSERT_FALSE(k);
  EXPECT_THAT(k.error(), ::testing::StartsWith("No password in system credential store for 'SIFRESIZ'"));
  EXPECT_EQ(s.cagrilar().size(), once);
}

// After an open, the identity in the reply is compared with the registered one. A mismatch closes
// the new session again and returns an error that names both identities.
TEST(OturumAcYayli, KimlikDenetimi) {
  struct Satir {
    const char* kayit_db;
    const char* kayit_kul;
    const char* yeni_db;
    const char* yeni_kul;
    const char* hata;  // null: the open succeeds
  };
  // An empty registered field matches anything, one field at a time: with an empty database BASKA
  // passes, but SCOTT against HR still stops, and the message shows "HR@" with nothing after it.
  // Letter case does not count, so "sahte"/"hr" equals "SAHTE"/"HR".
  const std::vector<Satir> tablo = {
      {"SAHTE", "HR", "SAHTE", "SCOTT",
       "Safety stop: the session opened for 'HR' is SCOTT@SAHTE, but the connection is HR@SAHTE — the session was "
       "closed, nothing was run."},
      {"SAHTE", "HR", "BASKA", "HR",
       "Safety stop: the session opened for 'HR' is HR@BASKA, but the connection is HR@SAHTE — the session was "
       "closed, nothing was run."},
      {"", "HR", "BASKA", "HR", nullptr},
      {"", "HR", "BASKA", "SCOTT",
       "Safety stop: the session opened for 'HR' is SCOTT@BASKA, but the connection is HR@ — the session was closed, "
       "nothing was run."},
      {"SAHTE", "", "SAHTE", "SCOTT", nullptr},
      {"SAHTE", "HR", "sahte", "hr", nullptr},
  };
  for (const auto& t : tablo) {
    SCOPED_TRACE(std::string(t.yeni_kul) + "@" + t.yeni_db);
    // The rule has no `eslesme`, so it answers a `baglan` for any name with this row's identity.
    Sahne s(json{{"kurallar", json::array({{{"metod", "baglan"},
                                             {"sonuc", {{"db", {{"DB", t.yeni_db}, {"KUL", t.yeni_kul}}}}}}})}});
    s.tanimlar({tanim("HR")}, {{"HR", "pw"}});
    baglantilar::ana_kaydet("HR", {{"db", {{"DB", t.kayit_db}, {"KUL", t.kayit_kul}}}}, "pw");
    auto r = baglantilar::oturum_ac_yayli(*s.u, s.d, "HR", "HR::ws1", true);
    if (t.hata) {
      ASSERT_FALSE(r);
      EXPECT_EQ(r.error(), t.hata);
      // The third call closes the session just opened. Without it a session on the wrong database
      // or user would stay open under a name that later calls use.
      EXPECT_EQ(s.ozet(), (Ozet{"kapat HR::ws1", "baglan HR::ws1", "kapat HR::ws1"}));
    } else {
      ASSERT_TRUE(r) << r.error();
      EXPECT_EQ(s.ozet(), (Ozet{"kapat HR::ws1", "baglan HR::ws1"}));
    }
    // The registry stays as it was either way.
    auto a = baglantilar::ana("HR");
    ASSERT_TRUE(a);
    EXPECT_EQ(a->db, t.kayit_db);
    EXPECT_EQ(a->kul, t.kayit_kul);
  }
}

TEST(OturumAcYayli, EskiOturumuBildirir) {
  // The record has a serial but no sid, and says "yetim" is false. It must be reported all the
  // same, with "?" standing in for the sid.
  Sahne s(json{{"kurallar", json::array({{{"metod", "baglan"},
                                          {"sonuc", {{"db", {{"DB", "SAHTE"}, {"KUL", "HR"}}},
                                                     {"eskiOturum", {{"serial", 4711}, {"yetim", false}}}}}}})}});
  s.tanimlar({tanim("HR")}, {{"HR", "pw"}});
  baglantilar::ana_kaydet("HR", HR_KIMLIK, "pw");
  auto r = baglantilar::oturum_ac_yayli(*s.u, s.d, "HR", "HR::git-poll", false);
  ASSERT_TRUE(r) << r.error();
  // In the returned reply the object is replaced by a readable sentence, so a caller can show the
  // member directly.
  EXPECT_EQ((*r)["eskiOturum"], "the old session may still be open on the server: SID ?");
  // The last argument decides on the event: false leaves the news to the returned reply, true also
  // emits `eski-oturum`. The counts 0 and then 1 show that the first open emitted nothing.
  EXPECT_TRUE(s.olaylar("eski-oturum").empty());
  auto b = baglantilar::oturum_ac_yayli(*s.u, s.d, "HR", "HR::ws1", true);
  ASSERT_TRUE(b) << b.error();
  ASSERT_EQ(s.olaylar("eski-oturum").size(), 1u);
  EXPECT_EQ(json::parse(s.olaylar("eski-oturum")[0].yuk)["oturum"], "HR::ws1");
}

// Two opens of one name at once. The first one's `baglan` reply is held until the test sends `ping`; meanwhile the
// second caller arrives and waits. Without single flight its `kapat` would reach the sidecar before the `ping` and
// close the first caller's fresh session.
TEST(OturumAcYayli, AyniAdTekSeferdeAcilir) {
  // Yayli is a plain open through `oturum_ac_yayli`; Ac is a full connect through `baglanti_ac`.
  // Both work on the session name "HR" here, so they compete for the same slot.
  enum class Tur { Yayli, Ac };
  struct Satir {
    const char* ad;
    Tur lider;
    bool lider_basarisiz;
    Tur takipci;
    Ozet beklenen;
    bool paylasir;  // the second caller's outcome is the first one's
  };
  // The `ping` marks the moment the first open is released. Calls before it belong to the first
  // caller; in IKI, the pair after it is the second caller's own open.
  const Ozet TEK = {"kapat HR", "baglan HR", "ping"};
  const Ozet IKI = {"kapat HR", "baglan HR", "ping", "kapat HR", "baglan HR"};
  const std::vector<Satir> tablo = {
      {"open, open", Tur::Yayli, false, Tur::Yayli, TEK, true},
      {"failing open, open: shares the error", Tur::Yayli, true, Tur::Yayli, TEK, true},
      {"connect, open: shares the success", Tur::Ac, false, Tur::Yayli, TEK, true},
      {"failing connect, open: opens by itself", Tur::Ac, true, Tur::Yayli, IKI, false},
      {"open, connect: connects after it", Tur::Yayli, false, Tur::Ac, IKI, false},
  };
  for (const auto& t : tablo) {
    SCOPED_TRACE(t.ad);
    // `kez` 1 limits both the hold and the optional error to the first `baglan`. A second caller
    // that opens for itself gets an ordinary, immediate success, with no further `ping` needed.
    json ilk = {{"metod", "baglan"}, {"kez", 1}, {"bekle", {{"metod", "ping"}}}};
    if (t.lider_basarisiz) ilk["hata"] = surucu_hatasi::REDDEDILDI;
    Sahne s(json{{"kurallar", json::array({ilk})}});
    s.tanimlar({tanim("HR")}, {{"HR", "pw"}});
    baglantilar::ana_kaydet("HR", HR_KIMLIK, "pw");
    auto ac = [&](Tur tur) {
      // std::launch::async forces a thread for each caller. A deferred task would not start until
      // get(), and the two opens would then never overlap. `tur` is captured by value because the
      // parameter is gone once `ac` returns.
      return std::async(std::launch::async, [&s, tur] {
        return tur == Tur::Yayli ? baglantilar::oturum_ac_yayli(*s.u, s.d, "HR", "HR", true)
                                 : baglantilar::baglanti_ac(*s.u, s.d, "HR", std::nullopt);
      });
    };
    auto birinci = ac(t.lider);
    // The second caller may start only after the first one's `baglan` is in the log. Otherwise
    // either thread could come first and the table's roles would not hold.
    ASSERT_TRUE(s.cagri_bekle([](const json& c) { return c["metod"] == "baglan"; }));
    auto ikinci = ac(t.takipci);
    // Polls until the second caller is counted as waiting. The ten-second limit turns a caller
    // that never waits into a failed expectation below instead of an endless loop.
    auto son = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (baglantilar::acilis_bekleyenleri("HR") == 0 && std::chrono::steady_clock::now() < son)
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_EQ(baglantilar::acilis_bekleyenleri("HR"), 1);
    // Releases the held reply. It has to come before the get() calls, which would otherwise block
    // on a reply that waits for this very call.
    ASSERT_TRUE(sidecar::cagri_sureli(s.d, "ping", json::object(), std::chrono::seconds(10)));
    auto r1 = birinci.get();
    auto r2 = ikinci.get();

    EXPECT_EQ(s.ozet(), t.beklenen);
    EXPECT_EQ(r1.has_value(), !t.lider_basarisiz);
    if (t.paylasir) {
      // Compared as text so that a shared error and a shared success are checked by the same line.
      EXPECT_EQ(metin(r1), metin(r2));
    } else {
      ASSERT_TRUE(r2) << r2.error();
    }
  }
}

// The guard is per session name: while "HR::ws1" is held, "HR::ws2" of the same connection must
// open at once.
TEST(OturumAcYayli, FarkliAdlarBirbiriniBeklemez) {
  Sahne s(json{{"kurallar", json::array({{{"metod", "baglan"}, {"eslesme", {{"ad", "^HR::ws1$"}}},
                                          {"bekle", {{"metod", "ping"}}}}})}});
  s.tanimlar({tanim("HR")}, {{"HR", "pw"}});
  baglantilar::ana_kaydet("HR", HR_KIMLIK, "pw");
  auto bir = std::async(std::launch::async, [&] { return baglantilar::oturum_ac_yayli(*s.u, s.d, "HR", "HR::ws1", true); });
  ASSERT_TRUE(s.cagri_bekle([](const json& c) { return c["metod"] == "baglan"; }));
  // Runs on the test's own thread, before the `ping`. A guard shared by all names would block
  // here, since nothing else could release the first open.
  auto iki = baglantilar::oturum_ac_yayli(*s.u, s.d, "HR", "HR::ws2", true);
  EXPECT_TRUE(iki) << iki.error();
  // A zero wait just asks for the state. Timeout means the first open is still pending, so the
  // second one really finished beside it.
  EXPECT_EQ(bir.wait_for(std::chrono::milliseconds(0)), std::future_status::timeout);
  ASSERT_TRUE(sidecar::cagri_sureli(s.d, "ping", json::object(), std::chrono::seconds(10)));
  EXPECT_TRUE(bir.get());
}

// Ensuring a named session: listed means nothing is sent but `durum`; missing means open and one `nlsAyarla`. Two
// first callers at once: the second finds the name missing while the first one's `baglan` is held, waits, asks
// `durum` again and opens nothing, so the first caller's session is never closed under it.
TEST(OturumGaranti, TekSeferdeAcarVeNlsBirKez) {
  Sahne s(json{{"kurallar", json::array({{{"metod", "baglan"}, {"kez", 1}, {"eslesme", {{"ad", "^HR::dba$"}}},
                                          {"bekle", {{"metod", "ping"}}}}})}});
  s.tanimlar({tanim("HR")}, {{"HR", "pw"}});
  baglantilar::ana_kaydet("HR", HR_KIMLIK, "pw");
  auto bir = std::async(std::launch::async, [&] { return baglantilar::oturum_garanti(*s.u, s.d, "HR", "HR::dba"); });
  ASSERT_TRUE(s.cagri_bekle([](const json& c) { return c["metod"] == "baglan"; }));
  auto iki = std::async(std::launch::async, [&] { return baglantilar::oturum_garanti(*s.u, s.d, "HR", "HR::dba"); });
  // The predicate ignores the call it is given and counts `durum` in the whole log. The second one
  // shows that the other caller has already found the name missing; releasing the `baglan` earlier
  // could let it see the finished session and skip the wait.
  ASSERT_TRUE(s.cagri_bekle([&](const json&) {
    int n = 0;
    for (const auto& c : s.cagrilar()) n += c["metod"] == "durum";
    return n >= 2;
  }));
  ASSERT_TRUE(sidecar::cagri_sureli(s.d, "ping", json::object(), std::chrono::seconds(10)));
  auto r1 = bir.get();
  auto r2 = iki.get();
  ASSERT_TRUE(r1) << r1.error();
  ASSERT_TRUE(r2) << r2.error();
  // True means that this call opened the session, false that it was already there. Exactly one of
  // the two callers may get true.
  EXPECT_TRUE(*r1);
  EXPECT_FALSE(*r2);
  // The second `durum` falls between the held `baglan` and the `ping`. `nlsAyarla` comes before
  // the last `durum`, so the waiting caller is let on after the session has its settings, not
  // merely after it is open.
  EXPECT_EQ(s.ozet(), (Ozet{"durum", "kapat HR::dba", "baglan HR::dba", "durum", "ping", "nlsAyarla HR::dba",
                            "durum"}));

  // Listed now: one `durum`, nothing else.
  auto r3 = baglantilar::oturum_garanti(*s.u, s.d, "HR", "HR::dba");
  ASSERT_TRUE(r3) << r3.error();
  EXPECT_FALSE(*r3);
  // Seven calls were logged above, so eight means that this one added a single call.
  EXPECT_EQ(s.ozet().size(), 8u);
  EXPECT_EQ(s.ozet().back(), "durum");

  // A name differing only in case is another session; a connection not connected answers the opener's error.
  baglantilar::ana_sil("HR");
  auto r4 = baglantilar::oturum_garanti(*s.u, s.d, "HR", "HR::DBA");
  EXPECT_FALSE(r4);
}

// A call on the main session is repeated once, after a reopen, when two things hold: the error
// says the session is gone, and the connection is registered.
TEST(AnaCagri, KopuksaBirKezYenidenDener) {
  struct Satir {
    const char* ad;
    json ilk_hata;  // the first call's error reply
    bool bagli;
    bool yeniden_acma_basarisiz;
    Ozet beklenen;
    const char* sonuc_hatasi;  // null: the second call's rows come back
  };
  const json ora942 = {{"hata", "ORA-00942: table or view does not exist"}};
  const json kopuk = {{"hata", surucu_hatasi::KOPTU}};
  // Here the loss is reported by the sidecar with a `kod` and not by the database driver. It has
  // to lead to the same retry as the driver's error.
  const json yok = {{"hata", "not connected: HR"}, {"kod", "baglanti-yok"}, {"param", {"HR"}}};
  const Ozet IKI_KEZ = {"sorgula HR", "kapat HR", "baglan HR", "sorgula HR"};
  // In the last row the reopen is refused, yet the call is still repeated and its own outcome is
  // returned. The account error from the reopen does not surface.
  const std::vector<Satir> tablo = {
      {"another error", ora942, true, false, {"sorgula HR"}, "ORA-00942: table or view does not exist"},
      {"lost, connected", kopuk, true, false, IKI_KEZ, nullptr},
      {"not connected error, connected", yok, true, false, IKI_KEZ, nullptr},
      {"lost, not connected", kopuk, false, false, {"sorgula HR"}, surucu_hatasi::KOPTU},
      {"lost, the reopen fails", kopuk, true, true, IKI_KEZ, nullptr},
  };
  for (const auto& t : tablo) {
    SCOPED_TRACE(t.ad);
    json ilk = t.ilk_hata;
    ilk["metod"] = "sorgula";
    // The failing rule stands first and serves one call. The repeated `sorgula` then falls through
    // to the next rule, which returns the row.
    ilk["kez"] = 1;
    json kurallar = json::array({ilk, {{"metod", "sorgula"}, {"sonuc", {{"satirlar", {{{"N", 2}}}}}}}});
    if (t.yeniden_acma_basarisiz)
      kurallar.push_back({{"metod", "baglan"},
                          {"hata", "ORA-28000: the account is locked\nHelp: https://docs.oracle.com/error-help/db/ora-28000/"}});
    Sahne s(json{{"kurallar", kurallar}});
    s.tanimlar({tanim("HR")}, {{"HR", "pw"}});
    if (t.bagli) baglantilar::ana_kaydet("HR", HR_KIMLIK, "pw");

    const json p = {{"ad", "HR"}, {"sql", "select 2 n from dual"}, {"degiskenler", {{"a", 1}}}};
    auto r = baglantilar::ana_cagri(*s.u, s.d, "HR", "sorgula", p);
    EXPECT_EQ(s.ozet(), t.beklenen);
    if (t.sonuc_hatasi) {
      ASSERT_FALSE(r);
      EXPECT_EQ(r.error(), t.sonuc_hatasi);
    } else {
      ASSERT_TRUE(r) << r.error();
      EXPECT_EQ((*r)["satirlar"][0]["N"], 2);
    }
    // The repeat must carry the same parameters as the first attempt, bind values included.
    for (const auto& q : s.parametreler("sorgula")) EXPECT_EQ(q, p);
    // Reopening does not touch the registry.
    EXPECT_EQ(baglantilar::ana("HR").has_value(), t.bagli);
  }
}

// Plugin details are put together from the definition and the keychain alone, with no session
// opened. The fake's log must still be empty at the end.
TEST(EklentiDetayi, TanimdanVeAnahtarliktan) {
  Sahne s;
  // A user name with a bracketed part is passed on whole, as both `user` and `schema`; nothing is
  // cut at the bracket.
  auto buyuk = tanim("BUYUK", "hr[app]");
  buyuk.rol = "SYSDBA";
  auto kucuk = tanim("KUCUK");
  // The two definitions differ in the letter case of the role. The flag is true for "sysdba" and
  // false for "SYSDBA", so the comparison is exact.
  kucuk.rol = "sysdba";
  s.tanimlar({buyuk, kucuk, tanim("SIFRESIZ")}, {{"BUYUK", "gizli"}, {"KUCUK", "k-pw"}});
  // The registry's password is not what a plugin gets.
  baglantilar::ana_kaydet("BUYUK", HR_KIMLIK, "degisti");

  auto b = baglantilar::eklenti_icin_baglanti_detay(*s.u, "BUYUK");
  ASSERT_TRUE(b) << b.error();
  EXPECT_EQ(*b, (json{{"dsn", "db1:1521/ORCL"},
                      {"user", "hr[app]"},
                      {"password", "gizli"},
                      {"schema", "hr[app]"},
                      {"sysdba", false}}));
  auto k = baglantilar::eklenti_icin_baglanti_detay(*s.u, "KUCUK");
  ASSERT_TRUE(k) << k.error();
  EXPECT_EQ((*k)["sysdba"], true);

  auto y = baglantilar::eklenti_icin_baglanti_detay(*s.u, "YOK");
  ASSERT_FALSE(y);
  EXPECT_EQ(y.error(), "no such connection: YOK");
  auto z = baglantilar::eklenti_icin_baglanti_detay(*s.u, "SIFRESIZ");
  ASSERT_FALSE(z);
  EXPECT_THAT(z.error(), ::testing::StartsWith("No password in system credential store for 'SIFRESIZ'"));
  EXPECT_TRUE(s.cagrilar().empty());
}

}  // namespace
