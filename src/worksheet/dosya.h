#pragma once
// SQL and text files between disk and editor: reading with the encoding detected (kodlama.h), saving in the
// encoding the file on disk already has, the file dialog commands, and the files waiting to be opened by the main
// window (from the command line, a second launch, drops and the system).
#include <array>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "worksheet/kodlama.h"
#include "ortak/sonuc.h"

namespace kabuk {
class Uygulama;
}
namespace komut {
class Kayit;
}

namespace dosya {

// In this order in the "SQL files" filter and in "dosya.desteklenmiyor".
inline constexpr std::array<std::string_view, 6> DESTEKLENEN_UZANTILAR = {"sql", "pks", "pkb", "pls", "prc", "txt"};

// ---- reading ---------------------------------------------------------------------------------------------------

// The file record {yol, ad, icerik}: the whole file decoded by `metin_coz`. The error is the operating system's
// text without a text key; callers wrap it in "dosya.okunamadi". The extension is not looked at.
Sonuc<nlohmann::json> sql_dosyasi_oku(const std::filesystem::path& yol);

// The last component's extension (after its last '.', a leading '.' alone makes none) is one of the six, in any
// ASCII case.
bool uzanti_destekli(const std::filesystem::path& yol);

// ---- saving ----------------------------------------------------------------------------------------------------

// Writes `icerik` over `hedef` in the encoding the existing file has (UTF-8 when it cannot be read), atomically
// and keeping the file's permission bits; a symbolic link keeps pointing at the file it named. Windows-1254 text
// with a character outside the code page is written as plain UTF-8 and the reply says so.
// Reply: {yol, ad}, plus `utf8eCevrildi`: true after that fallback. The error is "dosya.yazilamadi".
Sonuc<nlohmann::json> metin_kaydet(const std::filesystem::path& hedef, std::string_view icerik);

// ---- the file dialog commands (runtime pool: each waits for its dialog) ------------------------------------------

// Open with the SQL files filter → file record, or null when cancelled.
Sonuc<nlohmann::json> dosya_ac(kabuk::Uygulama& u);
// Save text to `yol`, or where the save dialog says when `yol` is absent or empty → save result, or null.
Sonuc<nlohmann::json> dosya_kaydet(kabuk::Uygulama& u, std::string_view icerik, const std::optional<std::string>& yol,
                                   const std::optional<std::string>& onerilen_ad);
// Save base64 bytes; bad base64 fails before any dialog → save result, or null.
Sonuc<nlohmann::json> dosya_kaydet_ikili(kabuk::Uygulama& u, std::string_view icerik_b64, std::string_view onerilen_ad);
// Only asks for a target → the path as text, or null.
Sonuc<nlohmann::json> dosya_yolu_sor(kabuk::Uygulama& u, std::string_view onerilen_ad);
// Data files (CSV, Excel) → {yol, ad, icerikB64}, or null.
Sonuc<nlohmann::json> veri_dosyasi_ac(kabuk::Uygulama& u);
// Connection files → file record (encoding detected), or null.
Sonuc<nlohmann::json> baglanti_ice_aktar_dosyasi_ac(kabuk::Uygulama& u);
// JSON → file record read strictly as UTF-8, or null.
Sonuc<nlohmann::json> rapor_ice_aktar_dosyasi_ac(kabuk::Uygulama& u);

// ---- files waiting for the main window --------------------------------------------------------------------------

struct BekleyenDosyalar {
  std::mutex kilit;
  std::vector<std::string> yollar;  // arrival order; duplicates kept
};

// Appends the paths and tells the main window ("bekleyen-dosyalar"); an empty list changes nothing.
void kuyruga_ekle(kabuk::Uygulama& u, const std::vector<std::string>& yollar);

// A launch's arguments → the files to queue: the first (the program) skipped, "-" options dropped, the rest
// resolved against `taban` and kept unless they name something that is not a regular file (a folder): a missing file
// is kept, so that opening it says it does not exist.
std::vector<std::string> komut_satiri_yollari(const std::vector<std::string>& argumanlar,
                                              const std::filesystem::path& taban);

// Takes every waiting path (each is delivered once) and reads them outside the lock: per path the file record,
// or {yol, ad, hata} for an unsupported extension or an unreadable file.
nlohmann::json bekleyen_dosyalari_al(BekleyenDosyalar& d);

// The bodies of the seven dialog commands and `bekleyen_dosyalari_al`.
void komutlari_kaydet(komut::Kayit& k);

}  // namespace dosya
