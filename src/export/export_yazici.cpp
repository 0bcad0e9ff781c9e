// The export file writer: encoding, parts, and the ".part" names that keep unfinished files out of sight.
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

#include <utility>

#include <fmt/format.h>

#include "export/export_bicim.h"
#include "worksheet/kodlama.h"
#include "ortak/utf8.h"

namespace export_kosu {

namespace {

namespace fs = std::filesystem;

// Size at which the buffer is flushed; a single piece this large or larger skips the buffer.
constexpr std::size_t TAMPON = 65536;
constexpr std::uint64_t MIB = 1048576;

// Six Turkish letters lie above U+00FF and need their own slots; any other character up there,
// such as U+20AC, becomes '?'.
unsigned char iso8859_9(char32_t c) {
  switch (c) {
    case 0x011E: return 0xD0;
    case 0x011F: return 0xF0;
    case 0x0130: return 0xDD;
    case 0x0131: return 0xFD;
    case 0x015E: return 0xDE;
    case 0x015F: return 0xFE;
    default: return c < 0x100 ? static_cast<unsigned char>(c) : '?';
  }
}

unsigned char windows_1254(char32_t c) { return dosya::cp1254_bayt(c).value_or('?'); }

// Decodes one well-formed UTF-8 character at `i`; 0 for an ill-formed sequence.
std::size_t karakter_oku(std::string_view s, std::size_t i, char32_t& c) {
  auto b = static_cast<unsigned char>(s[i]);
  std::size_t n;
  char32_t en_az;
  // C2 is the lowest lead byte because C0 and C1 could only begin overlong forms. Example: C4 9F
  // gives 0x04, then (0x04 << 6) | 0x1F = 0x11F.
  if (b >= 0xC2 && b <= 0xDF) {
    n = 2, c = b & 0x1F, en_az = 0x80;
  } else if (b >= 0xE0 && b <= 0xEF) {
    n = 3, c = b & 0x0F, en_az = 0x800;
  } else if (b >= 0xF0 && b <= 0xF4) {
    n = 4, c = b & 0x07, en_az = 0x10000;
  } else {
    return 0;
  }
  if (i + n > s.size()) return 0;
  for (std::size_t k = 1; k < n; ++k) {
    auto d = static_cast<unsigned char>(s[i + k]);
    if ((d & 0xC0) != 0x80) return 0;
    c = (c << 6) | (d & 0x3F);
  }
  // Refuses overlong forms, surrogates and values past Unicode's end. E0 80 80 decodes to 0, below
  // the 0x800 a three-byte form must reach.
  if (c < en_az || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return 0;
  return n;
}

// Each call decodes on its own, so a character must not be split between two calls. The output is
// never longer than the input, which is why one reserve is enough.
template <class F>
void tek_bayta(std::string_view m, std::string& o, F&& bayt) {
  o.reserve(o.size() + m.size());
  for (std::size_t i = 0; i < m.size();) {
    auto b = static_cast<unsigned char>(m[i]);
    if (b < 0x80) {
      o.push_back(static_cast<char>(b));
      ++i;
      continue;
    }
    char32_t c = 0;
    std::size_t n = karakter_oku(m, i, c);
    if (n == 0) {
      o.push_back('?');
      ++i;
    } else {
      o.push_back(static_cast<char>(bayt(c)));
      i += n;
    }
  }
}

std::string sistem_hatasi(const fs::path& yol, int e) { return fmt::format("{}: {}", yol.string(), std::strerror(e)); }

}  // namespace

// Must list the same names kod_sayfasina_ekle converts: for any other name the writer may pass
// text through without calling it.
bool tek_baytli(std::string_view k) { return k == "Windows-1254" || k == "ISO-8859-9"; }

void kod_sayfasina_ekle(std::string_view kodlama, std::string_view metin, std::string& cikti) {
  if (kodlama == "Windows-1254")
    tek_bayta(metin, cikti, windows_1254);
  else if (kodlama == "ISO-8859-9")
    tek_bayta(metin, cikti, iso8859_9);
  else
    cikti.append(metin);
}

// Only creates the folder. The file is opened by the first write or by `bitir`, so an open error
// shows up there.
Sonuc<DosyaYazici> DosyaYazici::ac(const fs::path& hedef, const CiktiAyar& c, bool bolunebilir) {
  if (hedef.has_parent_path()) {
    std::error_code ec;
    fs::create_directories(hedef.parent_path(), ec);
    if (ec) return hata(fmt::format("{}: {}", hedef.parent_path().string(), ec.message()));
  }
  DosyaYazici y;
  y.hedef_ = hedef;
  y.kodlama_ = c.kodlama;
  y.crlf_ = c.satirSonu == "CRLF";
  y.bom_ = c.kodlama == "UTF-8-BOM";
  y.tek_bayt_ = tek_baytli(c.kodlama);
  // A limit of 0 means no splitting. 2 gives 2097152 bytes, and a product that would overflow is
  // held at the maximum instead of wrapping to a small limit.
  if (bolunebilir) y.sinir_bayt_ = c.bolmeMb > UINT64_MAX / MIB ? UINT64_MAX : c.bolmeMb * MIB;
  return y;
}

DosyaYazici::DosyaYazici(DosyaYazici&& o) noexcept { *this = std::move(o); }

DosyaYazici& DosyaYazici::operator=(DosyaYazici&& o) noexcept {
  if (this == &o) return *this;
  // A file this object still had open is flushed and closed, but keeps its ".part" name.
  dosyayi_birak();
  hedef_ = std::move(o.hedef_);
  kodlama_ = std::move(o.kodlama_);
  crlf_ = o.crlf_;
  bom_ = o.bom_;
  tek_bayt_ = o.tek_bayt_;
  sinir_bayt_ = o.sinir_bayt_;
  parcalar_ = std::move(o.parcalar_);
  bekleyen_ = std::move(o.bekleyen_);
  kodlu_ = std::move(o.kodlu_);
  fd_ = std::exchange(o.fd_, -1);
  acik_yol_ = std::move(o.acik_yol_);
  acik_gecici_ = std::move(o.acik_gecici_);
  tampon_ = std::move(o.tampon_);
  parca_bayt_ = o.parca_bayt_;
  toplam_ = o.toplam_;
  sayac_ = o.sayac_;
  son_cr_ = o.son_cr_;
  akista_ = o.akista_;
  // The source counts as finished, so later writes to it fail instead of opening a new file.
  bitti_ = std::exchange(o.bitti_, true);
  return *this;
}

DosyaYazici::~DosyaYazici() { dosyayi_birak(); }

// Closes without the final rename, so what was written stays under the ".part" name; only `iptal`
// deletes it. A flush error is dropped because the file is being given up.
void DosyaYazici::dosyayi_birak() {
  if (fd_ < 0) return;
  (void)tampon_bosalt();
  ::close(fd_);
  fd_ = -1;
}

// "rapor.sql" with 1 gives "rapor_001.sql"; from 1000 on the number simply grows wider.
fs::path DosyaYazici::parca_yolu(const fs::path& hedef, std::uint32_t n) {
  fs::path ad = hedef.stem();
  ad += fmt::format("_{:03}", n);
  ad += hedef.extension();
  return hedef.parent_path() / ad;
}

Sonuc<void> DosyaYazici::yeni_parca() {
  if (auto r = kapat_parca(); !r) return r;
  ++sayac_;
  // When splitting, even the first part is numbered, since it is not yet known whether a second
  // follows; `bitir` drops the number if none did.
  acik_yol_ = sinir_bayt_ == 0 ? hedef_ : parca_yolu(hedef_, sayac_);
  acik_gecici_ = acik_yol_;
  acik_gecici_ += ".part";
  fd_ = ::open(acik_gecici_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd_ < 0) return hata(sistem_hatasi(acik_gecici_, errno));
  tampon_.clear();
  tampon_.reserve(TAMPON);
  // Goes straight into the buffer and is not counted, so `parca_bayt_` of 0 still means the part
  // has no content.
  if (bom_) tampon_.append(utf8::BOM);
  parca_bayt_ = 0;
  return {};
}

Sonuc<void> DosyaYazici::dogrudan_yaz(std::string_view b) {
  while (!b.empty()) {
    ssize_t n = ::write(fd_, b.data(), b.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return hata(sistem_hatasi(acik_gecici_, errno));
    }
    // write may take fewer bytes than asked; the loop goes on with the rest.
    b.remove_prefix(static_cast<std::size_t>(n));
  }
  return {};
}

Sonuc<void> DosyaYazici::tampon_bosalt() {
  auto r = dogrudan_yaz(tampon_);
  // Cleared even after a failure, so a later close does not write the same bytes again.
  tampon_.clear();
  return r;
}

Sonuc<void> DosyaYazici::kapat_parca() {
  if (fd_ < 0) return {};
  auto r = tampon_bosalt();
  // Given up before anything can fail, so no later call closes the descriptor a second time.
  int fd = std::exchange(fd_, -1);
  if (!r) {
    ::close(fd);
    return r;
  }
  // On the disk before it takes its final name, so a crash never leaves a short file under that name.
  if (::fsync(fd) != 0) {
    // close may overwrite errno, so the fsync error is kept first.
    int e = errno;
    ::close(fd);
    return hata(sistem_hatasi(acik_gecici_, e));
  }
  if (::close(fd) != 0) return hata(sistem_hatasi(acik_gecici_, errno));
  if (::rename(acik_gecici_.c_str(), acik_yol_.c_str()) != 0) return hata(sistem_hatasi(acik_yol_, errno));
  parcalar_.push_back(acik_yol_);
  return {};
}

Sonuc<void> DosyaYazici::ham_yaz(std::string_view b) {
  parca_bayt_ += b.size();
  toplam_ += b.size();
  // Flushing first keeps the order. With 60000 bytes buffered, a piece of 10000 flushes and is
  // then buffered, while one of 70000 flushes and is written directly.
  if (tampon_.size() + b.size() > TAMPON) {
    if (auto r = tampon_bosalt(); !r) return r;
  }
  if (b.size() >= TAMPON) return dogrudan_yaz(b);
  tampon_.append(b);
  return {};
}

// Keeps a unit whole and needs a nonzero limit. With a limit of 1048576 and 1000000 bytes in the
// part, a unit of 100000 opens the next part; a unit over the limit still goes whole into an empty
// one.
Sonuc<void> DosyaYazici::birim_yaz(std::string_view b) {
  if (b.empty()) return {};
  if (fd_ < 0 || (parca_bayt_ > 0 && parca_bayt_ + b.size() > sinir_bayt_)) {
    if (auto r = yeni_parca(); !r) return r;
  }
  return ham_yaz(b);
}

// `son_cr` carries the last source character over to the next call: "a\r" followed by "\nb" gets
// no second CR. Line ends are converted before the encoding.
void DosyaYazici::metin_kodla(std::string_view metin, std::string& o, bool& son_cr) const {
  if (crlf_ && metin.find('\n') != std::string_view::npos) {
    std::string c;
    c.reserve(metin.size() + metin.size() / 16);
    for (std::size_t i = 0; i < metin.size(); ++i) {
      bool cr_once = i == 0 ? son_cr : metin[i - 1] == '\r';
      if (metin[i] == '\n' && !cr_once) c.push_back('\r');
      c.push_back(metin[i]);
    }
    kod_sayfasina_ekle(kodlama_, c, o);
  } else {
    kod_sayfasina_ekle(kodlama_, metin, o);
  }
  if (!metin.empty()) son_cr = metin.back() == '\r';
}

std::string DosyaYazici::kodla(std::string_view metin) const {
  std::string o;
  bool cr = false;
  metin_kodla(metin, o, cr);
  return o;
}

Sonuc<void> DosyaYazici::yaz(std::string_view metin) {
  if (bitti_) return hata("dosya yazıcısı kapandı");
  if (fd_ < 0) {
    if (auto r = yeni_parca(); !r) return r;
  }
  // Nothing is written yet when splitting: the text waits in `bekleyen_` until `sinir` marks the
  // end of the statement or it outgrows the limit.
  if (sinir_bayt_ != 0) {
    metin_kodla(metin, bekleyen_, son_cr_);
    return tasma();
  }
  if (!tek_bayt_ && !crlf_) {
    son_cr_ = !metin.empty() ? metin.back() == '\r' : son_cr_;
    return ham_yaz(metin);
  }
  kodlu_.clear();
  metin_kodla(metin, kodlu_, son_cr_);
  return ham_yaz(kodlu_);
}

// Once the unfinished statement alone passes the limit, where it goes is settled (a part of its own, or this
// one when it is still empty), so it is written from then on instead of held: a file without boundaries, such
// as a JSON array, never sits in memory whole.
Sonuc<void> DosyaYazici::tasma() {
  if (!akista_ && bekleyen_.size() > sinir_bayt_) {
    if (parca_bayt_ > 0) {
      if (auto r = yeni_parca(); !r) return r;
    }
    akista_ = true;
  }
  if (!akista_ || bekleyen_.empty()) return {};
  auto r = ham_yaz(bekleyen_);
  bekleyen_.clear();
  return r;
}

Sonuc<void> DosyaYazici::birim_sonu() {
  Sonuc<void> r;
  if (akista_) {
    // The rest belongs to the part where the statement began, so it skips the limit check. The
    // next unit finds the part over its limit and opens a new one.
    akista_ = false;
    if (!bekleyen_.empty()) r = ham_yaz(bekleyen_);
  } else {
    r = birim_yaz(bekleyen_);
  }
  bekleyen_.clear();
  return r;
}

Sonuc<void> DosyaYazici::sinir() {
  if (bitti_) return hata("dosya yazıcısı kapandı");
  if (sinir_bayt_ == 0) return {};
  return birim_sonu();
}

// Line ends are not converted here, so the page must already carry the ones wanted. With
// boundaries 10 and 25 in 30 bytes, units 0-10 and 10-25 are written and the last 5 bytes wait for
// the next page.
Sonuc<void> DosyaYazici::yaz(const Sayfa& s) {
  if (bitti_) return hata("dosya yazıcısı kapandı");
  if (fd_ < 0) {
    if (auto r = yeni_parca(); !r) return r;
  }
  std::string_view m = s.metin;
  if (!m.empty()) son_cr_ = m.back() == '\r';
  if (sinir_bayt_ == 0) {
    if (!tek_bayt_) return ham_yaz(m);
    kodlu_.clear();
    kod_sayfasina_ekle(kodlama_, m, kodlu_);
    return ham_yaz(kodlu_);
  }
  std::size_t onceki = 0;
  for (std::size_t sinir : s.sinirlar) {
    // Offsets past the end or behind the previous one are skipped; substr would throw on a start
    // past the end, and a negative length would wrap.
    if (sinir > m.size() || sinir < onceki) continue;
    std::string_view parca = m.substr(onceki, sinir - onceki);
    onceki = sinir;
    // With nothing waiting and no conversion needed, the slice is written without a copy through
    // `bekleyen_`.
    if (bekleyen_.empty() && !tek_bayt_) {
      auto r = akista_ ? ham_yaz(parca) : birim_yaz(parca);
      akista_ = false;
      if (!r) return r;
      continue;
    }
    kod_sayfasina_ekle(kodlama_, parca, bekleyen_);
    if (auto r = birim_sonu(); !r) return r;
  }
  kod_sayfasina_ekle(kodlama_, m.substr(onceki), bekleyen_);
  return tasma();
}

Sonuc<YazimSonucu> DosyaYazici::bitir() {
  if (bitti_) return hata("dosya yazıcısı kapandı");
  // Set before the work, so a failed finish cannot be repeated; `iptal` still runs.
  bitti_ = true;
  // An export that wrote nothing still yields a file, holding at most the BOM.
  if (fd_ < 0) {
    if (auto r = yeni_parca(); !r) return std::unexpected(r.error());
  }
  if (!bekleyen_.empty()) {
    // Text after the last boundary joins the current part without a limit check, so a short
    // closing piece never becomes a part of its own.
    auto r = ham_yaz(bekleyen_);
    bekleyen_.clear();
    if (!r) {
      dosyayi_birak();
      return std::unexpected(r.error());
    }
  }
  if (auto r = kapat_parca(); !r) return std::unexpected(r.error());
  // A lone "rapor_001.sql" takes the plain target name.
  if (parcalar_.size() == 1 && parcalar_[0] != hedef_) {
    if (::rename(parcalar_[0].c_str(), hedef_.c_str()) != 0) return hata(sistem_hatasi(hedef_, errno));
    parcalar_[0] = hedef_;
  }
  return YazimSonucu{std::move(parcalar_), toplam_};
}

void DosyaYazici::iptal() {
  bitti_ = true;
  if (fd_ >= 0) {
    dosyayi_birak();
    std::error_code ec;
    fs::remove(acik_gecici_, ec);
  }
  // Finished parts already have their final names and are deleted too. After a successful `bitir`
  // the list has moved into its result, so those files stay.
  for (const auto& p : parcalar_) {
    std::error_code ec;
    fs::remove(p, ec);
  }
  parcalar_.clear();
  bekleyen_.clear();
}

}  // namespace export_kosu
