/*
 * Runs Oracle's SQL Tuning Advisor through sidecar calls and turns what it returns into JSON. Two
 * registered commands lead in: the capability command turns one row of dictionary values into
 * flags and a list of what is missing, while the run command adds a wait and goes on to
 * tuning_kos_sureli, which works under a lock per connection. There the task name ties the steps
 * together, from create and execute to report, findings, actions and drop. The text report is read
 * line by line into recommendations, and their statements decide whether the task may be dropped.
 */
#include "izleme/tuning.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <memory>
#include <mutex>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "izleme/cagri.h"
#include "izleme/izleme.h"
#include "izleme/lisans.h"
#include "kabuk/kabuk.h"
#include "komut/komut_yonlendirici.h"
#include "oracle/oturumlar.h"
#include "oracle/sidecar.h"
#include "ortak/ascii.h"
#include "ortak/dil.h"
#include "ortak/olcum.h"
#include "ortak/sql_tirnak.h"
#include "ortak/utf8.h"

namespace tuning {

using json = nlohmann::json;
using ojson = nlohmann::ordered_json;

namespace {

using Saat = std::chrono::steady_clock;

// Moves i on only after the character decoded at i proves to be whitespace, so the cut falls
// between whole UTF-8 characters. The result is a view into s and lives no longer than that text.
std::string_view bastan_kirp(std::string_view s) {
  std::size_t i = 0;
  while (i < s.size()) {
    std::size_t j = i;
    if (!utf8::bosluk_mu(utf8::oku(s, j))) break;
    i = j;
  }
  return s.substr(i);
}

// Blank lines are kept as empty views because the parser takes them as paragraph ends:
// "a\r\n\r\nb" gives "a", "" and "b". A newline at the very end adds no extra line, and a '\r' is
// removed only in front of a '\n'. The views point into r.
std::vector<std::string_view> satirlara_bol(std::string_view r) {
  std::vector<std::string_view> v;
  std::size_t bas = 0;
  while (bas < r.size()) {
    std::size_t son = r.find('\n', bas);
    std::string_view s = r.substr(bas, son == std::string_view::npos ? std::string_view::npos : son - bas);
    if (son != std::string_view::npos && !s.empty() && s.back() == '\r') s.remove_suffix(1);
    v.push_back(s);
    if (son == std::string_view::npos) break;
    bas = son + 1;
  }
  return v;
}

// A heading is indented by fewer than three bytes, starts with digits and "- ", and holds
// "Finding". "1- SQL Profile Finding" passes; "1- Original" and the same heading indented by four
// spaces do not.
bool baslik_mi(std::string_view satir) {
  const std::string_view t = bastan_kirp(satir);
  if (satir.size() - t.size() >= 3) return false;
  std::size_t i = 0;
  while (i < t.size() && t[i] >= '0' && t[i] <= '9') ++i;
  if (i == 0 || t.substr(i, 2) != "- ") return false;
  return t.find("Finding") != std::string_view::npos;
}

// A line such as "EXPLAIN PLANS SECTION" ends the finding above it, so that the text of the next
// section is not read as part of that finding. A lower-case letter or a digit rules a line out,
// which keeps ordinary sentences ending in the word from matching.
bool bolum_mu(std::string_view satir) {
  const std::string_view t = utf8::bosluk_kirp(satir);
  if (t.size() < 7 || !t.ends_with("SECTION")) return false;
  return std::all_of(t.begin(), t.end(), [](char c) { return (c >= 'A' && c <= 'Z') || c == ' ' || c == '-'; });
}

// Also true for an empty view, as all_of over nothing is true.
bool tire_mi(std::string_view t) {
  return std::all_of(t.begin(), t.end(), [](char c) { return c == '-'; });
}

// from_chars takes no leading '+', so it is removed first. It would take "inf" and "nan", which is
// why a digit or a point must follow the sign. The whole text has to be used up: "99.86" converts,
// "99.86)" gives nothing.
std::optional<double> ondalik(std::string_view s) {
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  std::size_t i = !s.empty() && s.front() == '-' ? 1 : 0;
  if (i >= s.size() || !((s[i] >= '0' && s[i] <= '9') || s[i] == '.')) return std::nullopt;
  double d = 0;
  auto [son, ec] = std::from_chars(s.data(), s.data() + s.size(), d, std::chars_format::general);
  if (ec != std::errc() || son != s.data() + s.size()) return std::nullopt;
  return d;
}

// Compared with a lower-cased line, so entries must be lower case. The space after most of them
// keeps "created" or "dropped" from matching; "begin" and "declare" go without because they can
// stand alone on a line.
constexpr std::string_view IFADE_BASLARI[] = {"create ", "execute ", "exec ", "alter ", "drop ", "begin", "declare"};

// Scalar subqueries on dual bring the three values back in one row, with a count of 0 where
// nothing matches. Oracle turns the unquoted aliases into upper case, so yetenek_cikar looks for
// PAKET, ADVISOR and PAKET_ERISIM.
constexpr std::string_view YETENEK_SQL =
    "SELECT (SELECT COUNT(*) FROM all_objects WHERE owner='SYS' AND object_name='DBMS_SQLTUNE' AND "
    "object_type='PACKAGE') paket, (SELECT COUNT(*) FROM session_privs WHERE privilege = 'ADVISOR') advisor, "
    "(SELECT value FROM v$parameter WHERE name = 'control_management_pack_access') paket_erisim FROM dual";
// CREATE_TUNING_TASK is a function, so PL/SQL needs a variable for its result. The later steps
// don't need t, because :a already fixes the task's name.
constexpr std::string_view OLUSTUR_SQL =
    "DECLARE t VARCHAR2(60); BEGIN t := DBMS_SQLTUNE.CREATE_TUNING_TASK(sql_text => :s, task_name => :a, scope => "
    "'COMPREHENSIVE', time_limit => :l); END;";
constexpr std::string_view YURUT_SQL = "BEGIN DBMS_SQLTUNE.EXECUTE_TUNING_TASK(:a); END;";
constexpr std::string_view SIL_SQL = "BEGIN DBMS_SQLTUNE.DROP_TUNING_TASK(:a); END;";
// :r is an output bind: the caller asks for it by that name and finds the report under it in the
// reply's "ciktilar".
constexpr std::string_view RAPOR_SQL = "BEGIN :r := DBMS_SQLTUNE.REPORT_TUNING_TASK(:a, 'TEXT', 'TYPICAL'); END;";
// The braces take the task name as a quoted SQL literal. Sorting uses the raw f.impact, so a
// finding without an impact comes last even though its etki column shows 0; the id settles ties.
constexpr std::string_view BULGU_SQL =
    "SELECT f.finding_id id, NVL(f.type, '') tip, NVL(f.impact_type, '') etki_tipi, NVL(f.impact, 0) etki, "
    "NVL(f.message, '') mesaj, NVL(f.more_info, '') ayrinti FROM user_advisor_findings f WHERE f.task_name = {} "
    "ORDER BY f.impact DESC NULLS LAST, f.finding_id";
constexpr std::string_view EYLEM_SQL =
    "SELECT a.action_id id, NVL(a.command, '') komut, NVL(a.message, '') mesaj, NVL(a.attr1, '') a1, "
    "NVL(a.attr2, '') a2, NVL(a.attr3, '') a3 FROM user_advisor_actions a WHERE a.task_name = {} ORDER BY "
    "a.action_id";

// What the execute step waits beyond the advisor's own limit before it gives up on the reply.
constexpr std::chrono::seconds YURUTME_PAYI{60};

// ORA-13616 means that the user lacks the ADVISOR privilege. That error is wrapped in a translated
// message which receives the original text; other errors pass unchanged.
std::string hata_esle(const std::string& e) {
  if (e.find("ORA-13616") != std::string::npos) return dil::tp("tuning.advisor-yetkisi-yok", {e});
  return e;
}

// Findings or actions: the reply's rows, an empty array when the query failed, null without rows.
ojson satir_listesi(const Sonuc<json>& r) {
  if (!r) return ojson::array();
  auto it = r->is_object() ? r->find("satirlar") : r->end();
  if (it == r->end()) return nullptr;
  // Goes through text to get from json to ordered_json. The keys of each row keep the sorted order
  // in which json holds them.
  return ojson::parse(it->dump());
}

// Reduces the licence check to yes or no for the capability list; a run passes the check's error
// on instead.
bool paketler_acik(kabuk::Uygulama& u) { return izleme::lisans_denetle(u).has_value(); }

}  // namespace

// Each heading opens a block of lines from bas up to son, and three separate passes over that
// block collect the message, the benefit and the statements. Lines before the first heading are
// skipped. The strings in the result are copies, so the report may go away afterwards.
std::vector<Oneri> rapordan_oneriler(std::string_view rapor) {
  const auto satirlar = satirlara_bol(rapor);
  std::vector<Oneri> v;
  std::size_t i = 0;
  while (i < satirlar.size()) {
    if (!baslik_mi(satirlar[i])) {
      ++i;
      continue;
    }
    Oneri o;
    const std::string_view h = utf8::bosluk_kirp(satirlar[i]);
    // The number is cut off: "1- SQL Profile Finding" becomes "SQL Profile Finding".
    const std::size_t tire = h.find("- ");
    o.baslik = std::string(utf8::bosluk_kirp(tire == std::string_view::npos ? h : h.substr(tire + 2)));
    std::size_t bas = i + 1, son = bas;
    while (son < satirlar.size() && !baslik_mi(satirlar[son]) && !bolum_mu(satirlar[son])) ++son;

    // Steps over blank lines and the dashed rule under the heading, so that the message starts at
    // the first real text.
    std::size_t k = bas;
    while (k < son) {
      const std::string_view t = utf8::bosluk_kirp(satirlar[k]);
      if (!t.empty() && !tire_mi(t)) break;
      ++k;
    }
    // The message is the first paragraph alone; its wrapped lines are joined by single spaces.
    for (; k < son; ++k) {
      const std::string_view t = utf8::bosluk_kirp(satirlar[k]);
      if (t.empty()) break;
      if (!o.mesaj.empty()) o.mesaj += ' ';
      o.mesaj += t;
    }

    for (std::size_t j = bas; j < son; ++j) {
      const std::string_view s = satirlar[j];
      // The position found in the lower-cased copy is used on the original line, which relies on
      // the lowering keeping byte positions.
      const std::size_t yer = ascii::kucuk(s).find("estimated benefit:");
      if (yer == std::string::npos) continue;
      // 18 is the length of "estimated benefit:". From "(estimated benefit: 99.86%)" this leaves
      // "99.86%)", and the cut at '%' leaves "99.86".
      std::string_view geri = bastan_kirp(s.substr(yer + 18));
      geri = geri.substr(0, geri.find('%'));
      // With several benefits in one block the largest wins. Text that does not convert leaves the
      // value as it was.
      if (auto n = ondalik(utf8::bosluk_kirp(geri))) o.kazanc = o.kazanc ? std::max(*o.kazanc, *n) : *n;
    }

    for (std::size_t j = bas; j < son; ++j) {
      const std::string k0 = ascii::kucuk(bastan_kirp(satirlar[j]));
      if (std::none_of(std::begin(IFADE_BASLARI), std::end(IFADE_BASLARI),
                       [&](std::string_view b) { return k0.starts_with(b); }))
        continue;
      std::string ifade(utf8::bosluk_kirp(satirlar[j]));
      // son_parca starts as a view of ifade, whose buffer the appends below may move. It is
      // pointed at the report's own line before it is read again; keep that order.
      std::string_view son_parca = ifade;
      // A statement runs on until a line ends in ';', a blank line comes or the block ends.
      // "execute f(a =>" followed by "1);" becomes "execute f(a => 1);". Advancing j here also
      // keeps the outer loop from taking a continuation line as a new statement.
      while (!son_parca.ends_with(";") && j + 1 < son) {
        const std::string_view t = utf8::bosluk_kirp(satirlar[j + 1]);
        if (t.empty()) break;
        ++j;
        ifade += ' ';
        ifade += t;
        son_parca = t;
      }
      o.ifadeler.push_back(std::move(ifade));
    }
    v.push_back(std::move(o));
    // Continues at the line that ended the block, not after it, since that line may be the next
    // heading.
    i = son;
  }
  return v;
}

ojson oneri_json(const Oneri& o) {
  ojson j = ojson::object();
  j["baslik"] = o.baslik;
  j["mesaj"] = o.mesaj;
  // null says that the report gave no benefit, which a 0 could not tell apart from a benefit of
  // zero.
  j["kazanc"] = o.kazanc ? ojson(*o.kazanc) : ojson(nullptr);
  j["ifadeler"] = o.ifadeler;
  return j;
}

TuningYetenek yetenek_cikar(const json& satir, bool paketler_lisansli) {
  TuningYetenek y;
  const std::int64_t paket = izleme::tam_hucre(satir, "PAKET");
  const std::int64_t advisor = izleme::tam_hucre(satir, "ADVISOR");
  std::string erisim;
  if (satir.is_object()) {
    auto it = satir.find("PAKET_ERISIM");
    // Upper-cased for the search below: "DIAGNOSTIC+TUNING" contains TUNING, while "DIAGNOSTIC"
    // and "NONE" do not. Without a row or a text value the string stays empty and the pack counts
    // as missing.
    if (it != satir.end() && it->is_string()) erisim = ascii::buyuk(it->get_ref<const std::string&>());
  }
  y.paket = paket > 0;
  y.advisor_yetkisi = advisor > 0;
  y.tuning_pack = erisim.find("TUNING") != std::string::npos;
  // These tests are the exact opposites of the flags above, so a false flag has its entry in the
  // list. The packs setting has an entry but no flag.
  if (paket < 1) y.eksikler.emplace_back("EXECUTE ON SYS.DBMS_SQLTUNE");
  if (advisor < 1) y.eksikler.emplace_back("ADVISOR");
  if (!y.tuning_pack) y.eksikler.emplace_back("control_management_pack_access = DIAGNOSTIC+TUNING");
  // The advisor is a Tuning Pack feature: it runs only once the user has declared the packs licensed.
  if (!paketler_lisansli) y.eksikler.push_back(dil::metin("tuning.paket-ayari-kapali"));
  return y;
}

ojson yetenek_json(const TuningYetenek& y) {
  ojson j = ojson::object();
  j["paket"] = y.paket;
  j["advisorYetkisi"] = y.advisor_yetkisi;
  j["tuningPack"] = y.tuning_pack;
  j["eksikler"] = y.eksikler;
  return j;
}

// Both the limit given to the advisor and the wait in tuning_kos come from here, so the two agree:
// 5 becomes 10 with a wait of 70 seconds, 9999 becomes 3600 with a wait of 3660.
std::int64_t zaman_limiti(std::optional<std::int64_t> sn) {
  if (!sn) return 60;
  return std::clamp<std::int64_t>(*sn, 10, 3600);
}

// 1700000123456 ms gives TALBR_TUNE_123456. The number isn't padded, and a moment before the epoch
// counts as 0. The prefix is upper case, which the search for the name in tuning_kos_sureli relies
// on.
std::string gorev_adi(std::chrono::system_clock::time_point an) {
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(an.time_since_epoch()).count();
  const std::uint64_t n = ms < 0 ? 0 : static_cast<std::uint64_t>(ms) % 1000000u;
  return fmt::format("TALBR_TUNE_{}", n);
}

// Works with the packs undeclared too: the setting then appears among what is missing instead of
// stopping the query.
Sonuc<ojson> tuning_yetenek(kabuk::Uygulama& u, sidecar::SidecarDurum& d, std::string_view baglanti) {
  const std::string oturum = baglantilar::oturum_adi(baglantilar::sablon::TUNING, baglanti);
  if (auto g = baglantilar::oturum_garanti(u, d, baglanti, oturum); !g) return hata(g.error());
  auto r = izleme::sorgu_cagri(d, oturum, YETENEK_SQL, 1);
  if (!r) return hata(r.error());
  // Stays null when the reply brings no row; yetenek_cikar takes that as well.
  json satir = nullptr;
  auto it = r->is_object() ? r->find("satirlar") : r->end();
  if (it != r->end() && it->is_array() && !it->empty()) satir = (*it)[0];
  return yetenek_json(yetenek_cikar(satir, paketler_acik(u)));
}

// A refused licence, a missing session, or a failed create or execute ends the run with an error.
// From the report on, a failed step only leaves its part of the answer empty, so a successful
// result can hold an empty report.
Sonuc<ojson> tuning_kos_sureli(kabuk::Uygulama& u, sidecar::SidecarDurum& d, std::string_view baglanti,
                               std::string_view sql, std::optional<std::int64_t> zaman_limiti_sn,
                               std::chrono::milliseconds yurutme_beklemesi, std::chrono::system_clock::time_point an) {
  // A Tuning Pack feature: nothing is sent, not even a session check, while the packs are not declared.
  if (auto l = izleme::lisans_denetle(u); !l) return hata(l.error());
  const std::string oturum = baglantilar::oturum_adi(baglantilar::sablon::TUNING, baglanti);
  if (auto g = baglantilar::oturum_garanti(u, d, baglanti, oturum); !g) return hata(g.error());
  // Two runs would share the session: the second's steps would queue behind the first's execute.
  std::lock_guard sira(izleme::baglanti_sirasi("tuning", baglanti));
  const std::string gorev = gorev_adi(an);
  const std::int64_t limit = zaman_limiti(zaman_limiti_sn);
  const json ad = {{"a", gorev}};
  // Taken after the lock, so the reported time leaves out the wait for another run on this
  // connection.
  const auto bas = Saat::now();

  // A failed create returns at once, without the drop that a failed execute needs.
  if (auto c = izleme::plsql_cagri(d, oturum, OLUSTUR_SQL, {{"s", sql}, {"a", gorev}, {"l", limit}}); !c)
    return hata(hata_esle(c.error()));
  // Compared with the allowed wait below to tell a wait that ran out from an execute that failed
  // early.
  const auto yurutme_bas = Saat::now();
  if (auto y = izleme::plsql_cagri(d, oturum, YURUT_SQL, ad, json::object(), yurutme_beklemesi); !y) {
    // A wait that ran out leaves the execute running on the session: stop it, or the drop queues behind it.
    if (Saat::now() - yurutme_bas >= yurutme_beklemesi)
      (void)sidecar::cagri_sureli(d, "iptal", {{"ad", oturum}}, sidecar::VARSAYILAN_SURE);
    (void)izleme::plsql_cagri(d, oturum, SIL_SQL, ad);
    // The execute's own error is returned. The outcomes of the cancel and the drop are ignored so
    // that they cannot hide the cause.
    return hata(hata_esle(y.error()));
  }

  // If the report cannot be had, this stays empty, no recommendations follow and the task is
  // dropped.
  std::string rapor;
  if (auto r = izleme::plsql_cagri(d, oturum, RAPOR_SQL, ad, {{"r", "metin"}}); r && r->is_object()) {
    auto c = r->find("ciktilar");
    if (c != r->end() && c->is_object()) {
      auto m = c->find("r");
      if (m != c->end() && m->is_string()) rapor = m->get<std::string>();
    }
  }
  const std::string g = sql_tirnak::metin(gorev);
  ojson bulgular = satir_listesi(izleme::sorgu_cagri(d, oturum, fmt::format(fmt::runtime(BULGU_SQL), g), 200));
  ojson eylemler = satir_listesi(izleme::sorgu_cagri(d, oturum, fmt::format(fmt::runtime(EYLEM_SQL), g), 200));
  const auto oneriler = rapordan_oneriler(rapor);

  // A statement that accepts a SQL profile names the task it comes from and would fail once the
  // task was gone, so one mention keeps the task. A "create index" statement names no task and
  // does not. The statements are upper-cased because the report may write the name in another
  // case.
  bool kalsin = false;
  for (const auto& o : oneriler)
    for (const auto& i : o.ifadeler)
      if (ascii::buyuk(i).find(gorev) != std::string::npos) kalsin = true;
  // Has to come after the findings and actions queries, whose rows belong to the task.
  if (!kalsin) (void)izleme::plsql_cagri(d, oturum, SIL_SQL, ad);

  const double ms = std::chrono::duration<double, std::milli>(Saat::now() - bas).count();
  olcum::kaydet_ms(u, "tuning_kos", ms, baglanti);
  ojson cevap = ojson::object();
  cevap["rapor"] = rapor;
  cevap["bulgular"] = std::move(bulgular);
  cevap["eylemler"] = std::move(eylemler);
  ojson liste = ojson::array();
  for (const auto& o : oneriler) liste.push_back(oneri_json(o));
  cevap["oneriler"] = std::move(liste);
  // Names the task left in the database for the caller; null when the drop was sent.
  cevap["korunanGorev"] = kalsin ? ojson(gorev) : ojson(nullptr);
  cevap["sureMs"] = static_cast<std::int64_t>(ms);
  return cevap;
}

Sonuc<ojson> tuning_kos(kabuk::Uygulama& u, sidecar::SidecarDurum& d, std::string_view baglanti,
                        std::string_view sql, std::optional<std::int64_t> zaman_limiti_sn) {
  // An absent limit gives 60 + 60 = 120 seconds. The limit is passed on unclamped, as the called
  // function clamps it again by the same rule.
  const auto bekleme = std::chrono::seconds(zaman_limiti(zaman_limiti_sn)) + YURUTME_PAYI;
  return tuning_kos_sureli(u, d, baglanti, sql, zaman_limiti_sn,
                           std::chrono::duration_cast<std::chrono::milliseconds>(bekleme),
                           std::chrono::system_clock::now());
}

// The quoted argument names are the ones the front end must send. zamanLimitiSn may be left out,
// which leads to the default limit.
void komutlari_kaydet(komut::Kayit& k) {
  using komut::Cagri;
  k.govde("tuning_yetenek", [](Cagri& c) {
    return tuning_yetenek(c.u, c.durum<sidecar::SidecarDurum>(), c.al<std::string>("baglanti"));
  });
  k.govde("tuning_kos", [](Cagri& c) {
    return tuning_kos(c.u, c.durum<sidecar::SidecarDurum>(), c.al<std::string>("baglanti"), c.al<std::string>("sql"),
                      c.secimli<std::int64_t>("zamanLimitiSn"));
  });
}

}  // namespace tuning
