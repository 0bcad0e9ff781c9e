#include "ortak/yol_denetimi.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ortak/dil.h"
#include "yardim/taze_surec.h"

namespace fs = std::filesystem;
using namespace test_yardim;

namespace {

struct YolDenetimi : ::testing::Test {
  GeciciDizin g;
  fs::path veri = g / "veri";
  fs::path disari = g / "disari";
  void SetUp() override {
    dil::TURKCE = false;
    fs::create_directories(veri / "logs");
    fs::create_directories(disari);
    yaz(veri / "baglantilar.json", "[]");
  }
  void TearDown() override { dil::TURKCE = false; }
};

// Each path a page may name, and what the rule makes of it: the path to use, or the refusal's text.
TEST_F(YolDenetimi, KurallarTablosu) {
  fs::create_symlink(disari / "yeni.xlsx", disari / "sarkan.xlsx");            // dangling: its target is used
  fs::create_symlink("ara.xlsx", disari / "zincir.xlsx");                      // relative, through a second link
  fs::create_symlink(disari / "son.xlsx", disari / "ara.xlsx");
  fs::create_symlink(veri / "baglantilar.json", disari / "sinsi.xlsx");        // a link into the data folder
  fs::create_directory_symlink(veri, disari / "kisayol");                      // a folder link onto it
  const std::string nul("b.xlsx\0.csv", 11);

  struct Durum {
    std::string yol;
    std::string beklenen;  // the path to use, or the error text
  };
  const std::string ver = veri.string();
  const std::vector<Durum> durumlar = {
      {(disari / "a.xlsx").string(), (disari / "a.xlsx").string()},
      {"../x.xlsx", "cannot use ../x.xlsx: the path must be absolute and must not contain a NUL character"},
      {"x.xlsx", "cannot use x.xlsx: the path must be absolute and must not contain a NUL character"},
      {"", "cannot use : the path must be absolute and must not contain a NUL character"},
      {(disari / nul).string(),
       "cannot use " + (disari / "b.xlsx").string() + "\\0.csv: the path must be absolute and must not contain a NUL character"},
      {(disari / "sarkan.xlsx").string(), (disari / "yeni.xlsx").string()},
      {(disari / "zincir.xlsx").string(), (disari / "son.xlsx").string()},
      {ver + "/baglantilar.json", "cannot use " + ver + "/baglantilar.json: it is in the program's own data folder"},
      {ver, "cannot use " + ver + ": it is in the program's own data folder"},
      {ver + "/", "cannot use " + ver + "/: it is in the program's own data folder"},
      {ver + "/logs/yeni.log", "cannot use " + ver + "/logs/yeni.log: it is in the program's own data folder"},
      {(disari / "../veri/baglantilar.json").string(),
       "cannot use " + (disari / "../veri/baglantilar.json").string() + ": it is in the program's own data folder"},
      {(disari / "sinsi.xlsx").string(), "cannot use " + ver + "/baglantilar.json: it is in the program's own data folder"},
      {(disari / "kisayol/baglantilar.json").string(),
       "cannot use " + (disari / "kisayol/baglantilar.json").string() + ": it is in the program's own data folder"},
      // A sibling whose name starts like the data folder's is not inside it.
      {ver + "-eski/baglantilar.json", ver + "-eski/baglantilar.json"},
  };
  for (const auto& d : durumlar) {
    auto r = yol_denetimi::denetle(d.yol, veri);
    EXPECT_EQ(r ? r->string() : r.error(), d.beklenen) << yol_denetimi::gorunur(d.yol);
  }
  // Without a known data folder only the form of the path is judged.
  EXPECT_EQ(yol_denetimi::denetle(ver + "/baglantilar.json", std::nullopt).value(), veri / "baglantilar.json");
  EXPECT_EQ(test_yardim::oku(veri / "baglantilar.json"), "[]");
}

TEST_F(YolDenetimi, KaydetmeMetinleriVeTurkce) {
  const std::string nul("/tmp/b.xlsx\0.csv", 16);
  EXPECT_EQ(yol_denetimi::denetle(nul, veri, yol_denetimi::KAYDETME).error(),
            "cannot save to /tmp/b.xlsx\\0.csv: the path must be absolute and must not contain a NUL character");
  dil::TURKCE = true;
  EXPECT_EQ(yol_denetimi::denetle("a.sql", veri).error(),
            "a.sql kullanılamaz: yol mutlak olmalı ve NUL karakteri içermemeli");
  EXPECT_EQ(yol_denetimi::denetle((veri / "x").string(), veri).error(),
            (veri / "x").string() + " kullanılamaz: programın kendi veri klasöründe");
  EXPECT_EQ(yol_denetimi::denetle((veri / "x").string(), veri, yol_denetimi::KAYDETME).error(),
            (veri / "x").string() + " yoluna kaydedilemez: programın kendi veri klasöründe");
}

// A folder the program works in as a whole: neither the data folder, nor inside it, nor holding it.
TEST(YolDenetimiKlasor, VeriKlasorunuTutanKlasorReddedilir) {
  GeciciDizin kok;
  veri_kokunu_ayarla(kok.yol());  // the home folder and the data folder's root
  dil::TURKCE = false;
  auto u = uygulama();
  const fs::path veri = kok / KIMLIK;
  fs::create_directories(veri);
  fs::create_directories(kok / "projeler" / "p");
  fs::create_directory_symlink(kok.yol(), kok / "projeler" / "eve");

  EXPECT_EQ(yol_denetimi::klasor_denetle(*u, (kok / "projeler" / "p").string()).value(), kok / "projeler" / "p");
  EXPECT_EQ(yol_denetimi::klasor_denetle(*u, kok.yol().string()).error(),
            "cannot use " + kok.yol().string() + ": it contains the program's own data folder");
  EXPECT_EQ(yol_denetimi::klasor_denetle(*u, (kok / "projeler" / "eve").string()).error(),
            "cannot use " + kok.yol().string() + ": it contains the program's own data folder");
  EXPECT_EQ(yol_denetimi::klasor_denetle(*u, veri.string()).error(),
            "cannot use " + veri.string() + ": it is in the program's own data folder");
  EXPECT_EQ(yol_denetimi::klasor_denetle(*u, (veri / "git").string()).error(),
            "cannot use " + (veri / "git").string() + ": it is in the program's own data folder");
  dil::TURKCE = true;
  EXPECT_EQ(yol_denetimi::klasor_denetle(*u, "/").error(), "/ kullanılamaz: programın kendi veri klasörünü içeriyor");
  dil::TURKCE = false;

  EXPECT_TRUE(yol_denetimi::veri_disinda(*u, kok / "projeler" / "p" / "a.sql"));
  EXPECT_EQ(yol_denetimi::veri_disinda(*u, kok / "projeler" / "eve" / KIMLIK / "baglantilar.json").error(),
            "cannot use " + (veri / "baglantilar.json").string() + ": it is in the program's own data folder");
  // A link into the data folder, taken itself (removed, renamed) or followed (read, written).
  fs::create_symlink(veri / "baglantilar.json", kok / "projeler" / "p" / "bag.json");
  EXPECT_TRUE(yol_denetimi::veri_disinda(*u, kok / "projeler" / "p" / "bag.json", true));
  EXPECT_FALSE(yol_denetimi::veri_disinda(*u, kok / "projeler" / "p" / "bag.json", false));
  EXPECT_FALSE(yol_denetimi::veri_disinda(*u, kok / "projeler" / "eve" / KIMLIK, true));
}

}  // namespace
