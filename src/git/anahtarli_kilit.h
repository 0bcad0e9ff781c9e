#pragma once
// A lock per key (a folder, a connection), made on first use and kept for the run: work on one key goes one at a
// time while work on other keys goes on beside it.
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

namespace git {

class AnahtarliKilit {
 public:
  std::shared_ptr<std::mutex> al(std::string_view anahtar) {
    std::lock_guard g(harita_kilidi_);
    auto it = kilitler_.find(anahtar);
    if (it == kilitler_.end()) it = kilitler_.emplace(std::string(anahtar), std::make_shared<std::mutex>()).first;
    return it->second;
  }

 private:
  std::mutex harita_kilidi_;
  std::map<std::string, std::shared_ptr<std::mutex>, std::less<>> kilitler_;
};

}  // namespace git
