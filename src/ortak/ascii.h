#pragma once
// Helpers for texts whose syntax is ASCII (SQL keywords, connect descriptors): byte by byte, whatever the locale.
#include <string>
#include <string_view>

namespace ascii {

// Space, tab, line feed, carriage return, form feed and vertical tab.
constexpr bool bosluk(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

// Those bytes removed at both ends.
constexpr std::string_view kirp(std::string_view s) {
  while (!s.empty() && bosluk(s.front())) s.remove_prefix(1);
  while (!s.empty() && bosluk(s.back())) s.remove_suffix(1);
  return s;
}

// a-z as A-Z; every other byte (UTF-8 included) as it is.
inline std::string buyuk(std::string_view s) {
  std::string r(s);
  for (char& c : r)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return r;
}

}  // namespace ascii
