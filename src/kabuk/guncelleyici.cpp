/*
 * Checks feeds for a newer version of the program, then downloads, verifies, unpacks and installs
 * its package. `kontrol` turns the first usable feed into a `Teklif`; `indir_ve_kur` takes that
 * offer through version check, download, signature check, unpacking and folder swap, and stops at
 * the first error. Failures travel up as `Sonuc` values that carry a translated message. The
 * package and its unpacked files live in a work folder beside the installed one, so the last step
 * is a rename and not a copy. `yarim_kalani_onar` relies on the names of those folders to find
 * what a killed run left behind.
 */
#include "kabuk/guncelleyici.h"

#include <fcntl.h>
#include <sodium.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <array>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <nlohmann/json.hpp>
#include <system_error>

#include "ortak/base64.h"
#include "ortak/dil.h"
#include "ortak/http_istemci.h"

namespace guncelleyici {

namespace fs = std::filesystem;
using json = nlohmann::json;

namespace {

constexpr std::size_t AKIS_SINIRI = 1 << 20;                           // a feed is a small JSON document
constexpr std::uint64_t PAKET_SINIRI = 2ull << 30;                     // 2 GiB
constexpr std::uint64_t ACILMIS_SINIRI = 8ull << 30;                   // what a package may unpack to
constexpr std::uint64_t ESKI_IMZA_SINIRI = 1ull << 30;                 // the legacy form signs the whole file in memory

std::string tp(std::string_view anahtar, std::initializer_list<std::string_view> d = {}) { return dil::tp(anahtar, d); }

std::string sistem_hatasi(int e) { return std::error_code(e, std::generic_category()).message(); }

// ---- versions

struct Surum {
  // Major, minor and patch in that order, so comparing the arrays element by element gives version
  // order.
  std::array<unsigned long long, 3> sayilar{};
  // Empty for a release, which `on_karsilastir` ranks above every pre-release of the same three
  // numbers.
  std::vector<std::string> on;  // pre-release identifiers
};

// Reads a whole string as a decimal number. Empty text, a leading zero ("01"), a stray character
// or a value too large for the type gives nothing; "0" alone is accepted.
std::optional<unsigned long long> sayi_oku(std::string_view s) {
  if (s.empty() || (s.size() > 1 && s[0] == '0')) return std::nullopt;
  unsigned long long n = 0;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), n);
  if (ec != std::errc{} || p != s.data() + s.size()) return std::nullopt;
  return n;
}

// Parses "v1.4.0-rc.2+77" into {1, 4, 0} and {"rc", "2"}: one leading v is dropped, then the build
// part from '+', then the rest is split at the first '-'. The '+' has to go first, because build
// data may itself hold a '-'. Empty identifiers, as in "1.4.0-" or "1.4.0-rc..2", reject the whole
// version.
std::optional<Surum> surum_oku(std::string_view s) {
  if (!s.empty() && (s[0] == 'v' || s[0] == 'V')) s.remove_prefix(1);
  if (auto arti = s.find('+'); arti != std::string_view::npos) s = s.substr(0, arti);
  Surum v;
  std::string_view cekirdek = s;
  if (auto tire = s.find('-'); tire != std::string_view::npos) {
    cekirdek = s.substr(0, tire);
    std::string_view on = s.substr(tire + 1);
    if (on.empty()) return std::nullopt;
    while (true) {
      auto n = on.find('.');
      std::string_view p = on.substr(0, n);
      if (p.empty()) return std::nullopt;
      v.on.emplace_back(p);
      if (n == std::string_view::npos) break;
      on.remove_prefix(n + 1);
    }
  }
  for (int i = 0; i < 3; ++i) {
    auto n = cekirdek.find('.');
    if ((i < 2) == (n == std::string_view::npos)) return std::nullopt;
    auto sayi = sayi_oku(cekirdek.substr(0, n));
    if (!sayi) return std::nullopt;
    v.sayilar[i] = *sayi;
    if (i < 2) cekirdek.remove_prefix(n + 1);
  }
  return v;
}

// Orders two pre-release lists, returning -1, 0 or 1. The first identifier that differs decides;
// when one list is the start of the other, the shorter is lower, so "rc" comes before "rc.1".
int on_karsilastir(const std::vector<std::string>& a, const std::vector<std::string>& b) {
  if (a.empty() || b.empty()) return a.empty() == b.empty() ? 0 : (a.empty() ? 1 : -1);
  for (std::size_t i = 0; i < std::min(a.size(), b.size()); ++i) {
    // Two numbers are compared by value, otherwise "rc.11" would sort below "rc.9". An identifier
    // that `sayi_oku` refuses, such as "007" or one too long for the type, is compared as text.
    auto x = sayi_oku(a[i]), y = sayi_oku(b[i]);
    if (x && y) {
      if (*x != *y) return *x < *y ? -1 : 1;
    } else if (x || y) {
      return x ? -1 : 1;  // numeric identifiers are lower than alphanumeric ones
    } else if (a[i] != b[i]) {
      return a[i] < b[i] ? -1 : 1;
    }
  }
  return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

// ---- HTTP

// Only HTTPS with the certificate checked; plain HTTP when allowed and only to the loopback host, never redirected.
Sonuc<http_istemci::Istek> istek_hazirla(std::string_view adres, bool yerel_http) {
  bool duz = adres.starts_with("http://");
  if (duz && !(yerel_http && http_istemci::yerel_host_mu(adres))) return hata(tp("guncelleme.https-degil", {adres}));
  if (!duz && !adres.starts_with("https://")) return hata(tp("guncelleme.https-degil", {adres}));
  http_istemci::Istek i;
  i.url = std::string(adres);
  i.yalniz_https = true;
  // A redirect could lead a plain HTTP request away from the loopback host, so that case follows
  // none.
  i.azami_yonlendirme = duz ? 0 : 5;
  i.baglanti_suresi = std::chrono::seconds(15);
  i.bas_suresi = std::chrono::seconds(60);
  i.okuma_suresi = std::chrono::seconds(60);
  i.kullanici_araci = "Tallowbracken-updater";
  return i;
}

// Turns a finished transfer into success or an error; only status 200 counts as success. A stopped
// transfer is let through to the status check, because the header callback in `dosyaya_indir`
// stops on any other status and the user should then see that status, not a network error. With no
// answer at all the status is taken as 0 and refused.
Sonuc<void> istek_sonucu(const http_istemci::Aktarim& a, std::string_view adres) {
  if (a.son != http_istemci::Son::Tamam && a.son != http_istemci::Son::Durduruldu)
    return hata(tp("guncelleme.ag-hatasi", {adres, a.hata}));
  long kod = a.yanit ? a.yanit->durum : 0;
  if (kod != 200) return hata(tp("guncelleme.http-durumu", {adres, std::to_string(kod)}));
  return {};
}

// Fetches a feed into memory. `AKIS_SINIRI` bounds its size and the total time bounds a server
// that keeps sending slowly; `dosyaya_indir` sets no such total, since a large package may rightly
// take longer.
Sonuc<std::string> metin_al(std::string_view adres, bool yerel_http) {
  auto i = istek_hazirla(adres, yerel_http);
  if (!i) return hata(std::move(i.error()));
  i->toplam_sure = std::chrono::seconds(60);
  auto t = http_istemci::al(*i, AKIS_SINIRI);
  if (t.tasti) return hata(tp("guncelleme.akis-buyuk", {adres}));
  if (auto s = istek_sonucu(t.aktarim, adres); !s) return hata(std::move(s.error()));
  return std::move(t.govde);
}

// Receives the body of a download piece by piece, writes it to `f` and reports progress. It owns
// neither `f` nor `bildir`, so both must outlive it. When `yaz` returns false, `tasti` or
// `yazma_hatasi` tells why.
struct DosyaYazici {
  FILE* f;
  // Points to a callback that may be empty, hence the test before each call.
  const IlerlemeBildir* bildir;
  bool basladi = false;
  std::optional<std::uint64_t> uzunluk;
  std::uint64_t alinan = 0;
  bool tasti = false;
  int yazma_hatasi = 0;

  // Sends the start event once however often it is called: on the first piece, and again after the
  // transfer for a body that had no pieces.
  void baslat() {
    if (basladi) return;
    basladi = true;
    if (*bildir) (*bildir)({Ilerleme::Tur::Basladi, uzunluk, 0});
  }

  bool yaz(std::string_view p) {
    baslat();
    // Counts the bytes that really arrive, not the length the server declared, which may be absent
    // or wrong. The test comes before the write, so the file never grows past the limit.
    if (alinan + p.size() > PAKET_SINIRI) {
      tasti = true;
      return false;
    }
    if (std::fwrite(p.data(), 1, p.size(), f) != p.size()) {
      // Kept at once, because later library calls can overwrite `errno` before the error is
      // reported.
      yazma_hatasi = errno;
      return false;
    }
    alinan += p.size();
    if (*bildir) (*bildir)({Ilerleme::Tur::Ilerledi, std::nullopt, p.size()});
    return true;
  }
};

// Downloads to `yol`, which must not exist yet, and returns success only once the data has been
// flushed to disk. The file is closed on return, so `imza_dogrula` can then open it by path. On an
// error the partial file stays, and `indir_ve_kur` removes it together with the work folder.
Sonuc<void> dosyaya_indir(std::string_view adres, bool yerel_http, const fs::path& yol, const IlerlemeBildir& bildir) {
  auto i = istek_hazirla(adres, yerel_http);
  if (!i) return hata(std::move(i.error()));
  // The "x" makes the open fail when the name already exists instead of overwriting it.
  std::unique_ptr<FILE, decltype(&std::fclose)> f(std::fopen(yol.c_str(), "wbx"), std::fclose);
  if (!f) return hata(tp("guncelleme.yazilamadi", {yol.string(), sistem_hatasi(errno)}));
  DosyaYazici d{f.get(), &bildir};
  long kod = 0;
  auto a = http_istemci::gonder(
      *i,
      [&](const http_istemci::Yanit& y) {
        kod = y.durum;
        d.uzunluk = y.icerik_uzunlugu();
        return kod == 200;  // an error answer's body is never written
      },
      [&](std::string_view p) { return d.yaz(p); });
  // The writer's own reasons come first: a transfer it stopped still has status 200, and
  // `istek_sonucu` would accept it as complete.
  if (d.tasti) return hata(tp("guncelleme.paket-buyuk", {adres}));
  if (d.yazma_hatasi) return hata(tp("guncelleme.yazilamadi", {yol.string(), sistem_hatasi(d.yazma_hatasi)}));
  if (auto s = istek_sonucu(a, adres); !s) return hata(std::move(s.error()));
  // `fwrite` may leave data in its buffer, so a full disk can show up only here. Without this
  // check a cut-off file would be reported as downloaded.
  if (std::fflush(f.get()) != 0 || fsync(fileno(f.get())) != 0)
    return hata(tp("guncelleme.yazilamadi", {yol.string(), sistem_hatasi(errno)}));
  // An empty body never reached `yaz`, so the start event is sent here to keep it ahead of the end
  // event.
  d.baslat();
  if (bildir) bildir({Ilerleme::Tur::Bitti, std::nullopt, 0});
  return {};
}

// ---- signatures

// Signature and key files may come wrapped.
Sonuc<std::string> base64_coz(std::string_view metin) { return base64::coz(metin, base64::Bosluk::Atlanir); }

// Splits text at '\n' and drops one '\r' before it, so files with either line ending read alike.
// "a\nb\n" gives two lines, with no empty one at the end. The views point into `metin`, which must
// outlive them.
std::vector<std::string_view> satirlar(std::string_view metin) {
  std::vector<std::string_view> l;
  while (!metin.empty()) {
    auto n = metin.find('\n');
    std::string_view s = metin.substr(0, n);
    if (!s.empty() && s.back() == '\r') s.remove_suffix(1);
    l.push_back(s);
    if (n == std::string_view::npos) break;
    metin.remove_prefix(n + 1);
  }
  return l;
}

constexpr std::string_view GUVENSIZ = "untrusted comment:";
// The space belongs to the prefix: the signed text starts right after it, and one byte more or
// less would make the check in `imza_coz` fail.
constexpr std::string_view GUVENILIR = "trusted comment: ";

// ---- tar

struct GzSil {
  void operator()(gzFile g) const { gzclose(g); }
};

// Reads a numeric header field. Octal text skips spaces and ends at NUL or at a character that is
// not an octal digit: "0000644" gives 420.
std::uint64_t sekizli(const char* p, std::size_t n) {
  // GNU base-256 for large sizes
  if (n > 0 && (static_cast<unsigned char>(p[0]) & 0x80)) {
    // The top bit of the first byte only marks the binary form; the remaining bits are a
    // big-endian number. In a 12-byte size field, 0x80, six zeros, 2 and four more zeros give 2 *
    // 2^32, which is 8 GiB.
    std::uint64_t v = static_cast<unsigned char>(p[0]) & 0x7f;
    for (std::size_t i = 1; i < n; ++i) v = (v << 8) | static_cast<unsigned char>(p[i]);
    return v;
  }
  std::uint64_t v = 0;
  for (std::size_t i = 0; i < n && p[i]; ++i) {
    if (p[i] == ' ') continue;
    if (p[i] < '0' || p[i] > '7') break;
    v = v * 8 + static_cast<std::uint64_t>(p[i] - '0');
  }
  return v;
}

// A tar text field that fills its whole width has no closing NUL, so the length is limited to `n`.
std::string alan(const char* p, std::size_t n) { return std::string(p, strnlen(p, n)); }

// The entry's path relative to the folder, or an error: no absolute path, no "..", nothing empty.
Sonuc<fs::path> goreli_yol(const std::string& ad) {
  if (ad.empty() || ad.front() == '/' || ad.find('\0') != std::string::npos) return hata(tp("guncelleme.tar-yol", {ad}));
  fs::path y;
  std::string_view kalan = ad;
  while (!kalan.empty()) {
    auto n = kalan.find('/');
    std::string_view p = kalan.substr(0, n);
    if (p == "..") return hata(tp("guncelleme.tar-yol", {ad}));
    // Empty and "." components are dropped, so "./a//b/" becomes "a/b". Two spellings of one name
    // thus share one key in `Baglantilar`.
    if (!p.empty() && p != ".") y /= std::string(p);
    if (n == std::string_view::npos) break;
    kalan.remove_prefix(n + 1);
  }
  // A name such as "./" means the root itself; "." lets the caller tell it from an ordinary entry.
  if (y.empty()) return fs::path(".");
  return y;
}

// True when no component between the root and `goreli` (the last one excluded) is a link.
bool baglantisiz(const fs::path& kok, const fs::path& goreli) {
  fs::path y = kok;
  for (auto it = goreli.begin(); it != goreli.end(); ++it) {
    if (std::next(it) == goreli.end()) break;
    y /= *it;
    std::error_code ec;
    auto s = fs::symlink_status(y, ec);
    if (!ec && fs::is_symlink(s)) return false;
  }
  return true;
}

// The links unpacked so far: path below the root ("a/b") to target.
using Baglantilar = std::map<std::string, std::string>;

// Joins components in the same "a/b" form as the keys of `Baglantilar`; a different form would
// make the lookup in `icerde_coz` miss links.
std::string birlestir(const std::vector<std::string>& parcalar) {
  std::string y;
  for (const auto& p : parcalar) y += (y.empty() ? "" : "/") + p;
  return y;
}

// Follows `hedef` from the folder `klasor` (its components below the root) the way the kernel would, through the
// links already made, and leaves in `klasor` where it ends. False when any step goes above the root, the target
// is absolute, or the links loop.
bool icerde_coz(std::vector<std::string>& klasor, std::string_view hedef, const Baglantilar& baglantilar, int& adim) {
  if (hedef.empty() || hedef.front() == '/') return false;
  while (!hedef.empty()) {
    auto n = hedef.find('/');
    std::string_view p = hedef.substr(0, n);
    hedef = n == std::string_view::npos ? std::string_view() : hedef.substr(n + 1);
    if (p.empty() || p == ".") continue;
    if (p == "..") {
      // Already at the root. From folder "a/b" the target "../../c" ends at "c", while
      // "../../../c" is refused here.
      if (klasor.empty()) return false;
      klasor.pop_back();
      continue;
    }
    klasor.emplace_back(p);
    auto it = baglantilar.find(birlestir(klasor));
    if (it == baglantilar.end()) continue;
    // The count is shared by all nested calls, so links that point at each other end here after 40
    // steps instead of recursing forever.
    if (++adim > 40) return false;
    // A link's target is relative to the folder holding the link, so the link's own name comes off
    // before its target is followed.
    klasor.pop_back();
    if (!icerde_coz(klasor, it->second, baglantilar, adim)) return false;
  }
  return true;
}

// The link at `goreli` with the target `hedef` stays inside the root, given the links made so far.
bool baglanti_icerde(const fs::path& goreli, const std::string& hedef, const Baglantilar& baglantilar) {
  std::vector<std::string> klasor;
  for (const auto& p : goreli) klasor.push_back(p.string());
  klasor.pop_back();
  int adim = 0;
  return icerde_coz(klasor, hedef, baglantilar, adim);
}

// pax records "LEN key=value\n": the path and link path they carry.
void pax_oku(std::string_view veri, std::optional<std::string>& yol, std::optional<std::string>& baglanti) {
  while (!veri.empty()) {
    auto bosluk = veri.find(' ');
    if (bosluk == std::string_view::npos) return;
    std::size_t uzunluk = 0;
    auto [p, ec] = std::from_chars(veri.data(), veri.data() + bosluk, uzunluk);
    // A length must cover at least its own digits, the space and the newline, or the subtraction
    // below would wrap around; it must also not run past the data.
    if (ec != std::errc{} || uzunluk <= bosluk + 1 || uzunluk > veri.size()) return;
    std::string_view kayit = veri.substr(bosluk + 1, uzunluk - bosluk - 2);
    auto esit = kayit.find('=');
    if (esit != std::string_view::npos) {
      auto k = kayit.substr(0, esit);
      if (k == "path") yol = std::string(kayit.substr(esit + 1));
      if (k == "linkpath") baglanti = std::string(kayit.substr(esit + 1));
    }
    veri.remove_prefix(uzunluk);
  }
}

// Every link once more against the links as they ended: a link made later (or put over an earlier one) can change
// where an earlier one leads.
Sonuc<void> baglantilari_denetle(const Baglantilar& baglantilar) {
  for (const auto& [yol, hedef] : baglantilar)
    if (!baglanti_icerde(fs::path(yol), hedef, baglantilar)) return hata(tp("guncelleme.tar-baglanti", {yol}));
  return {};
}

// Unpacks the archive into `kok`, which must start empty: the link checks know only the links
// recorded in `baglantilar`. Each turn of the loop reads one header block and then handles its
// entry. Success is returned only through `baglantilari_denetle`; after an error the partial tree
// stays for `tar_gz_ac` to remove.
Sonuc<void> tar_ac_ic(gzFile g, const fs::path& kok) {
  char blok[512];
  Baglantilar baglantilar;
  // Set by a header that comes before the entry it describes, and used up by that entry, so a long
  // name cannot carry over to the one after.
  std::optional<std::string> uzun_ad, uzun_baglanti;
  std::uint64_t toplam = 0;
  int bos_blok = 0;
  auto oku = [&](char* p, std::size_t n) -> bool { return gzread(g, p, static_cast<unsigned>(n)) == static_cast<int>(n); };
  auto veri_oku = [&](std::uint64_t boyut, std::string* hedef, int fd) -> Sonuc<void> {
    // Tar data fills whole blocks, so the padding is read too or the next header would be
    // misaligned. A size of 1000 reads 1024 bytes and passes on 512 and then 488.
    std::uint64_t kalan = (boyut + 511) / 512 * 512;
    std::uint64_t yazilacak = boyut;
    while (kalan > 0) {
      if (!oku(blok, 512)) return hata(tp("guncelleme.tar-bozuk"));
      std::size_t n = static_cast<std::size_t>(std::min<std::uint64_t>(512, yazilacak));
      if (hedef) hedef->append(blok, n);
      if (fd >= 0 && n > 0 && ::write(fd, blok, n) != static_cast<ssize_t>(n))
        return hata(tp("guncelleme.yazilamadi", {kok.string(), sistem_hatasi(errno)}));
      yazilacak -= n;
      kalan -= 512;
    }
    return {};
  };
  while (true) {
    int n = gzread(g, blok, 512);
    // Two zero blocks end an archive, but one followed by the end of the file is accepted too. An
    // end without any zero block counts as a damaged archive.
    if (n == 0 && bos_blok > 0) return baglantilari_denetle(baglantilar);
    if (n != 512) return hata(tp("guncelleme.tar-bozuk"));
    if (std::all_of(blok, blok + 512, [](char c) { return c == 0; })) {
      if (++bos_blok == 2) return baglantilari_denetle(baglantilar);
      continue;
    }
    bos_blok = 0;
    unsigned toplam_sag = 0;
    // The checksum field itself, bytes 148 to 155, is counted as eight spaces, because the sum was
    // made before the field was filled in.
    for (int i = 0; i < 512; ++i) toplam_sag += (i >= 148 && i < 156) ? ' ' : static_cast<unsigned char>(blok[i]);
    if (toplam_sag != sekizli(blok + 148, 8)) return hata(tp("guncelleme.tar-bozuk"));
    char tur = blok[156];
    std::uint64_t boyut = sekizli(blok + 124, 12);
    unsigned mod = static_cast<unsigned>(sekizli(blok + 100, 8));
    std::string ad = alan(blok, 100);
    // The ustar format splits a path over 100 bytes in two, with its leading part in a separate
    // prefix field.
    if (std::memcmp(blok + 257, "ustar", 5) == 0 && blok[345]) ad = alan(blok + 345, 155) + "/" + ad;
    std::string baglanti = alan(blok + 157, 100);

    // These entries carry metadata and create nothing on disk. Their data is held in memory, hence
    // the 1 MiB limit. The values of a 'g' header are read past but not applied.
    if (tur == 'x' || tur == 'g' || tur == 'L' || tur == 'K') {
      if (boyut > (1 << 20)) return hata(tp("guncelleme.tar-bozuk"));
      std::string veri;
      if (auto s = veri_oku(boyut, &veri, -1); !s) return s;
      if (tur == 'x') pax_oku(veri, uzun_ad, uzun_baglanti);
      // Going through `c_str` cuts the text at its first NUL, since this form stores the name with
      // a terminator.
      if (tur == 'L') uzun_ad = std::string(veri.c_str());
      if (tur == 'K') uzun_baglanti = std::string(veri.c_str());
      continue;
    }
    if (uzun_ad) ad = *std::exchange(uzun_ad, std::nullopt);
    if (uzun_baglanti) baglanti = *std::exchange(uzun_baglanti, std::nullopt);

    auto goreli = goreli_yol(ad);
    if (!goreli) return hata(std::move(goreli.error()));
    if (*goreli == ".") {
      // "./" heads an archive made with `-C folder .`; anything else of that name would replace the root itself
      if (tur == '5') continue;
      return hata(tp("guncelleme.tar-kok", {ad}));
    }
    if (!baglantisiz(kok, *goreli)) return hata(tp("guncelleme.tar-baglanti", {ad}));
    fs::path yol = kok / *goreli;
    std::string anahtar = goreli->generic_string();
    std::error_code ec;
    switch (tur) {
      case '0':
      case '\0':
      case '7': {
        // The sum runs over the whole archive and is tested before the entry is written, so a
        // small package cannot expand without bound.
        toplam += boyut;
        if (toplam > ACILMIS_SINIRI) return hata(tp("guncelleme.tar-buyuk"));
        // A failure here is not reported by itself; the `open` below then fails and gives the
        // error.
        fs::create_directories(yol.parent_path(), ec);
        // a later entry of the same name replaces an earlier one, never through a link
        if (fs::is_symlink(fs::symlink_status(yol, ec))) {
          fs::remove(yol, ec);
          // The path is a real file from now on; a stale record would make later link checks
          // follow a target that is gone.
          baglantilar.erase(anahtar);
        }
        // Only the owner's execute bit is taken from the archive, so other mode bits, such as
        // setuid, never reach the disk. `O_NOFOLLOW` refuses a link in the last component.
        int fd = ::open(yol.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, (mod & 0100) ? 0755 : 0644);
        if (fd < 0) return hata(tp("guncelleme.yazilamadi", {yol.string(), sistem_hatasi(errno)}));
        auto s = veri_oku(boyut, nullptr, fd);
        ::close(fd);
        if (!s) return s;
        break;
      }
      case '5':
        fs::create_directories(yol, ec);
        if (ec) return hata(tp("guncelleme.yazilamadi", {yol.string(), ec.message()}));
        break;
      case '2':
        // Tested before anything is created, against the links known so far; the end of the
        // archive repeats the test with the full set.
        if (!baglanti_icerde(*goreli, baglanti, baglantilar)) return hata(tp("guncelleme.tar-baglanti", {ad}));
        fs::create_directories(yol.parent_path(), ec);
        // Takes away an earlier entry of that name. A folder that still has content is not
        // removed, and then creating the link fails and is reported.
        fs::remove(yol, ec);
        fs::create_symlink(baglanti, yol, ec);
        if (ec) return hata(tp("guncelleme.yazilamadi", {yol.string(), ec.message()}));
        baglantilar[anahtar] = baglanti;
        break;
      default:
        // hard links, devices, FIFOs and whatever else a program folder has no use for
        return hata(tp("guncelleme.tar-ozel", {ad}));
    }
  }
}

// See `seyrelt`.
class Seyreltici {
 public:
  explicit Seyreltici(std::function<void(const Ilerleme&)> gonder) : gonder_(std::move(gonder)) {}
  void operator()(const Ilerleme& i) {
    using T = Ilerleme::Tur;
    auto simdi = std::chrono::steady_clock::now();
    if (i.tur == T::Ilerledi) {
      biriken_ += i.parca;
      // With a known total, a step goes out once at least 1 % has gathered: for 50,000,000 bytes,
      // every 500,000. With an unknown total the first step goes out at once and later ones at
      // least 100 ms apart.
      bool yeter = toplam_ > 0 ? biriken_ * 100 >= toplam_
                               : !son_ || simdi - *son_ >= std::chrono::milliseconds(100);
      if (yeter) bosalt(simdi);
      return;
    }
    if (i.tur == T::Basladi) toplam_ = i.toplam.value_or(0);
    // The remainder goes out before the end event, so the steps add up to the bytes received.
    if (i.tur == T::Bitti) bosalt(simdi);
    gonder_(i);
  }

 private:
  void bosalt(std::chrono::steady_clock::time_point simdi) {
    if (biriken_ == 0) return;
    gonder_({Ilerleme::Tur::Ilerledi, std::nullopt, std::exchange(biriken_, 0)});
    son_ = simdi;
  }
  std::function<void(const Ilerleme&)> gonder_;
  std::uint64_t toplam_ = 0;
  std::uint64_t biriken_ = 0;
  std::optional<std::chrono::steady_clock::time_point> son_;
};

// ---- work folders

// A work folder is named after its process and that process's start time (so a reused PID does not keep a dead
// one's folder alive): ".<installed name>.guncelleme-<pid>-<start>-XXXXXX".
std::string is_oneki(const fs::path& kurulu) { return "." + kurulu.filename().string() + ".guncelleme-"; }

// The start time of a process in clock ticks since boot (field 22 of /proc/<pid>/stat); nothing when it is gone.
std::optional<unsigned long long> surec_baslangici(long pid) {
  std::ifstream f("/proc/" + std::to_string(pid) + "/stat");
  std::string satir;
  if (!f || !std::getline(f, satir)) return std::nullopt;
  auto kapa = satir.rfind(')');  // the command name may hold spaces and parentheses
  if (kapa == std::string::npos) return std::nullopt;
  std::istringstream alanlar(satir.substr(kapa + 1));
  std::string a;
  // The first field after the closing parenthesis is number 3, so counting starts there.
  for (int i = 3; i <= 22 && (alanlar >> a); ++i)
    if (i == 22) {
      unsigned long long t = 0;
      auto [p, ec] = std::from_chars(a.data(), a.data() + a.size(), t);
      if (ec == std::errc{} && p == a.data() + a.size()) return t;
    }
  return std::nullopt;
}

enum class Sahip { Yasiyor, Gitti, Yabanci };

// Whose work folder `ad` is. A name of the form before process names were added (".guncelleme-XXXXXX") was left by
// an older version that is no longer installed, so nobody owns it.
Sahip is_sahibi(const std::string& ad, const fs::path& kurulu) {
  auto onek = is_oneki(kurulu);
  if (!ad.starts_with(onek)) return Sahip::Yabanci;
  std::string_view kalan = std::string_view(ad).substr(onek.size());
  auto t1 = kalan.find('-');
  if (t1 == std::string_view::npos) return kalan.size() == 6 ? Sahip::Gitti : Sahip::Yabanci;
  auto t2 = kalan.find('-', t1 + 1);
  if (t2 == std::string_view::npos || kalan.size() - t2 - 1 != 6) return Sahip::Yabanci;
  long pid = 0;
  unsigned long long baslangic = 0;
  auto s1 = kalan.substr(0, t1), s2 = kalan.substr(t1 + 1, t2 - t1 - 1);
  auto [p1, e1] = std::from_chars(s1.data(), s1.data() + s1.size(), pid);
  auto [p2, e2] = std::from_chars(s2.data(), s2.data() + s2.size(), baslangic);
  if (e1 != std::errc{} || p1 != s1.data() + s1.size() || e2 != std::errc{} || p2 != s2.data() + s2.size() || pid <= 0)
    return Sahip::Yabanci;
  auto simdiki = surec_baslangici(pid);
  return simdiki && *simdiki == baslangic ? Sahip::Yasiyor : Sahip::Gitti;
}

// Returns 0 or the `errno` value, the convention `klasor_degistir` expects from both of its
// function arguments.
int yeniden_adlandir_gercek(const fs::path& a, const fs::path& b) { return ::rename(a.c_str(), b.c_str()) == 0 ? 0 : errno; }

// Exchanges two existing paths in one atomic step, so the installed path is never missing in
// between.
int degistir_gercek(const fs::path& a, const fs::path& b) {
  return ::renameat2(AT_FDCWD, a.c_str(), AT_FDCWD, b.c_str(), RENAME_EXCHANGE) == 0 ? 0 : errno;
}

// Makes a finished rename survive a power loss by syncing the folder that holds the names. It is
// best effort: the rename has already happened, so a failure is not reported.
void klasoru_esitle(const fs::path& klasor) {
  int fd = ::open(klasor.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

// Returns -1, 0 or 1, or nothing when either side is not a valid version. Build data has no
// weight: "1.2.0+5" equals "1.2.0".
std::optional<int> surum_karsilastir(std::string_view a, std::string_view b) {
  auto x = surum_oku(a), y = surum_oku(b);
  if (!x || !y) return std::nullopt;
  if (x->sayilar != y->sayilar) return x->sayilar < y->sayilar ? -1 : 1;
  return on_karsilastir(x->on, y->on);
}

std::string adres_doldur(std::string_view sablon) {
  std::string s(sablon);
  for (auto [k, v] : {std::pair{std::string_view("{{target}}"), HEDEF}, std::pair{std::string_view("{{arch}}"), MIMARI}}) {
    // The search goes on behind the inserted value, so the replacement text is not searched again
    // and the loop ends.
    for (auto n = s.find(k); n != std::string::npos; n = s.find(k, n + v.size())) s.replace(n, k.size(), v);
  }
  return s;
}

// Has three outcomes: an error for an unusable feed, an empty optional when the feed's version is
// not newer, and an offer otherwise. Notes and date are optional and are skipped if missing or not
// strings.
Sonuc<std::optional<Teklif>> akistan_teklif(std::string_view akis_json, std::string_view mevcut_surum) {
  json j = json::parse(akis_json, nullptr, false);
  if (j.is_discarded() || !j.is_object() || !j.contains("version") || !j["version"].is_string())
    return hata(tp("guncelleme.akis-gecersiz"));
  Teklif t;
  t.surum = j["version"].get<std::string>();
  if (!t.surum.empty() && (t.surum[0] == 'v' || t.surum[0] == 'V')) t.surum.erase(0, 1);
  auto karsi = surum_karsilastir(t.surum, mevcut_surum);
  if (!karsi) return hata(tp("guncelleme.akis-gecersiz"));
  // Decided before the platform is looked up, so a feed without an entry for this platform is no
  // error while there is nothing newer.
  if (*karsi <= 0) return std::optional<Teklif>{};
  if (j.contains("notes") && j["notes"].is_string()) t.notlar = j["notes"].get<std::string>();
  if (j.contains("pub_date") && j["pub_date"].is_string()) t.tarih = j["pub_date"].get<std::string>();
  std::string anahtar = std::string(HEDEF) + "-" + std::string(MIMARI);
  const json* p = nullptr;
  if (j.contains("platforms") && j["platforms"].is_object() && j["platforms"].contains(anahtar)) p = &j["platforms"][anahtar];
  if (!p || !p->is_object() || !p->contains("url") || !(*p)["url"].is_string() || !p->contains("signature") ||
      !(*p)["signature"].is_string())
    return hata(tp("guncelleme.platform-yok", {anahtar}));
  t.url = (*p)["url"].get<std::string>();
  t.imza = (*p)["signature"].get<std::string>();
  return std::optional<Teklif>{std::move(t)};
}

// Asks the addresses in order and stops at the first valid answer, including "nothing newer";
// later feeds are then not asked. An unreachable or invalid feed only moves on to the next, and if
// all fail the last error is returned.
Sonuc<std::optional<Teklif>> kontrol(const Ayar& ayar) {
  if (ayar.acik_anahtar.empty() || ayar.adresler.empty()) return hata(tp("guncelleme.yapilandirilmamis"));
  std::string son_hata;
  for (const auto& sablon : ayar.adresler) {
    auto adres = adres_doldur(sablon);
    auto govde = metin_al(adres, ayar.yerel_http);
    if (!govde) {
      son_hata = govde.error();
      continue;
    }
    auto t = akistan_teklif(*govde, ayar.mevcut_surum);
    if (t) return t;
    son_hata = t.error();
  }
  return hata(std::move(son_hata));
}

// Accepts base64 of a whole key file, or just the key line from it. The decoded key is 42 bytes:
// the two letters "Ed", an 8-byte id and the 32-byte key.
Sonuc<AcikAnahtar> acik_anahtar_coz(std::string_view base64_dosya) {
  if (sodium_init() < 0) return hata(tp("guncelleme.anahtar-gecersiz"));
  auto dosya = base64_coz(base64_dosya);
  // Points into `dosya`, which therefore has to live as long as this view is used.
  std::string_view satir;
  if (dosya) {
    for (auto s : satirlar(*dosya))
      if (!s.empty() && !s.starts_with(GUVENSIZ)) {
        satir = s;
        break;
      }
  }
  // The key line itself is taken as well as the whole file.
  std::string ham;
  // A bare key line also decodes, but to raw bytes whose "lines" are not a key. The first attempt
  // then fails the size test and the second uses the input itself.
  if (auto k = base64_coz(satir.empty() ? base64_dosya : satir); k && k->size() == 42) ham = std::move(*k);
  else if (auto k2 = base64_coz(base64_dosya); k2 && k2->size() == 42) ham = std::move(*k2);
  if (ham.size() != 42 || ham.compare(0, 2, "Ed") != 0) return hata(tp("guncelleme.anahtar-gecersiz"));
  AcikAnahtar a;
  std::memcpy(a.kimlik, ham.data() + 2, 8);
  std::memcpy(a.anahtar, ham.data() + 10, 32);
  return a;
}

namespace {

struct Imza {
  std::string ham;  // the 74 bytes: algorithm, key id, signature
  // Without its prefix; this is the text `imzali_surum` reads the version from.
  std::string yorum;
};

// The signature file read, its key id checked and its trusted comment verified: the global signature covers the
// signature and the comment together, so the comment is known good before the file is even downloaded.
Sonuc<Imza> imza_coz(std::string_view imza_metni, const AcikAnahtar& anahtar) {
  if (sodium_init() < 0) return hata(tp("guncelleme.imza-gecersiz"));
  auto l = satirlar(imza_metni);
  // Four lines are needed: an unsigned comment, the signature, the signed comment and the global
  // signature.
  if (l.size() < 4 || !l[0].starts_with(GUVENSIZ) || !l[2].starts_with(GUVENILIR))
    return hata(tp("guncelleme.imza-gecersiz"));
  auto imza = base64_coz(l[1]);
  auto genel = base64_coz(l[3]);
  if (!imza || imza->size() != 74 || !genel || genel->size() != 64) return hata(tp("guncelleme.imza-gecersiz"));
  std::string_view alg(imza->data(), 2);
  if (alg != "Ed" && alg != "ED") return hata(tp("guncelleme.imza-gecersiz"));
  // A different key gets its own message, apart from that of a damaged signature.
  if (std::memcmp(imza->data() + 2, anahtar.kimlik, 8) != 0) return hata(tp("guncelleme.imza-anahtar"));
  // The signed message is the 64 signature bytes, without algorithm and key id, followed directly
  // by the comment text.
  std::string genel_mesaj(imza->data() + 10, 64);
  genel_mesaj += l[2].substr(GUVENILIR.size());
  if (crypto_sign_verify_detached(reinterpret_cast<const unsigned char*>(genel->data()),
                                  reinterpret_cast<const unsigned char*>(genel_mesaj.data()), genel_mesaj.size(),
                                  anahtar.anahtar) != 0)
    return hata(tp("guncelleme.imza-yorum"));
  return Imza{std::move(*imza), std::string(l[2].substr(GUVENILIR.size()))};
}

}  // namespace

Sonuc<std::string> imza_yorumu(std::string_view imza_metni, const AcikAnahtar& anahtar) {
  auto i = imza_coz(imza_metni, anahtar);
  if (!i) return hata(std::move(i.error()));
  return std::move(i->yorum);
}

// Expects `IMZA_ADI`, one space and a version. Trailing blanks are ignored; a second space before
// the version makes it unreadable and gives nothing.
std::optional<std::string> imzali_surum(std::string_view yorum) {
  while (!yorum.empty() && (yorum.back() == ' ' || yorum.back() == '\t')) yorum.remove_suffix(1);
  if (!yorum.starts_with(IMZA_ADI) || yorum.size() <= IMZA_ADI.size() + 1 || yorum[IMZA_ADI.size()] != ' ')
    return std::nullopt;
  std::string_view surum = yorum.substr(IMZA_ADI.size() + 1);
  // Comparing the version with itself only tests that it parses.
  if (!surum_karsilastir(surum, surum)) return std::nullopt;
  return std::string(surum);
}

Sonuc<void> surum_denetle(std::string_view yorum, std::string_view teklif_surum, std::string_view mevcut_surum) {
  auto imzali = imzali_surum(yorum);
  if (!imzali) return hata(tp("guncelleme.imza-surum-yok", {yorum}));
  // An offered version that does not parse yields an empty optional, which also differs from 0, so
  // it is refused as well.
  if (surum_karsilastir(*imzali, teklif_surum) != 0) return hata(tp("guncelleme.imza-surum-farkli", {*imzali, teklif_surum}));
  if (auto k = surum_karsilastir(*imzali, mevcut_surum); !k || *k <= 0)
    return hata(tp("guncelleme.imza-surum-eski", {*imzali, mevcut_surum}));
  return {};
}

// Checks the file against its signature and returns the signed comment. "ED" signs a BLAKE2b hash,
// so a file of any size can be read in pieces; "Ed" signs the content itself, which must be in
// memory as a whole. `imza_coz` runs first and also initialises libsodium.
Sonuc<std::string> imza_dogrula(const fs::path& dosya, std::string_view imza_metni, const AcikAnahtar& anahtar) {
  auto i = imza_coz(imza_metni, anahtar);
  if (!i) return hata(std::move(i.error()));
  std::string_view alg(i->ham.data(), 2);
  auto* ham_imza = reinterpret_cast<const unsigned char*>(i->ham.data() + 10);

  std::ifstream f(dosya, std::ios::binary);
  if (!f) return hata(tp("guncelleme.imza-uymadi"));
  bool uydu;
  if (alg == "ED") {
    crypto_generichash_state s;
    crypto_generichash_init(&s, nullptr, 0, crypto_generichash_BYTES_MAX);
    std::vector<char> tampon(1 << 20);
    while (f) {
      f.read(tampon.data(), static_cast<std::streamsize>(tampon.size()));
      // The last read is usually short and ends the loop, but its bytes still belong to the hash.
      if (f.gcount() > 0)
        crypto_generichash_update(&s, reinterpret_cast<unsigned char*>(tampon.data()), static_cast<std::size_t>(f.gcount()));
    }
    unsigned char ozet[crypto_generichash_BYTES_MAX];
    crypto_generichash_final(&s, ozet, sizeof ozet);
    uydu = crypto_sign_verify_detached(ham_imza, ozet, sizeof ozet, anahtar.anahtar) == 0;
  } else {
    std::error_code ec;
    auto boyut = fs::file_size(dosya, ec);
    if (ec || boyut > ESKI_IMZA_SINIRI) return hata(tp("guncelleme.imza-uymadi"));
    std::string icerik(boyut, '\0');
    f.read(icerik.data(), static_cast<std::streamsize>(boyut));
    if (static_cast<std::uint64_t>(f.gcount()) != boyut) return hata(tp("guncelleme.imza-uymadi"));
    uydu = crypto_sign_verify_detached(ham_imza, reinterpret_cast<const unsigned char*>(icerik.data()), icerik.size(),
                                       anahtar.anahtar) == 0;
  }
  if (!uydu) return hata(tp("guncelleme.imza-uymadi"));
  return std::move(i->yorum);
}

Sonuc<void> tar_gz_ac(const fs::path& arsiv, const fs::path& hedef) {
  std::error_code ec;
  // `create_directory` returns false for an existing folder, so unpacking never starts on top of
  // other content.
  if (!fs::create_directory(hedef, ec) || ec) return hata(tp("guncelleme.yazilamadi", {hedef.string(), ec.message()}));
  std::unique_ptr<gzFile_s, GzSil> g(gzopen(arsiv.c_str(), "rb"));
  Sonuc<void> s = g ? tar_ac_ic(g.get(), hedef) : Sonuc<void>(hata(tp("guncelleme.tar-bozuk")));
  if (!s) fs::remove_all(hedef, ec);
  return s;
}

// Puts `yeni` in the place of `kurulu`. Both must be on the same filesystem, as nothing is copied.
// Empty function arguments select the real system calls.
Sonuc<void> klasor_degistir(const fs::path& kurulu, const fs::path& yeni, const YenidenAdlandir& yeniden_adlandir,
                            const YenidenAdlandir& degistir) {
  auto adlandir = yeniden_adlandir ? yeniden_adlandir : YenidenAdlandir(yeniden_adlandir_gercek);
  auto takas = degistir ? degistir : YenidenAdlandir(degistir_gercek);
  std::error_code ec;
  int e = takas(yeni, kurulu);
  if (e == 0) {
    klasoru_esitle(kurulu.parent_path());
    // After the exchange `yeni` names the old program. A failure to delete it does not undo a
    // finished update, so it is ignored.
    fs::remove_all(yeni, ec);  // the old program now
    return {};
  }
  // These codes mean that the kernel or filesystem cannot exchange paths, and only then are two
  // renames tried. With any other error nothing has moved yet.
  if (e != EINVAL && e != ENOSYS && e != ENOTSUP)
    return hata(tp("guncelleme.degistirilemedi", {kurulu.string(), sistem_hatasi(e)}));

  // Two renames. The old folder waits inside the work folder, where the next start finds it if a kill comes
  // between them.
  fs::path eski = yeni.parent_path() / (kurulu.filename().string() + ".eski");
  if (int e1 = adlandir(kurulu, eski); e1 != 0)
    return hata(tp("guncelleme.degistirilemedi", {kurulu.string(), sistem_hatasi(e1)}));
  if (int e2 = adlandir(yeni, kurulu); e2 != 0) {
    // The old program goes back where it was.
    if (int geri = adlandir(eski, kurulu); geri != 0)
      return hata(tp("guncelleme.geri-konamadi", {kurulu.string(), eski.string(), sistem_hatasi(geri)}));
    return hata(tp("guncelleme.degistirilemedi", {kurulu.string(), sistem_hatasi(e2)}));
  }
  klasoru_esitle(kurulu.parent_path());
  fs::remove_all(eski, ec);
  return {};
}

// Creates the folder next to the installed one, which keeps it on the same filesystem for the
// later renames. The process id and start time in its name let `is_sahibi` see whether its owner
// still runs.
Sonuc<fs::path> is_klasoru_olustur(const fs::path& kurulu) {
  auto baslangic = surec_baslangici(::getpid());
  if (!baslangic) return hata(tp("guncelleme.yazilamaz-klasor", {kurulu.string()}));
  std::string sablon = (kurulu.parent_path() / (is_oneki(kurulu) + std::to_string(::getpid()) + "-" +
                                                std::to_string(*baslangic) + "-XXXXXX"))
                           .string();
  // `mkdtemp` writes the chosen letters over the X's in `sablon` and makes the folder accessible
  // to its owner only.
  if (!::mkdtemp(sablon.data())) return hata(tp("guncelleme.yazilamaz-klasor", {kurulu.string()}));
  return fs::path(sablon);
}

// Meant for program start: first restores the old program if the installed path is missing, then
// deletes ownerless work folders. That order matters, since the old program may lie inside one of
// them. Folders of running processes are left alone.
Sonuc<void> yarim_kalani_onar(const fs::path& kurulu) {
  fs::path ust = kurulu.parent_path();
  std::error_code ec;
  // Collected first, so that the folder being listed does not change during the walk.
  std::vector<fs::path> olu;
  for (fs::directory_iterator it(ust, ec), son; !ec && it != son; it.increment(ec)) {
    auto ad = it->path().filename().string();
    if (is_sahibi(ad, kurulu) == Sahip::Gitti && it->is_directory(ec) && !it->is_symlink(ec)) olu.push_back(it->path());
  }
  if (ec) return hata(tp("guncelleme.yazilamadi", {ust.string(), ec.message()}));

  std::string sonuc_hatasi;
  // Even a dangling link counts as present here, so nothing is moved over it.
  if (!fs::exists(fs::symlink_status(kurulu, ec))) {
    for (const auto& is : olu) {
      fs::path eski = is / (kurulu.filename().string() + ".eski");
      if (!fs::is_directory(fs::symlink_status(eski, ec))) continue;
      if (int e = yeniden_adlandir_gercek(eski, kurulu); e != 0) {
        // The old program stays where it is rather than being swept with its work folder.
        return hata(tp("guncelleme.geri-konamadi", {kurulu.string(), eski.string(), sistem_hatasi(e)}));
      }
      klasoru_esitle(ust);
      break;
    }
  }
  for (const auto& is : olu) {
    fs::remove_all(is, ec);
    // One folder that cannot be deleted does not stop the sweep; the first error is kept and
    // returned at the end.
    if (ec && sonuc_hatasi.empty()) sonuc_hatasi = tp("guncelleme.yazilamadi", {is.string(), ec.message()});
  }
  if (!sonuc_hatasi.empty()) return hata(std::move(sonuc_hatasi));
  return {};
}

IlerlemeBildir seyrelt(IlerlemeBildir hedef) {
  // Copies of a `std::function` copy what it captures; the shared pointer makes them all count in
  // the same state. Use a new one for each download, because totals and times are carried along.
  auto s = std::make_shared<Seyreltici>(std::move(hedef));
  return [s](const Ilerleme& i) { (*s)(i); };
}

// The end event in `bildir` means only that the download is complete; verification and
// installation still follow and can fail.
Sonuc<void> indir_ve_kur(const Ayar& ayar, const Teklif& teklif, const fs::path& kurulu, const IlerlemeBildir& bildir) {
  auto anahtar = acik_anahtar_coz(ayar.acik_anahtar);
  if (!anahtar) return hata(std::move(anahtar.error()));
  auto imza = base64_coz(teklif.imza);
  if (!imza) return hata(tp("guncelleme.imza-gecersiz"));
  // The feed is not signed: the version it names counts only when the signature names the same, and a validly
  // signed older package is never installed over a newer program. Checked before anything is downloaded.
  auto yorum = imza_yorumu(*imza, *anahtar);
  if (!yorum) return hata(std::move(yorum.error()));
  if (auto s = surum_denetle(*yorum, teklif.surum, ayar.mevcut_surum); !s) return s;
  std::error_code ec;
  // The parent must be writable because names in it are created and exchanged, and the installed
  // folder itself because moving a folder to another parent changes its ".." entry.
  if (!fs::is_directory(kurulu, ec) || ::access(kurulu.c_str(), W_OK) != 0 ||
      ::access(kurulu.parent_path().c_str(), W_OK) != 0)
    return hata(tp("guncelleme.yazilamaz-klasor", {kurulu.string()}));
  auto is_klasoru = is_klasoru_olustur(kurulu);
  if (!is_klasoru) return hata(std::move(is_klasoru.error()));
  fs::path is = *is_klasoru;
  struct Temizle {
    fs::path y;
    ~Temizle() {
      std::error_code e;
      fs::remove_all(y, e);
    }
  } temizle{is};
  fs::path paket = is / "paket.tar.gz";
  if (auto s = dosyaya_indir(teklif.url, ayar.yerel_http, paket, bildir); !s) return s;
  // Must stay ahead of unpacking, so that no byte of an unverified archive reaches the tar reader.
  if (auto s = imza_dogrula(paket, *imza, *anahtar); !s) return hata(std::move(s.error()));
  fs::path yeni = is / "yeni";
  if (auto s = tar_gz_ac(paket, yeni); !s) return s;
  ::chmod(yeni.c_str(), 0755);
  return klasor_degistir(kurulu, yeni);
}

}  // namespace guncelleyici
