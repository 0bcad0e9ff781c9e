#include "ortak/dosya_yaz.h"

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <thread>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ortak/dil.h"
#include "ortak/veri_dizini.h"
#include "yardim/surec.h"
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

// A hundred writers killed with SIGKILL somewhere inside a write: the file is always one whole version, and the
// next start (the data folder's set-up) leaves none of their temporary files behind. New files of the data
// folder are the owner's alone.
TEST(DosyaYaz, OldurulenYazicilarinArtigiSonrakiAcilistaSilinir) {
  test_yardim::taze_surecte([] {
    test_yardim::GeciciDizin kok;
    test_yardim::veri_kokunu_ayarla(kok.yol());
    std::filesystem::path veri = kok.yol() / test_yardim::KIMLIK;
    std::filesystem::create_directories(veri);
    std::filesystem::path hedef = veri / "baglantilar.json";
    const std::string surumler[] = {std::string(300000, 'a'), std::string(200000, 'b')};
    GEREK(dosya_yaz::atomik_yaz(hedef, surumler[0]).has_value());
    for (int tur = 0; tur < 100; ++tur) {
      pid_t pid = ::fork();
      if (pid == 0) {
        for (unsigned i = 0;; ++i) (void)dosya_yaz::atomik_yaz(hedef, surumler[i % 2]);
      }
      std::this_thread::sleep_for(std::chrono::microseconds(200 + (tur * 37) % 1500));
      ::kill(pid, SIGKILL);
      int st;
      ::waitpid(pid, &st, 0);
      std::string simdi = test_yardim::oku(hedef);
      GEREK(simdi == surumler[0] || simdi == surumler[1]);
    }
    // A writer that still runs (this process) keeps its file; an unrelated dot file stays too.
    std::filesystem::path canli = veri / (".x.json.yaziliyor-" + std::to_string(::getpid()) + "-7");
    test_yardim::yaz(canli, "yarım");
    test_yardim::yaz(veri / ".gizli.yaziliyor-notes", "kalsın");

    auto u = test_yardim::uygulama();
    veri_dizini::baslangicta_hazirla(*u);
    std::size_t artik = 0;
    for (const auto& e : std::filesystem::directory_iterator(veri))
      if (e.path().filename().string().find(".yaziliyor-") != std::string::npos) ++artik;
    GEREK(artik == 2);
    GEREK(std::filesystem::exists(canli));

    GEREK(dosya_yaz::atomik_yaz(veri / "yeni.json", "{}").has_value());
    struct stat st{};
    GEREK(::stat((veri / "yeni.json").c_str(), &st) == 0 && (st.st_mode & 0777) == 0600);
    GEREK(::stat(veri.c_str(), &st) == 0 && (st.st_mode & 0777) == 0700);
    // Outside the data folder the usual bits stay.
    GEREK(dosya_yaz::atomik_yaz(kok.yol() / "disari.sql", "x").has_value());
    mode_t maske = ::umask(0);
    ::umask(maske);
    GEREK(::stat((kok.yol() / "disari.sql").c_str(), &st) == 0 && (st.st_mode & 0777) == (0666 & ~maske));
  });
}

// A writer killed in the middle of saving one file leaves its temporary file (a full copy of the text) beside it;
// the next write into that folder, of any file, removes it. A live writer's file and the user's files stay.
TEST(DosyaYaz, OldurulenYazicininArtigiKlasorunSonrakiYazimindaSilinir) {
  test_yardim::taze_surecte([] {
    test_yardim::GeciciDizin k;
    const fs::path notlar = k / "notlar.sql";
    test_yardim::yaz(notlar, "eski metin");
    fs::path yarim;
    pid_t olen = test_yardim::yaptir_ve_oldur([&] {
      auto g = dosya_yaz::gecici_olustur(notlar);
      if (!g) std::_Exit(3);
      test_yardim::yaz(*g, "select gizli from kullanicinin_metni");
    });
    GEREK(olen > 0);
    std::vector<std::string> once = artiklar(k.yol(), "notlar.sql");
    GEREK(once.size() == 1 && once[0].find(".yaziliyor-" + std::to_string(olen) + "-") != std::string::npos);
    const fs::path canli = k / (".rapor.xlsx.yaziliyor-" + std::to_string(::getpid()) + "-9");
    test_yardim::yaz(canli, "yarım");

    GEREK(dosya_yaz::atomik_yaz(k / "baska.sql", "x").has_value());
    std::vector<std::string> sonra = artiklar(k.yol(), "notlar.sql");
    std::sort(sonra.begin(), sonra.end());
    GEREK((sonra == std::vector<std::string>{canli.filename().string(), "baska.sql"}));
    GEREK(test_yardim::oku(notlar) == "eski metin");
  });
}
