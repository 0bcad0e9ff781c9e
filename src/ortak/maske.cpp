#include "ortak/json_oku.h"
#include "ortak/maske.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "ortak/ascii.h"
#include "ortak/duzenli_ifade.h"
#include "ortak/utf8.h"

namespace maske {

namespace {

using duzenli_ifade::Desen;

// ---- patterns ----------------------------------------------------------------------------------------------------

// The words a secret's name ends in: sifre, şifre, secret, password, passwd, passphrase, pass, parola, pwd, token,
// jeton(u), api key, auth, magaza. Grouped by their first letter, so that at each place of a name only one branch
// is tried: the names are looked for at every word of a text.
constexpr std::string_view GIZLI_SOZCUKLER =
    R"(s(?:ifre|ecret)|şifre|p(?:ass(?:w(?:or)?d|phrase)?|arola|wd)|token|jetonu?|a(?:pi[_\-]?key|uth)|magaza)";

// A secret's name: a key or variable that ends in one of the words, perhaps followed by "tekrar" (the repeated
// entry of a form): `yeniSifre`, `db_password`, `client_secret`, `sifreTekrar`, `erisimJetonu`. Not `sifrele` or
// `sifreKaydet`. With `tireli`, hyphens may stand inside the name, as in header names and command-line options
// (`X-Tallowbracken-Magaza`, `--password`).
std::string ad_ozu(bool tireli = false) {
  return std::string(tireli ? R"([\w$#\-]*?(?:)" : R"([\w$#]*?(?:)") + std::string(GIZLI_SOZCUKLER) +
         ")(?:_?tekrar)?";
}

// The same in code the history keeps, without `token`, `pass` and `auth`: there they mostly name a lexer's token
// (`v_token`, `v_sep_token`), a pass of a loop or a flag, and a history row is run again, so a masked value
// breaks it.
constexpr std::string_view KOD_AD_OZU = R"([\w$#]*?(?:sifre|şifre|password|passwd|parola|pwd|secret)(?:_?tekrar)?)";

std::string ad(std::string_view ozu, bool tireli = false) {
  return std::string(tireli ? R"((?<![\w$#\-]))" : R"((?<![\w$#]))") + std::string(ozu) + R"((?![\w$#]))";
}

// A name, perhaps declared with its type ("l_pwd VARCHAR2(30) :=", "p_secret IN VARCHAR2 DEFAULT"), then the
// operator that gives it a value (`islec`): assignment, named notation, DEFAULT, or "=" (a comparison, or a
// column set by UPDATE).
std::string ad_ve_islec(std::string_view ozu) {
  return ad(ozu) +
         R"((?:\s+(?:in\s+)?(?:constant\s+)?[A-Za-z_][\w$#.%]*(?:\s*\([^()]*\))?(?:\s+not\s+null)?)?)"
         R"(\s*(?<islec>:=|=>|=|\bdefault\b)\s*)";
}

// A string literal: plain or national, with doubled quotes inside, or q-quoted; unclosed, to the end.
constexpr std::string_view DIZGI =
    R"((?:[nN]?[qQ]'(?:\[[\s\S]*?(?:\]'|\z)|\([\s\S]*?(?:\)'|\z)|\{[\s\S]*?(?:\}'|\z)|<[\s\S]*?(?:>'|\z))"
    R"(|(?<qd>[^\s\[({<])[\s\S]*?(?:\k<qd>'|\z))|[nN]?'(?:[^']++|'')*+'?))";

struct Kural {
  std::string desen;
  std::string sablon;
};

// Rules of every target: JSON members named like a secret; the password of user/password@target, quoted or not,
// up to the last "@" (a password may hold one, a target does not), a quoted user too; the password in a URL's user
// part; user/password after a login word (with no target: that is the rule before); user/password as the text's first token (elsewhere a slash is
// arithmetic or a path: "sal/12").
Kural json_kurali() {
  return {"(?i)(\"" + ad_ozu(true) + R"re("\s*:\s*)"(?:[^"\\]++|\\[\s\S]?)*+"?)re", R"re(${1}"***")re"};
}
const Kural HEDEFLI_GIRIS = {
    R"(((?<![\w$#])(?:"[^"\s/@]++"|[A-Za-z0-9_$#]++))/(?:"[^"\n]*+"|[^\s/@"'][^\s"']*)@)", "${1}/***@"};
const Kural URL_KULLANICI = {R"((?i)((?<![\w+.-])[a-z][a-z0-9+.-]*://[^\s/@:"']*:)[^\s/@"']+@)", "${1}***@"};
// Log only: an HTTP(S) URL whose user part stands alone is an access token ("https://TOKEN@host"); an SSH user
// ("ssh://git@host") names an account and stays.
const Kural URL_JETON = {R"((?i)((?<![\w+.-])https?://)(?!\*\*\*@)[^\s/@:"']+@)", "${1}***@"};
const Kural GIRIS_SOZCUGU = {
    R"((?i)((?<![\w$#])(?:conn(?:ect)?|userid|logon|login|sqlplus)\s*[=\s]\s*(?:"[^"\s/@]++"|[A-Za-z][A-Za-z0-9_$#]*)/))"
    R"((?!\*\*\*)(?>"[^"\n]*+"?|[^\s/@"']++)(?!@))",
    "${1}***"};
const Kural ILK_SOZCUK = {R"(^(\s*)(?!(?i)pl/sql\b)([A-Za-z][A-Za-z0-9_$#]*)/(?!\*\*\*@)[^\s/@"']++(?=$|\s))",
                          "${1}${2}/***"};
// Log only: any value after a secret's name and "=", ":", ":=" or "=>"; user/password as a whole quoted value.
Kural anahtar_deger_kurali() {
  return {"(?i)(" + ad(ad_ozu(true), true) + R"((?>\s*(?::=|=>|[=:])\s*))(?!'\*\*\*'|"\*\*\*"|''\*\*\*''))"
                           R"((?:"(?:[^"\\]++|\\[\s\S]?)*+"?|'[^']*+'?|[^\s;,&]++))",
          "${1}***"};
}
const Kural TIRNAKLI_GIRIS = {R"((")(?!(?i)pl/sql\b)([A-Za-z][A-Za-z0-9_$#]*)/(?!\*\*\*@)[^\s/@"']++(?="))",
                              "${1}${2}/***"};

// Rules of every target, before the others: an Authorization header's credential, whatever its scheme; a Bearer
// token anywhere; access tokens recognised by their published prefixes (GitLab, GitHub, Slack, secret API keys,
// AWS access key ids).
const Kural YETKI_BASLIGI = {
    R"((?i)((?<![\w$#\-])(?:proxy-)?authorization["']?\s*[:=]\s*["']?(?>(?:(?:bearer|basic|digest|negotiate|token)\s+)?)))"
    R"((?!\*\*\*)[^\s"',;&]+)",
    "${1}***"};
const Kural BEARER = {R"((?i)\b(bearer)(\s+)(?!\*\*\*)[A-Za-z0-9._~+/=\-]{8,})", "${1}${2}***"};
const Kural JETON_ONEKI = {R"(\b(glpat-|gh[pous]_|github_pat_|xox[abprs]-|sk-|AKIA)[A-Za-z0-9_\-]{8,})", "${1}***"};
// Log only: Basic credentials anywhere (in a statement "COMPRESS BASIC" is a clause, so the history takes them only
// after an Authorization header).
const Kural BASIC = {R"((?i)\b(basic)(\s+)(?!\*\*\*)[A-Za-z0-9._~+/=\-]{8,})", "${1}${2}***"};
// History: a secret's name that starts a line or follows ";", "&" or "?", then "=" or ":" and a bare value: text
// pasted from a connection string, a header or an option list and run as it stands ("PWD=x", "password=x",
// "X-Tallowbracken-Magaza: x"). Elsewhere in a statement a name and "=" compare a column with another.
Kural satir_anahtari_kurali() {
  return {"(?im)((?:^|[;&?])[ \\t]*" + ad(ad_ozu(true), true) + R"([ \t]*(?:=|:(?!=))[ \t]*))"
                                                                  R"((?!\*\*\*)(?:"[^"\n]*+"?|[^\s;,&'"]++))",
          "${1}***"};
}

// A PEM private key: its body goes, the BEGIN and END lines stay; one that never ends is cut up to what cannot be
// part of it (a quote). Applied to the whole text before any target's rules: in a statement the dashes would read
// as a comment.
const Kural OZEL_ANAHTAR = {
    R"((-----BEGIN ([A-Z0-9 ]*)PRIVATE KEY(?: BLOCK)?-----)(?!\*\*\*))"
    R"((?:[\s\S]*?(-----END \2PRIVATE KEY(?: BLOCK)?-----)|[A-Za-z0-9+/=\s:,.\-]*))",
    "${1}***${3}"};

struct Derli {
  Desen desen;
  std::string sablon;
  // The rule's every match starts at a name that holds a secret word: it is tried only there (`adli_uygula`).
  bool adli = false;
};

struct Desenler {
  bool tamam = true;
  std::vector<Derli> gunluk;        // applied in order, each to the result of the one before
  std::vector<Derli> gecmis;        // matched on the text, kept where they touch no literal or comment
  std::optional<Derli> ilk_sozcuk;  // history: on the statement itself, not inside its literals
  std::optional<Desen> atama;       // history: a secret's name and its operator, before a literal
  std::optional<Derli> ozel_anahtar;  // every target, first, on the whole text
  std::optional<Desen> sozcuk;        // any of the words a secret's name ends in

  Desenler() {
    auto derle = [&](const Kural& k) -> std::optional<Derli> {
      auto d = Desen::derle(k.desen);
      if (!d) {
        tamam = false;
        return std::nullopt;
      }
      return Derli{std::move(*d), k.sablon};
    };
    // Inside the literal of dynamic SQL the value's quotes are doubled (`password => ''x''`): masked whole and
    // written back doubled, so the text around it stays one literal.
    const Kural atama_dizgi = {"(?i)(" + ad_ve_islec(ad_ozu()) + R"()(?!''\*\*\*'')(?:(?<ic>')'(?:[^'\n]|'''')++''|)" +
                                   std::string(DIZGI) + ")",
                               "${1}${ic}'***'${ic}"};
    // The two rules that start at a secret's name, the slowest over a long text, are tried only where such a name
    // stands (`adli`).
    const Kural anahtar_deger = anahtar_deger_kurali(), json = json_kurali();
    for (const Kural* k : {&YETKI_BASLIGI, &BEARER, &BASIC, &JETON_ONEKI, &json, &atama_dizgi, &anahtar_deger,
                           &URL_KULLANICI, &URL_JETON, &HEDEFLI_GIRIS, &GIRIS_SOZCUGU, &ILK_SOZCUK, &TIRNAKLI_GIRIS})
      if (auto d = derle(*k)) {
        d->adli = k == &atama_dizgi || k == &anahtar_deger;
        gunluk.push_back(std::move(*d));
      }
    if (auto d = Desen::derle("(?i)(?:" + std::string(GIZLI_SOZCUKLER) + ")"))
      sozcuk = std::move(*d);
    else
      tamam = false;
    for (const Kural& k : {YETKI_BASLIGI, BEARER, JETON_ONEKI, json_kurali(), satir_anahtari_kurali(), URL_KULLANICI,
                           HEDEFLI_GIRIS, GIRIS_SOZCUGU})
      if (auto d = derle(k)) gecmis.push_back(std::move(*d));
    ozel_anahtar = derle(OZEL_ANAHTAR);
    ilk_sozcuk = derle(ILK_SOZCUK);
    if (auto d = Desen::derle("(?i)" + ad_ve_islec(KOD_AD_OZU) + "(?=')"))
      atama = std::move(*d);
    else
      tamam = false;
  }
};

// Built at the first masking call, then shared read-only by every thread.
const Desenler& DESENLER() {
  static const Desenler d;
  return d;
}

// ---- IDENTIFIED BY -----------------------------------------------------------------------------------------------

// Whether `s` at `i` holds the word `sozcuk` (ASCII, any case) with no word character after it.
bool sozcuk_burada(std::string_view s, std::size_t i, std::string_view sozcuk) {
  if (i > s.size() || s.size() - i < sozcuk.size()) return false;
  if (!ascii::esit_harfsiz(s.substr(i, sozcuk.size()), sozcuk)) return false;
  std::size_t j = i + sozcuk.size();
  return j >= s.size() || !utf8::sozcuk_harfi_mi(utf8::oku(s, j));
}

bool onunde_sozcuk_harfi(std::string_view s, std::size_t i) {
  if (i == 0) return false;
  std::size_t bas = i - 1;
  while (bas > 0 && (static_cast<unsigned char>(s[bas]) & 0xC0) == 0x80) --bas;
  return utf8::sozcuk_harfi_mi(utf8::oku(s, bas));
}

// White space and comments: what may stand between the words of a clause.
std::size_t ara_gec(std::string_view s, std::size_t i) {
  while (i < s.size()) {
    if (s.compare(i, 2, "--") == 0) {
      i = std::min(s.find('\n', i), s.size());
      continue;
    }
    if (s.compare(i, 2, "/*") == 0) {
      std::size_t k = s.find("*/", i + 2);
      i = k == std::string_view::npos ? s.size() : k + 2;
      continue;
    }
    std::size_t j = i;
    if (!utf8::bosluk_mu(utf8::oku(s, j))) break;
    i = j;
  }
  return i;
}

struct Aralik {
  std::size_t bas = 0, son = 0;
  bool kapali = true;  // false: a quote that never closes, the value runs to the end
};

// The password that starts at `i` (bas == son: there is none). Quoted, with doubled quotes inside; else up to white
// space, ";", ",", ")" or a comment.
Aralik sifre(std::string_view s, std::size_t i) {
  Aralik a{i, i, true};
  if (i >= s.size()) return a;
  const char c = s[i];
  if (c == '"' || c == '\'') {
    for (std::size_t j = i + 1; j < s.size(); ++j) {
      if (s[j] != c) continue;
      if (j + 1 < s.size() && s[j + 1] == c) {
        ++j;
        continue;
      }
      a.son = j + 1;
      return a;
    }
    a.son = s.size();
    a.kapali = false;
    return a;
  }
  std::size_t j = i;
  while (j < s.size()) {
    if (s[j] == ';' || s[j] == ',' || s[j] == ')' || s.compare(j, 2, "--") == 0 || s.compare(j, 2, "/*") == 0) break;
    std::size_t k = j;
    if (utf8::bosluk_mu(utf8::oku(s, k))) break;
    j = k;
  }
  a.son = j;
  return a;
}

// The passwords of every IDENTIFIED BY [VALUES] clause, and the old one after REPLACE, in text order.
std::vector<Aralik> identified_by(std::string_view s) {
  constexpr std::string_view ILK = "identified";
  std::vector<Aralik> r;
  std::size_t i = 0;
  while (i < s.size()) {
    // An ASCII-lower-case search keeps the positions of the text.
    while (i < s.size() && ascii::kucuk(s[i]) != 'i') ++i;
    if (i >= s.size()) break;
    const std::size_t p = i++;
    if (onunde_sozcuk_harfi(s, p) || !sozcuk_burada(s, p, ILK)) continue;
    const std::size_t kelime_sonu = p + ILK.size();
    const std::size_t by = ara_gec(s, kelime_sonu);
    if (by == kelime_sonu || !sozcuk_burada(s, by, "by")) continue;
    std::size_t j = ara_gec(s, by + 2);
    if (sozcuk_burada(s, j, "values")) {
      std::size_t k = ara_gec(s, j + 6);
      if (k > j + 6 && sifre(s, k).son > k) j = k;
    }
    Aralik a = sifre(s, j);
    if (a.son == a.bas) {
      i = std::max(i, j);  // nothing to hide ("identified by;"): go on from that character
      continue;
    }
    r.push_back(a);
    i = a.son;
    std::size_t rp = ara_gec(s, i);
    if (rp > i && sozcuk_burada(s, rp, "replace")) {
      std::size_t k = ara_gec(s, rp + 7);
      Aralik eski = sifre(s, k);
      if (k > rp + 7 && eski.son > k) {
        r.push_back(eski);
        i = eski.son;
      }
    }
    // A quote that pairs with the one of a later clause (`… BY "x'; … BY "y"`) would hide that clause inside
    // this value and leave its password after it: quoted values are searched too, and the overlapping ranges
    // merge when applied.
    if (s[a.bas] == '"' || s[a.bas] == '\'') i = std::min(i, a.bas + 1);
  }
  return r;
}

// ---- "=": set or compared ----------------------------------------------------------------------------------------

bool ascii_sozcuk_harfi(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '$' ||
         c == '#' || static_cast<unsigned char>(c) >= 0x80;
}

// Words after which an "=" compares: the list being read back is a condition, not UPDATE's SET list.
constexpr std::string_view KOSUL_SOZCUKLERI[] = {"where", "and",  "or",     "not",    "if",        "elsif",
                                                 "when",  "then", "else",   "on",     "having",    "while",
                                                 "into",  "from", "select", "values", "returning", "by",
                                                 "in",    "is",   "as",     "begin",  "loop",      "return"};
// How far back a SET list is read; a longer one is taken as set, the side that hides the value.
constexpr std::size_t SET_LISTESI_SINIRI = 64 * 1024;

// Whether the "=" after the name that starts at `bas` of the skeleton `k` sets a column (`UPDATE t SET a = 1,
// passwd = 'x'`) rather than compares it: the name, with its qualifiers, stands right after SET, or after a comma
// of a list SET opened at the same depth (a CASE … END inside the list is passed over).
bool set_atamasi(std::string_view k, std::size_t bas) {
  std::size_t i = bas;
  while (i > 0 && (k[i - 1] == '.' || k[i - 1] == '"' || ascii_sozcuk_harfi(k[i - 1]))) --i;
  while (i > 0 && (k[i - 1] == ' ' || k[i - 1] == '\t' || k[i - 1] == '\n' || k[i - 1] == '\r')) --i;
  auto sozcuk_basi = [&](std::size_t son) {
    while (son > 0 && ascii_sozcuk_harfi(k[son - 1])) --son;
    return son;
  };
  const std::size_t once = sozcuk_basi(i);
  if (ascii::esit_harfsiz(k.substr(once, i - once), "set")) return true;
  if (i == 0 || k[i - 1] != ',') return false;
  int derinlik = 0, case_derinligi = 0;
  for (std::size_t j = i - 1; j > 0;) {
    if (i - j > SET_LISTESI_SINIRI) return true;
    const char c = k[j - 1];
    if (!ascii_sozcuk_harfi(c)) {
      if (c == ';') return false;
      if (c == ')') ++derinlik;
      if (c == '(' && derinlik-- == 0) return false;  // an argument list: f(a, passwd = 'x') compares
      --j;
      continue;
    }
    const std::size_t b = sozcuk_basi(j);
    const std::string_view s = k.substr(b, j - b);
    j = b;
    if (derinlik > 0) continue;
    if (ascii::esit_harfsiz(s, "end")) {
      ++case_derinligi;
    } else if (ascii::esit_harfsiz(s, "case")) {
      if (case_derinligi-- == 0) return false;
    } else if (case_derinligi == 0) {
      if (ascii::esit_harfsiz(s, "set")) return true;
      for (std::string_view w : KOSUL_SOZCUKLERI)
        if (ascii::esit_harfsiz(s, w)) return false;
    }
  }
  return false;
}

// Whether the name at `bas` starts its line or follows ";": pasted text ("PWD='x'"), not a condition.
bool satir_basinda(std::string_view k, std::size_t bas) {
  std::size_t i = bas;
  while (i > 0 && (k[i - 1] == ' ' || k[i - 1] == '\t')) --i;
  return i == 0 || k[i - 1] == '\n' || k[i - 1] == ';';
}

// ---- edits -------------------------------------------------------------------------------------------------------

struct Duzeltme {
  std::size_t bas = 0, son = 0;
  std::string yerine;
};

// The edits applied to `s`; one that overlaps an earlier one widens it, so nothing of either is left.
std::string uygula(std::string_view s, std::vector<Duzeltme> d) {
  std::stable_sort(d.begin(), d.end(), [](const Duzeltme& a, const Duzeltme& b) { return a.bas < b.bas; });
  std::string r;
  r.reserve(s.size());
  std::size_t konum = 0;
  for (std::size_t k = 0; k < d.size();) {
    Duzeltme cari = d[k++];
    while (k < d.size() && d[k].bas < cari.son) cari.son = std::max(cari.son, d[k++].son);
    r.append(s, konum, cari.bas - konum);
    r += cari.yerine;
    konum = cari.son;
  }
  r.append(s, konum, std::string_view::npos);
  return r;
}

// ---- the log -----------------------------------------------------------------------------------------------------

// What `k.desen.degistir` gives for a rule whose every match starts at a name that holds a secret word: the match
// starts where the run of name characters around such a word starts. For each word, the places from a little before
// that start (any byte outside ASCII counts as a name character here) up to the word are tried, each for a match
// that starts there, in text order; a text without the words is left as it is.
std::optional<std::string> adli_uygula(const std::string& s, const Derli& k, const Desen& sozcuk) {
  auto sozcukler = sozcuk.hepsi(s);
  if (!sozcukler) return std::nullopt;
  auto ad_harfi = [](unsigned char c) {
    return c >= 0x80 || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '$' || c == '#' || c == '-';
  };
  std::string r;
  std::size_t yazilan = 0, denenen = 0;  // copied up to; every place before `denenen` was tried
  for (const auto& w : *sozcukler) {
    const std::size_t alt = std::max(denenen, yazilan);
    std::size_t bas = w.baslangic();
    while (bas > alt && ad_harfi(static_cast<unsigned char>(s[bas - 1]))) --bas;
    for (std::size_t b = bas; b <= w.baslangic(); ++b) {
      if (b < yazilan || (static_cast<unsigned char>(s[b]) & 0xC0) == 0x80) continue;  // inside a code point
      auto e = k.desen.burada(s, b, true);
      if (!e) return std::nullopt;
      if (!*e) continue;
      r.append(s, yazilan, (*e)->baslangic() - yazilan);
      r += duzenli_ifade::sablon_uygula(k.sablon, **e);
      yazilan = (*e)->bitis();
    }
    denenen = std::max(denenen, w.baslangic() + 1);
  }
  r.append(s, yazilan, std::string::npos);
  return r;
}

std::optional<std::string> gunluk(std::string s, const Desenler& d) {
  std::vector<Duzeltme> sifreler;
  for (const Aralik& a : identified_by(s)) sifreler.push_back({a.bas, a.son, "***"});
  s = uygula(s, std::move(sifreler));
  for (const Derli& k : d.gunluk) {
    std::optional<std::string> r;
    if (k.adli) {
      r = adli_uygula(s, k, *d.sozcuk);
    } else if (auto t = k.desen.degistir(s, k.sablon)) {
      r = std::move(*t);
    }
    if (!r) return std::nullopt;
    s = std::move(*r);
  }
  return s;
}

// ---- the history -------------------------------------------------------------------------------------------------

enum class Tur { Yorum, Dizgi, Ad };

// A comment, a string literal or a double-quoted name: [bas, son) in the text, [ic_bas, ic_son) what it holds.
struct Parca {
  Tur tur;
  std::size_t bas, son, ic_bas, ic_son;
  bool kapali;
  bool q;               // q-quoted: what it holds is taken as written, with no doubled quotes
  std::string kapanis;  // what ends it: masking must not put that inside
};

// Where a q-quoted literal starts at `i` (q'…', nq'…'): the position of its quote, or npos.
std::size_t q_tirnagi(std::string_view s, std::size_t i) {
  std::size_t t = i;
  if (t < s.size() && (s[t] == 'n' || s[t] == 'N')) ++t;
  if (t >= s.size() || (s[t] != 'q' && s[t] != 'Q')) return std::string_view::npos;
  ++t;
  if (t + 1 >= s.size() || s[t] != '\'') return std::string_view::npos;
  const auto ac = static_cast<unsigned char>(s[t + 1]);
  return ac > ' ' && ac < 0x80 ? t : std::string_view::npos;
}

std::vector<Parca> parcala(std::string_view s) {
  std::vector<Parca> p;
  const std::size_t n = s.size();
  std::size_t i = 0;
  while (i < n) {
    const char c = s[i];
    const bool sozcuk_basi = i == 0 || !ascii_sozcuk_harfi(s[i - 1]);
    std::size_t qt = sozcuk_basi ? q_tirnagi(s, i) : std::string_view::npos;
    if (s.compare(i, 2, "--") == 0) {
      std::size_t j = std::min(s.find('\n', i), n);
      p.push_back({Tur::Yorum, i, j, i + 2, j, true, false, "\n"});
      i = j;
    } else if (s.compare(i, 2, "/*") == 0) {
      std::size_t k = s.find("*/", i + 2);
      const bool kapali = k != std::string_view::npos;
      p.push_back({Tur::Yorum, i, kapali ? k + 2 : n, i + 2, kapali ? k : n, kapali, false, "*/"});
      i = kapali ? k + 2 : n;
    } else if (qt != std::string_view::npos) {
      const char ac = s[qt + 1];
      const char kapa = ac == '[' ? ']' : ac == '(' ? ')' : ac == '{' ? '}' : ac == '<' ? '>' : ac;
      std::string kapanis{kapa, '\''};
      std::size_t k = s.find(kapanis, qt + 2);
      const bool kapali = k != std::string_view::npos;
      p.push_back({Tur::Dizgi, i, kapali ? k + 2 : n, qt + 2, kapali ? k : n, kapali, true, kapanis});
      i = kapali ? k + 2 : n;
    } else if (c == '\'' || (sozcuk_basi && (c == 'n' || c == 'N') && i + 1 < n && s[i + 1] == '\'')) {
      const std::size_t t = c == '\'' ? i : i + 1;
      std::size_t j = t + 1;
      bool kapali = false;
      while (j < n) {
        if (s[j] != '\'') {
          ++j;
        } else if (j + 1 < n && s[j + 1] == '\'') {
          j += 2;
        } else {
          kapali = true;
          break;
        }
      }
      p.push_back({Tur::Dizgi, i, kapali ? j + 1 : n, t + 1, kapali ? j : n, kapali, false, "'"});
      i = kapali ? j + 1 : n;
    } else if (c == '"') {
      // A quote that never closes is a stray one, not a name hiding the rest of the text.
      std::size_t k = s.find('"', i + 1);
      if (k == std::string_view::npos) {
        ++i;
        continue;
      }
      p.push_back({Tur::Ad, i, k + 1, i + 1, k, true, false, "\""});
      i = k + 1;
    } else {
      ++i;
    }
  }
  return p;
}

// The text's shape, byte for byte: comments become blanks (line feeds stay), what literals and quoted names hold
// becomes "x", their quotes stay. Clauses are found in it; what they hide is cut from the text.
std::string iskelet(std::string_view s, const std::vector<Parca>& parcalar) {
  std::string k(s);
  for (const Parca& p : parcalar) {
    if (p.tur == Tur::Yorum) {
      for (std::size_t i = p.bas; i < p.son; ++i)
        if (k[i] != '\n') k[i] = ' ';
      continue;
    }
    const char tirnak = p.tur == Tur::Ad ? '"' : '\'';
    for (std::size_t i = p.bas; i < p.son; ++i) k[i] = 'x';
    k[p.bas] = tirnak;
    if (p.kapali && p.son - p.bas > 1) k[p.son - 1] = tirnak;
  }
  return k;
}

std::string ikile(std::string_view s) {
  std::string r;
  r.reserve(s.size());
  for (char c : s) {
    r += c;
    if (c == '\'') r += '\'';
  }
  return r;
}

std::string tekle(std::string_view s) {
  std::string r;
  r.reserve(s.size());
  for (std::size_t i = 0; i < s.size(); ++i) {
    r += s[i];
    if (s[i] == '\'' && i + 1 < s.size() && s[i + 1] == '\'') ++i;
  }
  return r;
}

constexpr int DERINLIK_SINIRI = 16;
constexpr std::string_view GECMIS_YILDIZ = "'***'";

// One level of a statement: the statement itself (`ic` false) or what one of its literals or comments holds (`ic`
// true). A value that runs out at the end of an inner text goes on outside it ("… IDENTIFIED BY ' || l_pw"): the
// secret is not there, and that text stays.
std::optional<std::string> gecmis(std::string_view s, bool ic, int derinlik, const Desenler& d) {
  const std::vector<Parca> parcalar = parcala(s);
  const std::string k = iskelet(s, parcalar);
  std::vector<Duzeltme> duz;

  // The literal or name that starts at `bas`, if one does.
  auto parca_basta = [&](std::size_t bas) -> const Parca* {
    auto it = std::lower_bound(parcalar.begin(), parcalar.end(), bas,
                               [](const Parca& p, std::size_t b) { return p.bas < b; });
    return it != parcalar.end() && it->bas == bas ? &*it : nullptr;
  };
  // Whether [bas, son) touches a literal or a comment (a quoted name is code).
  auto dizgiye_deger = [&](std::size_t bas, std::size_t son) {
    auto it = std::lower_bound(parcalar.begin(), parcalar.end(), bas,
                               [](const Parca& p, std::size_t b) { return p.son <= b; });
    for (; it != parcalar.end() && it->bas < son; ++it) {
      if (it->tur == Tur::Ad) continue;
      // "--" or "/*" inside the secret ("scott/ab--cd@db") is part of it, not a comment around the match.
      if (it->tur == Tur::Yorum && it->bas > bas) continue;
      return true;
    }
    return false;
  };

  // Inside a literal, a quote opened at its very end with nothing after it leaves the password to the code that
  // follows ("… IDENTIFIED BY \"' || l_pw"); a quote that holds something hides that.
  for (const Aralik& a : identified_by(k))
    if (a.kapali || !ic || a.son - a.bas > 1) duz.push_back({a.bas, a.son, std::string(GECMIS_YILDIZ)});
  // A stray quote earlier in the text pairs with a later one, and the clause falls inside the "name" between them
  // (`ALTER USER hr" IDENTIFIED BY pw PROFILE "P"`): names are searched too, a value kept inside its name.
  for (const Parca& p : parcalar) {
    if (p.tur != Tur::Ad) continue;
    const std::string_view ad_ici = s.substr(p.ic_bas, p.ic_son - p.ic_bas);
    for (const Aralik& a : identified_by(ad_ici))
      if (a.kapali) duz.push_back({p.ic_bas + a.bas, p.ic_bas + a.son, std::string(GECMIS_YILDIZ)});
    // A clause at the very end of the "name" has its password right after it, opened by the name's closing
    // quote (`BY "x; … BY "y"`): a stand-in character shows whether a value would start there.
    const std::string uzatilmis = std::string(ad_ici) + "x";
    for (const Aralik& a : identified_by(uzatilmis)) {
      if (a.bas != ad_ici.size()) continue;
      const Aralik dis = sifre(s, p.ic_son);
      if (dis.son > dis.bas + 1) duz.push_back({p.ic_son, dis.son, std::string(GECMIS_YILDIZ)});
    }
  }

  auto atamalar = d.atama->hepsi(k);
  if (!atamalar) return std::nullopt;
  for (const auto& e : *atamalar) {
    const Parca* p = parca_basta(e.bitis());
    if (!p || p->tur != Tur::Dizgi || p->ic_bas == p->ic_son || (ic && !p->kapali)) continue;
    if (e.grup_varsa("islec") == "=" && !set_atamasi(k, e.baslangic()) && !satir_basinda(k, e.baslangic()))
      continue;  // a comparison
    duz.push_back({p->bas, p->son, std::string(GECMIS_YILDIZ)});
  }

  auto kurali_uygula = [&](const Derli& kural) {
    auto r = kural.desen.hepsi(s);
    if (!r) return false;
    for (const auto& e : *r)
      if (!dizgiye_deger(e.baslangic(), e.bitis()))
        duz.push_back({e.baslangic(), e.bitis(), duzenli_ifade::sablon_uygula(kural.sablon, e)});
    return true;
  };
  for (const Derli& kural : d.gecmis)
    if (!kurali_uygula(kural)) return std::nullopt;
  if (!ic && !kurali_uygula(*d.ilk_sozcuk)) return std::nullopt;

  // What literals and comments hold is masked as a text of its own, then written back in the literal's form.
  if (derinlik < DERINLIK_SINIRI) {
    for (const Parca& p : parcalar) {
      if (p.tur == Tur::Ad) continue;
      const std::string_view icerik = s.substr(p.ic_bas, p.ic_son - p.ic_bas);
      const bool duz_dizgi = p.tur == Tur::Dizgi && !p.q;
      const std::string cozulmus = duz_dizgi ? tekle(icerik) : std::string(icerik);
      auto yeni = gecmis(cozulmus, true, derinlik + 1, d);
      if (!yeni) return std::nullopt;
      if (*yeni == cozulmus) continue;
      std::string yazilan = duz_dizgi ? ikile(*yeni) : std::move(*yeni);
      // A mask that would end the literal or comment early hides the whole of it instead.
      if (!duz_dizgi && yazilan.find(p.kapanis) != std::string::npos)
        duz.push_back({p.bas, p.son, p.tur == Tur::Dizgi ? std::string(GECMIS_YILDIZ) : "/* *** */"});
      else
        duz.push_back({p.ic_bas, p.ic_son, std::move(yazilan)});
    }
  }
  return uygula(s, std::move(duz));
}

}  // namespace

std::string maskele(std::string_view metin, Hedef hedef) {
  // A text that cannot be masked is never shown or kept as it is.
  constexpr std::string_view MASKELENEMEDI = "***";
  const Desenler& d = DESENLER();
  if (!d.tamam) return std::string(MASKELENEMEDI);
  std::string s = utf8::onar(metin);
  if (s.find("PRIVATE KEY") != std::string::npos) {
    auto p = d.ozel_anahtar->desen.degistir(s, d.ozel_anahtar->sablon);
    if (!p) return std::string(MASKELENEMEDI);
    s = std::move(*p);
  }
  auto r = hedef == Hedef::Gecmis ? gecmis(s, false, 0, d) : gunluk(std::move(s), d);
  return r ? std::move(*r) : std::string(MASKELENEMEDI);
}

bool gizli_ad_mi(std::string_view ad) {
  static const std::optional<Desen> D = [] {
    auto d = Desen::derle(R"((?i)(?:password|passwd|passphrase|pwd|secret|token|jeton|api[_\-]?key|sifre|şifre|)"
                          R"(parola|magaza)|(?:pass|auth)(?:_?tekrar)?$)");
    return d ? std::optional<Desen>(std::move(*d)) : std::nullopt;
  }();
  if (!D) return true;  // a build whose rule does not compile hides every value rather than none
  auto r = D->ara(utf8::onar(ad));
  return !r || r->has_value();
}

nlohmann::json json_maskele(const nlohmann::json& deger) {
  using nlohmann::json;
  // Walked with an explicit stack: a value from a page may nest deeper than the call stack allows.
  json sonuc = deger;
  std::vector<std::pair<json*, bool>> yigin{{&sonuc, false}};
  while (!yigin.empty()) {
    auto [d, gizli] = yigin.back();
    yigin.pop_back();
    if (d->is_object()) {
      for (auto it = d->begin(); it != d->end(); ++it) yigin.push_back({&it.value(), gizli || gizli_ad_mi(it.key())});
    } else if (d->is_array()) {
      for (auto& v : *d) yigin.push_back({&v, gizli});
    } else if (gizli && !d->is_null()) {
      *d = "***";
    } else if (d->is_string()) {
      *d = maskele(d->get_ref<const std::string&>(), Hedef::Gunluk);
    }
  }
  return sonuc;
}

std::string rapor_json(const nlohmann::json& deger) {
  return json_maskele(deger).dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string rapor_parcasi(std::string_view metin, bool json_parcasi) {
  if (json_parcasi) {
    auto d = json_oku::ayristir(metin);
    if (d) return rapor_json(*d);
  }
  return maskele(metin, Hedef::Rapor);
}

}  // namespace maske
