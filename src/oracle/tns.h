#pragma once
// tnsnames.ora: finding the file, a tolerant parser, alias resolution and the listing for the connection form.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "ortak/sonuc.h"

namespace tns {

struct Girdi {
  std::vector<std::string> adlar;  // upper case
  std::string tanim;               // the parenthesised value without white space outside double quotes
};

Sonuc<std::filesystem::path> dosya_bul(std::optional<std::string_view> yol);
std::vector<Girdi> ayristir(std::string_view metin);
std::string ozetle(std::string_view tanim);
Sonuc<std::string> coz(std::optional<std::string_view> yol, std::string_view takma_ad);

// {"dosya", "girdiler": [{"ad", "ozet"}]}, sorted by alias, each alias once.
Sonuc<nlohmann::ordered_json> tns_takma_adlar(std::optional<std::string_view> yol);

}  // namespace tns
