#include "ortak/veri_deposu.h"

#include "ortak/dosya_yaz.h"

namespace veri_deposu {

Sonuc<void> Depo::yaz(const Adim& adim, const std::filesystem::path& yol, std::string_view metin,
                      std::optional<mode_t> kip) const {
  // A token of another store means its lock, not this one, is held: a wiring fault, never a write.
  if (&adim.depo_ != this) return hata("veri deposu: a change of another store cannot write this one");
  return dosya_yaz::atomik_yaz(yol, metin, kip);
}

Sonuc<void> Depo::yaz(const std::filesystem::path& yol, std::string_view metin, std::optional<mode_t> kip) {
  return degistir([&](const Adim& a) { return yaz(a, yol, metin, kip); });
}

}  // namespace veri_deposu
