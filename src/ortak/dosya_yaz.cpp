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

}  // namespace

Sonuc<void> atomik_yaz(const std::filesystem::path& hedef, std::string_view icerik, std::optional<mode_t> kip) {
  std::filesystem::path klasor = hedef.parent_path();
  if (klasor.empty()) klasor = ".";
  if (!hedef.has_filename()) return hata(yazilamadi(hedef, EISDIR));

  int fd = -1;
  std::filesystem::path gecici;
  for (int deneme = 0; deneme < 100 && fd < 0; ++deneme) {
    gecici = klasor / fmt::format(".{}.yaziliyor-{}-{}", hedef.filename().string(), ::getpid(), SAYAC++);
    fd = ::open(gecici.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && errno != EEXIST) return hata(yazilamadi(hedef, errno));
  }
  if (fd < 0) return hata(yazilamadi(hedef, EEXIST));

  auto vazgec = [&](int hata_no) {
    if (fd >= 0) ::close(fd);
    ::unlink(gecici.c_str());
    return hata(yazilamadi(hedef, hata_no));
  };

  struct stat eski{};
  if (kip) {
    if (::fchmod(fd, *kip) != 0) return vazgec(errno);
  } else if (::stat(hedef.c_str(), &eski) == 0 && S_ISREG(eski.st_mode)) {
    if (::fchmod(fd, eski.st_mode & 07777) != 0) return vazgec(errno);
  }
  if (!hepsini_yaz(fd, icerik)) return vazgec(errno);
  if (::fsync(fd) != 0) return vazgec(errno);
  int k = ::close(fd);
  fd = -1;
  if (k != 0) return vazgec(errno);
  if (::rename(gecici.c_str(), hedef.c_str()) != 0) return vazgec(errno);

  // The rename itself reaches the disk only with the folder's own sync.
  int kfd = ::open(klasor.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (kfd < 0) return hata(yazilamadi(hedef, errno));
  int s = ::fsync(kfd);
  int s_hata = errno;
  ::close(kfd);
  if (s != 0 && s_hata != EINVAL) return hata(yazilamadi(hedef, s_hata));
  return {};
}

}  // namespace dosya_yaz
