/*
 * Turns a measured duration into one line of text, masks it, echoes it on standard output and
 * appends it to a size-limited log, whose last lines can be read back as JSON. kaydet_ms masks
 * before either output, so dosyaya_yaz writes its text as given and must be handed a masked line.
 * Writers share one mutex, and a once-flag ties the age clean-up to the first folder written to.
 * The reader takes no lock.
 */
#include "ortak/olcum.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "ortak/dil.h"
#include "kabuk/kabuk.h"
#include "ortak/maske.h"
#include "ortak/utf8.h"
#include "ortak/veri_dizini.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace olcum {

// ---- masking ---------------------------------------------------------------------------------------------------

std::string maskele(std::string_view metin) { return maske::maskele(metin, maske::Hedef::Gunluk); }

// ---- writing ---------------------------------------------------------------------------------------------------

namespace {

// Non-finite values are settled first, so the fixed format sees ordinary numbers only: 12.34 gives
// 12.3.
std::string sure_metni(double ms) {
  if (std::isnan(ms)) return "NaN";
  if (std::isinf(ms)) return ms < 0 ? "-inf" : "inf";
  return fmt::format("{:.1f}", ms);
}

fs::path eski_dosya(const fs::path& dizin, int n) { return dizin / fmt::format("olcum.{}.log", n); }

void eskileri_temizle(const fs::path& dizin) {
  auto simdi = fs::file_time_type::clock::now();
  for (int n = 1; n <= ESKI_DOSYA_SAYISI; ++n) {
    std::error_code ec;
    fs::path p = eski_dosya(dizin, n);
    auto t = fs::last_write_time(p, ec);
    // A missing file sets ec and is passed over. A time at or after now is skipped too, so the age
    // below is always positive.
    if (ec || t >= simdi) continue;
    if (simdi - t > YAS_SINIRI) fs::remove(p, ec);
  }
}

// The oldest file goes first and the renames run downwards: 2 becomes 3, 1 becomes 2, then the
// live log becomes 1. Upwards, each rename would replace a file that had not moved yet. A gap in
// the series only sets ec.
void dondur(const fs::path& dizin) {
  std::error_code ec;
  fs::remove(eski_dosya(dizin, ESKI_DOSYA_SAYISI), ec);
  for (int n = ESKI_DOSYA_SAYISI - 1; n >= 1; --n) fs::rename(eski_dosya(dizin, n), eski_dosya(dizin, n + 1), ec);
  fs::rename(dizin / std::string(DOSYA_ADI), eski_dosya(dizin, 1), ec);
}

std::once_flag TEMIZLIK;
// The size check, the rotation and the append of one line happen together, or two writers could rotate twice.
std::mutex YAZMA_KILIDI;

}  // namespace

std::string satir_bicimle(std::chrono::system_clock::time_point an, std::string_view etiket, double ms,
                          std::string_view detay) {
  using namespace std::chrono;
  // Rounding down, not towards zero, keeps the remainder within 0 to 999 ms even before 1970.
  auto sn = floor<seconds>(an);
  std::time_t t = system_clock::to_time_t(sn);
  std::tm yerel{};
  localtime_r(&t, &yerel);
  char zaman[32];
  std::strftime(zaman, sizeof zaman, "%Y-%m-%d %H:%M:%S", &yerel);
  auto milis = duration_cast<milliseconds>(an - sn).count();
  return fmt::format("{}.{:03} | {} | {} | {}", zaman, milis, etiket, sure_metni(ms), detay);
}

void dosyaya_yaz(const fs::path& log_dizini, std::string_view maskeli_satir) {
  std::error_code ec;
  if (!fs::is_directory(log_dizini, ec)) veri_dizini::ozel_klasor_olustur(log_dizini);
  std::call_once(TEMIZLIK, [&] { eskileri_temizle(log_dizini); });

  std::string tam;
  tam.reserve(maskeli_satir.size() + 1);
  tam.append(maskeli_satir).push_back('\n');

  std::lock_guard kilit(YAZMA_KILIDI);
  fs::path dosya = log_dizini / std::string(DOSYA_ADI);
  // A missing file sets ec and skips the rotation. The size is tested before the append, so a file
  // one byte below 5,242,880 still takes a whole line and is moved aside at the next call.
  if (auto boyut = fs::file_size(dosya, ec); !ec && boyut >= DONDURME_ESIGI) dondur(log_dizini);
  int fd = ::open(dosya.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) return;
  // A write may take only part of the line, so the rest is offered again.
  std::string_view kalan = tam;
  while (!kalan.empty()) {
    ssize_t n = ::write(fd, kalan.data(), kalan.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    kalan.remove_prefix(static_cast<std::size_t>(n));
  }
  ::close(fd);
}

void kaydet_ms(kabuk::Uygulama& u, std::string_view etiket, double ms, std::string_view detay) {
  try {
    std::string satir = maskele(satir_bicimle(std::chrono::system_clock::now(), etiket, ms, detay));
    std::string yanki = fmt::format("[olcum] {}\n", satir);
    std::fwrite(yanki.data(), 1, yanki.size(), stdout);  // one call, so threads do not interleave
    auto dizin = kabuk::uygulama_log_dizini(u.yapilandirma().kimlik);
    if (!dizin) return;
    dosyaya_yaz(*dizin, satir);
  } catch (...) {
    // The log is best effort: its own trouble never reaches the operation being measured.
  }
}

Sonuc<json> olcum_kaydet(kabuk::Uygulama& u, std::string_view olay, double sure_ms, std::string_view detay) {
  kaydet_ms(u, olay, sure_ms, detay);
  return json(nullptr);
}

// ---- reading ---------------------------------------------------------------------------------------------------

Sonuc<json> dosyadan_oku(const fs::path& log_dizini, std::optional<std::uint64_t> satir_sayisi) {
  fs::path dosya = log_dizini / std::string(DOSYA_ADI);
  struct stat st{};
  if (::stat(dosya.c_str(), &st) != 0)
    return json{{"yol", dosya.string()}, {"satirlar", json::array({dil::metin("log.dosya-yok")})}};

  int fd = ::open(dosya.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return hata(fmt::format("{} okunamadı: {}", dosya.string(), std::strerror(errno)));
  // The error number comes in by value because close may change errno before the text is made.
  auto kapat_hata = [&](int e) {
    ::close(fd);
    return hata(std::strerror(e));
  };
  // Measured again on the open descriptor: a rotation after the first stat may have put a
  // different file under this name.
  if (::fstat(fd, &st) != 0) return kapat_hata(errno);
  auto boyut = static_cast<std::uint64_t>(st.st_size);
  // A 3,000,000-byte file is read from byte 902,848 on. The loop below runs to the end of the
  // file, so lines appended meanwhile come along.
  off_t bas = boyut >= OKUMA_PENCERESI ? static_cast<off_t>(boyut - OKUMA_PENCERESI) : 0;
  if (::lseek(fd, bas, SEEK_SET) < 0) return kapat_hata(errno);
  std::string bayt;
  bayt.reserve(std::min<std::uint64_t>(boyut, OKUMA_PENCERESI));
  char tampon[65536];
  for (;;) {
    ssize_t n = ::read(fd, tampon, sizeof tampon);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return kapat_hata(errno);
    if (n == 0) break;
    bayt.append(tampon, static_cast<std::size_t>(n));
  }
  ::close(fd);

  // nlohmann::json throws when it prints ill-formed UTF-8, and the window may open inside a
  // character, so the bytes are repaired first.
  std::string metin = utf8::onar(bayt);
  std::vector<std::string> satirlar;
  std::size_t p = 0;
  while (p < metin.size()) {
    std::size_t lf = metin.find('\n', p);
    std::size_t son = lf == std::string::npos ? metin.size() : lf;
    std::size_t kes = son;
    if (lf != std::string::npos && kes > p && metin[kes - 1] == '\r') --kes;
    satirlar.emplace_back(metin, p, kes - p);
    if (lf == std::string::npos) break;
    p = lf + 1;
  }
  // Reading began inside a line.
  if (boyut > OKUMA_PENCERESI && !satirlar.empty()) satirlar.erase(satirlar.begin());
  std::uint64_t n = satir_sayisi.value_or(VARSAYILAN_SATIR);
  // Of 700 lines and a count of 500 the first 200 go; a count of 0 leaves an empty list.
  if (satirlar.size() > n) satirlar.erase(satirlar.begin(), satirlar.end() - static_cast<std::ptrdiff_t>(n));
  return json{{"yol", dosya.string()}, {"satirlar", satirlar}};
}

Sonuc<json> log_oku(kabuk::Uygulama& u, std::optional<std::uint64_t> satir_sayisi) {
  auto dizin = kabuk::uygulama_log_dizini(u.yapilandirma().kimlik);
  if (!dizin) return hata(dizin.error());
  return dosyadan_oku(*dizin, satir_sayisi);
}

}  // namespace olcum
