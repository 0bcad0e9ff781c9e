#pragma once
// The debugger runs by session key.
#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace debug {

struct DebugOturumu;

struct DebugDurum {
  std::mutex kilit;
  std::map<std::string, std::shared_ptr<DebugOturumu>> oturumlar;
};

}  // namespace debug
