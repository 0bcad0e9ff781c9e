// The ZIP records and the archive of stored entries: byte layouts, offsets, the entry and 4 GiB limits, UTF-8
// names; every archive written is checked by `unzip -t` and Python's zipfile.
#include <ctime>
#include <fstream>
#include <iterator>
#include <gtest/gtest.h>

#include <sys/mman.h>

#include <fmt/format.h>

#include "disa_aktar/arsiv_yardim.h"
#include "disa_aktar/disa_aktar.h"

using namespace disa_aktar;
using namespace arsiv_yardim;

namespace {

std::string hex(std::string_view b) {
  std::string o;
  for (unsigned char c : b) o += fmt::format("{:02x}", c);
  return o;
}

TEST(Zip, Crc32) {
  EXPECT_EQ(crc32_hesapla("123456789"), 0xCBF43926u);
  EXPECT_EQ(crc32_hesapla(""), 0u);
  // A running checksum over pieces is the checksum of the whole.
  EXPECT_EQ(crc32_hesapla("6789", crc32_hesapla("12345")), 0xCBF43926u);
}

TEST(Zip, U32Siniri) {
  EXPECT_EQ(u32_sinir(0xFFFFFFFFull), 0xFFFFFFFFu);
  EXPECT_EQ(u32_sinir(0x100000000ull).error(), SINIR_4GB);
}

TEST(Zip, KayitBaytlari) {
  // Little-endian fields, version 20, the time then the date, no extra fields.
  EXPECT_EQ(hex(yerel_baslik_yontem("ab", 0x11223344, 7, 0, 0, 0x5A8B7C21)),
            "504b0304" "1400" "0000" "0000" "217c" "8b5a" "44332211" "07000000" "07000000" "0200" "0000" "6162");
  EXPECT_EQ(hex(yerel_baslik_yontem("ab", 0, 0, BAYRAK_TANIMLAYICI, YONTEM_DEFLATE)).substr(12, 8), "08000800");
  EXPECT_EQ(hex(merkez_girdi_yontem("ab", 0x11223344, 5, 9, 0x0A0B0C0D, BAYRAK_TANIMLAYICI, YONTEM_DEFLATE, 0x5A8B7C21)),
            "504b0102" "1400" "1400" "0800" "0800" "217c" "8b5a" "44332211" "05000000" "09000000" "0200" "0000"
            "0000" "0000" "0000" "00000000" "0d0c0b0a" "6162");
  EXPECT_EQ(hex(veri_tanimlayici(0x11223344, 5, 9)), "504b0708" "44332211" "05000000" "09000000");
  EXPECT_EQ(hex(son_kayit(3, 0x99, 0x1234)), "504b0506" "0000" "0000" "0300" "0300" "99000000" "34120000" "0000");
}

// Every entry carries a real date: DOS date 0 ("1980-00-00") is no date at all, and readers show it as garbage.
TEST(Zip, GirdilerGercekBirTarihTasir) {
  std::tm y{};
  y.tm_year = 2026 - 1900;
  y.tm_mon = 11;
  y.tm_mday = 18;
  y.tm_hour = 13;
  y.tm_min = 45;
  y.tm_sec = 31;
  y.tm_isdst = -1;
  const std::uint32_t z = dos_zamani(std::mktime(&y));
  EXPECT_EQ(z >> 16, (46u << 9) | (12u << 5) | 18u);     // 2026-12-18
  EXPECT_EQ(z & 0xFFFF, (13u << 11) | (45u << 5) | 15u);  // 13:45:30, in two-second steps
  EXPECT_EQ(dos_zamani(0), (1u << 5 | 1u) << 16);        // before 1980: the format's first day

  test_yardim::GeciciDizin g;
  auto p = g / "tarihli.zip";
  const std::time_t once = std::time(nullptr);
  auto w = ZipYazici::olustur(p);
  ASSERT_TRUE(w) << w.error();
  ASSERT_TRUE(w->girdi("a.txt", "a"));
  ASSERT_TRUE(std::move(*w).bitir());
  const std::time_t sonra = std::time(nullptr);
  const std::string b = [&] {
    std::ifstream f(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
  }();
  auto u16_oku = [&](std::size_t i) { return static_cast<std::uint32_t>(static_cast<unsigned char>(b[i]) | static_cast<unsigned char>(b[i + 1]) << 8); };
  const std::uint32_t yerel = u16_oku(12) << 16 | u16_oku(10);
  const std::size_t merkez = b.find("PK\x01\x02");
  ASSERT_NE(merkez, std::string::npos);
  EXPECT_EQ(u16_oku(merkez + 14) << 16 | u16_oku(merkez + 12), yerel);
  EXPECT_TRUE(yerel == dos_zamani(once) || yerel == dos_zamani(sonra)) << std::hex << yerel;
}

TEST(Zip, UcGirdininOfsetleriVeBosGirdi) {
  test_yardim::GeciciDizin g;
  auto p = g / "uc.zip";
  auto z = ZipYazici::olustur(p);
  ASSERT_TRUE(z) << z.error();
  ASSERT_TRUE(z->girdi("a.txt", std::string(10, 'a')));
  ASSERT_TRUE(z->girdi("b/c.txt", std::string(20, 'b')));
  ASSERT_TRUE(z->girdi("d/e/f.txt", std::string(30, 'c')));
  ASSERT_TRUE(z->girdi("bos", ""));
  ASSERT_TRUE(std::move(*z).bitir());

  Arsiv a(p);
  ASSERT_EQ(a.sayi, 4);
  std::vector<std::uint32_t> ofsetler;
  for (const auto& e : a.girdiler) ofsetler.push_back(e.ofset);
  EXPECT_EQ(ofsetler, (std::vector<std::uint32_t>{0, 45, 102, 171}));
  // The directory follows the last entry (an empty one: 30 + 3 bytes).
  EXPECT_EQ(a.dizin_ofseti, 171u + 33u);
  EXPECT_EQ(a.veri("b/c.txt"), std::string(20, 'b'));
  const Girdi& bos = a.girdiler[3];
  EXPECT_EQ(bos.crc, 0u);
  EXPECT_EQ(bos.sikisik, 0u);
  EXPECT_EQ(bos.ham, 0u);
  for (const auto& e : a.girdiler) {
    EXPECT_EQ(e.bayrak, 0) << e.ad;
    EXPECT_EQ(e.yontem, 0) << e.ad;
  }
  gecerli(p);

  // The three of the layout example alone: the directory at 171.
  auto p3 = g / "uc3.zip";
  auto z3 = ZipYazici::olustur(p3);
  ASSERT_TRUE(z3->girdi("a.txt", std::string(10, 'a')) && z3->girdi("b/c.txt", std::string(20, 'b')) &&
              z3->girdi("d/e/f.txt", std::string(30, 'c')));
  ASSERT_TRUE(std::move(*z3).bitir());
  EXPECT_EQ(Arsiv(p3).dizin_ofseti, 171u);
  gecerli(p3);
}

TEST(Zip, BosArsivYalnizSonKayit) {
  test_yardim::GeciciDizin g;
  auto p = g / "bos.zip";
  auto z = ZipYazici::olustur(p);
  ASSERT_TRUE(z);
  ASSERT_TRUE(std::move(*z).bitir());
  EXPECT_EQ(hex(test_yardim::oku(p)), "504b0506" + std::string(36, '0'));
  // unzip reports an empty archive as a warning (code 1); Python reads it as valid.
  Cikti u = calistir({"unzip", "-t", p.string()});
  EXPECT_EQ(u.kod, 1) << u.metin;
  EXPECT_NE(u.metin.find("zipfile is empty"), std::string::npos) << u.metin;
  EXPECT_EQ(zipfile_denetle(p), (json{{"bozuk", nullptr}, {"adlar", json::array()}, {"bayraklar", json::array()}}));
}

TEST(Zip, GirdiSiniri) {
  test_yardim::GeciciDizin g;
  auto yaz = [&](const fs::path& p, std::size_t n) {
    auto z = ZipYazici::olustur(p);
    EXPECT_TRUE(z);
    for (std::size_t i = 0; i < n; ++i) EXPECT_TRUE(z->girdi(fmt::format("{:x}", i), ""));
    return std::move(*z).bitir();
  };
  auto tam = g / "tam.zip";
  ASSERT_TRUE(yaz(tam, 65535));
  Arsiv a(tam);
  EXPECT_EQ(a.sayi, 65535);
  gecerli(tam);

  auto fazla = g / "fazla.zip";
  auto r = yaz(fazla, 65536);
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error(), DOSYA_SINIRI);
  // The directory records are in the file, the end record is not.
  std::string b = test_yardim::oku(fazla);
  EXPECT_EQ(oku32(b, b.size() - 46 - 4), 0x02014B50u);
}

TEST(Zip, DortGBSiniriHicbirSeyYazmadan) {
  test_yardim::GeciciDizin g;
  auto p = g / "buyuk.zip";
  auto z = ZipYazici::olustur(p);
  ASSERT_TRUE(z);
  // Address space only: the limit is checked before a byte of the data is read.
  const std::size_t n = 0x100000000ull;
  void* m = ::mmap(nullptr, n, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
  ASSERT_NE(m, MAP_FAILED);
  auto r = z->girdi("x", std::string_view(static_cast<const char*>(m), n));
  ::munmap(m, n);
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error(), SINIR_4GB);
  ASSERT_TRUE(z->girdi("y", "1"));
  ASSERT_TRUE(std::move(*z).bitir());
  Arsiv a(p);
  ASSERT_EQ(a.sayi, 1);
  EXPECT_EQ(a.girdiler[0].ofset, 0u);
}

TEST(Zip, AsciiOlmayanAdUtf8Bayragiyla) {
  test_yardim::GeciciDizin g;
  auto p = g / "tr.zip";
  auto z = ZipYazici::olustur(p);
  ASSERT_TRUE(z);
  const std::string tr = "06_paket/HR.ÖDEME_İŞLEM.sql";
  ASSERT_TRUE(z->girdi(tr, "x"));
  ASSERT_TRUE(z->girdi("_yukle.sql", "y"));
  ASSERT_TRUE(std::move(*z).bitir());
  Arsiv a(p);
  ASSERT_EQ(a.sayi, 2);
  EXPECT_EQ(a.girdiler[0].ad, tr);  // the UTF-8 bytes as given
  EXPECT_EQ(a.girdiler[0].bayrak, BAYRAK_UTF8);
  EXPECT_EQ(a.girdiler[0].yerel_bayrak, BAYRAK_UTF8);
  EXPECT_EQ(a.girdiler[1].bayrak, 0);
  EXPECT_EQ(a.girdiler[1].yerel_bayrak, 0);
  gecerli(p);
  // A reader decodes the name as written, not as CP437.
  EXPECT_EQ(zipfile_denetle(p)["adlar"], (json{tr, "_yukle.sql"}));
}

TEST(Zip, IsletimSistemiHatasi) {
  test_yardim::GeciciDizin g;
  auto z = ZipYazici::olustur(g / "yok" / "a.zip");
  ASSERT_FALSE(z);
  EXPECT_EQ(z.error(), "No such file or directory");
}

}  // namespace
