/*
 * Turns a path into its bytes or a finished error text: the file is opened, judged through the
 * open descriptor, then read in 64 KiB pieces against the limit. The path helpers repair
 * ill-formed names so that they can stand inside messages.
 */
#include "ortak/dosya_oku.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>

#include <fmt/format.h>

#include "ortak/dil.h"
#include "ortak/utf8.h"

namespace dosya_oku {

namespace fs = std::filesystem;

std::string sistem_hatasi(int hata_no) { return fmt::format("{} (os error {})", std::strerror(hata_no), hata_no); }

Sonuc<std::string> baytlari_oku(const fs::path& yol, std::size_t sinir) {
  int fd = ::open(yol.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) return hata(sistem_hatasi(errno));
  struct Kapat {
    int fd;
    ~Kapat() { ::close(fd); }
  } kapat{fd};
  // Type and size are asked of the descriptor, not the path, so a file swapped in after the open
  // cannot be judged in place of the one that is read.
  struct stat st{};
  if (::fstat(fd, &st) != 0) return hata(sistem_hatasi(errno));
  if (S_ISDIR(st.st_mode)) return hata(sistem_hatasi(EISDIR));
  if (!S_ISREG(st.st_mode)) return hata(dil::tp("dosya.duzenli-degil", {yol_metni(yol)}));
  auto buyuk = [&] { return hata(dil::tp("dosya.cok-buyuk", {yol_metni(yol), std::to_string(sinir)})); };
  // Exactly `sinir` bytes still pass: with a limit of 10, a file of 10 bytes is read and one of 11
  // refused.
  if (static_cast<std::uint64_t>(st.st_size) > sinir) return buyuk();
  std::string r;
  if (st.st_size > 0) r.reserve(static_cast<std::size_t>(st.st_size));
  char tampon[65536];
  for (;;) {
    ssize_t n = ::read(fd, tampon, sizeof tampon);
    if (n < 0) {
      if (errno == EINTR) continue;
      return hata(sistem_hatasi(errno));
    }
    if (n == 0) break;
    // A file that grows while it is read (or reports no size, as /proc does) is held to the same bound.
    if (r.size() + static_cast<std::size_t>(n) > sinir) return buyuk();
    r.append(tampon, static_cast<std::size_t>(n));
  }
  return r;
}

std::string yol_metni(const fs::path& yol) { return utf8::onar(yol.native()); }
std::string ad_metni(const fs::path& yol) { return utf8::onar(yol.filename().native()); }

}  // namespace dosya_oku
