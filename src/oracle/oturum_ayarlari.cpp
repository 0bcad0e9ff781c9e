/*
 * Backs the session preferences with one lock-guarded slot per setting: the commands overwrite a
 * slot, and the readers copy it out or fall back to the default. A new value reaches a session
 * only when some caller reads it again.
 */
#include "oracle/oturum_ayarlari.h"

#include <algorithm>
#include <cctype>

#include <nlohmann/json.hpp>

#include "oracle/sidecar_surucu.h"
#include "ortak/ascii.h"

NlsBicimleri nls_bicimleri() {
  auto t = NLS_TARIH.oku();
  auto z = NLS_ZAMAN.oku();
  return {t ? *t : std::string(VARSAYILAN_NLS_TARIH), z ? *z : std::string(VARSAYILAN_NLS_ZAMAN)};
}

DerlemeAyari derleme_ayarlari() { return DERLEME_AYARI.oku().value_or(DerlemeAyari{}); }

bool zaman_asimi_mi(std::string_view m) {
  if (m.find("NJS-123") != std::string_view::npos || m.find("DPI-1067") != std::string_view::npos) return true;
  // Only this phrase is matched without regard to case; the error codes must appear exactly as
  // written.
  if (ascii::kucuk(m).find("call timeout") != std::string::npos) return true;
  return m.find("ORA-01013") != std::string_view::npos;
}

Sonuc<nlohmann::json> nls_ayarla(std::string tarih, std::string zaman) {
  NLS_TARIH.ayarla(std::move(tarih));
  NLS_ZAMAN.ayarla(std::move(zaman));
  return nlohmann::json(nullptr);
}

Sonuc<nlohmann::json> derleme_ayarla(std::string uyarilar, std::int64_t optimizasyon, std::string plscope,
                                     std::optional<bool> debug_bilgisi) {
  DERLEME_AYARI.ayarla({std::move(uyarilar), optimizasyon, std::move(plscope), debug_bilgisi.value_or(false)});
  return nlohmann::json(nullptr);
}

Sonuc<nlohmann::json> surucu_ayarla(std::string_view modu, std::string dizin) {
  // Any mode other than exactly "thick" is stored as "thin", so "Thick" or an empty text selects
  // thin as well.
  sidecar::SURUCU.ayarla({modu == "thick" ? "thick" : "thin", std::move(dizin)});
  return nlohmann::json(nullptr);
}
