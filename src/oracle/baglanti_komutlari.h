#pragma once
// The front end's four connection commands: connect (the only way a main session comes into being), disconnect
// (the only way the user ends one), test a definition and change a connection's password. Each runs on a worker of
// the blocking pool and blocks on the sidecar.
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "ortak/sonuc.h"

namespace kabuk {
class Uygulama;
}
namespace komut {
class Kayit;
}
namespace sidecar {
struct SidecarDurum;
}

namespace baglantilar {

struct BaglantiTanim;

// `baglanti_ac` {ad, yeniSifre?}: opens the main session from the saved definition with the keychain password
// (changing it to `yeni_sifre` while connecting when given), deals with a stale server session, registers the
// connection as connected and answers the `baglan` reply with its `eskiOturum` rewritten.
Sonuc<nlohmann::json> baglanti_ac(kabuk::Uygulama& u, sidecar::SidecarDurum& d, std::string_view ad,
                                  std::optional<std::string> yeni_sifre);

// `baglanti_kapat` {ad}: forgets the main session, then closes the connection's sessions except those of
// background jobs and export workers. Never fails.
void baglanti_kapat(sidecar::SidecarDurum& d, std::string_view ad);

// `baglanti_test_et` {tanim, sifre?}: opens "<ad>::test" from a definition that need not be saved (with `sifre`,
// or the keychain's when it is absent or empty) and closes it again whatever happened. Answers the `baglan`
// reply unchanged.
Sonuc<nlohmann::json> baglanti_test_et(sidecar::SidecarDurum& d, const BaglantiTanim& tanim,
                                       std::optional<std::string> sifre);

// `baglanti_sifre_degistir` {ad, eskiSifre, yeniSifre}: changes the database password without touching any named
// session, then the keychain, then the registry's password when connected.
Sonuc<void> baglanti_sifre_degistir(kabuk::Uygulama& u, sidecar::SidecarDurum& d, std::string_view ad,
                                    std::string_view eski_sifre, std::string_view yeni_sifre);

}  // namespace baglantilar

namespace baglanti_komutlari {
// Bodies of `baglanti_ac`, `baglanti_kapat`, `baglanti_test_et` and `baglanti_sifre_degistir`.
void komutlari_kaydet(komut::Kayit& k);
}  // namespace baglanti_komutlari
