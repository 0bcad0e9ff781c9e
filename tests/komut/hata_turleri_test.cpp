// The error vocabulary the front end reads is generated from the core's; this keeps the checked-in module in step.
#include "komut/hata_turleri.h"

#include <gtest/gtest.h>

#include <string>

#include <fmt/format.h>

#include "yardim/uretilen.h"

namespace {

TEST(HataTurleri, OnYuzModuluSozluktenUretilmis) {
  const std::string yol = "ui/src/kabuk/hata-turleri.ts";
  std::string uretilen = hata_turleri::ts_modulu();
  EXPECT_TRUE(test_yardim::uretilen_dosya(yol, uretilen) == uretilen)
      << yol << " differs from the error vocabulary; rewrite it with TALBR_KOMUT_TABLOSU_YAZ=1 and this test";
  // Every marker and kind is in the module, as the front end matches it.
  EXPECT_NE(uretilen.find("export const HATA_AYIRICI = \"\\u001f\";"), std::string::npos);
  for (auto k : hata_turleri::KUYRUKLAR) EXPECT_NE(uretilen.find(fmt::format("  {0}: \"{0}\",", k)), std::string::npos) << k;
  for (auto t : hata_turleri::GIT_TURLERI) {
    std::string_view tur = t.substr(hata_turleri::GIT_ONEKI.size(), t.size() - hata_turleri::GIT_ONEKI.size() - 1);
    EXPECT_NE(uretilen.find(fmt::format("  \"{}\",", tur)), std::string::npos) << t;
  }
  for (auto o : {hata_turleri::GIT_KLASOR_YOK, hata_turleri::GIT_DEPO_YOK, hata_turleri::GIT_DAL_BOS})
    EXPECT_NE(uretilen.find(fmt::format("\"{}\"", o)), std::string::npos) << o;
}

}  // namespace
