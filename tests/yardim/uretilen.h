#pragma once
// Front-end modules generated from the core's tables and checked in: a test compares the file with what the
// generator gives, and rewrites it first when TALBR_KOMUT_TABLOSU_YAZ=1.
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "ortak/dizinler.h"

namespace test_yardim {

// The checked-in file at `goreli` (from the source tree's top), after the rewrite when it was asked for.
inline std::string uretilen_dosya(const std::string& goreli, const std::string& uretilen) {
  std::string yol = std::string(dizinler::KAYNAK) + "/" + goreli;
  if (const char* y = std::getenv("TALBR_KOMUT_TABLOSU_YAZ"); y && *y == '1') {
    std::ofstream(yol, std::ios::binary) << uretilen;
  }
  std::ifstream f(yol, std::ios::binary);
  std::stringstream ss;
  ss << f.rdbuf();
  return ss.str();
}

}  // namespace test_yardim
