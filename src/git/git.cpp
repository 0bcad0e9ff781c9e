#include "git/git.h"

#include "git/kayit.h"
#include "kabuk/kabuk.h"

namespace git {

std::shared_ptr<ProjeBiriktirici> GitArkaPlanDurum::biriktirici_al(std::string_view proje) {
  std::lock_guard l(birikim_kilit);
  auto it = birikimler.find(std::string(proje));
  if (it == birikimler.end()) it = birikimler.emplace(std::string(proje), std::make_shared<ProjeBiriktirici>()).first;
  return it->second;
}

void ddl_poll_baslat(kabuk::Uygulama&, const GitProje&) {
  // Placeholder until the DDL polling issue brings the poller thread; until then no project is polled.
}

void ddl_poll_durdur(kabuk::Uygulama& u, std::string_view ad) {
  auto* d = u.bul<GitArkaPlanDurum>();
  if (!d) return;
  std::lock_guard l(d->poller_kilit);
  auto it = d->pollerlar.find(std::string(ad));
  if (it == d->pollerlar.end()) return;
  it->second->store(true);
  d->pollerlar.erase(it);
}

void ddl_poll_baslat_tumu(kabuk::Uygulama&) {
  // Placeholder until the DDL polling issue brings the poller thread; until then no project is polled.
}

void ddl_poll_tumunu_durdur(GitArkaPlanDurum& d) {
  std::lock_guard l(d.poller_kilit);
  for (auto& [_, dur] : d.pollerlar) dur->store(true);
  d.pollerlar.clear();
}

}  // namespace git
