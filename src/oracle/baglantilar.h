#pragma once
// Saved Oracle connections: the definitions in "baglantilar.json" (never a password), the passwords in the
// system's credential store keyed by account, the connect string of each connection kind, and the in-memory
// registry of open main sessions that decides whether a connection counts as connected.
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "ortak/sonuc.h"
#include "ortak/veri_deposu.h"

namespace kabuk {
class Uygulama;
}
namespace komut {
class Kayit;
}

namespace baglantilar {

inline constexpr std::string_view DOSYA_ADI = "baglantilar.json";
// The user that a blank `kullanici` stands for.
inline constexpr std::string_view VARSAYILAN_KULLANICI = "ZEDEZU";
// The credential store's service attribute, the same for every item.
inline constexpr std::string_view SERVIS = "com.ondrevik.tallowbracken";

// ---- definitions ---------------------------------------------------------------------------------------------

// Field order is the file's key order.
struct BaglantiTanim {
  std::string ad;
  std::string host;
  std::uint16_t port = 0;
  std::string servis;  // service name, SID, TNS alias or whole connect string, by kind
  std::string kullanici;
  std::string tip;  // "prod" marks a production database
  std::string rol = "normal";
  std::string baglanti_turu = "servis";  // "servis", "sid", "tnsnames", "ozel"; others build like "servis"
  std::optional<std::string> tns_yol;
  std::optional<std::string> grup;

  // With "ZEDEZU" as the user when the user is blank; a non-blank user is not trimmed.
  BaglantiTanim kullanici_varsayilanli() const;
  bool operator==(const BaglantiTanim&) const = default;
};

std::string varsayilan_rol();
std::string varsayilan_tur();

// One definition from its JSON object: the six required keys, `rol` and `baglanti_turu` defaulted, `tns_yol` and
// `grup` absent or null, other keys ignored. The error names the field ("missing field `host`"). The user is
// taken as written (readers of the file apply `kullanici_varsayilanli`).
Sonuc<BaglantiTanim> tanim_oku(const nlohmann::json& j);
// All ten keys in field order, absent options as null.
nlohmann::ordered_json tanim_json(const BaglantiTanim& t);
nlohmann::json liste_json(const std::vector<BaglantiTanim>& liste);

// The file's text to definitions (a key given twice anywhere makes it unreadable), and back (two-space indent).
Sonuc<std::vector<BaglantiTanim>> liste_coz(std::string_view metin);
Sonuc<std::string> liste_metni(const std::vector<BaglantiTanim>& liste);

// The path of "baglantilar.json"; creates the data folder.
Sonuc<std::filesystem::path> dosya_yolu(kabuk::Uygulama& u);
// Every definition in file order, users defaulted; a missing file is an empty list.
Sonuc<std::vector<BaglantiTanim>> oku(kabuk::Uygulama& u);
// The file's store: saving and removing a definition are each one change of it (the lock is taken before the
// keychain's and the main sessions' locks).
extern veri_deposu::Depo LISTE_DEPOSU;
using Adim = veri_deposu::Depo::Adim;
// Replaces the file in one atomic step, so concurrent readers see the old or the new list, never a torn one;
// inside a change of `LISTE_DEPOSU`, or without `adim` as a change of its own.
Sonuc<void> yaz(const Adim& adim, kabuk::Uygulama& u, const std::vector<BaglantiTanim>& liste);
Sonuc<void> yaz(kabuk::Uygulama& u, const std::vector<BaglantiTanim>& liste);

// Validates and saves one definition (in place of the one named `eski_ad` on a rename, else of the one named
// `tanim.ad`, else appended), storing or moving its password. Returns the list as written.
Sonuc<std::vector<BaglantiTanim>> baglanti_kaydet(kabuk::Uygulama& u, BaglantiTanim tanim,
                                                  std::optional<std::string> sifre,
                                                  std::optional<std::string> eski_ad);
// Removes every definition of that name, then its password and main-session record. Returns what remains.
Sonuc<std::vector<BaglantiTanim>> baglanti_sil(kabuk::Uygulama& u, std::string_view ad);

// The `tip` of the first definition named exactly `ad`; nothing when there is none. When the file cannot be read
// the answer is "prod": a production check must not pass because of a read failure.
std::optional<std::string> tanim_tipi(kabuk::Uygulama& u, std::string_view ad);

// The connect string handed to the sidecar's `baglan`; only kind "tnsnames" can fail (the alias lookup).
Sonuc<std::string> baglanti_dizesi(const BaglantiTanim& t);

// A positive whole number from a JSON number or a decimal string ("+7", " 42 "); else nothing.
std::optional<std::uint64_t> pozitif_sayi(const nlohmann::json& j);
// A number's text or a trimmed non-empty string; else nothing.
std::optional<std::string> dolu_metin(const nlohmann::json& j);

// Bodies of `baglanti_listesi`, `baglanti_kaydet`, `baglanti_sil` and the reader of `baglantilar::BaglantiTanim`.
void komutlari_kaydet(komut::Kayit& k);

// ---- password store --------------------------------------------------------------------------------------------

// The handle of one credential store item.
struct Giris {
  std::string servis;
  std::string hesap;
};

// The store behind the four operations. Errors are the store's own texts; the operations below word them.
class SifreDeposu {
 public:
  virtual ~SifreDeposu() = default;
  // Creates the item or replaces the password of the existing one.
  virtual Sonuc<void> kaydet(const Giris& g, std::string_view sifre) = 0;
  // A missing item is an error too.
  virtual Sonuc<std::string> al(const Giris& g) = 0;
  virtual Sonuc<void> sil(const Giris& g) = 0;
};

// For unit tests: one map, one lock.
class BellekDeposu : public SifreDeposu {
 public:
  Sonuc<void> kaydet(const Giris& g, std::string_view sifre) override;
  Sonuc<std::string> al(const Giris& g) override;
  Sonuc<void> sil(const Giris& g) override;
  std::size_t oge_sayisi() const;

 private:
  mutable std::mutex kilit_;
  std::map<std::pair<std::string, std::string>, std::string> ogeler_;
};

// The store used from now on by every thread; until one is set, the system's (Secret Service) store.
void sifre_deposu_ayarla(std::shared_ptr<SifreDeposu> depo);
std::shared_ptr<SifreDeposu> sifre_deposu();

// The account of a Git project's secret, kept apart from connection names.
std::string git_hesabi(std::string_view proje);

// The handle for (SERVIS, hesap); an empty account is refused.
Sonuc<Giris> giris(std::string_view hesap);
// Errors: `giris`'s text, or "baglanti.keychain-yazilamadi" with the store's reason.
Sonuc<void> sifre_kaydet(std::string_view hesap, std::string_view sifre);
// Every failure gives "baglanti.keychain-yok" naming the account.
Sonuc<std::string> sifre_al(std::string_view hesap);
// Never reports.
void sifre_sil(std::string_view hesap);

// ---- main-session registry ---------------------------------------------------------------------------------

// One open main session: the identity its `baglan` reply reported (upper case) and the password it was opened
// with, which its sub-sessions reuse. Held in memory only; never logged or shown.
struct AnaOturum {
  std::string db;
  std::string kul;
  std::string sifre;
};

// Connection name (exact) → main session, under one lock held only for one map operation.
struct Analar {
  std::mutex kilit;
  std::map<std::string, AnaOturum, std::less<>> harita;
};
Analar& analar();

struct Kimlik {
  std::string db;
  std::string kul;
};
// The database name and session user of a `baglan` reply ("db": {"DB"|"db", "KUL"|"kul"}), upper case.
Kimlik kimlik_cikar(const nlohmann::json& yanit);

std::optional<AnaOturum> ana(std::string_view ad);
void ana_kaydet(std::string_view ad, const nlohmann::json& baglan_yaniti, std::string sifre);
// Replaces the password of an existing entry (after a password change); false when there is no entry.
bool ana_sifre_degistir(std::string_view ad, std::string sifre);
void ana_sil(std::string_view ad);
// Nothing when connected, else "ws.baglanti-kapali" with the name.
Sonuc<void> ana_gerekli(std::string_view ad);
// Whether a session may be opened: always while connected, else only the "{ad}::is…" and "{ad}::export…"
// sessions of background jobs and export workers.
bool alt_oturum_izni(bool bagli, std::string_view ad, std::string_view oturum);

}  // namespace baglantilar
