#pragma once
// The Git integration's entry points for the rest of the program: its background state (the DDL pollers' stop
// flags and the per-project change accumulators, each map behind its own lock, never held together), the poller
// start and stop, and the command bodies. The records and the registry are in kayit.h, error texts in hata.h,
// tracked objects in izlenen.h, the project commands in proje.h.
#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace kabuk {
class Uygulama;
}
namespace komut {
class Kayit;
}

namespace git {

struct GitProje;

struct ObjeUclusu {
  std::string owner;
  std::string tip;
  std::string ad;
  bool operator==(const ObjeUclusu&) const = default;
};

// Hands a background event on: "git-degisiklik" runs the project's automatic steps first (arka_plan.h).
using ArkaPlanYayici = std::shared_ptr<const std::function<void(std::string_view olay, const nlohmann::json& yuk)>>;

// The changes of one project waiting for their quiet period. The triples, the time of the last change and whether
// a worker waits for them live behind `kilit`; `nesil` counts the changes. At most one worker per project waits:
// a change re-arms it, and it delivers once no change has come for the whole quiet period.
struct ProjeBiriktirici {
  std::mutex kilit;
  std::vector<ObjeUclusu> bekleyenler;
  std::atomic<std::uint64_t> nesil{0};
  std::chrono::steady_clock::time_point son_degisiklik;
  bool bekleyen_isci = false;
  ArkaPlanYayici yayici;  // the latest change's
};

struct GitArkaPlanDurum {
  std::mutex poll_kilidi;
  std::map<std::string, std::shared_ptr<std::atomic<bool>>> poll_bayraklari;  // project → stop flag
  std::mutex biriktirici_kilidi;
  std::map<std::string, std::shared_ptr<ProjeBiriktirici>> biriktiriciler;  // project → accumulator

  // The project's accumulator, made empty on first use.
  std::shared_ptr<ProjeBiriktirici> biriktirici_al(std::string_view proje);
};

// Starts the project's DDL poller when it has a non-zero interval and none runs under its name.
void ddl_poll_baslat(kabuk::Uygulama& u, const GitProje& proje);
// Sets the stop flag of the project's poller and forgets it; nothing when none runs.
void ddl_poll_durdur(kabuk::Uygulama& u, std::string_view ad);
// Starts the DDL poller of every project that asks for one.
void ddl_poll_baslat_tumu(kabuk::Uygulama& u);
// Tells every poller to stop; waits for none.
void ddl_poll_tumunu_durdur(GitArkaPlanDurum& d);

// Bodies of the project and tracked-object commands and the reader of `git::GitProje`.
void komutlari_kaydet(komut::Kayit& k);

}  // namespace git
