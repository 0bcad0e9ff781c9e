/*
 * Keeps one stop flag per registered poller and one change accumulator per project in the
 * application's background state. Starting a poller registers its flag under the project's name
 * before the thread begins; stopping sets the flag and drops the entry without waiting for the
 * thread.
 */
#include "git/git.h"

#include <system_error>

#include "git/ddl_poll.h"
#include "git/kayit.h"
#include "kabuk/kabuk.h"

namespace git {

std::shared_ptr<ProjeBiriktirici> GitArkaPlanDurum::biriktirici_al(std::string_view proje) {
  std::lock_guard l(biriktirici_kilidi);
  auto it = biriktiriciler.find(std::string(proje));
  if (it == biriktiriciler.end())
    it = biriktiriciler.emplace(std::string(proje), std::make_shared<ProjeBiriktirici>()).first;
  return it->second;
}

void ddl_poll_baslat(kabuk::Uygulama& u, const GitProje& proje) {
  if (!proje.ddl_poll_araligi_dk || *proje.ddl_poll_araligi_dk == 0) return;
  auto* d = u.bul<GitArkaPlanDurum>();
  if (!d) return;
  // The poller thread holds its own reference to this flag, so it can still read it after the
  // entry is erased.
  auto dur = std::make_shared<std::atomic<bool>>(false);
  {
    std::lock_guard l(d->poll_kilidi);
    // emplace refuses a name already present, so a second start for the same project ends here and
    // no second thread runs.
    if (!d->poll_bayraklari.emplace(proje.ad, dur).second) return;
  }
  // A thread that cannot be started leaves its entry: saving the project again tries anew.
  try {
    (void)u.iplik_baslat([&u, ad = proje.ad, dur, m = *proje.ddl_poll_araligi_dk] { ddl_poll_dongu(u, ad, dur, m); });
  } catch (const std::system_error&) {
  }
}

void ddl_poll_durdur(kabuk::Uygulama& u, std::string_view ad) {
  auto* d = u.bul<GitArkaPlanDurum>();
  if (!d) return;
  std::lock_guard l(d->poll_kilidi);
  auto it = d->poll_bayraklari.find(std::string(ad));
  if (it == d->poll_bayraklari.end()) return;
  it->second->store(true);
  d->poll_bayraklari.erase(it);
}

void ddl_poll_baslat_tumu(kabuk::Uygulama& u) {
  auto v = oku_migrasyonlu(u);
  if (!v) return;
  for (const auto& p : *v) ddl_poll_baslat(u, p);
}

void ddl_poll_tumunu_durdur(GitArkaPlanDurum& d) {
  std::lock_guard l(d.poll_kilidi);
  for (auto& [_, dur] : d.poll_bayraklari) dur->store(true);
  d.poll_bayraklari.clear();
}

}  // namespace git
