#include "ortak/dosya_yaz.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include <fmt/format.h>

#include "ortak/dil.h"

namespace dosya_yaz {

namespace {

std::atomic<unsigned long> SAYAC{0};

std::string yazilamadi(const std::filesystem::path& yol, int hata_no) {
  return dil::tp("dosya.yazilamadi", {fmt::format("{}: {}", yol.string(), std::strerror(hata_no))});
}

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

// A new file beside `hedef`, created exclusively, with `kip` or the old file's bits.
Sonuc<Gecici> gecici_ac(const std::filesystem::path& hedef, std::optional<mode_t> kip) {
  std::filesystem::path klasor = hedef.parent_path();
  if (klasor.empty()) klasor = ".";
  if (!hedef.has_filename()) return hata(yazilamadi(hedef, EISDIR));

  Gecici g;
  for (int deneme = 0; deneme < 100 && g.fd < 0; ++deneme) {
    g.yol = klasor / fmt::format(".{}.yaziliyor-{}-{}", hedef.filename().string(), ::getpid(), SAYAC++);
    g.fd = ::open(g.yol.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (g.fd < 0 && errno != EEXIST) return hata(yazilamadi(hedef, errno));
  }
  if (g.fd < 0) return hata(yazilamadi(hedef, EEXIST));

  struct stat eski{};
  int r = 0;
  if (kip) r = ::fchmod(g.fd, *kip);
  else if (::stat(hedef.c_str(), &eski) == 0 && S_ISREG(eski.st_mode)) r = ::fchmod(g.fd, eski.st_mode & 07777);
  if (r != 0) {
    int e = errno;
    ::close(g.fd);
    ::unlink(g.yol.c_str());
    return hata(yazilamadi(hedef, e));
  }
  return g;
}

}  // namespace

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
  if (::fsync(fd) != 0) return vazgec(errno);
  int k = ::close(fd);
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
  if (s != 0 && s_hata != EINVAL) return hata(yazilamadi(hedef, s_hata));
  return {};
}

}  // namespace dosya_yaz
