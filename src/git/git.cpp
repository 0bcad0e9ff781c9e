#include "git/git.h"

namespace git {

void ddl_poll_baslat_tumu(kabuk::Uygulama&) {
  // The project registry arrives with the Git integration; until then no project asks for a poller.
}

void ddl_poll_tumunu_durdur(GitArkaPlanDurum& d) {
  std::lock_guard l(d.poller_kilit);
  for (auto& [_, dur] : d.pollerlar) dur->store(true);
  d.pollerlar.clear();
}

}  // namespace git
