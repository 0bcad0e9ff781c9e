#pragma once
// Tar archives written by hand, for tests of the update unpacker: entries no archiver would make.
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

namespace test_yardim {

// One ustar entry: header block, data, padding.
inline std::string tar_girdisi(const std::string& ad, char tur, std::string_view veri = {}, const std::string& baglanti = {}) {
  char h[512] = {};
  std::snprintf(h, 100, "%s", ad.c_str());
  std::snprintf(h + 100, 8, "%07o", 0644);
  std::snprintf(h + 108, 8, "%07o", 0);
  std::snprintf(h + 116, 8, "%07o", 0);
  std::snprintf(h + 124, 12, "%011llo", (unsigned long long)veri.size());
  std::snprintf(h + 136, 12, "%011o", 0);
  h[156] = tur;
  std::snprintf(h + 157, 100, "%s", baglanti.c_str());
  std::memcpy(h + 257, "ustar\0" "00", 8);
  std::memset(h + 148, ' ', 8);
  unsigned t = 0;
  for (unsigned char c : h) t += c;
  std::snprintf(h + 148, 8, "%06o", t);
  std::string s(h, 512);
  s += veri;
  s.append((512 - veri.size() % 512) % 512, '\0');
  return s;
}

}  // namespace test_yardim
