#pragma once
// The DBA page's catalogue reads and its two small actions: tablespaces with a growth rate measured from samples
// kept in the connection's object index, one table's size, the fixed dictionary views (redo/undo/temp, users,
// backups, Resource Manager, dependencies, the audit trail), scheduler jobs with their runs and the switch that
// enables or disables one, and the recycle bin with the restore of a dropped table.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "ortak/sonuc.h"

struct Indeks;
namespace kabuk {
class Uygulama;
}
namespace komut {
class Kayit;
}
namespace sidecar {
struct SidecarDurum;
}

namespace dba {

// Whole seconds since 1970-01-01 00:00:00 UTC; the tablespace trend takes its clock from here so a test can set it.
using UtcSaat = std::function<std::int64_t()>;

// The tablespaces, fullest first; each row gets TREND_MB_GUN and TREND_GUN when the connection's index is open
// and its oldest sample is older than 0.04 days. Never opens or creates the index; a local failure only costs the
// trend.
Sonuc<nlohmann::json> dba_tablespace(kabuk::Uygulama& u, sidecar::SidecarDurum& d, Indeks& indeks,
                                     std::string_view baglanti, const UtcSaat& saat = {});
// {mb, satir} of one table; an empty owner matches the name in any schema the user sees.
Sonuc<nlohmann::json> tablo_olcu(kabuk::Uygulama& u, sidecar::SidecarDurum& d, std::string_view baglanti,
                                 std::string_view owner, std::string_view tablo);

// The fixed catalogue reads: each one's statements in order, stopping at the first failure.
Sonuc<nlohmann::json> dba_redo_undo_temp(kabuk::Uygulama& u, sidecar::SidecarDurum& d, std::string_view baglanti);
Sonuc<nlohmann::json> dba_kullanicilar(kabuk::Uygulama& u, sidecar::SidecarDurum& d, std::string_view baglanti);
Sonuc<nlohmann::json> dba_rman(kabuk::Uygulama& u, sidecar::SidecarDurum& d, std::string_view baglanti);
Sonuc<nlohmann::json> dba_resource_manager(kabuk::Uygulama& u, sidecar::SidecarDurum& d, std::string_view baglanti);
Sonuc<nlohmann::json> dba_bagimlilik(kabuk::Uygulama& u, sidecar::SidecarDurum& d, std::string_view baglanti,
                                     std::string_view owner, std::string_view ad);
Sonuc<nlohmann::json> dba_audit(kabuk::Uygulama& u, sidecar::SidecarDurum& d, std::string_view baglanti,
                                std::string_view arama, std::int64_t satir);

Sonuc<nlohmann::json> dba_joblar(kabuk::Uygulama& u, sidecar::SidecarDurum& d, std::string_view baglanti);
Sonuc<nlohmann::json> dba_job_calismalari(kabuk::Uygulama& u, sidecar::SidecarDurum& d, std::string_view baglanti,
                                          std::string_view owner, std::string_view job);
Sonuc<std::string> dba_job_degistir(kabuk::Uygulama& u, sidecar::SidecarDurum& d, std::string_view baglanti,
                                    std::string_view owner, std::string_view job, bool etkin);
// "<owner>"."<job>" with double quotes removed from both names, as a string literal (single quotes doubled).
std::string job_adi(std::string_view owner, std::string_view job);
std::string job_degistir_sql(std::string_view owner, std::string_view job, bool etkin);

Sonuc<nlohmann::json> dba_recyclebin(kabuk::Uygulama& u, sidecar::SidecarDurum& d, std::string_view baglanti);
Sonuc<std::string> dba_geri_getir(kabuk::Uygulama& u, sidecar::SidecarDurum& d, std::string_view baglanti,
                                  std::string_view owner, std::string_view obje, std::optional<std::string_view> bin,
                                  std::optional<std::string_view> yeni_ad);
// FLASHBACK TABLE "<owner>"."<ad>" TO BEFORE DROP [RENAME TO "<NEW>"]: double quotes removed from every name, the
// new name trimmed and upper-cased, a blank one counting as none.
std::string geri_getir_sql(std::string_view owner, std::string_view ad, std::optional<std::string_view> yeni_ad);

void katalog_komutlari_kaydet(komut::Kayit& k);

}  // namespace dba
