/*
 * Runs a PL/SQL block under DBMS_HPROF on the connection's profiler session and returns the call
 * tree as JSON rows. The steps depend on each other: the tables must exist before the start, the
 * trace id from the start feeds the analysis, and the run id from the analysis selects the rows to
 * read. Stop and rollback are issued before the block's own error is returned, so a failing block
 * goes through them too. The separate capability check queries the same session without waiting
 * for a turn.
 */
#include "izleme/profiler.h"

#include <map>
#include <memory>
#include <mutex>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "izleme/cagri.h"
#include "komut/komut_yonlendirici.h"
#include "oracle/oturumlar.h"
#include "oracle/sidecar.h"
#include "ortak/dil.h"
#include "ortak/olcum.h"
#include "ortak/utf8.h"

namespace profiler {

using json = nlohmann::json;
using ojson = nlohmann::ordered_json;

namespace {

using Saat = std::chrono::steady_clock;

// Answers both questions in one row. all_objects lists just what the connected user can reach, so
// a count of 0 means the package is absent or not granted. DBMSHP_TRACE_DATA is not counted here,
// though a run prepares it too.
constexpr std::string_view YETENEK_SQL =
    "SELECT (SELECT COUNT(*) FROM all_objects WHERE owner='SYS' AND object_name='DBMS_HPROF' AND "
    "object_type='PACKAGE') hprof, (SELECT COUNT(*) FROM user_tables WHERE table_name IN "
    "('DBMSHP_RUNS','DBMSHP_FUNCTION_INFO','DBMSHP_PARENT_CHILD_INFO')) tablolar FROM dual";
constexpr std::string_view TABLOLAR[] = {"DBMSHP_RUNS", "DBMSHP_TRACE_DATA", "DBMSHP_FUNCTION_INFO",
                                         "DBMSHP_PARENT_CHILD_INFO"};
constexpr std::string_view TABLO_SQL =
    "SELECT table_name FROM user_tables WHERE table_name IN "
    "('DBMSHP_RUNS','DBMSHP_TRACE_DATA','DBMSHP_FUNCTION_INFO','DBMSHP_PARENT_CHILD_INFO')";
constexpr std::string_view KUR_SQL = "BEGIN DBMS_HPROF.CREATE_TABLES(force_it => TRUE); END;";
constexpr std::string_view BASLA_SQL = "BEGIN :tid := DBMS_HPROF.START_PROFILING(run_comment => 'Tallowbracken'); END;";
constexpr std::string_view DUR_SQL = "BEGIN DBMS_HPROF.STOP_PROFILING; END;";
constexpr std::string_view ANALIZ_SQL =
    "BEGIN :runid := DBMS_HPROF.ANALYZE(trace_id => :tid, run_comment => 'Tallowbracken'); END;";
// Gives one row per caller, not per function: one called 3 times from A and 4 times from B comes
// back twice, with alt_cagri 3 and 4 but the same self_us and total_us, so adding those times over
// the rows counts them twice. A function without a caller row gets ust 0 and its own call count.
constexpr std::string_view AGAC_SQL =
    "SELECT f.symbolid id, NVL(pc.parentsymid, 0) ust, CASE WHEN f.module IS NULL OR f.module = f.function THEN "
    "NVL(f.function, '?') ELSE f.module || '.' || NVL(f.function, '?') END ad, NVL(f.type, '') tip, NVL(f.owner, '') "
    "sema, NVL(pc.calls, f.calls) alt_cagri, f.function_elapsed_time self_us, f.subtree_elapsed_time total_us FROM "
    "dbmshp_function_info f LEFT JOIN dbmshp_parent_child_info pc ON pc.runid = f.runid AND pc.childsymid = "
    "f.symbolid WHERE f.runid = {} ORDER BY f.subtree_elapsed_time DESC, f.symbolid";

// `var` tells a real 0 from a value that could not be read, since both return 0. An unsigned value
// above INT64_MAX counts as unreadable instead of wrapping to a negative id.
std::int64_t tamsayi(const json& v, bool* var = nullptr) {
  if (var) *var = false;
  if (!v.is_number_integer()) return 0;
  if (v.is_number_unsigned() && v.get<std::uint64_t>() > static_cast<std::uint64_t>(INT64_MAX)) return 0;
  if (var) *var = true;
  return v.get<std::int64_t>();
}

// The four profiler tables. A missing one is made by DBMS_HPROF.CREATE_TABLES, whose force drops and recreates
// all of them: forced only while the existing ones hold no run, else the missing table is named and nothing is
// dropped. A failed look is passed over (the later steps report what is wrong).
Sonuc<void> tablolari_hazirla(sidecar::SidecarDurum& d, std::string_view oturum) {
  auto r = izleme::sorgu_cagri(d, oturum, TABLO_SQL, 10);
  if (!r) return {};
  std::vector<std::string> var, eksik;
  const json* s = r->is_object() && r->contains("satirlar") ? &(*r)["satirlar"] : nullptr;
  // Names are compared exactly, in the upper case in which the dictionary stores them.
  for (auto t : TABLOLAR) {
    bool bulundu = false;
    if (s && s->is_array())
      for (const auto& satir : *s)
        if (satir.is_object() && satir.value("TABLE_NAME", std::string()) == t) bulundu = true;
    (bulundu ? var : eksik).emplace_back(t);
  }
  if (eksik.empty()) return {};
  if (!var.empty()) {
    // ROWNUM = 1 stops each count at the first row, so a large table costs no full scan. Each term
    // is 0 or 1: with three tables present and rows in two of them, N is 2.
    std::string sayim = "SELECT ";
    for (std::size_t i = 0; i < var.size(); ++i)
      sayim += fmt::format("{}(SELECT COUNT(*) FROM {} WHERE ROWNUM = 1)", i ? " + " : "", var[i]);
    sayim += " n FROM dual";
    auto n = izleme::sorgu_cagri(d, oturum, sayim, 1);
    // Starts as "holds data", so a failed or empty count ends in the error below and never in the
    // forced recreation.
    std::int64_t dolu = 1;
    if (n && n->is_object() && (*n)["satirlar"].is_array() && !(*n)["satirlar"].empty())
      dolu = izleme::tam_hucre((*n)["satirlar"][0], "N");
    if (dolu != 0) {
      std::string adlar;
      for (const auto& e : eksik) adlar += (adlar.empty() ? "" : ", ") + e;
      return hata(dil::tp("profiler.tablo-eksik", {adlar}));
    }
  }
  (void)izleme::plsql_cagri(d, oturum, KUR_SQL);
  return {};
}

}  // namespace

// Three is the highest count the query can give, so "> 2" means that all the counted tables exist.
// Missing tables are not added to `eksikler`, because a run tries to create them itself; a missing
// package is something the user must have granted.
ProfilYetenek yetenek_cikar(const json& satir) {
  ProfilYetenek y;
  const std::int64_t h = izleme::tam_hucre(satir, "HPROF");
  y.hprof = h > 0;
  y.tablolar = izleme::tam_hucre(satir, "TABLOLAR") > 2;
  if (h <= 0) y.eksikler.emplace_back("EXECUTE ON SYS.DBMS_HPROF");
  return y;
}

ojson yetenek_json(const ProfilYetenek& y) {
  ojson j = ojson::object();
  j["hprof"] = y.hprof;
  j["tablolar"] = y.tablolar;
  j["eksikler"] = y.eksikler;
  return j;
}

std::int64_t kimlik_oku(const json& yanit, std::string_view ad) {
  if (!yanit.is_object()) return 0;
  bool var = false;
  // A bind that is present but not an integer does not end the search: the top level is tried
  // next. Both {"ciktilar":{"tid":7}} and {"tid":7} give 7.
  auto c = yanit.find("ciktilar");
  if (c != yanit.end() && c->is_object()) {
    auto m = c->find(ad);
    if (m != c->end()) {
      const std::int64_t n = tamsayi(*m, &var);
      if (var) return n;
    }
  }
  auto m = yanit.find(ad);
  if (m != yanit.end()) return tamsayi(*m);
  return 0;
}

Sonuc<ojson> profil_yetenek(kabuk::Uygulama& u, sidecar::SidecarDurum& d, std::string_view baglanti) {
  const std::string oturum = baglantilar::oturum_adi(baglantilar::sablon::PROFIL, baglanti);
  if (auto g = baglantilar::oturum_garanti(u, d, baglanti, oturum); !g) return hata(g.error());
  auto r = izleme::sorgu_cagri(d, oturum, YETENEK_SQL, 1);
  if (!r) return hata(r.error());
  // A reply without rows leaves this null, and the capabilities are then derived from a null row.
  json satir = nullptr;
  auto it = r->is_object() ? r->find("satirlar") : r->end();
  if (it != r->end() && it->is_array() && !it->empty()) satir = (*it)[0];
  return yetenek_json(yetenek_cikar(satir));
}

Sonuc<ojson> profil_kos_sureli(kabuk::Uygulama& u, sidecar::SidecarDurum& d, std::string_view baglanti,
                               std::string_view blok, std::chrono::milliseconds blok_beklemesi) {
  const std::string oturum = baglantilar::oturum_adi(baglantilar::sablon::PROFIL, baglanti);
  if (auto g = baglantilar::oturum_garanti(u, d, baglanti, oturum); !g) return hata(g.error());
  // One profiled run per connection at a time: two would profile into each other on the shared session.
  std::lock_guard sira(izleme::baglanti_sirasi("profil", baglanti));
  if (auto t = tablolari_hazirla(d, oturum); !t) return hata(t.error());
  // The clock starts after the wait for a turn and the table preparation, but runs on through the
  // analysis and the read-back. sureMs is therefore longer than the block's own time.
  const auto bas = Saat::now();
  auto basla = izleme::plsql_cagri(d, oturum, BASLA_SQL, json::object(), {{"tid", "sayi"}});
  if (!basla) return hata(basla.error());
  const std::int64_t tid = kimlik_oku(*basla, "tid");

  // Timed separately to tell a timeout from an ordinary error. With a wait of 120 s, a block that
  // fails after 2 s sends no cancel, while one whose call fails at 120 s does.
  const auto blok_bas = Saat::now();
  auto calisti = izleme::plsql_cagri(d, oturum, blok, json::object(), json::object(), blok_beklemesi);
  // A block still running after the wait would hold the session: stop and rollback would queue behind it.
  if (!calisti && Saat::now() - blok_bas >= blok_beklemesi)
    (void)sidecar::cagri_sureli(d, "iptal", {{"ad", oturum}}, sidecar::VARSAYILAN_SURE);
  (void)izleme::plsql_cagri(d, oturum, DUR_SQL);
  // A failed rollback does not fail the run; it is reported as geriAlindi false. Work that the
  // block committed itself stays. The rollback comes ahead of the analysis, so it cannot undo what
  // the analysis writes.
  const bool geri_alindi = sidecar::cagri_sureli(d, "gerial", {{"ad", oturum}}, sidecar::VARSAYILAN_SURE).has_value();
  if (!calisti) return hata(calisti.error());

  auto analiz = izleme::plsql_cagri(d, oturum, ANALIZ_SQL, {{"tid", tid}}, {{"runid", "sayi"}});
  if (!analiz) return hata(analiz.error());
  const std::int64_t runid = kimlik_oku(*analiz, "runid");
  // The single placeholder takes an integer, so no outside text enters the statement. fmt::runtime
  // is used because the pattern is passed as a plain string view.
  auto agac = izleme::sorgu_cagri(d, oturum, fmt::format(fmt::runtime(AGAC_SQL), runid), 500);
  if (!agac) return hata(agac.error());
  const double ms = std::chrono::duration<double, std::milli>(Saat::now() - bas).count();
  olcum::kaydet_ms(u, "profil_kos", ms, baglanti);

  ojson cevap = ojson::object();
  cevap["runid"] = runid;
  auto it = agac->is_object() ? agac->find("satirlar") : agac->end();
  // The reply and the answer use different JSON types, so the rows are carried across as text.
  // Without `satirlar` the answer holds null, not an empty array.
  cevap["satirlar"] = it != agac->end() ? ojson::parse(it->dump()) : ojson(nullptr);
  cevap["sureMs"] = static_cast<std::int64_t>(ms);
  cevap["geriAlindi"] = geri_alindi;
  return cevap;
}

Sonuc<ojson> profil_kos(kabuk::Uygulama& u, sidecar::SidecarDurum& d, std::string_view baglanti,
                        std::string_view blok) {
  return profil_kos_sureli(u, d, baglanti, blok, sidecar::VARSAYILAN_SURE);
}

// The commands receive views of the argument strings, which last until the call expression ends,
// so nothing below may keep a view for later.
void komutlari_kaydet(komut::Kayit& k) {
  using komut::Cagri;
  k.govde("profil_yetenek", [](Cagri& c) {
    return profil_yetenek(c.u, c.durum<sidecar::SidecarDurum>(), c.al<std::string>("baglanti"));
  });
  k.govde("profil_kos", [](Cagri& c) {
    return profil_kos(c.u, c.durum<sidecar::SidecarDurum>(), c.al<std::string>("baglanti"), c.al<std::string>("blok"));
  });
}

}  // namespace profiler
