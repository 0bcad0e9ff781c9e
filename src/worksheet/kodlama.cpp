/*
 * Turns a file's raw bytes into UTF-8 editor text and encodes such text back in a chosen encoding.
 * Reading goes through `metin_coz`, which asks `kodlama_bul` for the encoding and returns it with
 * the text; passing that value to `metin_kodla` writes the same encoding again. UTF-16 and
 * Windows-1254 output is built one code point at a time by `karakterler`, which relies on
 * well-formed input, so `metin_kodla` repairs its text first. The two `cp1254` functions must stay
 * inverses of each other, or saving would change bytes nobody edited.
 */
#include "worksheet/kodlama.h"

#include <array>
#include <cstdint>

#include "ortak/utf8.h"

namespace dosya {

namespace {

// 0x80–0x9F of the code page; a zero marks the seven positions it leaves undefined (they keep their C1 control).
constexpr std::array<char32_t, 32> CP1254_80 = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80–87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0,      0,       // 88–8F
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90–97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0,      0x0178,  // 98–9F
};

// Where the Turkish letters stand in place of ISO-8859-1's.
constexpr std::array<std::pair<unsigned char, char32_t>, 6> TURKCE = {{
    {0xD0, 0x011E}, {0xDD, 0x0130}, {0xDE, 0x015E}, {0xF0, 0x011F}, {0xFD, 0x0131}, {0xFE, 0x015F},
}};

constexpr std::string_view UTF8_ISARET = "\xEF\xBB\xBF";
constexpr char32_t YEDEK = 0xFFFD;

// Calls `f` with every code point of well-formed UTF-8 text.
template <class F>
void karakterler(std::string_view s, F&& f) {
  // The lead byte alone decides the length and the end of the text is not checked, so a cut-off
  // sequence would be read past its end. C4 9E has length two: 0x04 shifted by six and joined with
  // 0x1E gives U+011E.
  for (std::size_t i = 0; i < s.size();) {
    auto b = static_cast<unsigned char>(s[i]);
    std::size_t n = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
    char32_t c = n == 1 ? b : n == 2 ? (b & 0x1F) : n == 3 ? (b & 0x0F) : (b & 0x07);
    for (std::size_t k = 1; k < n; ++k) c = (c << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    f(c);
    i += n;
  }
}

std::string utf16_coz(std::string_view b, bool kucuk_once) {
  std::string r;
  r.reserve(b.size());
  std::size_t n = b.size() / 2;  // an odd last byte is dropped
  auto birim = [&](std::size_t i) -> char16_t {
    auto a = static_cast<unsigned char>(b[2 * i]), c = static_cast<unsigned char>(b[2 * i + 1]);
    return static_cast<char16_t>(kucuk_once ? (a | (c << 8)) : ((a << 8) | c));
  };
  for (std::size_t i = 0; i < n; ++i) {
    char16_t u = birim(i);
    // A high surrogate is joined only with a low one directly behind it: D83D DE00 gives 0x10000 +
    // 0xF400 + 0x200 = U+1F600. A unit that finds no partner is consumed alone, so the unit behind
    // it is still decoded in its own right.
    if (u >= 0xD800 && u <= 0xDBFF && i + 1 < n) {
      char16_t v = birim(i + 1);
      if (v >= 0xDC00 && v <= 0xDFFF) {
        utf8::ekle(r, 0x10000 + ((char32_t(u) - 0xD800) << 10) + (char32_t(v) - 0xDC00));
        ++i;
        continue;
      }
    }
    utf8::ekle(r, (u >= 0xD800 && u <= 0xDFFF) ? YEDEK : char32_t(u));
  }
  return r;
}

std::string utf16_kodla(std::string_view metin, bool kucuk_once) {
  std::string r = kucuk_once ? "\xFF\xFE" : "\xFE\xFF";
  // Two bytes out for each byte in is the worst case, reached by ASCII; longer UTF-8 sequences
  // need no more than that.
  r.reserve(2 + metin.size() * 2);
  auto yaz = [&](char16_t u) {
    char dusuk = static_cast<char>(u & 0xFF), yuksek = static_cast<char>(u >> 8);
    r.push_back(kucuk_once ? dusuk : yuksek);
    r.push_back(kucuk_once ? yuksek : dusuk);
  };
  karakterler(metin, [&](char32_t c) {
    if (c < 0x10000) {
      yaz(static_cast<char16_t>(c));
    } else {
      // The reverse of the joining in `utf16_coz`: U+1F600 leaves 0xF600, whose upper bits 0x3D
      // give D83D and whose lower ten bits 0x200 give DE00.
      c -= 0x10000;
      yaz(static_cast<char16_t>(0xD800 + (c >> 10)));
      yaz(static_cast<char16_t>(0xDC00 + (c & 0x3FF)));
    }
  });
  return r;
}

}  // namespace

// Total over all 256 bytes: 0x80 becomes U+20AC, the undefined 0x81 stays U+0081, 0xD0 becomes
// U+011E, and a byte in neither table keeps its own value.
char32_t cp1254_karakter(unsigned char b) {
  if (b >= 0x80 && b <= 0x9F) return CP1254_80[b - 0x80] ? CP1254_80[b - 0x80] : char32_t(b);
  for (auto [bayt, harf] : TURKCE)
    if (bayt == b) return harf;
  return b;
}

std::optional<unsigned char> cp1254_bayt(char32_t c) {
  if (c < 0x80) return static_cast<unsigned char>(c);
  // U+0081 goes back to its undefined byte, but U+0080 is refused: byte 0x80 would be read back as
  // U+20AC.
  if (c >= 0x80 && c <= 0x9F) {
    if (CP1254_80[c - 0x80] == 0) return static_cast<unsigned char>(c);
    return std::nullopt;
  }
  // Must run before the Latin-1 range below, which would write U+00D0 as byte 0xD0 and so turn it
  // into U+011E on the next read.
  for (auto [bayt, harf] : TURKCE) {
    if (harf == c) return bayt;
    if (bayt == c) return std::nullopt;  // the Latin-1 letter whose place the Turkish one took
  }
  if (c >= 0xA0 && c <= 0xFF) return static_cast<unsigned char>(c);
  // Code points below 0x100 have all returned by now, so the zeros that mark undefined positions
  // cannot match.
  for (std::size_t i = 0; i < CP1254_80.size(); ++i)
    if (CP1254_80[i] == c) return static_cast<unsigned char>(0x80 + i);
  return std::nullopt;
}

MetinKodlamasi kodlama_bul(std::string_view b) {
  // The marks come first because marked UTF-8 may also be valid as plain UTF-8, and the mark would
  // then be lost on saving.
  if (b.starts_with(UTF8_ISARET)) return MetinKodlamasi::Utf8Bom;
  if (b.starts_with("\xFF\xFE")) return MetinKodlamasi::Utf16Le;
  if (b.starts_with("\xFE\xFF")) return MetinKodlamasi::Utf16Be;
  if (utf8::gecerli(b)) return MetinKodlamasi::Utf8;
  return MetinKodlamasi::Windows1254;
}

CozulenMetin metin_coz(std::string_view b) {
  MetinKodlamasi k = kodlama_bul(b);
  switch (k) {
    // Only the mark was checked, so the rest may still be ill-formed and is repaired here; the
    // unmarked case below has already passed validation.
    case MetinKodlamasi::Utf8Bom: return {utf8::onar(b.substr(3)), k};
    case MetinKodlamasi::Utf16Le: return {utf16_coz(b.substr(2), true), k};
    case MetinKodlamasi::Utf16Be: return {utf16_coz(b.substr(2), false), k};
    case MetinKodlamasi::Utf8: return {std::string(b), k};
    case MetinKodlamasi::Windows1254: break;
  }
  std::string r;
  r.reserve(b.size() * 2);
  for (char c : b) utf8::ekle(r, cp1254_karakter(static_cast<unsigned char>(c)));
  return {std::move(r), k};
}

std::optional<std::string> metin_kodla(std::string_view metin, MetinKodlamasi kodlama) {
  // The command channel only carries well-formed text; anything else is taken as U+FFFD, never passed through.
  std::string onarilmis;
  if (!utf8::gecerli(metin)) {
    // The view is redirected to the repaired copy, which is declared outside this block so that it
    // lives until the encoding is done.
    onarilmis = utf8::onar(metin);
    metin = onarilmis;
  }
  switch (kodlama) {
    case MetinKodlamasi::Utf8: return std::string(metin);
    case MetinKodlamasi::Utf8Bom: return std::string(UTF8_ISARET).append(metin);
    case MetinKodlamasi::Utf16Le: return utf16_kodla(metin, true);
    case MetinKodlamasi::Utf16Be: return utf16_kodla(metin, false);
    case MetinKodlamasi::Windows1254: break;
  }
  std::string r;
  r.reserve(metin.size());
  bool tamam = true;
  karakterler(metin, [&](char32_t c) {
    // `karakterler` cannot be stopped early, so after the first character without a byte the
    // remaining calls do nothing.
    if (!tamam) return;
    if (auto b = cp1254_bayt(c)) r.push_back(static_cast<char>(*b));
    else tamam = false;
  });
  if (!tamam) return std::nullopt;
  return r;
}

}  // namespace dosya
