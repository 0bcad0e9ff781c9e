// Before a run: the stored units the block is likely to enter and which of them need recompiling with debug
// information (the user decides unit by unit); the two sessions opened ahead while the start form is open; the
// recompile statements, the bounded compile with its lock-holder report, and compiling back.
#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "debugger/debug.h"
#include "oracle/oturumlar.h"
#include "oracle/sidecar.h"
#include "ortak/ascii.h"
#include "ortak/dil.h"
#include "ortak/dosya_oku.h"
#include "ortak/sql_tirnak.h"
#include "ortak/utf8.h"
#include "ortak/veri_deposu.h"
#include "ortak/veri_dizini.h"

namespace debug {

using json = nlohmann::json;
using ojson = nlohmann::ordered_json;

namespace {

// Words that may stand before "(", "." or ";" in a block without naming a stored unit, as in
// "END;" or "NULL;". cagri_adlari looks its names up here after turning them to upper case, so an
// entry in lower case would not match.
constexpr const char* ANAHTAR_SOZCUKLER[] = {
    "BEGIN",   "END",    "DECLARE", "IF",       "THEN",   "ELSE",    "ELSIF",       "LOOP",    "WHILE",
    "FOR",     "EXCEPTION", "WHEN", "RETURN",   "NULL",   "AND",     "OR",          "NOT",     "IS",
    "AS",      "SELECT", "INTO",    "FROM",     "WHERE",  "VALUES",  "SET",         "COMMIT",  "ROLLBACK",
    "RAISE",   "CASE",   "DBMS_OUTPUT", "SYS",  "TO_CHAR", "TO_DATE", "NVL",        "TRIM",    "SUBSTR",
    "UPPER",   "LOWER",  "ROUND",   "SYSDATE",  "SYSTIMESTAMP"};

// Takes a decoded code point, not a byte, so a letter outside ASCII does not start a name.
bool ascii_harf(char32_t c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// A cell that is missing, null or not text gives an empty string, so an odd row does not throw
// while the candidates are read.
std::string hazirlik_hucresi(const json& satir, const char* ad) {
  if (!satir.is_object()) return {};
  auto it = satir.find(ad);
  return it != satir.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// A lock-holder cell: a number, or a whole decimal text; anything else 0.
std::int64_t kilit_sayisi(const json& satir, const char* ad) { return sayi(satir, ad); }

// Unlike hazirlik_hucresi it falls back to "?", because its result goes into a message the user
// reads.
std::string kilit_metni(const json& satir, const char* ad) {
  if (!satir.is_object()) return "?";
  auto it = satir.find(ad);
  return it != satir.end() && it->is_string() ? it->get<std::string>() : std::string("?");
}

// Decides in derle_sinirli between an ordinary compile error and a search for lock holders. The
// two codes are matched exactly as written, the plain words in any letter case.
bool zaman_asimi_mi(std::string_view e) {
  if (e.find("NJS-123") != std::string_view::npos || e.find("DPI-1067") != std::string_view::npos) return true;
  return ascii::kucuk(e).find("call timeout") != std::string::npos;
}

// "{0}" and "{1}" of a text-table entry, in one pass (a label that holds "{1}" stays as it is).
std::string iki_yer_doldur(std::string_view kalip, std::string_view a, std::string_view b) {
  std::string r;
  for (std::size_t i = 0; i < kalip.size(); ++i) {
    // Near the end substr gives fewer than three characters, which then equal neither mark, so no
    // separate length check is needed.
    if (kalip.substr(i, 3) == "{0}") {
      r += a;
      // Two here and one from the loop step past the three characters of the mark. The inserted
      // text goes to r and is not scanned again.
      i += 2;
    } else if (kalip.substr(i, 3) == "{1}") {
      r += b;
      i += 2;
    } else {
      r.push_back(kalip[i]);
    }
  }
  return r;
}

}  // namespace

// ---- candidates -----------------------------------------------------------------------------------------------

std::vector<std::string> cagri_adlari(std::string_view blok) {
  // Collects names by the character that follows them, without parsing the block. "BEGIN
  // pkg.run(1); END;" gives PKG (before the dot) and RUN (before the bracket); BEGIN is followed
  // by another word and END is a keyword. A qualified call therefore yields its parts separately,
  // which is why aday_sql compares the names with owners too.
  std::vector<std::string> adlar;
  for (std::size_t i = 0; i < blok.size();) {
    // utf8::oku moves i past the character it reads, so the start has to be kept first.
    std::size_t bas = i;
    char32_t c = utf8::oku(blok, i);
    if (c == '\'') {
      // Words inside a literal are not calls. In 'it''s' the doubled quote closes one literal and
      // opens the next at once, so the whole is passed over in two rounds. An unclosed literal
      // ends the scan.
      std::size_t son = blok.find('\'', i);
      i = son == std::string_view::npos ? blok.size() : son + 1;
      continue;
    }
    if (!ascii_harf(c) && c != '_') continue;
    std::size_t j = i;
    while (j < blok.size()) {
      char d = blok[j];
      if ((d >= 'A' && d <= 'Z') || (d >= 'a' && d <= 'z') || (d >= '0' && d <= '9') || d == '_' || d == '$' || d == '#')
        ++j;
      else
        break;
    }
    std::string ad = ascii::buyuk(blok.substr(bas, j - bas));
    // Set before the tests below, so that each "continue" goes on after this name and not inside
    // it.
    i = j;
    std::size_t k = j;
    while (k < blok.size() && blok[k] == ' ') ++k;
    // The semicolon is there for calls without arguments, as in "run;". A name with nothing but
    // spaces after it up to the end of the block is dropped.
    if (k >= blok.size() || (blok[k] != '(' && blok[k] != '.' && blok[k] != ';')) continue;
    if (std::find(std::begin(ANAHTAR_SOZCUKLER), std::end(ANAHTAR_SOZCUKLER), ad) != std::end(ANAHTAR_SOZCUKLER))
      continue;
    // Keeps the order of first appearance, so the cut to 40 below keeps the names that come
    // earliest in the block.
    if (std::find(adlar.begin(), adlar.end(), ad) != adlar.end()) continue;
    adlar.push_back(std::move(ad));
  }
  // Bounds the statement: aday_sql writes this list into it three times.
  if (adlar.size() > 40) adlar.resize(40);
  return adlar;
}

// Builds one query from two conditions joined by OR: the units that carry breakpoints and the
// units whose names appear in the block. Either may be absent; with neither, the result is empty
// and derleme_adaylari asks the database nothing.
std::string aday_sql(const std::vector<Breakpoint>& bps, const std::vector<std::string>& adlar) {
  std::vector<std::string> parcalar;
  if (!bps.empty()) {
    std::string ciftler;
    // The first 20 breakpoints go into the query; a unit named by several of them is simply
    // repeated in the list, which does not change what IN matches.
    for (std::size_t i = 0; i < bps.size() && i < 20; ++i) {
      if (i) ciftler += ',';
      ciftler += fmt::format("({},{})", sql_tirnak::metin(buyuk(bps[i].owner)), sql_tirnak::metin(buyuk(bps[i].ad)));
    }
    parcalar.push_back(fmt::format("(s.owner, s.name) IN ({})", ciftler));
  }
  if (!adlar.empty()) {
    std::string liste;
    for (std::size_t i = 0; i < adlar.size(); ++i) {
      if (i) liste += ',';
      liste += sql_tirnak::metin(adlar[i]);
    }
    // The unit's name must be in the list, and its owner must fit in one of three ways: it is the
    // user, it is itself named in the block, or a private or public synonym from the list points
    // to the unit. For "HR.PAY.RUN(1)" the list is HR, PAY, RUN, so unit PAY of owner HR passes by
    // the second way.
    parcalar.push_back(fmt::format(
        "(s.name IN ({0}) AND (s.owner = USER OR s.owner IN ({0}) OR (s.owner, s.name) IN (SELECT table_owner, "
        "table_name FROM all_synonyms WHERE owner IN (USER, 'PUBLIC') AND synonym_name IN ({0}))))",
        liste));
  }
  if (parcalar.empty()) return {};
  std::string kosul;
  for (std::size_t i = 0; i < parcalar.size(); ++i) kosul += (i ? " OR " : "") + parcalar[i];
  // USER travels with each row as KUL, so the reader can tell another schema's unit without a
  // second query. The limit of 40 rows is repeated as maxSatir in derleme_adaylari; change the two
  // together.
  return fmt::format(
      "SELECT s.owner, s.name, s.type, s.plsql_debug, s.plsql_optimize_level opt, USER kul FROM "
      "all_plsql_object_settings s WHERE s.type IN ('PACKAGE','PACKAGE BODY','PROCEDURE','FUNCTION','TRIGGER','TYPE',"
      "'TYPE BODY') AND ({}) ORDER BY s.owner, s.name, s.type FETCH FIRST 40 ROWS ONLY",
      kosul);
}

std::vector<DerlemeBirimi> derleme_adaylari(const RpcCagrisi& rpc, std::string_view meta, const BaslatGirdisi& g) {
  // Two views of the breakpoints: the pair marks a unit whatever its type, the triple is needed to
  // tell a specification from its body. Both are upper-cased like the names in the query.
  std::vector<std::pair<std::string, std::string>> ciftler;
  std::vector<std::tuple<std::string, std::string, std::string>> uclu;
  for (const auto& b : g.breakpoints) {
    ciftler.emplace_back(buyuk(b.owner), buyuk(b.ad));
    uclu.emplace_back(buyuk(b.owner), buyuk(b.ad), buyuk(b.tip));
  }
  const std::string sql = aday_sql(g.breakpoints, cagri_adlari(g.blok));
  if (sql.empty()) return {};
  auto r = (*rpc)("sorgula", json{{"ad", meta}, {"sql", sql}, {"degiskenler", json::object()}, {"maxSatir", 40}});
  // A failed read does not stop the start: it is traced and the run goes on as if there were no
  // candidates.
  if (!r) {
    iz(fmt::format("debug hazırlık okunamadı: {}", r.error()));
    return {};
  }
  std::vector<std::pair<DerlemeBirimi, bool>> birimler;
  if (r->is_object())
    if (auto it = r->find("satirlar"); it != r->end() && it->is_array())
      for (const auto& s : *it) {
        DerlemeBirimi b;
        b.owner = hazirlik_hucresi(s, "OWNER");
        b.ad = hazirlik_hucresi(s, "NAME");
        b.tip = hazirlik_hucresi(s, "TYPE");
        b.plsql_debug = hazirlik_hucresi(s, "PLSQL_DEBUG") == "TRUE";
        b.opt = sayi(s, "OPT");
        b.baska_sema = b.owner != hazirlik_hucresi(s, "KUL");
        // Worked out before b is moved into the list on the next line; afterwards its texts could
        // no longer be relied on.
        const bool isaretli = std::find(ciftler.begin(), ciftler.end(), std::pair(b.owner, b.ad)) != ciftler.end();
        birimler.emplace_back(std::move(b), isaretli);
      }
  // The user's own unit wins over another schema's of the same name, unless a breakpoint names the other.
  std::set<std::string> kendi;
  // A pass of its own, because the rows are sorted by owner and another schema's unit can come
  // before the user's own.
  for (const auto& [b, _] : birimler)
    if (!b.baska_sema) kendi.insert(b.ad);
  std::vector<DerlemeBirimi> adaylar;
  for (auto& [b, isaretli] : birimler) {
    // If the user owns LOG, the row APP.LOG is dropped, unless a breakpoint is set in APP.LOG;
    // then both stay.
    if (b.baska_sema && !isaretli && kendi.contains(b.ad)) continue;
    // A specification is offered only when a breakpoint names exactly that type. Its body comes as
    // a row of its own, and recompiling a specification would invalidate the units that depend on
    // it.
    if ((b.tip == "PACKAGE" || b.tip == "TYPE") &&
        std::find(uclu.begin(), uclu.end(), std::tuple(b.owner, b.ad, b.tip)) == uclu.end())
      continue;
    adaylar.push_back(std::move(b));
  }
  return adaylar;
}

// Debug information alone is not enough: above level 1 the optimizer may rearrange code, and stops
// no longer follow the source lines. A unit with debug on at level 2 is still reported, at level 1
// it is not.
bool gerekli_mi(const DerlemeBirimi& b) { return !b.plsql_debug || b.opt > 1; }

// Units are compared by the text of birim_anahtari, so the keys in the start request must have
// that same form.
bool kapsar(const std::vector<std::string>& anahtarlar, const DerlemeBirimi& b) {
  const std::string a = birim_anahtari(b);
  return std::find(anahtarlar.begin(), anahtarlar.end(), a) != anahtarlar.end();
}

// A refusal counts as a decision just like a consent; otherwise the user would be asked about the
// same unit at each attempt.
bool karar_verildi(const BaslatGirdisi& g, const DerlemeBirimi& b) {
  return kapsar(g.derleme_onayi, b) || kapsar(g.derleme_red, b);
}

// The replace handler turns invalid UTF-8 in a name into a substitute character; with the default
// handler dump would throw.
std::string birim_listesi_json(const std::vector<DerlemeBirimi>& v) {
  ojson a = ojson::array();
  for (const auto& b : v) a.push_back(derleme_birimi_json(b));
  return a.dump(-1, ' ', false, ojson::error_handler_t::replace);
}

// The question to the user travels as an error. The marker in front sets it apart from a real
// failure, and the JSON list after it names the units.
std::string derleme_gerekli_hatasi(const std::vector<DerlemeBirimi>& v) {
  return std::string(DERLEME_ISARETI) + birim_listesi_json(v);
}

// Succeeds with the full candidate list, including units that need nothing, once each lacking unit
// has a decision. One open decision sends back the whole lacking list: with A approved and B
// undecided the error names both A and B, so the user sees the complete picture again.
Sonuc<std::vector<DerlemeBirimi>> hazirlik(const RpcCagrisi& rpc, std::string_view meta, const BaslatGirdisi& g) {
  auto adaylar = derleme_adaylari(rpc, meta, g);
  std::vector<DerlemeBirimi> eksik;
  for (const auto& b : adaylar)
    if (gerekli_mi(b)) eksik.push_back(b);
  iz(fmt::format("debug hazırlık: {} aday, {} eksik", adaylar.size(), eksik.size()));
  for (const auto& b : eksik)
    if (!karar_verildi(g, b)) return hata(derleme_gerekli_hatasi(eksik));
  return adaylar;
}

// ---- sessions opened ahead --------------------------------------------------------------------------------------

Sonuc<void> debug_hazirla(kabuk::Uygulama& u, sidecar::SidecarDurum& s, DebugDurum& d, std::string_view baglanti) {
  // A live run or a start under way uses the sessions: reopening them would close its own.
  if (debug_suruyor(d, baglanti) || basliyor_mu(d, baglanti)) return {};
  // The same list drives opening and, after a failure, closing, so the two cannot drift apart.
  const std::vector<std::string> adlar = {hedef_adi(baglanti), debug_adi(baglanti)};
  auto sonuclar = oturumlari_ac(adlar, [&](const std::string& ad) -> Sonuc<void> {
    auto r = baglantilar::oturum_ac_yayli(u, s, baglanti, ad, true);
    if (!r) return hata(std::move(r.error()));
    return {};
  });
  for (const auto& r : sonuclar)
    if (!r) {
      // Neither session is of use without the other, and nothing would release the one that opened.
      for (const auto& ad : adlar) baglantilar::oturumu_kapat(s, ad);
      return hata(r.error());
    }
  // Marked only after both sessions have opened; debug_hazirlik_birak relies on this mark to know
  // that there is something to close. The steady clock is not affected by changes of the system
  // time.
  hazir_isaretle(baglanti, std::chrono::steady_clock::now());
  return {};
}

Sonuc<void> debug_hazirlik_birak(kabuk::Uygulama& u, DebugDurum& d, std::string_view baglanti) {
  // Without a ready pair for this connection there is nothing to close. The next test leaves the
  // sessions alone when a run or a start is using them.
  if (!hazir_al(baglanti)) return {};
  if (debug_suruyor(d, baglanti) || basliyor_mu(d, baglanti)) return {};
  // The results of both closes are dropped: leaving the form should not fail because a session is
  // already gone.
  auto rpc = rpc_kur(u);
  (void)(*rpc)("kapat", json{{"ad", hedef_adi(baglanti)}});
  (void)(*rpc)("kapat", json{{"ad", debug_adi(baglanti)}});
  return {};
}

// ---- recompilation ----------------------------------------------------------------------------------------------

Sonuc<std::string> derleme_sql(const DerlemeBirimi& b, bool debug_bilgisi, std::int64_t seviye) {
  // Owner and name stand bare in the DDL, where no bind variable is possible, so both must pass
  // tanitici first; a name it refuses ends here with its error.
  auto o = tanitici(b.owner);
  if (!o) return hata(std::move(o.error()));
  auto a = tanitici(b.ad);
  if (!a) return hata(std::move(a.error()));
  const std::string ad = fmt::format("{}.{}", *o, *a);
  // The level is held to 0 to 3, so 7 becomes 3. REUSE SETTINGS keeps the unit's other compiler
  // settings, while the two written out take the new values.
  const std::string ayar = fmt::format("PLSQL_OPTIMIZE_LEVEL={} PLSQL_DEBUG={} REUSE SETTINGS",
                                       std::clamp<std::int64_t>(seviye, 0, 3), debug_bilgisi ? "TRUE" : "FALSE");
  // The type must be the exact dictionary text. A package or type is compiled in one half at a
  // time: PACKAGE BODY at level 1 with debug gives "ALTER PACKAGE ... COMPILE BODY
  // PLSQL_OPTIMIZE_LEVEL=1 PLSQL_DEBUG=TRUE REUSE SETTINGS" and leaves the specification
  // untouched.
  if (b.tip == "PROCEDURE") return fmt::format("ALTER PROCEDURE {} COMPILE {}", ad, ayar);
  if (b.tip == "FUNCTION") return fmt::format("ALTER FUNCTION {} COMPILE {}", ad, ayar);
  if (b.tip == "TRIGGER") return fmt::format("ALTER TRIGGER {} COMPILE {}", ad, ayar);
  if (b.tip == "TYPE") return fmt::format("ALTER TYPE {} COMPILE SPECIFICATION {}", ad, ayar);
  if (b.tip == "TYPE BODY") return fmt::format("ALTER TYPE {} COMPILE BODY {}", ad, ayar);
  if (b.tip == "PACKAGE") return fmt::format("ALTER PACKAGE {} COMPILE SPECIFICATION {}", ad, ayar);
  if (b.tip == "PACKAGE BODY") return fmt::format("ALTER PACKAGE {} COMPILE BODY {}", ad, ayar);
  return hata(fmt::format("derlenemeyen tür: {}", b.tip));
}

// Three outcomes: an error for a refused name, a statement for a specification, and an empty
// optional for types that have no separate body to follow. No setting is written out, so the body
// keeps its own.
Sonuc<std::optional<std::string>> govde_yeniden_sql(const DerlemeBirimi& b) {
  auto o = tanitici(b.owner);
  if (!o) return hata(std::move(o.error()));
  auto a = tanitici(b.ad);
  if (!a) return hata(std::move(a.error()));
  if (b.tip == "PACKAGE") return std::optional<std::string>(fmt::format("ALTER PACKAGE {}.{} COMPILE BODY REUSE SETTINGS", *o, *a));
  if (b.tip == "TYPE") return std::optional<std::string>(fmt::format("ALTER TYPE {}.{} COMPILE BODY REUSE SETTINGS", *o, *a));
  return std::optional<std::string>();
}

// Picks the specifications whose body is not in the list itself; the body has to be compiled again
// after its specification. From PACKAGE A, PACKAGE BODY A and PACKAGE B it returns B alone, since
// the body of A is compiled through its own entry.
std::vector<DerlemeBirimi> govdesi_derlenecekler(const std::vector<DerlemeBirimi>& v) {
  std::vector<DerlemeBirimi> r;
  for (const auto& b : v) {
    if (b.tip != "PACKAGE" && b.tip != "TYPE") continue;
    const std::string govde = b.tip + " BODY";
    bool var = std::any_of(v.begin(), v.end(),
                           [&](const DerlemeBirimi& x) { return x.owner == b.owner && x.ad == b.ad && x.tip == govde; });
    if (!var) r.push_back(b);
  }
  return r;
}

// PL/SQL does not accept DDL as a direct statement, so it runs as dynamic SQL. The text goes in as
// a quoted literal.
std::string yurutme_blogu(std::string_view sql) {
  return fmt::format("BEGIN EXECUTE IMMEDIATE {}; END;", sql_tirnak::metin(sql));
}

// Looks at the user's other sessions that wait on a pipe or on the library cache, the oldest logon
// first. The alias SERI is the key kilit_tutan_mesaji reads.
const std::string_view KILIT_TUTAN_SQL =
    "SELECT sid, serial# seri, NVL(program, '?') program, event FROM v$session WHERE username = USER AND sid <> "
    "SYS_CONTEXT('USERENV','SID') AND (event = 'pipe get' OR event LIKE 'library cache%') ORDER BY logon_time";

std::string kilit_tutan_mesaji(const json& satir) {
  // Session id and serial go into the shown statement as the numbers read from the row, never as row text.
  const std::int64_t sid = kilit_sayisi(satir, "SID");
  const std::int64_t seri = kilit_sayisi(satir, "SERI");
  const std::string olay = kilit_metni(satir, "EVENT");
  // The query lets two kinds of event through, so what is not a pipe wait is a library cache wait.
  const char* rol = olay.find("pipe") != std::string::npos ? "yarım kalmış bir debug oturumu" : "birimi kullanan bir oturum";
  return fmt::format("SID {} ({}, {} — {}) → ALTER SYSTEM KILL SESSION '{},{}' IMMEDIATE", sid,
                     kilit_metni(satir, "PROGRAM"), olay, rol, sid, seri);
}

// Gives the compile 15 seconds, because a unit in use elsewhere could keep it waiting. An ordinary
// error is passed on with the unit's label; a timeout leads to a query for the sessions that may
// hold the unit.
Sonuc<void> DebugOturumu::derle_sinirli(std::string_view oturum, std::string_view sql, std::string_view etiket) const {
  auto r = plsql(oturum, yurutme_blogu(sql), json::object(), 15000);
  if (r) return {};
  const std::string& e = r.error();
  if (!zaman_asimi_mi(e)) {
    iz(fmt::format("debug derleme düştü: {}", e));
    return hata(iki_yer_doldur(dil::metin("debug.derleme-hatasi"), etiket, e));
  }
  iz(fmt::format("hedef derleme süre aşımı: {}", e));
  auto q = (*rpc)("sorgula", json{{"ad", debug_oturum_adi}, {"sql", KILIT_TUTAN_SQL}, {"degiskenler", json::object()},
                                  {"maxSatir", 10}});
  std::string satirlar;
  // A failed query, for instance without rights on v$session, and an empty result both leave
  // satirlar empty and lead to the general message at the end.
  if (q && q->is_object())
    if (auto it = q->find("satirlar"); it != q->end() && it->is_array())
      for (const auto& s : *it) {
        if (!satirlar.empty()) satirlar += " · ";
        satirlar += kilit_tutan_mesaji(s);
      }
  if (!satirlar.empty())
    return hata(fmt::format("{} derlenemedi: birimi başka oturum tutuyor. {} Oturum kapatılınca debug yeniden "
                            "başlatılabilir.",
                            etiket, satirlar));
  // The 15 is the 15000 ms limit given to plsql above; change both together.
  return hata(fmt::format(
      "{} {} sn içinde derlenemedi — başka bir oturum birimi kullanıyor olabilir (library cache pin).", etiket, 15));
}

Sonuc<std::vector<std::string>> debug_geri_derle(kabuk::Uygulama& u, sidecar::SidecarDurum& s,
                                                 std::string_view baglanti, const std::vector<DerlemeBirimi>& v) {
  auto meta = meta_oturumu(u, s, baglanti);
  if (!meta) return hata(std::move(meta.error()));
  std::vector<std::string> hatalar;
  // Uses the same 15 second limit as derle_sinirli, but returns the plain error without looking
  // for lock holders.
  auto derle = [&](const std::string& sql) -> Sonuc<void> {
    auto r = sidecar::cagri_sureli(s, "plsql",
                                   json{{"ad", *meta}, {"sql", yurutme_blogu(sql)}, {"girdiler", json::object()},
                                        {"ciktilar", json::object()}, {"zamanAsimiMs", 15000}},
                                   sidecar::VARSAYILAN_SURE);
    if (!r) return hata(std::move(r.error()));
    return {};
  };
  // Each unit is reported on its own; one that cannot be compiled back does not keep the others as they are.
  std::vector<DerlemeBirimi> geri_donen;
  // The entries carry the settings from before the debug compile: one recorded with debug off and
  // level 2 is compiled with exactly these. Units that fail stay out of geri_donen and so keep
  // their record for a later attempt.
  for (const auto& b : v) {
    auto sql = derleme_sql(b, b.plsql_debug, b.opt);
    auto r = sql ? derle(*sql) : Sonuc<void>(hata(sql.error()));
    if (!r) hatalar.push_back(fmt::format("{}.{}: {}", b.owner, b.ad, r.error()));
    else geri_donen.push_back(b);
  }
  // Compiled back: no longer offered at the next start. A record that cannot be written is only traced; the
  // units are back as they were.
  if (auto r = derlenen_sil(u, baglanti, geri_donen); !r) iz(fmt::format("derlenen kaydı yazılamadı: {}", r.error()));
  // Runs after the loop above, so that the bodies are compiled against specifications already put
  // back.
  for (const auto& b : govdesi_derlenecekler(v)) {
    auto sql = govde_yeniden_sql(b);
    if (sql && !*sql) continue;
    auto r = sql ? derle(**sql) : Sonuc<void>(hata(sql.error()));
    if (!r) hatalar.push_back(fmt::format("{}.{} BODY: {}", b.owner, b.ad, r.error()));
  }
  // Failures of single units are part of a successful result; an empty list means that nothing
  // failed. The error branch is taken just when there is no session to work on.
  return hatalar;
}

// ---- the record of units compiled for debug ---------------------------------------------------------------------

namespace {

// Units a run compiled for debug stay so in the database until compiled back; this file remembers them across a
// crash of the program, so the next start can offer the compile-back.
constexpr std::string_view DERLENEN_DOSYASI = "debug-derlenenler.json";
// Shared by saving and deleting, so that both change the file through the same store.
veri_deposu::Depo DERLENEN_DEPOSU;

Sonuc<std::filesystem::path> derlenen_yolu(kabuk::Uygulama& u) {
  auto d = veri_dizini::veri_dizini(u);
  if (!d) return hata(std::move(d.error()));
  return *d / DERLENEN_DOSYASI;
}

// The file's object; a missing or damaged file is an empty record (a damaged one is replaced at the next write).
json derlenen_oku(const std::filesystem::path& yol) {
  auto b = dosya_oku::baytlari_oku(yol);
  if (!b) return json::object();
  // Parsing without exceptions gives a discarded value for damaged text; it is not an object and
  // so becomes the empty record.
  json j = json::parse(*b, nullptr, false);
  return j.is_object() ? j : json::object();
}

// The common path for adding and removing. The file is read inside the store's step rather than
// before it, so reading, changing and writing stay together. Units are matched by birim_anahtari,
// and the list is searched anew for each, so a unit given twice is added once.
Sonuc<void> derlenen_degistir(kabuk::Uygulama& u, std::string_view baglanti, const std::vector<DerlemeBirimi>& v,
                              bool ekle) {
  auto yol = derlenen_yolu(u);
  if (!yol) return hata(std::move(yol.error()));
  return DERLENEN_DEPOSU.degistir([&](const veri_deposu::Depo::Adim& a) -> Sonuc<void> {
    json j = derlenen_oku(*yol);
    if (ekle) veri_dizini::ozel_klasor_olustur(yol->parent_path());
    // The index creates a null entry for an unknown connection; the next line makes it an array,
    // as it does with an entry of the wrong type.
    json& liste = j[std::string(baglanti)];
    if (!liste.is_array()) liste = json::array();
    bool degisti = false;
    for (const auto& b : v) {
      const std::string k = birim_anahtari(b);
      // An entry that cannot be read matches no unit, so it is neither removed nor does it block
      // an addition.
      auto it = std::find_if(liste.begin(), liste.end(), [&](const json& e) {
        auto d = derleme_birimi_oku(e);
        return d && birim_anahtari(*d) == k;
      });
      // The first record of a unit keeps the settings it had before any debug compile.
      if (ekle && it == liste.end()) {
        // The detour through text converts the ordered JSON into the plain kind this file uses.
        liste.push_back(json::parse(derleme_birimi_json(b).dump()));
        degisti = true;
      } else if (!ekle && it != liste.end()) {
        liste.erase(it);
        degisti = true;
      }
    }
    // The reference liste points into j and is invalid after this erase, so it must not be used
    // below.
    if (liste.empty()) j.erase(std::string(baglanti));
    // Without a change the file is not written, even if an empty entry was added to or dropped
    // from j in memory.
    if (!degisti) return {};
    return DERLENEN_DEPOSU.yaz(a, *yol, j.dump(2) + "\n");
  });
}

}  // namespace

Sonuc<void> derlenen_kaydet(kabuk::Uygulama& u, std::string_view baglanti, const std::vector<DerlemeBirimi>& v) {
  return derlenen_degistir(u, baglanti, v, true);
}

Sonuc<void> derlenen_sil(kabuk::Uygulama& u, std::string_view baglanti, const std::vector<DerlemeBirimi>& v) {
  return derlenen_degistir(u, baglanti, v, false);
}

// Works on a best effort: without a data directory the result is empty, and unreadable entries are
// passed over. A connection left with no readable unit is not listed.
std::vector<std::pair<std::string, std::vector<DerlemeBirimi>>> derlenenler(kabuk::Uygulama& u) {
  std::vector<std::pair<std::string, std::vector<DerlemeBirimi>>> r;
  auto yol = derlenen_yolu(u);
  if (!yol) return r;
  const json kayit = derlenen_oku(*yol);
  for (const auto& [baglanti, liste] : kayit.items()) {
    if (!liste.is_array()) continue;
    std::vector<DerlemeBirimi> v;
    for (const auto& e : liste)
      if (auto b = derleme_birimi_oku(e)) v.push_back(std::move(*b));
    if (!v.empty()) r.emplace_back(baglanti, std::move(v));
  }
  return r;
}

}  // namespace debug
