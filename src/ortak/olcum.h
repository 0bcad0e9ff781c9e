#pragma once
// The timing log: one masked line per measured operation in `olcum.log` of the log folder, rotated at 5 MiB with
// three older files kept. `maskele` hides passwords before anything is logged.
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "ortak/sonuc.h"

namespace kabuk {
class Uygulama;
}

namespace olcum {

inline constexpr std::uint64_t DONDURME_ESIGI = 5'242'880;
inline constexpr int ESKI_DOSYA_SAYISI = 3;
inline constexpr std::chrono::seconds YAS_SINIRI{7'776'000};  // 90 days
inline constexpr std::uint64_t OKUMA_PENCERESI = 2'097'152;
inline constexpr std::uint64_t VARSAYILAN_SATIR = 500;
inline constexpr std::string_view DOSYA_ADI = "olcum.log";

// Appends "time | label | ms | detail", masked, to the log (and echoes it on standard output). Any thread;
// never fails towards the caller.
void kaydet_ms(kabuk::Uygulama& u, std::string_view etiket, double ms, std::string_view detay);

// The text with every password rule of a log applied (`maske`). Pure; any thread. Ill-formed UTF-8 comes back as
// U+FFFD.
std::string maskele(std::string_view metin);

// {yol, satirlar}: the last lines of `olcum.log` (500 when no count is given), oldest first.
Sonuc<nlohmann::json> log_oku(kabuk::Uygulama& u, std::optional<std::uint64_t> satir_sayisi);

// Command `olcum_kaydet` {olay, sureMs, detay}: answers null.
Sonuc<nlohmann::json> olcum_kaydet(kabuk::Uygulama& u, std::string_view olay, double sure_ms, std::string_view detay);

// ---- the steps, for callers that hold a folder rather than the application ----

// The unmasked line for the given moment, in local time.
std::string satir_bicimle(std::chrono::system_clock::time_point an, std::string_view etiket, double ms,
                          std::string_view detay);
// Best effort: folder creation, the once-per-run clean-up of old rotated files, rotation, one append.
void dosyaya_yaz(const std::filesystem::path& log_dizini, std::string_view maskeli_satir);
Sonuc<nlohmann::json> dosyadan_oku(const std::filesystem::path& log_dizini, std::optional<std::uint64_t> satir_sayisi);

}  // namespace olcum
