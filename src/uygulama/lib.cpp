/*
 * Builds the application and handles its life from start to exit. The run function fills a builder
 * with plug-ins, command routers and shared state, makes the configuration on a thread with a
 * large stack, and then enters the event loop. The setup step does the start-up work in order, and
 * the event handler reacts to opened or dropped files, destroyed windows and exit. Paths from the
 * command line, a second launch, open events and drops all end in one queue.
 */
#include "uygulama/lib.h"

#include <pthread.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <thread>

#include "uygulama/baglanti_pencere.h"
#include "uygulama/context.h"
#include "ortak/dil.h"
#include "komut/komut_yonlendirici.h"
#include "uygulama/menu.h"
#include "ortak/utf8.h"
#include "ortak/veri_dizini.h"
#include "uygulama/yetki.h"
#include "debugger/debug.h"
#include "disa_aktar/disa_aktar.h"
#include "worksheet/dosya.h"
#include "uygulama/ek_pencere.h"
#include "eklentiler/eklentiler.h"
#include "export/export.h"
#include "git/git.h"
#include "uygulama/gomulu.h"
#include "uygulama/guncelleme.h"
#include "indeks/indeks.h"
#include "izleme/izleme.h"
#include "indeks/palet.h"
#include "oracle/sidecar.h"
#include "dba/uzun_is.h"

namespace lib {

namespace {

constexpr std::size_t BAGLAM_YIGINI = 8u * 1024u * 1024u;

// The callable is borrowed, not copied; it stays valid because the starter joins this thread
// before returning.
void *yigin_govdesi(void *p) {
  (*static_cast<const std::function<void()> *>(p))();
  return nullptr;
}

// Looks each state object up by type and skips one that is not registered. An exit request
// followed by the exit event runs this twice, so each stop must bear being repeated.
void arka_plani_durdur(kabuk::Uygulama &u) {
  if (auto *d = u.bul<izleme::IzlemeDurum>()) izleme::hepsini_durdur(*d);
  if (auto *d = u.bul<git::GitArkaPlanDurum>()) git::ddl_poll_tumunu_durdur(*d);
  if (auto *d = u.bul<uzun_is::UzunIsDurum>()) uzun_is::hepsini_birak(*d);
  if (auto *d = u.bul<sidecar::SidecarDurum>()) sidecar::kapat(*d);
}

}  // namespace

// Runs the callable on a thread with an 8 MiB (8,388,608-byte) stack and waits for it, so whatever
// it wrote can be read once this returns. False means that the callable never ran.
bool buyuk_yiginda_calistir(const std::function<void()> &is) {
  pthread_attr_t ozellik;
  if (pthread_attr_init(&ozellik) != 0) return false;
  pthread_attr_setstacksize(&ozellik, BAGLAM_YIGINI);
  pthread_t t;
  // The cast only gets the pointer through the void* parameter; the thread body turns it back into
  // a pointer to const.
  int r = pthread_create(&t, &ozellik, yigin_govdesi, const_cast<std::function<void()> *>(&is));
  pthread_attr_destroy(&ozellik);
  if (r != 0) return false;
  // Linux limits a thread name to 15 characters and a terminator; this one has 13. The handle is
  // valid until the join.
  pthread_setname_np(t, "context-build");
  pthread_join(t, nullptr);
  return true;
}

std::optional<std::string> adresten_yol(std::string_view adres) {
  auto iki_nokta = adres.find(':');
  if (iki_nokta == std::string_view::npos || iki_nokta == 0) return std::nullopt;
  std::string_view geri = adres.substr(iki_nokta + 1);
  std::string_view yol;
  if (geri.starts_with("//")) {
    geri.remove_prefix(2);
    auto bolu = geri.find('/');
    // Without a slash the position is npos, and substr then takes the whole rest as the host.
    std::string_view host = geri.substr(0, bolu);
    if (!host.empty() && host != "localhost") return std::nullopt;
    if (bolu == std::string_view::npos) return std::nullopt;
    yol = geri.substr(bolu);
  } else if (geri.starts_with("/")) {
    yol = geri;
  } else {
    return std::nullopt;  // not hierarchical (mailto:, data:, ...)
  }
  // Query and fragment are cut before decoding, so an escaped "#" stays in the name: "/a%23b#c"
  // gives "/a#b".
  yol = yol.substr(0, yol.find_first_of("?#"));
  return utf8::yuzde_coz(yol);
}

kabuk::Kurucu kurucu_hazirla() {
  kabuk::Kurucu k;
  k.tek_ornek(ikinci_acilis)
      .eklenti(kabuk::Eklenti::Acici)
      .eklenti(kabuk::Eklenti::Diyaloglar)
      .eklenti(kabuk::Eklenti::Guncelleyici)
      .eklenti(kabuk::Eklenti::Surec)
      .sayfa_yukleme([](kabuk::Uygulama &, std::string_view) {})
      .kurulum(acilis_kurulumu)
      .komutlar(yetki::aile_denetimli(komut::komut_yonlendirici))
      .kabuk_komutlari(yetki::kabuk_yonlendirici);
  // These objects are found again by their type, as in arka_plani_durdur and the command bodies. A
  // new state type has to be added here before code can look it up.
  k.yonet(std::make_shared<Indeks>())
      .yonet(std::make_shared<dosya::BekleyenDosyalar>())
      .yonet(std::make_shared<Palet>())
      .yonet(std::make_shared<sidecar::SidecarDurum>())
      .yonet(std::make_shared<izleme::IzlemeDurum>())
      .yonet(std::make_shared<eklentiler::EklentilerDurum>())
      .yonet(std::make_shared<disa_aktar::DisaAktarimDurum>())
      .yonet(std::make_shared<export_::ExportDurum>())
      .yonet(std::make_shared<export_::ExportPencereIstek>())
      .yonet(std::make_shared<baglanti_pencere::BaglantiPencereIstek>())
      .yonet(std::make_shared<ek_pencere::EkPencereIstekleri>())
      .yonet(std::make_shared<debug::DebugDurum>())
      .yonet(std::make_shared<uzun_is::UzunIsDurum>())
      .yonet(std::make_shared<git::GitArkaPlanDurum>());
  return k;
}

int run(std::vector<std::string> argumanlar, ArkaUretici arka_uret, std::function<void(kabuk::Kurucu &)> ek) {
  kabuk::Kurucu k = kurucu_hazirla();
  // The caller's hook runs after the defaults are in place and before anything is built, so it can
  // still add to the builder.
  if (ek) ek(k);

  std::optional<kabuk::Yapilandirma> ayar;
  bool cokti = false;
  std::function<void()> insa = [&] {
    // An exception leaving a thread's body would end the process through std::terminate. It
    // becomes a flag instead, read after the join.
    try {
      ayar = context::yapilandirma();
    } catch (...) {
      cokti = true;
    }
  };
  if (!buyuk_yiginda_calistir(insa)) {
    std::fprintf(stderr, "failed to spawn the thread that builds the application context (8 MiB stack)\n");
    return 1;
  }
  if (cokti || !ayar) {
    std::fprintf(stderr, "the generated application context failed during creation\n");
    std::exit(101);
  }

  std::unique_ptr<kabuk::Uygulama> u;
  try {
    // The back end is made inside the try, so a failure to make it is reported like a failed
    // build.
    u = k.insa(std::move(*ayar), arka_uret(), std::move(argumanlar));
  } catch (const std::exception &e) {
    std::fprintf(stderr, "error while building the application: %s\n", e.what());
    return 1;
  }
  return u->calistir(calisma_olayi_isle);
}

// Only a menu that fails or a fall-back thread that cannot start makes this return an error, and
// the later steps are then skipped. The language is loaded before the menu because the menu's
// texts depend on it.
Sonuc<void> acilis_kurulumu(kabuk::Uygulama &u) {
  // 1. The data folder for this run (it reports its own failures).
  veri_dizini::baslangicta_hazirla(u);
  // The unfinished files of export runs that a kill cut short.
  export_::yarim_kosulari_temizle(u);
  // Plugin processes a killed core left running (they hold ports and files the next start needs).
  eklentiler::kalanlari_bitir(u);

  // 2. The log folder for the sidecar log; an unknown folder leaves the sidecar without a log.
  if (auto log = kabuk::uygulama_log_dizini(u.yapilandirma().kimlik)) sidecar::log_dizini_ayarla(*log);

  // 3. The saved UI language; English when nothing is saved or the data folder is unknown.
  dil::baslangicta_yukle(u);

  // 4. and 6. The native menu in that language, and its selection handler.
  if (auto r = menu::acilista_kur(u); !r) return r;

  // 5. The fall-back that shows a main window the front end never showed.
  try {
    u.iplik_baslat([&u] { ana_pencere_yedek_goster(u); });
  } catch (const std::exception &e) {
    return hata(std::string("could not start the main window's fall-back thread: ") + e.what());
  }

  // 7. DDL pollers of the Git projects that ask for one.
  git::ddl_poll_baslat_tumu(u);

  // What an update killed part-way left beside the program folder.
  guncelleme::acilista_onar(u);

  // 8. Files named on the command line.
  std::error_code ec;
  auto cwd = std::filesystem::current_path(ec);
  // Without a known working directory the files named on the command line are not queued, and the
  // start still succeeds.
  if (!ec) dosya::kuyruga_ekle(u, dosya::komut_satiri_yollari(u.argumanlar(), cwd));
  return {};
}

void ana_pencere_yedek_goster(kabuk::Uygulama &u, std::chrono::milliseconds bekleme) {
  if (!u.uyu(bekleme)) return;
  if (!u.pencere_var("main")) return;
  auto gorunur = u.gorunur_mu("main");
  // Visibility that cannot be read counts as visible: the window is shown only when it is known to
  // be hidden.
  if (!gorunur || *gorunur) return;
  (void)u.goster("main");
  (void)u.odakla("main");
}

void calisma_olayi_isle(kabuk::Uygulama &u, kabuk::CalismaOlayi &olay) {
  if (auto *o = std::get_if<kabuk::OlayDosyalarAcildi>(&olay)) {
    std::vector<std::string> yollar;
    // Addresses that give no local path are dropped without a message.
    for (const auto &a : o->adresler)
      if (auto y = adresten_yol(a)) yollar.push_back(std::move(*y));
    dosya::kuyruga_ekle(u, yollar);
  } else if (auto *o = std::get_if<kabuk::OlayDosyaBirakildi>(&olay)) {
    // Files dropped on other windows are ignored.
    if (o->pencere == "main") dosya::kuyruga_ekle(u, o->yollar);
  } else if (auto *o = std::get_if<kabuk::OlayPencereYokEdildi>(&olay)) {
    // The windows that depend on the main one go with it. Results are ignored because many of them
    // may not be open.
    if (o->pencere == "main") {
      (void)u.yok_et("baglantilar");
      for (const char *e : ek_pencere::PENCERELER) (void)u.yok_et(e);
      for (const auto &e : u.pencereler())
        if (kabuk::ws_etiketi_mi(e)) (void)u.yok_et(e);
    } else if (kabuk::ws_etiketi_mi(o->pencere)) {
      std::string yuk = "\"" + o->pencere + "\"";  // a worksheet label needs no escaping
      (void)u.yay_pencereye("main", "wsp-kapandi", yuk);
    }
  } else if (auto *o = std::get_if<kabuk::OlayCikisIstendi>(&olay)) {
    // An exit without a code while the main window exists is held, and the main page is asked
    // instead. The early return keeps background work running, since the application may stay
    // open. An exit with a code, or without a main window, goes ahead.
    if (!o->kod && u.pencere_var("main")) {
      o->tut();
      (void)u.yay_pencereye("main", "cikis-istegi", "null");
      return;
    }
    arka_plani_durdur(u);
  } else if (std::holds_alternative<kabuk::OlayCikis>(olay)) {
    arka_plani_durdur(u);
  }
}

// Handles a further launch inside the instance already running. Its arguments are read against the
// second launch's working directory, not this process's own. The files are queued even when there
// is no main window to raise.
void ikinci_acilis(kabuk::Uygulama &u, std::vector<std::string> argumanlar, std::string calisma_dizini) {
  dosya::kuyruga_ekle(u, dosya::komut_satiri_yollari(argumanlar, calisma_dizini));
  if (!u.pencere_var("main")) return;
  (void)u.simgeden_cikar("main");
  (void)u.goster("main");
  (void)u.odakla("main");
}

}  // namespace lib
