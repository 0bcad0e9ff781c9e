// The one base64 codec: round trips, and exactly which texts decode under the strict rule and with blanks
// skipped.
#include "ortak/base64.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using base64::Bosluk;

std::string b(std::initializer_list<int> baytlar) {
  std::string s;
  for (int x : baytlar) s.push_back(static_cast<char>(x));
  return s;
}

TEST(Base64, EncodeAndDecode) {
  const std::pair<std::string, std::string> cift[] = {
      {"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {"foob", "Zm9vYg=="}, {b({0xFB, 0xFF}), "+/8="},
  };
  for (const auto& [ham, kod] : cift) {
    EXPECT_EQ(base64::kodla(ham), kod);
    EXPECT_EQ(base64::coz(kod), ham);
    EXPECT_EQ(base64::coz(kod, Bosluk::Atlanir), ham);
  }
  std::string hepsi;
  for (int i = 0; i < 256; ++i) hepsi.push_back(static_cast<char>(i));
  for (std::size_t n = 0; n <= hepsi.size(); n += 37) {
    auto k = base64::kodla(hepsi.substr(0, n));
    EXPECT_EQ(k.size(), 4 * ((n + 2) / 3));
    EXPECT_EQ(base64::coz(k), hepsi.substr(0, n));
  }
}

TEST(Base64, OnlyTheCanonicalFormDecodes) {
  const std::string DOLGU = "base64: geçersiz dolgu";
  const std::string EKSIK = "base64: dolgu eksik";
  const std::string UZUNLUK = "base64: geçersiz uzunluk (son grup 1 karakter)";
  const std::string BITLER = "base64: kullanılmayan bitler sıfır değil";
  struct Durum {
    std::string girdi;
    Sonuc<std::string> kati;      // Bosluk::Yasak
    Sonuc<std::string> atlayan;   // Bosluk::Atlanir
  };
  const std::vector<Durum> durumlar = {
      {"AP8A/w==", b({0, 0xFF, 0, 0xFF}), b({0, 0xFF, 0, 0xFF})},
      {"Zm8", hata(EKSIK), hata(EKSIK)},                      // a short last group needs its padding
      {"Zg", hata(EKSIK), hata(EKSIK)},
      {"Zg=", hata(EKSIK), hata(EKSIK)},
      {"Zm9vY", hata(UZUNLUK), hata(UZUNLUK)},
      {"*", hata("base64: geçersiz karakter 42"), hata("base64: geçersiz karakter 42")},
      {"=", hata(DOLGU), hata(DOLGU)},
      {"Zm9v====", hata(DOLGU), hata(DOLGU)},
      {"Z===", hata(DOLGU), hata(DOLGU)},                     // padding for two characters at most
      {"Zg===", hata(DOLGU), hata(DOLGU)},
      {"Z=m=9=v", hata(DOLGU), hata(DOLGU)},                  // padding inside the text
      {"Zg==Zm8=", hata(DOLGU), hata(DOLGU)},                 // data after padding
      {"Zh==", hata(BITLER), hata(BITLER)},                   // same byte as "Zg==", but not the canonical form
      {"Zm9=", hata(BITLER), hata(BITLER)},
      {"Zm8=", "fo", "fo"},
      {"Zm9v*g==", hata("base64: geçersiz karakter 42"), hata("base64: geçersiz karakter 42")},
      {"Zm9v-_==", hata("base64: geçersiz karakter 45"), hata("base64: geçersiz karakter 45")},  // not URL-safe
      {"Zm\u00E79v", hata("base64: geçersiz karakter 195"), hata("base64: geçersiz karakter 195")},
      // Blanks: refused by the strict form, skipped anywhere (padding included) by the other; a form feed is
      // not one of them.
      {"Zm9v\nYg==", hata("base64: geçersiz karakter 10"), "foob"},
      {"Zm\r\n9v Y\tg= =\n", hata("base64: geçersiz karakter 13"), "foob"},
      {" ", hata("base64: geçersiz karakter 32"), ""},
      {"Zm9v\fYg==", hata("base64: geçersiz karakter 12"), hata("base64: geçersiz karakter 12")},
      {"Zm 8", hata("base64: geçersiz karakter 32"), hata(EKSIK)},
  };
  for (const auto& d : durumlar) {
    EXPECT_EQ(base64::coz(d.girdi), d.kati) << d.girdi;
    EXPECT_EQ(base64::coz(d.girdi, Bosluk::Atlanir), d.atlayan) << d.girdi;
  }
}

}  // namespace
