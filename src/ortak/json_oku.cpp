/*
 * Parses JSON text and moves its values into typed C++ fields, handing failures back as messages.
 * Text enters through the library's parser, optionally with a check for repeated keys, or through
 * an event-driven builder that cuts deep nesting. Each typed reader checks one value and words a
 * mismatch through shared helpers. The record reader works from a table that pairs names with such
 * readers and references to their destinations, so the destinations must outlive the table.
 */
#include "ortak/json_oku.h"

#include <limits>
#include <set>

#include <fmt/format.h>

namespace json_oku {

namespace {

using json = nlohmann::json;

// Keeps a float from looking like an integer: 5.0 formats as "5" and becomes "5.0". "1e+30" stays
// as it is, and the `n` in the set leaves "inf" and "nan" alone.
std::string ondalik_yazi(double x) {
  std::string s = fmt::format("{}", x);
  if (s.find_first_of(".eEn") == std::string::npos) s += ".0";
  return s;
}

// The library's own "[json.exception.parse_error.101] " tag means nothing to a reader of the message.
std::string etiketsiz(std::string_view m) {
  if (auto k = m.find("] "); !m.empty() && m.front() == '[' && k != std::string_view::npos) m.remove_prefix(k + 2);
  return std::string(m);
}

}  // namespace

Sonuc<json> ayristir(std::string_view metin, Yinelenen yinelenen) {
  // One set of seen keys per open object; a key met twice in the same object marks the text as refused.
  std::vector<std::set<std::string>> acik;
  std::string yinelenen_anahtar;
  json::parser_callback_t geri;
  if (yinelenen == Yinelenen::Reddet) {
    geri = [&](int, json::parse_event_t olay, json& deger) {
      switch (olay) {
        case json::parse_event_t::object_start: acik.emplace_back(); break;
        case json::parse_event_t::object_end:
          if (!acik.empty()) acik.pop_back();
          break;
        case json::parse_event_t::key:
          // Only a repeat within one object counts: {"a":{"a":1}} passes, {"a":1,"a":2} is
          // refused. The first repeated key is the one reported.
          if (!acik.empty() && !acik.back().insert(deger.get<std::string>()).second && yinelenen_anahtar.empty())
            yinelenen_anahtar = deger.get<std::string>();
          break;
        default: break;
      }
      return true;
    };
  }
  // Parsing goes on after a repeated key, so text that is also malformed gets the syntax error. An
  // empty `geri` means no callback.
  json sonuc = json::parse(metin.begin(), metin.end(), geri, /*allow_exceptions=*/false);
  if (sonuc.is_discarded()) {
    // The parse above yields no message, only a discarded value; bad text is parsed a second time
    // with exceptions on to obtain one.
    try {
      json kontrol = json::parse(metin.begin(), metin.end());
      (void)kontrol;
    } catch (const json::exception& e) {
      return hata(etiketsiz(e.what()));
    }
    return hata("invalid JSON");
  }
  if (!yinelenen_anahtar.empty()) return hata(fmt::format("duplicate field `{}`", yinelenen_anahtar));
  return sonuc;
}

// ---- the builder -----------------------------------------------------------------------------------------------

bool Kurucu::ekle(json&& d) {
  // Inside a cut container values are swallowed, and true keeps the parser going. Otherwise the
  // value becomes the root, the next array element, or fills the slot left by `key`.
  if (atlanan_) return true;
  if (yigin_.empty()) {
    kok_ = std::move(d);
    return true;
  }
  json& ust = *yigin_.back();
  if (ust.is_array()) {
    ust.get_ref<json::array_t&>().push_back(std::move(d));
  } else if (uye_) {
    *uye_ = std::move(d);
    uye_ = nullptr;
  }
  return true;
}

// Creates the container directly in its parent and stacks a pointer to it. At a limit of 2, the
// third bracket of [[[1]]] is cut: the result is [[null]] with the path "0", "0".
bool Kurucu::ac(json::value_t tur) {
  // Counts levels within the cut container, so that `kapa` can tell when its own end has been
  // reached.
  if (atlanan_) {
    ++atlanan_;
    return true;
  }
  if (yigin_.size() >= sinir_) {
    if (!kesilen_) {
      // Arrays: the element being filled is the last one, except at the innermost level, where this is next.
      std::vector<std::string> yol;
      for (std::size_t i = 0; i < yigin_.size(); ++i) {
        const json& d = *yigin_[i];
        if (d.is_array()) yol.push_back(std::to_string(i + 1 == yigin_.size() ? d.size() : d.size() - 1));
        else yol.push_back(yol_[i]);
      }
      // Taken before `ekle` adds the null, which would grow the innermost array and shift its
      // index by one.
      kesilen_ = std::move(yol);
    }
    // Has to come before `atlanan_` is set, or `ekle` would swallow this null as well.
    ekle(json(nullptr));
    atlanan_ = 1;
    return true;
  }
  json* yeni;
  if (yigin_.empty()) {
    kok_ = json(tur);
    yeni = &kok_;
  } else if (yigin_.back()->is_array()) {
    auto& dizi = yigin_.back()->get_ref<json::array_t&>();
    // Growing the array may move its elements, but no stacked pointer refers to them: an earlier
    // child has been closed by the time the next one is added.
    dizi.emplace_back(tur);
    yeni = &dizi.back();
  } else {
    if (!uye_) return false;
    *uye_ = json(tur);
    yeni = uye_;
    uye_ = nullptr;
  }
  yigin_.push_back(yeni);
  // Runs parallel to `yigin_`, with an empty entry for an array; without a limit no path can be
  // needed, so the names are not kept.
  if (sinir_ != SIZE_MAX) yol_.emplace_back();
  return true;
}

bool Kurucu::kapa() {
  if (atlanan_) {
    --atlanan_;
    return true;
  }
  if (yigin_.empty()) return false;
  yigin_.pop_back();
  if (sinir_ != SIZE_MAX) yol_.pop_back();
  return true;
}

bool Kurucu::key(json::string_t& k) {
  if (atlanan_) return true;
  if (yigin_.empty() || !yigin_.back()->is_object()) return false;
  // The name is copied here because the next line moves it away.
  if (sinir_ != SIZE_MAX) yol_.back() = k;
  // A new key gets a null slot and a repeated one its existing slot, so the later value wins. Map
  // nodes do not move, which keeps the pointer valid until the value arrives.
  uye_ = &yigin_.back()->get_ref<json::object_t&>()[std::move(k)];
  return true;
}

// Returning false ends `sax_parse`, and the stored message becomes the error of
// `ayristir_sinirli`.
bool Kurucu::parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) {
  hata_ = etiketsiz(e.what());
  return false;
}

// Cut nesting is still a success here; the caller has to look at `kesilen` to refuse it.
Sonuc<SinirliDeger> ayristir_sinirli(std::string_view metin, std::size_t derinlik_siniri) {
  Kurucu k(derinlik_siniri);
  if (!json::sax_parse(metin.begin(), metin.end(), &k)) return hata(k.hata_metni().empty() ? "invalid JSON" : k.hata_metni());
  return SinirliDeger{std::move(k.deger()), k.kesilen()};
}

std::string bulunan(const json& d) {
  switch (d.type()) {
    case json::value_t::null: return "null";
    case json::value_t::boolean: return fmt::format("boolean `{}`", d.get<bool>());
    case json::value_t::number_unsigned: return fmt::format("integer `{}`", d.get<std::uint64_t>());
    case json::value_t::number_integer: return fmt::format("integer `{}`", d.get<std::int64_t>());
    case json::value_t::number_float: return fmt::format("floating point `{}`", ondalik_yazi(d.get<double>()));
    case json::value_t::string:
      // Dumping adds the quotes and escapes, and replaces invalid UTF-8 where the default would
      // throw.
      return "string " + json(d.get<std::string>()).dump(-1, ' ', false, json::error_handler_t::replace);
    case json::value_t::array: return "sequence";
    case json::value_t::object: return "map";
    default: return "value";
  }
}

std::string tur_hatasi(const json& d, std::string_view beklenen) {
  return fmt::format("invalid type: {}, expected {}", bulunan(d), beklenen);
}

Sonuc<std::string> metin(const json& d) {
  if (!d.is_string()) return hata(tur_hatasi(d, "a string"));
  return d.get<std::string>();
}

Sonuc<std::optional<std::string>> secimli_metin(const json& d) {
  if (d.is_null()) return std::optional<std::string>();
  if (!d.is_string()) return hata(tur_hatasi(d, "a string or null"));
  return std::optional<std::string>(d.get<std::string>());
}

Sonuc<bool> mantiksal(const json& d) {
  if (!d.is_boolean()) return hata(tur_hatasi(d, "a boolean"));
  return d.get<bool>();
}

Sonuc<std::uint64_t> u64(const json& d) {
  if (d.is_number_unsigned()) return d.get<std::uint64_t>();
  // A value built in memory keeps a non-negative number signed.
  if (d.is_number_integer() && d.get<std::int64_t>() >= 0) return static_cast<std::uint64_t>(d.get<std::int64_t>());
  // A whole number out of range is an "invalid value", any other type an "invalid type"; 5.0 is a
  // float and is refused too.
  if (d.is_number_integer()) return hata(fmt::format("invalid value: {}, expected u64", bulunan(d)));
  return hata(tur_hatasi(d, "u64"));
}

Sonuc<std::uint32_t> u32(const json& d) {
  // An unsigned number of 2^63 or more turns negative in the signed test and so fails, as it
  // should. 4294967295 passes; 4294967296 gives "invalid value: integer `4294967296`, expected
  // u32".
  if (d.is_number_integer() && d.get<std::int64_t>() >= 0 &&
      (d.is_number_unsigned() ? d.get<std::uint64_t>() : static_cast<std::uint64_t>(d.get<std::int64_t>())) <=
          std::numeric_limits<std::uint32_t>::max())
    return static_cast<std::uint32_t>(d.is_number_unsigned() ? d.get<std::uint64_t>()
                                                             : static_cast<std::uint64_t>(d.get<std::int64_t>()));
  if (d.is_number_integer()) return hata(fmt::format("invalid value: {}, expected u32", bulunan(d)));
  return hata(tur_hatasi(d, "u32"));
}

Sonuc<std::vector<std::string>> metin_listesi(const json& d) { return liste<std::string>(d, metin); }

namespace {

template <class T, class F>
Alan sakla(std::string_view ad, T& hedef, bool zorunlu, F oku) {
  // The target is held by reference and assigned only after a successful read, so a failed value
  // leaves it unchanged.
  return {ad, zorunlu, [&hedef, oku](const json& d) -> Sonuc<void> {
            auto v = oku(d);
            if (!v) return hata(std::move(v.error()));
            hedef = std::move(*v);
            return {};
          }};
}

}  // namespace

Alan alan(std::string_view ad, std::string& hedef, bool zorunlu) { return sakla(ad, hedef, zorunlu, metin); }
Alan alan(std::string_view ad, std::optional<std::string>& hedef, bool zorunlu) {
  return sakla(ad, hedef, zorunlu, secimli_metin);
}
Alan alan(std::string_view ad, bool& hedef, bool zorunlu) { return sakla(ad, hedef, zorunlu, mantiksal); }
Alan alan(std::string_view ad, std::uint64_t& hedef, bool zorunlu) { return sakla(ad, hedef, zorunlu, u64); }
Alan alan(std::string_view ad, std::vector<std::string>& hedef, bool zorunlu) {
  return sakla(ad, hedef, zorunlu, metin_listesi);
}

// Fields are stored as they are read, so on failure earlier targets may already hold new values.
// For an object, a wrong value is reported ahead of a missing key.
Sonuc<void> kayit(const json& d, std::string_view kayit_adi, std::span<const Alan> alanlar) {
  if (d.is_object()) {
    for (const auto& [anahtar, deger] : d.items()) {
      for (const auto& a : alanlar) {
        if (a.ad != anahtar) continue;
        if (auto s = a.oku(deger); !s) return s;
        break;
      }
    }
    for (const auto& a : alanlar)
      if (a.zorunlu && !d.contains(a.ad)) return hata(fmt::format("missing field `{}`", a.ad));
    return {};
  }
  if (d.is_array()) {
    std::size_t i = 0;
    for (; i < alanlar.size(); ++i) {
      // Values have run out; the record still passes if the remaining fields are optional. Two
      // values for three fields with the last required give "invalid length 2, expected struct
      // Kapsam with 3 elements".
      if (i >= d.size()) {
        for (std::size_t j = i; j < alanlar.size(); ++j)
          if (alanlar[j].zorunlu)
            return hata(fmt::format("invalid length {}, expected {} with {} elements", d.size(), kayit_adi,
                                    alanlar.size()));
        break;
      }
      if (auto s = alanlar[i].oku(d[i]); !s) return s;
    }
    if (d.size() > alanlar.size())
      return hata(fmt::format("invalid length {}, expected fewer elements in array", d.size()));
    return {};
  }
  return hata(tur_hatasi(d, kayit_adi));
}

}  // namespace json_oku
