/*
 * Turns query result rows into the text of export files: SQL scripts, CSV, JSON, and SQL*Loader
 * data with its control file. A cell arrives as JSON, and its JSON kind is looked at first; for
 * SQL, the column type then decides how a string is written. One formatter serves one table:
 * `giris` gives the opening text, `sayfa` or `izgara_sayfasi` gives each page of rows, and
 * `kapanis` gives the end, in that order. The row counter, the commit flag and the first-row flag
 * carry over between pages, so pages must be formatted in file order by the same object.
 * `sinirlar` collects byte offsets within a page at which the text may be cut into part files.
 */
#include "export/export_bicim.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <ctime>
#include <limits>

#include <fmt/format.h>

#include "kaynak/derle_oturum.h"
#include "oracle/satir_metni.h"
#include "ortak/ascii.h"
#include "ortak/base64.h"
#include "ortak/sql_tirnak.h"

namespace export_kosu {

namespace {

using json = nlohmann::json;

// Bytes of source text per literal, counted before quoting. It stays below the 4000 bytes Oracle
// allows a string literal by default.
constexpr std::size_t CLOB_PARCASI = 3000;
// Rows per INSERT ALL statement: 250 rows on one page become statements of 100, 100 and 50.
constexpr std::size_t INSERT_ALL_GRUBU = 100;
// Used only to reserve memory, so a poor estimate costs space or regrowth but never changes the
// output.
constexpr std::size_t SATIR_BASINA_BAYT = 160;

bool icerir(std::string_view s, std::string_view p) { return s.find(p) != std::string_view::npos; }

// Compact JSON text. The `replace` handler puts U+FFFD for ill-formed UTF-8, where the default
// handler would throw and end the export over one bad cell.
std::string dok(const json& j) { return j.dump(-1, ' ', false, json::error_handler_t::replace); }

// A number's JSON text without a serializer per cell: the JSON writer's own shortest form for floats.
void sayi_ekle(std::string& o, const json& h) {
  // Room for the longest case, a float; 64-bit integers need at most 20 characters. Nothing here
  // adds a terminator, so `son` marks the end.
  char b[64];
  char* son = b;
  // Unsigned must be tested first: `is_number_integer` is true for unsigned values too, and those
  // above the signed range would come out negative.
  if (h.is_number_unsigned()) {
    son = std::to_chars(b, b + sizeof b, h.get<std::uint64_t>()).ptr;
  } else if (h.is_number_integer()) {
    son = std::to_chars(b, b + sizeof b, h.get<std::int64_t>()).ptr;
  } else {
    double x = h.get<double>();
    // Infinity and NaN have no JSON number form and the float writer below needs a finite value.
    // The word "null" reads as null in both JSON and SQL.
    if (!std::isfinite(x)) return void(o.append("null"));
    son = nlohmann::detail::to_chars(b, b + sizeof b, x);
  }
  o.append(b, son);
}

// The limit in bytes, held at the largest value when the product would overflow: 32 gives 32768,
// while a huge setting means no limit in practice instead of wrapping round to a small one.
std::uint64_t lob_siniri(const VeriAyar& a) {
  constexpr auto EN_COK = std::numeric_limits<std::uint64_t>::max() / 1024;
  return a.lobSinirKb > EN_COK ? std::numeric_limits<std::uint64_t>::max() : a.lobSinirKb * 1024;
}

// Only a marker that is boolean true counts. `csv_deger_ekle` and `json_deger` ask merely whether
// the key is present.
bool ikili_mi(const json& h) {
  if (!h.is_object()) return false;
  auto i = h.find("__ikili");
  return i != h.end() && i->is_boolean() && i->get<bool>();
}

// A missing, negative or non-integer size gives 0, so the callers can always print a number.
std::uint64_t ikili_boyut(const json& h) {
  auto i = h.find("boyut");
  if (i == h.end()) return 0;
  if (i->is_number_unsigned()) return i->get<std::uint64_t>();
  if (i->is_number_integer() && i->get<std::int64_t>() >= 0) return static_cast<std::uint64_t>(i->get<std::int64_t>());
  return 0;
}

// The hexadecimal text of a binary cell when the whole value came along.
const std::string* tam_hex(const json& h) {
  // The result points into `h`, so it is valid only while that cell lives unchanged. A null result
  // means that the value is not binary, was cut short, or carries no hexadecimal text.
  if (!ikili_mi(h)) return nullptr;
  auto k = h.find("kesildi");
  if (k != h.end() && k->is_boolean() && k->get<bool>()) return nullptr;
  auto x = h.find("hex");
  if (x == h.end() || !x->is_string()) return nullptr;
  return x->get_ptr<const std::string*>();
}

// The date and timestamp forms of `tarihBicimi`; `cagri` wraps the literal for the default "to_date" form.
void zaman_ekle(std::string& o, std::string_view metin, const VeriAyar& a, std::string_view cagri,
                std::string_view bicim) {
  // The "iso" form is a bare string, so the loading session's own date settings must be able to
  // convert it. The other two forms carry their meaning with them.
  if (a.tarihBicimi == "iso") {
    sql_tirnak::metin_ekle(o, metin);
  } else if (a.tarihBicimi == "literal") {
    // The typed literal around the text as a proper string literal, so a stray quote cannot end it early.
    o.append("TIMESTAMP ");
    sql_tirnak::metin_ekle(o, metin);
  } else {
    // With `cagri` "TO_DATE" this gives, for example, TO_DATE('2024-05-01 10:00:00','YYYY-MM-DD
    // HH24:MI:SS'). The mask must match the text the cell holds.
    o.append(cagri).push_back('(');
    sql_tirnak::metin_ekle(o, metin);
    o.append(",'").append(bicim).append("')");
  }
}

void clob_ekle(std::string& o, std::string_view metin, const VeriAyar& a, LobNullSayisi* sayac) {
  // The size limit counts bytes and applies only to "satir-ici"; under other `lob` settings a
  // string is written in full. The counter lets the caller learn how many values were replaced by
  // NULL.
  if (a.lob == "satir-ici" && metin.size() > lob_siniri(a)) {
    o.append("NULL /* CLOB sınırı aşıldı */");
    if (sayac) ++sayac->clob;
    return;
  }
  // Empty text must leave here as well, since the loop below would write nothing for it and leave
  // a hole in the value list.
  if (metin.size() <= CLOB_PARCASI) {
    sql_tirnak::metin_ekle(o, metin);
    return;
  }
  // 7000 bytes of ASCII become three TO_CLOB calls of 3000, 3000 and 1000 bytes joined by "||". If
  // byte 3000 lies inside a two-byte character that began at 2999, the first piece ends at 2999
  // and the next starts there.
  for (std::size_t i = 0; i < metin.size();) {
    std::size_t son = std::min(metin.size(), i + CLOB_PARCASI);
    // Back off to a character boundary; a run of continuation bytes longer than a character (ill-formed
    // text) is cut where it stands so the loop always moves on.
    std::size_t geri = son;
    while (geri > i && geri < metin.size() && (static_cast<unsigned char>(metin[geri]) & 0xC0) == 0x80) --geri;
    if (geri > i) son = geri;
    if (i > 0) o.append(" || ");
    o.append("TO_CLOB(");
    sql_tirnak::metin_ekle(o, metin.substr(i, son - i));
    o.push_back(')');
    i = son;
  }
}

// The JSON kind is decided first and `tur` matters only for strings: a JSON number is written as a
// number whatever the column type is.
void sql_deger_ekle(std::string& o, const json& h, VeriTuru tur, const VeriAyar& a, LobNullSayisi* sayac = nullptr) {
  switch (h.type()) {
    case json::value_t::null:
    case json::value_t::discarded:
      o.append("NULL");
      return;
    case json::value_t::boolean:
      // A number instead of a boolean word, so that a numeric column can take it.
      o.push_back(h.get<bool>() ? '1' : '0');
      return;
    case json::value_t::number_integer:
    case json::value_t::number_unsigned:
    case json::value_t::number_float:
      sayi_ekle(o, h);
      return;
    case json::value_t::string:
      break;
    // Objects, arrays and the library's own binary kind end up here.
    default:
      if (ikili_mi(h)) {
        std::uint64_t boyut = ikili_boyut(h);
        auto k = h.find("kesildi");
        auto x = h.find("hex");
        bool kesik = k != h.end() && k->is_boolean() && k->get<bool>();
        // The value goes inline only when it is complete and within the limit. A cut value must
        // not pass, as its hexadecimal text would load as a shorter value without an error.
        if (a.lob == "satir-ici" && boyut <= lob_siniri(a) && x != h.end() && x->is_string() && !kesik) {
          o.append("HEXTORAW('").append(x->get_ref<const std::string&>()).append("')");
        } else {
          // The size stays in an SQL comment so a reader of the script can see what was left out.
          // The test looks at the cell and not at `tur`, so a RAW value that arrives as a binary
          // object is counted under `blob` too.
          o.append(fmt::format("NULL /* BLOB {} B */", boyut));
          if (sayac) ++sayac->blob;
        }
        return;
      }
      // Any other object or array is stored as its JSON text inside one string literal.
      sql_tirnak::metin_ekle(o, dok(h));
      return;
  }
  const std::string& m = h.get_ref<const std::string&>();
  switch (tur) {
    case VeriTuru::Sayi:
      // Without the word NULL an empty number would leave nothing between two commas of the value
      // list.
      if (m.empty()) {
        o.append("NULL");
      } else {
        // Numbers that arrive as text are written without quotes, and a decimal comma becomes a
        // point: "12,5" gives 12.5. Left as it was, the comma would split the value in two.
        for (char c : m) o.push_back(c == ',' ? '.' : c);
      }
      return;
    case VeriTuru::Tarih:
      // The three masks differ because a DATE has no fraction of a second, a TIMESTAMP is given
      // six digits, and the zoned form ends with its time zone.
      zaman_ekle(o, m, a, "TO_DATE", "YYYY-MM-DD HH24:MI:SS");
      return;
    case VeriTuru::ZamanTz:
      zaman_ekle(o, m, a, "TO_TIMESTAMP_TZ", "YYYY-MM-DD HH24:MI:SS.FF6 TZR");
      return;
    case VeriTuru::Zaman:
      zaman_ekle(o, m, a, "TO_TIMESTAMP", "YYYY-MM-DD HH24:MI:SS.FF6");
      return;
    case VeriTuru::AralikGun:
      // Intervals always go through their conversion function; `tarihBicimi` has no effect on
      // them.
      o.append("TO_DSINTERVAL(");
      sql_tirnak::metin_ekle(o, m);
      o.push_back(')');
      return;
    case VeriTuru::AralikYil:
      o.append("TO_YMINTERVAL(");
      sql_tirnak::metin_ekle(o, m);
      o.push_back(')');
      return;
    case VeriTuru::Clob:
      // Only this type gets the size limit and the split into pieces; the types under `default`
      // become one literal whatever their length.
      clob_ekle(o, m, a, sayac);
      return;
    default:
      sql_tirnak::metin_ekle(o, m);
      return;
  }
}

// Optional sign, then digits with an optional point and an optional exponent, or inf, infinity, nan.
bool sayi_gibi(std::string_view s) {
  // The whole text has to fit the pattern: "-1.5e3", ".5" and "5." pass, while "", ".", "1e" and
  // "1.2.3" do not.
  std::size_t i = 0;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
  std::string_view govde = s.substr(i);
  if (ascii::esit_harfsiz(govde, "inf") || ascii::esit_harfsiz(govde, "infinity") || ascii::esit_harfsiz(govde, "nan"))
    return true;
  // Counts digits on both sides of the point, so one side may be empty but not both.
  std::size_t rakam = 0;
  auto rakamlar = [&] {
    std::size_t n = 0;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i, ++n;
    return n;
  };
  rakam += rakamlar();
  if (i < s.size() && s[i] == '.') {
    ++i;
    rakam += rakamlar();
  }
  if (rakam == 0) return false;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    if (rakamlar() == 0) return false;
  }
  return i == s.size();
}

void csv_alan_ekle(std::string& o, std::string_view alan, const VeriAyar& a, char ayirici) {
  // Declared at function level because `alan` may become a view of it and is read until the end.
  std::string virgullu;
  // The test is on the text, as no column type is known here: "12.5" becomes "12,5", while "1.2.3"
  // or a file name keeps its points.
  if (a.ondalik == "," && alan.find('.') != std::string_view::npos && sayi_gibi(alan)) {
    virgullu.assign(alan);
    std::replace(virgullu.begin(), virgullu.end(), '.', ',');
    alan = virgullu;
  }
  bool tirnak = a.csvTirnak;
  // Has to come after the decimal change: with "," as separator, 12.5 has just become 12,5 and
  // needs quotes to stay one field.
  if (!tirnak) {
    for (char c : alan) {
      if (c == ayirici || c == '"' || c == '\n' || c == '\r') {
        tirnak = true;
        break;
      }
    }
  }
  if (!tirnak) {
    o.append(alan);
    return;
  }
  o.push_back('"');
  for (char c : alan) {
    // A quote inside a quoted field is doubled: a"b is written as "a""b".
    if (c == '"') o.push_back('"');
    o.push_back(c);
  }
  o.push_back('"');
}

// `sqlldr`: a binary value that did not come whole is an empty (null) field there; a "<BLOB n B>" text would
// be loaded as the value, or reject the whole row.
void csv_deger_ekle(std::string& o, const json& h, const VeriAyar& a, char ayirici, bool sqlldr = false) {
  // The null marker skips `csv_alan_ekle` and is therefore never quoted, even when `csvTirnak`
  // quotes all other fields. Any setting besides the two named here leaves the field empty.
  if (h.is_null() || h.is_discarded()) {
    if (a.nullGosterimi == "\\N")
      o.append("\\N");
    else if (a.nullGosterimi == "NULL")
      o.append("NULL");
    return;
  }
  if (h.is_string()) {
    csv_alan_ekle(o, h.get_ref<const std::string&>(), a, ayirici);
    return;
  }
  if (h.is_object() && h.contains("__ikili")) {
    if (const std::string* hex = tam_hex(h))
      csv_alan_ekle(o, *hex, a, ayirici);
    else if (!sqlldr)
      csv_alan_ekle(o, fmt::format("<BLOB {} B>", ikili_boyut(h)), a, ayirici);
    return;
  }
  // Numbers take the way through `csv_alan_ekle` as well, since the decimal comma and the quotes
  // it may call for are applied there.
  if (h.is_number()) {
    std::string m;
    sayi_ekle(m, h);
    csv_alan_ekle(o, m, a, ayirici);
    return;
  }
  // Booleans and plain objects or arrays are written as JSON text; the quotes and commas in it are
  // handled like those of any other field.
  csv_alan_ekle(o, dok(h), a, ayirici);
}

// Gives JSON null for an odd length or any character that is not a hexadecimal digit, never a
// partly decoded value. "4F" gives y = 4 and d = 15, so the byte 79.
json hex_taban64(std::string_view hex) {
  auto deger = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  };
  if (hex.size() % 2 != 0) return nullptr;
  std::string b;
  b.reserve(hex.size() / 2);
  for (std::size_t i = 0; i < hex.size(); i += 2) {
    int y = deger(hex[i]), d = deger(hex[i + 1]);
    if (y < 0 || d < 0) return nullptr;
    b.push_back(static_cast<char>(y * 16 + d));
  }
  return base64::kodla(b);
}

// A missing column or a row that is not an object reads as null. The result refers either to a
// member of `satir` or to the shared null, so it must not be kept longer than the row.
const json& hucre(const json& satir, const std::string& ad) {
  static const json BOS;
  if (!satir.is_object()) return BOS;
  auto i = satir.find(ad);
  return i == satir.end() ? BOS : *i;
}

void tirnakli_ekle(std::string& o, std::string_view ad) { o.append(sql_tirnak::ad(ad)); }

// Trailing white space off; the text itself otherwise unchanged.
std::string_view sag_kirp(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}

// Line feeds of our own fixed texts as the file's line ends.
void satirlari_ekle(std::string& o, std::string_view metin, bool crlf) {
  if (!crlf) {
    o.append(metin);
    return;
  }
  // Pairs that already end in CR LF are left alone: "a\nb\r\nc" becomes "a\r\nb\r\nc", with no
  // doubled carriage return.
  for (std::size_t i = 0; i < metin.size(); ++i) {
    if (metin[i] == '\n' && (i == 0 || metin[i - 1] != '\r')) o.push_back('\r');
    o.push_back(metin[i]);
  }
}

std::string simdi() {
  std::time_t t = saat();
  std::tm yerel{};
  // The `_r` form fills our own buffer; plain `localtime` shares one between threads.
  localtime_r(&t, &yerel);
  char b[32];
  std::strftime(b, sizeof b, "%Y-%m-%d %H:%M", &yerel);
  return b;
}

}  // namespace

// ---- values

VeriTuru veri_turu(std::string_view tip) {
  // Case does not matter, but apart from the prefix tests the name must be bare: "NUMBER" is a
  // number, whereas "NUMBER(10,2)" would fall through to `Diger`.
  std::string t = ascii::buyuk(tip);
  if (t == "NUMBER" || t == "FLOAT" || t == "INTEGER" || t.starts_with("BINARY_")) return VeriTuru::Sayi;
  if (t == "DATE") return VeriTuru::Tarih;
  // A prefix test, because the precision stands inside the name, as in "TIMESTAMP(6) WITH TIME
  // ZONE".
  if (t.starts_with("TIMESTAMP")) {
    // Both zoned kinds share one mask. The second test is needed because "WITH LOCAL TIME ZONE"
    // does not contain the words "WITH TIME ZONE" in a row.
    if ((icerir(t, "WITH TIME ZONE") && !icerir(t, "LOCAL")) || icerir(t, "WITH LOCAL TIME ZONE"))
      return VeriTuru::ZamanTz;
    return VeriTuru::Zaman;
  }
  if (t.starts_with("INTERVAL DAY")) return VeriTuru::AralikGun;
  if (t.starts_with("INTERVAL YEAR")) return VeriTuru::AralikYil;
  if (t == "CLOB" || t == "NCLOB") return VeriTuru::Clob;
  if (t == "RAW") return VeriTuru::Ham;
  if (t == "BLOB") return VeriTuru::Blob;
  return VeriTuru::Diger;
}

// Passes no counter, so a LOB that becomes NULL on this way is not included in any total.
std::string sql_deger(const json& h, std::string_view tip, const VeriAyar& a) {
  std::string o;
  sql_deger_ekle(o, h, veri_turu(tip), a);
  return o;
}

std::string csv_deger(const json& h, const VeriAyar& a, char ayirici) {
  std::string o;
  csv_deger_ekle(o, h, a, ayirici);
  return o;
}

// Base64 text sent with the value is preferred, then complete hexadecimal text. If neither is
// there, "base64" is null while "boyut" still tells the size. Values that are not binary come back
// unchanged.
json json_deger(const json& h) {
  if (h.is_object() && h.contains("__ikili")) {
    json r = json::object();
    r["blob"] = true;
    r["boyut"] = h.contains("boyut") ? h["boyut"] : json();
    if (h.contains("taban64")) {
      r["base64"] = h["taban64"];
    } else if (const std::string* hex = tam_hex(h)) {
      // The sidecar may send a small value as hexadecimal text only; its bytes are all there.
      r["base64"] = hex_taban64(*hex);
    } else {
      r["base64"] = nullptr;
    }
    return r;
  }
  return h;
}

// Any unknown setting falls back to the comma.
char csv_ayirici(std::string_view d) {
  if (d == "tab") return '\t';
  if (d == ";") return ';';
  if (d == "|") return '|';
  return ',';
}

// ---- pieces

std::vector<Sutun> tablo_sutunlari(const json& satirlar) {
  std::vector<Sutun> r;
  if (!satirlar.is_array()) return r;
  auto metin = [](const json& s, const char* k) {
    // `find` is asked of objects only. The second `is_object` test below keeps the iterator from
    // being read for any other kind of row.
    auto i = s.is_object() ? s.find(k) : s.end();
    return s.is_object() && i != s.end() && i->is_string() ? i->get<std::string>() : std::string();
  };
  // Every input row yields an entry, with empty strings for missing fields; `sutun_adlari` skips
  // such rows instead.
  for (const auto& s : satirlar) r.push_back({metin(s, "COLUMN_NAME"), metin(s, "DATA_TYPE")});
  return r;
}

std::vector<std::string> sutun_adlari(const json& satirlar) {
  std::vector<std::string> r;
  if (!satirlar.is_array()) return r;
  for (const auto& s : satirlar) {
    if (!s.is_object()) continue;
    auto i = s.find("COLUMN_NAME");
    if (i != s.end() && i->is_string()) r.push_back(i->get<std::string>());
  }
  return r;
}

std::vector<std::string> adlar(const std::vector<Sutun>& sutunlar) {
  std::vector<std::string> r;
  r.reserve(sutunlar.size());
  for (const auto& s : sutunlar) r.push_back(s.ad);
  return r;
}

std::vector<Sutun> secili_sutunlar(const std::vector<Sutun>& sutunlar, const std::vector<std::string>& secilen) {
  std::vector<Sutun> r;
  // The table's order wins, not the order of the selection, and unknown names are dropped: columns
  // A, B, C with the selection C, A, X give A, C.
  for (const auto& s : sutunlar)
    if (std::find(secilen.begin(), secilen.end(), s.ad) != secilen.end()) r.push_back(s);
  return r;
}

std::vector<std::string> tirnakli_adlar(const std::vector<std::string>& adlar) {
  std::vector<std::string> r;
  r.reserve(adlar.size());
  for (const auto& a : adlar) r.push_back(sql_tirnak::ad(a));
  return r;
}

std::vector<std::string> tirnakli_adlar(const std::vector<Sutun>& sutunlar) { return tirnakli_adlar(adlar(sutunlar)); }

std::vector<std::string> tirnakli_metinler(const std::vector<std::string>& metinler) {
  std::vector<std::string> r;
  r.reserve(metinler.size());
  for (const auto& m : metinler) r.push_back(sql_tirnak::metin(m));
  return r;
}

std::vector<std::string> satir_degerleri(const json& satir, const std::vector<Sutun>& sutunlar, const VeriAyar& a) {
  std::vector<std::string> r;
  r.reserve(sutunlar.size());
  // One value per column even where the row lacks the cell, so position i in the result always
  // belongs to `sutunlar[i]`.
  for (const auto& s : sutunlar) r.push_back(sql_deger(hucre(satir, s.ad), s.tip, a));
  return r;
}

std::vector<std::string> adli_satir_degerleri(const json& satir, const std::vector<Sutun>& sutunlar,
                                              const VeriAyar& a) {
  std::vector<std::string> r = satir_degerleri(satir, sutunlar, a);
  // Gives each value its column name as an alias, as a select list needs. It relies on
  // `satir_degerleri` returning exactly one entry per column.
  for (std::size_t i = 0; i < r.size(); ++i) r[i] += " " + sql_tirnak::ad(sutunlar[i].ad);
  return r;
}

std::vector<std::string> atamalar(const std::vector<std::string>& adlar) {
  std::vector<std::string> r;
  r.reserve(adlar.size());
  // The letters are table aliases: the statement that uses these texts must name its target t and
  // its source s.
  for (const auto& a : adlar) r.push_back(fmt::format("t.{0} = s.{0}", sql_tirnak::ad(a)));
  return r;
}

std::vector<std::string> kaynak_sutunlari(const std::vector<std::string>& adlar) {
  std::vector<std::string> r;
  r.reserve(adlar.size());
  for (const auto& a : adlar) r.push_back("s." + sql_tirnak::ad(a));
  return r;
}

std::vector<std::string> csv_satiri(const json& satir, const std::vector<Sutun>& sutunlar, const VeriAyar& a,
                                    char ayirici) {
  std::vector<std::string> r;
  r.reserve(sutunlar.size());
  for (const auto& s : sutunlar) r.push_back(csv_deger(hucre(satir, s.ad), a, ayirici));
  return r;
}

std::vector<std::pair<std::string, std::string>> ddl_objeleri(std::span<const Is> kuyruk) {
  std::vector<std::pair<std::string, std::string>> r;
  for (const auto& i : kuyruk)
    if (i.asama == Asama::Ddl) r.emplace_back(i.owner, i.ad);
  return r;
}

std::string baslik_yorumu(std::string_view baglanti, const Is& is, const ExportAyarlari& a, std::string_view zaman) {
  // Formats are joined by "+", as in "csv+json".
  std::string bicimler;
  for (const auto& b : a.veri.bicimler) {
    if (!bicimler.empty()) bicimler.push_back('+');
    bicimler += b;
  }
  // An empty `zaman` means the current time; a given one makes the text repeatable. Lines end in a
  // bare "\n" here, and `giris` converts them to the file's line ends.
  return fmt::format(
      "-- Tallowbracken {} export · {} · {} · {}.{} ({} / {})\n"
      "-- DDL: constraints={} storage={} grants={} · veri: {} limit={}\n\n",
      TALBR_SURUM, baglanti, zaman.empty() ? simdi() : std::string(zaman), is.owner, is.ad, is.tip,
      asama_adi(is.asama), a.ddl.constraintler, a.ddl.storage, a.ddl.grantlar, bicimler, a.veri.satirLimiti);
}

// ---- the page formatter

VeriBicimleyici::VeriBicimleyici(std::string bicim, const ExportAyarlari& ayarlar, std::string owner,
                                 std::string tablo, std::vector<Sutun> sutunlar,
                                 std::vector<std::string> birincil_anahtar)
    : bicim_(std::move(bicim)),
      ayarlar_(ayarlar),
      sqlldr_veri_(ayarlar.veri),
      crlf_(ayarlar.cikti.satirSonu == "CRLF"),
      ayirici_(csv_ayirici(ayarlar.veri.csvAyirici)),
      owner_(derle::sozluk_adi(owner)),
      tablo_(derle::sozluk_adi(tablo)),
      sutunlar_(std::move(sutunlar)),
      pk_(std::move(birincil_anahtar)) {
  // The control file has neither NULLIF nor a locale: an empty field is null there and numbers use ".".
  sqlldr_veri_.nullGosterimi = "bos";
  sqlldr_veri_.ondalik = ".";
  // Built once, as every statement and the control file repeat it.
  tablo_ref_ = sql_tirnak::nitelikli(owner_, tablo_);
  // Runs parallel to `sutunlar_`: the same index means the same column in both, and in `hucreler_`
  // too.
  for (const auto& s : sutunlar_) turler_.push_back(veri_turu(s.tip));
  // Column indices in name order for the walk in `hucreleri_bul`; `sutunlar_` itself must keep its
  // order, which is the order of the output. Columns ID, AD, KOD give 1, 0, 2.
  ad_sirasi_.resize(sutunlar_.size());
  for (std::size_t i = 0; i < ad_sirasi_.size(); ++i) ad_sirasi_[i] = i;
  std::sort(ad_sirasi_.begin(), ad_sirasi_.end(),
            [&](std::size_t x, std::size_t y) { return sutunlar_[x].ad < sutunlar_[y].ad; });
  hucreler_.resize(sutunlar_.size());
}

// A row object keeps its members sorted by name, so one walk over them finds every column's cell; a map
// look-up per cell costs more than formatting it.
void VeriBicimleyici::hucreleri_bul(const json& satir) {
  static const json BOS;
  // Every slot starts at the shared null, so a column the row lacks is written as null and no
  // pointer of the previous row survives.
  std::fill(hucreler_.begin(), hucreler_.end(), &BOS);
  if (!satir.is_object()) return;
  const auto& uyeler = satir.get_ref<const json::object_t&>();
  auto it = uyeler.begin();
  for (std::size_t i : ad_sirasi_) {
    const std::string& ad = sutunlar_[i].ad;
    int k = 1;
    while (it != uyeler.end() && (k = it->first.compare(ad)) < 0) ++it;
    // All members left behind sort before this column, so the remaining columns cannot be found
    // either and keep their null.
    if (it == uyeler.end()) break;
    // `it` stays on the match, so a second column of the same name finds the same cell. The
    // pointers lead into `satir` and hold only until the row goes away or the next row is looked
    // up.
    if (k == 0) hucreler_[i] = &it->second;
  }
}

Sayfa VeriBicimleyici::giris(std::string_view baglanti, const Is& is, std::string_view zaman) {
  // Formats without an opening, such as "sqlldr" or JSON with one object per line, get an empty
  // page.
  Sayfa s;
  if (bicim_ == "insert") {
    if (ayarlar_.cikti.baslikYorumu) satirlari_ekle(s.metin, baslik_yorumu(baglanti, is, ayarlar_, zaman), crlf_);
    // Trimming first means exactly one line end follows the user's text, and a text of blanks
    // alone writes nothing.
    std::string_view bas = sag_kirp(ayarlar_.ddl.dosyaBasi);
    if (!bas.empty()) {
      satirlari_ekle(s.metin, bas, crlf_);
      satir_sonu(s.metin);
    }
  } else if (bicim_ == "csv") {
    // The three bytes mark UTF-8 only; in a file of another code page they would show up as stray
    // characters.
    if (ayarlar_.veri.csvBom && ayarlar_.cikti.kodlama == "UTF-8") s.metin.append("\xEF\xBB\xBF");
    if (ayarlar_.veri.csvBaslik) {
      // Names as they are, quoted only where a quoted identifier holds the separator, a quote or a line end.
      VeriAyar ad_ayari;
      ad_ayari.csvTirnak = false;
      for (std::size_t i = 0; i < sutunlar_.size(); ++i) {
        if (i) s.metin.push_back(ayirici_);
        csv_alan_ekle(s.metin, sutunlar_[i].ad, ad_ayari, ayirici_);
      }
      satir_sonu(s.metin);
    }
  } else if (bicim_ == "json" && ayarlar_.veri.jsonBicimi == "dizi") {
    s.metin.push_back('[');
    satir_sonu(s.metin);
  }
  return s;
}

void VeriBicimleyici::commit_gerekirse(std::uint64_t eklenen, Sayfa& s) {
  std::uint64_t n = ayarlar_.veri.commitSikligi;
  // Cleared after each statement, so at the end it tells `kapanis` whether a COMMIT was the very
  // last thing written.
  son_commit_ = false;
  // `sayac_` must already include the `eklenen` rows. A remainder below `eklenen` means a multiple
  // of n was reached or passed within them: with n = 250 and groups of 100, the counts 100 and 200
  // do not commit, 300 does (50 < 100), and so does 500 (0 < 100). The test for n > 0 also guards
  // the division.
  if (n > 0 && sayac_ % n < eklenen) {
    s.metin.append("COMMIT;");
    satir_sonu(s.metin);
    s.sinirlar.push_back(s.metin.size());
    son_commit_ = true;
  }
}

template <class Bul>
void VeriBicimleyici::insert_sayfasi(std::size_t n, Bul& bul, Sayfa& s) {
  const VeriAyar& a = ayarlar_.veri;
  std::string kolonlar;
  for (std::size_t i = 0; i < sutunlar_.size(); ++i) {
    if (i) kolonlar.append(", ");
    tirnakli_ekle(kolonlar, sutunlar_[i].ad);
  }
  auto degerler = [&](std::size_t r) {
    // Has to run before the loop, as it points `hucreler_` at the cells of row r.
    bul(r);
    for (std::size_t i = 0; i < sutunlar_.size(); ++i) {
      if (i) s.metin.append(", ");
      sql_deger_ekle(s.metin, *hucreler_[i], turler_[i], a, &lob_null_);
    }
  };

  if (a.insertTuru == "all") {
    for (std::size_t bas = 0; bas < n; bas += INSERT_ALL_GRUBU) {
      std::size_t son = std::min(n, bas + INSERT_ALL_GRUBU);
      s.metin.append("INSERT ALL");
      satir_sonu(s.metin);
      for (std::size_t r = bas; r < son; ++r) {
        s.metin.append("  INTO ").append(tablo_ref_).append(" (").append(kolonlar).append(") VALUES (");
        degerler(r);
        s.metin.push_back(')');
        satir_sonu(s.metin);
      }
      // INSERT ALL runs its INTO list once per row of the query, so a query with exactly one row
      // inserts each line once.
      s.metin.append("SELECT 1 FROM dual;");
      satir_sonu(s.metin);
      // The cut point comes after the whole group, since a cut between two INTO lines would leave
      // neither part runnable.
      s.sinirlar.push_back(s.metin.size());
      sayac_ += son - bas;
      commit_gerekirse(son - bas, s);
    }
    return;
  }

  if (a.insertTuru == "merge") {
    // Match on the primary key. Without one, match on every column that can be compared (LOBs cannot be, in
    // an ON clause) and let NULL match NULL, or rows holding a NULL would be inserted again on every load.
    std::vector<std::size_t> anahtar, diger;
    bool pk_var = !pk_.empty();
    // Columns used in the ON clause go to `anahtar` and the rest to `diger`, because Oracle
    // refuses to update a column that the ON clause refers to.
    for (std::size_t i = 0; i < sutunlar_.size(); ++i) {
      bool k = pk_var ? std::find(pk_.begin(), pk_.end(), sutunlar_[i].ad) != pk_.end()
                      : turler_[i] != VeriTuru::Clob && turler_[i] != VeriTuru::Blob;
      (k ? anahtar : diger).push_back(i);
    }
    std::string kosul;
    // Plain equality is enough here, as primary key columns cannot hold NULL.
    if (pk_var) {
      for (std::size_t j = 0; j < pk_.size(); ++j) {
        if (j) kosul.append(" AND ");
        kosul.append(fmt::format("t.{0} = s.{0}", sql_tirnak::ad(pk_[j])));
      }
    } else if (anahtar.empty()) {
      // Nothing can be compared, so the condition never holds and each row is inserted.
      kosul = "1 = 0";
    } else {
      for (std::size_t j = 0; j < anahtar.size(); ++j) {
        if (j) kosul.append(" AND ");
        kosul.append(fmt::format("(t.{0} = s.{0} OR (t.{0} IS NULL AND s.{0} IS NULL))",
                                 sql_tirnak::ad(sutunlar_[anahtar[j]].ad)));
      }
    }
    std::string guncelle;
    for (std::size_t j = 0; j < diger.size(); ++j) {
      if (j) guncelle.append(", ");
      guncelle.append(fmt::format("t.{0} = s.{0}", sql_tirnak::ad(sutunlar_[diger[j]].ad)));
    }
    // Lists the columns in the same order as `kolonlar`; the two must stay in step, or values
    // would land in the wrong columns.
    std::string ekle;
    for (std::size_t i = 0; i < sutunlar_.size(); ++i) {
      if (i) ekle.append(", ");
      ekle.append("s.").append(sql_tirnak::ad(sutunlar_[i].ad));
    }
    for (std::size_t r = 0; r < n; ++r) {
      bul(r);
      s.metin.append("MERGE INTO ").append(tablo_ref_).append(" t USING (SELECT ");
      for (std::size_t i = 0; i < sutunlar_.size(); ++i) {
        if (i) s.metin.append(", ");
        sql_deger_ekle(s.metin, *hucreler_[i], turler_[i], a, &lob_null_);
        s.metin.push_back(' ');
        // The alias is what lets the condition and both lists refer to this value as s."NAME".
        tirnakli_ekle(s.metin, sutunlar_[i].ad);
      }
      s.metin.append(" FROM dual) s ON (").append(kosul).push_back(')');
      satir_sonu(s.metin);
      // With no column outside the key the whole clause is left out, since an empty SET list is
      // not valid SQL; a row that matches then stays as it is.
      if (!guncelle.empty()) {
        s.metin.append("  WHEN MATCHED THEN UPDATE SET ").append(guncelle);
        satir_sonu(s.metin);
      }
      s.metin.append("  WHEN NOT MATCHED THEN INSERT (").append(kolonlar).append(") VALUES (").append(ekle);
      s.metin.append(");");
      satir_sonu(s.metin);
      s.sinirlar.push_back(s.metin.size());
      ++sayac_;
      commit_gerekirse(1, s);
    }
    return;
  }

  // Any other `insertTuru` gives one INSERT per row.
  for (std::size_t r = 0; r < n; ++r) {
    s.metin.append("INSERT INTO ").append(tablo_ref_).append(" (").append(kolonlar).append(") VALUES (");
    degerler(r);
    s.metin.append(");");
    satir_sonu(s.metin);
    s.sinirlar.push_back(s.metin.size());
    ++sayac_;
    commit_gerekirse(1, s);
  }
}

template <class Bul>
Sayfa VeriBicimleyici::sayfa_(std::size_t n, Bul& bul) {
  Sayfa s;
  s.metin.reserve(n * SATIR_BASINA_BAYT);
  // Room for one cut point per statement and some for commits: 160 rows reserve 181 entries. More
  // than that just makes the vector grow.
  s.sinirlar.reserve(n + n / 8 + 1);

  if (bicim_ == "insert") {
    insert_sayfasi(n, bul, s);
    return s;
  }
  if (bicim_ == "csv" || bicim_ == "sqlldr") {
    bool sqlldr = bicim_ == "sqlldr";
    const VeriAyar& a = sqlldr ? sqlldr_veri_ : ayarlar_.veri;
    // The loader's separator is fixed, because `sqlldr_ctl` names "|" as the field terminator
    // whatever `csvAyirici` says.
    char ayirici = sqlldr ? '|' : ayirici_;
    for (std::size_t r = 0; r < n; ++r) {
      bul(r);
      for (std::size_t i = 0; i < sutunlar_.size(); ++i) {
        if (i) s.metin.push_back(ayirici);
        csv_deger_ekle(s.metin, *hucreler_[i], a, ayirici, sqlldr);
      }
      if (sqlldr) s.metin.push_back('|');  // the record terminator of the control file: "|" and the line end
      satir_sonu(s.metin);
      // Offsets are taken only after a complete record, so a line feed inside a quoted value never
      // becomes a cut point.
      s.sinirlar.push_back(s.metin.size());
    }
    sayac_ += n;
    return s;
  }
  if (bicim_ == "json") {
    // Members in ascending key order, as a sorted JSON object writes them.
    std::vector<std::size_t> sira(sutunlar_.size());
    for (std::size_t i = 0; i < sira.size(); ++i) sira[i] = i;
    std::sort(sira.begin(), sira.end(), [&](std::size_t x, std::size_t y) { return sutunlar_[x].ad < sutunlar_[y].ad; });
    // A repeated column name would give an object with the same key twice; after sorting, equal
    // names are neighbours and one of them is kept.
    sira.erase(std::unique(sira.begin(), sira.end(),
                           [&](std::size_t x, std::size_t y) { return sutunlar_[x].ad == sutunlar_[y].ad; }),
               sira.end());
    std::vector<std::string> anahtarlar;
    // Names are quoted and escaped once per page instead of once per row. Entry j belongs to
    // `sira[j]`.
    for (std::size_t i : sira) anahtarlar.push_back(dok(json(sutunlar_[i].ad)) + ":");
    bool dizi = ayarlar_.veri.jsonBicimi == "dizi";
    for (std::size_t r = 0; r < n; ++r) {
      if (dizi) {
        // The comma is written before a row, since only the next row shows that the array goes on.
        // `ilk_` outlives the page, so the first row of page two still gets its comma.
        if (!ilk_) {
          s.metin.push_back(',');
          satir_sonu(s.metin);
        }
        s.metin.append("  ");
      }
      ilk_ = false;
      bul(r);
      s.metin.push_back('{');
      for (std::size_t j = 0; j < sira.size(); ++j) {
        if (j) s.metin.push_back(',');
        s.metin.append(anahtarlar[j]);
        const json& h = *hucreler_[sira[j]];
        // Binary cells take the public form built by `json_deger`; everything else is written as
        // it came.
        s.metin.append(h.is_object() && h.contains("__ikili") ? dok(json_deger(h)) : dok(h));
      }
      s.metin.push_back('}');
      // With one object per line each line stands alone, so the file can be cut after any of them.
      if (!dizi) {
        satir_sonu(s.metin);
        s.sinirlar.push_back(s.metin.size());
      }
    }
    // A JSON array cut into parts would leave no part readable, so an array file is never split.
    sayac_ += n;
  }
  return s;
}

Sayfa VeriBicimleyici::sayfa(const json& satirlar) {
  if (!satirlar.is_array()) return {};
  auto bul = [&](std::size_t r) { hucreleri_bul(satirlar[r]); };
  return sayfa_(satirlar.size(), bul);
}

Sayfa VeriBicimleyici::izgara_sayfasi(const sidecar::SatirIzgarasi& izgara) {
  static const json BOS;
  // Each column's cell in a grid row, by name; a name given twice reads its last cell, as a row object keeps it.
  std::vector<std::size_t> yer(sutunlar_.size(), SIZE_MAX);
  // Worked out once per page, as a grid may list its columns in another order than `sutunlar_` or
  // lack some; `SIZE_MAX` marks a column that is not there.
  for (std::size_t i = 0; i < sutunlar_.size(); ++i)
    for (std::size_t k = 0; k < izgara.kolonlar.size(); ++k)
      if (izgara.kolonlar[k] == sutunlar_[i].ad) yer[i] = k;
  const std::size_t genislik = izgara.kolonlar.size();
  auto bul = [&](std::size_t r) {
    // Cells lie row after row in one flat array: with 5 columns, cell 2 of row 3 is at 3 * 5 + 2 =
    // 17. The grid must hold `satir` times `genislik` cells.
    const json* satir = izgara.hucreler.data() + r * genislik;
    for (std::size_t i = 0; i < yer.size(); ++i) hucreler_[i] = yer[i] == SIZE_MAX ? &BOS : satir + yer[i];
  };
  return sayfa_(izgara.satir, bul);
}

Sayfa VeriBicimleyici::kapanis() {
  Sayfa s;
  if (bicim_ == "insert") {
    // Unless the last statement already was a COMMIT.
    if (!son_commit_) {
      // Commits the rows written since the last periodic COMMIT. The flag is not set here, so
      // calling this twice would write it twice.
      s.metin.append("COMMIT;");
      satir_sonu(s.metin);
      s.sinirlar.push_back(s.metin.size());
    }
  } else if (bicim_ == "json" && ayarlar_.veri.jsonBicimi == "dizi") {
    // The last row was left without a line end in case a comma had to follow; this ends it. After
    // no rows at all it gives a blank line between the brackets, which is still valid JSON.
    satir_sonu(s.metin);
    s.metin.push_back(']');
    satir_sonu(s.metin);
  }
  return s;
}

std::string VeriBicimleyici::sqlldr_ctl(std::span<const std::string> veri_dosyalari) const {
  // The character set the data file is written in; the writer turns the text into the chosen code page.
  const std::string& k = ayarlar_.cikti.kodlama;
  std::string o = "OPTIONS (DIRECT=TRUE, ROWS=10000)\nLOAD DATA\nCHARACTERSET ";
  // Any encoding besides the two named here is declared as UTF8.
  o.append(k == "ISO-8859-9" ? "WE8ISO8859P9" : k == "Windows-1254" ? "TR8MSWIN1254" : "UTF8").push_back('\n');
  // A record ends with "|" and the line end, not with the line end alone: the loader finds record ends before
  // it reads enclosed fields, so a value holding a line feed would otherwise cut its record in two.
  for (const auto& d : veri_dosyalari)
    o.append("INFILE '").append(d).append(crlf_ ? "' \"str X'7C0D0A'\"\n" : "' \"str X'7C0A'\"\n");
  o.append(fmt::format("APPEND INTO TABLE {}\n", tablo_ref_));
  // These settings mirror what `sayfa_` writes for "sqlldr": "|" between fields and doubled quotes
  // inside quoted ones. TRAILING NULLCOLS makes fields missing at the end of a record null instead
  // of rejecting it.
  o.append("FIELDS TERMINATED BY '|' OPTIONALLY ENCLOSED BY '\"'\nTRAILING NULLCOLS\n(\n");
  // Fields are matched by position, so this must go through `sutunlar_` in the same order as the
  // data rows do.
  for (std::size_t i = 0; i < sutunlar_.size(); ++i) {
    if (i) o.append(",\n");
    o.append("  ").append(sql_tirnak::ad(sutunlar_[i].ad));
    switch (turler_[i]) {
      case VeriTuru::Tarih:
        // The date and time masks here are the ones `sql_deger_ekle` uses, as both read the same
        // cell text; a change to one must be made in the other.
        o.append(" DATE 'YYYY-MM-DD HH24:MI:SS'");
        break;
      case VeriTuru::Clob:
        o.append(" CHAR(1000000)");
        break;
      case VeriTuru::ZamanTz:
        o.append(" TIMESTAMP WITH TIME ZONE 'YYYY-MM-DD HH24:MI:SS.FF6 TZR'");
        break;
      case VeriTuru::Zaman:
        o.append(" TIMESTAMP 'YYYY-MM-DD HH24:MI:SS.FF6'");
        break;
      // Binary values arrive as hexadecimal text, two characters a byte; a character field holds 255 by default.
      case VeriTuru::Ham:
        // 65534 digits hold 32767 bytes, the most a RAW column can have.
        o.append(" CHAR(65534)");
        break;
      case VeriTuru::Blob:
        // Enough for 1000000 bytes of binary data.
        o.append(" CHAR(2000000)");
        break;
      default:
        break;
    }
  }
  o.append("\n)\n");
  return o;
}

std::string VeriBicimleyici::sqlldr_ctl(std::string_view veri_dosyasi) const {
  // The copy gives the one-element span something to point at and lives until the call has
  // returned its own string.
  std::string d(veri_dosyasi);
  return sqlldr_ctl(std::span<const std::string>(&d, 1));
}

}  // namespace export_kosu
