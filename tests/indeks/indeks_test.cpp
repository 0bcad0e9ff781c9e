// The object index file: its name and place, settings, migrations, the readers' preparation, the counts, the
// rewrite of one object, table resolution and the column cache, and the two commands of this module.
#include "indeks/indeks.h"

#include "yardim/ayni_anda.h"
#include "yardim/indeks_yardim.h"

using namespace indeks_test;

namespace {

// An index as a build of schema version 2 left it.
void surum2_yaz(const fs::path& yol) {
  // OPEN_CREATE is needed since the file does not exist yet. The connection closes when the
  // function returns, so a test that opens the file afterwards finds it free.
  SQLite::Database db(yol, SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
  // Two columns share the name obj_id: kaynaklar.obj_id refers to objects.id, the local row
  // number, while objects.obj_id is a separate column added at the end. Both fts5 tables name an
  // outside content table, so they hold only the index and take the shown text from objects and
  // kaynaklar by rowid. A row written to the content table alone would not be found by a search.
  db.exec(
      "CREATE TABLE objects (id INTEGER PRIMARY KEY, owner TEXT NOT NULL, name TEXT NOT NULL, type TEXT NOT NULL,"
      " status TEXT NOT NULL DEFAULT 'VALID', last_ddl_time TEXT, UNIQUE(owner, name, type));"
      "CREATE INDEX ix_objects_name  ON objects(name);"
      "CREATE INDEX ix_objects_owner_type ON objects(owner, type);"
      "CREATE VIRTUAL TABLE ad_fts USING fts5(name, owner, content='objects', content_rowid='id');"
      "CREATE TABLE kaynaklar (obj_id INTEGER PRIMARY KEY REFERENCES objects(id), icerik TEXT NOT NULL);"
      "CREATE VIRTUAL TABLE kaynak_fts USING fts5(icerik, content='kaynaklar', content_rowid='obj_id');"
      "ALTER TABLE objects ADD COLUMN obj_id INTEGER;"
      "CREATE INDEX ix_objects_obj_id ON objects(obj_id);"
      "PRAGMA user_version = 2;");
  // The table is empty, so the ids run 1, 2, 3 in list order. The source written under 3 therefore
  // belongs to the PACKAGE BODY row.
  objeler_yaz(db, {{"HR", "EMP", "TABLE"}, {"HR", "PAY_API", "PACKAGE"}, {"HR", "PAY_API", "PACKAGE BODY"}});
  kaynak_yaz(db, 3, "PACKAGE BODY PAY_API IS\n  PROCEDURE Hesapla IS BEGIN NULL; END;\nEND;");
}

std::vector<std::string> tablolar(SQLite::Database& db) {
  std::vector<std::string> v;
  // The underscore in the LIKE pattern stands for any one character, so '%fts_%' matches names
  // with something after "fts". That drops the tables fts5 makes for itself, such as ad_fts_data,
  // and keeps ad_fts, which ends there.
  SQLite::Statement s(db, "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE '%fts_%' ORDER BY name");
  while (s.executeStep()) v.push_back(s.getColumn(0).getString());
  // The names come back sorted, so a caller can compare the whole list at once.
  return v;
}

}  // namespace

TEST(IndeksDosyasi, NamesKeysAndPlace) {
  struct D {
    std::string ad, dosya;
  };
  // Outer blanks go first, the no-break space among them, and a name with nothing left shares
  // "indeks.db" with the empty one. Letters and digits of any script and the hyphen stay; other
  // characters become an underscore. The change works on characters and not on bytes: the snowman
  // takes three bytes in UTF-8 but gives one underscore. ".." turns into "__", so a name cannot
  // lead out of the folder.
  for (const auto& d : {D{"Prod", "indeks-Prod.db"}, D{"  Prod \t", "indeks-Prod.db"}, D{"Üretim/1", "indeks-Üretim_1.db"},
                        D{"", "indeks.db"}, D{" \u00a0 ", "indeks.db"}, D{"Prod DB 1", "indeks-Prod_DB_1.db"},
                        D{"a/b", "indeks-a_b.db"}, D{"..", "indeks-__.db"}, D{"x-1.y", "indeks-x-1_y.db"},
                        D{"ışık²", "indeks-ışık².db"}, D{"db\u2603", "indeks-db_.db"}})
    EXPECT_EQ(indeks::dosya_adi(d.ad), d.dosya) << d.ad;

  // No connection and an empty name both lead to the empty key, the one of the default index.
  EXPECT_EQ(indeks::indeks_anahtari(std::nullopt), "");
  EXPECT_EQ(indeks::indeks_anahtari(" Prod "), "Prod");

  Ortam o;
  // Asking for the path makes the folder but not the file, so a caller may still test whether an
  // index exists.
  auto yol = indeks::indeks_dosyasi(*o.u, " Prod ");
  ASSERT_TRUE(yol) << yol.error();
  EXPECT_EQ(yol->filename(), "indeks-Prod.db");
  EXPECT_TRUE(fs::is_directory(yol->parent_path()));  // the data folder is made on the way
  EXPECT_FALSE(fs::exists(*yol));

  // With the data root gone there is no place for the file, and the call answers an error instead
  // of a path.
  test_yardim::veri_kokunu_kaldir();
  EXPECT_FALSE(indeks::indeks_dosyasi(*o.u, "Prod"));
}

TEST(IndeksAc, NewFileHasTheWholeSchemaAndTheSettings) {
  Ortam o;
  auto db = indeks::ac(o.dosya("Prod"));
  ASSERT_TRUE(db) << db.error();
  SQLite::Database& d = **db;
  EXPECT_EQ(*indeks::surum(d), indeks::SURUM);
  // The journal mode is stored in the file, but synchronous and busy_timeout belong to one
  // connection. They have to be read through the connection that ac returned; a second one opened
  // by hand would show its own values.
  EXPECT_EQ(d.execAndGet("PRAGMA journal_mode").getString(), "wal");
  EXPECT_EQ(d.execAndGet("PRAGMA synchronous").getInt(), 1);  // NORMAL
  EXPECT_EQ(d.execAndGet("PRAGMA busy_timeout").getInt(), 5000);
  // The full list is compared, so a table added to the schema must be added here as well, in
  // sorted place.
  EXPECT_EQ(tablolar(d), (std::vector<std::string>{"ad_fts", "kaynak_fts", "kaynaklar", "kolon_cache", "objects", "synonyms"}));

  // The name index splits at underscores, so word starts can be matched.
  objeler_yaz(d, {{"HR", "CUSTOMER_ORDER_API", "PACKAGE"}});
  EXPECT_EQ(say(d, "SELECT count(*) FROM ad_fts WHERE ad_fts MATCH 'order*'"), 1);
  // SQLite makes a missing file but not missing folders, and ac does not make them either, so this
  // open fails.
  EXPECT_FALSE(indeks::ac(o.kok / "yok" / "klasor" / "x.db"));
}

TEST(IndeksAc, VersionTwoFileMigratesWithoutLosingRows) {
  Ortam o;
  fs::path yol = o.dosya("Eski");
  surum2_yaz(yol);
  // What the version 2 file holds: objects and sources.
  auto ozetle = [](SQLite::Database& d) {
    // A fixed row order makes the snapshots from before and after the migration comparable as
    // text.
    return ozet(d, "SELECT * FROM objects ORDER BY id") + ozet(d, "SELECT * FROM kaynaklar ORDER BY obj_id");
  };
  std::string once;
  {
    // SQLiteCpp opens read-only when no flags are given, so taking the snapshot cannot change the
    // file. The block closes this connection before ac starts to migrate.
    SQLite::Database d(yol);
    once = ozetle(d);
  }
  auto db = indeks::ac(yol);
  ASSERT_TRUE(db) << db.error();
  SQLite::Database& d = **db;
  EXPECT_EQ(*indeks::surum(d), indeks::SURUM);
  EXPECT_EQ(ozetle(d), once);
  EXPECT_EQ(say(d, "SELECT count(*) FROM objects"), 3);
  // The source has "Hesapla"; the tokenizer folds case, so the lower-case word finds it in the
  // migrated file too.
  EXPECT_EQ(say(d, "SELECT count(*) FROM kaynak_fts WHERE kaynak_fts MATCH 'hesapla'"), 1);
  // Counts cannot be negative, so a sum of zero means that both of the new tables are empty.
  EXPECT_EQ(say(d, "SELECT count(*) FROM synonyms") + say(d, "SELECT count(*) FROM kolon_cache"), 0);
  fts_tutarli(d, "ad_fts");
  fts_tutarli(d, "kaynak_fts");

  // A current file is opened without touching its schema.
  int sema = d.execAndGet("PRAGMA schema_version").getInt();
  // This resets the pointer inside the result, not the result itself. The reference d was taken
  // from that pointer and must not be used from here on.
  db->reset();
  auto tekrar = indeks::ac(yol);
  ASSERT_TRUE(tekrar);
  // SQLite raises schema_version with each change to the schema, so an equal number shows that the
  // second opening made or dropped no table or index.
  EXPECT_EQ((*tekrar)->execAndGet("PRAGMA schema_version").getInt(), sema);
}

// The source search's table of a file before version 5 has no prefix index; it is made again from the sources,
// which stay as they were, and answers as before (short prefixes included) and stays in step with later writes.
TEST(IndeksAc, SourceTableGetsItsPrefixIndexFromTheSources) {
  Ortam o;
  fs::path yol = o.dosya("Eski");
  surum2_yaz(yol);
  std::string once;
  {
    // Write access has to be asked for, because the default is read-only.
    SQLite::Database d(yol, SQLite::OPEN_READWRITE);
    kaynak_yaz(d, 1, "CREATE TABLE emp (ışık NUMBER, çözüm VARCHAR2(10));");
    // The file is stamped 4 while its tables are still those of version 2. Opening it therefore
    // starts at the step to 5, and the source table is the part looked at here.
    d.exec("PRAGMA user_version = 4");
    once = ozet(d, "SELECT * FROM kaynaklar ORDER BY obj_id");
  }
  auto db = indeks::ac(yol);
  ASSERT_TRUE(db) << db.error();
  SQLite::Database& d = **db;
  // The number is written out, unlike indeks::SURUM in the other tests, so a new schema version
  // makes this line fail until it is raised by hand.
  EXPECT_EQ(*indeks::surum(d), 5);
  EXPECT_EQ(ozet(d, "SELECT * FROM kaynaklar ORDER BY obj_id"), once);
  // sqlite_master keeps the text of the CREATE statement, so the option is compared as written,
  // quotes and spaces included.
  EXPECT_NE(d.execAndGet("SELECT sql FROM sqlite_master WHERE name = 'kaynak_fts'").getString().find("prefix='1 2 3'"),
            std::string::npos);
  fts_tutarli(d, "kaynak_fts");
  struct D {
    const char* q;
    std::int64_t n;
  };
  // Source 1 has emp, ışık and çözüm; source 3 has Hesapla and END. So "e"* finds two rows, emp in
  // one and END in the other, while "h"* finds only Hesapla. "CÖZ"* finds çözüm because case is
  // folded beyond ASCII too. Nothing starts with x yet, which the write further down relies on.
  for (const auto& t : {D{"\"h\"*", 1}, D{"\"hes\"*", 1}, D{"\"e\"*", 2}, D{"\"ış\"*", 1}, D{"\"CÖZ\"*", 1},
                        D{"\"hesapla\"", 1}, D{"\"x\"*", 0}})
    EXPECT_EQ(say(d, std::string("SELECT count(*) FROM kaynak_fts WHERE kaynak_fts MATCH '") + t.q + "'"), t.n) << t.q;
  // A later write through the table keeps the prefix index in step.
  d.exec("INSERT INTO kaynak_fts(kaynak_fts, rowid, icerik) SELECT 'delete', obj_id, icerik FROM kaynaklar WHERE obj_id = 1");
  // The 'delete' row has to go in before this update. The fts5 table holds no copy of the text and
  // must be handed the old words to remove them; after the update kaynaklar no longer has them,
  // and stale entries would stay in the index.
  d.exec("UPDATE kaynaklar SET icerik = 'xyz' WHERE obj_id = 1");
  d.exec("INSERT INTO kaynak_fts(rowid, icerik) VALUES (1, 'xyz')");
  fts_tutarli(d, "kaynak_fts");
  // The same prefix found nothing before the write, so this hit comes from the new text.
  EXPECT_EQ(say(d, "SELECT count(*) FROM kaynak_fts WHERE kaynak_fts MATCH '\"x\"*'"), 1);
  EXPECT_EQ(say(d, "SELECT count(*) FROM kaynak_fts WHERE kaynak_fts MATCH '\"ış\"*'"), 0);
}

// A connection's first synchronisation creates its file while the tree, on another thread, opens it to read: both
// open a new file at once. Each open must come back whole, whichever of the two makes the schema.
TEST(IndeksAc, TwoOpensOfANewFileAtOnceBothSucceed) {
  Ortam o;
  // One round may miss the overlap of the two threads, so the race is run forty times.
  for (int tur = 0; tur < 40; ++tur) {
    // Each round takes a new file name. With a used one the schema would already be there and
    // nothing would be left to race for.
    fs::path yol = o.dosya(fmt::format("Yeni{}", tur));
    // Both threads run the same opening on the same path, and each gives back its own result.
    auto [a, b] = test_yardim::ikisi_ayni_anda([&] { return indeks::ac(yol); });
    for (auto* db : {&a, &b}) {
      ASSERT_TRUE(*db) << "round " << tur << ": " << db->error();
      // The three stars go through the pointer to the result, the result, and the pointer it
      // holds, down to the database.
      EXPECT_EQ(*indeks::surum(***db), indeks::SURUM);
    }
  }
}

TEST(IndeksAc, FailedStepLeavesTheLastWholeVersion) {
  Ortam o;
  fs::path yol = o.dosya("Bozuk");
  surum2_yaz(yol);
  {
    SQLite::Database d(yol, SQLite::OPEN_READWRITE);
    d.exec("CREATE TABLE kolon_cache (x)");  // in the way of step 4, after step 3 has its own transaction
  }
  auto db = indeks::ac(yol);
  ASSERT_FALSE(db);
  // SQLite's own message reaches the caller unchanged.
  EXPECT_EQ(db.error(), "table kolon_cache already exists");
  SQLite::Database d(yol);
  // The steps commit one at a time. From 2 the file reached 3, the step to 4 failed on the table
  // in its way, and the stamp stayed with the last step that was complete.
  EXPECT_EQ(d.execAndGet("PRAGMA user_version").getInt(), 3);
  EXPECT_EQ(say(d, "SELECT count(*) FROM objects"), 3);
}

TEST(IndeksHazirla, ReadersNeverCreateAnIndex) {
  Ortam o;
  // The reference matters: it is the state that the calls below register their connections in.
  auto& d = o.u->durum<Indeks>();
  auto r = indeks::indeks_hazirla_ic(*o.u, d, "Prod");
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error(), "indeks-yok");
  EXPECT_FALSE(fs::exists(o.dosya("Prod")));
  // A failed preparation leaves no empty entry behind for the key.
  EXPECT_EQ(o.kayitli("Prod"), nullptr);

  // The result is a temporary, so its connection is gone after this statement and only the file
  // remains.
  ASSERT_TRUE(indeks::ac(o.dosya("Prod")));
  // The answer is the trimmed key. Callers look the connection up by it, so "  Prod " and "Prod"
  // share one entry.
  r = indeks::indeks_hazirla_ic(*o.u, d, "  Prod ");
  ASSERT_TRUE(r) << r.error();
  EXPECT_EQ(*r, "Prod");
  auto ilk = o.kayitli("Prod");
  ASSERT_NE(ilk, nullptr);
  ASSERT_TRUE(indeks::indeks_hazirla_ic(*o.u, d, "Prod"));
  EXPECT_EQ(o.kayitli("Prod"), ilk);  // opened once per key

  // kayitlida looks only at registered keys. The callback would answer 1, so the error also shows
  // that it was not run.
  auto yok = indeks::kayitlida<int>(d, "Baska", [](SQLite::Database&) -> Sonuc<int> { return 1; });
  ASSERT_FALSE(yok);
  EXPECT_EQ(yok.error(), "indeks-yok");
}

TEST(IndeksIstatistik, CountsAndTheCommand) {
  Ortam o;
  // A missing index is no error for the command; it answers a count of zero and still makes no
  // file.
  auto k = o.komut("indeks_istatistik", {{"baglanti", "Prod"}});
  ASSERT_TRUE(k.basarili) << k.metin;
  EXPECT_EQ(json::parse(k.metin), R"({"obje":0})");  // a text holding the object
  EXPECT_FALSE(fs::exists(o.dosya("Prod")));

  auto db = indeks::ac(o.dosya("Prod"));
  ASSERT_TRUE(db);
  auto idler = objeler_yaz(**db, {{"HR", "A", "PACKAGE BODY"}, {"HR", "B", "PACKAGE BODY"}, {"HR", "C", "TABLE"}});
  struct D {
    std::string kaynak;
    std::int64_t satir;
  };
  // Each source counts its line feeds plus one.
  std::int64_t beklenen = 0;
  // The loop carries its own index i, so the two sources go to the first two objects and the table
  // gets none. "a\nb\nc" has two line feeds and counts 3; the line feed at the end of the second
  // text makes it 4, and the total grows from 3 to 7.
  for (std::size_t i = 0; const auto& d : {D{"a\nb\nc", 3}, D{"a\nb\nc\n", 4}}) {
    kaynak_yaz(**db, idler[i++], d.kaynak);
    beklenen += d.satir;
    auto s = indeks::istatistik(**db);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->kaynak_satiri, beklenen) << d.kaynak;
  }
  auto s = indeks::istatistik(**db);
  EXPECT_EQ(s->obje, 3);
  EXPECT_EQ(s->kaynak, 2);

  // The reply carries the object and source counts, but not the line total that istatistik also
  // works out.
  k = o.komut("indeks_istatistik", {{"baglanti", " Prod"}});
  ASSERT_TRUE(k.basarili) << k.metin;
  EXPECT_EQ(json::parse(k.metin).get<std::string>(), R"({"obje":3,"kaynakliPaket":2})");

  (*db)->exec("DROP TABLE kaynak_fts; DROP TABLE kaynaklar");
  // The tables were dropped through the test's connection, and the command meets the change on its
  // next read. The SQLite text becomes the command's error.
  k = o.komut("indeks_istatistik", {{"baglanti", "Prod"}});
  EXPECT_FALSE(k.basarili);
  EXPECT_EQ(k.metin, "no such table: kaynaklar");
}

TEST(IndeksHazirlaKomutu, RegistersWhatExistsAndFillsOnlyTheDefaultIndex) {
  Ortam o;
  auto& d = o.u->durum<Indeks>();
  int uretim = 0;
  // The callback fills the database it is given, and uretim counts its runs, so a second filling
  // would show.
  indeks::Uretici uret = [&](SQLite::Database& db) -> Sonuc<void> {
    ++uretim;
    objeler_yaz(db, {{"ZEDEZU", "A_API", "PACKAGE"}, {"ZEDEZU", "A_TAB", "TABLE"}});
    return {};
  };

  // A named connection without a file gets no file.
  auto r = indeks::indeks_hazirla(*o.u, d, "Prod", uret);
  ASSERT_TRUE(r) << r.error();
  EXPECT_EQ(*r, R"({"obje":0})");
  EXPECT_FALSE(fs::exists(o.dosya("Prod")));

  // The default index is generated once.
  for (int i = 0; i < 2; ++i) {
    // Both rounds answer two objects, the first after the filling and the second from the rows
    // already there.
    r = indeks::indeks_hazirla(*o.u, d, std::nullopt, uret);
    ASSERT_TRUE(r) << r.error();
    EXPECT_EQ(*r, R"({"obje":2})");
  }
  // The count also covers the call for "Prod" above: a named connection does not start the
  // generator.
  EXPECT_EQ(uretim, 1);
  EXPECT_NE(o.kayitli(""), nullptr);

  // An existing named index is registered and counted.
  objeler_yaz(**indeks::ac(o.dosya("Prod")), {{"HR", "X", "VIEW"}});
  r = indeks::indeks_hazirla(*o.u, d, "Prod", uret);
  // The generator would have added two rows to the one written here, so a count of 1 shows that it
  // was left out.
  EXPECT_EQ(*r, R"({"obje":1})");
  EXPECT_NE(o.kayitli("Prod"), nullptr);

  auto k = o.komut("indeks_hazirla", {{"baglanti", "Prod"}});
  ASSERT_TRUE(k.basarili) << k.metin;
  EXPECT_EQ(json::parse(k.metin).get<std::string>(), R"({"obje":1})");
}

TEST(ObjeTazele, PackageAndBodyAreReplacedWithTheirSourcesAndColumnCache) {
  Ortam o;
  auto db = indeks::ac(o.dosya("Prod"));
  ASSERT_TRUE(db);
  SQLite::Database& d = **db;
  // Two rows are to be replaced. The third differs by name and the fourth by owner, and both must
  // survive.
  auto idler = objeler_yaz(d, {{"HR", "PAY_API", "PACKAGE"},
                               {"HR", "PAY_API", "PACKAGE BODY"},
                               {"HR", "OTHER_API", "PACKAGE BODY"},
                               {"SCOTT", "PAY_API", "PACKAGE"}});
  // All three sources share the word maasbordro, so one search later tells whose text is still
  // indexed.
  kaynak_yaz(d, idler[0], "PACKAGE PAY_API IS maasbordro; END;");
  kaynak_yaz(d, idler[1], "PACKAGE BODY PAY_API IS maasbordro hesap; END;");
  kaynak_yaz(d, idler[2], "PACKAGE BODY OTHER_API IS maasbordro baska; END;");
  // One entry belongs to the object being replaced, the other to a table that must keep its own.
  ASSERT_TRUE(indeks::kolon_cache_yaz(d, "HR", "PAY_API", "t", "[]"));
  ASSERT_TRUE(indeks::kolon_cache_yaz(d, "HR", "EMP", "t", "[1]"));

  // The list is in the order of its type names, the same order the query below sorts by, so the
  // check can walk rows and list side by side.
  std::vector<indeks::GuncelObje> guncel = {{"PACKAGE", "VALID", "2025-02-03 04:05:06", 7001},
                                            {"PACKAGE BODY", "INVALID", "2025-02-03 04:05:07", 7002}};
  ASSERT_TRUE(indeks::obje_tazele(d, "HR", "PAY_API", guncel));

  SQLite::Statement s(d, "SELECT id, type, status, last_ddl_time, obj_id FROM objects WHERE owner = 'HR' AND name = 'PAY_API' ORDER BY type");
  std::vector<std::int64_t> yeni;
  for (const auto& g : guncel) {
    ASSERT_TRUE(s.executeStep());
    yeni.push_back(s.getColumn(0).getInt64());
    EXPECT_EQ(s.getColumn(1).getString(), g.tip);
    EXPECT_EQ(s.getColumn(2).getString(), g.durum);
    EXPECT_EQ(s.getColumn(3).getString(), g.ldt);
    EXPECT_EQ(s.getColumn(4).getInt64(), g.obj_id);
  }
  // A third row would mean that an old one was left beside its replacement.
  EXPECT_FALSE(s.executeStep());
  // SQLite gives a new row the highest id plus one. Rows 3 and 4 stay while 1 and 2 go, so the new
  // ones get 5 and 6. If the replaced rows were the last in the table, their ids could come up
  // again.
  for (auto id : yeni) EXPECT_TRUE(std::find(idler.begin(), idler.end(), id) == idler.end());  // new local ids

  // Both sources left the cache and its search; the other package kept its own.
  EXPECT_EQ(say(d, "SELECT count(*) FROM kaynaklar"), 1);
  EXPECT_EQ(say(d, "SELECT rowid FROM kaynak_fts WHERE kaynak_fts MATCH 'maasbordro'"), idler[2]);
  // The filter "name:" keeps the owner column out of the match. The three hits are the two new HR
  // rows and the one of SCOTT.
  EXPECT_EQ(say(d, "SELECT count(*) FROM ad_fts WHERE ad_fts MATCH 'name:pay'"), 3);
  fts_tutarli(d, "ad_fts");
  fts_tutarli(d, "kaynak_fts");
  EXPECT_FALSE(indeks::kolon_cache_oku(d, "HR", "PAY_API", "t"));
  EXPECT_EQ(indeks::kolon_cache_oku(d, "HR", "EMP", "t"), "[1]");

  // Dropped: the rows go, nothing comes back; another owner's object of that name stays.
  ASSERT_TRUE(indeks::obje_tazele(d, "HR", "PAY_API", {}));
  EXPECT_EQ(say(d, "SELECT count(*) FROM objects WHERE name = 'PAY_API'"), 1);
  fts_tutarli(d, "ad_fts");
}

TEST(ObjeTazele, AFailureChangesNothing) {
  Ortam o;
  auto db = indeks::ac(o.dosya("Prod"));
  SQLite::Database& d = **db;
  auto idler = objeler_yaz(d, {{"HR", "PAY_API", "PACKAGE"}});
  kaynak_yaz(d, idler[0], "PACKAGE PAY_API IS END;");
  d.exec("DROP TABLE kolon_cache");  // the last step fails
  // Taken after the table is dropped, so the only thing between the two snapshots is the failed
  // call. By the time it fails it has already worked on the object's rows, and equal snapshots
  // show that all of it was taken back together.
  std::string once = icerik_ozeti(d);
  auto r = indeks::obje_tazele(d, "HR", "PAY_API", {{"PACKAGE", "VALID", "", 1}});
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error(), "no such table: kolon_cache");
  EXPECT_EQ(icerik_ozeti(d), once);
  fts_tutarli(d, "kaynak_fts");
}

TEST(TabloCoz, TablesViewsAndSynonyms) {
  Ortam o;
  auto db = indeks::ac(o.dosya("Prod"));
  SQLite::Database& d = **db;
  objeler_yaz(d, {{"B", "EMP", "TABLE"},
                  {"A", "EMP", "TABLE"},
                  {"A", "EMP_V", "VIEW"},
                  {"C", "MIX", "VIEW"},
                  {"D", "MIX", "TABLE"},
                  {"E", "MV", "MATERIALIZED VIEW"},
                  {"HR", "PKG", "PACKAGE"},
                  {"HR", "HEDEF", "TABLE"},
                  {"HR", "HEDEF2", "VIEW"}});
  // This row checks that a missing time comes back as an empty text.
  d.exec("UPDATE objects SET last_ddl_time = NULL WHERE name = 'MV'");
  // The values are the synonym's owner and name, then the target's owner and name. The PUBLIC row
  // goes in first, so insertion order cannot explain why the one of APP wins. BOS points at an
  // object that is not in the index.
  d.exec(
      "INSERT INTO synonyms VALUES ('PUBLIC', 'SYN', 'HR', 'HEDEF2'), ('APP', 'SYN', 'HR', 'HEDEF'),"
      " ('PUBLIC', 'BOS', 'HR', 'YOK')");

  using T = indeks::TabloYeri;
  const std::string z = "2024-01-01 00:00:00";
  struct D {
    std::optional<std::string> owner;
    std::string ad;
    std::optional<T> beklenen;
  };
  // Without an owner, EMP goes to A, the first owner by name, but MIX goes to D, because a table
  // comes before a view even though C sorts earlier. With an owner the name is given back as
  // asked, with an empty time if no table or view is found, and HR.PKG counts as not found since
  // it is a package. Synonyms are followed for bare names: SYN leads to HR.HEDEF, and BOS to
  // nothing because its target is missing.
  for (const auto& c : {D{std::nullopt, "EMP", T{"A", "EMP", z}}, D{"B", "EMP", T{"B", "EMP", z}},
                        D{std::nullopt, "MIX", T{"D", "MIX", z}}, D{std::nullopt, "MV", T{"E", "MV", ""}},
                        D{"X", "NOPE", T{"X", "NOPE", ""}}, D{"HR", "PKG", T{"HR", "PKG", ""}},
                        D{std::nullopt, "PKG", std::nullopt}, D{std::nullopt, "SYN", T{"HR", "HEDEF", z}},
                        D{std::nullopt, "BOS", std::nullopt}, D{std::nullopt, "NOPE", std::nullopt}}) {
    auto r = indeks::tablo_coz(d, c.owner ? std::optional<std::string_view>(*c.owner) : std::nullopt, c.ad);
    EXPECT_EQ(r, c.beklenen) << c.owner.value_or("-") << "." << c.ad;
  }
}

TEST(KolonCache, AnEntryServesOnlyItsDdlTime) {
  Ortam o;
  auto db = indeks::ac(o.dosya("Prod"));
  SQLite::Database& d = **db;
  ASSERT_TRUE(indeks::kolon_cache_yaz(d, "HR", "EMP", "T1", R"([{"COLUMN_NAME":"ID"}])"));
  EXPECT_EQ(indeks::kolon_cache_oku(d, "HR", "EMP", "T1"), R"([{"COLUMN_NAME":"ID"}])");
  // The DDL time must be equal to the stored one; a different time reads as no entry, and the
  // caller has to fetch the columns again.
  EXPECT_FALSE(indeks::kolon_cache_oku(d, "HR", "EMP", "T2"));
  ASSERT_TRUE(indeks::kolon_cache_yaz(d, "HR", "EMP", "T2", "[]"));
  EXPECT_FALSE(indeks::kolon_cache_oku(d, "HR", "EMP", "T1"));
  EXPECT_EQ(indeks::kolon_cache_oku(d, "HR", "EMP", "T2"), "[]");
  // Writing for T2 replaced the T1 row, so an object keeps one entry however often its DDL time
  // changes.
  EXPECT_EQ(say(d, "SELECT count(*) FROM kolon_cache"), 1);

  d.exec("DROP TABLE kolon_cache");
  EXPECT_FALSE(indeks::kolon_cache_oku(d, "HR", "EMP", "T2"));  // a failure reads as no entry
  // Writing reports the failure that reading hides.
  EXPECT_FALSE(indeks::kolon_cache_yaz(d, "HR", "EMP", "T2", "[]"));
}
