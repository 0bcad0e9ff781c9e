#pragma once
// Small UTF-8 helpers for texts that come from files and other processes.
#include <cstddef>
#include <string>
#include <string_view>

namespace utf8 {

// The byte order mark some readers want at the start of a UTF-8 file.
inline constexpr std::string_view BOM = "\xEF\xBB\xBF";

bool gecerli(std::string_view s);
// Every ill-formed sequence (each maximal ill-formed part) becomes U+FFFD; valid text comes back unchanged.
std::string onar(std::string_view s);
// Unicode white space removed at both ends; `s` must be valid UTF-8.
std::string_view bosluk_kirp(std::string_view s);
// Unicode white space removed at the end only; `s` must be valid UTF-8.
std::string_view sag_kirp(std::string_view s);
// Appends one code point (below U+110000, no surrogate) as UTF-8.
void ekle(std::string& s, char32_t c);
// The same as `harf::kucuk_basit`, for the callers that still name it here.
std::string kucuk(std::string_view s);
// Percent-escapes (of URLs) decoded to bytes; a "%" without two hex digits after it stays as it is. The result
// may be ill-formed UTF-8.
std::string yuzde_coz(std::string_view s);

// One code point at `i` (i < s.size()); `i` moves past it. An ill-formed part reads as U+FFFD.
char32_t oku(std::string_view s, std::size_t& i);
// Unicode White_Space.
bool bosluk_mu(char32_t c);
// Unicode alphabetic.
bool alfabetik_mi(char32_t c);
// Alphabetic or numeric (Unicode), or one of "_", "$", "#": what SQL names are made of.
bool sozcuk_harfi_mi(char32_t c);

}  // namespace utf8
