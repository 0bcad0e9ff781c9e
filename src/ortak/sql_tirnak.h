#pragma once
// Names and texts from the dictionary, the user or a file put into SQL as one quoted identifier or one quoted
// literal, never as raw text. The front end's twin (ui/src/sql/tirnak.ts) is held to the same case table.
#include <string>
#include <string_view>

namespace sql_tirnak {

// "ad". An Oracle name can hold neither a double quote nor NUL, and Oracle reads no doubled quote inside one, so
// both are dropped: what is left stays one identifier, and a name typed already quoted ("EMP") names EMP. Blanks
// and case are kept: " A" and "a" are names of their own, and a name read from the dictionary must be named as it
// is. A caller that must refuse such a name (a clear error) checks before it quotes.
std::string ad(std::string_view ad);

// "owner"."ad".
std::string nitelikli(std::string_view owner, std::string_view ad);

// 'metin', its single quotes doubled; every other byte (line breaks, NUL) is the value's own.
std::string metin(std::string_view metin);

// The same literal appended to `o` (for writers that build long texts).
void metin_ekle(std::string& o, std::string_view metin);

}  // namespace sql_tirnak
