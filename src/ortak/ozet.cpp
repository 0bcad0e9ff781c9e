/*
 * Digests a text in one OpenSSL call and writes bytes as hexadecimal digits; a failed digest
 * passes through sha256_hex as nothing, never as an empty string.
 */
#include "ortak/ozet.h"

#include <openssl/evp.h>

namespace ozet {

std::optional<Sha256> sha256(std::string_view metin) {
  Sha256 o{};
  unsigned int n = 0;
  if (EVP_Digest(metin.data(), metin.size(), o.data(), &n, EVP_sha256(), nullptr) != 1 || n != o.size())
    return std::nullopt;
  return o;
}

std::optional<std::string> sha256_hex(std::string_view metin) {
  auto o = sha256(metin);
  if (!o) return std::nullopt;
  return hex(*o);
}

std::string hex(std::span<const unsigned char> baytlar) {
  constexpr char H[] = "0123456789abcdef";
  std::string r;
  r.reserve(baytlar.size() * 2);
  for (unsigned char b : baytlar) {
    // The high half comes first: 0xAF gives a, then f.
    r += H[b >> 4];
    r += H[b & 15];
  }
  return r;
}

}  // namespace ozet
