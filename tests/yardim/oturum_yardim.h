#pragma once
// A scene for the named-session tests: the fake sidecar with a scenario and a call log, an application on the
// in-process back end (its events recorded), a temporary data folder with saved definitions, the in-memory
// password store and an empty main-session registry.
#include "ortak/dizinler.h"
#include <chrono>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "oracle/baglantilar.h"
#include "ortak/dil.h"
#include "kabuk/sahte/sahte.h"
#include "oracle/sidecar.h"
#include "yardim/taze_surec.h"

namespace oturum_yardim {

using json = nlohmann::json;

inline baglantilar::BaglantiTanim tanim(std::string ad, std::string kullanici = "hr") {
  baglantilar::BaglantiTanim t;
  t.ad = std::move(ad);
  t.host = "db1";
  t.port = 1521;
  t.servis = "ORCL";
  t.kullanici = std::move(kullanici);
  t.tip = "test";
  return t;
}

inline void registry_bosalt() {
  auto& a = baglantilar::analar();
  std::lock_guard l(a.kilit);
  a.harita.clear();
}

struct Sahne {
  test_yardim::GeciciDizin kok;
  std::filesystem::path kayit = kok / "cagrilar.jsonl";
  std::shared_ptr<baglantilar::BellekDeposu> depo = std::make_shared<baglantilar::BellekDeposu>();
  std::unique_ptr<kabuk::Uygulama> u;
  sidecar::SidecarDurum d;

  // The scenario must be set before the first call starts the fake.
  explicit Sahne(const json& senaryo = json::object()) {
    dil::TURKCE = false;
    test_yardim::veri_kokunu_ayarla(kok.yol());
    const char* betik = std::getenv("TALBR_SAHTE_SIDECAR");
    sidecar::betik_yolu_ayarla(std::filesystem::path(betik ? betik : dizinler::SAHTE_SIDECAR));
    ::setenv("TALBR_SAHTE_SENARYO_JSON", senaryo.dump().c_str(), 1);
    ::setenv("TALBR_SAHTE_KAYIT", kayit.c_str(), 1);
    ::unsetenv("TALBR_SAHTE_ORTAM");
    baglantilar::sifre_deposu_ayarla(depo);
    registry_bosalt();
    u = test_yardim::uygulama();
  }
  ~Sahne() {
    sidecar::kapat(d);
    registry_bosalt();
    baglantilar::sifre_deposu_ayarla(std::make_shared<baglantilar::BellekDeposu>());
  }

  // Saves definitions (and a keychain password for each given one).
  void tanimlar(const std::vector<baglantilar::BaglantiTanim>& liste,
                const std::vector<std::pair<std::string, std::string>>& sifreler = {}) {
    auto r = baglantilar::yaz(*u, liste);
    if (!r) throw std::runtime_error(r.error());
    for (const auto& [hesap, sifre] : sifreler)
      if (auto s = baglantilar::sifre_kaydet(hesap, sifre); !s) throw std::runtime_error(s.error());
  }

  std::vector<json> cagrilar() const {
    std::vector<json> v;
    std::ifstream f(kayit);
    for (std::string s; std::getline(f, s);)
      if (!s.empty()) v.push_back(json::parse(s));
    return v;
  }
  // "metod ad" per call ("metod" alone when the call names no session).
  std::vector<std::string> ozet() const {
    std::vector<std::string> v;
    for (const auto& c : cagrilar()) {
      const json& p = c["params"];
      std::string s = c["metod"].get<std::string>();
      if (p.is_object() && p.contains("ad") && p["ad"].is_string()) s += " " + p["ad"].get<std::string>();
      v.push_back(std::move(s));
    }
    return v;
  }
  // The params of every call of one method, in order.
  std::vector<json> parametreler(std::string_view metod) const {
    std::vector<json> v;
    for (const auto& c : cagrilar())
      if (c["metod"] == metod) v.push_back(c["params"]);
    return v;
  }
  // Waits until the call log holds a call for which `kosul` holds.
  bool cagri_bekle(const std::function<bool(const json&)>& kosul,
                   std::chrono::milliseconds en_fazla = std::chrono::seconds(10)) const {
    auto son = std::chrono::steady_clock::now() + en_fazla;
    for (;;) {
      for (const auto& c : cagrilar())
        if (kosul(c)) return true;
      if (std::chrono::steady_clock::now() > son) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  }

  kabuk::sahte::SahteArka& arka() const { return static_cast<kabuk::sahte::SahteArka&>(u->arka()); }
  std::vector<kabuk::sahte::YayilanOlay> olaylar(std::string_view ad) const {
    std::vector<kabuk::sahte::YayilanOlay> v;
    for (auto& o : arka().olaylar())
      if (o.olay == ad) v.push_back(o);
    return v;
  }
  std::string olcum_logu() const { return test_yardim::oku(kok.yol() / test_yardim::KIMLIK / "logs" / "olcum.log"); }
};

}  // namespace oturum_yardim
