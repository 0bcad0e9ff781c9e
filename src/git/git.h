#pragma once
// Background state of the Git integration: the DDL pollers' stop flags and the change accumulators, each behind
// its own lock (never held together).
#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace kabuk {
class Uygulama;
}

namespace git {

struct GitArkaPlanDurum {
  std::mutex poller_kilit;
  std::map<std::string, std::shared_ptr<std::atomic<bool>>> pollerlar;  // project → stop flag
  std::mutex birikim_kilit;
  std::map<std::string, std::vector<std::string>> birikimler;  // project → changed objects
};

// Starts the DDL poller of every project that asks for one.
void ddl_poll_baslat_tumu(kabuk::Uygulama& u);
// Tells every poller to stop; waits for none.
void ddl_poll_tumunu_durdur(GitArkaPlanDurum& d);

}  // namespace git
