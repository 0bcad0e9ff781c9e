#pragma once
// The object tree's reads of a connection's object index: owners and types as grouped counts, one page of the
// objects of an owner and type, and the capped name search (also used by the version-control subsystem).
// Nothing here contacts the database; each call holds the `Indeks` lock until its rows are read.
#include <cstddef>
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
struct Indeks;

namespace agac {

struct OwnerOzet {
  std::string owner;
  std::int64_t sayi = 0;
  bool operator==(const OwnerOzet&) const = default;
};
struct TipOzet {
  std::string tip;
  std::int64_t sayi = 0;
  bool operator==(const TipOzet&) const = default;
};
struct ObjeSatir {
  std::int64_t id = 0;
  std::string ad;
  std::string durum;
  bool operator==(const ObjeSatir&) const = default;
};
struct AramaSatir {
  std::int64_t id = 0;
  std::string owner;
  std::string tip;
  std::string ad;
  std::string durum;
  bool operator==(const AramaSatir&) const = default;
};

inline constexpr int ARA_TIP_BASINA = 100;
inline constexpr int ARA_EN_FAZLA = 500;

using Baglanti = std::optional<std::string_view>;

Sonuc<std::vector<OwnerOzet>> agac_ownerlar(kabuk::Uygulama& u, Indeks& d, Baglanti baglanti);
Sonuc<std::vector<TipOzet>> agac_tipler(kabuk::Uygulama& u, Indeks& d, Baglanti baglanti, std::string_view owner);

// The page statement for `favori_sayisi` favourite names (0: the plain one). Favourites come first in every page.
std::string agac_objeler_sorgu(std::size_t favori_sayisi);
// One page; `limit` and `offset` go to SQLite unchanged (a negative limit is no limit). No favourites, or an empty
// list, orders by name and id alone.
Sonuc<std::vector<ObjeSatir>> agac_objeler(kabuk::Uygulama& u, Indeks& d, Baglanti baglanti, std::string_view owner,
                                           std::string_view tip, std::int64_t offset, std::int64_t limit,
                                           const std::optional<std::vector<std::string>>& favoriler);

// Names containing the upper-cased text (LIKE: % and _ keep their meaning): the 100 shortest per type, by type,
// length and name, at most 500.
Sonuc<std::vector<AramaSatir>> agac_ara(kabuk::Uygulama& u, Indeks& d, Baglanti baglanti, std::string_view aranan);
// How many names match at all, so a capped list can be told apart.
Sonuc<std::int64_t> agac_ara_toplam(kabuk::Uygulama& u, Indeks& d, Baglanti baglanti, std::string_view aranan);

// One search hit as the commands answer it ({id, owner, tip, ad, durum}).
nlohmann::json arama_json(const AramaSatir& s);

void komutlari_kaydet(komut::Kayit& k);

}  // namespace agac
