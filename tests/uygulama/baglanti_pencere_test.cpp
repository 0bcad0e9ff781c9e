// The connections window: its single request, re-targeting while open, and the window the core shows itself.
#include "uygulama/baglanti_pencere.h"

#include "yardim/pencere_ortami.h"

namespace {

using namespace pencere_ortami;

// The start command answers the JSON text null when no request is stored, so a page that asks too
// early gets a valid value rather than an error.
TEST(BaglantiPencere, NothingIsStoredBeforeTheFirstOpen) {
  Ortam o;
  auto y = o.gonder("baglanti_pencere_baslangic", json::object(), "baglantilar");
  ASSERT_TRUE(y.basarili) << y.metin;
  EXPECT_EQ(y.metin, "null");
}

TEST(BaglantiPencere, OpensAndIsShownByTheCoreAtOnce) {
  for (bool turkce : {false, true}) {
    // Each language needs a fresh environment: on a shared one the second call would find the
    // window open and re-target it instead of building it.
    Ortam o;
    dil::TURKCE = turkce;
    json istek = {{"secim", "PROD"}, {"acik", {"PROD"}}};
    auto y = o.gonder("baglanti_pencere_ac", {{"istek", istek}});
    ASSERT_TRUE(y.basarili) << y.metin;
    EXPECT_EQ(y.metin, "null");
    // Read before the window is awaited, so the request must already be stored when the open call
    // answers.
    EXPECT_EQ(json::parse(o.gonder("baglanti_pencere_baslangic", json::object(), "baglantilar").metin), istek);
    ASSERT_TRUE(o.pencere_gelir("baglantilar"));
    // Well inside the three seconds an auxiliary window would wait, and without asking whether it is visible.
    ASSERT_TRUE(o.bekle([&] { return o.istekler("baglantilar").size() == 2; }));
    EXPECT_EQ(o.istekler("baglantilar"), (std::vector{PencereIslem::Goster, PencereIslem::Odakla}));
    auto p = *o.arka->pencere("baglantilar");
    EXPECT_EQ(p.baslik, turkce ? "Tallowbracken — Bağlantılar" : "Tallowbracken — Connections");
    EXPECT_EQ(p.ayar.sayfa, "index.html?pencere=baglantilar");
    EXPECT_EQ(p.ayar.genislik, 980);
    EXPECT_EQ(p.ayar.yukseklik, 700);
    ASSERT_TRUE(p.ayar.en_kucuk);
    EXPECT_EQ(*p.ayar.en_kucuk, std::pair(760.0, 520.0));
    // A first open sends no event; the new page fetches its request through the start command.
    EXPECT_EQ(o.olay_sayisi("baglanti-pencere-ac"), 0);
  }
}

TEST(BaglantiPencere, EachCallWhileOpenRaisesAndSendsItsOwnRequest) {
  Ortam o;
  // Made directly rather than by the command, so even the first call below finds the label in use
  // and takes the re-targeting path.
  o.pencere("baglantilar");
  const json istekler[] = {{{"secim", "A"}}, {{"secim", "B"}, {"eylem", "cogalt"}}};
  for (const auto& i : istekler) ASSERT_TRUE(o.gonder("baglanti_pencere_ac", {{"istek", i}}).basarili);

  // The request log is not cleared between the two calls, so it must hold the full raising
  // sequence twice, in order.
  std::vector<PencereIslem> iki_kez = ONE_CIKAR;
  iki_kez.insert(iki_kez.end(), ONE_CIKAR.begin(), ONE_CIKAR.end());
  EXPECT_EQ(o.istekler("baglantilar"), iki_kez);
  auto olaylar = o.arka->olaylar();
  ASSERT_EQ(olaylar.size(), 2u);
  for (std::size_t k = 0; k < 2; ++k) {
    EXPECT_EQ(olaylar[k].hedef, "");
    EXPECT_EQ(olaylar[k].olay, "baglanti-pencere-ac");
    EXPECT_EQ(json::parse(olaylar[k].yuk), istekler[k]);  // the request itself, not wrapped
  }
  // The later request replaces the earlier one whole: B with its eylem is left, and nothing of A.
  EXPECT_EQ(json::parse(o.gonder("baglanti_pencere_baslangic", json::object(), "baglantilar").metin), istekler[1]);
  std::this_thread::sleep_for(20ms);
  EXPECT_EQ(o.pencere_sayisi(), 2u);
}

TEST(BaglantiPencere, TheLastRequestOutlivesTheWindow) {
  Ortam o;
  ASSERT_TRUE(o.gonder("baglanti_pencere_ac", {{"istek", {{"hata", "ORA-01017"}}}}).basarili);
  ASSERT_TRUE(o.pencere_gelir("baglantilar"));
  o.arka->pencereyi_kapat_kullanici("baglantilar");
  // Asked twice because reading must not use the request up: a reloaded page gets the same answer.
  for (int i = 0; i < 2; ++i)
    EXPECT_EQ(o.gonder("baglanti_pencere_baslangic", json::object(), "baglantilar").metin, R"({"hata":"ORA-01017"})");

  // An explicit null is a request like another and overwrites the stored hata object, while
  // leaving the key out, as in the last call, is refused.
  ASSERT_TRUE(o.gonder("baglanti_pencere_ac", {{"istek", nullptr}}).basarili);
  ASSERT_TRUE(o.pencere_gelir("baglantilar"));
  EXPECT_EQ(o.gonder("baglanti_pencere_baslangic", json::object(), "baglantilar").metin, "null");
  EXPECT_EQ(o.gonder("baglanti_pencere_ac").metin, "command baglanti_pencere_ac missing required key istek");
}

}  // namespace
