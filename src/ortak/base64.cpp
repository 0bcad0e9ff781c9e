/*
 * Converts bytes to base64 text and back, three bytes to four characters at a time, through a
 * 24-bit accumulator. The decoder takes its reverse table from the same alphabet the encoder uses,
 * so the two cannot drift apart. It refuses every spelling but the one `kodla` would produce,
 * apart from white space when the caller allows it.
 */
#include "ortak/base64.h"

#include <array>
#include <cstdint>

#include <fmt/format.h>

namespace base64 {

namespace {

constexpr std::string_view ALFABE = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Characters outside the alphabet, "=" included, stay at -1. The index goes through unsigned char
// because a plain char may be negative.
constexpr std::array<std::int8_t, 256> deger_tablosu() {
  std::array<std::int8_t, 256> t{};
  for (auto& x : t) x = -1;
  for (std::size_t i = 0; i < ALFABE.size(); ++i) t[static_cast<unsigned char>(ALFABE[i])] = static_cast<std::int8_t>(i);
  return t;
}

constexpr auto DEGER = deger_tablosu();

bool atlanan(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

}  // namespace

std::string kodla(std::string_view b) {
  std::string r;
  r.reserve((b.size() + 2) / 3 * 4);
  std::size_t i = 0;
  auto at = [&](std::size_t k) { return static_cast<std::uint32_t>(static_cast<unsigned char>(b[k])); };
  for (; i + 3 <= b.size(); i += 3) {
    std::uint32_t v = (at(i) << 16) | (at(i + 1) << 8) | at(i + 2);
    for (int s = 18; s >= 0; s -= 6) r.push_back(ALFABE[(v >> s) & 0x3F]);
  }
  std::size_t kalan = b.size() - i;
  if (kalan > 0) {
    // The missing bytes count as zero bits. The single byte "M" (0x4D) gives the indexes 19 and
    // 16, hence "TQ=="; the two bytes "Ma" give "TWE=".
    std::uint32_t v = at(i) << 16;
    if (kalan == 2) v |= at(i + 1) << 8;
    r.push_back(ALFABE[(v >> 18) & 0x3F]);
    r.push_back(ALFABE[(v >> 12) & 0x3F]);
    r.push_back(kalan == 2 ? ALFABE[(v >> 6) & 0x3F] : '=');
    r.push_back('=');
  }
  return r;
}

Sonuc<std::string> coz(std::string_view metin, Bosluk bosluk) {
  std::string r;
  r.reserve(metin.size() / 4 * 3);
  std::uint32_t birikim = 0;
  std::size_t grupta = 0;  // alphabet characters of the current group
  std::size_t dolgu = 0;
  for (char c : metin) {
    if (bosluk == Bosluk::Atlanir && atlanan(c)) continue;
    if (c == '=') {
      // Padding closes a group of two or three characters; nothing but more padding may follow it.
      if (grupta < 2 || grupta + dolgu >= 4) return hata("base64: geçersiz dolgu");
      ++dolgu;
      continue;
    }
    int d = DEGER[static_cast<unsigned char>(c)];
    if (d < 0) return hata(fmt::format("base64: geçersiz karakter {}", static_cast<unsigned>(static_cast<unsigned char>(c))));
    if (dolgu > 0) return hata("base64: geçersiz dolgu");
    birikim = (birikim << 6) | static_cast<std::uint32_t>(d);
    if (++grupta == 4) {
      r.push_back(static_cast<char>(birikim >> 16));
      r.push_back(static_cast<char>((birikim >> 8) & 0xFF));
      r.push_back(static_cast<char>(birikim & 0xFF));
      birikim = 0;
      grupta = 0;
    }
  }
  if (grupta == 0) return r;
  // One character carries six bits, too few for a byte.
  if (grupta == 1) return hata("base64: geçersiz uzunluk (son grup 1 karakter)");
  if (grupta + dolgu != 4) return hata("base64: dolgu eksik");
  // Two characters carry one byte and four spare bits, three carry two bytes and two spare bits.
  const unsigned artan = grupta == 2 ? 4 : 2;
  // Each byte string thus has one accepted spelling. "TQ==" accumulates 1232, whose low four bits
  // are zero, and 1232 >> 4 is 77, "M"; "TR==" accumulates 1233 and is refused.
  if (birikim & ((1u << artan) - 1)) return hata("base64: kullanılmayan bitler sıfır değil");
  birikim >>= artan;
  if (grupta == 2) {
    r.push_back(static_cast<char>(birikim & 0xFF));
  } else {
    r.push_back(static_cast<char>(birikim >> 8));
    r.push_back(static_cast<char>(birikim & 0xFF));
  }
  return r;
}

}  // namespace base64
