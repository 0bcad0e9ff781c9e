#pragma once
// Source search by words: in the object index's full-text table (fast, with highlighted snippets) and, on
// request, in the database's ALL_SOURCE on the connection's own "::ara" session, where every new search cancels
// the one before it. Both answer `KaynakSonuc` rows; database hits carry negative ids so a merged list keys apart.
#include <cstdint>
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
namespace sidecar {
struct SidecarDurum;
}
struct Indeks;

namespace kaynak_ara {

struct KaynakSonuc {
  std::int64_t id = 0;
  std::string owner;
  std::string ad;
  std::string parca;
  bool operator==(const KaynakSonuc&) const = default;
};

inline constexpr int EN_FAZLA = 50;
// The answer of an index search that a newer one stopped.
inline constexpr std::string_view IPTAL = "kaynak-ara-iptal";
inline constexpr int DB_ZAMAN_ASIMI_MS = 30000;
inline constexpr int DB_CAGRI_SN = 45;
// A shorter text would scan every source in the database.
inline constexpr std::size_t DB_EN_KISA = 3;
inline constexpr std::size_t PARCA_KARAKTER = 140;

// The statement sent to the database (one line; `:desen` is the LIKE pattern with '\' as escape).
extern const std::string_view DB_SORGUSU;

// Every word as a prefix phrase of the full-text engine: letters, digits and '_' kept, joined by blanks.
std::string fts_sorgusu(std::string_view aranan);
// The LIKE pattern of the database search: words upper-cased, '\', '%' and '_' escaped, joined and wrapped by '%'.
std::string kaynak_desen(std::string_view aranan);

// At most 50 hits of the index's sources, in the engine's order. A newer call stops this one (`IPTAL`).
Sonuc<std::vector<KaynakSonuc>> kaynak_ara(kabuk::Uygulama& u, Indeks& d, std::optional<std::string_view> baglanti,
                                           std::string_view aranan);

// The rows of a `sorgula` reply as hits (ids -1, -2, ...).
std::vector<KaynakSonuc> db_satirlari(const nlohmann::json& yanit);

// The database search; blocks (run it off the GUI thread). Fewer than three characters answer empty at once.
Sonuc<std::vector<KaynakSonuc>> kaynak_ara_db(kabuk::Uygulama& u, sidecar::SidecarDurum& d, std::string_view baglanti,
                                              std::string_view aranan);

void komutlari_kaydet(komut::Kayit& k);

}  // namespace kaynak_ara
