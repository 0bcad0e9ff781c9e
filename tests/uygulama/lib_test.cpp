// Start-up, run events, second launches and shut-down, against the in-process fake shell.
#include <gtest/gtest.h>

#include <fstream>
#include <sys/stat.h>
#include <thread>

#include "uygulama/context.h"
#include "ortak/dil.h"
#include "worksheet/dosya.h"
#include "git/git.h"
#include "izleme/izleme.h"
#include "kabuk/sahte/sahte.h"
#include "uygulama/lib.h"
#include "oracle/sidecar.h"
#include "export/export.h"
#include "yardim/surec.h"
#include "yardim/taze_surec.h"

namespace fs = std::filesystem;
using kabuk::sahte::SahteArka;

namespace {

// Builds the application with lib::kurucu_hazirla and the run-event handler, on a fake shell. The
// constructor stops short of hazir(), so a test that needs set-up calls it itself, and the others
// open the windows they need through pencere().
struct Ortam {
  SahteArka* arka = nullptr;
  std::unique_ptr<kabuk::Uygulama> u;

  explicit Ortam(std::vector<std::string> argumanlar = {"tallowbracken"}) {
    auto a = std::make_unique<SahteArka>();
    // The raw pointer has to be read before the move below, which leaves `a` empty. From then on
    // the application owns the shell, so arka is only good while u lives.
    arka = a.get();
    u = lib::kurucu_hazirla().insa(context::yapilandirma(), std::move(a), std::move(argumanlar));
    u->olay_isleyici_ayarla(lib::calisma_olayi_isle);
  }
  void pencere(const std::string& etiket, bool gorunur = true) {
    kabuk::PencereAyari p;
    p.etiket = etiket;
    p.gorunur = gorunur;
    // A fatal assertion returns only from this helper. The test body goes on after a failed window
    // creation, although the test is marked as failed.
    ASSERT_TRUE(arka->pencere_olustur(p));
  }
  // The event is a copy, so whatever the handler writes into it is lost to the caller. Tests that
  // read tutuldu afterwards call u->olay on their own variable instead. Pumping afterwards lets
  // the fake shell work off what the handler left for it.
  void olay(kabuk::CalismaOlayi o) {
    u->olay(o);
    arka->pompala();
  }
  // Returns a copy made under the list's own lock, so a test can compare it without holding
  // anything.
  std::vector<std::string> bekleyen() {
    auto& d = u->durum<dosya::BekleyenDosyalar>();
    std::lock_guard l(d.kilit);
    return d.yollar;
  }
  // Counts by event name alone, whatever the target window or payload. The count runs from the
  // last olaylari_temizle().
  int olay_sayisi(const std::string& ad) {
    int n = 0;
    for (auto& o : arka->olaylar()) n += o.olay == ad;
    return n;
  }
};

// The folder name comes from the process id and the thread, so parallel test processes do not
// meet. Two objects alive on one thread would share one folder, and the first to go would delete
// it for both.
struct GeciciDizin {
  fs::path yol;
  GeciciDizin() {
    yol = fs::temp_directory_path() / ("talbr-lib-" + std::to_string(::getpid()) + "-" +
                                       std::to_string(std::hash<std::thread::id>{}(std::this_thread::get_id())));
    fs::create_directories(yol);
  }
  ~GeciciDizin() { fs::remove_all(yol); }
  fs::path dosya(const std::string& ad) {
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before its path is handed out.
    std::ofstream(yol / ad) << "select 1 from dual;\n";
    return yol / ad;
  }
};

}  // namespace

TEST(Acilis, DeclaredMainWindowIsHiddenWithItsMinimumSize) {
  Ortam o;
  // No test code opens a window here, so the "main" found below can only come from the
  // configuration and set-up.
  o.u->hazir();
  ASSERT_FALSE(o.u->kurulum_hatasi());
  auto p = o.arka->pencere("main");
  ASSERT_TRUE(p);
  EXPECT_FALSE(p->gorunur);
  EXPECT_EQ(p->ayar.genislik, 1440);
  EXPECT_EQ(p->ayar.yukseklik, 900);
  // The minimum size is optional. The fatal assertion keeps the two lines below from dereferencing
  // an empty value.
  ASSERT_TRUE(p->ayar.en_kucuk);
  EXPECT_EQ(p->ayar.en_kucuk->first, 1200);
  EXPECT_EQ(p->ayar.en_kucuk->second, 800);
  EXPECT_TRUE(p->ayar.dosya_birakma);
}

// A page reads the core's language before its first render, so the stored language is what a fresh page starts in.
TEST(Acilis, PagesCarryTheCoresLanguage) {
  // The language is one value for the whole process, so it is put back before the test ends, for
  // the tests that run later.
  const bool onceki = dil::TURKCE.load();
  // The file function is fetched once and called under both languages. The mark must therefore be
  // worked out at each call, not when the configuration is built.
  auto dosyalar = context::yapilandirma().dosyalar;
  for (bool turkce : {true, false}) {
    dil::TURKCE = turkce;
    for (const char* yol : {"/", "/index.html", "index.html?pencere=ayarlar"}) {
      auto d = dosyalar(yol);
      ASSERT_TRUE(d) << yol;
      const std::string isaret = std::string("<head><meta name=\"talbr-dil\" content=\"") + (turkce ? "tr" : "en") + "\">";
      // The searched text begins with the head tag, so the mark has to be the first thing inside
      // it, ahead of any script the page loads. The query string in the third address must not
      // keep the page from being found.
      EXPECT_NE(d->icerik.find(isaret), std::string::npos) << yol;
    }
  }
  dil::TURKCE = onceki;
  // Only pages carry the mark. Text put into an image file would alter its content.
  auto svg = dosyalar("/ikon.svg");
  ASSERT_TRUE(svg);
  EXPECT_EQ(svg->icerik.find("talbr-dil"), std::string::npos);
  std::string sayfa = "<p>x</p>";
  // With no head tag to follow, the mark goes to the very front of the text.
  context::dil_isareti_ekle(sayfa, true);
  EXPECT_EQ(sayfa, "<meta name=\"talbr-dil\" content=\"tr\"><p>x</p>");
}

TEST(Acilis, EveryStateIsRegisteredOnce) {
  Ortam o;
  EXPECT_NE(o.u->bul<dosya::BekleyenDosyalar>(), nullptr);
  EXPECT_NE(o.u->bul<sidecar::SidecarDurum>(), nullptr);
  EXPECT_NE(o.u->bul<izleme::IzlemeDurum>(), nullptr);
  EXPECT_NE(o.u->bul<git::GitArkaPlanDurum>(), nullptr);
  // A type local to this test cannot have been registered by the program, so durum has to throw
  // for it. The bul calls above report through a pointer instead.
  struct KayitsizDurum {};
  EXPECT_THROW(o.u->durum<KayitsizDurum>(), kabuk::DurumYok);
  auto k = lib::kurucu_hazirla();
  // The builder already holds a state of this type. The duplicate is accepted here and only
  // refused by insa below.
  k.yonet(std::make_shared<dosya::BekleyenDosyalar>());
  EXPECT_THROW(k.insa(context::yapilandirma(), std::make_unique<SahteArka>(), {}), std::logic_error);
}

TEST(Acilis, PluginsInTheirOrder) {
  auto k = lib::kurucu_hazirla();
  using E = kabuk::Eklenti;
  // The whole list is compared, so an added, missing or moved plugin fails, not just a wrong one.
  EXPECT_EQ(k.eklentiler(), (std::vector<E>{E::TekOrnek, E::Acici, E::Diyaloglar, E::Guncelleyici, E::Surec}));
}

TEST(Acilis, CommandLineArguments) {
  GeciciDizin g;
  auto a = g.dosya("a.sql");
  // The folder must really exist: a name that leads nowhere is kept as a missing file, and the
  // third case would then yield two paths.
  fs::create_directories(g.yol / "klasor");
  struct Durum {
    std::vector<std::string> argumanlar;
    std::vector<std::string> beklenen;
  };
  const std::vector<Durum> durumlar = {
      {{"prog", "-psn_0_123", "a.sql"}, {a.string()}},
      {{"prog", a.string()}, {a.string()}},
      // A missing file stays, so that its opening says it does not exist; a folder goes.
      {{"prog", "yok.sql", "klasor", "-"}, {(g.yol / "yok.sql").string()}},
      {{"a.sql"}, {}},  // the first argument is the program itself
  };
  // Relative names are joined to the folder passed in, not to the process's current one. In the
  // first case "prog" is skipped as the program, "-psn_0_123" goes for its leading dash, and
  // "a.sql" becomes the full path under g.yol.
  for (const auto& d : durumlar) EXPECT_EQ(dosya::komut_satiri_yollari(d.argumanlar, g.yol), d.beklenen);
}

TEST(Acilis, SetUpQueuesArgumentFilesOnceAndAnnouncesThem) {
  GeciciDizin g;
  auto a = g.dosya("a.sql");
  // Set-up is given no folder, so it resolves "a.sql" against the current directory. That
  // directory belongs to the whole process, hence it is saved here and restored before g removes
  // the folder.
  auto eski = fs::current_path();
  fs::current_path(g.yol);
  {
    Ortam o({"prog", "-x", "a.sql"});
    o.u->hazir();
    EXPECT_EQ(o.bekleyen(), std::vector<std::string>{a.string()});
    EXPECT_EQ(o.olay_sayisi("bekleyen-dosyalar"), 1);
  }
  {
    // A missing file is queued so that its opening reports it; a folder is not.
    Ortam o({"prog", "yok.sql", "."});
    o.u->hazir();
    // "." resolves to the temporary folder itself, which exists, so only the missing file is left
    // in the queue.
    EXPECT_EQ(o.bekleyen(), std::vector<std::string>{(g.yol / "yok.sql").string()});
    EXPECT_EQ(o.olay_sayisi("bekleyen-dosyalar"), 1);
  }
  fs::current_path(eski);
}

TEST(YedekGoster, ShowsAHiddenMainWindowAndLeavesAVisibleOneAlone) {
  {
    Ortam o;
    o.pencere("main", false);
    // The call blocks for the delay and acts before it returns, so the window can be checked
    // straight away. One millisecond keeps the test quick.
    lib::ana_pencere_yedek_goster(*o.u, std::chrono::milliseconds(1));
    auto p = o.arka->pencere("main");
    EXPECT_TRUE(p->gorunur);
    EXPECT_TRUE(p->odakli);
  }
  {
    Ortam o;
    o.pencere("main", true);
    lib::ana_pencere_yedek_goster(*o.u, std::chrono::milliseconds(1));
    // An empty request list also rules out a focus request: a window the user already sees must
    // not be pulled to the front.
    EXPECT_TRUE(o.arka->istekler().empty());
  }
  {
    Ortam o;
    o.pencere("main", false);
    // When the shell cannot say whether the window is visible, nothing is requested and it stays
    // as it was.
    o.arka->gorunurluk_sorusu_basarisiz(true);
    lib::ana_pencere_yedek_goster(*o.u, std::chrono::milliseconds(1));
    EXPECT_TRUE(o.arka->istekler().empty());
    EXPECT_FALSE(o.arka->pencere("main")->gorunur);
  }
  {
    Ortam o;  // no main window at all
    lib::ana_pencere_yedek_goster(*o.u, std::chrono::milliseconds(1));
    EXPECT_TRUE(o.arka->istekler().empty());
  }
}

TEST(YedekGoster, WaitsBeforeActing) {
  Ortam o;
  o.pencere("main", false);
  // The call blocks, so it needs a thread of its own while this one looks at the window. The look
  // comes at about 50 ms of the 300 ms wait, which leaves some 250 ms of slack on a busy machine.
  std::thread t([&] { lib::ana_pencere_yedek_goster(*o.u, std::chrono::milliseconds(300)); });
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_FALSE(o.arka->pencere("main")->gorunur);
  // The join comes before the last check, and also before o is destroyed, since the thread works
  // on it by reference.
  t.join();
  EXPECT_TRUE(o.arka->pencere("main")->gorunur);
}

TEST(CalismaOlayi, OpenedUrlsBecomePaths) {
  struct Durum {
    std::string adres;
    std::optional<std::string> yol;
  };
  const std::vector<Durum> durumlar = {
      {"file:///tmp/a%20b.sql", "/tmp/a b.sql"},
      {"file://localhost/tmp/x.sql", "/tmp/x.sql"},
      {"file://baska/tmp/x.sql", std::nullopt},
      {"mailto:x@y", std::nullopt},
      {"file:/tmp/y.sql", "/tmp/y.sql"},
      {"file:///tmp/%zz%2", "/tmp/%zz%2"},
      {"yol-degil", std::nullopt},
  };
  // Only file addresses on this machine give a path: no host or "localhost" passes, "baska" does
  // not. "%20" turns into a space, while the broken escapes "%zz" and "%2" stay as written instead
  // of spoiling the whole address.
  for (const auto& d : durumlar) EXPECT_EQ(lib::adresten_yol(d.adres), d.yol) << d.adres;

  Ortam o;
  o.pencere("main");
  o.olay(kabuk::OlayDosyalarAcildi{{"file://baska/x.sql", "https://h/y"}});
  EXPECT_TRUE(o.bekleyen().empty());
  // Neither address gives a path, so no event goes out either. A page is not woken for an
  // unchanged queue.
  EXPECT_EQ(o.olay_sayisi("bekleyen-dosyalar"), 0);
  o.olay(kabuk::OlayDosyalarAcildi{{"file:///tmp/a%20b.sql", "file://localhost/c.sql"}});
  EXPECT_EQ(o.bekleyen(), (std::vector<std::string>{"/tmp/a b.sql", "/c.sql"}));
  // Two files from one opening keep their order and are announced by a single event.
  EXPECT_EQ(o.olay_sayisi("bekleyen-dosyalar"), 1);
}

TEST(CalismaOlayi, OnlyDropsOnTheMainWindowAreQueued) {
  Ortam o;
  o.pencere("main");
  o.pencere("ws-1");
  o.olay(kabuk::OlayDosyaBirakildi{"ws-1", {"/tmp/a.sql"}});
  EXPECT_TRUE(o.bekleyen().empty());
  o.olay(kabuk::OlayDosyaBirakildi{"main", {"/tmp/klasor", "/tmp/b.docx"}});
  // Dropped paths are queued as they come, whatever their extension.
  EXPECT_EQ(o.bekleyen(), (std::vector<std::string>{"/tmp/klasor", "/tmp/b.docx"}));
}

TEST(CalismaOlayi, DestroyingMainTakesItsWindowsButNotTheExportWindow) {
  Ortam o;
  for (auto e : {"main", "baglantilar", "ayarlar", "git-izlenen", "ws-1", "ws-22", "export", "ws-", "ws-1a"})
    o.pencere(e);
  o.arka->pencereyi_kapat_kullanici("main");
  // Closing main sets off further closings, and these are only finished once the shell has been
  // pumped.
  o.arka->pompala();
  auto kalan = o.arka->pencereler();
  // The label rule is "ws-" followed by digits alone. "ws-1" and "ws-22" go with main, while "ws-"
  // has no digits and "ws-1a" has a letter after them, so both stay open with "export".
  EXPECT_EQ(kalan, (std::vector<std::string>{"export", "ws-", "ws-1a"}));
  // The worksheet windows' own destruction found no main window to tell; nothing else happened.
  EXPECT_EQ(o.olay_sayisi("wsp-kapandi"), 0);
}

TEST(CalismaOlayi, AClosedWorksheetWindowIsReportedToMain) {
  Ortam o;
  for (auto e : {"main", "ws-3", "ws-", "ws-1a", "ayarlar"}) o.pencere(e);
  for (auto e : {"ws-", "ws-1a", "ayarlar", "ws-3"}) o.arka->pencereyi_kapat_kullanici(e);
  o.arka->pompala();
  auto olaylar = o.arka->olaylar();
  // Four windows were closed with main still open, and only "ws-3" fits the worksheet label. The
  // others must cause no event of any kind.
  ASSERT_EQ(olaylar.size(), 1u);
  EXPECT_EQ(olaylar[0].hedef, "main");
  EXPECT_EQ(olaylar[0].olay, "wsp-kapandi");
  // The payload is JSON text, so the quotation marks belong to it.
  EXPECT_EQ(olaylar[0].yuk, "\"ws-3\"");
}

TEST(Cikis, AQuitWithoutCodeIsHeldWhileMainExistsEveryTime) {
  Ortam o;
  o.pencere("main");
  for (int i = 0; i < 2; ++i) {
    kabuk::CalismaOlayi istek = kabuk::OlayCikisIstendi{};
    // The event goes to u->olay directly, because the handler sets tutuldu in this very object.
    o.u->olay(istek);
    EXPECT_TRUE(std::get<kabuk::OlayCikisIstendi>(istek).tutuldu);
  }
  EXPECT_EQ(o.olay_sayisi("cikis-istegi"), 2);

  // A code of 0 is still a code. The handler has to ask whether one is present, not whether it
  // differs from zero.
  kabuk::CalismaOlayi kodlu = kabuk::OlayCikisIstendi{0};
  o.u->olay(kodlu);
  EXPECT_FALSE(std::get<kabuk::OlayCikisIstendi>(kodlu).tutuldu);
  EXPECT_EQ(o.olay_sayisi("cikis-istegi"), 2);
}

TEST(Cikis, WithoutMainTheQuitStopsBackgroundWork) {
  Ortam o;
  o.pencere("export");
  auto& iz = o.u->durum<izleme::IzlemeDurum>();
  auto& gd = o.u->durum<git::GitArkaPlanDurum>();
  // The sampler and the poller are nothing but their stop flags here, with no threads behind them.
  // A raised flag is all the evidence a stop leaves.
  auto ornek = izleme::Kayit{std::make_shared<izleme::DurBayragi>(), std::make_shared<izleme::Sayaclar>()};
  auto poller = std::make_shared<std::atomic<bool>>(false);
  iz.yuvalar["db1"] = ornek;
  gd.poll_bayraklari["p1"] = poller;
  kabuk::CalismaOlayi istek = kabuk::OlayCikisIstendi{};
  o.u->olay(istek);
  // An open export window does not hold the quit back; only main does.
  EXPECT_FALSE(std::get<kabuk::OlayCikisIstendi>(istek).tutuldu);
  EXPECT_TRUE(ornek.dur->kalkti());
  EXPECT_TRUE(poller->load());
  // The exit event that follows finds nothing left to stop.
  kabuk::CalismaOlayi son = kabuk::OlayCikis{0};
  o.u->olay(son);
}

TEST(Cikis, SamplersThenPollersThenTheSidecar) {
  Ortam o;
  auto& iz = o.u->durum<izleme::IzlemeDurum>();
  auto& gd = o.u->durum<git::GitArkaPlanDurum>();
  auto& sd = o.u->durum<sidecar::SidecarDurum>();
  auto ornek = izleme::Kayit{std::make_shared<izleme::DurBayragi>(), std::make_shared<izleme::Sayaclar>()};
  auto poller = std::make_shared<std::atomic<bool>>(false);
  iz.yuvalar["db1"] = ornek;
  gd.poll_bayraklari["p1"] = poller;

  // Each stop step takes its state's lock; holding a later lock shows how far the sequence got.
  std::unique_lock poller_kilidi(gd.poll_kilidi);
  std::unique_lock sidecar_kilidi(sd.kilit);
  std::atomic<bool> bitti = false;
  std::thread t([&] {
    kabuk::CalismaOlayi son = kabuk::OlayCikis{0};
    o.u->olay(son);
    bitti = true;
  });
  while (!ornek.dur->kalkti()) std::this_thread::yield();
  // The pause gives a wrong order time to show itself: if the pollers were stopped without waiting
  // for their lock, the flag would be up by now.
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_FALSE(poller->load());
  poller_kilidi.unlock();
  while (!poller->load()) std::this_thread::yield();
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  // Both flags are raised, yet the exit event has not returned. That leaves the sidecar as the
  // last step, still waiting for its lock.
  EXPECT_FALSE(bitti.load());
  sidecar_kilidi.unlock();
  t.join();
  EXPECT_TRUE(bitti.load());
}

TEST(IkinciAcilis, QueuesItsFilesAndBringsMainForward) {
  GeciciDizin g;
  auto a = g.dosya("b.sql");
  Ortam o;
  o.pencere("main", false);
  o.arka->pencere_istegi("main", {kabuk::PencereIslem::SimgeyeKucult});
  // This has to clear the window requests too, or the minimise request above would stand first in
  // the list compared below.
  o.arka->olaylari_temizle();
  // The second launch passes its own working folder, and "b.sql" is resolved there, not in the
  // folder of the running program. "--yeni" is dropped as an option.
  lib::ikinci_acilis(*o.u, {"prog", "--yeni", "b.sql"}, g.yol.string());
  EXPECT_EQ(o.bekleyen(), std::vector<std::string>{a.string()});
  using I = kabuk::PencereIslem;
  std::vector<std::pair<std::string, I>> beklenen = {{"main", I::SimgedenCikar}, {"main", I::Goster},
                                                      {"main", I::Odakla}};
  // The order is part of the check: the window leaves the minimised state, is shown, and only then
  // takes the focus.
  EXPECT_EQ(o.arka->istekler(), beklenen);
  auto p = o.arka->pencere("main");
  EXPECT_TRUE(p->gorunur && p->odakli && !p->simge);

  // A missing file is queued to be reported, and the window still comes forward.
  o.arka->olaylari_temizle();
  lib::ikinci_acilis(*o.u, {"prog", "yok.sql"}, g.yol.string());
  EXPECT_EQ(o.olay_sayisi("bekleyen-dosyalar"), 1);
  // The window was already visible and focused, yet all three requests are sent again. They do not
  // depend on its state.
  EXPECT_EQ(o.arka->istekler().size(), 3u);
}

TEST(Baglam, BuiltOnALargeStack) {
  std::size_t boyut = 0;
  std::function<void()> is = [&] {
    pthread_attr_t a;
    pthread_getattr_np(pthread_self(), &a);
    // The size is read from inside the thread that runs the function. It reaches the outer
    // variable by reference, which works only because buyuk_yiginda_calistir does not return
    // before the function has finished.
    pthread_attr_getstacksize(&a, &boyut);
    pthread_attr_destroy(&a);
  };
  ASSERT_TRUE(lib::buyuk_yiginda_calistir(is));
  EXPECT_GE(boyut, 8u * 1024u * 1024u);
}

TEST(Havuz, AThrowingTaskDoesNotTakeThePoolDown) {
  Ortam o;
  std::promise<void> soz;
  o.u->arka_planda([] { throw std::runtime_error("boom"); });
  o.u->arka_planda([&] { soz.set_value(); });
  // The time limit turns a dead pool into a failed check after five seconds instead of a test that
  // hangs.
  EXPECT_EQ(soz.get_future().wait_for(std::chrono::seconds(5)), std::future_status::ready);
}

// The start after a kill: the data folder and its logs folder are the owner's alone, and the unfinished files of
// an export run whose process was killed are gone.
TEST(Acilis, OldurulenKosununParcalariSonrakiAcilistaSilinir) {
  test_yardim::taze_surecte([] {
    test_yardim::GeciciDizin kok, cikti;
    test_yardim::veri_kokunu_ayarla(kok.yol());
    const fs::path kosu = cikti / "kosu";
    // The killed process runs no clean-up, so its .part file stays on disk. The folder lies under
    // cikti, outside the data root, and the next start is never told about it here. It can only
    // learn of it from what kosu_kaydi_ac left behind.
    pid_t olen = test_yardim::yaptir_ve_oldur([&] {
      auto u = test_yardim::uygulama();
      if (!export_::kosu_kaydi_ac(*u, kosu)) std::_Exit(3);
      test_yardim::yaz(kosu / "_kosu.json.part", "{");
    });
    // Without this check the test would also pass if the unfinished file had never been written.
    GEREK(olen > 0 && fs::exists(kosu / "_kosu.json.part"));
    Ortam o;
    o.u->hazir();
    GEREK(!o.u->kurulum_hatasi());
    GEREK(!fs::exists(kosu / "_kosu.json.part"));
    struct stat st{};
    // The mask 07777 takes in the set-id and sticky bits as well, so the mode must be exactly
    // 0700.
    GEREK(::stat((kok / test_yardim::KIMLIK).c_str(), &st) == 0 && (st.st_mode & 07777) == 0700);
    GEREK(::stat((kok / test_yardim::KIMLIK / "logs").c_str(), &st) == 0 && (st.st_mode & 07777) == 0700);
  });
}
