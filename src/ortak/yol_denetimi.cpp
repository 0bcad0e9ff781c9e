/*
 * Decides whether a path named by a caller may be used, and hands back the place it really leads
 * to. `denetle` refuses relative paths and NULs, follows the links with `bag_sonu` and then
 * compares the end with the data folder; `klasor_denetle` adds the reverse comparison. When the
 * data folder is not known, the comparisons with it are skipped.
 */
#include "ortak/yol_denetimi.h"

#include <algorithm>
#include <cstring>

#include <fmt/format.h>

#include "ortak/dil.h"
#include "ortak/utf8.h"
#include "ortak/veri_dizini.h"

namespace fs = std::filesystem;

namespace yol_denetimi {

namespace {

std::string metni(const fs::path& p) { return utf8::onar(p.native()); }

std::optional<fs::path> veri_klasoru(kabuk::Uygulama& u) {
  auto v = veri_dizini::veri_dizini(u);
  if (!v) return std::nullopt;
  return *v;
}

// Resolved as far as the path exists; the rest taken as written.
fs::path cozulmus(const fs::path& p) {
  std::error_code ec;
  fs::path r = fs::weakly_canonical(p, ec);
  return ec ? p.lexically_normal() : r;
}

}  // namespace

std::string gorunur(std::string_view yol) {
  std::string r;
  for (char c : utf8::onar(yol)) {
    if (c == '\0') r += "\\0";
    else r.push_back(c);
  }
  return r;
}

Sonuc<fs::path> bag_sonu(fs::path yol) {
  // The limit ends a circle of links with the text of ELOOP. A link "/p/l" to "../q/f" continues
  // at "/q/f".
  for (int adim = 0; adim < 40; ++adim) {
    std::error_code ec;
    if (!fs::is_symlink(fs::symlink_status(yol, ec))) return yol;
    fs::path hedef = fs::read_symlink(yol, ec);
    if (ec) return hata(dil::tp("dosya.yazilamadi", {fmt::format("{}: {}", metni(yol), ec.message())}));
    yol = (hedef.is_absolute() ? hedef : yol.parent_path() / hedef).lexically_normal();
  }
  return hata(dil::tp("dosya.yazilamadi", {fmt::format("{}: {}", metni(yol), std::strerror(ELOOP))}));
}

namespace {

// Both already resolved: compared component by component.
bool altinda(const fs::path& y, const fs::path& k) {
  // Whole components count, not characters: with the folder "/v/d", "/v/d/logs" uses up all of `k`
  // and is inside, while "/v/data" differs at "d" and is outside.
  auto [a, b] = std::mismatch(k.begin(), k.end(), y.begin(), y.end());
  // A trailing separator of the folder leaves one empty component behind.
  return a == k.end() || (std::next(a) == k.end() && a->empty());
}

}  // namespace

bool icinde_mi(const fs::path& yol, const fs::path& klasor) { return altinda(cozulmus(yol), cozulmus(klasor)); }

Sonuc<fs::path> denetle(std::string_view yol, const std::optional<fs::path>& veri, const Metinler& m) {
  if (yol.find('\0') != std::string_view::npos || !fs::path(std::string(yol)).is_absolute())
    return hata(dil::tp(m.gecersiz, {gorunur(yol)}));
  auto son = bag_sonu(fs::path(std::string(yol)));
  if (!son) return son;
  if (veri && icinde_mi(*son, *veri)) return hata(dil::tp(m.veri_klasorunde, {metni(*son)}));
  return son;
}

Sonuc<fs::path> denetle(kabuk::Uygulama& u, std::string_view yol, const Metinler& m) {
  return denetle(yol, veri_klasoru(u), m);
}

Sonuc<fs::path> klasor_denetle(kabuk::Uygulama& u, std::string_view yol, const Metinler& m) {
  auto veri = veri_klasoru(u);
  auto son = denetle(yol, veri, m);
  if (!son) return son;
  // The other direction: with the data folder at "/h/u/d", the folder "/h/u" is refused because
  // work on it would reach the data.
  if (veri && icinde_mi(*veri, *son)) return hata(dil::tp(m.veri_klasorunu_iceriyor, {metni(*son)}));
  return son;
}

Sonuc<void> veri_disinda(kabuk::Uygulama& u, const fs::path& yol, bool son_kendisi, const Metinler& m) {
  auto veri = veri_klasoru(u);
  if (!veri) return {};
  fs::path y;
  if (son_kendisi && yol.has_filename()) {
    // Only the parent is resolved, so a link is judged by where it stands: one outside the data
    // folder may be removed even if it points into it.
    y = cozulmus(yol.parent_path()) / yol.filename();
  } else {
    // A link that points at nothing yet counts where it points: a write through it lands there.
    auto son = bag_sonu(yol);
    y = cozulmus(son ? *son : yol);
  }
  if (altinda(y, cozulmus(*veri))) return hata(dil::tp(m.veri_klasorunde, {metni(y)}));
  return {};
}

}  // namespace yol_denetimi
