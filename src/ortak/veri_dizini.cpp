/*
 * Settles the data folder once at start-up and answers later questions about it from a
 * process-wide slot. `baslangicta_hazirla` asks the shell, passes the answer through `gocur`,
 * fills the slot and then closes the folder to others; until the slot is filled, `veri_dizini`
 * asks the shell on each call. `gocur` copies through `klasor_kopyala` into a temporary folder
 * beside the new one and renames it at the end, so a half-made copy does not carry the new
 * folder's name. Index file names are derived here too.
 */
#include "ortak/veri_dizini.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <mutex>
#include <unistd.h>

#include <fmt/format.h>
#include <glib.h>

#include "ortak/dil.h"
#include "ortak/dosya_yaz.h"
#include "ortak/utf8.h"
#include "kabuk/kabuk.h"

namespace fs = std::filesystem;

namespace veri_dizini {

namespace {

// Filled at most once; once `dolu` is seen set, `yol` is read without a lock.
struct Secilen {
  std::once_flag bayrak;
  std::atomic<bool> dolu{false};
  fs::path yol;
};

Secilen& SECILEN() {
  static Secilen s;
  return s;
}

std::string os_hatasi(const fs::path& yol, const std::error_code& ec) {
  return fmt::format("{}: {}", yol.string(), ec.message());
}

constexpr std::string_view NOT_METNI =
    "Bu klasörün içeriği Tallowbracken v0.18.8 ile {} klasörüne KOPYALANDI.\r\n"
    "Yeni sürüm artık orayı kullanıyor. Bu klasör yedek olarak bırakıldı;\r\n"
    "eski sürüme dönülürse eski sürüm bu klasörü kullanmaya devam eder.\r\n"
    "Yeni sürümden memnunsanız bu klasörü silebilirsiniz.\r\n";

// Best effort: a log that cannot be opened or written is given up silently, since this already
// runs while a failure is being reported. The loop carries on after a short write with what is
// left of the line.
void log_ekle(const fs::path& dosya, std::string_view satir) {
  int fd = ::open(dosya.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) return;
  while (!satir.empty()) {
    ssize_t n = ::write(fd, satir.data(), satir.size());
    if (n <= 0) break;
    satir.remove_prefix(static_cast<std::size_t>(n));
  }
  ::close(fd);
}

}  // namespace

Sonuc<void> platform_kopyasi(const fs::path& kaynak, const fs::path& hedef) {
  std::error_code ec;
  fs::copy_file(kaynak, hedef, fs::copy_options::overwrite_existing, ec);
  if (ec) return hata(os_hatasi(kaynak, ec));
  return {};
}

Sonuc<fs::path> kabuk_dizini(kabuk::Uygulama& u) {
  auto d = kabuk::uygulama_veri_dizini(u.yapilandirma().kimlik);
  if (!d) return hata(dil::tp("cekirdek.appdata-yok", {d.error()}));
  return *d;
}

Sonuc<fs::path> veri_dizini(kabuk::Uygulama& u) {
  Secilen& s = SECILEN();
  // Pairs with the release store in `baslangicta_hazirla`: whoever sees `dolu` set also sees the
  // finished `yol`.
  if (s.dolu.load(std::memory_order_acquire)) return s.yol;
  return kabuk_dizini(u);
}

void baslangicta_hazirla(kabuk::Uygulama& u) {
  auto d = kabuk_dizini(u);
  if (!d) {
    std::fprintf(stderr, "[veri-dizini] %s\n", d.error().c_str());
    return;
  }
  // No older folder is known to move from: the same folder on both sides copies nothing.
  fs::path secilen = gocur(*d, fs::path(*d), platform_kopyasi);
  Secilen& s = SECILEN();
  // A second call keeps the first choice, and its own `secilen` is dropped. `dolu` is set after
  // `yol`, because readers take it as leave to read `yol` without a lock.
  std::call_once(s.bayrak, [&] {
    s.yol = std::move(secilen);
    s.dolu.store(true, std::memory_order_release);
  });
  // The connections, the history and the logs are the user's alone (new files there are created so, and a folder
  // already there is closed to others); writes that a kill cut short leave nothing behind.
  dosya_yaz::ozel_klasor_ayarla(s.yol);
  // Created here, owner-only, before any module's first write would make it with the usual bits.
  ozel_klasor_olustur(s.yol);
  ozel_klasor_olustur(s.yol / "logs");
  dosya_yaz::eskileri_temizle(s.yol);
  dosya_yaz::eskileri_temizle(s.yol / "logs");
}

void ozel_klasor_olustur(const fs::path& klasor) {
  std::error_code ec;
  if (fs::path ust = klasor.parent_path(); !ust.empty()) fs::create_directories(ust, ec);
  // EEXIST goes on to the chmod below, so a folder that was already there is closed as well.
  // `symlink_status` does not follow a link, which keeps the chmod off a link's target.
  if (::mkdir(klasor.c_str(), 0700) != 0 && errno != EEXIST) return;
  // mkdir's bits pass the creation mask; a folder made by an older version has the usual ones.
  if (fs::is_directory(fs::symlink_status(klasor, ec))) ::chmod(klasor.c_str(), 0700);
}

Sonuc<void> klasor_kopyala(const fs::path& kaynak, const fs::path& hedef, const DosyaKopyala& kopyala) {
  std::error_code ec;
  fs::create_directories(hedef, ec);
  if (ec) return hata(os_hatasi(hedef, ec));
  fs::directory_iterator it(kaynak, ec);
  if (ec) return hata(os_hatasi(kaynak, ec));
  // A failed `increment` turns `it` into the end iterator, so the loop stops as if it were done;
  // the check of `ec` after the loop is what reports that failure.
  for (; it != fs::directory_iterator(); it.increment(ec)) {
    if (ec) return hata(os_hatasi(kaynak, ec));
    const fs::path& yol = it->path();
    fs::file_type tur = it->symlink_status(ec).type();
    if (ec) return hata(os_hatasi(yol, ec));
    fs::path hedef_yol = hedef / yol.filename();
    if (tur == fs::file_type::directory) {
      if (auto r = klasor_kopyala(yol, hedef_yol, kopyala); !r) return r;
    } else if (tur == fs::file_type::regular) {
      if (auto r = kopyala(yol, hedef_yol); !r) return r;
    } else {
      // Neither a folder nor a plain file itself: `status` follows a link, so a link to a file is
      // copied as that file. A link to a folder, a link to nothing and a special file are skipped
      // with a message and do not fail the copy.
      std::error_code ec2;
      if (fs::is_regular_file(fs::status(yol, ec2))) {
        if (auto r = kopyala(yol, hedef_yol); !r) return r;
      } else {
        std::fprintf(stderr, "[veri-dizini] atlandı (klasör bağlantısı): %s\n", yol.c_str());
      }
    }
  }
  if (ec) return hata(os_hatasi(kaynak, ec));
  return {};
}

fs::path gocur(const fs::path& eski, const fs::path& yeni, const DosyaKopyala& kopyala) {
  if (eski == yeni) return yeni;
  std::error_code ec;
  // A new folder that already exists wins as it is: nothing is merged into it or replaced.
  if (fs::exists(yeni, ec)) return yeni;
  if (!fs::is_directory(eski, ec)) return yeni;

  // With a trailing separator, "/v/x/" has no file name and its parent is "/v/x"; taking that
  // first puts the temporary folder in "/v", beside the target. Otherwise it would lie inside
  // "/v/x", and the rename could not work.
  fs::path son = yeni.has_filename() ? yeni : yeni.parent_path();
  fs::path gecici = son.parent_path() / std::string(GECICI_AD);

  // The one way out for a failure once copying may have begun: removes the partial copy, reports
  // to standard error and to the old folder's log, and hands back the old folder.
  auto basarisiz = [&](const std::string& neden) {
    std::error_code yok;
    fs::remove_all(gecici, yok);
    auto an = std::chrono::system_clock::now().time_since_epoch();
    long long sn = std::max<long long>(0, std::chrono::duration_cast<std::chrono::seconds>(an).count());
    std::string satir = fmt::format("{} kopyalama başarısız ({} → {}): {}; eski klasör kullanılıyor\r\n", sn,
                                    eski.string(), yeni.string(), neden);
    std::string_view kirpik = satir;
    while (!kirpik.empty() && std::isspace(static_cast<unsigned char>(kirpik.back()))) kirpik.remove_suffix(1);
    std::fprintf(stderr, "[veri-dizini] %.*s\n", static_cast<int>(kirpik.size()), kirpik.data());
    log_ekle(eski / std::string(TASIMA_LOGU), satir);
    return eski;
  };

  // What an interrupted run left is removed first, or its stale files would mix with the new copy.
  // `symlink_status` also notices a link that points at nothing.
  if (fs::exists(fs::symlink_status(gecici, ec))) {
    fs::remove_all(gecici, ec);
    if (ec) return basarisiz(os_hatasi(gecici, ec));
  }
  if (auto r = klasor_kopyala(eski, gecici, kopyala); !r) return basarisiz(r.error());
  // The copy takes effect here. The note written afterwards is extra: its failure is ignored and
  // the new folder is still used.
  fs::rename(gecici, yeni, ec);
  if (ec) return basarisiz(os_hatasi(gecici, ec));

  (void)dosya_yaz::atomik_yaz(eski / std::string(NOT_DOSYASI), fmt::format(fmt::runtime(NOT_METNI), yeni.string()));
  std::fprintf(stderr, "[veri-dizini] %s → %s kopyalandı\n", eski.c_str(), yeni.c_str());
  return yeni;
}

namespace {

// A Unicode letter or number: what may stay in a file name.
bool harf_ya_da_sayi(gunichar c) {
  switch (g_unichar_type(c)) {
    case G_UNICODE_UPPERCASE_LETTER:
    case G_UNICODE_LOWERCASE_LETTER:
    case G_UNICODE_TITLECASE_LETTER:
    case G_UNICODE_MODIFIER_LETTER:
    case G_UNICODE_OTHER_LETTER:
    case G_UNICODE_DECIMAL_NUMBER:
    case G_UNICODE_LETTER_NUMBER:
    case G_UNICODE_OTHER_NUMBER:
      return true;
    default:
      return false;
  }
}

}  // namespace

// " a/b 1 " is trimmed to "a/b 1" and gives "indeks-a_b_1.db". Different names can meet in one
// result ("a b" and "a/b"), so a check for clashes has to compare these results, not the names.
std::string indeks_dosya_adi(std::string_view baglanti) {
  std::string_view k = utf8::bosluk_kirp(baglanti);
  if (k.empty()) return "indeks.db";
  std::string m;
  m.reserve(k.size());
  const char* p = k.data();
  const char* son = k.data() + k.size();
  while (p < son) {
    gunichar c = g_utf8_get_char_validated(p, son - p);
    if (c == static_cast<gunichar>(-1) || c == static_cast<gunichar>(-2)) {
      m += '_';  // a byte outside UTF-8 is no letter
      ++p;
      continue;
    }
    const char* sonraki = g_utf8_next_char(p);
    if (c == '-' || harf_ya_da_sayi(c))
      m.append(p, sonraki);
    else
      m += '_';
    p = sonraki;
  }
  return "indeks-" + m + ".db";
}

}  // namespace veri_dizini
