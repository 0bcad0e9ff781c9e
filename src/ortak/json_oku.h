#pragma once
// Strict reading of JSON into the core's records. The error texts follow one fixed form ("invalid type: null,
// expected a string", "missing field `tip`", "invalid length 5, expected fewer elements in array") because files
// and command replies quote them; every reader of a record in the core goes through here so they all speak alike.
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "ortak/sonuc.h"

namespace json_oku {

// What happens when one object names a key twice: the later value wins (the usual JSON reading), or the whole
// text is refused with "duplicate field `ad`" (for files whose every key must be meant, such as a run log or the
// connections file). This is the core's one rule for a repeated key.
enum class Yinelenen { SonrakiKalir, Reddet };

Sonuc<nlohmann::json> ayristir(std::string_view metin, Yinelenen yinelenen = Yinelenen::SonrakiKalir);

// Builds a value from the parser's events without recursion, moving every text out of the lexer instead of
// copying it (a 100 MB string costs 100 MB once). Containers nested deeper than `derinlik_siniri` levels are not
// built: each becomes null, and the path of the first (member names; array positions as numbers) is kept so the
// caller can refuse the value by name. A copy or a dump of a value is recursive; a deep one would end the process.
class Kurucu {
 public:
  using json = nlohmann::json;
  explicit Kurucu(std::size_t derinlik_siniri = SIZE_MAX) : sinir_(derinlik_siniri) {}

  bool null() { return ekle(json(nullptr)); }
  bool boolean(bool b) { return ekle(json(b)); }
  bool number_integer(json::number_integer_t n) { return ekle(json(n)); }
  bool number_unsigned(json::number_unsigned_t n) { return ekle(json(n)); }
  bool number_float(json::number_float_t n, const json::string_t&) { return ekle(json(n)); }
  bool string(json::string_t& s) { return ekle(json(std::move(s))); }
  bool binary(json::binary_t& b) { return ekle(json::binary(std::move(b))); }
  bool start_object(std::size_t) { return ac(json::value_t::object); }
  bool start_array(std::size_t) { return ac(json::value_t::array); }
  bool end_object() { return kapa(); }
  bool end_array() { return kapa(); }
  bool key(json::string_t& k);
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e);

  json& deger() { return kok_; }
  // The path of the first container that was cut, or nothing when none was.
  const std::optional<std::vector<std::string>>& kesilen() const { return kesilen_; }
  // The parser's message without its library tag, when the text was not JSON.
  const std::string& hata_metni() const { return hata_; }

 private:
  bool ekle(json&& d);
  bool ac(json::value_t tur);
  bool kapa();
  std::size_t sinir_;
  json kok_;
  std::vector<json*> yigin_;               // open containers, outermost first
  std::vector<std::string> yol_;           // the current member's name in each open object (tracked under a limit)
  json* uye_ = nullptr;                    // the slot the last key made in the innermost object
  std::size_t atlanan_ = 0;                // open levels inside a cut container
  std::optional<std::vector<std::string>> kesilen_;
  std::string hata_;
};

// The text as a value no deeper than `derinlik_siniri` levels (see `Kurucu`); a text that is not JSON fails with
// the parser's message.
struct SinirliDeger {
  nlohmann::json deger;
  std::optional<std::vector<std::string>> kesilen;
};
Sonuc<SinirliDeger> ayristir_sinirli(std::string_view metin, std::size_t derinlik_siniri);

// How a found value is named in a type error: "null", "boolean `true`", "integer `5`", "floating point `1.5`",
// "string \"x\"", "sequence", "map".
std::string bulunan(const nlohmann::json& d);
std::string tur_hatasi(const nlohmann::json& d, std::string_view beklenen);

Sonuc<std::string> metin(const nlohmann::json& d);
// A text that may be null: nothing then ("invalid type: integer `5`, expected a string or null" for any other type).
Sonuc<std::optional<std::string>> secimli_metin(const nlohmann::json& d);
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
// A null value empties `hedef`; a key that does not occur leaves it as it is.
Alan alan(std::string_view ad, std::optional<std::string>& hedef, bool zorunlu = false);
Alan alan(std::string_view ad, bool& hedef, bool zorunlu = false);
Alan alan(std::string_view ad, std::uint64_t& hedef, bool zorunlu = false);
Alan alan(std::string_view ad, std::vector<std::string>& hedef, bool zorunlu = false);

// Reads a record given as an object (keys matched exactly; unknown keys skipped whatever their value; a missing
// required key fails) or as an array of its values in key order (missing trailing values are left alone unless
// required; extra values fail). `kayit_adi` names the record in errors ("struct Kapsam"). Keys that do not occur
// are not touched, so the caller starts from the record's defaults.
Sonuc<void> kayit(const nlohmann::json& d, std::string_view kayit_adi, std::span<const Alan> alanlar);

}  // namespace json_oku
