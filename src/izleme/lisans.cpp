/*
 * Answers on-demand questions about a connection by sending SQL through the sidecar on that
 * connection's own monitoring session. Two paths lead there: a fixed table of pack-licensed
 * statements picked by kind, which must pass the permission flag in IzlemeDurum, and a lookup of
 * SQL texts by id, which filters its ids instead and never reads the flag. Both make sure the
 * session exists before they call "sorgula", and both hand errors back unchanged. The licensed
 * path returns the rows as they came, the lookup re-keys them by SQL id.
 */
#include "izleme/lisans.h"

#include <chrono>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "izleme/izleme.h"
#include "izleme/telemetri.h"
#include "izleme/yakalama.h"
#include "kabuk/kabuk.h"
#include "oracle/oturumlar.h"
#include "oracle/sidecar.h"
#include "ortak/dil.h"
#include "ortak/olcum.h"
#include "ortak/sql_tirnak.h"

namespace izleme {

namespace {

struct LisansliTur {
  std::string_view tur;
  std::string_view sql;
};

// 1/24 of a day limits a statement to the last hour, and dividing by 1e6 turns Oracle's
// microseconds into seconds. "ash_ozet" carries no FETCH FIRST: grouping by minute and wait class
// keeps its result small.
constexpr LisansliTur TURLER[] = {
    {"ash",
     "SELECT sample_time, session_id, session_state, event, wait_class, sql_id FROM v$active_session_history WHERE "
     "sample_time > SYSDATE - 1/24 FETCH FIRST 1000 ROWS ONLY"},
    {"awr",
     "SELECT snap_id, begin_interval_time, end_interval_time FROM dba_hist_snapshot ORDER BY snap_id DESC FETCH FIRST "
     "50 ROWS ONLY"},
    {"sqlmon",
     "SELECT sql_id, status, elapsed_time, sql_exec_start FROM v$sql_monitor WHERE status = 'EXECUTING' FETCH FIRST 50 "
     "ROWS ONLY"},
    {"ash_ozet",
     "SELECT /* TALBR-IZLEME */ to_char(trunc(sample_time, 'MI'), 'YYYY-MM-DD HH24:MI') dk, CASE WHEN session_state = "
     "'ON CPU' THEN 'ON CPU' ELSE nvl(wait_class, 'Other') END sinif, count(*) adet FROM v$active_session_history "
     "WHERE sample_time > SYSDATE - 1/24 AND session_type = 'FOREGROUND' GROUP BY trunc(sample_time, 'MI'), CASE WHEN "
     "session_state = 'ON CPU' THEN 'ON CPU' ELSE nvl(wait_class, 'Other') END ORDER BY 1"},
    {"sqlmon_liste",
     "SELECT /* TALBR-IZLEME */ sql_id, status, username, round(elapsed_time/1e6, 1) sure_sn, round(cpu_time/1e6, 1) "
     "cpu_sn, buffer_gets, disk_reads, to_char(sql_exec_start, 'HH24:MI:SS') baslangic, substr(sql_text, 1, 200) "
     "metin FROM v$sql_monitor WHERE sql_exec_start > SYSDATE - 1/24 ORDER BY CASE status WHEN 'EXECUTING' THEN 0 "
     "ELSE 1 END, elapsed_time DESC FETCH FIRST 20 ROWS ONLY"},
};

constexpr std::size_t EN_COK_SQL_ID = 30;
constexpr std::size_t SQL_ID_UZUNLUK = 13;

// Explicit ASCII ranges keep the test independent of the locale, and no quote, comma or space can
// pass into the statement text.
bool sql_id_mi(std::string_view s) {
  if (s.empty() || s.size() > SQL_ID_UZUNLUK) return false;
  for (unsigned char c : s)
    if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) return false;
  return true;
}

}  // namespace

// The flag is atomic, so the check needs no registry lock.
Sonuc<void> lisans_denetle(const IzlemeDurum& d) {
  if (!d.paketler_lisansli.load()) return hata(dil::metin("izleme.lisans-kapali"));
  return {};
}

Sonuc<void> lisans_denetle(kabuk::Uygulama& u) { return lisans_denetle(u.durum<IzlemeDurum>()); }

bool izleme_lisans(kabuk::Uygulama& u, bool acik) {
  // Takes effect at the next check; a query that has already passed its own check still runs.
  u.durum<IzlemeDurum>().paketler_lisansli.store(acik);
  return acik;
}

std::string_view lisansli_sql(std::string_view tur) {
  for (const auto& t : TURLER)
    if (t.tur == tur) return t.sql;
  // The empty view stands for "unknown kind", so no table entry may have an empty statement.
  return {};
}

Sonuc<nlohmann::json> izleme_lisansli_sorgu(kabuk::Uygulama& u, std::string_view baglanti, std::string_view tur) {
  // Must stay ahead of oturum_garanti, or a refused request would already have touched the
  // database.
  if (auto g = lisans_denetle(u); !g) return hata(g.error());
  const std::string_view sql = lisansli_sql(tur);
  if (sql.empty()) return hata(dil::metin("izleme.lisans-kapali"));
  auto& sd = u.durum<sidecar::SidecarDurum>();
  const std::string oturum = izle_oturumu(baglanti);
  if (auto g = baglantilar::oturum_garanti(u, sd, baglanti, oturum); !g) return hata(g.error());
  auto r = sidecar::cagri_sureli(sd, "sorgula",
                                 {{"ad", oturum}, {"sql", sql}, {"degiskenler", nlohmann::json::object()},
                                  {"maxSatir", 1000}, {"tampon", 500}},
                                 sidecar::VARSAYILAN_SURE);
  if (!r) return hata(r.error());
  if (r->is_object()) {
    if (auto it = r->find("satirlar"); it != r->end()) return std::move(*it);
  }
  // An answer without "satirlar" is a success holding null, not an error.
  return nlohmann::json(nullptr);
}

std::vector<std::string> gecerli_sql_idleri(const std::vector<std::string>& idler) {
  std::vector<std::string> v;
  for (const auto& id : idler) {
    // Only accepted ids count towards the cap: with 2 malformed ids followed by 31 good ones, the
    // first 30 good ones are kept. Duplicates are not removed and take up places.
    if (v.size() == EN_COK_SQL_ID) break;
    if (sql_id_mi(id)) v.push_back(id);
  }
  return v;
}

Sonuc<nlohmann::json> izleme_sql_metni(kabuk::Uygulama& u, std::string_view baglanti,
                                       const std::vector<std::string>& idler) {
  const auto gecen = gecerli_sql_idleri(idler);
  // Besides saving a call, this avoids "IN ()", which Oracle rejects as a syntax error.
  if (gecen.empty()) return nlohmann::json::object();
  std::string liste;
  for (const auto& id : gecen) liste += (liste.empty() ? "" : ",") + sql_tirnak::metin(id);
  // v$sql has a row per child cursor; grouping sums their figures into one row per id, so 30 ids
  // at most stay below the maxSatir of 50.
  const std::string sql = fmt::format(
      "SELECT /* TALBR-IZLEME */ sql_id, max(substr(sql_text, 1, 300)) metin, sum(executions) calistirma, "
      "round(sum(elapsed_time)/1e6, 2) sure_sn, round(sum(cpu_time)/1e6, 2) cpu_sn, sum(disk_reads) disk, "
      "sum(buffer_gets) buffer, max(module) modul, max(plan_hash_value) plan_hash FROM v$sql WHERE sql_id IN ({}) "
      "GROUP BY sql_id",
      liste);
  auto& sd = u.durum<sidecar::SidecarDurum>();
  const std::string oturum = izle_oturumu(baglanti);
  if (auto g = baglantilar::oturum_garanti(u, sd, baglanti, oturum); !g) return hata(g.error());
  // Started after the session is ensured, so the recorded time covers the query alone; a failed
  // call returns before anything is recorded.
  const auto t0 = std::chrono::steady_clock::now();
  auto r = sidecar::cagri_sureli(sd, "sorgula",
                                 {{"ad", oturum}, {"sql", sql}, {"degiskenler", nlohmann::json::object()},
                                  {"maxSatir", 50}, {"tampon", 50}},
                                 sidecar::VARSAYILAN_SURE);
  if (!r) return hata(r.error());
  olcum::kaydet_ms(u, "izleme_sql_metni",
                   std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count(),
                   fmt::format("{} n={}", baglanti, gecen.size()));
  nlohmann::json cevap = nlohmann::json::object();
  if (r->is_object()) {
    auto it = r->find("satirlar");
    if (it != r->end() && it->is_array())
      for (auto& satir : *it) {
        if (!satir.is_object()) continue;
        // Oracle folds unquoted column names to upper case, hence the key's spelling.
        auto id = satir.find("SQL_ID");
        auto ad = id == satir.end() ? std::optional<std::string>() : metin(*id);
        // The id is held in its own string before the row is moved away. Ids the database returned
        // no row for are simply absent from the answer.
        if (ad) cevap[*ad] = std::move(satir);
      }
  }
  return cevap;
}

}  // namespace izleme
