// A registry file's store: its changes do not lose each other's writes, and a write needs a change of the same
// store.
#include "ortak/veri_deposu.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "yardim/taze_surec.h"

namespace {

namespace fs = std::filesystem;
using veri_deposu::Depo;

std::string oku(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  std::stringstream ss;
  ss << f.rdbuf();
  return ss.str();
}

TEST(VeriDeposu, DegisikliklerBirbiriniEzmez) {
  test_yardim::GeciciDizin g;
  const fs::path dosya = g.yol() / "sayac.json";
  Depo depo;
  ASSERT_TRUE(depo.yaz(dosya, "0"));
  // Each change reads the number, adds one and writes it back; a lost update would show as a smaller total.
  constexpr int IPLIK = 4, ADIM = 50;
  std::vector<std::thread> iplikler;
  for (int i = 0; i < IPLIK; ++i)
    iplikler.emplace_back([&] {
      for (int k = 0; k < ADIM; ++k) {
        auto r = depo.degistir([&](const Depo::Adim& a) {
          int n = std::stoi(oku(dosya));
          return depo.yaz(a, dosya, std::to_string(n + 1));
        });
        ASSERT_TRUE(r) << r.error();
      }
    });
  for (auto& t : iplikler) t.join();
  EXPECT_EQ(oku(dosya), std::to_string(IPLIK * ADIM));
}

TEST(VeriDeposu, BaskaDeponunAdimiYazamaz) {
  test_yardim::GeciciDizin g;
  const fs::path dosya = g.yol() / "liste.json";
  Depo bir, iki;
  ASSERT_TRUE(bir.yaz(dosya, "[]"));
  auto r = iki.degistir([&](const Depo::Adim& a) { return bir.yaz(a, dosya, "[1]"); });
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error(), "veri deposu: a change of another store cannot write this one");
  EXPECT_EQ(oku(dosya), "[]");
  // A change hands back what its body returns.
  EXPECT_EQ(bir.degistir([](const Depo::Adim&) { return 7; }), 7);
}

}  // namespace
