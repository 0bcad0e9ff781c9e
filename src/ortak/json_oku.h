#pragma once
// Strict reading of JSON into the core's records. The error texts follow one fixed form ("invalid type: null,
// expected a string", "missing field `tip`", "invalid length 5, expected fewer elements in array") because files
// and command replies quote them; every reader of a record in the core goes through here so they all speak alike.
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "ortak/sonuc.h"

namespace json_oku {

// What happens when one object names a key twice: the later value wins (the usual JSON reading), or the whole
// text is refused (for files whose every key must be meant, such as a run log).
enum class Yinelenen { SonrakiKalir, Reddet };

Sonuc<nlohmann::json> ayristir(std::string_view metin, Yinelenen yinelenen = Yinelenen::SonrakiKalir);

// How a found value is named in a type error: "null", "boolean `true`", "integer `5`", "floating point `1.5`",
// "string \"x\"", "sequence", "map".
std::string bulunan(const nlohmann::json& d);
std::string tur_hatasi(const nlohmann::json& d, std::string_view beklenen);

Sonuc<std::string> metin(const nlohmann::json& d);
Sonuc<bool> mantiksal(const nlohmann::json& d);
// A whole number from 0 to 2^64 - 1; negative numbers, fractions and texts are refused.
Sonuc<std::uint64_t> u64(const nlohmann::json& d);
Sonuc<std::uint32_t> u32(const nlohmann::json& d);

// A JSON array whose every element reads with `oku`.
template <class T, class F>
Sonuc<std::vector<T>> liste(const nlohmann::json& d, F&& oku) {
  if (!d.is_array()) return hata(tur_hatasi(d, "a sequence"));
  std::vector<T> sonuc;
  sonuc.reserve(d.size());
  for (const auto& e : d) {
    auto v = oku(e);
    if (!v) return hata(std::move(v.error()));
    sonuc.push_back(std::move(*v));
  }
  return sonuc;
}
Sonuc<std::vector<std::string>> metin_listesi(const nlohmann::json& d);

// One key of a record: its name, whether it must be present, and how its value is stored.
struct Alan {
  std::string_view ad;
  bool zorunlu = false;
  std::function<Sonuc<void>(const nlohmann::json&)> oku;
};

// The common keys: the value read with the typed reader above and stored in `hedef`.
Alan alan(std::string_view ad, std::string& hedef, bool zorunlu = false);
Alan alan(std::string_view ad, bool& hedef, bool zorunlu = false);
Alan alan(std::string_view ad, std::uint64_t& hedef, bool zorunlu = false);
Alan alan(std::string_view ad, std::vector<std::string>& hedef, bool zorunlu = false);

// Reads a record given as an object (keys matched exactly; unknown keys skipped whatever their value; a missing
// required key fails) or as an array of its values in key order (missing trailing values are left alone unless
// required; extra values fail). `kayit_adi` names the record in errors ("struct Kapsam"). Keys that do not occur
// are not touched, so the caller starts from the record's defaults.
Sonuc<void> kayit(const nlohmann::json& d, std::string_view kayit_adi, std::span<const Alan> alanlar);

}  // namespace json_oku
