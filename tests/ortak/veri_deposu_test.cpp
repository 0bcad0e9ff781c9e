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

// The bits asked for are the new file's, in a change or on its own; without them an existing file keeps its own.
TEST(VeriDeposu, IstenenIzinlerYeniDosyanin) {
  test_yardim::GeciciDizin g;
  Depo d;
  const fs::path ozel = g.yol() / "ozel.json", acik = g.yol() / "acik.json";
  ASSERT_TRUE(d.yaz(ozel, "{}", 0600));
  ASSERT_TRUE(d.degistir([&](const Depo::Adim& a) { return d.yaz(a, acik, "{}", 0644); }));
  EXPECT_EQ(fs::status(ozel).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(fs::status(acik).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read);
  ASSERT_TRUE(d.yaz(acik, "[]"));
  EXPECT_EQ(fs::status(acik).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read);
  EXPECT_EQ(oku(acik), "[]");
}

}  // namespace
