#pragma once
// Reading a whole file, and the texts every subsystem puts around file failures and paths.
#include <filesystem>
#include <string>

#include "ortak/sonuc.h"

namespace dosya_oku {

// The operating system's text for an error number, with the number: "No such file or directory (os error 2)".
std::string sistem_hatasi(int hata_no);

// The whole file as bytes; the error is `sistem_hatasi` of the failure, nothing around it.
Sonuc<std::string> baytlari_oku(const std::filesystem::path& yol);

// A path (or its last component, empty when it has none) as text, ill-formed UTF-8 replaced by U+FFFD.
std::string yol_metni(const std::filesystem::path& yol);
std::string ad_metni(const std::filesystem::path& yol);

}  // namespace dosya_oku
