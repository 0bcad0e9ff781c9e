// The update package's signature check: a package of TALBR_BENCH_IMZA_MB megabytes (100 by default) signed by
// minisign in both forms, checked by the updater and, in the same run, by `minisign -V` on the same file (wall time:
// the command runs in a process of its own).
#include <benchmark/benchmark.h>
#include <sodium.h>
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "kabuk/guncelleyici.h"

namespace fs = std::filesystem;

namespace {

// Binary mode and a whole-buffer copy keep the bytes exactly as minisign wrote them; a file that
// cannot be opened gives an empty string.
std::string oku(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

struct Paket {
  fs::path kok, dosya, pub;
  std::string imza, eski_imza;
  guncelleyici::AcikAnahtar anahtar{};
  std::size_t boyut = 0;
  Paket() {
    const char* mb = std::getenv("TALBR_BENCH_IMZA_MB");
    // The shift turns megabytes into bytes: 100 << 20 is 104,857,600.
    boyut = static_cast<std::size_t>(mb ? std::atoi(mb) : 100) << 20;
    char sablon[] = "/tmp/talbr-imza-bench-XXXXXX";
    kok = ::mkdtemp(sablon);
    dosya = kok / "paket.tar.gz";
    pub = kok / "k.pub";
    {
      // One random 1 MiB block is written over and over. The size is a whole number of such
      // blocks, so the file is exactly boyut bytes long, and the inner scope closes it before
      // minisign reads it.
      std::string blok(1 << 20, '\0');
      randombytes_buf(blok.data(), blok.size());
      std::ofstream f(dosya, std::ios::binary);
      for (std::size_t n = 0; n < boyut; n += blok.size()) f.write(blok.data(), static_cast<std::streamsize>(blok.size()));
    }
    auto k = (kok / "k.key").string();
    // -W makes a key without a password, so the signing commands below never stop to ask for one.
    std::system(("minisign -G -W -p " + pub.string() + " -s " + k + " >/dev/null").c_str());
    std::system(("minisign -S -s " + k + " -m " + dosya.string() + " >/dev/null").c_str());
    imza = oku(dosya.string() + ".minisig");
    // -l asks for the legacy signature form, and -x puts it in a file of its own, leaving the
    // .minisig beside the package as it was.
    std::system(("minisign -S -l -s " + k + " -m " + dosya.string() + " -x " + dosya.string() + ".eski >/dev/null").c_str());
    eski_imza = oku(dosya.string() + ".eski");
    std::string pub_metni = oku(pub);
    // The encoded length counts a closing NUL, which the resize below drops: 3 input bytes give 5,
    // then 4 characters.
    std::string b64(sodium_base64_ENCODED_LEN(pub_metni.size(), sodium_base64_VARIANT_ORIGINAL), '\0');
    sodium_bin2base64(b64.data(), b64.size(), reinterpret_cast<const unsigned char*>(pub_metni.data()), pub_metni.size(),
                      sodium_base64_VARIANT_ORIGINAL);
    b64.resize(b64.size() - 1);
    anahtar = *guncelleyici::acik_anahtar_coz(b64);
  }
  ~Paket() { fs::remove_all(kok); }
};

Paket& paket() {
  static Paket p;
  return p;
}

void imza_dogrula(benchmark::State& st, bool eski) {
  // Fetched before the loop, so building the package and its signatures is not timed.
  auto& p = paket();
  for (auto _ : st) {
    auto r = guncelleyici::imza_dogrula(p.dosya, eski ? p.eski_imza : p.imza, p.anahtar);
    if (!r) st.SkipWithError(r.error().c_str());
  }
  st.SetBytesProcessed(static_cast<std::int64_t>(st.iterations() * p.boyut));
}

void minisign_V(benchmark::State& st) {
  auto& p = paket();
  // With no -x, minisign reads the package's .minisig, so the fair comparison is the on_ozetli
  // case, not eski_bicim.
  std::string komut = "minisign -V -q -p " + p.pub.string() + " -m " + p.dosya.string();
  for (auto _ : st)
    if (std::system(komut.c_str()) != 0) st.SkipWithError("minisign -V failed");
  st.SetBytesProcessed(static_cast<std::int64_t>(st.iterations() * p.boyut));
}

BENCHMARK_CAPTURE(imza_dogrula, on_ozetli, false)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(imza_dogrula, eski_bicim, true)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(minisign_V)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
