#include "izleme/izleme.h"

namespace izleme {

void hepsini_durdur(IzlemeDurum& d) {
  std::lock_guard l(d.kilit);
  for (auto& [_, o] : d.ornekleyiciler) o.dur->store(true);
  d.ornekleyiciler.clear();
}

}  // namespace izleme
