/*
 * Turns the DDL text received for one object into the script text the settings ask for, and builds
 * the DROP statement that goes before it. The text is repaired and trimmed, then the built-in
 * rewrites run: OR REPLACE, length semantics or sequence start, segment attributes, schema prefix.
 * The user's rules come after these, so they see the final schema name, and the DROP is added
 * last, out of their reach. A step whose pattern fails leaves the text as it was; a failing user
 * rule also adds a note, and the remaining rules still run.
 */
#include "export/export_ddl.h"

#include <algorithm>

#include <fmt/format.h>

#include "indeks/agac.h"
#include "kaynak/derle_oturum.h"
#include "ortak/dil.h"
#include "ortak/harf.h"
#include "ortak/duzenli_ifade.h"
#include "export/export_bicim.h"
#include "export/export_ad.h"
#include "ortak/sql_tirnak.h"
#include "ortak/utf8.h"

namespace export_kosu {

namespace {

using duzenli_ifade::Desen;

// Marks a removed segment attribute; it never occurs in DDL text.
constexpr char IZ = '\x01';

// The built-in patterns, compiled once per process and shared read-only. They are fixed texts; a failure to
// compile one would be a fault of this file, and its step then leaves the text alone rather than break the export.
struct Yerlesik {
  Sonuc<Desen> or_replace = Desen::derle(R"((?i)CREATE\s+OR\s+REPLACE\s+)");
  // Group 1 is the type name and group 2 the length; the unit is optional, so VARCHAR2(30) and
  // VARCHAR2(30 CHAR) both match.
  Sonuc<Desen> uzunluk = Desen::derle(R"((?i)\b(N?VARCHAR2|N?CHAR|VARCHAR)\s*\(\s*(\d+)(\s+(BYTE|CHAR))?\s*\))");
  Sonuc<Desen> start_with = Desen::derle(R"((?i)START WITH \d+)");
  Sonuc<Desen> start_with_bosluklu = Desen::derle(R"((?i)\s*START WITH \d+)");
  Sonuc<Desen> segment = Desen::derle(
      R"([ \t]*\b(?:SEGMENT CREATION (?:IMMEDIATE|DEFERRED)|(?:PCTFREE|PCTUSED|INITRANS|MAXTRANS) \d+|)"
      R"((?:ROW STORE |COLUMN STORE )?COMPRESS(?: BASIC| ADVANCED| FOR OLTP| FOR (?:QUERY|ARCHIVE)(?: LOW| HIGH)?| \d+)?|)"
      R"(NOCOMPRESS|NOLOGGING|LOGGING|COMPUTE STATISTICS|NOPARALLEL|PARALLEL \d+)\b)");
};

// The local static is built on the first call, and the language makes that safe when several
// workers arrive together. Null means the pattern did not compile.
const Desen* yerlesik(Sonuc<Desen> Yerlesik::*hangi) {
  static const Yerlesik y;
  const auto& d = y.*hangi;
  return d ? &*d : nullptr;
}

std::string degistir(const Desen* d, std::string metin, std::string_view sablon) {
  if (!d) return metin;
  auto r = d->degistir(metin, sablon);
  return r ? std::move(*r) : metin;
}

bool bosluk(char c) { return c == ' ' || c == '\t'; }

// Index-key compression ("COMPRESS 2") is part of an index's meaning, not a segment attribute.
bool anahtar_sikistirmasi(std::string_view m) {
  while (!m.empty() && bosluk(m.front())) m.remove_prefix(1);
  while (!m.empty() && bosluk(m.back())) m.remove_suffix(1);
  // "COMPRESS 2" ends in a digit and is kept; "COMPRESS" alone and "COMPRESS FOR OLTP" are not.
  return m.starts_with("COMPRESS ") && !m.empty() && m.back() >= '0' && m.back() <= '9';
}

std::string segment_isaretle(std::string_view parca) {
  const Desen* d = yerlesik(&Yerlesik::segment);
  if (!d || parca.empty()) return std::string(parca);
  auto r = d->degistir_islev(parca, [](const duzenli_ifade::Eslesme& e) {
    std::string_view m = e.grup(0);
    // A mark instead of nothing lets `segment_ayikla` tell a line emptied by the removal from one
    // that was blank before.
    return anahtar_sikistirmasi(m) ? std::string(m) : std::string(1, IZ);
  });
  return r ? std::move(*r) : std::string(parca);
}

// Segment and storage attributes out of the unquoted text; quoted names and literals stay as they are. A line
// left with nothing but blanks goes; a cut line loses its trailing blanks.
std::string segment_ayikla(std::string_view s) {
  // The first pass marks attributes between quoted pieces, the second cleans line by line. A
  // doubled quote, as in 'it''s', reads as two adjacent quoted pieces and comes through whole; an
  // unclosed quote protects everything up to the end.
  std::string isaretli;
  std::size_t parca_basi = 0, i = 0;
  while (i < s.size()) {
    char c = s[i];
    if (c != '\'' && c != '"') {
      ++i;
      continue;
    }
    isaretli += segment_isaretle(s.substr(parca_basi, i - parca_basi));
    std::size_t kapa = s.find(c, i + 1);
    std::size_t son = kapa == std::string_view::npos ? s.size() : kapa + 1;
    isaretli.append(s.substr(i, son - i));
    i = parca_basi = son;
  }
  isaretli += segment_isaretle(s.substr(parca_basi));

  std::string r;
  bool ilk = true;
  std::string_view kalan = isaretli;
  while (true) {
    std::size_t lf = kalan.find('\n');
    std::string_view satir = kalan.substr(0, lf);
    if (lf != std::string_view::npos && satir.ends_with('\r')) satir.remove_suffix(1);
    std::string tut;
    bool ekle = true;
    if (satir.find(IZ) == std::string_view::npos) {
      tut = satir;
    } else {
      std::string temiz;
      for (char ch : satir)
        if (ch != IZ) temiz += ch;
      std::string_view kirpik = utf8::bosluk_kirp(temiz);
      if (kirpik.empty()) {
        ekle = false;
      } else {
        // Only the tail is cut, so the indentation stays: "   ) NOCOMPRESS LOGGING" becomes "
        // )".
        tut = std::string_view(temiz).substr(0, static_cast<std::size_t>(kirpik.data() + kirpik.size() - temiz.data()));
      }
    }
    if (ekle) {
      // `r` being empty would not do as the test: a kept first line may itself be empty and still
      // needs its line feed.
      if (!ilk) r += '\n';
      r += tut;
      ilk = false;
    }
    if (lf == std::string_view::npos) break;
    kalan.remove_prefix(lf + 1);
  }
  return r;
}

std::string hedef_sema(const DdlAyar& a) { return harf::buyuk(utf8::bosluk_kirp(utf8::onar(a.hedefSema))); }

// Rules run in list order, each on the result of the one before. "hepsi" or an empty type applies
// to all objects; any other must equal the job's type.
void kurallari_uygula(std::string& metin, const Is& is, const DdlAyar& ayar, std::vector<std::string>& notlar) {
  for (const auto& k : ayar.kurallar) {
    if (k.bul.empty()) continue;
    if (!(k.tip == "hepsi" || k.tip.empty() || k.tip == is.tip)) continue;
    const bool re = std::string_view(k.bul).starts_with("re:");
    // "re:A.C" is a regular expression that also finds "ABC"; plain "A.C" is escaped and finds
    // only that text.
    auto desen = re ? Desen::derle(std::string_view(k.bul).substr(3), duzenli_ifade::kullanici(true))
                    : Desen::derle(Desen::kacir(k.bul), duzenli_ifade::kullanici());
    if (!desen) {
      notlar.push_back(fmt::format("kural '{}': {}", k.bul, desen.error()));
      continue;
    }
    auto r = desen->degistir(metin, k.degistir);
    if (!r) {
      notlar.push_back(fmt::format("kural '{}': {}", k.bul, dil::tp("export.kural-uygulanmadi", {r.error()})));
      continue;
    }
    metin = std::move(*r);
  }
}

}  // namespace

// With GRANT alone selected, a TABLE job counts as dictionary-only; with TABLE and GRANT it does
// not, as the table's own DDL is wanted too.
bool yalniz_sozluk_isi(const Is& is, const std::vector<std::string>& tipler) {
  auto var = [&](std::string_view t) { return std::find(tipler.begin(), tipler.end(), t) != tipler.end(); };
  return is.asama == Asama::Ddl && (var("GRANT") || var("COMMENT")) && !var(is.tip);
}

std::string drop_cumlesi(const Is& is, const DdlAyar& ayar) {
  if (ayar.drop == "yok") return {};
  const std::string_view eger = ayar.drop == "drop-if-exists" ? " IF EXISTS" : "";
  const std::string ad = sql_tirnak::ad(is.ad);
  std::string sema = is.owner;
  // A blank target schema keeps the owner. `genel` below still tests the original owner, so a new
  // schema does not turn a public object into a private one.
  if (ayar.semaAdi == "yeniden")
    if (std::string h = hedef_sema(ayar); !h.empty()) sema = std::move(h);
  const std::string tam_ad = ayar.semaAdi == "yok" ? ad : sql_tirnak::ad(sema) + "." + ad;
  const bool genel = is.owner == "PUBLIC";

  // A link's name may hold dots of its own, so it never carries a schema: a private link is dropped from the
  // schema that runs the script.
  if (is.tip == "DB LINK" || is.tip == "DATABASE LINK")
    return fmt::format("DROP {}DATABASE LINK{} {};\n", genel ? "PUBLIC " : "", eger, ad);
  if (is.tip == "SYNONYM" && genel) return fmt::format("DROP PUBLIC SYNONYM{} {};\n", eger, ad);
  if (is.tip == "JOB") {
    // ORA-27475 is the scheduler's "unknown job": the only failure that "if exists" forgives.
    if (!eger.empty())
      return fmt::format(
          "BEGIN\n  DBMS_SCHEDULER.DROP_JOB({});\nEXCEPTION\n  WHEN OTHERS THEN\n"
          "    IF SQLCODE != -27475 THEN RAISE; END IF;\nEND;\n/\n",
          sql_tirnak::metin(tam_ad));
    return fmt::format("BEGIN DBMS_SCHEDULER.DROP_JOB({}); END;\n/\n", sql_tirnak::metin(tam_ad));
  }
  // Without CASCADE CONSTRAINTS Oracle refuses to drop a table whose key is referenced by another
  // table's foreign key.
  return fmt::format("DROP {}{} {}{};\n", is.tip, eger, tam_ad, is.tip == "TABLE" ? " CASCADE CONSTRAINTS" : "");
}

std::string ddl_son_islem(std::string_view ddl, const Is& is, const DdlAyar& ayar,
                          const std::vector<std::string>& tipler, std::vector<std::string>& notlar) {
  // The expressions need UTF-8; the sidecar sends nothing else, so a repair only guards odd input.
  std::string onarilmis = utf8::onar(ddl);
  std::string metin(utf8::bosluk_kirp(onarilmis));

  if (!ayar.orReplace) metin = degistir(yerlesik(&Yerlesik::or_replace), std::move(metin), "CREATE ");

  if (is.tip == "TABLE") {
    const auto& u = ayar.uzunlukSemantigi;
    // VARCHAR2(30 CHAR) becomes VARCHAR2(30) with "yok" and VARCHAR2(30 BYTE) with "byte"; an
    // unlisted value changes nothing.
    if (u == "yok") {
      metin = degistir(yerlesik(&Yerlesik::uzunluk), std::move(metin), "$1($2)");
    } else if ((u == "byte" || u == "char") && yerlesik(&Yerlesik::uzunluk)) {
      const std::string_view birim = u == "byte" ? "BYTE" : "CHAR";
      auto r = yerlesik(&Yerlesik::uzunluk)->degistir_islev(metin, [&](const duzenli_ifade::Eslesme& e) {
        return fmt::format("{}({} {})", e.grup(1), e.grup(2), birim);
      });
      if (r) metin = std::move(*r);
    }
  } else if (is.tip == "SEQUENCE") {
    // For START WITH 41, "bir" gives START WITH 1, while "tanim" removes the clause with the
    // blanks before it, leaving the start to Oracle's default.
    if (ayar.sequenceBaslangic == "bir")
      metin = degistir(yerlesik(&Yerlesik::start_with), std::move(metin), "START WITH 1");
    else if (ayar.sequenceBaslangic == "tanim")
      metin = degistir(yerlesik(&Yerlesik::start_with_bosluklu), std::move(metin), "");
  }

  if (!ayar.segment && !ayar.storage && (is.tip == "TABLE" || is.tip == "MATERIALIZED VIEW"))
    metin = segment_ayikla(metin);

  const std::string sahip = sql_tirnak::ad(is.owner) + ".";
  if (ayar.semaAdi == "yok") {
    metin = hepsini_degistir(metin, sahip, "");
  } else if (ayar.semaAdi == "yeniden") {
    if (std::string h = hedef_sema(ayar); !h.empty()) metin = hepsini_degistir(metin, sahip, sql_tirnak::ad(h) + ".");
  }

  kurallari_uygula(metin, is, ayar, notlar);

  std::string drop;
  // A job that only brings grants or comments must not drop its object, since the script would not
  // create it again.
  if (is.asama == Asama::Ddl && !yalniz_sozluk_isi(is, tipler)) drop = drop_cumlesi(is, ayar);
  return fmt::format("{}{}\n", drop, metin);
}

}  // namespace export_kosu
