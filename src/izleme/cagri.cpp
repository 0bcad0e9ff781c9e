/*
 * Sends two kinds of request to the sidecar, reads integers out of JSON rows, and hands out the
 * locks that put runs in order. The lock table is the only state kept here.
 */
#include "izleme/cagri.h"

#include <charconv>
#include <cstdint>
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

// from_chars accepts no leading plus, so one is removed, and the whole text must be used up: "+42"
// gives 42, while "42.5" and empty text give 0. A caller cannot tell such a 0 from a real one.
std::int64_t tam_hucre(const json& satir, std::string_view anahtar) {
  if (!satir.is_object()) return 0;
  auto it = satir.find(anahtar);
  if (it == satir.end()) return 0;
  if (it->is_string()) {
    std::string_view s = it->get_ref<const std::string&>();
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    std::int64_t n = 0;
    auto [son, ec] = std::from_chars(s.data(), s.data() + s.size(), n);
    if (!s.empty() && ec == std::errc() && son == s.data() + s.size()) return n;
  }
  if (it->is_number_integer()) {
    if (it->is_number_unsigned()) {
      const auto u = it->get<std::uint64_t>();
      // A larger value would turn negative in the conversion.
      return u <= static_cast<std::uint64_t>(INT64_MAX) ? static_cast<std::int64_t>(u) : 0;
    }
    return it->get<std::int64_t>();
  }
  return 0;
}

// The table's own lock covers only the lookup; the caller locks the mutex it gets. Entries are
// never erased and each mutex sits in its own allocation, so the reference stays valid as the map
// grows.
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
