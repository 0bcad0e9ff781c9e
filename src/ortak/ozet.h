#pragma once
// SHA-256 of a text in memory, as bytes or as 64 lower-case hexadecimal digits (a file's digest is read in
// pieces by `indirme::sha256_hex`, which writes its digits with `hex` here).
#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace ozet {

using Sha256 = std::array<unsigned char, 32>;

// Nothing only when the crypto library cannot work (it cannot allocate).
std::optional<Sha256> sha256(std::string_view metin);
std::optional<std::string> sha256_hex(std::string_view metin);

// Bytes as lower-case hexadecimal digits, two per byte.
std::string hex(std::span<const unsigned char> baytlar);

}  // namespace ozet
