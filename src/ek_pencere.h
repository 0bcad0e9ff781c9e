#pragma once
// The pending request of each auxiliary window, by window label (JSON text).
#include <map>
#include <mutex>
#include <string>

namespace ek_pencere {

struct EkPencereIstekleri {
  std::mutex kilit;
  std::map<std::string, std::string> istekler;
};

// The auxiliary windows, in the order in which they are closed with the main window.
inline constexpr const char* PENCERELER[] = {"ayarlar", "git-ayarlar", "git-izlenen", "hata-bildir"};

}  // namespace ek_pencere
