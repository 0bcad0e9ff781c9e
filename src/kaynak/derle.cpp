/*
 * Reads the head of a CREATE or ALTER statement to find the object it compiles, then asks the data
 * dictionary how that compile ended. The text passes through bas_jetonlari into derleme_hedefi,
 * and the resulting names and types become the binds of the queries in derleme_ayrintisi. If the
 * head names no such object, the report is returned before any request is sent. A failed query
 * does not stop the report, and a status that could not be read counts as an error.
 */
#include "kaynak/derle.h"

#include <glib.h>
#include <nlohmann/json.hpp>

#include "ortak/harf.h"
#include "ortak/utf8.h"

using nlohmann::json;

namespace derle {

// ---- the head --------------------------------------------------------------------------------------------------

std::vector<BasJetonu> bas_jetonlari(std::string_view girdi) {
  // Every offset below refers to this copy, not to girdi.
  const std::string s = utf8::onar(girdi);
  const std::size_t n = s.size();
  std::vector<BasJetonu> jetonlar;
  std::size_t i = 0;
  // Comments and white space add no token, so a long leading comment does not use up the limit.
  while (i < n && jetonlar.size() < EN_FAZLA_JETON) {
    const std::size_t bas = i;
    const char32_t c = utf8::oku(s, i);
    const char sonraki = bas + 1 < n ? s[bas + 1] : '\0';
    if (utf8::bosluk_mu(c)) continue;
    if (c == '/' && sonraki == '*') {
      std::size_t k = s.find("*/", bas + 2);
      // An unclosed comment swallows the rest of the text, and the tokens found so far are
      // returned.
      i = k == std::string::npos ? n : k + 2;
    } else if (c == '-' && sonraki == '-') {
      std::size_t k = s.find('\n', bas);
      if (k == std::string::npos) break;
      i = k + 1;
    } else if (c == '"') {
      BasJetonu j{.metin = {}, .tirnakli = true};
      // Holds unless a closing quote is found; without one, the rest of the text becomes the name.
      i = n;
      for (std::size_t k = bas + 1; k < n; ++k) {
        if (s[k] != '"') {
          j.metin += s[k];
          continue;
        }
        // A doubled quote stands for one quote inside the name: "a""b" gives a"b.
        if (k + 1 < n && s[k + 1] == '"') {
          j.metin += '"';
          ++k;
          continue;
        }
        i = k + 1;
        break;
      }
      jetonlar.push_back(std::move(j));
    } else if (utf8::sozcuk_harfi_mi(c)) {
      while (i < n) {
        std::size_t k = i;
        // Decodes ahead with k and moves i only past word characters, so the character that ends
        // the word is left for the next round.
        if (!utf8::sozcuk_harfi_mi(utf8::oku(s, k))) break;
        i = k;
      }
      jetonlar.push_back({harf::buyuk(std::string_view(s).substr(bas, i - bas)), false});
    } else {
      jetonlar.push_back({s.substr(bas, i - bas), false});
    }
  }
  return jetonlar;
}

std::optional<DerlemeHedefi> derleme_hedefi(std::string_view metin) {
  const std::vector<BasJetonu> j = bas_jetonlari(metin);
  auto var = [&](std::size_t k) { return k < j.size(); };
  // False past the end, so callers may probe any index. A quoted "TYPE" is a name here and never
  // matches the keyword.
  auto bu = [&](std::size_t k, std::string_view sozcuk) { return var(k) && !j[k].tirnakli && j[k].metin == sozcuk; };
  // A name: quoted, or a word that starts with a letter.
  auto ad_mi = [&](std::size_t k) {
    if (!var(k)) return false;
    if (j[k].tirnakli) return true;
    if (j[k].metin.empty()) return false;
    std::size_t i = 0;
    return utf8::alfabetik_mi(utf8::oku(j[k].metin, i));
  };

  DerlemeHedefi h;
  std::size_t k;
  if (bu(0, "ALTER")) {
    h.fiil = "alter";
    k = 1;
  } else if (bu(0, "CREATE")) {
    h.fiil = "create";
    // For CREATE OR REPLACE FORCE VIEW, k starts at 3 on FORCE and the loop moves it to 4, on
    // VIEW. The modifiers may come in any order.
    k = bu(1, "OR") && bu(2, "REPLACE") ? 3 : 1;
    while (bu(k, "NO") || bu(k, "FORCE") || bu(k, "NOFORCE") || bu(k, "EDITIONING") || bu(k, "EDITIONABLE") ||
           bu(k, "NONEDITIONABLE"))
      ++k;
  } else {
    return std::nullopt;
  }

  if (bu(k, "TYPE") || bu(k, "PACKAGE")) {
    h.tip = j[k].metin;
    if (bu(k + 1, "BODY")) {
      h.tip += " BODY";
      // Leaves k on BODY, so that the shared step below reaches the name in both cases.
      ++k;
    }
  } else if (bu(k, "VIEW") || bu(k, "TRIGGER") || bu(k, "FUNCTION") || bu(k, "PROCEDURE")) {
    h.tip = j[k].metin;
  } else {
    return std::nullopt;
  }
  ++k;
  if (bu(k, "IF") && bu(k + 1, "NOT") && bu(k + 2, "EXISTS")) k += 3;

  if (!ad_mi(k)) return std::nullopt;
  if (bu(k + 1, ".")) {
    if (!ad_mi(k + 2)) return std::nullopt;
    h.owner = j[k].metin;
    // For HR.EMP, k moves from HR over the dot to EMP.
    k += 2;
  }
  h.ad = j[k].metin;
  ++k;

  h.arama_tipleri = {h.tip};
  if (h.fiil == "alter") {
    if (!bu(k, "COMPILE")) return std::nullopt;
    if (h.tip == "TYPE" || h.tip == "PACKAGE") {
      if (bu(k + 1, "BODY")) {
        h.tip += " BODY";
        h.arama_tipleri = {h.tip};
      } else if (!bu(k + 1, "SPECIFICATION")) {
        // A plain COMPILE covers both the specification and the body, so errors of either are
        // looked up. COMPILE BODY or COMPILE SPECIFICATION narrows the search to one type.
        h.arama_tipleri.push_back(h.tip + " BODY");
      }
    }
  }
  return h;
}

// ---- the report ------------------------------------------------------------------------------------------------

namespace {

// The string in column S of the first row, when the call succeeded and gave one.
std::optional<std::string> ilk_s(const Sonuc<json>& r) {
  if (!r || !r->is_object()) return std::nullopt;
  auto satirlar = r->find("satirlar");
  if (satirlar == r->end() || !satirlar->is_array() || satirlar->empty() || !(*satirlar)[0].is_object())
    return std::nullopt;
  // The queries write the alias as s; Oracle reports an unquoted alias in upper case.
  auto s = (*satirlar)[0].find("S");
  if (s == (*satirlar)[0].end() || !s->is_string()) return std::nullopt;
  return s->get<std::string>();
}

}  // namespace

json derleme_ayrintisi(const sidecar::RpcCagrisi& cagri, std::string_view oturum, std::string_view metin) {
  json sonuc;
  sonuc["tip"] = nullptr;
  sonuc["owner"] = nullptr;
  sonuc["ad"] = nullptr;
  sonuc["kip"] = nullptr;
  sonuc["durum"] = nullptr;
  sonuc["hataVar"] = true;
  sonuc["hatalar"] = json::array();

  const auto h = derleme_hedefi(metin);
  if (!h) return sonuc;

  auto sorgula = [&](const char* sql, json degiskenler, int en_fazla) -> Sonuc<json> {
    json params{{"ad", oturum}, {"sql", sql}, {"degiskenler", std::move(degiskenler)}, {"maxSatir", en_fazla}};
    try {
      return cagri("sorgula", params);
    } catch (const std::exception& e) {
      // Turns an exception into an ordinary error result, so that one failed query does not lose
      // the whole report.
      return hata(e.what());
    }
  };

  std::string owner;
  if (h->owner) {
    owner = *h->owner;
  } else {
    // A name without a schema belongs to the session's current schema.
    owner = ilk_s(sorgula("SELECT SYS_CONTEXT('USERENV','CURRENT_SCHEMA') s FROM dual", json::object(), 1))
                .value_or("");
  }
  const json degiskenler{{"o", owner},
                         {"n", h->ad},
                         {"t1", h->arama_tipleri[0]},
                         {"t2", h->arama_tipleri.size() > 1 ? h->arama_tipleri[1] : h->arama_tipleri[0]}};

  json hatalar = json::array();
  auto e = sorgula(
      "SELECT type, line, position, attribute, text FROM all_errors WHERE owner = :o AND name = :n AND type IN "
      "(:t1, :t2) ORDER BY type, sequence",
      degiskenler, EN_FAZLA_HATA);
  if (e && e->is_object()) {
    auto s = e->find("satirlar");
    if (s != e->end() && s->is_array()) hatalar = *s;
  }
  if (hatalar.size() > static_cast<std::size_t>(EN_FAZLA_HATA))
    hatalar.erase(hatalar.begin() + EN_FAZLA_HATA, hatalar.end());

  const auto durum =
      ilk_s(sorgula("SELECT MIN(status) s FROM all_objects WHERE owner = :o AND object_name = :n AND object_type IN "
                    "(:t1, :t2)",
                    degiskenler, 1));

  // Warnings alone on a valid unit are no failure; a row without a string ATTRIBUTE counts as an error.
  bool hata_var = false;
  for (const json& satir : hatalar) {
    // The contains test must come first, because operator[] on a const json may not be used with a
    // missing key.
    const json* a = satir.is_object() && satir.contains("ATTRIBUTE") ? &satir["ATTRIBUTE"] : nullptr;
    if (!a || !a->is_string() || a->get<std::string>() != "WARNING") hata_var = true;
  }
  // An empty optional also differs from "VALID", so an object that was not found counts as failed.
  if (!hata_var) hata_var = durum != "VALID";

  sonuc["tip"] = h->tip;
  sonuc["owner"] = owner;
  sonuc["ad"] = h->ad;
  sonuc["kip"] = h->fiil;
  sonuc["durum"] = durum ? json(*durum) : json(nullptr);
  sonuc["hataVar"] = hata_var;
  sonuc["hatalar"] = std::move(hatalar);
  return sonuc;
}

json derleme_ayrintisi(sidecar::SidecarDurum& d, std::string_view oturum, std::string_view metin) {
  return derleme_ayrintisi(sidecar::rpc_cagrisi(d, sidecar::VARSAYILAN_SURE), oturum, metin);
}

}  // namespace derle
