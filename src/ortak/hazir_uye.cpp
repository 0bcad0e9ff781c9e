/*
 * Builds the output text by splicing the ready member between the members it serializes one by
 * one, so only `govde` goes through the JSON writer. Turning the object into a value parses the
 * ready text instead.
 */
#include "ortak/hazir_uye.h"

namespace hazir_uye {

using nlohmann::json;

namespace {
void yaz_json(std::string& s, const json& j) { s += j.dump(-1, ' ', false, json::error_handler_t::replace); }
}  // namespace

std::string Nesne::yaz() const {
  if (!metin) return govde.dump(-1, ' ', false, json::error_handler_t::replace);
  std::string s;
  s.reserve(metin->size() + 256);
  s += '{';
  bool ilk = true;
  bool yazildi = false;
  auto ayir = [&] {
    if (!ilk) s += ',';
    ilk = false;
  };
  auto hazir = [&] {
    ayir();
    yaz_json(s, json(anahtar));
    s += ':';
    s += *metin;
    yazildi = true;
  };
  if (govde.is_object()) {
    // The map keeps its keys in order; the ready member goes where the writer would have put it.
    for (auto it = govde.begin(); it != govde.end(); ++it) {
      // With "a" and "c" in `govde` and "b" ready, reaching "c" writes "b" first. An equal key
      // triggers it too, and the next line then drops the value from `govde`.
      if (!yazildi && it.key() >= anahtar) hazir();
      if (it.key() == anahtar) continue;
      ayir();
      yaz_json(s, json(it.key()));
      s += ':';
      yaz_json(s, it.value());
    }
  }
  if (!yazildi) hazir();
  s += '}';
  return s;
}

json Nesne::deger() && {
  json j = govde.is_object() ? std::move(govde) : json::object();
  if (metin) j[anahtar] = json::parse(*metin);
  return j;
}

}  // namespace hazir_uye
