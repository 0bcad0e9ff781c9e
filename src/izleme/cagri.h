#pragma once
// The sidecar calls the advisor and the profiler make on their own sessions, and the one-at-a-time order of their
// runs on a connection.
#include <cstdint>
#include <mutex>
#include <string_view>

#include <nlohmann/json.hpp>

#include "oracle/sidecar.h"
#include "ortak/sonuc.h"

namespace izleme {

// A PL/SQL block with its in and out binds, without the sidecar's own statement time-out (the caller's wait bounds it).
Sonuc<nlohmann::json> plsql_cagri(sidecar::SidecarDurum& d, std::string_view oturum, std::string_view sql,
                                  nlohmann::json girdiler = nlohmann::json::object(),
                                  nlohmann::json ciktilar = nlohmann::json::object(),
                                  sidecar::Sure sure = sidecar::VARSAYILAN_SURE);

// A query without binds, at most `max_satir` rows.
Sonuc<nlohmann::json> sorgu_cagri(sidecar::SidecarDurum& d, std::string_view oturum, std::string_view sql, int max_satir);

// An integer cell of a result row: decimal text (a leading '+' allowed), else a JSON integer in range, else 0.
std::int64_t tam_hucre(const nlohmann::json& satir, std::string_view anahtar);

// One lock per kind of run and connection: two runs of one kind on one connection go one after the other.
std::mutex& baglanti_sirasi(std::string_view tur, std::string_view baglanti);

}  // namespace izleme
