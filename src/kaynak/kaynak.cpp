/*
 * Fetches the source text of a database object and finds the objects a word may refer to. A fetch
 * looks in the local SQLite index first, unless a fresh read is asked for. Otherwise
 * `sorgu_parametreleri` picks the dictionary query for the object type, the main session runs it,
 * and `icerik_kur` turns the rows into a CREATE statement, so the branches of these two must match
 * type by type. Except for indexes and synonyms, the new text is then stored in the index if the
 * object is listed there. The index lock guards each SQLite access and is released while Oracle
 * answers. Definition lookup uses only the index and follows a synonym when nothing else has the
 * name.
 */
#include "kaynak/kaynak.h"

#include <charconv>
#include <chrono>

#include <SQLiteCpp/SQLiteCpp.h>
#include <fmt/format.h>
#include <glib.h>
#include <nlohmann/json.hpp>

#include "ortak/dil.h"
#include "indeks/indeks.h"
#include "kabuk/kabuk.h"
#include "komut/komut_yonlendirici.h"
#include "ortak/harf.h"
#include "ortak/olcum.h"
#include "oracle/oturumlar.h"
#include "oracle/sidecar.h"
#include "ortak/utf8.h"

using nlohmann::json;

namespace kaynak {

namespace {

using Saat = std::chrono::steady_clock;

// Whole milliseconds for the result's `sure_ms`; the fractional twin below feeds the measurements.
// A cache read of 0.4 ms shows as 0 here but is still recorded as 0.4.
std::uint64_t gecen_ms(Saat::time_point bas) {
  return static_cast<std::uint64_t>(
      std::chrono::duration_cast<std::chrono::milliseconds>(Saat::now() - bas).count());
}
double gecen_ms_kesirli(Saat::time_point bas) {
  return std::chrono::duration<double, std::milli>(Saat::now() - bas).count();
}

// A cell as text: a JSON string as it is, anything else as `yoksa`.
std::string hucre(const json& satir, const char* kolon, std::string_view yoksa) {
  if (satir.is_object()) {
    auto it = satir.find(kolon);
    if (it != satir.end() && it->is_string()) return it->get<std::string>();
  }
  return std::string(yoksa);
}

// The pointer leads into the caller's array and is valid only while that array lives unchanged.
const json* ilk_satir(const json& satirlar) {
  if (!satirlar.is_array() || satirlar.empty()) return nullptr;
  return &satirlar[0];
}

// Cuts the end only, so line breaks and indentation at the start of the text stay as they came.
std::string sondaki_boslugu_kirp(std::string s) {
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\n' || s.back() == '\r' ||
                        s.back() == '\f' || s.back() == '\v'))
    s.pop_back();
  return s;
}

// A failed read looks the same as a missing row, so the caller goes on to the database instead of
// stopping. An empty stored text is still a hit.
std::optional<std::string> icerik_oku(SQLite::Database& db, std::int64_t id) {
  try {
    SQLite::Statement s(db, "SELECT icerik FROM kaynaklar WHERE obj_id = ?1");
    s.bind(1, id);
    if (s.executeStep()) return s.getColumn(0).getString();
  } catch (const std::exception&) {
  }
  return std::nullopt;
}

}  // namespace

json json_yap(const KaynakSonucu& s) {
  json j = json::object();
  j["icerik"] = s.icerik;
  j["nereden"] = s.nereden;
  j["sure_ms"] = s.sure_ms;
  return j;
}

// All three parts must match exactly as stored. Because a failure also gives none, it means a
// cache miss when reading and no write-back when storing.
std::optional<std::int64_t> obj_id_bul(SQLite::Database& db, std::string_view owner, std::string_view tip,
                                       std::string_view obje) {
  try {
    SQLite::Statement s(db, "SELECT id FROM objects WHERE owner = ?1 AND type = ?2 AND name = ?3");
    s.bind(1, std::string(owner));
    s.bind(2, std::string(tip));
    s.bind(3, std::string(obje));
    if (s.executeStep()) return s.getColumn(0).getInt64();
  } catch (const std::exception&) {
  }
  return std::nullopt;
}

Sonuc<void> kaynak_yaz_islemde(SQLite::Database& db, std::int64_t id, std::string_view icerik) {
  // The full-text table keeps no text of its own: the old entry must leave with the old text.
  try {
    // The old text has to be read before the REPLACE below overwrites it, since the full-text
    // removal needs it. An object stored for the first time has no row here and skips the removal.
    SQLite::Statement oku(db, "SELECT icerik FROM kaynaklar WHERE obj_id = ?1");
    oku.bind(1, id);
    if (oku.executeStep()) {
      const std::string eski = oku.getColumn(0).getString();
      // This is the FTS5 command form: naming the table as a column and passing 'delete' removes
      // an entry. FTS5 works out which words to remove from the text handed in, so it must be
      // exactly the text that was indexed, or stale words remain.
      SQLite::Statement s(db, "INSERT INTO kaynak_fts(kaynak_fts, rowid, icerik) VALUES('delete', ?1, ?2)");
      s.bind(1, id);
      s.bind(2, eski);
      s.exec();
    }
    SQLite::Statement k(db, "INSERT OR REPLACE INTO kaynaklar (obj_id, icerik) VALUES (?1, ?2)");
    k.bind(1, id);
    k.bind(2, std::string(icerik));
    k.exec();
    // The rowid is the object id, which ties a search hit back to its content row.
    SQLite::Statement f(db, "INSERT OR REPLACE INTO kaynak_fts (rowid, icerik) VALUES (?1, ?2)");
    f.bind(1, id);
    f.bind(2, std::string(icerik));
    f.exec();
  } catch (const std::exception& e) {
    // The statements that ran before the failure are still pending at this point; only the
    // caller's rollback undoes them.
    return hata(std::string(e.what()));
  }
  return {};
}

Sonuc<void> kaynak_yaz(SQLite::Database& db, std::int64_t id, std::string_view icerik) {
  // The content row and its entry change together, or the search points at words the source no longer holds.
  try {
    // SQLite does not nest transactions, so this fails when the connection already has one open.
    // Code inside its own transaction calls `kaynak_yaz_islemde` directly.
    SQLite::Transaction t(db);
    if (auto r = kaynak_yaz_islemde(db, id, icerik); !r) return r;  // the guard rolls back
    t.commit();
  } catch (const std::exception& e) {
    return hata(std::string(e.what()));
  }
  return {};
}

// "20" gives "CACHE 20"; "0" and "1" give "NOCACHE", as Oracle accepts no cache smaller than 2.
// Text that is not a number is passed through, so the "?" of a missing cell gives "CACHE ?".
std::string cache_ifadesi(std::string_view cache_size) {
  const std::string_view t = utf8::bosluk_kirp(cache_size);
  std::string_view rakamlar = t;
  bool eksi = false;
  // The sign is taken off by hand because `from_chars` rejects a leading plus: "+20" is read as
  // 20.
  if (!rakamlar.empty() && (rakamlar[0] == '+' || rakamlar[0] == '-')) {
    eksi = rakamlar[0] == '-';
    rakamlar.remove_prefix(1);
  }
  // A lone sign leaves no digits and so is not a number; without this start value the loop would
  // accept it.
  bool sayi_mi = !rakamlar.empty();
  for (char c : rakamlar) sayi_mi = sayi_mi && c >= '0' && c <= '9';
  if (sayi_mi) {
    // Read with the sign so that the most negative value stays in range.
    std::string metin = (eksi ? "-" : "") + std::string(rakamlar);
    std::int64_t n = 0;
    auto [p, ec] = std::from_chars(metin.data(), metin.data() + metin.size(), n);
    // Digits beyond the 64-bit range make `from_chars` report an error, and the text then goes out
    // unchanged through the last return instead of as a wrong number.
    if (ec == std::errc() && p == metin.data() + metin.size()) return n > 1 ? fmt::format("CACHE {}", n) : "NOCACHE";
  }
  return "CACHE " + std::string(t);
}

json sorgu_parametreleri(std::string_view ad, const std::string& owner, const std::string& tip,
                         const std::string& obje) {
  json p = json::object();
  p["ad"] = std::string(ad);
  json on = {{"o", owner}, {"n", obje}};
  // One row is enough for every type except stored source, whose branch raises the limit.
  p["maxSatir"] = 1;
  if (tip == "INDEX" || tip == "SYNONYM") {
    // `get_ddl` takes type, name and schema in that order, hence `:n` before `:o`.
    p["sql"] = "SELECT dbms_metadata.get_ddl(:t, :n, :o) ddl FROM dual";
    p["degiskenler"] = {{"t", tip}, {"n", obje}, {"o", owner}};
  } else if (tip == "VIEW") {
    p["sql"] = "SELECT text FROM all_views WHERE owner = :o AND view_name = :n";
    p["degiskenler"] = on;
  } else if (tip == "MATERIALIZED VIEW") {
    p["sql"] =
        "SELECT query, refresh_mode, refresh_method, build_mode, last_refresh_type, last_refresh_date, staleness\n"
        "                          FROM all_mviews WHERE owner = :o AND mview_name = :n";
    p["degiskenler"] = on;
  } else if (tip == "DATABASE LINK") {
    // A link of the given owner sorts before a public one of the same name, and since one row is
    // asked for, the public link is used only when the owner has none.
    p["sql"] =
        "SELECT owner, db_link, username, host, created FROM all_db_links WHERE owner IN (:o, 'PUBLIC') AND "
        "db_link = :n ORDER BY DECODE(owner, 'PUBLIC', 1, 0)";
    p["degiskenler"] = on;
  } else if (tip == "SEQUENCE") {
    p["sql"] =
        "SELECT min_value, max_value, increment_by, cycle_flag, order_flag, cache_size, last_number\n"
        "                          FROM all_sequences WHERE sequence_owner = :o AND sequence_name = :n";
    p["degiskenler"] = on;
  } else {
    // The dictionary keeps one row per source line, and `icerik_kur` joins them as they come, so
    // the ORDER BY is what keeps the unit intact.
    p["sql"] = "SELECT text FROM all_source WHERE owner = :o AND name = :n AND type = :t ORDER BY line";
    p["degiskenler"] = {{"o", owner}, {"n", obje}, {"t", tip}};
    p["maxSatir"] = EN_FAZLA_SATIR + 1;
    p["tampon"] = TAMPON;
  }
  return p;
}

// Cells are looked up by upper-case names because Oracle reports unquoted column names and aliases
// that way: the alias `ddl` arrives as `DDL`. A new type needs a branch both here and in
// `sorgu_parametreleri`; otherwise it is treated as stored source.
Sonuc<std::string> icerik_kur(const std::string& owner, const std::string& tip, const std::string& obje,
                              const json& satirlar) {
  const std::string tam_ad = fmt::format("{}.{}", owner, obje);
  auto yok = [&] { return hata(dil::tp("kaynak.yok", {tam_ad, tip})); };
  const json* ilk = ilk_satir(satirlar);
  if (tip == "INDEX" || tip == "SYNONYM") {
    std::string ddl = ilk ? hucre(*ilk, "DDL", "") : "";
    ddl = sondaki_boslugu_kirp(std::move(ddl));
    // Trimmed at both ends for the test alone, so DDL made only of blanks counts as not found
    // while real DDL keeps its leading layout.
    if (utf8::bosluk_kirp(ddl).empty()) return yok();
    return fmt::format("{}\n{}", dil::tp("kaynak.ddl-yorum", {tip}), ddl);
  }
  if (tip == "VIEW") {
    if (!ilk) return yok();
    return fmt::format("CREATE OR REPLACE VIEW {}.{} AS\n{}", owner, obje, hucre(*ilk, "TEXT", ""));
  }
  if (tip == "MATERIALIZED VIEW") {
    if (!ilk) return hata(dil::tp("kaynak.mview-yok", {tam_ad}));
    // A cell that is missing or null shows as "?" in the statement, so the gap is visible to the
    // reader and does not fail the whole text.
    auto h = [&](const char* k) { return hucre(*ilk, k, "?"); };
    const std::string bas =
        dil::tp("kaynak.mview-yorum", {h("LAST_REFRESH_TYPE"), h("LAST_REFRESH_DATE"), h("STALENESS")});
    return fmt::format("{}\nCREATE MATERIALIZED VIEW {}.{}\n   BUILD {}\n   REFRESH {} ON {}\nAS\n{}", bas, owner, obje,
                       h("BUILD_MODE"), h("REFRESH_METHOD"), h("REFRESH_MODE"), h("QUERY"));
  }
  if (tip == "DATABASE LINK") {
    if (!ilk) return hata(dil::tp("kaynak.dblink-yok", {obje}));
    auto h = [&](const char* k) { return hucre(*ilk, k, "?"); };
    const std::string bas = dil::tp("kaynak.dblink-yorum", {h("CREATED")});
    // The owner in the row decides, not the one asked for: a request for a user's link may have
    // been answered by the public one.
    const std::string genel = h("OWNER") == "PUBLIC" ? "PUBLIC " : "";
    // The password is never read; its place holds a marker the user must replace.
    return fmt::format("{}\nCREATE {}DATABASE LINK {}\n   CONNECT TO {} IDENTIFIED BY ", bas, genel, h("DB_LINK"),
                       h("USERNAME")) +
           "\"" + dil::metin("kaynak.gizli") + "\"" + fmt::format("\n   USING '{}';", h("HOST"));
  }
  if (tip == "SEQUENCE") {
    if (!ilk) return hata(dil::tp("kaynak.sequence-yok", {tam_ad}));
    auto h = [&](const char* k) { return hucre(*ilk, k, "?"); };
    const std::string bas = dil::tp("kaynak.seq-yorum", {h("LAST_NUMBER")});
    // Starting at LAST_NUMBER lets a re-created sequence carry on instead of handing out old
    // values. With last number 41, cache size 20, no cycling and ordering on, the text has "START
    // WITH 41" and ends in "CACHE 20", then "NOCYCLE ORDER;".
    return fmt::format(
        "{}\nCREATE SEQUENCE {}.{}\n   START WITH {}\n   INCREMENT BY {}\n   MINVALUE {}\n   MAXVALUE {}\n   {}\n   "
        "{}{};",
        bas, owner, obje, h("LAST_NUMBER"), h("INCREMENT_BY"), h("MIN_VALUE"), h("MAX_VALUE"),
        cache_ifadesi(h("CACHE_SIZE")), h("CYCLE_FLAG") == "Y" ? "CYCLE" : "NOCYCLE",
        h("ORDER_FLAG") == "Y" ? " ORDER" : "");
  }
  if (!ilk) return yok();
  // The query asks for one row above the limit, so 200000 lines pass and a reply of 200001 is
  // refused.
  if (static_cast<std::int64_t>(satirlar.size()) > EN_FAZLA_SATIR)
    return hata(dil::tp("kaynak.cok-uzun", {tam_ad, tip, std::to_string(EN_FAZLA_SATIR)}));
  std::string govde;
  for (const auto& s : satirlar)
    if (s.is_object())
      if (auto it = s.find("TEXT"); it != s.end() && it->is_string()) govde += it->get_ref<const std::string&>();
  // Stored source begins with its own type word, as in "PROCEDURE p IS", so only the CREATE part
  // is put in front. The lines bring their own line breaks, which is why the loop adds none.
  return fmt::format("CREATE OR REPLACE {}", govde);
}

// A cached source can be returned even without a connection; only a read from Oracle requires one.
// The lock is taken twice for short SQLite work and is free during the remote call, so other users
// of the index do not wait for Oracle.
Sonuc<KaynakSonucu> kaynak_getir_ic(kabuk::Uygulama& u, std::optional<std::string> baglanti, const std::string& owner,
                                    const std::string& tip, const std::string& obje, bool taze) {
  const auto bas = Saat::now();
  const std::string anahtar = indeks::indeks_anahtari(baglanti);
  Indeks& ix = u.durum<Indeks>();
  if (!taze) {
    // Holds a copy of the text, so the answer can be built after the lock is released.
    std::optional<std::string> bulunan;
    {
      std::lock_guard l(ix.kilit);
      auto it = ix.acik.find(anahtar);
      if (it != ix.acik.end() && it->second)
        if (auto id = obj_id_bul(*it->second, owner, tip, obje)) bulunan = icerik_oku(*it->second, *id);
    }
    if (bulunan) {
      KaynakSonucu r{std::move(*bulunan), "cache", gecen_ms(bas)};
      olcum::kaydet_ms(u, "kaynak_cache", gecen_ms_kesirli(bas), fmt::format("{}.{}", owner, obje));
      return r;
    }
  }
  if (!baglanti) return hata(dil::metin("kaynak.baglanti-yok"));

  auto yanit = baglantilar::ana_cagri(u, u.durum<sidecar::SidecarDurum>(), *baglanti, "sorgula",
                                      sorgu_parametreleri(*baglanti, owner, tip, obje));
  if (!yanit) return hata(yanit.error());
  // Static so that the reference below has something lasting to bind to. Both choices are then
  // lvalues, and a reply with many thousands of lines is not copied.
  static const json BOS = json::array();
  const json& satirlar = yanit->is_object() && yanit->contains("satirlar") ? (*yanit)["satirlar"] : BOS;
  auto icerik = icerik_kur(owner, tip, obje, satirlar);
  // Returning here, before the write-back, keeps a missing or overlong object from replacing the
  // stored source.
  if (!icerik) return hata(icerik.error());

  // Index and synonym DDL is not stored from here, so a fetch the index cannot answer goes to
  // Oracle each time.
  if (tip != "INDEX" && tip != "SYNONYM") {
    std::lock_guard l(ix.kilit);
    // The index is searched again because it may have been closed or reopened while the lock was
    // free. An object it does not list has no id to store under, and its text is only returned.
    auto it = ix.acik.find(anahtar);
    if (it != ix.acik.end() && it->second)
      if (auto id = obj_id_bul(*it->second, owner, tip, obje))
        // A failed write-back leaves the index as it was (rolled back); the text itself is still good.
        (void)kaynak_yaz(*it->second, *id, *icerik);
  }
  // The text is moved out only after the write-back has used it.
  KaynakSonucu r{std::move(*icerik), "db", gecen_ms(bas)};
  olcum::kaydet_ms(u, "kaynak_db", gecen_ms_kesirli(bas), fmt::format("{}.{} {}", owner, obje, tip));
  return r;
}

Sonuc<KaynakSonucu> kaynak_getir(kabuk::Uygulama& u, std::optional<std::string> baglanti, const std::string& owner,
                                 const std::string& tip, const std::string& obje) {
  return kaynak_getir_ic(u, std::move(baglanti), owner, tip, obje, false);
}
Sonuc<KaynakSonucu> kaynak_getir_taze(kabuk::Uygulama& u, std::optional<std::string> baglanti,
                                      const std::string& owner, const std::string& tip, const std::string& obje) {
  return kaynak_getir_ic(u, std::move(baglanti), owner, tip, obje, true);
}

// ---- go-to-definition ---------------------------------------------------------------------------------------

json json_yap(const std::vector<TanimAdayi>& v) {
  json a = json::array();
  for (const auto& t : v) {
    json o = json::object();
    o["owner"] = t.owner;
    o["tip"] = t.tip;
    o["ad"] = t.ad;
    a.push_back(std::move(o));
  }
  return a;
}

// Type ranks before owner: a package comes ahead of its body, then views, tables, procedures and
// functions, and the rest last. Within one type a fixed owner leads and the others follow by name.
// The limit applies after this sorting, so the best five remain.
Sonuc<std::vector<TanimAdayi>> adaylari_bul(SQLite::Database& db, std::string_view ad) {
  try {
    SQLite::Statement s(db,
                        "SELECT owner, type, name FROM objects WHERE name = ?1 AND type != 'SYNONYM'\n"
                        "             ORDER BY CASE type\n"
                        "                        WHEN 'PACKAGE' THEN 0 WHEN 'PACKAGE BODY' THEN 1\n"
                        "                        WHEN 'VIEW' THEN 2 WHEN 'TABLE' THEN 3\n"
                        "                        WHEN 'PROCEDURE' THEN 4 WHEN 'FUNCTION' THEN 5 ELSE 9 END,\n"
                        "                      CASE owner WHEN 'ZEDEZU' THEN 0 ELSE 1 END, owner\n"
                        "             LIMIT 5");
    s.bind(1, std::string(ad));
    std::vector<TanimAdayi> v;
    while (s.executeStep())
      v.push_back({s.getColumn(0).getString(), s.getColumn(1).getString(), s.getColumn(2).getString()});
    return v;
  } catch (const std::exception& e) {
    return hata(std::string(e.what()));
  }
}

Sonuc<std::vector<TanimAdayi>> tanim_bul(Indeks& ix, std::optional<std::string_view> baglanti,
                                         std::string_view kelime) {
  std::string_view k = utf8::bosluk_kirp(kelime);
  while (!k.empty() && k.front() == '"') k.remove_prefix(1);
  while (!k.empty() && k.back() == '"') k.remove_suffix(1);
  const std::string ad = harf::buyuk(k);
  // Nothing but blanks or quotes gives an empty list at once, even when the connection has no open
  // index.
  if (ad.empty()) return std::vector<TanimAdayi>{};

  // Held to the end of the function, which is acceptable because everything below is local SQLite
  // work.
  std::lock_guard l(ix.kilit);
  auto it = ix.acik.find(indeks::indeks_anahtari(baglanti));
  if (it == ix.acik.end() || !it->second) return hata(std::string("indeks yok"));
  SQLite::Database& db = *it->second;
  auto adaylar = adaylari_bul(db, ad);
  // Returns errors and hits alike; only a successful but empty search goes on to the synonyms.
  if (!adaylar || !adaylar->empty()) return adaylar;

  std::string hedef_owner, hedef_ad;
  try {
    // The CASE puts a private synonym ahead of a PUBLIC one of the same name, and one row is
    // taken.
    SQLite::Statement s(db,
                        "SELECT hedef_owner, hedef_ad FROM synonyms WHERE name = ?1\n"
                        "         ORDER BY CASE owner WHEN 'PUBLIC' THEN 1 ELSE 0 END LIMIT 1");
    s.bind(1, ad);
    if (!s.executeStep()) return std::vector<TanimAdayi>{};
    hedef_owner = s.getColumn(0).getString();
    hedef_ad = s.getColumn(1).getString();
  } catch (const std::exception&) {
    // A failed synonym read counts as "nothing found", unlike a failed candidate search, which is
    // reported as an error.
    return std::vector<TanimAdayi>{};
  }
  // Follows a single step: since candidates exclude synonyms, a synonym that points to another
  // synonym is not traced further.
  auto hedef = adaylari_bul(db, hedef_ad);
  if (!hedef) return hedef;
  std::vector<TanimAdayi> sahibinki;
  for (const auto& a : *hedef)
    if (a.owner == hedef_owner) sahibinki.push_back(a);
  // Objects of the synonym's target owner win. When none of the candidates belongs to that owner,
  // all of them are offered rather than an empty answer.
  return sahibinki.empty() ? *hedef : sahibinki;
}

// ---- commands -----------------------------------------------------------------------------------------------

void komutlari_kaydet(komut::Kayit& k) {
  // Shared body of both fetch commands, which differ only in `taze`. They capture it by copy
  // because this local is gone by the time a command runs.
  auto getir = [](komut::Cagri& c, bool taze) -> Sonuc<json> {
    auto r = kaynak_getir_ic(c.u, c.secimli<std::string>("baglanti"), c.al<std::string>("owner"),
                             c.al<std::string>("tip"), c.al<std::string>("obje"), taze);
    if (!r) return hata(std::move(r.error()));
    return json_yap(*r);
  };
  k.govde("kaynak_getir", [getir](komut::Cagri& c) { return getir(c, false); });
  k.govde("kaynak_getir_taze", [getir](komut::Cagri& c) { return getir(c, true); });
  k.govde("tanim_bul", [](komut::Cagri& c) -> Sonuc<json> {
    // Kept in a named variable because the view passed to `tanim_bul` points into it and must stay
    // valid during the call.
    auto b = c.secimli<std::string>("baglanti");
    auto r = tanim_bul(c.durum<Indeks>(), b ? std::optional<std::string_view>(*b) : std::nullopt,
                       c.al<std::string>("kelime"));
    if (!r) return hata(std::move(r.error()));
    return json_yap(*r);
  });
}

}  // namespace kaynak
