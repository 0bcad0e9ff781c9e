/*
 * Keeps the vendor service's settings, split in two: the base address lies in a JSON file of the
 * data folder, the access token in the password store. Both are checked when saved and again when
 * read, so a hand-edited value is refused too. Requests are then built from the checked pair.
 */
#include "eklentiler/satici.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "oracle/baglantilar.h"
#include "ortak/dil.h"
#include "ortak/dosya_oku.h"
#include "ortak/json_oku.h"
#include "ortak/veri_deposu.h"
#include "ortak/veri_dizini.h"

namespace satici {

namespace fs = std::filesystem;
using json = nlohmann::json;

namespace {

veri_deposu::Depo AYAR_DEPOSU;

}  // namespace

// Exactly 32 characters of 0-9 and a-f; upper-case digits are refused, not converted.
bool jeton_gecerli(std::string_view jeton) {
  if (jeton.size() != 32) return false;
  for (char c : jeton)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  return true;
}

// Returns the address without trailing slashes, because callers append paths that begin with one.
// Plain http passes only for a local host. A "?" or "#" is refused since an appended path would
// land in the query or fragment.
Sonuc<std::string> taban_denetle(std::string_view adres) {
  std::string a(adres);
  while (!a.empty() && a.back() == '/') a.pop_back();
  std::string k = http_istemci::koken(a);
  bool uygun = !k.empty() && (k.starts_with("https://") || http_istemci::yerel_host_mu(a)) &&
               a.find_first_of("?#") == std::string::npos;
  if (!uygun) return hata(dil::tp("satici.adres-gecersiz", {adres}));
  return a;
}

Sonuc<std::string> taban_adres(kabuk::Uygulama& u) {
  auto d = veri_dizini::veri_dizini(u);
  if (!d) return hata(d.error());
  fs::path yol = *d / AYAR_DOSYASI;
  std::error_code ec;
  if (!fs::exists(yol, ec)) return hata(dil::tp("satici.ayarlanmamis"));
  auto metin = dosya_oku::baytlari_oku(yol);
  if (!metin) return hata(fmt::format("{}: {}", dosya_oku::yol_metni(yol), metin.error()));
  auto j = json_oku::ayristir(*metin, json_oku::Yinelenen::Reddet);
  if (!j) return hata(fmt::format("{}: {}", dosya_oku::yol_metni(yol), j.error()));
  std::string adres;
  json_oku::Alan alanlar[] = {json_oku::alan("taban_adres", adres)};
  if (auto r = json_oku::kayit(*j, "struct SaticiAyari", alanlar); !r)
    return hata(fmt::format("{}: {}", dosya_oku::yol_metni(yol), r.error()));
  // A file that holds an empty address reads the same as no file: not configured.
  if (adres.empty()) return hata(dil::tp("satici.ayarlanmamis"));
  return taban_denetle(adres);
}

Sonuc<Ayar> ayar(kabuk::Uygulama& u) {
  auto t = taban_adres(u);
  if (!t) return hata(t.error());
  auto g = baglantilar::giris(JETON_HESABI);
  if (!g) return hata(g.error());
  // An absent or empty token means not configured, while a malformed one gets its own error.
  auto j = baglantilar::sifre_deposu()->al(*g);
  if (!j || j->empty()) return hata(dil::tp("satici.ayarlanmamis"));
  if (!jeton_gecerli(*j)) return hata(dil::tp("satici.jeton-gecersiz"));
  return Ayar{std::move(*t), std::move(*j)};
}

// Both values are checked before anything is written, and a token the store refuses leaves the
// settings file untouched.
Sonuc<void> ayarla(kabuk::Uygulama& u, std::string_view taban, std::string_view jeton) {
  auto t = taban_denetle(taban);
  if (!t) return hata(t.error());
  if (!jeton_gecerli(jeton)) return hata(dil::tp("satici.jeton-gecersiz"));
  auto d = veri_dizini::veri_dizini(u);
  if (!d) return hata(d.error());
  std::error_code ec;
  fs::create_directories(*d, ec);
  if (ec) return hata(dosya_oku::sistem_hatasi(ec.value()));
  if (auto r = baglantilar::sifre_kaydet(JETON_HESABI, jeton); !r) return hata(r.error());
  json j = {{"taban_adres", *t}};
  return AYAR_DEPOSU.yaz(*d / AYAR_DOSYASI, j.dump(2) + "\n");
}

// The token goes in as a secret header tied to the base address's origin, because `url` may point
// to another host. Time limits and the cancel check are left to the caller.
http_istemci::Istek istek(const Ayar& ayar, std::string url) {
  http_istemci::Istek i;
  i.url = std::move(url);
  i.gizli_basliklar = {{std::string(JETON_BASLIGI), ayar.jeton}};
  i.gizli_koken = http_istemci::koken(ayar.taban_adres);
  return i;
}

}  // namespace satici
