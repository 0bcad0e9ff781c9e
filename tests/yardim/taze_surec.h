#pragma once
// Helpers for the core's own tests: temporary folders, an application on the in-process back end, and a fresh
// process for state that a process sets only once.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <unistd.h>

#include <gtest/gtest.h>

#include "kabuk/kabuk.h"
#include "kabuk/sahte/sahte.h"

namespace test_yardim {

class GeciciDizin {
 public:
  GeciciDizin() {
    std::string sablon = (std::filesystem::temp_directory_path() / "talbr-test-XXXXXX").string();
    if (!::mkdtemp(sablon.data())) throw std::runtime_error("mkdtemp failed");
    yol_ = sablon;
  }
  ~GeciciDizin() {
    std::error_code ec;
    std::filesystem::remove_all(yol_, ec);
  }
  GeciciDizin(const GeciciDizin&) = delete;
  GeciciDizin& operator=(const GeciciDizin&) = delete;
  const std::filesystem::path& yol() const { return yol_; }
  std::filesystem::path operator/(const std::string& ad) const { return yol_ / ad; }

 private:
  std::filesystem::path yol_;
};

// A folder shared by this process and the fresh processes it starts (they find it in the environment). Made and
// removed by the process that made it; code before a `taze_surecte` call runs again in the child, which then
// finds the folder already named.
class OrtakDizin {
 public:
  OrtakDizin() {
    if (const char* e = std::getenv(AD)) {
      yol_ = e;
      return;
    }
    std::string sablon = (std::filesystem::temp_directory_path() / "talbr-ortak-XXXXXX").string();
    if (!::mkdtemp(sablon.data())) throw std::runtime_error("mkdtemp failed");
    yol_ = sablon;
    ::setenv(AD, sablon.c_str(), 1);
    sahip_ = true;
  }
  ~OrtakDizin() {
    if (!sahip_) return;
    std::error_code ec;
    std::filesystem::remove_all(yol_, ec);
    ::unsetenv(AD);
  }
  OrtakDizin(const OrtakDizin&) = delete;
  OrtakDizin& operator=(const OrtakDizin&) = delete;
  const std::filesystem::path& yol() const { return yol_; }

 private:
  static constexpr const char* AD = "TALBR_TEST_ORTAK_DIZIN";
  std::filesystem::path yol_;
  bool sahip_ = false;
};

inline constexpr const char* KIMLIK = "com.ondrevik.tallowbracken";

inline std::unique_ptr<kabuk::Uygulama> uygulama() {
  kabuk::Yapilandirma a;
  a.urun_adi = "Tallowbracken";
  a.kimlik = KIMLIK;
  return kabuk::Kurucu{}.insa(std::move(a), std::make_unique<kabuk::sahte::SahteArka>(), {});
}

// Points the data folder of every resolution into `kok`; the application's folder is `kok / KIMLIK`.
inline void veri_kokunu_ayarla(const std::filesystem::path& kok) {
  ::setenv("XDG_DATA_HOME", kok.c_str(), 1);
  ::setenv("HOME", kok.c_str(), 1);
}
// No data folder can be resolved.
inline void veri_kokunu_kaldir() {
  ::unsetenv("XDG_DATA_HOME");
  ::unsetenv("HOME");
}

inline std::string oku(const std::filesystem::path& p) {
  std::ifstream f(p, std::ios::binary);
  std::ostringstream o;
  o << f.rdbuf();
  return o.str();
}

inline void yaz(const std::filesystem::path& p, const std::string& icerik) {
  std::filesystem::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << icerik;
}

// Runs `govde` in a new process of this test binary, where every once-per-process state starts unset (gtest's
// threadsafe death-test style starts the binary again for this test). Checks inside use GEREK.
inline void taze_surecte(const std::function<void()>& govde) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        govde();
        std::fflush(nullptr);
        std::_Exit(0);
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace test_yardim

#define GEREK(kosul)                                                             \
  do {                                                                           \
    if (!(kosul)) {                                                              \
      std::fprintf(stderr, "%s:%d: failed: %s\n", __FILE__, __LINE__, #kosul);   \
      std::fflush(nullptr);                                                      \
      std::_Exit(1);                                                             \
    }                                                                            \
  } while (0)
