#pragma once
// Helpers of the plugin and store tests: a text's SHA-256 worked out by the crypto library itself (not by the core's
// digest piece, which some of these tests check). Files are written with `test_yardim::yaz`.
#include <openssl/sha.h>

#include <string>
#include <string_view>

#include <fmt/format.h>

namespace eklenti_test {

inline std::string sha(std::string_view s) {
  unsigned char o[SHA256_DIGEST_LENGTH];
  SHA256(reinterpret_cast<const unsigned char*>(s.data()), s.size(), o);
  std::string h;
  for (unsigned char c : o) h += fmt::format("{:02x}", c);
  return h;
}

}  // namespace eklenti_test
