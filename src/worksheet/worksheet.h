#pragma once
// Worksheet execution: every worksheet runs in its own named session at the sidecar ("<connection>::ws<id>"), so
// a transaction stays open between runs until commit or rollback. Results stream: the first page comes with the
// run, further pages on request. A lost session is reopened at once; only reading statements are run again.
//
// Error texts may end in U+001F and a marker the front end splits off: "MESAJ" (show as a plain message),
// "KOPMA" (a commit or rollback failed because the session was lost), "BAGLANIRKEN" (a run's own session could not
// be opened: the driver's text is a connect's), or a decimal SQL offset from the sidecar.
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "komut/hata_turleri.h"
#include "ortak/sonuc.h"
#include "oracle/worksheet_zaman_asimi.h"

namespace kabuk {
class Uygulama;
}
namespace komut {
class Kayit;
}
namespace sidecar {
struct SidecarDurum;
}
namespace hazir_uye {
struct Nesne;
}

namespace worksheet {

inline constexpr char AYIRICI = hata_turleri::AYIRICI;
inline constexpr std::string_view MESAJ = hata_turleri::MESAJ;
inline constexpr std::string_view KOPMA = hata_turleri::KOPMA;
inline constexpr std::string_view BAGLANIRKEN = hata_turleri::BAGLANIRKEN;
// What the sidecar reports in `uyari` when the statement created or altered a PL/SQL unit or a view.
inline constexpr std::string_view DERLEME = "derleme";

inline constexpr std::int64_t VARSAYILAN_ILK = 500;
inline constexpr std::int64_t VARSAYILAN_TAMPON = 1000;
// Added to the user's query time-out so that the sidecar's own time-out error arrives before ours.
inline constexpr std::uint64_t ZAMAN_ASIMI_PAYI_MS = 30000;
// The longest limit a streamed query gets (a larger setting is as good as none, and must not overflow the wait).
inline constexpr std::chrono::milliseconds EN_UZUN_SURE = std::chrono::hours(24 * 366);

// The limit of a streamed worksheet query: none while the query time-out is 0, else that plus the margin.
std::optional<std::chrono::milliseconds> sorgu_zaman_asimi();

// "<connection>::ws<id>", the id in signed decimal.
std::string oturum_adi(std::string_view baglanti, std::int64_t ws);

// True when the text carries one of the lost-connection codes (case-sensitive substrings).
bool kopma_hatasi(std::string_view metin);

// The error text of a failed commit or rollback: on a lost session "ws.kopma-geri-alindi" with the error's first
// line (and, under the driver's NJS-500, the reason on its second), followed by U+001F "KOPMA"; any other error
// unchanged.
std::string islem_hatasi_cevir(std::string_view hata);

// Makes sure the named session exists in the sidecar, opening it (with DBMS_OUTPUT on and the session-wide date
// formats) when it is missing. Answers the stale-session report of a fresh opening, if any. Refused, after closing
// any session of that name, when the connection may not have the session (not connected). `bildir` announces the
// stale-session outcome to the windows as well. Used by the worksheet, the bulk import and the long-job check.
// `baglanirken_isaretle`: a failed opening's text (one without a marker of its own) ends in the "BAGLANIRKEN" marker.
Sonuc<std::optional<std::string>> oturum_garantile_yayli(kabuk::Uygulama& u, sidecar::SidecarDurum& d,
                                                         std::string_view baglanti, std::string_view oturum,
                                                         bool bildir, bool baglanirken_isaretle = false);

// One statement of a worksheet: the guard (unless `onayli`), the session, the streamed first page, the reconnect
// rule, DBMS_OUTPUT, the compile report, the history and the timing log. `ilk` / `tampon` default to 500 / 1000.
// The rows are passed on as the text they were read into (`satirlar`), beside the other members.
Sonuc<hazir_uye::Nesne> ws_calistir(kabuk::Uygulama& u, sidecar::SidecarDurum& d, std::string_view baglanti,
                                  std::int64_t ws, std::string_view sql, const nlohmann::json& degiskenler,
                                  std::optional<std::int64_t> ilk, std::optional<std::int64_t> tampon, bool onayli);
// The next `adet` rows of the worksheet's open result, as the sidecar answers them (the rows as text).
Sonuc<hazir_uye::Nesne> ws_devam(sidecar::SidecarDurum& d, std::string_view baglanti, std::int64_t ws,
                                 std::int64_t adet);
// Cancels the worksheet's running statement; goes out while the run's call still waits.
Sonuc<nlohmann::json> ws_iptal(kabuk::Uygulama& u, sidecar::SidecarDurum& d, std::string_view baglanti,
                               std::int64_t ws);
// Closes the worksheet's session; always null.
nlohmann::json ws_kapat(sidecar::SidecarDurum& d, std::string_view baglanti, std::int64_t ws);
// Commit / rollback of the worksheet's session; null on success.
Sonuc<nlohmann::json> ws_commit(sidecar::SidecarDurum& d, std::string_view baglanti, std::int64_t ws);
Sonuc<nlohmann::json> ws_rollback(sidecar::SidecarDurum& d, std::string_view baglanti, std::int64_t ws);
// Sessions whose name starts with `onek` that hold an open transaction (`islemli`) or are broken (`kopuk`).
Sonuc<nlohmann::json> islemli_oturumlar(sidecar::SidecarDurum& d, std::string_view onek);

// `ws_calistir`, `ws_devam`, `ws_iptal`, `ws_kapat`, `ws_commit`, `ws_rollback`, `islemli_oturumlar`.
void komutlari_kaydet(komut::Kayit& k);

}  // namespace worksheet
