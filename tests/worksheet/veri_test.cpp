// Bulk row import against the fake sidecar's call log: the INSERT gate as a table, the statement and rows sent as
// received on the import session, the timing line's row count, and the time-out that cancels the import.
#include "worksheet/veri.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "yardim/bagli_yardim.h"

using json = nlohmann::json;
using oturum_yardim::Sahne;
using oturum_yardim::tanim;
using oturum_yardim::Bagli;
using oturum_yardim::Yonlendirici;
using Ozet = std::vector<std::string>;
using ::testing::HasSubstr;

namespace {

// The second row carries a null. Both rows have two values even where a statement below binds one:
// the gate judges the statement's text, not the width of the rows.
const json IKI_SATIR = json::array({{1, "a"}, {2, nullptr}});

TEST(VeriIceAktar, Kapi) {
  struct Satir {
    std::string sql;
    bool kabul;
  };
  // White space around the statement is accepted, but between INSERT, INTO and the table name only
  // a single space passes. A semicolon is refused wherever it stands, even at the end or inside a
  // quoted name.
  const std::vector<Satir> tablo = {
      {"INSERT INTO HR.EMP (ID, AD) VALUES (:1, :2)", true},
      {"  \n insert into hr.emp (id) values (:1)  ", true},
      {"Insert Into \"HR\".\"My Tab\" (\"A\") VALUES (:1)", true},
      {"INSERT INTO\nHR.EMP (ID) VALUES (:1)", false},
      {"INSERT  INTO HR.EMP (ID) VALUES (:1)", false},
      {"INSERT INTO HR.EMP (ID) VALUES (:1);", false},
      {"INSERT INTO \"A;B\" (ID) VALUES (:1)", false},
      {"INSERT INTO HR.EMP (ID) VALUES (:1); DELETE FROM HR.EMP", false},
      {"UPDATE HR.EMP SET ID = :1", false},
      {"MERGE INTO HR.EMP USING dual ON (1=1) WHEN MATCHED THEN UPDATE SET ID = :1", false},
      {"INSERT INTO ", false},
      {"", false},
  };
  Bagli b;
  for (const auto& t : tablo) {
    auto r = veri::veri_ice_aktar(*b.s.u, b.s.d, "HR", t.sql, IKI_SATIR);
    // ASSERT stops at the first row that goes the wrong way, so an error seen below belongs to a
    // row that was meant to be refused.
    ASSERT_EQ(r.has_value(), t.kabul) << t.sql << " -> " << (r ? r->dump() : r.error());
    if (!r) {
      EXPECT_EQ(r.error(), dil::metin("veri.kapi-red")) << t.sql;
    }
  }
  // Only the accepted statements reached the sidecar, as received (not trimmed).
  auto toplu = b.s.parametreler("topluEkle");
  // Three rows of the table are marked true. Index 1 is the second of them, the one with white
  // space at both ends.
  ASSERT_EQ(toplu.size(), 3u);
  EXPECT_EQ(toplu[1]["sql"], "  \n insert into hr.emp (id) values (:1)  ");
}

TEST(VeriIceAktar, OturumSatirlarVeZamanSatiri) {
  // `ek` is a member the import has no use for; it is there to show that the sidecar's answer is
  // returned whole.
  Bagli b(json{{"kurallar", json::array({{{"metod", "topluEkle"},
                                          {"sonuc", {{"eklenen", 2}, {"sureMs", 9}, {"ek", "aynen"}}}}})}});
  const std::string sql = "INSERT INTO HR.EMP (ID, AD) VALUES (:1, :2)";
  auto r = veri::veri_ice_aktar(*b.s.u, b.s.d, "HR", sql, IKI_SATIR);
  ASSERT_TRUE(r) << r.error();
  EXPECT_EQ(*r, (json{{"eklenen", 2}, {"sureMs", 9}, {"ek", "aynen"}}));
  // The import runs on a session of its own, HR::import. It is opened by the same steps as a
  // worksheet session: close the name, connect, turn output on, set the date formats.
  EXPECT_EQ(b.s.ozet(), (Ozet{"durum", "kapat HR::import", "baglan HR::import", "ciktiAc HR::import",
                              "nlsAyarla HR::import", "topluEkle HR::import"}));
  EXPECT_EQ(b.s.parametreler("topluEkle")[0], (json{{"ad", "HR::import"}, {"sql", sql}, {"satirlar", IKI_SATIR}}));
  EXPECT_THAT(b.s.olcum_logu(), HasSubstr("veri_ice_aktar"));
  EXPECT_THAT(b.s.olcum_logu(), HasSubstr("HR::import satir=2"));

  // Not an array: sent as it is, counted as 0; an empty array likewise. The session is reused.
  for (const json& satirlar : {json{{"x", 1}}, json::array()}) {
    // The rule still answers `eklenen` 2 for these, while the timing line says 0. The logged count
    // is therefore taken from the rows that were sent, not from the answer.
    auto s = veri::veri_ice_aktar(*b.s.u, b.s.d, "HR", sql, satirlar);
    ASSERT_TRUE(s) << s.error();
    EXPECT_EQ(b.s.parametreler("topluEkle").back()["satirlar"], satirlar);
  }
  auto o = b.s.ozet();
  // The first six calls belong to the opening run. Each later run adds only the `durum` check and
  // the import itself.
  EXPECT_EQ(Ozet(o.begin() + 6, o.end()), (Ozet{"durum", "topluEkle HR::import", "durum", "topluEkle HR::import"}));
  const std::string log = b.s.olcum_logu();
  std::size_t sifir = 0;
  // Counts the matching lines by searching again from one past the last hit; one is expected for
  // each of the two runs above.
  for (std::size_t i = log.find("HR::import satir=0"); i != std::string::npos; i = log.find("HR::import satir=0", i + 1))
    ++sifir;
  EXPECT_EQ(sifir, 2u);
}

TEST(VeriIceAktar, HatalarAynenDoner) {
  {
    // An error the database gave is final: it comes back word for word, leaves no timing line and
    // triggers no cancel.
    const std::string ora = "ORA-00001: unique constraint (HR.EMP_PK) violated";
    Bagli b(json{{"kurallar", json::array({{{"metod", "topluEkle"}, {"hata", ora}}})}});
    auto r = veri::veri_ice_aktar(*b.s.u, b.s.d, "HR", "INSERT INTO HR.EMP (ID) VALUES (:1)", IKI_SATIR);
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error(), ora);
    EXPECT_THAT(b.s.olcum_logu(), ::testing::Not(HasSubstr("veri_ice_aktar")));
    EXPECT_TRUE(b.s.parametreler("iptal").empty());
  }
  {
    // HR has a definition and a password here but was not registered as connected, so the import
    // ends before any row is sent.
    Sahne s;
    s.tanimlar({tanim("HR")}, {{"HR", "pw"}});
    auto r = veri::veri_ice_aktar(*s.u, s.d, "HR", "INSERT INTO HR.EMP (ID) VALUES (:1)", IKI_SATIR);
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error(), dil::tp("ws.baglanti-kapali", {"HR"}));
    EXPECT_TRUE(s.parametreler("topluEkle").empty());
  }
}

TEST(VeriIceAktar, ZamanAsimindaIptalVeBelirsizSonuc) {
  // The answer is held for 3000 ms against a limit of 300 ms, so the wait is sure to end first.
  // The rows may or may not be in by then, which is why the text differs from a plain failure.
  Bagli b(json{{"kurallar", json::array({{{"metod", "topluEkle"}, {"gecikmeMs", 3000}}})}});
  auto r = veri::veri_ice_aktar(*b.s.u, b.s.d, "HR", "INSERT INTO HR.EMP (ID) VALUES (:1)", IKI_SATIR,
                                std::chrono::milliseconds(300));
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error(), dil::tp("veri.sonuc-belirsiz", {"1"}));
  // Exactly one cancel goes out, and it names the import session, so no other session of HR is
  // touched.
  EXPECT_EQ(b.s.parametreler("iptal"), (std::vector<json>{{{"ad", "HR::import"}}}));
  EXPECT_THAT(b.s.olcum_logu(), ::testing::Not(HasSubstr("veri_ice_aktar")));
}

TEST(VeriIceAktar, SureSatirSayisiylaBuyur) {
  // The wait is 120 seconds plus 10 ms a row: 100000 rows add 1000 seconds. Ten and eleven rows
  // must differ, so the share of a single row may not be rounded away.
  EXPECT_EQ(veri::toplu_sure(0), std::chrono::seconds(120));
  EXPECT_EQ(veri::toplu_sure(100000), std::chrono::seconds(120 + 1000));
  EXPECT_LT(veri::toplu_sure(10), veri::toplu_sure(11));
  // A huge count stays a finite wait.
  EXPECT_EQ(veri::toplu_sure(SIZE_MAX), veri::toplu_sure(SIZE_MAX / 2));
  // Both huge counts above meet the same ceiling. A product that wrapped around would give two
  // unrelated waits.
  EXPECT_LE(veri::toplu_sure(SIZE_MAX), std::chrono::hours(25));
}

TEST(VeriKomutlari, Yonlendiriciden) {
  Bagli b;
  Yonlendirici y;
  // No rule is set in this scene, so the answer is the fake's own: two rows added in 0 ms.
  auto r = y.gonder("veri_ice_aktar", {{"baglanti", "HR"}, {"sql", "INSERT INTO T (A) VALUES (:1)"},
                                       {"satirlar", IKI_SATIR}});
  ASSERT_TRUE(r.basarili) << r.metin;
  EXPECT_EQ(json::parse(r.metin), (json{{"eklenen", 2}, {"sureMs", 0}}));
  auto red = y.gonder("veri_ice_aktar", {{"baglanti", "HR"}, {"sql", "DELETE FROM T"}, {"satirlar", IKI_SATIR}});
  EXPECT_FALSE(red.basarili);
  EXPECT_EQ(red.metin, dil::metin("veri.kapi-red"));
}

}  // namespace
