/*
 * Runs the object tree's commands against real SQLite index files that the tests fill themselves.
 * Most checks go through the command layer and compare parsed JSON, while a few call the functions
 * directly for typed rows, error text or the SQL. An index has to be opened before a command can
 * read it; until then the reply is an error code, and an opened but empty index gives an empty
 * list. The larger cases pin the sort order, the paging and the two limits on search results.
 */
#include "indeks/agac.h"

#include <gtest/gtest.h>

#include "yardim/indeks_yardim.h"

namespace {

using namespace indeks_test;

// A failed command marks the test as failed and yields null JSON; its error text is not parsed, so
// the caller's comparison still runs and reports.
json komut_json(Ortam& o, const std::string& ad, const json& arg) {
  auto k = o.komut(ad, arg);
  EXPECT_TRUE(k.basarili) << ad << ": " << k.metin;
  return k.basarili ? json::parse(k.metin) : json();
}

std::vector<std::string> adlar(const json& satirlar) {
  std::vector<std::string> v;
  for (const auto& s : satirlar) v.push_back(s["ad"].get<std::string>());
  return v;
}

TEST(Agac, NoIndexIsIndeksYokForEveryCommand) {
  Ortam o;
  // The connection is left out, named or null across these calls, and all of them must end in the
  // same bare code.
  const std::vector<std::pair<std::string, json>> cagrilar = {
      {"agac_ownerlar", json::object()},
      {"agac_tipler", {{"owner", "HR"}}},
      {"agac_objeler", {{"owner", "HR"}, {"tip", "TABLE"}, {"offset", 0}, {"limit", 200}}},
      {"agac_ara", {{"baglanti", "Prod"}, {"aranan", "emp"}}},
      {"agac_ara_toplam", {{"baglanti", nullptr}, {"aranan", "emp"}}},
  };
  for (const auto& [ad, arg] : cagrilar) {
    auto k = o.komut(ad, arg);
    EXPECT_FALSE(k.basarili) << ad;
    EXPECT_EQ(k.metin, "indeks-yok") << ad;
  }
}

TEST(Agac, OwnersAndTypesAsGroupedCounts) {
  Ortam o;
  auto db = indeks::ac(o.dosya("Prod"));
  ASSERT_TRUE(db);
  // The name with blanks around it reaches the index opened as Prod; otherwise the answer would be
  // `indeks-yok` and not an empty list.
  EXPECT_EQ(komut_json(o, "agac_ownerlar", {{"baglanti", " Prod "}}), json::array());

  // SCOTT is stored first but listed second, which shows the sorting by owner. EMP_API counts
  // twice because package and body are separate types: 2 tables + 1 + 1 = 4 for HR.
  objeler_yaz(**db, {{"SCOTT", "EMP", "TABLE"},
                     {"HR", "EMPLOYEES", "TABLE"},
                     {"HR", "JOBS", "TABLE"},
                     {"HR", "EMP_API", "PACKAGE"},
                     {"HR", "EMP_API", "PACKAGE BODY"}});
  EXPECT_EQ(komut_json(o, "agac_ownerlar", {{"baglanti", "Prod"}}),
            json::parse(R"([{"owner":"HR","sayi":4},{"owner":"SCOTT","sayi":1}])"));
  EXPECT_EQ(komut_json(o, "agac_tipler", {{"baglanti", "Prod"}, {"owner", "HR"}}),
            json::parse(R"([{"tip":"PACKAGE","sayi":1},{"tip":"PACKAGE BODY","sayi":1},{"tip":"TABLE","sayi":2}])"));
  // Owners are compared as stored.
  EXPECT_EQ(komut_json(o, "agac_tipler", {{"baglanti", "Prod"}, {"owner", "hr"}}), json::array());
}

TEST(Agac, PagesAndFavouritesFirst) {
  Ortam o;
  auto db = indeks::ac(o.dosya(""));
  std::vector<Obje> v;
  // Stored out of order, so sorting by name cannot be confused with the order of the ids.
  for (const char* ad : {"E", "B", "D", "A", "C"}) v.push_back({"HR", ad, "TABLE"});
  // AA and AB sort between A and B, so a missing filter on type or owner would put them on the
  // first page.
  v.push_back({"HR", "AA", "VIEW"});
  v.push_back({"X", "AB", "TABLE"});
  auto idler = objeler_yaz(**db, v);
  (*db)->exec("UPDATE objects SET status = 'INVALID' WHERE name = 'C'");

  json arg = {{"owner", "HR"}, {"tip", "TABLE"}, {"offset", 0}, {"limit", 2}};
  auto sayfa = komut_json(o, "agac_objeler", arg);
  // The ids come back in insertion order: A was fourth (index 3) and B second (index 1). Doubled
  // braces are literal braces to fmt.
  EXPECT_EQ(sayfa, json::parse(fmt::format(R"([{{"id":{},"ad":"A","durum":"VALID"}},{{"id":{},"ad":"B","durum":"VALID"}}])",
                                          idler[3], idler[1])));

  struct Durum {
    json favoriler;
    std::int64_t offset, limit;
    std::vector<std::string> beklenen;
  };
  // With favourites E and C the full order is C, E, A, B, D, so pages of two give C E, then A B,
  // then D. An offset past the end gives an empty page, and SQLite reads the limit -1 as no limit.
  const std::vector<Durum> tablo = {
      {nullptr, 2, 2, {"C", "D"}},
      {json::array(), 4, 2, {"E"}},
      {json::array(), 5, 2, {}},
      {json::array(), 0, -1, {"A", "B", "C", "D", "E"}},
      // Favourites lead, in name order, and the order holds across pages.
      {{"E", "C"}, 0, 2, {"C", "E"}},
      {{"E", "C"}, 2, 2, {"A", "B"}},
      {{"E", "C"}, 4, 2, {"D"}},
      // Names that are not objects of this owner and type change nothing.
      {{"AA", "AB", "ZZ"}, 0, 10, {"A", "B", "C", "D", "E"}},
      {{"D", "NONE"}, 0, 3, {"D", "A", "B"}},
  };
  for (const auto& t : tablo) {
    json a = arg;
    a["offset"] = t.offset;
    a["limit"] = t.limit;
    // Null, an empty list and the missing key of the first call all mean no favourites.
    if (!t.favoriler.is_null()) a["favoriler"] = t.favoriler;
    else a["favoriler"] = nullptr;
    EXPECT_EQ(adlar(komut_json(o, "agac_objeler", a)), t.beklenen) << a.dump();
  }
}

TEST(Agac, StatementTexts) {
  // The id breaks ties between equal names; without it, rows could move between pages.
  EXPECT_EQ(agac::agac_objeler_sorgu(0),
            "SELECT id, name, status FROM objects WHERE owner = ?1 AND type = ?2\n"
            "                 ORDER BY name, id LIMIT ?3 OFFSET ?4");
  // One placeholder per favourite, so the names are bound as values and not pasted into the SQL.
  // Binding follows text order: owner, type, the three names, limit, offset.
  EXPECT_EQ(agac::agac_objeler_sorgu(3),
            "SELECT id, name, status FROM objects WHERE owner = ? AND type = ?\n"
            "             ORDER BY CASE WHEN name IN (?,?,?) THEN 0 ELSE 1 END, name, id LIMIT ? OFFSET ?");
}

TEST(Agac, NameSearchCapsPerTypeAndCounts) {
  Ortam o;
  auto db = indeks::ac(o.dosya(""));
  std::vector<Obje> v = {{"HR", "EMP", "TABLE"},  {"HR", "EMPLOYEES", "TABLE"}, {"HR", "X_EMP_Y", "TABLE"},
                         {"HR", "DEPT", "TABLE"}, {"HR", "ÄEMP", "SYNONYM"}};
  for (int i = 0; i < 150; ++i) v.push_back({"A", fmt::format("T{:03}_EMP", i), "TABLE"});
  for (int i = 0; i < 20; ++i) v.push_back({"A", fmt::format("V{:02}_EMP", i), "VIEW"});
  objeler_yaz(**db, v);

  auto r = komut_json(o, "agac_ara", {{"aranan", "emp"}});
  // 153 tables match (150 generated plus EMP, EMPLOYEES and X_EMP_Y) and are cut to 100; the 20
  // views and the synonym fit whole.
  ASSERT_EQ(r.size(), 100u + 20u + 1u);
  EXPECT_EQ(r[0]["tip"], "SYNONYM");
  // Within a type, shorter names come first, then by name. After EMP and X_EMP_Y, row 3 + n holds
  // table number n, so row 100 is T097_EMP.
  EXPECT_EQ(r[1], json({{"id", 1}, {"owner", "HR"}, {"tip", "TABLE"}, {"ad", "EMP"}, {"durum", "VALID"}}));
  EXPECT_EQ(r[2]["ad"], "X_EMP_Y");  // 7 characters before the 8-character generated names
  EXPECT_EQ(r[3]["ad"], "T000_EMP");
  EXPECT_EQ(r[100]["ad"], "T097_EMP");  // the longest name, EMPLOYEES, and the last tables are cut
  EXPECT_EQ(r[101]["tip"], "VIEW");
  // The total ignores the cap: 153 + 20 + 1 = 174, with DEPT the one name that does not match.
  EXPECT_EQ(komut_json(o, "agac_ara_toplam", {{"aranan", "emp"}}), 174);

  // Full Unicode upper-casing; SQLite's LIKE folds ASCII only.
  EXPECT_EQ(komut_json(o, "agac_ara", {{"aranan", "äe"}}).size(), 1u);
  EXPECT_EQ(komut_json(o, "agac_ara_toplam", {{"aranan", "äe"}}), 1);

  for (const char* t : {"%", "_", ""}) {
    // The LIKE wildcards keep their meaning: read literally, % would match no name here and _
    // would miss DEPT. DEPT now counts too, hence 175.
    EXPECT_EQ(komut_json(o, "agac_ara", {{"aranan", t}}).size(), 100u + 20u + 1u) << t;
    EXPECT_EQ(komut_json(o, "agac_ara_toplam", {{"aranan", t}}), 175) << t;
  }
  // The five searches above log a line apiece: emp, äe and the three in the loop. The total calls
  // add none under this name.
  EXPECT_EQ(o.log_satirlari("agac_ara").size(), 5u);
}

TEST(Agac, TheHardCapOf500) {
  Ortam o;
  auto db = indeks::ac(o.dosya(""));
  std::vector<Obje> v;
  for (const char* tip : {"A", "B", "C", "D", "E", "F"})
    for (int i = 0; i < 120; ++i) v.push_back({"HR", fmt::format("N{}", i), tip});
  objeler_yaz(**db, v);
  auto r = agac::agac_ara(*o.u, o.u->durum<Indeks>(), std::nullopt, "n");
  ASSERT_TRUE(r) << r.error();
  // Six types of 120 are cut to 100 each, which leaves 600; the overall limit then keeps 500. That
  // is exactly A to E, so F does not appear.
  ASSERT_EQ(r->size(), 500u);
  EXPECT_EQ(r->back().tip, "E");
}

TEST(Agac, ADamagedIndexGivesSqliteText) {
  Ortam o;
  auto db = indeks::ac(o.dosya("Bozuk"));
  (*db)->exec("DROP TABLE objects");
  // The file still opens, so this is not the missing-index case: SQLite's own message reaches the
  // caller without a prefix.
  auto r = agac::agac_ownerlar(*o.u, o.u->durum<Indeks>(), "Bozuk");
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error(), "no such table: objects");
}

}  // namespace
