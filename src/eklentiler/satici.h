#pragma once
// The vendor web service (store catalog and packages, error-report upload): its base address, a setting in the
// data folder's "satici.json", and the store access token, kept in the desktop keyring. Neither is built into the
// program; without them the service answers that it is not configured. The token header goes only to the
// service's own origin over https (or to the loopback host, for tests) and is dropped on a redirect elsewhere.
#include <string>
#include <string_view>

#include "ortak/http_istemci.h"
#include "ortak/sonuc.h"

namespace kabuk {
class Uygulama;
}

namespace satici {

inline constexpr std::string_view AYAR_DOSYASI = "satici.json";
inline constexpr std::string_view JETON_HESABI = "magaza::erisim-jetonu";
inline constexpr std::string_view JETON_BASLIGI = "X-Tallowbracken-Magaza";

struct Ayar {
  std::string taban_adres;  // "https://host[:port][/prefix]", no trailing slash
  std::string jeton;        // 32 lower-case hexadecimal characters
};

// The address from "satici.json" ({"taban_adres": "..."}) and the token from the keyring; the text of
// "satici.ayarlanmamis" when either is missing, or the reason when one is invalid.
Sonuc<Ayar> ayar(kabuk::Uygulama& u);
// Only the address (the error-report upload needs no token).
Sonuc<std::string> taban_adres(kabuk::Uygulama& u);

// Checks and stores both: the address in "satici.json" (atomic write), the token in the keyring.
Sonuc<void> ayarla(kabuk::Uygulama& u, std::string_view taban_adres, std::string_view jeton);

// An address is usable as a base when it is https, or http to the loopback host.
Sonuc<std::string> taban_denetle(std::string_view adres);
bool jeton_gecerli(std::string_view jeton);

// A request for `url` that carries the token header exactly when `url` lies on the base's origin (see
// `http_istemci::Istek::gizli_basliklar`), also across redirects.
http_istemci::Istek istek(const Ayar& ayar, std::string url);

}  // namespace satici
