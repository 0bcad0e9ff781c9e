/*
 * Turns launch arguments into file paths and queues paths for the main window. The event is sent
 * after the queue's lock is released and its payload is null, so the paths themselves are found
 * only in BekleyenDosyalar.
 */
#include "dosya.h"

#include "kabuk/kabuk.h"

namespace dosya {

void kuyruga_ekle(kabuk::Uygulama& u, const std::vector<std::string>& yollar) {
  if (yollar.empty()) return;
  if (auto* d = u.bul<BekleyenDosyalar>()) {
    std::lock_guard l(d->kilit);
    d->yollar.insert(d->yollar.end(), yollar.begin(), yollar.end());
  }
  (void)u.yay_pencereye("main", "bekleyen-dosyalar", "null");
}

std::vector<std::string> komut_satiri_yollari(const std::vector<std::string>& argumanlar,
                                              const std::filesystem::path& taban) {
  std::vector<std::string> sonuc;
  for (std::size_t i = 1; i < argumanlar.size(); ++i) {
    const auto& a = argumanlar[i];
    if (a.empty() || a.front() == '-') continue;
    std::filesystem::path p(a);
    if (!p.is_absolute()) p = taban / p;
    std::error_code ec;
    // With an error code passed, a path that cannot be examined is skipped instead of throwing.
    if (std::filesystem::is_regular_file(p, ec)) sonuc.push_back(p.lexically_normal().string());
  }
  return sonuc;
}

}  // namespace dosya
