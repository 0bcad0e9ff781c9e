/*
 * Reads object DDL, initialisation parameters and queue lists from Oracle through the sidecar.
 * Every request first goes through hazirla, which finds or opens the connection's metadata session
 * and sets the transforms on it unless a mark says they are in force. The statements then run
 * through satirlar, and the time they took is recorded. The marks are the only state kept here;
 * they are shared by all callers behind a mutex that is held for the map access alone, never
 * during a sidecar call.
 */
#include "kaynak/ddl.h"

#include <chrono>
#include <map>
#include <mutex>
#include <optional>
#include <utility>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "kaynak/derle_oturum.h"
#include "kaynak/describe.h"
#include "kabuk/kabuk.h"
#include "komut/komut_yonlendirici.h"
#include "ortak/olcum.h"
#include "oracle/oturumlar.h"
#include "oracle/sidecar.h"

using nlohmann::json;

namespace ddl {

namespace {

using Saat = std::chrono::steady_clock;

// Measured on the steady clock, so a change of the system time cannot distort a duration.
double gecen_ms(Saat::time_point bas) { return std::chrono::duration<double, std::milli>(Saat::now() - bas).count(); }

// Sessions known to carry the transforms: (sidecar state, session name) → the sidecar process they were set in.
// A new sidecar process holds new sessions, so a mark of an older one counts for nothing.
struct Hazirlar {
  std::mutex kilit;
  std::map<std::pair<const sidecar::SidecarDurum*, std::string>, long, std::less<>> harita;
};
// Created on first use and shared from then on; the language makes that first initialisation
// thread-safe.
Hazirlar& hazirlar() {
  static Hazirlar h;
  return h;
}

// The mark counts only if it carries the pid of the sidecar running now. A session marked under
// pid 100 is unprepared once the sidecar runs as 200, and also when no pid is known.
bool hazir_mi(sidecar::SidecarDurum& d, const std::string& oturum, std::optional<long> pid) {
  auto& h = hazirlar();
  std::lock_guard l(h.kilit);
  auto it = h.harita.find(std::pair<const sidecar::SidecarDurum*, std::string>(&d, oturum));
  return pid && it != h.harita.end() && it->second == *pid;
}

void hazir_isaretle(sidecar::SidecarDurum& d, const std::string& oturum, long pid) {
  auto& h = hazirlar();
  std::lock_guard l(h.kilit);
  h.harita[{&d, oturum}] = pid;
}

// A status reply without a "baglantilar" array counts as not open, which sends hazirla down the
// opening path and not into an error.
bool acik_mi(const json& durum, const std::string& oturum) {
  const json* liste = durum.is_object() && durum.contains("baglantilar") ? &durum["baglantilar"] : nullptr;
  if (!liste || !liste->is_array()) return false;
  for (const auto& ad : *liste)
    if (ad.is_string() && ad.get_ref<const std::string&>() == oturum) return true;
  return false;
}

// One statement on the metadata session: the reply's row list, null when it carries none.
Sonuc<json> satirlar(sidecar::SidecarDurum& d, std::string_view oturum, std::string_view sql,
                     std::optional<json> degiskenler, std::int64_t max_satir) {
  json p = json::object();
  p["ad"] = std::string(oturum);
  p["sql"] = std::string(sql);
  // The key is left out altogether when the statement has no bind variables.
  if (degiskenler) p["degiskenler"] = std::move(*degiskenler);
  p["maxSatir"] = max_satir;
  auto r = sidecar::cagri_sureli(d, "sorgula", p, sidecar::VARSAYILAN_SURE);
  if (!r) return hata(std::move(r.error()));
  // A reply without rows is a success with null, so callers must check the type before they index;
  // ddl_hucresi does.
  if (r->is_object())
    if (auto it = r->find("satirlar"); it != r->end()) return *it;
  return json(nullptr);
}

// The DDL cell of the first row when it is text, else "".
std::string ddl_hucresi(const json& satirlar) {
  if (!satirlar.is_array() || satirlar.empty() || !satirlar[0].is_object()) return "";
  // The statements name the column ddl without quotes, which Oracle folds to upper case, so the
  // key is "DDL".
  auto it = satirlar[0].find("DDL");
  return it != satirlar[0].end() && it->is_string() ? it->get<std::string>() : "";
}

// The metadata API's answer for a table without indexes: nothing to add, not a failure.
bool bagimli_yok_mu(std::string_view h) { return h.find("ORA-31608") != std::string_view::npos; }

// The shared path of the two list commands. The clock starts after hazirla, so opening a session
// does not count towards the query's time, and a failed query records no time.
Sonuc<json> liste(kabuk::Uygulama& u, sidecar::SidecarDurum& d, const std::string& baglanti, std::string_view etiket,
                  std::string_view sql, std::int64_t max_satir) {
  auto oturum = hazirla(u, d, baglanti);
  if (!oturum) return hata(std::move(oturum.error()));
  const auto bas = Saat::now();
  auto r = satirlar(d, *oturum, sql, std::nullopt, max_satir);
  if (!r) return hata(std::move(r.error()));
  olcum::kaydet_ms(u, etiket, gecen_ms(bas), baglanti);
  return r;
}

// Type, name and owner travel as bind variables, so unusual characters in a name cannot change the
// statement.
constexpr const char* DDL_SQL = "SELECT dbms_metadata.get_ddl(:t, :n, :o) ddl FROM dual";
constexpr const char* INDEKS_DDL_SQL = "SELECT dbms_metadata.get_dependent_ddl('INDEX', :n, :o) ddl FROM dual";
constexpr const char* GRANT_SQL =
    "SELECT grantee, privilege, grantable FROM all_tab_privs WHERE table_schema = :o AND table_name = :n ORDER BY "
    "grantee, privilege";
// isdefault holds the text FALSE or TRUE, and FALSE sorts first; this is what puts the changed
// parameters at the top.
constexpr const char* PARAMETRE_SQL =
    "SELECT name, value, display_value, isdefault, ismodified, isses_modifiable, issys_modifiable, description FROM "
    "v$parameter ORDER BY isdefault, name";
// The outer join keeps queues that have no statistics row, and nvl turns their missing counts into
// 0. An exception queue is listed only when it holds ready messages. The row limit in the text
// matches EN_FAZLA_KUYRUK, so a higher limit needs both changed.
constexpr const char* KUYRUK_SQL =
    "SELECT q.owner, q.name kuyruk, q.queue_table, q.queue_type, q.enqueue_enabled, q.dequeue_enabled, "
    "nvl(a.ready,0) hazir, nvl(a.waiting,0) bekleyen, nvl(a.expired,0) suresi_gecmis, nvl(a.total_wait,0) "
    "toplam_bekleme FROM all_queues q LEFT JOIN v$aq a ON a.qid = q.qid WHERE q.queue_type <> 'EXCEPTION_QUEUE' OR "
    "nvl(a.ready,0) > 0 ORDER BY nvl(a.ready,0) DESC, nvl(a.expired,0) DESC, q.owner, q.name FETCH FIRST 300 ROWS "
    "ONLY";

}  // namespace

// Forgetting a session that has no mark does nothing, so callers need not check first.
void hazirligi_unut(sidecar::SidecarDurum& d, std::string_view oturum) {
  auto& h = hazirlar();
  std::lock_guard l(h.kilit);
  h.harita.erase(std::pair<const sidecar::SidecarDurum*, std::string>(&d, std::string(oturum)));
}

// Asks the sidecar for its status on every call, because a session may have been closed since the
// last one. An open and marked session returns at once; otherwise the session is opened if needed
// and the transforms are set.
Sonuc<std::string> hazirla(kabuk::Uygulama& u, sidecar::SidecarDurum& d, std::string_view baglanti) {
  const std::string oturum = baglantilar::oturum_adi(baglantilar::sablon::META, baglanti);
  auto durum = sidecar::cagri_sureli(d, "durum", json::object(), sidecar::VARSAYILAN_SURE);
  if (!durum) return hata(std::move(durum.error()));
  if (acik_mi(*durum, oturum)) {
    if (hazir_mi(d, oturum, sidecar::cocuk_pid(d))) return oturum;
    // Open but not prepared here: another part of the program opened it, or a transform failed last time.
  } else {
    // The sidecar process may still be the same, so the old mark's pid would match and the
    // reopened session would pass as prepared. It is dropped before the open for that reason.
    hazirligi_unut(d, oturum);
    auto ac = baglantilar::oturum_ac_yayli(u, d, baglanti, oturum, true);
    if (!ac) return hata(std::move(ac.error()));
  }
  bool hepsi = true;
  // The call stands to the left of &&, so each transform is tried even after another has failed.
  // If the second fails, the third and fourth still run, and hepsi ends up false.
  for (std::string_view blok : DONUSUMLER) hepsi = satirlar(d, oturum, blok, std::nullopt, 1).has_value() && hepsi;
  // A failed transform leaves Oracle's default for that setting; the session stays unmarked so the next call
  // tries again.
  if (auto pid = sidecar::cocuk_pid(d); hepsi && pid) hazir_isaretle(d, oturum, *pid);
  // Returned even when a transform failed: the DDL is then formatted differently but can still be
  // read.
  return oturum;
}

// The dictionary's "PACKAGE BODY" becomes "PACKAGE_BODY" and "TABLE" stays as it is; DATABASE LINK
// is handled first because the space rule would give DATABASE_LINK.
std::string metadata_tipi(std::string_view tip) {
  if (tip == "DATABASE LINK") return "DB_LINK";
  std::string r(tip);
  for (char& c : r)
    if (c == ' ') c = '_';
  return r;
}

// Runs up to three independent queries, and a failure in one does not stop the next. Each error is
// collected under the key of its part, so the page can show what did arrive.
Sonuc<json> ddl_al(kabuk::Uygulama& u, sidecar::SidecarDurum& d, const std::string& baglanti,
                   const std::string& owner, const std::string& tip, const std::string& obje) {
  auto oturum = hazirla(u, d, baglanti);
  if (!oturum) return hata(std::move(oturum.error()));
  const auto bas = Saat::now();
  // Names as the dictionary holds them, whatever their case.
  const std::string n = derle::sozluk_adi(obje);
  const std::string o = derle::sozluk_adi(owner);
  json sonuc = json::object();
  json hatalar = json::object();

  if (auto r = satirlar(d, *oturum, DDL_SQL, json{{"t", metadata_tipi(tip)}, {"n", n}, {"o", o}}, 1)) {
    sonuc["ddl"] = ddl_hucresi(*r);
  } else {
    // Never a comment in place of the DDL: "Copy DDL" would copy the error as if it were the object.
    sonuc["ddl"] = "";
    hatalar["ddl"] = describe::mesaj(r.error());
  }

  // Set before the type check, so the key is present for every object type.
  sonuc["ek"] = "";
  if (tip == "TABLE") {
    // Three outcomes: the indexes' DDL; ORA-31608, which leaves the empty text set above and
    // reports nothing; or another error, which is reported under "ek".
    if (auto r = satirlar(d, *oturum, INDEKS_DDL_SQL, json{{"n", n}, {"o", o}}, 1))
      sonuc["ek"] = ddl_hucresi(*r);
    else if (!bagimli_yok_mu(r.error()))
      hatalar["ek"] = describe::mesaj(r.error());
  }

  if (auto r = satirlar(d, *oturum, GRANT_SQL, json{{"o", o}, {"n", n}}, EN_FAZLA_GRANT)) {
    sonuc["grantlar"] = std::move(*r);
  } else {
    // An empty array and not null, so that a reader can loop over the grants after a failure too.
    sonuc["grantlar"] = json::array();
    hatalar["grantlar"] = describe::mesaj(r.error());
  }

  olcum::kaydet_ms(u, "ddl_al", gecen_ms(bas), fmt::format("{}.{}", owner, obje));
  // The key is added only when a part failed, so its mere presence tells the caller that the
  // answer is incomplete.
  if (!hatalar.empty()) sonuc["hatalar"] = std::move(hatalar);
  return sonuc;
}

// The text "parametreler" is the label under which the duration is recorded, not part of the
// query.
Sonuc<json> parametreler(kabuk::Uygulama& u, sidecar::SidecarDurum& d, const std::string& baglanti) {
  return liste(u, d, baglanti, "parametreler", PARAMETRE_SQL, EN_FAZLA_PARAMETRE);
}

Sonuc<json> aq_kuyruklar(kabuk::Uygulama& u, sidecar::SidecarDurum& d, const std::string& baglanti) {
  return liste(u, d, baglanti, "aq_kuyruklar", KUYRUK_SQL, EN_FAZLA_KUYRUK);
}

// Each body takes the sidecar state and its named arguments from the call and passes them on. The
// command and argument names are what callers send, so renaming one here breaks them.
void komutlari_kaydet(komut::Kayit& k) {
  using komut::Cagri;
  k.govde("ddl_al", [](Cagri& c) {
    return ddl_al(c.u, c.durum<sidecar::SidecarDurum>(), c.al<std::string>("baglanti"), c.al<std::string>("owner"),
                  c.al<std::string>("tip"), c.al<std::string>("obje"));
  });
  k.govde("parametreler", [](Cagri& c) {
    return parametreler(c.u, c.durum<sidecar::SidecarDurum>(), c.al<std::string>("baglanti"));
  });
  k.govde("aq_kuyruklar", [](Cagri& c) {
    return aq_kuyruklar(c.u, c.durum<sidecar::SidecarDurum>(), c.al<std::string>("baglanti"));
  });
}

}  // namespace ddl
