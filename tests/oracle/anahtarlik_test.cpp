// The Secret Service store against a real gnome-keyring. Runs only inside the CTest test
// "baglantilar_anahtarlik" (cmake/baglantilar.cmake), which starts a private D-Bus session with an unlocked
// keyring in a throw-away HOME; anywhere else it skips, so no user's keyring is ever written.
#include "oracle/anahtarlik.h"

#include <cstdlib>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "oracle/baglantilar.h"
#include "ortak/dil.h"
#include "yardim/surec.h"
#include "yardim/taze_surec.h"

namespace fs = std::filesystem;
using namespace test_yardim;

namespace {

// `secret-tool` with the given arguments: its exit code and standard output (`search` lists attributes on its
// standard error).
Cikti secret_tool(std::vector<std::string> argumanlar) {
  argumanlar.insert(argumanlar.begin(), "secret-tool");
  return calistir(std::move(argumanlar), false);
}

Cikti bak(const std::string& hesap) {
  return secret_tool({"lookup", "service", std::string(baglantilar::SERVIS), "account", hesap});
}

// Items of our service under one account, as the keyring lists them.
int oge_sayisi(const std::string& hesap) {
  auto c = secret_tool({"search", "--all", "service", std::string(baglantilar::SERVIS), "account", hesap});
  int n = 0;
  for (std::size_t p = 0; (p = c.metin.find("\n[/", p)) != std::string::npos; ++p) ++n;
  return n + (c.metin.starts_with("[/") ? 1 : 0);
}

bool yolda_var(const char* program) {
  const char* path = std::getenv("PATH");
  std::string_view p = path ? path : "";
  while (!p.empty()) {
    auto k = p.find(':');
    fs::path aday = fs::path(std::string(p.substr(0, k))) / program;
    if (::access(aday.c_str(), X_OK) == 0) return true;
    if (k == std::string_view::npos) break;
    p.remove_prefix(k + 1);
  }
  return false;
}

class baglantiAnahtarlik : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* e = std::getenv("TALBR_ANAHTARLIK_ENTEGRASYON");
    if (!e || std::string_view(e) != "1") {
      if (e) GTEST_SKIP() << "dbus-run-session or gnome-keyring-daemon is not installed";
      GTEST_SKIP() << "runs only under the CTest test baglantilar_anahtarlik (a private unlocked keyring)";
    }
    if (!yolda_var("secret-tool")) GTEST_SKIP() << "secret-tool is not installed (Debian package libsecret-tools)";
    dil::TURKCE = false;
    depo = anahtarlik::gizli_servis();
    baglantilar::sifre_deposu_ayarla(depo);
  }
  std::shared_ptr<baglantilar::SifreDeposu> depo;
};

TEST_F(baglantiAnahtarlik, DepoIslemleri) {
  ASSERT_TRUE(baglantilar::sifre_kaydet("Prod", "bir"));
  auto r = baglantilar::sifre_kaydet("Prod", "iki");
  ASSERT_TRUE(r) << r.error();
  EXPECT_EQ(*baglantilar::sifre_al("Prod"), "iki");
  EXPECT_EQ(bak("Prod").metin, "iki");
  EXPECT_EQ(oge_sayisi("Prod"), 1);

  // Separate items for names that differ by case or blanks, and for a Git project of the same name.
  ASSERT_TRUE(baglantilar::sifre_kaydet("prod", "kucuk"));
  ASSERT_TRUE(baglantilar::sifre_kaydet(" Prod ", "bosluklu"));
  ASSERT_TRUE(baglantilar::sifre_kaydet(baglantilar::git_hesabi("Prod"), "git"));
  EXPECT_EQ(*baglantilar::sifre_al("prod"), "kucuk");
  EXPECT_EQ(*baglantilar::sifre_al(" Prod "), "bosluklu");
  EXPECT_EQ(bak("git::Prod").metin, "git");
  EXPECT_EQ(*baglantilar::sifre_al("Prod"), "iki");

  // Non-ASCII text and an embedded NUL come back whole.
  const std::string ozel = std::string("şifre\0sonu", 11) + " ✓";
  ASSERT_TRUE(baglantilar::sifre_kaydet("Üretim DB", ozel));
  EXPECT_EQ(*baglantilar::sifre_al("Üretim DB"), ozel);

  baglantilar::sifre_sil("Prod");
  EXPECT_EQ(bak("Prod").kod, 1);
  EXPECT_EQ(baglantilar::sifre_al("Prod").error(),
            "No password in system credential store for 'Prod' — edit the connection and save the password");
  baglantilar::sifre_sil("Prod");  // nothing there: silent
  EXPECT_EQ(*baglantilar::sifre_al("prod"), "kucuk");
}

// A saved password is where other tools look for it, follows a rename and goes with the definition.
TEST_F(baglantiAnahtarlik, KaydetAdDegistirSil) {
  GeciciDizin kok;
  veri_kokunu_ayarla(kok.yol());
  auto u = uygulama();
  baglantilar::BaglantiTanim t;
  t.ad = "Muhasebe";
  t.host = "db1";
  t.port = 1521;
  t.servis = "ORCL";
  t.tip = "prod";
  auto r = baglantilar::baglanti_kaydet(*u, t, "gizli-1", std::nullopt);
  ASSERT_TRUE(r) << r.error();
  EXPECT_EQ(bak("Muhasebe").metin, "gizli-1");
  EXPECT_EQ(oku(kok.yol() / KIMLIK / "baglantilar.json").find("gizli"), std::string::npos);

  t.ad = "Muhasebe 2";
  r = baglantilar::baglanti_kaydet(*u, t, std::nullopt, "Muhasebe");
  ASSERT_TRUE(r) << r.error();
  EXPECT_EQ(bak("Muhasebe 2").metin, "gizli-1");
  EXPECT_EQ(bak("Muhasebe").kod, 1);

  r = baglantilar::baglanti_sil(*u, "Muhasebe 2");
  ASSERT_TRUE(r) << r.error();
  EXPECT_EQ(bak("Muhasebe 2").kod, 1);
  EXPECT_EQ(oge_sayisi("Muhasebe 2"), 0);
}

}  // namespace
