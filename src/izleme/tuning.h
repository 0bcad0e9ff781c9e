#pragma once
// The SQL Tuning Advisor behind one worksheet button: whether it can be used on a connection, and one advisor run
// on a statement (create, execute with a time limit, report, findings and actions, the report read into
// recommendations, the task dropped unless a recommendation needs it). On the session "<connection>::tuning";
// runs of one connection take turns.
#include <chrono>
#include <cstdint>
#include <optional>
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

namespace tuning {

// One recommendation of the advisor's text report.
struct Oneri {
  std::string baslik;
  std::string mesaj;
  std::optional<double> kazanc;
  std::vector<std::string> ifadeler;
};

struct TuningYetenek {
  bool paket = false;
  bool advisor_yetkisi = false;
  bool tuning_pack = false;
  std::vector<std::string> eksikler;
};

// The recommendations of a TEXT report, in report order; empty when it holds no finding.
std::vector<Oneri> rapordan_oneriler(std::string_view rapor);
nlohmann::ordered_json oneri_json(const Oneri& o);

// The capability from the query's first row (null when there is none); `paketler_lisansli` is the user's packs
// setting, listed among what is missing when off.
TuningYetenek yetenek_cikar(const nlohmann::json& satir, bool paketler_lisansli);
nlohmann::ordered_json yetenek_json(const TuningYetenek& y);

// The advisor's time limit: absent 60, else clamped to 10..3600.
std::int64_t zaman_limiti(std::optional<std::int64_t> sn);
// "TALBR_TUNE_<milliseconds since the epoch modulo 1,000,000>".
std::string gorev_adi(std::chrono::system_clock::time_point an);

Sonuc<nlohmann::ordered_json> tuning_yetenek(kabuk::Uygulama& u, sidecar::SidecarDurum& d, std::string_view baglanti);
Sonuc<nlohmann::ordered_json> tuning_kos(kabuk::Uygulama& u, sidecar::SidecarDurum& d, std::string_view baglanti,
                                         std::string_view sql, std::optional<std::int64_t> zaman_limiti_sn);
// The same run with the core's wait for the execute step (the limit and a minute, in the command) and the moment
// that names the task given.
Sonuc<nlohmann::ordered_json> tuning_kos_sureli(kabuk::Uygulama& u, sidecar::SidecarDurum& d,
                                                std::string_view baglanti, std::string_view sql,
                                                std::optional<std::int64_t> zaman_limiti_sn,
                                                std::chrono::milliseconds yurutme_beklemesi,
                                                std::chrono::system_clock::time_point an);

void komutlari_kaydet(komut::Kayit& k);

}  // namespace tuning
