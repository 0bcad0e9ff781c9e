#pragma once
// Files waiting to be opened by the main window: from the command line, a second launch, drops and the system.
#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

namespace kabuk {
class Uygulama;
}

namespace dosya {

struct BekleyenDosyalar {
  std::mutex kilit;
  std::vector<std::string> yollar;  // arrival order; duplicates kept
};

// Appends the paths and tells the main window ("bekleyen-dosyalar"); an empty list changes nothing.
void kuyruga_ekle(kabuk::Uygulama& u, const std::vector<std::string>& yollar);

// A launch's arguments → the files to queue: the first (the program) skipped, "-" options dropped, the rest
// resolved against `taban` and kept when they name an existing regular file.
std::vector<std::string> komut_satiri_yollari(const std::vector<std::string>& argumanlar,
                                              const std::filesystem::path& taban);

}  // namespace dosya
