#pragma once
// DDL of one object through the metadata API, and the parameter and queue lists of the DBA page, all on the
// connection's metadata session ("{}::meta"). The session gets four session-wide metadata transforms (statement
// terminators, pretty printing, no storage clause, no segment attributes) before its first DDL, whoever opened it:
// a mark per session records that they are in force, so the DDL's shape never depends on who came first.
#include <array>
#include <cstdint>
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

namespace ddl {

inline constexpr std::array<std::string_view, 4> DONUSUMLER = {
    "BEGIN dbms_metadata.set_transform_param(dbms_metadata.session_transform,'SQLTERMINATOR',TRUE); END;",
    "BEGIN dbms_metadata.set_transform_param(dbms_metadata.session_transform,'PRETTY',TRUE); END;",
    "BEGIN dbms_metadata.set_transform_param(dbms_metadata.session_transform,'STORAGE',FALSE); END;",
    "BEGIN dbms_metadata.set_transform_param(dbms_metadata.session_transform,'SEGMENT_ATTRIBUTES',FALSE); END;",
};

inline constexpr std::int64_t EN_FAZLA_GRANT = 500;
inline constexpr std::int64_t EN_FAZLA_PARAMETRE = 1000;
inline constexpr std::int64_t EN_FAZLA_KUYRUK = 300;

// The metadata session's name, opened when the sidecar does not hold it and given the transforms unless they are
// known to be in force on it (in this sidecar process, since this module last saw it open). The error is the status
// call's or the open's (a connection that is not connected: "ws.baglanti-kapali").
Sonuc<std::string> hazirla(kabuk::Uygulama& u, sidecar::SidecarDurum& d, std::string_view baglanti);

// Forgets that the transforms are in force on that session: whoever else opens or reopens "{}::meta" calls it, so
// that the next `hazirla` prepares the new session.
void hazirligi_unut(sidecar::SidecarDurum& d, std::string_view oturum);

// The metadata API's name of a dictionary object type: DATABASE LINK is DB_LINK, else spaces become underscores.
std::string metadata_tipi(std::string_view tip);

// {ddl, ek, grantlar}: the object's DDL, its indexes' DDL for a table (else ""), its grants (GRANTEE, PRIVILEGE,
// GRANTABLE; at most 500). A failed part leaves its value empty ("" or []) and names itself with its error text in
// `hatalar` ({ddl|ek|grantlar: text}), present only when something failed; a table without indexes is no failure.
// The command fails only when the metadata session cannot be prepared.
Sonuc<nlohmann::json> ddl_al(kabuk::Uygulama& u, sidecar::SidecarDurum& d, const std::string& baglanti,
                             const std::string& owner, const std::string& tip, const std::string& obje);

// The initialisation parameters (non-default first, at most 1000) and the queues with their message counts (at most
// 300), as the dictionary rows come.
Sonuc<nlohmann::json> parametreler(kabuk::Uygulama& u, sidecar::SidecarDurum& d, const std::string& baglanti);
Sonuc<nlohmann::json> aq_kuyruklar(kabuk::Uygulama& u, sidecar::SidecarDurum& d, const std::string& baglanti);

// Bodies of `ddl_al`, `parametreler` and `aq_kuyruklar`.
void komutlari_kaydet(komut::Kayit& k);

}  // namespace ddl
