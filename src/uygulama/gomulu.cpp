/*
 * Answers page requests from a table of Brotli-compressed files held in memory. A request path is
 * reduced to a plain relative path and tried under a few table keys; the first key whose bytes
 * decompress gives the body, and the content type is worked out from that key and those bytes.
 * Lookup is a binary search, so the constructor refuses a table whose keys are not strictly
 * ascending. The table only views its rows, which must outlive it.
 */
#include "uygulama/gomulu.h"

#include <brotli/decode.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <stdexcept>

#include "ortak/ascii.h"
#include "ortak/utf8.h"

namespace gomulu {

Tablo::Tablo(std::span<const Girdi> sirali) : girdiler_(sirali) {
  // Strict less-than between neighbours refuses a repeated key as well as a wrong order. Starting
  // at 1 lets an empty or one-row table through.
  for (std::size_t i = 1; i < sirali.size(); ++i)
    if (!(sirali[i - 1].anahtar < sirali[i].anahtar))
      throw std::logic_error("embedded file table not sorted at " + std::string(sirali[i].anahtar));
}

const Girdi* Tablo::bul(std::string_view anahtar) const {
  auto it = std::lower_bound(girdiler_.begin(), girdiler_.end(), anahtar,
                             [](const Girdi& g, std::string_view a) { return g.anahtar < a; });
  // The search stops at the first key not less than the wanted one, which may be a different key
  // or the end, hence both tests.
  return it != girdiler_.end() && it->anahtar == anahtar ? &*it : nullptr;
}

std::optional<std::string> Tablo::oku(std::string_view anahtar) const {
  const Girdi* g = bul(anahtar);
  if (!g) return std::nullopt;
  // Decompressed on every request: nothing is kept in decompressed form.
  std::string acik(g->acik_boyut, '\0');
  // Goes in as the room in the buffer and comes back as the number of bytes written.
  std::size_t n = acik.size();
  auto r = BrotliDecoderDecompress(g->boyut, reinterpret_cast<const uint8_t*>(g->veri), &n,
                                   reinterpret_cast<uint8_t*>(acik.data()));
  // Output shorter than acik_boyut is refused too; otherwise the file would end in leftover zero
  // bytes.
  if (r != BROTLI_DECODER_RESULT_SUCCESS || n != acik.size()) return std::nullopt;
  return acik;
}

const Tablo& tablo() {
  static const Tablo t(std::span<const Girdi>(uretilen::GIRDILER, uretilen::GIRDI_SAYISI));
  return t;
}

namespace {

bool bitiyor(std::string_view s, std::string_view son) {
  return s.size() >= son.size() && ascii::esit_harfsiz(s.substr(s.size() - son.size()), son);
}

bool basliyor(std::string_view s, std::string_view bas) {
  return s.size() >= bas.size() && std::memcmp(s.data(), bas.data(), bas.size()) == 0;
}

// Types that the leading bytes give away; text types are never guessed from content.
std::optional<std::string_view> icerikten_tur(std::string_view b) {
  using namespace std::string_view_literals;
  struct Imza {
    std::string_view bas;
    std::string_view tur;
  };
  // The sv suffix keeps the zero bytes: as a plain C string the icon signature would have length
  // 0. "asm" stands in its own literal because "\x00a" would be read as one hex escape.
  static constexpr std::array<Imza, 13> IMZALAR{{
      {"\x89PNG\r\n\x1a\n"sv, "image/png"sv},
      {"\xff\xd8\xff"sv, "image/jpeg"sv},
      {"GIF87a"sv, "image/gif"sv},
      {"GIF89a"sv, "image/gif"sv},
      {"\x00\x00\x01\x00"sv, "image/x-icon"sv},
      {"\x00\x01\x00\x00\x00"sv, "application/font-sfnt"sv},
      {"OTTO"sv, "application/font-sfnt"sv},
      {"wOFF"sv, "application/font-woff"sv},
      {"wOF2"sv, "application/font-woff"sv},
      {"\x00" "asm"sv, "application/wasm"sv},
      {"%PDF-"sv, "application/pdf"sv},
      {"PK\x03\x04"sv, "application/zip"sv},
      {"\x1f\x8b"sv, "application/gzip"sv},
  }};
  for (const auto& i : IMZALAR)
    if (basliyor(b, i.bas)) return i.tur;
  // Bytes 4 to 7 of a RIFF file hold its size, so the format name starts at 8 and needs 12 bytes
  // in all.
  if (b.size() >= 12 && basliyor(b, "RIFF") && b.substr(8, 4) == "WEBP") return "image/webp";
  return std::nullopt;
}

}  // namespace

std::string istek_yolu(std::string_view yol) {
  // Cut before decoding, so an escaped "?" stays in the name: "/a%3Fb?x=1" becomes "a?b".
  if (auto k = yol.find_first_of("?#"); k != std::string_view::npos) yol = yol.substr(0, k);
  if (yol.ends_with('/')) yol.remove_suffix(1);
  std::string p = utf8::onar(utf8::yuzde_coz(yol));
  if (p.starts_with('/')) p.erase(0, 1);
  if (p.empty()) p = "index.html";
  return p;
}

std::string icerik_turu(std::string_view yol, std::string_view icerik) {
  if (bitiyor(yol, ".svg")) return "image/svg+xml";
  if (auto t = icerikten_tur(icerik)) return std::string(*t);
  if (bitiyor(yol, ".html")) return "text/html";
  // The webview refuses module scripts and workers that come without a script type.
  if (bitiyor(yol, ".js")) return "text/javascript";
  if (bitiyor(yol, ".css")) return "text/css";
  return "application/octet-stream";
}

std::optional<kabuk::GomuluDosya> sayfa(const Tablo& t, std::string_view adres_yolu) {
  const std::string p = istek_yolu(adres_yolu);
  // An unknown path (and a file whose bytes do not decompress) ends at the entry page: no request is an error.
  for (std::string aday : {"/" + p, "/" + p + ".html", "/" + p + "/index.html", std::string("/index.html")}) {
    if (auto icerik = t.oku(aday)) {
      // Judged by the key that matched, not the path asked for: "/x" answered by "/x.html" is
      // HTML. It must come before the move below empties the content.
      std::string tur = icerik_turu(aday, *icerik);
      return kabuk::GomuluDosya{std::move(*icerik), std::move(tur)};
    }
  }
  return std::nullopt;
}

kabuk::DosyaSaglayici saglayici() {
  return [](std::string_view yol) { return sayfa(tablo(), yol); };
}

}  // namespace gomulu
