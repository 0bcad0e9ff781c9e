#pragma once
// The byte side of the `dosya` module: how a SQL or text file's bytes become editor text and back (byte order
// marks, UTF-16, UTF-8, otherwise the Turkish Windows code page). Plain functions without state; any thread.
#include <optional>
#include <string>
#include <string_view>

#include "ortak/sonuc.h"

namespace dosya {

enum class MetinKodlamasi { Utf8, Utf8Bom, Utf16Le, Utf16Be, Windows1254 };

struct CozulenMetin {
  std::string metin;  // UTF-8
  MetinKodlamasi kodlama = MetinKodlamasi::Utf8;
};

// The encoding the bytes are in, by the same order of checks that `metin_coz` uses (marks, valid UTF-8, else
// Windows-1254), without decoding anything.
MetinKodlamasi kodlama_bul(std::string_view baytlar);

// Never fails: ill-formed UTF-8 after a mark and unpaired UTF-16 surrogates become U+FFFD, and every byte has a
// Windows-1254 character.
CozulenMetin metin_coz(std::string_view baytlar);

// The bytes of `metin` (UTF-8; ill-formed parts count as U+FFFD) in `kodlama`, with the mark for Utf8Bom and
// both UTF-16 forms. Nothing when a character has no Windows-1254 byte: no partial output, no substitute.
std::optional<std::string> metin_kodla(std::string_view metin, MetinKodlamasi kodlama);

char32_t cp1254_karakter(unsigned char bayt);
std::optional<unsigned char> cp1254_bayt(char32_t karakter);

}  // namespace dosya
