#pragma once
// Compile reports for the worksheet: which PL/SQL unit or view a CREATE or ALTER … COMPILE statement compiled,
// read from the head of its text, and that object's errors and status from the data dictionary, read on the
// session that ran the statement.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "oracle/sidecar.h"

namespace derle {

inline constexpr std::size_t EN_FAZLA_JETON = 16;
inline constexpr int EN_FAZLA_HATA = 200;

// One item of the statement head: a word (upper-cased), a double-quoted name (as written) or one other character.
struct BasJetonu {
  std::string metin;
  bool tirnakli = false;
  bool operator==(const BasJetonu&) const = default;
};

// At most the first 16 tokens; comments and white space are skipped.
std::vector<BasJetonu> bas_jetonlari(std::string_view metin);

struct DerlemeHedefi {
  std::string fiil;                        // "create" or "alter"
  std::string tip;                         // as in object_type: "PACKAGE BODY", "VIEW", …
  std::vector<std::string> arama_tipleri;  // one, or the type and its body after ALTER PACKAGE|TYPE … COMPILE
  std::optional<std::string> owner;        // the schema written before the name
  std::string ad;
  bool operator==(const DerlemeHedefi&) const = default;
};

// The compiled object, when the head names one. No database access.
std::optional<DerlemeHedefi> derleme_hedefi(std::string_view metin);

// {tip, owner, ad, kip, durum, hataVar, hatalar} for the statement that just ran in session `oturum`. Never fails:
// a failed query leaves its member empty or null. `cagri` sends one sidecar request (method, params); up to three
// "sorgula" calls. Run it on the blocking pool.
nlohmann::json derleme_ayrintisi(const sidecar::RpcCagrisi& cagri, std::string_view oturum, std::string_view metin);
// The same over the sidecar, each call with the usual 120 s limit.
nlohmann::json derleme_ayrintisi(sidecar::SidecarDurum& d, std::string_view oturum, std::string_view metin);

}  // namespace derle
