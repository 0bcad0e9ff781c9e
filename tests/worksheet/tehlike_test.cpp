// The dangerous-statement guard against the shared case table (tests/veri/tehlike_durumlari.json), which the
// front end's copy of the guard reads too.
#include "ortak/dizinler.h"
#include "worksheet/tehlike.h"

#include <fstream>
#include <set>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using nlohmann::json;

namespace {

// The path is joined to dizinler::KAYNAK. A file that cannot be opened reads as empty input, on
// which json::parse throws, so a lost table fails the tests instead of giving them no cases.
json durum_tablosu() {
  std::ifstream f(std::string(dizinler::KAYNAK) + "/tests/veri/tehlike_durumlari.json");
  return json::parse(f);
}

}  // namespace

TEST(Tehlike, OrtakDurumTablosu) {
  const json tablo = durum_tablosu();
  const json& kararlar = tablo.at("kararlar");
  // These two sizes keep the loop below from passing on an emptied or cut table: seven classes
  // with a verdict, more than fifty statements.
  ASSERT_EQ(kararlar.size(), 7u);
  ASSERT_GT(tablo.at("durumlar").size(), 50u);
  for (const json& d : tablo.at("durumlar")) {
    const std::string sql = d.at("sql");
    const std::string beklenen = d.at("sinif");
    SCOPED_TRACE(d.at("ad").get<std::string>() + ": " + sql);
    EXPECT_EQ(tehlike::sinif_adi(tehlike::sinif(sql)), beklenen);
    // The verdict is looked up under the expected class, so a statement put in the wrong class can
    // fail here too. The flag is false for the `prodDisi` column and true for `prod`.
    EXPECT_EQ(tehlike::onaysiz_kosabilir(sql, false), kararlar.at(beklenen).at("prodDisi").get<bool>());
    EXPECT_EQ(tehlike::onaysiz_kosabilir(sql, true), kararlar.at(beklenen).at("prod").get<bool>());
  }
}

TEST(Tehlike, HerSinifTablodaVar) {
  // A class the table never exercises would let the two copies drift apart unnoticed.
  const json tablo = durum_tablosu();
  std::set<std::string> gorulen;
  for (const json& d : tablo.at("durumlar")) gorulen.insert(d.at("sinif").get<std::string>());
  // The classes are listed by hand, so a new enumerator has to be added here as well as to the
  // table.
  for (auto s : {tehlike::Sinif::Okuma, tehlike::Sinif::Dml, tehlike::Sinif::DmlWheresiz, tehlike::Sinif::DdlYikici,
                 tehlike::Sinif::DdlDegistir, tehlike::Sinif::Yetki, tehlike::Sinif::Diger})
    EXPECT_TRUE(gorulen.count(std::string(tehlike::sinif_adi(s)))) << tehlike::sinif_adi(s);
}

TEST(Tehlike, MaskeKarakterSayisiniVeSatirSonlariniKorur) {
  struct Durum {
    const char* girdi;
    const char* beklenen;
  };
  // Each masked character becomes one space, counted in characters and not bytes: `-- ş` is five
  // bytes but leaves four spaces. Line ends survive inside a block comment, a doubled quote does
  // not end a literal, and an unclosed literal is masked to the end.
  const Durum durumlar[] = {
      {"a -- ş\nb", "a     \nb"},
      {"x /* y\nz */ w", "x     \n     w"},
      {"'a''b' c", "       c"},
      {"\"q\"\"\" d", "      d"},
      {"q'[ş'x]' e", "         e"},
      {"'açık", "     "},
      {"a - b / c", "a - b / c"},
      {"faq = 1", "faq = 1"},
  };
  for (const auto& d : durumlar) EXPECT_EQ(tehlike::maskele(d.girdi), d.beklenen) << d.girdi;
}

TEST(Tehlike, UstDuzeyVeSozcuk) {
  // Parentheses are blanked with their contents. The surplus `)` after e does not hide f, and the
  // unclosed `(` hides the rest.
  EXPECT_EQ(tehlike::ust_duzey("a (b (c) d) e) f (g"), "a           e  f   ");
  EXPECT_TRUE(tehlike::sozcuk_var("x.where+1", "where"));
  EXPECT_TRUE(tehlike::sozcuk_var("where", "where"));
  EXPECT_FALSE(tehlike::sozcuk_var("wherever where_x $where", "where"));
  EXPECT_FALSE(tehlike::sozcuk_var("", "where"));
  EXPECT_TRUE(tehlike::sozcuk_var("şube where", "where"));
  EXPECT_FALSE(tehlike::sozcuk_var("şwhere", "where"));  // a letter beyond ASCII joins the word
  EXPECT_FALSE(tehlike::sozcuk_var("where٣", "where"));  // so does a digit of another script
}

TEST(Tehlike, BozukUtf8DeCevapVerir) {
  // The stray byte does not hide the `where` after it, or the class would be DmlWheresiz.
  EXPECT_EQ(tehlike::sinif("delete from t\xff where id = 1"), tehlike::Sinif::Dml);
  EXPECT_EQ(tehlike::sinif("\xc3"), tehlike::Sinif::Diger);
}
