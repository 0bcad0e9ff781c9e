#pragma once
// Monitoring samplers per connection.
#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>

namespace izleme {

struct Ornekleyici {
  std::shared_ptr<std::atomic<bool>> dur = std::make_shared<std::atomic<bool>>(false);
};

struct IzlemeDurum {
  std::mutex kilit;
  std::map<std::string, Ornekleyici> ornekleyiciler;
  std::set<std::string> baslatiliyor;
  bool paketler_lisansli = false;
};

// Tells every sampler to stop; waits for none of them (they notice the flag at their next check).
void hepsini_durdur(IzlemeDurum& d);

}  // namespace izleme
