/*
 * Wraps names and values in SQL quotes, dropping what a name cannot hold and doubling the quotes
 * inside a value.
 */
#include "ortak/sql_tirnak.h"

namespace sql_tirnak {

std::string ad(std::string_view ad) {
  std::string r;
  r.reserve(ad.size() + 2);
  r.push_back('"');
  for (char c : ad)
    if (c != '"' && c != '\0') r.push_back(c);
  r.push_back('"');
  return r;
}

std::string nitelikli(std::string_view owner, std::string_view ad_) { return ad(owner) + "." + ad(ad_); }

void metin_ekle(std::string& o, std::string_view metin) {
  o.push_back('\'');
  for (char c : metin) {
    // O'Neil becomes 'O''Neil', and an empty text becomes ''.
    if (c == '\'') o.push_back('\'');
    o.push_back(c);
  }
  o.push_back('\'');
}

std::string metin(std::string_view metin) {
  std::string o;
  o.reserve(metin.size() + 2);
  metin_ekle(o, metin);
  return o;
}

}  // namespace sql_tirnak
