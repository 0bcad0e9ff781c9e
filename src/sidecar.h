#pragma once
// The sidecar process that holds the Oracle sessions.
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>

namespace sidecar {

struct CalisanSidecar;

// Lock order: this state's lock before the driver setting or the pending-call table, never after them.
struct SidecarDurum {
  SidecarDurum();
  ~SidecarDurum();
  std::mutex kilit;
  std::unique_ptr<CalisanSidecar> calisan;
};

// The folder for sidecar.log: written once at set-up, when known.
bool log_dizini_ayarla(std::filesystem::path dizin);
std::optional<std::filesystem::path> log_dizini();

// Kills and reaps the running sidecar, if any, and drops its pending calls.
void kapat(SidecarDurum& d);

}  // namespace sidecar
