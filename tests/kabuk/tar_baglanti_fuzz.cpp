// Fuzz target for the update unpacker's link rules: bytes become a tar.gz of files, folders and links with names
// and targets from a small alphabet heavy in "." and "..", unpacked into a folder three levels down a sandbox
// whose outside holds folders of the same names (so what a link that leads out lets through would land there).
// Whatever the archive, nothing outside the unpack folder changes, a refused archive leaves nothing, the unpack
// folder stays a folder, and every link in it, followed as the kernel follows it, ends inside.
//
// Built normally, `main` runs a fixed number of deterministic random archives (the test suite runs it so);
// built with clang's -fsanitize=fuzzer and -DTALBR_LIBFUZZER, libFuzzer drives `LLVMFuzzerTestOneInput` (that wants a
// clang with std::expected in its C++ library; Debian 12's clang 14 has not).
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "kabuk/guncelleyici.h"
#include "yardim/tar_yardim.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* ADLAR[] = {"a", "b", "d", "l", "x", "a", "d", "l", "a", "d", "l", "."};
constexpr const char* HEDEFLER[] = {"..", "..", ".", "a", "b", "d", "l", "x", ""};

struct Girdi {
  char tur;
  std::string ad;
  std::string baglanti;
};

// Reads bytes one at a time; zeros once they run out.
struct Okuyucu {
  const std::uint8_t* p;
  std::size_t kalan;
  std::uint8_t al() {
    if (kalan == 0) return 0;
    --kalan;
    return *p++;
  }
};

std::string yol_uret(Okuyucu& o, const char* const* alfabe, std::size_t alfabe_boyu, int en_cok) {
  int n = 1 + o.al() % en_cok;
  std::string y;
  for (int i = 0; i < n; ++i) y += (i ? "/" : "") + std::string(alfabe[o.al() % alfabe_boyu]);
  return y;
}

std::vector<Girdi> girdiler(const std::uint8_t* veri, std::size_t boyut) {
  Okuyucu o{veri, boyut};
  std::vector<Girdi> g;
  while (o.kalan > 0 && g.size() < 24) {
    std::uint8_t t = o.al();
    char tur = "0552222"[t % 7];
    std::string ad = yol_uret(o, ADLAR, std::size(ADLAR), 3);
    if (t % 16 == 0) ad = yol_uret(o, HEDEFLER, std::size(HEDEFLER), 3);  // now and then "..", "" or "." in a name
    std::string baglanti;
    if (tur == '2') {
      baglanti = yol_uret(o, HEDEFLER, std::size(HEDEFLER), 6);
      if (t >= 250) baglanti = "/" + baglanti;
    }
    if (tur == '5') ad += "/";
    g.push_back({tur, ad, baglanti});
  }
  return g;
}

struct Kum {
  fs::path ust;     // the sandbox
  fs::path kok;     // the unpack folder, three levels down
  fs::path arsiv;   // outside the sandbox
  std::map<std::string, std::string> ilk;  // what the sandbox held before
};

// Everything under `klasor` without following links: path to kind and target or size.
std::map<std::string, std::string> goruntu(const fs::path& klasor, const fs::path& haric) {
  std::map<std::string, std::string> m;
  for (auto it = fs::recursive_directory_iterator(klasor); it != fs::recursive_directory_iterator(); ++it) {
    if (it->path() == haric) {
      it.disable_recursion_pending();
      continue;
    }
    auto s = fs::symlink_status(it->path());
    std::string d = fs::is_symlink(s)     ? "l:" + fs::read_symlink(it->path()).string()
                    : fs::is_directory(s) ? std::string("d")
                                          : "f:" + std::to_string(fs::file_size(it->path()));
    m[it->path().string()] = d;
  }
  return m;
}

Kum& kum() {
  static Kum k = [] {
    Kum k;
    // Thousands of small unpacks: in memory when the system has a memory file system and no other place is asked.
    fs::path gecici = !std::getenv("TMPDIR") && ::access("/dev/shm", W_OK) == 0 ? fs::path("/dev/shm") : fs::temp_directory_path();
    std::string sablon = (gecici / "talbr-baglanti-fuzz-XXXXXX").string();
    if (!::mkdtemp(sablon.data())) std::abort();
    k.ust = fs::path(sablon.c_str()) / "kum";
    k.arsiv = fs::path(sablon.c_str()) / "a.tar.gz";
    fs::path y = k.ust;
    for (const char* seviye : {"s1", "s2", "s3", ""}) {
      for (const char* a : {"a", "b", "d", "l", "x"}) fs::create_directories(y / a);
      if (*seviye) y /= seviye;
    }
    k.kok = y / "kok";
    k.ilk = goruntu(k.ust, k.kok);
    return k;
  }();
  return k;
}

[[noreturn]] void bozuk(const std::string& neden, const std::vector<Girdi>& g) {
  std::fprintf(stderr, "LINK RULE BROKEN: %s\narchive:\n", neden.c_str());
  for (auto& e : g) std::fprintf(stderr, "  %c %s%s%s\n", e.tur, e.ad.c_str(), e.tur == '2' ? " -> " : "", e.baglanti.c_str());
  std::abort();
}

// Where a link leads when followed as the kernel does; a missing component (or a file with more to come) is passed
// over by name, which can only lead further than the kernel would go. False for a loop.
bool izle(std::vector<std::string>& yol, const std::string& hedef, int& adim) {
  if (!hedef.empty() && hedef[0] == '/') yol.clear();
  std::size_t i = 0;
  while (i <= hedef.size()) {
    auto n = hedef.find('/', i);
    if (n == std::string::npos) n = hedef.size();
    std::string p = hedef.substr(i, n - i);
    i = n + 1;
    if (p.empty() || p == ".") continue;
    if (p == "..") {
      if (!yol.empty()) yol.pop_back();
      continue;
    }
    yol.push_back(p);
    std::string tam;
    for (auto& c : yol) tam += "/" + c;
    struct stat st{};
    if (::lstat(tam.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
      if (++adim > 40) return false;
      std::error_code ec;
      auto icerik = fs::read_symlink(tam, ec).string();
      yol.pop_back();
      if (!izle(yol, icerik, adim)) return false;
    }
  }
  return true;
}

std::vector<std::string> parcalar(const fs::path& p) {
  std::vector<std::string> v;
  for (auto& c : p)
    if (c != "/") v.push_back(c.string());
  return v;
}

// True when the archive was unpacked, false when refused.
bool dene(const std::vector<Girdi>& g) {
  Kum& k = kum();
  std::string tar;
  for (auto& e : g) tar += test_yardim::tar_girdisi(e.ad, e.tur, e.tur == '0' ? "v" : "", e.baglanti);
  tar.append(1024, '\0');
  gzFile gz = gzopen(k.arsiv.c_str(), "wb1");
  gzwrite(gz, tar.data(), static_cast<unsigned>(tar.size()));
  gzclose(gz);

  auto r = guncelleyici::tar_gz_ac(k.arsiv, k.kok);
  std::error_code ec;
  auto s = fs::symlink_status(k.kok, ec);
  if (!r && fs::exists(s)) bozuk("a refused archive left " + k.kok.string() + " behind", g);
  if (r && !fs::is_directory(s)) bozuk("the unpack folder is no longer a folder", g);
  if (r) {
    auto kok_p = parcalar(k.kok);
    for (auto it = fs::recursive_directory_iterator(k.kok); it != fs::recursive_directory_iterator(); ++it) {
      if (!it->is_symlink()) continue;
      auto yol = parcalar(it->path().parent_path());
      int adim = 0;
      if (!izle(yol, fs::read_symlink(it->path()).string(), adim)) continue;  // a loop leads nowhere
      if (yol.size() < kok_p.size() || !std::equal(kok_p.begin(), kok_p.end(), yol.begin()))
        bozuk("the link " + it->path().string() + " leads out", g);
    }
  }
  if (goruntu(k.ust, k.kok) != k.ilk) bozuk("something outside the unpack folder changed", g);
  fs::remove_all(k.kok, ec);
  return r.has_value();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* veri, std::size_t boyut) {
  dene(girdiler(veri, boyut));
  return 0;
}

#ifndef TALBR_LIBFUZZER
// tar_baglanti_fuzz [CASES [SEED]]
int main(int argc, char** argv) {
  long tur = argc > 1 ? std::atol(argv[1]) : 2000;
  unsigned long tohum = argc > 2 ? std::strtoul(argv[2], nullptr, 10) : 57;
  std::mt19937_64 u(tohum);
  long acilan = 0, baglantili = 0;
  for (long i = 0; i < tur; ++i) {
    std::vector<std::uint8_t> veri(4 + u() % 40);
    for (auto& b : veri) b = static_cast<std::uint8_t>(u());
    auto g = girdiler(veri.data(), veri.size());
    if (dene(g)) {
      ++acilan;
      baglantili += std::any_of(g.begin(), g.end(), [](const Girdi& e) { return e.tur == '2'; });
    }
  }
  std::error_code ec;
  fs::remove_all(kum().ust.parent_path(), ec);
  std::printf("%ld archives: %ld unpacked (%ld with links), %ld refused; nothing led outside\n", tur, acilan,
              baglantili, tur - acilan);
  return 0;
}
#endif
