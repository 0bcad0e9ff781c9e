#pragma once
// Named sessions at the sidecar: the naming scheme every subsystem uses, opening a named session of a connection
// from its saved definition (guarded by the main-session registry and an identity check), the one-retry call on
// the main session and the connection details handed to a plugin.
//
// A connection's main session carries the connection name itself; every other session is "<connection>::<purpose>"
// with an optional number or identifier after the purpose word. The connection name is inserted as it is.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include <nlohmann/json_fwd.hpp>

#include "oracle/eski_oturum.h"
#include "ortak/sonuc.h"

namespace kabuk {
class Uygulama;
}
namespace sidecar {
struct SidecarDurum;
}

namespace baglantilar {

struct BaglantiTanim;

// ---- session names ----------------------------------------------------------------------------------------

// The first {} takes the connection name, the second (where there is one) a number or identifier.
namespace sablon {
inline constexpr std::string_view WS = "{}::ws{}";            // a worksheet tab or window, and its plan
inline constexpr std::string_view IMPORT = "{}::import";      // bulk row import
inline constexpr std::string_view DDL = "{}::ddl";            // approved DDL of the statement splitter
inline constexpr std::string_view ARA = "{}::ara";            // source search in the database
inline constexpr std::string_view META = "{}::meta";          // DDL generation, the debugger's metadata work
inline constexpr std::string_view DERLE = "{}::derle";        // PL/SQL compilation
inline constexpr std::string_view EXPORT = "{}::export{}";    // one worker of a schema export run
inline constexpr std::string_view EXP_ONIZLE = "{}::expOnizle";  // DDL preview of the export window
inline constexpr std::string_view DISA_AKTAR = "{}::disaAktar";  // streamed export of a query result
inline constexpr std::string_view GIT_POLL = "{}::git-poll";  // DDL-change polling of the Git integration
inline constexpr std::string_view DBA = "{}::dba";            // DBA pages, status checks of background jobs
inline constexpr std::string_view DBA_KOK = "{}::dba-kok";    // DBA queries in the root container
inline constexpr std::string_view IS = "{}::is{}";            // one long-running background statement
inline constexpr std::string_view IZLE = "{}::izle";          // monitoring sampler
inline constexpr std::string_view PLAN = "{}::plan";          // explain plan
inline constexpr std::string_view TUNING = "{}::tuning";      // SQL tuning advisor
inline constexpr std::string_view PROFIL = "{}::profil";      // PL/SQL profiler
inline constexpr std::string_view DBG = "{}::dbg";            // the debugger's controlling session
inline constexpr std::string_view DBG_HEDEF = "{}::dbgHedef";  // the debugger's target session
inline constexpr std::string_view TEST = "{}::test";          // the connection test; closed again at once
// Names no session: the prefix by which worksheet sessions are recognised.
inline constexpr std::string_view WS_ONEK = "{}::ws";
}  // namespace sablon

// The purpose words whose sessions survive closing their connection (background jobs, export workers), in the
// order `kapatAile` sends them.
inline constexpr std::string_view KAPAT_AILE_HARIC[] = {"is", "export"};

// The main session's name: the connection name itself.
std::string ana_oturum_adi(std::string_view baglanti);
// A template filled: its first {} with the connection name, its second (if any) with `ek`.
std::string oturum_adi(std::string_view sablon, std::string_view baglanti, std::string_view ek = {});
std::string oturum_adi(std::string_view sablon, std::string_view baglanti, std::uint64_t ek);

std::string ws_oturumu(std::string_view baglanti, std::string_view worksheet);
std::string is_oturumu(std::string_view baglanti, std::string_view is);
std::string export_oturumu(std::string_view baglanti, std::uint64_t isci);
std::string test_oturumu(std::string_view baglanti);

// ---- opening ----------------------------------------------------------------------------------------------

// `kapat` of one session name (120 s); its outcome is ignored.
void oturumu_kapat(sidecar::SidecarDurum& d, std::string_view oturum);

// The first saved definition named exactly `baglanti`; "baglanti.tanim-yok" when there is none.
Sonuc<BaglantiTanim> tanim_bul(kabuk::Uygulama& u, std::string_view baglanti);

// Closes whatever held `oturum` (outcome ignored), then `baglan` from the definition with `sifre` (and `yeni_sifre`
// when given). Answers the raw reply and the previous session it names (every member absent and `yetim` false when
// it names none). No registry check, no stale-session handling: callers do their own.
Sonuc<std::pair<nlohmann::json, EskiOturum>> oturum_ac_ile_tanim_eski(
    sidecar::SidecarDurum& d, const BaglantiTanim& tanim, std::string_view sifre, std::string_view oturum,
    std::optional<std::string_view> yeni_sifre = std::nullopt);

// The way every subsystem opens a named session of a connection: refused unless the connection is connected (or
// the session is a background job's or an export worker's), the registry's password (else the keychain's), an
// identity check against the registry entry, then the stale-session handling (announced when `bildir`). Opens of
// one session name run one at a time: a caller that finds an open of its name in flight waits and shares its
// outcome instead of closing the session that open is bringing up.
Sonuc<nlohmann::json> oturum_ac_yayli(kabuk::Uygulama& u, sidecar::SidecarDurum& d, std::string_view baglanti,
                                      std::string_view oturum, bool bildir);

// Makes sure the sidecar holds `oturum`: `durum`, and when the name is not listed, an open through
// `oturum_ac_yayli` (announcing a stale earlier session) followed by one `nlsAyarla` with the session date
// formats, whose outcome is ignored. Single-flight per name: a caller that finds the name missing waits for any
// ensure of that name in flight and asks `durum` again before it opens, so two first queries open the session
// once and neither closes the other's session under its query. Answers true when this call opened it.
Sonuc<bool> oturum_garanti(kabuk::Uygulama& u, sidecar::SidecarDurum& d, std::string_view baglanti,
                           std::string_view oturum);

// One call on the main session; when it fails with a lost session while the connection is connected, the main
// session is reopened and the call made once more. `params` must name the session in `ad` already.
Sonuc<nlohmann::json> ana_cagri(kabuk::Uygulama& u, sidecar::SidecarDurum& d, std::string_view baglanti,
                                std::string_view metod, const nlohmann::json& params);

// {dsn, user, password, schema, sysdba} from the saved definition and the keychain (never the registry). It holds
// the password in clear: only the plugin subsystem, after the user's consent, may hand it on.
Sonuc<nlohmann::json> eklenti_icin_baglanti_detay(kabuk::Uygulama& u, std::string_view baglanti);

// ---- one open per session name at a time -----------------------------------------------------------------

// How a caller treats an open of its session name that is already in flight.
enum class Katilim {
  Paylas,   // wait for it and take its outcome as its own
  Sonra,    // wait for it, then run its own open (a deliberate reconnect); others may share a success of it
};
// Runs `ac` as the only open of `oturum` in flight, or joins the one in flight as `katilim` says. `ac` runs on the
// calling thread; no lock is held while it runs.
Sonuc<nlohmann::json> tek_acilis(std::string_view oturum, Katilim katilim,
                                 const std::function<Sonuc<nlohmann::json>()>& ac);
// How many callers wait for the open of `oturum` in flight now (diagnostics and tests).
int acilis_bekleyenleri(std::string_view oturum);

}  // namespace baglantilar
