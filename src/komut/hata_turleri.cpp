#include "komut/hata_turleri.h"

#include <fmt/format.h>

namespace hata_turleri {

namespace {

// Every kind is the prefix, a lower-case word with hyphens, and a colon: the front end's reader relies on it.
constexpr bool git_turu_mu(std::string_view o) {
  if (!o.starts_with(GIT_ONEKI) || !o.ends_with(':')) return false;
  std::string_view tur = o.substr(GIT_ONEKI.size(), o.size() - GIT_ONEKI.size() - 1);
  if (tur.empty()) return false;
  for (char c : tur)
    if (!((c >= 'a' && c <= 'z') || c == '-')) return false;
  return true;
}

constexpr bool hepsi_git_turu() {
  for (auto o : GIT_TURLERI)
    if (!git_turu_mu(o)) return false;
  return true;
}
static_assert(hepsi_git_turu());

std::string_view tur_adi(std::string_view onek) { return onek.substr(GIT_ONEKI.size(), onek.size() - GIT_ONEKI.size() - 1); }

}  // namespace

std::string ts_modulu() {
  std::string o = R"TS(// Generated from the core's error vocabulary (src/komut/hata_turleri.h); do not edit by hand. The core's test
// hata_turleri_test fails when this file and the vocabulary differ; to rewrite it:
// TALBR_KOMUT_TABLOSU_YAZ=1 build/tests/hata_turleri_test

// Separates an error text's part for people from its machine-readable tail.
export const HATA_AYIRICI = "\u001f";

// The markers after the separator.
export const HATA_KUYRUKLARI = {
)TS";
  for (auto k : KUYRUKLAR) o += fmt::format("  {0}: \"{0}\",\n", k);
  o += fmt::format(R"TS(}} as const;

// "{}{{kind}}:" in front of the library's text: the Git failures the front end explains in its own words.
export const GIT_TUR_ONEKI = "{}";
export const GIT_TURLERI = [
)TS",
                   GIT_ONEKI, GIT_ONEKI);
  for (auto t : GIT_TURLERI) o += fmt::format("  \"{}\",\n", tur_adi(t));
  o += fmt::format(R"TS(] as const;
export type GitTuru = (typeof GIT_TURLERI)[number];

// Git prefixes followed by a path or a branch name.
export const GIT_ONEKLERI = {{
  klasorYok: "{}",
  depoYok: "{}",
  dalBos: "{}",
}} as const;
)TS",
                   GIT_KLASOR_YOK, GIT_DEPO_YOK, GIT_DAL_BOS);
  return o;
}

}  // namespace hata_turleri
