#pragma once
// The local telemetry file `telemetri.db`: where it lives, how it is opened (WAL, a 5 s busy wait, the fixed
// schema created when missing), the write of one sample in one transaction and the retention pruning. Plain
// functions over a connection; a connection belongs to one thread.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "ortak/sonuc.h"

namespace kabuk {
class Uygulama;
}
namespace SQLite {
class Database;
}

namespace izleme {

inline constexpr std::string_view TELEMETRI_DOSYASI = "telemetri.db";

// One metric value of a sample: (name, value).
using Metrikler = std::vector<std::pair<std::string, double>>;

// The data folder joined with the file name; the folder is created with its parents first.
Sonuc<std::filesystem::path> telemetri_yolu(kabuk::Uygulama& u);

// Opens (creating when missing) and brings the schema up; SQLite's message on failure.
Sonuc<std::unique_ptr<SQLite::Database>> dosyadan_ac(const std::filesystem::path& yol);

// Stores one sample with its session rows and metrics in one transaction; the new sample's id. On failure
// nothing of the sample stays.
Sonuc<std::int64_t> ornek_yaz(SQLite::Database& db, std::string_view baglanti, std::int64_t zaman,
                              const nlohmann::json& satirlar, const Metrikler& metrikler, double sure_ms);

// Deletes every connection's samples older than max(gun, 1) days before `simdi` (children first, each delete on
// its own); the number of deleted samples.
Sonuc<std::int64_t> buda(SQLite::Database& db, std::int64_t gun, std::int64_t simdi);

// The bound on what one connection's samples may hold of the file, in MiB: a setting, VARSAYILAN_BOYUT_MB when a
// start names none, clamped to EN_AZ_BOYUT_MB..EN_COK_BOYUT_MB.
inline constexpr std::int64_t VARSAYILAN_BOYUT_MB = 16;
inline constexpr std::int64_t EN_AZ_BOYUT_MB = 8;
inline constexpr std::int64_t EN_COK_BOYUT_MB = 4096;

// The bytes of the file's pages in use that `baglanti`'s samples hold: the live pages shared out by each
// connection's rows (a sample and its sessions).
Sonuc<std::int64_t> kullanilan_bayt(SQLite::Database& db, std::string_view baglanti);

// Over `sinir_bayt`, deletes `baglanti`'s oldest samples (children first, in one transaction) until about nine
// tenths of the bound are left, so the next deletes come some samples later; the number of deleted samples. The
// freed pages are reused by the next samples, so the file stops growing.
Sonuc<std::int64_t> boyut_sinirla(SQLite::Database& db, std::string_view baglanti, std::int64_t sinir_bayt);

// The text rule of a cell: a non-empty string as it is, a number as its JSON text, anything else nothing.
std::optional<std::string> metin(const nlohmann::json& v);
// The integer rule of a cell: a 64-bit integer as it is, a numeric string truncated toward zero (saturating; NaN
// gives 0), anything else nothing.
std::optional<std::int64_t> tam(const nlohmann::json& v);

}  // namespace izleme
