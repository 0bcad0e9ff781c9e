#pragma once
// Case mapping of text in any script (names and words a user typed, names a database sent), through ICU's full
// mapping (one character can become two: "ß" as "SS"). The locale is ICU's: "" is the root, where "i" is "I"
// whatever the process runs under; "tr" gives the Turkish dotted and dotless i. SQL keywords and other ASCII
// syntax are cased by `ascii` instead.
#include <string>
#include <string_view>

namespace harf {

// UTF-8 in, UTF-8 out; ill-formed UTF-8 is repaired first (`utf8::onar`).
std::string buyuk(std::string_view metin, const char* yerel = "");
std::string kucuk(std::string_view metin, const char* yerel = "");

// Every code point on its own through Unicode's simple lower-case mapping (one character stays one, "İ" becomes
// "i", no locale), for keys that must keep their length in code points (file names compared and sorted);
// ill-formed sequences become U+FFFD.
std::string kucuk_basit(std::string_view metin);

}  // namespace harf
