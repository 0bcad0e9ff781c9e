#pragma once
// Bulk row import: the data import wizard's generated INSERT and all its rows go to the sidecar's bulk insert in
// one call, on the connection's import session ("<connection>::import"). Nothing but that one INSERT form passes.
#include <chrono>
#include <cstddef>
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

namespace veri {

// The generated form: after trimming it begins "INSERT INTO " (any case) and holds no ";". Else "veri.kapi-red".
Sonuc<void> insert_kapisi(std::string_view sql);

// How long a bulk insert of `satir` rows may take before it is given up: a large file needs more than the
// ordinary 120 s, and a call given up while the sidecar goes on would leave rows in the table behind our back.
std::chrono::milliseconds toplu_sure(std::size_t satir);

// The gate, the session ensure, then `topluEkle` with the statement and the rows as received; the reply unchanged.
// On a time-out the import is cancelled and "veri.sonuc-belirsiz" answered: some rows may have been written.
// `sure` replaces `toplu_sure` (tests).
Sonuc<nlohmann::json> veri_ice_aktar(kabuk::Uygulama& u, sidecar::SidecarDurum& d, std::string_view baglanti,
                                     std::string_view sql, const nlohmann::json& satirlar,
                                     std::optional<std::chrono::milliseconds> sure = std::nullopt);

// `veri_ice_aktar`.
void komutlari_kaydet(komut::Kayit& k);

}  // namespace veri
