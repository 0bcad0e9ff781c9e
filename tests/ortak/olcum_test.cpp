#include "ortak/olcum.h"

#include <cmath>
#include <ctime>
#include <fstream>
#include <limits>
#include <map>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "ortak/dil.h"
#include "ortak/dizinler.h"
#include "yardim/taze_surec.h"

namespace fs = std::filesystem;
using namespace test_yardim;
using nlohmann::json;

namespace {

class Olcum : public ::testing::Test {
 protected:
  void SetUp() override {
    dil::TURKCE = false;
    veri_kokunu_ayarla(kok.yol());
  }
  void TearDown() override { dil::TURKCE = false; }
  fs::path log_dizini() const { return kok.yol() / KIMLIK / "logs"; }
  fs::path log() const { return log_dizini() / "olcum.log"; }

  GeciciDizin kok;
};

std::vector<std::string> satirlar(const json& j) { return j.at("satirlar").get<std::vector<std::string>>(); }

// ---- line layout -------------------------------------------------------------------------------------------------

TEST_F(Olcum, SatirDuzeni) {
  ::setenv("TZ", "UTC", 1);
  ::tzset();
  // 2024-03-05 07:08:09 UTC and 123.9 ms: the fraction is cut, not rounded.
  auto an = std::chrono::system_clock::from_time_t(1709622489) + std::chrono::microseconds(123'900);
  EXPECT_EQ(olcum::satir_bicimle(an, "ws_sorgu", 12.34, "prod SELECT"), "2024-03-05 07:08:09.123 | ws_sorgu | 12.3 | prod SELECT");
  EXPECT_EQ(olcum::satir_bicimle(an, "x", 1.0, ""), "2024-03-05 07:08:09.123 | x | 1.0 | ");
  ::setenv("TZ", "UTC-3", 1);  // three hours east
  ::tzset();
  EXPECT_TRUE(olcum::satir_bicimle(an, "x", 0, "").starts_with("2024-03-05 10:08:09.123 | ")) << olcum::satir_bicimle(an, "x", 0, "");
  ::unsetenv("TZ");
  ::tzset();

  struct Durum {
    double ms;
    std::string metin;
  };
  const double inf = std::numeric_limits<double>::infinity();
  for (const auto& d : std::vector<Durum>{{12.34, "12.3"}, {1500, "1500.0"}, {0.3, "0.3"}, {0.06, "0.1"},
                                          {-2.5, "-2.5"}, {1234567.89, "1234567.9"}, {std::nan(""), "NaN"},
                                          {inf, "inf"}, {-inf, "-inf"}}) {
    std::string s = olcum::satir_bicimle(an, "e", d.ms, "d");
    EXPECT_TRUE(s.ends_with(" | e | " + d.metin + " | d")) << d.ms << " → " << s;
  }
}

TEST_F(Olcum, KayitDosyayaMaskeliVeSatirSatirYazilir) {
  auto u = uygulama();
  olcum::kaydet_ms(*u, "baglan password=gizli1", 5, "scott/tiger@prod");
  olcum::kaydet_ms(*u, "iki\nsatir", 1.25, "");
  std::string icerik = oku(log());
  EXPECT_EQ(icerik.find("gizli1"), std::string::npos) << icerik;
  EXPECT_EQ(icerik.find("tiger"), std::string::npos) << icerik;

  auto r = olcum::log_oku(*u, std::nullopt);
  ASSERT_TRUE(r) << r.error();
  EXPECT_EQ(r->at("yol").get<std::string>(), log().string());
  auto s = satirlar(*r);
  ASSERT_EQ(s.size(), 3u);
  EXPECT_TRUE(s[0].ends_with(" | baglan password=*** | 5.0 | scott/***@prod")) << s[0];
  EXPECT_TRUE(s[1].ends_with(" | iki")) << s[1];
  EXPECT_EQ(s[2], "satir | 1.2 | ");

  auto k = olcum::olcum_kaydet(*u, "on_yuz", 3, "detay");
  ASSERT_TRUE(k);
  EXPECT_TRUE(k->is_null());
  EXPECT_TRUE(satirlar(*olcum::log_oku(*u, 1))[0].ends_with(" | on_yuz | 3.0 | detay"));
}

TEST_F(Olcum, KlasorBulunamazsaSessizce) {
  auto u = uygulama();
  veri_kokunu_kaldir();
  olcum::kaydet_ms(*u, "x", 1, "y");  // no folder, no complaint
  auto r = olcum::log_oku(*u, std::nullopt);
  ASSERT_FALSE(r);
  EXPECT_FALSE(r.error().empty());
  veri_kokunu_ayarla(kok.yol());
  EXPECT_FALSE(fs::exists(log()));
}

// ---- rotation and clean-up ---------------------------------------------------------------------------------------

TEST_F(Olcum, EsikteDondurulurBirAltindaDegil) {
  auto u = uygulama();
  struct Durum {
    std::uint64_t boyut;
    bool dondurulur;
  };
  for (const auto& d : std::vector<Durum>{{5'242'879, false}, {5'242'880, true}}) {
    fs::remove_all(log_dizini());
    yaz(log(), std::string(d.boyut, 'a'));
    olcum::kaydet_ms(*u, "yeni", 1, "");
    if (d.dondurulur) {
      EXPECT_EQ(fs::file_size(log_dizini() / "olcum.1.log"), d.boyut);
      EXPECT_EQ(satirlar(*olcum::log_oku(*u, std::nullopt)).size(), 1u);
    } else {
      EXPECT_FALSE(fs::exists(log_dizini() / "olcum.1.log"));
      EXPECT_GT(fs::file_size(log()), d.boyut);
    }
    EXPECT_FALSE(fs::exists(log_dizini() / "olcum.2.log"));
  }
}

TEST_F(Olcum, DondurmeEnEskiyiSilerDigerleriniKaydirir) {
  auto u = uygulama();
  yaz(log(), std::string(olcum::DONDURME_ESIGI, 'c'));
  yaz(log_dizini() / "olcum.1.log", "bir");
  yaz(log_dizini() / "olcum.2.log", "iki");
  yaz(log_dizini() / "olcum.3.log", "uc");
  olcum::kaydet_ms(*u, "yeni", 1, "");
  EXPECT_EQ(oku(log_dizini() / "olcum.3.log"), "iki");
  EXPECT_EQ(oku(log_dizini() / "olcum.2.log"), "bir");
  EXPECT_EQ(fs::file_size(log_dizini() / "olcum.1.log"), olcum::DONDURME_ESIGI);
  EXPECT_FALSE(fs::exists(log_dizini() / "olcum.4.log"));
  EXPECT_TRUE(oku(log()).ends_with(" | yeni | 1.0 | \n"));
}

// The clean-up runs once per process: a fresh one is needed to see it.
TEST_F(Olcum, EskiDosyalarCalismaBasinaBirKezTemizlenir) {
  taze_surecte([] {
    GeciciDizin k;
    fs::path d = k.yol() / "logs";
    auto yasli = [&](const char* ad, std::chrono::seconds yas) {
      yaz(d / ad, ad);
      fs::last_write_time(d / ad, fs::file_time_type::clock::now() - yas);
    };
    using std::chrono::hours;
    using std::chrono::seconds;
    yasli("olcum.1.log", olcum::YAS_SINIRI + seconds(1));
    yasli("olcum.3.log", std::chrono::duration_cast<seconds>(hours(24 * 89)));
    yaz(d / "olcum.2.log", "gelecek");
    fs::last_write_time(d / "olcum.2.log", fs::file_time_type::clock::now() + hours(24));
    yasli("olcum.log", std::chrono::duration_cast<seconds>(hours(24 * 400)));  // never aged out
    olcum::dosyaya_yaz(d, "birinci");
    GEREK(!fs::exists(d / "olcum.1.log"));
    GEREK(fs::exists(d / "olcum.2.log"));
    GEREK(fs::exists(d / "olcum.3.log"));
    GEREK(oku(d / "olcum.log") == "olcum.logbirinci\n");
    // Later in the same run nothing is looked at again.
    yasli("olcum.3.log", std::chrono::duration_cast<seconds>(hours(24 * 100)));
    olcum::dosyaya_yaz(d, "ikinci");
    GEREK(fs::exists(d / "olcum.3.log"));
  });
}

TEST_F(Olcum, SekizIplikBinerSatirButunKalir) {
  auto u = uygulama();
  constexpr int IPLIK = 8, SATIR = 1000;
  std::vector<std::thread> iplikler;
  for (int i = 0; i < IPLIK; ++i)
    iplikler.emplace_back([&, i] {
      for (int n = 0; n < SATIR; ++n) olcum::kaydet_ms(*u, "iplik" + std::to_string(i), n, "detay " + std::to_string(n));
    });
  for (auto& t : iplikler) t.join();
  auto r = olcum::log_oku(*u, 100'000);
  ASSERT_TRUE(r) << r.error();
  auto s = satirlar(*r);
  ASSERT_EQ(s.size(), static_cast<std::size_t>(IPLIK * SATIR));
  std::map<std::string, int> sayac;
  for (const auto& satir : s) {
    // "YYYY-MM-DD HH:MM:SS.mmm | iplikI | N.0 | detay N"
    auto p1 = satir.find(" | "), p2 = satir.find(" | ", p1 + 3), p3 = satir.find(" | ", p2 + 3);
    ASSERT_EQ(p1, 23u) << satir;
    ASSERT_NE(p3, std::string::npos) << satir;
    std::string n = satir.substr(p2 + 3, p3 - p2 - 3);
    ASSERT_EQ(satir.substr(p3 + 3), "detay " + n.substr(0, n.size() - 2)) << satir;
    ++sayac[satir.substr(p1 + 3, p2 - p1 - 3)];
  }
  ASSERT_EQ(sayac.size(), static_cast<std::size_t>(IPLIK));
  for (const auto& [etiket, adet] : sayac) EXPECT_EQ(adet, SATIR) << etiket;
}

// ---- reading -----------------------------------------------------------------------------------------------------

TEST_F(Olcum, DosyaYokkenTekSatirlikNot) {
  auto u = uygulama();
  auto r = olcum::log_oku(*u, std::nullopt);
  ASSERT_TRUE(r) << r.error();
  EXPECT_EQ(r->at("yol").get<std::string>(), log().string());
  EXPECT_EQ(satirlar(*r), std::vector<std::string>{"(no log file yet)"});
  dil::TURKCE = true;
  EXPECT_EQ(satirlar(*olcum::log_oku(*u, std::nullopt)), std::vector<std::string>{"(log dosyası henüz yok)"});
}

TEST_F(Olcum, SatirSayisiVeSatirSonlari) {
  auto u = uygulama();
  std::string icerik;
  for (int i = 1; i <= 600; ++i) icerik += "satir " + std::to_string(i) + (i % 2 ? "\r\n" : "\n");
  yaz(log(), icerik + "son\r");
  auto hepsi = satirlar(*olcum::log_oku(*u, std::nullopt));
  ASSERT_EQ(hepsi.size(), 500u);  // the default count
  EXPECT_EQ(hepsi.front(), "satir 102");
  EXPECT_EQ(hepsi[hepsi.size() - 2], "satir 600");
  EXPECT_EQ(hepsi.back(), "son\r");  // only a carriage return before a line feed goes
  EXPECT_EQ(satirlar(*olcum::log_oku(*u, 0)).size(), 0u);
  EXPECT_EQ(satirlar(*olcum::log_oku(*u, 2)), (std::vector<std::string>{"satir 600", "son\r"}));
  EXPECT_EQ(satirlar(*olcum::log_oku(*u, 10'000)).size(), 601u);

  yaz(log(), "a\xff" "b\n\xe2\x82\n");
  EXPECT_EQ(satirlar(*olcum::log_oku(*u, std::nullopt)), (std::vector<std::string>{"a\uFFFDb", "\uFFFD"}));
  yaz(log(), "");
  EXPECT_EQ(satirlar(*olcum::log_oku(*u, std::nullopt)).size(), 0u);
}

TEST_F(Olcum, OkumaPenceresiSiniri) {
  auto u = uygulama();
  // A first line of 100 bytes, then lines of 64 bytes; the total is set by the last line's length.
  auto dosya = [&](std::uint64_t toplam) {
    std::string s = std::string(99, 'i') + "\n";
    while (s.size() + 64 <= toplam) s += std::string(63, 'x') + "\n";
    s += std::string(toplam - s.size() - 1, 'y') + "\n";
    EXPECT_EQ(s.size(), toplam);
    yaz(log(), s);
  };
  dosya(olcum::OKUMA_PENCERESI);
  auto s = satirlar(*olcum::log_oku(*u, 1'000'000));
  EXPECT_EQ(s.front(), std::string(99, 'i'));
  std::size_t tam = s.size();

  dosya(olcum::OKUMA_PENCERESI + 1);
  s = satirlar(*olcum::log_oku(*u, 1'000'000));
  // Reading starts one byte into the file: the cut first line is dropped.
  EXPECT_EQ(s.front(), std::string(63, 'x'));
  EXPECT_EQ(s.size(), tam - 1);

  // However large the file, only the last window is read.
  yaz(log(), std::string(3 * olcum::OKUMA_PENCERESI, 'z') + "\nson\n");
  EXPECT_EQ(satirlar(*olcum::log_oku(*u, std::nullopt)), std::vector<std::string>{"son"});
}

TEST_F(Olcum, OkunamayanDosyaHataVerir) {
  auto u = uygulama();
  fs::create_directories(log());  // a folder where the file should be
  auto r = olcum::log_oku(*u, std::nullopt);
  ASSERT_FALSE(r);
  EXPECT_FALSE(r.error().empty());
}

// ---- masking -----------------------------------------------------------------------------------------------------

TEST(Maskele, Kurallar) {
  struct Durum {
    const char* ad;
    std::string girdi;
    std::string beklenen;
  };
  const std::vector<Durum> durumlar = {
      // IDENTIFIED BY
      {"bare token", "ALTER USER hr IDENTIFIED BY s3cret;", "ALTER USER hr IDENTIFIED BY ***;"},
      {"lower case, comma", "create user a identified by pw, quota", "create user a identified by ***, quota"},
      {"double quoted", R"(IDENTIFIED BY "p w" ACCOUNT)", "IDENTIFIED BY *** ACCOUNT"},
      {"single quoted", "identified by 'p w'", "identified by ***"},
      {"quote never closed runs to the end", R"(IDENTIFIED BY "abc def ghi)", "IDENTIFIED BY ***"},
      {"VALUES", "IDENTIFIED BY VALUES 'S:ABC;T:DEF'", "IDENTIFIED BY VALUES ***"},
      {"up to a bracket", "x(identified by pw)", "x(identified by ***)"},
      {"line break", "ALTER USER hr IDENTIFIED\nBY\n  s3cret", "ALTER USER hr IDENTIFIED\nBY\n  ***"},
      {"several blanks", "IDENTIFIED    BY     s3cret", "IDENTIFIED    BY     ***"},
      {"tab and CRLF", "IDENTIFIED\tBY\r\ns3cret", "IDENTIFIED\tBY\r\n***"},
      {"old password after REPLACE", "ALTER USER hr IDENTIFIED BY yeni REPLACE eski",
       "ALTER USER hr IDENTIFIED BY *** REPLACE ***"},
      {"quoted REPLACE", R"(ALTER USER hr IDENTIFIED BY "y 1" replace "e 2";)",
       "ALTER USER hr IDENTIFIED BY *** replace ***;"},
      {"REPLACE across a line break", "IDENTIFIED BY yeni\nREPLACE\n eski", "IDENTIFIED BY ***\nREPLACE\n ***"},
      {"comment between the words", "ALTER USER hr IDENTIFIED /*c*/ BY s3cret", "ALTER USER hr IDENTIFIED /*c*/ BY ***"},
      {"line comment between the words", "IDENTIFIED -- c\n BY s3cret;", "IDENTIFIED -- c\n BY ***;"},
      // JSON members
      {"json sifre", R"({"ad":"x","sifre":"abc"})", R"({"ad":"x","sifre":"***"})"},
      {"json spaced, upper case", R"({"Password" : "abc"})", R"({"Password" : "***"})"},
      {"json şifre", R"({"şifre":"abc"})", R"({"şifre":"***"})"},
      {"json yeniSifre and eskiSifre", R"({"yeniSifre":"n1","eskiSifre":"o1","ad":"hr"})",
       R"({"yeniSifre":"***","eskiSifre":"***","ad":"hr"})"},
      {"json escaped quote", R"({"sifre":"ab\"cd","ad":"x"})", R"({"sifre":"***","ad":"x"})"},
      {"json escaped backslash before the end", R"({"pwd":"ab\\","ad":"x"})", R"({"pwd":"***","ad":"x"})"},
      {"json value cut off", R"({"parola":"abc\"def)", R"({"parola":"***")"},
      {"json other keys untouched", R"({"sifreKaydet":true,"kullanici":"hr"})", R"({"sifreKaydet":true,"kullanici":"hr"})"},
      // key=value
      {"connection string", "User Id=hr;Password=abc;Data Source=x", "User Id=hr;Password=***;Data Source=x"},
      {"query string", "?pwd=abc&x=1", "?pwd=***&x=1"},
      {"colon", "parola: abc def", "parola: *** def"},
      {"prefixed key", "db_password=abc yeniSifre=n2", "db_password=*** yeniSifre=***"},
      {"quoted value with a blank", R"(password="a b" next)", "password=*** next"},
      {"word inside another word is no key", "sifrele=abc", "sifrele=abc"},
      {"more secret names", "passwd=a1 secret=b2 token: c3 sifreTekrar=d4 x=5",
       "passwd=*** secret=*** token: *** sifreTekrar=*** x=5"},
      {"json sifreTekrar and client_secret", R"({"sifreTekrar":"x1","client_secret":"y2"})",
       R"({"sifreTekrar":"***","client_secret":"***"})"},
      {"PL/SQL assignment keeps its operator", "l_cfg.password := 'secret';", "l_cfg.password := '***';"},
      // Names are looked for only on the lines that hold a secret word: any place of such a line, any line.
      {"two names on one line", "a=1 pwd=x1 b=2 token=y2", "a=1 pwd=*** b=2 token=***"},
      {"upper-case Turkish name", "Şifre=gizli1 ŞifreTekrar=gizli2", "Şifre=*** ŞifreTekrar=***"},
      {"a value across a line feed", "password = \"a\nb\" ok", "password = *** ok"},
      {"a name after CRLF", "x\r\nsifre: q1", "x\r\nsifre: ***"},
      {"a name far along a long line", std::string(5000, 'a') + " db_password=zz9 " + std::string(5000, 'b'),
       std::string(5000, 'a') + " db_password=*** " + std::string(5000, 'b')},
      {"a second secret word inside a masked value", "pwd='token=x' and secret=y", "pwd='***' and secret=***"},
      {"named notation with a literal", "ws.call(password => 'x1')", "ws.call(password => '***')"},
      // user/password
      {"connect string", "scott/tiger@//db:1521/orcl", "scott/***@//db:1521/orcl"},
      {"user/password without a target", "CONNECT scott/tiger", "CONNECT scott/***"},
      {"user/password at the start, then more", "hr/h$r#1 as sysdba", "hr/*** as sysdba"},
      {"user/password as a value", "userid=scott/tiger file=x.dmp", "userid=scott/*** file=x.dmp"},
      {"user/password in quotes", R"({"baglanti":"scott/tiger"})", R"({"baglanti":"scott/***"})"},
      {"division is not a login", "select sal/12, a/b from emp", "select sal/12, a/b from emp"},
      {"PL/SQL division", "x := a/b;", "x := a/b;"},
      {"sqlplus command line", "sqlplus hr/secret@db", "sqlplus hr/***@db"},
      {"quoted password with a blank", R"(CONNECT scott/"Pw ace91"@db)", "CONNECT scott/***@db"},
      {"password holding @", "scott/Pw@At7712@db", "scott/***@db"},
      {"URL with a user part", "https://bob:S3cr@git.example.com/r.git", "https://bob:***@git.example.com/r.git"},
      {"HTTPS URL with a token alone", "credentials for https://ghp_x9Q@git.example.com/r.git",
       "credentials for https://***@git.example.com/r.git"},
      {"SSH URL keeps its user", "ssh://git@git.example.com/r.git", "ssh://git@git.example.com/r.git"},
      {"an address in a sentence is no URL", "mail ops@example.com", "mail ops@example.com"},
      // left alone
      {"absolute path", "/home/u/.local/share/x/olcum.log", "/home/u/.local/share/x/olcum.log"},
      {"counts", "3/5 başarılı", "3/5 başarılı"},
      {"PL/SQL", "PL/SQL: ORA-00942 in pl/sql block", "PL/SQL: ORA-00942 in pl/sql block"},
      {"plain detail", "obje=12 kaynak=3 boyut=1.2MB", "obje=12 kaynak=3 boyut=1.2MB"},
      {"empty", "", ""},
      {"ill-formed UTF-8", "a\xff pwd=x", "a\uFFFD pwd=***"},
  };
  for (const auto& d : durumlar) EXPECT_EQ(olcum::maskele(d.girdi), d.beklenen) << d.ad;
  // Masking twice changes nothing more.
  for (const auto& d : durumlar) EXPECT_EQ(olcum::maskele(d.beklenen), d.beklenen) << d.ad;
}

// The rows of the shared case table that name what the log must make of them ("gunluk"), and the secrets no log
// may keep ("sirlar").
TEST(Maskele, OrtakTablodakiGunlukSatirlari) {
  std::ifstream f(std::string(dizinler::KAYNAK) + "/tests/veri/sifre_maskesi_durumlari.json");
  const json t = json::parse(f);
  std::size_t n = 0;
  for (const auto& d : t.at("durumlar")) {
    const std::string girdi = d.at("girdi");
    for (const std::string sir : d.value("sirlar", json::array()))
      EXPECT_EQ(olcum::maskele(girdi).find(sir), std::string::npos) << sir << " in " << d.at("ad");
    if (!d.contains("gunluk")) continue;
    ++n;
    const std::string beklenen = d.at("gunluk");
    EXPECT_EQ(olcum::maskele(girdi), beklenen) << d.at("ad").get<std::string>();
    EXPECT_EQ(olcum::maskele(beklenen), beklenen) << "twice: " << d.at("ad").get<std::string>();
  }
  EXPECT_GE(n, 19u);
}

TEST(Maskele, BuyukMetin) {
  std::string deger(1 << 20, 'g');
  for (std::size_t i = 0; i < deger.size(); i += 1000) deger[i] = '\\';  // escapes all along the value
  std::string s = olcum::maskele(R"({"sifre":")" + deger + R"(","ad":"x"})");
  EXPECT_EQ(s, R"({"sifre":"***","ad":"x"})");
}

}  // namespace
