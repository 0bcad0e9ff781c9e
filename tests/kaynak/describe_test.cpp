// Table describe, column lists with their index cache, and sequence details, against the fake sidecar's call log
// and real index files.
#include "kaynak/describe.h"

#include <gmock/gmock.h>

#include "yardim/bagli_yardim.h"
#include "ortak/dil.h"
#include "yardim/indeks_yardim.h"
#include "yardim/surucu_hatalari.h"

using namespace indeks_test;
using ::testing::HasSubstr;
using V = std::vector<std::string>;

namespace {

// Builds one scenario rule for a query whose SQL matches the pattern. The members of cevap land
// beside metod and eslesme, so the same helper serves rows, errors, delays and repeat counts; a
// member with one of those two names would replace the matching part.
json sorgu(const std::string& desen, json cevap) {
  json k = {{"metod", "sorgula"}, {"eslesme", {{"sql", desen}}}};
  k.update(cevap);
  return k;
}
// Wraps rows as a successful answer, ready to be merged into a rule by the helper above.
json satirli(json satirlar) { return {{"sonuc", {{"satirlar", std::move(satirlar)}}}}; }

// Each describe query by a table only it reads.
const V DESCRIBE_TABLOLARI = {"all_tab_columns", "all_constraints c", "all_indexes",     "all_triggers",
                              "all_tab_privs",   "all_tab_statistics", "user_segments", "all_part_tables"};

// Turns the call log into table names, so that a test can compare the order of the queries without
// repeating their SQL. A query that matches no known table shows up as a question mark and breaks
// the comparison instead of being dropped.
V sorgu_tablolari(const SahteSidecar& s) {
  V v;
  for (const auto& p : s.cagrilar()) {
    const std::string sql = p["sql"].get<std::string>();
    std::string bulunan = "?";
    // The loop does not stop at a match, so a later entry would win. Each pattern therefore has to
    // occur in just one of the describe queries.
    for (const auto& t : DESCRIBE_TABLOLARI)
      if (sql.find(t) != std::string::npos) bulunan = t;
    // Checked outside the list because the partition query is sent for partitioned tables alone,
    // while the list doubles as the expected order for all other tables.
    if (sql.find("all_tab_partitions") != std::string::npos) bulunan = "all_tab_partitions";
    v.push_back(bulunan);
  }
  return v;
}

// An environment with a real index file registered for one connection. The test's db and the
// registered entry share one database object, so rows changed through db are seen at once by the
// code under test.
struct IndeksliOrtam : Ortam {
  std::shared_ptr<SQLite::Database> db;
  explicit IndeksliOrtam(const std::string& anahtar) {
    auto acilan = indeks::ac(dosya(anahtar));
    EXPECT_TRUE(acilan.has_value()) << acilan.error();
    db = *acilan;
    auto& ix = u->durum<Indeks>();
    // The map of open indexes is shared state guarded by kilit, so the entry is added under the
    // lock, which is released when the constructor ends.
    std::lock_guard l(ix.kilit);
    ix.acik[anahtar] = db;
  }
  // Calls the function directly, not through the command router, so a test can pass an absent
  // owner and look at the error value itself.
  Sonuc<json> kolonlar(const std::string& baglanti, std::optional<std::string> owner, const std::string& tablo) {
    return describe::kolonlar_getir(*u, u->durum<sidecar::SidecarDurum>(), u->durum<Indeks>(), baglanti, owner, tablo);
  }
};

// The two rows carry different members on purpose: NULLABLE in one, CHAR_LENGTH in the other. They
// are compared whole, so a describe that filled in or dropped members would be noticed.
const json KOLON_SATIRLARI = {{{"COLUMN_NAME", "ID"}, {"DATA_TYPE", "NUMBER"}, {"NULLABLE", "N"}},
                              {{"COLUMN_NAME", "AD"}, {"DATA_TYPE", "VARCHAR2"}, {"CHAR_LENGTH", 40}}};

}  // namespace

// Three of the eight queries have a rule; the rest get the fake's answer without rows. That shows
// the two empty forms: single-row sections such as segment become null, list sections such as
// grantlar become an empty array.
TEST(DescribeGetir, BolumlenmemisTabloDokuzAnahtar) {
  Ortam o;
  const json istatistik = {{{"NUM_ROWS", 14}, {"LAST_ANALYZED", "2024-01-02 03:04"}}, {{"NUM_ROWS", 99}}};
  SahteSidecar s(json{{"kurallar",
                       {sorgu("all_tab_columns", satirli(KOLON_SATIRLARI)),
                        sorgu("all_constraints c", satirli({{{"CONSTRAINT_NAME", "EMP_PK"}, {"CONSTRAINT_TYPE", "P"}}})),
                        sorgu("all_tab_statistics", satirli(istatistik))}}});
  auto r = describe::describe_getir(*o.u, o.u->durum<sidecar::SidecarDurum>(), "HR", "hr", "Emp");
  ASSERT_TRUE(r) << r.error();

  V anahtarlar;
  // A json object is walked in sorted key order, so the expected list is alphabetical and says
  // nothing about the order of the queries.
  for (const auto& [k, v] : r->items()) anahtarlar.push_back(k);
  EXPECT_EQ(anahtarlar, (V{"grantlar", "indeksler", "istatistik", "kisitlar", "kolonlar", "partitionOzet",
                           "partitionlar", "segment", "triggerlar"}));
  EXPECT_EQ((*r)["kolonlar"], KOLON_SATIRLARI);
  EXPECT_EQ((*r)["kisitlar"][0]["CONSTRAINT_NAME"], "EMP_PK");
  EXPECT_EQ((*r)["istatistik"], istatistik[0]);  // only the first of several rows
  EXPECT_TRUE((*r)["segment"].is_null());
  EXPECT_TRUE((*r)["partitionOzet"].is_null());
  EXPECT_EQ((*r)["partitionlar"], json::array());
  EXPECT_EQ((*r)["grantlar"], json::array());

  // Eight queries in order; no partition list for a table without partitioning.
  EXPECT_EQ(sorgu_tablolari(s), DESCRIBE_TABLOLARI);
  for (const auto& p : s.cagrilar()) {
    EXPECT_EQ(p["ad"], "HR");
    EXPECT_EQ(p["degiskenler"], (json{{"o", "hr"}, {"n", "Emp"}}));  // bound as given, never folded
    EXPECT_EQ(p["maxSatir"], 2000);
    EXPECT_EQ(p["tampon"], 1000);
  }
  ASSERT_EQ(o.log_satirlari("describe").size(), 1u);
  EXPECT_THAT(o.log_satirlari("describe")[0], HasSubstr("hr.Emp"));
}

// A row from all_part_tables is what triggers the partition list. It is the ninth query and comes
// after the usual eight, because it depends on the answer to the last of them.
TEST(DescribeGetir, BolumluTabloBolumleriniAlir) {
  Ortam o;
  const json ozet = {{{"PARTITIONING_TYPE", "RANGE"}, {"PARTITION_COUNT", 2}, {"ANAHTAR", "TARIH"}}};
  const json bolumler = {{{"PARTITION_POSITION", 1}, {"PARTITION_NAME", "P1"}},
                         {{"PARTITION_POSITION", 2}, {"PARTITION_NAME", "P2"}}};
  SahteSidecar s(json{{"kurallar", {sorgu("all_part_tables", satirli(ozet)),
                                    sorgu("all_tab_partitions", satirli(bolumler)),
                                    sorgu("user_segments", satirli({{{"MB", 1.5}, {"SEGMENT_SAYISI", 3}}}))}}});
  auto r = describe::describe_getir(*o.u, o.u->durum<sidecar::SidecarDurum>(), "HR", "HR", "SATIS");
  ASSERT_TRUE(r) << r.error();
  EXPECT_EQ((*r)["partitionOzet"], ozet[0]);
  EXPECT_EQ((*r)["partitionlar"], bolumler);
  EXPECT_EQ((*r)["segment"]["SEGMENT_SAYISI"], 3);
  V beklenen = DESCRIBE_TABLOLARI;
  beklenen.push_back("all_tab_partitions");
  EXPECT_EQ(sorgu_tablolari(s), beklenen);
  // The hatalar member exists just when a section could not be read; a full describe does without
  // it.
  EXPECT_FALSE(r->contains("hatalar"));
}

TEST(DescribeGetir, HatalarBolumuylaYaDaKomutunHatasi) {
  struct Durum {
    std::string tablo;     // the query that fails
    bool komut_basarili;   // the constraint query alone does not fail the describe
    std::size_t sorgular;  // queries sent
  };
  const std::string ora = "ORA-00942: table or view does not exist";
  // The expected counts follow from the query order. A failure at all_triggers, the fourth table,
  // ends the describe after 4 queries, and one at all_tab_columns after 1. The last query fails at
  // 8, while a constraint failure is noted and the run goes on to 8 as well.
  for (const auto& d : {Durum{"all_constraints c", true, 8}, Durum{"all_tab_columns", false, 1},
                        Durum{"all_triggers", false, 4}, Durum{"all_part_tables", false, 8}}) {
    Ortam o;
    SahteSidecar s(json{{"kurallar", {sorgu(d.tablo, {{"hata", ora}, {"ofset", 7}})}}});
    auto r = describe::describe_getir(*o.u, o.u->durum<sidecar::SidecarDurum>(), "HR", "HR", "EMP");
    EXPECT_EQ(s.cagrilar().size(), d.sorgular) << d.tablo;
    if (!d.komut_basarili) {
      ASSERT_FALSE(r) << d.tablo;
      // The message is followed by the control character 0x1f and the offset, here 7. The two
      // literals are kept apart because \"\\x1f7\" would be read as a single hex escape.
      EXPECT_EQ(r.error(), ora + "\x1f" + "7") << d.tablo;  // as the call delivered it
      EXPECT_TRUE(o.log_satirlari("describe").empty()) << d.tablo;
      continue;
    }
    ASSERT_TRUE(r) << r.error();
    // The tabs can tell "could not be read" from "none": the section is named with the message.
    EXPECT_EQ((*r)["kisitlar"], json::array());
    // Inside the report the section's message comes without the separator and offset that the
    // failed command carries.
    EXPECT_EQ((*r)["hatalar"], (json{{"kisitlar", ora}}));
    // The nine usual members plus hatalar.
    EXPECT_EQ(r->size(), 10u);
    EXPECT_EQ(o.log_satirlari("describe").size(), 1u);
  }
}

// An answer without rows member is not the same as an empty list, and the describe must survive
// it. No partition summary can be read from it either, so the partition list is not asked for and
// the count stays at eight. The last call lacks the object name and has to be refused.
TEST(DescribeGetir, YonlendiricidenVeSatirListesizCevap) {
  Ortam o;
  // A reply without a row list leaves the column list null and the single-row parts null.
  SahteSidecar s(json{{"kurallar", {{{"metod", "sorgula"}, {"sonuc", json::object()}}}}});
  auto y = o.komut("describe_getir", {{"baglanti", "HR"}, {"owner", "HR"}, {"ad", "EMP"}});
  ASSERT_TRUE(y.basarili) << y.metin;
  json r = json::parse(y.metin);
  EXPECT_TRUE(r["kolonlar"].is_null());
  EXPECT_TRUE(r["istatistik"].is_null());
  EXPECT_EQ(r["partitionlar"], json::array());
  EXPECT_EQ(s.cagrilar().size(), 8u);
  EXPECT_FALSE(o.komut("describe_getir", {{"baglanti", "HR"}, {"owner", "HR"}}).basarili);
}

TEST(KolonlarGetir, AdlarDuzeltilir) {
  // The order of the steps shows in the results. Outer blanks go first, then the quotes at both
  // ends, however many, and then the rest is upper-cased. A blank inside the quotes survives
  // because nothing is trimmed afterwards. Dotless ı and plain i both become I, so no Turkish
  // dotted capital appears.
  const std::pair<const char*, const char*> durumlar[] = {
      {" \"emp\" ", "EMP"}, {"emp", "EMP"}, {"\"\"Emp_1\"", "EMP_1"}, {"  \" \"  ", " "}, {"\"\"", ""}, {"ıi", "II"},
  };
  for (auto [girdi, beklenen] : durumlar) EXPECT_EQ(describe::ad_duzelt(girdi), beklenen) << girdi;
}

// Follows one table through three requests: a miss that asks Oracle and stores the columns, a hit,
// and a miss caused by a newer DDL time.
TEST(KolonlarGetir, IkinciCagriCachetenDdlDegisinceYeniden) {
  IndeksliOrtam o("HR");
  objeler_yaz(*o.db, {{"HR", "EMP", "TABLE"}, {"SCOTT", "EMP", "TABLE"}});
  SahteSidecar s(json{{"kurallar", {sorgu("all_tab_columns", satirli(KOLON_SATIRLARI))}}});

  // The index key is trimmed; the session name is the connection name as passed.
  auto ilk = o.kolonlar(" HR ", "\"hr\" ", " \"emp\" ");
  ASSERT_TRUE(ilk) << ilk.error();
  EXPECT_EQ(*ilk, (json{{"owner", "HR"}, {"tablo", "EMP"}, {"kolonlar", KOLON_SATIRLARI}}));
  ASSERT_EQ(s.cagrilar().size(), 1u);
  EXPECT_EQ(s.cagrilar()[0]["ad"], " HR ");
  EXPECT_EQ(s.cagrilar()[0]["degiskenler"], (json{{"o", "HR"}, {"n", "EMP"}}));
  EXPECT_THAT(s.cagrilar()[0]["sql"].get<std::string>(), ::testing::Not(HasSubstr("data_default")));
  // The stored row carries the object's DDL time from the index. Comparing the two is how a later
  // request decides whether the columns still hold.
  EXPECT_EQ(say(*o.db, "SELECT count(*) FROM kolon_cache WHERE owner = 'HR' AND ddl_zamani = '2024-01-01 00:00:00'"), 1);

  auto ikinci = o.komut("kolonlar_getir", {{"baglanti", "HR"}, {"owner", "HR"}, {"tablo", "EMP"}});
  ASSERT_TRUE(ikinci.basarili) << ikinci.metin;
  EXPECT_EQ(json::parse(ikinci.metin), *ilk);
  EXPECT_EQ(s.cagrilar().size(), 1u);  // answered from the cache

  // Moves the object's DDL time forward, as a synchronisation after an ALTER TABLE would. The
  // cached row still says January, so the third request has to ask again.
  o.db->exec("UPDATE objects SET last_ddl_time = '2024-06-01 00:00:00' WHERE owner = 'HR'");
  auto ucuncu = o.kolonlar("HR", "HR", "EMP");
  ASSERT_TRUE(ucuncu) << ucuncu.error();
  EXPECT_EQ(s.cagrilar().size(), 2u);
  // The new columns replace the old row; a second row for the same table would show here as 2.
  EXPECT_EQ(say(*o.db, "SELECT count(*) FROM kolon_cache"), 1);
  EXPECT_EQ(say(*o.db, "SELECT count(*) FROM kolon_cache WHERE ddl_zamani = '2024-06-01 00:00:00'"), 1);
  EXPECT_TRUE(o.log_satirlari("kolonlar_getir").empty());
}

TEST(KolonlarGetir, CozumlemeVeHatalar) {
  IndeksliOrtam o("HR");
  objeler_yaz(*o.db, {{"HR", "HEDEF", "TABLE"}, {"APP", "V", "VIEW"}, {"HR", "PKG", "PACKAGE"}});
  o.db->exec("INSERT INTO synonyms VALUES ('PUBLIC', 'SYN', 'HR', 'HEDEF')");
  // The DDL time matches the object's, so this row counts as a hit although its content cannot be
  // parsed. The expected result is an empty column list and no query.
  o.db->exec("INSERT INTO kolon_cache VALUES ('APP', 'V', '2024-01-01 00:00:00', 'not json')");
  SahteSidecar s(json{{"kurallar", {sorgu("all_tab_columns", {{"hata", "ORA-01031: insufficient privileges"}})}}});

  struct Durum {
    std::optional<std::string> owner;
    std::string tablo;
    json beklenen;  // null: not resolved
  };
  // PKG is in the index, but as a package, which has no columns, so it gives null just as an
  // unknown name does. The lower-case v with no owner is found as APP's view.
  for (const auto& d : {Durum{std::nullopt, "PKG", nullptr}, Durum{" \"\" ", "nope", nullptr},
                        Durum{std::nullopt, "v", {{"owner", "APP"}, {"tablo", "V"}, {"kolonlar", json::array()}}}}) {
    auto r = o.kolonlar("HR", d.owner, d.tablo);
    ASSERT_TRUE(r) << d.tablo << ": " << r.error();
    EXPECT_EQ(*r, d.beklenen) << d.tablo;
  }
  EXPECT_TRUE(s.cagrilar().empty());  // unresolved names and a broken cache row never reach Oracle

  // A synonym resolves to its target; Oracle's error passes through and nothing is cached.
  auto syn = o.kolonlar("HR", std::nullopt, "syn");
  ASSERT_FALSE(syn);
  EXPECT_EQ(syn.error(), "ORA-01031: insufficient privileges");
  EXPECT_EQ(s.cagrilar().at(0)["degiskenler"], (json{{"o", "HR"}, {"n", "HEDEF"}}));
  EXPECT_EQ(say(*o.db, "SELECT count(*) FROM kolon_cache WHERE tablo = 'HEDEF'"), 0);

  // No index is registered for PROD, so the request fails before any query; the call count stays
  // at the one sent for the synonym.
  auto yok = o.kolonlar("PROD", "HR", "EMP");
  ASSERT_FALSE(yok);
  EXPECT_EQ(yok.error(), "indeks yok");
  EXPECT_EQ(s.cagrilar().size(), 1u);
}

TEST(SequenceGetir, SatirYaDaNull) {
  Ortam o;
  // MAX_VALUE is text because its 28 digits do not fit a 64-bit integer. The row must come back
  // exactly as sent.
  const json seq = {{"MIN_VALUE", 1}, {"MAX_VALUE", "9999999999999999999999999999"}, {"INCREMENT_BY", 1},
                    {"CYCLE_FLAG", "N"}, {"ORDER_FLAG", "N"}, {"CACHE_SIZE", 20}, {"LAST_NUMBER", 41}};
  // The rules select by the bound name, not by the SQL, so one query text can give a row, an
  // error, or, for YOK_SEQ which no rule matches, no rows.
  SahteSidecar s(json{{"kurallar", {{{"metod", "sorgula"}, {"eslesme", {{"degiskenler.n", "^EMP_SEQ$"}}},
                                     {"sonuc", {{"satirlar", {seq}}}}},
                                    {{"metod", "sorgula"}, {"eslesme", {{"degiskenler.n", "^KIRIK$"}}},
                                     {"hata", "ORA-01031: insufficient privileges"}}}}});
  auto& d = o.u->durum<sidecar::SidecarDurum>();
  auto var = describe::sequence_getir(*o.u, d, "HR", "hr", "EMP_SEQ");
  ASSERT_TRUE(var) << var.error();
  EXPECT_EQ(*var, seq);
  auto yok = o.komut("sequence_getir", {{"baglanti", "HR"}, {"owner", "HR"}, {"ad", "YOK_SEQ"}});
  ASSERT_TRUE(yok.basarili) << yok.metin;
  // A sequence that is not found is a success with the value null; the two log lines counted below
  // include this call.
  EXPECT_EQ(yok.metin, "null");
  EXPECT_EQ(describe::sequence_getir(*o.u, d, "HR", "HR", "KIRIK").error(), "ORA-01031: insufficient privileges");

  auto p = s.cagrilar();
  ASSERT_EQ(p.size(), 3u);
  EXPECT_THAT(p[0]["sql"].get<std::string>(), HasSubstr("FROM all_sequences WHERE sequence_owner = :o"));
  EXPECT_EQ(p[0]["degiskenler"], (json{{"o", "hr"}, {"n", "EMP_SEQ"}}));
  auto log = o.log_satirlari("sequence_getir");
  ASSERT_EQ(log.size(), 2u);  // not for the failed call
  EXPECT_THAT(log[0], HasSubstr("hr.EMP_SEQ"));
}

TEST(KolonlarGetir, OracleBeklenirkenIndeksKilidiSerbest) {
  IndeksliOrtam o("HR");
  objeler_yaz(*o.db, {{"HR", "EMP", "TABLE"}});
  // The delay keeps the request waiting for its answer long enough for the main thread to try the
  // lock.
  SahteSidecar s(json{{"kurallar", {sorgu("all_tab_columns", {{"gecikmeMs", 1500}, {"sonuc", {{"satirlar", KOLON_SATIRLARI}}}})}}});
  auto f = std::async(std::launch::async, [&] { return o.kolonlar("HR", "HR", "EMP"); });
  // Waits until the query is in the fake's log. Trying the lock earlier could hit the moment when
  // the request still reads the index, which would say nothing about the wait for Oracle.
  ASSERT_TRUE(bekle_ki([&] { return !s.cagrilar().empty(); }));
  {
    // Synchronisation and source fetches must not wait for Oracle's answer to a completion request.
    std::unique_lock l(o.u->durum<Indeks>().kilit, std::try_to_lock);
    // The braces around this check release the lock again before the result is awaited, so the
    // request can go back to the index and store its columns.
    EXPECT_TRUE(l.owns_lock());
  }
  ASSERT_EQ(f.wait_for(10s), std::future_status::ready);
  auto r = f.get();
  ASSERT_TRUE(r) << r.error();
  EXPECT_EQ((*r)["kolonlar"], KOLON_SATIRLARI);
}

TEST(DescribeGetir, KopanAnaOturumBirKezYenidenAcilir) {
  const std::string kopuk = surucu_hatasi::KOPTU;
  // kez is how often the rule answers with the dropped-session error. With 1 the repeated query
  // succeeds, with 2 it fails again and no further reopening may follow.
  for (int kez : {1, 2}) {
    // A dropped session on the first query: reopened once; a second drop ends the describe with its text.
    oturum_yardim::Bagli b(json{{"kurallar", {sorgu("all_tab_columns", {{"kez", kez}, {"hata", kopuk}})}}});
    auto r = describe::describe_getir(*b.s.u, b.s.d, "HR", "HR", "EMP");
    auto o = b.s.ozet();
    // The next check forms an iterator four entries in, so a shorter log has to end the test here.
    ASSERT_GE(o.size(), 4u);
    EXPECT_EQ(V(o.begin(), o.begin() + 4), (V{"sorgula HR", "kapat HR", "baglan HR", "sorgula HR"})) << kez;
    if (kez == 1) {
      ASSERT_TRUE(r) << r.error();
      // Four entries for the failed query, close, connect and repeat, plus the seven remaining
      // describe queries, make 11.
      EXPECT_EQ(o.size(), 11u);
    } else {
      ASSERT_FALSE(r);
      EXPECT_EQ(r.error(), kopuk);
      EXPECT_EQ(o.size(), 4u);
    }
  }
}
