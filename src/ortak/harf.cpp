/*
 * Changes the case of UTF-8 text with ICU. `buyuk` and `kucuk` pass through UTF-16 in `donustur`
 * under the rules of a locale, where the length may change; `kucuk_basit` maps character by
 * character without one. Ill-formed input is repaired first.
 */
#include "ortak/harf.h"

#include <unicode/uchar.h>
#include <unicode/ustring.h>

#include "ortak/utf8.h"

namespace harf {

namespace {

using Donusum = int32_t (*)(UChar*, int32_t, const UChar*, int32_t, const char*, UErrorCode*);

std::string donustur(std::string_view girdi, const char* yerel, Donusum f) {
  if (girdi.empty()) return {};
  std::string onarilmis;
  if (!utf8::gecerli(girdi)) onarilmis = utf8::onar(girdi);
  const std::string_view metin = onarilmis.empty() ? girdi : std::string_view(onarilmis);
  UErrorCode e = U_ZERO_ERROR;
  int32_t boy = 0;
  // UTF-16 never needs more units than UTF-8 has bytes; the extra one is for the terminator.
  std::u16string u16(metin.size() + 1, u'\0');
  u_strFromUTF8WithSub(reinterpret_cast<UChar*>(u16.data()), static_cast<int32_t>(u16.size()), &boy, metin.data(),
                       static_cast<int32_t>(metin.size()), 0xFFFD, nullptr, &e);
  if (U_FAILURE(e)) return std::string(metin);
  std::u16string cikti(static_cast<std::size_t>(boy) * 3 + 1, u'\0');
  e = U_ZERO_ERROR;
  int32_t n = f(reinterpret_cast<UChar*>(cikti.data()), static_cast<int32_t>(cikti.size()),
                reinterpret_cast<const UChar*>(u16.data()), boy, yerel, &e);
  // The first buffer was too small; ICU has returned the length needed in `n`, so the second call
  // fits.
  if (e == U_BUFFER_OVERFLOW_ERROR) {
    cikti.assign(static_cast<std::size_t>(n) + 1, u'\0');
    e = U_ZERO_ERROR;
    n = f(reinterpret_cast<UChar*>(cikti.data()), static_cast<int32_t>(cikti.size()),
          reinterpret_cast<const UChar*>(u16.data()), boy, yerel, &e);
  }
  if (U_FAILURE(e)) return std::string(metin);
  // One UTF-16 unit becomes at most three bytes; a surrogate pair takes four for two units.
  std::string r(static_cast<std::size_t>(n) * 3 + 1, '\0');
  int32_t r_boy = 0;
  e = U_ZERO_ERROR;
  u_strToUTF8(r.data(), static_cast<int32_t>(r.size()), &r_boy, reinterpret_cast<const UChar*>(cikti.data()), n, &e);
  if (U_FAILURE(e)) return std::string(metin);
  r.resize(static_cast<std::size_t>(r_boy));
  return r;
}

}  // namespace

std::string buyuk(std::string_view metin, const char* yerel) { return donustur(metin, yerel, u_strToUpper); }
std::string kucuk(std::string_view metin, const char* yerel) { return donustur(metin, yerel, u_strToLower); }

std::string kucuk_basit(std::string_view metin) {
  const std::string g = utf8::onar(metin);
  std::string r;
  r.reserve(g.size());
  for (std::size_t i = 0; i < g.size();)
    utf8::ekle(r, static_cast<char32_t>(u_tolower(static_cast<UChar32>(utf8::oku(g, i)))));
  return r;
}

}  // namespace harf
