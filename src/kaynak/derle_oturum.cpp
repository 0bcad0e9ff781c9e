/*
 * Compiles database objects on a separate session per connection, either one object from its
 * source text or many by ALTER … COMPILE, and lists the invalid ones. Each of these operations
 * first gets its session from oturum_garantile, and the compiling ones send the settings before
 * the first compile. Afterwards they query the dictionary on the same session, since a compile can
 * go through and still leave the object invalid. A single compile also stores the status and
 * source in the local index, under the index lock, and then calls the Git hook; a batch does
 * neither. The command handlers at the end only unpack arguments and pass them on.
 */
#include "kaynak/derle_oturum.h"

#include <chrono>
#include <thread>

#include <SQLiteCpp/SQLiteCpp.h>
#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "ortak/dil.h"
#include "indeks/indeks.h"
#include "kabuk/kabuk.h"
#include "kaynak/kaynak.h"
#include "komut/komut_yonlendirici.h"
#include "ortak/olcum.h"
#include "oracle/oturumlar.h"
#include "indeks/senkron.h"
#include "oracle/sidecar.h"
#include "ortak/sql_tirnak.h"
#include "ortak/utf8.h"

using nlohmann::json;
using namespace std::chrono_literals;

namespace derle {

namespace {

using Saat = std::chrono::steady_clock;
constexpr sidecar::Sure KISA = std::chrono::milliseconds(120s);
// Used only for the statement that sahip_semasinda_calistir runs; the other calls here, batch
// compiles included, use KISA.
constexpr sidecar::Sure UZUN = std::chrono::milliseconds(1800s);

double gecen_ms(Saat::time_point bas) { return std::chrono::duration<double, std::milli>(Saat::now() - bas).count(); }

// The one-row query call of the compile session (no binds).
Sonuc<json> tek_satir(sidecar::SidecarDurum& d, std::string_view oturum, std::string_view sql, sidecar::Sure sure) {
  json p = json::object();
  p["ad"] = std::string(oturum);
  p["sql"] = std::string(sql);
  p["maxSatir"] = 1;
  return sidecar::cagri_sureli(d, "sorgula", p, sure);
}

Sonuc<json> sorgula(sidecar::SidecarDurum& d, std::string_view oturum, std::string_view sql, json degiskenler,
                    std::int64_t max_satir) {
  json p = json::object();
  p["ad"] = std::string(oturum);
  p["sql"] = std::string(sql);
  p["degiskenler"] = std::move(degiskenler);
  p["maxSatir"] = max_satir;
  return sidecar::cagri_sureli(d, "sorgula", p, KISA);
}

// The result can point into yanit, so the reply must outlive it. BOS is static so that the
// fallback reference stays valid after the return.
const json& satirlar(const json& yanit) {
  static const json BOS = json::array();
  if (yanit.is_object())
    if (auto it = yanit.find("satirlar"); it != yanit.end() && it->is_array()) return *it;
  return BOS;
}

bool listede(const json& yanit, const char* uye, std::string_view ad) {
  if (!yanit.is_object()) return false;
  auto it = yanit.find(uye);
  if (it == yanit.end() || !it->is_array()) return false;
  for (const auto& e : *it)
    if (e.is_string() && e.get_ref<const std::string&>() == ad) return true;
  return false;
}

// A cell that is not a string is written as JSON: the number 12 gives 12, and a null gives the
// word null.
std::string hucre_metni(const json& v) { return v.is_string() ? v.get<std::string>() : v.dump(); }

std::string ilk_satiri(std::string_view s) {
  // Without a line break, find gives npos and substr keeps the whole text. "a\r\nb" gives "a", the
  // carriage return being dropped below.
  s = s.substr(0, s.find('\n'));
  if (!s.empty() && s.back() == '\r') s.remove_suffix(1);
  return std::string(s);
}

}  // namespace

std::string sozluk_adi(std::string_view ad) {
  // The length test keeps a lone quote character from serving as both the opening and the closing
  // quote.
  if (ad.size() >= 2 && ad.front() == '"' && ad.back() == '"') {
    std::string r;
    const std::string_view ic = ad.substr(1, ad.size() - 2);
    for (std::size_t i = 0; i < ic.size(); ++i) {
      r += ic[i];
      // Skips the second quote of a pair after the first was copied, so "a""b" becomes a"b.
      if (ic[i] == '"' && i + 1 < ic.size() && ic[i + 1] == '"') ++i;
    }
    return r;
  }
  // Callers pass the names the index, the tree or the invalid list read from the dictionary; a procedure created
  // as "emp" is stored in lower case, so folding here would name an object that does not exist.
  return std::string(ad);
}

// ---- the compile session ---------------------------------------------------------------------------------------

Sonuc<std::string> oturum_garantile(kabuk::Uygulama& u, sidecar::SidecarDurum& d, std::string_view baglanti) {
  const std::string ad = baglantilar::oturum_adi(baglantilar::sablon::DERLE, baglanti);
  auto durum = sidecar::cagri_sureli(d, "durum", json::object(), KISA);
  if (!durum) return hata(durum.error());
  // Tested before the open list, so a session that is busy with a call is refused even if it is
  // also listed as open.
  if (listede(*durum, "kosan", ad)) return hata(dil::metin("kaynak.derleme-suruyor"));
  // An open session is used again, so whatever an earlier compile left set in it is still in
  // force. This is why the settings are sent before each compile and the schema is switched back
  // afterwards.
  if (listede(*durum, "baglantilar", ad)) return ad;
  auto ac = baglantilar::oturum_ac_yayli(u, d, baglanti, ad, true);
  if (!ac) return hata(ac.error());
  return ad;
}

std::vector<std::string> derleme_oturum_sql(const DerlemeAyari& a) {
  // Debug information fixes the level at 1, whatever the setting says. Otherwise the value is
  // forced into 0 to 3, so 5 becomes 3 and -1 becomes 0.
  const std::int64_t seviye = a.debug_bilgisi ? 1 : std::clamp<std::int64_t>(a.optimizasyon, 0, 3);
  return {
      "ALTER SESSION SET PLSQL_WARNINGS = " + sql_tirnak::metin(a.uyarilar),
      fmt::format("ALTER SESSION SET PLSQL_OPTIMIZE_LEVEL = {}", seviye),
      "ALTER SESSION SET PLSCOPE_SETTINGS = " + sql_tirnak::metin(a.plscope),
      fmt::format("ALTER SESSION SET PLSQL_DEBUG = {}", a.debug_bilgisi ? "TRUE" : "FALSE"),
  };
}

void ayarlari_gonder(sidecar::SidecarDurum& d, std::string_view oturum) {
  // The settings are fetched anew on each call. A statement the database refuses does not keep the
  // others from being sent, nor the compile from running.
  for (const auto& sql : derleme_oturum_sql(derleme_ayarlari())) (void)tek_satir(d, oturum, sql, KISA);
}

Sonuc<json> sahip_semasinda_calistir(sidecar::SidecarDurum& d, std::string_view oturum, std::string_view owner,
                                     std::string_view sql) {
  auto simdiki = tek_satir(d, oturum, "SELECT SYS_CONTEXT('USERENV','CURRENT_SCHEMA') s FROM dual", KISA);
  // Stops before anything is switched: without this reply there would be no schema to go back to.
  if (!simdiki) return hata(simdiki.error());
  std::optional<std::string> onceki;
  if (const json& s = satirlar(*simdiki); !s.empty() && s[0].is_object())
    if (auto it = s[0].find("S"); it != s[0].end() && it->is_string()) onceki = it->get<std::string>();

  // Unqualified names in the source resolve against the current schema, so the compile has to run
  // with the owner's schema as the current one.
  auto gec = tek_satir(d, oturum, "ALTER SESSION SET CURRENT_SCHEMA = " + sql_tirnak::ad(sozluk_adi(owner)), KISA);
  if (!gec) return hata(gec.error());
  auto sonuc = tek_satir(d, oturum, sql, UZUN);
  // Runs whether or not the compile succeeded, because the session is kept for later calls. Its
  // own outcome is dropped so that the caller gets the compile's result. The name comes from
  // SYS_CONTEXT in dictionary form and needs no sozluk_adi.
  if (onceki) (void)tek_satir(d, oturum, "ALTER SESSION SET CURRENT_SCHEMA = " + sql_tirnak::ad(*onceki), KISA);
  return sonuc;
}

bool derleme_uyarisi_mi(const Sonuc<json>& r) {
  if (r) {
    // In a successful reply only the boolean true under uyari.derleme counts; a missing member or
    // one of another type means no warning.
    if (!r->is_object()) return false;
    auto it = r->find("uyari");
    if (it == r->end() || !it->is_object()) return false;
    auto dr = it->find("derleme");
    return dr != it->end() && dr->is_boolean() && dr->get<bool>();
  }
  const std::string_view mesaj = std::string_view(r.error()).substr(0, r.error().find('\x1f'));
  return mesaj.find("ORA-24344") != std::string_view::npos;
}

// ---- one object --------------------------------------------------------------------------------------------------

Sonuc<json> kaynak_derle(kabuk::Uygulama& u, sidecar::SidecarDurum& d, const GitKontrolu& git,
                         const std::string& baglanti, const std::string& owner, const std::string& tip,
                         const std::string& obje, const std::string& kaynak) {
  auto oturum = oturum_garantile(u, d, baglanti);
  if (!oturum) return hata(oturum.error());
  // Started once the session is ready, so the recorded time leaves out opening it.
  const auto bas = Saat::now();
  ayarlari_gonder(d, *oturum);

  auto derleme = sahip_semasinda_calistir(d, *oturum, owner, kaynak);
  // A unit created with compilation errors goes on, because its errors are the result the user
  // needs. Other failures end here, before the index or Git is touched.
  if (!derleme && !derleme_uyarisi_mi(derleme)) return hata(derleme.error());

  // The dictionary compares names exactly, so surrounding quotes have to go before binding. The
  // type is bound as received and must be spelled as in the dictionary, such as PACKAGE BODY.
  const std::string o = sozluk_adi(owner), n = sozluk_adi(obje);
  const json binds = {{"o", o}, {"n", n}, {"t", tip}};
  auto hatalar = sorgula(d, *oturum,
                         "SELECT line, position, attribute, text FROM all_errors WHERE owner = :o AND name = :n AND "
                         "type = :t ORDER BY sequence",
                         binds, 200);
  if (!hatalar) return hata(hatalar.error());
  auto durum_y = sorgula(d, *oturum,
                         "SELECT status FROM all_objects WHERE owner = :o AND object_name = :n AND object_type = :t",
                         binds, 1);
  if (!durum_y) return hata(durum_y.error());
  // Stays "?" when the query finds no such object, and in that case is also what the index and the
  // reply receive.
  std::string durum = "?";
  if (const json& s = satirlar(*durum_y); !s.empty() && s[0].is_object())
    if (auto it = s[0].find("STATUS"); it != s[0].end() && it->is_string()) durum = it->get<std::string>();

  {
    Indeks& ix = u.durum<Indeks>();
    // Held for the lookup as well as the writes, since the database reference comes out of the
    // shared map.
    std::lock_guard l(ix.kilit);
    auto it = ix.acik.find(indeks::indeks_anahtari(baglanti));
    // A connection with no open index is skipped; the compile result does not depend on it.
    if (it != ix.acik.end() && it->second) {
      SQLite::Database& db = *it->second;
      // Status and source change together: a half-done write would leave the search out of step.
      try {
        SQLite::Transaction t(db);
        SQLite::Statement up(db, "UPDATE objects SET status = ?1 WHERE owner = ?2 AND name = ?3 AND type = ?4");
        up.bind(1, durum);
        up.bind(2, o);
        up.bind(3, n);
        up.bind(4, tip);
        up.exec();
        SQLite::Statement sec(db, "SELECT id FROM objects WHERE owner = ?1 AND name = ?2 AND type = ?3");
        sec.bind(1, o);
        sec.bind(2, n);
        sec.bind(3, tip);
        std::optional<std::int64_t> id;
        // An object the index does not know has no id. The UPDATE above then changed no row, and
        // no source is written.
        if (sec.executeStep()) id = sec.getColumn(0).getInt64();
        sec.reset();
        if (id) {
          // kaynak_yaz_islemde reports failure by its return value. Throwing leaves the block
          // before commit, so the transaction's destructor rolls back the status update too.
          if (auto w = kaynak::kaynak_yaz_islemde(db, *id, kaynak); !w) throw std::runtime_error(w.error());
        }
        t.commit();
      } catch (const std::exception&) {
        // Rolled back; the compile itself and its result stand.
      }
    }
  }

  olcum::kaydet_ms(u, "kaynak_derle", gecen_ms(bas), fmt::format("{}.{} {}", owner, obje, durum));
  // Called outside the block above, so the index lock is no longer held. An empty function means
  // nobody listens, and calling it would throw.
  if (git) git(baglanti, owner, tip, obje);

  json r = json::object();
  r["durum"] = durum;
  r["hatalar"] = satirlar(*hatalar);
  return r;
}

// ---- batches -----------------------------------------------------------------------------------------------------

bool derlenebilir_tip_mi(std::string_view tip) {
  static constexpr std::string_view TIPLER[] = {"PACKAGE",   "PACKAGE BODY", "PROCEDURE",         "FUNCTION",
                                                "TRIGGER",   "TYPE",         "TYPE BODY",         "VIEW",
                                                "SYNONYM",   "LIBRARY",      "MATERIALIZED VIEW", "DIMENSION"};
  // The match is exact, so "view" in lower case is refused. toplu_derleme_sql puts the type into
  // the statement unquoted and relies on this list to keep other text out.
  for (auto t : TIPLER)
    if (t == tip) return true;
  return false;
}

std::optional<std::string> toplu_derleme_sql(std::string_view owner, std::string_view ad, std::string_view tip) {
  if (!derlenebilir_tip_mi(tip)) return std::nullopt;
  // PUBLIC is not a schema that can stand before the name, so a public synonym has a statement
  // form of its own.
  if (tip == "SYNONYM" && owner == "PUBLIC") return fmt::format("ALTER PUBLIC SYNONYM {} COMPILE", sql_tirnak::ad(ad));
  // The word BODY moves behind COMPILE. Quoting aside, PACKAGE BODY with owner HR and name P gives
  // ALTER PACKAGE HR.P COMPILE BODY.
  std::string_view tur = tip, ek;
  if (tip == "PACKAGE BODY") tur = "PACKAGE", ek = " BODY";
  if (tip == "TYPE BODY") tur = "TYPE", ek = " BODY";
  return fmt::format("ALTER {} {}.{} COMPILE{}", tur, sql_tirnak::ad(owner), sql_tirnak::ad(ad), ek);
}

std::vector<std::size_t> toplu_sonuc_hesapla(const std::vector<TopluOge>& ogeler,
                                             const std::vector<std::optional<std::string>>& mesajlar,
                                             const std::vector<bool>& uyarili,
                                             const std::optional<std::set<Anahtar>>& hala_invalid) {
  std::vector<std::size_t> r;
  // Take three items with a message for item 0, a warning for item 1 and item 2 still invalid.
  // With the invalid set the result is 0 and 2; without it, 0 and 1. The size tests let mesajlar
  // and uyarili be shorter than ogeler, and the positions come out in ascending order.
  for (std::size_t i = 0; i < ogeler.size(); ++i) {
    bool basarisiz;
    if (i < mesajlar.size() && mesajlar[i]) basarisiz = true;
    else if (hala_invalid) basarisiz = hala_invalid->contains({ogeler[i].owner, ogeler[i].ad, ogeler[i].tip});
    else basarisiz = i < uyarili.size() && uyarili[i];
    if (basarisiz) r.push_back(i);
  }
  return r;
}

Sonuc<json> toplu_derle(kabuk::Uygulama& u, sidecar::SidecarDurum& d, const std::string& baglanti,
                        const std::vector<json>& objeler) {
  auto oturum = oturum_garantile(u, d, baglanti);
  if (!oturum) return hata(oturum.error());
  const auto bas = Saat::now();
  std::vector<TopluOge> ogeler;
  for (const auto& e : objeler) {
    auto uye = [&](const char* k) {
      if (e.is_object())
        if (auto it = e.find(k); it != e.end() && it->is_string()) return it->get<std::string>();
      // A missing or non-string member becomes empty text. The item keeps its place in the batch
      // and is reported as failed further down, rather than ending the whole call.
      return std::string();
    };
    ogeler.push_back({sozluk_adi(uye("owner")), sozluk_adi(uye("ad")), uye("tip")});
  }

  // Both lists run parallel to ogeler, position by position, and toplu_sonuc_hesapla relies on
  // that.
  std::vector<std::optional<std::string>> mesajlar(ogeler.size());
  std::vector<bool> uyarili(ogeler.size(), false);
  // A batch would otherwise compile with whatever the last single compile left in the session.
  if (!ogeler.empty()) ayarlari_gonder(d, *oturum);
  for (std::size_t i = 0; i < ogeler.size(); ++i) {
    const auto& o = ogeler[i];
    // Without an owner and a name there is nothing to name in the statement (`"".""` is ORA-01741).
    if (o.owner.empty() || o.ad.empty()) {
      mesajlar[i] = dil::tp("kaynak.toplu-adsiz");
      continue;
    }
    auto sql = toplu_derleme_sql(o.owner, o.ad, o.tip);
    if (!sql) {
      mesajlar[i] = dil::tp("kaynak.derlenemez-tip", {o.tip});
      continue;
    }
    // The statement names the owner itself, so no schema switch is needed here, unlike in
    // kaynak_derle.
    auto r = sorgula(d, *oturum, *sql, json::object(), 1);
    if (!r) {
      const std::string& h = r.error();
      // Keeps the first line of the part before U+001F. The item counts as failed and the loop
      // goes on with the next one.
      mesajlar[i] = ilk_satiri(std::string_view(h).substr(0, h.find('\x1f')));
    } else if (derleme_uyarisi_mi(r)) {
      uyarili[i] = true;
    }
  }

  // One query per distinct owner replaces one per item. It runs after the whole batch, because
  // compiling one object can change the status of another.
  std::set<std::string> sahipler;
  for (const auto& o : ogeler)
    if (!o.owner.empty() && !o.ad.empty()) sahipler.insert(o.owner);
  std::set<Anahtar> invalid;
  bool dogrulandi = true;
  for (const auto& sahip : sahipler) {
    auto r = sorgula(d, *oturum,
                     "SELECT object_name n, object_type t FROM all_objects WHERE owner = :o AND status = 'INVALID'",
                     {{"o", sahip}}, 1000000);
    if (!r) {
      // One owner that cannot be read makes the set unusable for the whole batch, since its broken
      // items would be missing and look valid. The warnings then decide for every item without a
      // message.
      dogrulandi = false;
      continue;
    }
    for (const auto& s : satirlar(*r)) {
      auto h = [&](const char* k) {
        if (s.is_object())
          if (auto it = s.find(k); it != s.end() && it->is_string()) return it->get<std::string>();
        return std::string();
      };
      // The key has the same order as in toplu_sonuc_hesapla: owner, name, type.
      invalid.insert({sahip, h("N"), h("T")});
    }
  }
  const auto basarisizlar =
      toplu_sonuc_hesapla(ogeler, mesajlar, uyarili, dogrulandi ? std::optional(invalid) : std::nullopt);

  json liste = json::array();
  for (std::size_t sira = 0; sira < basarisizlar.size(); ++sira) {
    const std::size_t i = basarisizlar[sira];
    const auto& o = ogeler[i];
    std::string h = mesajlar[i].value_or("");
    // sira counts failures, not items, which bounds the extra queries. Of 60 failures only those
    // at positions 0 to 49 are looked up; later ones without a message are listed with an empty
    // hata.
    if (h.empty() && sira < ILK_HATA_SINIRI) {
      auto r = sorgula(d, *oturum,
                       "SELECT line, position, text FROM all_errors WHERE owner = :o AND name = :n AND type = :t AND "
                       "attribute = 'ERROR' ORDER BY sequence FETCH FIRST 1 ROWS ONLY",
                       {{"o", o.owner}, {"n", o.ad}, {"t", o.tip}}, 1);
      if (r)
        if (const json& s = satirlar(*r); !s.empty() && s[0].is_object())
          if (auto t = s[0].find("TEXT"); t != s[0].end() && t->is_string())
            h = fmt::format("{}:{} {}", hucre_metni(s[0].value("LINE", json())),
                            hucre_metni(s[0].value("POSITION", json())),
                            utf8::bosluk_kirp(ilk_satiri(t->get_ref<const std::string&>())));
    }
    json b = json::object();
    b["owner"] = o.owner;
    b["ad"] = o.ad;
    b["tip"] = o.tip;
    b["hata"] = h;
    liste.push_back(std::move(b));
  }
  const std::size_t toplam = ogeler.size();
  // Cannot drop below zero, since each position appears at most once among the failures: 10 items
  // with 3 failures give 7.
  const std::size_t basarili = toplam - basarisizlar.size();
  olcum::kaydet_ms(u, "toplu_derle", gecen_ms(bas), fmt::format("{}/{} başarılı", basarili, toplam));
  json r = json::object();
  r["basarili"] = basarili;
  r["toplam"] = toplam;
  r["basarisiz"] = std::move(liste);
  // When false, the counts rest on messages and compile warnings, not on the status in the
  // dictionary.
  r["dogrulandi"] = dogrulandi;
  return r;
}

Sonuc<json> invalid_listesi(kabuk::Uygulama& u, sidecar::SidecarDurum& d, const std::string& baglanti,
                            const std::optional<std::string>& owner) {
  // The list is read on the compile session too, so asking for it during a compile gives the
  // "kaynak.derleme-suruyor" error.
  auto oturum = oturum_garantile(u, d, baglanti);
  if (!oturum) return hata(oturum.error());
  std::string suzgec;
  json binds = json::object();
  // The condition and its bind are added together, so the statement has :o exactly when a value is
  // sent for it. An empty owner means no filter.
  if (owner && !owner->empty()) {
    suzgec = "AND owner = :o";
    binds["o"] = sozluk_adi(*owner);
  }
  auto r = sorgula(d, *oturum,
                   fmt::format("SELECT owner, object_name, object_type, to_char(last_ddl_time,'YYYY-MM-DD HH24:MI') "
                               "son_ddl FROM all_objects WHERE status = 'INVALID' {} ORDER BY owner, object_type, "
                               "object_name FETCH FIRST 500 ROWS ONLY",
                               suzgec),
                   std::move(binds), 500);
  if (!r) return hata(r.error());
  return satirlar(*r);
}

// ---- commands ----------------------------------------------------------------------------------------------------

void komutlari_kaydet(komut::Kayit& k) {
  k.govde("kaynak_derle", [](komut::Cagri& c) {
    auto sg = senkron::git_kontrolu(c.u);
    GitKontrolu git;
    // Wrapped only when sg holds something. A lambda around an empty sg would itself be non-empty,
    // pass the test in kaynak_derle and throw when called. The copy of sg keeps it alive as long
    // as git.
    if (sg) git = [sg](const std::string& b, const std::string& o, const std::string& t, const std::string& a) {
      sg(b, o, t, a);
    };
    return kaynak_derle(c.u, c.durum<sidecar::SidecarDurum>(), git, c.al<std::string>("baglanti"),
                        c.al<std::string>("owner"), c.al<std::string>("tip"), c.al<std::string>("obje"),
                        c.al<std::string>("kaynak"));
  });
  k.govde("toplu_derle", [](komut::Cagri& c) {
    return toplu_derle(c.u, c.durum<sidecar::SidecarDurum>(), c.al<std::string>("baglanti"),
                       c.al<std::vector<json>>("objeler"));
  });
  k.govde("invalid_listesi", [](komut::Cagri& c) {
    // The owner may be left out, and the list then covers all owners the session can see.
    return invalid_listesi(c.u, c.durum<sidecar::SidecarDurum>(), c.al<std::string>("baglanti"),
                           c.secimli<std::string>("owner"));
  });
}

}  // namespace derle
