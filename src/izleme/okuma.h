#pragma once
// What the monitoring views read from the local telemetry file, never from the database: the status of the
// samplers and the store, clearing, and the summary, the aligned chart series and the top lists of a window.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "ortak/sonuc.h"

namespace kabuk {
class Uygulama;
}
namespace SQLite {
class Database;
}

namespace izleme {

struct IzlemeDurum;

inline constexpr std::int64_t VARSAYILAN_DAKIKA = 60;
inline constexpr std::int64_t EN_COK_DAKIKA = 43'200;  // 30 days

// The window of a summary or a series: minutes (60 when absent, clamped to 1..43200), its start and the bucket
// width, max(1, ceil(span / 300)) seconds, so both line their buckets up.
struct Pencere {
  std::int64_t dakika;
  std::int64_t simdi;
  std::int64_t baslangic;
  std::int64_t kova_sn;
};
Pencere pencere(std::optional<std::int64_t> dakika, std::int64_t simdi);

// The series' metric statements: each metric's newest point of the hour before the first bucket (?1 connection,
// ?2 from, ?3 up to), and the window's points from the first bucket on in the index's order, no sort (?1, ?2
// from).
const std::string& metrik_onceki_sql();
const std::string& metrik_pencere_sql();

// `izleme_durum`: the running samplers (of one connection, or all) and the store's figures.
Sonuc<nlohmann::ordered_json> izleme_durum(kabuk::Uygulama& u, std::optional<std::string_view> baglanti);
// `izleme_temizle`: the number of deleted samples; 0 when there is no file (none is created).
Sonuc<std::int64_t> izleme_temizle(kabuk::Uygulama& u, std::optional<std::string_view> baglanti);

Sonuc<nlohmann::ordered_json> ozet_hesapla(SQLite::Database& db, std::string_view baglanti, const Pencere& p);
Sonuc<nlohmann::ordered_json> seri_hesapla(SQLite::Database& db, std::string_view baglanti, const Pencere& p);
// Forgets what the series reads keep between calls (the hour before each window, the walk over its buckets), so the
// next read is a first one: for measuring one.
void seri_bellegini_unut();
Sonuc<nlohmann::ordered_json> top_hesapla(SQLite::Database& db, std::string_view baglanti, std::int64_t bas,
                                          std::int64_t son);

// The commands over the data folder's file; a missing file gives each its short answer and is not created.
Sonuc<nlohmann::ordered_json> izleme_ozet(kabuk::Uygulama& u, std::string_view baglanti, std::optional<std::int64_t> dakika);
Sonuc<nlohmann::ordered_json> izleme_seri(kabuk::Uygulama& u, std::string_view baglanti, std::optional<std::int64_t> dakika);
Sonuc<nlohmann::ordered_json> izleme_top(kabuk::Uygulama& u, std::string_view baglanti, std::int64_t bas, std::int64_t son);

}  // namespace izleme
