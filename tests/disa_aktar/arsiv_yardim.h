#pragma once
// What the archive tests share: a reader of the ZIP structure that trusts nothing of our writer (it walks the
// end record, the directory and the local headers by their offsets), raw inflate of an entry, and the outside
// checkers run as real processes: `unzip -t`, Python's zipfile and openpyxl.
#include "ortak/dizinler.h"
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>
#include <zlib.h>

#include "yardim/surec.h"
#include "yardim/taze_surec.h"

namespace arsiv_yardim {

namespace fs = std::filesystem;
using json = nlohmann::json;

inline constexpr const char* PYTHON = "/usr/bin/python3";  // Debian's, where python3-openpyxl lives

using test_yardim::calistir;
using test_yardim::Cikti;

inline std::string betik(const char* ad) { return (fs::path(dizinler::KAYNAK) / "tests/disa_aktar" / ad).string(); }

// Python's zipfile over the archive: {"bozuk": first bad entry or null, "adlar": [...], "bayraklar": [...]}.
inline json zipfile_denetle(const fs::path& p) {
  Cikti c = calistir({PYTHON, betik("zip_denetle.py"), p.string()});
  EXPECT_EQ(c.kod, 0) << c.metin;
  return c.kod == 0 ? json::parse(c.metin) : json();
}

// `unzip -t` and Python's testzip both pass.
inline void gecerli(const fs::path& p) {
  Cikti u = calistir({"unzip", "-t", "-qq", p.string()});
  EXPECT_EQ(u.kod, 0) << p << ": " << u.metin;
  json z = zipfile_denetle(p);
  EXPECT_TRUE(z.is_object() && z["bozuk"].is_null()) << z.dump();
}

// openpyxl's view of the first sheet: every row as cells [kind, value] ("n" number, "s" text) or null.
inline json openpyxl_oku(const fs::path& p) {
  Cikti c = calistir({PYTHON, betik("xlsx_oku.py"), p.string()});
  EXPECT_EQ(c.kod, 0) << c.metin;
  return c.kod == 0 ? json::parse(c.metin) : json();
}

inline std::uint32_t oku32(const std::string& b, std::size_t i) {
  return static_cast<std::uint32_t>(static_cast<unsigned char>(b[i])) |
         static_cast<std::uint32_t>(static_cast<unsigned char>(b[i + 1])) << 8 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(b[i + 2])) << 16 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(b[i + 3])) << 24;
}
inline std::uint16_t oku16(const std::string& b, std::size_t i) {
  return static_cast<std::uint16_t>(static_cast<unsigned char>(b[i]) | static_cast<unsigned char>(b[i + 1]) << 8);
}

struct Girdi {
  std::string ad;
  std::uint16_t bayrak = 0, yontem = 0, yerel_bayrak = 0;
  std::uint32_t crc = 0, sikisik = 0, ham = 0, ofset = 0;
  std::size_t veri_ofseti = 0;  // where the entry's data begins, after its local header
};

struct Arsiv {
  std::string baytlar;
  std::uint16_t sayi = 0;
  std::uint32_t dizin_boyutu = 0, dizin_ofseti = 0;
  std::vector<Girdi> girdiler;

  explicit Arsiv(const fs::path& p) : baytlar(test_yardim::oku(p)) {
    const std::size_t n = baytlar.size();
    if (n < 22 || oku32(baytlar, n - 22) != 0x06054B50) {
      ADD_FAILURE() << p << ": no end record in the last 22 bytes";
      return;
    }
    sayi = oku16(baytlar, n - 22 + 10);
    EXPECT_EQ(oku16(baytlar, n - 22 + 8), sayi);
    dizin_boyutu = oku32(baytlar, n - 22 + 12);
    dizin_ofseti = oku32(baytlar, n - 22 + 16);
    EXPECT_EQ(std::size_t(dizin_ofseti) + dizin_boyutu, n - 22);
    std::size_t i = dizin_ofseti;
    for (int k = 0; k < sayi; ++k) {
      EXPECT_EQ(oku32(baytlar, i), 0x02014B50u);
      Girdi g;
      g.bayrak = oku16(baytlar, i + 8);
      g.yontem = oku16(baytlar, i + 10);
      g.crc = oku32(baytlar, i + 16);
      g.sikisik = oku32(baytlar, i + 20);
      g.ham = oku32(baytlar, i + 24);
      std::uint16_t ad_uz = oku16(baytlar, i + 28);
      g.ofset = oku32(baytlar, i + 42);
      g.ad = baytlar.substr(i + 46, ad_uz);
      EXPECT_EQ(oku32(baytlar, g.ofset), 0x04034B50u) << g.ad;
      g.yerel_bayrak = oku16(baytlar, g.ofset + 6);
      g.veri_ofseti = g.ofset + 30 + oku16(baytlar, g.ofset + 26) + oku16(baytlar, g.ofset + 28);
      girdiler.push_back(g);
      i += 46 + ad_uz;
    }
  }

  std::string veri(const Girdi& g) const {
    if (g.yontem == 0) return baytlar.substr(g.veri_ofseti, g.sikisik);
    std::string cikti(g.ham, '\0');
    z_stream z{};
    inflateInit2(&z, -15);
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(baytlar.data() + g.veri_ofseti));
    z.avail_in = g.sikisik;
    z.next_out = reinterpret_cast<Bytef*>(cikti.data());
    z.avail_out = g.ham;
    int r = inflate(&z, Z_FINISH);
    EXPECT_EQ(r, Z_STREAM_END) << g.ad;
    EXPECT_EQ(z.total_in, g.sikisik) << g.ad;
    inflateEnd(&z);
    cikti.resize(z.total_out);
    return cikti;
  }
  // The bytes with every entry's time and date cleared, in the directory and the local headers: two archives of
  // the same content begun a moment apart compare equal, and differ in anything else.
  std::string zamansiz() const {
    std::string b = baytlar;
    std::size_t i = dizin_ofseti;
    for (const auto& g : girdiler) {
      b.replace(i + 12, 4, 4, '\0');
      b.replace(g.ofset + 10, 4, 4, '\0');
      i += 46 + g.ad.size();
    }
    return b;
  }

  std::string veri(std::string_view ad) const {
    for (const auto& g : girdiler)
      if (g.ad == ad) return veri(g);
    ADD_FAILURE() << "no entry " << ad;
    return {};
  }
};

}  // namespace arsiv_yardim
