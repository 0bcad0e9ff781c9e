#pragma once
// Names of an export run's folder and files. Every name follows from the settings and the job alone, before the
// job runs, so the export window can warn about files a run would overwrite and the load script, the archive and
// the run log can find what was written. Also: split part files, numbered free names, and the folder listing.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "export/export_kosu.h"
#include "ortak/sonuc.h"

namespace export_kosu {

// Every occurrence of `aranan` (not empty) replaced, left to right; inserted text is not searched again.
std::string hepsini_degistir(std::string_view s, std::string_view aranan, std::string_view yerine);

// A letter or number in the Unicode sense, or "-", stays; every other character (also "_", blanks, "." and "/")
// becomes one "_".
std::string klasor_karakterleri(std::string_view ad);
// "/", ":" and "\" become "_"; everything else stays.
std::string dosya_karakterleri(std::string_view ad);

// The run folder's name: "{baglanti}" → the connection name through `klasor_karakterleri`, then "{tarih}" → the
// local time now as "%Y-%m-%d_%H%M".
std::string alt_klasor_adi(std::string_view kalip, std::string_view baglanti);
std::string alt_klasor_adi(std::string_view kalip, std::string_view baglanti, std::string_view tarih);

// "csv", "xlsx", "json" as they are, "insert" → "sql", "sqlldr" → "ctl", anything else "txt".
std::string_view bicim_uzantisi(std::string_view bicim);

// The job's file name from `adKalibi` ("{sema}", "{obje}", "{tip}" with blanks as "_", "{no}" as two digits) and
// its stage; a data job names its format.
std::string dosya_adi(const CiktiAyar& c, const Is& is, std::optional<std::string_view> bicim = std::nullopt);
// The job's path below the run folder: its category folder with "tip-klasorleri", else the name alone (where
// an "insert" data script becomes "….data.sql" so it does not take the DDL file's name).
std::filesystem::path goreli_yol(const CiktiAyar& c, const Is& is, std::optional<std::string_view> bicim = std::nullopt);
// A path as stored in logs, scripts and archives: "/" separators, ill-formed UTF-8 as U+FFFD.
std::string yol_metni(const std::filesystem::path& p);

// With "numarala" and an existing `yol`: the first free "stem (n).ext", n = 2 … 999; otherwise, or when all of
// them exist, `yol` itself.
std::filesystem::path numarali_ad(const std::filesystem::path& yol, std::string_view mevcut_dosya);

// Whether `aday` is a part that a splitting writer made of `hedef`: stem + "_" + three ASCII digits + "." + the
// extension, stem and extension split at the last "." of the file name (relative paths as text, "/" separated).
bool parca_mi(std::string_view aday, std::string_view hedef);
// The name of part `no` (1 …) of `hedef` in the same form.
std::string parca_adi(std::string_view hedef, unsigned no);

struct Cakisma {
  std::uint64_t sayi = 0;
  std::vector<std::string> ornekler;  // the first conflicting paths in plan order, "/" separated
  bool operator==(const Cakisma&) const = default;
};
// Files the plan would write that already exist in `kosu_dizini` (the file itself, or its first part).
Cakisma cakisan_dosyalar(const std::filesystem::path& kosu_dizini, const std::vector<Is>& plan,
                         const ExportAyarlari& ayarlar, std::size_t en_cok_ornek);

struct ToplananDosya {
  std::string goreli;  // relative to the root, as `yol_metni` writes it
  std::filesystem::path tam;
  bool operator==(const ToplananDosya&) const = default;
};
// Appends every file below `klasor` (recursively, in the order the system lists them) except "*.part" ones.
// Linked folders are not entered. Fails with the system's message.
Sonuc<void> topla(const std::filesystem::path& kok, const std::filesystem::path& klasor,
                  std::vector<ToplananDosya>& liste);

}  // namespace export_kosu
