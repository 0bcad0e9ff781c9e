#pragma once
// The data folder: where every file the core keeps for the user lives. Chosen once at start-up; a migration
// routine copies an old folder into a new one and falls back to the old folder when the copy fails.
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "ortak/sonuc.h"

namespace kabuk {
class Uygulama;
}

namespace veri_dizini {

inline constexpr std::string_view GECICI_AD = "Tallowbracken.tasiniyor";
inline constexpr std::string_view NOT_DOSYASI = "TASINDI.txt";
inline constexpr std::string_view TASIMA_LOGU = "veri-klasoru-tasima.log";

// Copies one regular file (contents and permission bits, an existing target replaced); the error is the
// operating system's text.
using DosyaKopyala = std::function<Sonuc<void>(const std::filesystem::path& kaynak, const std::filesystem::path& hedef)>;
Sonuc<void> platform_kopyasi(const std::filesystem::path& kaynak, const std::filesystem::path& hedef);

// The chosen folder once start-up has chosen one, else the shell's answer asked anew. Creates nothing: callers
// create the folder before writing into it.
Sonuc<std::filesystem::path> veri_dizini(kabuk::Uygulama& u);
// The shell's application-data folder, or "cekirdek.appdata-yok" with the shell's reason.
Sonuc<std::filesystem::path> kabuk_dizini(kabuk::Uygulama& u);
// First step of set-up: chooses the folder for the rest of the run (the slot is filled at most once), and makes
// it and its `logs/` owner-only, creating them when this is the first run.
void baslangicta_hazirla(kabuk::Uygulama& u);

// Creates `klasor` (its missing parents as usual) readable by its owner alone, and closes an existing one to
// others; a link is left as it is. Failures are left to the first write into it.
void ozel_klasor_olustur(const std::filesystem::path& klasor);

// The folder to use from now on: `yeni` after a successful copy (or when there is nothing to copy), `eski` when
// the copy failed. Never fails; the reason of a failure goes to standard error and to the old folder's log.
std::filesystem::path gocur(const std::filesystem::path& eski, const std::filesystem::path& yeni,
                            const DosyaKopyala& kopyala);
// Recursive copy; links to files arrive as regular files, links to folders and special files are left out.
// The first failure ends the copy; what was copied stays for the caller to remove.
Sonuc<void> klasor_kopyala(const std::filesystem::path& kaynak, const std::filesystem::path& hedef,
                           const DosyaKopyala& kopyala);

// The object index file of a connection: "indeks.db" for a blank name, else "indeks-{}.db" with every character
// that is not a Unicode letter or number or '-' replaced by '_'. Connection names are checked against it, so two
// connections never share one index.
std::string indeks_dosya_adi(std::string_view baglanti);

}  // namespace veri_dizini
