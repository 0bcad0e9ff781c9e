/*
 * Lists AWR snapshots and produces AWR and ADDM reports by running SQL on a connection's sessions
 * through the sidecar. Snapshots are looked for in the DBA session first and in the root
 * container's session when that gives no rows. For a report, awr_kaynagi returns the name of the
 * session that knows the first snapshot, and kaynakta_sorgu runs the report's statements there.
 * The licence switch is checked in the command handlers at the end, not in the dba_ functions, so
 * a direct caller has to check it first.
 */
#include "dba/awr.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "dba/dba.h"
#include "izleme/izleme.h"
#include "izleme/lisans.h"
#include "kabuk/kabuk.h"
#include "komut/komut_yonlendirici.h"
#include "oracle/oturumlar.h"
#include "ortak/dil.h"

using nlohmann::json;

namespace dba {

namespace {

constexpr std::string_view AWR_YETKI = "dba.awr-yetkisiz";

constexpr std::string_view KOK_GECIS = "ALTER SESSION SET CONTAINER = CDB$ROOT";
// One row is enough: a snapshot can have a row for each instance of a cluster, and the report then
// covers the instance whose row came back.
constexpr std::string_view AWR_KIMLIK =
    "SELECT dbid, instance_number FROM dba_hist_snapshot WHERE snap_id = :b AND ROWNUM = 1";
// The casts to DATE make the subtraction give days instead of an interval, so a snapshot one hour
// long is 1/24 × 1440 = 60 minutes. The newest 200 rows are returned.
constexpr std::string_view AWR_SNAPSHOTLAR =
    "SELECT snap_id, to_char(begin_interval_time,'YYYY-MM-DD HH24:MI') baslangic, "
    "to_char(end_interval_time,'YYYY-MM-DD HH24:MI') bitis, "
    "ROUND((CAST(end_interval_time AS DATE) - CAST(begin_interval_time AS DATE)) * 1440) dakika "
    "FROM dba_hist_snapshot ORDER BY snap_id DESC FETCH FIRST 200 ROWS ONLY";
// Both report functions are pipelined: a table of lines, read in order.
constexpr std::string_view AWR_RAPOR =
    "SELECT output FROM TABLE(DBMS_WORKLOAD_REPOSITORY.{}(:dbid, :inst, :b, :e))";
// CREATE_TASK takes the task name as an in-out argument, so it needs a variable and not the bind
// itself. That variable holds 30 characters: "TALBR_ADDM_" and the second underscore use 12, which
// leaves 18 digits for the two snapshot ids together.
constexpr std::string_view ADDM_CALISTIR =
    "DECLARE v_task_id NUMBER; v_task_name VARCHAR2(30) := :tname; BEGIN "
    "DBMS_ADVISOR.CREATE_TASK(advisor_name => 'ADDM', task_id => v_task_id, task_name => v_task_name, "
    "task_desc => 'tallowbracken'); "
    "DBMS_ADVISOR.SET_TASK_PARAMETER(task_name => v_task_name, parameter => 'START_SNAPSHOT', value => :b); "
    "DBMS_ADVISOR.SET_TASK_PARAMETER(task_name => v_task_name, parameter => 'END_SNAPSHOT', value => :e); "
    "DBMS_ADVISOR.EXECUTE_TASK(task_name => v_task_name); END;";
constexpr std::string_view ADDM_RAPOR = "SELECT DBMS_ADVISOR.GET_TASK_REPORT(:tname) rapor FROM dual";
constexpr std::string_view ADDM_SIL = "BEGIN DBMS_ADVISOR.DELETE_TASK(:tname); END;";

// Callers read front() only after this test, since front() on an empty array is undefined.
bool satirli(const json& r) { return r.is_array() && !r.empty(); }

// The licensed layer's switch: the repository views may only be read while the user allows them.
Sonuc<void> paket_izni(kabuk::Uygulama& u) {
  // Without a registered monitoring state the answer is the same as for a closed licence, so the
  // views stay unread.
  const auto* iz = u.bul<izleme::IzlemeDurum>();
  if (!iz) return hata(dil::metin("izleme.lisans-kapali"));
  return izleme::lisans_denetle(*iz);
}

// One statement on the session the snapshot source named: the root session gets its container switch first, as
// every statement there does (a session opened again on demand would start in the pluggable database).
Sonuc<json> kaynakta_sorgu(kabuk::Uygulama& u, sidecar::SidecarDurum& d, std::string_view baglanti,
                           const std::string& oturum, std::string_view etiket, std::string_view sql, const json& b,
                           std::int64_t en_fazla_satir = EN_FAZLA_SATIR) {
  // The session's name alone tells root from pluggable, so it must be built from the same template
  // that awr_kaynagi uses.
  if (oturum == baglantilar::oturum_adi(baglantilar::sablon::DBA_KOK, baglanti))
    return awr_kokte_sorgu(u, d, baglanti, etiket, sql, b, en_fazla_satir);
  return dba_sorgu_oturumda(u, d, baglanti, oturum, etiket, sql, b, en_fazla_satir);
}

// The report's lines joined by line feeds; an empty (NULL) line stays an empty line.
std::string rapor_satirlari(const json& satirlar) {
  std::string r;
  if (!satirlar.is_array()) return r;
  // A flag and not r.empty() decides on the separator, so leading empty lines survive: rows "" and
  // "A" give "\nA". A row without text in OUTPUT still counts as a line.
  bool ilk = true;
  for (const auto& s : satirlar) {
    if (!ilk) r += '\n';
    ilk = false;
    if (!s.is_object()) continue;
    auto it = s.find("OUTPUT");
    if (it != s.end() && it->is_string()) r += it->get_ref<const std::string&>();
  }
  return r;
}

// The report cell of the first row, or "" when there is none or it is not text.
std::string rapor_hucresi(const json& satirlar) {
  if (!satirli(satirlar) || !satirlar.front().is_object()) return {};
  // Oracle returns the unquoted alias rapor in upper case, hence the key.
  auto it = satirlar.front().find("RAPOR");
  return it != satirlar.front().end() && it->is_string() ? it->get<std::string>() : std::string();
}

}  // namespace

// Gives a cell as text whether it came as a string or as a whole number. A missing column, null, a
// fraction or a row that is not an object gives "".
std::string metin_ya_da_sayi(const json& satir, std::string_view ad) {
  if (!satir.is_object()) return {};
  auto it = satir.find(ad);
  if (it == satir.end()) return {};
  if (it->is_string()) return it->get<std::string>();
  // Unsigned is tested first because is_number_integer is true for unsigned values too, and
  // reading one above the signed range as int64 would change it.
  if (it->is_number_unsigned()) return std::to_string(it->get<std::uint64_t>());
  if (it->is_number_integer()) return std::to_string(it->get<std::int64_t>());
  return {};
}

// Switches the root session to CDB$ROOT and then runs the statement on it. If the switch fails,
// its error is returned and the statement is not sent, so it cannot run in the wrong container. A
// row limit of zero or less means EN_FAZLA_SATIR.
Sonuc<json> awr_kokte_sorgu(kabuk::Uygulama& u, sidecar::SidecarDurum& d, std::string_view baglanti,
                            std::string_view etiket, std::string_view sql, const json& degiskenler,
                            std::int64_t en_fazla_satir) {
  const std::string oturum = baglantilar::oturum_adi(baglantilar::sablon::DBA_KOK, baglanti);
  auto g = dba_sorgu_oturumda(u, d, baglanti, oturum, "dba_awr_kok_gecis", KOK_GECIS, json::object());
  if (!g) return hata(g.error());
  return dba_sorgu_oturumda(u, d, baglanti, oturum, etiket, sql, degiskenler,
                            en_fazla_satir > 0 ? en_fazla_satir : EN_FAZLA_SATIR);
}

// Returns the row with the database and instance ids together with the name of the session where
// the snapshot was found. Success does not promise a row: when the DBA query works but neither
// session has the snapshot, the array is empty and the DBA session is named.
Sonuc<std::pair<json, std::string>> awr_kaynagi(kabuk::Uygulama& u, sidecar::SidecarDurum& d,
                                                std::string_view baglanti, std::int64_t snap) {
  const json b = {{"b", snap}};
  auto r = dba_sorgu(u, d, baglanti, "dba_awr_kimlik", AWR_KIMLIK, b);
  if (r && satirli(*r)) return std::pair{std::move(*r), baglantilar::oturum_adi(baglantilar::sablon::DBA, baglanti)};
  auto k = awr_kokte_sorgu(u, d, baglanti, "dba_awr_kimlik_kok", AWR_KIMLIK, b);
  if (k && satirli(*k))
    return std::pair{std::move(*k), baglantilar::oturum_adi(baglantilar::sablon::DBA_KOK, baglanti)};
  // Only the DBA session's error is reported. A failed root attempt is dropped, since the root
  // session is just a second place to look.
  if (!r) return hata(yetkisiz_erisim_cevir(r.error(), AWR_YETKI));
  return std::pair{std::move(*r), baglantilar::oturum_adi(baglantilar::sablon::DBA, baglanti)};
}

// Follows the same order as awr_kaynagi: rows from the DBA session win, then rows from the root.
// With neither, the caller gets the DBA session's result, either its error or an empty list.
Sonuc<json> dba_awr_snapshotlar(kabuk::Uygulama& u, sidecar::SidecarDurum& d, std::string_view baglanti) {
  auto r = dba_sorgu(u, d, baglanti, "dba_awr_snapshotlar", AWR_SNAPSHOTLAR, json::object());
  if (r && satirli(*r)) return r;
  auto k = awr_kokte_sorgu(u, d, baglanti, "dba_awr_snapshotlar_kok", AWR_SNAPSHOTLAR, json::object());
  if (k && satirli(*k)) return k;
  if (!r) return hata(yetkisiz_erisim_cevir(r.error(), AWR_YETKI));
  return r;
}

Sonuc<std::string> dba_awr_rapor(kabuk::Uygulama& u, sidecar::SidecarDurum& d, std::string_view baglanti,
                                 std::int64_t baslangic, std::int64_t bitis, std::string_view bicim) {
  // Only "metin" selects the text report; any other value, the empty one included, gives HTML. The
  // SQL is thus completed with one of two constants and never with the caller's text.
  const std::string_view islev = bicim == "metin" ? "AWR_REPORT_TEXT" : "AWR_REPORT_HTML";
  // The first snapshot alone decides the session; the last one is not looked up and goes straight
  // into the report call.
  auto kaynak = awr_kaynagi(u, d, baglanti, baslangic);
  if (!kaynak) return hata(kaynak.error());
  const json& satirlar = kaynak->first;
  const json ilk = satirli(satirlar) ? satirlar.front() : json::object();
  // The ids go as text whichever way the sidecar sent them: an exact NUMBER comes as a JSON number.
  const json b = {{"dbid", metin_ya_da_sayi(ilk, "DBID")},
                  {"inst", metin_ya_da_sayi(ilk, "INSTANCE_NUMBER")},
                  {"b", baslangic},
                  {"e", bitis}};
  // One row past the cap tells a report that would be shown cut.
  auto r = kaynakta_sorgu(u, d, baglanti, kaynak->second, "dba_awr_rapor",
                          fmt::format(fmt::runtime(AWR_RAPOR), islev), b, AWR_EN_FAZLA_SATIR + 1);
  if (!r) return hata(yetkisiz_erisim_cevir(r.error(), AWR_YETKI));
  // A report of exactly AWR_EN_FAZLA_SATIR lines passes. The extra row asked for above can only
  // arrive when there are more, and then an error is returned instead of a cut report.
  if (r->is_array() && static_cast<std::int64_t>(r->size()) > AWR_EN_FAZLA_SATIR)
    return hata(dil::tp("dba.awr-rapor-uzun", {std::to_string(AWR_EN_FAZLA_SATIR)}));
  return rapor_satirlari(*r);
}

// Creates an advisor task, runs it, reads its report and deletes it, all on the session
// awr_kaynagi named, because the task has to be found again in the container where it was created.
// The name comes from the pair: snapshots 120 and 121 give TALBR_ADDM_120_121.
Sonuc<std::string> dba_addm_rapor(kabuk::Uygulama& u, sidecar::SidecarDurum& d, std::string_view baglanti,
                                  std::int64_t baslangic, std::int64_t bitis) {
  const std::string gorev = fmt::format("TALBR_ADDM_{}_{}", baslangic, bitis);
  auto kaynak = awr_kaynagi(u, d, baglanti, baslangic);
  if (!kaynak) return hata(kaynak.error());
  const std::string& oturum = kaynak->second;
  const json ad = {{"tname", gorev}};
  // A task of this name left by a run that failed half-way would make every later run over the pair fail with
  // "task already exists": it is dropped first, and again after a failed block.
  auto sil = [&] { (void)kaynakta_sorgu(u, d, baglanti, oturum, "dba_addm_temizlik", ADDM_SIL, ad); };
  // Usually there is no such task and the delete fails, which is why sil ignores its result.
  sil();
  auto c = kaynakta_sorgu(u, d, baglanti, oturum, "dba_addm_calistir", ADDM_CALISTIR,
                              {{"tname", gorev}, {"b", baslangic}, {"e", bitis}});
  if (!c) {
    sil();
    return hata(yetkisiz_erisim_cevir(c.error(), AWR_YETKI));
  }
  auto r = kaynakta_sorgu(u, d, baglanti, oturum, "dba_addm_rapor", ADDM_RAPOR, ad);
  // The report is already in r, so the task can go before r is checked; this way it is also
  // dropped when reading failed.
  sil();
  if (!r) return hata(yetkisiz_erisim_cevir(r.error(), AWR_YETKI));
  return rapor_hucresi(*r);
}

// Each handler asks paket_izni before it reads its arguments or touches a session. sd captures
// nothing and is copied into the handlers, so they do not depend on this function's locals once it
// has returned.
void awr_komutlari_kaydet(komut::Kayit& k) {
  using komut::Cagri;
  const auto sd = [](Cagri& c) -> sidecar::SidecarDurum& { return c.durum<sidecar::SidecarDurum>(); };
  k.govde("dba_awr_snapshotlar", [sd](Cagri& c) -> Sonuc<json> {
    if (auto izin = paket_izni(c.u); !izin) return hata(izin.error());
    return dba_awr_snapshotlar(c.u, sd(c), c.al<std::string>("baglanti"));
  });
  k.govde("dba_awr_rapor", [sd](Cagri& c) -> Sonuc<std::string> {
    if (auto izin = paket_izni(c.u); !izin) return hata(izin.error());
    auto bicim = c.secimli<std::string>("bicim");
    // The view points into bicim, which lives until the call returns. A missing format becomes an
    // empty view and so the HTML report.
    return dba_awr_rapor(c.u, sd(c), c.al<std::string>("baglanti"), c.al<std::int64_t>("baslangicSnap"),
                         c.al<std::int64_t>("bitisSnap"), bicim ? std::string_view(*bicim) : std::string_view());
  });
  k.govde("dba_addm_rapor", [sd](Cagri& c) -> Sonuc<std::string> {
    if (auto izin = paket_izni(c.u); !izin) return hata(izin.error());
    return dba_addm_rapor(c.u, sd(c), c.al<std::string>("baglanti"), c.al<std::int64_t>("baslangicSnap"),
                          c.al<std::int64_t>("bitisSnap"));
  });
}

}  // namespace dba
