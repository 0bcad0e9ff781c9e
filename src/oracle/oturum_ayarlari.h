#pragma once
// Preferences the front end pushes for new Oracle sessions: date formats, PL/SQL compile settings and the driver
// mode. Held in memory only; until the first push the readers answer the defaults.
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "ortak/sonuc.h"

struct DerlemeAyari {
  std::string uyarilar = "ENABLE:ALL";        // PLSQL_WARNINGS
  std::int64_t optimizasyon = 2;              // PLSQL_OPTIMIZE_LEVEL
  std::string plscope = "IDENTIFIERS:NONE";  // PLSCOPE_SETTINGS
  bool debug_bilgisi = false;                 // PLSQL_DEBUG
  bool operator==(const DerlemeAyari&) const = default;
};

struct NlsBicimleri {
  std::string tarih;
  std::string zaman;
};

inline constexpr std::string_view VARSAYILAN_NLS_TARIH = "YYYY-MM-DD HH24:MI:SS";
inline constexpr std::string_view VARSAYILAN_NLS_ZAMAN = "YYYY-MM-DD HH24:MI:SS.FF3";

// A value behind its own lock, empty until first set; held only for a copy or an assignment.
template <class T>
class KilitliAyar {
 public:
  void ayarla(T d) {
    std::lock_guard k(kilit_);
    deger_ = std::move(d);
  }
  std::optional<T> oku() const {
    std::lock_guard k(kilit_);
    return deger_;
  }

 private:
  mutable std::mutex kilit_;
  std::optional<T> deger_;
};

inline KilitliAyar<std::string> NLS_TARIH;
inline KilitliAyar<std::string> NLS_ZAMAN;
inline KilitliAyar<DerlemeAyari> DERLEME_AYARI;

// Readers, from any thread.
NlsBicimleri nls_bicimleri();
DerlemeAyari derleme_ayarlari();
// Whether a sidecar error text means that the database call ran out of time.
bool zaman_asimi_mi(std::string_view hata_metni);

// Commands (main thread). Each answers null.
Sonuc<nlohmann::json> nls_ayarla(std::string tarih, std::string zaman);
Sonuc<nlohmann::json> derleme_ayarla(std::string uyarilar, std::int64_t optimizasyon, std::string plscope,
                                     std::optional<bool> debug_bilgisi);
Sonuc<nlohmann::json> surucu_ayarla(std::string_view modu, std::string dizin);
