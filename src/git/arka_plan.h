#pragma once
// What happens to the changes the DDL poller and the post-compile mirror notice: they gather per project until
// 2.5 s pass without another, then go out as one batch through the background emitter, which stages, commits and
// pushes them as the project asks and tells the windows with "git-degisiklik".
#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "git/git.h"
#include "git/kayit.h"

namespace git {

inline constexpr std::chrono::milliseconds SESSIZ_SURE{2500};

// Queues the triple (once) and restarts the project's quiet period; starts the project's worker when none waits.
// A worker that cannot be started leaves the triple queued: the next change tries again.
void degisiklik_biriktir(kabuk::Uygulama& u, const std::shared_ptr<ProjeBiriktirici>& a, std::string_view proje,
                         std::string_view owner, std::string_view tip, std::string_view ad, ArkaPlanYayici yayici,
                         std::chrono::milliseconds gecikme = SESSIZ_SURE);

// {"degisen_objeler": [{ad, owner, tip}...], "proje_id", "toplam_sayi"}.
nlohmann::json degisiklik_yuku(std::string_view proje, const std::vector<ObjeUclusu>& v);

struct OtomatikSonuc {
  std::vector<std::string> stage_edilen;
  std::optional<std::string> commit;
  bool push_edildi = false;
  std::optional<std::string> hata_asama;  // "stage", "commit", "push"
  std::optional<std::string> hata;
};
nlohmann::json otomatik_json(const OtomatikSonuc& s);

// The stage, commit and push of one batch's files (repository paths), as far as the project enables them and
// the first failure allows. Nothing when staging is off or no path of the batch changed on disk.
std::optional<OtomatikSonuc> otomatik_git_islemleri(const GitProje& p, const std::vector<std::string>& yollar,
                                                   std::string_view mesaj);

// The commit message of a batch, in the current UI language.
std::string otomatik_commit_mesaji(const std::vector<ObjeUclusu>& v);

// The emitter of the application's background work.
ArkaPlanYayici arka_plan_kapanisi(kabuk::Uygulama& u);

}  // namespace git
