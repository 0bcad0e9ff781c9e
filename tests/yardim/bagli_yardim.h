#pragma once
// Scenes for the tests of the commands on a connection's sub-sessions: a connected "HR" over the fake sidecar, and
// the program's router with the real bodies on the in-process back end.
#include <chrono>
#include <future>
#include <memory>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "disa_aktar/disa_aktar.h"
#include "kabuk/kabuk.h"
#include "komut/komut_yonlendirici.h"
#include "yardim/oturum_yardim.h"
#include "yardim/pompa.h"

namespace oturum_yardim {

// A saved and connected "HR" (definition, keychain password, registry entry) in a fresh scene.
struct Bagli {
  Sahne s;
  explicit Bagli(const nlohmann::json& senaryo = nlohmann::json::object()) : s(senaryo) {
    s.tanimlar({tanim("HR")}, {{"HR", "pw"}});
    baglantilar::ana_kaydet("HR", nlohmann::json{{"db", {{"DB", "SAHTE"}, {"KUL", "HR"}}}}, "pw");
  }
};

// The program's router with the real bodies, on the in-process back end; `gonder` answers one call of "main".
struct Yonlendirici {
  std::shared_ptr<sidecar::SidecarDurum> durum = std::make_shared<sidecar::SidecarDurum>();
  kabuk::sahte::SahteArka* arka = nullptr;
  std::unique_ptr<kabuk::Uygulama> u;
  Yonlendirici() {
    auto arka_sahip = std::make_unique<kabuk::sahte::SahteArka>();
    arka = arka_sahip.get();
    kabuk::Kurucu k;
    k.komutlar(komut::yonlendirici(komut::program_govdeleri()));
    k.yonet(durum);
    k.yonet(std::make_shared<disa_aktar::DisaAktarimDurum>());
    kabuk::Yapilandirma y;
    y.urun_adi = "Tallowbracken";
    y.kimlik = test_yardim::KIMLIK;
    u = k.insa(std::move(y), std::move(arka_sahip), {"tallowbracken"});
    if (!u->pencere_olustur({.etiket = "main"}).has_value()) throw std::runtime_error("no window");
  }
  ~Yonlendirici() { sidecar::kapat(*durum); }
  auto gonder(const char* ad, const nlohmann::json& arg) {
    auto f = arka->komut_gonder("main", ad, arg.dump());
    return test_yardim::pompalayarak_bekle(*arka, f);
  }
};

}  // namespace oturum_yardim
