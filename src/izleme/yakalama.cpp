/*
 * Samples active sessions and reads database counters through sidecar queries on one monitoring
 * session per connection. Taking a sample makes sure of that session and closes it when the
 * connection is lost; the probe and the metric fetch do neither and need it open already. The
 * names of the parts that pass the probe go into metrik_sql_kur, and the statement it builds is
 * what metrik_cek runs and converts into name and value pairs. The functions keep no state between
 * calls, so the caller holds the list and the statement.
 */
#include "izleme/yakalama.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "oracle/oturumlar.h"
#include "oracle/sidecar.h"
#include "ortak/utf8.h"

namespace izleme {

using json = nlohmann::json;

// The WHERE clause drops idle waits, so the ELSE branch is left with sessions that are not
// waiting: they show as ON CPU with a null olay. The sampler's own session is excluded by its sid.
// The tag is written out here and has to stay the same as ETIKET.
const std::string ORNEK_SQL =
    "SELECT /* TALBR-IZLEME */\n"
    "  s.sid, s.serial# serial_no, s.username, s.machine, s.program, s.module modul,\n"
    "  s.sql_id, s.blocking_session bloklayan, s.seconds_in_wait bekleme_sn,\n"
    "  CASE WHEN s.state = 'WAITING' AND s.wait_class <> 'Idle' THEN s.wait_class ELSE 'ON CPU' END sinif,\n"
    "  CASE WHEN s.state = 'WAITING' AND s.wait_class <> 'Idle' THEN s.event END olay\n"
    "  FROM v$session s\n"
    "  WHERE s.type = 'USER'\n"
    "  AND s.status = 'ACTIVE'\n"
    "  AND (s.state <> 'WAITING' OR s.wait_class <> 'Idle')\n"
    "  AND s.sid <> sys_context('userenv','sid')\n"
    "  FETCH FIRST 200 ROWS ONLY";

namespace {

// Matches the FETCH FIRST 200 in ORNEK_SQL; change both together. It also caps the rows of the
// metric query.
constexpr std::size_t ORNEK_SATIR = 200;

// Each part must yield exactly the columns ad and deger, or the UNION ALL fails. Parts are kept
// apart so that a view the user may not read costs its own part alone. Some metric names are built
// from the data: the status INACTIVE becomes ses_inactive, and the component "shared pool" becomes
// sga_shared_pool.
const std::vector<MetrikParcasi> PARCALAR = {
    {"sysstat",
     "SELECT CASE name WHEN 'execute count' THEN 'exec' WHEN 'parse count (total)' THEN 'parse' WHEN 'parse count "
     "(hard)' THEN 'hard_parse' WHEN 'user commits' THEN 'commit' WHEN 'user rollbacks' THEN 'rollback' WHEN "
     "'physical reads' THEN 'phys_read' WHEN 'physical read bytes' THEN 'phys_read_bytes' WHEN 'redo size' THEN "
     "'redo_bytes' WHEN 'logons cumulative' THEN 'logons' WHEN 'user calls' THEN 'user_calls' WHEN 'DB time' THEN "
     "'db_time' WHEN 'CPU used by this session' THEN 'cpu_time' WHEN 'opened cursors current' THEN 'cursors' END "
     "ad, value deger FROM v$sysstat WHERE name IN ('execute count','parse count (total)','parse count "
     "(hard)','user commits','user rollbacks', 'physical reads','physical read bytes','redo size','logons "
     "cumulative','user calls','DB time','CPU used by this session','opened cursors current')"},
    {"sga", "SELECT 'sga' ad, sum(value) deger FROM v$sga"},
    {"pga", "SELECT 'pga' ad, value deger FROM v$pgastat WHERE name = 'total PGA allocated'"},
    {"oturum", "SELECT 'ses_' || lower(status) ad, count(*) deger FROM v$session WHERE type = 'USER' GROUP BY status"},
    {"waitclass",
     "SELECT 'wc_' || lower(replace(n.wait_class, ' ', '_')) ad, m.time_waited deger FROM v$waitclassmetric m JOIN "
     "v$system_wait_class n ON m.wait_class_id = n.wait_class_id WHERE n.wait_class <> 'Idle'"},
    {"sgacomp",
     "SELECT 'sga_' || lower(replace(replace(component, ' ', '_'), '/', '_')) ad, current_size deger FROM "
     "v$sga_dynamic_components WHERE current_size > 0"},
    {"osstat",
     "SELECT CASE stat_name WHEN 'BUSY_TIME' THEN 'os_busy' WHEN 'IDLE_TIME' THEN 'os_idle' WHEN 'NUM_CPUS' THEN "
     "'os_cpus' END ad, value deger FROM v$osstat WHERE stat_name IN ('BUSY_TIME','IDLE_TIME','NUM_CPUS')"},
};

// Codes from the Node.js driver (NJS), its native layer (DPI) and Oracle (ORA), searched for
// anywhere in an error text. A code added here makes ornek_cek close the session when it turns up.
constexpr std::string_view KOPMA_KODLARI[] = {"NJS-500",   "NJS-501",   "NJS-003",   "ORA-03113",
                                              "ORA-03114", "ORA-03135", "ORA-01012", "ORA-12537",
                                              "ORA-12570", "DPI-1080",  "ORA-00028"};

json sorgu_param(std::string_view oturum, std::string_view sql, std::size_t satir) {
  return {{"ad", oturum}, {"sql", sql}, {"degiskenler", json::object()}, {"maxSatir", satir}, {"tampon", satir}};
}

// Keeps each probe error to one line, without the help text or position that may follow the first
// line break.
std::string ilk_satir(std::string_view s) {
  const auto lf = s.find('\n');
  if (lf == std::string_view::npos) return std::string(s);
  std::string_view r = s.substr(0, lf);
  if (!r.empty() && r.back() == '\r') r.remove_suffix(1);
  return std::string(r);
}

// Taking the reply by value lets the rows be moved out instead of copied. A reply without a
// "satirlar" array is an error, not an empty list, so that a malformed answer isn't mistaken for
// an idle database.
Sonuc<json> satirlari_al(Sonuc<json> r, std::string_view oturum) {
  if (!r) return hata(r.error());
  if (r->is_object()) {
    if (auto it = r->find("satirlar"); it != r->end() && it->is_array()) return std::move(*it);
  }
  return hata(fmt::format("beklenmeyen sidecar yanıt biçimi: 'satirlar' dizi değil ({})", oturum));
}

// A cell may arrive as a JSON number or as text. "+1.5e3" gives 1500, since the '+' that
// from_chars refuses is removed first; "12a", a blank text and null give nothing.
std::optional<double> ondalik(const json& v) {
  if (v.is_number()) return v.get<double>();
  if (!v.is_string()) return std::nullopt;
  std::string_view s = utf8::bosluk_kirp(v.get_ref<const std::string&>());
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  if (s.empty()) return std::nullopt;
  double d = 0;
  auto [son, ec] = std::from_chars(s.data(), s.data() + s.size(), d, std::chars_format::general);
  // A value SQLite cannot keep in a NOT NULL REAL (NaN becomes NULL) would fail the whole sample's write.
  if (ec != std::errc() || son != s.data() + s.size() || !std::isfinite(d)) return std::nullopt;
  return d;
}

}  // namespace

const std::vector<MetrikParcasi>& metrik_parcalari() { return PARCALAR; }

std::string izle_oturumu(std::string_view baglanti) {
  return baglantilar::oturum_adi(baglantilar::sablon::IZLE, baglanti);
}

// The sidecar's own test for a missing connection comes second, for texts that hold none of the
// listed codes.
bool kopma_hatasi(std::string_view metin) {
  for (auto k : KOPMA_KODLARI)
    if (metin.find(k) != std::string_view::npos) return true;
  return sidecar::baglanti_yok_mu(metin);
}

Sonuc<json> ornek_cek(kabuk::Uygulama& u, sidecar::SidecarDurum& d, std::string_view baglanti) {
  const std::string oturum = izle_oturumu(baglanti);
  if (auto g = baglantilar::oturum_garanti(u, d, baglanti, oturum); !g) return hata(g.error());
  auto r = sidecar::cagri_sureli(d, "sorgula", sorgu_param(oturum, ORNEK_SQL, ORNEK_SATIR), sidecar::VARSAYILAN_SURE);
  if (!r) {
    // Other errors, such as a missing privilege, leave the session open for the next sample. The
    // query's error is returned in either case, and the result of the close is ignored.
    if (kopma_hatasi(r.error()))
      (void)sidecar::cagri_sureli(d, "kapat", json{{"ad", oturum}, {"kopuk", true}}, sidecar::VARSAYILAN_SURE);
    return hata(r.error());
  }
  return satirlari_al(std::move(r), oturum);
}

// A failed part is noted and the loop goes on. One row is enough to show that a part can be parsed
// and read, and a part that returns no rows passes too.
Yoklama metrik_parcalari_yokla(sidecar::SidecarDurum& d, std::string_view baglanti) {
  const std::string oturum = izle_oturumu(baglanti);
  Yoklama y;
  for (const auto& p : PARCALAR) {
    auto r = sidecar::cagri_sureli(d, "sorgula",
                                   sorgu_param(oturum, fmt::format("SELECT ad, deger FROM ({}) WHERE ROWNUM <= 1", p.sql), 1),
                                   sidecar::VARSAYILAN_SURE);
    if (r) y.gecen.emplace_back(p.ad);
    else y.hatalar.push_back(fmt::format("{}: {}", p.ad, ilk_satir(r.error())));
  }
  return y;
}

// Walks the table instead of the argument, so the order is fixed, and unknown or repeated names
// change nothing: {"pga", "sga"} puts sga first and pga second. The outer filter drops rows whose
// CASE gave no name.
std::string metrik_sql_kur(const std::vector<std::string>& gecen) {
  std::string ic;
  for (const auto& p : PARCALAR) {
    if (std::find(gecen.begin(), gecen.end(), p.ad) == gecen.end()) continue;
    if (!ic.empty()) ic += " UNION ALL ";
    ic += fmt::format("SELECT ad, deger FROM ({})", p.sql);
  }
  // Without this, the statement would hold an empty "FROM ()" and be invalid.
  if (ic.empty()) return {};
  return fmt::format("SELECT {} ad, deger FROM ({}) WHERE ad IS NOT NULL", ETIKET, ic);
}

// Passes a lost connection on as an error and leaves the session as it is; closing it is up to
// ornek_cek.
Sonuc<Metrikler> metrik_cek(sidecar::SidecarDurum& d, std::string_view baglanti, std::string_view sql) {
  const std::string oturum = izle_oturumu(baglanti);
  auto r = satirlari_al(sidecar::cagri_sureli(d, "sorgula", sorgu_param(oturum, sql, ORNEK_SATIR), sidecar::VARSAYILAN_SURE),
                        oturum);
  if (!r) return hata(r.error());
  Metrikler m;
  m.reserve(r->size());
  // Stands in for a missing column, so that it is treated like a null cell and the row is skipped.
  static const json YOK;
  for (const auto& satir : *r) {
    if (!satir.is_object()) continue;
    // Oracle returns the unquoted aliases ad and deger in upper case.
    auto a = satir.find("AD");
    auto v = satir.find("DEGER");
    auto ad = metin(a == satir.end() ? YOK : *a);
    if (!ad) continue;
    auto deger = ondalik(v == satir.end() ? YOK : *v);
    if (!deger) continue;
    m.emplace_back(std::move(*ad), *deger);
  }
  return m;
}

}  // namespace izleme
