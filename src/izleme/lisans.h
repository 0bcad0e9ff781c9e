#pragma once
// The packs permission: the user's statement that the database is licensed for the Diagnostics and Tuning Packs.
// Every query of a pack-licensed view or package passes `lisans_denetle` first, so that while it is off nothing
// of the kind is sent, not even a session check. The SQL-text lookup reads the shared SQL area and is not gated.
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "ortak/sonuc.h"

namespace kabuk {
class Uygulama;
}

namespace izleme {

struct IzlemeDurum;

// Refused with "izleme.lisans-kapali" in the current language while the permission is off.
Sonuc<void> lisans_denetle(const IzlemeDurum& d);
Sonuc<void> lisans_denetle(kabuk::Uygulama& u);

// `izleme_lisans`: sets the permission; answers the value set.
bool izleme_lisans(kabuk::Uygulama& u, bool acik);

// The statement of a gated kind ("ash", "awr", "sqlmon", "ash_ozet", "sqlmon_liste"); empty for any other.
std::string_view lisansli_sql(std::string_view tur);

// `izleme_lisansli_sorgu`: the rows of the kind's statement on "<connection>::izle".
Sonuc<nlohmann::json> izleme_lisansli_sorgu(kabuk::Uygulama& u, std::string_view baglanti, std::string_view tur);

// The ids that may go into the lookup's literal list: 1 to 13 ASCII letters or digits, the first 30 of them.
std::vector<std::string> gecerli_sql_idleri(const std::vector<std::string>& idler);

// `izleme_sql_metni`: {sql id → its row} from the shared SQL area.
Sonuc<nlohmann::json> izleme_sql_metni(kabuk::Uygulama& u, std::string_view baglanti, const std::vector<std::string>& idler);

}  // namespace izleme
