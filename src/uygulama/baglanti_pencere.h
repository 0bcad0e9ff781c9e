#pragma once
// The connections window: one pending request that the connection manager's own window picks up when it starts
// or is re-targeted with while open.
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "ortak/sonuc.h"

namespace kabuk {
class Uygulama;
}
namespace komut {
class Kayit;
}

namespace baglanti_pencere {

// The pending request for the connections window (JSON text); empty until the first `baglanti_pencere_ac`.
struct BaglantiPencereIstek {
  std::mutex kilit;
  std::optional<std::string> istek;
};

inline constexpr std::string_view ETIKET = "baglantilar";
inline constexpr std::string_view BASLIK_ANAHTARI = "baglanti.pencere";
inline constexpr double GENISLIK = 980;
inline constexpr double YUKSEKLIK = 700;
inline constexpr double EN_AZ_GENISLIK = 760;
inline constexpr double EN_AZ_YUKSEKLIK = 520;

// `baglanti_pencere_ac` {istek}: stores the request, then raises the open window and sends "baglanti-pencere-ac"
// with the request, or starts building the window, which the core shows at once.
Sonuc<void> baglanti_pencere_ac(kabuk::Uygulama& u, BaglantiPencereIstek& d, const nlohmann::json& istek);

// `baglanti_pencere_baslangic`: the last request given, or null; it stays stored.
Sonuc<nlohmann::json> baglanti_pencere_baslangic(BaglantiPencereIstek& d);

void komutlari_kaydet(komut::Kayit& k);

}  // namespace baglanti_pencere
