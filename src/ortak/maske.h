#pragma once
// Password masking, one module and one rule set for every text that must not show a secret: the timing log, the
// sidecar log, the query history and every part of an error report (a text by the logs' rules, a JSON part by its
// structure). A log line or a report is read, never run, so
// there every value of a password key and everything that looks like a login or a credential is hidden. A history
// row is run again, so there the statement stays as written and only the secret is replaced, inside the literals
// of dynamic SQL too.
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace maske {

enum class Hedef {
  Gunluk,  // the logs and the error report: secrets become ***
  Gecmis,  // the query history: the statement still runs, a secret becomes '***'
  Rapor,   // an error report's texts and parts: the logs' rules for a text, `json_maskele` for a JSON part
};

// The text with the rules of `hedef` applied. Pure; any thread. Ill-formed UTF-8 comes back as U+FFFD; a text
// that cannot be masked comes back as "***".
std::string maskele(std::string_view metin, Hedef hedef);

// Whether an object key names a secret: one of the words of a secret's name anywhere in it ("sifreKaydet",
// "apiKeys" too), or one ending in "pass" or "auth".
bool gizli_ad_mi(std::string_view ad);

// A JSON value masked by its structure, for a report: every scalar under a key that names a secret becomes
// "***" (containers under it are walked, so the shape stays), every other string goes through the log's rules;
// keys stay. The result is still JSON.
nlohmann::json json_maskele(const nlohmann::json& deger);

// A report's JSON value as its archive holds it: `json_maskele`, printed with two-space indents and sorted keys.
std::string rapor_json(const nlohmann::json& deger);

// A report's part as its archive holds it: a JSON part (`json_parcasi`) whose text parses as `rapor_json` gives
// it, so it stays JSON; any other text by the rules of `Hedef::Rapor`.
std::string rapor_parcasi(std::string_view metin, bool json_parcasi);

}  // namespace maske
