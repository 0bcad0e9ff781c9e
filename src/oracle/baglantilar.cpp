/*
 * Keeps the list of saved connections in a JSON file, their passwords in a credential store and
 * the open main sessions in a locked map, all three keyed by connection name. Commands read the
 * list through oku, which parses and checks the whole file; baglanti_kaydet and baglanti_sil then
 * run read, edit and write as one change of LISTE_DEPOSU. Within such a change the order of file
 * and keychain steps matters, because a failed write must not cost the user a password. The rest
 * builds connect strings, reads loosely typed JSON values and answers whether a connection is
 * open.
 */
#include "oracle/baglantilar.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

#include <fmt/format.h>
#include <glib.h>
#include <nlohmann/json.hpp>

#include "oracle/anahtarlik.h"
#include "ortak/dosya_oku.h"
#include "ortak/dil.h"
#include "ortak/harf.h"
#include "ortak/json_oku.h"
#include "ortak/veri_deposu.h"
#include "komut/komut_yonlendirici.h"
#include "oracle/tns.h"
#include "ortak/utf8.h"
#include "ortak/veri_dizini.h"

namespace fs = std::filesystem;
using json = nlohmann::json;
using ojson = nlohmann::ordered_json;

namespace baglantilar {

namespace {

// Passwords belong in the password field; a user/password@db text in the connect string would land in the file.
constexpr std::string_view SIFRE_DIZEDE =
    "servis dizesinde şifre gibi görünen bir metin tespit edildi (kullanici/sifre@… deseni) — şifreyi ayrı şifre "
    "alanına gir, servis dizesine yazma";

std::string_view kirp(std::string_view s) { return utf8::bosluk_kirp(s); }

// nlohmann's messages start with "[json.exception.parse_error.101] "; the rest is the description.
std::string json_nedeni(const std::exception& e) {
  std::string s = e.what();
  if (s.starts_with("[json.exception.")) {
    auto k = s.find("] ");
    if (k != std::string::npos) s.erase(0, k + 2);
  }
  return s;
}

std::string alan_hatasi(std::string_view alan, std::string_view neden) {
  return fmt::format("field `{}`: {}", alan, neden);
}

// Checks presence and type only: an empty string passes, while null counts as present and gives a
// type error. Blank names are caught later, in baglanti_kaydet.
Sonuc<std::string> zorunlu_metin(const json& j, const char* alan) {
  auto it = j.find(alan);
  if (it == j.end()) return hata(fmt::format("missing field `{}`", alan));
  if (!it->is_string())
    return hata(alan_hatasi(alan, fmt::format("invalid type: {}, expected a string", it->type_name())));
  return it->get<std::string>();
}

// The default applies only to an absent key; an explicit null goes on to zorunlu_metin and is
// refused.
Sonuc<std::string> varsayilanli_metin(const json& j, const char* alan, std::string varsayilan) {
  if (!j.contains(alan)) return varsayilan;
  return zorunlu_metin(j, alan);
}

Sonuc<std::optional<std::string>> secimli_metin(const json& j, const char* alan) {
  auto it = j.find(alan);
  if (it == j.end()) return std::optional<std::string>{};
  auto m = json_oku::secimli_metin(*it);
  if (!m) return hata(alan_hatasi(alan, m.error()));
  return m;
}

Sonuc<std::uint16_t> port_oku(const json& j) {
  auto it = j.find("port");
  if (it == j.end()) return hata("missing field `port`");
  constexpr std::string_view BEKLENEN = "expected an integer from 0 to 65535";
  // The unsigned test must come first, since is_number_integer is true for unsigned values too.
  // 70000 and -1 both fall through to the range error at the end, while 80.0 is a float and gets
  // the type error.
  if (it->is_number_unsigned()) {
    auto v = it->get<std::uint64_t>();
    if (v <= 65535) return static_cast<std::uint16_t>(v);
  } else if (it->is_number_integer()) {
    auto v = it->get<std::int64_t>();
    if (v >= 0 && v <= 65535) return static_cast<std::uint16_t>(v);
  } else {
    return hata(alan_hatasi("port", fmt::format("invalid type: {}, {}", it->type_name(), BEKLENEN)));
  }
  return hata(alan_hatasi("port", fmt::format("invalid value: integer `{}`, {}", it->dump(), BEKLENEN)));
}

bool iceriyor(const std::vector<BaglantiTanim>& liste, std::string_view ad) {
  return std::any_of(liste.begin(), liste.end(), [&](const BaglantiTanim& t) { return t.ad == ad; });
}

// The connections file: only a regular file is read, without blocking on a FIFO or device left in its place, and
// up to a size no list of connections reaches.
constexpr std::size_t LISTE_SINIRI = std::size_t{16} << 20;

// Reads at most 16 << 20 = 16777216 bytes and rejects bad UTF-8 before the parser sees the text.
Sonuc<std::string> metin_oku(const fs::path& p) {
  auto s = dosya_oku::baytlari_oku(p, LISTE_SINIRI);
  if (!s) return hata(s.error());
  if (!utf8::gecerli(*s)) return hata("stream did not contain valid UTF-8");
  return s;
}

}  // namespace

// ---- definitions ---------------------------------------------------------------------------------------------

BaglantiTanim BaglantiTanim::kullanici_varsayilanli() const {
  BaglantiTanim t = *this;
  // A user made only of whitespace counts as blank.
  if (kirp(t.kullanici).empty()) t.kullanici = VARSAYILAN_KULLANICI;
  return t;
}

std::string varsayilan_rol() { return "normal"; }
std::string varsayilan_tur() { return "servis"; }

// Fields are read in a fixed order and the first failure ends the reading, so an object lacking
// both `host` and `port` reports only `host`.
Sonuc<BaglantiTanim> tanim_oku(const json& j) {
  if (!j.is_object())
    return hata(fmt::format("invalid type: {}, expected a connection definition object", j.type_name()));
  BaglantiTanim t;
  auto metin = [&](const char* alan, std::string& hedef) -> Sonuc<void> {
    auto r = zorunlu_metin(j, alan);
    if (!r) return hata(r.error());
    hedef = std::move(*r);
    return {};
  };
  if (auto r = metin("ad", t.ad); !r) return hata(r.error());
  if (auto r = metin("host", t.host); !r) return hata(r.error());
  auto port = port_oku(j);
  if (!port) return hata(port.error());
  t.port = *port;
  if (auto r = metin("servis", t.servis); !r) return hata(r.error());
  if (auto r = metin("kullanici", t.kullanici); !r) return hata(r.error());
  if (auto r = metin("tip", t.tip); !r) return hata(r.error());
  auto rol = varsayilanli_metin(j, "rol", varsayilan_rol());
  if (!rol) return hata(rol.error());
  t.rol = std::move(*rol);
  auto tur = varsayilanli_metin(j, "baglanti_turu", varsayilan_tur());
  if (!tur) return hata(tur.error());
  t.baglanti_turu = std::move(*tur);
  auto tns_yol = secimli_metin(j, "tns_yol");
  if (!tns_yol) return hata(tns_yol.error());
  t.tns_yol = std::move(*tns_yol);
  auto grup = secimli_metin(j, "grup");
  if (!grup) return hata(grup.error());
  t.grup = std::move(*grup);
  return t;
}

ojson tanim_json(const BaglantiTanim& t) {
  ojson j = ojson::object();
  j["ad"] = t.ad;
  j["host"] = t.host;
  j["port"] = t.port;
  j["servis"] = t.servis;
  j["kullanici"] = t.kullanici;
  j["tip"] = t.tip;
  j["rol"] = t.rol;
  j["baglanti_turu"] = t.baglanti_turu;
  j["tns_yol"] = t.tns_yol ? ojson(*t.tns_yol) : ojson(nullptr);
  j["grup"] = t.grup ? ojson(*t.grup) : ojson(nullptr);
  return j;
}

// Converting to plain json sorts the keys by name; only the file, written from ordered_json, keeps
// the field order.
json liste_json(const std::vector<BaglantiTanim>& liste) {
  json a = json::array();
  for (const auto& t : liste) a.push_back(json(tanim_json(t)));
  return a;
}

Sonuc<std::vector<BaglantiTanim>> liste_coz(std::string_view metin) {
  // The file treats a repeated key as a fault.
  auto okunan = json_oku::ayristir(metin, json_oku::Yinelenen::Reddet);
  if (!okunan) return hata(okunan.error());
  const json& j = *okunan;
  if (!j.is_array())
    return hata(fmt::format("invalid type: {}, expected a list of connection definitions", j.type_name()));
  std::vector<BaglantiTanim> liste;
  liste.reserve(j.size());
  // One bad definition fails the whole list, so a later save can't silently drop it. The index
  // counts from zero: a second entry without a host gives "element 1: missing field `host`".
  for (std::size_t i = 0; i < j.size(); ++i) {
    auto t = tanim_oku(j[i]);
    if (!t) return hata(fmt::format("element {}: {}", i, t.error()));
    liste.push_back(std::move(*t));
  }
  return liste;
}

Sonuc<std::string> liste_metni(const std::vector<BaglantiTanim>& liste) {
  ojson a = ojson::array();
  for (const auto& t : liste) a.push_back(tanim_json(t));
  // dump throws when a string is not valid UTF-8; turning that into an error here stops the save
  // before the file is touched.
  try {
    return a.dump(2);
  } catch (const json::exception& e) {
    return hata(json_nedeni(e));
  }
}

Sonuc<fs::path> dosya_yolu(kabuk::Uygulama& u) {
  auto d = veri_dizini::veri_dizini(u);
  if (!d) return hata(d.error());
  std::error_code ec;
  fs::create_directories(*d, ec);
  // An existing folder is not an error for create_directories, so only the error code is checked,
  // not its return value.
  if (ec) return hata(ec.message());
  return *d / DOSYA_ADI;
}

Sonuc<std::vector<BaglantiTanim>> oku(kabuk::Uygulama& u) {
  auto yol = dosya_yolu(u);
  if (!yol) return hata(yol.error());
  struct stat st{};
  if (::stat(yol->c_str(), &st) != 0) return std::vector<BaglantiTanim>{};
  auto metin = metin_oku(*yol);
  if (!metin) return hata(metin.error());
  auto liste = liste_coz(*metin);
  if (!liste) return hata(fmt::format("baglantilar.json bozuk: {}", liste.error()));
  // The default user is filled in memory only; it reaches the file the next time the list is
  // written.
  for (auto& t : *liste) t = t.kullanici_varsayilanli();
  return liste;
}

veri_deposu::Depo LISTE_DEPOSU;

// The text is built in full before the store is called, so a definition that can't be serialised
// leaves the old file in place.
Sonuc<void> yaz(const Adim& adim, kabuk::Uygulama& u, const std::vector<BaglantiTanim>& liste) {
  auto metin = liste_metni(liste);
  if (!metin) return hata(metin.error());
  auto yol = dosya_yolu(u);
  if (!yol) return hata(yol.error());
  return LISTE_DEPOSU.yaz(adim, *yol, *metin);
}

// For callers that are not inside a change; baglanti_kaydet and baglanti_sil hold one already and
// pass their adim to the other overload.
Sonuc<void> yaz(kabuk::Uygulama& u, const std::vector<BaglantiTanim>& liste) {
  return LISTE_DEPOSU.degistir([&](const Adim& a) { return yaz(a, u, liste); });
}

// Works in stages: field checks without the lock, then under it the name checks, the password, the
// file and last the removal of the old name. The keychain is written before the file, so a failed
// file write has to undo it.
Sonuc<std::vector<BaglantiTanim>> baglanti_kaydet(kabuk::Uygulama& u, BaglantiTanim tanim,
                                                  std::optional<std::string> sifre,
                                                  std::optional<std::string> eski_ad) {
  tanim = tanim.kullanici_varsayilanli();
  const std::string& tur = tanim.baglanti_turu;
  // The kind picks the message as well as the checks: an unknown kind gets the "servis" message,
  // but its host is not checked.
  const char* zorunlu = tur == "ozel"       ? "baglanti.zorunlu-ozel"
                        : tur == "tnsnames" ? "baglanti.zorunlu-tns"
                                            : "baglanti.zorunlu-servis";
  if (kirp(tanim.ad).empty() || kirp(tanim.servis).empty()) return hata(dil::metin(zorunlu));
  if ((tur == "servis" || tur == "sid") && kirp(tanim.host).empty()) return hata(dil::metin(zorunlu));
  if (tur == "ozel") {
    auto at = tanim.servis.find('@');
    // Refuses a slash that comes before the first '@'. In "user/pass@db" the slash is at 4 and the
    // '@' at 9, so it is refused; "user@db/x" has them at 7 and 4 and passes. With no slash, find
    // gives npos, which is never below the '@' position.
    if (at != std::string::npos && at > 0 && tanim.servis.find('/') < at) return hata(std::string(SIFRE_DIZEDE));
  }
  // A blank old name, or one equal to the new name, makes this an ordinary save rather than a
  // rename.
  const bool yeniden_ad = eski_ad && !kirp(*eski_ad).empty() && *eski_ad != tanim.ad;

  // One change of the file from the read to the write: two saves never write over each other's list.
  return LISTE_DEPOSU.degistir([&](const Adim& a) -> Sonuc<std::vector<BaglantiTanim>> {
    // The list is read before the credential store is touched, so a malformed file changes nothing.
    auto liste = oku(u);
    if (!liste) return hata(liste.error());

    // Names are keys (of the password, the sessions, the index file): a new or changed name must not collide.
    const bool ad_var = iceriyor(*liste, tanim.ad);
    if (yeniden_ad && ad_var) return hata(dil::tp("baglanti.ad-kullaniliyor", {tanim.ad}));
    // False only when an existing entry is edited under its own name; the name checks are then
    // skipped, so an entry saved earlier can still be edited.
    const bool yeni_ad = yeniden_ad || !ad_var;
    if (yeni_ad) {
      // "A::is1" would be a sub-session name of connection "A".
      if (tanim.ad.find("::") != std::string::npos) return hata(dil::tp("baglanti.ad-iki-nokta", {tanim.ad}));
      const std::string dosya = veri_dizini::indeks_dosya_adi(tanim.ad);
      for (const auto& d : *liste) {
        // On a rename the entry being replaced is passed over, so a new name may map to the same
        // index file as the old one.
        if (d.ad == tanim.ad || (yeniden_ad && d.ad == *eski_ad)) continue;
        if (veri_dizini::indeks_dosya_adi(d.ad) == dosya) return hata(dil::tp("baglanti.indeks-cakisiyor", {tanim.ad, dosya, d.ad}));
      }
    }

    // The password to hold under the new name: the one given, or on a rename the old name's.
    std::optional<std::string> yeni_sifre;
    if (sifre && !sifre->empty()) {
      yeni_sifre = std::move(*sifre);
    } else if (yeniden_ad) {
      // A missing old password is no error: yeni_sifre stays empty, and the keychain write, its
      // undo and the deletion of the old entry are all skipped.
      if (auto s = sifre_al(*eski_ad)) yeni_sifre = std::move(*s);
    }
    std::optional<std::string> onceki;  // what the new name held, to put back if the file cannot be written
    if (yeni_sifre) {
      // Must be read before the next line overwrites it, or there would be nothing to restore.
      if (auto s = sifre_al(tanim.ad)) onceki = std::move(*s);
      if (auto r = sifre_kaydet(tanim.ad, *yeni_sifre); !r) return hata(r.error());
    }

    // A rename looks for the old name, so the entry keeps its place in the list; if that name is
    // not there, the definition is appended.
    const std::string& aranan = yeniden_ad ? *eski_ad : tanim.ad;
    auto it = std::find_if(liste->begin(), liste->end(), [&](const BaglantiTanim& t) { return t.ad == aranan; });
    if (it != liste->end())
      *it = tanim;
    else
      liste->push_back(tanim);

    if (auto r = yaz(a, u, *liste); !r) {
      // Undoes only what was stored above: the earlier password is put back, or the new item
      // removed if there was none. Results are ignored because the caller needs the write error.
      if (yeni_sifre) {
        if (onceki)
          (void)sifre_kaydet(tanim.ad, *onceki);
        else
          sifre_sil(tanim.ad);
      }
      return hata(r.error());
    }
    // Only now is the old name gone from the file; its entry and session record go with it.
    if (yeniden_ad) {
      if (yeni_sifre) sifre_sil(*eski_ad);
      // The record is not moved to the new name, so the renamed connection counts as closed until
      // it is opened again.
      ana_sil(*eski_ad);
    }
    return liste;
  });
}

Sonuc<std::vector<BaglantiTanim>> baglanti_sil(kabuk::Uygulama& u, std::string_view ad) {
  return LISTE_DEPOSU.degistir([&](const Adim& a) -> Sonuc<std::vector<BaglantiTanim>> {
    auto liste = oku(u);
    if (!liste) return hata(liste.error());
    std::erase_if(*liste, [&](const BaglantiTanim& t) { return t.ad == ad; });
    // Written before the password is deleted, so a failed write leaves the definition and its
    // password together.
    if (auto r = yaz(a, u, *liste); !r) return hata(r.error());
    sifre_sil(ad);
    ana_sil(ad);
    return liste;
  });
}

std::optional<std::string> tanim_tipi(kabuk::Uygulama& u, std::string_view ad) {
  // A missing file is read as an empty list and so gives nothing, not "prod"; only a read or parse
  // failure takes the cautious answer.
  auto liste = oku(u);
  if (!liste) return std::string("prod");
  for (const auto& t : *liste)
    if (t.ad == ad) return t.tip;
  return std::nullopt;
}

Sonuc<std::string> baglanti_dizesi(const BaglantiTanim& t) {
  const std::string& tur = t.baglanti_turu;
  if (tur == "tnsnames") {
    std::optional<std::string_view> yol;
    if (t.tns_yol) yol = *t.tns_yol;
    return tns::coz(yol, t.servis);
  }
  // Only this kind is trimmed here; the formats below insert host and service as they are.
  if (tur == "ozel") return std::string(kirp(t.servis));
  if (tur == "sid")
    return fmt::format("(DESCRIPTION=(ADDRESS=(PROTOCOL=TCP)(HOST={})(PORT={}))(CONNECT_DATA=(SID={})))", t.host,
                       t.port, t.servis);
  // Host "db1", port 1521 and service "ORCL" give "db1:1521/ORCL".
  return fmt::format("{}:{}/{}", t.host, t.port, t.servis);
}

// Floats give nothing, even 7.0, because only integer numbers and strings are examined.
std::optional<std::uint64_t> pozitif_sayi(const json& j) {
  if (j.is_number_unsigned()) {
    auto v = j.get<std::uint64_t>();
    if (v > 0) return v;
    return std::nullopt;
  }
  if (j.is_number_integer()) {
    auto v = j.get<std::int64_t>();
    if (v > 0) return static_cast<std::uint64_t>(v);
    return std::nullopt;
  }
  if (!j.is_string()) return std::nullopt;
  std::string_view s = kirp(j.get_ref<const std::string&>());
  // One plus sign is dropped. "+" alone is then empty, and "++7" or "-5" fails the digit test
  // below.
  if (s.starts_with('+')) s.remove_prefix(1);
  if (s.empty()) return std::nullopt;
  std::uint64_t v = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return std::nullopt;
    auto r = static_cast<std::uint64_t>(c - '0');
    // Tests for overflow before multiplying. With v at 1844674407370955161, a next digit of 5 just
    // reaches UINT64_MAX and is accepted; 6 lowers the limit to 1844674407370955160 and is
    // refused.
    if (v > (UINT64_MAX - r) / 10) return std::nullopt;
    v = v * 10 + r;
  }
  if (v == 0) return std::nullopt;
  return v;
}

std::optional<std::string> dolu_metin(const json& j) {
  // Numbers keep their JSON spelling: 42 becomes "42" and 1.5 becomes "1.5". Booleans and null
  // give nothing.
  if (j.is_number()) return j.dump();
  if (!j.is_string()) return std::nullopt;
  std::string_view s = kirp(j.get_ref<const std::string&>());
  if (s.empty()) return std::nullopt;
  return std::string(s);
}

void komutlari_kaydet(komut::Kayit& k) {
  // Lets commands take a whole BaglantiTanim as an argument, with tanim_oku's field errors.
  k.okuyucu<BaglantiTanim>("baglantilar::BaglantiTanim", [](const json& j) { return tanim_oku(j); });
  k.govde("baglanti_listesi", [](komut::Cagri& c) -> Sonuc<json> {
    auto r = oku(c.u);
    if (!r) return hata(r.error());
    return liste_json(*r);
  });
  k.govde("baglanti_kaydet", [](komut::Cagri& c) -> Sonuc<json> {
    auto r = baglanti_kaydet(c.u, c.al<BaglantiTanim>("tanim"), c.secimli<std::string>("sifre"),
                             c.secimli<std::string>("eskiAd"));
    if (!r) return hata(r.error());
    return liste_json(*r);
  });
  k.govde("baglanti_sil", [](komut::Cagri& c) -> Sonuc<json> {
    auto r = baglanti_sil(c.u, c.al<std::string>("ad"));
    if (!r) return hata(r.error());
    return liste_json(*r);
  });
}

// ---- password store --------------------------------------------------------------------------------------------

Sonuc<void> BellekDeposu::kaydet(const Giris& g, std::string_view sifre) {
  std::lock_guard l(kilit_);
  ogeler_[{g.servis, g.hesap}] = std::string(sifre);
  return {};
}

Sonuc<std::string> BellekDeposu::al(const Giris& g) {
  std::lock_guard l(kilit_);
  auto it = ogeler_.find({g.servis, g.hesap});
  if (it == ogeler_.end()) return hata("no matching item");
  return it->second;
}

Sonuc<void> BellekDeposu::sil(const Giris& g) {
  std::lock_guard l(kilit_);
  // erase returns the number of items removed, so zero means the item was missing, which the
  // interface counts as an error.
  if (ogeler_.erase({g.servis, g.hesap}) == 0) return hata("no matching item");
  return {};
}

std::size_t BellekDeposu::oge_sayisi() const {
  std::lock_guard l(kilit_);
  return ogeler_.size();
}

namespace {
// Guards the pointer only, not the store's own operations, which may run on several threads at
// once.
std::mutex DEPO_KILIDI;
std::shared_ptr<SifreDeposu> DEPO;
}  // namespace

void sifre_deposu_ayarla(std::shared_ptr<SifreDeposu> depo) {
  std::lock_guard l(DEPO_KILIDI);
  DEPO = std::move(depo);
}

std::shared_ptr<SifreDeposu> sifre_deposu() {
  std::lock_guard l(DEPO_KILIDI);
  // The system store is created on first use, so a store set beforehand keeps it from being
  // created at all. Returning a shared_ptr keeps a store alive for its current users after it is
  // replaced.
  if (!DEPO) DEPO = anahtarlik::gizli_servis();
  return DEPO;
}

// baglanti_kaydet refuses "::" in a new name, so no newly saved connection can share an account
// with a Git project.
std::string git_hesabi(std::string_view proje) { return fmt::format("git::{}", proje); }

Sonuc<Giris> giris(std::string_view hesap) {
  if (hesap.empty()) return hata("Invalid credential store entry: the account is empty");
  // Secret Service attributes are UTF-8 text.
  if (!utf8::gecerli(hesap)) return hata("Invalid credential store entry: the account is not valid UTF-8");
  return Giris{std::string(SERVIS), std::string(hesap)};
}

Sonuc<void> sifre_kaydet(std::string_view hesap, std::string_view sifre) {
  auto g = giris(hesap);
  if (!g) return hata(g.error());
  if (auto r = sifre_deposu()->kaydet(*g, sifre); !r) return hata(dil::tp("baglanti.keychain-yazilamadi", {r.error()}));
  return {};
}

Sonuc<std::string> sifre_al(std::string_view hesap) {
  auto g = giris(hesap);
  if (!g) return hata(g.error());
  auto r = sifre_deposu()->al(*g);
  // The store's own reason is dropped here, unlike in sifre_kaydet, so a locked store and a
  // missing item read the same to the caller.
  if (!r) return hata(dil::tp("baglanti.keychain-yok", {hesap}));
  return r;
}

void sifre_sil(std::string_view hesap) {
  auto g = giris(hesap);
  if (!g) return;
  (void)sifre_deposu()->sil(*g);
}

// ---- main-session registry ---------------------------------------------------------------------------------

Analar& analar() {
  // Built on first use; C++ makes that initialisation thread-safe.
  static Analar a;
  return a;
}

// Never fails: a reply without a usable "db" object gives empty strings, and the connection can
// still be registered.
Kimlik kimlik_cikar(const json& yanit) {
  Kimlik k;
  if (!yanit.is_object()) return k;
  auto db = yanit.find("db");
  if (db == yanit.end() || !db->is_object()) return k;
  auto uye = [&](const char* buyuk_ad, const char* kucuk_ad) -> std::string {
    // The upper-case key wins if it holds a string; otherwise the lower-case one is tried. {"DB":
    // 5, "db": "orcl"} gives "ORCL".
    for (const char* a : {buyuk_ad, kucuk_ad}) {
      auto it = db->find(a);
      if (it != db->end() && it->is_string()) return harf::buyuk(it->get_ref<const std::string&>());
    }
    return {};
  };
  k.db = uye("DB", "db");
  k.kul = uye("KUL", "kul");
  return k;
}

std::optional<AnaOturum> ana(std::string_view ad) {
  auto& a = analar();
  std::lock_guard l(a.kilit);
  auto it = a.harita.find(ad);
  if (it == a.harita.end()) return std::nullopt;
  // Returns a copy, so the caller can use it without the lock, but won't see a later password
  // change.
  return it->second;
}

// The entry is built before the lock is taken, which keeps the locked part to one insertion.
// Reopening a connection replaces its old identity and password together.
void ana_kaydet(std::string_view ad, const json& baglan_yaniti, std::string sifre) {
  Kimlik k = kimlik_cikar(baglan_yaniti);
  AnaOturum o{std::move(k.db), std::move(k.kul), std::move(sifre)};
  auto& a = analar();
  std::lock_guard l(a.kilit);
  a.harita.insert_or_assign(std::string(ad), std::move(o));
}

bool ana_sifre_degistir(std::string_view ad, std::string sifre) {
  auto& a = analar();
  std::lock_guard l(a.kilit);
  auto it = a.harita.find(ad);
  if (it == a.harita.end()) return false;
  it->second.sifre = std::move(sifre);
  return true;
}

void ana_sil(std::string_view ad) {
  auto& a = analar();
  std::lock_guard l(a.kilit);
  // Looks up first and erases by iterator, because erasing by a string_view key needs C++23. A
  // name without an entry is ignored.
  if (auto it = a.harita.find(ad); it != a.harita.end()) a.harita.erase(it);
}

Sonuc<void> ana_gerekli(std::string_view ad) {
  // True only for this moment: another thread may close the connection right after the check.
  if (ana(ad)) return {};
  return hata(dil::tp("ws.baglanti-kapali", {ad}));
}

bool alt_oturum_izni(bool bagli, std::string_view ad, std::string_view oturum) {
  if (bagli) return true;
  // Compares prefixes only, so for connection "A" both "A::is1" and "A::export2" pass when it is
  // closed, while "A::test" does not.
  return oturum.starts_with(fmt::format("{}::{}", ad, "is")) || oturum.starts_with(fmt::format("{}::{}", ad, "export"));
}

}  // namespace baglantilar
