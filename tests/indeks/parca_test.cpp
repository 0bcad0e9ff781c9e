#include "indeks/parca.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <random>

#include "indeks/kaynak_ara.h"
#include "yardim/indeks_yardim.h"

namespace {

using indeks_test::Obje;

struct Dosya {
  test_yardim::GeciciDizin dizin;
  std::shared_ptr<SQLite::Database> db = *indeks::ac(dizin / "indeks.db");

  std::int64_t yaz(const std::string& icerik) {
    auto id = indeks_test::objeler_yaz(*db, {{"HR", fmt::format("P{}_API", ++sayi), "PACKAGE BODY"}})[0];
    indeks_test::kaynak_yaz(*db, id, icerik);
    return id;
  }
  int sayi = 0;
};

// Rows of a MATCH with the engine's snippet beside ours, for the same window size.
std::vector<std::tuple<std::int64_t, std::string, std::string>> yan_yana(SQLite::Database& db, const std::string& q,
                                                                         int n) {
  SQLite::Statement s(db, fmt::format("SELECT rowid, snippet(kaynak_fts, 0, '«', '»', '…', {0}), "
                                      "kaynak_parca(kaynak_fts, 0, '«', '»', '…', {0}) FROM kaynak_fts "
                                      "WHERE kaynak_fts MATCH ?1",
                                      n));
  s.bind(1, q);
  std::vector<std::tuple<std::int64_t, std::string, std::string>> v;
  while (s.executeStep()) v.emplace_back(s.getColumn(0).getInt64(), s.getColumn(1).getString(), s.getColumn(2).getString());
  return v;
}

// Bodies that end within the reach of their first hit get the engine's snippet to the byte: generated texts with
// sentence marks, '_' joins, adjacent and overlapping hits, mixed case and Turkish letters, some after a long
// stretch without hits, against one- and two-word prefix queries.
TEST(KaynakParca, WithinReachItIsTheEnginesSnippet) {
  Dosya f;
  const std::vector<std::string> kelime = {"order", "Order_Line", "ORDER_LINES", "line", "x", "1", "42", "çözüm",
                                           "ÇÖZÜM", "ışık", "IŞIK", "İstanbul", "istanbul", "şema", "General_SYS",
                                           "Init_Method", "select", "s", "sayi_", "order_order"};
  const std::vector<std::string> ara = {". ", ": ", ";\n", " ", "  ", "\n", "\t", ", ", " := ", "(", ") ", ".\n  ",
                                        ":\t", " -- ", "."};
  // Runs that are one token, several or none, ASCII or not, for the long stretches before the first hit.
  const std::vector<std::string> dolgu = {"ab", "Q", "zz9", "07", "yyyyyyyyyyyyyyyyyyyyyyy", "ğğ", "üü", "ÜÜ", "a—b",
                                          "—", "w·y", "é", "e\u0301", "ab\xc2\xa0" "cd", "\xc2\xcd", "n\xe2\x80", "漢字", "🙂", "k🙂k", "_", "",
                                          "q_q", "\x01", "ñandú", "Ⅻ", "٣٤", "\xef\xbf\xbd", "ﬁ"};
  const std::vector<std::string> dolgu_ara = {" ", ". ", "\n", "\t", ", ", "(", "):\n", "--", "  "};
  std::mt19937 r(2026);
  for (int d = 0; d < 520; ++d) {
    const int uzunluk = 1 + static_cast<int>(r() % 120);
    std::string metin = r() % 3 == 0 ? "  " : "";
    // The last ones start with 15 to 60 KB of words no query matches, two-byte letters cut at read edges, then
    // mixed runs of every kind at every offset of the sixteen-byte blocks.
    if (d >= 400 && d < 440)
      for (std::size_t n = 15000 + r() % 45000; metin.size() < n;) metin += r() % 2 ? "ğğ üü " : "ÜÜ.\n ";
    if (d >= 440)
      for (std::size_t n = 15000 + r() % 45000; metin.size() < n;) {
        metin += dolgu[r() % dolgu.size()];
        if (r() % 4) metin += dolgu_ara[r() % dolgu_ara.size()];
      }
    for (int i = 0; i < uzunluk; ++i) {
      metin += kelime[r() % kelime.size()];
      metin += ara[r() % ara.size()];
    }
    f.yaz(metin);
  }
  const std::vector<std::string> sorgular = {"order", "ord", "order_li", "line", "x", "1", "çöz", "cozum", "ISIK",
                                             "ışı", "istan", "İst", "şem", "General_SYS Init_Method", "s", "order line",
                                             "x 1", "sayi_ s", "order_order", "ord ord", "line x 42"};
  int karsilastirilan = 0;
  for (const std::string& a : sorgular) {
    for (int n : {10, 4, 25}) {
      for (const auto& [id, motor, bizim] : yan_yana(*f.db, kaynak_ara::fts_sorgusu(a), n)) {
        ASSERT_EQ(bizim, motor) << a << " n=" << n << " rowid=" << id;
        ++karsilastirilan;
      }
    }
  }
  EXPECT_GT(karsilastirilan, 5000);
}

TEST(KaynakParca, ALargeBodyIsCutAroundItsFirstHit) {
  Dosya f;
  std::string x;
  for (int i = 0; i < 3000; ++i) x += "  x := 1;\n";
  // One hit deep in the body: the window is the engine's, though the text is far longer than the reach.
  auto tek = f.yaz("BEGIN\n" + x + "  order_no := 5;\n" + x + "END;");
  // An early hit of one word and a later place where both words meet: the early one is shown.
  auto iki = f.yaz("BEGIN order;\n" + x + "  order line;\nEND;");
  auto v = yan_yana(*f.db, kaynak_ara::fts_sorgusu("order"), 10);
  ASSERT_EQ(v.size(), 2u);
  EXPECT_EQ(std::get<0>(v[0]), tek);
  EXPECT_EQ(std::get<2>(v[0]), "…x := 1;\n  x := 1;\n  «order»_no := 5;\n  x := 1;\n  x…");
  EXPECT_EQ(std::get<2>(v[0]), std::get<1>(v[0]));
  EXPECT_EQ(std::get<0>(v[1]), iki);
  auto w = yan_yana(*f.db, kaynak_ara::fts_sorgusu("order line"), 10);
  ASSERT_EQ(w.size(), 1u);
  EXPECT_EQ(std::get<2>(w[0]), "BEGIN «order»;\n  x := 1;\n  x := 1;\n  x := 1;\n  x := 1…");
  EXPECT_NE(std::get<1>(w[0]), std::get<2>(w[0]));
}

TEST(KaynakParca, AStopStopsTheScanAndTheStatement) {
  Dosya f;
  std::string x;
  for (int i = 0; i < 20000; ++i) x += "x ";
  f.yaz(x + "order");
  {
    parca::Durdurucu d(f.db->getHandle(), [] { return true; });
    EXPECT_THROW(yan_yana(*f.db, kaynak_ara::fts_sorgusu("order"), 10), SQLite::Exception);
    // A statement that never ends by itself.
    EXPECT_THROW(f.db->execAndGet("WITH RECURSIVE c(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM c) "
                                  "SELECT count(*) FROM c"),
                 SQLite::Exception);
  }
  auto v = yan_yana(*f.db, kaynak_ara::fts_sorgusu("order"), 10);
  ASSERT_EQ(v.size(), 1u);
  EXPECT_EQ(std::get<2>(v[0]), "…x x x x x x x x x «order»");
}

}  // namespace
