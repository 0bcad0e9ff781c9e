#pragma once
// The updater plug-in's operations for the pages: "check" asks the configured feed, "download_and_install"
// installs the offer that check returned last, reporting progress to the calling window.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace komut {
class Kayit;
}
namespace kabuk {
class Uygulama;
}

namespace guncelleme {

// The progress events' name in the calling window.
inline constexpr const char* ILERLEME_OLAYI = "guncelleme-ilerleme";

// The browser host's test settings: a loopback feed (plain HTTP allowed there), its key, and the folder an
// install replaces. The application itself has only its compiled configuration.
struct DenemeAyari {
  std::vector<std::string> adresler;
  std::string acik_anahtar;
  std::optional<std::filesystem::path> kurulum;
};
void deneme_ayari_ver(DenemeAyari a);

void kabuk_islemlerini_kaydet(komut::Kayit& k);

// At start, in the background: puts back a program folder an install killed part-way left aside and removes the
// work folders of installs whose process is gone. Nothing for a development build.
void acilista_onar(kabuk::Uygulama& u);

}  // namespace guncelleme
