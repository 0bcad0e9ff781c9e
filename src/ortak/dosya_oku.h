#pragma once
// Reading a whole file, and the texts every subsystem puts around file failures and paths.
#include <cstddef>
#include <filesystem>
#include <string>

#include "ortak/sonuc.h"

namespace dosya_oku {

// The operating system's text for an error number, with the number: "No such file or directory (os error 2)".
std::string sistem_hatasi(int hata_no);

// Bytes read by default at most: a file of the program's own or one the user opens.
inline constexpr std::size_t VARSAYILAN_SINIR = std::size_t{1} << 30;

// The whole file as bytes; the error is `sistem_hatasi` of the failure, nothing around it. Only a regular file is
// read (opened without blocking, so a FIFO or a device put in its place cannot hold the caller), and only up to
// `sinir` bytes: a longer one is refused, never cut.
Sonuc<std::string> baytlari_oku(const std::filesystem::path& yol, std::size_t sinir = VARSAYILAN_SINIR);

// A path (or its last component, empty when it has none) as text, ill-formed UTF-8 replaced by U+FFFD.
std::string yol_metni(const std::filesystem::path& yol);
std::string ad_metni(const std::filesystem::path& yol);

}  // namespace dosya_oku
