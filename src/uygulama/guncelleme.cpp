/*
 * Checks for and installs program updates on behalf of pages, and starts the repair of an
 * interrupted install. A check keeps its offer in shared state and the install command works from
 * that kept offer, so a check has to come first. Test settings, when given, replace the compiled
 * feed and key for both. A mutex guards the settings and the offer, and an atomic flag keeps
 * installs from overlapping.
 */
#include "uygulama/guncelleme.h"

#include <atomic>
#include <cstdio>
#include <mutex>
#include <nlohmann/json.hpp>

#include "kabuk/guncelleyici.h"
#include "kabuk/kabuk.h"
#include "komut/komut_yonlendirici.h"
#include "ortak/dil.h"
#include "uygulama/context.h"

namespace guncelleme {

namespace fs = std::filesystem;
using json = nlohmann::json;

namespace {

std::mutex kilit;
std::optional<DenemeAyari> deneme;
std::optional<guncelleyici::Teklif> son_teklif;
std::atomic<bool> kuruluyor{false};


// Locks the mutex itself, so a caller must not already hold it: std::mutex is not recursive.
guncelleyici::Ayar ayar() {
  std::lock_guard l(kilit);
  guncelleyici::Ayar a;
  a.mevcut_surum = context::SURUM;
  if (deneme) {
    a.adresler = deneme->adresler;
    a.acik_anahtar = deneme->acik_anahtar;
    a.yerel_http = true;
  } else {
    auto g = context::guncelleme_ayari();
    a.adresler = std::move(g.adresler);
    a.acik_anahtar = std::move(g.acik_anahtar);
  }
  return a;
}

// The folder the program runs from, which an install replaces; a development build is never replaced in place.
Sonuc<fs::path> kurulum_klasoru() {
  {
    std::lock_guard l(kilit);
    if (deneme && deneme->kurulum) return *deneme->kurulum;
  }
#ifdef TALBR_GELISTIRME
  return hata(dil::tp("guncelleme.gelistirme"));
#else
  std::error_code ec;
  auto exe = fs::read_symlink("/proc/self/exe", ec);
  if (ec) return hata(dil::tp("guncelleme.yazilamaz-klasor", {"/proc/self/exe"}));
  return exe.parent_path();
#endif
}

json ilerleme_json(const guncelleyici::Ilerleme& i) {
  using T = guncelleyici::Ilerleme::Tur;
  switch (i.tur) {
    case T::Basladi:
      // The length is sent as null when the total is unknown.
      return {{"event", "Started"}, {"data", {{"contentLength", i.toplam ? json(*i.toplam) : json(nullptr)}}}};
    case T::Ilerledi:
      return {{"event", "Progress"}, {"data", {{"chunkLength", i.parca}}}};
    case T::Bitti:
      break;
  }
  return {{"event", "Finished"}};
}

}  // namespace

void deneme_ayari_ver(DenemeAyari a) {
  std::lock_guard l(kilit);
  deneme = std::move(a);
}

void acilista_onar(kabuk::Uygulama& u) {
  auto kurulu = kurulum_klasoru();
  if (!kurulu) return;
  // Copied into the thread's lambda, since the thread can outlive this call.
  fs::path k = *kurulu;
  try {
    u.iplik_baslat([k] {
      if (auto r = guncelleyici::yarim_kalani_onar(k); !r) std::fprintf(stderr, "[guncelleme] %s\n", r.error().c_str());
    });
  } catch (const std::exception& e) {
    std::fprintf(stderr, "[guncelleme] %s\n", e.what());
  }
}

void kabuk_islemlerini_kaydet(komut::Kayit& k) {
  k.govde("plugin:updater|check", [](komut::Cagri&) -> Sonuc<json> {
    auto t = guncelleyici::kontrol(ayar());
    if (!t) return hata(std::move(t.error()));
    std::lock_guard l(kilit);
    // A check that finds nothing also clears the earlier offer, so an install after it is refused.
    // A check that fails has returned above and leaves the earlier offer in place.
    son_teklif = *t;
    if (!*t) return json(nullptr);
    const auto& o = **t;
    return json{{"version", o.surum}, {"currentVersion", context::SURUM}, {"body", o.notlar}, {"date", o.tarih}};
  });
  k.govde("plugin:updater|download_and_install", [](komut::Cagri& c) -> Sonuc<void> {
    std::optional<guncelleyici::Teklif> t;
    {
      std::lock_guard l(kilit);
      // Copied out so that the lock is not held during the download, and a check made meanwhile
      // cannot change the offer being installed.
      t = son_teklif;
    }
    if (!t) return hata(dil::tp("guncelleme.teklif-yok"));
    auto kurulu = kurulum_klasoru();
    if (!kurulu) return hata(std::move(kurulu.error()));
    // One install at a time: a second would swap the folder the first has just put in place.
    if (kuruluyor.exchange(true)) return hata(dil::tp("guncelleme.suruyor"));
    kabuk::Uygulama* u = &c.u;
    std::string pencere = c.pencere();
    auto bildir = guncelleyici::seyrelt([u, pencere](const guncelleyici::Ilerleme& i) {
      (void)u->yay_pencereye(pencere, ILERLEME_OLAYI, ilerleme_json(i).dump());
    });
    auto r = guncelleyici::indir_ve_kur(ayar(), *t, *kurulu, bildir);
    kuruluyor.store(false);
    return r;
  });
}

}  // namespace guncelleme
