// ZIP records, the buffered and counting writers, and the archive of stored entries.
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

#include <zlib.h>

#include "disa_aktar/disa_aktar.h"

namespace disa_aktar {

namespace {

// Largest amount held in memory before a write call; a single piece of this size or more skips the
// buffer.
constexpr std::size_t TAMPON = 8 * 1024;
constexpr std::uint16_t SURUM = 20;

std::string sistem_hatasi(int hata_no) { return std::strerror(hata_no); }

// Low byte first, as ZIP records need whatever the machine's own order: 20 becomes 14 00, and u32
// turns 0x04034B50 into 50 4B 03 04, which begins with "PK".
void u16(std::string& o, std::uint16_t v) {
  o.push_back(static_cast<char>(v & 0xFF));
  o.push_back(static_cast<char>(v >> 8));
}

void u32(std::string& o, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) o.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

// One byte outside ASCII is enough to mark the name as UTF-8. Both the local and the central
// record go through here, so their flags agree for the same name.
std::uint16_t ad_bayragi(std::string_view ad, std::uint16_t bayrak) {
  for (unsigned char c : ad)
    if (c >= 0x80) return bayrak | BAYRAK_UTF8;
  return bayrak;
}

}  // namespace

// Passing the previous result as `onceki` continues a checksum over pieces; a new one starts from
// 0.
std::uint32_t crc32_hesapla(std::string_view veri, std::uint32_t onceki) {
  return static_cast<std::uint32_t>(
      ::crc32_z(onceki, reinterpret_cast<const Bytef*>(veri.data()), static_cast<z_size_t>(veri.size())));
}

// Guards the 32-bit size and offset fields: 0xFFFFFFFF still passes, 0x100000000 is an error
// rather than a truncated number.
Sonuc<std::uint32_t> u32_sinir(std::uint64_t deger) {
  if (deger > 0xFFFFFFFFull) return hata(std::string(SINIR_4GB));
  return static_cast<std::uint32_t>(deger);
}

// Packs local time with the date in the high half and the time in the low half. 2024-03-15
// 10:30:44 gives date 44<<9 | 3<<5 | 15 = 0x586F and time 10<<11 | 30<<5 | 22 = 0x53D6, so
// 0x586F53D6. Seconds are halved, so odd ones round down.
std::uint32_t dos_zamani(std::time_t t) {
  std::tm y{};
  // The format counts years from 1980; an earlier or unconvertible time becomes midnight on 1
  // January 1980.
  if (!::localtime_r(&t, &y) || y.tm_year < 80) return (1u << 5 | 1u) << 16;
  const std::uint32_t tarih = static_cast<std::uint32_t>((y.tm_year - 80) << 9 | (y.tm_mon + 1) << 5 | y.tm_mday);
  const std::uint32_t saat = static_cast<std::uint32_t>(y.tm_hour << 11 | y.tm_min << 5 | y.tm_sec / 2);
  return tarih << 16 | saat;
}

std::uint32_t dos_zamani_simdi() { return dos_zamani(std::time(nullptr)); }

std::string yerel_baslik_yontem(std::string_view ad, std::uint32_t crc, std::uint32_t boyut, std::uint16_t bayrak,
                                std::uint16_t yontem, std::uint32_t zaman) {
  std::string o;
  // The fixed part is 30 bytes and the extra field is empty; the position arithmetic in ZipYazici
  // relies on both.
  o.reserve(30 + ad.size());
  u32(o, 0x04034B50);
  u16(o, SURUM);
  u16(o, ad_bayragi(ad, bayrak));
  u16(o, yontem);
  u16(o, static_cast<std::uint16_t>(zaman & 0xFFFF));  // time
  u16(o, static_cast<std::uint16_t>(zaman >> 16));     // date
  u32(o, crc);
  // One size fills both the compressed and the uncompressed field, so a non-zero value is right
  // only for stored data.
  u32(o, boyut);
  u32(o, boyut);
  u16(o, static_cast<std::uint16_t>(ad.size()));
  u16(o, 0);
  o.append(ad);
  return o;
}

// The central copy of an entry's header: 46 fixed bytes, then the name. `ofset` is where the
// entry's local header starts, counted from the beginning of the archive.
std::string merkez_girdi_yontem(std::string_view ad, std::uint32_t crc, std::uint32_t sikisik, std::uint32_t ham,
                                std::uint32_t ofset, std::uint16_t bayrak, std::uint16_t yontem, std::uint32_t zaman) {
  std::string o;
  o.reserve(46 + ad.size());
  u32(o, 0x02014B50);
  u16(o, SURUM);
  u16(o, SURUM);
  u16(o, ad_bayragi(ad, bayrak));
  u16(o, yontem);
  u16(o, static_cast<std::uint16_t>(zaman & 0xFFFF));
  u16(o, static_cast<std::uint16_t>(zaman >> 16));
  u32(o, crc);
  u32(o, sikisik);
  u32(o, ham);
  u16(o, static_cast<std::uint16_t>(ad.size()));
  u16(o, 0);  // extra field
  u16(o, 0);  // comment
  u16(o, 0);  // disk
  u16(o, 0);  // internal attributes
  u32(o, 0);  // external attributes
  u32(o, ofset);
  o.append(ad);
  return o;
}

// Follows an entry's data when its checksum and sizes were not known as the local header was
// written.
std::string veri_tanimlayici(std::uint32_t crc, std::uint32_t sikisik, std::uint32_t ham) {
  std::string o;
  u32(o, 0x08074B50);
  u32(o, crc);
  u32(o, sikisik);
  u32(o, ham);
  return o;
}

std::string son_kayit(std::uint16_t girdi_sayisi, std::uint32_t dizin_boyutu, std::uint32_t dizin_ofseti) {
  std::string o;
  u32(o, 0x06054B50);
  u16(o, 0);
  u16(o, 0);
  // The count appears twice, for this disk and for the whole archive; they are equal because there
  // is only one disk.
  u16(o, girdi_sayisi);
  u16(o, girdi_sayisi);
  u32(o, dizin_boyutu);
  u32(o, dizin_ofseti);
  u16(o, 0);
  return o;
}

// ---- TamponluDosya ----

Sonuc<TamponluDosya> TamponluDosya::olustur(const std::filesystem::path& yol) {
  // An existing file is emptied at once, before anything is written.
  int fd = ::open(yol.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) return hata(sistem_hatasi(errno));
  TamponluDosya d;
  d.fd_ = fd;
  d.tampon_.reserve(TAMPON);
  return d;
}

// The source gives up its descriptor, so just one object closes it.
TamponluDosya::TamponluDosya(TamponluDosya&& o) noexcept : fd_(o.fd_), tampon_(std::move(o.tampon_)) { o.fd_ = -1; }

TamponluDosya& TamponluDosya::operator=(TamponluDosya&& o) noexcept {
  if (this != &o) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = o.fd_;
    tampon_ = std::move(o.tampon_);
    o.fd_ = -1;
  }
  return *this;
}

// Closes without flushing: bytes still in the buffer are lost unless kapat ran first.
TamponluDosya::~TamponluDosya() {
  if (fd_ >= 0) ::close(fd_);
}

namespace {
// A write may take only part of the bytes or be interrupted by a signal, so it goes on with the
// rest until none is left.
Sonuc<void> hepsini_yaz(int fd, std::string_view b) {
  while (!b.empty()) {
    ssize_t n = ::write(fd, b.data(), b.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return hata(sistem_hatasi(errno));
    }
    b.remove_prefix(static_cast<std::size_t>(n));
  }
  return {};
}
}  // namespace

// With 8000 bytes waiting, 192 more still fit (8192); 193 force a flush first. Success may
// therefore mean only that the bytes are buffered.
Sonuc<void> TamponluDosya::yaz(std::string_view b) {
  if (fd_ < 0) return hata(sistem_hatasi(EBADF));
  if (tampon_.size() + b.size() <= TAMPON) {
    tampon_.append(b);
    return {};
  }
  // The older bytes must leave before a large piece goes straight to the descriptor, or the file's
  // order would break.
  if (auto r = bosalt(); !r) return r;
  if (b.size() >= TAMPON) return hepsini_yaz(fd_, b);
  tampon_.append(b);
  return {};
}

Sonuc<void> TamponluDosya::bosalt() {
  if (fd_ < 0) return hata(sistem_hatasi(EBADF));
  auto r = hepsini_yaz(fd_, tampon_);
  // Cleared even after a failure, since part may already be written and a second try would repeat
  // it.
  tampon_.clear();
  return r;
}

Sonuc<void> TamponluDosya::kapat() {
  auto r = bosalt();
  // EINVAL means the target does not support syncing, such as a pipe, and is not a failure.
  if (r && ::fsync(fd_) != 0 && errno != EINVAL) r = hata(sistem_hatasi(errno));
  int k = fd_ >= 0 ? ::close(fd_) : 0;
  // Kept at once, before another call can change errno. An earlier flush or sync error takes
  // precedence over this one.
  int e = errno;
  fd_ = -1;
  if (r && k != 0) return hata(sistem_hatasi(e));
  return r;
}

Sonuc<void> SayacYazici::yaz(std::string_view b) {
  auto r = dosya.yaz(b);
  // Counts bytes accepted by the writer, whether or not they have left its buffer.
  if (r) sayac += b.size();
  return r;
}

// ---- ZipYazici ----

Sonuc<ZipYazici> ZipYazici::olustur(const std::filesystem::path& yol) {
  auto d = TamponluDosya::olustur(yol);
  if (!d) return hata(d.error());
  return ZipYazici(std::move(*d));
}

Sonuc<void> ZipYazici::girdi(std::string_view ad, std::string_view veri) {
  // The limits first: an entry that cannot go in is not read at all.
  auto boyut = u32_sinir(veri.size());
  if (!boyut) return hata(boyut.error());
  auto ofset = u32_sinir(konum_);
  if (!ofset) return hata(ofset.error());
  std::uint32_t crc = crc32_hesapla(veri);
  if (auto r = dosya_.yaz(yerel_baslik_yontem(ad, crc, *boyut, 0, YONTEM_SAKLA, zaman_)); !r) return r;
  if (auto r = dosya_.yaz(veri); !r) return r;
  // Recorded only once header and data are accepted, so the directory never lists an entry whose
  // write failed.
  merkez_kayitlari_.push_back(merkez_girdi_yontem(ad, crc, *boyut, *boyut, *ofset, 0, YONTEM_SAKLA, zaman_));
  // Must equal the bytes just written: "a.txt" with 10 bytes of data adds 30 + 5 + 10 = 45, the
  // next entry's offset.
  konum_ += 30 + ad.size() + veri.size();
  return {};
}

Sonuc<void> ZipYazici::girdi_dosyadan(std::string_view ad, const std::filesystem::path& yol) {
  // Two passes over the file in 64 KiB pieces, the checksum first: the local header precedes the data.
  int fd = ::open(yol.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return hata(yol.string() + ": " + sistem_hatasi(errno));
  std::string parca(64 * 1024, '\0');
  // Each pass rewinds, hands every piece to the callback and returns the total length; a
  // callback's error ends it.
  auto gecis = [&](auto&& her_parca) -> Sonuc<std::uint64_t> {
    if (::lseek(fd, 0, SEEK_SET) < 0) return hata(sistem_hatasi(errno));
    std::uint64_t toplam = 0;
    for (;;) {
      ssize_t n = ::read(fd, parca.data(), parca.size());
      if (n < 0) {
        if (errno == EINTR) continue;
        return hata(yol.string() + ": " + sistem_hatasi(errno));
      }
      if (n == 0) return toplam;
      toplam += static_cast<std::uint64_t>(n);
      if (auto r = her_parca(std::string_view(parca.data(), static_cast<std::size_t>(n))); !r) return hata(r.error());
    }
  };
  std::uint32_t crc = 0;
  // Wrapped in a lambda so that every early return still reaches the close below.
  auto sonuc = [&]() -> Sonuc<void> {
    auto olcu = gecis([&](std::string_view p) -> Sonuc<void> {
      crc = crc32_hesapla(p, crc);
      return {};
    });
    if (!olcu) return hata(olcu.error());
    auto boyut = u32_sinir(*olcu);
    if (!boyut) return hata(boyut.error());
    auto ofset = u32_sinir(konum_);
    if (!ofset) return hata(ofset.error());
    if (auto r = dosya_.yaz(yerel_baslik_yontem(ad, crc, *boyut, 0, YONTEM_SAKLA, zaman_)); !r) return r;
    auto kopya = gecis([&](std::string_view p) { return dosya_.yaz(p); });
    if (!kopya) return hata(kopya.error());
    // A file that changed between the passes would leave a header that lies about its data.
    if (*kopya != *olcu) return hata(yol.string() + ": " + sistem_hatasi(EIO));
    merkez_kayitlari_.push_back(merkez_girdi_yontem(ad, crc, *boyut, *boyut, *ofset, 0, YONTEM_SAKLA, zaman_));
    konum_ += 30 + ad.size() + *olcu;
    return {};
  }();
  ::close(fd);
  return sonuc;
}

// Writes the directory, then the end record, and closes. The directory starts at konum_, which its
// own records do not advance. Without this call the archive has no directory.
Sonuc<void> ZipYazici::bitir() && {
  auto ofset = u32_sinir(konum_);
  if (!ofset) return hata(ofset.error());
  std::uint64_t toplam = 0;
  for (const auto& k : merkez_kayitlari_) {
    if (auto r = dosya_.yaz(k); !r) return r;
    toplam += k.size();
  }
  // The end record holds the entry count in 16 bits, so 65535 entries are the most.
  if (merkez_kayitlari_.size() > 0xFFFF) {
    (void)dosya_.kapat();
    return hata(std::string(DOSYA_SINIRI));
  }
  auto boyut = u32_sinir(toplam);
  if (!boyut) {
    (void)dosya_.kapat();
    return hata(boyut.error());
  }
  if (auto r = dosya_.yaz(son_kayit(static_cast<std::uint16_t>(merkez_kayitlari_.size()), *boyut, *ofset)); !r)
    return r;
  return dosya_.kapat();
}

}  // namespace disa_aktar
