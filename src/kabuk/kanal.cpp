/*
 * Decodes what a page posts into a GelenMesaj and holds the scripts that carry traffic the other
 * way. `coz` parses the text under a depth limit, then checks `id`, `cmd` and `args` in that
 * order; a failure comes back in `hata`, with the id and key kept once they have been read.
 * `isaret_betigi` builds the marker object, and the script bodies look up functions the page added
 * to that same object, returning early or giving false when they are missing.
 */
#include "kabuk/kanal.h"

#include <fmt/format.h>

#include "ortak/base64.h"
#include "ortak/json_oku.h"

namespace kabuk::kanal {

namespace {

GelenMesaj gecersiz(nlohmann::json id, std::string neden) {
  GelenMesaj m;
  m.id = std::move(id);
  m.hata = "invalid message from the page: " + std::move(neden);
  return m;
}

// A JSON string for a JavaScript string literal: nlohmann leaves U+2028/U+2029 raw, which older engines reject.
std::string js_dizgi(std::string_view s) {
  // `dump()` throws on text that is not valid UTF-8, so `s` has to be UTF-8.
  std::string j = nlohmann::json(std::string(s)).dump();
  std::string r;
  r.reserve(j.size());
  for (std::size_t i = 0; i < j.size(); ++i) {
    // In UTF-8 the two separators are the bytes E2 80 A8 and E2 80 A9. The text ends with the
    // closing quote from `dump()`, so the bound `i + 2 < j.size()` cannot miss one at the end.
    if (i + 2 < j.size() && static_cast<unsigned char>(j[i]) == 0xE2 && static_cast<unsigned char>(j[i + 1]) == 0x80 &&
        (static_cast<unsigned char>(j[i + 2]) == 0xA8 || static_cast<unsigned char>(j[i + 2]) == 0xA9)) {
      r += static_cast<unsigned char>(j[i + 2]) == 0xA8 ? "\\u2028" : "\\u2029";
      i += 2;
    } else {
      r.push_back(j[i]);
    }
  }
  return r;
}

}  // namespace

GelenMesaj coz(std::string_view metin) {
  // The message and its arguments object take two levels above an argument's own.
  auto okunan = json_oku::ayristir_sinirli(metin, DERINLIK_SINIRI + 2);
  if (!okunan) return gecersiz(nullptr, "not JSON");
  nlohmann::json& j = okunan->deger;
  if (!j.is_object()) return gecersiz(nullptr, "not a JSON object");
  std::optional<std::string> anahtar;
  if (auto k = j.find("anahtar"); k != j.end() && k->is_string()) anahtar = k->get<std::string>();
  // Attaches the key to refusals too, so the caller can tell which window a bad message came from.
  auto anahtarli = [&](GelenMesaj m) {
    m.anahtar = anahtar;
    return m;
  };

  nlohmann::json id = nullptr;
  // The id is settled before anything else so that later refusals can echo it; an explicit null
  // counts as no id.
  if (auto it = j.find("id"); it != j.end()) {
    if (it->is_number() || it->is_string()) id = *it;
    else if (!it->is_null()) return anahtarli(gecersiz(nullptr, "`id` must be a number or a string"));
  }
  if (id.is_null()) return anahtarli(gecersiz(nullptr, "no `id`"));

  auto c = j.find("cmd");
  if (c == j.end() || !c->is_string() || c->get_ref<const std::string&>().empty())
    return anahtarli(gecersiz(id, "`cmd` must be a non-empty string"));

  // `kesilen` is the path to the value that was too deep. For one inside `args.x` it starts with
  // "args", "x", and the error names `x`; a path outside the arguments gets the general refusal.
  // The size test must come first, as it guards both index reads.
  if (const auto& yol = okunan->kesilen) {
    std::string neden = fmt::format("a value is nested deeper than {} levels", DERINLIK_SINIRI);
    auto a = j.find("args");
    if (yol->size() < 2 || (*yol)[0] != "args" || a == j.end() || !a->is_object()) return anahtarli(gecersiz(id, neden));
    // Refused the way the router refuses an argument it cannot read; nothing runs.
    GelenMesaj m;
    m.id = std::move(id);
    m.hata = fmt::format("invalid args `{}` for command `{}`: {}", (*yol)[1], c->get_ref<const std::string&>(), neden);
    return anahtarli(std::move(m));
  }

  GelenMesaj m;
  m.id = std::move(id);
  m.komut = c->get<std::string>();
  m.anahtar = anahtar;
  nlohmann::json argumanlar = nlohmann::json::object();
  if (auto a = j.find("args"); a != j.end() && !a->is_null()) {
    // `id` was moved into `m` above, so from here on refusals take it from `m.id`.
    if (!a->is_object()) return anahtarli(gecersiz(m.id, "`args` must be an object"));
    argumanlar = std::move(*a);
    if (auto h = argumanlar.find("__ham"); h != argumanlar.end()) {
      if (!h->is_string()) return anahtarli(gecersiz(m.id, "`__ham` must be a base64 string"));
      auto baytlar = base64::coz(h->get_ref<const std::string&>());
      if (!baytlar) return anahtarli(gecersiz(m.id, "`__ham` is not valid base64"));
      m.ham = std::move(*baytlar);
      // The bytes now live in `ham`; the base64 text is removed so that it does not show up as an
      // argument.
      argumanlar.erase(h);
    }
  }
  // Reached by valid messages only: a refusal leaves this pointer null, so `hata` has to be looked
  // at before the arguments.
  m.argumanlar = std::make_shared<const nlohmann::json>(std::move(argumanlar));
  return m;
}

std::string isaret_betigi(std::string_view etiket, std::string_view anahtar) {
  return "window.__TALBR_KABUK__ = {tur: \"webkit\", pencere: " + js_dizgi(etiket) + ", anahtar: " + js_dizgi(anahtar) +
         "};";
}

// A result that does not parse is turned into an error answer instead of being dropped, so the
// page's pending call still ends.
const char* const YANIT_GOVDESI = R"JS(
const k = window.__TALBR_KABUK__;
if (!k || typeof k.yanit !== 'function') return;
let ok = o === '1';
let d = p;
if (ok) {
  try { d = JSON.parse(p); }
  catch (e) { ok = false; d = 'the core sent an answer that is not JSON: ' + e.message; }
}
k.yanit(JSON.parse(i), ok, d);
)JS";

// An event has no caller waiting, so a bad payload is only logged to the console.
const char* const OLAY_GOVDESI = R"JS(
const k = window.__TALBR_KABUK__;
if (!k || typeof k.olay !== 'function') return;
let d;
try { d = JSON.parse(p); }
catch (e) { console.error('event ' + n + ': the payload is not JSON: ' + e.message); return; }
k.olay(n, d, g);
)JS";

// The strict `=== true` makes a promise, or any other truthy value, count as a refusal.
const char* const KAPATMA_GOVDESI = R"JS(
const k = window.__TALBR_KABUK__;
return !!(k && typeof k.kapatma_istegi === 'function' && k.kapatma_istegi() === true);
)JS";

const char* const DUZENLEME_GOVDESI = R"JS(
const s = window.__TALBR_KABUK__;
return !!(s && typeof s.duzenle === 'function' && s.duzenle(k) === true);
)JS";

}  // namespace kabuk::kanal
