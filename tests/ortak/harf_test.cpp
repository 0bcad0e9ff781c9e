// The two case mappings: ASCII syntax byte by byte (`ascii`), text in any script through ICU (`harf`), and where
// they part.
#include <gtest/gtest.h>

#include <string>

#include "ortak/ascii.h"
#include "ortak/harf.h"

namespace {

struct Durum {
  const char* girdi;
  const char* yerel;
  const char* buyuk;
  const char* kucuk;
};

TEST(Harf, UnicodeUnderTheLocaleAsked) {
  const Durum durumlar[] = {
      {"", "", "", ""},
      {"emp_id", "", "EMP_ID", "emp_id"},
      // Full mapping: one letter can become two.
      {"ißi", "", "ISSI", "ißi"},
      // The root locale keeps i/I paired whatever the process runs under; "tr" gives the dotted and dotless pairs.
      {"iIıİ", "", "IIIİ", "iiıi\xCC\x87"},
      {"iIıİ", "tr", "İIIİ", "iııi"},
      {"Çağrı ŞİŞ", "tr", "ÇAĞRI ŞİŞ", "çağrı şiş"},
      {"ΟΔΟΣ", "", "ΟΔΟΣ", "οδος"},
      // Ill-formed bytes are repaired first, not dropped.
      {"a\xFF" "b", "", "A\xEF\xBF\xBD" "B", "a\xEF\xBF\xBD" "b"},
  };
  for (const Durum& d : durumlar) {
    SCOPED_TRACE(std::string(d.girdi) + " / " + d.yerel);
    EXPECT_EQ(harf::buyuk(d.girdi, d.yerel), d.buyuk);
    EXPECT_EQ(harf::kucuk(d.girdi, d.yerel), d.kucuk);
  }
  // Long enough that the output buffer has to grow (every "ß" doubles).
  const std::string uzun(3000, 'a');
  EXPECT_EQ(harf::buyuk(uzun + "ß"), std::string(3000, 'A') + "SS");
}

TEST(Harf, SimpleLowerCaseKeepsOneCharacterForOne) {
  EXPECT_EQ(harf::kucuk_basit("Dosya.SQL"), "dosya.sql");
  EXPECT_EQ(harf::kucuk_basit("İ"), "i");
  EXPECT_EQ(harf::kucuk("İ"), "i\xCC\x87");
  EXPECT_EQ(harf::kucuk_basit("ΣΑΣ"), "σασ");
  EXPECT_EQ(harf::kucuk_basit("x\xC3"), "x\xEF\xBF\xBD");
}

TEST(Ascii, OnlyTheAsciiLettersChange) {
  EXPECT_EQ(ascii::buyuk("number(10) çağ ı"), "NUMBER(10) çAğ ı");
  EXPECT_EQ(ascii::kucuk("SELECT İ Ş"), "select İ Ş");
  EXPECT_EQ(ascii::buyuk('q'), 'Q');
  EXPECT_EQ(ascii::kucuk('@'), '@');
  EXPECT_EQ(ascii::kirp(" \t\v\fx y\r\n"), "x y");
  EXPECT_TRUE(ascii::esit_harfsiz("Location", "LOCATION"));
  EXPECT_FALSE(ascii::esit_harfsiz("Locatio", "location"));
  EXPECT_FALSE(ascii::esit_harfsiz("ı", "i"));
  EXPECT_TRUE(ascii::basliyor_harfsiz("InSeRt INTO t", "insert into "));
  EXPECT_FALSE(ascii::basliyor_harfsiz("ins", "insert"));
}

}  // namespace
