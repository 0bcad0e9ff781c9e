#pragma once
// Workload repository snapshots and the AWR and ADDM reports between two of them. A pluggable database whose own
// repository holds nothing is read through a second DBA session switched to the root container before every
// statement. The three commands answer only while the user has allowed the licensed monitoring layer; the
// functions below do not look at that switch.
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include <nlohmann/json_fwd.hpp>

#include "ortak/sonuc.h"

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

// One statement on "<connection>::dba-kok", preceded by the switch to the root container; at most `en_fazla_satir`
// rows (0: the DBA frame's cap).
Sonuc<nlohmann::json> awr_kokte_sorgu(kabuk::Uygulama& u, sidecar::SidecarDurum& d, std::string_view baglanti,
                                      std::string_view etiket, std::string_view sql, const nlohmann::json& degiskenler,
                                      std::int64_t en_fazla_satir = 0);

// Most lines an AWR report may have; a longer one is refused rather than shown cut.
inline constexpr std::int64_t AWR_EN_FAZLA_SATIR = 200000;

// Where snapshot `snap` is visible: the look-up rows (DBID, INSTANCE_NUMBER) and the session that gave them. The
// error is already mapped onto the AWR section's privilege text.
Sonuc<std::pair<nlohmann::json, std::string>> awr_kaynagi(kabuk::Uygulama& u, sidecar::SidecarDurum& d,
                                                          std::string_view baglanti, std::int64_t snap);

// The 200 newest snapshots, newest first, from the DBA session or else the root container.
Sonuc<nlohmann::json> dba_awr_snapshotlar(kabuk::Uygulama& u, sidecar::SidecarDurum& d, std::string_view baglanti);
// The AWR report as one text: plain text when `bicim` is "metin", HTML otherwise.
Sonuc<std::string> dba_awr_rapor(kabuk::Uygulama& u, sidecar::SidecarDurum& d, std::string_view baglanti,
                                 std::int64_t baslangic, std::int64_t bitis, std::string_view bicim);
// The ADDM report of a task made for the pair, run and dropped again.
Sonuc<std::string> dba_addm_rapor(kabuk::Uygulama& u, sidecar::SidecarDurum& d, std::string_view baglanti,
                                  std::int64_t baslangic, std::int64_t bitis);

// A cell read as text: a text cell as it is, an integer cell in decimal, anything else "".
std::string metin_ya_da_sayi(const nlohmann::json& satir, std::string_view ad);

void awr_komutlari_kaydet(komut::Kayit& k);

}  // namespace dba
