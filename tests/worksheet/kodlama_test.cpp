// The byte side of file reading and saving: encoding detection, decoding, encoding back and the Windows-1254
// table.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "worksheet/kodlama.h"

namespace {

using dosya::MetinKodlamasi;
using K = MetinKodlamasi;

std::string b(std::initializer_list<int> baytlar) {
  std::string s;
  for (int x : baytlar) s.push_back(static_cast<char>(x));
  return s;
}

const char* ad(K k) {
  switch (k) {
    case K::Utf8: return "Utf8";
    case K::Utf8Bom: return "Utf8Bom";
    case K::Utf16Le: return "Utf16Le";
    case K::Utf16Be: return "Utf16Be";
    case K::Windows1254: return "Windows1254";
  }
  return "?";
}

TEST(MetinCoz, DetectionAndDecodingTable) {
  struct Durum {
    std::string girdi;
    K kodlama;
    std::string metin;  // UTF-8
  };
  const std::vector<Durum> durumlar = {
      {"", K::Utf8, ""},
      {"x", K::Utf8, "x"},
      {b({0xFF, 0xFE}), K::Utf16Le, ""},
      {b({0xFF, 0xFE, 0x41, 0x00, 0x42}), K::Utf16Le, "A"},  // the odd last byte is dropped
      {b({0xFE, 0xFF, 0x00, 0x41, 0x01, 0x30}), K::Utf16Be, "A\u0130"},
      {b({0xFF, 0xFE, 0x00, 0x00}), K::Utf16Le, std::string(1, '\0')},  // no UTF-32: a NUL unit
      {b({0xFF, 0xFE, 0x3D, 0xD8, 0x00, 0xDE}), K::Utf16Le, "\U0001F600"},  // a surrogate pair
      {b({0xFF, 0xFE, 0x3D, 0xD8, 0x41, 0x00}), K::Utf16Le, "\uFFFDA"},  // high surrogate without its low one
      {b({0xFE, 0xFF, 0xDC, 0x00}), K::Utf16Be, "\uFFFD"},              // a lone low surrogate
      {b({0xFF, 0xFE, 0x3D, 0xD8}), K::Utf16Le, "\uFFFD"},              // high surrogate at the end
      {b({0xEF, 0xBB, 0xBF}), K::Utf8Bom, ""},
      {b({0xEF, 0xBB, 0xBF, 0xFF}), K::Utf8Bom, "\uFFFD"},
      {b({0xEF, 0xBB, 0xBF, 0xC3, 0xA7}), K::Utf8Bom, "ç"},
      {b({0xEF, 0xBB}), K::Windows1254, "\u00EF\u00BB"},  // a mark cut short is not valid UTF-8
      {b({0xDD}), K::Windows1254, "\u0130"},
      {b({0x81}), K::Windows1254, "\u0081"},
      {b({0xE7}), K::Windows1254, "\u00E7"},
      {b({0x80, 0x9F, 0xD0, 0xF0, 0xFD, 0xFE}), K::Windows1254, "€ŸĞğış"},
      {"\xC5\x9Fu", K::Utf8, "şu"},
  };
  for (const auto& d : durumlar) {
    auto r = dosya::metin_coz(d.girdi);
    EXPECT_EQ(ad(r.kodlama), std::string(ad(d.kodlama))) << testing::PrintToString(d.girdi);
    EXPECT_EQ(r.metin, d.metin) << testing::PrintToString(d.girdi);
    EXPECT_EQ(dosya::kodlama_bul(d.girdi), r.kodlama);
  }
}

TEST(MetinKodla, ByteTable) {
  struct Durum {
    std::string metin;
    K kodlama;
    std::optional<std::string> baytlar;
  };
  const std::vector<Durum> durumlar = {
      {"İstanbul", K::Windows1254, b({0xDD, 0x73, 0x74, 0x61, 0x6E, 0x62, 0x75, 0x6C})},
      {"A", K::Utf16Be, b({0xFE, 0xFF, 0x00, 0x41})},
      {"A", K::Utf16Le, b({0xFF, 0xFE, 0x41, 0x00})},
      {"A", K::Utf8Bom, b({0xEF, 0xBB, 0xBF, 0x41})},
      {"A", K::Utf8, "A"},
      {"", K::Utf16Le, b({0xFF, 0xFE})},
      {"\U0001F600", K::Utf16Be, b({0xFE, 0xFF, 0xD8, 0x3D, 0xDE, 0x00})},
      {"şç€", K::Windows1254, b({0xFE, 0xE7, 0x80})},
      {"a\u00D0", K::Windows1254, std::nullopt},  // Ð: its byte holds Ğ
      {"a\u2192b", K::Windows1254, std::nullopt},
      {"\u0080", K::Windows1254, std::nullopt},  // a C1 control whose byte holds €
      {"\u0081", K::Windows1254, b({0x81})},
      {"\xFF", K::Windows1254, std::nullopt},  // ill-formed input counts as U+FFFD, which has no byte
      {"\xFF", K::Utf8, "\uFFFD"},
  };
  for (const auto& d : durumlar)
    EXPECT_EQ(dosya::metin_kodla(d.metin, d.kodlama), d.baytlar) << d.metin << " as " << ad(d.kodlama);
}

TEST(Cp1254, EveryByteRoundTripsAndTheInverseIsExact) {
  std::string hepsi;
  for (int i = 0; i < 256; ++i) {
    auto c = dosya::cp1254_karakter(static_cast<unsigned char>(i));
    auto geri = dosya::cp1254_bayt(c);
    ASSERT_TRUE(geri.has_value()) << i;
    EXPECT_EQ(*geri, i);
    hepsi.push_back(static_cast<char>(i));
  }
  auto coz = dosya::metin_coz(hepsi);
  ASSERT_EQ(coz.kodlama, K::Windows1254);
  EXPECT_EQ(dosya::metin_kodla(coz.metin, K::Windows1254), hepsi);

  // Exactly 256 characters have a byte: count them over the whole range where they can stand.
  int sayi = 0;
  for (char32_t c = 0; c < 0x2200; ++c)
    if (dosya::cp1254_bayt(c)) ++sayi;
  EXPECT_EQ(sayi, 256);

  const std::pair<int, char32_t> ornekler[] = {{0x80, 0x20AC}, {0x8A, 0x0160}, {0x9F, 0x0178}, {0x8E, 0x008E},
                                               {0x9D, 0x009D}, {0xD0, 0x011E}, {0xDD, 0x0130}, {0xFE, 0x015F},
                                               {0xA0, 0x00A0}, {0xFF, 0x00FF}};
  for (auto [bayt, c] : ornekler) EXPECT_EQ(dosya::cp1254_karakter(static_cast<unsigned char>(bayt)), c) << bayt;
  for (char32_t yok : {char32_t(0x00D0), char32_t(0x00DD), char32_t(0x00DE), char32_t(0x00F0), char32_t(0x00FD),
                       char32_t(0x00FE), char32_t(0x0080), char32_t(0x009F), char32_t(0x2192), char32_t(0x017D)})
    EXPECT_FALSE(dosya::cp1254_bayt(yok).has_value()) << static_cast<unsigned>(yok);
}

}  // namespace
