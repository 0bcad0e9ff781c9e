#pragma once
// The command router: matches a call from a page against the command table, reads its arguments by key and type,
// runs the body where the table says (GUI thread or the runtime) and answers the calling webview once.
//
// Bodies are supplied by their modules through a `Kayit`; the program's are wired in src/komut_govdeleri.cpp:
//
//   void dil::komutlari_kaydet(komut::Kayit& k) {
//     k.govde("dil_ayarla", [](komut::Cagri& c) { return dil_ayarla(c.u, c.al<std::string>("dil")); });
//   }
//
// A body may return Sonuc<json>, Sonuc<void>, Sonuc<X> or X with X convertible to json or an ordered_json (whose
// member order the reply keeps), a hazir_uye::Nesne (an object with one member as ready text, spliced in as it
// is), or nothing (null).
// This header pulls in nlohmann/json; include it only where bodies are wired.
#include <any>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "kabuk/kabuk.h"
#include "komut/komut_tablosu.h"
#include "ortak/hazir_uye.h"
#include "ortak/sonuc.h"

namespace komut {

using json = nlohmann::json;

// Thrown by `Cagri::durum` for a state that was never registered; the router answers with the fixed text.
struct DurumYonetilmiyor : std::logic_error {
  explicit DurumYonetilmiyor(std::string alan_) : std::logic_error("state not managed"), alan(std::move(alan_)) {}
  std::string alan;
};

// The readable name of a C++ type, for the state text ("dosya::BekleyenDosyalar").
std::string tur_adi(const std::type_info& t);

// One decoded argument: the JSON member (null pointer: no value) and, for records, what the reader made of it.
struct Deger {
  const json* ham = nullptr;
  std::any kayit;
};

namespace ic {
template <class T>
struct vektor_mu : std::false_type {};
template <class U, class A>
struct vektor_mu<std::vector<U, A>> : std::true_type {
  using oge = U;
};
// Whether a C++ type is how the body may take a value declared with `tur` (records are checked by any_cast).
template <class T>
bool tur_uyar(Tur tur, Tur oge) {
  if constexpr (std::is_same_v<T, json>) return true;
  switch (tur) {
    case Tur::Metin: return std::is_same_v<T, std::string>;
    case Tur::Tam: return std::is_same_v<T, std::int64_t>;
    case Tur::Dogal: return std::is_same_v<T, std::uint64_t>;
    case Tur::Gercel: return std::is_same_v<T, double>;
    case Tur::Mantik: return std::is_same_v<T, bool>;
    case Tur::NesneMetin: return std::is_same_v<T, std::map<std::string, std::string>>;
    case Tur::Json: return false;
    case Tur::Kayit: return true;
    case Tur::Liste:
      if constexpr (vektor_mu<T>::value) return oge == Tur::Kayit || tur_uyar<typename vektor_mu<T>::oge>(oge, Tur::Json);
      return false;
  }
  return false;
}
// The plain types that come straight out of the JSON value.
template <class T>
struct duz_mu
    : std::bool_constant<std::is_same_v<T, std::string> || std::is_same_v<T, std::int64_t> ||
                         std::is_same_v<T, std::uint64_t> || std::is_same_v<T, double> || std::is_same_v<T, bool> ||
                         std::is_same_v<T, json> || std::is_same_v<T, std::map<std::string, std::string>>> {};
template <class U, class A>
struct duz_mu<std::vector<U, A>> : duz_mu<U> {};
[[noreturn]] void okuyucu_yok(const Komut& k, const Arguman& a);
[[noreturn]] void tur_uymuyor(const Komut& k, const Arguman& a, const std::type_info& t);
[[noreturn]] void anahtar_yok(const Komut& k, std::string_view anahtar);
[[noreturn]] void deger_yok(const Komut& k, std::string_view anahtar);
}  // namespace ic

// What a body receives: the application handle, the calling window, its decoded arguments and shared states.
class Cagri {
 public:
  Cagri(kabuk::Uygulama& u_, const Komut& k, std::string pencere, std::vector<Deger> degerler,
        std::shared_ptr<const json> tutucu)
      : u(u_), komut(k), pencere_(std::move(pencere)), degerler_(std::move(degerler)), tutucu_(std::move(tutucu)) {}

  kabuk::Uygulama& u;
  const Komut& komut;
  // Label of the calling window.
  const std::string& pencere() const { return pencere_; }

  // A required argument. Types: std::string, std::int64_t (int), std::uint64_t (uint), double, bool, json,
  // std::vector<...> of those, std::map<std::string, std::string>, or the record type its reader produces.
  template <class T>
  T al(std::string_view anahtar) const {
    auto v = secimli<T>(anahtar);
    if (!v) ic::deger_yok(komut, anahtar);
    return std::move(*v);
  }

  // An optional argument: no value when the key was absent or null.
  template <class T>
  std::optional<T> secimli(std::string_view anahtar) const {
    for (std::size_t i = 0; i < komut.argumanlar.size(); ++i) {
      const Arguman& a = komut.argumanlar[i];
      if (a.anahtar != anahtar) continue;
      if (!ic::tur_uyar<T>(a.tur, a.oge)) ic::tur_uymuyor(komut, a, typeid(T));
      const Deger& d = degerler_[i];
      if (!d.ham) return std::nullopt;
      if constexpr (std::is_same_v<T, json>) {
        return *d.ham;
      } else {
        if (d.kayit.has_value()) {
          if (const T* p = std::any_cast<T>(&d.kayit)) return *p;
          ic::tur_uymuyor(komut, a, typeid(T));
        }
        if constexpr (ic::duz_mu<T>::value) {
          if (a.tur != Tur::Kayit && a.oge != Tur::Kayit) return d.ham->get<T>();
        }
        ic::okuyucu_yok(komut, a);
      }
    }
    ic::anahtar_yok(komut, anahtar);
  }

  // A registered shared state; a state that was never registered ends the call with the router's state text.
  template <class T>
  T& durum() const {
    if (T* d = u.bul<T>()) return *d;
    throw DurumYonetilmiyor(tur_adi(typeid(T)));
  }

 private:
  std::string pencere_;
  std::vector<Deger> degerler_;
  std::shared_ptr<const json> tutucu_;  // keeps the argument object that `degerler_` point into alive
};

// A body's answer as JSON text: bodies return nlohmann::json, or nlohmann::ordered_json where the order of the
// members is part of the reply; both are written compactly with invalid UTF-8 replaced.
using Govde = std::function<Sonuc<std::string>(Cagri&)>;

namespace ic {
template <class T>
struct sonuc_mu : std::false_type {};
template <class T>
struct sonuc_mu<Sonuc<T>> : std::true_type {
  using deger = T;
};
// Text that is not valid UTF-8 must not cost the caller its answer.
template <class J>
std::string json_metni(const J& j) {
  return j.dump(-1, ' ', false, J::error_handler_t::replace);
}
template <class T>
std::string yanit_metni(T&& v) {
  if constexpr (std::is_same_v<std::decay_t<T>, nlohmann::ordered_json> || std::is_same_v<std::decay_t<T>, json>)
    return json_metni(v);
  else if constexpr (std::is_same_v<std::decay_t<T>, hazir_uye::Nesne>)
    return v.yaz();
  else
    return json_metni(json(std::forward<T>(v)));
}
}  // namespace ic

// The bodies of one table and the readers of the records its arguments name.
class Kayit {
 public:
  explicit Kayit(const Tablo& tablo) : tablo_(tablo), govdeler_(tablo.komutlar().size()) {}

  // Throws std::logic_error for a name outside the table or a second body for a row: wiring faults, found by
  // the first test that builds the program's bodies.
  template <class F>
  Kayit& govde(std::string_view ad, F f) {
    using R = std::invoke_result_t<F&, Cagri&>;
    if constexpr (std::is_void_v<R>) {
      return govde_ekle(ad, [f = std::move(f)](Cagri& c) mutable -> Sonuc<std::string> {
        f(c);
        return std::string("null");
      });
    } else if constexpr (ic::sonuc_mu<R>::value) {
      return govde_ekle(ad, [f = std::move(f)](Cagri& c) mutable -> Sonuc<std::string> {
        auto r = f(c);
        if (!r) return hata(std::move(r.error()));
        if constexpr (std::is_void_v<typename ic::sonuc_mu<R>::deger>) return std::string("null");
        else return ic::yanit_metni(std::move(*r));
      });
    } else {
      return govde_ekle(ad, [f = std::move(f)](Cagri& c) mutable -> Sonuc<std::string> {
        return ic::yanit_metni(f(c));
      });
    }
  }
  Kayit& govde_ekle(std::string_view ad, Govde g);

  // Marks runtime rows whose bodies never wait on work (cancel, close, stop, in-memory reads): they run on the
  // runtime's own threads. Every other runtime body runs on the pool for blocking work. Throws std::logic_error
  // for a name outside the table or a GUI-thread row.
  Kayit& kisa(std::initializer_list<std::string_view> adlar);
  bool kisa_mi(const Komut& k) const { return kisa_[k.sira]; }

  // The reader of a named record ("git::GitProje"); the router runs it before the body, and a reader's error
  // becomes the call's invalid-args text. The body then takes the record with `al<T>`.
  template <class T>
  Kayit& okuyucu(std::string kayit_adi, std::function<Sonuc<T>(const json&)> oku) {
    Okuyucu o;
    o.tek = [oku](const json& j) -> Sonuc<std::any> {
      auto r = oku(j);
      if (!r) return hata(std::move(r.error()));
      return std::any(std::move(*r));
    };
    o.liste = [oku](const json& j) -> Sonuc<std::any> {
      std::vector<T> v;
      v.reserve(j.size());
      for (std::size_t i = 0; i < j.size(); ++i) {
        auto r = oku(j[i]);
        if (!r) return hata("element " + std::to_string(i) + ": " + r.error());
        v.push_back(std::move(*r));
      }
      return std::any(std::move(v));
    };
    return okuyucu_ekle(std::move(kayit_adi), std::move(o));
  }

  struct Okuyucu {
    std::function<Sonuc<std::any>(const json&)> tek;
    std::function<Sonuc<std::any>(const json&)> liste;
  };

  const Tablo& tablo() const { return tablo_; }
  const Govde* govde_bul(const Komut& k) const;
  const Okuyucu* okuyucu_bul(std::string_view kayit_adi) const;
  // Rows that have a body but whose record arguments have no reader: "command: record".
  std::vector<std::string> eksik_okuyucular() const;

 private:
  Kayit& okuyucu_ekle(std::string kayit_adi, Okuyucu o);
  const Tablo& tablo_;
  std::vector<Govde> govdeler_;
  std::vector<bool> kisa_ = std::vector<bool>(tablo_.komutlar().size());
  std::map<std::string, Okuyucu, std::less<>> okuyucular_;
};

// A row without a body answers the user's text, in the UI language and naming the row's feature, then the unit
// separator and "{name}: not available in this build", which callers recognise.
std::string govdesiz_metin(const Komut& km);

// What a row without a body answers.
enum class Govdesiz {
  BuSurumdeYok,  // govdesiz_metin (the program's commands)
  Bulunamadi,    // the call is declined, so the shell answers "Command {} not found" (shell operations)
};

// Takes the call (true) when its name is in the table; runs it as its row says and answers through
// `c.yanitla`, exactly once, whatever the body does. False leaves the call untouched.
bool yonlendir(const std::shared_ptr<const Kayit>& k, Govdesiz kural, kabuk::Uygulama& u, kabuk::KomutCagrisi& c);

// A shell handler over a given set of bodies (tests build their own).
kabuk::KomutIsleyici yonlendirici(std::shared_ptr<const Kayit> k);

// The program's bodies over the 220 commands, wired once by `govdeleri_bagla`.
const std::shared_ptr<const Kayit>& program_govdeleri();

// The router installed with `Kurucu::komutlar`.
bool komut_yonlendirici(kabuk::Uygulama& u, kabuk::KomutCagrisi& c);

// src/komut_govdeleri.cpp: every module's bodies, one line per module.
void govdeleri_bagla(Kayit& k);

}  // namespace komut
