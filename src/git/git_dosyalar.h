#pragma once
// The file browser over a project's working folder: list a folder or every file, read, create, rename and
// delete, reveal in the file manager, each changed file's status word, and the commits that touched a path.
// Paths are "/"-separated and relative to the folder; each passes the project path check (links that lead out
// of the folder are refused) before the disk is touched.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "ortak/sonuc.h"

namespace kabuk {
class Uygulama;
}

namespace git_dosyalar {

inline constexpr std::size_t TUM_DOSYA_SINIRI = 200000;
inline constexpr std::size_t GECMIS_SINIRI = 100;
inline constexpr std::size_t GECMIS_YURUYUS_SINIRI = 20000;

struct KlasorGirdisi {
  std::string ad;
  std::string yol;
  bool klasor = false;
};
struct DosyaDurumu {
  std::string yol;
  std::string durum;  // "catisma", "yoksayilan", "silindi", "yeni", "degisti"
};
struct GecmisGirdisi {
  std::string oid;
  std::string ozet;
  std::string yazar;
  std::int64_t zaman = 0;
};

nlohmann::ordered_json json_yap(const std::vector<KlasorGirdisi>& v);
nlohmann::ordered_json json_yap(const std::vector<DosyaDurumu>& v);
nlohmann::ordered_json json_yap(const std::vector<GecmisGirdisi>& v);

// The project's `klasor_yolu` (the registry is not migrated here).
Sonuc<std::filesystem::path> proje_klasoru(kabuk::Uygulama& u, std::string_view proje_ad);
// Leading and trailing "/" ignored, repeated "/" and a "." after the first part dropped; then the project path
// check. The folder itself for an empty path. `son_kendisi`: the last part may be a link (never followed).
Sonuc<std::filesystem::path> guvenli_yol(const std::filesystem::path& klasor, std::string_view yol,
                                         bool son_kendisi = false);
// "base/name", or the name alone when the base is empty (or only "/").
std::string goreli_birlestir(std::string_view taban, std::string_view ad);

// Folders first, then by lower-cased name; ".git" never listed.
Sonuc<std::vector<KlasorGirdisi>> klasor_listele(const std::filesystem::path& klasor, std::string_view yol);
// Every regular file below the folder (links neither listed nor followed, ".git" skipped), at most `sinir`,
// sorted by lower-cased path. An unreadable folder is skipped.
std::vector<std::string> tum_dosyalar(const std::filesystem::path& klasor, std::size_t sinir = TUM_DOSYA_SINIRI);
Sonuc<std::vector<DosyaDurumu>> dosya_durumlari(const std::filesystem::path& klasor);
// {yol, ad, icerik} of the file; a read failure is "dosya.okunamadi".
Sonuc<nlohmann::json> oku(const std::filesystem::path& klasor, std::string_view yol);
Sonuc<void> olustur(const std::filesystem::path& klasor, std::string_view yol, bool klasor_mu);
// A target that exists is refused unless it is the same file under a name that differs only in case.
Sonuc<void> yeniden_adlandir(const std::filesystem::path& klasor, std::string_view eski, std::string_view yeni);
// A folder with everything in it; a link (to a folder or not) is removed itself, never what it points to.
Sonuc<void> sil(const std::filesystem::path& klasor, std::string_view yol);
// Shows the item in the file manager; never opens the item itself.
Sonuc<void> yonetici_goster(kabuk::Uygulama& u, const std::filesystem::path& klasor, std::string_view yol);
// The commits reachable from HEAD, newest first, whose entry at the path differs from their first parent's.
Sonuc<std::vector<GecmisGirdisi>> gecmis(const std::filesystem::path& klasor, std::string_view yol,
                                         std::size_t sinir = GECMIS_SINIRI,
                                         std::size_t yuruyus_siniri = GECMIS_YURUYUS_SINIRI);

}  // namespace git_dosyalar
