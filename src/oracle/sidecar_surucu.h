#pragma once
// The Oracle driver mode handed to the sidecar when it starts. Written only by the shell's `surucu_ayarla`; read
// by the sidecar module when it starts the child (its state lock may be held then, never taken after this one).
#include <mutex>
#include <string>

namespace sidecar {

struct SurucuAyari {
  std::string modu;   // "thin" or "thick" once set; empty until the front end sends it
  std::string dizin;  // the Instant Client folder, empty for none
};

class SurucuKilidi {
 public:
  void ayarla(SurucuAyari a) {
    std::lock_guard k(kilit_);
    deger_ = std::move(a);
  }
  SurucuAyari oku() const {
    std::lock_guard k(kilit_);
    return deger_;
  }

 private:
  mutable std::mutex kilit_;
  SurucuAyari deger_;
};

inline SurucuKilidi SURUCU;

inline SurucuAyari surucu_oku() { return SURUCU.oku(); }

}  // namespace sidecar
