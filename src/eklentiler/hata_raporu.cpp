/*
 * Gathers the parts of an error report, masks their texts, packs them with the user's form into
 * one ZIP, and then either saves that archive or posts it. The path has two halves:
 * hata_raporu_topla hands the collected parts to the page as JSON, and the page later sends the
 * form and the parts back to hata_raporu_kaydet or hata_raporu_gonder, which both build the
 * archive with zip_uret. Between the halves the one shared state is the process-wide,
 * mutex-guarded set of digests of texts already masked. Sending wraps the ZIP as base64 in a JSON
 * body, follows redirects itself, and turns the server's answer into a report number or a fixed
 * error text.
 */
#include "eklentiler/hata_raporu.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <deque>
#include <fcntl.h>
#include <mutex>
#include <set>
#include <sys/utsname.h>
#include <unistd.h>

#include <fmt/format.h>
#include <unicode/uchar.h>
#include <zlib.h>

#include "disa_aktar/disa_aktar.h"
#include "eklentiler/satici.h"
#include "kabuk/diyalog.h"
#include "kabuk/kabuk.h"
#include "komut/komut_yonlendirici.h"
#include "ortak/base64.h"
#include "ortak/dosya_oku.h"
#include "ortak/dosya_yaz.h"
#include "ortak/http_istemci.h"
#include "ortak/json_oku.h"
#include "ortak/maske.h"
#include "ortak/olcum.h"
#include "ortak/ozet.h"
#include "ortak/utf8.h"
#include "ortak/yol_denetimi.h"

namespace hata_raporu {

namespace fs = std::filesystem;

namespace {

// ---- texts masked once ----

using Ozet = ozet::Sha256;

// The SHA-256 of every text part this process's collections gave out, the newest few thousand: a part that comes
// back unchanged goes into the archive as it is, so each text is masked once, while one a page edited or forged
// (its digest unknown) is masked again.
class MaskeliMetinler {
 public:
  // Bounds the memory. A text whose digest was pushed out is merely masked a second time, so
  // eviction costs work and not correctness.
  static constexpr std::size_t SINIR = 4096;
  void ekle(std::string_view metin) {
    // A text without a digest is not kept, so it counts as unknown (masked again) when it comes back.
    const auto o = ozet::sha256(metin);
    if (!o) return;
    std::lock_guard l(kilit_);
    // A digest that is already present returns before the queue is touched, so kume_ and sira_
    // hold the same digests, each once. Repeating a text therefore does not renew its age.
    if (!kume_.insert(*o).second) return;
    sira_.push_back(*o);
    if (sira_.size() > SINIR) {
      // Insertion comes first, so the set briefly holds 4097 digests before the oldest goes. The
      // set entry has to be erased before pop_front, because the key is read from the queue's
      // front.
      kume_.erase(sira_.front());
      sira_.pop_front();
    }
  }
  bool var_mi(std::string_view metin) const {
    // The digest is computed before the lock is taken, so hashing a long text does not hold up
    // other threads.
    const auto o = ozet::sha256(metin);
    if (!o) return false;
    std::lock_guard l(kilit_);
    return kume_.contains(*o);
  }

 private:
  // Mutable so that the const lookup var_mi can lock it too.
  mutable std::mutex kilit_;
  std::set<Ozet> kume_;
  // Insertion order, oldest at the front; the sorted set alone could not tell which digest to
  // drop.
  std::deque<Ozet> sira_;
};

// One instance for the process, built on first use; the language makes that initialisation
// thread-safe. Collecting and archiving must share it, or no returned part would be recognised.
MaskeliMetinler& maskeliler() {
  static MaskeliMetinler m;
  return m;
}

// ---- small text helpers ----

// An archive entry's name as the collection makes them: segments joined by "/", none empty, "." or "..", no
// leading "/", no backslash or control character, UTF-8. Anything else could land outside the folder it is
// unpacked into.
bool duz_ad_mi(std::string_view ad) {
  // The length limit counts bytes. UTF-8 validity is checked first, so the loops below can work on
  // single bytes.
  if (ad.empty() || ad.size() > 1024 || !utf8::gecerli(ad)) return false;
  std::size_t bas = 0;
  for (;;) {
    // Without a further slash find gives npos, which min turns into the text's end, so the last
    // segment takes the same checks. "a/" is refused: after the slash an empty segment is left.
    const std::size_t son = std::min(ad.find('/', bas), ad.size());
    const std::string_view parca = ad.substr(bas, son - bas);
    if (parca.empty() || parca == "." || parca == "..") return false;
    if (son == ad.size()) break;
    bas = son + 1;
  }
  return std::none_of(ad.begin(), ad.end(), [](char c) {
    const auto b = static_cast<unsigned char>(c);
    // The cast matters: with a signed char, bytes from 0x80 up would be negative and count as
    // control characters, refusing names with Turkish letters.
    return b < 0x20 || b == 0x7F || c == '\\';
  });
}

// Repairs invalid UTF-8 before trimming, so the result is valid text whatever came in. The return
// builds a string of its own because g ends with the call.
std::string kirp(std::string_view s) {
  std::string g = utf8::onar(s);
  return std::string(utf8::bosluk_kirp(g));
}

bool bos_mu(std::string_view s) { return kirp(s).empty(); }

// The first `n` code points.
std::string karakter_kes(std::string_view s, std::size_t n) {
  // The reader moves i past one code point at a time, so the cut falls between characters, not
  // inside one. A text shorter than n comes back whole.
  std::size_t i = 0, sayi = 0;
  while (i < s.size() && sayi < n) {
    (void)utf8::oku(s, i);
    ++sayi;
  }
  return std::string(s.substr(0, i));
}

// Indents by two spaces. The replace handler swaps invalid UTF-8 for a substitute character, where
// the library's default would throw.
std::string guzel(const json& j) { return j.dump(2, ' ', false, json::error_handler_t::replace); }

// Letters of any script count, and so do number characters outside the decimal digits, such as a
// superscript two or a Roman numeral sign.
bool harf_ya_da_rakam(char32_t c) {
  if (u_hasBinaryProperty(static_cast<UChar32>(c), UCHAR_ALPHABETIC)) return true;
  auto t = u_charType(static_cast<UChar32>(c));
  return t == U_DECIMAL_DIGIT_NUMBER || t == U_LETTER_NUMBER || t == U_OTHER_NUMBER;
}

// ---- readers ----

// A list that may also be null (none).
json_oku::Alan liste_alan(std::string_view ad, std::vector<std::string>& hedef) {
  // The reader keeps a reference to hedef, so the target must outlive the field table. Null leaves
  // the target as it was, and a list that fails to read passes its error on.
  return {ad, false, [&hedef](const json& d) -> Sonuc<void> {
            if (d.is_null()) return {};
            auto l = json_oku::metin_listesi(d);
            if (!l) return hata(l.error());
            hedef = std::move(*l);
            return {};
          }};
}

// Takes any JSON value unchanged, null included; topla_ic later reads null as "no such part".
json_oku::Alan deger_alan(std::string_view ad, json& hedef) {
  return {ad, false, [&hedef](const json& d) -> Sonuc<void> {
            hedef = d;
            return {};
          }};
}

Sonuc<WsGirdi> ws_oku(const json& j) {
  WsGirdi w;
  // Title and content are read as optionals and become empty strings when absent. baglanti stays
  // optional, since topla_ic writes "-" for a worksheet without a connection.
  std::optional<std::string> baslik, icerik;
  const json_oku::Alan alanlar[] = {json_oku::alan("baglanti", w.baglanti), json_oku::alan("baslik", baslik),
                                    json_oku::alan("icerik", icerik)};
  if (auto r = json_oku::kayit(j, "struct WsGirdi", alanlar); !r) return hata(r.error());
  w.baslik = baslik.value_or("");
  w.icerik = icerik.value_or("");
  return w;
}

// ---- the archive's records ----

void u16(std::string& o, std::uint16_t v) {
  // Low byte first, as ZIP wants it, whatever the host's byte order: 0x0304 is written as 04 03.
  o.push_back(static_cast<char>(v & 0xFF));
  o.push_back(static_cast<char>(v >> 8));
}
// Same order for four bytes: the signature 0x04034B50 comes out as 50 4B 03 04, which starts with
// the letters "PK".
void u32(std::string& o, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) o.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

// One archive entry: its name and its uncompressed bytes.
struct Girdi {
  std::string ad;
  std::string veri;
};

Sonuc<std::string> deflate6(std::string_view veri) {
  z_stream z{};
  // The negative window size asks zlib for raw deflate data without its own header and checksum,
  // which is the form a ZIP entry holds.
  if (::deflateInit2(&z, 6, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK) return hata("deflateInit2");
  // deflateBound gives the worst-case size, so a single call with Z_FINISH has room to complete;
  // the string is cut to the real length afterwards.
  std::string cikti(::deflateBound(&z, static_cast<uLong>(veri.size())), '\0');
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(veri.data()));
  // zip_yaz refuses entries above 0xFFFFFFFF bytes before it calls here, so the length fits zlib's
  // 32-bit field.
  z.avail_in = static_cast<uInt>(veri.size());
  z.next_out = reinterpret_cast<Bytef*>(cikti.data());
  z.avail_out = static_cast<uInt>(cikti.size());
  int r = ::deflate(&z, Z_FINISH);
  // Length and message are taken while the stream is still open, since deflateEnd releases its
  // state.
  std::size_t n = z.total_out;
  std::string neden = z.msg ? z.msg : "deflate";
  ::deflateEnd(&z);
  if (r != Z_STREAM_END) return hata(neden);
  cikti.resize(n);
  return cikti;
}

// The entries as one ZIP file: local headers with their data, the central directory, the end record.
Sonuc<std::string> zip_yaz(const std::vector<Girdi>& girdiler, const std::tm& an) {
  // ZIP dates count years from 1980, so an earlier clock is raised to that year; a negative offset
  // would spill into the other bits.
  const int yil = std::max(an.tm_year + 1900, 1980);
  // Packs the time into 16 bits with two-second steps: 13:45:30 gives 13*2048 + 45*32 + 15 =
  // 28079.
  const auto saat = static_cast<std::uint16_t>(an.tm_hour * 2048 + an.tm_min * 32 + an.tm_sec / 2);
  // Year, month and day share 16 bits, and tm_mon starts at 0, hence the +1. With tm_year 120,
  // tm_mon 2 and tm_mday 5 this is 40*512 + 3*32 + 5 = 20581.
  const auto tarih = static_cast<std::uint16_t>((yil - 1980) * 512 + (an.tm_mon + 1) * 32 + an.tm_mday);
  // The end record holds the entry count in 16 bits.
  if (girdiler.size() > 0xFFFF) return hata(std::string(disa_aktar::DOSYA_SINIRI));
  std::string o, merkez;
  for (const auto& g : girdiler) {
    // The entry's offset is narrowed to 32 bits below, so an archive that has already grown past
    // that range fails here and does not wrap.
    if (o.size() >= (std::uint64_t{1} << 32)) return hata("zip");
    if (g.veri.size() > 0xFFFFFFFFull || g.ad.size() > 0xFFFF) return hata("zip");
    // The checksum covers the uncompressed bytes. Checksum and both sizes stand in the header
    // ahead of the data, so the entry has to be compressed completely before its header is
    // written.
    const std::uint32_t crc = disa_aktar::crc32_hesapla(g.veri);
    auto sikisik = deflate6(g.veri);
    if (!sikisik) return hata(sikisik.error());
    if (sikisik->size() > 0xFFFFFFFFull) return hata("zip");
    // Taken before the local header is appended, because the central directory must point at that
    // header's signature.
    const auto ofset = static_cast<std::uint32_t>(o.size());
    // The fields from "version needed" to "extra length", shared by both headers.
    std::string ortak;
    u16(ortak, 20);
    u16(ortak, disa_aktar::BAYRAK_UTF8);
    u16(ortak, disa_aktar::YONTEM_DEFLATE);
    u16(ortak, saat);
    u16(ortak, tarih);
    u32(ortak, crc);
    u32(ortak, static_cast<std::uint32_t>(sikisik->size()));
    u32(ortak, static_cast<std::uint32_t>(g.veri.size()));
    u16(ortak, static_cast<std::uint16_t>(g.ad.size()));
    u16(ortak, 0);
    u32(o, 0x04034B50);
    o += ortak;
    o += g.ad;
    o += *sikisik;
    u32(merkez, 0x02014B50);
    // The central header has one version field more than the local one, "made by", which goes
    // ahead of the shared fields.
    u16(merkez, 20);
    merkez += ortak;
    u16(merkez, 0);  // comment
    u16(merkez, 0);  // disk
    u16(merkez, 0);  // internal attributes
    u32(merkez, 0);  // external attributes
    u32(merkez, ofset);
    merkez += g.ad;
  }
  // Checked on the sum, so that the directory's offset and size below both fit their 32-bit
  // fields.
  if (o.size() + merkez.size() > 0xFFFFFFFFull) return hata("zip");
  const auto dizin_ofseti = static_cast<std::uint32_t>(o.size());
  const auto dizin_boyutu = static_cast<std::uint32_t>(merkez.size());
  o += merkez;
  o += disa_aktar::son_kayit(static_cast<std::uint16_t>(girdiler.size()), dizin_boyutu, dizin_ofseti);
  return o;
}

// A part's text for the archive: JSON parts by their structure, so they stay JSON; everything else by the rules.
std::string arsiv_metni(const Parca& p) {
  if (maskeliler().var_mi(p.icerik)) return p.icerik;
  return maske::rapor_parcasi(p.icerik, p.ad.ends_with(".json"));
}

// localtime_r fills the caller's own struct; the plain localtime shares one buffer between
// threads.
std::tm yerel_simdi() {
  std::time_t t = std::time(nullptr);
  std::tm yerel{};
  localtime_r(&t, &yerel);
  return yerel;
}

// Local time with its UTC offset. The fraction is left out when it is zero.
std::string rfc3339_simdi() {
  auto simdi = std::chrono::system_clock::now();
  auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(simdi.time_since_epoch()).count() % 1'000'000'000;
  std::time_t t = std::chrono::system_clock::to_time_t(simdi);
  std::tm yerel{};
  localtime_r(&t, &yerel);
  char govde[32];
  std::strftime(govde, sizeof govde, "%Y-%m-%dT%H:%M:%S", &yerel);
  std::string kesir;
  if (ns != 0) {
    // Nine digits, then groups of three trailing zeros are dropped: 120000000 ns becomes ".120",
    // and 123456000 ns becomes ".123456".
    kesir = fmt::format(".{:09}", ns);
    while (kesir.size() > 4 && kesir.ends_with("000")) kesir.resize(kesir.size() - 3);
  }
  // The sign is taken off first, so that the divisions work on a positive number: -12600 seconds
  // becomes "-03:30".
  long fark = yerel.tm_gmtoff;
  char isaret = fark < 0 ? '-' : '+';
  fark = std::abs(fark);
  return fmt::format("{}{}{}{:02}:{:02}", govde, kesir, isaret, fark / 3600, (fark % 3600) / 60);
}

// PRETTY_NAME of os-release (the first file of the two that exists), quotes and escapes of its shell form removed.
std::string isletim_sistemi() {
  for (const char* yol : {"/etc/os-release", "/usr/lib/os-release"}) {
    auto b = dosya_oku::baytlari_oku(yol);
    // A file that cannot be read passes the turn to the second path. Once one is read it decides:
    // without a PRETTY_NAME line the answer is empty and the other file is not tried.
    if (!b) continue;
    std::string_view kalan = *b;
    while (!kalan.empty()) {
      auto son = kalan.find('\n');
      std::string_view satir = kalan.substr(0, son);
      // The last line may lack a newline; the rest is then set to empty, which ends the loop.
      kalan = son == std::string_view::npos ? std::string_view{} : kalan.substr(son + 1);
      if (!satir.starts_with("PRETTY_NAME=")) continue;
      std::string_view d = satir.substr(12);
      // Quotes go only as a matching pair. The length check keeps a value that is one lone quote
      // from being taken as both ends.
      if (d.size() >= 2 && (d.front() == '"' || d.front() == '\'') && d.back() == d.front())
        d = d.substr(1, d.size() - 2);
      std::string v;
      for (std::size_t i = 0; i < d.size(); ++i) {
        // Drops the backslash and keeps the character after it, so \" becomes ". A backslash at
        // the very end has nothing to escape and stays.
        if (d[i] == '\\' && i + 1 < d.size()) ++i;
        v.push_back(d[i]);
      }
      return kirp(v);
    }
    return "";
  }
  return "";
}

// The machine name uname reports, such as x86_64; empty when the call fails.
std::string mimari() {
  utsname u{};
  if (::uname(&u) != 0) return "";
  return u.machine;
}

// A missing log folder is no error here: topla_ic then leaves the log parts out.
std::optional<fs::path> log_dizini(kabuk::Uygulama& u) {
  auto d = kabuk::uygulama_log_dizini(u.yapilandirma().kimlik);
  if (!d) return std::nullopt;
  return *d;
}

}  // namespace

// ---- readers ----------------------------------------------------------------------------------------------------

Sonuc<ToplaGirdi> topla_girdi_oku(const json& j) {
  ToplaGirdi g;
  const json_oku::Alan alanlar[] = {
      {"worksheetler", false,
       [&g](const json& d) -> Sonuc<void> {
         // Null counts as no worksheets and leaves the list empty.
         if (d.is_null()) return {};
         auto l = json_oku::liste<WsGirdi>(d, ws_oku);
         if (!l) return hata(l.error());
         g.worksheetler = std::move(*l);
         return {};
       }},
      liste_alan("mesajlar", g.mesajlar),
      json_oku::alan("baglam", g.baglam),
      deger_alan("baglanti", g.baglanti),
      json_oku::alan("ekran", g.ekran),
      liste_alan("js_hatalari", g.js_hatalari),
      deger_alan("arayuz", g.arayuz),
  };
  if (auto r = json_oku::kayit(j, "struct ToplaGirdi", alanlar); !r) return hata(r.error());
  return g;
}

// Reads the same five keys parca_json writes. The two must change together, or parts handed to the
// page could not be read when they come back.
Sonuc<Parca> parca_oku(const json& j) {
  Parca p;
  const json_oku::Alan alanlar[] = {
      json_oku::alan("kimlik", p.kimlik, true), json_oku::alan("ad", p.ad, true), json_oku::alan("tur", p.tur, true),
      json_oku::alan("icerik", p.icerik, true), json_oku::alan("boyut", p.boyut, true)};
  if (auto r = json_oku::kayit(j, "struct Parca", alanlar); !r) return hata(r.error());
  return p;
}

Sonuc<Form> form_oku(const json& j) {
  Form f;
  const json_oku::Alan alanlar[] = {
      json_oku::alan("baslik", f.baslik, true),  json_oku::alan("aciklama", f.aciklama),
      json_oku::alan("adimlar", f.adimlar),      json_oku::alan("beklenen", f.beklenen),
      json_oku::alan("gerceklesen", f.gerceklesen), json_oku::alan("onem", f.onem),
      json_oku::alan("e_posta", f.e_posta)};
  if (auto r = json_oku::kayit(j, "struct Form", alanlar); !r) return hata(r.error());
  return f;
}

json parca_json(const Parca& p) {
  return json{{"kimlik", p.kimlik}, {"ad", p.ad}, {"tur", p.tur}, {"icerik", p.icerik}, {"boyut", p.boyut}};
}

// ---- collection -------------------------------------------------------------------------------------------------

json sistem_bilgisi() {
  // govde copies surum, platform, mimari and os_surum out of this object by key, so a renamed key
  // would turn into null in the request; zaman appears in sistem.json alone.
  return json{{"surum", TALBR_SURUM},
              {"platform", "linux"},
              {"mimari", mimari()},
              {"os_surum", isletim_sistemi()},
              {"zaman", rfc3339_simdi()}};
}

// Turns a worksheet title into one path segment: letters, digits and "-" stay, and each other code
// point becomes "_". "Sipariş 2/a" gives "Sipariş_2_a"; the slash must go, as it would open a
// folder inside the archive.
std::string dosya_adi(std::string_view baslik) {
  std::string g = utf8::onar(baslik);
  std::string ad;
  std::size_t i = 0, sayi = 0;
  bool hep_alt_cizgi = true;
  // The limit counts code points, so a name with non-ASCII letters may take more bytes than the
  // limit's number.
  while (i < g.size() && sayi < DOSYA_ADI_SINIRI) {
    std::size_t bas = i;
    char32_t c = utf8::oku(g, i);
    if (c == '-' || harf_ya_da_rakam(c)) {
      ad.append(g, bas, i - bas);
      hep_alt_cizgi = false;
    } else {
      ad.push_back('_');
    }
    ++sayi;
  }
  return hep_alt_cizgi ? std::string("worksheet") : ad;
}

// Masks first and records the digest of the masked result, which is the text the page gets and
// returns. arsiv_metni relies on this to leave an unedited part alone.
Parca metin_parca(std::string kimlik, std::string ad, std::string_view metin) {
  std::string m = maske::maskele(metin, maske::Hedef::Rapor);
  maskeliler().ekle(m);
  // The size must be read before m is moved into the part. It counts the bytes after masking.
  const std::uint64_t boyut = m.size();
  return Parca{std::move(kimlik), std::move(ad), "metin", std::move(m), boyut};
}

// Like metin_parca, but masks by the value's structure, so the result is still JSON. The part's
// type is "metin" all the same, because its content is text.
Parca json_parca(std::string kimlik, std::string ad, const json& deger) {
  std::string m = maske::rapor_json(deger);
  maskeliler().ekle(m);
  const std::uint64_t boyut = m.size();
  return Parca{std::move(kimlik), std::move(ad), "metin", std::move(m), boyut};
}

// Reads the end of a log file. Nothing comes back when opening, seeking or reading fails, while an
// empty file gives an empty text; topla_ic skips both.
std::optional<std::string> log_kuyrugu(const fs::path& dosya) {
  int fd = ::open(dosya.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  std::optional<std::string> sonuc;
  // The size is taken once: what a writer appends meanwhile is read as far as the read gets.
  off_t boyut = ::lseek(fd, 0, SEEK_END);
  if (boyut >= 0) {
    // A file of exactly the limit is read whole; one byte more makes it a tail.
    const bool kesik = static_cast<std::uint64_t>(boyut) > KUYRUK_SINIRI;
    off_t bas = kesik ? boyut - static_cast<off_t>(KUYRUK_SINIRI) : 0;
    if (::lseek(fd, bas, SEEK_SET) == bas) {
      std::string b;
      b.reserve(static_cast<std::size_t>(boyut - bas));
      char parca[64 * 1024];
      bool tamam = true;
      for (;;) {
        ssize_t n = ::read(fd, parca, sizeof parca);
        // A signal can interrupt the read before any data arrives; that is no failure, so it is
        // tried again.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
          tamam = false;
          break;
        }
        if (n == 0) break;
        b.append(parca, static_cast<std::size_t>(n));
      }
      if (tamam) {
        // The tail may start in the middle of a multi-byte character, so the text is repaired
        // before it is searched and passed on.
        std::string m = utf8::onar(b);
        if (kesik) {
          // The first line of a tail is most likely a fragment, so it goes together with its
          // newline: "lo\nworld\n" becomes "world\n". Without a newline the fragment is all there
          // is and stays.
          auto lf = m.find('\n');
          if (lf != std::string::npos) m.erase(0, lf + 1);
        }
        sonuc = std::move(m);
      }
    }
  }
  ::close(fd);
  return sonuc;
}

// Accepts a data URL or bare base64. The marker "base64," is 7 characters long, so the body starts
// right after it.
std::optional<Ekran> ekran_coz(std::string_view metin) {
  auto isaret = metin.find("base64,");
  std::string_view govde = isaret == std::string_view::npos ? metin : metin.substr(isaret + 7);
  std::string b64 = kirp(govde);
  auto baytlar = base64::coz(b64);
  // The decoded bytes must open with the PNG signature's first four. Shorter or other data gives
  // no screenshot instead of an error.
  if (!baytlar || baytlar->size() < 4 || baytlar->compare(0, 4, "\x89PNG") != 0) return std::nullopt;
  // Keeps the trimmed base64 as the content, while the size is that of the decoded image.
  return Ekran{std::move(b64), baytlar->size()};
}

// Builds the parts in a fixed order. The system facts are always present; each other part is left
// out when its source is missing or empty.
std::vector<Parca> topla_ic(const std::optional<fs::path>& log_dizini, const json& sistem, const ToplaGirdi& g) {
  std::vector<Parca> v;
  v.push_back(json_parca("sistem", "sistem.json", sistem));
  if (!g.baglanti.is_null()) v.push_back(json_parca("baglanti", "baglanti.json", g.baglanti));
  if (g.baglam && !bos_mu(*g.baglam)) v.push_back(metin_parca("baglam", "hata-baglami.txt", *g.baglam));
  for (std::size_t i = 0; i < g.worksheetler.size(); ++i) {
    const WsGirdi& w = g.worksheetler[i];
    // The running number from 1 keeps identifiers and file names distinct even for equal titles.
    // Two sheets called "a" become 01-a.sql and 02-a.sql, so zip_uret does not drop the second as
    // a duplicate.
    const std::size_t no = i + 1;
    // Puts an SQL comment line with title and connection above the content, "-" standing for no
    // connection. It is masked together with the content.
    std::string icerik = fmt::format("-- {} · {}\n", w.baslik, w.baglanti ? *w.baglanti : "-") + w.icerik;
    v.push_back(metin_parca(fmt::format("ws-{}", no), fmt::format("worksheetler/{:02}-{}.sql", no, dosya_adi(w.baslik)),
                            icerik));
  }
  if (!g.mesajlar.empty()) {
    // Keeps the newest MESAJ_SINIRI messages, taken from the end of the list; a shorter list is
    // kept whole.
    std::size_t bas = g.mesajlar.size() > MESAJ_SINIRI ? g.mesajlar.size() - MESAJ_SINIRI : 0;
    std::string m;
    for (std::size_t i = bas; i < g.mesajlar.size(); ++i) {
      // Compares with bas and not with 0, since the first kept message may sit further along and
      // must not start with a newline.
      if (i > bas) m.push_back('\n');
      m += g.mesajlar[i];
    }
    v.push_back(metin_parca("mesajlar", "mesajlar.txt", m));
  }
  if (!g.js_hatalari.empty()) {
    std::string m;
    for (std::size_t i = 0; i < g.js_hatalari.size(); ++i) {
      if (i > 0) m += "\n\n";
      m += g.js_hatalari[i];
    }
    v.push_back(metin_parca("js-hatalari", "js-hatalari.txt", m));
  }
  if (!g.arayuz.is_null()) v.push_back(json_parca("arayuz", "arayuz.json", g.arayuz));
  if (log_dizini) {
    const std::pair<const char*, std::string_view> loglar[] = {{"olcum-log", olcum::DOSYA_ADI},
                                                               {"sidecar-log", "sidecar.log"}};
    for (const auto& [kimlik, ad] : loglar) {
      auto k = log_kuyrugu(*log_dizini / ad);
      if (k && !k->empty()) v.push_back(metin_parca(kimlik, fmt::format("loglar/{}", ad), *k));
    }
  }
  if (g.ekran) {
    // A screenshot that does not decode as PNG is left out and the rest of the report goes on. It
    // is put in directly, as image data has no text to mask.
    if (auto e = ekran_coz(*g.ekran)) v.push_back(Parca{"ekran", "ekran.png", "png", std::move(e->base64), e->boyut});
  }
  return v;
}

// ---- archive and upload -----------------------------------------------------------------------------------------

Sonuc<std::string> zip_uret(const Form& form, const std::vector<Parca>& parcalar, const std::tm& an) {
  json liste = json::array();
  for (const auto& p : parcalar) {
    // Checks the names before any entry is built, so one bad name fails the whole archive. An
    // empty name passes here and is skipped below. The 0x1F character separates the fixed error
    // text from the name it concerns.
    if (!p.ad.empty() && !duz_ad_mi(p.ad)) return hata(std::string(EK_ADI) + '\x1f' + utf8::onar(p.ad));
    liste.push_back(json{{"ad", p.ad}, {"boyut", p.boyut}});
  }
  // The form's texts are masked; the part names are the plain names checked above, and stay as the entries
  // carry them.
  json dizin = maske::json_maskele(json{{"aciklama", form.aciklama},
                                        {"adimlar", form.adimlar},
                                        {"baslik", form.baslik},
                                        {"beklenen", form.beklenen},
                                        {"e_posta", form.e_posta},
                                        {"gerceklesen", form.gerceklesen},
                                        {"onem", form.onem}});
  dizin["parcalar"] = std::move(liste);
  std::vector<Girdi> girdiler;
  girdiler.push_back({"rapor.json", guzel(dizin)});
  // Holds the index's own name from the start, so a part called "rapor.json" cannot add a second
  // one.
  std::set<std::string, std::less<>> kullanilan{"rapor.json"};
  for (const auto& p : parcalar) {
    // Among parts with the same name the first wins; later ones get no entry.
    if (p.ad.empty() || !kullanilan.insert(p.ad).second) continue;
    if (p.tur == "png") {
      // Images are stored as their real bytes, so base64 that does not decode fails the archive.
      // Other parts pass through arsiv_metni.
      auto b = base64::coz(kirp(p.icerik));
      if (!b) return hata(std::string(EK_BOZUK));
      girdiler.push_back({p.ad, std::move(*b)});
    } else {
      girdiler.push_back({p.ad, arsiv_metni(p)});
    }
  }
  return zip_yaz(girdiler, an);
}

// For callers that need no particular time. hata_raporu_kaydet passes its own, so that the
// entries' stamps and the suggested file name agree.
Sonuc<std::string> zip_uret(const Form& form, const std::vector<Parca>& parcalar) {
  return zip_uret(form, parcalar, yerel_simdi());
}

// Builds the request body. Texts are masked before they are cut: cutting first could leave half of
// a pattern that the masking rules no longer match. The limits count code points, and e_posta is
// just trimmed.
json govde(const Form& form, const json& sistem, std::string_view zip) {
  auto metin_ya_da_null = [&](const char* anahtar, std::size_t sinir) -> json {
    auto it = sistem.find(anahtar);
    // A missing or non-string value goes out as null, which keeps "unknown" apart from an empty
    // text.
    if (it == sistem.end() || !it->is_string()) return nullptr;
    return karakter_kes(it->get_ref<const std::string&>(), sinir);
  };
  const std::size_t SINIRSIZ = static_cast<std::size_t>(-1);
  // Any other severity is sent as "orta".
  const bool onem_gecerli =
      form.onem == "dusuk" || form.onem == "orta" || form.onem == "yuksek" || form.onem == "engelleyici";
  // The title is pre-filled from the error the report started from, so it is masked like the other fields.
  return json{{"aciklama", karakter_kes(maske::maskele(form.aciklama, maske::Hedef::Rapor), 20'000)},
              {"adimlar", karakter_kes(maske::maskele(form.adimlar, maske::Hedef::Rapor), 20'000)},
              {"baslik", karakter_kes(maske::maskele(kirp(form.baslik), maske::Hedef::Rapor), 200)},
              {"beklenen", karakter_kes(maske::maskele(form.beklenen, maske::Hedef::Rapor), 10'000)},
              {"e_posta", kirp(form.e_posta)},
              {"gerceklesen", karakter_kes(maske::maskele(form.gerceklesen, maske::Hedef::Rapor), 10'000)},
              {"mimari", metin_ya_da_null("mimari", SINIRSIZ)},
              {"onem", onem_gecerli ? form.onem : std::string("orta")},
              {"os_surum", metin_ya_da_null("os_surum", 120)},
              {"platform", metin_ya_da_null("platform", SINIRSIZ)},
              {"surum", metin_ya_da_null("surum", SINIRSIZ)},
              {"zip", base64::kodla(zip)}};
}

Sonuc<std::int64_t> yanit_coz(long durum, std::string_view metin) {
  json j = nullptr;
  // A body that is not JSON leaves j null; the object checks below then fail and the status alone
  // decides.
  if (auto d = json_oku::ayristir(metin)) j = std::move(*d);
  if (durum >= 200 && durum <= 299) {
    if (j.is_object()) {
      auto it = j.find("id");
      // A report number is a positive integer: zero or a negative number is no receipt.
      if (it != j.end() && it->is_number_integer()) {
        // Must come before the signed read: 9223372036854775808 does not fit int64 and would turn
        // negative there.
        if (it->is_number_unsigned() && it->get<std::uint64_t>() > static_cast<std::uint64_t>(INT64_MAX))
          return hata(std::string(ULASILAMADI));
        if (it->get<std::int64_t>() >= 1) return it->get<std::int64_t>();
      }
    }
    // A success status without a usable number counts as a failure, since the caller would have
    // nothing to show as a receipt.
    return hata(std::string(ULASILAMADI));
  }
  // These two have their own texts, so they are tested ahead of the general 4xx branch.
  if (durum == 413) return hata(std::string(COK_BUYUK));
  if (durum == 429) return hata(std::string(HIZ_SINIRI));
  if (durum >= 400 && durum <= 499) {
    // Stays "?" when the refusal carries no text under "hata".
    std::string neden = "?";
    if (j.is_object()) {
      auto it = j.find("hata");
      if (it != j.end() && it->is_string()) neden = it->get<std::string>();
    }
    return hata(std::string(REDDEDILDI) + '\x1f' + neden);
  }
  // What is left, such as 500 or a redirect status without a target, counts as unreachable.
  return hata(std::string(ULASILAMADI));
}

std::string onerilen_ad(const std::tm& an) {
  char b[32];
  // Eight digits, a dash and four digits: 13 characters, well within the buffer. Without colons
  // the name suits any file system, and names sort by time.
  std::strftime(b, sizeof b, "%Y%m%d-%H%M", &an);
  return fmt::format("tallowbracken-hata-{}.zip", b);
}

Sonuc<json> hata_raporu_topla(kabuk::Uygulama& u, const ToplaGirdi& girdi) {
  json v = json::array();
  for (const auto& p : topla_ic(log_dizini(u), sistem_bilgisi(), girdi)) v.push_back(parca_json(p));
  return v;
}

Sonuc<json> hata_raporu_kaydet(kabuk::Uygulama& u, const Form& form, const std::vector<Parca>& parcalar) {
  // One time for both the archive's entries and the suggested name, so they cannot fall into
  // different minutes.
  const std::tm an = yerel_simdi();
  // Built before the dialog opens, so a bad part is reported before the user picks a place.
  auto zip = zip_uret(form, parcalar, an);
  if (!zip) return hata(zip.error());
  auto d = kabuk::diyaloglar(u);
  if (!d) return hata(d.error());
  auto secilen = (*d)->dosya_kaydet(u, {{{"ZIP", {"zip"}}}, onerilen_ad(an)});
  if (!secilen) return hata(secilen.error());
  // A cancelled dialog is no error: the command answers null.
  if (!*secilen) return json(nullptr);
  // The dialog's answer is a path like any other a caller names: never one of the program's own files.
  auto hedef = yol_denetimi::denetle(u, (*secilen)->string(), yol_denetimi::KAYDETME);
  if (!hedef) return hata(hedef.error());
  if (auto y = dosya_yaz::atomik_yaz(*hedef, *zip); !y) return hata(y.error());
  // The write goes to the checked path, but the page is told the path the user chose.
  return json(dosya_oku::yol_metni(**secilen));
}

// Resolves a Location value against the address that sent it: a full address is kept, "//host/p"
// takes the current scheme, "/p" the current origin, and anything else the current path's folder.
std::string yonlendirme_adresi(std::string_view simdiki, std::string_view yer) {
  std::size_t i = 0;
  while (i < yer.size() && (std::isalnum(static_cast<unsigned char>(yer[i])) || yer[i] == '+' || yer[i] == '.' ||
                            yer[i] == '-'))
    ++i;
  // A colon right after a run of scheme characters that starts with a letter marks a full address.
  // Something like "a/b:c" stops at the slash and stays relative.
  if (i > 0 && i < yer.size() && yer[i] == ':' && std::isalpha(static_cast<unsigned char>(yer[0])))
    return std::string(yer);
  const std::string koken = http_istemci::koken(simdiki);
  if (yer.starts_with("//")) return koken.substr(0, koken.find(':') + 1) + std::string(yer);
  if (yer.starts_with("/")) return koken + std::string(yer);
  // Relative to the current path's folder.
  std::string_view yol = std::string_view(simdiki).substr(std::min(simdiki.size(), simdiki.find("://") + 3));
  yol = yol.substr(std::min(yol.size(), yol.find('/')));
  // The query goes before the last slash is searched, as it may contain slashes itself. From path
  // "/x/y?q=1/2" the target "z" gives "/x/z".
  yol = yol.substr(0, std::min(yol.size(), yol.find_first_of("?#")));
  const std::size_t kes = yol.rfind('/');
  return koken + std::string(kes == std::string_view::npos ? "/" : yol.substr(0, kes + 1)) + std::string(yer);
}

Sonuc<std::int64_t> gonder_ic(std::string_view taban, const json& govde) {
  http_istemci::Istek i;
  i.yontem = "POST";
  i.url = fmt::format("{}{}/gonder", taban, ADRES_YOLU);
  i.basliklar = {{"Content-Type", "application/json"}};
  // Compact output; invalid UTF-8 is replaced so that serialising cannot throw on it.
  i.govde = govde.dump(-1, ' ', false, json::error_handler_t::replace);
  i.kullanici_araci = fmt::format("Tallowbracken/{}", TALBR_SURUM);
  i.yalniz_https = true;
  i.baglanti_suresi = std::chrono::seconds(10);
  i.bas_suresi = std::chrono::seconds(120);
  i.govde_suresi = std::chrono::seconds(120);
  // Redirects are followed here, not by the client: the report number must answer the POST itself, and the report
  // never goes to an origin other than the one it was meant for.
  i.yonlendirmeyi_izle = false;
  // Fixed from the first address, so every hop is compared with the intended origin and not with
  // the previous hop.
  const std::string koken = http_istemci::koken(i.url);
  for (int atlama = 0;; ++atlama) {
    auto y = http_istemci::al(i, YANIT_SINIRI);
    if (!y.aktarim.yanit) return hata(std::string(ULASILAMADI));
    const long durum = y.aktarim.yanit->durum;
    auto yer = y.aktarim.yanit->baslik("Location");
    // A redirect without a Location cannot be followed; it falls through to yanit_coz, which
    // reports it as unreachable.
    if (durum >= 300 && durum <= 399 && yer && !yer->empty()) {
      const std::string hedef = yonlendirme_adresi(i.url, *yer);
      const std::string hedef_koken = http_istemci::koken(hedef);
      // Comes before the status check, so a redirect to another origin is reported as that even
      // when it is a 302.
      if (hedef_koken != koken)
        return hata(std::string(BASKA_ADRES) + '\x1f' + utf8::onar(hedef_koken.empty() ? hedef : hedef_koken));
      // 301, 302 and 303 would go on as a GET without the report: what that answers is no report number.
      if (durum != 307 && durum != 308) return hata(std::string(YONLENDIRILDI) + '\x1f' + std::to_string(durum));
      // atlama counts the redirects already followed: with a limit of 3, three are followed and
      // the fourth ends in an error.
      if (atlama >= AZAMI_YONLENDIRME) return hata(std::string(ULASILAMADI));
      // Nothing but the address changes; method, headers and body stay in i, so the next round
      // posts the full report again.
      i.url = hedef;
      continue;
    }
    // A reply whose body broke off or ran over counts as one without JSON.
    const bool okundu = y.aktarim.tamam() && !y.tasti;
    // The status still counts without a body: 413 keeps its own text, while 200 has no number and
    // fails.
    return yanit_coz(durum, okundu ? std::string_view(y.govde) : std::string_view());
  }
}

Sonuc<json> hata_raporu_gonder(kabuk::Uygulama& u, const Form& form, const std::vector<Parca>& parcalar) {
  // A title of spaces alone is refused too, before any archive is built.
  if (bos_mu(form.baslik)) return hata(std::string(BASLIK_ZORUNLU));
  auto zip = zip_uret(form, parcalar);
  if (!zip) return hata(zip.error());
  // Measured on the raw ZIP. The base64 in the body takes 4 characters for every 3 bytes, so the
  // request itself is about a third larger.
  if (zip->size() > GONDERME_SINIRI) return hata(std::string(COK_BUYUK));
  auto taban = satici::taban_adres(u);
  if (!taban) return hata(taban.error());
  // The system facts are gathered afresh for the body; they do not come from the sistem.json part
  // the page sent back.
  auto no = gonder_ic(*taban, govde(form, sistem_bilgisi(), *zip));
  if (!no) return hata(no.error());
  olcum::kaydet_ms(u, "hata_raporu_gonder", 0, fmt::format("#{} {} bayt", *no, zip->size()));
  return json{{"id", *no}, {"boyut", zip->size()}};
}

void komutlari_kaydet(komut::Kayit& k) {
  using komut::Cagri;
  // Registers how the argument types are read from JSON; the command bodies below take their
  // arguments as these types.
  k.okuyucu<ToplaGirdi>("hata_raporu::ToplaGirdi", [](const json& j) { return topla_girdi_oku(j); });
  k.okuyucu<Parca>("hata_raporu::Parca", [](const json& j) { return parca_oku(j); });
  k.okuyucu<Form>("hata_raporu::Form", [](const json& j) { return form_oku(j); });
  k.govde("hata_raporu_topla", [](Cagri& c) { return hata_raporu_topla(c.u, c.al<ToplaGirdi>("girdi")); });
  k.govde("hata_raporu_kaydet", [](Cagri& c) {
    return hata_raporu_kaydet(c.u, c.al<Form>("form"), c.al<std::vector<Parca>>("parcalar"));
  });
  k.govde("hata_raporu_gonder", [](Cagri& c) {
    return hata_raporu_gonder(c.u, c.al<Form>("form"), c.al<std::vector<Parca>>("parcalar"));
  });
  // The core takes no screenshot of its own; the window renders its page instead.
  k.govde("ekran_goruntusu", [](Cagri&) -> Sonuc<json> { return hata(std::string(DESTEKLENMIYOR)); });
}

}  // namespace hata_raporu
