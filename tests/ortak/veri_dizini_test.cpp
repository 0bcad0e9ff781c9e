#include "ortak/veri_dizini.h"

#include <set>
#include <sys/stat.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ortak/dil.h"
#include "ortak/olcum.h"
#include "yardim/taze_surec.h"

namespace fs = std::filesystem;
using namespace test_yardim;
using ::testing::HasSubstr;
using ::testing::MatchesRegex;

namespace {

class VeriDizini : public ::testing::Test {
 protected:
  void SetUp() override {
    dil::TURKCE = false;
    veri_kokunu_ayarla(kok.yol());
  }
  void TearDown() override { dil::TURKCE = false; }
  GeciciDizin kok;
};

// Every path below `kok`, relative, with "/" after folders and "-> target" after links.
std::set<std::string> agac(const fs::path& kok) {
  std::set<std::string> s;
  if (!fs::exists(fs::symlink_status(kok))) return s;
  for (auto it = fs::recursive_directory_iterator(kok); it != fs::recursive_directory_iterator(); ++it) {
    std::string ad = fs::relative(it->path(), kok).string();
    if (it->is_symlink())
      ad += " -> " + fs::read_symlink(it->path()).string();
    else if (it->is_directory())
      ad += "/";
    s.insert(ad);
  }
  return s;
}

TEST_F(VeriDizini, KabukDiziniVeHatasi) {
  auto u = uygulama();
  auto d = veri_dizini::kabuk_dizini(*u);
  ASSERT_TRUE(d) << d.error();
  EXPECT_EQ(*d, kok.yol() / KIMLIK);
  EXPECT_FALSE(fs::exists(*d));  // nothing is created

  ::unsetenv("XDG_DATA_HOME");
  EXPECT_EQ(*veri_dizini::kabuk_dizini(*u), kok.yol() / ".local" / "share" / KIMLIK);

  veri_kokunu_kaldir();
  auto h = veri_dizini::kabuk_dizini(*u);
  ASSERT_FALSE(h);
  EXPECT_THAT(h.error(), MatchesRegex("app_data directory not found: .+"));
  dil::TURKCE = true;
  EXPECT_THAT(veri_dizini::kabuk_dizini(*u).error(), MatchesRegex("app_data dizini bulunamadı: .+"));
}

// The chosen folder is fixed once per process: each case needs a fresh one.
TEST_F(VeriDizini, BaslangictaSecilenKlasorCalismaBoyuncaKalir) {
  taze_surecte([] {
    GeciciDizin a, b;
    auto u = uygulama();
    veri_kokunu_ayarla(a.yol());
    GEREK(*veri_dizini::veri_dizini(*u) == a.yol() / KIMLIK);
    veri_kokunu_ayarla(b.yol());  // asked anew until start-up has chosen
    GEREK(*veri_dizini::veri_dizini(*u) == b.yol() / KIMLIK);
    veri_dizini::baslangicta_hazirla(*u);
    // Only the folder and its log folder are made (owner-only); nothing copied or written.
    GEREK(agac(b.yol()) == (std::set<std::string>{std::string(KIMLIK) + "/", std::string(KIMLIK) + "/logs/"}));
    veri_kokunu_ayarla(a.yol());
    GEREK(*veri_dizini::veri_dizini(*u) == b.yol() / KIMLIK);
    veri_kokunu_kaldir();
    GEREK(*veri_dizini::veri_dizini(*u) == b.yol() / KIMLIK);
    veri_dizini::baslangicta_hazirla(*u);  // a second preparation changes nothing
    GEREK(*veri_dizini::veri_dizini(*u) == b.yol() / KIMLIK);
  });
}

mode_t kip(const fs::path& p) {
  struct stat st{};
  return ::lstat(p.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0;
}

// The user's connections, history and logs are closed to others from the very first run, whatever the creation
// mask; a folder an older version made open is closed at the next start; the timing log makes its folder
// owner-only too when it has to make it itself.
TEST_F(VeriDizini, VeriVeLogKlasoruIlkAcilistanSahibine) {
  taze_surecte([] {
    GeciciDizin kok;
    veri_kokunu_ayarla(kok.yol());
    const mode_t eski_maske = ::umask(022);
    auto u = uygulama();
    veri_dizini::baslangicta_hazirla(*u);
    const fs::path veri = kok / KIMLIK;
    GEREK(kip(veri) == 0700);
    GEREK(kip(veri / "logs") == 0700);
    GEREK(kip(kok.yol()) != 0 && fs::is_directory(kok.yol()));  // the root above is left as it was

    fs::remove(veri / "logs");
    olcum::kaydet_ms(*u, "deneme", 1.0, "x");
    GEREK(fs::exists(veri / "logs" / std::string(olcum::DOSYA_ADI)));
    GEREK(kip(veri / "logs") == 0700);
    ::umask(eski_maske);
  });
  taze_surecte([] {
    GeciciDizin kok;
    veri_kokunu_ayarla(kok.yol());
    const fs::path veri = kok / KIMLIK;
    fs::create_directories(veri / "logs");
    ::chmod(veri.c_str(), 0755);
    ::chmod((veri / "logs").c_str(), 0755);
    auto u = uygulama();
    veri_dizini::baslangicta_hazirla(*u);
    GEREK(kip(veri) == 0700);
    GEREK(kip(veri / "logs") == 0700);
  });
}

TEST_F(VeriDizini, BaslangictaKlasorBulunamazsaHerIstekHataVerir) {
  taze_surecte([] {
    auto u = uygulama();
    veri_kokunu_kaldir();
    ::testing::internal::CaptureStderr();
    veri_dizini::baslangicta_hazirla(*u);
    std::string hata_cikti = ::testing::internal::GetCapturedStderr();
    GEREK(hata_cikti.starts_with("[veri-dizini] app_data directory not found: "));
    auto d = veri_dizini::veri_dizini(*u);
    GEREK(!d && d.error().starts_with("app_data directory not found: "));
    // The slot stays empty, so a folder that appears later is found.
    GeciciDizin a;
    veri_kokunu_ayarla(a.yol());
    GEREK(*veri_dizini::veri_dizini(*u) == a.yol() / KIMLIK);
  });
}

TEST_F(VeriDizini, GocurNeZamanKopyalamaz) {
  int kopya = 0;
  veri_dizini::DosyaKopyala sayan = [&](const fs::path& k, const fs::path& h) {
    ++kopya;
    return veri_dizini::platform_kopyasi(k, h);
  };
  fs::path eski = kok / "eski", yeni = kok / "yeni";
  yaz(eski / "a.txt", "a");

  // The same folder on both sides, written differently but equal component by component.
  EXPECT_EQ(veri_dizini::gocur(kok / "yok" / "x", kok / "yok" / "x", sayan), kok / "yok" / "x");
  EXPECT_FALSE(fs::exists(kok / "yok"));

  // A new folder that already exists, even as a file.
  yaz(yeni, "ben bir dosyayim");
  EXPECT_EQ(veri_dizini::gocur(eski, yeni, sayan), yeni);
  EXPECT_EQ(oku(yeni), "ben bir dosyayim");
  fs::remove(yeni);

  // An old folder that does not exist, or is no folder.
  EXPECT_EQ(veri_dizini::gocur(kok / "hic", yeni, sayan), yeni);
  EXPECT_EQ(veri_dizini::gocur(eski / "a.txt", yeni, sayan), yeni);
  EXPECT_FALSE(fs::exists(yeni));
  EXPECT_FALSE(fs::exists(kok / "Tallowbracken.tasiniyor"));
  EXPECT_EQ(kopya, 0);
  EXPECT_EQ(agac(eski), (std::set<std::string>{"a.txt"}));
}

TEST_F(VeriDizini, GocurKopyalarBaglantilariCozerNotBirakir) {
  fs::path eski = kok / "eski", yeni = kok / "veri" / "yeni";
  fs::create_directories(kok / "veri");
  yaz(eski / "baglantilar.json", "[1]");
  yaz(eski / "alt" / "derin" / "d.txt", "derin");
  yaz(kok / "dis" / "hedef.txt", "hedefin icerigi");
  yaz(kok / "dis" / "klasor" / "k.txt", "k");
  fs::create_symlink(kok / "dis" / "hedef.txt", eski / "dosya-baglantisi");
  fs::create_directory_symlink(kok / "dis" / "klasor", eski / "klasor-baglantisi");
  fs::create_symlink(kok / "yok-boyle", eski / "kirik-baglanti");
  ::chmod((eski / "baglantilar.json").c_str(), 0640);
  // Left over from an interrupted run.
  yaz(kok / "veri" / "Tallowbracken.tasiniyor" / "eski-artik", "x");
  auto eski_once = agac(eski);

  ::testing::internal::CaptureStderr();
  fs::path secilen = veri_dizini::gocur(eski, yeni, veri_dizini::platform_kopyasi);
  std::string hata_cikti = ::testing::internal::GetCapturedStderr();

  EXPECT_EQ(secilen, yeni);
  EXPECT_EQ(agac(yeni), (std::set<std::string>{"baglantilar.json", "alt/", "alt/derin/", "alt/derin/d.txt",
                                               "dosya-baglantisi"}));
  EXPECT_EQ(fs::symlink_status(yeni / "dosya-baglantisi").type(), fs::file_type::regular);
  EXPECT_EQ(oku(yeni / "dosya-baglantisi"), "hedefin icerigi");
  EXPECT_EQ(oku(yeni / "alt" / "derin" / "d.txt"), "derin");
  EXPECT_EQ(fs::status(yeni / "baglantilar.json").permissions() & fs::perms::mask, fs::perms(0640));
  EXPECT_FALSE(fs::exists(kok / "veri" / "Tallowbracken.tasiniyor"));
  EXPECT_THAT(hata_cikti, HasSubstr("[veri-dizini] atlandı (klasör bağlantısı): " + (eski / "klasor-baglantisi").string() + "\n"));
  EXPECT_THAT(hata_cikti, HasSubstr("[veri-dizini] atlandı (klasör bağlantısı): " + (eski / "kirik-baglanti").string() + "\n"));
  EXPECT_THAT(hata_cikti, HasSubstr("[veri-dizini] " + eski.string() + " → " + yeni.string() + " kopyalandı\n"));

  // The old folder is untouched but for the note.
  auto eski_sonra = agac(eski);
  eski_once.insert("TASINDI.txt");
  EXPECT_EQ(eski_sonra, eski_once);
  EXPECT_EQ(oku(eski / "TASINDI.txt"),
            "Bu klasörün içeriği Tallowbracken v0.18.8 ile " + yeni.string() + " klasörüne KOPYALANDI.\r\n"
            "Yeni sürüm artık orayı kullanıyor. Bu klasör yedek olarak bırakıldı;\r\n"
            "eski sürüme dönülürse eski sürüm bu klasörü kullanmaya devam eder.\r\n"
            "Yeni sürümden memnunsanız bu klasörü silebilirsiniz.\r\n");
}

TEST_F(VeriDizini, YaridaKalanKopyaEskiKlasoreDoner) {
  fs::path eski = kok / "eski", yeni = kok / "yeni";
  yaz(eski / "a.txt", "a");
  yaz(eski / "b.txt", "b");
  yaz(eski / "c.txt", "c");
  int kopya = 0;
  // The second file copied fails, whatever the listing order.
  veri_dizini::DosyaKopyala bozuk = [&](const fs::path& k, const fs::path& h) -> Sonuc<void> {
    if (++kopya == 2) return hata("No space left on device");
    return veri_dizini::platform_kopyasi(k, h);
  };
  auto eski_once = agac(eski);

  ::testing::internal::CaptureStderr();
  EXPECT_EQ(veri_dizini::gocur(eski, yeni, bozuk), eski);
  std::string hata_cikti = ::testing::internal::GetCapturedStderr();

  EXPECT_FALSE(fs::exists(yeni));
  EXPECT_FALSE(fs::exists(kok / "Tallowbracken.tasiniyor"));
  const std::string satir_deseni = "[0-9]+ kopyalama başarısız \\(" + eski.string() + " → " + yeni.string() +
                                   "\\): No space left on device; eski klasör kullanılıyor";
  std::string log = oku(eski / "veri-klasoru-tasima.log");
  EXPECT_THAT(log, MatchesRegex(satir_deseni + "\r\n"));
  EXPECT_THAT(hata_cikti, MatchesRegex("\\[veri-dizini\\] " + satir_deseni + "\n"));

  kopya = 0;
  EXPECT_EQ(veri_dizini::gocur(eski, yeni, bozuk), eski);
  EXPECT_THAT(oku(eski / "veri-klasoru-tasima.log"), MatchesRegex("(" + satir_deseni + "\r\n){2}"));
  eski_once.insert("veri-klasoru-tasima.log");
  EXPECT_EQ(agac(eski), eski_once);
}

TEST_F(VeriDizini, KlasorKopyalaIlkHatadaDurur) {
  fs::path kaynak = kok / "k";
  yaz(kaynak / "a.txt", "a");
  // A target that cannot be made (a file stands where the folder should be).
  yaz(kok / "engel", "x");
  auto r = veri_dizini::klasor_kopyala(kaynak, kok / "engel" / "alt", veri_dizini::platform_kopyasi);
  ASSERT_FALSE(r);
  EXPECT_FALSE(r.error().empty());
  // A source that cannot be listed.
  r = veri_dizini::klasor_kopyala(kok / "hic", kok / "hedef", veri_dizini::platform_kopyasi);
  ASSERT_FALSE(r);
  EXPECT_THAT(r.error(), HasSubstr("No such file or directory"));
}

}  // namespace
