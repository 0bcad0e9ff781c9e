#pragma once
// One export run from start to end: the run folder, the run log continued or begun, up to eight worker threads
// each on its own session, and the finish: the single-file merge, the load script "_yukle.sql", the final log and
// the archive. Also the load order both scripts rest on.
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "export/export_kosu.h"
#include "export/export_oturum.h"
#include "ortak/sonuc.h"

namespace export_kosu {

// The worker number (1 …) → the name of a freshly opened session "{connection}::export{n}", or the error text.
using OturumAcici = std::function<Sonuc<std::string>(std::uint32_t)>;

struct KosuGirdisi {
  std::string baglanti;
  ExportAyarlari ayarlar;
  std::vector<Is> isler;  // sorted as the plan sorts them
  std::string dizin;
  std::set<std::string> biten;  // keys an earlier run in the same folder finished
  // The user asked to resume the run in `dizin`: only then is its log continued and an existing file taken as
  // done. A new run into a folder holding a log of the same settings starts a log of its own.
  bool devam = false;
  // Data jobs read their batches' reply lines through this, straight into the formatter; absent: through the
  // run's call function.
  std::shared_ptr<const HamCagri> ham;
};

inline constexpr std::string_view YUKLEME_BETIGI = "_yukle.sql";
inline constexpr std::size_t IS_PARTISI = 50;

// Fails only when the run folder cannot be created; everything else is told by the progress handle, the job
// rows and the returned log.
Sonuc<Gunluk> calistir(std::shared_ptr<const RpcCagrisi> cagri, KosuGirdisi girdi, IlerlemeTutamaci ilerleme,
                       OturumAcici acici);

// ---- load order, load script, merge

struct YuklemeGrubu {
  std::uint32_t kategori = 0;
  std::vector<std::string> dosyalar;  // relative names, "/" separated, sorted
  bool operator==(const YuklemeGrubu&) const = default;
};

// The listed files of every job in category order: a job's own name, its split parts, and the numbered names
// ("stem (n).ext") a job wrote beside an existing file. Data jobs count only with "insert".
std::vector<YuklemeGrubu> yukleme_sirasi(const std::vector<Is>& plan, const ExportAyarlari& ayarlar,
                                         const std::vector<std::string>& dosyalar);
// "_yukle.sql" calling every group's files under a PROMPT line per category.
std::string yukleme_betigi(const std::vector<YuklemeGrubu>& sira);
// "_yukle.sql" calling the merged parts in order.
std::string parca_betigi(const std::vector<std::string>& parcalar);
// The "@@" line of a file: names holding a blank or a character SQL*Plus treats specially are quoted.
std::string cagri_satiri(std::string_view goreli);

// The base name of the merged script and the archive: the folder's last component, "export" when it has none.
std::string taban_adi(const std::filesystem::path& dizin);

// With `duzen` "tek": every SQL file of the load order in one script (split at `bolmeMb`), the separate files
// deleted and `dosyalar` updated. The new names in part order; empty when there was nothing to merge.
Sonuc<std::vector<std::string>> tek_dosyada_birlestir(const std::vector<Is>& plan, const ExportAyarlari& ayarlar,
                                                      const std::filesystem::path& dizin,
                                                      std::vector<std::string>& dosyalar);

// The run folder as "{base}.zip" beside it (written as ".zip.part", renamed when complete); the folder is
// removed afterwards. On failure the folder stays and no archive is left.
Sonuc<std::filesystem::path> arsivle(const std::filesystem::path& dizin);

}  // namespace export_kosu
