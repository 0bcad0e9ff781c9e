#pragma once
// The pending request for the connections window (JSON text).
#include <mutex>
#include <optional>
#include <string>

namespace baglanti_pencere {

struct BaglantiPencereIstek {
  std::mutex kilit;
  std::optional<std::string> istek;
};

}  // namespace baglanti_pencere
