// Stepping a paused run: the CONTINUE loop, the end of the run, and the breakpoint conditions, which the core
// evaluates itself (a small language of comparisons and NULL tests joined by AND and OR).
#include <charconv>
#include <cmath>
#include <thread>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "debugger/debug.h"
#include "oracle/sidecar.h"
#include "ortak/ascii.h"
#include "ortak/dil.h"
#include "ortak/olcum.h"

namespace debug {

using json = nlohmann::json;
using ojson = nlohmann::ordered_json;

namespace {

// Uses the steady clock, so a change of the system time cannot bend a duration or turn the
// unsigned result into a huge number.
std::uint64_t ms_beri(std::chrono::steady_clock::time_point t0) {
  return static_cast<std::uint64_t>(
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - t0).count());
}

bool kosul_boslugu(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

// The result is a view into the caller's text, not a copy, so it is valid for as long as that text
// is.
std::string_view kosul_kirp(std::string_view s) {
  while (!s.empty() && kosul_boslugu(s.front())) s.remove_prefix(1);
  while (!s.empty() && kosul_boslugu(s.back())) s.remove_suffix(1);
  return s;
}

bool harf_mi(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool rakam_mi(char c) { return c >= '0' && c <= '9'; }

// Decimal notation (sign, fraction, exponent) or inf, infinity, nan in any case; no blanks.
std::optional<double> kosul_sayisi(std::string_view s) {
  // The sign comes off first because from_chars does not accept a leading '+'; a '-' is applied
  // again on the last line.
  std::string_view g = s;
  if (!g.empty() && (g.front() == '+' || g.front() == '-')) g.remove_prefix(1);
  const std::string b = ascii::buyuk(g);
  // The three words skip the grammar check below and go straight to from_chars, which reads them
  // in any case.
  if (b != "INF" && b != "INFINITY" && b != "NAN") {
    std::size_t i = 0, rakam = 0;
    while (i < g.size() && rakam_mi(g[i])) ++i, ++rakam;
    if (i < g.size() && g[i] == '.') {
      ++i;
      while (i < g.size() && rakam_mi(g[i])) ++i, ++rakam;
    }
    // Digits before and after the point are counted together, so "5." and ".5" pass while ".", "-"
    // and an empty text do not.
    if (rakam == 0) return std::nullopt;
    if (i < g.size() && (g[i] == 'e' || g[i] == 'E')) {
      ++i;
      if (i < g.size() && (g[i] == '+' || g[i] == '-')) ++i;
      std::size_t us = 0;
      while (i < g.size() && rakam_mi(g[i])) ++i, ++us;
      // "1e" and "1e+" are refused here as a whole.
      if (us == 0) return std::nullopt;
    }
    if (i != g.size()) return std::nullopt;
  }
  double d = 0;
  auto [p, e] = std::from_chars(g.data(), g.data() + g.size(), d);
  if (e == std::errc::result_out_of_range) d = HUGE_VAL;
  else if (e != std::errc() || p != g.data() + g.size()) return std::nullopt;
  return !s.empty() && s.front() == '-' ? -d : d;
}

// The connector that stands before a piece of a condition; the first piece has Yok.
enum class Baglac { Yok, Ve, Veya };

}  // namespace

// The result is PL/SQL text that is put into the CONTINUE call as it stands. A mode other than the
// three gives "0", which asks for no step stop, so the run goes on to a breakpoint or its end.
std::string adim_bayraklari(std::string_view mod) {
  if (mod == "gir") return fmt::format("{} + {}", "SYS.DBMS_DEBUG.BREAK_NEXT_LINE", "SYS.DBMS_DEBUG.BREAK_ANY_CALL");
  if (mod == "atla") return "SYS.DBMS_DEBUG.BREAK_NEXT_LINE";
  if (mod == "cik") return "SYS.DBMS_DEBUG.BREAK_ANY_RETURN";
  return "0";
}

// Collects the variables a condition needs, so that they can be read in one request before it is
// evaluated. They come in order of first appearance and once each: "x > 1 AND X < y" gives x and
// y.
std::vector<std::string> kosul_adlari(std::string_view k) {
  static const char* const SOZCUKLER[] = {"OR", "IS", "AND", "NOT", "NULL", "TRUE", "FALSE"};
  std::vector<std::string> adlar;
  std::set<std::string> gorulen;
  for (std::size_t i = 0; i < k.size();) {
    char c = k[i];
    if (c == '\'') {
      // Text inside quotes holds no names; a quote that is never closed takes the rest of the
      // condition with it.
      std::size_t son = k.find('\'', i + 1);
      i = son == std::string_view::npos ? k.size() : son + 1;
    } else if (harf_mi(c) || c == '_') {
      std::size_t j = i + 1;
      while (j < k.size() && (harf_mi(k[j]) || rakam_mi(k[j]) || k[j] == '_' || k[j] == '#' || k[j] == '$')) ++j;
      std::string ad(k.substr(i, j - i));
      std::string b = ascii::buyuk(ad);
      i = j;
      if (std::find(std::begin(SOZCUKLER), std::end(SOZCUKLER), b) != std::end(SOZCUKLER)) continue;
      // Repeats are recognised by the upper-case form, but the list keeps the spelling met first.
      if (gorulen.insert(b).second) adlar.push_back(std::move(ad));
    } else {
      ++i;
    }
  }
  return adlar;
}

// Turns one side of a comparison into text, trying a quoted literal, then a number, then a
// variable. Variables are looked up in upper case, so the map's keys must be upper case too. An
// unknown name or a variable without a value gives nullopt, which makes the comparison undecided
// rather than false.
std::optional<std::string> deger_coz(std::string_view taraf, const KosulDegerleri& degerler) {
  taraf = kosul_kirp(taraf);
  // The length test keeps a lone quote, which is both first and last character, from counting as a
  // literal.
  if (taraf.size() >= 2 && taraf.front() == '\'' && taraf.back() == '\'')
    return std::string(taraf.substr(1, taraf.size() - 2));
  if (kosul_sayisi(taraf)) return std::string(taraf);
  auto it = degerler.find(ascii::buyuk(taraf));
  if (it == degerler.end() || !it->second) return std::nullopt;
  // A variable's value may arrive wrapped in quotes; they are dropped so that 'ABC' held in a
  // variable equals the literal 'ABC', whose quotes are gone as well.
  std::string_view v = *it->second;
  while (!v.empty() && v.front() == '\'') v.remove_prefix(1);
  while (!v.empty() && v.back() == '\'') v.remove_suffix(1);
  return std::string(v);
}

namespace {

bool kosul_ad_harfi(char c) { return harf_mi(c) || rakam_mi(c) || c == '_' || c == '#' || c == '$'; }

// Where the word stands in `s` on its own (any case), outside quotes and parentheses, from `bas` on; npos when
// it does not. A word is bounded by blanks, the ends, or a parenthesis.
std::size_t sozcuk_bul(std::string_view s, std::string_view sozcuk, std::size_t bas = 0) {
  // The depth is counted from `bas`, so a search should start outside any parentheses. The word
  // must be given in upper case, since only the text is converted before the comparison.
  int derinlik = 0;
  for (std::size_t i = bas; i < s.size(); ++i) {
    const char c = s[i];
    if (c == '\'') {
      const std::size_t son = s.find('\'', i + 1);
      if (son == std::string_view::npos) return std::string_view::npos;
      i = son;
      continue;
    }
    if (c == '(') ++derinlik;
    else if (c == ')') --derinlik;
    if (derinlik != 0 || i + sozcuk.size() > s.size()) continue;
    if (ascii::buyuk(s.substr(i, sozcuk.size())) != sozcuk) continue;
    // These bounds keep IN from being found inside MIN or INDEX, while "x IN(1,2)" and "(a)IN (1)"
    // still match.
    const bool once = i == 0 || kosul_boslugu(s[i - 1]) || s[i - 1] == ')';
    const std::size_t j = i + sozcuk.size();
    const bool sonra = j == s.size() || kosul_boslugu(s[j]) || s[j] == '(';
    if (once && sonra) return i;
  }
  return std::string_view::npos;
}

// Whether the whole text is one parenthesised group.
bool tek_parantez(std::string_view s) {
  // Matching ends are not enough: "(a) OR (b)" also begins and ends with parentheses, and
  // stripping them would leave "a) OR (b".
  if (s.size() < 2 || s.front() != '(' || s.back() != ')') return false;
  int derinlik = 0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '\'') {
      const std::size_t son = s.find('\'', i + 1);
      if (son == std::string_view::npos) return false;
      i = son;
      continue;
    }
    // Reaching depth zero before the last character means the first parenthesis closes early: in
    // "(a) OR (b)" this happens at the third character.
    if (s[i] == '(') ++derinlik;
    else if (s[i] == ')' && --derinlik == 0 && i + 1 != s.size()) return false;
  }
  return derinlik == 0;
}

bool tirnakli(std::string_view t) {
  t = kosul_kirp(t);
  return t.size() >= 2 && t.front() == '\'' && t.back() == '\'';
}

// A comparison of two sides: numbers as numbers, anything quoted (or not a number) as text.
std::optional<bool> kiyasla(std::string_view sol_ham, std::string_view islec, std::string_view sag_ham,
                            const KosulDegerleri& degerler) {
  auto sol = deger_coz(sol_ham, degerler);
  auto sag = deger_coz(sag_ham, degerler);
  // A missing value leaves the comparison undecided even for != and <>, so the result is neither
  // true nor false.
  if (!sol || !sag) return std::nullopt;
  const bool esit_degil = islec == "!=" || islec == "<>";
  // A quoted literal is a text, whatever its digits: '10' < '9' holds.
  const bool metin_var = tirnakli(sol_ham) || tirnakli(sag_ham);
  auto sa = kosul_sayisi(*sol), sb = kosul_sayisi(*sag);
  // With x holding 10, "x > 9" compares numbers and is true, but "x > '9'" compares texts and is
  // false, because "1" sorts before "9".
  if (sa && sb && !metin_var) {
    double x = *sa, y = *sb;
    // NaN differs from everything, itself included, so just the two "not equal" operators hold.
    if (std::isnan(x) || std::isnan(y)) return esit_degil;
    if (islec == "=") return x == y;
    if (esit_degil) return x != y;
    if (islec == "<") return x < y;
    if (islec == "<=") return x <= y;
    if (islec == ">") return x > y;
    return x >= y;
  }
  // Text is compared byte by byte, with case significant and no blank padding: "a" sorts after
  // "B".
  const int k = sol->compare(*sag);
  if (islec == "=") return k == 0;
  if (esit_degil) return k != 0;
  if (islec == "<") return k < 0;
  if (islec == "<=") return k <= 0;
  if (islec == ">") return k > 0;
  return k >= 0;
}

// LIKE with % (any run) and _ (one character, UTF-8 aware), no escape character.
bool benzer(std::string_view m, std::string_view d) {
  // Counts the UTF-8 continuation bytes (10xxxxxx) after the first byte, so that _ and a retry of
  // % move by whole characters and do not stop inside one.
  auto karakter_boyu = [](std::string_view t, std::size_t i) {
    std::size_t n = 1;
    while (i + n < t.size() && (static_cast<unsigned char>(t[i + n]) & 0xC0) == 0x80) ++n;
    return n;
  };
  // `yildiz` is the pattern position after the latest %, and `geri` is where the run taken by that
  // % ends in the text so far. Going back to the latest % is enough, so no recursion is needed.
  std::size_t mi = 0, di = 0, yildiz = std::string_view::npos, geri = 0;
  while (di < d.size()) {
    if (mi < m.size() && m[mi] == '%') {
      yildiz = ++mi;
      geri = di;
    } else if (mi < m.size() && m[mi] == '_') {
      mi += 1;
      di += karakter_boyu(d, di);
    } else if (mi < m.size() && m[mi] == d[di]) {
      ++mi;
      ++di;
    } else if (yildiz != std::string_view::npos) {
      // On a mismatch the latest % takes one more character and the rest of the pattern is tried
      // again. For "%b" on "abb", % first takes "a", the first b matches but text is left over, so
      // % takes "ab" and the last b completes the match.
      mi = yildiz;
      geri += karakter_boyu(d, geri);
      di = geri;
    } else {
      return false;
    }
  }
  while (mi < m.size() && m[mi] == '%') ++mi;
  // The text is used up, so what remains of the pattern may be nothing but % signs, each matching
  // an empty run.
  return mi == m.size();
}

// The items of "( a, b, 'c,d' )", or none when the text is not such a list.
std::optional<std::vector<std::string_view>> liste_ogeleri(std::string_view s) {
  // The items are views into the caller's text and keep their quotes, which kiyasla needs to tell
  // a text from a number.
  s = kosul_kirp(s);
  if (!tek_parantez(s)) return std::nullopt;
  s = s.substr(1, s.size() - 2);
  std::vector<std::string_view> v;
  std::size_t bas = 0;
  // The loop goes one position past the end so that the last item, which no comma follows, is
  // closed by the same branch as the others.
  for (std::size_t i = 0; i <= s.size(); ++i) {
    if (i < s.size() && s[i] == '\'') {
      const std::size_t son = s.find('\'', i + 1);
      if (son == std::string_view::npos) return std::nullopt;
      i = son;
      continue;
    }
    if (i < s.size() && s[i] == '(') return std::nullopt;
    if (i == s.size() || s[i] == ',') {
      auto o = kosul_kirp(s.substr(bas, i - bas));
      // An empty item makes the whole list invalid: "()", "(1,,2)" and "(1,)" all give nullopt.
      if (o.empty()) return std::nullopt;
      v.push_back(o);
      bas = i + 1;
    }
  }
  return v;
}

// An undecided result stays undecided when negated; turning it into true would make a NOT hold on
// a value that could not be read.
std::optional<bool> degil(std::optional<bool> d, bool ters) {
  if (!d) return d;
  return ters ? !*d : *d;
}

// Evaluates one piece that kosul_sonucu has cut out, and calls it back for a parenthesised group
// or for what follows NOT. Each call gets a shorter text, so the recursion ends. A form that is
// not recognised gives nullopt.
std::optional<bool> parca_degeri(std::string_view parca, const KosulDegerleri& degerler) {
  parca = kosul_kirp(parca);
  if (tek_parantez(parca)) return kosul_sonucu(parca.substr(1, parca.size() - 2), degerler);
  const std::string b = ascii::buyuk(parca);
  // The character after NOT is checked so that a variable such as NOTE is not read as a negation.
  if (b.starts_with("NOT") && b.size() > 3 && (kosul_boslugu(b[3]) || b[3] == '('))
    return degil(kosul_sonucu(parca.substr(3), degerler), true);
  // Unlike a comparison, a NULL test has an answer for every name: one that is missing, could not
  // be read or shows the text NULL counts as null. The name is cut from the upper-case copy, which
  // fits the map's upper-case keys.
  auto bos_mu = [&](std::string_view ad) {
    if (degerler.empty()) return true;
    auto it = degerler.find(std::string(kosul_kirp(ad)));
    return it == degerler.end() || !it->second || *it->second == "NULL";
  };
  constexpr std::string_view DEGIL_BOS = " IS NOT NULL", BOS = " IS NULL";
  if (b.size() >= DEGIL_BOS.size() && b.ends_with(DEGIL_BOS))
    return !bos_mu(std::string_view(b).substr(0, b.size() - DEGIL_BOS.size()));
  if (b.size() >= BOS.size() && b.ends_with(BOS)) return bos_mu(std::string_view(b).substr(0, b.size() - BOS.size()));

  // x [NOT] BETWEEN a AND b, x [NOT] IN (…), x [NOT] LIKE 'p'.
  auto solu_ve_tersi = [&](std::size_t yer) {
    std::string_view sol = kosul_kirp(parca.substr(0, yer));
    bool ters = false;
    const std::string sb = ascii::buyuk(sol);
    // NOT has to be a word of its own after the operand: "x NOT" is split into x and a negation,
    // while a name such as AKNOT stays whole.
    if (sb.size() > 4 && sb.ends_with("NOT") && kosul_boslugu(sb[sb.size() - 4])) {
      ters = true;
      sol = kosul_kirp(sol.substr(0, sol.size() - 3));
    }
    return std::pair{sol, ters};
  };
  if (auto y = sozcuk_bul(parca, "BETWEEN"); y != std::string_view::npos) {
    auto [sol, ters] = solu_ve_tersi(y);
    std::string_view kalan = parca.substr(y + 7);
    // The search runs on the part after BETWEEN, so the first AND found outside quotes and
    // parentheses separates the two bounds.
    const std::size_t ve = sozcuk_bul(kalan, "AND");
    if (ve == std::string_view::npos || sol.empty()) return std::nullopt;
    auto alt = kiyasla(sol, ">=", kalan.substr(0, ve), degerler);
    auto ust = kiyasla(sol, "<=", kalan.substr(ve + 3), degerler);
    if (!alt || !ust) return std::nullopt;
    // Both bounds are inclusive. With x = 7, "x NOT BETWEEN 1 AND 5" has a true lower test and a
    // false upper one, so the range fails and the negation gives true.
    return degil(*alt && *ust, ters);
  }
  if (auto y = sozcuk_bul(parca, "IN"); y != std::string_view::npos) {
    auto [sol, ters] = solu_ve_tersi(y);
    auto ogeler = liste_ogeleri(parca.substr(y + 2));
    if (!ogeler || sol.empty()) return std::nullopt;
    bool var = false;
    for (auto o : *ogeler) {
      auto e = kiyasla(sol, "=", o, degerler);
      // One item without a value leaves the whole list undecided, even when an earlier item has
      // matched.
      if (!e) return std::nullopt;
      var = var || *e;
    }
    return degil(var, ters);
  }
  if (auto y = sozcuk_bul(parca, "LIKE"); y != std::string_view::npos) {
    auto [sol, ters] = solu_ve_tersi(y);
    auto d = deger_coz(sol, degerler);
    // The pattern may also come from a variable or a bare number, since it is resolved in the same
    // way as the left side.
    auto m = deger_coz(parca.substr(y + 4), degerler);
    if (sol.empty() || !d || !m) return std::nullopt;
    return degil(benzer(*m, *d), ters);
  }

  // The two-character operators come first because the first one found in this order wins: if "<"
  // were tried before "<=", "x <= 5" would be split into x and "= 5".
  static const std::string_view ISLECLER[] = {"<=", ">=", "!=", "<>", "=", "<", ">"};
  std::string_view islec;
  std::size_t yer = std::string_view::npos;
  for (auto i : ISLECLER)
    if ((yer = parca.find(i)) != std::string_view::npos) {
      islec = i;
      break;
    }
  if (islec.empty()) {
    // A BOOLEAN variable on its own, as GET_VALUE shows it.
    if (parca.empty() || !harf_mi(parca.front()) ||
        !std::all_of(parca.begin(), parca.end(), kosul_ad_harfi))
      return std::nullopt;
    auto v = deger_coz(parca, degerler);
    if (!v) return std::nullopt;
    const std::string vb = ascii::buyuk(*v);
    if (vb == "TRUE") return true;
    if (vb == "FALSE") return false;
    return std::nullopt;
  }
  return kiyasla(parca.substr(0, yer), islec, parca.substr(yer + islec.size()), degerler);
}

}  // namespace

// Cuts the condition at each AND and OR outside quotes and parentheses, evaluates the pieces and
// joins them with AND binding tighter than OR. An empty condition becomes one empty piece and is
// undecided, so callers test for emptiness beforehand.
std::optional<bool> kosul_sonucu(std::string_view k, const KosulDegerleri& degerler) {
  std::vector<std::pair<std::string_view, Baglac>> parcalar;  // each piece with the connector before it
  Baglac onceki = Baglac::Yok;
  std::size_t bas = 0;
  int derinlik = 0;
  bool arada = false;  // inside "x BETWEEN a AND b": its AND is not a connector
  for (std::size_t i = 0; i < k.size();) {
    if (k[i] == '\'') {
      std::size_t son = k.find('\'', i + 1);
      i = son == std::string_view::npos ? k.size() : son + 1;
      continue;
    }
    if (k[i] == '(') ++derinlik;
    else if (k[i] == ')') --derinlik;
    // Connectors inside a group belong to the group; they are found when parca_degeri strips its
    // parentheses and calls back.
    if (derinlik != 0) {
      ++i;
      continue;
    }
    // Nine characters are the length of " BETWEEN ", the longest of the words looked for here.
    const std::string kalan = ascii::buyuk(k.substr(i, 9));
    if (kalan.starts_with(" BETWEEN ")) {
      arada = true;
      // One less than the length of the match: the closing blank stays, because it can be the
      // opening blank of the next word.
      i += 8;
    } else if (kalan.starts_with(" AND ") && arada) {
      // Just one AND belongs to a BETWEEN, so "x BETWEEN 1 AND 5 AND y = 2" is cut at the second
      // AND into two pieces.
      arada = false;
      i += 4;
    } else if (kalan.starts_with(" AND ")) {
      parcalar.emplace_back(k.substr(bas, i - bas), onceki);
      onceki = Baglac::Ve;
      i += 5;
      bas = i;
    } else if (kalan.starts_with(" OR ")) {
      parcalar.emplace_back(k.substr(bas, i - bas), onceki);
      onceki = Baglac::Veya;
      i += 4;
      bas = i;
    } else {
      ++i;
    }
  }
  parcalar.emplace_back(k.substr(bas), onceki);

  // `zincir` is the value of the current run of ANDs and `toplam` the OR of the runs already
  // finished. For "a OR b AND c" with a and b true and c false, the OR moves a into `toplam`, the
  // AND turns `zincir` false, and the result is true; a plain left-to-right reading would give
  // false.
  std::optional<bool> zincir, toplam;
  bool karar_yok = false;
  for (const auto& [parca, baglac] : parcalar) {
    auto d = parca_degeri(parca, degerler);
    if (!d) {
      karar_yok = true;
      continue;
    }
    if (baglac == Baglac::Ve) {
      zincir = zincir.value_or(false) ? *d : false;
    } else if (baglac == Baglac::Veya) {
      toplam = toplam.value_or(false) || zincir.value_or(false);
      zincir = *d;
    } else {
      zincir = *d;
    }
  }
  // One undecided piece makes the whole condition undecided, even where the others would settle
  // it: "a = 1 OR b = 2" has no result while b has no value.
  if (karar_yok) return std::nullopt;
  return toplam ? (*toplam || zincir.value_or(false)) : zincir.value_or(false);
}

// Tells whether a condition has a form the evaluator understands, without a running session. An
// empty one is accepted as "no condition"; "x >" is refused because its right side is empty.
bool kosul_karar_verilir(std::string_view kosul) {
  if (kosul_kirp(kosul).empty()) return true;
  // Every name read as TRUE: each side then has a value, so only the shape of the condition can leave it open.
  KosulDegerleri d;
  for (const auto& ad : kosul_adlari(kosul)) d[ascii::buyuk(ad)] = "TRUE";
  return kosul_sonucu(kosul, d).has_value();
}

std::optional<bool> DebugOturumu::kosul_dogru_mu(std::string_view kosul) const {
  KosulDegerleri degerler;
  const auto adlar = kosul_adlari(kosul);
  // A condition made of literals alone, such as 1 = 1, needs no read from the session.
  if (!adlar.empty()) {
    // `this->` is required: the local map has the same name as the method and would hide it.
    auto okunan = this->degerler(adlar, 0);
    if (!okunan) {
      iz(fmt::format("koşul değerleri okunamadı: {}", okunan.error()));
      return std::nullopt;
    }
    for (auto& d : *okunan) {
      std::optional<std::string> v;
      // A variable that came back with a nonzero code stays in the map without a value, so
      // comparing it is undecided and IS NULL holds for it.
      if (d.kod == 0) v = std::move(d.deger);
      degerler[ascii::buyuk(d.ad)] = std::move(v);
    }
  }
  auto r = kosul_sonucu(kosul, degerler);
  if (!r) iz(fmt::format("koşul değerlendirilemedi: {}", kosul));
  return r;
}

// Sends CONTINUE until there is something to report: a stop that counts, the end of the run, a
// stop request or an error. Expired waits and breakpoints whose condition is false are passed over
// inside the loop and do not reach the caller.
Sonuc<Durum> DebugOturumu::adim_ic(std::string bayraklar, DurakOkumasi* okuma) {
  // Measures this step, including every stop passed over on the way; the end of the run is
  // reported with the time since `baslangic` instead.
  const auto t0 = std::chrono::steady_clock::now();
  // A run that ended while paused (its target failed, the sidecar went away) stays ended.
  if (!kosmaya_gec()) return anlik();
  for (;;) {
    // The state is read again on each pass because the target's thread may have written the end of
    // the run in the meantime.
    Durum s = anlik();
    if (std::holds_alternative<Bitti>(s)) return s;
    iz(fmt::format("continue {}", bayraklar));
    // With `okuma`, the same PL/SQL block that continues the run also reads the stack and the
    // named variables, which saves further calls after the stop.
    auto r = okuma ? plsql(debug_oturum_adi, okumali_devam_sql(bayraklar, okuma->adlar), okumali_cikti_semasi(okuma->adlar), 0)
                   : plsql(debug_oturum_adi, devam_sql(bayraklar), cikti_semasi(), 0);
    if (!r) {
      // The target's thread records the end first and then cancels the debug session's call. A
      // failure here may be just that cancel, so the recorded end takes precedence over the error.
      s = anlik();
      if (std::holds_alternative<Bitti>(s)) return s;
      // The debug session is gone (a new sidecar knows none of the run's sessions): the run cannot go on.
      if (sidecar::oturum_kopuk_mu(r.error()) || r.error() == dil::metin("sidecar.yanit-yok-suresiz"))
        return bitir(ms_beri(baslangic), dil::tp("debug.oturum-koptu", {r.error()}));
      return hata(std::move(r.error()));
    }
    const std::int64_t kod = sayi(*r, "r");
    iz(fmt::format("continue → {}", kod));
    if (kod == 31) {
      // The debug session's own wait ran out: a stop request ends the step here, otherwise the run goes on.
      if (durdur_istegi.load()) return Durum(Kosuyor{});
      // Later passes of the loop send CONTINUE without the step flags the caller asked for.
      bayraklar = "0";
      continue;
    }
    if (kod != 0) return hata(fmt::format("CONTINUE {}", kod));
    const std::int64_t bitti = sayi(*r, "bitti");
    Konum k = konum_cikar(*r);
    if (bitti != 0 || k.sebep == 11 || k.sebep == 15 || k.sebep == 25) return bitir(ms_beri(baslangic));
    if (k.sebep == 3 && k.breakpoint) {
      auto kosul = this->kosul(*k.breakpoint);
      if (kosul && !kosul_kirp(*kosul).empty()) {
        auto dogru = kosul_dogru_mu(*kosul);
        // A condition that is definitely false resumes the run; an undecided one stops it and is
        // marked through `kosul_kararsiz`. With "x > 10" and x = 3 the stop is skipped, but if x
        // has no value the run pauses here.
        if (dogru && !*dogru) {
          bayraklar = "0";
          continue;
        }
        k.kosul_kararsiz = !dogru.has_value();
      }
    }
    k.gecen_ms = ms_beri(t0);
    // The values are taken over at an accepted stop, so those read at a skipped breakpoint do not
    // reach the caller.
    if (okuma) okumayi_al(*r, *okuma);
    Durum d = Durdu{std::move(k)};
    durum_yaz(d);
    return d;
  }
}

// Runs the step and, when it ends the run without an error, adds the target's own outcome, which
// CONTINUE does not carry.
Sonuc<Durum> DebugOturumu::adim(std::string bayraklar, DurakOkumasi* okuma) {
  auto r = adim_ic(std::move(bayraklar), okuma);
  if (!r) return r;
  // `b` points into `r`, so an error stored through it is also in the value returned.
  auto* b = std::get_if<Bitti>(&*r);
  if (!b || b->hata) return r;
  // The target's runner stores its outcome right after the block returns; its error names why the run ended.
  for (int i = 0;; ++i) {
    if (auto h = hedef_sonucu()) {
      if (!h->basarili) b->hata = h->metin;
      break;
    }
    // At most 80 pauses of 50 ms, about 4 seconds; after that the end is reported without an error
    // text.
    if (i == 80) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  // Written again so that the stored state has the same error as the returned one.
  durum_yaz(*b);
  return r;
}

// A step whose answer also carries the stack and the variables the panel shows. Without `adlar` it
// is a plain step and the answer holds the state alone.
Sonuc<ojson> debug_adim_okumali(kabuk::Uygulama& u, DebugDurum& d, std::string_view baglanti, std::string_view mod,
                               const std::optional<std::vector<std::string>>& adlar) {
  const auto t0 = std::chrono::steady_clock::now();
  DurakOkumasi okuma;
  if (adlar) okuma.adlar = *adlar;
  auto r = debug_adim(u, d, baglanti, mod, adlar ? &okuma : nullptr);
  if (!r) return hata(std::move(r.error()));
  ojson cevap = durum_json(*r);
  // Stack and variables exist just at a stop, so a run that has ended or is still going is
  // answered without them.
  if (!adlar || !std::holds_alternative<Durdu>(*r)) return cevap;
  // The session is looked up again after the step; if it can no longer be found, the step's result
  // is still returned.
  auto o = oturum_al(d, baglanti);
  if (!o) return cevap;
  // The reads of a stop, in the step's own block or else in the same command: a failed one leaves its key out and
  // the panel asks on its own.
  if (!okuma.yigin) {
    if (auto y = (*o)->yigin()) okuma.yigin = std::move(*y);
  }
  if (!okuma.degerler) {
    if (auto v = (*o)->degerler(*adlar, 0)) okuma.degerler = std::move(*v);
  }
  if (okuma.yigin) {
    ojson a = ojson::array();
    for (const auto& f : *okuma.yigin) a.push_back(cerceve_json(f));
    cevap["yigin"] = std::move(a);
  }
  if (okuma.degerler) {
    ojson a = ojson::array();
    // Each variable becomes a three-element array in the order name, value, code, and the reader
    // of the answer depends on that order.
    for (const auto& x : *okuma.degerler) a.push_back(ojson::array({x.ad, x.deger, x.kod}));
    cevap["degerler"] = std::move(a);
  }
  // Covers the step and its reads together, next to the "debug_adim" figure for the step alone;
  // answers that returned earlier are not recorded here.
  olcum::kaydet_ms(u, "debug_adim_okuma",
                   std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count(), mod);
  return cevap;
}

// Finds the connection's session and runs one step on it. Failed steps return before the
// measurement, so the recorded times are those of completed ones.
Sonuc<Durum> debug_adim(kabuk::Uygulama& u, DebugDurum& d, std::string_view baglanti, std::string_view mod,
                        DurakOkumasi* okuma) {
  auto o = oturum_al(d, baglanti);
  if (!o) return hata(std::move(o.error()));
  const auto t0 = std::chrono::steady_clock::now();
  auto r = (*o)->adim(adim_bayraklari(mod), okuma);
  if (!r) return r;
  olcum::kaydet_ms(u, "debug_adim",
                   std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count(), mod);
  // The sessions are closed once the run has ended; `r` holds its own copy of the final state and
  // can still be returned.
  if (std::holds_alternative<Bitti>(*r)) (*o)->kapat();
  return r;
}

}  // namespace debug
