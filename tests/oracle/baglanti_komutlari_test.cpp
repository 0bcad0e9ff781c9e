// The connection commands against the fake sidecar's call log and the in-memory password store: connecting
// (registry, stale session, timing), disconnecting with the long-job and export sessions spared, the connection
// test and the password change, and their bodies through the command router.
#include "oracle/baglanti_komutlari.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "komut/komut_yonlendirici.h"
#include "yardim/bagli_yardim.h"
#include "yardim/oturum_yardim.h"
#include "yardim/surucu_hatalari.h"
#include "oracle/oturumlar.h"

using json = nlohmann::json;
using oturum_yardim::Sahne;
using oturum_yardim::tanim;
using Ozet = std::vector<std::string>;
using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::StartsWith;

namespace {

// Only the start of the message: the full text goes on with advice to edit the connection, so the
// tests match it as a prefix.
constexpr const char* ANAHTARLIK_YOK = "No password in system credential store for 'HR'";

// One connect is followed through the places it leaves a trace: the reply, the sidecar's call log,
// the registry entry and the timing log. A second connect on the same scene then adds a password
// change.
TEST(BaglantiAc, AnaOturumuAcarVeKaydeder) {
  Sahne s;
  s.tanimlar({tanim("HR")}, {{"HR", "pw"}});

  auto r = baglantilar::baglanti_ac(*s.u, s.d, "HR", std::nullopt);
  ASSERT_TRUE(r) << r.error();
  EXPECT_EQ((*r)["db"]["DB"], "SAHTE");
  EXPECT_FALSE(r->contains("eskiOturum"));
  // A close for the same name goes out before the connect, even on a first connect with nothing
  // open yet.
  EXPECT_EQ(s.ozet(), (Ozet{"kapat HR", "baglan HR"}));
  // The whole object is compared, so a stray key such as `yeniSifre` would fail here. The connect
  // string is built from the definition: host db1, port 1521 and service ORCL give db1:1521/ORCL.
  EXPECT_EQ(s.parametreler("baglan")[0], (json{{"ad", "HR"},
                                              {"kullanici", "hr"},
                                              {"sifre", "pw"},
                                              {"baglantiDizesi", "db1:1521/ORCL"},
                                              {"rol", "normal"}}));
  auto a = baglantilar::ana("HR");
  ASSERT_TRUE(a);
  // The identity comes from the driver's reply and not from the definition, whose user is the
  // lower-case "hr".
  EXPECT_EQ(a->db, "SAHTE");
  EXPECT_EQ(a->kul, "HR");
  EXPECT_EQ(a->sifre, "pw");
  EXPECT_THAT(s.olcum_logu(), HasSubstr(" | baglanti_ac | "));
  EXPECT_THAT(s.olcum_logu(), HasSubstr(" | HR\n"));

  // A new password while connecting: `baglan` gets both, the registry the new one, the keychain keeps the old.
  auto y = baglantilar::baglanti_ac(*s.u, s.d, "HR", "yeni");
  // The call log still holds the first connect, so this one is at index 1.
  ASSERT_TRUE(y) << y.error();
  EXPECT_EQ(s.parametreler("baglan")[1]["sifre"], "pw");
  EXPECT_EQ(s.parametreler("baglan")[1]["yeniSifre"], "yeni");
  EXPECT_EQ(baglantilar::ana("HR")->sifre, "yeni");
  EXPECT_EQ(*baglantilar::sifre_al("HR"), "pw");

  // Once connected, the worksheet may open its session.
  EXPECT_TRUE(baglantilar::oturum_ac_yayli(*s.u, s.d, "HR", "HR::ws1", true));
}

// The three failures stop at different stages: an unknown name, a definition without a stored
// password, and a login refused by the driver.
TEST(BaglantiAc, Hatalar) {
  // The rule's pattern is anchored, so the error applies to the session named exactly RED.
  Sahne s(json{{"kurallar", json::array({{{"metod", "baglan"}, {"eslesme", {{"ad", "^RED$"}}},
                                          {"hata", surucu_hatasi::SIFRE_YANLIS}}})}});
  s.tanimlar({tanim("HR"), tanim("RED")}, {{"RED", "pw"}});

  auto t = baglantilar::baglanti_ac(*s.u, s.d, "YOK", std::nullopt);
  ASSERT_FALSE(t);
  EXPECT_EQ(t.error(), "no such connection: YOK");
  auto k = baglantilar::baglanti_ac(*s.u, s.d, "HR", std::nullopt);
  ASSERT_FALSE(k);
  EXPECT_THAT(k.error(), StartsWith(ANAHTARLIK_YOK));
  // Both failures came before the first sidecar call, so not even the close that precedes a
  // connect was sent.
  EXPECT_TRUE(s.cagrilar().empty());
  EXPECT_FALSE(baglantilar::ana("HR"));

  // A failed reconnect leaves the earlier entry in place.
  baglantilar::ana_kaydet("RED", {{"db", {{"DB", "ESKI"}, {"KUL", "RED"}}}}, "eski-pw");
  // The definition and the stored password exist this time, so the call gets as far as the driver
  // and takes its error from there.
  auto b = baglantilar::baglanti_ac(*s.u, s.d, "RED", std::nullopt);
  ASSERT_FALSE(b);
  EXPECT_EQ(b.error(), surucu_hatasi::SIFRE_YANLIS);
  // The close had already been sent when the login failed; the registry entry checked below stays
  // even so.
  EXPECT_EQ(s.ozet(), (Ozet{"kapat RED", "baglan RED"}));
  ASSERT_TRUE(baglantilar::ana("RED"));
  EXPECT_EQ(baglantilar::ana("RED")->db, "ESKI");
  EXPECT_EQ(baglantilar::ana("RED")->sifre, "eski-pw");
  // The timing line belongs to a successful connect; none of the three failures wrote one.
  EXPECT_THAT(s.olcum_logu(), Not(HasSubstr("baglanti_ac")));
}

// The driver reports an orphaned earlier session in its connect reply. The command then looks that
// session up in v$session, kills it, replaces the raw object in the reply with a sentence and
// emits an event.
TEST(BaglantiAc, EskiOturumuKapatir) {
  // The second rule answers the lookup. Its dollar sign is escaped because the pattern is a
  // regular expression, and the kill statement does not match it. The row repeats SID 123 and
  // serial 4711 from the connect reply, while the connection's own SID is 77.
  Sahne s(json{{"kurallar",
                json::array({{{"metod", "baglan"},
                              {"sonuc", {{"db", {{"DB", "SAHTE"}, {"KUL", "HR"}}},
                                         {"eskiOturum", {{"sid", 123}, {"serial", 4711}, {"inst", 1}, {"yetim", true}}}}}},
                             {{"metod", "sorgula"},
                              {"eslesme", {{"sql", "v\\$session"}}},
                              {"sonuc", {{"satirlar", {{{"BENIM_SID", "77"}, {"BENIM_INST", "1"}, {"SID", "123"},
                                                        {"SERIAL", "4711"}, {"CI", "HR"}, {"MODUL", "tallowbracken"},
                                                        {"DURUM", "INACTIVE"}}}}}}}})}});
  s.tanimlar({tanim("HR")}, {{"HR", "pw"}});
  auto r = baglantilar::baglanti_ac(*s.u, s.d, "HR", std::nullopt);
  ASSERT_TRUE(r) << r.error();
  EXPECT_EQ((*r)["eskiOturum"], "the old session (SID 123) was terminated on the server");
  // The first query is the lookup and the second is the kill, which is why the statement below is
  // read at index 1.
  EXPECT_EQ(s.ozet(), (Ozet{"kapat HR", "baglan HR", "sorgula HR", "sorgula HR"}));
  EXPECT_EQ(s.parametreler("sorgula")[1]["sql"], "ALTER SYSTEM KILL SESSION '123,4711' IMMEDIATE");
  auto olaylar = s.olaylar("eski-oturum");
  ASSERT_EQ(olaylar.size(), 1u);
  // The event is compared as parsed JSON, so its key order does not matter. Its message wraps the
  // same sentence that the reply carries.
  EXPECT_EQ(json::parse(olaylar[0].yuk),
            (json{{"oturum", "HR"},
                  {"mesaj",
                   "HR: the connection dropped, the session was reopened (the old session (SID 123) was terminated "
                   "on the server)"}}));
  EXPECT_TRUE(baglantilar::ana("HR"));
}

// Two connections are opened, one with a worksheet, a metadata, a long-job and an export session,
// and then HR alone is disconnected.
TEST(BaglantiKapat, UzunIsVeExportOturumlariKalir) {
  Sahne s;
  s.tanimlar({tanim("HR"), tanim("HRX")}, {{"HR", "pw"}, {"HRX", "pw"}});

  // Never opened: still asks the sidecar, and cannot fail.
  baglantilar::baglanti_kapat(s.d, "HR");
  // The family close carries the kinds to spare: `is` keeps HR::is7 and `export` keeps
  // HR::export2.
  EXPECT_EQ(s.parametreler("kapatAile"), (std::vector<json>{{{"ad", "HR"}, {"haric", {"is", "export"}}}}));

  ASSERT_TRUE(baglantilar::baglanti_ac(*s.u, s.d, "HR", std::nullopt));
  // The name HRX begins with HR but is a different connection, so closing the HR family must not
  // touch it.
  ASSERT_TRUE(baglantilar::baglanti_ac(*s.u, s.d, "HRX", std::nullopt));
  for (const char* ad : {"HR::ws1", "HR::meta", "HR::is7", "HR::export2"})
    ASSERT_TRUE(baglantilar::oturum_ac_yayli(*s.u, s.d, "HR", ad, true)) << ad;

  baglantilar::baglanti_kapat(s.d, "HR");
  EXPECT_FALSE(baglantilar::ana("HR"));
  EXPECT_TRUE(baglantilar::ana("HRX"));
  EXPECT_EQ(s.parametreler("kapatAile").back(), (json{{"ad", "HR"}, {"haric", {"is", "export"}}}));
  auto durum = sidecar::cagri_sureli(s.d, "durum", json::object());
  ASSERT_TRUE(durum) << durum.error();
  // This is an array, so the order counts too. Of the six open sessions HR, HR::ws1 and HR::meta
  // are gone.
  EXPECT_EQ((*durum)["baglantilar"], (json{"HRX", "HR::is7", "HR::export2"}));

  // Disconnected: the worksheet is refused, a background job may still reopen its session.
  auto ws = baglantilar::oturum_ac_yayli(*s.u, s.d, "HR", "HR::ws1", true);
  ASSERT_FALSE(ws);
  EXPECT_EQ(ws.error(), "'HR' is not connected — nothing was run. Connect first.");
  EXPECT_TRUE(baglantilar::oturum_ac_yayli(*s.u, s.d, "HR", "HR::is7", true));
}

// The connection test works in a session of its own, the name followed by ::test, so it does not
// disturb a main session of the same connection. It closes that session before and after the
// connect.
TEST(BaglantiTestEt, TestOturumunuAcipKapatir) {
  const json eski = {{"sid", 5}, {"serial", 6}, {"yetim", true}};
  Sahne s(json{{"kurallar",
                json::array({{{"metod", "baglan"},
                              {"eslesme", {{"ad", "^KOTU::test$"}}},
                              {"hata", surucu_hatasi::SERVIS_YOK}},
                             {{"metod", "baglan"},
                              {"eslesme", {{"ad", "^YENI::test$"}}},
                              {"sonuc", {{"db", {{"DB", "SAHTE"}, {"KUL", "HR"}}}, {"eskiOturum", eski}}}}})}});
  s.tanimlar({tanim("HR")}, {{"HR", "anahtar-pw"}});

  // An unsaved definition with its own password; the reply comes back untouched.
  auto r = baglantilar::baglanti_test_et(s.d, tanim("YENI"), "verilen");
  ASSERT_TRUE(r) << r.error();
  EXPECT_EQ((*r)["eskiOturum"], eski);
  // There is no query between the calls: unlike a real connect, the test neither looks up nor
  // kills the old session the driver reported.
  EXPECT_EQ(s.ozet(), (Ozet{"kapat YENI::test", "baglan YENI::test", "kapat YENI::test"}));
  EXPECT_EQ(s.parametreler("baglan")[0]["sifre"], "verilen");
  EXPECT_FALSE(baglantilar::ana("YENI"));
  EXPECT_TRUE(s.olaylar("eski-oturum").empty());

  // An empty or absent password: the keychain's.
  for (std::optional<std::string> sifre : {std::optional<std::string>(""), std::optional<std::string>()}) {
    ASSERT_TRUE(baglantilar::baglanti_test_et(s.d, tanim("HR"), sifre));
    EXPECT_EQ(s.parametreler("baglan").back()["sifre"], "anahtar-pw");
  }

  // A failed connect is closed again all the same.
  auto k = baglantilar::baglanti_test_et(s.d, tanim("KOTU"), "pw");
  ASSERT_FALSE(k);
  EXPECT_EQ(k.error(), surucu_hatasi::SERVIS_YOK);
  // Kept in a variable so that both iterators below come from the same vector. Stepping back three
  // is within range, because the first test above already logged three calls.
  const Ozet hepsi = s.ozet();
  Ozet son(hepsi.end() - 3, hepsi.end());
  EXPECT_EQ(son, (Ozet{"kapat KOTU::test", "baglan KOTU::test", "kapat KOTU::test"}));

  // No keychain entry: nothing reaches the sidecar.
  const auto once = s.cagrilar().size();
  auto y = baglantilar::baglanti_test_et(s.d, tanim("SIFRESIZ"), std::nullopt);
  ASSERT_FALSE(y);
  EXPECT_THAT(y.error(), StartsWith("No password in system credential store for 'SIFRESIZ'"));
  // The password is looked up before the first close, so the log has not grown at all.
  EXPECT_EQ(s.cagrilar().size(), once);
  EXPECT_THAT(s.olcum_logu(), Not(HasSubstr("baglanti_ac")));
}

// A store that refuses every write, as a locked collection does.
class KilitliDepo : public baglantilar::BellekDeposu {
 public:
  // Reading and deleting stay those of the in-memory store. The callers see this text behind the
  // prefix "Could not write to system credential store: ".
  Sonuc<void> kaydet(const baglantilar::Giris&, std::string_view) override {
    return hata(std::string("Cannot create an item in a locked collection"));
  }
};

// The steps run in a fixed order: the database, then the keychain, then the registry. A failure at
// one step leaves the later ones undone, and the cases below stop at the first and at the second.
TEST(BaglantiSifreDegistir, VeritabaniAnahtarlikKayit) {
  // The rule looks at the old password, so the same connection can succeed with "eski" and be
  // refused with "yanlis".
  Sahne s(json{{"kurallar", json::array({{{"metod", "sifreDegistir"}, {"eslesme", {{"sifre", "^yanlis$"}}},
                                          {"hata", surucu_hatasi::SIFRE_YANLIS}}})}});
  s.tanimlar({tanim("HR"), tanim("BAGLI")}, {{"HR", "eski"}, {"BAGLI", "eski"}});

  // Not connected: the database and the keychain change, the registry stays empty.
  ASSERT_TRUE(baglantilar::baglanti_sifre_degistir(*s.u, s.d, "HR", "eski", "yeni"));
  // No `baglan` is needed: the call brings its own user, both passwords and the connect string.
  EXPECT_EQ(s.ozet(), (Ozet{"sifreDegistir"}));
  EXPECT_EQ(s.parametreler("sifreDegistir")[0],
            (json{{"kullanici", "hr"}, {"sifre", "eski"}, {"yeniSifre", "yeni"}, {"baglantiDizesi", "db1:1521/ORCL"}}));
  EXPECT_EQ(*baglantilar::sifre_al("HR"), "yeni");
  EXPECT_FALSE(baglantilar::ana("HR"));

  // Connected: the registry's password follows, its identity stays.
  baglantilar::ana_kaydet("BAGLI", {{"db", {{"DB", "SAHTE"}, {"KUL", "HR"}}}}, "eski");
  ASSERT_TRUE(baglantilar::baglanti_sifre_degistir(*s.u, s.d, "BAGLI", "eski", "yeni"));
  EXPECT_EQ(baglantilar::ana("BAGLI")->sifre, "yeni");
  EXPECT_EQ(baglantilar::ana("BAGLI")->db, "SAHTE");
  EXPECT_EQ(baglantilar::ana("BAGLI")->kul, "HR");

  // The database refuses: nothing is stored.
  auto r = baglantilar::baglanti_sifre_degistir(*s.u, s.d, "BAGLI", "yanlis", "ucuncu");
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error(), surucu_hatasi::SIFRE_YANLIS);
  EXPECT_EQ(*baglantilar::sifre_al("BAGLI"), "yeni");
  EXPECT_EQ(baglantilar::ana("BAGLI")->sifre, "yeni");

  auto t = baglantilar::baglanti_sifre_degistir(*s.u, s.d, "YOK", "a", "b");
  ASSERT_FALSE(t);
  EXPECT_EQ(t.error(), "no such connection: YOK");

  // The keychain refuses after the database changed: its error, and the registry untouched.
  baglantilar::sifre_deposu_ayarla(std::make_shared<KilitliDepo>());
  // The new store is empty as well as locked. The change still reaches the database, because the
  // old password comes from the argument and not from the store.
  auto k = baglantilar::baglanti_sifre_degistir(*s.u, s.d, "BAGLI", "yeni", "dorduncu");
  ASSERT_FALSE(k);
  EXPECT_EQ(k.error(), "Could not write to system credential store: Cannot create an item in a locked collection");
  EXPECT_EQ(baglantilar::ana("BAGLI")->sifre, "yeni");
  EXPECT_EQ(s.parametreler("sifreDegistir").back()["yeniSifre"], "dorduncu");
}

// The same commands are sent by name with JSON arguments, which checks how the router reads
// optional arguments and writes results.
TEST(BaglantiKomutlari, Yonlendiriciden) {
  Sahne s;
  s.tanimlar({tanim("HR")}, {{"HR", "pw"}});
  oturum_yardim::Yonlendirici yon;
  auto& durum = yon.durum;
  auto gonder = [&](const char* ad, const json& arg) { return yon.gonder(ad, arg); };

  // `yeniSifre` null and absent alike.
  auto a1 = gonder("baglanti_ac", {{"ad", "HR"}, {"yeniSifre", nullptr}});
  ASSERT_TRUE(a1.basarili) << a1.metin;
  EXPECT_EQ(json::parse(a1.metin)["db"]["KUL"], "HR");
  auto a2 = gonder("baglanti_ac", {{"ad", "HR"}});
  ASSERT_TRUE(a2.basarili) << a2.metin;
  auto baglanlar = s.parametreler("baglan");
  ASSERT_EQ(baglanlar.size(), 2u);
  // Equal parameters show that a null `yeniSifre` is treated as an absent one and is not passed
  // on.
  EXPECT_EQ(baglanlar[0], baglanlar[1]);
  EXPECT_FALSE(baglanlar[0].contains("yeniSifre"));

  // The definition is written out and parsed again to turn its ordered JSON into the plain JSON
  // type used for arguments.
  auto t = gonder("baglanti_test_et", {{"tanim", json::parse(baglantilar::tanim_json(tanim("HR")).dump())},
                                       {"sifre", nullptr}});
  ASSERT_TRUE(t.basarili) << t.metin;
  EXPECT_EQ(s.parametreler("baglan").back()["ad"], "HR::test");

  auto d = gonder("baglanti_sifre_degistir", {{"ad", "HR"}, {"eskiSifre", "pw"}, {"yeniSifre", "yeni"}});
  ASSERT_TRUE(d.basarili) << d.metin;
  // A command without a result answers with the JSON text null.
  EXPECT_EQ(d.metin, "null");
  EXPECT_EQ(baglantilar::ana("HR")->sifre, "yeni");

  auto c = gonder("baglanti_kapat", {{"ad", "HR"}});
  ASSERT_TRUE(c.basarili) << c.metin;
  EXPECT_EQ(c.metin, "null");
  EXPECT_FALSE(baglantilar::ana("HR"));

  // Here the new password is required, unlike in baglanti_ac, so leaving it out fails the command.
  auto eksik = gonder("baglanti_sifre_degistir", {{"ad", "HR"}, {"eskiSifre", "pw"}});
  EXPECT_FALSE(eksik.basarili);
  // The commands ran on the router's state, so the sidecar is shut down through that state.
  sidecar::kapat(*durum);
}

}  // namespace
