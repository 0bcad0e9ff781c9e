/*
 * Answers a word search over stored sources in two ways that share one row type. The index path
 * turns the words into a full-text query and runs it on the connection's SQLite file under the
 * index lock, with a shared generation counter deciding which search may still answer. The
 * database path turns the same words into a LIKE pattern, frees and opens a session of its own,
 * sends one fixed statement through the sidecar and reads rows out of the JSON reply. The command
 * bodies at the end give both results to the caller as the same JSON array.
 */
#include "indeks/kaynak_ara.h"

#include <glib.h>

#include <chrono>
#include <functional>

#include <SQLiteCpp/SQLiteCpp.h>
#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "indeks/agac.h"
#include "indeks/indeks.h"
#include "indeks/parca.h"
#include "komut/komut_yonlendirici.h"
#include "ortak/harf.h"
#include "ortak/olcum.h"
#include "oracle/oturum_ayarlari.h"
#include "oracle/oturumlar.h"
#include "oracle/sidecar.h"
#include "ortak/utf8.h"

namespace kaynak_ara {

using json = nlohmann::json;

// One row per owner and name: ROW_NUMBER keeps the first matching line by type, then line, so a
// package matching in both PACKAGE and PACKAGE BODY shows its PACKAGE line. ALL_SOURCE holds one
// line per row, so all words must stand on the same line. The text is upper-cased here, so the
// bound pattern must be too. The session user's own schema is searched even if it is on the
// excluded list.
const std::string_view DB_SORGUSU =
    R"(SELECT owner, name, type, line, text FROM ( SELECT /*+ PARALLEL(8) */ s.owner, s.name, s.type, s.line, s.text, ROW_NUMBER() OVER (PARTITION BY s.owner, s.name ORDER BY s.type, s.line) rn FROM all_source s WHERE UPPER(s.text) LIKE :desen ESCAPE '\' AND (s.owner = USER OR (s.owner NOT IN ('SYS','SYSTEM','XDB','MDSYS','CTXSYS','ORDSYS','ORDDATA','WMSYS','OLAPSYS', 'DVSYS','LBACSYS','GSMADMIN_INTERNAL','AUDSYS','DBSNMP','OJVMSYS','APEX_PUBLIC_USER') AND s.owner NOT LIKE 'APEX\_%' ESCAPE '\')) ) WHERE rn = 1 FETCH FIRST 50 ROWS ONLY)";

namespace {

// Words split at Unicode white space; the text is repaired to UTF-8 first.
std::vector<std::string> kelimeler(std::string_view metin) {
  // The walk below trusts each lead byte for the length of its character, so it needs valid UTF-8.
  std::string g = utf8::onar(metin);
  std::vector<std::string> v;
  std::string cur;
  bool var = false;
  for (const char* p = g.data(); p < g.data() + g.size(); p = g_utf8_next_char(p)) {
    gunichar c = g_utf8_get_char(p);
    if (g_unichar_isspace(c)) {
      if (var) v.push_back(std::move(cur));
      cur.clear();
      var = false;
      continue;
    }
    cur.append(p, static_cast<std::size_t>(g_utf8_next_char(p) - p));
    var = true;
  }
  if (var) v.push_back(std::move(cur));
  return v;
}

bool harf_sayi(gunichar c) {
  if (g_unichar_isalpha(c)) return true;
  switch (g_unichar_type(c)) {
    case G_UNICODE_DECIMAL_NUMBER:
    case G_UNICODE_LETTER_NUMBER:
    case G_UNICODE_OTHER_NUMBER: return true;
    default: return false;
  }
}

// Counts characters, not bytes, so a cut never splits one: two characters of "çay" are the three
// bytes of "ça". The text must be valid UTF-8.
std::string ilk_karakterler(std::string_view s, std::size_t n) {
  const char* p = s.data();
  const char* son = s.data() + s.size();
  for (std::size_t i = 0; i < n && p < son; ++i) p = g_utf8_next_char(p);
  if (p > son) p = son;
  return std::string(s.data(), static_cast<std::size_t>(p - s.data()));
}

}  // namespace

// Dropping all but letters, numbers and '_' also drops quotes, so a word can't end its own phrase
// and be read as query syntax. `get_x (total` gives `"get_x"* "total"*`, and both prefixes must
// match.
std::string fts_sorgusu(std::string_view aranan) {
  std::string q;
  bool ilk = true;
  for (const std::string& k : kelimeler(aranan)) {
    std::string tut;
    for (const char* p = k.data(); p < k.data() + k.size(); p = g_utf8_next_char(p)) {
      gunichar c = g_utf8_get_char(p);
      if (c == '_' || harf_sayi(c)) tut.append(p, static_cast<std::size_t>(g_utf8_next_char(p) - p));
    }
    if (!ilk) q += ' ';
    ilk = false;
    q += '"' + tut + "\"*";
  }
  return q;
}

// The words must occur in the order typed, with anything between them: `get a_b` gives
// `%GET%A\_B%`. Escaping byte by byte is sound because the three special characters are ASCII and
// never occur inside a longer UTF-8 character.
std::string kaynak_desen(std::string_view aranan) {
  std::string d = "%";
  bool ilk = true;
  for (const std::string& k : kelimeler(aranan)) {
    std::string b = harf::buyuk(k);
    if (b.empty()) continue;
    std::string e;
    for (char c : b) {
      if (c == '\\' ) e += "\\\\";
      else if (c == '%') e += "\\%";
      else if (c == '_') e += "\\_";
      else e += c;
    }
    if (!ilk) d += '%';
    ilk = false;
    d += e;
  }
  return d + "%";
}

Sonuc<std::vector<KaynakSonuc>> kaynak_ara(kabuk::Uygulama& u, Indeks& d, std::optional<std::string_view> baglanti,
                                           std::string_view aranan) {
  // Each keystroke's search is newer than the one still running or waiting for the lock: that one stops and
  // answers the cancel text, never its late rows.
  const std::uint64_t nesil = ++d.kaynak_ara_nesli;
  auto eski = [&d, nesil] { return d.kaynak_ara_nesli.load() != nesil; };
  auto anahtar = indeks::indeks_hazirla_ic(u, d, baglanti);
  if (!anahtar) return hata(anahtar.error());
  std::string q = fts_sorgusu(aranan);
  // Taken before the lock, so the recorded time includes waiting for it.
  auto basla = std::chrono::steady_clock::now();
  auto r = indeks::kayitlida<std::vector<KaynakSonuc>>(
      d, *anahtar, [&](SQLite::Database& db) -> Sonuc<std::vector<KaynakSonuc>> {
        // The wait for the lock may have been long enough for a newer search to start.
        if (eski()) return hata(std::string(IPTAL));
        // Declared before the statement, so it outlives it, and it is gone before the lock on the
        // connection is released.
        parca::Durdurucu dur(db.getHandle(), eski);
        try {
          // The full-text rowid is the object's id. The limit repeats EN_FAZLA and must change
          // with it.
          SQLite::Statement s(db,
                              "SELECT o.id, o.owner, o.name, kaynak_parca(kaynak_fts, 0, '«', '»', '…', 10)\n"
                              "             FROM kaynak_fts JOIN objects o ON o.id = kaynak_fts.rowid\n"
                              "             WHERE kaynak_fts MATCH ?1 LIMIT 50");
          s.bind(1, q);
          std::vector<KaynakSonuc> v;
          while (s.executeStep())
            v.push_back({s.getColumn(0).getInt64(), s.getColumn(1).getString(), s.getColumn(2).getString(),
                         s.getColumn(3).getString()});
          if (eski()) return hata(std::string(IPTAL));
          return v;
        } catch (const std::exception& e) {
          // A stopped statement surfaces as an exception; when a newer search exists, the caller
          // gets the cancel text instead of SQLite's message.
          if (eski()) return hata(std::string(IPTAL));
          return hata(std::string(e.what()));
        }
      });
  if (r)
    olcum::kaydet_ms(u, "kaynak_ara",
                     std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - basla).count(),
                     fmt::format("baglanti={} satir={}", *anahtar, r->size()));
  return r;
}

// A reply of an unexpected shape reads as no hits, not as an error. Ids follow the row's position,
// so the third row is -3 even if an earlier one was malformed.
std::vector<KaynakSonuc> db_satirlari(const json& yanit) {
  std::vector<KaynakSonuc> v;
  if (!yanit.is_object()) return v;
  auto it = yanit.find("satirlar");
  if (it == yanit.end() || !it->is_array()) return v;
  auto metin = [](const json& r, const char* k) -> std::string {
    auto i = r.find(k);
    return i != r.end() && i->is_string() ? i->get<std::string>() : std::string();
  };
  std::int64_t sira = 0;
  for (const json& r : *it) {
    ++sira;
    KaynakSonuc k;
    k.id = -sira;
    if (r.is_object()) {
      k.owner = metin(r, "OWNER");
      k.ad = metin(r, "NAME");
      std::string satir;
      if (auto l = r.find("LINE"); l != r.end()) {
        // LINE may come as text or as a number. Unsigned is asked first because the library's
        // integer test accepts unsigned values too; other kinds leave the number blank.
        if (l->is_string()) satir = l->get<std::string>();
        else if (l->is_number_unsigned()) satir = std::to_string(l->get<std::uint64_t>());
        else if (l->is_number_integer()) satir = std::to_string(l->get<std::int64_t>());
      }
      std::string yazi;
      // Trimmed before the cut, so indentation doesn't use up the character limit.
      if (auto t = r.find("TEXT"); t != r.end() && t->is_string())
        yazi = ilk_karakterler(utf8::bosluk_kirp(utf8::onar(t->get<std::string>())), PARCA_KARAKTER);
      k.parca = fmt::format("{} · {}: {}", metin(r, "TYPE"), satir, yazi);
    } else {
      k.parca = fmt::format("{} · {}: {}", "", "", "");
    }
    v.push_back(std::move(k));
  }
  return v;
}

Sonuc<std::vector<KaynakSonuc>> kaynak_ara_db(kabuk::Uygulama& u, sidecar::SidecarDurum& d, std::string_view baglanti,
                                              std::string_view aranan) {
  std::string g = utf8::onar(aranan);
  std::string_view kirpik = utf8::bosluk_kirp(g);
  // Characters are counted after trimming: "çş" is four bytes but still too short.
  if (static_cast<std::size_t>(g_utf8_strlen(kirpik.data(), static_cast<gssize>(kirpik.size()))) < DB_EN_KISA)
    return std::vector<KaynakSonuc>{};
  std::string oturum = baglantilar::oturum_adi(baglantilar::sablon::ARA, baglanti);
  // Whatever still runs on the session is stopped; a failed cancel must not stop the new search.
  (void)sidecar::cagri_sureli(d, "iptal", json{{"ad", oturum}}, std::chrono::seconds(120));
  if (auto a = baglantilar::oturum_ac_yayli(u, d, baglanti, oturum, true); !a) return hata(a.error());
  auto basla = std::chrono::steady_clock::now();
  json params = {{"ad", oturum},
                 {"sql", std::string(DB_SORGUSU)},
                 {"degiskenler", {{"desen", kaynak_desen(aranan)}}},
                 {"maxSatir", EN_FAZLA},
                 {"zamanAsimiMs", DB_ZAMAN_ASIMI_MS}};
  // The call waits 45 s while the statement is given 30 s, which leaves room for the statement's
  // own timeout to come back as the reply.
  auto r = sidecar::cagri_sureli(d, "sorgula", params, std::chrono::seconds(DB_CAGRI_SN));
  if (!r) {
    // The limit travels in the text in seconds: "kaynak-ara-zaman-asimi:30".
    if (zaman_asimi_mi(r.error())) return hata(fmt::format("{}:{}", "kaynak-ara-zaman-asimi", DB_ZAMAN_ASIMI_MS / 1000));
    return hata(r.error());
  }
  olcum::kaydet_ms(u, "kaynak_ara_db",
                   std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - basla).count(),
                   baglanti);
  return db_satirlari(*r);
}

namespace {

Sonuc<json> dizi(const Sonuc<std::vector<KaynakSonuc>>& r) {
  if (!r) return hata(r.error());
  // Starts as an array so that no hits gives [] and not null.
  json a = json::array();
  for (const KaynakSonuc& k : *r) a.push_back({{"id", k.id}, {"owner", k.owner}, {"ad", k.ad}, {"parca", k.parca}});
  return a;
}

}  // namespace

void komutlari_kaydet(komut::Kayit& k) {
  k.govde("kaynak_ara", [](komut::Cagri& c) {
    auto b = c.secimli<std::string>("baglanti");
    // `b` must stay alive through the call, as the search gets only a view of it.
    return dizi(kaynak_ara(c.u, c.durum<Indeks>(), b ? std::optional<std::string_view>(*b) : std::nullopt,
                           c.al<std::string>("aranan")));
  });
  k.govde("kaynak_ara_db", [](komut::Cagri& c) {
    return dizi(kaynak_ara_db(c.u, c.durum<sidecar::SidecarDurum>(), c.al<std::string>("baglanti"),
                              c.al<std::string>("aranan")));
  });
}

}  // namespace kaynak_ara
