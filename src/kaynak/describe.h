#pragma once
// Table describe for the describe view, and the two small dictionary reads behind the editor and the wizards:
// a table's column list (resolved in the object index and cached there per DDL time) and a sequence's attributes.
// Everything here reads the database on the connection's main session and changes nothing in it.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "ortak/sonuc.h"

struct Indeks;
namespace kabuk {
class Uygulama;
}
namespace komut {
class Kayit;
}
namespace sidecar {
struct SidecarDurum;
}

namespace describe {

inline constexpr std::int64_t EN_FAZLA_SATIR = 2000;
inline constexpr std::int64_t TAMPON = 1000;

// One dictionary query on the main session with the text binds `o` = owner and `n` = name (both unchanged): the
// reply's row list, or null when the reply carries none. The error is the call's, unchanged.
Sonuc<nlohmann::json> sorgula(kabuk::Uygulama& u, sidecar::SidecarDurum& d, std::string_view baglanti,
                              std::string_view sql, std::string_view owner, std::string_view ad);

// The message part of a call's error text, without the statement offset that follows U+001F.
std::string mesaj(const std::string& hata_metni);

// A copy of the first row when `satirlar` is a non-empty array, else null.
nlohmann::json ilk_satir(const nlohmann::json& satirlar);

// {grantlar, indeksler, istatistik, kisitlar, kolonlar, partitionOzet, partitionlar, segment, triggerlar}, and
// `hatalar` {kisitlar: error text} only when the constraint query failed (its list is then empty, which must not
// read as "no constraints"). Any other failing query is the error.
Sonuc<nlohmann::json> describe_getir(kabuk::Uygulama& u, sidecar::SidecarDurum& d, const std::string& baglanti,
                                     const std::string& owner, const std::string& ad);

// A name as the editor may hand it: blanks at both ends, then double quotes at both ends removed, upper-cased.
std::string ad_duzelt(std::string_view ad);

// {owner, tablo, kolonlar} of a table, view or materialized view, or null when the index does not resolve the
// name; "indeks yok" when the connection has no open index. Answered from the index's column cache while the
// object's DDL time is unchanged. The index lock is never held while Oracle answers.
Sonuc<nlohmann::json> kolonlar_getir(kabuk::Uygulama& u, sidecar::SidecarDurum& d, Indeks& ix,
                                     const std::string& baglanti, const std::optional<std::string>& owner,
                                     const std::string& tablo);

// The sequence's row {MIN_VALUE, MAX_VALUE, INCREMENT_BY, CYCLE_FLAG, ORDER_FLAG, CACHE_SIZE, LAST_NUMBER} or null.
Sonuc<nlohmann::json> sequence_getir(kabuk::Uygulama& u, sidecar::SidecarDurum& d, const std::string& baglanti,
                                     const std::string& owner, const std::string& ad);

// Bodies of `describe_getir`, `kolonlar_getir` and `sequence_getir`.
void komutlari_kaydet(komut::Kayit& k);

}  // namespace describe
