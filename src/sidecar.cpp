#include "sidecar.h"

namespace sidecar {

struct CalisanSidecar {};

SidecarDurum::SidecarDurum() = default;
SidecarDurum::~SidecarDurum() = default;

namespace {
std::mutex LOG_KILIT;
std::optional<std::filesystem::path> LOG_DIZINI;
}  // namespace

bool log_dizini_ayarla(std::filesystem::path dizin) {
  std::lock_guard l(LOG_KILIT);
  if (LOG_DIZINI) return false;
  LOG_DIZINI = std::move(dizin);
  return true;
}

std::optional<std::filesystem::path> log_dizini() {
  std::lock_guard l(LOG_KILIT);
  return LOG_DIZINI;
}

void kapat(SidecarDurum& d) {
  std::unique_ptr<CalisanSidecar> c;
  {
    std::lock_guard l(d.kilit);
    c = std::move(d.calisan);
  }
  // The process itself is started by the sidecar call layer; nothing was started before it exists.
}

}  // namespace sidecar
