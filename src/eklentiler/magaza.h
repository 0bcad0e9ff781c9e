#pragma once
// The store: the vendor's catalog of packages, a package's download into the data folder's "magaza-indirmeler",
// its SHA-256 check against the catalog, and opening a verified file with the system. Nothing is opened unless its
// digest equals the catalog's; a file that differs is deleted.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "eklentiler/satici.h"
#include "ortak/http_istemci.h"
#include "ortak/sonuc.h"

namespace kabuk {
class Uygulama;
}

namespace magaza {

inline constexpr std::string_view KATALOG_YOLU = "/api/eklentiler/katalog.json";
inline constexpr std::string_view INDIRME_KLASORU = "magaza-indirmeler";

struct KatalogGirdisi {
  std::string id;
  std::string ad;
  std::string surum;
  std::string aciklama;
  std::string indirme_url;
  std::string dosya_adi;
  std::optional<double> boyut_mb;
  std::vector<std::string> platform;
  std::optional<std::string> sha256;
  std::optional<std::string> aciklama_tr;
  std::optional<std::string> yayinci;
};

// The eleven keys in their order; absent optional values as null.
std::string girdi_json(const KatalogGirdisi& g);
// A catalog document: a JSON array of entries; any fault makes the whole catalog invalid.
Sonuc<std::vector<KatalogGirdisi>> katalog_coz(std::string_view metin);

// The store request for `url`: the access token header, kept to the vendor service's origin.
Sonuc<http_istemci::Istek> magaza_istegi(kabuk::Uygulama& u, std::string url);
Sonuc<std::vector<KatalogGirdisi>> katalog_getir_ic(http_istemci::Istek istek);
Sonuc<KatalogGirdisi> katalog_girdisi(kabuk::Uygulama& u, std::string_view id);

Sonuc<std::filesystem::path> indirilenler_dizini(kabuk::Uygulama& u);

struct Dogrulama {
  enum class Tur { Dogrulandi, Tutmuyor, OzetYok } tur;
  std::string gelen;     // the computed digest
  std::string beklenen;  // Tutmuyor: the catalog's, trimmed and lower-cased
};
Sonuc<Dogrulama> ozet_sinifla(const std::filesystem::path& yol, const std::optional<std::string>& beklenen);
std::string imza_bilgisi(const std::filesystem::path& yol);
using Baslatici = std::function<Sonuc<void>(const std::filesystem::path&)>;
Sonuc<void> dogrulayip_kur(const std::filesystem::path& yol, const std::optional<std::string>& beklenen,
                           const Baslatici& baslat);
Sonuc<void> kur_baslat(kabuk::Uygulama& u, const std::filesystem::path& yol);

// Commands.
Sonuc<std::string> magaza_katalog_getir(kabuk::Uygulama& u);
Sonuc<void> magaza_indir(kabuk::Uygulama& u, std::string_view id);
Sonuc<void> magaza_kur(kabuk::Uygulama& u, std::string_view id);
Sonuc<void> magaza_klasorde_goster(kabuk::Uygulama& u, std::string_view id);

}  // namespace magaza
