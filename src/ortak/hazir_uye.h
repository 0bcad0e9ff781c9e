#pragma once
// An answer object one of whose members is held as ready JSON text: a page of result rows read straight from the
// sidecar's reply into the text of its row objects is written out as it is, never built into values and written
// again.
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace hazir_uye {

struct Nesne {
  nlohmann::json govde = nlohmann::json::object();  // the other members
  std::string anahtar;                              // the member held as text
  // Its JSON text, valid UTF-8 JSON. Absent: `govde` holds that member as a value, if it has it at all.
  std::optional<std::string> metin;

  // The whole object as compact JSON text, members in key order as the JSON writer puts them, invalid UTF-8 in
  // `govde` replaced; the ready member takes the place of any member of that name in `govde`.
  std::string yaz() const;
  // The whole object as one value (the ready text read back).
  nlohmann::json deger() &&;
};

}  // namespace hazir_uye
