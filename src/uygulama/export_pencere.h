#pragma once
// The export window: opened (or raised) with its request from the main window, which it fetches when it starts.
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "export/export.h"
#include "kabuk/kabuk.h"
#include "ortak/sonuc.h"

namespace komut {
class Kayit;
}

namespace export_pencere {

inline constexpr const char* ETIKET = "export";

// Stores {"baglanti", "onceden"}; raises an open window and sends it "export-ac", or starts building one.
Sonuc<void> export_pencere_ac(kabuk::Uygulama& u, export_::ExportPencereIstek& d, const std::string& baglanti,
                              const nlohmann::json& onceden);
// The stored request (it stays stored), or null.
Sonuc<nlohmann::json> export_pencere_baslangic(export_::ExportPencereIstek& d);

void komutlari_kaydet(komut::Kayit& k);

}  // namespace export_pencere
