/*
 * Gets execution plans and details of SQL statements out of an Oracle database, sending each query
 * through the sidecar to a named session. An estimated plan goes through EXPLAIN PLAN and the rows
 * it leaves in plan_table, while the executed plan, the pool search and the statement details read
 * the cursor views. Those requests use the connection's plan session; the worksheet report uses
 * the worksheet's own session, because the last cursor belongs to a session. Statement text
 * becomes LIKE patterns before it is looked up among the cursors. The last function registers
 * these operations as commands.
 */
#include "izleme/plan.h"

#include <unistd.h>

#include <chrono>
#include <map>
#include <memory>
#include <mutex>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "komut/komut_yonlendirici.h"
#include "oracle/oturumlar.h"
#include "oracle/sidecar.h"
#include "ortak/dil.h"
#include "ortak/olcum.h"
#include "ortak/sql_tirnak.h"
#include "ortak/utf8.h"

namespace plan {

using json = nlohmann::json;

namespace {

using Saat = std::chrono::steady_clock;

double gecen_ms(Saat::time_point bas) {
  return std::chrono::duration<double, std::milli>(Saat::now() - bas).count();
}

// Name and type pairs that plan_tablosu_ddl joins into the CREATE TABLE. EXPLAIN PLAN fills this
// table and OKUMA_SQL reads it by column name, so a column renamed or dropped here breaks the read
// on a table made by this program.
constexpr std::string_view PLAN_TABLOSU_KOLONLARI[][2] = {
    {"statement_id", "VARCHAR2(30)"},      {"plan_id", "NUMBER"},
    {"timestamp", "DATE"},                 {"remarks", "VARCHAR2(4000)"},
    {"operation", "VARCHAR2(30)"},         {"options", "VARCHAR2(255)"},
    {"object_node", "VARCHAR2(128)"},      {"object_owner", "VARCHAR2(30)"},
    {"object_name", "VARCHAR2(30)"},       {"object_alias", "VARCHAR2(261)"},
    {"object_instance", "NUMBER(38)"},     {"object_type", "VARCHAR2(30)"},
    {"optimizer", "VARCHAR2(255)"},        {"search_columns", "NUMBER"},
    {"id", "NUMBER(38)"},                  {"parent_id", "NUMBER(38)"},
    {"depth", "NUMBER(38)"},               {"position", "NUMBER(38)"},
    {"cost", "NUMBER(38)"},                {"cardinality", "NUMBER(38)"},
    {"bytes", "NUMBER(38)"},               {"other_tag", "VARCHAR2(255)"},
    {"partition_start", "VARCHAR2(255)"},  {"partition_stop", "VARCHAR2(255)"},
    {"partition_id", "NUMBER(38)"},        {"other", "LONG"},
    {"other_xml", "CLOB"},                 {"distribution", "VARCHAR2(30)"},
    {"cpu_cost", "NUMBER(38)"},            {"io_cost", "NUMBER(38)"},
    {"temp_space", "NUMBER(38)"},          {"access_predicates", "VARCHAR2(4000)"},
    {"filter_predicates", "VARCHAR2(4000)"}, {"projection", "VARCHAR2(4000)"},
    {"time", "NUMBER(38)"},                {"qblock_name", "VARCHAR2(30)"},
};

// Depth indents the operation with spaces. At depth 0 lpad yields NULL, which Oracle concatenates
// as nothing, so the root row keeps its plain name. The order by id lists a parent before its
// children.
constexpr std::string_view OKUMA_SQL =
    "SELECT id, parent_id, depth, lpad(' ', depth) || operation operation, options, object_owner, object_name, "
    "cardinality, bytes, cost, access_predicates, filter_predicates FROM plan_table WHERE statement_id = :e "
    "ORDER BY id";
// Takes the same :e bind as the read, so one bind object serves both and rows of other statement
// identifiers stay.
constexpr std::string_view SILME_SQL = "DELETE FROM plan_table WHERE statement_id = :e";
// Tells a missing plan table apart from a statement that names a table the user cannot see.
constexpr std::string_view YOKLAMA_SQL = "SELECT 1 FROM plan_table WHERE 1=0";

// Picks one child cursor, the matching one active last, then lists its plan steps. The text
// excluding v$sql_plan keeps this query from finding itself. The outer join keeps steps that have
// no runtime statistics, with gercek_satir and gercek_ms null. Elapsed time is in microseconds,
// hence the division by 1000.
constexpr std::string_view GERCEK_SQL =
    "WITH hedef AS ( SELECT sql_id, child_number FROM ( SELECT sql_id, child_number FROM v$sql WHERE "
    "parsing_schema_name = USER AND sql_text LIKE :desen ESCAPE '\\' AND sql_fulltext LIKE :tam ESCAPE '\\' AND "
    "sql_text NOT LIKE '%v$sql_plan%' ORDER BY last_active_time DESC NULLS LAST, child_number DESC ) WHERE rownum = "
    "1 ) SELECT p.id, p.parent_id, p.depth, p.operation, p.options, p.object_name, p.cardinality, p.cost, "
    "s.last_output_rows gercek_satir, ROUND(s.last_elapsed_time/1000) gercek_ms, p.sql_id FROM hedef h JOIN "
    "v$sql_plan p ON p.sql_id = h.sql_id AND p.child_number = h.child_number LEFT JOIN v$sql_plan_statistics_all s "
    "ON s.sql_id = p.sql_id AND s.child_number = p.child_number AND s.id = p.id ORDER BY p.id";

// Two NULLs ask DISPLAY_CURSOR for the last cursor of the session that runs it, so the answer
// depends on the session it is sent to.
constexpr std::string_view CALISMA_SON_SQL =
    "SELECT plan_table_output FROM TABLE(DBMS_XPLAN.DISPLAY_CURSOR(NULL, NULL, 'ALLSTATS LAST'))";
constexpr std::string_view CALISMA_SQL =
    "SELECT plan_table_output FROM TABLE(DBMS_XPLAN.DISPLAY_CURSOR((SELECT sql_id FROM v$sql WHERE "
    "parsing_schema_name = USER AND sql_text LIKE :desen ESCAPE '\\' AND sql_fulltext LIKE :tam ESCAPE '\\' ORDER "
    "BY last_active_time DESC FETCH FIRST 1 ROW ONLY), NULL, 'ALLSTATS LAST'))";

// At most HAVUZ_SAYFASI rows from :off on. Child 0 stands for its statement, so one with several
// child cursors is not listed once per child.
constexpr std::string_view HAVUZ_SQL =
    "SELECT sql_id, parsing_schema_name, executions, TO_CHAR(last_active_time,'YYYY-MM-DD HH24:MI:SS') "
    "last_active_time, sql_text FROM v$sql WHERE child_number = 0 AND sql_text LIKE :k AND sql_text NOT LIKE "
    "'%v$sql%' ORDER BY last_active_time DESC NULLS LAST OFFSET :off ROWS FETCH NEXT :lim ROWS ONLY";

// The full text comes as the CLOB itself from the child active last (a scalar subquery), not through a
// DBMS_LOB.SUBSTR in SQL: that is bound to 4000 bytes, which a long statement with non-ASCII text overruns. The
// core cuts the text to its first 4000 characters.
constexpr std::string_view DETAY_SQL =
    "SELECT a.sql_id, a.plan_hash_value, a.parsing_schema_name, a.last_active_time, a.executions, a.buffer_gets, "
    "a.disk_reads, a.elapsed_ms, (SELECT t.sql_fulltext FROM v$sql t WHERE t.sql_id = a.sql_id ORDER BY "
    "t.last_active_time DESC NULLS LAST, t.child_number DESC FETCH FIRST 1 ROW ONLY) sql_fulltext FROM ( SELECT "
    "s.sql_id, MAX(s.plan_hash_value) KEEP (DENSE_RANK LAST ORDER BY s.last_active_time) plan_hash_value, "
    "MAX(s.parsing_schema_name) KEEP (DENSE_RANK LAST ORDER BY s.last_active_time) parsing_schema_name, "
    "TO_CHAR(MAX(s.last_active_time),'YYYY-MM-DD HH24:MI:SS') last_active_time, SUM(s.executions) executions, "
    "SUM(s.buffer_gets) buffer_gets, SUM(s.disk_reads) disk_reads, ROUND(SUM(s.elapsed_time)/1000) elapsed_ms "
    "FROM v$sql s WHERE s.sql_id = :id GROUP BY s.sql_id ) a";

// Sends one statement to the session and waits up to the default time. The bind object is added
// only when given; max_satir limits the rows asked for.
Sonuc<json> sorgula(sidecar::SidecarDurum& d, std::string_view oturum, std::string_view sql, int max_satir,
                    const json* degiskenler = nullptr) {
  json p = {{"ad", oturum}, {"sql", sql}};
  if (degiskenler) p["degiskenler"] = *degiskenler;
  p["maxSatir"] = max_satir;
  return sidecar::cagri_sureli(d, "sorgula", p, sidecar::VARSAYILAN_SURE);
}

// Gives a null value when the answer has no rows member, so callers that walk the result check
// is_array first.
json satirlar_al(const json& r) {
  auto it = r.is_object() ? r.find("satirlar") : r.end();
  return it != r.end() ? *it : json();
}

bool icerir(std::string_view metin, std::string_view parca) { return metin.find(parca) != std::string_view::npos; }

// Trimmed, then trailing semicolons dropped; `tekrar` trims once more after them.
std::string_view kirp_noktali(std::string_view s, bool tekrar) {
  // Spaces go first so that a semicolon before them becomes the last character. "SELECT 1 ; "
  // turns into "SELECT 1 " and, with tekrar, "SELECT 1".
  s = utf8::bosluk_kirp(s);
  while (!s.empty() && s.back() == ';') s.remove_suffix(1);
  return tekrar ? utf8::bosluk_kirp(s) : s;
}

bool ascii_harf(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool ad_harfi(char c) { return ascii_harf(c) || (c >= '0' && c <= '9') || c == '_' || c == '#' || c == '$'; }

// One plan session per connection serves every plan request; these are its locks for plan_al.
std::mutex& plan_kilidi(std::string_view baglanti) {
  // This lock covers only the lookup, not the plan work. Entries are never erased and each mutex
  // sits in its own allocation, so the returned reference stays valid after the map is unlocked
  // and while others insert.
  static std::mutex harita_kilidi;
  static std::map<std::string, std::unique_ptr<std::mutex>, std::less<>> harita;
  std::lock_guard l(harita_kilidi);
  auto it = harita.find(baglanti);
  if (it == harita.end()) it = harita.emplace(std::string(baglanti), std::make_unique<std::mutex>()).first;
  return *it->second;
}

// Cuts a text to its first `n` characters.
std::string karakter_kes(const std::string& s, std::size_t n) {
  // utf8::oku moves i past a whole character, so the cut at i never splits one. A text shorter
  // than n comes back whole.
  std::size_t i = 0, sayi = 0;
  while (i < s.size() && sayi < n) {
    (void)utf8::oku(s, i);
    ++sayi;
  }
  return s.substr(0, i);
}

}  // namespace

// The same value for the whole life of the process, which is why plan_al has to serialize requests
// that share a plan_table.
std::string ifade_kimligi() { return fmt::format("talbr_{}", static_cast<long long>(::getpid())); }

std::string plan_tablosu_ddl() {
  std::string s = "CREATE TABLE plan_table ( ";
  bool ilk = true;
  for (const auto& k : PLAN_TABLOSU_KOLONLARI) {
    if (!ilk) s += ", ";
    ilk = false;
    s += k[0];
    s += ' ';
    s += k[1];
  }
  return s + " )";
}

// Readies a statement for EXPLAIN PLAN, which is sent without bind values: named binds outside
// string literals become NULL, so "WHERE id = :id;" turns into "WHERE id = NULL".
std::string ifade_hazirla(std::string_view sql) {
  const std::string_view t = kirp_noktali(sql, false);
  std::string o;
  o.reserve(t.size());
  bool literal = false;
  for (std::size_t i = 0; i < t.size(); ++i) {
    const char c = t[i];
    if (c == '\'') {
      // A doubled quote inside a literal flips the flag twice and leaves it set, so in 'it''s :x'
      // the :x is kept as text.
      literal = !literal;
      o += c;
      continue;
    }
    if (!literal && c == ':' && i + 1 < t.size()) {
      const char n = t[i + 1];
      if (n == '=') {
        o += ":=";
        ++i;
        continue;
      }
      if (ascii_harf(n) || n == '_') {
        std::size_t j = i + 1;
        while (j < t.size() && ad_harfi(t[j])) ++j;
        o += "NULL";
        // Stops on the last character of the name because the loop adds one. In "x=:ab+1" the
        // colon is at 2 and j ends at 5, so i becomes 4 and the next character read is the plus.
        i = j - 1;
        continue;
      }
    }
    o += c;
  }
  return o;
}

// Turns a statement into a LIKE pattern for ESCAPE '\'. A run of whitespace becomes one %, so
// different line breaks and indentation still match, and the wildcards in the text are escaped:
// "SELECT a_b  FROM t;" gives "SELECT%a\_b%FROM%t%". The limit counts characters read from the
// input, not those written. Empty text gives "%", which matches any text.
std::string desen_kur(std::string_view metin, std::optional<std::size_t> sinir) {
  const std::string_view t = kirp_noktali(metin, true);
  std::string o;
  o.reserve(t.size() + 8);
  std::size_t i = 0, sayi = 0;
  bool bosluk = false;
  while (i < t.size() && (!sinir || sayi < *sinir)) {
    const std::size_t bas = i;
    const char32_t c = utf8::oku(t, i);
    ++sayi;
    if (utf8::bosluk_mu(c)) {
      if (!bosluk) o += '%';
      bosluk = true;
      continue;
    }
    bosluk = false;
    if (c == '\\') o += "\\\\";
    else if (c == '%') o += "\\%";
    else if (c == '_') o += "\\_";
    else o.append(t.substr(bas, i - bas));
  }
  return o + '%';
}

// Builds the binds shared by GERCEK_SQL and CALISMA_SQL. The short pattern is for sql_text, which
// holds only the beginning of a statement; the long one is for sql_fulltext and tells apart
// statements that begin alike.
json plan_baglari(std::string_view metin) {
  std::string tam = desen_kur(metin, std::nullopt);
  if (tam.size() > TAM_DESEN_BAYT) {
    // One byte is left for the closing %. Stepping back over UTF-8 continuation bytes puts the cut
    // at the start of a character, so none is left half.
    std::size_t kes = TAM_DESEN_BAYT - 1;
    while (kes > 0 && (static_cast<unsigned char>(tam[kes]) & 0xC0) == 0x80) --kes;
    tam.resize(kes);
    // An even run of trailing backslashes is made of complete escape pairs. An odd one ends in
    // half a pair, which would escape the % added next and make it a literal percent sign; with
    // three, one is dropped and two stay.
    std::size_t ters = 0;
    while (ters < tam.size() && tam[tam.size() - 1 - ters] == '\\') ++ters;
    if (ters % 2 == 1) tam.pop_back();
    tam += '%';
  }
  return {{"desen", desen_kur(metin, KISA_DESEN)}, {"tam", std::move(tam)}};
}

// Ensures that the connection's plan session exists and returns its name, or passes on the error.
Sonuc<std::string> oturum_garantile(kabuk::Uygulama& u, sidecar::SidecarDurum& d, std::string_view baglanti) {
  std::string oturum = baglantilar::oturum_adi(baglantilar::sablon::PLAN, baglanti);
  auto g = baglantilar::oturum_garanti(u, d, baglanti, oturum);
  if (!g) return hata(g.error());
  return oturum;
}

// Explains, reads the rows back and deletes them, creating plan_table on the way if there is none.
// The caller must hold the connection's plan lock, since the rows are found by an identifier
// shared across the process.
Sonuc<json> plan_al_ic(sidecar::SidecarDurum& d, std::string_view oturum, std::string_view sql) {
  const std::string kimlik = ifade_kimligi();
  const std::string explain =
      fmt::format("EXPLAIN PLAN SET STATEMENT_ID = {} FOR {}", sql_tirnak::metin(kimlik), ifade_hazirla(sql));
  auto ex = sorgula(d, oturum, explain, 1);
  if (!ex) {
    if (!icerir(ex.error(), "ORA-00942")) return hata(ex.error());
    const std::string ilk_hata = ex.error();
    // The statement's own missing table and a missing plan table give the same error: a plan table is made
    // only when the probe shows there is none, never on a statement that names a table out of reach.
    auto yok = sorgula(d, oturum, YOKLAMA_SQL, 1);
    // The probe could read plan_table, so the missing table is one the statement names. The first
    // error goes into the hint.
    if (yok) return hata(dil::tp("plan.capraz-sema-ipucu", {ilk_hata}));
    if (!icerir(yok.error(), "ORA-00942")) return hata(yok.error());
    auto cr = sorgula(d, oturum, plan_tablosu_ddl(), 1);
    // ORA-00955 means the name is already taken: the table came into being after the probe, which
    // serves just as well.
    if (!cr && !icerir(cr.error(), "ORA-00955")) return hata(cr.error());
    ex = sorgula(d, oturum, explain, 1);
    if (!ex) {
      // plan_table exists by now, so a repeated ORA-00942 can only concern the statement's own
      // tables.
      if (icerir(ex.error(), "ORA-00942")) return hata(dil::tp("plan.capraz-sema-ipucu", {ex.error()}));
      return hata(ex.error());
    }
  }
  const json bag = {{"e", kimlik}};
  auto oku = sorgula(d, oturum, OKUMA_SQL, OKUMA_SINIRI, &bag);
  if (!oku) return hata(oku.error());
  (void)sorgula(d, oturum, SILME_SQL, 1, &bag);
  return satirlar_al(*oku);
}

Sonuc<json> plan_al(kabuk::Uygulama& u, sidecar::SidecarDurum& d, std::string_view baglanti, std::string_view sql) {
  auto oturum = oturum_garantile(u, d, baglanti);
  if (!oturum) return hata(oturum.error());
  // The statement identifier is the program's, so two requests of one connection would read or delete each
  // other's rows: they take turns.
  std::lock_guard sira(plan_kilidi(baglanti));
  // The clock starts after the lock is taken, so the recorded time leaves out the wait for another
  // request.
  const auto bas = Saat::now();
  // The result is held rather than returned at once, so the "tamamla" call and the measurement
  // also happen when the plan fails.
  auto r = plan_al_ic(d, *oturum, sql);
  (void)sidecar::cagri_sureli(d, "tamamla", {{"ad", *oturum}}, sidecar::VARSAYILAN_SURE);
  olcum::kaydet_ms(u, "plan_al", gecen_ms(bas), baglanti);
  return r;
}

// Needs no plan lock: it reads the cursor views and leaves the shared plan_table rows alone.
Sonuc<json> gercek_plan(kabuk::Uygulama& u, sidecar::SidecarDurum& d, std::string_view baglanti,
                        std::string_view sql_parcasi) {
  auto oturum = oturum_garantile(u, d, baglanti);
  if (!oturum) return hata(oturum.error());
  const auto bas = Saat::now();
  const json bag = plan_baglari(sql_parcasi);
  auto r = sorgula(d, *oturum, GERCEK_SQL, OKUMA_SINIRI, &bag);
  if (!r) return hata(r.error());
  olcum::kaydet_ms(u, "gercek_plan", gecen_ms(bas), baglanti);
  return satirlar_al(*r);
}

// Returns the runtime report of a worksheet's statement as one text. It does not open the
// worksheet's session: without one, nothing has run there to report on.
Sonuc<std::string> ws_calisma_plani(kabuk::Uygulama& u, sidecar::SidecarDurum& d, std::string_view baglanti,
                                    std::int64_t ws, std::optional<std::string_view> sql) {
  const std::string oturum = baglantilar::oturum_adi(baglantilar::sablon::WS, baglanti, std::to_string(ws));
  // Blank text counts as no statement and selects the session's last cursor.
  const bool ifadeli = sql && !utf8::bosluk_kirp(*sql).empty();
  // The session's last cursor takes no binds: a name bound that the statement does not hold is an error.
  const json bag = ifadeli ? plan_baglari(*sql) : json::object();
  const auto bas = Saat::now();
  auto r = sorgula(d, oturum, ifadeli ? CALISMA_SQL : CALISMA_SON_SQL, OKUMA_SINIRI, &bag);
  if (!r) {
    // A missing session is answered with the message to run the statement first instead of the raw
    // error.
    if (sidecar::baglanti_yok_mu(r.error())) return hata(dil::metin("plan.calisma-once-calistir"));
    return hata(r.error());
  }
  olcum::kaydet_ms(u, "ws_calisma_plani", gecen_ms(bas), baglanti);
  std::string metin;
  const json satirlar = satirlar_al(*r);
  if (!satirlar.is_array()) return metin;
  bool ilk = true;
  for (const auto& s : satirlar) {
    if (!ilk) metin += '\n';
    ilk = false;
    // The key is in capitals because Oracle folds unquoted column names. A row without text still
    // adds its line break, which keeps the report's blank lines.
    auto it = s.is_object() ? s.find("PLAN_TABLE_OUTPUT") : s.end();
    if (it != s.end() && it->is_string()) metin += it->get_ref<const std::string&>();
  }
  return metin;
}

Sonuc<json> sql_havuzda_ara(kabuk::Uygulama& u, sidecar::SidecarDurum& d, std::string_view baglanti,
                            std::string_view arama, std::int64_t offset) {
  auto oturum = oturum_garantile(u, d, baglanti);
  if (!oturum) return hata(oturum.error());
  const auto bas = Saat::now();
  // The search text is not escaped, so % and _ typed by the user work as wildcards. A negative
  // offset counts as 0.
  const json bag = {{"k", fmt::format("%{}%", utf8::bosluk_kirp(arama))},
                    {"off", offset < 0 ? 0 : offset},
                    {"lim", HAVUZ_SAYFASI}};
  auto r = sorgula(d, *oturum, HAVUZ_SQL, HAVUZ_SAYFASI, &bag);
  if (!r) return hata(r.error());
  olcum::kaydet_ms(u, "sql_havuzda_ara", gecen_ms(bas), baglanti);
  return satirlar_al(*r);
}

Sonuc<json> sql_detay(kabuk::Uygulama& u, sidecar::SidecarDurum& d, std::string_view baglanti,
                      std::string_view sql_id) {
  auto oturum = oturum_garantile(u, d, baglanti);
  if (!oturum) return hata(oturum.error());
  const auto bas = Saat::now();
  const json bag = {{"id", sql_id}};
  auto r = sorgula(d, *oturum, DETAY_SQL, 1, &bag);
  if (!r) return hata(r.error());
  olcum::kaydet_ms(u, "sql_detay", gecen_ms(bas), baglanti);
  json satirlar = satirlar_al(*r);
  if (satirlar.is_array()) {
    for (auto& s : satirlar) {
      if (!s.is_object()) continue;
      auto it = s.find("SQL_FULLTEXT");
      // Only a string is cut; a null text, or an answer with no rows at all, passes through
      // unchanged.
      if (it != s.end() && it->is_string()) *it = karakter_kes(it->get_ref<const std::string&>(), DETAY_METIN_SINIRI);
    }
  }
  return satirlar;
}

void komutlari_kaydet(komut::Kayit& k) {
  using komut::Cagri;
  k.govde("plan_al", [](Cagri& c) {
    return plan_al(c.u, c.durum<sidecar::SidecarDurum>(), c.al<std::string>("baglanti"), c.al<std::string>("sql"));
  });
  k.govde("gercek_plan", [](Cagri& c) {
    return gercek_plan(c.u, c.durum<sidecar::SidecarDurum>(), c.al<std::string>("baglanti"),
                       c.al<std::string>("sqlParcasi"));
  });
  k.govde("ws_calisma_plani", [](Cagri& c) {
    // Kept in a local because the view passed on points into it and must stay valid until the call
    // returns.
    auto sql = c.secimli<std::string>("sql");
    return ws_calisma_plani(c.u, c.durum<sidecar::SidecarDurum>(), c.al<std::string>("baglanti"),
                            c.al<std::int64_t>("ws"), sql ? std::optional<std::string_view>(*sql) : std::nullopt);
  });
  k.govde("sql_havuzda_ara", [](Cagri& c) {
    return sql_havuzda_ara(c.u, c.durum<sidecar::SidecarDurum>(), c.al<std::string>("baglanti"),
                           c.al<std::string>("arama"), c.al<std::int64_t>("offset"));
  });
  k.govde("sql_detay", [](Cagri& c) {
    return sql_detay(c.u, c.durum<sidecar::SidecarDurum>(), c.al<std::string>("baglanti"),
                     c.al<std::string>("sqlId"));
  });
}

}  // namespace plan
