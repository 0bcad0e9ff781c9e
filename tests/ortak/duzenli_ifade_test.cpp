/*
 * Checks a PCRE2-backed regex wrapper: compiling, searching, replacing by template or callback,
 * quoting literal text, and the errors for bad patterns, invalid UTF-8 and exhausted limits. Many
 * tests go through two helpers, one that compiles a pattern which must be valid and one that also
 * runs a replacement and unwraps the text. A search result has two layers: the outer one says
 * whether the search could run, the inner one whether it found a match. Error texts depend on a
 * global language flag, so the fixture sets it back around each test.
 */
#include "ortak/duzenli_ifade.h"

#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "ortak/dil.h"

using namespace duzenli_ifade;

namespace {

// The language flag outlives a test, and a failed ASSERT returns early from one that has switched
// it on. Resetting in TearDown as well as SetUp keeps Turkish messages out of whatever runs next.
class DuzenliIfade : public ::testing::Test {
 protected:
  void SetUp() override { dil::TURKCE = false; }
  void TearDown() override { dil::TURKCE = false; }
};

Desen derlenmis(std::string_view d, Secenek s = {}) {
  auto r = Desen::derle(d, s);
  EXPECT_TRUE(r.has_value()) << d << ": " << (r ? "" : r.error());
  return std::move(*r);
}

// A failed replacement is recorded here and also yields "<hata>", so the caller's comparison shows
// which case broke.
std::string degisik(std::string_view desen, std::string_view metin, std::string_view sablon, Secenek s = {}) {
  auto r = derlenmis(desen, s).degistir(metin, sablon);
  EXPECT_TRUE(r.has_value()) << (r ? "" : r.error());
  return r.value_or("<hata>");
}

TEST_F(DuzenliIfade, SablonGrupAdlariEnUzunKelimeyiAlir) {
  // Group 3 exists but takes no part in "abc-12".
  const Desen d = derlenmis(R"((?<isim>[a-z]+)-(\d+)(z)?)");
  auto e = d.ara("abc-12");
  // The outer value must be tested first: it holds the inner optional, and the loop below
  // dereferences both.
  ASSERT_TRUE(e.has_value() && e->has_value());
  struct Durum {
    const char* sablon;
    const char* beklenen;
  } durumlar[] = {
      {"$1", "abc"},         {"$2", "12"},          {"$0", "abc-12"},       {"$isim", "abc"},
      {"${isim}x", "abcx"},  {"$isimx", ""},        {"$1a", ""},            {"${1}a", "abca"},
      {"$01", "abc"},        {"$$1", "$1"},         {"$$$1", "$abc"},       {"$3", ""},
      {"$9", ""},            {"${yok}", ""},        {"a$", "a$"},           {"$-", "$-"},
      {"${", "${"},          {"${}", "${}"},        {"${2", "${2"},         {"$ş$2", "$ş12"},
      {"[$2:$1]", "[12:abc]"}, {"$99999999999999999999999", ""},
  };
  // An unbraced name takes the longest run of word characters: "$isimx" asks for a group isimx,
  // which does not exist, and gives nothing, while "${isim}x" gives "abcx". An unknown, unmatched
  // or absurdly large group number is empty too, not an error. A dollar that starts no valid
  // reference, as in "a$", "${2" or "$ş", stays as written.
  for (const auto& c : durumlar) EXPECT_EQ(sablon_uygula(c.sablon, **e), c.beklenen) << c.sablon;
}

TEST_F(DuzenliIfade, HerEslesmeSoldanSagaVeBosEslesmelerTekrarlanmaz) {
  struct Durum {
    const char* desen;
    const char* metin;
    const char* sablon;
    const char* beklenen;
  } durumlar[] = {
      {"o", "foo boo", "0", "f00 b00"},
      {"oo", "ooooo", "X", "XXo"},
      {"x*", "abc", "-", "-a-b-c-"},
      {"a*", "baaac", "-", "-b--c-"},
      // An empty match moves on by a whole character, never into the middle of one.
      {"", "şa", "|", "|ş|a|"},
      {"(\\w+)@(\\w+)", "ali@ev, veli@is", "$2:$1", "ev:ali, is:veli"},
      {"yok", "metin", "X", "metin"},
  };
  // With "a*" on "baaac" there are four matches: empty before b, "aaa", empty before c, and empty
  // at the end, hence "-b--c-". An empty match is allowed right where a non-empty one ended, but
  // not twice at one position.
  for (const auto& c : durumlar) EXPECT_EQ(degisik(c.desen, c.metin, c.sablon), c.beklenen) << c.desen;
}

TEST_F(DuzenliIfade, UnicodeSiniflariVeHarfKatlamasi) {
  struct Durum {
    const char* desen;
    const char* metin;
    bool eslesir;
  } durumlar[] = {
      {"(?i)şule", "ŞULE", true},  {"(?i)ÇAĞ", "çağ", true},  {"^\\d+$", "٣٤", true},
      {"^\\s$", "\u00a0", true},    {"^\\w+$", "Ünlü_2", true}, {"\\bçay\\b", "açay", false},
      {"\\bçay\\b", "bir çay", true}, {"a.b", "a\nb", false},  {"a.b", "a\rb", true},
      {"şule", "ŞULE", false},
  };
  // The classes follow Unicode, so \d takes Arabic-Indic digits and \s the no-break space. In
  // "açay" there is no boundary before ç because both neighbours are letters. The dot refuses only
  // \n; a lone \r is an ordinary character.
  for (const auto& c : durumlar) {
    auto r = derlenmis(c.desen).ara(c.metin);
    ASSERT_TRUE(r.has_value()) << r.error();
    EXPECT_EQ(r->has_value(), c.eslesir) << c.desen << " ~ " << c.metin;
  }
}

TEST_F(DuzenliIfade, CokSatirKipiSatirBaslariniVeSonlariniTanir) {
  const std::string metin = "PROMPT bir\nCREATE X;\nPROMPT iki";
  // The dot stops before the newline, so the line breaks survive the removal of both PROMPT lines.
  EXPECT_EQ(degisik("^PROMPT.*$", metin, "", Secenek{.cok_satir = true}), "\nCREATE X;\n");
  // Without line mode ^ and $ hold only at the ends of the text, and .* cannot cross a newline to
  // join them, so nothing matches.
  EXPECT_EQ(degisik("^PROMPT.*$", metin, ""), metin);
}

TEST_F(DuzenliIfade, KacirilmisMetinYalnizKendisiniBulur) {
  for (std::string_view m : {"a.b*c(d)[e]{f}\\g$^|?+", "Ş.Ü (1)", "re:(", "\\Q\\E-#/ x"}) {
    const Desen d = derlenmis(Desen::kacir(m));
    // The decoys would match an unescaped "a.b" at offset 0. Finding the match at 4, just past
    // "aXb ", shows that the dot was taken literally.
    const std::string metin = "aXb " + std::string(m) + " aYb";
    auto e = d.ara(metin);
    ASSERT_TRUE(e.has_value() && e->has_value()) << m;
    EXPECT_EQ((*e)->baslangic(), 4u) << m;
    EXPECT_EQ((*e)->grup(0), m);
    EXPECT_EQ(d.grup_sayisi(), 0u) << m;
  }
}

TEST_F(DuzenliIfade, GecersizDesenAcikHataVerir) {
  auto r = Desen::derle("(ab");
  ASSERT_FALSE(r.has_value());
  EXPECT_EQ(r.error(), "invalid regular expression: missing closing parenthesis (after 3 characters)");
  dil::TURKCE = true;
  // The pattern is three bytes but two characters, and the message counts characters.
  auto t = Desen::derle("ş[");
  ASSERT_FALSE(t.has_value());
  EXPECT_TRUE(t.error().starts_with("geçersiz düzenli ifade: missing terminating ] ")) << t.error();
  EXPECT_TRUE(t.error().ends_with("(2 karakterden sonra)")) << t.error();
  // \C could split a UTF-8 character in two.
  EXPECT_FALSE(Desen::derle("a\\Cb").has_value());
  EXPECT_FALSE(Desen::derle("\xff").has_value());
}

TEST_F(DuzenliIfade, KacanDesenSinirdaDurur) {
  // The final "!" makes $ fail, so a backtracking matcher tries every way of splitting the 40
  // letters between the two plus signs, a number that doubles with each letter.
  const std::string metin = std::string(40, 'a') + "!";
  auto r = derlenmis("(a+)+$", kullanici()).degistir(metin, "x");
  ASSERT_FALSE(r.has_value());
  EXPECT_EQ(r.error(), dil::tp("duzenli.sinir"));
  // A search that PCRE2's own default lets finish is stopped by the user cap.
  const std::string orta = std::string(22, 'a') + "!";
  EXPECT_EQ(degisik("(a+)+$", orta, "x"), orta);
  EXPECT_FALSE(derlenmis("(a+)+$", kullanici()).degistir(orta, "x").has_value());
  // One long match through an alternation has room, with and without JIT; a far longer one hits the memory cap.
  std::string uzun;
  for (int i = 0; i < 100000; ++i) uzun += i % 5 ? "a" : " ";
  std::string cok_uzun;
  for (int i = 0; i < 20; ++i) cok_uzun += uzun;
  // The (*NO_JIT) prefix sends the same pattern through PCRE2's interpreter, which uses memory
  // differently from JIT code, so both paths must accept 100,000 characters and refuse 2,000,000.
  for (const char* desen : {"(?:\\w|\\s)+", "(*NO_JIT)(?:\\w|\\s)+"}) {
    EXPECT_EQ(degisik(desen, uzun, "x", kullanici()), "x") << desen;
    auto bellek = derlenmis(desen, kullanici()).degistir(cok_uzun, "x");
    ASSERT_FALSE(bellek.has_value()) << desen;
    EXPECT_EQ(bellek.error(), dil::tp("duzenli.bellek")) << desen;
  }
  // The cap is per search: many ordinary matches over a large text stay well inside it.
  std::string buyuk;
  for (int i = 0; i < 20000; ++i) buyuk += "PROMPT satir " + std::to_string(i) + "\nCREATE TABLE T" + std::to_string(i) + ";\n";
  // The flag has to turn on line mode: otherwise ^ would match only at the start and a single
  // PROMPT line would go.
  auto tamam = derlenmis("^PROMPT.*\\n", kullanici(true)).degistir(buyuk, "");
  ASSERT_TRUE(tamam.has_value()) << tamam.error();
  EXPECT_EQ(tamam->find("PROMPT"), std::string::npos);
  EXPECT_NE(tamam->find("CREATE TABLE T19999;"), std::string::npos);
}

// Searches of one thread share the JIT's large stack: a search inside another's callback, one that exhausts the
// stack and the ones after it must each still see a stack of their own size.
TEST_F(DuzenliIfade, IcIceAramalarVeTukenenYiginSonrakileriBozmaz) {
  std::string uzun;
  for (int i = 0; i < 100000; ++i) uzun += i % 5 ? "a" : " ";
  std::string cok_uzun;
  for (int i = 0; i < 20; ++i) cok_uzun += uzun;
  const Desen derin = derlenmis("(?:\\w|\\s)+", kullanici());
  const Desen sozcuk = derlenmis("[a-z]+");
  // Repeated so that anything left behind by the exhausted search at the end of one round would
  // spoil the nested searches of the next.
  for (int tur = 0; tur < 3; ++tur) {
    auto dis = sozcuk.degistir_islev("ab cd ef", [&](const Eslesme& e) {
      // Runs while the outer search is still under way on this thread. The long text collapses to
      // one "x", so the word "ab" becomes "xab".
      auto ic = derin.degistir(uzun, "x");
      return ic ? *ic + std::string(e.grup(0)) : std::string("<hata>");
    });
    ASSERT_TRUE(dis.has_value()) << dis.error();
    EXPECT_EQ(*dis, "xab xcd xef");
    auto bellek = derin.degistir(cok_uzun, "x");
    ASSERT_FALSE(bellek.has_value());
    EXPECT_EQ(bellek.error(), dil::tp("duzenli.bellek"));
    EXPECT_EQ(degisik("(?:\\w|\\s)+", uzun, "x", kullanici()), "x");
  }
}

TEST_F(DuzenliIfade, BozukUtf8MetinHataVerir) {
  // \xc3 opens a two-byte sequence that "(" cannot continue. The valid "a" before it does not
  // help: the whole call fails and no partly replaced text comes back.
  auto r = derlenmis("a").degistir("a\xc3(a", "b");
  ASSERT_FALSE(r.has_value());
  EXPECT_TRUE(r.error().starts_with("the text is not valid UTF-8: ")) << r.error();
}

TEST_F(DuzenliIfade, KatilmayanGrupIleBosGrupAyridir) {
  // On empty text group a is skipped, so it has no value, while group b matches zero letters and
  // holds an empty string. A number past the last group reads like a skipped one.
  const Desen d = derlenmis("(?<a>x)?(?<b>y*)");
  auto e = d.ara("");
  ASSERT_TRUE(e.has_value() && e->has_value());
  EXPECT_FALSE((*e)->grup_varsa(1).has_value());
  EXPECT_FALSE((*e)->grup_varsa(std::string_view("a")).has_value());
  ASSERT_TRUE((*e)->grup_varsa(2).has_value());
  EXPECT_EQ(*(*e)->grup_varsa(std::string_view("b")), "");
  EXPECT_EQ(d.grup_nolari("b"), std::vector<std::size_t>{2});
  EXPECT_FALSE((*e)->grup_varsa(7).has_value());
}

TEST_F(DuzenliIfade, AramaVerilenKonumdanBaslar) {
  const Desen d = derlenmis("\\d+");
  auto e = d.ara("12 ab 345", 2);
  ASSERT_TRUE(e.has_value() && e->has_value());
  // The offset counts from the start of the text, not from the position where the search began.
  EXPECT_EQ((*e)->baslangic(), 6u);
  EXPECT_EQ((*e)->grup(0), "345");
  // A start past the end is an ordinary "no match", not an error.
  auto yok = d.ara("12", 5);
  ASSERT_TRUE(yok.has_value());
  EXPECT_FALSE(yok->has_value());
  auto hepsi = d.hepsi("1 22 333");
  ASSERT_TRUE(hepsi.has_value());
  ASSERT_EQ(hepsi->size(), 3u);
  EXPECT_EQ((*hepsi)[2].grup(0), "333");
}

TEST_F(DuzenliIfade, DerlenmisDesenIsParcaciklarArasindaPaylasilir) {
  const Desen d = derlenmis(R"((?i)\b(varchar2)\s*\(\s*(\d+)\s*\))", kullanici());
  std::string metin;
  for (int i = 0; i < 2000; ++i) metin += "C" + std::to_string(i) + " varchar2( " + std::to_string(i) + " ),\n";
  const auto beklenen = d.degistir(metin, "$1($2 CHAR)");
  ASSERT_TRUE(beklenen.has_value());
  std::vector<std::thread> iplikler;
  // One int per thread. A vector<bool> would pack neighbouring flags into shared storage, and the
  // unsynchronised writes would race.
  std::vector<int> dogru(8, 0);
  for (int t = 0; t < 8; ++t)
    iplikler.emplace_back([&, t] {
      for (int k = 0; k < 20; ++k) dogru[t] += d.degistir(metin, "$1($2 CHAR)") == beklenen;
    });
  // Joining comes before the counts are read and before the locals captured by reference go away.
  for (auto& i : iplikler) i.join();
  for (int t = 0; t < 8; ++t) EXPECT_EQ(dogru[t], 20);
}

}  // namespace
