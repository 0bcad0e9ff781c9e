/*
 * Fills telemetry databases with known data through two routes. One opens a file through the
 * izleme code and hands it single samples as JSON rows, so they take the same write path as live
 * ones. The other skips that path and inserts straight into the sample, session and metric tables,
 * which must already exist with the columns named in its SQL. Failures on either route surface as
 * exceptions.
 */
#pragma once
// Telemetry files for tests, benchmarks and screenshot seeds: exact samples written the sampler's way, and a bulk
// generator (one transaction) of regular samples with sessions and metrics up to a fixed "now".
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <SQLiteCpp/SQLiteCpp.h>
#include <nlohmann/json.hpp>

#include "izleme/telemetri.h"

namespace telemetri_yardim {

// A fixed "now": a multiple of every bucket width of the window rule (1, 12, 72, 8640 s).
inline constexpr std::int64_t SIMDI = 1'749'997'440;

// Optional fields left empty are written as JSON null. The class is the exception: it starts as
// "ON CPU", so a row without a class needs an explicit nullopt.
struct Oturum {
  std::optional<std::int64_t> sid;
  std::optional<std::string> sinif = "ON CPU";
  std::optional<std::string> sql_id;
  std::string kullanici = "HR";
  std::optional<std::string> olay;
  std::optional<std::int64_t> bloklayan;
  std::optional<std::int64_t> bekleme_sn;
  std::string program = "sqlplus";
  std::string modul = "mod";
  std::string makine = "host";
};

// The time has no default, so each sample must set it.
struct Ornek {
  std::int64_t zaman;
  std::vector<Oturum> oturumlar;
  izleme::Metrikler metrikler;
  double sure_ms = 1;
  std::string baglanti = "HR";
};

inline std::unique_ptr<SQLite::Database> ac(const std::filesystem::path& yol) {
  auto db = izleme::dosyadan_ac(yol);
  if (!db) throw std::runtime_error(db.error());
  return std::move(*db);
}

// Writes one sample as the sampler does.
inline std::int64_t yaz(SQLite::Database& db, const Ornek& o) {
  nlohmann::json satirlar = nlohmann::json::array();
  // Turns an empty optional into JSON null, so the key stays in the row instead of going missing.
  auto ya = [](const auto& v) { return v ? nlohmann::json(*v) : nlohmann::json(nullptr); };
  for (const auto& s : o.oturumlar)
    satirlar.push_back({{"SID", ya(s.sid)},
                        {"USERNAME", s.kullanici},
                        {"MACHINE", s.makine},
                        {"PROGRAM", s.program},
                        {"MODUL", s.modul},
                        {"SQL_ID", ya(s.sql_id)},
                        {"SINIF", ya(s.sinif)},
                        {"OLAY", ya(s.olay)},
                        {"BLOKLAYAN", ya(s.bloklayan)},
                        {"BEKLEME_SN", ya(s.bekleme_sn)}});
  auto r = izleme::ornek_yaz(db, o.baglanti, o.zaman, satirlar, o.metrikler, o.sure_ms);
  if (!r) throw std::runtime_error(r.error());
  return *r;
}

// `adet` samples of `baglanti`, one every `adim` seconds, the last at `son`; each with `oturum` sessions (ids 100…,
// classes and SQL ids in turn) and about 20 metrics (counters rising steadily, levels moving). One transaction.
inline void doldur(SQLite::Database& db, const std::string& baglanti, std::int64_t son, std::int64_t adet,
                   std::int64_t adim, int oturum) {
  // Paired by index with the events below: both need six entries to match the modulo 6 further
  // down, and a null event goes with "ON CPU".
  static const char* SINIFLAR[] = {"ON CPU", "User I/O", "ON CPU", "Concurrency", "Commit", "System I/O"};
  static const char* OLAYLAR[] = {nullptr, "db file sequential read", nullptr, "latch: shared pool",
                                  "log file sync", "control file parallel write"};
  static const char* SAYACLAR[] = {"exec", "parse", "hard_parse", "commit", "rollback", "phys_read", "redo_bytes",
                                   "logons", "user_calls", "db_time", "cpu_time", "os_busy", "os_idle"};
  static const char* DUZEYLER[] = {"cursors", "sga", "pga", "os_cpus", "ses_active", "ses_inactive", "wc_user_i/o"};
  SQLite::Transaction t(db);
  SQLite::Statement o(db, "INSERT INTO telemetri_ornek (baglanti, zaman, aktif, bloklu, sure_ms) VALUES (?1, ?2, ?3, ?4, ?5)");
  SQLite::Statement s(db, "INSERT INTO telemetri_oturum (ornek_id, sid, serial_no, kullanici, makine, program, modul, "
                          "sql_id, sinif, olay, bloklayan, bekleme_sn) VALUES (?1, ?2, 1, ?3, 'host', 'app', 'mod', ?4, "
                          "?5, ?6, ?7, 0)");
  SQLite::Statement m(db, "INSERT INTO telemetri_metrik (ornek_id, ad, deger) VALUES (?1, ?2, ?3)");
  for (std::int64_t i = 0; i < adet; ++i) {
    // Counts back from the end: with son 100, adim 10 and adet 3 the times are 80, 90 and 100.
    const std::int64_t zaman = son - (adet - 1 - i) * adim;
    const int bloklu = (i % 7 == 0 && oturum > 1) ? 1 : 0;
    o.bind(1, baglanti);
    o.bind(2, zaman);
    o.bind(3, oturum);
    o.bind(4, bloklu);
    o.bind(5, 2.0 + static_cast<double>(i % 5));
    o.exec();
    o.reset();
    // Read before the session and metric inserts, which would change the last row id.
    const std::int64_t id = db.getLastInsertRowid();
    for (int k = 0; k < oturum; ++k) {
      const std::size_t c = static_cast<std::size_t>((i + k) % 6);
      s.bind(1, id);
      s.bind(2, std::int64_t{100 + k});
      s.bind(3, k % 2 ? "SCOTT" : "HR");
      // A session keeps its SQL id for three samples: session 0 has sql0 in samples 0 to 2, then
      // sql1.
      s.bind(4, "sql" + std::to_string((i / 3 + k) % 25));
      s.bind(5, SINIFLAR[c]);
      // Null is bound explicitly because a reset keeps the old bindings, and the previous row's
      // event would carry over.
      if (OLAYLAR[c]) s.bind(6, OLAYLAR[c]);
      else s.bind(6);
      // In samples 0, 7, 14 and so on, session 101 waits for session 100, matching the blocked
      // count of 1 in the sample row.
      if (bloklu && k == 1) s.bind(7, std::int64_t{100});
      else s.bind(7);
      s.exec();
      s.reset();
    }
    int j = 0;
    for (const char* ad : SAYACLAR) {
      m.bind(1, id);
      m.bind(2, ad);
      // Each counter grows by its position times adim per sample, a steady rate per second: with
      // adim 5, parse goes 10, 20, 30, which is 2 per second.
      m.bind(3, static_cast<double>((i + 1) * (++j) * adim));
      m.exec();
      m.reset();
    }
    for (const char* ad : DUZEYLER) {
      m.bind(1, id);
      m.bind(2, ad);
      // The position runs on from the 13 counters, so cursors starts at 1014, climbs by 10 to 1504
      // and drops back every 50 samples.
      m.bind(3, static_cast<double>(1000 + (i % 50) * 10 + (++j)));
      m.exec();
      m.reset();
    }
  }
  // An exception before this point rolls back the whole batch.
  t.commit();
}

}  // namespace telemetri_yardim
