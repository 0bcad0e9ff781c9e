#pragma once
// The running plugin processes by plugin id.
#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace eklentiler {

struct EklentiSureci;

struct EklentilerDurum {
  std::mutex kilit;
  std::map<std::string, std::shared_ptr<EklentiSureci>> calisan;
};

}  // namespace eklentiler
