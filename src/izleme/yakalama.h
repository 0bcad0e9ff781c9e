#pragma once
// Every Oracle query of the sampler, on the connection's "::izle" session: the active-session sample, the probe
// of the seven metric parts, the one UNION ALL built from the parts that passed, the metric fetch and the test
// that tells a lost connection from other errors.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "izleme/telemetri.h"
#include "ortak/sonuc.h"

namespace kabuk {
class Uygulama;
}
namespace sidecar {
struct SidecarDurum;
}

namespace izleme {

// The tag every monitoring statement carries right after its first keyword.
inline constexpr std::string_view ETIKET = "/* TALBR-IZLEME */";

// The active-session statement, exactly as it is sent.
extern const std::string ORNEK_SQL;

struct MetrikParcasi {
  std::string_view ad;
  std::string_view sql;
};
// The seven parts in their fixed order.
const std::vector<MetrikParcasi>& metrik_parcalari();

// "<connection>::izle".
std::string izle_oturumu(std::string_view baglanti);

// The sample's rows; the session is made sure of first (opened when the sidecar lacks it). A lost connection
// closes the session as broken so that the next sample opens a fresh one.
Sonuc<nlohmann::json> ornek_cek(kabuk::Uygulama& u, sidecar::SidecarDurum& d, std::string_view baglanti);

struct Yoklama {
  std::vector<std::string> gecen;    // in table order
  std::vector<std::string> hatalar;  // "<part>: <first line of the error>"
};
// One single-row query per part on the existing session.
Yoklama metrik_parcalari_yokla(sidecar::SidecarDurum& d, std::string_view baglanti);

// The UNION ALL of the named parts in table order; empty when none is named.
std::string metrik_sql_kur(const std::vector<std::string>& gecen);

// The (name, value) pairs of one metric query; rows that do not convert are skipped.
Sonuc<Metrikler> metrik_cek(sidecar::SidecarDurum& d, std::string_view baglanti, std::string_view sql);

// Whether an error text means the database connection is gone.
bool kopma_hatasi(std::string_view metin);

}  // namespace izleme
