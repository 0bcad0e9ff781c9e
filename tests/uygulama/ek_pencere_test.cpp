// Auxiliary windows: opening on behalf of another window, the request hand-off, re-targeting an open window and
// the window-building thread.
#include "uygulama/ek_pencere.h"

#include "yardim/pencere_ortami.h"

namespace {

using namespace pencere_ortami;
using ek_pencere::EkPencereIstekleri;

// Looks into the stored requests directly, under their mutex. The start command cannot replace
// this, since it answers null both for a missing entry and for a stored null.
bool kayitli_mi(Ortam& o, const std::string& etiket) {
  auto& d = o.u->durum<EkPencereIstekleri>();
  std::lock_guard l(d.kilit);
  return d.istekler.contains(etiket);
}

TEST(EkPencere, UnknownLabelsAreRefusedAndNothingIsStored) {
  Ortam o;
  // Labels must match exactly: a capital letter or a trailing blank is enough for refusal, and so
  // are labels of windows that exist but are not auxiliary, such as main and baglantilar.
  for (std::string e : {"Ayarlar", "export", "baglantilar", "ws-1", "main", "", "ayarlar "}) {
    auto y = o.gonder("ek_pencere_ac", {{"etiket", e}, {"istek", {{"x", 1}}}});
    EXPECT_FALSE(y.basarili) << e;
    EXPECT_EQ(y.metin, "bilinmeyen pencere: " + e);
    EXPECT_FALSE(kayitli_mi(o, e)) << e;
  }
  std::this_thread::sleep_for(20ms);  // a wrongly started building thread would have made its window by now
  // The one window is main.
  EXPECT_EQ(o.pencere_sayisi(), 1u);
}

TEST(EkPencere, EachAuxiliaryWindowOpensWithItsTitleSizeAndPage) {
  struct Durum {
    std::string etiket;
    bool turkce;
    std::string baslik;
    // Width and height, then the least width and height, compared below with genislik, yukseklik
    // and the en_kucuk pair.
    double g, y, eg, ey;
  };
  const Durum durumlar[] = {
      {"ayarlar", false, "Tallowbracken — Settings", 960, 680, 720, 480},
      {"git-ayarlar", false, "Tallowbracken — Git settings", 780, 720, 600, 480},
      {"git-izlenen", true, "Tallowbracken — İzlenen objeler", 820, 640, 600, 420},
      {"hata-bildir", true, "Tallowbracken — Hata bildir", 760, 720, 560, 480},
  };
  for (const auto& d : durumlar) {
    // A new environment for each row keeps the window count, the events and the stored requests of
    // one label away from the next.
    Ortam o;
    dil::TURKCE = d.turkce;
    json istek = {{"kategori", "genel"}};
    auto y = o.gonder("ek_pencere_ac", {{"etiket", d.etiket}, {"istek", istek}});
    ASSERT_TRUE(y.basarili) << y.metin;
    EXPECT_EQ(y.metin, "null");
    // The request is there before the window, so a page that loads at once finds it.
    EXPECT_EQ(o.gonder("ek_pencere_baslangic", json::object(), d.etiket).metin, istek.dump());
    ASSERT_TRUE(o.pencere_gelir(d.etiket)) << d.etiket;
    auto p = *o.arka->pencere(d.etiket);
    EXPECT_EQ(p.baslik, d.baslik);
    EXPECT_EQ(p.ayar.sayfa, "index.html?pencere=" + d.etiket);
    EXPECT_EQ(p.ayar.genislik, d.g);
    EXPECT_EQ(p.ayar.yukseklik, d.y);
    // Checked with ASSERT because the next line dereferences the optional.
    ASSERT_TRUE(p.ayar.en_kucuk) << d.etiket;
    EXPECT_EQ(*p.ayar.en_kucuk, std::pair(d.eg, d.ey));
    // Only the shell's defaults otherwise.
    EXPECT_TRUE(p.ayar.boyutlanabilir);
    EXPECT_FALSE(p.ayar.ustte);
    EXPECT_FALSE(p.ayar.dosya_birakma);
    // The event is for windows already open; here the page is new and picks its request up itself.
    EXPECT_EQ(o.olay_sayisi("ek-pencere-ac"), 0);
  }
}

TEST(EkPencere, SecondCallRaisesTheOpenWindowAndSendsTheNewRequest) {
  Ortam o;
  ASSERT_TRUE(o.gonder("ek_pencere_ac", {{"etiket", "ayarlar"}, {"istek", {{"n", 1}}}}).basarili);
  ASSERT_TRUE(o.pencere_gelir("ayarlar"));
  // Minimised first, so that the checks on simge, gorunur and odakli below prove the raising undid
  // something. The log is then cleared, as it would otherwise still hold this request when
  // compared with ONE_CIKAR.
  ASSERT_TRUE(o.arka->pencere_istegi("ayarlar", {PencereIslem::SimgeyeKucult}));
  o.arka->olaylari_temizle();

  json yeni = {{"kategori", "editor"}, {"liste", {1, 2, 3}}};
  auto y = o.gonder("ek_pencere_ac", {{"etiket", "ayarlar"}, {"istek", yeni}});
  ASSERT_TRUE(y.basarili) << y.metin;
  EXPECT_EQ(o.istekler("ayarlar"), ONE_CIKAR);
  auto p = *o.arka->pencere("ayarlar");
  EXPECT_FALSE(p.simge);
  EXPECT_TRUE(p.gorunur);
  EXPECT_TRUE(p.odakli);
  EXPECT_FALSE(p.ustte);  // raised, not left pinned

  auto olaylar = o.arka->olaylar();
  ASSERT_EQ(olaylar.size(), 1u);
  EXPECT_EQ(olaylar[0].hedef, "");  // every window; the receivers compare the label
  EXPECT_EQ(olaylar[0].olay, "ek-pencere-ac");
  // The label travels beside the request because all auxiliary windows share this event name and
  // each receives every event.
  EXPECT_EQ(json::parse(olaylar[0].yuk), json({{"etiket", "ayarlar"}, {"istek", yeni}}));
  EXPECT_EQ(json::parse(o.gonder("ek_pencere_baslangic", json::object(), "ayarlar").metin), yeni);

  std::this_thread::sleep_for(20ms);
  EXPECT_EQ(o.pencere_sayisi(), 2u);  // main and ayarlar, no second settings window
}

TEST(EkPencere, FailingWindowOperationsStillAnswerAndSendTheEvent) {
  Ortam o;
  o.pencere("git-izlenen");
  // From here the operations on this window fail. Raising is best effort: the command must still
  // succeed and the event must still go out, or the page would miss its new request. The request
  // is a bare string here, as any JSON value is accepted.
  o.arka->bozuk_pencere("git-izlenen");
  auto y = o.gonder("ek_pencere_ac", {{"etiket", "git-izlenen"}, {"istek", "nesne"}});
  ASSERT_TRUE(y.basarili) << y.metin;
  EXPECT_EQ(o.olay_sayisi("ek-pencere-ac"), 1);
}

TEST(EkPencere, StartRequestIsACopyThatStaysAcrossCallsAndReopening) {
  Ortam o;
  // Nothing stored: main itself, or an auxiliary window never given a request.
  EXPECT_EQ(o.gonder("ek_pencere_baslangic").metin, "null");
  o.pencere("hata-bildir");
  EXPECT_EQ(o.gonder("ek_pencere_baslangic", json::object(), "hata-bildir").metin, "null");

  // A null member, a nested object, a fraction and a non-ASCII letter must all survive storing.
  // The comparison is on parsed values, so spacing or key order in the answer would not matter.
  json istek = {{"a", nullptr}, {"b", {{"c", 1.5}}}, {"d", "ç"}};
  ASSERT_TRUE(o.gonder("ek_pencere_ac", {{"etiket", "git-ayarlar"}, {"istek", istek}}).basarili);
  ASSERT_TRUE(o.pencere_gelir("git-ayarlar"));
  for (int i = 0; i < 2; ++i) {
    auto y = o.gonder("ek_pencere_baslangic", json::object(), "git-ayarlar");
    ASSERT_TRUE(y.basarili) << y.metin;
    EXPECT_EQ(json::parse(y.metin), istek);
  }

  // Closing leaves the request; a later open builds the window again as the first time.
  o.arka->pencereyi_kapat_kullanici("git-ayarlar");
  EXPECT_EQ(json::parse(o.gonder("ek_pencere_baslangic", json::object(), "git-ayarlar").metin), istek);
  // The null replaces the stored object, so the rebuilt window's page does not see the request
  // from before the closing.
  ASSERT_TRUE(o.gonder("ek_pencere_ac", {{"etiket", "git-ayarlar"}, {"istek", nullptr}}).basarili);
  ASSERT_TRUE(o.pencere_gelir("git-ayarlar"));
  EXPECT_EQ(o.gonder("ek_pencere_baslangic", json::object(), "git-ayarlar").metin, "null");
}

TEST(EkPencere, ArgumentsAreCheckedByTheRouter) {
  Ortam o;
  auto y = o.gonder("ek_pencere_ac", {{"etiket", "ayarlar"}});
  EXPECT_FALSE(y.basarili);
  EXPECT_EQ(y.metin, "command ek_pencere_ac missing required key istek");
  // The refusal comes before the command stores anything, so no entry appears even though the
  // label itself is valid.
  EXPECT_FALSE(kayitli_mi(o, "ayarlar"));
  // The label must be a string. The number 3 is refused with a message that names both the
  // argument and the command.
  y = o.gonder("ek_pencere_ac", {{"etiket", 3}, {"istek", 1}});
  EXPECT_FALSE(y.basarili);
  EXPECT_NE(y.metin.find("invalid args `etiket` for command `ek_pencere_ac`"), std::string::npos) << y.metin;
}

// ---- the building thread -----------------------------------------------------------------------------------

ek_pencere::InsaIstegi insa(const std::string& etiket, ek_pencere::Gosterim g, std::chrono::milliseconds denetim) {
  // Builds the input for calling pencere_insa_et directly, which lets a test pick the display mode
  // and the wait. The title key is the settings one whatever the label, so titles mean nothing in
  // the tests below.
  ek_pencere::InsaIstegi i;
  i.ayar.etiket = etiket;
  i.ayar.sayfa = ek_pencere::sayfa_adresi(etiket);
  i.baslik_anahtari = "ayarlar.pencere";
  i.gosterim = g;
  i.denetim = denetim;
  return i;
}

// In the SonraDenetle mode the builder creates the window, waits, then asks whether it is visible.
// Only a clear "hidden" makes it show and focus the window; a visible window, or a question that
// fails, is left alone.
TEST(EkPencereInsa, APageThatNeverShowsItsWindowIsShownAfterTheWait) {
  enum Sayfa { Gosterir, Gizli, SoruBasarisiz };
  struct Durum {
    Sayfa sayfa;
    std::vector<PencereIslem> sonra;  // the core's requests after the page's own
  };
  const Durum durumlar[] = {
      {Gosterir, {}},
      {Gizli, {PencereIslem::Goster, PencereIslem::Odakla}},
      {SoruBasarisiz, {}},
  };
  for (const auto& d : durumlar) {
    Ortam o;
    // The call blocks for its whole wait, so it runs on a thread of its own while the test plays
    // the page's part. The 400ms must be long enough for the hiding and the log clearing below to
    // happen before the check.
    std::thread t([&] { ek_pencere::pencere_insa_et(*o.u, insa("ayarlar", ek_pencere::Gosterim::SonraDenetle, 400ms)); });
    ASSERT_TRUE(o.pencere_gelir("ayarlar"));
    if (d.sayfa == Gizli) {
      ASSERT_TRUE(o.u->gizle("ayarlar"));
    }
    if (d.sayfa == SoruBasarisiz) o.arka->gorunurluk_sorusu_basarisiz(true);
    // Drops the test's own hide request, so that what remains in the log comes from the builder's
    // check.
    o.arka->olaylari_temizle();
    // The check is over once the thread has ended; reading the log earlier could miss its
    // requests.
    t.join();
    EXPECT_EQ(o.istekler("ayarlar"), d.sonra) << d.sayfa;
    if (d.sayfa == Gizli) {
      EXPECT_TRUE(o.arka->pencere("ayarlar")->gorunur);
      EXPECT_TRUE(o.arka->pencere("ayarlar")->odakli);
    }
  }
}

TEST(EkPencereInsa, ShownAtOnceWithoutAskingWhenTheCoreShowsIt) {
  Ortam o;
  // With this question failing, a builder that asked first would leave the window alone, as in the
  // case above. The two requests expected below therefore show that it did not depend on the
  // answer.
  o.arka->gorunurluk_sorusu_basarisiz(true);
  auto basla = std::chrono::steady_clock::now();
  ek_pencere::pencere_insa_et(*o.u, insa("baglantilar", ek_pencere::Gosterim::Hemen, 10s));
  // The 10s wait passed in must not be used in this mode. Half of it as the limit leaves room for
  // a slow machine and still catches a real wait.
  EXPECT_LT(std::chrono::steady_clock::now() - basla, 5s);
  EXPECT_EQ(o.istekler("baglantilar"), (std::vector{PencereIslem::Goster, PencereIslem::Odakla}));
}

TEST(EkPencereInsa, CreationFailureIsOneLineOnStandardError) {
  Ortam o;
  o.pencere("ayarlar");  // the shell refuses a second window with a label in use
  testing::internal::CaptureStderr();
  // The failure does not leave the function as an exception; it ends in the printed line, which
  // starts with the label.
  ek_pencere::pencere_insa_et(*o.u, insa("ayarlar", ek_pencere::Gosterim::Hemen, 0ms));
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "[ayarlar] pencere oluşturulamadı: a window with label `ayarlar` already exists\n");
  // After the failure nothing more is requested. In the Hemen mode a builder that carried on would
  // show and focus the older window, which has the same label.
  EXPECT_TRUE(o.istekler("ayarlar").empty());
}

TEST(EkPencereInsa, TheWaitEndsWhenTheApplicationGoes) {
  // Held by pointer so that the test can destroy the environment at a chosen moment and time it.
  auto o = std::make_unique<Ortam>();
  ASSERT_TRUE(o->gonder("ek_pencere_ac", {{"etiket", "ayarlar"}, {"istek", 1}}).basarili);
  ASSERT_TRUE(o->pencere_gelir("ayarlar"));
  auto basla = std::chrono::steady_clock::now();
  o.reset();  // joins the building thread, which is in its three-second wait
  // Less than the three-second wait, so passing means the wait was cut short and did not simply
  // run out.
  EXPECT_LT(std::chrono::steady_clock::now() - basla, 2s);
}

}  // namespace
