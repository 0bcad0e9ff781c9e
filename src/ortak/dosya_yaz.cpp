/*
 * Replaces files by filling a temporary sibling and renaming it over the target. `atomik_yaz` runs
 * the whole sequence, while `gecici_olustur` and `yerine_koy` are its two ends for callers that
 * fill the file themselves. Both ways start in `gecici_ac`, which sweeps the folder before it
 * creates anything; the pid inside each temporary name is what lets a later sweep tell a dead
 * writer from a live one.
 */
#include "ortak/dosya_yaz.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <optional>

#include <fmt/format.h>

#include "ortak/dil.h"

namespace dosya_yaz {

namespace {

// Keeps the names of one process apart, across threads and repeated saves; the pid keeps processes
// apart.
std::atomic<unsigned long> SAYAC{0};

std::mutex OZEL_KILIT;
std::filesystem::path OZEL_KLASOR;

constexpr std::string_view ISARET = ".yaziliyor-";

// ".{name}.yaziliyor-{pid}-{n}" → the writer's pid, when the name has that form.
std::optional<pid_t> yazan_pid(std::string_view ad) {
  if (!ad.starts_with('.')) return std::nullopt;
  // The last mark counts, so a target whose own name contains the mark still parses.
  // ".a.txt.yaziliyor-812-3" gives k = 6, the tail "812-3" and pid 812.
  auto k = ad.rfind(ISARET);
  if (k == std::string_view::npos || k < 1) return std::nullopt;
  std::string_view kuyruk = ad.substr(k + ISARET.size());
  auto tire = kuyruk.find('-');
  if (tire == std::string_view::npos || tire == 0 || tire + 1 == kuyruk.size()) return std::nullopt;
  long pid = 0;
  for (char c : kuyruk.substr(0, tire)) {
    if (c < '0' || c > '9' || pid > 1'000'000'000) return std::nullopt;
    pid = pid * 10 + (c - '0');
  }
  for (char c : kuyruk.substr(tire + 1))
    if (c < '0' || c > '9') return std::nullopt;
  return static_cast<pid_t>(pid);
}

// The leftovers of the folder's dead writers; the number removed.
std::size_t temizle(const std::filesystem::path& klasor) {
  std::size_t n = 0;
  std::error_code ec;
  for (std::filesystem::directory_iterator it(klasor, ec), son; !ec && it != son; it.increment(ec)) {
    std::string dosya = it->path().filename().string();
    auto pid = yazan_pid(dosya);
    // Temporaries of running processes, this one included, may be saves in progress and must stay.
    if (!pid || !olu_mu(*pid)) continue;
    std::error_code e2;
    if (it->is_regular_file(e2) && std::filesystem::remove(it->path(), e2)) ++n;
  }
  return n;
}

std::string yazilamadi(const std::filesystem::path& yol, int hata_no) {
  return dil::tp("dosya.yazilamadi", {fmt::format("{}: {}", yol.string(), std::strerror(hata_no))});
}

// A write may take fewer bytes than offered, so the rest is offered again. On false, errno still
// holds the reason for the caller.
bool hepsini_yaz(int fd, std::string_view icerik) {
  while (!icerik.empty()) {
    ssize_t n = ::write(fd, icerik.data(), icerik.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    icerik.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

struct Gecici {
  int fd = -1;
  std::filesystem::path yol;
};

// A new file beside `hedef`, created exclusively, with `kip`, the old file's bits, or the owner's alone in the
// private folder. The folder's leftovers of dead writers, of any name, are swept first: a killed save beside a
// user's file is a full copy of its text, and that file may never be saved again.
Sonuc<Gecici> gecici_ac(const std::filesystem::path& hedef, std::optional<mode_t> kip) {
  std::filesystem::path klasor = hedef.parent_path();
  if (klasor.empty()) klasor = ".";
  if (!hedef.has_filename()) return hata(yazilamadi(hedef, EISDIR));
  temizle(klasor);

  Gecici g;
  // Only a taken name is worth another try, with the next number; any other failure ends the
  // attempt.
  for (int deneme = 0; deneme < 100 && g.fd < 0; ++deneme) {
    g.yol = klasor / fmt::format(".{}.yaziliyor-{}-{}", hedef.filename().string(), ::getpid(), SAYAC++);
    g.fd = ::open(g.yol.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (g.fd < 0 && errno != EEXIST) return hata(yazilamadi(hedef, errno));
  }
  if (g.fd < 0) return hata(yazilamadi(hedef, EEXIST));

  struct stat eski{};
  int r = 0;
  // The mode given to open is narrowed by the process's mask, but fchmod is not: an old file with
  // 0640 gets exactly 0640 again. When none of the three cases holds, the masked mode stands.
  if (kip) r = ::fchmod(g.fd, *kip);
  else if (::stat(hedef.c_str(), &eski) == 0 && S_ISREG(eski.st_mode)) r = ::fchmod(g.fd, eski.st_mode & 07777);
  else if (ozel_mi(klasor)) r = ::fchmod(g.fd, 0600);
  if (r != 0) {
    // Kept before the clean-up, whose calls may overwrite errno.
    int e = errno;
    ::close(g.fd);
    ::unlink(g.yol.c_str());
    return hata(yazilamadi(hedef, e));
  }
  return g;
}

}  // namespace

void ozel_klasor_ayarla(std::filesystem::path klasor) {
  std::lock_guard l(OZEL_KILIT);
  OZEL_KLASOR = std::move(klasor);
}

bool ozel_mi(const std::filesystem::path& yol) {
  std::filesystem::path k;
  {
    std::lock_guard l(OZEL_KILIT);
    k = OZEL_KLASOR;
  }
  if (k.empty()) return false;
  std::filesystem::path y = yol.lexically_normal();
  // Compared by whole components: "/veri" covers "/veri/a" but not "/veri2". A folder stored with
  // a trailing slash ends in an empty component, which the second test lets pass.
  auto [a, b] = std::mismatch(k.begin(), k.end(), y.begin(), y.end());
  return a == k.end() || (std::next(a) == k.end() && a->empty());
}

void ozel_dosya_hazirla(const std::filesystem::path& yol) {
  int fd = ::open(yol.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd >= 0) ::close(fd);
}

std::size_t eskileri_temizle(const std::filesystem::path& klasor) { return temizle(klasor); }

// Signal 0 delivers nothing and only probes. EPERM means that the process exists under another
// user, so ESRCH alone counts as dead.
bool olu_mu(pid_t pid) { return pid > 0 && pid != ::getpid() && ::kill(pid, 0) != 0 && errno == ESRCH; }

Sonuc<void> atomik_yaz(const std::filesystem::path& hedef, std::string_view icerik, std::optional<mode_t> kip) {
  auto g = gecici_ac(hedef, kip);
  if (!g) return hata(g.error());
  int fd = g->fd;
  auto vazgec = [&](int hata_no) {
    if (fd >= 0) ::close(fd);
    ::unlink(g->yol.c_str());
    return hata(yazilamadi(hedef, hata_no));
  };
  if (!hepsini_yaz(fd, icerik)) return vazgec(errno);
  // The content must be on disk before the rename, or a crash could leave the target's name on an
  // incomplete file.
  if (::fsync(fd) != 0) return vazgec(errno);
  int k = ::close(fd);
  // Keeps `vazgec` from closing the same number twice, which by then could belong to another
  // thread's file.
  fd = -1;
  if (k != 0) return vazgec(errno);
  return yerine_koy(g->yol, hedef);
}

Sonuc<std::filesystem::path> gecici_olustur(const std::filesystem::path& hedef, std::optional<mode_t> kip) {
  auto g = gecici_ac(hedef, kip);
  if (!g) return hata(g.error());
  ::close(g->fd);
  return g->yol;
}

Sonuc<void> yerine_koy(const std::filesystem::path& gecici, const std::filesystem::path& hedef) {
  if (::rename(gecici.c_str(), hedef.c_str()) != 0) {
    int e = errno;
    ::unlink(gecici.c_str());
    return hata(yazilamadi(hedef, e));
  }
  // The rename itself reaches the disk only with the folder's own sync.
  std::filesystem::path klasor = hedef.parent_path();
  if (klasor.empty()) klasor = ".";
  int kfd = ::open(klasor.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (kfd < 0) return hata(yazilamadi(hedef, errno));
  int s = ::fsync(kfd);
  int s_hata = errno;
  ::close(kfd);
  // Some file systems answer EINVAL to syncing a folder, which is tolerated. Any error reported
  // from here on comes after the rename, so the target already has the new content.
  if (s != 0 && s_hata != EINVAL) return hata(yazilamadi(hedef, s_hata));
  return {};
}

}  // namespace dosya_yaz
