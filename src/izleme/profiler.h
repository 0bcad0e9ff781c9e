#pragma once
// The PL/SQL hierarchical profiler: whether it can be used on a connection, and one profiled run of a block (the
// profiler tables made when missing, start, the block, stop, rollback, analyse, the call tree as flat rows with
// their callers' ids). On the session "<connection>::profil"; runs of one connection take turns.
#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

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

namespace profiler {

struct ProfilYetenek {
  bool hprof = false;
  bool tablolar = false;
  std::vector<std::string> eksikler;
};

ProfilYetenek yetenek_cikar(const nlohmann::json& satir);
nlohmann::ordered_json yetenek_json(const ProfilYetenek& y);

// A run or trace id of a `plsql` reply: under `ciktilar` by the bind's name, else at the top level, else 0.
std::int64_t kimlik_oku(const nlohmann::json& yanit, std::string_view ad);

Sonuc<nlohmann::ordered_json> profil_yetenek(kabuk::Uygulama& u, sidecar::SidecarDurum& d, std::string_view baglanti);
Sonuc<nlohmann::ordered_json> profil_kos(kabuk::Uygulama& u, sidecar::SidecarDurum& d, std::string_view baglanti,
                                         std::string_view blok);
// The same run with the wait for the block's reply given (120 s in the command).
Sonuc<nlohmann::ordered_json> profil_kos_sureli(kabuk::Uygulama& u, sidecar::SidecarDurum& d,
                                                std::string_view baglanti, std::string_view blok,
                                                std::chrono::milliseconds blok_beklemesi);

void komutlari_kaydet(komut::Kayit& k);

}  // namespace profiler
