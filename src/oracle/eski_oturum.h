#pragma once
// Server sessions left behind by a reconnect. When the sidecar could not close the session that held a name, it
// reports the old session's SID, SERIAL# and instance; right after the reconnect, on the new session, we check in
// v$session whether that session is provably ours for this name and kill it only then. Every doubt leaves it
// alone and says why, in the timing log, to the windows and in the `baglan` reply.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace kabuk {
class Uygulama;
}
namespace sidecar {
struct SidecarDurum;
}

namespace baglantilar {

// The module under which the sidecar registers every session of this program.
inline constexpr std::string_view MODUL_ADI = "tallowbracken";
inline constexpr std::string_view ESKI_OTURUM_OLAYI = "eski-oturum";

// One row always: the new session's own SID and instance, and the old SID's columns (null when no such session).
inline constexpr std::string_view ESKI_OTURUM_SQL =
    "SELECT sys_context('userenv','sid') AS benim_sid, sys_context('userenv','instance') AS benim_inst, s.sid AS "
    "sid, s.serial# AS serial, s.client_identifier AS ci, s.module AS modul, s.status AS durum FROM dual LEFT OUTER "
    "JOIN v$session s ON s.sid = :sid";

// The previous session of a session name.
struct EskiOturum {
  std::optional<std::uint64_t> sid;
  std::optional<std::uint64_t> serial;
  std::optional<std::string> inst;
  bool yetim = false;  // left behind at the server: must be dealt with

  // From a `kapat` reply or a `baglan` reply's `eskiOturum` object; anything unreadable is absent.
  static EskiOturum kapat_yanitindan(const nlohmann::json& j);
  // The SID in decimal, or "?".
  std::string sid_metni() const;
  bool operator==(const EskiOturum&) const = default;
};

enum class EskiKarar {
  Oldur,       // provably ours: kill it
  Yok,         // no session with that SID, or it is marked killed already
  Baska,       // the SID belongs to another session now (the new one included)
  Kimlik,      // SID and SERIAL# match, client identifier or module do not
  BaskaOrnek,  // on another RAC instance than the new session
};

// The decision from the first row of the v$session query (a null or non-object row: every column absent) for the
// session name `oturum`, which the old session's client identifier must carry.
EskiKarar eski_oturum_karari(const EskiOturum& eski, std::string_view oturum, const nlohmann::json& satir);

// "ALTER SYSTEM KILL SESSION '<sid>,<serial>' IMMEDIATE".
std::string eski_oturum_kill_sql(std::uint64_t sid, std::uint64_t serial);

// The Oracle code of an error text ("ORA-01031"), else its first line cut to 160 characters.
std::string hata_ozeti(std::string_view hata);

// Right after a successful `baglan` of `oturum`: removes the reply's `eskiOturum`, and when the record is left
// behind, decides, maybe kills, logs, announces ("eski-oturum", when `bildir`) and puts the outcome text back under
// `eskiOturum`. Never fails: every failure becomes the outcome text.
void eski_oturum_bildir(kabuk::Uygulama& u, sidecar::SidecarDurum& d, std::string_view oturum, const EskiOturum& eski,
                        nlohmann::json& yanit, bool bildir);

}  // namespace baglantilar
