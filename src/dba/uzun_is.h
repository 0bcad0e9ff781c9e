#pragma once
// Background jobs by job id.
#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace uzun_is {

struct UzunIs;

struct UzunIsDurum {
  std::mutex kilit;
  std::map<std::string, std::shared_ptr<UzunIs>> isler;
};

}  // namespace uzun_is
