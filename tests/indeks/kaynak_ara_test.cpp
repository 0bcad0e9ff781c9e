/*
 * Checks the search in stored sources along its two paths: the local index, and a query on a live
 * database. What the user types is turned into an fts5 query for the first path and into a LIKE
 * pattern for the second, and both give the same kind of hit. The index tests write real rows and
 * look at ids, snippets and log lines. The database tests run against scripted answers and compare
 * the recorded calls, since their order is part of the behaviour. On both paths a newer search
 * makes an older one give up, which the tests with two threads arrange step by step.
 */
#include "indeks/kaynak_ara.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "oracle/baglantilar.h"
#include "yardim/indeks_yardim.h"
#include "yardim/oturum_yardim.h"

namespace {

using indeks_test::json;
using kaynak_ara::KaynakSonuc;

TEST(KaynakAra, FullTextQueryAndLikePattern) {
  // Blanks part the words; inside a word everything but letters, digits and underscores is
  // dropped, and the rest is quoted with a star for a prefix search. "a+b" is thus one word,
  // "ab"*. "||" loses all its characters but stays as the empty word ""*, while an empty input
  // gives an empty query, and the two behave differently in the search below.
  const std::vector<std::pair<std::string, std::string>> fts = {
      {"order_li", R"("order_li"*)"},     {"a+b", R"("ab"*)"},
      {"||", R"(""*)"},                   {"", ""},
      {"  order \t line ", R"("order"* "line"*)"}, {"çözüm-1", R"("çözüm1"*)"},
  };
  for (const auto& [g, b] : fts) EXPECT_EQ(kaynak_ara::fts_sorgusu(g), b) << g;

  // The text is put in upper case and a run of blanks becomes %, so the words must appear in the
  // order typed. A typed %, _ or backslash gets a backslash before it and stands for itself. Upper
  // case may lengthen the text: ß becomes SS.
  const std::vector<std::pair<std::string, std::string>> desen = {
      {"order line", "%ORDER%LINE%"}, {"50%", "%50\\%%"},     {"", "%%"},         {"   ", "%%"},
      {"100%_x", "%100\\%\\_X%"},     {"a\\b", "%A\\\\B%"},  {"straße", "%STRASSE%"},
  };
  for (const auto& [g, b] : desen) EXPECT_EQ(kaynak_ara::kaynak_desen(g), b) << g;
}

TEST(KaynakAra, IndexSearchWithSnippets) {
  indeks_test::Ortam o;
  auto& d = o.u->durum<Indeks>();
  auto r = kaynak_ara::kaynak_ara(*o.u, d, std::nullopt, "order");
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error(), "indeks-yok");

  auto db = indeks::ac(o.dosya("Prod"));
  auto id = indeks_test::objeler_yaz(**db, {{"HR", "ORDER_API", "PACKAGE BODY"}, {"HR", "LINE_API", "PACKAGE BODY"},
                                            {"HR", "AB_API", "PACKAGE BODY"}});
  indeks_test::kaynak_yaz(**db, id[0], "BEGIN\n  SELECT * FROM order_lines WHERE x = 1;\nEND;");
  indeks_test::kaynak_yaz(**db, id[1], "BEGIN order_no := line_no; END;");
  indeks_test::kaynak_yaz(**db, id[2], "x := ab + 1;");

  struct Durum {
    const char* aranan;
    std::vector<std::int64_t> idler;
  };
  // "order_li" is read as order followed by a word starting with li, which fits order_lines but
  // not order_no. Separate words may stand in any order, so "where order" finds the first source.
  // "order line_no" leaves that one out, because its word is lines and not line. "||" finds
  // nothing and is still a success.
  const std::vector<Durum> tablo = {
      {"order_li", {id[0]}}, {"a+b", {id[2]}}, {"||", {}}, {"where order", {id[0]}}, {"order line_no", {id[1]}}, {"ORDER", {id[0], id[1]}},
  };
  for (const auto& t : tablo) {
    auto k = o.komut("kaynak_ara", {{"baglanti", "Prod"}, {"aranan", t.aranan}});
    ASSERT_TRUE(k.basarili) << t.aranan << ": " << k.metin;
    std::vector<std::int64_t> bulunan;
    for (const auto& s : json::parse(k.metin)) bulunan.push_back(s["id"]);
    // The order of the hits is not under test, and the expected ids are listed in ascending order.
    std::ranges::sort(bulunan);
    EXPECT_EQ(bulunan, t.idler) << t.aranan;
  }

  auto k = o.komut("kaynak_ara", {{"baglanti", "Prod"}, {"aranan", "order_li"}});
  // The two words of order_lines are marked as one hit. The text has nine words by the tokenizer's
  // count, under the limit of ten, so it comes back whole and without an ellipsis.
  EXPECT_EQ(json::parse(k.metin),
            json::parse(fmt::format(R"([{{"id":{},"owner":"HR","ad":"ORDER_API",
                                          "parca":"BEGIN\n  SELECT * FROM «order_lines» WHERE x = 1;\nEND;"}}])",
                                    id[0])));

  // A longer text is cut to ten tokens around the hit.
  auto id4 = indeks_test::objeler_yaz(**db, {{"HR", "UZUN_API", "PACKAGE BODY"}})[0];
  indeks_test::kaynak_yaz(**db, id4, "a b c d e f g h i j k l m n order_lines o p q r s t u v w x y z");
  auto uzun = kaynak_ara::kaynak_ara(*o.u, d, "Prod", "order_lines");
  ASSERT_TRUE(uzun) << uzun.error();
  ASSERT_EQ(uzun->size(), 2u);
  // Both sources match and their order is not fixed, so the long one is picked by its id.
  const auto& p = (*uzun)[0].id == id4 ? (*uzun)[0] : (*uzun)[1];
  // order_lines counts as two tokens: four before it, two for the hit and four after make ten.
  EXPECT_EQ(p.parca, "…k l m n «order_lines» o p q r…");

  // With no word left the fts5 query is empty, which fts5 refuses; "||" above kept an empty word
  // and passed.
  for (const char* bos : {"", "   "}) {
    auto e = o.komut("kaynak_ara", {{"baglanti", "Prod"}, {"aranan", bos}});
    EXPECT_FALSE(e.basarili);
    EXPECT_EQ(e.metin, "fts5: syntax error near \"\"");
  }
  // Six searches from the table, the one for order_li and the direct call for the long text make
  // eight. The refused searches add no line.
  EXPECT_EQ(o.log_satirlari("kaynak_ara").size(), 8u);
}

// The search waiting for the lock (where a running one would be) answers the cancel text once a newer one comes;
// the newer one answers its rows.
TEST(KaynakAra, ANewerSearchStopsTheOlderOne) {
  indeks_test::Ortam o;
  auto& d = o.u->durum<Indeks>();
  auto db = indeks::ac(o.dosya("Prod"));
  auto id = indeks_test::objeler_yaz(**db, {{"HR", "ORDER_API", "PACKAGE BODY"}, {"HR", "LINE_API", "PACKAGE BODY"}});
  indeks_test::kaynak_yaz(**db, id[0], "BEGIN order_no := 1; END;");
  indeks_test::kaynak_yaz(**db, id[1], "BEGIN line_no := 1; END;");
  // The index is opened and registered here, before the test takes the lock.
  ASSERT_TRUE(kaynak_ara::kaynak_ara(*o.u, d, "Prod", "order"));

  // While the test holds this lock, neither search can reach its query.
  std::unique_lock kilit(d.kilit);
  const auto once = d.kaynak_ara_nesli.load();
  auto ilk = std::async(std::launch::async, [&] { return kaynak_ara::kaynak_ara(*o.u, d, "Prod", "order"); });
  // The counter goes up before the search asks for the lock, which is why it can be seen moving
  // here. Waiting for the first step fixes which of the two searches is the older.
  ASSERT_TRUE(indeks_test::bekle_ki([&] { return d.kaynak_ara_nesli.load() == once + 1; }));
  auto ikinci = std::async(std::launch::async, [&] { return kaynak_ara::kaynak_ara(*o.u, d, "Prod", "line"); });
  // The lock may be let go only once both have been counted. Otherwise the first could run while
  // it is still the newest, and would answer rows.
  ASSERT_TRUE(indeks_test::bekle_ki([&] { return d.kaynak_ara_nesli.load() == once + 2; }));
  kilit.unlock();
  // It does not matter which thread gets the lock first: the older one finds the counter one ahead
  // of its own number and stops.
  auto eski = ilk.get();
  ASSERT_FALSE(eski);
  EXPECT_EQ(eski.error(), kaynak_ara::IPTAL);
  auto yeni = ikinci.get();
  ASSERT_TRUE(yeni) << yeni.error();
  // The tokenizer splits at the underscore, so only the word line is marked in line_no.
  EXPECT_EQ(*yeni, (std::vector<KaynakSonuc>{{id[1], "HR", "LINE_API", "BEGIN «line»_no := 1; END;"}}));
}

TEST(KaynakAra, DatabaseRowsBecomeHits) {
  // Trimming comes before the cut: the first 140 characters are then all x. Cut first, the three
  // leading blanks would leave only 137 of them.
  std::string uzun = "   " + std::string(150, 'x') + std::string(150, 'y') + "  ";
  json yanit = {{"satirlar",
                 {{{"OWNER", "HR"}, {"NAME", "P"}, {"TYPE", "PACKAGE BODY"}, {"LINE", 12}, {"TEXT", uzun}},
                  {{"OWNER", 5}, {"LINE", "7"}, {"TEXT", "  ışık  "}},
                  {{"LINE", -3}, {"TEXT", nullptr}},
                  {{"LINE", 1.5}},
                  json(7)}}};
  // Hits from the database have no row in the local index, so they are numbered -1, -2 and on by
  // position. A wrong type empties its field and not the whole row: the owner 5 is dropped, the
  // line "7" is taken as text, and 1.5 is no line number. Even the bare 7 gives an empty hit and
  // uses up its number.
  EXPECT_EQ(kaynak_ara::db_satirlari(yanit),
            (std::vector<KaynakSonuc>{{-1, "HR", "P", "PACKAGE BODY · 12: " + std::string(140, 'x')},
                                      {-2, "", "", " · 7: ışık"},
                                      {-3, "", "", " · -3: "},
                                      {-4, "", "", " · : "},
                                      {-5, "", "", " · : "}}));
  // An answer without a list of rows reads as no hits.
  EXPECT_TRUE(kaynak_ara::db_satirlari(json{{"satirlar", "yok"}}).empty());
  EXPECT_TRUE(kaynak_ara::db_satirlari(json::array()).empty());
  // Any edit to the query changes this length or the full text compared further down, so both have
  // to be kept up with it.
  EXPECT_EQ(kaynak_ara::DB_SORGUSU.size(), 533u);
}

const json HR_KIMLIK = {{"db", {{"DB", "SAHTE"}, {"KUL", "HR"}}}};

// A scripted session in which HR is defined and its main connection is on record. The search takes
// the details for its own session, HR::ara, from that record; with the record removed it stops
// before connecting.
struct DbSahne : oturum_yardim::Sahne {
  explicit DbSahne(const json& senaryo) : Sahne(senaryo) {
    tanimlar({oturum_yardim::tanim("HR")}, {{"HR", "pw"}});
    baglantilar::ana_kaydet("HR", HR_KIMLIK, "pw");
  }
};

TEST(KaynakAraDb, CancelCloseConnectQuery) {
  // The rule answers only for the session HR::ara, so a query sent over the main connection would
  // not get this row.
  DbSahne s(json{{"kurallar",
                  json::array({{{"metod", "sorgula"},
                                {"eslesme", {{"ad", "^HR::ara$"}}},
                                {"sonuc", {{"satirlar", json::array({{{"OWNER", "HR"},
                                                                      {"NAME", "ORDER_API"},
                                                                      {"TYPE", "PACKAGE"},
                                                                      {"LINE", 3},
                                                                      {"TEXT", "  order_line_ := 1;"}}})}}}}})}});
  auto r = kaynak_ara::kaynak_ara_db(*s.u, s.d, "HR", "order line");
  ASSERT_TRUE(r) << r.error();
  EXPECT_EQ(*r, (std::vector<KaynakSonuc>{{-1, "HR", "ORDER_API", "PACKAGE · 3: order_line_ := 1;"}}));
  // The order matters: a query still running on the search session is cancelled before that
  // session is closed, and each search then starts on a new one.
  EXPECT_EQ(s.ozet(), (std::vector<std::string>{"iptal HR::ara", "kapat HR::ara", "baglan HR::ara", "sorgula HR::ara"}));
  auto p = s.parametreler("sorgula").at(0);
  // The typed text travels as the bound value desen and is not part of the SQL. The limit of 50
  // rows stands both here and in the query's FETCH FIRST.
  EXPECT_EQ(p, (json{{"ad", "HR::ara"},
                     {"sql", std::string(kaynak_ara::DB_SORGUSU)},
                     {"degiskenler", {{"desen", "%ORDER%LINE%"}}},
                     {"maxSatir", 50},
                     {"zamanAsimiMs", 30000}}));
  EXPECT_EQ(p["sql"],
            "SELECT owner, name, type, line, text FROM ( SELECT /*+ PARALLEL(8) */ s.owner, s.name, s.type, s.line, "
            "s.text, ROW_NUMBER() OVER (PARTITION BY s.owner, s.name ORDER BY s.type, s.line) rn FROM all_source s "
            "WHERE UPPER(s.text) LIKE :desen ESCAPE '\\' AND (s.owner = USER OR (s.owner NOT IN "
            "('SYS','SYSTEM','XDB','MDSYS','CTXSYS','ORDSYS','ORDDATA','WMSYS','OLAPSYS', "
            "'DVSYS','LBACSYS','GSMADMIN_INTERNAL','AUDSYS','DBSNMP','OJVMSYS','APEX_PUBLIC_USER') AND s.owner NOT "
            "LIKE 'APEX\\_%' ESCAPE '\\')) ) WHERE rn = 1 FETCH FIRST 50 ROWS ONLY");
  EXPECT_THAT(s.olcum_logu(), ::testing::HasSubstr(" | kaynak_ara_db | "));

  // Short texts never reach the database.
  const auto once = s.cagrilar().size();
  // The length is taken after trimming and in characters: "çö" has four bytes but counts as two
  // and is too short, while " çöz " below counts as three and is sent. A short text is a success
  // without hits, not an error.
  for (const char* kisa : {"ab", "  ab  ", "çö", ""}) {
    auto k = kaynak_ara::kaynak_ara_db(*s.u, s.d, "HR", kisa);
    ASSERT_TRUE(k) << kisa;
    EXPECT_TRUE(k->empty());
  }
  // Not even the cancel is sent, so a short text leaves a running search alone.
  EXPECT_EQ(s.cagrilar().size(), once);
  auto k = kaynak_ara::kaynak_ara_db(*s.u, s.d, "HR", " çöz ");
  ASSERT_TRUE(k) << k.error();
  EXPECT_EQ(s.parametreler("sorgula").back()["degiskenler"]["desen"], "%ÇÖZ%");
}

TEST(KaynakAraDb, TimeOutsAndOtherErrors) {
  struct Durum {
    const char* hata;
    const char* beklenen;
  };
  // A call timeout and a cancelled query give the same code, which ends in the limit in seconds:
  // 30000 ms is 30. Other errors keep their text.
  const std::vector<Durum> tablo = {
      {"NJS-123: call timeout of 30000 ms exceeded", "kaynak-ara-zaman-asimi:30"},
      {"ORA-01013: user requested cancel of current operation", "kaynak-ara-zaman-asimi:30"},
      {"ORA-00942: table or view does not exist", "ORA-00942: table or view does not exist"},
  };
  for (const auto& t : tablo) {
    // The cancel fails in each round as well. The result is still the query's error, so a failed
    // cancel does not stop a new search.
    DbSahne s(json{{"kurallar", json::array({{{"metod", "sorgula"}, {"hata", t.hata}},
                                             {{"metod", "iptal"}, {"hata", "iptal edilemedi"}}})}});
    auto r = kaynak_ara::kaynak_ara_db(*s.u, s.d, "HR", "abc");
    ASSERT_FALSE(r) << t.hata;
    EXPECT_EQ(r.error(), t.beklenen);
    // The timing line is written for a search that succeeded, not for one that failed.
    EXPECT_THAT(s.olcum_logu(), ::testing::Not(::testing::HasSubstr("kaynak_ara_db")));
  }
}

TEST(KaynakAraDb, NotConnectedFailsWithTheSessionError) {
  DbSahne s(json::object());
  baglantilar::ana_sil("HR");
  auto r = kaynak_ara::kaynak_ara_db(*s.u, s.d, "HR", "abc");
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error(), "'HR' is not connected — nothing was run. Connect first.");
  // The cancel goes out before the main connection is looked up, so it is recorded even though
  // nothing is closed or opened after it.
  EXPECT_EQ(s.ozet(), (std::vector<std::string>{"iptal HR::ara"}));
}

TEST(KaynakAraDb, ANewSearchCancelsTheRunningOne) {
  // The first rule holds its query until a cancel arrives. The patterns are told apart by the
  // upper-case text: "%ILK%" fits the first rule and "%IKINCI%" the second.
  DbSahne s(json{{"kurallar",
                  json::array({{{"metod", "sorgula"}, {"eslesme", {{"degiskenler.desen", "ILK"}}}, {"iptalBekle", true},
                                {"enFazlaMs", 20000}},
                               {{"metod", "sorgula"},
                                {"eslesme", {{"degiskenler.desen", "IKINCI"}}},
                                {"sonuc", {{"satirlar", json::array({{{"OWNER", "HR"}, {"NAME", "B"}}})}}}}})}});
  auto ilk = std::async(std::launch::async, [&] { return kaynak_ara::kaynak_ara_db(*s.u, s.d, "HR", "ilk"); });
  // The second search may start only when the first query is under way; an earlier cancel would
  // find nothing to stop.
  ASSERT_TRUE(s.cagri_bekle([](const json& c) { return c["metod"] == "sorgula"; }));
  auto ikinci = kaynak_ara::kaynak_ara_db(*s.u, s.d, "HR", "ikinci");
  ASSERT_TRUE(ikinci) << ikinci.error();
  ASSERT_EQ(ikinci->size(), 1u);
  EXPECT_EQ((*ikinci)[0].ad, "B");
  auto eski = ilk.get();
  ASSERT_FALSE(eski);
  // A search pushed aside by a newer one reports the same code as one that ran out of time, so a
  // caller cannot tell the two apart by the error.
  EXPECT_EQ(eski.error(), "kaynak-ara-zaman-asimi:30");
  // The second cancel comes after the first query, and the second search then goes through all
  // four steps on a session of the same name.
  EXPECT_EQ(s.ozet(), (std::vector<std::string>{"iptal HR::ara", "kapat HR::ara", "baglan HR::ara", "sorgula HR::ara",
                                                "iptal HR::ara", "kapat HR::ara", "baglan HR::ara",
                                                "sorgula HR::ara"}));
}

}  // namespace
