#pragma once
// The one rule for a path that a caller (a page) names for the program to write, read or delete: a whole path
// only, no NUL inside it, the end of its chain of links is what is used, and that never lies in the program's
// own data folder (the saved connections, the registries, the logs).
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "ortak/sonuc.h"

namespace kabuk {
class Uygulama;
}

namespace yol_denetimi {

// The text keys a refusal uses, each with the path as {0}: how the command names what it could not do.
struct Metinler {
  std::string_view gecersiz;        // not absolute, or holds a NUL
  std::string_view veri_klasorunde; // is, or lies in, the data folder
  std::string_view veri_klasorunu_iceriyor;
};
inline constexpr Metinler KAYDETME{"dosya.yol-gecersiz", "dosya.veri-klasoru", "yol.veri-klasorunu-iceriyor"};
inline constexpr Metinler GENEL{"yol.gecersiz", "yol.veri-klasorunde", "yol.veri-klasorunu-iceriyor"};

// A path as the user may read it: a NUL shown as "\0" rather than ending the text there, bad UTF-8 replaced.
std::string gorunur(std::string_view yol);

// Where a path's chain of links ends, even when the last one points at nothing yet (a write there creates the
// file the link names). Relative links count from their own folder.
Sonuc<std::filesystem::path> bag_sonu(std::filesystem::path yol);

// Whether `yol` is `klasor` or lies below it, both with their links resolved as far as they exist.
bool icinde_mi(const std::filesystem::path& yol, const std::filesystem::path& klasor);

// The rule for a file or folder path a caller names; `veri` is the data folder (nothing when it is not known).
// The result is the end of the path's chain of links: what the command is to use.
Sonuc<std::filesystem::path> denetle(std::string_view yol, const std::optional<std::filesystem::path>& veri,
                                     const Metinler& m = GENEL);
Sonuc<std::filesystem::path> denetle(kabuk::Uygulama& u, std::string_view yol, const Metinler& m = GENEL);

// A folder the program is to work in as a whole (a Git project's working folder): the rule above, and it must
// not hold the data folder either.
Sonuc<std::filesystem::path> klasor_denetle(kabuk::Uygulama& u, std::string_view yol, const Metinler& m = GENEL);

// Only the data-folder part, for a path already resolved another way (inside a project's folder).
// `son_kendisi`: the last part is used itself, a link never followed (removing or renaming it).
Sonuc<void> veri_disinda(kabuk::Uygulama& u, const std::filesystem::path& yol, bool son_kendisi = false,
                         const Metinler& m = GENEL);

}  // namespace yol_denetimi
