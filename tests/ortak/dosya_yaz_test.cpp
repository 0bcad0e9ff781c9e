#include "ortak/dosya_yaz.h"

#include <sys/stat.h>
#include <thread>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ortak/dil.h"
#include "yardim/taze_surec.h"

namespace fs = std::filesystem;
using namespace test_yardim;
using ::testing::HasSubstr;

namespace {

// Everything in the folder but the named file: no temporary file may be left behind.
std::vector<std::string> artiklar(const fs::path& klasor, const std::string& haric) {
  std::vector<std::string> v;
  for (const auto& e : fs::directory_iterator(klasor))
    if (e.path().filename() != haric) v.push_back(e.path().filename().string());
  return v;
}

mode_t kip(const fs::path& p) {
  struct stat st{};
  ::stat(p.c_str(), &st);
  return st.st_mode & 07777;
}

TEST(DosyaYaz, YeniVeVarOlanDosya) {
  GeciciDizin k;
  fs::path p = k / "baglantilar.json";
  mode_t eski_maske = ::umask(027);
  auto r = dosya_yaz::atomik_yaz(p, "[1]");
  ::umask(eski_maske);
  ASSERT_TRUE(r) << r.error();
  EXPECT_EQ(oku(p), "[1]");
  EXPECT_EQ(kip(p), 0640u);  // read-write for everyone, narrowed by the mask

  ::chmod(p.c_str(), 0600);
  ASSERT_TRUE(dosya_yaz::atomik_yaz(p, std::string(100'000, 'x')));
  EXPECT_EQ(oku(p), std::string(100'000, 'x'));
  EXPECT_EQ(kip(p), 0600u);  // an existing file keeps its bits

  ASSERT_TRUE(dosya_yaz::atomik_yaz(p, ""));
  EXPECT_EQ(oku(p), "");
  ASSERT_TRUE(dosya_yaz::atomik_yaz(p, "gizli", 0600));
  EXPECT_EQ(kip(p), 0600u);
  EXPECT_TRUE(artiklar(k.yol(), "baglantilar.json").empty());
}

TEST(DosyaYaz, BasarisizYazmaEskiyiBozmaz) {
  GeciciDizin k;
  // A folder stands where the file should be: the rename fails and the folder is left as it was.
  yaz(k / "hedef" / "icindeki", "aynen");
  auto r = dosya_yaz::atomik_yaz(k / "hedef", "yeni");
  ASSERT_FALSE(r);
  EXPECT_THAT(r.error(), HasSubstr("could not write: " + (k / "hedef").string() + ": "));
  EXPECT_EQ(oku(k / "hedef" / "icindeki"), "aynen");
  EXPECT_TRUE(artiklar(k.yol(), "hedef").empty());

  // A folder that does not exist.
  r = dosya_yaz::atomik_yaz(k / "yok" / "dosya", "x");
  ASSERT_FALSE(r);
  EXPECT_THAT(r.error(), HasSubstr("No such file or directory"));
  dil::TURKCE = true;
  EXPECT_THAT(dosya_yaz::atomik_yaz(k / "yok" / "dosya", "x").error(), HasSubstr("yazılamadı: "));
  dil::TURKCE = false;
}

// Readers never see a half-written file, whichever writer wins.
TEST(DosyaYaz, OkuyucuHepBirButunGorur) {
  GeciciDizin k;
  fs::path p = k / "profil.json";
  const std::string a(200'000, 'a'), b(300'000, 'b');
  ASSERT_TRUE(dosya_yaz::atomik_yaz(p, a));
  std::atomic<bool> dur{false};
  std::atomic<int> yarim{0};
  std::thread okuyucu([&] {
    while (!dur) {
      std::string s = oku(p);
      if (s != a && s != b) ++yarim;
    }
  });
  std::vector<std::thread> yazicilar;
  for (int i = 0; i < 4; ++i)
    yazicilar.emplace_back([&, i] {
      for (int n = 0; n < 25; ++n) EXPECT_TRUE(dosya_yaz::atomik_yaz(p, (i + n) % 2 ? a : b));
    });
  for (auto& t : yazicilar) t.join();
  dur = true;
  okuyucu.join();
  EXPECT_EQ(yarim, 0);
  EXPECT_TRUE(artiklar(k.yol(), "profil.json").empty());
}

}  // namespace
