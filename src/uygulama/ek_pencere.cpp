/*
 * Opens the extra windows listed in `EK_PENCERELER` and keeps the latest request for each label.
 * `ek_pencere_ac` stores the request first, then either raises the open window and sends it an
 * event or has `pencere_insa_baslat` build the window on an application thread. The new page
 * fetches its request with `ek_pencere_baslangic`.
 */
#include "uygulama/ek_pencere.h"

#include <cstdio>
#include <exception>
#include <iterator>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "ortak/dil.h"
#include "komut/komut_yonlendirici.h"

namespace ek_pencere {

namespace {

using json = nlohmann::json;

// The main window's clean-up walks PENCERELER; it must name exactly the windows of the table.
constexpr bool tablolar_uyumlu() {
  // Unequal sizes must return before the loop, which indexes both tables with one counter. The
  // order has to match as well, not just the set of labels.
  if (std::size(PENCERELER) != std::size(EK_PENCERELER)) return false;
  for (std::size_t i = 0; i < std::size(PENCERELER); ++i)
    if (std::string_view(PENCERELER[i]) != EK_PENCERELER[i].etiket) return false;
  return true;
}
static_assert(tablolar_uyumlu());

void olusturma_hatasi(std::string_view etiket, std::string_view neden) {
  std::fputs(fmt::format("[{}] pencere oluşturulamadı: {}\n", etiket, neden).c_str(), stderr);
}

}  // namespace

const EkPencereTanim* tanim_bul(std::string_view etiket) {
  for (const auto& t : EK_PENCERELER)
    if (t.etiket == etiket) return &t;
  return nullptr;
}

std::string sayfa_adresi(std::string_view etiket) { return fmt::format("index.html?pencere={}", etiket); }

void pencereyi_one_cikar(kabuk::Uygulama& u, std::string_view etiket) {
  (void)u.simgeden_cikar(etiket);
  (void)u.goster(etiket);
  // On and off again: raises the window above others without leaving it pinned there.
  (void)u.ustte_tut(etiket, true);
  (void)u.ustte_tut(etiket, false);
  (void)u.odakla(etiket);
}

void istek_sakla(EkPencereIstekleri& d, const std::string& etiket, const json& istek) {
  std::string metin = istek.dump();
  std::lock_guard l(d.kilit);
  // One request per label: a newer one replaces the older, even if no page has read that yet.
  d.istekler.insert_or_assign(etiket, std::move(metin));
}

void pencere_insa_et(kabuk::Uygulama& u, const InsaIstegi& istek) {
  kabuk::PencereAyari ayar = istek.ayar;
  // The title is looked up when the window is built, so it follows the language in force at that
  // moment.
  if (!istek.baslik_anahtari.empty()) ayar.baslik = dil::metin(istek.baslik_anahtari, dil::TURKCE);
  if (auto r = u.pencere_olustur(ayar); !r) {
    olusturma_hatasi(ayar.etiket, r.error());
    return;
  }
  // The page is given `denetim` to show its own window. After that the window is shown from here
  // only if it is known to be still hidden; a wait cut short or a failed visibility query leaves
  // it alone.
  if (istek.gosterim == Gosterim::SonraDenetle) {
    if (!u.uyu(istek.denetim)) return;
    auto gorunur = u.gorunur_mu(ayar.etiket);
    if (!gorunur || *gorunur) return;
  }
  (void)u.goster(ayar.etiket);
  (void)u.odakla(ayar.etiket);
}

Sonuc<void> pencere_insa_baslat(kabuk::Uygulama& u, InsaIstegi istek) {
  // Copied because `istek` is moved into the thread's function, and the outer handler still needs
  // the label.
  std::string etiket = istek.ayar.etiket;
  try {
    // An application thread rather than a detached one: its wait ends early and it is joined when the
    // application goes, so it never outlives what it refers to.
    u.iplik_baslat([&u, istek = std::move(istek)] {
      // The caller has its answer by the time this runs, so a failure in here can only be logged.
      // Success from `pencere_insa_baslat` means that the thread was started, not that the window
      // exists.
      try {
        pencere_insa_et(u, istek);
      } catch (const std::exception& e) {
        olusturma_hatasi(istek.ayar.etiket, e.what());
      } catch (...) {
        olusturma_hatasi(istek.ayar.etiket, "unknown error");
      }
    });
  } catch (const std::exception& e) {
    olusturma_hatasi(etiket, e.what());
    return hata(fmt::format("[{}] pencere oluşturulamadı: {}", etiket, e.what()));
  }
  return {};
}

Sonuc<void> ek_pencere_ac(kabuk::Uygulama& u, EkPencereIstekleri& d, const std::string& etiket, const json& istek) {
  const EkPencereTanim* t = tanim_bul(etiket);
  if (!t) return hata(fmt::format("bilinmeyen pencere: {}", etiket));
  istek_sakla(d, etiket, istek);

  if (u.pencere_var(etiket)) {
    pencereyi_one_cikar(u, etiket);
    json yuk = {{"etiket", etiket}, {"istek", istek}};
    (void)u.yay("ek-pencere-ac", yuk.dump());
    return {};
  }

  InsaIstegi i;
  i.ayar.etiket = etiket;
  i.ayar.sayfa = sayfa_adresi(etiket);
  i.ayar.genislik = t->genislik;
  i.ayar.yukseklik = t->yukseklik;
  i.ayar.en_kucuk = std::pair{t->en_az_genislik, t->en_az_yukseklik};
  i.baslik_anahtari = std::string(t->baslik_anahtari);
  i.gosterim = Gosterim::SonraDenetle;
  return pencere_insa_baslat(u, std::move(i));
}

Sonuc<json> ek_pencere_baslangic(EkPencereIstekleri& d, const std::string& pencere) {
  std::string metin;
  {
    std::lock_guard l(d.kilit);
    auto it = d.istekler.find(pencere);
    if (it == d.istekler.end()) return json(nullptr);
    metin = it->second;
  }
  json j = json::parse(metin, nullptr, false);
  if (j.is_discarded()) return hata(fmt::format("the stored request of {} is not JSON", pencere));
  return j;
}

void komutlari_kaydet(komut::Kayit& k) {
  k.govde("ek_pencere_ac", [](komut::Cagri& c) {
    return ek_pencere_ac(c.u, c.durum<EkPencereIstekleri>(), c.al<std::string>("etiket"), c.al<json>("istek"));
  });
  k.govde("ek_pencere_baslangic", [](komut::Cagri& c) { 
    // The label comes from the calling window, not from an argument, so a page gets the request
    // stored for its own window.
    return ek_pencere_baslangic(c.durum<EkPencereIstekleri>(), c.pencere());
  });
}

}  // namespace ek_pencere
