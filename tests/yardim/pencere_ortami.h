#pragma once
// The program's application on the in-process back end, for the tests of the secondary windows: commands go
// through the real router and bodies, windows are the fake's, and window-building threads run for real.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <future>
#include <string>
#include <thread>

#include <nlohmann/json.hpp>

#include "uygulama/context.h"
#include "ortak/dil.h"
#include "kabuk/sahte/sahte.h"
#include "uygulama/lib.h"

namespace pencere_ortami {

using namespace std::chrono_literals;
using json = nlohmann::json;
using kabuk::PencereIslem;

struct Ortam {
  kabuk::sahte::SahteArka* arka = nullptr;
  std::unique_ptr<kabuk::Uygulama> u;
  bool eski_dil = dil::TURKCE.load();

  Ortam() {
    auto a = std::make_unique<kabuk::sahte::SahteArka>();
    arka = a.get();
    u = lib::kurucu_hazirla().insa(context::yapilandirma(), std::move(a), {"tallowbracken"});
    pencere("main");
  }
  ~Ortam() {
    u.reset();  // joins the building threads before the language flag goes back
    dil::TURKCE = eski_dil;
  }

  void pencere(const std::string& etiket) { ASSERT_TRUE(arka->pencere_olustur({.etiket = etiket})); }

  // A command as the page of `pencere` sends it; the answer once given.
  kabuk::Yanit gonder(const std::string& ad, const json& arg = json::object(), const std::string& pencere = "main") {
    auto f = arka->komut_gonder(pencere, ad, arg.dump());
    for (int i = 0; i < 2500 && f.wait_for(2ms) != std::future_status::ready; ++i) arka->pompala();
    if (f.wait_for(0ms) != std::future_status::ready) return {false, "no answer"};
    return f.get();
  }

  // Waits (up to two seconds) until `kosul` holds; window-building threads run beside the test.
  bool bekle(const std::function<bool()>& kosul) {
    for (int i = 0; i < 1000; ++i) {
      if (kosul()) return true;
      std::this_thread::sleep_for(2ms);
    }
    return kosul();
  }
  bool pencere_gelir(const std::string& etiket) {
    return bekle([&] { return arka->pencere(etiket).has_value(); });
  }

  std::vector<PencereIslem> istekler(const std::string& etiket) const {
    std::vector<PencereIslem> v;
    for (auto& [e, i] : arka->istekler())
      if (e == etiket) v.push_back(i);
    return v;
  }
  int olay_sayisi(const std::string& ad) const {
    int n = 0;
    for (auto& o : arka->olaylar()) n += o.olay == ad;
    return n;
  }
  std::size_t pencere_sayisi() const { return arka->pencereler().size(); }
};

// The bring-to-front steps, in their order.
inline const std::vector<PencereIslem> ONE_CIKAR = {PencereIslem::SimgedenCikar, PencereIslem::Goster,
                                                    PencereIslem::UstteTut, PencereIslem::UstteTut,
                                                    PencereIslem::Odakla};

}  // namespace pencere_ortami
