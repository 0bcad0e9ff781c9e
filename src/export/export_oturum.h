#pragma once
// A worker's handle on its sidecar session, the dictionary cache of grants and comments it loads per batch of
// jobs, the runner of one export job, and the DDL preview that fetches and post-processes exactly as a run does.
//
// Names reach the database in their dictionary spelling (`derle::sozluk_adi`): a mixed-case table created with
// quotes is found as itself, not as its upper-case twin.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "export/export_kosu.h"
#include "oracle/satir_metni.h"
#include "oracle/sidecar.h"
#include "ortak/sonuc.h"

namespace export_kosu {

// Shared by every worker of a run and by the preview; may be called from all of them at once.
using RpcCagrisi = sidecar::RpcCagrisi;
// The same call with the reply line handed back unread (`sidecar::cagri_ham`): a data job reads its row batches
// itself, straight into the formatter's cells.
using HamCagri = std::function<Sonuc<std::string>(std::string_view metod, const nlohmann::json& params)>;

using ObjeAnahtari = std::pair<std::string, std::string>;  // (owner, name) as the dictionary spells them

struct Yetki {
  std::string alan;  // grantee
  std::string yetki;
  bool verilebilir = false;
  bool operator==(const Yetki&) const = default;
};

struct ObjeYorumlari {
  std::optional<std::string> obje;
  std::vector<std::pair<std::string, std::string>> sutunlar;  // (column, comment) in query order
};

// Grants and comments of a set of objects, loaded in bulk; immutable once loaded. An object it does not hold has
// no grants and no comments.
struct SozlukOnbellek {
  std::map<ObjeAnahtari, std::vector<Yetki>> yetkiler;
  std::map<ObjeAnahtari, ObjeYorumlari> yorumlar;

  // One GRANT line per (grantee, grant option), grantees ascending, the group without the option first.
  std::string grant_ddl(std::string_view owner, std::string_view ad, bool nitelikli) const;
  std::string yorum_ddl(std::string_view owner, std::string_view ad, bool nitelikli) const;
};

// The metadata API's type for the main DDL of `tip`. PACKAGE and TYPE ask for the declaring part alone (PACKAGE_SPEC, TYPE_SPEC): the body
// is fetched and appended on its own.
std::string metadata_tipi(std::string_view tip);

// A reply's `satirlar`, or an empty array when it is missing or not an array.
const nlohmann::json& yanit_satirlari(const nlohmann::json& yanit);

// One batch of a streamed query: its rows as row objects, or (`izgarada`) in the grid the caller passed.
struct AkisParcasi {
  nlohmann::json satirlar = nlohmann::json::array();
  bool izgarada = false;
  bool bitti = true;
  nlohmann::json kolonlar;  // the first batch: the query's column names, when the sidecar told them
};

// One named session of the sidecar; whoever opened it closes it. Used by one thread at a time.
struct Oturum {
  std::string ad;
  std::shared_ptr<const RpcCagrisi> cagri;
  std::shared_ptr<const HamCagri> ham;  // absent: batches come through `cagri`, read whole

  // The sidecar's whole reply.
  Sonuc<nlohmann::json> sorgula(std::string_view sql, const nlohmann::json& degiskenler, std::uint64_t en_cok) const;
  // A streamed query's first batch and the ones after it. With `ham` the rows that came as arrays land in
  // `izgara` (its cells reused batch after batch); a reply in any other form is read whole as before.
  Sonuc<AkisParcasi> akis_ac(std::string_view sql, const nlohmann::json& degiskenler, std::uint64_t ilk,
                             std::uint64_t tampon, sidecar::SatirIzgarasi& izgara) const;
  Sonuc<AkisParcasi> akis_devam(std::uint64_t adet, sidecar::SatirIzgarasi& izgara) const;
  void akis_kapat() const;
  // The metadata transforms and NLS formats of the DDL options; failures are dropped (the database default
  // stays in force for that transform).
  void transform_kur(const DdlAyar& ayar) const;
  Sonuc<std::string> get_ddl(std::string_view tip, std::string_view ad, std::string_view owner) const;
  // ORA-31603 / ORA-31608 (no such dependent objects) give an empty text.
  Sonuc<std::string> get_dependent_ddl(std::string_view tip, std::string_view ad, std::string_view owner) const;
  // Every index of the table but LOB indexes; with `kisit_indexleri_haric` also not those backing a primary-key
  // or unique constraint (the constraint creates them).
  Sonuc<std::string> index_ddl(std::string_view tablo, std::string_view owner, bool kisit_indexleri_haric) const;
  // The raw DDL of one job, grants and comments included as the settings ask.
  Sonuc<std::string> ddl_cek(const Is& is, const ExportAyarlari& ayarlar, const SozlukOnbellek& sozluk) const;
  // No pairs: no query. The first failing query ends the load.
  Sonuc<SozlukOnbellek> sozluk_yukle(const std::vector<ObjeAnahtari>& objeler, bool yetkiler, bool yorumlar) const;
  // With grants and comments as the settings want them for their DDL jobs.
  Sonuc<SozlukOnbellek> sozluk_yukle(const std::vector<ObjeAnahtari>& objeler, const ExportAyarlari& ayarlar) const;
};

// ---- one job

struct IsSonucu {
  std::vector<std::filesystem::path> dosyalar;  // in the order they were finished
  std::uint64_t satir = 0;                      // data jobs: the most rows any one format wrote
  std::uint64_t bayt = 0;
  std::vector<std::string> notlar;
};

inline constexpr std::string_view IPTAL = "iptal";

// Runs one job on the worker's session. The caller sets the job's progress row to running before and records
// the outcome after. Fails with the failing step's text, or IPTAL when the run was cancelled meanwhile.
Sonuc<IsSonucu> is_kos(const Oturum& oturum, const Is& is, const ExportAyarlari& ayarlar,
                       const std::filesystem::path& kosu_dizini, std::string_view baglanti,
                       const IlerlemeTutamaci& ilerleme, const SozlukOnbellek& sozluk);

// The DDL the run would write for one object's jobs (data jobs left out), each piece headed by its folder and
// path; the notes of the post-processing close the text. The first error is the only result.
Sonuc<std::string> ddl_onizleme_uret(const Oturum& oturum, std::string_view owner, std::string_view ad,
                                     const std::vector<Is>& isler, const ExportAyarlari& ayarlar);

}  // namespace export_kosu
