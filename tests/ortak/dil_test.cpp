/*
 * Checks how a text is found by key and language, how its placeholders are filled, and how the
 * chosen language is kept in a file and carried over to the menu. The language is one process-wide
 * flag: dil_ayarla sets it, saves it and has the menu hook rebuild the menu when needed, and
 * baslangicta_yukle sets it from the file at the next start. Since the flag, the hook and the data
 * folder are shared state, the fixture resets them before each test, and the test of a restart
 * runs each start in a process of its own.
 */
#include "ortak/dil.h"

#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "yardim/taze_surec.h"

namespace fs = std::filesystem;
using namespace test_yardim;

namespace {

// The hook is cleared after the test as well as before it: the hooks set below capture local
// variables of the test by reference, which are gone once its body ends.
class Dil : public ::testing::Test {
 protected:
  void SetUp() override {
    dil::TURKCE = false;
    dil::menu_kancasi_ayarla({});
    veri_kokunu_ayarla(kok.yol());
  }
  void TearDown() override {
    dil::TURKCE = false;
    dil::menu_kancasi_ayarla({});
  }
  fs::path dil_dosyasi() const { return kok.yol() / KIMLIK / "menu-dili.txt"; }

  // A new fixture object is made for each test, so no language file is left over from an earlier
  // one.
  GeciciDizin kok;
};

TEST_F(Dil, AnahtarinMetniIkiDildeVeEksikAnahtar) {
  struct Durum {
    std::string anahtar;
    bool turkce;
    std::string beklenen;
  };
  const std::string eksik = "‹missing translation›";
  // Keys match exactly, byte for byte: case, blanks and length all count. A miss returns a fixed
  // text that does not name the key, in the same words for both languages.
  const std::vector<Durum> durumlar = {
      {"menu.kes", true, "Kes"},
      {"menu.kes", false, "Cut"},
      {"menu.yeni-dblink", true, "Veritabanı linki (DATABASE LINK)…"},
      {"sidecar.baglanti-yok", false, "not connected: {0}"},
      {"sidecar.baglanti-yok", true, "bağlantı yok: {0}"},
      {"log.dosya-yok", true, "(log dosyası henüz yok)"},
      {"magaza.ozet-yok", false, "The catalogue has no checksum for this file; an unverified installer is not run"},
      {"MENU.KES", false, eksik},
      {"menu.ke", true, eksik},             // a prefix of a key
      {"menu.kes ", false, eksik},          // no trimming
      {"", false, eksik},
      {"menu.a", true, eksik},              // 6 bytes
      {"menu.aaaaaaaaaaaaaaaaaaaaaaaaa", false, eksik},  // 30 bytes
  };
  for (const auto& d : durumlar)
    EXPECT_EQ(dil::metin(d.anahtar, d.turkce), d.beklenen) << d.anahtar << " turkce=" << d.turkce;
  // Counted in bytes: 19 for the words and 3 for each of the two angle marks.
  EXPECT_EQ(eksik.size(), 25u);
  EXPECT_EQ(dil::metin("menu.a", true), dil::metin("menu.a", false));
}

TEST_F(Dil, MetinlerSabitDepodanVeBoslukluMetinAynen) {
  // Equal addresses show that the lookup returns a reference to a stored text, not a new string
  // for each call.
  EXPECT_EQ(&dil::metin("menu.kes", true), &dil::metin("menu.kes", true));
  const std::string& en = dil::metin("kaynak.derleme-suruyor", false);
  const std::string& tr = dil::metin("kaynak.derleme-suruyor", true);
  // The run of 18 blanks belongs to the stored text and must survive; nothing may collapse it.
  EXPECT_NE(en.find("unit" + std::string(18, ' ') + "(see"), std::string::npos) << en;
  EXPECT_NE(tr.find("olabilir" + std::string(18, ' ') + "(DBA"), std::string::npos) << tr;
  EXPECT_TRUE(dil::metin("hakkinda.ucuncu-taraf", false).starts_with("Third-party components: "));
  EXPECT_TRUE(dil::metin("hakkinda.ucuncu-taraf", false).ends_with(". License texts are published by the respective projects."));
  EXPECT_TRUE(dil::metin("hakkinda.ucuncu-taraf", true).starts_with("Üçüncü taraf bileşenler: "));
  EXPECT_TRUE(dil::var_mi("menu.kes"));
  // Longer than an existing key, so a match on the beginning alone would wrongly find it.
  EXPECT_FALSE(dil::var_mi("menu.kesme"));
}

TEST_F(Dil, TekArgumanliMetinGecerliDiliOkur) {
  EXPECT_EQ(dil::metin("menu.kes"), "Cut");
  // The flag is read at each call, so a change takes effect at once without loading anything.
  dil::TURKCE = true;
  EXPECT_EQ(dil::metin("menu.kes"), "Kes");
}

TEST_F(Dil, YerTutucuDoldurma) {
  struct Durum {
    const char* ad;
    bool turkce;
    std::string anahtar;
    std::vector<std::string> degerler;
    std::string beklenen;
  };
  // Values go in by rising index over the whole text. With {1} and x, "{0},{1}" becomes "{1},{1}"
  // and then "x,x". With a and {0} it becomes "a,{1}" and then "a,{0}", which stays, because index
  // 0 is already done.
  const std::vector<Durum> durumlar = {
      {"two values", false, "dba.kill-tamam", {"123", "4567"}, "Session 123,4567 has been killed"},
      {"turkish", true, "dba.kill-tamam", {"123", "4567"}, "Oturum 123,4567 sonlandırıldı"},
      {"a value holding a later placeholder is filled by it", false, "dba.kill-tamam", {"{1}", "x"},
       "Session x,x has been killed"},
      {"a value holding an earlier placeholder keeps it", false, "dba.kill-tamam", {"a", "{0}"},
       "Session a,{0} has been killed"},
      {"a placeholder without a value stays", false, "sidecar.toplu-satir", {"ORA-1"}, "ORA-1 (row {1})"},
      {"no values", false, "sidecar.toplu-satir", {}, "{0} (row {1})"},
      {"extra values are ignored", false, "sidecar.baglanti-yok", {"ana", "fazla"}, "not connected: ana"},
      {"by index, not by position", false, "ws.kimlik-uyusmuyor", {"prod", "SCOTT@A", "HR@B"},
       "Safety stop: the session opened for 'prod' is HR@B, but the connection is SCOTT@A — the session was "
       "closed, nothing was run."},
      {"braces that are no placeholder", false, "sidecar.baglanti-yok", {"{x} {00} {"}, "not connected: {x} {00} {"},
      {"missing key", false, "yok.boyle-anahtar", {"a"}, "‹missing translation›"},
  };
  for (const auto& d : durumlar) {
    // tp has no language parameter, so the flag must be set before the call.
    dil::TURKCE = d.turkce;
    EXPECT_EQ(dil::tp(d.anahtar, d.degerler), d.beklenen) << d.ad;
  }
  dil::TURKCE = false;
  EXPECT_EQ(dil::tp("dba.kill-tamam", {"1", std::string("2")}), "Session 1,2 has been killed");
  EXPECT_EQ(dil::tp("sidecar.toplu-satir"), "{0} (row {1})");
}

TEST_F(Dil, DilDosyasiOkuma) {
  struct Durum {
    const char* ad;
    std::optional<std::string> icerik;  // none: no file
    std::optional<std::string> beklenen;
  };
  // Blanks around the word are dropped, the Unicode ones U+00A0 and U+3000 included; what is left
  // must be exactly tr or en. Anything else gives no value rather than a default, which leaves
  // that choice to the caller.
  const std::vector<Durum> durumlar = {
      {"tr", "tr", "tr"},
      {"en", "en", "en"},
      {"line end", "tr\n", "tr"},
      {"blanks and CRLF", "  en \r\n", "en"},
      {"unicode blanks", "\u00a0tr\u3000", "tr"},
      {"upper case", "TR", std::nullopt},
      {"another word", "türkçe", std::nullopt},
      {"empty", "", std::nullopt},
      {"not UTF-8", "tr\xff", std::nullopt},
      {"two words", "tr en", std::nullopt},
      {"no file", std::nullopt, std::nullopt},
  };
  for (const auto& d : durumlar) {
    // A new folder for each row, so the row without a file cannot find the one of the row before.
    GeciciDizin k;
    if (d.icerik) yaz(k / "menu-dili.txt", *d.icerik);
    EXPECT_EQ(dil::diskten_oku(k.yol()), d.beklenen) << d.ad;
  }
}

TEST_F(Dil, DilDosyasiYazma) {
  // Neither folder exists yet; the first write has to make both.
  fs::path klasor = kok.yol() / "a" / "b";
  // Only the exact code tr is saved as Turkish and any other becomes en, so the file ends up with
  // a word that the reader accepts. Each round also overwrites the file of the one before.
  for (auto [dil_kodu, beklenen] : std::vector<std::pair<std::string, std::string>>{
           {"tr", "tr"}, {"en", "en"}, {"de", "en"}, {"TR", "en"}, {"", "en"}}) {
    dil::diske_yaz(klasor, dil_kodu);
    EXPECT_EQ(oku(klasor / "menu-dili.txt"), beklenen) << dil_kodu;
  }
  // A folder that cannot be made is no error for the caller.
  yaz(kok.yol() / "dosya", "x");
  // A regular file stands where the parent folder should be, so the folder cannot be made.
  dil::diske_yaz(kok.yol() / "dosya" / "alt", "tr");
  EXPECT_FALSE(fs::exists(kok.yol() / "dosya" / "alt"));
}

TEST_F(Dil, DilAyarlaMenuyuYalnizGerektigindeKurar) {
  auto u = uygulama();
  int kurulum = 0;
  bool menu_var = true;
  std::vector<std::string> kurulum_dili;
  // The first function tells whether a menu is installed, the second builds one. The builder notes
  // a translated text, which shows that the language had already changed when it was called.
  dil::menu_kancasi_ayarla({[&](kabuk::Uygulama&) { return menu_var; },
                            [&](kabuk::Uygulama&) -> Sonuc<void> {
                              ++kurulum;
                              kurulum_dili.push_back(dil::metin("menu.kes"));
                              return {};
                            }});

  auto r = dil::dil_ayarla(*u, "tr");
  ASSERT_TRUE(r) << r.error();
  EXPECT_TRUE(r->is_null());
  EXPECT_TRUE(dil::TURKCE);
  EXPECT_EQ(kurulum, 1);
  EXPECT_EQ(oku(dil_dosyasi()), "tr");

  // The same language again: the file is written again, the installed menu is left alone.
  fs::remove(dil_dosyasi());
  ASSERT_TRUE(dil::dil_ayarla(*u, "tr"));
  EXPECT_EQ(kurulum, 1);
  EXPECT_EQ(oku(dil_dosyasi()), "tr");

  // The same language with no menu installed builds one.
  menu_var = false;
  ASSERT_TRUE(dil::dil_ayarla(*u, "tr"));
  EXPECT_EQ(kurulum, 2);
  menu_var = true;

  for (const char* diger : {"", "de", "TR"}) {
    // Back to Turkish first, so that each code is a real change of language and must rebuild the
    // menu.
    dil::TURKCE = true;
    ASSERT_TRUE(dil::dil_ayarla(*u, diger));
    EXPECT_FALSE(dil::TURKCE) << diger;
    EXPECT_EQ(oku(dil_dosyasi()), "en") << diger;
  }
  // One build for the change to Turkish, one for the missing menu and three for the codes that
  // fall back to English; the repeated choice with a menu in place added none.
  EXPECT_EQ(kurulum, 5);
  EXPECT_EQ(kurulum_dili, (std::vector<std::string>{"Kes", "Kes", "Cut", "Cut", "Cut"}));
}

TEST_F(Dil, DilAyarlaVeriKlasoruYokkenDeDilDegisir) {
  auto u = uygulama();
  int kurulum = 0;
  dil::menu_kancasi_ayarla({[](kabuk::Uygulama&) { return true; }, [&](kabuk::Uygulama&) -> Sonuc<void> {
                              ++kurulum;
                              return {};
                            }});
  // Without a data folder the choice cannot be saved. The call still succeeds and still rebuilds
  // the menu, so the language holds for this run.
  veri_kokunu_kaldir();
  auto r = dil::dil_ayarla(*u, "tr");
  ASSERT_TRUE(r) << r.error();
  EXPECT_TRUE(r->is_null());
  EXPECT_TRUE(dil::TURKCE);
  EXPECT_EQ(kurulum, 1);
}

TEST_F(Dil, MenuKurulamazsaHataAmaDilVeDosyaYeni) {
  auto u = uygulama();
  dil::menu_kancasi_ayarla({[](kabuk::Uygulama&) { return true; },
                            [](kabuk::Uygulama&) -> Sonuc<void> { return hata("menu could not be built"); }});
  auto r = dil::dil_ayarla(*u, "tr");
  ASSERT_FALSE(r);
  // The builder's error reaches the caller unchanged, but nothing is rolled back: the flag and the
  // file already hold the new language.
  EXPECT_EQ(r.error(), "menu could not be built");
  EXPECT_TRUE(dil::TURKCE);
  EXPECT_EQ(oku(dil_dosyasi()), "tr");
}

TEST_F(Dil, MenuKancasiYokkenDilAyarlaYalnizDiliDegistirir) {
  auto u = uygulama();
  // SetUp left the hook empty, so the menu step must be skipped without an error. The choice is
  // still saved.
  auto r = dil::dil_ayarla(*u, "tr");
  ASSERT_TRUE(r) << r.error();
  EXPECT_TRUE(dil::TURKCE);
  EXPECT_EQ(oku(dil_dosyasi()), "tr");
}

// The choice made in one run is the language of the next one: each run is a process of its own.
TEST_F(Dil, DilYenidenBaslatmadaKalir) {
  OrtakDizin ortak;
  // beklenen is the language right after the start, before secim is applied; a null secim makes a
  // run that only starts.
  auto kosu = [&](const char* secim, bool beklenen) {
    taze_surecte([&] {
      veri_kokunu_ayarla(ortak.yol());
      auto u = uygulama();
      dil::baslangicta_yukle(*u);
      GEREK(dil::TURKCE == beklenen);
      if (secim) GEREK(dil::dil_ayarla(*u, secim).has_value());
    });
  };
  kosu("tr", false);  // no file yet: English
  // Sees the Turkish saved by the first run and chooses nothing, so the third run must start in
  // Turkish too.
  kosu(nullptr, true);
  kosu("en", true);
  kosu(nullptr, false);
  EXPECT_EQ(oku(ortak.yol() / KIMLIK / "menu-dili.txt"), "en");
}

TEST_F(Dil, BaslangictaBozukDosyaIngilizceBirakir) {
  // The reader takes TR for no language at all, so the start keeps the English set by the fixture.
  yaz(dil_dosyasi(), "TR");
  auto u = uygulama();
  dil::baslangicta_yukle(*u);
  EXPECT_FALSE(dil::TURKCE);
  // A start without a data folder must end the same way, with the language left as it was.
  veri_kokunu_kaldir();
  dil::baslangicta_yukle(*u);
  EXPECT_FALSE(dil::TURKCE);
}

}  // namespace
