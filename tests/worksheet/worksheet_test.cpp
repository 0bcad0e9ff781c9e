// Worksheet execution against the fake sidecar's call log: the session ensure, the streamed first page, the
// reconnect rule, cancel while a run waits, commit and rollback on a lost session, the compile report, and the
// history and timing lines a run leaves.
#include "worksheet/worksheet.h"

#include <future>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "oracle/eski_oturum.h"
#include "worksheet/gecmis.h"
#include "kabuk/kabuk.h"
#include "komut/komut_yonlendirici.h"
#include "oracle/oturum_ayarlari.h"
#include "yardim/bagli_yardim.h"
#include "yardim/oturum_yardim.h"
#include "yardim/surucu_hatalari.h"

using json = nlohmann::json;
using oturum_yardim::Sahne;
using oturum_yardim::tanim;
using Ozet = std::vector<std::string>;
using ::testing::HasSubstr;
using ::testing::EndsWith;
using ::testing::StartsWith;

namespace {

// The identity that the connected HR is registered with; the fake's default replies are not tied
// to it.
const json HR_KIMLIK = {{"db", {{"DB", "SAHTE"}, {"KUL", "HR"}}}};
const std::string KOPMA_HATASI = surucu_hatasi::KOPTU;

// A connected "HR" (definition of `tip`, registry entry) in a fresh scene.
struct Bagli {
  Sahne s;
  // HR is put in the registry directly, without a `baglan` call, so the call logs below start with
  // the worksheet's own session. The `tip` of the definition matters to the guard: "prod" makes an
  // unconfirmed delete fail.
  explicit Bagli(const json& senaryo = json::object(), std::string tip = "test") : s(senaryo) {
    auto t = tanim("HR");
    t.tip = std::move(tip);
    s.tanimlar({t}, {{"HR", "pw"}});
    baglantilar::ana_kaydet("HR", HR_KIMLIK, "pw");
  }
  // Runs on worksheet 1 of HR. With `ilk` and `tampon` left empty the run picks its own defaults,
  // and `onayli` stands for the user's confirmation.
  Sonuc<json> calistir(std::string_view sql, bool onayli = false, std::optional<std::int64_t> ilk = std::nullopt,
                       std::optional<std::int64_t> tampon = std::nullopt) {
    auto r = worksheet::ws_calistir(*s.u, s.d, "HR", 1, sql, json::object(), ilk, tampon, onayli);
    if (!r) return hata(r.error());
    return json::parse(r->yaz());  // the answer as the page reads it
  }
  // The newest run comes first, so g[0] is the last one. A history that cannot be read comes back
  // as an empty list.
  std::vector<gecmis::GecmisSatiri> gecmis() {
    auto l = gecmis::gecmis_listesi(*s.u, "HR", std::nullopt);
    return l ? *l : std::vector<gecmis::GecmisSatiri>{};
  }
};

// Builds one rule for the fake sidecar. A null `eslesme` is left out, so the rule answers any call
// of the method. The members of `geri` are merged into the rule itself: the reply (`sonuc` or
// `hata`) and the limits `atla` (calls to let pass first) and `kez` (how often it applies).
json kural(std::string metod, json eslesme, json geri) {
  json k = {{"metod", std::move(metod)}};
  if (!eslesme.is_null()) k["eslesme"] = std::move(eslesme);
  k.update(geri);
  return k;
}

TEST(Kopma, KodlarVeCeviri) {
  struct Satir {
    std::string_view metin;
    bool kopma;
  };
  // The code counts wherever it stands in the text, but only in upper case. ORA-02396 and a
  // refused connect are not lost sessions, so they must not start a reconnect.
  const std::vector<Satir> tablo = {
      {"NJS-500: connection failed", true}, {"x NJS-501 y", true},     {"NJS-003: closed", true},
      {"ORA-03113: eof", true},             {"ORA-03114: not connected", true}, {"ORA-03135: lost", true},
      {"ORA-01012: not logged on", true},   {"ORA-12537: closed", true}, {"ORA-12570: failure", true},
      {"DPI-1080: closed", true},           {"ORA-00028: killed", true}, {"ORA-02396: idle time", false},
      {"ora-03113 lower case", false},      {"ORA-01013: cancel", false}, {"", false},
      {surucu_hatasi::KOPTU, true},         {surucu_hatasi::KAPANDI, true}, {surucu_hatasi::OTURUM_SONLANDIRILDI, true},
      {surucu_hatasi::REDDEDILDI, false},
  };
  for (const auto& t : tablo) EXPECT_EQ(worksheet::kopma_hatasi(t.metin), t.kopma) << t.metin;

  dil::TURKCE = false;
  // The unit separator 0x1F divides the text for the user from a marker for the page.
  const std::string k = "\x1f" "KOPMA";
  // An error that is not a lost session passes through with neither the sentence nor the marker.
  EXPECT_EQ(worksheet::islem_hatasi_cevir("ORA-02091: transaction rolled back"), "ORA-02091: transaction rolled back");
  // `ilk` is the part of the driver's text that the translated sentence is expected to quote.
  auto cevir = [&](std::string_view e, std::string_view ilk) {
    EXPECT_EQ(worksheet::islem_hatasi_cevir(e), dil::tp("ws.kopma-geri-alindi", {ilk}) + k) << e;
  };
  // Only the first line is quoted, and its line end goes with it, whether that is CR LF or LF
  // alone.
  cevir("ORA-03113: eof\r\nmore", "ORA-03113: eof");
  cevir("ORA-03113: eof\nmore\r\n", "ORA-03113: eof");
  cevir("ORA-03113: eof\r", "ORA-03113: eof\r");  // a lone carriage return is not a line end
  cevir("ORA-00028: killed", "ORA-00028: killed");
  // Under the driver's NJS-500 the reason is on the next line; its help line is left out.
  cevir(surucu_hatasi::OTURUM_SONLANDIRILDI,
        "NJS-500: connection to Oracle Database was closed or broken; ORA-00028: your session has been killed");
  cevir(std::string("NJS-500: connection to Oracle Database was closed or broken\r\nHelp: https://x/"),
        "NJS-500: connection to Oracle Database was closed or broken");
  cevir(surucu_hatasi::KOPTU,
        "NJS-500: connection to Oracle Database was closed or broken; NJS-501: connection to host db1 port 1521 "
        "terminated unexpectedly. (CONNECTION_ID=Xk2c0m9WQlmkq1Hc3vJ9dA==)");

  // The name is the connection, `::ws` and the number as it is; a negative number keeps its sign.
  EXPECT_EQ(worksheet::oturum_adi("HR", -3), "HR::ws-3");
}

TEST(WsCalistir, IlkCalistirmaOturumuAcarVeIlkSayfayiAlir) {
  // The streamed query and the output read have their own rules; the other calls get the fake's
  // default replies.
  Bagli b(json{{"kurallar", json::array({kural("sorgulaAkisli", nullptr,
                                               {{"sonuc", {{"kolonlar", {"N"}}, {"satirlar", {{{"N", 1}}}},
                                                           {"bitti", true}, {"sonucVarMi", true}, {"sureMs", 7}}}}),
                                         kural("ciktiOku", nullptr, {{"sonuc", {{"satirlar", {"merhaba"}}}}})})}});
  auto r = b.calistir("select 1 from dual");
  ASSERT_TRUE(r) << r.error();
  EXPECT_EQ((*r)["satirlar"], json::array({{{"N", 1}}}));
  EXPECT_EQ((*r)["cikti"], json::array({"merhaba"}));
  EXPECT_FALSE(r->contains("yenidenBaglandi"));
  // The opener closes whatever held the name before `baglan`.
  EXPECT_EQ(b.s.ozet(), (Ozet{"durum", "kapat HR::ws1", "baglan HR::ws1", "ciktiAc HR::ws1", "nlsAyarla HR::ws1",
                              "sorgulaAkisli HR::ws1", "ciktiOku HR::ws1"}));
  auto nls = b.s.parametreler("nlsAyarla")[0];
  EXPECT_EQ(nls["tarih"], std::string(VARSAYILAN_NLS_TARIH));
  EXPECT_EQ(nls["zaman"], std::string(VARSAYILAN_NLS_ZAMAN));
  // Neither size was given, so the first page is 500 rows and the buffer 1000.
  EXPECT_EQ(b.s.parametreler("sorgulaAkisli")[0],
            (json{{"ad", "HR::ws1"}, {"sql", "select 1 from dual"}, {"degiskenler", json::object()}, {"ilk", 500},
                  {"tampon", 1000}}));
  auto g = b.gecmis();
  ASSERT_EQ(g.size(), 1u);
  EXPECT_EQ(g[0].durum, "basarili");
  // The 7 is the sidecar's `sureMs`; the history takes the time from the answer rather than from a
  // clock of its own.
  EXPECT_EQ(g[0].sure_ms, 7);
  EXPECT_THAT(b.s.olcum_logu(), HasSubstr("ws_oturum_ac"));
  EXPECT_THAT(b.s.olcum_logu(), HasSubstr("ws_sorgu"));

  // The session is listed now: reused without more ado; 0 is sent as given.
  auto ikinci = b.calistir("select 2 from dual", false, 0, 0);
  ASSERT_TRUE(ikinci) << ikinci.error();
  // The opening run made seven calls. From the eighth on, the second run needs only the `durum`
  // check, the query and the output read.
  auto o = b.s.ozet();
  EXPECT_EQ(Ozet(o.begin() + 7, o.end()), (Ozet{"durum", "sorgulaAkisli HR::ws1", "ciktiOku HR::ws1"}));
  EXPECT_EQ(b.s.parametreler("sorgulaAkisli")[1]["ilk"], 0);
  EXPECT_EQ(b.s.parametreler("sorgulaAkisli")[1]["tampon"], 0);
}

TEST(WsCalistir, OnaysizTehlikeliVeBagliDegil) {
  {
    // The definition is of type prod, where a delete without a condition needs the user's
    // confirmation.
    Bagli b(json::object(), "prod");
    auto r = b.calistir("delete from emp");
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error(), dil::metin("ws.onaysiz-tehlikeli"));
    // The guard comes before everything else: no call reaches the sidecar, not even `durum`, and
    // the refused run leaves no line in the history.
    EXPECT_TRUE(b.s.cagrilar().empty());
    EXPECT_TRUE(b.gecmis().empty());
    // Confirmed: the guard is skipped, also on production.
    auto onayli = b.calistir("delete from emp", true);
    ASSERT_TRUE(onayli) << onayli.error();
  }
  {
    // The new scene has the definition and the password but no registry entry, so HR counts as not
    // connected.
    Sahne s;
    s.tanimlar({tanim("HR")}, {{"HR", "pw"}});
    auto r = worksheet::ws_calistir(*s.u, s.d, "HR", 1, "select 1 from dual", json::object(), {}, {}, false);
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error(), dil::tp("ws.baglanti-kapali", {"HR"}));
    // The run does not get as far as `baglan`, yet whatever still held the worksheet's session
    // name is closed.
    EXPECT_EQ(s.ozet(), (Ozet{"kapat HR::ws1"}));
    auto l = gecmis::gecmis_listesi(*s.u, "HR", std::nullopt);
    EXPECT_TRUE(!l || l->empty());
  }
}

// The worksheet's own session is opened at its first run: a listener that accepts and closes at that point is a
// connect that failed, and the text says so to the page with its marker; the driver's words stay as they are.
TEST(WsCalistir, KendiOturumuAcilamazsaHataBaglanmaHatasiOlarakIsaretlenir) {
  // The rule has no limit, so each attempt to connect is answered with the same driver text.
  Bagli b(json{{"kurallar", json::array({kural("baglan", nullptr, {{"hata", surucu_hatasi::KAPANDI}})})}});
  auto r = b.calistir("select 1 from dual");
  ASSERT_FALSE(r);
  // The marker is appended after the separator, so the page can tell a failed connect from a lost
  // session although the driver's words are the same.
  EXPECT_EQ(r.error(), std::string(surucu_hatasi::KAPANDI) + worksheet::AYIRICI + std::string(worksheet::BAGLANIRKEN));
  EXPECT_TRUE(b.gecmis().empty());
  // Once the session is open, the same driver text in a statement's answer is a lost session, unmarked as before.
  Bagli k(json{{"kurallar", json::array({kural("sorgulaAkisli", nullptr, {{"hata", KOPMA_HATASI}})})}});
  // An update is used because it is not run again after a lost session; the error of the single
  // attempt comes straight back.
  auto kopuk = k.calistir("update emp set sal = sal");
  ASSERT_FALSE(kopuk);
  EXPECT_EQ(kopuk.error().find(std::string(1, worksheet::AYIRICI) + std::string(worksheet::BAGLANIRKEN)),
            std::string::npos)
      << kopuk.error();
}

// The first attempt fails with a lost connection; the `kapat` of the dropped session may name the old SID.
json kopma_senaryosu(json kapat_yaniti) {
  // Rules for one method take turns: the first query fails once through `kez`, and later ones get
  // the row with N = 2. The `kapat` rule answers only calls with `kopuk` true, so the opener's
  // ordinary close keeps the default reply. The first `durum` is let pass, and the second reports
  // no sessions, which makes the retry open a new one.
  return json{{"kurallar",
               json::array({kural("sorgulaAkisli", nullptr, {{"kez", 1}, {"hata", KOPMA_HATASI}}),
                            kural("sorgulaAkisli", nullptr,
                                  {{"sonuc", {{"kolonlar", {"N"}}, {"satirlar", {{{"N", 2}}}}, {"bitti", true},
                                              {"sureMs", 3}}}}),
                            kural("kapat", {{"kopuk", "^true$"}}, {{"sonuc", std::move(kapat_yaniti)}}),
                            // The rule's reply leaves the fake's own list as it was: the dropped session is gone.
                            kural("durum", nullptr,
                                  {{"atla", 1}, {"kez", 1}, {"sonuc", {{"baglantilar", json::array()}}}})})}};
}

TEST(WsCalistir, KopmadaOkumaYenidenKosar) {
  struct Satir {
    std::string sql;
    json kapat_yaniti;
    std::string sid;
  };
  // White space before WITH does not stop the retry, and a select with `for update` is run again
  // too. When the reply to `kapat` names no SID, a question mark takes its place.
  const std::vector<Satir> tablo = {
      {" \n WITH x AS (select 1 n from dual) select * from x", {{"sid", 77}, {"serial", 5}}, "77"},
      {"select * from emp for update", json::object(), "?"},
  };
  for (const auto& t : tablo) {
    Bagli b(kopma_senaryosu(t.kapat_yaniti));
    auto r = b.calistir(t.sql);
    ASSERT_TRUE(r) << r.error();
    EXPECT_EQ((*r)["satirlar"], json::array({{{"N", 2}}}));
    // The page learns of the swap from these members, as the rows alone would look like an
    // ordinary success.
    EXPECT_EQ((*r)["yenidenBaglandi"], true);
    EXPECT_EQ((*r)["eskiSid"], t.sid);
    EXPECT_EQ((*r)["eskiOturum"], dil::tp("oturum.eski-belirsiz", {t.sid}));
    // The first six calls open the session and fail on the query. Then the lost session is
    // dropped, `durum` no longer lists it, and the opener goes through its steps again before the
    // second query. The output is read once, after the attempt that worked.
    EXPECT_EQ(b.s.ozet(), (Ozet{"durum", "kapat HR::ws1", "baglan HR::ws1", "ciktiAc HR::ws1", "nlsAyarla HR::ws1",
                                "sorgulaAkisli HR::ws1", "kapat HR::ws1", "durum", "kapat HR::ws1", "baglan HR::ws1",
                                "ciktiAc HR::ws1", "nlsAyarla HR::ws1", "sorgulaAkisli HR::ws1",
                                "ciktiOku HR::ws1"}));
    auto kapatlar = b.s.parametreler("kapat");
    // Index 1 is the close that drops the lost session. The ones before and after it come from the
    // opener, which clears the name before it connects.
    EXPECT_EQ(kapatlar[1], (json{{"ad", "HR::ws1"}, {"kopuk", true}}));
    auto g = b.gecmis();
    // Two attempts make one line in the history, with the outcome of the last.
    ASSERT_EQ(g.size(), 1u);
    EXPECT_EQ(g[0].durum, "basarili");
    const std::string log = b.s.olcum_logu();
    EXPECT_THAT(log, HasSubstr("eski_oturum_temizlik"));
    EXPECT_THAT(log, HasSubstr("ws_yeniden_baglan"));
  }
}

TEST(WsCalistir, YenidenBaglanmaRaporuAcicidanGelir) {
  // The reopened session names the server session it replaced: the opener's report is used, not announced.
  json senaryo = kopma_senaryosu(json::object());
  // `atla` lets the first connect pass with the default reply; only the reconnect names the old
  // session, 77 with serial 5.
  senaryo["kurallar"].push_back(kural("baglan", nullptr,
                                      {{"atla", 1},
                                       {"sonuc", {{"db", {{"DB", "SAHTE"}, {"KUL", "HR"}}},
                                                  {"eskiOturum", {{"sid", 77}, {"serial", 5}}}}}}));
  Bagli b(senaryo);
  auto r = b.calistir("select 1 from dual");
  ASSERT_TRUE(r) << r.error();
  ASSERT_TRUE((*r)["eskiOturum"].is_string());
  const std::string rapor = (*r)["eskiOturum"].get<std::string>();
  EXPECT_FALSE(rapor.empty());
  EXPECT_NE(rapor, dil::tp("oturum.eski-belirsiz", {"?"}));
  // The SID comes from the reply to `kapat`, which is empty here, while the report comes from the
  // reply to `baglan`. So the one stays unknown although the other names a session.
  EXPECT_EQ((*r)["eskiSid"], "?");
  EXPECT_THAT(b.s.olcum_logu(), HasSubstr("HR::ws1 " + rapor));
  // The report already travels in the run's answer; an event as well would tell the user twice.
  EXPECT_TRUE(b.s.olaylar(baglantilar::ESKI_OTURUM_OLAYI).empty());
}

TEST(WsCalistir, KopmadaYazanIfadeTekrarlanmaz) {
  Bagli b(kopma_senaryosu(json::object()));
  // The statement may have reached the database before the session was lost, and running it again
  // could raise the salary twice.
  auto r = b.calistir("UPDATE emp SET sal = sal + 1 WHERE id = 3");
  ASSERT_FALSE(r);
  const std::string rapor = dil::tp("oturum.eski-belirsiz", {"?"});
  const std::string metin = dil::tp("ws.tekrar-edilmedi", {KOPMA_HATASI, rapor});
  // The MESAJ marker is for the page. The history line checked below is written without it.
  EXPECT_EQ(r.error(), metin + "\x1f" "MESAJ");
  EXPECT_EQ(b.s.parametreler("sorgulaAkisli").size(), 1u);
  EXPECT_EQ(b.s.parametreler("baglan").size(), 2u);  // reconnected all the same
  auto g = b.gecmis();
  ASSERT_EQ(g.size(), 1u);
  EXPECT_EQ(g[0].durum, "hata");
  ASSERT_TRUE(g[0].hata);
  EXPECT_THAT(*g[0].hata, Not(HasSubstr("MESAJ")));
  // Only the start is compared: the driver's error inside the text runs over several lines, and
  // the history keeps the first.
  EXPECT_THAT(*g[0].hata, StartsWith(metin.substr(0, 40)));
}

TEST(WsCalistir, YenidenBaglanilamazsaGecmisYazilmaz) {
  // Each query loses the session. The first connect succeeds, and the next one is refused, so the
  // run never gets its second attempt.
  Bagli b(json{{"kurallar", json::array({kural("sorgulaAkisli", nullptr, {{"hata", KOPMA_HATASI}}),
                                         kural("baglan", nullptr, {{"atla", 1}, {"hata", surucu_hatasi::REDDEDILDI}})})}});
  auto r = b.calistir("select 1 from dual");
  ASSERT_FALSE(r);
  // The refusal of the reconnect comes first in the text and the error that led to it second, so
  // neither cause is lost.
  EXPECT_EQ(r.error(), dil::tp("ws.yeniden-baglanilamadi", {surucu_hatasi::REDDEDILDI, KOPMA_HATASI}) + "\x1f" "MESAJ");
  EXPECT_TRUE(b.gecmis().empty());
}

TEST(WsCalistir, HataGecmiseOfsetiyleYazilir) {
  Bagli b(json{{"kurallar", json::array({kural("sorgulaAkisli", nullptr,
                                               {{"hata", "ORA-00942: table or view does not exist"}, {"ofset", 14}})})}});
  auto r = b.calistir("select * from yok");
  ASSERT_FALSE(r);
  // The offset follows the separator. The literal is split in two because 1 and 4 are hex digits
  // and would otherwise be read as part of the \x escape.
  EXPECT_THAT(r.error(), EndsWith("\x1f" "14"));
  // A failed run does not read the output buffer.
  EXPECT_EQ(b.s.parametreler("ciktiOku").size(), 0u);
  auto g = b.gecmis();
  ASSERT_EQ(g.size(), 1u);
  EXPECT_EQ(g[0].durum, "hata");
  // Unlike the MESAJ marker, the offset stays in the history line, which holds the same text the
  // page got.
  EXPECT_EQ(g[0].hata, r.error());
}

TEST(WsCalistir, SorguZamanAsimi) {
  using std::chrono::milliseconds;
  struct Satir {
    std::uint64_t ayar;
    std::optional<milliseconds> beklenen;
  };
  // Zero means no limit. Any other setting gets 30 seconds on top, so 5000 gives 35000 ms. The sum
  // is held at EN_UZUN_SURE: the largest 64-bit setting must not wrap round to a short wait, and a
  // setting equal to the ceiling gains nothing.
  const std::vector<Satir> tablo = {
      {0, std::nullopt},
      {1, milliseconds(30001)},
      {5000, milliseconds(35000)},
      {std::numeric_limits<std::uint64_t>::max(), worksheet::EN_UZUN_SURE},
      {static_cast<std::uint64_t>(worksheet::EN_UZUN_SURE.count()), worksheet::EN_UZUN_SURE},
  };
  for (const auto& t : tablo) {
    worksheet::SORGU_ZAMAN_ASIMI_MS = t.ayar;
    EXPECT_EQ(worksheet::sorgu_zaman_asimi(), t.beklenen) << t.ayar;
  }
  // The setting is shared by the whole process, so it goes back to no limit for the tests that
  // follow.
  worksheet::SORGU_ZAMAN_ASIMI_MS = 0;
}

TEST(WsCalistir, IkinciKopmaYenidenEleAlinmaz) {
  // Neither rule has a `kez`: each query fails, and from the second call on `durum` lists no
  // session. Nothing but the run's own limit ends the retries.
  Bagli b(json{{"kurallar", json::array({kural("sorgulaAkisli", nullptr, {{"hata", KOPMA_HATASI}}),
                                         kural("durum", nullptr,
                                               {{"atla", 1}, {"sonuc", {{"baglantilar", json::array()}}}})})}});
  auto r = b.calistir("select 1 from dual");
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error(), KOPMA_HATASI);
  // One retry and no more: two queries on two connects, after which the driver's error is returned
  // without a marker or a sentence around it.
  EXPECT_EQ(b.s.parametreler("sorgulaAkisli").size(), 2u);
  EXPECT_EQ(b.s.parametreler("baglan").size(), 2u);
  auto g = b.gecmis();
  ASSERT_EQ(g.size(), 1u);
  EXPECT_EQ(g[0].hata, "NJS-500: connection to Oracle Database was closed or broken");  // the history keeps line one
}

TEST(WsIptal, BekleyenSorguyuKeser) {
  // `sql` is matched as a pattern, so only the statement with "uzun" in it is held, and
  // `iptalBekle` holds it until a cancel arrives.
  Bagli b(json{{"kurallar", json::array({kural("sorgulaAkisli", {{"sql", "uzun"}}, {{"iptalBekle", true}})})}});
  ASSERT_TRUE(b.calistir("select 1 from dual"));  // the session is open
  // The task uses `b` by reference. `kosu` is declared after `b`, so it is destroyed first, and
  // the future of std::async waits for its task; an ASSERT that leaves early cannot pull the scene
  // away from a running query.
  auto kosu = std::async(std::launch::async, [&] { return b.calistir("select * from uzun_tablo"); });
  // The cancel may go out only once the sidecar has logged the query; sent earlier, it could find
  // nothing to stop.
  ASSERT_TRUE(b.s.cagri_bekle([](const json& c) {
    return c["metod"] == "sorgulaAkisli" && c["params"]["sql"] == "select * from uzun_tablo";
  }));
  auto i = worksheet::ws_iptal(*b.s.u, b.s.d, "HR", 1);
  ASSERT_TRUE(i) << i.error();
  EXPECT_EQ((*i)["durum"], "kesildi");
  auto r = kosu.get();
  ASSERT_FALSE(r);
  EXPECT_THAT(r.error(), HasSubstr("ORA-01013"));
  EXPECT_THAT(b.s.olcum_logu(), HasSubstr("HR::ws1 \"kesildi\""));
  auto g = b.gecmis();
  ASSERT_EQ(g.size(), 2u);
  // The newest line is the stopped run. It is recorded as `iptal` and not as `hata`, although the
  // run itself returned an error.
  EXPECT_EQ(g[0].durum, "iptal");
}

TEST(WsIslem, CommitVeRollback) {
  // Each rule serves one call. The first commit loses the session, the second gets a plain
  // database error, and the third falls through to the default reply; rollback has one failure of
  // its own.
  Bagli b(json{{"kurallar", json::array({kural("tamamla", nullptr, {{"kez", 1}, {"hata", KOPMA_HATASI}}),
                                         kural("tamamla", nullptr, {{"kez", 1}, {"hata", "ORA-02091: rolled back"}}),
                                         kural("gerial", nullptr, {{"kez", 1}, {"hata", surucu_hatasi::OTURUM_SONLANDIRILDI}})})}});
  auto kopuk = worksheet::ws_commit(b.s.d, "HR", 1);
  ASSERT_FALSE(kopuk);
  // The message keeps the driver's first line and the reason under it.
  EXPECT_EQ(kopuk.error(), dil::tp("ws.kopma-geri-alindi", {"NJS-500: connection to Oracle Database was closed or broken; "
                                                            "NJS-501: connection to host db1 port 1521 terminated "
                                                            "unexpectedly. (CONNECTION_ID=Xk2c0m9WQlmkq1Hc3vJ9dA==)"}) +
                               "\x1f" "KOPMA");
  // A commit neither checks nor opens the session: on a new one there would be nothing to commit.
  // After the loss the dead session is only dropped, and no reconnect follows.
  EXPECT_EQ(b.s.ozet(), (Ozet{"tamamla HR::ws1", "kapat HR::ws1"}));
  EXPECT_EQ(b.s.parametreler("kapat")[0]["kopuk"], true);

  auto sade = worksheet::ws_commit(b.s.d, "HR", 1);
  ASSERT_FALSE(sade);
  // The session is still alive after this error, so the text carries no KOPMA marker.
  EXPECT_EQ(sade.error(), "ORA-02091: rolled back");
  EXPECT_EQ(b.s.parametreler("kapat").size(), 1u);  // the session stays

  auto geri = worksheet::ws_rollback(b.s.d, "HR", 1);
  ASSERT_FALSE(geri);
  EXPECT_THAT(geri.error(), EndsWith("(NJS-500: connection to Oracle Database was closed or broken; ORA-00028: your "
                                     "session has been killed)\x1f" "KOPMA"));
  // The second close comes from the rollback, which treats a killed session just as commit treats
  // a lost one.
  EXPECT_EQ(b.s.parametreler("kapat").size(), 2u);

  auto ok = worksheet::ws_commit(b.s.d, "HR", 1);
  ASSERT_TRUE(ok) << ok.error();
  EXPECT_TRUE(ok->is_null());
  auto ok2 = worksheet::ws_rollback(b.s.d, "HR", 1);
  ASSERT_TRUE(ok2) << ok2.error();
}

TEST(WsDigerleri, DevamKapatIslemliOturumlar) {
  // Each close is answered with an error. The pattern on `onek` matches only if the prefix arrives
  // unchanged; otherwise HR::ws1 would be missing from the answer.
  Bagli b(json{{"kurallar", json::array({kural("kapat", nullptr, {{"hata", "boom"}}),
                                         kural("islemliOturumlar", {{"onek", "^HR::ws$"}},
                                               {{"sonuc", {{"islemli", {"HR::ws1"}}, {"kopuk", json::array()}}}})})}});
  auto dv = worksheet::ws_devam(b.s.d, "HR", 1, 500);
  ASSERT_TRUE(dv) << dv.error();
  EXPECT_EQ(b.s.parametreler("devamOku")[0], (json{{"ad", "HR::ws1"}, {"adet", 500}}));
  // The close has no error to return: the sidecar's refusal is swallowed and the caller gets null.
  EXPECT_TRUE(worksheet::ws_kapat(b.s.d, "HR", 1).is_null());
  auto io = worksheet::islemli_oturumlar(b.s.d, "HR::ws");
  ASSERT_TRUE(io) << io.error();
  EXPECT_EQ((*io)["islemli"], json::array({"HR::ws1"}));
}

TEST(WsCalistir, PaketGovdesiDerlemeRaporuyla) {
  // A warning and not an error, so the body can compile to VALID and still have something to
  // report.
  const json hatalar = json::array({{{"TYPE", "PACKAGE BODY"}, {"LINE", 3}, {"POSITION", 1},
                                     {"ATTRIBUTE", "WARNING"}, {"TEXT", "PLW-06002: Unreachable code"}}});
  // The flag `uyari.derleme` in the query's answer starts the report. It is read by `sorgula`
  // calls, one on all_errors and one on all_objects. The conditions on `ad` and `degiskenler.o`
  // prove that the first runs on the worksheet's own session and binds the owner in upper case.
  Bagli b(json{{"kurallar",
                json::array({kural("sorgulaAkisli", nullptr,
                                   {{"sonuc", {{"kolonlar", json::array()}, {"satirlar", json::array()},
                                               {"bitti", true}, {"uyari", {{"derleme", true}}}, {"sureMs", 4}}}}),
                             kural("sorgula", {{"sql", "all_errors"}, {"ad", "^HR::ws1$"}, {"degiskenler.o", "^HR$"}},
                                   {{"sonuc", {{"kolonlar", {"TYPE", "LINE", "POSITION", "ATTRIBUTE", "TEXT"}},
                                               {"satirlar", hatalar}, {"bitti", true}}}}),
                             kural("sorgula", {{"sql", "all_objects"}},
                                   {{"sonuc", {{"kolonlar", {"S"}}, {"satirlar", {{{"S", "VALID"}}}},
                                               {"bitti", true}}}})})}});
  auto r = b.calistir("CREATE OR REPLACE PACKAGE BODY hr.emp_api IS\n  PROCEDURE p IS BEGIN RETURN; NULL; END;\nEND;");
  ASSERT_TRUE(r) << r.error();
  ASSERT_TRUE(r->contains("derleme"));
  const json& d = (*r)["derleme"];
  // Type, owner and name are taken from the statement's text. The unquoted hr.emp_api is folded to
  // upper case, as Oracle stores it.
  EXPECT_EQ(d["tip"], "PACKAGE BODY");
  EXPECT_EQ(d["owner"], "HR");
  EXPECT_EQ(d["ad"], "EMP_API");
  EXPECT_EQ(d["kip"], "create");
  EXPECT_EQ(d["hatalar"], hatalar);

  // Without the sidecar's compile flag no report is read.
  Bagli c;
  auto y = c.calistir("select 1 from dual");
  ASSERT_TRUE(y);
  EXPECT_FALSE(y->contains("derleme"));
  // A plain select costs no extra query, because the report is read only when the flag asks for
  // it.
  EXPECT_TRUE(c.s.parametreler("sorgula").empty());
}

TEST(WsKomutlari, Yonlendiriciden) {
  // This rule also meets the close that the opener sends before it connects. The run below
  // succeeds all the same, so a refused close does not stop the opening.
  Sahne s(json{{"kurallar", json::array({kural("kapat", {{"ad", "^HR::ws9$"}}, {{"hata", "boom"}})})}});
  s.tanimlar({tanim("HR")}, {{"HR", "pw"}});
  baglantilar::ana_kaydet("HR", HR_KIMLIK, "pw");
  oturum_yardim::Yonlendirici yon;
  auto& durum = yon.durum;
  auto gonder = [&](const char* ad, const json& arg) { return yon.gonder(ad, arg); };

  // `maxSatir` is accepted and sent nowhere; `ilk` and `tampon` take their defaults.
  auto r = gonder("ws_calistir", {{"baglanti", "HR"}, {"ws", 9}, {"sql", "select 1 from dual"},
                                  {"degiskenler", {{"a", 1}}}, {"maxSatir", 40}});
  ASSERT_TRUE(r.basarili) << r.metin;
  EXPECT_EQ(s.parametreler("sorgulaAkisli").back(),
            (json{{"ad", "HR::ws9"}, {"sql", "select 1 from dual"}, {"degiskenler", {{"a", 1}}}, {"ilk", 500},
                  {"tampon", 1000}}));
  // `degiskenler` is missing here. Unlike `ilk` and `tampon` it has no default, so the command is
  // refused.
  auto eksik = gonder("ws_calistir", {{"baglanti", "HR"}, {"ws", 9}, {"sql", "select 1 from dual"}});
  EXPECT_FALSE(eksik.basarili);

  for (const char* ad : {"ws_kapat", "ws_commit", "ws_rollback"}) {
    auto c = gonder(ad, {{"baglanti", "HR"}, {"ws", 9}});
    ASSERT_TRUE(c.basarili) << ad << " " << c.metin;
    EXPECT_EQ(c.metin, "null") << ad;  // `ws_kapat` also when the sidecar refused
  }
  auto dv = gonder("ws_devam", {{"baglanti", "HR"}, {"ws", 9}, {"adet", 500}});
  ASSERT_TRUE(dv.basarili) << dv.metin;
  auto ip = gonder("ws_iptal", {{"baglanti", "HR"}, {"ws", 9}});
  ASSERT_TRUE(ip.basarili) << ip.metin;
  auto io = gonder("islemli_oturumlar", {{"onek", ""}});
  ASSERT_TRUE(io.basarili) << io.metin;
  // No rule covers this method, so these empty lists are the fake's default reply.
  EXPECT_EQ(json::parse(io.metin), (json{{"islemli", json::array()}, {"kopuk", json::array()}}));
  sidecar::kapat(*durum);
}

// The rows reach the page as the sidecar sent them, as row objects beside the run's own members; a row that does
// not fit its names fails the run with the row-form error, which the history keeps.
TEST(WsKomutlari, SatirlarSayfayaOkunduguGibiGider) {
  // Kept as raw text, so the escapes, 1e5 and the largest unsigned 64-bit number reach the reader
  // exactly as spelled. It has no braces around it because it is pasted into two different
  // replies.
  const std::string satirlar =
      R"("satirKolonlari":["AD","N","IKILI"],"satirDizileri":[["a\"b\\c \ud83d\ude00 ç",1e5,)"
      R"({"__ikili":true,"boyut":2,"hex":"ABCD","kesildi":false}],[null,18446744073709551615,[1,{"x":[]}]]])";
  // `hamYanit` is sent as written, with the request's number put in place of {id}. The reply to
  // "select 2" names two columns but gives its second row a single value.
  json kurallar = json::array(
      {{{"metod", "sorgulaAkisli"}, {"eslesme", {{"sql", "^select 1"}}},
        {"hamYanit", R"({"id":{id},"sonuc":{"bolgeAdli":"Europe/Istanbul","kolonlar":["AD","N","IKILI"],)" +
                         satirlar + R"(,"bitti":true,"sonucVarMi":true,"sureMs":7}})"}},
       {{"metod", "sorgulaAkisli"}, {"eslesme", {{"sql", "^select 2"}}},
        {"hamYanit", R"({"id":{id},"sonuc":{"satirKolonlari":["A","B"],"satirDizileri":[[1,2],[3]]}})"}},
       {{"metod", "devamOku"}, {"hamYanit", R"({"id":{id},"sonuc":{)" + satirlar + R"(,"bitti":false}})"}}});
  Sahne s(json{{"kurallar", kurallar}});
  s.tanimlar({tanim("HR")}, {{"HR", "pw"}});
  baglantilar::ana_kaydet("HR", HR_KIMLIK, "pw");
  oturum_yardim::Yonlendirici yon;
  auto gecmis = [&] {
    auto l = gecmis::gecmis_listesi(*yon.u, "HR", std::nullopt);
    return l ? *l : std::vector<gecmis::GecmisSatiri>{};
  };
  // The surrogate pair becomes one character and 1e5 a floating-point number. 18446744073709551615
  // must stay an unsigned integer, since a double would round it to 2^64. A null value keeps its
  // member.
  const json beklenen = json::array(
      {{{"AD", "a\"b\\c 😀 ç"}, {"N", 100000.0},
        {"IKILI", {{"__ikili", true}, {"boyut", 2}, {"hex", "ABCD"}, {"kesildi", false}}}},
       {{"AD", nullptr}, {"N", 18446744073709551615ULL}, {"IKILI", json::array({1, {{"x", json::array()}}})}}});

  auto r = yon.gonder("ws_calistir", {{"baglanti", "HR"}, {"ws", 1}, {"sql", "select 1 from dual"},
                                      {"degiskenler", json::object()}});
  ASSERT_TRUE(r.basarili) << r.metin;
  auto j = json::parse(r.metin);
  EXPECT_EQ(j["satirlar"], beklenen);
  EXPECT_EQ(j["bolgeAdli"], "Europe/Istanbul");
  EXPECT_EQ(j["sureMs"], 7);
  EXPECT_TRUE(j.contains("cikti"));
  // Names and value arrays are replaced by `satirlar`; the page sees only one form of row.
  EXPECT_FALSE(j.contains("satirKolonlari"));
  EXPECT_FALSE(j.contains("satirDizileri"));
  ASSERT_EQ(gecmis().size(), 1u);
  // The time reaches the history from this form of answer too.
  EXPECT_EQ(gecmis()[0].sure_ms, 7);

  auto dv = yon.gonder("ws_devam", {{"baglanti", "HR"}, {"ws", 1}, {"adet", 500}});
  ASSERT_TRUE(dv.basarili) << dv.metin;
  // The whole answer is compared, so a member left over from the sidecar's form would fail here as
  // well.
  EXPECT_EQ(json::parse(dv.metin), (json{{"satirlar", beklenen}, {"bitti", false}}));

  auto kotu = yon.gonder("ws_calistir", {{"baglanti", "HR"}, {"ws", 1}, {"sql", "select 2 from dual"},
                                         {"degiskenler", json::object()}});
  ASSERT_FALSE(kotu.basarili);
  // The expected text is built with an empty detail and searched for inside the message, so the
  // wording of the detail is not fixed here.
  EXPECT_NE(kotu.metin.find(dil::tp("sidecar.satir-bicimi", {""})), std::string::npos) << kotu.metin;
  ASSERT_EQ(gecmis().size(), 2u);
  // The sidecar itself reported no error; the run failed while its rows were being read, and it is
  // still recorded as failed.
  EXPECT_EQ(gecmis()[0].durum, "hata");
  sidecar::kapat(*yon.durum);
}

}  // namespace
