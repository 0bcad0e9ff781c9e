#pragma once
// The front end's files, compiled into the program: a constant table of Brotli-compressed files sorted by key
// (the file's path in the built front end, with a leading "/"), and the answer to a page request for a path.
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "kabuk/kabuk.h"

namespace gomulu {

struct Girdi {
  std::string_view anahtar;  // "/index.html", "/assets/index-C0OqgNng.js", ...
  const char* veri;          // the stored (compressed) bytes
  std::size_t boyut;
  std::size_t acik_boyut;    // size once decompressed
};

class Tablo {
 public:
  // `sirali` must be sorted by key, each key once (the build's table is; a test's table is checked here).
  explicit Tablo(std::span<const Girdi> sirali);
  const Girdi* bul(std::string_view anahtar) const;
  // The decompressed file; nothing both for a missing key and for stored bytes that do not decompress.
  std::optional<std::string> oku(std::string_view anahtar) const;
  std::span<const Girdi> girdiler() const { return girdiler_; }

 private:
  std::span<const Girdi> girdiler_;
};

// The table of this build.
const Tablo& tablo();

// The path that a page request asks for: no query or fragment, one trailing and one leading "/" removed,
// percent-escapes decoded (ill-formed UTF-8 becomes U+FFFD); "" becomes "index.html".
std::string istek_yolu(std::string_view adres_yolu);

// The content type of a file: ".svg" always "image/svg+xml"; else what the leading bytes reveal; else by
// extension (".html", ".js", ".css"); else "application/octet-stream".
std::string icerik_turu(std::string_view yol, std::string_view icerik);

// Answers a page request: the path, then path + ".html", path + "/index.html", then the entry page. Nothing only
// when even the entry page is missing or broken.
std::optional<kabuk::GomuluDosya> sayfa(const Tablo& t, std::string_view adres_yolu);

// What the shell is configured with: page requests answered from this build's table.
kabuk::DosyaSaglayici saglayici();

namespace uretilen {
// Written by the build (talbr_gomulu_uret).
extern const Girdi GIRDILER[];
extern const std::size_t GIRDI_SAYISI;
extern const char VERI_OZETI[];
}  // namespace uretilen

}  // namespace gomulu
