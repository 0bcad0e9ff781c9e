#pragma once
// Resumable downloads of store packages and plugin model files. A download writes into "<target>.part" and renames
// it to the target only when the whole file has arrived, so a half-downloaded file never shows as the target; the
// next start continues from the part file's size with a Range request. One download per target at a time; a
// running download stops at its next read when paused, leaving the empty marker "<target>.duraklatildi".
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "ortak/http_istemci.h"
#include "ortak/sonuc.h"

namespace kabuk {
class Uygulama;
}

namespace indirme {

using Basliklar = http_istemci::Basliklar;
// Bytes received so far (with what the file already held) and the total size when the server gave one.
using Ilerleme = std::function<void(std::uint64_t alinan, std::optional<std::uint64_t> toplam)>;

inline constexpr std::chrono::milliseconds ILERLEME_ARALIGI{200};

std::filesystem::path duraklatma_isareti_yolu(const std::filesystem::path& hedef);
std::filesystem::path parca_yolu(const std::filesystem::path& hedef);  // "<target>.part"

// What makes a download whole: an answer that gives its length (one without is refused at its head), at most
// `azami_boyut` bytes, and when `sha256` is given a file with that digest (else it is deleted, never renamed to
// the target).
struct Sinirlar {
  std::optional<std::uint64_t> azami_boyut;
  std::optional<std::string> sha256;  // 64 hexadecimal digits, either case
};

// Beside the part file: the validator (ETag or Last-Modified) of the answer it began with, sent as If-Range on a
// resume so a file that changed on the server starts over rather than being spliced onto the old bytes.
std::filesystem::path dogrulayici_yolu(const std::filesystem::path& hedef);  // "<target>.part.etiket"

// Success: true when the download stopped at a pause request, false when the target is complete. Blocks until the
// download ends. `istek` carries the address, the headers and the cancel check; Range and If-Range are added here.
// Downloaded files are readable by their owner alone.
Sonuc<bool> devam_ettir_indir(http_istemci::Istek istek, const std::filesystem::path& hedef, const Ilerleme& ilerleme,
                              const Sinirlar& sinirlar = {});
Sonuc<bool> devam_ettir_indir(const std::string& url, const std::filesystem::path& hedef, const Basliklar& basliklar,
                              const Ilerleme& ilerleme);

// The SHA-256 of what `fd` reads from where it stands to its end, as 64 lower-case hexadecimal digits.
Sonuc<std::string> sha256_hex(int fd);

bool indirme_duraklat(const std::filesystem::path& hedef);
bool hedef_indiriliyor_mu(const std::filesystem::path& hedef);
bool hedef_duraklatilmis_mi(const std::filesystem::path& hedef);

// The throttled reporter: the first call emits, later ones at most once per ILERLEME_ARALIGI. `yay` gets the
// payload {"alinan", "ev": "indirme-ilerleme", "toplam"} as JSON text.
using Saat = std::function<std::chrono::steady_clock::time_point()>;
Ilerleme ilerleme_bildirici(std::function<void(const std::string&)> yay, Saat saat = {});
// The same sending to every window of `u` under `olay`.
Ilerleme ilerleme_bildirici(kabuk::Uygulama& u, std::string olay);

// Posts `govde` as compact JSON with Content-Type application/json and then `basliklar`, 30 s in all; the answer's
// body is not read. Errors: "gönderim isteği başarısız: ..." or "gönderim reddedildi: HTTP {code}".
Sonuc<void> gonder_json(const std::string& url, const Basliklar& basliklar, const nlohmann::json& govde);

// A cancel check for a download on an application-owned thread: true once the application is going down.
std::function<bool()> uygulama_bitiyor(kabuk::Uygulama& u);

}  // namespace indirme
