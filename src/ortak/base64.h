#pragma once
// Base64 of RFC 4648 (standard alphabet, '=' padding), the one codec of the program: binary file content and raw
// call payloads through the command channel, the update signatures. Every producer we read from writes the
// canonical form, so decoding accepts exactly that and nothing else.
#include <string>
#include <string_view>

#include "ortak/sonuc.h"

namespace base64 {

// Padded, no line breaks.
std::string kodla(std::string_view baytlar);

enum class Bosluk {
  Yasak,     // any character outside the alphabet and the final padding fails
  Atlanir,   // space, tab, CR and LF are skipped wherever they stand (wrapped signature and key files)
};

// The bytes of canonical base64: length a multiple of four, '=' only as the last one or two characters, the
// unused low bits of the last group zero. Anything else fails with a short text naming what is wrong.
Sonuc<std::string> coz(std::string_view metin, Bosluk bosluk = Bosluk::Yasak);

}  // namespace base64
