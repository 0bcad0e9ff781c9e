// Whole-file reading and the texts of file failures and paths, as every subsystem gets them.
#include "ortak/dosya_oku.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <string>

#include "yardim/taze_surec.h"

namespace {

namespace fs = std::filesystem;

TEST(DosyaOku, BaytlarVeHatalar) {
  test_yardim::GeciciDizin g;
  // Larger than one read, with every byte value, zero bytes included.
  std::string icerik;
  for (int i = 0; i < 200000; ++i) icerik.push_back(static_cast<char>(i * 7 % 256));
  std::ofstream(g.yol() / "b.bin", std::ios::binary) << icerik;
  std::ofstream(g.yol() / "bos", std::ios::binary);

  struct Durum {
    fs::path yol;
    Sonuc<std::string> beklenen;
  };
  const Durum durumlar[] = {
      {g.yol() / "b.bin", icerik},
      {g.yol() / "bos", std::string()},
      {g.yol() / "yok", hata("No such file or directory (os error 2)")},
      {g.yol(), hata("Is a directory (os error 21)")},
  };
  for (const auto& d : durumlar) EXPECT_EQ(dosya_oku::baytlari_oku(d.yol), d.beklenen) << d.yol;
  EXPECT_EQ(dosya_oku::sistem_hatasi(EACCES), "Permission denied (os error 13)");
}

TEST(DosyaOku, YolMetinleri) {
  EXPECT_EQ(dosya_oku::yol_metni("/tmp/a\xFF/b.sql"), "/tmp/a\uFFFD/b.sql");
  EXPECT_EQ(dosya_oku::ad_metni("/tmp/a/\xC3z.sql"), "\uFFFDz.sql");
  EXPECT_EQ(dosya_oku::ad_metni("/tmp/a/"), "");
  EXPECT_EQ(dosya_oku::yol_metni("görev/ş.sql"), "görev/ş.sql");
}

}  // namespace
