#pragma once
// What the benchmarks that drive the program share: a throw-away home for the run, the program on the fake window
// back end, and the test connection they use.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "kabuk/sahte/sahte.h"
#include "oracle/baglantilar.h"

namespace bench_ortam {

// A fresh folder `<temp>/<ad>-<pid>`, set as HOME and the XDG folders of the whole process.
inline std::filesystem::path ev(std::string_view ad) {
  auto kok = std::filesystem::temp_directory_path() / (std::string(ad) + "-" + std::to_string(::getpid()));
  std::filesystem::create_directories(kok);
  for (const char* d : {"HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_CONFIG_HOME"}) ::setenv(d, kok.c_str(), 1);
  return kok;
}

// The program on the fake window back end; `k` carries the states the benchmark hands over.
inline std::unique_ptr<kabuk::Uygulama> uygulama(kabuk::Kurucu& k) {
  kabuk::Yapilandirma a;
  a.urun_adi = "Tallowbracken";
  a.kimlik = "com.ondrevik.tallowbracken";
  return k.insa(std::move(a), std::make_unique<kabuk::sahte::SahteArka>(), {});
}
inline std::unique_ptr<kabuk::Uygulama> uygulama() {
  kabuk::Kurucu k;
  return uygulama(k);
}

// Passwords in memory, never in the user's keyring.
inline void bellek_deposu() { baglantilar::sifre_deposu_ayarla(std::make_shared<baglantilar::BellekDeposu>()); }

// A connection (a test database, hr at db1:1521/ORCL) saved with the fake database's main details; with `sifre`
// its password "pw" is stored too. A failure ends the run.
inline void test_baglantisi(kabuk::Uygulama& u, const std::string& ad, bool sifre) {
  baglantilar::BaglantiTanim t;
  t.ad = ad;
  t.host = "db1";
  t.port = 1521;
  t.servis = "ORCL";
  t.kullanici = "hr";
  t.tip = "test";
  if (!baglantilar::yaz(u, {t})) std::abort();
  if (sifre && !baglantilar::sifre_kaydet(ad, "pw")) std::abort();
  baglantilar::ana_kaydet(ad, nlohmann::json{{"db", {{"DB", "SAHTE"}, {"KUL", "HR"}}}}, "pw");
}

}  // namespace bench_ortam
