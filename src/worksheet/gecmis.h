#pragma once
// The query history: every statement a worksheet ran, per connection, in `gecmis.db` of the data folder, with
// passwords masked. Recording is best-effort; listing and clearing answer the history panel.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "ortak/sonuc.h"

namespace kabuk {
class Uygulama;
}
namespace komut {
class Kayit;
}
namespace SQLite {
class Database;
}

namespace gecmis {

inline constexpr std::string_view DOSYA_ADI = "gecmis.db";
inline constexpr int SATIR_SINIRI = 1000;   // rows kept per connection
inline constexpr int LISTE_SINIRI = 200;    // rows one listing returns
inline constexpr std::size_t HATA_SINIRI = 500;  // characters of the error line kept

// One row as the front end receives it.
struct GecmisSatiri {
  std::int64_t id = 0;
  std::string sql_metin;
  double sure_ms = 0;
  std::string zaman;
  std::string durum;
  std::optional<std::string> hata;
};
// {id, sql_metin, sure_ms, zaman, durum, hata} in that order.
nlohmann::ordered_json satir_json(const GecmisSatiri& s);

// Opens (creating when missing) the history file and brings its table up to date. Callers include SQLiteCpp.
Sonuc<std::unique_ptr<SQLite::Database>> ac(kabuk::Uygulama& u);

// Records one statement ("basarili", "hata" or "iptal") and keeps the connection's newest 1000 rows. Never fails
// towards the caller; any thread.
void ekle_durumlu(kabuk::Uygulama& u, std::string_view baglanti, std::string_view sql, std::string_view durum,
                  std::optional<std::string_view> hata_metni, double sure_ms);

// Records a failed statement: "iptal" when the error is the user's cancel (ORA-01013), else "hata"; keeps the
// error's first line, at most 500 characters. The caller passes the error without its U+001F "MESAJ" tail.
void hata_ekle(kabuk::Uygulama& u, std::string_view baglanti, std::string_view sql, std::string_view hata_metni,
               double sure_ms);

// Up to 200 rows of the connection, newest first, whose text contains `aranan` (case-insensitive for ASCII).
Sonuc<std::vector<GecmisSatiri>> gecmis_listesi(kabuk::Uygulama& u, std::string_view baglanti,
                                                std::optional<std::string_view> aranan);

// Deletes every row of the connection.
Sonuc<void> gecmis_temizle(kabuk::Uygulama& u, std::string_view baglanti);

// The statement as it was written, with its secrets shown as '***': the passwords of IDENTIFIED BY clauses (and
// the old one after REPLACE), literals given to a name like a password, connect lines (`maske`).
std::string sifreyi_maskele(std::string_view metin);

// `gecmis_listesi`, `gecmis_temizle`.
void komutlari_kaydet(komut::Kayit& k);

}  // namespace gecmis
