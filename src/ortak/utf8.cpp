/*
 * Encodes, checks, repairs, trims and classifies UTF-8 text one code point at a time. coz is the
 * one decoder; reading, checking and repair advance by the length it reports, which is at least 1
 * even for ill-formed bytes, so their loops always end. Letter tests answer ASCII directly and ask
 * a compiled PCRE2 pattern for the rest. The trimmed views point into the caller's text.
 */
#include "ortak/utf8.h"

#include <cstdint>
#include <memory>

// pcre2.h needs the width before it is included.
#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include "ortak/harf.h"

namespace utf8 {

void ekle(std::string& r, char32_t c) {
  if (c < 0x80) {
    r += static_cast<char>(c);
  } else if (c < 0x800) {
    // U+00E9 gives C3 A9: 3 from the upper bits, 0x29 from the lower six.
    r += static_cast<char>(0xC0 | (c >> 6));
    r += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    r += static_cast<char>(0xE0 | (c >> 12));
    r += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    r += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    r += static_cast<char>(0xF0 | (c >> 18));
    r += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    r += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    r += static_cast<char>(0x80 | (c & 0x3F));
  }
}

namespace {

struct Kod {
  char32_t nokta = 0;
  std::size_t uzunluk = 1;  // when invalid: the length of the maximal ill-formed part
  bool gecerli = false;
};

// One code point at `i` (i < s.size()).
Kod coz(std::string_view s, std::size_t i) {
  auto b = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
  unsigned char c = b(i);
  if (c < 0x80) return {c, 1, true};
  std::size_t gerek;
  // Bounds of the second byte alone. E0 and F0 raise the lower one to shut out overlong forms, and
  // F4 lowers the upper one to stay within U+10FFFF.
  unsigned char alt = 0x80, ust = 0xBF;
  char32_t n;
  if (c >= 0xC2 && c <= 0xDF) {
    gerek = 1;
    n = c & 0x1F;
  } else if (c >= 0xE0 && c <= 0xEF) {
    gerek = 2;
    n = c & 0x0F;
    if (c == 0xE0) alt = 0xA0;
    if (c == 0xED) ust = 0x9F;  // no surrogates
  } else if (c >= 0xF0 && c <= 0xF4) {
    gerek = 3;
    n = c & 0x07;
    if (c == 0xF0) alt = 0x90;
    if (c == 0xF4) ust = 0x8F;
  } else {
    return {0, 1, false};
  }
  std::size_t k = 1;
  for (; k <= gerek; ++k) {
    if (i + k >= s.size()) return {0, k, false};
    unsigned char d = b(i + k);
    unsigned char a = k == 1 ? alt : 0x80, u = k == 1 ? ust : 0xBF;
    // The byte that does not fit is left for the next call: E2 82 41 yields an invalid part of
    // length 2, then the letter A.
    if (d < a || d > u) return {0, k, false};
    n = (n << 6) | (d & 0x3F);
  }
  return {n, k, true};
}

// Unicode properties beyond ASCII come from PCRE2's tables; compiled once, shared read-only.
struct OzellikDeseni {
  // Null when the pattern did not compile; uyar then answers false.
  pcre2_code* kod = nullptr;
  explicit OzellikDeseni(const char* desen) {
    int hata_kodu;
    PCRE2_SIZE konum;
    kod = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(desen), PCRE2_ZERO_TERMINATED,
                        PCRE2_UTF | PCRE2_UCP | PCRE2_ANCHORED, &hata_kodu, &konum, nullptr);
  }
  ~OzellikDeseni() { pcre2_code_free(kod); }
  bool uyar(char32_t c) const {
    if (!kod) return false;
    // The code point as UTF-8 (c is below U+110000 and no surrogate: it came from `coz`).
    std::string t;
    ekle(t, c);
    // Match data is written during a match, so each call makes its own and threads can share the
    // pattern.
    std::unique_ptr<pcre2_match_data, decltype(&pcre2_match_data_free)> veri(pcre2_match_data_create(1, nullptr),
                                                                             &pcre2_match_data_free);
    if (!veri) return false;
    return pcre2_match(kod, reinterpret_cast<PCRE2_SPTR>(t.data()), t.size(), 0, PCRE2_NO_UTF_CHECK, veri.get(), nullptr) >= 0;
  }
};

const OzellikDeseni& ALFABETIK() {
  static const OzellikDeseni d(R"(\p{Alphabetic})");
  return d;
}
const OzellikDeseni& ALFANUMERIK() {
  static const OzellikDeseni d(R"([\p{Alphabetic}\p{N}])");
  return d;
}

bool ascii_harf(char32_t c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

}  // namespace

// i must be below s.size(). A real U+FFFD and an ill-formed part give the same answer here;
// gecerli tells them apart.
char32_t oku(std::string_view s, std::size_t& i) {
  Kod k = coz(s, i);
  i += k.uzunluk;
  return k.gecerli ? k.nokta : 0xFFFD;
}

bool bosluk_mu(char32_t c) {
  return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
         (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

bool alfabetik_mi(char32_t c) {
  if (c < 0x80) return ascii_harf(c);
  return ALFABETIK().uyar(c);
}

bool sozcuk_harfi_mi(char32_t c) {
  if (c < 0x80) return ascii_harf(c) || (c >= '0' && c <= '9') || c == '_' || c == '$' || c == '#';
  return ALFANUMERIK().uyar(c);
}

bool gecerli(std::string_view s) {
  for (std::size_t i = 0; i < s.size();) {
    Kod k = coz(s, i);
    if (!k.gecerli) return false;
    i += k.uzunluk;
  }
  return true;
}

// Well-formed text comes back byte for byte; each ill-formed part becomes one U+FFFD, so a lone FF
// grows to three bytes.
std::string onar(std::string_view s) {
  std::string r;
  r.reserve(s.size());
  for (std::size_t i = 0; i < s.size();) {
    Kod k = coz(s, i);
    if (k.gecerli)
      r.append(s.substr(i, k.uzunluk));
    else
      r.append("\xEF\xBF\xBD");
    i += k.uzunluk;
  }
  return r;
}

std::string_view bosluk_kirp(std::string_view s) {
  std::size_t bas = 0;
  while (bas < s.size()) {
    Kod k = coz(s, bas);
    if (!k.gecerli || !bosluk_mu(k.nokta)) break;
    bas += k.uzunluk;
  }
  return sag_kirp(s.substr(bas));
}

std::string_view sag_kirp(std::string_view s) {
  std::size_t son = s.size();
  while (son > 0) {
    // Step back to the start of the last code point.
    std::size_t j = son - 1;
    while (j > 0 && (static_cast<unsigned char>(s[j]) & 0xC0) == 0x80) --j;
    Kod k = coz(s, j);
    // The length test stops at stray continuation bytes: for 20 80 the step back lands on the
    // blank, whose length 1 does not reach the end, so both bytes stay.
    if (!k.gecerli || j + k.uzunluk != son || !bosluk_mu(k.nokta)) break;
    son = j;
  }
  return s.substr(0, son);
}

std::string kucuk(std::string_view s) { return harf::kucuk_basit(s); }

namespace {

int onaltilik(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

// One pass over bytes: %2541 gives %41, which is not decoded again. A % without two hexadecimal
// digits after it is copied as it is, and the result need not be valid UTF-8.
std::string yuzde_coz(std::string_view s) {
  std::string r;
  r.reserve(s.size());
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '%' && i + 2 < s.size()) {
      int a = onaltilik(s[i + 1]), b = onaltilik(s[i + 2]);
      if (a >= 0 && b >= 0) {
        r.push_back(static_cast<char>(a * 16 + b));
        i += 2;
        continue;
      }
    }
    r.push_back(s[i]);
  }
  return r;
}

}  // namespace utf8
