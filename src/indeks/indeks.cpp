/*
 * Keeps one SQLite file per connection with its objects, cached sources, synonyms and column data,
 * and gives the rest of the program access to it. A connection name is trimmed to a key, the key
 * gives the file path, and `ac` opens the file and brings its schema up to date. Opened databases
 * are registered in `Indeks` under that key and its lock; `indeks_istatistik` instead uses a
 * connection of its own that closes on return. The functions taking a `Database` lock nothing
 * themselves, so a caller passing a registered one must hold the registry lock. Most failures come
 * back as `Sonuc` errors, while the table and cache lookups treat a failed read as nothing found.
 */
#include "indeks/indeks.h"

#include <sqlite3.h>

#include <chrono>
#include <mutex>

#include <SQLiteCpp/SQLiteCpp.h>
#include <fmt/format.h>

#include "komut/komut_yonlendirici.h"
#include "ortak/dosya_yaz.h"
#include "ortak/olcum.h"
#include "ortak/sqlite_acilis.h"
#include "indeks/parca.h"
#include "indeks/sentetik.h"
#include "ortak/utf8.h"
#include "ortak/veri_dizini.h"

namespace fs = std::filesystem;

namespace indeks {

namespace {

// Each step is one transaction whose last statement sets the version it reaches.
constexpr const char* ADIMLAR[] = {
    // 1
    "CREATE TABLE objects (\n"
    "  id INTEGER PRIMARY KEY,\n"
    "  owner TEXT NOT NULL,\n"
    "  name TEXT NOT NULL,\n"
    "  type TEXT NOT NULL,\n"
    "  status TEXT NOT NULL DEFAULT 'VALID',\n"
    "  last_ddl_time TEXT,\n"
    "  UNIQUE(owner, name, type));\n"
    "CREATE INDEX ix_objects_name  ON objects(name);\n"
    "CREATE INDEX ix_objects_owner_type ON objects(owner, type);\n"
    "CREATE VIRTUAL TABLE ad_fts USING fts5(name, owner, content='objects', content_rowid='id');\n"
    "CREATE TABLE kaynaklar (\n"
    "  obj_id INTEGER PRIMARY KEY REFERENCES objects(id),\n"
    "  icerik TEXT NOT NULL);\n"
    "CREATE VIRTUAL TABLE kaynak_fts USING fts5(icerik, content='kaynaklar', content_rowid='obj_id');\n"
    "PRAGMA user_version = 1;",
    // 2
    "ALTER TABLE objects ADD COLUMN obj_id INTEGER;\n"
    "CREATE INDEX ix_objects_obj_id ON objects(obj_id);\n"
    "PRAGMA user_version = 2;",
    // 3
    "CREATE TABLE synonyms (\n"
    "  owner TEXT NOT NULL,\n"
    "  name TEXT NOT NULL,\n"
    "  hedef_owner TEXT NOT NULL,\n"
    "  hedef_ad TEXT NOT NULL);\n"
    "CREATE INDEX ix_synonyms_name ON synonyms(name);\n"
    "PRAGMA user_version = 3;",
    // 4
    "CREATE TABLE kolon_cache (\n"
    "  owner TEXT NOT NULL,\n"
    "  tablo TEXT NOT NULL,\n"
    "  ddl_zamani TEXT NOT NULL DEFAULT '',\n"
    "  veri TEXT NOT NULL,\n"
    "  PRIMARY KEY (owner, tablo));\n"
    "PRAGMA user_version = 4;",
    // 5: the source search's first keystrokes (one to three letters) look their prefix up instead of merging every
    // word that starts with it. The full-text table is derived from `kaynaklar`, so it is made again from there.
    "DROP TABLE kaynak_fts;\n"
    "CREATE VIRTUAL TABLE kaynak_fts USING fts5(icerik, content='kaynaklar', content_rowid='obj_id', prefix='1 2 3');\n"
    "INSERT INTO kaynak_fts(kaynak_fts) VALUES('rebuild');\n"
    "PRAGMA user_version = 5;",
};
// Entry `i` of the list leads to version `i + 1`, so a new step is appended at the end and `SURUM`
// is raised with it. Existing files have already passed the earlier steps and will not run them
// again.
static_assert(std::size(ADIMLAR) == SURUM);

std::string sqlite_metni(const std::exception& e) { return e.what(); }

// A status that cannot be read counts as no file, so callers take their missing-file path instead
// of reporting an error.
bool dosya_var(const fs::path& p) {
  std::error_code ec;
  auto st = fs::status(p, ec);
  return !ec && fs::exists(st);
}

Sonuc<std::int64_t> obje_sayisi(SQLite::Database& db) {
  try {
    return db.execAndGet("SELECT count(*) FROM objects").getInt64();
  } catch (const std::exception& e) {
    return hata(sqlite_metni(e));
  }
}

}  // namespace

// An absent name and a blank one both give the empty key, while "  TEST " and "TEST" share one.
// Every path and registry lookup here must go through this function, or the same connection could
// be registered twice.
std::string indeks_anahtari(std::optional<std::string_view> ad) {
  if (!ad) return {};
  return std::string(utf8::bosluk_kirp(*ad));
}


// Creates the data folder when it is missing, but not the file; callers test for the file
// themselves.
Sonuc<fs::path> indeks_dosyasi(kabuk::Uygulama& u, std::string_view baglanti) {
  auto dizin = veri_dizini::veri_dizini(u);
  if (!dizin) return hata(dizin.error());
  std::error_code ec;
  fs::create_directories(*dizin, ec);
  if (ec) return hata(ec.message());
  return *dizin / dosya_adi(baglanti);
}

// A database that has had no schema step yet reads as 0, SQLite's default for this field.
Sonuc<int> surum(SQLite::Database& db) {
  try {
    return db.execAndGet("PRAGMA user_version").getInt();
  } catch (const std::exception& e) {
    return hata(sqlite_metni(e));
  }
}

// Creates the file if it does not exist, so callers that must not leave an empty index behind
// check `dosya_var` first. A file whose version is above `SURUM` is opened with its schema
// untouched.
Sonuc<std::shared_ptr<SQLite::Database>> ac(const fs::path& yol) {
  if (dosya_yaz::ozel_mi(yol)) dosya_yaz::ozel_dosya_hazirla(yol);
  // The guard lasts until the function returns, so it covers the schema steps as well as the open.
  std::lock_guard l(sqlite_acilis::kilit());
  try {
    // NOMUTEX leaves the connection without SQLite's own locking, so two threads must not use it
    // at once; for registered databases the registry lock ensures that. The timeout is how long a
    // statement waits while another connection holds the file.
    auto db = std::make_shared<SQLite::Database>(
        yol, SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE | SQLite::OPEN_URI | SQLite::OPEN_NOMUTEX, MESGUL_MS);
    sqlite3_extended_result_codes(db->getHandle(), 1);
    if (auto p = parca::kaydet(db->getHandle()); !p) return hata(p.error());
    // Searches read large bodies page by page: mapped, a page costs a copy instead of a read call.
    db->exec("PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL; PRAGMA mmap_size=1073741824;");
    // Another connection may be making the same file's schema at this moment (the first synchronisation writes the
    // file the tree opens to read): each step takes the write lock first and reads the version under it, so a step
    // is made once, by whichever connection comes first, and the other waits for it and goes on from there.
    for (int hedef = 1; hedef <= SURUM; ++hedef) {
      // This first check takes no write lock, so opening a current file does not wait for a
      // writer. A file at version 3 skips three rounds and then runs entries 3 and 4 of the list,
      // which lead to versions 4 and 5.
      if (db->execAndGet("PRAGMA user_version").getInt() >= hedef) continue;
      SQLite::Transaction t(*db, SQLite::TransactionBehavior::IMMEDIATE);  // rolls back when a statement throws
      // Another connection may have made the step between the first check and the lock. Leaving
      // the round here ends the transaction without any change.
      if (db->execAndGet("PRAGMA user_version").getInt() >= hedef) continue;
      // The version is set inside the same transaction as the tables, so a step that fails halfway
      // leaves both the old schema and the old number.
      db->exec(ADIMLAR[hedef - 1]);
      t.commit();
    }
    return db;
  } catch (const std::exception& e) {
    return hata(sqlite_metni(e));
  }
}

// Makes sure the connection's database is registered and returns the key to find it by. It never
// creates an index: a missing file is answered with the `YOK` error.
Sonuc<std::string> indeks_hazirla_ic(kabuk::Uygulama& u, Indeks& d, std::optional<std::string_view> ad) {
  std::string anahtar = indeks_anahtari(ad);
  // Held from the lookup to the insertion, so two threads asking for the same key cannot both open
  // it. `ac` takes the opening lock while this one is held, so no code may take the two in the
  // opposite order.
  std::lock_guard l(d.kilit);
  if (d.acik.contains(anahtar)) return anahtar;
  auto yol = indeks_dosyasi(u, anahtar);
  if (!yol) return hata(yol.error());
  if (!dosya_var(*yol)) return hata(std::string(YOK));
  auto db = ac(*yol);
  if (!db) return hata(db.error());
  d.acik[anahtar] = std::move(*db);
  return anahtar;
}

Sonuc<Istatistik> istatistik(SQLite::Database& db) {
  try {
    Istatistik s;
    s.obje = db.execAndGet("SELECT count(*) FROM objects").getInt64();
    s.kaynak = db.execAndGet("SELECT count(*) FROM kaynaklar").getInt64();
    // Lines are counted as line feeds plus one: "a", "b" and "c" on three lines have length 5, or
    // 3 without the feeds, and 5 - 3 + 1 = 3. An empty source counts as one line. The sum over no
    // rows is NULL, which coalesce turns into 0.
    s.kaynak_satiri = db.execAndGet(
                            "SELECT coalesce(sum(length(icerik) - length(replace(icerik, char(10), '')) + 1), 0) "
                            "FROM kaynaklar")
                          .getInt64();
    return s;
  } catch (const std::exception& e) {
    return hata(sqlite_metni(e));
  }
}

Sonuc<std::string> indeks_istatistik(kabuk::Uygulama& u, std::optional<std::string_view> baglanti) {
  auto yol = indeks_dosyasi(u, indeks_anahtari(baglanti));
  if (!yol) return hata(yol.error());
  // The answer for a missing file has no "kaynakliPaket" field, so readers of this text cannot
  // count on it being there.
  if (!dosya_var(*yol)) return std::string(R"({"obje":0})");
  auto db = ac(*yol);
  if (!db) return hata(db.error());
  auto s = istatistik(**db);
  if (!s) return hata(s.error());
  return fmt::format(R"({{"obje":{},"kaynakliPaket":{}}})", s->obje, s->kaynak);
}

// The returned function keeps a reference to `u`, so the application object must outlive it. The
// duration is recorded only when generation succeeds.
Uretici varsayilan_uretici(kabuk::Uygulama& u) {
  return [&u](SQLite::Database& db) -> Sonuc<void> {
    auto basla = std::chrono::steady_clock::now();
    auto r = sentetik::uret(db, sentetik::VARSAYILAN_TOHUM, sentetik::VARSAYILAN_OBJE, sentetik::VARSAYILAN_KAYNAKLI);
    if (!r) return hata(r.error());
    olcum::kaydet_ms(u, "sentetik_uret",
                     std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - basla).count(),
                     "indeks_hazirla");
    return {};
  };
}

// Works in two phases: first it checks the file and fills it if required, through connections of
// its own, then it registers the database and counts its objects. The slow first phase runs
// without the registry lock, so reads of already registered indexes are not held up by it.
Sonuc<std::string> indeks_hazirla(kabuk::Uygulama& u, Indeks& d, std::optional<std::string_view> baglanti,
                                  const Uretici& uret) {
  std::string anahtar = indeks_anahtari(baglanti);
  auto yol = indeks_dosyasi(u, anahtar);
  if (!yol) return hata(yol.error());

  // Stays true when there is no file, so a missing index and one without objects are treated
  // alike.
  bool bos = true;
  if (dosya_var(*yol)) {
    auto db = ac(*yol);
    if (!db) return hata(db.error());
    auto n = obje_sayisi(**db);
    if (!n) return hata(n.error());
    bos = *n == 0;
  }
  // Only the unnamed connection is ever filled with generated data. A named one stays as it is,
  // and an empty `uret` turns generation off. The connection opened here closes at the end of the
  // block, before the registered one is opened.
  if (anahtar.empty() && bos && uret) {
    auto db = ac(*yol);
    if (!db) return hata(db.error());
    if (auto r = uret(**db); !r) return hata(r.error());
  }

  std::lock_guard l(d.kilit);
  // The file is tested again because generation may have just created it. A named connection that
  // still has no file is not registered, and the answer is an object count of 0 without an error.
  if (!d.acik.contains(anahtar) && dosya_var(*yol)) {
    auto db = ac(*yol);
    if (!db) return hata(db.error());
    d.acik[anahtar] = std::move(*db);
  }
  std::int64_t n = 0;
  if (auto it = d.acik.find(anahtar); it != d.acik.end()) {
    auto r = obje_sayisi(*it->second);
    if (!r) return hata(r.error());
    n = *r;
  }
  // Doubled braces are fmt's escape for literal ones, so 12 objects give {"obje":12}.
  return fmt::format(R"({{"obje":{}}})", n);
}

// Replaces everything the index holds under one owner and name, across all types, with the rows in
// `guncel`. An empty list therefore removes the object. Sources are not written here, so the new
// rows start without one.
Sonuc<void> obje_tazele(SQLite::Database& db, std::string_view owner, std::string_view ad,
                        const std::vector<GuncelObje>& guncel) {
  try {
    // Rows, full-text entries and column cache change together: an exception leaves the block
    // before the commit, and the destructor rolls everything back.
    SQLite::Transaction t(db);
    struct Eski {
      std::int64_t id;
      std::string ad, owner;
    };
    // The old rows are collected first, so the reading statement is finished before the loop
    // starts deleting from the same table.
    std::vector<Eski> eskiler;
    {
      SQLite::Statement s(db, "SELECT id, name, owner FROM objects WHERE owner = ?1 AND name = ?2");
      s.bind(1, std::string(owner));
      s.bind(2, std::string(ad));
      while (s.executeStep()) eskiler.push_back({s.getColumn(0).getInt64(), s.getColumn(1).getString(), s.getColumn(2).getString()});
    }
    for (const Eski& e : eskiler) {
      // A cached source that cannot be read is left to the rebuild of the next full synchronisation.
      std::optional<std::string> kaynak;
      try {
        SQLite::Statement s(db, "SELECT icerik FROM kaynaklar WHERE obj_id = ?1");
        s.bind(1, e.id);
        if (s.executeStep()) kaynak = s.getColumn(0).getString();
      } catch (const SQLite::Exception&) {
      }
      if (kaynak) {
        // `kaynak_fts` keeps no copy of the text, so FTS5 must be given the exact indexed text to
        // remove its words. That is why the source is read beforehand; a different text would
        // leave stale entries in the search.
        SQLite::Statement sil_fts(db, "INSERT INTO kaynak_fts(kaynak_fts, rowid, icerik) VALUES('delete', ?1, ?2)");
        sil_fts.bind(1, e.id);
        sil_fts.bind(2, *kaynak);
        sil_fts.exec();
        SQLite::Statement sil(db, "DELETE FROM kaynaklar WHERE obj_id = ?1");
        sil.bind(1, e.id);
        sil.exec();
      }
      // The name index follows the same rule and needs the name and owner as they were stored. The
      // entry and the `objects` row share one id and must go together.
      SQLite::Statement ad_sil(db, "INSERT INTO ad_fts(ad_fts, rowid, name, owner) VALUES('delete', ?1, ?2, ?3)");
      ad_sil.bind(1, e.id);
      ad_sil.bind(2, e.ad);
      ad_sil.bind(3, e.owner);
      ad_sil.exec();
      SQLite::Statement sil(db, "DELETE FROM objects WHERE id = ?1");
      sil.bind(1, e.id);
      sil.exec();
    }
    if (!guncel.empty()) {
      // Owner and name are the same for every new row, so the types in `guncel` must differ. A
      // repeated type breaks the table's UNIQUE rule and undoes the whole refresh.
      SQLite::Statement ekle(db,
                             "INSERT INTO objects (owner, name, type, status, last_ddl_time, obj_id) "
                             "VALUES (?1, ?2, ?3, ?4, ?5, ?6)");
      SQLite::Statement ad_ekle(db, "INSERT INTO ad_fts(rowid, name, owner) VALUES (?1, ?2, ?3)");
      for (const GuncelObje& g : guncel) {
        // A statement that has run must be reset before new values can be bound to it.
        ekle.reset();
        ekle.bind(1, std::string(owner));
        ekle.bind(2, std::string(ad));
        ekle.bind(3, g.tip);
        ekle.bind(4, g.durum);
        ekle.bind(5, g.ldt);
        // This column stores the id supplied with the object and is not the row's own `id`.
        // `kaynaklar.obj_id`, despite the same name, refers to `objects.id`.
        ekle.bind(6, g.obj_id);
        ekle.exec();
        ad_ekle.reset();
        // Must directly follow the insert into `objects`: the full-text row needs the id just
        // given, because `ad_fts` finds its content through it.
        ad_ekle.bind(1, db.getLastInsertRowid());
        ad_ekle.bind(2, std::string(ad));
        ad_ekle.bind(3, std::string(owner));
        ad_ekle.exec();
      }
    }
    // Done even when `guncel` is empty, so a dropped table leaves no columns behind. Entries
    // stored with an empty DDL time would otherwise keep matching, since no time could show them
    // to be old.
    SQLite::Statement kolon(db, "DELETE FROM kolon_cache WHERE owner = ?1 AND tablo = ?2");
    kolon.bind(1, std::string(owner));
    kolon.bind(2, std::string(ad));
    kolon.exec();
    t.commit();
    return {};
  } catch (const std::exception& e) {
    return hata(sqlite_metni(e));
  }
}

namespace {

// The name is parameter 1 and the owner 2, although the owner comes first in the condition. When a
// name is indexed both as TABLE and as MATERIALIZED VIEW, the TABLE row is the one returned.
constexpr const char* TABLO_SEC =
    "SELECT owner, name, COALESCE(last_ddl_time, '') FROM objects "
    "WHERE owner = ?2 AND name = ?1 AND type IN ('TABLE', 'VIEW', 'MATERIALIZED VIEW') "
    "ORDER BY CASE type WHEN 'TABLE' THEN 0 WHEN 'VIEW' THEN 1 ELSE 2 END LIMIT 1";

std::optional<TabloYeri> sahipli_bul(SQLite::Database& db, std::string_view owner, std::string_view ad) {
  try {
    SQLite::Statement s(db, TABLO_SEC);
    s.bind(1, std::string(ad));
    s.bind(2, std::string(owner));
    if (s.executeStep()) return TabloYeri{s.getColumn(0).getString(), s.getColumn(1).getString(), s.getColumn(2).getString()};
  } catch (const SQLite::Exception&) {
  }
  return std::nullopt;
}

}  // namespace

// Finds the table or view a name stands for. With an owner there is always a result: if the index
// has no match, the given names come back with an empty DDL time. Without one, the objects are
// searched by name and then the synonyms. Names are compared exactly, so they must be in the case
// the index stores.
std::optional<TabloYeri> tablo_coz(SQLite::Database& db, std::optional<std::string_view> owner, std::string_view ad) {
  if (owner) {
    if (auto r = sahipli_bul(db, *owner, ad)) return r;
    return TabloYeri{std::string(*owner), std::string(ad), ""};
  }
  try {
    // The type outranks the owner here: with a view EMP under HR and a table EMP under SCOTT,
    // SCOTT's table is chosen. The owner's alphabetical order decides only between equal types.
    SQLite::Statement s(db,
                        "SELECT owner, name, COALESCE(last_ddl_time, '') FROM objects "
                        "WHERE name = ?1 AND type IN ('TABLE', 'VIEW', 'MATERIALIZED VIEW') "
                        "ORDER BY CASE type WHEN 'TABLE' THEN 0 WHEN 'VIEW' THEN 1 ELSE 2 END, owner LIMIT 1");
    s.bind(1, std::string(ad));
    if (s.executeStep()) return TabloYeri{s.getColumn(0).getString(), s.getColumn(1).getString(), s.getColumn(2).getString()};
  } catch (const SQLite::Exception&) {
  }
  std::string hedef_owner, hedef_ad;
  try {
    // Reached when no table or view has the name, or when that query failed. A synonym of a
    // particular owner is preferred to a PUBLIC one.
    SQLite::Statement s(db,
                        "SELECT hedef_owner, hedef_ad FROM synonyms WHERE name = ?1 "
                        "ORDER BY CASE owner WHEN 'PUBLIC' THEN 1 ELSE 0 END LIMIT 1");
    s.bind(1, std::string(ad));
    if (!s.executeStep()) return std::nullopt;
    hedef_owner = s.getColumn(0).getString();
    hedef_ad = s.getColumn(1).getString();
  } catch (const SQLite::Exception&) {
    return std::nullopt;
  }
  // Only one step is followed: a synonym that points to another synonym, or to a table the index
  // lacks, gives nothing.
  return sahipli_bul(db, hedef_owner, hedef_ad);
}

// The DDL time is part of the match, so columns saved for an earlier definition are passed over
// and the caller sees a plain miss. A failed read looks the same.
std::optional<std::string> kolon_cache_oku(SQLite::Database& db, std::string_view owner, std::string_view tablo,
                                           std::string_view ddl_zamani) {
  try {
    SQLite::Statement s(db, "SELECT veri FROM kolon_cache WHERE owner = ?1 AND tablo = ?2 AND ddl_zamani = ?3");
    s.bind(1, std::string(owner));
    s.bind(2, std::string(tablo));
    s.bind(3, std::string(ddl_zamani));
    if (s.executeStep()) return s.getColumn(0).getString();
  } catch (const SQLite::Exception&) {
  }
  return std::nullopt;
}

Sonuc<void> kolon_cache_yaz(SQLite::Database& db, std::string_view owner, std::string_view tablo,
                            std::string_view ddl_zamani, std::string_view veri) {
  try {
    // There is one row per owner and table, so saving under a new DDL time overwrites the previous
    // entry instead of adding a second.
    SQLite::Statement s(db,
                        "INSERT INTO kolon_cache (owner, tablo, ddl_zamani, veri) VALUES (?1, ?2, ?3, ?4) "
                        "ON CONFLICT(owner, tablo) DO UPDATE SET ddl_zamani = ?3, veri = ?4");
    s.bind(1, std::string(owner));
    s.bind(2, std::string(tablo));
    s.bind(3, std::string(ddl_zamani));
    s.bind(4, std::string(veri));
    s.exec();
    return {};
  } catch (const std::exception& e) {
    return hata(sqlite_metni(e));
  }
}

// In both bodies `b` owns the text that the view passed on points to, so it has to stay alive
// until the call returns.
void komutlari_kaydet(komut::Kayit& k) {
  k.govde("indeks_istatistik", [](komut::Cagri& c) {
    auto b = c.secimli<std::string>("baglanti");
    return indeks_istatistik(c.u, b ? std::optional<std::string_view>(*b) : std::nullopt);
  });
  k.govde("indeks_hazirla", [](komut::Cagri& c) {
    auto b = c.secimli<std::string>("baglanti");
    return indeks_hazirla(c.u, c.durum<Indeks>(), b ? std::optional<std::string_view>(*b) : std::nullopt,
                          varsayilan_uretici(c.u));
  });
}

}  // namespace indeks
