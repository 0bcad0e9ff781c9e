/*
 * Answers the object tree's questions from a connection's local SQLite index and hands the rows to
 * the front end as JSON. A command reads its arguments and calls one of the read functions, which
 * gives its SQL and row mapping to `oku`; that registers the index if needed and runs the work on
 * the registered database. Errors travel back as `Sonuc` values, from a failed registration or
 * from an exception thrown while reading. `dizi` then turns a row list into a JSON array, or
 * passes the error on. The only state in use is the `Indeks` registry, whose databases are shared
 * between calls.
 */
#include "indeks/agac.h"

#include <glib.h>

#include <chrono>
#include <functional>

#include <SQLiteCpp/SQLiteCpp.h>
#include <fmt/format.h>

#include "indeks/indeks.h"
#include "komut/komut_yonlendirici.h"
#include "ortak/harf.h"
#include "ortak/olcum.h"
#include "ortak/utf8.h"

namespace agac {

namespace {

using json = nlohmann::json;

// Steps shared by every read: make sure the index is registered, then read under the lock.
template <class T>
Sonuc<T> oku(kabuk::Uygulama& u, Indeks& d, Baglanti baglanti,
             const std::function<T(SQLite::Database&)>& is) {
  // Registration hands back the key, not the database, so `kayitlida` looks the database up again
  // by that key. `indeks_hazirla_ic` has released the registry lock by then; the mutex is not
  // recursive and must not be held by the caller.
  auto anahtar = indeks::indeks_hazirla_ic(u, d, baglanti);
  if (!anahtar) return hata(anahtar.error());
  return indeks::kayitlida<T>(d, *anahtar, [&](SQLite::Database& db) -> Sonuc<T> {
    // SQLiteCpp reports failures by throwing; they become an error value here, so the lambdas
    // passed in need no handling of their own.
    try {
      return is(db);
    } catch (const std::exception& e) {
      return hata(std::string(e.what()));
    }
  });
}

// "emp" becomes "%EMP%". An empty text becomes "%%", which matches every name.
std::string desen(std::string_view aranan) { return "%" + harf::buyuk(aranan) + "%"; }

// The result is a view into the caller's string, so that string must outlive the call. This is why
// the commands keep `b` in a local variable instead of passing a temporary.
Baglanti bag(const std::optional<std::string>& b) { return b ? Baglanti(*b) : std::nullopt; }

}  // namespace

json arama_json(const AramaSatir& o) {
  return json{{"id", o.id}, {"owner", o.owner}, {"tip", o.tip}, {"ad", o.ad}, {"durum", o.durum}};
}

// The list is derived from the objects themselves, so an owner without any indexed object does not
// appear.
Sonuc<std::vector<OwnerOzet>> agac_ownerlar(kabuk::Uygulama& u, Indeks& d, Baglanti baglanti) {
  return oku<std::vector<OwnerOzet>>(u, d, baglanti, [](SQLite::Database& db) {
    std::vector<OwnerOzet> v;
    SQLite::Statement s(db, "SELECT owner, count(*) FROM objects GROUP BY owner ORDER BY owner");
    while (s.executeStep()) v.push_back({s.getColumn(0).getString(), s.getColumn(1).getInt64()});
    return v;
  });
}

// An owner the index does not know gives an empty list, not an error.
Sonuc<std::vector<TipOzet>> agac_tipler(kabuk::Uygulama& u, Indeks& d, Baglanti baglanti, std::string_view owner) {
  return oku<std::vector<TipOzet>>(u, d, baglanti, [&](SQLite::Database& db) {
    std::vector<TipOzet> v;
    SQLite::Statement s(db, "SELECT type, count(*) FROM objects WHERE owner = ?1 GROUP BY type ORDER BY type");
    s.bind(1, std::string(owner));
    while (s.executeStep()) v.push_back({s.getColumn(0).getString(), s.getColumn(1).getInt64()});
    return v;
  });
}

// Both forms take their values in the same order: owner, type, favourites, limit, offset. Plain
// question marks are numbered as they appear, so with two favourites the list is "IN (?,?)", the
// names are parameters 3 and 4, the limit is 5 and the offset is 6. Only placeholders are put into
// the text; the names themselves are bound.
std::string agac_objeler_sorgu(std::size_t n) {
  if (n == 0)
    return "SELECT id, name, status FROM objects WHERE owner = ?1 AND type = ?2\n"
           "                 ORDER BY name, id LIMIT ?3 OFFSET ?4";
  std::string yerler;
  for (std::size_t i = 0; i < n; ++i) yerler += i ? ",?" : "?";
  // Ranked 0 so that the favourites lead the first page rather than trail the last one.
  return fmt::format(
      "SELECT id, name, status FROM objects WHERE owner = ? AND type = ?\n"
      "             ORDER BY CASE WHEN name IN ({}) THEN 0 ELSE 1 END, name, id LIMIT ? OFFSET ?",
      yerler);
}

Sonuc<std::vector<ObjeSatir>> agac_objeler(kabuk::Uygulama& u, Indeks& d, Baglanti baglanti, std::string_view owner,
                                           std::string_view tip, std::int64_t offset, std::int64_t limit,
                                           const std::optional<std::vector<std::string>>& favoriler) {
  // A missing list and an empty one both give 0 and so select the plain statement. Pages of one
  // listing need the same favourites, because another list changes the order that the offset
  // counts in.
  std::size_t n = favoriler ? favoriler->size() : 0;
  return oku<std::vector<ObjeSatir>>(u, d, baglanti, [&](SQLite::Database& db) {
    SQLite::Statement s(db, agac_objeler_sorgu(n));
    int i = 1;
    s.bind(i++, std::string(owner));
    s.bind(i++, std::string(tip));
    // The number of names bound here must equal the `n` the statement was built with, or limit and
    // offset land on the wrong parameters.
    for (std::size_t k = 0; k < n; ++k) s.bind(i++, (*favoriler)[k]);
    s.bind(i++, limit);
    s.bind(i++, offset);
    std::vector<ObjeSatir> v;
    while (s.executeStep())
      v.push_back({s.getColumn(0).getInt64(), s.getColumn(1).getString(), s.getColumn(2).getString()});
    return v;
  });
}

Sonuc<std::vector<AramaSatir>> agac_ara(kabuk::Uygulama& u, Indeks& d, Baglanti baglanti, std::string_view aranan) {
  std::string p = desen(aranan);
  // The measured time starts before `oku`, so it includes opening the index and waiting for its
  // lock, not just the query.
  auto basla = std::chrono::steady_clock::now();
  auto r = oku<std::vector<AramaSatir>>(u, d, baglanti, [&](SQLite::Database& db) {
    // The inner query numbers the matches within each type, shortest name first, so one crowded
    // type cannot fill the list. The outer limit then cuts by type order: with six types of 100
    // matches each, the first five fill the 500 rows and the sixth is left out.
    SQLite::Statement s(db,
                        "SELECT id, owner, type, name, status FROM (\n"
                        "               SELECT id, owner, type, name, status,\n"
                        "                      ROW_NUMBER() OVER (PARTITION BY type ORDER BY length(name), name) rn\n"
                        "                 FROM objects WHERE name LIKE ?1)\n"
                        "             WHERE rn <= 100 ORDER BY type, length(name), name LIMIT 500");
    s.bind(1, p);
    std::vector<AramaSatir> v;
    while (s.executeStep())
      v.push_back({s.getColumn(0).getInt64(), s.getColumn(1).getString(), s.getColumn(2).getString(),
                   s.getColumn(3).getString(), s.getColumn(4).getString()});
    return v;
  });
  if (r)
    olcum::kaydet_ms(u, "agac_ara",
                     std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - basla).count(),
                     fmt::format("baglanti={} satir={}", indeks::indeks_anahtari(baglanti), r->size()));
  return r;
}

Sonuc<std::int64_t> agac_ara_toplam(kabuk::Uygulama& u, Indeks& d, Baglanti baglanti, std::string_view aranan) {
  std::string p = desen(aranan);
  return oku<std::int64_t>(u, d, baglanti, [&](SQLite::Database& db) {
    // An aggregate without GROUP BY yields one row even when nothing matches, so the column can be
    // read without testing the step.
    SQLite::Statement s(db, "SELECT count(*) FROM objects WHERE name LIKE ?1");
    s.bind(1, p);
    s.executeStep();
    return s.getColumn(0).getInt64();
  });
}

namespace {

template <class T, class F>
Sonuc<json> dizi(const Sonuc<std::vector<T>>& r, F f) {
  if (!r) return hata(r.error());
  // Started as an array on purpose: a default `json` is null, and an empty result has to reach the
  // front end as [].
  json a = json::array();
  for (const T& x : *r) a.push_back(f(x));
  return a;
}

}  // namespace

// Each body fetches its arguments by name and returns the `Sonuc` as it is. "baglanti" and
// "favoriler" are optional; the other arguments are read with `al`.
void komutlari_kaydet(komut::Kayit& k) {
  k.govde("agac_ownerlar", [](komut::Cagri& c) {
    auto b = c.secimli<std::string>("baglanti");
    return dizi(agac_ownerlar(c.u, c.durum<Indeks>(), bag(b)),
                [](const OwnerOzet& o) { return json{{"owner", o.owner}, {"sayi", o.sayi}}; });
  });
  k.govde("agac_tipler", [](komut::Cagri& c) {
    auto b = c.secimli<std::string>("baglanti");
    return dizi(agac_tipler(c.u, c.durum<Indeks>(), bag(b), c.al<std::string>("owner")),
                [](const TipOzet& o) { return json{{"tip", o.tip}, {"sayi", o.sayi}}; });
  });
  k.govde("agac_objeler", [](komut::Cagri& c) {
    auto b = c.secimli<std::string>("baglanti");
    return dizi(agac_objeler(c.u, c.durum<Indeks>(), bag(b), c.al<std::string>("owner"), c.al<std::string>("tip"),
                             c.al<std::int64_t>("offset"), c.al<std::int64_t>("limit"),
                             c.secimli<std::vector<std::string>>("favoriler")),
                [](const ObjeSatir& o) { return json{{"id", o.id}, {"ad", o.ad}, {"durum", o.durum}}; });
  });
  k.govde("agac_ara", [](komut::Cagri& c) {
    auto b = c.secimli<std::string>("baglanti");
    return dizi(agac_ara(c.u, c.durum<Indeks>(), bag(b), c.al<std::string>("aranan")), arama_json);
  });
  k.govde("agac_ara_toplam", [](komut::Cagri& c) {
    auto b = c.secimli<std::string>("baglanti");
    return agac_ara_toplam(c.u, c.durum<Indeks>(), bag(b), c.al<std::string>("aranan"));
  });
}

}  // namespace agac
