#pragma once
// The DBA tools' read-only commands and the kill action, and the one frame they all run their SQL through: the
// connection's own DBA session ("<connection>::dba"), made sure of before every statement, fixed row limits and
// time-out, a timing line per statement, and the mapping of Oracle's two "no privilege" errors onto a section's
// own explanation.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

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

// Row cap and fetch buffer of every DBA statement.
inline constexpr std::int64_t EN_FAZLA_SATIR = 2000;
inline constexpr std::int64_t TAMPON = 1000;

// Runs one statement on "<baglanti>::dba" (see `dba_sorgu_oturumda`).
Sonuc<nlohmann::json> dba_sorgu(kabuk::Uygulama& u, sidecar::SidecarDurum& d, std::string_view baglanti,
                                std::string_view etiket, std::string_view sql, const nlohmann::json& degiskenler);

// Makes sure the sidecar holds `oturum` (opening it, and setting its date formats once, when it is missing), runs
// `sql` with the binds (an object; empty for none), writes a timing line under `etiket` with the connection name,
// and answers the reply's `satirlar` (null when it has none), at most `en_fazla_satir` rows. Every error is the
// failing step's text, unchanged; a failed statement writes no timing line.
Sonuc<nlohmann::json> dba_sorgu_oturumda(kabuk::Uygulama& u, sidecar::SidecarDurum& d, std::string_view baglanti,
                                         std::string_view oturum, std::string_view etiket, std::string_view sql,
                                         const nlohmann::json& degiskenler,
                                         std::int64_t en_fazla_satir = EN_FAZLA_SATIR);

// The text of `anahtar` in the UI language when the error is ORA-00942 or ORA-01031, else the error unchanged.
std::string yetkisiz_erisim_cevir(const std::string& hata_metni, std::string_view anahtar);

// A text cell under the name as given, else upper-cased, else lower-cased; "" when none of them is a string.
std::string alan(const nlohmann::json& satir, std::string_view ad);

// A whole-number cell, whichever way the sidecar sent it: numeric text (an optional sign, then digits only) or a
// JSON integer that fits a signed 64-bit integer. Nothing for anything else.
std::optional<std::int64_t> tam_hucre(const nlohmann::json& satir, std::string_view ad);

// An optional sign followed by decimal digits only, within the signed 64-bit range.
std::optional<std::int64_t> tam_coz(std::string_view s);

// ---- commands ---------------------------------------------------------------------------------------------

Sonuc<nlohmann::json> dba_oturumlar(kabuk::Uygulama& u, sidecar::SidecarDurum& d, std::string_view baglanti,
                                    bool yalniz_aktif);
// {longops, istatistik}
Sonuc<nlohmann::json> dba_oturum_detay(kabuk::Uygulama& u, sidecar::SidecarDurum& d, std::string_view baglanti,
                                       std::int64_t sid);
// {objeler, objelerHata, zincir}: the chain fails the command, the locked objects never do.
Sonuc<nlohmann::json> dba_kilitler(kabuk::Uygulama& u, sidecar::SidecarDurum& d, std::string_view baglanti);
// The SID of the newest server session whose client identifier is `oturum`, or null.
Sonuc<nlohmann::json> oturum_sid_bul(kabuk::Uygulama& u, sidecar::SidecarDurum& d, std::string_view baglanti,
                                     std::string_view oturum);
// At most 8 unfinished long operations of `sid` (0: of every session), newest first.
Sonuc<nlohmann::json> dba_longops(kabuk::Uygulama& u, sidecar::SidecarDurum& d, std::string_view baglanti,
                                  std::int64_t sid);
// {bekliyor: false}, or {bekliyor: true, olay, durum, saniye, obje, tutanlar}.
Sonuc<nlohmann::json> bekleme_teshisi(kabuk::Uygulama& u, sidecar::SidecarDurum& d, std::string_view baglanti,
                                      std::int64_t sid);
// ALTER SYSTEM KILL SESSION built from the two integers; the message panel's text on success.
Sonuc<std::string> dba_kill(kabuk::Uygulama& u, sidecar::SidecarDurum& d, std::string_view baglanti,
                            std::int64_t sid, std::int64_t serial, bool hemen);
// {instance, sayaclar, bekleyenler}
Sonuc<nlohmann::json> dba_ozet(kabuk::Uygulama& u, sidecar::SidecarDurum& d, std::string_view baglanti);
// The newest alert-log messages (`satir` clamped to 1..2000), filtered by `arama` when it is not blank.
Sonuc<nlohmann::json> dba_alert_log(kabuk::Uygulama& u, sidecar::SidecarDurum& d, std::string_view baglanti,
                                    std::string_view arama, std::int64_t satir);
// The user's own report query, accepted only when it starts with SELECT or WITH; each row's keys in the order the
// query selects its columns.
Sonuc<nlohmann::ordered_json> dba_rapor_calistir(kabuk::Uygulama& u, sidecar::SidecarDurum& d,
                                                 std::string_view baglanti, std::string_view sql);

// The report text as it runs: trimmed, the semicolons at its end removed, trimmed again; the refusal text when it
// does not start with SELECT or WITH.
Sonuc<std::string> rapor_temizle(std::string_view sql);

void komutlari_kaydet(komut::Kayit& k);

}  // namespace dba
