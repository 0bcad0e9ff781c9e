/*
 * Decides whether a call from a page belongs to the command table, picks the thread it runs on and
 * turns its JSON arguments into the values a body takes. `yonlendir` moves an accepted call into a
 * closure; wherever that runs, `yurut` has `cevap` decode the arguments, call the body and shape
 * the reply, then passes the reply to `c.yanitla`. A `Kayit` has to be filled with bodies, short
 * marks and readers first, and is shared as const from then on. Wiring mistakes throw
 * std::logic_error, while bad input from a page comes back as an error text.
 */
#include "komut/komut_yonlendirici.h"

#include <cxxabi.h>

#include <cstdio>
#include <cstdlib>
#include <limits>

#include <fmt/format.h>

#include "ortak/dil.h"

namespace komut {

std::string tur_adi(const std::type_info& t) {
  int durum = 0;
  char* ad = abi::__cxa_demangle(t.name(), nullptr, nullptr, &durum);
  std::string s = durum == 0 && ad ? ad : t.name();
  std::free(ad);
  return s;
}

namespace ic {
void tur_uymuyor(const Komut& k, const Arguman& a, const std::type_info& t) {
  throw std::logic_error(fmt::format("argument {} of {} is declared {} and cannot be taken as {}", a.anahtar, k.ad,
                                     tur_yazisi(a), tur_adi(t)));
}
void okuyucu_yok(const Komut& k, const Arguman& a) {
  throw std::logic_error(fmt::format("argument {} of {} is a {} record and no reader for it is registered", a.anahtar,
                                     k.ad, a.kayit));
}
void anahtar_yok(const Komut& k, std::string_view anahtar) {
  throw std::logic_error(fmt::format("command {} declares no argument {}", k.ad, anahtar));
}
void deger_yok(const Komut& k, std::string_view anahtar) {
  throw std::logic_error(fmt::format("argument {} of {} is optional and has no value", anahtar, k.ad));
}
}  // namespace ic

// ---- bodies ----------------------------------------------------------------------------------------------------

Kayit& Kayit::govde_ekle(std::string_view ad, Govde g) {
  const Komut* k = tablo_.bul(ad);
  if (!k) throw std::logic_error(fmt::format("a body for {}, which is not in the command table", ad));
  if (govdeler_[k->sira]) throw std::logic_error(fmt::format("a second body for {}", ad));
  govdeler_[k->sira] = std::move(g);
  return *this;
}

Kayit& Kayit::kisa(std::initializer_list<std::string_view> adlar) {
  for (std::string_view ad : adlar) {
    const Komut* k = tablo_.bul(ad);
    if (!k) throw std::logic_error(fmt::format("{} is marked short but is not in the command table", ad));
    if (k->calisir != Calisir::Runtime) throw std::logic_error(fmt::format("{} is marked short but runs on the GUI thread", ad));
    kisa_[k->sira] = true;
  }
  return *this;
}

Kayit& Kayit::okuyucu_ekle(std::string kayit_adi, Okuyucu o) {
  if (!okuyucular_.emplace(kayit_adi, std::move(o)).second)
    throw std::logic_error(fmt::format("a second reader for {}", kayit_adi));
  return *this;
}

const Govde* Kayit::govde_bul(const Komut& k) const {
  // `k` must come from this object's own table, since `sira` is used as an unchecked index. The
  // slots are sized once, in the constructor, so the returned pointer stays good as long as the
  // `Kayit` lives. A row without a body holds an empty std::function, which reads as null here.
  const Govde& g = govdeler_[k.sira];
  return g ? &g : nullptr;
}

const Kayit::Okuyucu* Kayit::okuyucu_bul(std::string_view kayit_adi) const {
  auto it = okuyucular_.find(kayit_adi);
  return it == okuyucular_.end() ? nullptr : &it->second;
}

std::vector<std::string> Kayit::eksik_okuyucular() const {
  std::vector<std::string> v;
  for (const auto& k : tablo_.komutlar()) {
    if (!govdeler_[k.sira]) continue;
    // For a list of records the record type sits in `oge`, hence both tests. A command naming the
    // same missing record twice is listed twice.
    for (const auto& a : k.argumanlar)
      if ((a.tur == Tur::Kayit || a.oge == Tur::Kayit) && !okuyucu_bul(a.kayit))
        v.push_back(fmt::format("{}: {}", k.ad, a.kayit));
  }
  return v;
}

// ---- decoding --------------------------------------------------------------------------------------------------

namespace {

std::string bulunan(const json& j) {
  switch (j.type()) {
    case json::value_t::null: return "null";
    case json::value_t::boolean: return fmt::format("boolean `{}`", j.get<bool>());
    case json::value_t::number_integer:
    case json::value_t::number_unsigned: return fmt::format("integer `{}`", j.dump());
    case json::value_t::number_float: return fmt::format("floating point `{}`", j.dump());
    case json::value_t::string: {
      // Replacing invalid UTF-8 matters here: the default handler throws, and the page would get
      // an internal error in place of the type message.
      std::string s = j.dump(-1, ' ', false, json::error_handler_t::replace);
      if (s.size() > 60) s = s.substr(0, 56) + "...\"";
      return "string " + s;
    }
    case json::value_t::array: return "a list";
    case json::value_t::object: return "an object";
    case json::value_t::binary: return "binary data";
    case json::value_t::discarded: break;
  }
  return "an unreadable value";
}

std::string beklenen(Tur t, const Arguman& a) {
  switch (t) {
    case Tur::Metin: return "a string";
    case Tur::Tam: return "a signed 64-bit integer";
    case Tur::Dogal: return "a non-negative 64-bit integer";
    case Tur::Gercel: return "a number";
    case Tur::Mantik: return "a boolean";
    case Tur::Json: return "any value";
    case Tur::Liste: return "a list";
    case Tur::NesneMetin: return "an object of strings";
    case Tur::Kayit: return fmt::format("an object ({})", a.kayit);
  }
  return "?";
}

std::string tur_hatasi(const json& j, Tur t, const Arguman& a) {
  return fmt::format("invalid type: {}, expected {}", bulunan(j), beklenen(t, a));
}

// The decoder's message when `j` is not a `t`, or nothing.
std::optional<std::string> dogrula(const json& j, Tur t, const Arguman& a) {
  switch (t) {
    case Tur::Metin:
      if (j.is_string()) return std::nullopt;
      break;
    case Tur::Tam:
      // nlohmann's is_number_integer is also true for unsigned values, and its parser stores
      // non-negative integers as unsigned. So -5 passes here, 5 goes on to the range test, and
      // 9223372036854775808, one above the int64 maximum, is reported as an invalid value rather
      // than an invalid type.
      if (j.is_number_integer() && !j.is_number_unsigned()) return std::nullopt;
      if (j.is_number_unsigned()) {
        if (j.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
          return std::nullopt;
        return fmt::format("invalid value: {}, expected {}", bulunan(j), beklenen(t, a));
      }
      break;
    case Tur::Dogal:
      if (j.is_number_unsigned() || (j.is_number_integer() && j.get<std::int64_t>() >= 0)) return std::nullopt;
      if (j.is_number_integer()) return fmt::format("invalid value: {}, expected {}", bulunan(j), beklenen(t, a));
      break;
    case Tur::Gercel:
      if (j.is_number()) return std::nullopt;
      break;
    case Tur::Mantik:
      if (j.is_boolean()) return std::nullopt;
      break;
    case Tur::Json: return std::nullopt;
    case Tur::Kayit:
      if (j.is_object()) return std::nullopt;
      break;
    case Tur::NesneMetin:
      if (!j.is_object()) break;
      for (const auto& [ad, v] : j.items())
        if (!v.is_string()) return fmt::format("member `{}`: {}", ad, tur_hatasi(v, Tur::Metin, a));
      return std::nullopt;
    case Tur::Liste:
      // Elements are checked against `oge` and the first misfit ends the scan: [1, "x"] for a list
      // of int gives `element 1: invalid type: string "x", expected a signed 64-bit integer`.
      if (!j.is_array()) break;
      for (std::size_t i = 0; i < j.size(); ++i)
        if (auto e = dogrula(j[i], a.oge, a)) return fmt::format("element {}: {}", i, *e);
      return std::nullopt;
  }
  return tur_hatasi(j, t, a);
}

const json& bos_nesne() {
  static const json j = json::object();
  return j;
}

Sonuc<Deger> arguman_oku(const Kayit& k, const Komut& km, const Arguman& a, const kabuk::KomutCagrisi& c) {
  if (c.ham)
    return hata(fmt::format("command {} expected a value for key {} but the IPC call used a bytes payload", km.ad,
                            a.anahtar));
  const json& nesne = c.argumanlar ? *c.argumanlar : bos_nesne();
  // Arguments that are not a JSON object count as having no keys: optional ones come out empty and
  // required ones are reported missing.
  auto it = nesne.is_object() ? nesne.find(a.anahtar) : nesne.end();
  if (it == nesne.end()) {
    if (a.secimli) return Deger{};
    return hata(fmt::format("command {} missing required key {}", km.ad, a.anahtar));
  }
  // Null means "no value" just for an optional argument. A required one goes on to `dogrula`,
  // where `json` accepts null and the other types refuse it.
  if (it->is_null() && a.secimli) return Deger{};
  auto gecersiz = [&](const std::string& neden) {
    return hata(fmt::format("invalid args `{}` for command `{}`: {}", a.anahtar, km.ad, neden));
  };
  if (auto e = dogrula(*it, a.tur, a)) return gecersiz(*e);
  // `ham` points into the call's own argument object, not at a copy, so that object has to outlive
  // `d`.
  Deger d{&*it, {}};
  if (a.tur == Tur::Kayit || (a.tur == Tur::Liste && a.oge == Tur::Kayit)) {
    // A missing reader is no error yet: the value goes on without a record, and `Cagri::secimli`
    // throws if the body takes it as anything but json.
    if (const Kayit::Okuyucu* o = k.okuyucu_bul(a.kayit)) {
      auto r = a.tur == Tur::Kayit ? o->tek(*it) : o->liste(*it);
      if (!r) return gecersiz(r.error());
      d.kayit = std::move(*r);
    }
  }
  return d;
}

}  // namespace

std::string govdesiz_metin(const Komut& km) {
  const std::string anahtar = fmt::format("komut.ozellik-{}", km.alt_sistem);
  const std::string& ozellik = dil::metin(dil::var_mi(anahtar) ? std::string_view(anahtar) : "komut.ozellik-0");
  return fmt::format("{}\x1f{}: not available in this build", dil::tp("komut.bu-surumde-yok", {ozellik}), km.ad);
}

namespace {

kabuk::Yanit cevap(const Kayit& k, const Komut& km, kabuk::Uygulama& u, const kabuk::KomutCagrisi& c) {
  try {
    std::vector<Deger> degerler;
    degerler.reserve(km.argumanlar.size());
    // Arguments are decoded in table order and the first failure answers the call. This comes
    // before the body lookup, so a bad call to a row without a body gets the argument error, not
    // the build text.
    for (const auto& a : km.argumanlar) {
      auto d = arguman_oku(k, km, a, c);
      if (!d) return {false, std::move(d.error())};
      // An absent optional still takes its place: `Cagri::secimli` finds an argument's index in
      // `km.argumanlar` and reads the same index here.
      degerler.push_back(std::move(*d));
    }
    const Govde* g = k.govde_bul(km);
    if (!g) return {false, govdesiz_metin(km)};
    // Passing `c.argumanlar` shares ownership of the JSON that `degerler` points into, so those
    // pointers stay valid while the body runs.
    Cagri cagri(u, km, c.pencere, std::move(degerler), c.argumanlar);
    auto r = (*g)(cagri);
    if (!r) return {false, std::move(r.error())};
    return {true, std::move(*r)};
  } catch (const DurumYonetilmiyor& e) {
    // This handler has to stand before the std::exception one, since DurumYonetilmiyor derives
    // from std::logic_error and would otherwise be answered as an internal error.
    return {false, fmt::format("state not managed for field `{}` on command `{}`. You must call `.manage()` before "
                               "using this command",
                               e.alan, km.ad)};
  } catch (const std::exception& e) {
    // A body that dies by a fault still answers; otherwise the page would wait for ever.
    return {false, fmt::format("internal error in {}: {}", km.ad, e.what())};
  } catch (...) {
    return {false, fmt::format("internal error in {}: unknown exception", km.ad)};
  }
}

void yurut(const Kayit& k, const Komut& km, kabuk::Uygulama& u, kabuk::KomutCagrisi& c) {
  kabuk::Yanit y = cevap(k, km, u, c);
  if (!c.yanitla) return;
  try {
    c.yanitla(std::move(y));
  } catch (const std::exception& e) {
    std::fprintf(stderr, "[komut] the answer to %s could not be delivered: %s\n", km.ad.c_str(), e.what());
  }
}

}  // namespace

// ---- routing ---------------------------------------------------------------------------------------------------

bool yonlendir(const std::shared_ptr<const Kayit>& k, Govdesiz kural, kabuk::Uygulama& u, kabuk::KomutCagrisi& c) {
  const Komut* km = k->tablo().bul(c.ad);
  if (!km) return false;
  // Both refusals come before `c` is moved from, which is what lets the caller pass the same call
  // on to something else.
  if (kural == Govdesiz::Bulunamadi && !k->govde_bul(*km)) return false;
  // The closure owns the call and a share of `k`, but holds `km` and `u` by address, so the table
  // and the application have to outlive queued work.
  auto is = [k, km, &u, c = std::move(c)]() mutable { yurut(*k, *km, u, c); };
  if (km->calisir == Calisir::Runtime) {
    // A short body never queues behind a statement or an upload that holds its thread until it ends.
    if (k->kisa_mi(*km)) u.arka_planda(std::move(is));
    else u.engelleyerek(std::move(is));
  } else if (u.gui_ipliginde()) {
    is();
  } else {
    // GUI-thread commands run one at a time in arrival order, even when a host delivers from elsewhere.
    u.gui_da(std::move(is));
  }
  return true;
}

kabuk::KomutIsleyici yonlendirici(std::shared_ptr<const Kayit> k) {
  return [k = std::move(k)](kabuk::Uygulama& u, kabuk::KomutCagrisi& c) {
    return yonlendir(k, Govdesiz::BuSurumdeYok, u, c);
  };
}

const std::shared_ptr<const Kayit>& program_govdeleri() {
  // A function-local static is initialised once even when threads race for it. The object is
  // filled while still mutable, then published as a pointer to const. If wiring throws, the next
  // call tries again.
  static const std::shared_ptr<const Kayit> k = [] {
    auto kayit = std::make_shared<Kayit>(komut_tablosu());
    govdeleri_bagla(*kayit);
    return std::shared_ptr<const Kayit>(std::move(kayit));
  }();
  return k;
}

bool komut_yonlendirici(kabuk::Uygulama& u, kabuk::KomutCagrisi& c) {
  return yonlendir(program_govdeleri(), Govdesiz::BuSurumdeYok, u, c);
}

}  // namespace komut
