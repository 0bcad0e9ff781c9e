/*
 * Sorts one SQL statement into a risk class by its text alone and turns that class into a yes or
 * no for running it unconfirmed. The text is masked first, so comments and literals cannot decide
 * anything, then lower-cased and stripped of leading blanks and opening parentheses. From there it
 * goes two ways: a form with single blanks is compared with statement openings, and the spaced
 * form loses its parenthesised parts before single words are looked for. No state is kept between
 * calls.
 */
#include "worksheet/tehlike.h"

#include <array>

#include <glib.h>

#include "ortak/harf.h"
#include "ortak/utf8.h"

namespace tehlike {

// ---- masking ---------------------------------------------------------------------------------------------------

namespace {

// q'…' closes with the partner of its opening character, or with that character itself.
char32_t q_kapanis(char32_t acilis) {
  switch (acilis) {
    case '(': return ')';
    case '[': return ']';
    case '{': return '}';
    case '<': return '>';
    default: return acilis;
  }
}

std::string utf8_yaz(char32_t c) {
  char tampon[8];
  gint n = g_unichar_to_utf8(static_cast<gunichar>(c), tampon);
  return std::string(tampon, static_cast<std::size_t>(n));
}

}  // namespace

std::string maskele(std::string_view girdi) {
  // Every offset below counts bytes of this repaired copy, not of the argument.
  const std::string s = utf8::onar(girdi);
  const std::size_t n = s.size();
  std::string m;
  m.reserve(n);
  // One blank per character of [bas, son), line feeds kept.
  auto ortule = [&](std::size_t bas, std::size_t son) {
    // `oku` moves `k` past the character it reads, which is why the loop has no step of its own. A
    // character of several bytes becomes one blank, so the result can be shorter in bytes than the
    // input.
    for (std::size_t k = bas; k < son;) m += oku(s, k) == U'\n' ? '\n' : ' ';
  };
  std::size_t i = 0;
  while (i < n) {
    const char c = s[i];
    const char sonraki = i + 1 < n ? s[i + 1] : '\0';
    std::size_t son;
    if (c == '-' && sonraki == '-') {
      son = s.find('\n', i);
      if (son == std::string::npos) son = n;
    } else if (c == '/' && sonraki == '*') {
      std::size_t k = s.find("*/", i + 2);  // "/*/" does not close itself
      // An unclosed comment masks everything to the end of the text, and so do unclosed quotes in
      // the branches below.
      son = k == std::string::npos ? n : k + 2;
    } else if ((c == 'q' || c == 'Q') && sonraki == '\'') {
      // Oracle's alternative quoting: a "where" or a lone quote inside q'[…]' is literal text.
      son = n;
      std::size_t j = i + 2;
      if (j < n) {
        // For q'[a'b]' the search is for ]' as a pair, so the quote between a and b does not end
        // the run.
        const std::string kapanis = utf8_yaz(q_kapanis(oku(s, j))) + "'";
        std::size_t k = s.find(kapanis, j);
        if (k != std::string::npos) son = k + kapanis.size();
      }
    } else if (c == '\'' || c == '"') {
      son = n;
      for (std::size_t j = i + 1; j < n; ++j) {
        if (s[j] != c) continue;
        if (j + 1 < n && s[j + 1] == c) {
          ++j;  // a doubled quote stands for one inside the run
          continue;
        }
        son = j + 1;
        break;
      }
    } else {
      std::size_t j = i;
      // Called only to move `j` to the end of the character, so that its bytes are copied whole.
      oku(s, j);
      m.append(s, i, j - i);
      i = j;
      continue;
    }
    ortule(i, son);
    i = son;
  }
  return m;
}

// Expects masked text, since a parenthesis inside a literal would shift the depth. In "update t
// set a = (select b from c where d = 1)" the inner "where" disappears, so the statement counts as
// an UPDATE without one.
std::string ust_duzey(std::string_view metin) {
  std::string r;
  r.reserve(metin.size());
  int derinlik = 0;
  for (std::size_t i = 0; i < metin.size();) {
    std::size_t bas = i;
    char32_t c = oku(metin, i);
    if (c == '(') {
      ++derinlik;
      r += ' ';
    } else if (c == ')') {
      // The depth stops at zero, so text after an unmatched ")" still counts as top level.
      if (derinlik > 0) --derinlik;
      r += ' ';
    } else if (derinlik == 0) {
      r.append(metin, bas, i - bas);
    } else {
      r += ' ';
    }
  }
  return r;
}

// The comparison is exact, so the caller lower-cases the text first.
bool sozcuk_var(std::string_view metin, std::string_view sozcuk) {
  std::size_t i = 0;
  while (i < metin.size()) {
    std::size_t bas = i;
    if (!sozcuk_harfi_mi(oku(metin, i))) continue;
    std::size_t son = i;
    while (i < metin.size()) {
      std::size_t j = i;
      if (!sozcuk_harfi_mi(oku(metin, j))) break;
      i = son = j;
    }
    if (metin.substr(bas, son - bas) == sozcuk) return true;
  }
  return false;
}

// ---- classification --------------------------------------------------------------------------------------------

namespace {

// Runs of white space become one blank; no blank at either end.
std::string normalle(std::string_view s) {
  std::string r;
  r.reserve(s.size());
  bool bosluk_bekliyor = false;
  for (std::size_t i = 0; i < s.size();) {
    std::size_t bas = i;
    if (bosluk_mu(oku(s, i))) {
      // A blank is only noted here and written before the next character, so leading and trailing
      // ones never reach the result.
      bosluk_bekliyor = !r.empty();
      continue;
    }
    if (bosluk_bekliyor) r += ' ';
    bosluk_bekliyor = false;
    r.append(s, bas, i - bas);
  }
  return r;
}

// The normalised text starts with the phrase as whole words. A word character right after it means another word
// ("selectx"); any other character ends the phrase, so "update(select …) set" is an UPDATE.
bool baslar(std::string_view n, std::string_view ifade) {
  if (!n.starts_with(ifade)) return false;
  if (n.size() == ifade.size()) return true;
  std::size_t i = ifade.size();
  return !sozcuk_harfi_mi(oku(n, i));
}

template <std::size_t N>
bool biriyle_baslar(std::string_view n, const std::array<std::string_view, N>& ifadeler) {
  for (auto i : ifadeler)
    if (baslar(n, i)) return true;
  return false;
}

}  // namespace

std::string_view sinif_adi(Sinif s) {
  switch (s) {
    case Sinif::Okuma: return "okuma";
    case Sinif::Dml: return "dml";
    case Sinif::DmlWheresiz: return "dml-wheresiz";
    case Sinif::DdlYikici: return "ddl-yikici";
    case Sinif::DdlDegistir: return "ddl-degistir";
    case Sinif::Yetki: return "yetki";
    case Sinif::Diger: return "diger";
  }
  return "diger";
}

Sinif sinif(std::string_view sql) {
  const std::string kucuk = harf::kucuk(maskele(sql));
  std::size_t bas = 0;
  // "(select" has to be read as "select". Dropping the opening parentheses also keeps the
  // statement itself at depth zero for `ust_duzey`.
  while (bas < kucuk.size()) {
    std::size_t j = bas;
    char32_t c = oku(kucuk, j);
    if (c != '(' && !bosluk_mu(c)) break;
    bas = j;
  }
  const std::string_view kirpik = std::string_view(kucuk).substr(bas);
  const std::string n = normalle(kirpik);

  using A1 = std::array<std::string_view, 1>;
  using A2 = std::array<std::string_view, 2>;
  using A4 = std::array<std::string_view, 4>;
  using A5 = std::array<std::string_view, 5>;
  using A6 = std::array<std::string_view, 6>;

  if (biriyle_baslar(n, A6{"select", "with", "explain", "desc", "describe", "show"})) return Sinif::Okuma;
  if (biriyle_baslar(n, A2{"delete", "update"}))
    return sozcuk_var(ust_duzey(kirpik), "where") ? Sinif::Dml : Sinif::DmlWheresiz;
  if (biriyle_baslar(n, A2{"insert", "merge"})) return Sinif::Dml;
  if (biriyle_baslar(n, std::array<std::string_view, 3>{"drop", "truncate", "purge"})) return Sinif::DdlYikici;
  // The form that brings back a dropped object passes as `Diger`; the other forms count as
  // destructive.
  if (biriyle_baslar(n, A1{"flashback"}))
    return n.find(" to before drop") != std::string::npos ? Sinif::Diger : Sinif::DdlYikici;
  if (biriyle_baslar(n, A4{"alter user", "alter role", "alter profile", "alter system"})) return Sinif::Yetki;
  if (biriyle_baslar(n, A1{"alter table"})) {
    const std::string ust = ust_duzey(kirpik);
    // "alter table t drop column c" is destructive, while words inside a parenthesised column list
    // are not looked at. The phrase "set unused" needs `normalle`, because `ust` still has its
    // original runs of blanks.
    bool yikici = sozcuk_var(ust, "drop") || sozcuk_var(ust, "truncate") || sozcuk_var(ust, "exchange") ||
                  normalle(ust).find("set unused") != std::string::npos;
    return yikici ? Sinif::DdlYikici : Sinif::Diger;
  }
  if (biriyle_baslar(n, A5{"grant", "revoke", "create user", "create role", "create profile"})) return Sinif::Yetki;
  if (biriyle_baslar(n, A1{"create or replace"})) return Sinif::DdlDegistir;
  return Sinif::Diger;
}

bool onaysiz_kosabilir(std::string_view sql, bool prod) {
  // Production changes the answer for two classes only: a plain INSERT runs unconfirmed elsewhere
  // but not there.
  switch (sinif(sql)) {
    case Sinif::Okuma:
    case Sinif::Diger: return true;
    case Sinif::Dml:
    case Sinif::DdlDegistir: return !prod;
    case Sinif::DmlWheresiz:
    case Sinif::DdlYikici:
    case Sinif::Yetki: return false;
  }
  return false;
}

}  // namespace tehlike
