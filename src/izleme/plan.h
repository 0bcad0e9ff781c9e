#pragma once
// Execution plans and the shared SQL area: the optimizer's estimated plan through EXPLAIN PLAN and the schema's
// plan table, the plan a cursor really ran with (v$sql_plan with its last-execution statistics), the runtime
// plan text of a worksheet's own session, and the shared SQL area's search and one statement's figures.
//
// Everything but the runtime plan runs on the connection's plan session "<connection>::plan", opened on demand.
// The runtime plan reads the worksheet's session and never opens it.
#include <cstddef>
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

namespace plan {

// Rows read back from the plan table, and the longest statement detail text, in characters.
inline constexpr int OKUMA_SINIRI = 500;
inline constexpr std::size_t DETAY_METIN_SINIRI = 4000;
// The short pattern's characters and the whole pattern's bytes (a bind of 4000 bytes at most, with room).
inline constexpr std::size_t KISA_DESEN = 60;
inline constexpr std::size_t TAM_DESEN_BAYT = 3900;
inline constexpr int HAVUZ_SAYFASI = 200;

// The statement identifier every plan request of this program uses: "talbr_<pid>".
std::string ifade_kimligi();

// The CREATE TABLE statement of the private plan table made when the schema has none.
std::string plan_tablosu_ddl();

// The statement as EXPLAIN gets it: trimmed, trailing semicolons dropped, named binds outside quoted literals
// replaced by NULL (":=" and positional ":1" stay).
std::string ifade_hazirla(std::string_view sql);

// A LIKE pattern (escape character "\") matching texts that begin with the statement, white-space runs matching
// any run; `sinir` characters of the statement at most.
std::string desen_kur(std::string_view metin, std::optional<std::size_t> sinir);
// {desen: the first 60 characters' pattern, tam: the whole statement's pattern, 3900 bytes at most}.
nlohmann::json plan_baglari(std::string_view metin);

// Makes sure the plan session of `baglanti` is open; answers its name.
Sonuc<std::string> oturum_garantile(kabuk::Uygulama& u, sidecar::SidecarDurum& d, std::string_view baglanti);

// EXPLAIN (creating the plan table when the schema has none), read-back ordered by step id, delete. Answers the
// read-back's `satirlar` (null when the reply has none). Commits nothing; the caller does.
Sonuc<nlohmann::json> plan_al_ic(sidecar::SidecarDurum& d, std::string_view oturum, std::string_view sql);

// Command `plan_al`: requests of one connection run one at a time, since they share the statement identifier.
Sonuc<nlohmann::json> plan_al(kabuk::Uygulama& u, sidecar::SidecarDurum& d, std::string_view baglanti,
                              std::string_view sql);
// Command `gercek_plan`: the plan steps of the newest matching cursor of the connected user, with the actual
// rows and time of its last execution; empty when no cursor matches.
Sonuc<nlohmann::json> gercek_plan(kabuk::Uygulama& u, sidecar::SidecarDurum& d, std::string_view baglanti,
                                  std::string_view sql_parcasi);
// Command `ws_calisma_plani`: the DBMS_XPLAN text of the matching cursor (the session's last one without `sql`)
// on the worksheet's own session.
Sonuc<std::string> ws_calisma_plani(kabuk::Uygulama& u, sidecar::SidecarDurum& d, std::string_view baglanti,
                                    std::int64_t ws, std::optional<std::string_view> sql);
// Command `sql_havuzda_ara`: one page of 200 cached statements containing `arama`, newest activity first.
Sonuc<nlohmann::json> sql_havuzda_ara(kabuk::Uygulama& u, sidecar::SidecarDurum& d, std::string_view baglanti,
                                      std::string_view arama, std::int64_t offset);
// Command `sql_detay`: one statement's figures summed over its child cursors, with the first 4000 characters of
// its text; an empty array when the id is not cached.
Sonuc<nlohmann::json> sql_detay(kabuk::Uygulama& u, sidecar::SidecarDurum& d, std::string_view baglanti,
                                std::string_view sql_id);

void komutlari_kaydet(komut::Kayit& k);

}  // namespace plan
