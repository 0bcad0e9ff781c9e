// Build tool: turns the built front end (a folder) into the constant file table linked into the program.
//
//   talbr_gomulu_uret <dist folder> <output folder> <brotli quality> <cache folder>
//
// Writes <output>/gomulu_veri.bin (every file Brotli-compressed, one after another) and <output>/gomulu_tablo.cpp
// (the entries sorted by key, pointing into that data, which the assembler includes). Either file is rewritten
// only when its content changes, so an unchanged front end never recompiles anything. Compressed files are kept
// in the cache folder under the digest of their content: most files (the editor's) stay the same from one front
// end build to the next, and quality 11 is slow.
#include <brotli/encode.h>
#include <openssl/sha.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Dosya {
  std::string anahtar;
  fs::path yol;
  std::string acik;
  std::string sikistirilmis;
  std::string onbellek_adi;
};

bool oku(const fs::path& p, std::string& cikti) {
  std::ifstream g(p, std::ios::binary);
  if (!g) return false;
  cikti.assign(std::istreambuf_iterator<char>(g), {});
  return !g.bad();
}

bool yaz(const fs::path& p, const std::string& icerik) {
  fs::path gecici = p;
  gecici += ".yeni";
  {
    std::ofstream c(gecici, std::ios::binary | std::ios::trunc);
    if (!c) return false;
    c.write(icerik.data(), static_cast<std::streamsize>(icerik.size()));
    if (!c) return false;
  }
  std::error_code h;
  fs::rename(gecici, p, h);
  return !h;
}

// Leaves an unchanged file alone: its time stamp is what the build looks at.
bool degistiyse_yaz(const fs::path& p, const std::string& icerik) {
  std::string eski;
  if (fs::exists(p) && oku(p, eski) && eski == icerik) return true;
  return yaz(p, icerik);
}

std::string onaltilik(const unsigned char* b, std::size_t n) {
  static const char* H = "0123456789abcdef";
  std::string r;
  for (std::size_t i = 0; i < n; ++i) {
    r.push_back(H[b[i] >> 4]);
    r.push_back(H[b[i] & 15]);
  }
  return r;
}

std::string ozet(const std::string& s) {
  unsigned char d[SHA256_DIGEST_LENGTH];
  SHA256(reinterpret_cast<const unsigned char*>(s.data()), s.size(), d);
  return onaltilik(d, sizeof d);
}

bool sikistir(const std::string& acik, int kalite, std::string& cikti) {
  std::size_t n = BrotliEncoderMaxCompressedSize(acik.size());
  if (n == 0) n = acik.size() + 1024;
  cikti.resize(n);
  if (!BrotliEncoderCompress(kalite, BROTLI_MAX_WINDOW_BITS, BROTLI_MODE_GENERIC, acik.size(),
                             reinterpret_cast<const uint8_t*>(acik.data()), &n,
                             reinterpret_cast<uint8_t*>(cikti.data())))
    return false;
  cikti.resize(n);
  return true;
}

// A C++ string literal for any bytes.
std::string dizgi(const std::string& s) {
  std::string r = "\"";
  for (unsigned char c : s) {
    if (c == '"' || c == '\\') {
      r.push_back('\\');
      r.push_back(static_cast<char>(c));
    } else if (c >= 0x20 && c < 0x7f) {
      r.push_back(static_cast<char>(c));
    } else {
      char b[8];
      std::snprintf(b, sizeof b, "\\%03o", c);
      r += b;
    }
  }
  return r + "\"";
}

// A path inside an assembler string.
std::string as_dizgi(const std::string& s) {
  std::string r = "\\\"";
  for (char c : s) {
    if (c == '"' || c == '\\') r += "\\\\\\";
    if (c == '\n') return {};
    r.push_back(c);
  }
  return r + "\\\"";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) {
    std::fprintf(stderr, "usage: %s <dist folder> <output folder> <brotli quality> <cache folder>\n", argv[0]);
    return 2;
  }
  const fs::path kaynak = argv[1], hedef = argv[2], onbellek = argv[4];
  const int kalite = std::atoi(argv[3]);
  if (kalite < 0 || kalite > 11) {
    std::fprintf(stderr, "gomulu_uret: the Brotli quality must be 0 to 11, not %s\n", argv[3]);
    return 2;
  }
  std::error_code h;
  if (!fs::is_directory(kaynak, h)) {
    std::fprintf(stderr, "gomulu_uret: the front end's build folder %s does not exist\n", kaynak.c_str());
    return 1;
  }
  fs::create_directories(hedef, h);
  fs::create_directories(onbellek, h);

  std::vector<Dosya> dosyalar;
  for (auto it = fs::recursive_directory_iterator(kaynak, h); !h && it != fs::recursive_directory_iterator();
       it.increment(h)) {
    if (!it->is_regular_file()) continue;
    Dosya d;
    d.yol = it->path();
    d.anahtar = "/" + fs::relative(it->path(), kaynak).generic_string();
    dosyalar.push_back(std::move(d));
  }
  if (h) {
    std::fprintf(stderr, "gomulu_uret: cannot list %s: %s\n", kaynak.c_str(), h.message().c_str());
    return 1;
  }
  std::sort(dosyalar.begin(), dosyalar.end(), [](const Dosya& a, const Dosya& b) { return a.anahtar < b.anahtar; });
  if (std::none_of(dosyalar.begin(), dosyalar.end(), [](const Dosya& d) { return d.anahtar == "/index.html"; })) {
    std::fprintf(stderr, "gomulu_uret: %s has no index.html; is it the front end's build folder?\n", kaynak.c_str());
    return 1;
  }

  std::atomic<std::size_t> sira{0};
  std::atomic<bool> basarisiz{false};
  auto isci = [&] {
    for (std::size_t i; (i = sira++) < dosyalar.size();) {
      Dosya& d = dosyalar[i];
      if (!oku(d.yol, d.acik)) {
        std::fprintf(stderr, "gomulu_uret: cannot read %s\n", d.yol.c_str());
        basarisiz = true;
        continue;
      }
      d.onbellek_adi = ozet(d.acik) + "-q" + std::to_string(kalite) + ".br";
      fs::path ob = onbellek / d.onbellek_adi;
      if (fs::exists(ob) && oku(ob, d.sikistirilmis)) continue;
      if (!sikistir(d.acik, kalite, d.sikistirilmis)) {
        std::fprintf(stderr, "gomulu_uret: Brotli failed on %s\n", d.yol.c_str());
        basarisiz = true;
        continue;
      }
      yaz(ob, d.sikistirilmis);  // only a cache: a failed write costs time next build, nothing else
    }
  };
  std::vector<std::thread> iscier;
  unsigned n = std::max(1u, std::min(std::thread::hardware_concurrency(), 16u));
  for (unsigned i = 0; i < n; ++i) iscier.emplace_back(isci);
  for (auto& t : iscier) t.join();
  if (basarisiz) return 1;

  // The cache keeps what this build used and nothing else, so it does not grow with every front end build.
  {
    std::vector<std::string> kullanilan;
    for (const Dosya& d : dosyalar) kullanilan.push_back(d.onbellek_adi);
    std::sort(kullanilan.begin(), kullanilan.end());
    for (auto& g : fs::directory_iterator(onbellek, h))
      if (!std::binary_search(kullanilan.begin(), kullanilan.end(), g.path().filename().string()))
        fs::remove(g.path(), h);
  }

  std::string veri;
  std::ostringstream girdiler;
  std::size_t acik_toplam = 0;
  for (const Dosya& d : dosyalar) {
    girdiler << "    {" << dizgi(d.anahtar) << ", TALBR_GOMULU_VERI + " << veri.size() << ", " << d.sikistirilmis.size()
             << ", " << d.acik.size() << "},\n";
    veri += d.sikistirilmis;
    acik_toplam += d.acik.size();
  }
  if (veri.empty()) veri.push_back('\0');  // the symbol needs a byte to stand on

  const fs::path veri_yolu = fs::absolute(hedef / "gomulu_veri.bin");
  std::string as_yol = as_dizgi(veri_yolu.string());
  if (as_yol.empty()) {
    std::fprintf(stderr, "gomulu_uret: the output folder's name holds a line break\n");
    return 1;
  }

  std::ostringstream c;
  c << "// Generated by talbr_gomulu_uret from the front end's build; do not edit.\n"
    << "#include \"uygulama/gomulu.h\"\n\n"
    << "// The compressed bytes come from gomulu_veri.bin through the assembler. Their digest below makes this file\n"
    << "// change whenever they do, so compiler caches never hand back an old table.\n"
    << "asm(\".section .rodata\\n.balign 16\\n.globl TALBR_GOMULU_VERI\\n.hidden TALBR_GOMULU_VERI\\n"
    << ".type TALBR_GOMULU_VERI, @object\\nTALBR_GOMULU_VERI:\\n.incbin "
    << as_yol << "\\n.size TALBR_GOMULU_VERI, " << veri.size() << "\\n.previous\\n\");\n"
    << "extern \"C\" __attribute__((visibility(\"hidden\"))) const char TALBR_GOMULU_VERI[" << veri.size() << "];\n\n"
    << "namespace gomulu::uretilen {\n\n"
    << "extern const char VERI_OZETI[] = \"" << ozet(veri) << "\";\n\n"
    << "extern const Girdi GIRDILER[] = {\n"
    << girdiler.str() << "};\n\n"
    << "extern const std::size_t GIRDI_SAYISI = " << dosyalar.size() << ";\n\n"
    << "}  // namespace gomulu::uretilen\n";

  // The data first: the table names it, and a build that stops in between must not pair a new table with old data.
  if (!degistiyse_yaz(veri_yolu, veri) || !degistiyse_yaz(hedef / "gomulu_tablo.cpp", c.str())) {
    std::fprintf(stderr, "gomulu_uret: cannot write into %s\n", hedef.c_str());
    return 1;
  }
  std::printf("gomulu_uret: %zu files, %zu bytes stored for %zu\n", dosyalar.size(), veri.size(), acik_toplam);
  return 0;
}
