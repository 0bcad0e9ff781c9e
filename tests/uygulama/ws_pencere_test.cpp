// Detached worksheet windows, closing them all, and bringing the main window to the front.
#include "uygulama/ws_pencere.h"

#include "yardim/pencere_ortami.h"

namespace {

using namespace pencere_ortami;

// Zero, a small negative and the smallest 64-bit value are all refused, and the error text carries
// the number back, such as "geçersiz worksheet: -5".
TEST(WsPencere, NumbersBelowOneAreRefused) {
  Ortam o;
  for (std::int64_t n : {std::int64_t{0}, std::int64_t{-5}, INT64_MIN}) {
    auto y = o.gonder("ws_pencere_ac", {{"wsId", n}, {"baslik", "Sorgu 1"}, {"istek", {{"a", 1}}}});
    EXPECT_FALSE(y.basarili);
    EXPECT_EQ(y.metin, "geçersiz worksheet: " + std::to_string(n));
    // A refused call must leave no stored request behind. The store is shared, so it is read under
    // its own lock, which is released at the end of each pass before the next command is sent.
    auto& d = o.u->durum<ek_pencere::EkPencereIstekleri>();
    std::lock_guard l(d.kilit);
    EXPECT_TRUE(d.istekler.empty());
  }
  // A window may appear after the command has answered, so the test waits a moment before
  // counting. The one window left is main.
  std::this_thread::sleep_for(20ms);
  EXPECT_EQ(o.pencere_sayisi(), 1u);
}

TEST(WsPencere, OpensLabelledByNumberAndTitledByTheCaller) {
  Ortam o;
  json istek = {{"wsId", 7}, {"icerik", "select 1 from dual"}, {"kirli", true}};
  auto y = o.gonder("ws_pencere_ac", {{"wsId", 7}, {"baslik", "Sorgu 3"}, {"istek", istek}});
  ASSERT_TRUE(y.basarili) << y.metin;
  EXPECT_EQ(y.metin, "null");
  // The window fetches its start request under its own label. This runs before the wait for the
  // window, so the request must already be stored when the open command answers.
  EXPECT_EQ(json::parse(o.gonder("ek_pencere_baslangic", json::object(), "ws-7").metin), istek);
  ASSERT_TRUE(o.pencere_gelir("ws-7"));
  auto p = *o.arka->pencere("ws-7");
  EXPECT_EQ(p.baslik, "Tallowbracken — Sorgu 3");
  EXPECT_EQ(p.ayar.sayfa, "index.html?pencere=ws-7");
  EXPECT_EQ(p.ayar.genislik, 1100);
  EXPECT_EQ(p.ayar.yukseklik, 760);
  ASSERT_TRUE(p.ayar.en_kucuk);
  EXPECT_EQ(*p.ayar.en_kucuk, std::pair(640.0, 420.0));
}

TEST(WsPencere, ReopeningAnOpenWindowKeepsItsTitleAndSendsNoEvent) {
  Ortam o;
  ASSERT_TRUE(o.gonder("ws_pencere_ac", {{"wsId", 7}, {"baslik", "Sorgu 3"}, {"istek", 1}}).basarili);
  ASSERT_TRUE(o.pencere_gelir("ws-7"));
  ASSERT_TRUE(o.arka->pencere_istegi("ws-7", {PencereIslem::SimgeyeKucult}));
  // Clearing drops the recorded window requests as well as the events, so the minimise above does
  // not show up in the list checked below.
  o.arka->olaylari_temizle();

  auto y = o.gonder("ws_pencere_ac", {{"wsId", 7}, {"baslik", "Başka"}, {"istek", {{"yeni", true}}}});
  ASSERT_TRUE(y.basarili) << y.metin;
  EXPECT_EQ(o.istekler("ws-7"), (std::vector{PencereIslem::SimgedenCikar, PencereIslem::Goster, PencereIslem::Odakla}));
  auto p = *o.arka->pencere("ws-7");
  EXPECT_EQ(p.baslik, "Tallowbracken — Sorgu 3");
  EXPECT_FALSE(p.simge);
  EXPECT_TRUE(p.odakli);
  EXPECT_TRUE(o.arka->olaylar().empty());
  // The title stays, but the stored request is replaced: the second call's object is returned, not
  // the 1 from the first.
  EXPECT_EQ(o.gonder("ek_pencere_baslangic", json::object(), "ws-7").metin, R"({"yeni":true})");
  std::this_thread::sleep_for(20ms);
  EXPECT_EQ(o.pencere_sayisi(), 2u);
}

TEST(WsPencere, ClosingAllDestroysOnlyWorksheetLabels) {
  Ortam o;
  // Only ws- followed by digits alone counts, so ws-1 and ws-12 go. The others miss by one detail
  // each: no digits, a trailing letter, a second dash, upper case.
  for (const char* e : {"ws-1", "ws-12", "ws-", "ws-1a", "ws-x", "wsx-1", "ws--1", "WS-2", "ayarlar", "baglantilar",
                        "export"})
    o.pencere(e);
  auto y = o.gonder("ws_pencereleri_kapat");
  ASSERT_TRUE(y.basarili) << y.metin;
  EXPECT_EQ(y.metin, "null");
  auto kalan = o.arka->pencereler();
  // Sorting removes any dependence on the back end's order. Comparison is by byte, so WS-2 comes
  // before the lower-case names.
  std::sort(kalan.begin(), kalan.end());
  EXPECT_EQ(kalan, (std::vector<std::string>{"WS-2", "ayarlar", "baglantilar", "export", "main", "ws-", "ws--1",
                                             "ws-1a", "ws-x", "wsx-1"}));
  // Destroyed, not asked to close.
  EXPECT_EQ(o.istekler("ws-1"), std::vector{PencereIslem::YokEt});
}

TEST(WsPencere, ClosingAllGoesOnPastAWindowThatDoesNotAnswer) {
  Ortam o;
  o.pencere("ws-1");
  o.pencere("ws-2");
  o.arka->bozuk_pencere("ws-1");
  EXPECT_TRUE(o.gonder("ws_pencereleri_kapat").basarili);
  EXPECT_FALSE(o.arka->pencere("ws-2"));
}

TEST(WsPencere, MainWindowIsBroughtForwardWhenItExists) {
  Ortam o;
  ASSERT_TRUE(o.arka->pencere_istegi("main", {PencereIslem::SimgeyeKucult}));
  // Hidden as well as minimised, so that restoring, showing and focusing each have something to
  // change.
  ASSERT_TRUE(o.u->gizle("main"));
  o.arka->olaylari_temizle();
  auto y = o.gonder("ana_pencereyi_one_getir", json::object(), "ws-3");
  ASSERT_TRUE(y.basarili) << y.metin;
  EXPECT_EQ(o.istekler("main"), ONE_CIKAR);
  auto p = *o.arka->pencere("main");
  EXPECT_FALSE(p.simge);
  EXPECT_TRUE(p.gorunur);
  EXPECT_TRUE(p.odakli);
  EXPECT_FALSE(p.ustte);

  // With main gone the command still succeeds with null, and it sends no window request at all.
  o.arka->pencereyi_kapat_kullanici("main");
  o.arka->olaylari_temizle();
  y = o.gonder("ana_pencereyi_one_getir", json::object(), "ws-3");
  ASSERT_TRUE(y.basarili) << y.metin;
  EXPECT_EQ(y.metin, "null");
  EXPECT_TRUE(o.arka->istekler().empty());
}

}  // namespace
