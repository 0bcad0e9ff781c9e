/*
 * Checks the synthetic index generator, first its random source and package text alone, then whole
 * databases it fills, then the commands that build an index through it. Reproducibility is tested
 * by dumping the object and source rows to text and comparing the dumps of separate runs. The
 * command tests go through the application and look at its connection registry, the palette's own
 * copy of the rows and the log, since a rebuild has to renew these together with the file.
 */
#include "indeks/sentetik.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>

#include "yardim/indeks_yardim.h"

namespace {

using namespace indeks_test;

// getline drops the separator, so a text with a final newline gives the same lines as one without
// it; the shape test therefore checks the last character separately.
std::vector<std::string> satirlar(const std::string& s) {
  std::vector<std::string> v;
  std::stringstream ss(s);
  for (std::string l; std::getline(ss, l, '\n');) v.push_back(l);
  return v;
}

// The order by id makes two dumps comparable as plain strings. The dump includes last_ddl_time, so
// a timestamp taken from the clock would make equal seeds differ.
std::string dokum(SQLite::Database& db) {
  return ozet(db, "SELECT id, owner, name, type, status, last_ddl_time, obj_id FROM objects ORDER BY id") +
         ozet(db, "SELECT obj_id, icerik FROM kaynaklar ORDER BY obj_id");
}

TEST(Sentetik, ZeroSeedIsTheFixedWord) {
  sentetik::Uretec a(0), b(0x9E3779B97F4A7C15ull), c(2026);
  bool farkli = false;
  for (int i = 0; i < 1000; ++i) {
    auto x = a.cek();
    EXPECT_EQ(x, b.cek());
    farkli |= x != c.cek();
  }
  EXPECT_TRUE(farkli);
}

TEST(Sentetik, PackageBodyShape) {
  struct Durum {
    std::uint64_t hedef;
    std::size_t satir;
  };
  // A body has 3 fixed lines and 13 per procedure. Targets 60 to 69 give 3 + 5 * 13 = 68 lines, 70
  // needs a sixth procedure and gives 81, and 50000 gives 3 + 3846 * 13 = 50001. The result may be
  // one line below the target, as 69 shows.
  for (const auto& t : std::vector<Durum>{{60, 68}, {63, 68}, {69, 68}, {70, 81}, {539, 549}, {50000, 50001}}) {
    sentetik::Uretec r(7);
    auto g = sentetik::paket_govdesi(r, "ORDER_LINE_API", t.hedef);
    auto s = satirlar(g);
    ASSERT_EQ(s.size(), t.satir) << t.hedef;
    EXPECT_GE(s.size() + 1, t.hedef);
    EXPECT_LE(s.size(), t.hedef + 11);
    EXPECT_EQ(s.front(), "CREATE OR REPLACE PACKAGE BODY ORDER_LINE_API IS");
    EXPECT_EQ(s[1], "-- ORDER_LINE_API: sentetik gövde (Tallowbracken test evreni)");
    EXPECT_EQ(s.back(), "END ORDER_LINE_API;");
    EXPECT_NE(g.back(), '\n');
    const std::size_t yordam = (s.size() - 3) / 13;
    EXPECT_EQ(s[s.size() - 2], fmt::format("   END Islem_{}__;", yordam));
    if (t.hedef == 50000) {
      EXPECT_EQ(yordam, 3846u);
    }
    // Table names lower case, in the noun_noun_tab shape.
    const std::string onek = "      SELECT count(*) INTO sayi_ FROM ";
    EXPECT_EQ(s[2], "");
    // The line must start with the prefix before substr may cut it off, so a mismatch ends the
    // test here.
    ASSERT_EQ(s[7].rfind(onek, 0), 0u) << s[7];
    std::string tablo = s[7].substr(onek.size());
    EXPECT_TRUE(tablo.ends_with("_tab")) << tablo;
    EXPECT_EQ(tablo.find_first_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ"), std::string::npos) << tablo;
  }
}

TEST(Sentetik, SameArgumentsSameIndex) {
  test_yardim::GeciciDizin k;
  // The lambda returns a value, so it can't use ASSERT, which needs a void function.
  auto ac = [&](const char* ad) {
    auto db = indeks::ac(k / ad);
    EXPECT_TRUE(db) << db.error();
    return *db;
  };
  auto a = ac("a.db"), b = ac("b.db"), c = ac("c.db"), s0 = ac("s0.db"), sx = ac("sx.db");
  auto ra = sentetik::uret(*a, 2026, 3000, 40);
  auto rb = sentetik::uret(*b, 2026, 3000, 40);
  ASSERT_TRUE(ra && rb);
  EXPECT_EQ(ra->kaynakli_paket, 40u);
  EXPECT_EQ(ra->dev_paket, 5u);
  EXPECT_EQ(dokum(*a), dokum(*b));
  ASSERT_TRUE(sentetik::uret(*c, 2027, 3000, 40));
  EXPECT_NE(dokum(*a), dokum(*c));
  ASSERT_TRUE(sentetik::uret(*s0, 0, 500, 3));
  ASSERT_TRUE(sentetik::uret(*sx, 0x9E3779B97F4A7C15ull, 500, 3));
  EXPECT_EQ(dokum(*s0), dokum(*sx));

  EXPECT_EQ(say(*a, "SELECT count(*) FROM objects"), 3000);
  EXPECT_EQ(say(*a, "SELECT count(*) FROM kaynaklar"), 40);
  EXPECT_EQ(say(*a, "SELECT count(*) FROM kaynaklar k JOIN objects o ON o.id = k.obj_id WHERE o.type <> 'PACKAGE'"), 0);
  EXPECT_EQ(say(*a, "SELECT count(*) FROM objects WHERE obj_id IS NOT NULL OR name <> upper(name)"), 0);
  // The first five listed packages carry the large bodies.
  EXPECT_EQ(say(*a, "SELECT count(*) FROM (SELECT obj_id FROM kaynaklar ORDER BY obj_id LIMIT 5) x JOIN kaynaklar k "
                    "USING (obj_id) WHERE length(k.icerik) - length(replace(k.icerik, char(10), '')) = 50000"),
            5);
  // Suffix by type, owners of the table, the time's shape.
  const std::vector<std::pair<std::string, std::string>> ekler = {
      {"PACKAGE", "_API"}, {"TABLE", "_TAB"}, {"VIEW", "_UIV"}, {"INDEX", "_IX"}, {"SEQUENCE", "_SEQ"}, {"TRIGGER", "_TRG"}};
  // The backslash escapes the suffix's underscore, which LIKE would otherwise take as a wildcard
  // for one character, so that a name ending in XAPI would pass as _API.
  for (const auto& [tip, ek] : ekler)
    EXPECT_EQ(say(*a, "SELECT count(*) FROM objects WHERE type = '" + tip + "' AND name NOT LIKE '%\\" + ek +
                          "' ESCAPE '\\'"),
              0)
        << tip;
  EXPECT_EQ(say(*a, "SELECT count(DISTINCT type) FROM objects"), 8);
  EXPECT_GT(say(*a, "SELECT count(*) FROM objects WHERE owner = 'ZEDEZU'"), 1300);
  EXPECT_GT(say(*a, "SELECT count(*) FROM objects WHERE owner = 'IFSINFO'"), 150);
  EXPECT_LE(say(*a, "SELECT count(DISTINCT owner) FROM objects"), 30);
  // The pattern checks shape and range together: years 2020 to 2026, zero seconds, and a day field
  // that stops at 29.
  EXPECT_EQ(say(*a, "SELECT count(*) FROM objects WHERE last_ddl_time NOT GLOB "
                    "'202[0-6]-[01][0-9]-[0-2][0-9] [0-2][0-9]:[0-5][0-9]:00'"),
            0);
  EXPECT_GT(say(*a, "SELECT count(*) FROM objects WHERE status = 'INVALID'"), 0);
  fts_tutarli(*a, "ad_fts");
  fts_tutarli(*a, "kaynak_fts");
  EXPECT_GT(say(*a, "SELECT count(*) FROM kaynak_fts WHERE kaynak_fts MATCH '\"General_SYS\"'"), 0);
}

TEST(Sentetik, PackageCounts) {
  struct Durum {
    std::uint64_t obje, kaynakli, liste, dev;
  };
  test_yardim::GeciciDizin k;
  int i = 0;
  // The rows cover an empty index, no sources requested, and more sources requested than there are
  // packages; the expected counts come from the PACKAGE rows found.
  for (const auto& t : std::vector<Durum>{{0, 10, 0, 0}, {40, 0, 0, 0}, {12, 1000, 0, 0}, {60, 1000, 0, 0}}) {
    auto db = indeks::ac(k / fmt::format("{}.db", i++));
    auto r = sentetik::uret(**db, 99, t.obje, t.kaynakli);
    ASSERT_TRUE(r) << r.error();
    auto paket = static_cast<std::uint64_t>(say(**db, "SELECT count(*) FROM objects WHERE type = 'PACKAGE'"));
    EXPECT_EQ(static_cast<std::uint64_t>(say(**db, "SELECT count(*) FROM objects")), t.obje);
    const std::uint64_t liste = std::min(paket, t.kaynakli);
    EXPECT_EQ(r->kaynakli_paket, liste);
    EXPECT_EQ(r->dev_paket, std::min<std::uint64_t>(liste, 5));
  }
}

TEST(IndeksOlustur, RebuildsTheDefaultIndexAndDropsTheOldConnection) {
  Ortam o;
  {
    // The block lets go of this connection before the commands open the same file.
    auto db = indeks::ac(o.dosya(""));
    objeler_yaz(**db, {{"ESKI", "X", "TABLE"}});
  }
  auto k = o.komut("agac_ownerlar", json::object());
  ASSERT_TRUE(k.basarili) << k.metin;
  auto eski = o.kayitli("");
  ASSERT_TRUE(eski);
  // This search makes the palette load its copy of the old index, which the rebuild must then
  // discard; it is the first of the two palette loads counted below.
  k = o.komut("palet_ara", {{"aranan", "x"}});
  ASSERT_EQ(json::parse(k.metin).size(), 1u);

  k = o.komut("indeks_olustur", {{"seed", 2026}, {"obje", 800}, {"kaynakliPaket", 7}});
  ASSERT_TRUE(k.basarili) << k.metin;
  // The command answers a JSON string whose content is itself JSON, hence the two parses.
  json j = json::parse(json::parse(k.metin).get<std::string>());
  EXPECT_EQ(j["obje"], 800);
  EXPECT_EQ(j["kaynakliPaket"], 7);
  EXPECT_EQ(j["devPaket"], 5);
  // Five large bodies of 50001 lines make 250005, and the two remaining packages must push the sum
  // above that.
  EXPECT_GT(j["kaynakSatiri"].get<std::int64_t>(), 5 * 50001);
  EXPECT_GT(j["boyutMb"].get<double>(), 1.0);
  EXPECT_TRUE(j["sureMs"].is_number_integer());
  ASSERT_EQ(o.log_satirlari("sentetik_uret").size(), 1u);
  EXPECT_NE(o.log_satirlari("sentetik_uret")[0].find("| obje=800 kaynak=7 boyut="), std::string::npos);

  // The old connection is gone from the registry; readers open the new file and see the new rows.
  EXPECT_EQ(o.kayitli(""), nullptr);
  k = o.komut("agac_ownerlar", json::object());
  ASSERT_TRUE(k.basarili) << k.metin;
  std::int64_t n = 0;
  for (const auto& r : json::parse(k.metin)) {
    EXPECT_NE(r["owner"], "ESKI");
    n += r["sayi"].get<std::int64_t>();
  }
  EXPECT_EQ(n, 800);
  auto yeni = o.kayitli("");
  ASSERT_TRUE(yeni);
  EXPECT_NE(yeni, eski);
  // The palette loads the new index instead of answering from its copy of the old one.
  k = o.komut("palet_ara", {{"aranan", "x"}});
  ASSERT_TRUE(k.basarili) << k.metin;
  for (const auto& r : json::parse(k.metin)) EXPECT_NE(r["owner"], "ESKI");
  EXPECT_EQ(o.log_satirlari("palet_onbellek").size(), 2u);

  // Same arguments from empty: the same rows.
  std::string ilk = dokum(*yeni);
  k = o.komut("indeks_olustur", {{"seed", 2026}, {"obje", 800}, {"kaynakliPaket", 7}});
  ASSERT_TRUE(k.basarili) << k.metin;
  auto db = indeks::ac(o.dosya(""));
  EXPECT_EQ(dokum(**db), ilk);
}

TEST(IndeksHazirla, TheDefaultGeneratorIsPluggedIn) {
  Ortam o;
  EXPECT_TRUE(static_cast<bool>(indeks::varsayilan_uretici(*o.u)));
  // A named connection never gets a generated index.
  auto k = o.komut("indeks_hazirla", {{"baglanti", "Prod"}});
  ASSERT_TRUE(k.basarili) << k.metin;
  // The reply is again a JSON string, and the missing file shows that not even an empty index was
  // created.
  EXPECT_EQ(json::parse(k.metin), R"({"obje":0})");
  EXPECT_FALSE(fs::exists(o.dosya("Prod")));
}

}  // namespace
