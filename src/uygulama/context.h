#pragma once
// The application's configuration: identity, the declared main window, the update feed. Compiled in; nothing
// of it is read at run time.
#include <string>
#include <vector>

#include "kabuk/kabuk.h"

namespace context {

inline constexpr const char* URUN_ADI = "Tallowbracken";
// The project version CMake hands every target of the core.
inline constexpr const char* SURUM = TALBR_SURUM;
inline constexpr const char* KIMLIK = "com.ondrevik.tallowbracken";
inline constexpr const char* PAKET_ADI = "tallowbracken";

struct GuncellemeAyari {
  std::vector<std::string> adresler;  // with {{target}} and {{arch}} still in them
  std::string acik_anahtar;           // minisign public key (base64 of the two-line file); empty: no updates
};

// The declared window: `main`, hidden until the front end shows it.
kabuk::PencereAyari ana_pencere();

GuncellemeAyari guncelleme_ayari();

// Puts `<meta name="talbr-dil" content="tr|en">` first into an HTML page's head (or before it, without one).
void dil_isareti_ekle(std::string& sayfa, bool turkce);

// The whole configuration the shell is built with; HTML pages carry the core's language (`dil_isareti_ekle`).
kabuk::Yapilandirma yapilandirma();

}  // namespace context
