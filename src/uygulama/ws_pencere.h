#pragma once
// Detached worksheet windows ("ws-{n}") and bringing the main window back to the front. A worksheet window reads
// its request from the auxiliary windows' store (`ek_pencere_baslangic`).
#include <cstdint>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "uygulama/ek_pencere.h"
#include "ortak/sonuc.h"

namespace ws_pencere {

inline constexpr double GENISLIK = 1100;
inline constexpr double YUKSEKLIK = 760;
inline constexpr double EN_AZ_GENISLIK = 640;
inline constexpr double EN_AZ_YUKSEKLIK = 420;

// "ws-{n}" for a worksheet number of at least 1.
std::string etiket(std::int64_t ws_id);

// `ws_pencere_ac` {wsId, baslik, istek}: stores the request under "ws-{wsId}", then brings the open window forward
// (its title stays, no event) or starts building it titled "Tallowbracken — {baslik}".
Sonuc<void> ws_pencere_ac(kabuk::Uygulama& u, ek_pencere::EkPencereIstekleri& d, std::int64_t ws_id,
                          const std::string& baslik, const nlohmann::json& istek);

// `ws_pencereleri_kapat`: destroys every window labelled "ws-" and digits; no other window.
void ws_pencereleri_kapat(kabuk::Uygulama& u);

// `ana_pencereyi_one_getir`: raises `main` when it exists.
void ana_pencereyi_one_getir(kabuk::Uygulama& u);

void komutlari_kaydet(komut::Kayit& k);

}  // namespace ws_pencere
