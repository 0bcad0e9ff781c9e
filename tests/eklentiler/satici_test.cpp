/*
 * Checks how the store's address and token are accepted, kept and sent. The address goes into a
 * settings file and the token into the password store, and ayar gives a result only when both are
 * there. The last test follows the token over real requests to two local servers, one of them
 * configured as the service.
 */
#include "eklentiler/satici.h"

#include <gtest/gtest.h>

#include <fstream>

#include "oracle/baglantilar.h"
#include "ortak/dil.h"
#include "ortak/dosya_oku.h"
#include "ortak/veri_dizini.h"
#include "yardim/http_sunucu.h"
#include "yardim/taze_surec.h"

namespace {

struct SaticiTest : ::testing::Test {
  test_yardim::GeciciDizin kok;
  // The test keeps its own share of the store so that it can count the entries in it.
  std::shared_ptr<baglantilar::BellekDeposu> depo = std::make_shared<baglantilar::BellekDeposu>();
  std::unique_ptr<kabuk::Uygulama> u;
  SaticiTest() {
    dil::TURKCE = false;
    test_yardim::veri_kokunu_ayarla(kok.yol());
    baglantilar::sifre_deposu_ayarla(depo);
    u = test_yardim::uygulama();
  }
};

constexpr const char* JETON = "0123456789abcdef0123456789abcdef";

TEST_F(SaticiTest, WithoutSettingsTheServiceIsNotConfigured) {
  auto a = satici::ayar(*u);
  ASSERT_FALSE(a);
  EXPECT_EQ(a.error(), dil::metin("satici.ayarlanmamis"));
  // An address alone is not enough for the store.
  ASSERT_TRUE(satici::ayarla(*u, "https://magaza.example", JETON));
  // Deleting the token leaves the address in the settings file. The store then reports the same
  // error as when nothing was set.
  baglantilar::sifre_sil(satici::JETON_HESABI);
  EXPECT_TRUE(satici::taban_adres(*u));
  EXPECT_EQ(satici::ayar(*u).error(), dil::metin("satici.ayarlanmamis"));
}

TEST_F(SaticiTest, AddressAndTokenAreCheckedAndTheTokenStaysInTheKeyring) {
  // Refused are plain http to a host that is not the loopback, another scheme, a text without a
  // scheme and an address with a query.
  for (const char* kotu : {"http://magaza.example", "ftp://magaza.example", "magaza", "https://m.example/?a=1"})
    EXPECT_FALSE(satici::ayarla(*u, kotu, JETON)) << kotu;
  // A token is 32 lower-case hexadecimal digits. The cases are empty, in capitals, too short, and
  // of the right length with a "g".
  for (const char* kotu : {"", "0123456789ABCDEF0123456789ABCDEF", "0123456789abcdef", "g123456789abcdef0123456789abcdef"})
    EXPECT_EQ(satici::ayarla(*u, "https://magaza.example", kotu).error(), dil::metin("satici.jeton-gecersiz")) << kotu;
  // A refused call must not leave the address behind, even when only the token was wrong.
  EXPECT_FALSE(satici::taban_adres(*u));

  ASSERT_TRUE(satici::ayarla(*u, "https://magaza.example/", JETON));
  auto a = satici::ayar(*u);
  ASSERT_TRUE(a) << a.error();
  EXPECT_EQ(a->taban_adres, "https://magaza.example");
  EXPECT_EQ(a->jeton, JETON);
  auto dosya = dosya_oku::baytlari_oku(*veri_dizini::veri_dizini(*u) / satici::AYAR_DOSYASI);
  ASSERT_TRUE(dosya);
  // The raw bytes of the file are searched, so the token would be found under whatever key it
  // stood.
  EXPECT_EQ(dosya->find(JETON), std::string::npos);
  EXPECT_EQ(depo->oge_sayisi(), 1u);

  ASSERT_TRUE(satici::ayarla(*u, "http://127.0.0.1:8080", JETON));  // the tests' loopback server
}

TEST_F(SaticiTest, TheTokenGoesOnlyToTheServicesOrigin) {
  // This server is declared first because the handler of the other one refers to it and must not
  // outlive it.
  yardim::HttpSunucu baska([](const yardim::HttpIstek&, yardim::HttpBaglanti& b) { b.cevap(200, "ok"); });
  yardim::HttpSunucu kendi([&](const yardim::HttpIstek& r, yardim::HttpBaglanti& b) {
    if (r.yol == "/paket") b.cevap(302, "", {{"Location", baska.adres("/paket")}});
    else b.cevap(200, "ok");
  });
  ASSERT_TRUE(satici::ayarla(*u, kendi.adres("/api"), JETON));
  auto a = satici::ayar(*u);
  ASSERT_TRUE(a);
  // The first two addresses lie outside the configured "/api" and still get the token, since the
  // origin decides and not the path. The other server is reached twice, by the redirect from
  // "/paket" and directly, and must see no token either time.
  for (auto url : {kendi.adres("/katalog"), kendi.adres("/paket"), baska.adres("/dogrudan")})
    ASSERT_EQ(http_istemci::al(satici::istek(*a, url), 10).aktarim.son, http_istemci::Son::Tamam) << url;
  auto k = kendi.istekler();
  ASSERT_EQ(k.size(), 2u);
  for (auto& r : k) EXPECT_EQ(r.baslik(std::string(satici::JETON_BASLIGI)), JETON);
  auto b = baska.istekler();
  ASSERT_EQ(b.size(), 2u);
  for (auto& r : b) EXPECT_FALSE(r.baslik(std::string(satici::JETON_BASLIGI))) << r.yol;
}

}  // namespace
