#pragma once
// A worker session of the export engine over the fake sidecar: the scene with its call log, the session handle on
// "HR::export1", and rule builders for the dictionary and metadata queries the engine sends.
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "export/export_oturum.h"
#include "yardim/oturum_yardim.h"

namespace export_yardim {

using json = nlohmann::json;

struct ExportSahne {
  oturum_yardim::Sahne s;
  export_kosu::Oturum o;
  explicit ExportSahne(const json& senaryo = json::object())
      : s(senaryo),
        o{"HR::export1", std::make_shared<const sidecar::RpcCagrisi>(sidecar::rpc_cagrisi(s.d, sidecar::VARSAYILAN_SURE)),
          // As the program wires a run: data batches read from their reply lines.
          std::make_shared<const export_kosu::HamCagri>([d = &s.d](std::string_view m, const json& p) {
            return sidecar::cagri_ham(*d, m, p, sidecar::VARSAYILAN_SURE);
          })} {}

  // The SQL of every "sorgula" call, in order.
  std::vector<std::string> sqller() const {
    std::vector<std::string> v;
    for (const auto& p : s.parametreler("sorgula")) v.push_back(p["sql"].get<std::string>());
    return v;
  }
  std::vector<std::string> metodlar() const {
    std::vector<std::string> v;
    for (const auto& c : s.cagrilar()) v.push_back(c["metod"].get<std::string>());
    return v;
  }
};

inline json satirlar(json rows) {
  return {{"kolonlar", json::array()}, {"satirlar", std::move(rows)}, {"bitti", true}, {"sonucVarMi", true}};
}

inline json kural(json eslesme, json sonuc, std::string metod = "sorgula") {
  return {{"metod", std::move(metod)}, {"eslesme", std::move(eslesme)}, {"sonuc", std::move(sonuc)}};
}
inline json hata_kurali(json eslesme, std::string hata, std::string metod = "sorgula") {
  return {{"metod", std::move(metod)}, {"eslesme", std::move(eslesme)}, {"hata", std::move(hata)}};
}

// get_ddl (or get_dependent_ddl with `bagimli`) of type `tip` for the name `ad` answers `ddl`.
inline json ddl_kurali(const std::string& tip, const std::string& ad, const std::string& ddl, bool bagimli = false) {
  return kural({{"sql", bagimli ? "get_dependent_ddl\\(" : "get_ddl\\("},
                {"degiskenler.t", "^" + tip + "$"},
                {"degiskenler.n", "^" + ad + "$"}},
               satirlar(json::array({{{"DDL", ddl}}})));
}
inline json ddl_hatasi(const std::string& tip, const std::string& hata, bool bagimli = false) {
  return hata_kurali({{"sql", bagimli ? "get_dependent_ddl\\(" : "get_ddl\\("}, {"degiskenler.t", "^" + tip + "$"}},
                     hata);
}

}  // namespace export_yardim
