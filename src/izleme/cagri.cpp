#include "izleme/cagri.h"

#include <map>
#include <memory>
#include <string>

namespace izleme {

using json = nlohmann::json;

Sonuc<json> plsql_cagri(sidecar::SidecarDurum& d, std::string_view oturum, std::string_view sql, json girdiler,
                        json ciktilar, sidecar::Sure sure) {
  return sidecar::cagri_sureli(d, "plsql",
                               {{"ad", oturum}, {"sql", sql}, {"girdiler", std::move(girdiler)},
                                {"ciktilar", std::move(ciktilar)}, {"zamanAsimiMs", 0}},
                               sure);
}

Sonuc<json> sorgu_cagri(sidecar::SidecarDurum& d, std::string_view oturum, std::string_view sql, int max_satir) {
  return sidecar::cagri_sureli(d, "sorgula",
                               {{"ad", oturum}, {"sql", sql}, {"degiskenler", json::object()}, {"maxSatir", max_satir}},
                               sidecar::VARSAYILAN_SURE);
}

std::mutex& baglanti_sirasi(std::string_view tur, std::string_view baglanti) {
  static std::mutex harita_kilidi;
  static std::map<std::string, std::unique_ptr<std::mutex>, std::less<>> harita;
  std::string anahtar = std::string(tur) + '\n' + std::string(baglanti);
  std::lock_guard l(harita_kilidi);
  auto it = harita.find(anahtar);
  if (it == harita.end()) it = harita.emplace(std::move(anahtar), std::make_unique<std::mutex>()).first;
  return *it->second;
}

}  // namespace izleme
