/*
 * Lets a narrow set of schema statements and DBA package calls through to Oracle and reports how
 * long each took. `ddl_calistir` and `dba_eylem` first pass the user's text through their own
 * filter, `ifade_ayikla` or `dba_cagri_ayikla`, and hand only the accepted text to
 * `onayli_kostur`, which runs it in the connection's DDL session. The filters inspect masked or
 * upper-case copies but return the text as the user wrote it. `nesne_var_mi` stands apart: it runs
 * fixed queries with bound values in the main session.
 */
#include "worksheet/sema.h"

#include <array>
#include <chrono>
#include <cstdint>
#include <vector>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "oracle/baglantilar.h"
#include "ortak/dil.h"
#include "komut/komut_yonlendirici.h"
#include "ortak/olcum.h"
#include "ortak/ascii.h"
#include "oracle/oturumlar.h"
#include "oracle/sidecar.h"

namespace sema {

using nlohmann::json;

namespace {

using ascii::bosluk;
using ascii::buyuk;
using ascii::kirp;

using Saat = std::chrono::steady_clock;

// Trailing blanks and the characters of `sonlar` (the SQL*Plus run line "/", statement ends ";"), in any mix.
std::string_view sondan_at(std::string_view s, std::string_view sonlar) {
  // Blanks are trimmed again after each cut, so endings may be stacked: a DROP followed by ";", a
  // line feed and "/" loses first the slash, then the semicolon.
  for (;;) {
    s = kirp(s);
    if (s.empty() || sonlar.find(s.back()) == std::string_view::npos) return s;
    // The end of a closing comment is not a run line: cutting it would leave the comment open.
    if (s.back() == '/' && s.size() > 1 && s[s.size() - 2] == '*') return s;
    s.remove_suffix(1);
  }
}

// Trailing blanks and the SQL*Plus run lines: lines that hold "/" alone. A "/" at the end of a line of text stays:
// the last line of a wrapped unit is base64, and "/" is one of its characters.
std::string_view kosu_satirlarini_at(std::string_view s) {
  // Each round drops one run line, so several in a row all go. A text that is nothing but "/" ends
  // up empty.
  for (;;) {
    s = kirp(s);
    const std::size_t lf = s.rfind('\n');
    const std::size_t bas = lf == std::string_view::npos ? 0 : lf + 1;
    if (kirp(s.substr(bas)) != "/") return s;
    s = s.substr(0, bas);
  }
}

// The words are views into `s`, so the text behind it must outlive the result.
std::vector<std::string_view> sozcukler(std::string_view s) {
  std::vector<std::string_view> v;
  std::size_t i = 0;
  while (i < s.size()) {
    while (i < s.size() && bosluk(s[i])) ++i;
    std::size_t j = i;
    while (j < s.size() && !bosluk(s[j])) ++j;
    if (j > i) v.push_back(s.substr(i, j - i));
    i = j;
  }
  return v;
}

// Decides whether semicolons belong to the text. CREATE OR REPLACE PACKAGE BODY skips two words
// and stops at PACKAGE, so it is a unit; CREATE TABLE stops at TABLE and is not.
bool plsql_birimi(std::string_view t) {
  auto s = sozcukler(t);
  if (s.empty() || buyuk(s[0]) != "CREATE") return false;
  for (std::size_t i = 1; i < s.size(); ++i) {
    const std::string w = buyuk(s[i]);
    if (w == "OR" || w == "REPLACE" || w == "EDITIONABLE" || w == "NONEDITIONABLE") continue;
    return w == "PROCEDURE" || w == "FUNCTION" || w == "PACKAGE" || w == "TRIGGER" || w == "TYPE";
  }
  return false;
}

// Literals (plain and q-quoted) and comments become blanks, byte for byte; line feeds stay. Double-quoted names
// are left: they are part of what the statement is.
std::string maskeli(std::string_view t) {
  std::string m(t);
  auto sil = [&](std::size_t a, std::size_t b) {
    for (std::size_t k = a; k < b && k < m.size(); ++k)
      if (m[k] != '\n') m[k] = ' ';
  };
  std::size_t i = 0;
  const std::size_t n = t.size();
  while (i < n) {
    const char c = t[i];
    if ((c == 'q' || c == 'Q') && i + 2 < n && t[i + 1] == '\'') {
      // The closing delimiter is the partner of an opening bracket, or the same character
      // otherwise. In q'[it's]' the inner quote ends nothing, because only "]" followed by a quote
      // does.
      const char ac = t[i + 2];
      char kapa = ac;
      switch (ac) {
        case '(': kapa = ')'; break;
        case '<': kapa = '>'; break;
        case '[': kapa = ']'; break;
        case '{': kapa = '}'; break;
        default: break;
      }
      std::size_t j = i + 3;
      while (j + 1 < n && !(t[j] == kapa && t[j + 1] == '\'')) ++j;
      // A literal that is never closed is blanked to the end of the text.
      const std::size_t son = j + 1 < n ? j + 2 : n;
      sil(i, son);
      i = son;
    } else if (c == '\'') {
      std::size_t j = i + 1;
      for (;;) {
        if (j >= n) break;
        if (t[j] == '\'') {
          // A doubled quote is part of the literal, so 'a''b' is blanked as one piece.
          if (j + 1 < n && t[j + 1] == '\'') {
            j += 2;
            continue;
          }
          ++j;
          break;
        }
        ++j;
      }
      sil(i, j);
      i = j;
    } else if (c == '-' && i + 1 < n && t[i + 1] == '-') {
      std::size_t j = t.find('\n', i);
      if (j == std::string_view::npos) j = n;
      sil(i, j);
      i = j;
    } else if (c == '/' && i + 1 < n && t[i + 1] == '*') {
      std::size_t j = t.find("*/", i + 2);
      j = j == std::string_view::npos ? n : j + 2;
      sil(i, j);
      i = j;
    } else {
      ++i;
    }
  }
  return m;
}

// Compared with the upper-cased first word as a whole; SELECT, INSERT or BEGIN is therefore
// refused on the DDL path.
constexpr std::array<std::string_view, 7> IZINLI_FIILLER = {"CREATE", "ALTER",  "DROP",    "COMMENT",
                                                            "GRANT",  "REVOKE", "TRUNCATE"};

// Upper case is required here, because `dba_cagri_ayikla` compares these with an upper-cased copy
// of the block.
constexpr std::array<std::string_view, 7> IZINLI_CAGRILAR = {
    "DBMS_STATS.GATHER_TABLE_STATS", "DBMS_MVIEW.REFRESH",   "DBMS_SCHEDULER.CREATE_JOB",
    "DBMS_SCHEDULER.ENABLE",         "DBMS_SCHEDULER.DISABLE", "DBMS_SCHEDULER.DROP_JOB",
    "DBMS_SCHEDULER.RUN_JOB"};

std::string fiil_yok(std::string_view ne) { return dil::tp("sema.fiil-yok", {ne}); }

}  // namespace

// At most the first three words, in upper case, for messages and the timing line. Masking comes
// before the cut, so that the words are taken from the masked text.
std::string ozet(std::string_view ifade) {
  const std::string m = olcum::maskele(ifade);
  auto s = sozcukler(m);
  std::string r;
  for (std::size_t i = 0; i < s.size() && i < 3; ++i) {
    if (i) r += ' ';
    r += s[i];
  }
  return buyuk(r);
}

Sonuc<std::string> ifade_ayikla(std::string_view metin) {
  // Run lines go first for both kinds of text. What follows differs: a PL/SQL unit needs its last
  // semicolon and may hold many, while a plain statement is sent without one.
  std::string_view t = kosu_satirlarini_at(metin);
  const bool birim = plsql_birimi(t);
  if (!birim) {
    t = sondan_at(t, ";/");
    if (t.empty()) return hata(dil::metin("sema.bos"));
    // A semicolon inside a literal or a quoted name (a password given as "p;w") does not end the statement.
    char tirnak = 0;
    // A doubled quote closes and reopens at once, so it needs no case of its own. Two DROP
    // statements with a semicolon between them are refused here.
    for (char c : t) {
      if (tirnak) {
        if (c == tirnak) tirnak = 0;
      } else if (c == '\'' || c == '"') {
        tirnak = c;
      } else if (c == ';') {
        return hata(dil::metin("sema.tek-ifade"));
      }
    }
  }
  const std::string m = maskeli(t);
  auto s = sozcukler(m);
  const std::string v = s.empty() ? std::string() : buyuk(s[0]);
  const std::string w = s.size() < 2 ? std::string() : buyuk(s[1]);
  bool izinli = false;
  for (auto f : IZINLI_FIILLER) izinli = izinli || v == f;
  if (!izinli) return hata(fiil_yok(v));
  // TRUNCATE is let through for tables alone; TRUNCATE CLUSTER is refused, and the message names
  // both words.
  if (v == "TRUNCATE" && w != "TABLE") return hata(fiil_yok(v + " " + w));
  // These act on the session or the whole database rather than on a schema object. Only the second
  // word is compared, so ALTER DATABASE LINK is refused too.
  if (v == "ALTER" && (w == "SESSION" || w == "SYSTEM" || w == "DATABASE")) return hata(fiil_yok(v + " " + w));
  // GRANT and REVOKE pass whole, system privileges and roles too: the user has read the statement in the dialog,
  // and a user or role wizard must not stop half-way after its CREATE.
  return std::string(t);
}

Sonuc<std::string> dba_cagri_ayikla(std::string_view metin) {
  // Only the slash is cut: the block has to keep the semicolon after END.
  const std::string_view t = sondan_at(metin, "/");
  const std::string u = buyuk(t);
  const auto izinsiz = [&] { return hata(dil::tp("sema.dba-izinsiz", {ozet(t)})); };
  // The length test guards the access to the sixth character, which must be a blank so that a
  // longer word beginning with BEGIN does not pass.
  if (u.size() < 6 || !u.starts_with("BEGIN") || !bosluk(u[5])) return izinsiz();
  std::string_view b = std::string_view(u).substr(5);
  while (!b.empty() && bosluk(b.back())) b.remove_suffix(1);
  if (!b.ends_with("END;")) return izinsiz();
  const std::string_view govde = b.substr(0, b.size() - 4);
  // Counts semicolons outside literals and remembers the last one. For BEGIN
  // DBMS_SCHEDULER.RUN_JOB('A;B'); END; the one in the literal is skipped and the count is 1. An
  // empty body counts 0 and is refused as well.
  std::size_t adet = 0, son = 0;
  bool icinde = false;
  for (std::size_t i = 0; i < govde.size(); ++i) {
    if (govde[i] == '\'') icinde = !icinde;
    else if (govde[i] == ';' && !icinde) ++adet, son = i;
  }
  if (adet != 1) return hata(dil::metin("sema.tek-ifade"));
  // Whatever follows the one call would run too (a comment can hide a quote from the count above).
  if (!kirp(govde.substr(son + 1)).empty()) return hata(dil::metin("sema.tek-ifade"));
  const std::string_view cagri = kirp(govde);
  for (auto ad : IZINLI_CAGRILAR) {
    if (!cagri.starts_with(ad)) continue;
    std::string_view kalan = cagri.substr(ad.size());
    while (!kalan.empty() && bosluk(kalan.front())) kalan.remove_prefix(1);
    // The opening parenthesis proves that the whole name matched: DBMS_SCHEDULER.ENABLE_X( begins
    // with an allowed name but leaves "_X(" and falls through to the refusal.
    if (kalan.starts_with('(')) return std::string(t);
  }
  return izinsiz();
}

// Does no checking of its own, so callers must pass text that one of the two filters returned. If
// the session or the call fails, that error is returned and no timing line is written.
Sonuc<std::string> onayli_kostur(kabuk::Uygulama& u, sidecar::SidecarDurum& d, std::string_view baglanti,
                                 std::string_view etiket, std::string_view ifade) {
  const std::string oturum = baglantilar::oturum_adi(baglantilar::sablon::DDL, baglanti);
  auto hazir = baglantilar::oturum_garanti(u, d, baglanti, oturum);
  if (!hazir) return hata(hazir.error());
  // The clock starts once the session is ready, so the time needed to connect is not counted as
  // the statement's.
  const auto bas = Saat::now();
  auto r = sidecar::cagri_sureli(
      d, "sorgula",
      {{"ad", oturum}, {"sql", ifade}, {"degiskenler", json::object()}, {"maxSatir", 1}, {"tampon", 1}},
      sidecar::VARSAYILAN_SURE);
  if (!r) return hata(r.error());
  const double ms = std::chrono::duration<double, std::milli>(Saat::now() - bas).count();
  const std::string o = ozet(ifade);
  olcum::kaydet_ms(u, etiket, ms, fmt::format("{} {}", baglanti, o));
  // The fraction is cut off, not rounded: 12.9 ms is reported as 12.
  return dil::tp("sema.calisti", {o, std::to_string(static_cast<std::int64_t>(ms))});
}

Sonuc<std::string> ddl_calistir(kabuk::Uygulama& u, sidecar::SidecarDurum& d, std::string_view baglanti,
                                std::string_view sql) {
  auto ifade = ifade_ayikla(sql);
  if (!ifade) return hata(ifade.error());
  return onayli_kostur(u, d, baglanti, "ddl_calistir", *ifade);
}

Sonuc<std::string> dba_eylem(kabuk::Uygulama& u, sidecar::SidecarDurum& d, std::string_view baglanti,
                             std::string_view sql) {
  auto blok = dba_cagri_ayikla(sql);
  if (!blok) return hata(blok.error());
  return onayli_kostur(u, d, baglanti, "dba_eylem", *blok);
}

// `ad` is compared exactly as given, so it must be in the case the dictionary stores; only `tip`
// is upper-cased. Unlike `onayli_kostur`, this does not call `oturum_garanti` first.
Sonuc<bool> nesne_var_mi(sidecar::SidecarDurum& d, std::string_view baglanti, const std::string* owner,
                         std::string_view ad, std::string_view tip) {
  json p = {{"ad", baglantilar::ana_oturum_adi(baglanti)}, {"maxSatir", 1}};
  // Directories are looked up by name alone, and `owner` is ignored for them.
  if (buyuk(tip) == "DIRECTORY") {
    p["sql"] = "SELECT 1 X FROM all_directories WHERE directory_name = :a";
    p["degiskenler"] = {{"a", ad}};
  } else {
    p["sql"] = "SELECT 1 X FROM all_objects WHERE owner = :o AND object_name = :a AND object_type = :t";
    // A missing owner is sent as empty text, which Oracle treats as NULL, so the comparison finds
    // no row.
    p["degiskenler"] = {{"o", owner ? *owner : std::string()}, {"a", ad}, {"t", buyuk(tip)}};
  }
  auto r = sidecar::cagri_sureli(d, "sorgula", p, sidecar::VARSAYILAN_SURE);
  if (!r) return hata(r.error());
  // A reply without a row array counts as "does not exist"; only a failed call is an error.
  if (!r->is_object()) return false;
  auto it = r->find("satirlar");
  return it != r->end() && it->is_array() && !it->empty();
}

void komutlari_kaydet(komut::Kayit& k) {
  using komut::Cagri;
  k.govde("ddl_calistir", [](Cagri& c) {
    return ddl_calistir(c.u, c.durum<sidecar::SidecarDurum>(), c.al<std::string>("baglanti"),
                        c.al<std::string>("sql"));
  });
  k.govde("dba_eylem", [](Cagri& c) {
    return dba_eylem(c.u, c.durum<sidecar::SidecarDurum>(), c.al<std::string>("baglanti"), c.al<std::string>("sql"));
  });
  k.govde("nesne_var_mi", [](Cagri& c) {
    auto owner = c.secimli<std::string>("owner");
    // The pointer refers to the local optional above, which stays alive for the whole call; null
    // stands for an owner that was not given.
    return nesne_var_mi(c.durum<sidecar::SidecarDurum>(), c.al<std::string>("baglanti"), owner ? &*owner : nullptr,
                        c.al<std::string>("ad"), c.al<std::string>("tip"));
  });
}

}  // namespace sema
