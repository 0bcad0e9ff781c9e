#include "ortak/dosya_oku.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include <fmt/format.h>

#include "ortak/utf8.h"

namespace dosya_oku {

namespace fs = std::filesystem;

std::string sistem_hatasi(int hata_no) { return fmt::format("{} (os error {})", std::strerror(hata_no), hata_no); }

Sonuc<std::string> baytlari_oku(const fs::path& yol) {
  int fd = ::open(yol.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return hata(sistem_hatasi(errno));
  std::string r;
  struct stat st{};
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0) r.reserve(static_cast<std::size_t>(st.st_size));
  char tampon[65536];
  for (;;) {
    ssize_t n = ::read(fd, tampon, sizeof tampon);
    if (n < 0) {
      if (errno == EINTR) continue;
      int e = errno;
      ::close(fd);
      return hata(sistem_hatasi(e));
    }
    if (n == 0) break;
    r.append(tampon, static_cast<std::size_t>(n));
  }
  ::close(fd);
  return r;
}

std::string yol_metni(const fs::path& yol) { return utf8::onar(yol.native()); }
std::string ad_metni(const fs::path& yol) { return utf8::onar(yol.filename().native()); }

}  // namespace dosya_oku
