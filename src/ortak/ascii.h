#pragma once
// Helpers for texts whose syntax is ASCII (SQL keywords and type names, identifiers the program compares, URL
// schemes and hosts, hex digests, connect descriptors): byte by byte, whatever the locale. Text a user typed in
// any script is cased by `harf` (ICU) instead.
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

constexpr char buyuk(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }
constexpr char kucuk(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// a-z as A-Z; every other byte (UTF-8 included) as it is.
inline std::string buyuk(std::string_view s) {
  std::string r(s);
  for (char& c : r) c = buyuk(c);
  return r;
}

// A-Z as a-z; every other byte as it is.
inline std::string kucuk(std::string_view s) {
  std::string r(s);
  for (char& c : r) c = kucuk(c);
  return r;
}

// Equal but for the case of A-Z.
constexpr bool esit_harfsiz(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (kucuk(a[i]) != kucuk(b[i])) return false;
  return true;
}

// `s` starts with `bas`, but for the case of A-Z.
constexpr bool basliyor_harfsiz(std::string_view s, std::string_view bas) {
  return s.size() >= bas.size() && esit_harfsiz(s.substr(0, bas.size()), bas);
}

}  // namespace ascii
