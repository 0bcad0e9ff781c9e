/*
 * Runs fixed queries against Oracle's dictionary views through dba_sorgu and returns the rows as
 * JSON, most failures being reworded by yetkisiz_erisim_cevir under a message key for the feature.
 * Views made of several statements go through aile, which merges their results into one object.
 * The tablespace list also touches local state: under indeks.kilit it stores size samples in the
 * connection's SQLite index and derives growth from the oldest one. The two actions, switching a
 * scheduler job and restoring a dropped table, build their statement text with quoted names. The
 * registration function at the end ties these functions to command names and unpacks their
 * arguments.
 */
#include "dba/katalog.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include <SQLiteCpp/SQLiteCpp.h>
#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "dba/dba.h"
#include "indeks/indeks.h"
#include "kabuk/kabuk.h"
#include "komut/komut_yonlendirici.h"
#include "ortak/ascii.h"
#include "ortak/dil.h"
#include "ortak/sql_tirnak.h"

using nlohmann::json;

namespace dba {

namespace {

// ---- statements -------------------------------------------------------------------------------------------

constexpr std::string_view TABLESPACE =
    "SELECT m.tablespace_name,\n"
    "  ROUND(m.used_space * t.block_size / 1048576) kullanilan_mb,\n"
    "  ROUND(m.tablespace_size * t.block_size / 1048576) toplam_mb,\n"
    "  ROUND(m.used_percent, 1) doluluk,\n"
    "  (SELECT count(*) FROM (SELECT tablespace_name FROM dba_data_files UNION ALL SELECT tablespace_name FROM "
    "dba_temp_files) d\n"
    "   WHERE d.tablespace_name = m.tablespace_name) dosya_sayisi,\n"
    "  (SELECT max(autoextensible) FROM (SELECT tablespace_name, autoextensible FROM dba_data_files\n"
    "   UNION ALL SELECT tablespace_name, autoextensible FROM dba_temp_files) d\n"
    "   WHERE d.tablespace_name = m.tablespace_name) autoextend,\n"
    "  t.status\n"
    "FROM dba_tablespace_usage_metrics m JOIN dba_tablespaces t ON t.tablespace_name = m.tablespace_name\n"
    "ORDER BY m.used_percent DESC";

// `zaman` holds days since 1970 as a fraction, the unit dba_tablespace computes. There is no
// unique key: the age test in trend_ekle is what keeps samples apart.
constexpr std::string_view TS_TABLO =
    "CREATE TABLE IF NOT EXISTS ts_gecmis\n  (ts_adi TEXT NOT NULL, kullanilan_mb REAL NOT NULL, zaman REAL NOT NULL)";
// Both look-ups of every tablespace read the samples of one name in time order: without this index each of them
// reads the whole table, which grows by a row per tablespace per hour, while every index user waits.
constexpr std::string_view TS_DIZIN = "CREATE INDEX IF NOT EXISTS ts_gecmis_ad_zaman ON ts_gecmis (ts_adi, zaman)";
// max() over no rows still yields one row holding NULL, so a tablespace without samples is
// recognised by the NULL and not by a missing row.
constexpr std::string_view TS_SON = "SELECT max(zaman) FROM ts_gecmis WHERE ts_adi = ?1";
constexpr std::string_view TS_EKLE = "INSERT INTO ts_gecmis (ts_adi, kullanilan_mb, zaman) VALUES (?1, ?2, ?3)";
// The oldest sample is the base of the trend. Nothing here deletes samples, so the rate is an
// average since the first one and not a recent slope.
constexpr std::string_view TS_ILK = "SELECT kullanilan_mb, zaman FROM ts_gecmis WHERE ts_adi = ?1 ORDER BY zaman LIMIT 1";
// One hour in days, 3600 / 86400. The comparison is strict: a sample exactly 3600 seconds old is
// still fresh, one of 3601 seconds is followed by a new one.
constexpr double SAAT_GUN = 0.041666666666666664;
// 0.04 days is 3456 seconds, a little under the sampling hour, so a trend can already show before
// the second sample is stored. It also keeps the divisor in trend_ekle away from zero.
constexpr double TREND_ALT_GUN = 0.04;

// Days between two sample times. Both are whole seconds divided by 86400, so the difference is brought back onto
// whole seconds: taken straight, two times near 20800 days lose the last digits, and 72 minutes came out as
// 0.0499999999993 days, shown as "0.0".
double gun_farki(double simdi, double once) { return std::round((simdi - once) * 86400.0) / 86400.0; }

// The join gives one row per segment, so the bytes of a partitioned table are summed, while
// num_rows repeats on those rows and is taken with MAX. Without GROUP BY the query returns one row
// even when nothing matches, and NVL turns its nulls into 0. A null :owner switches the schema
// condition off.
constexpr std::string_view TABLO_OLCU =
    "SELECT NVL(ROUND(SUM(s.bytes)/1048576), 0) mb, NVL(MAX(t.num_rows), 0) satir FROM all_tables t "
    "LEFT JOIN dba_segments s ON s.owner = t.owner AND s.segment_name = t.table_name "
    "WHERE t.table_name = :tablo AND (:owner IS NULL OR t.owner = :owner)";
// The estimate needs no dba_segments: 2,000,000 rows of 110 bytes are 220,000,000 bytes, shown as
// 210 MB. A table without statistics has null counts and comes out as 0.
constexpr std::string_view TABLO_OLCU_TAHMIN =
    "SELECT NVL(ROUND(MAX(t.num_rows * t.avg_row_len) / 1048576), 0) mb, NVL(MAX(t.num_rows), 0) satir "
    "FROM all_tables t WHERE t.table_name = :tablo AND (:owner IS NULL OR t.owner = :owner)";

// One statement of a family. The views point at string literals, which live as long as the
// program, so the constexpr tables below can hold them without owning anything.
struct Ifade {
  std::string_view etiket;
  std::string_view sql;
  std::string_view anahtar;  // the result key
};

// The switch count covers the last 24 hours, and an hour without a log switch has no row at all.
// v$undostat keeps ten-minute intervals, so its 144 newest rows span one day.
constexpr Ifade REDO[] = {
    {"dba_redo",
     "SELECT l.group#, l.thread#, l.sequence#, ROUND(l.bytes/1048576) mb, l.members, l.archived, l.status\n"
     "  FROM v$log l ORDER BY l.group#",
     "redo"},
    {"dba_redo_switch",
     "SELECT to_char(first_time,'YYYY-MM-DD HH24') saat, count(*) adet\n"
     "  FROM v$log_history\n"
     "  WHERE first_time > SYSDATE - 1\n"
     "  GROUP BY to_char(first_time,'YYYY-MM-DD HH24')\n"
     "  ORDER BY 1 DESC",
     "switchSaatlik"},
    {"dba_undo",
     "SELECT to_char(begin_time,'YYYY-MM-DD HH24:MI') baslangic, to_char(end_time,'YYYY-MM-DD HH24:MI') bitis,\n"
     "  undoblks, txncount, maxquerylen, ssolderrcnt, nospaceerrcnt, tuned_undoretention\n"
     "  FROM v$undostat\n"
     "  ORDER BY begin_time DESC\n"
     "  FETCH FIRST 144 ROWS ONLY",
     "undo"},
    {"dba_temp",
     "SELECT tablespace_name, ROUND(tablespace_size/1048576) toplam_mb, ROUND(free_space/1048576) bos_mb,\n"
     "  ROUND((tablespace_size-free_space)/tablespace_size*100,1) doluluk\n"
     "  FROM dba_temp_free_space\n"
     "  ORDER BY doluluk DESC",
     "temp"},
};
// Dates become text in the query, and an empty one stays null, as for an account that is not
// locked. `profile` stands in both results, so a user can be matched with the limits that apply.
constexpr Ifade KULLANICILAR[] = {
    {"dba_kullanicilar",
     "SELECT username, account_status, profile, default_tablespace, temporary_tablespace,\n"
     "  to_char(created,'YYYY-MM-DD') olusturulma,\n"
     "  to_char(expiry_date,'YYYY-MM-DD') sifre_bitis,\n"
     "  to_char(lock_date,'YYYY-MM-DD') kilit_tarihi\n"
     "  FROM dba_users\n"
     "  ORDER BY username",
     "kullanicilar"},
    {"dba_profiller",
     "SELECT profile, resource_name, resource_type, limit\n"
     "  FROM dba_profiles\n"
     "  ORDER BY profile, resource_name",
     "profiller"},
};
// Both lists stop at the 100 newest rows. Oracle puts nulls first in a descending sort, so without
// the IS NOT NULL condition datafile rows lacking a completion time would take the top places.
constexpr Ifade RMAN[] = {
    {"dba_rman_joblar",
     "SELECT session_key, to_char(start_time,'YYYY-MM-DD HH24:MI') baslangic,\n"
     "  to_char(end_time,'YYYY-MM-DD HH24:MI') bitis, status, input_type,\n"
     "  ROUND(input_bytes/1048576) input_mb, ROUND(output_bytes/1048576) output_mb,\n"
     "  ROUND(elapsed_seconds/60,1) dakika\n"
     "  FROM v$rman_backup_job_details\n"
     "  ORDER BY start_time DESC\n"
     "  FETCH FIRST 100 ROWS ONLY",
     "joblar"},
    {"dba_rman_datafile",
     "SELECT file#, to_char(completion_time,'YYYY-MM-DD HH24:MI') tamamlanma,\n"
     "  ROUND(blocks*block_size/1048576) mb, incremental_level, marked_corrupt\n"
     "  FROM v$backup_datafile\n"
     "  WHERE completion_time IS NOT NULL\n"
     "  ORDER BY completion_time DESC\n"
     "  FETCH FIRST 100 ROWS ONLY",
     "datafileler"},
};
// The first statement reads the plan in force in the running instance, the other two the stored
// plan definitions.
constexpr Ifade RESOURCE_MANAGER[] = {
    {"dba_rm_aktif_plan", "SELECT name, is_top_plan FROM v$rsrc_plan", "aktifPlan"},
    {"dba_rm_planlar",
     "SELECT plan, comments, mandatory\n"
     "  FROM dba_rsrc_plans\n"
     "  ORDER BY plan",
     "planlar"},
    {"dba_rm_directifler",
     "SELECT plan, group_or_subplan, comments, mgmt_p1, parallel_degree_limit_p1\n"
     "  FROM dba_rsrc_plan_directives\n"
     "  ORDER BY plan, group_or_subplan",
     "directifler"},
};
// The two directions of one dependency graph: what the object uses, then what uses it. aile passes
// the same binds to both, so both must use exactly :o and :n. Each direction is cut at 300 rows.
constexpr Ifade BAGIMLILIK[] = {
    {"dba_bagimli_alt",
     "SELECT referenced_owner owner, referenced_name ad, referenced_type tip\n"
     "  FROM all_dependencies WHERE owner = :o AND name = :n\n"
     "  ORDER BY 1,2 FETCH FIRST 300 ROWS ONLY",
     "kullandiklari"},
    {"dba_bagimli_ust",
     "SELECT owner, name ad, type tip FROM all_dependencies\n"
     "  WHERE referenced_owner = :o AND referenced_name = :n\n"
     "  ORDER BY 1,2 FETCH FIRST 300 ROWS ONLY",
     "kullananlar"},
};
// The two {} are filled by dba_audit with the filter and the row limit. `1=1` lets the filter
// start with AND or be left out. A literal brace added to this text would have to be doubled for
// fmt.
constexpr std::string_view AUDIT =
    "SELECT username, to_char(timestamp,'YYYY-MM-DD HH24:MI:SS') zaman, owner, obj_name, action_name, returncode, "
    "os_username, terminal FROM dba_audit_trail WHERE 1=1 {} ORDER BY timestamp DESC FETCH FIRST {} ROWS ONLY";
// The one named bind :arama serves all three columns. Upper-casing both sides makes the search
// ignore case.
constexpr std::string_view AUDIT_SUZGEC =
    "AND (UPPER(username) LIKE UPPER(:arama) OR UPPER(action_name) LIKE UPPER(:arama) OR UPPER(obj_name) LIKE "
    "UPPER(:arama))";

// Times are converted to the server's own offset, which is returned as sunucu_dilim. A job counts
// as late only when enabled and more than 10 minutes past its next run: due at 10:00, it is 0 at
// 10:09 and 1 at 10:11. A null next run makes the condition unknown and falls to 0. Running and
// broken jobs sort first, so the row limit cuts them last.
constexpr std::string_view JOBLAR =
    "SELECT owner, job_name, enabled, state, failure_count,\n"
    "  to_char(last_start_date AT TIME ZONE to_char(SYSTIMESTAMP,'TZH:TZM'),'YYYY-MM-DD HH24:MI') son_calisma,\n"
    "  to_char(next_run_date AT TIME ZONE to_char(SYSTIMESTAMP,'TZH:TZM'),'YYYY-MM-DD HH24:MI') sonraki_calisma,\n"
    "  to_char(SYSTIMESTAMP,'TZH:TZM') sunucu_dilim,\n"
    "  last_run_duration, repeat_interval,\n"
    "  CASE WHEN enabled = 'TRUE' AND next_run_date < SYSTIMESTAMP - INTERVAL '10' MINUTE THEN 1 ELSE 0 END gecikmis\n"
    "  FROM dba_scheduler_jobs\n"
    "  ORDER BY DECODE(state,'RUNNING',0,'BROKEN',1,2), failure_count DESC, owner, job_name\n"
    "  FETCH FIRST 5000 ROWS ONLY";
// The job's 20 newest runs, with the time shifted to the server's offset as in the job list so
// that the two can be compared.
constexpr std::string_view JOB_CALISMALARI =
    "SELECT to_char(log_date AT TIME ZONE to_char(SYSTIMESTAMP,'TZH:TZM'),'YYYY-MM-DD HH24:MI:SS') zaman, "
    "status durum, error# hata_no,\n"
    "  to_char(run_duration) sure, additional_info bilgi\n"
    "  FROM dba_scheduler_job_run_details\n"
    "  WHERE owner = :o AND job_name = :j\n"
    "  ORDER BY log_date DESC\n"
    "  FETCH FIRST 20 ROWS ONLY";

// The bin's `space` is in blocks of the tablespace the table lived in; 8192 bytes where that is not known.
constexpr std::string_view COP_DBA =
    "SELECT r.owner, r.object_name, r.original_name, r.type, r.droptime, r.can_undrop, "
    "r.space * NVL(t.block_size, 8192) / 1048576 mb\n"
    "  FROM dba_recyclebin r LEFT JOIN dba_tablespaces t ON t.tablespace_name = r.ts_name "
    "WHERE r.type = 'TABLE' ORDER BY r.droptime DESC";
// The signed-in user's own bin, for when the DBA view cannot be read. That view has no owner
// column, so `user` supplies it and the rows keep the shape of COP_DBA.
constexpr std::string_view COP_KULLANICI =
    "SELECT user owner, r.object_name, r.original_name, r.type, r.droptime, r.can_undrop, "
    "r.space * NVL(t.block_size, 8192) / 1048576 mb\n"
    "  FROM user_recyclebin r LEFT JOIN user_tablespaces t ON t.tablespace_name = r.ts_name "
    "WHERE r.type = 'TABLE' ORDER BY r.droptime DESC";
// Counts whether a restored object is still in the bin. After a successful restore its bin name
// must be gone, so the expected answer is 0.
constexpr std::string_view COP_DOGRULA_DBA =
    "SELECT COUNT(*) n FROM dba_recyclebin WHERE owner = :o AND object_name = :b";
// The user's own bin has no owner to filter on, so this form takes :b alone, and its caller must
// not send :o.
constexpr std::string_view COP_DOGRULA_KULLANICI = "SELECT COUNT(*) n FROM user_recyclebin WHERE object_name = :b";

// ---- helpers ----------------------------------------------------------------------------------------------

std::string buyuk_harf(std::string_view s) { return ascii::buyuk(s); }
std::string_view bosluksuz(std::string_view s) { return ascii::kirp(s); }

// A number cell, whichever way it came: decimal text (the whole of it), or a JSON number; nothing otherwise.
std::optional<double> sayi_hucresi(const json& satir, const char* ad) {
  if (!satir.is_object()) return std::nullopt;
  auto it = satir.find(ad);
  if (it == satir.end()) return std::nullopt;
  if (it->is_number()) return it->get<double>();
  if (!it->is_string()) return std::nullopt;
  const std::string& s = it->get_ref<const std::string&>();
  // strtod on empty text stops where it began, which is also the end, so the check for leftover
  // characters would accept it as 0.
  if (s.empty()) return std::nullopt;
  char* son = nullptr;
  const double v = std::strtod(s.c_str(), &son);
  // The whole text must be consumed: "12.5" passes, while "12 MB" stops at the blank and counts as
  // no number.
  if (son != s.c_str() + s.size()) return std::nullopt;
  return v;
}

// Unlike a number cell there is no conversion: a missing, null or non-text cell gives an empty
// string.
std::string metin_hucre(const json& satir, const char* ad) {
  if (!satir.is_object()) return {};
  auto it = satir.find(ad);
  return it != satir.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// A family member: every statement in order; the first failure, mapped, ends it with nothing else returned.
template <std::size_t N>
Sonuc<json> aile(kabuk::Uygulama& u, sidecar::SidecarDurum& d, std::string_view baglanti, const Ifade (&ifadeler)[N],
                 std::string_view yetki, const json& degiskenler = json::object()) {
  json sonuc = json::object();
  for (const auto& i : ifadeler) {
    // The same bind object goes to every statement of the family, so the statements have to agree
    // on their bind names.
    auto r = dba_sorgu(u, d, baglanti, i.etiket, i.sql, degiskenler);
    if (!r) return hata(yetkisiz_erisim_cevir(r.error(), yetki));
    // Keys are the `anahtar` values, so two entries with the same one would overwrite each other.
    sonuc[std::string(i.anahtar)] = std::move(*r);
  }
  return sonuc;
}

std::int64_t simdi_utc() {
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

// The growth of one tablespace from its oldest sample, storing the current size when the newest is over an hour old.
void trend_ekle(SQLite::Statement& son, SQLite::Statement& ekle, SQLite::Statement& ilk, json& satir, double simdi) {
  // Oracle reports unquoted column aliases in upper case, so kullanilan_mb of the query is looked
  // up as KULLANILAN_MB.
  const std::string ad = metin_hucre(satir, "TABLESPACE_NAME");
  const double kullanilan = sayi_hucresi(satir, "KULLANILAN_MB").value_or(0.0);
  std::optional<double> onceki;
  try {
    // The three statements are reused for every tablespace. SQLite refuses new binds on a
    // statement that is still stepping, so each use starts with a reset.
    son.reset();
    son.bind(1, ad);
    if (son.executeStep() && !son.getColumn(0).isNull()) onceki = son.getColumn(0).getDouble();
  } catch (const std::exception&) {
  }
  // A look-up that failed leaves `onceki` empty and is treated like a first sample. If the clock
  // was set back the difference is negative and nothing is stored.
  if (!onceki || gun_farki(simdi, *onceki) > SAAT_GUN) {
    try {
      ekle.reset();
      ekle.bind(1, ad);
      ekle.bind(2, kullanilan);
      ekle.bind(3, simdi);
      ekle.exec();
    } catch (const std::exception&) {
    }
  }
  // This runs after the insert on purpose: on the first call the oldest sample is the one just
  // written, the span is 0 and the row gets no trend fields.
  try {
    ilk.reset();
    ilk.bind(1, ad);
    if (!ilk.executeStep()) return;
    const double ilk_mb = ilk.getColumn(0).getDouble();
    const double ilk_zaman = ilk.getColumn(1).getDouble();
    const double sure = gun_farki(simdi, ilk_zaman);
    if (sure > TREND_ALT_GUN) {
      // From 1000 MB three days ago to 1180 MB now gives 180 / 3 = "60.0" MB per day over "3.0"
      // days. A shrinking tablespace gives a negative rate. The current size comes from the query,
      // so it counts even when no sample was stored for it.
      satir["TREND_MB_GUN"] = fmt::format("{:.1f}", (kullanilan - ilk_mb) / sure);
      satir["TREND_GUN"] = fmt::format("{:.1f}", sure);
    }
  } catch (const std::exception&) {
  }
}

}  // namespace

// ---- tablespaces and table size ---------------------------------------------------------------------------

Sonuc<json> dba_tablespace(kabuk::Uygulama& u, sidecar::SidecarDurum& d, Indeks& indeks, std::string_view baglanti,
                           const UtcSaat& saat) {
  // The Oracle query runs before the index lock is taken, so a slow database does not hold up the
  // other users of the index.
  auto r = dba_sorgu(u, d, baglanti, "dba_tablespace", TABLESPACE, json::object());
  if (!r) return hata(yetkisiz_erisim_cevir(r.error(), "dba.tablespace-yetkisiz"));
  json satirlar = r->is_array() ? std::move(*r) : json::array();

  // Held until the function returns. The statements below are declared later and therefore
  // finalised first, while the database is still protected.
  std::lock_guard l(indeks.kilit);
  auto it = indeks.acik.find(indeks::indeks_anahtari(baglanti));
  // With no open index for this connection the rows go back as they are, without trend fields.
  if (it == indeks.acik.end() || !it->second) return satirlar;
  SQLite::Database& db = *it->second;
  // Table and index are created in separate steps: if the index cannot be built the look-ups still
  // work, only more slowly.
  try {
    db.exec(std::string(TS_TABLO));
  } catch (const std::exception&) {
  }
  try {
    db.exec(std::string(TS_DIZIN));
  } catch (const std::exception&) {
  }
  // An empty `saat` means the system clock. Dividing by 86400.0 gives fractional days, the unit of
  // the `zaman` column.
  const double simdi = static_cast<double>(saat ? saat() : simdi_utc()) / 86400.0;
  try {
    SQLite::Statement son(db, std::string(TS_SON));
    SQLite::Statement ekle(db, std::string(TS_EKLE));
    SQLite::Statement ilk(db, std::string(TS_ILK));
    // No transaction is opened around the loop, so a failed insert for one tablespace leaves the
    // samples stored for the others in place.
    for (auto& satir : satirlar) trend_ekle(son, ekle, ilk, satir, simdi);
  } catch (const std::exception&) {
    // A statement that does not prepare only costs the trend.
  }
  return satirlar;
}

Sonuc<json> tablo_olcu(kabuk::Uygulama& u, sidecar::SidecarDurum& d, std::string_view baglanti,
                       std::string_view owner, std::string_view tablo) {
  // Names are folded to upper case, the way Oracle stores unquoted ones. An empty owner is sent as
  // null, which is what the query tests for.
  const json b = {{"tablo", buyuk_harf(tablo)}, {"owner", owner.empty() ? json(nullptr) : json(buyuk_harf(owner))}};
  auto r = dba_sorgu(u, d, baglanti, "tablo_olcu", TABLO_OLCU, b);
  // Whatever the reason for the failure, the estimate is tried with the same binds. If that fails
  // as well, its own error text goes back unmapped.
  if (!r) {
    std::fprintf(stderr, "[tablo_olcu] dba_segments okunamadı (%s); istatistik tahminine düşülüyor\n",
                 r.error().c_str());
    r = dba_sorgu(u, d, baglanti, "tablo_olcu", TABLO_OLCU_TAHMIN, b);
    if (!r) return hata(r.error());
  }
  // An empty or unexpected answer becomes an empty object, from which both figures are read as 0.
  const json ilk = r->is_array() && !r->empty() ? r->front() : json::object();
  return json{{"mb", sayi_hucresi(ilk, "MB").value_or(0.0)}, {"satir", sayi_hucresi(ilk, "SATIR").value_or(0.0)}};
}

// ---- catalogue views --------------------------------------------------------------------------------------

Sonuc<json> dba_redo_undo_temp(kabuk::Uygulama& u, sidecar::SidecarDurum& d, std::string_view baglanti) {
  return aile(u, d, baglanti, REDO, "dba.redo-undo-temp-yetkisiz");
}
Sonuc<json> dba_kullanicilar(kabuk::Uygulama& u, sidecar::SidecarDurum& d, std::string_view baglanti) {
  return aile(u, d, baglanti, KULLANICILAR, "dba.kullanicilar-yetkisiz");
}
Sonuc<json> dba_rman(kabuk::Uygulama& u, sidecar::SidecarDurum& d, std::string_view baglanti) {
  return aile(u, d, baglanti, RMAN, "dba.rman-yetkisiz");
}
Sonuc<json> dba_resource_manager(kabuk::Uygulama& u, sidecar::SidecarDurum& d, std::string_view baglanti) {
  return aile(u, d, baglanti, RESOURCE_MANAGER, "dba.resource-manager-yetkisiz");
}
Sonuc<json> dba_bagimlilik(kabuk::Uygulama& u, sidecar::SidecarDurum& d, std::string_view baglanti,
                           std::string_view owner, std::string_view ad) {
  // Owner and name are bound exactly as received, so their case must match the dictionary:
  // `orders` does not find ORDERS.
  return aile(u, d, baglanti, BAGIMLILIK, "dba.bagimlilik-yetkisiz", json{{"o", owner}, {"n", ad}});
}

Sonuc<json> dba_audit(kabuk::Uygulama& u, sidecar::SidecarDurum& d, std::string_view baglanti,
                      std::string_view arama, std::int64_t satir) {
  // The limit is written into the statement text, so it is first forced into 1 to 2000: 0 becomes
  // 1 and 5000 becomes 2000.
  const std::int64_t sinir = satir < 1 ? 1 : (satir > 2000 ? 2000 : satir);
  const std::string_view suzgec = bosluksuz(arama);
  json b = json::object();
  // The bind is added under the same condition as the clause that uses it, so the two appear
  // together or not at all. Being a LIKE pattern, a % or _ inside the search text acts as a
  // wildcard.
  if (!suzgec.empty()) b["arama"] = fmt::format("%{}%", suzgec);
  const std::string sql =
      fmt::format(fmt::runtime(AUDIT), suzgec.empty() ? std::string_view() : AUDIT_SUZGEC, sinir);
  auto r = dba_sorgu(u, d, baglanti, "dba_audit", sql, b);
  if (!r) return hata(yetkisiz_erisim_cevir(r.error(), "dba.audit-yetkisiz"));
  return r;
}

// ---- scheduler jobs ---------------------------------------------------------------------------------------

std::string job_adi(std::string_view owner, std::string_view job) {
  // Case is kept, so the job must be named as the dictionary holds it; the job list returns it in
  // that form.
  return sql_tirnak::nitelikli(owner, job);
}

// DBMS_SCHEDULER takes the job name as a string, so it is quoted twice, first as identifiers and
// then as a literal: HR and GECE become '"HR"."GECE"'. With force => TRUE a job that is running at
// the moment can be disabled too, and its current run goes on to its end.
std::string job_degistir_sql(std::string_view owner, std::string_view job, bool etkin) {
  const std::string literal = sql_tirnak::metin(job_adi(owner, job));
  return etkin ? fmt::format("BEGIN DBMS_SCHEDULER.ENABLE({}); END;", literal)
               : fmt::format("BEGIN DBMS_SCHEDULER.DISABLE({}, force => TRUE); END;", literal);
}

Sonuc<json> dba_joblar(kabuk::Uygulama& u, sidecar::SidecarDurum& d, std::string_view baglanti) {
  auto r = dba_sorgu(u, d, baglanti, "dba_joblar", JOBLAR, json::object());
  if (!r) return hata(yetkisiz_erisim_cevir(r.error(), "dba.joblar-yetkisiz"));
  return r;
}

Sonuc<json> dba_job_calismalari(kabuk::Uygulama& u, sidecar::SidecarDurum& d, std::string_view baglanti,
                                std::string_view owner, std::string_view job) {
  auto r = dba_sorgu(u, d, baglanti, "dba_job_calismalari", JOB_CALISMALARI, json{{"o", owner}, {"j", job}});
  if (!r) return hata(yetkisiz_erisim_cevir(r.error(), "dba.joblar-yetkisiz"));
  return r;
}

Sonuc<std::string> dba_job_degistir(kabuk::Uygulama& u, sidecar::SidecarDurum& d, std::string_view baglanti,
                                    std::string_view owner, std::string_view job, bool etkin) {
  // The names are part of the block's text, so no binds are sent.
  auto r = dba_sorgu(u, d, baglanti, "dba_job_degistir", job_degistir_sql(owner, job, etkin), json::object());
  if (!r) return hata(yetkisiz_erisim_cevir(r.error(), "dba.job-degistir-yetkisiz"));
  // The message follows from the call having succeeded; the job's state is not read again.
  return fmt::format("{} {}", job_adi(owner, job), etkin ? "ENABLE edildi" : "DISABLE edildi");
}

// ---- recycle bin ------------------------------------------------------------------------------------------

std::string geri_getir_sql(std::string_view owner, std::string_view ad, std::optional<std::string_view> yeni_ad) {
  std::string s = fmt::format("FLASHBACK TABLE {} TO BEFORE DROP", sql_tirnak::nitelikli(owner, ad));
  // The old name keeps its case because a bin name has to match exactly, while a new name is
  // folded: " yedek " adds RENAME TO "YEDEK". A blank new name adds nothing, and Oracle then
  // restores the original name.
  if (yeni_ad && !bosluksuz(*yeni_ad).empty())
    s += " RENAME TO " + sql_tirnak::ad(buyuk_harf(bosluksuz(*yeni_ad)));
  return s;
}

Sonuc<json> dba_recyclebin(kabuk::Uygulama& u, sidecar::SidecarDurum& d, std::string_view baglanti) {
  auto r = dba_sorgu(u, d, baglanti, "dba_recyclebin", COP_DBA, json::object());
  if (r) return r;
  // Any failure of the DBA view leads here, not just a missing grant. If this fails as well, it is
  // this second error that is reported.
  r = dba_sorgu(u, d, baglanti, "dba_recyclebin_user", COP_KULLANICI, json::object());
  if (!r) return hata(yetkisiz_erisim_cevir(r.error(), "dba.recyclebin-yetkisiz"));
  return r;
}

Sonuc<std::string> dba_geri_getir(kabuk::Uygulama& u, sidecar::SidecarDurum& d, std::string_view baglanti,
                                  std::string_view owner, std::string_view obje, std::optional<std::string_view> bin,
                                  std::optional<std::string_view> yeni_ad) {
  const bool bin_var = bin && !bin->empty();
  // The bin name picks out one dropped table. Several dropped tables can share an original name,
  // and Oracle then takes the one dropped last.
  const std::string_view ad = bin_var ? *bin : obje;
  auto r = dba_sorgu(u, d, baglanti, "dba_geri_getir", geri_getir_sql(owner, ad, yeni_ad), json::object());
  if (!r) return hata(yetkisiz_erisim_cevir(r.error(), "dba.geri-getir-yetkisiz"));
  // The check needs a bin name, since an original name may still stand in the bin for another
  // dropped table.
  if (bin_var) {
    auto v = dba_sorgu(u, d, baglanti, "dba_geri_getir_dogrula", COP_DOGRULA_DBA,
                       json{{"o", buyuk_harf(owner)}, {"b", *bin}});
    // Falls back to the user's own bin, as the listing does. If neither can be read, `v` stays an
    // error and the restore is reported as done.
    if (!v) v = dba_sorgu(u, d, baglanti, "dba_geri_getir_dogrula", COP_DOGRULA_KULLANICI, json{{"b", *bin}});
    if (v) {
      const json ilk = v->is_array() && !v->empty() ? v->front() : json::object();
      // The object is still in the bin although the statement raised no error, so this is reported
      // as a failure.
      if (tam_hucre(ilk, "N").value_or(0) >= 1)
        return hata(dil::tp("dba.geri-getir-dogrulanamadi", {fmt::format("{}.{}", owner, obje)}));
    }
  }
  // The same blank test and folding as in geri_getir_sql, so the message shows the name the
  // statement asked for. Without a new name it shows `obje` and not the bin name.
  const bool yeni = yeni_ad && !bosluksuz(*yeni_ad).empty();
  return dil::tp("dba.geri-getirildi",
                 {fmt::format("{}.{}", owner, yeni ? buyuk_harf(bosluksuz(*yeni_ad)) : std::string(obje))});
}

// ---- commands ---------------------------------------------------------------------------------------------

void katalog_komutlari_kaydet(komut::Kayit& k) {
  using komut::Cagri;
  // The return type is spelled out because a plain lambda would drop the reference and try to copy
  // the shared state.
  const auto sd = [](Cagri& c) -> sidecar::SidecarDurum& { return c.durum<sidecar::SidecarDurum>(); };
  const auto bag = [](Cagri& c) { return c.al<std::string>("baglanti"); };
  // No clock is passed here, so the trend runs on system time.
  k.govde("dba_tablespace",
          [sd, bag](Cagri& c) { return dba_tablespace(c.u, sd(c), c.durum<Indeks>(), bag(c)); });
  k.govde("tablo_olcu", [sd, bag](Cagri& c) {
    return tablo_olcu(c.u, sd(c), bag(c), c.al<std::string>("owner"), c.al<std::string>("tablo"));
  });
  k.govde("dba_redo_undo_temp", [sd, bag](Cagri& c) { return dba_redo_undo_temp(c.u, sd(c), bag(c)); });
  k.govde("dba_kullanicilar", [sd, bag](Cagri& c) { return dba_kullanicilar(c.u, sd(c), bag(c)); });
  k.govde("dba_rman", [sd, bag](Cagri& c) { return dba_rman(c.u, sd(c), bag(c)); });
  k.govde("dba_resource_manager", [sd, bag](Cagri& c) { return dba_resource_manager(c.u, sd(c), bag(c)); });
  k.govde("dba_bagimlilik", [sd, bag](Cagri& c) {
    return dba_bagimlilik(c.u, sd(c), bag(c), c.al<std::string>("owner"), c.al<std::string>("ad"));
  });
  k.govde("dba_audit", [sd, bag](Cagri& c) {
    return dba_audit(c.u, sd(c), bag(c), c.al<std::string>("arama"), c.al<std::int64_t>("satir"));
  });
  k.govde("dba_joblar", [sd, bag](Cagri& c) { return dba_joblar(c.u, sd(c), bag(c)); });
  k.govde("dba_job_calismalari", [sd, bag](Cagri& c) {
    return dba_job_calismalari(c.u, sd(c), bag(c), c.al<std::string>("owner"), c.al<std::string>("job"));
  });
  k.govde("dba_job_degistir", [sd, bag](Cagri& c) {
    return dba_job_degistir(c.u, sd(c), bag(c), c.al<std::string>("owner"), c.al<std::string>("job"),
                            c.al<bool>("etkin"));
  });
  k.govde("dba_recyclebin", [sd, bag](Cagri& c) { return dba_recyclebin(c.u, sd(c), bag(c)); });
  k.govde("dba_geri_getir", [sd, bag](Cagri& c) {
    // `bin` and `yeni` are named locals because dba_geri_getir receives views into them, which
    // have to stay valid until it returns. An argument that was not sent becomes nullopt and not
    // an empty name.
    auto bin = c.secimli<std::string>("bin");
    auto yeni = c.secimli<std::string>("yeniAd");
    return dba_geri_getir(c.u, sd(c), bag(c), c.al<std::string>("owner"), c.al<std::string>("obje"),
                          bin ? std::optional<std::string_view>(*bin) : std::nullopt,
                          yeni ? std::optional<std::string_view>(*yeni) : std::nullopt);
  });
}

}  // namespace dba
