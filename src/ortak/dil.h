#pragma once
// The core's texts in English and Turkish: one table compiled into the program, the process-wide language flag,
// lookup, placeholder filling, and the one-word language file that carries the choice to the next run.
#include <atomic>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "ortak/sonuc.h"

namespace kabuk {
class Uygulama;
}

namespace dil {

// True while the core speaks Turkish. Written on the main thread only (set-up, `dil_ayarla`); read anywhere.
extern std::atomic<bool> TURKCE;

inline constexpr std::string_view EKSIK = "‹missing translation›";
inline constexpr std::string_view DOSYA_ADI = "menu-dili.txt";

// The key's text in the given language, or `EKSIK`. The reference stays valid for the whole run; the lookup
// allocates nothing.
const std::string& metin(std::string_view anahtar, bool turkce);
// The same in the current language.
const std::string& metin(std::string_view anahtar);
bool var_mi(std::string_view anahtar);

// The key's text in the current language with "{0}", "{1}", ... replaced by the values, index by index; each
// step works on the result of the one before, and a placeholder with no value stays as it is.
std::string tp(std::string_view anahtar, std::initializer_list<std::string_view> degerler = {});
std::string tp(std::string_view anahtar, std::span<const std::string_view> degerler);
std::string tp(std::string_view anahtar, std::span<const std::string> degerler);

// The language file in `klasor`: "tr", "en" or nothing (missing, unreadable, not UTF-8, any other word).
std::optional<std::string> diskten_oku(const std::filesystem::path& klasor);
// Writes "tr" when `dil` is exactly "tr", else "en"; creates the folder. Failures are silent.
void diske_yaz(const std::filesystem::path& klasor, std::string_view dil);

// Set-up: the saved language from the data folder, when there is one.
void baslangicta_yukle(kabuk::Uygulama& u);

// The native menu belongs to the menu module; it registers how to tell whether a menu is installed and how to
// build and install it anew in the current language. Until then `dil_ayarla` has no menu to rebuild.
struct MenuKancasi {
  std::function<bool(kabuk::Uygulama&)> menu_var;
  std::function<Sonuc<void>(kabuk::Uygulama&)> yeniden_kur;
};
void menu_kancasi_ayarla(MenuKancasi kanca);

// Command `dil_ayarla` {dil}: switches the language, saves it, rebuilds the menu when the language changed or no
// menu is installed. Answers null, or the menu build's error text.
Sonuc<nlohmann::json> dil_ayarla(kabuk::Uygulama& u, std::string_view dil);

}  // namespace dil
