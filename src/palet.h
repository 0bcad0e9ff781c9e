#pragma once
// The command palette's cached data per connection.
#include <map>
#include <memory>
#include <mutex>
#include <string>

struct PaletOnbellek;

struct Palet {
  std::mutex kilit;
  std::map<std::string, std::shared_ptr<PaletOnbellek>> baglantilar;
};
