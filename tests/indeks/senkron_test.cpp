// The full synchronisation and the refresh of one object: pages, events, the one transaction, the lost-session
// retry, the guard, synonym pages, and refreshes held back while a synchronisation of their index runs.
#include "indeks/senkron.h"

#include <condition_variable>
#include <mutex>

#include "ortak/dil.h"
#include "yardim/indeks_yardim.h"
#include "yardim/surucu_hatalari.h"
#include "indeks/palet.h"

using namespace indeks_test;

namespace {

// The exact text matters, since sayfa_mi and the request checks compare the whole statement.
// Paging goes by key: each page asks for ids above the last one reached, so the ORDER BY is what
// lets the last row's id serve as the next :son.
constexpr const char* SAYFA_SQL =
    "SELECT object_id, owner, object_name, object_type, status, to_char(last_ddl_time,'YYYY-MM-DD HH24:MI:SS') ldt "
    "FROM all_objects WHERE object_id > :son ORDER BY object_id FETCH FIRST 25000 ROWS ONLY";

json satirlar(json v) { return {{"kolonlar", json::array()}, {"satirlar", std::move(v)}, {"bitti", true}}; }

// The id goes in as a JSON number, while generated pages can deliver text ids, so both forms get
// exercised. LDT is fixed, and the upper-case keys follow the column names of a reply.
json obje(std::int64_t id, const std::string& owner, const std::string& ad, const std::string& tip = "TABLE") {
  return {{"OBJECT_ID", id}, {"OWNER", owner}, {"OBJECT_NAME", ad}, {"OBJECT_TYPE", tip}, {"STATUS", "VALID"},
          {"LDT", "2025-01-02 03:04:05"}};
}

// A generated page of the fake: `adet` rows whose ids are the row number behind `onek` (a string id when the
// prefix is not empty), all upper-case names behind `ad`.
json uretilen_sayfa(const std::string& son, int adet, const std::string& onek, const std::string& ad) {
  // The anchors keep one page's rule from answering another's request: unanchored, "25000" would
  // also be found in 100000025000. Each page needs its own `son`, equal to the last id of the page
  // before.
  return {{"metod", "sorgula"},
          {"eslesme", {{"sql", "FROM all_objects WHERE object_id > :son"}, {"degiskenler.son", "^" + son + "$"}}},
          {"uret",
           {{"satirSayisi", adet},
            {"kolonlar", {"OBJECT_ID", "OWNER", "OBJECT_NAME", "OBJECT_TYPE", "STATUS", "LDT"}},
            {"sablon",
             {{"OBJECT_ID", onek.empty() ? "{i}" : onek + "{i}"},
              {"OWNER", "HR"},
              {"OBJECT_NAME", ad + "_{i}"},
              {"OBJECT_TYPE", "TABLE"},
              {"STATUS", "VALID"},
              {"LDT", "2025-01-02 03:04:05"}}}}}};
}

// 60,000 objects: 25,000 with numeric ids, 25,000 and 10,000 with string ids, then the empty page.
json altmis_bin(std::optional<json> ucuncu_sayfa = std::nullopt) {
  // The rules form a chain through the last ids: page one ends at 25000; page two's prefix 1000000
  // before row 25000 gives 100000025000; page three's 20000000000 before 10000 gives
  // 2000000000010000, which the empty page answers. Changing a row count or a prefix means
  // changing the next rule's key too.
  json k = json::array();
  k.push_back({{"metod", "sorgula"}, {"eslesme", {{"sql", "count\\(\\*\\) N FROM all_objects"}}},
               {"sonuc", satirlar({{{"N", "60000"}}})}});
  k.push_back(uretilen_sayfa("0", 25000, "", "BIR"));
  k.push_back(uretilen_sayfa("25000", 25000, "1000000", "IKI"));
  // A caller's rule takes the place of the third page and must match the same key, 100000025000,
  // to be reached.
  if (ucuncu_sayfa)
    k.push_back(*ucuncu_sayfa);
  else
    k.push_back(uretilen_sayfa("100000025000", 10000, "20000000000", "UC"));
  k.push_back({{"metod", "sorgula"}, {"eslesme", {{"degiskenler.son", "^2000000000010000$"}}}, {"sonuc", satirlar(json::array())}});
  // The null TABLE_NAME is deliberate: the index is expected to hold it as an empty text. Tests
  // that want other synonyms remove this rule by its place at the end, so it has to stay last.
  k.push_back({{"metod", "sorgula"},
               {"eslesme", {{"sql", "FROM all_synonyms ORDER BY"}}},
               {"sonuc", satirlar({{{"OWNER", "PUBLIC"}, {"SYNONYM_NAME", "EMP"}, {"TABLE_OWNER", "HR"}, {"TABLE_NAME", "EMP"}},
                                   {{"OWNER", "APP"}, {"SYNONYM_NAME", "DEPT"}, {"TABLE_OWNER", "HR"}, {"TABLE_NAME", nullptr}}})}});
  return {{"kurallar", k}};
}

// A door driven by a function of the test, with a log of what was asked.
struct Betikli {
  // Guards the request log and the reopen counter, because a synchronisation and a refresh may
  // come through the same door on different threads.
  std::mutex kilit;
  std::vector<json> istekler;
  int yeniden = 0;
  // Has to be set before the door is used; calling an empty std::function throws. It may run on
  // several threads at once, so state it captures needs its own protection.
  std::function<Sonuc<json>(const json& p)> yanit;
  Sonuc<void> yeniden_sonuc{};

  // The callbacks capture `this`, so the Betikli must outlive each door made from it and any run
  // still using that door. Passing false leaves yeniden_ac empty, which stands for a door that
  // cannot reopen a session.
  senkron::Kapi kapi(bool yeniden_acar = true) {
    senkron::Kapi k;
    k.cagri = [this](std::string_view metod, const json& p) -> Sonuc<json> {
      EXPECT_EQ(metod, "sorgula");
      {
        std::lock_guard l(kilit);
        istekler.push_back(p);
      }
      // Called after the lock is released: an answer may block on a latch while another thread's
      // request has to be logged and answered.
      return yanit(p);
    };
    if (yeniden_acar)
      k.yeniden_ac = [this](const std::string& ad) -> Sonuc<void> {
        std::lock_guard l(kilit);
        ++yeniden;
        // Reopening has to name the session of the request that just failed. back() relies on a
        // request having been logged before the first reopen.
        EXPECT_EQ(ad, istekler.back()["ad"]);
        return yeniden_sonuc;
      };
    return k;
  }
  // Returns a copy taken under the lock, so a test can walk it while requests still arrive.
  std::vector<json> gelen() {
    std::lock_guard l(kilit);
    return istekler;
  }
};

bool sayim_mi(const json& p) { return p["sql"].get<std::string>().find("count(*)") != std::string::npos; }
// Full equality rather than a search, so a changed page statement falls through to the catalogue's
// empty answer and shows up as missing rows.
bool sayfa_mi(const json& p) { return p["sql"] == SAYFA_SQL; }
// The synonym pages' "WHERE owner > :o OR (owner = :o" does not contain this text, so they are not
// mistaken for a refresh.
bool tazeleme_mi(const json& p) { return p["sql"].get<std::string>().find("WHERE owner = :o") != std::string::npos; }

// A small catalogue served by a function: the count, one page, the empty page, no synonyms; refreshes are
// answered by `tazele`.
std::function<Sonuc<json>(const json&)> katalog(std::vector<json> objeler,
                                                std::function<Sonuc<json>(const json&)> tazele = nullptr) {
  // Both arguments are captured by value, so the returned function can outlive the caller's list.
  // Synonym requests, and refreshes when no `tazele` was given, end at the last line with no rows.
  return [objeler, tazele](const json& p) -> Sonuc<json> {
    if (sayim_mi(p)) return satirlar({{{"N", objeler.size()}}});
    // The key 0 gets the whole list and any other key gets nothing. With ids 1 and 2 the run
    // therefore asks twice: after 0, then after 2, where the empty page ends it.
    if (sayfa_mi(p)) return satirlar(p["degiskenler"]["son"] == 0 ? json(objeler) : json::array());
    if (tazeleme_mi(p) && tazele) return tazele(p);
    return satirlar(json::array());
  };
}

// A one-shot latch.
struct Kapi_ac {
  // Guards `acik`. The flag is set under the lock and tested by the wait's predicate, so opening
  // before anyone waits is not lost. Nothing closes the latch again: later waits return at once.
  std::mutex m;
  std::condition_variable c;
  bool acik = false;
  void ac() {
    std::lock_guard l(m);
    acik = true;
    c.notify_all();
  }
  // False means the time ran out. The limit turns a lost signal into a failed test instead of a
  // hang.
  bool bekle(std::chrono::milliseconds en_fazla = 20s) {
    std::unique_lock l(m);
    return c.wait_for(l, en_fazla, [&] { return acik; });
  }
};

}  // namespace

// A cell that is not a whole 64-bit number becomes 0, which the paging key treats as "no id"; see
// the test of a page that does not move on.
TEST(SenkronHucre, NumbersTextsAndLostSessions) {
  struct S {
    json v;
    std::int64_t beklenen;
  };
  // The whole text must be the number: a leading '+' is accepted, while spaces, fractions and hex
  // are not. One past INT64_MAX gives 0 rather than wrapping or clamping, as text and as an
  // unsigned JSON number alike. The JSON float 1.0 gives 0 as well.
  for (const auto& s : {S{"42", 42}, S{"+7", 7}, S{"-9223372036854775808", INT64_MIN}, S{"9223372036854775807", INT64_MAX},
                        S{"9223372036854775808", 0}, S{"", 0}, S{"-", 0}, S{"+", 0}, S{"1 ", 0}, S{" 1", 0}, S{"1.5", 0},
                        S{"0x10", 0}, S{42, 42}, S{-3, -3}, S{json(18446744073709551615ull), 0}, S{1.0, 0}, S{nullptr, 0},
                        S{true, 0}, S{json::array({1}), 0}, S{json::object(), 0}})
    EXPECT_EQ(senkron::sayi(s.v), s.beklenen) << s.v.dump();

  struct M {
    json v;
    std::string beklenen;
  };
  // Null becomes an empty text and a string loses its quotes; other values come out as their JSON.
  for (const auto& m : {M{nullptr, ""}, M{"x", "x"}, M{5, "5"}, M{true, "true"}, M{json::array({1, "a"}), R"([1,"a"])"}})
    EXPECT_EQ(senkron::metin(m.v), m.beklenen) << m.v.dump();

  // The code may stand anywhere in the message, as "x NJS-500 y" shows.
  for (const char* h : {"ORA-03113: end-of-file on communication channel", "x NJS-500 y", "NJS-003: invalid connection",
                        "DPI-1080: connection was closed", "ORA-03114", "ORA-03135: connection lost contact",
                        "ORA-02396: exceeded maximum idle time", surucu_hatasi::KOPTU, surucu_hatasi::KAPANDI,
                        surucu_hatasi::OTURUM_SONLANDIRILDI})
    EXPECT_TRUE(senkron::oturum_kopuk_mu(h)) << h;
  // The missing-connection message is localised, so it has to be recognised in both languages
  // whatever the interface is set to.
  for (bool tr : {false, true})
    EXPECT_TRUE(senkron::oturum_kopuk_mu(dil::metin("sidecar.baglanti-yok", tr))) << tr;
  // Matching is case-sensitive, and an ordinary ORA error must not count as a lost session, or a
  // plain SQL mistake would trigger a reopen.
  for (const char* h : {"ora-03113", "ORA-00942: table or view does not exist", ""})
    EXPECT_FALSE(senkron::oturum_kopuk_mu(h)) << h;
}

// The old index is seeded with things that must go (an object and a source with its search text)
// and one that must stay (a column cache entry), so the checks at the end can tell replacement
// from wiping.
TEST(SenkronBaslat, SixtyThousandObjectsFromTheFakeSidecar) {
  Ortam o;
  SahteSidecar s(altmis_bin());
  auto eski_db = indeks::ac(o.dosya("HR"));
  ASSERT_TRUE(eski_db);
  objeler_yaz(**eski_db, {{"OLD", "GONE", "TABLE"}});
  ASSERT_TRUE(indeks::kolon_cache_yaz(**eski_db, "HR", "EMP", "t", "[]"));
  auto idler = objeler_yaz(**eski_db, {{"OLD", "SRC", "PACKAGE BODY"}});
  kaynak_yaz(**eski_db, idler[0], "PACKAGE BODY SRC IS kelime END;");
  eski_db->reset();
  // Fills the palette's cache, so that its absence after the run proves that the run dropped it.
  ASSERT_TRUE(palet::onbellek(*o.u, o.u->durum<Palet>(), o.u->durum<Indeks>(), "HR"));
  auto onceki = o.kayitli("HR");

  auto k = o.komut("senkron_baslat", {{"ad", "HR"}});
  ASSERT_TRUE(k.basarili) << k.metin;
  json r = json::parse(k.metin);
  EXPECT_EQ(r["obje"], 60000);
  EXPECT_TRUE(r["sureMs"].is_number_integer());

  // Progress counts are running totals, sent after each page that brought rows: 25000, 50000,
  // 60000. The empty fourth page sends none, and the final event repeats the total with `bitti`.
  std::vector<json> beklenen;
  for (int n : {25000, 50000, 60000}) beklenen.push_back({{"alinan", n}, {"toplam", 60000}, {"baglanti", "HR"}});
  beklenen.push_back({{"alinan", 60000}, {"toplam", 60000}, {"baglanti", "HR"}, {"bitti", true}});
  EXPECT_EQ(o.olaylar("senkron"), beklenen);

  // One count, four pages with the keys reached (numeric and string ids alike), one synonym page.
  auto c = s.cagrilar();
  ASSERT_EQ(c.size(), 6u);
  EXPECT_EQ(c[0], (json{{"ad", "HR"}, {"sql", "SELECT count(*) N FROM all_objects"}, {"maxSatir", 1}}));
  // Each key is the last id of the page before. The last two arrived as text, yet they must be
  // sent back as numbers.
  std::vector<std::int64_t> sonlar = {0, 25000, 100000025000, 2000000000010000};
  for (std::size_t i = 0; i < sonlar.size(); ++i)
    EXPECT_EQ(c[1 + i], (json{{"ad", "HR"}, {"sql", SAYFA_SQL}, {"degiskenler", {{"son", sonlar[i]}}}, {"maxSatir", 25000},
                              {"tampon", 5000}}));
  EXPECT_EQ(c[5]["maxSatir"], 25000);
  // The first synonym page has no key to continue from; a following page would carry the last
  // owner and name.
  EXPECT_FALSE(c[5].contains("degiskenler"));

  auto yeni = o.kayitli("HR");
  ASSERT_NE(yeni, nullptr);
  EXPECT_NE(yeni, onceki);  // replaced by a connection opened after the commit
  SQLite::Database& d = *yeni;
  EXPECT_EQ(say(d, "SELECT count(*) FROM objects"), 60000);
  EXPECT_EQ(say(d, "SELECT count(*) FROM objects WHERE owner = 'OLD'"), 0);
  // An id beyond 32 bits must survive the path from text cell to stored integer.
  EXPECT_EQ(say(d, "SELECT obj_id FROM objects WHERE name = 'UC_10000'"), 2000000000010000);
  EXPECT_EQ(d.execAndGet("SELECT last_ddl_time FROM objects WHERE name = 'BIR_1'").getString(), "2025-01-02 03:04:05");
  EXPECT_EQ(say(d, "SELECT count(*) FROM ad_fts WHERE ad_fts MATCH 'iki'"), 25000);
  EXPECT_EQ(say(d, "SELECT count(*) FROM synonyms"), 2);
  EXPECT_EQ(d.execAndGet("SELECT hedef_ad FROM synonyms WHERE name = 'DEPT'").getString(), "");
  EXPECT_EQ(say(d, "SELECT count(*) FROM kaynaklar"), 0);
  EXPECT_EQ(say(d, "SELECT count(*) FROM kaynak_fts WHERE kaynak_fts MATCH 'kelime'"), 0);
  EXPECT_EQ(say(d, "SELECT count(*) FROM kolon_cache"), 1);
  fts_tutarli(d, "ad_fts");

  EXPECT_FALSE(o.u->durum<Palet>().baglantilar.contains("HR"));
  auto log = o.log_satirlari("senkron_tam");
  ASSERT_EQ(log.size(), 1u);
  EXPECT_NE(log[0].find("| obje=60000 baglanti=HR"), std::string::npos);
  EXPECT_FALSE(senkron::suruyor_mu("HR"));
}

// A good run comes first, so there is a committed index to protect. The second run fails after
// 50,000 rows were read, which shows that pages already taken are rolled back with the rest.
TEST(SenkronBaslat, AFailedThirdPageLeavesThePreviousIndex) {
  Ortam o;
  {
    SahteSidecar ilk(altmis_bin());
    ASSERT_TRUE(o.komut("senkron_baslat", {{"ad", "HR"}}).basarili);
    // The environment lives on and meets a second fake below, so the first one's sidecar state is
    // closed before its fake goes out of scope.
    sidecar::kapat(o.u->durum<sidecar::SidecarDurum>());
  }
  auto onceki = o.kayitli("HR");
  std::string ozet_once = icerik_ozeti(*onceki);
  ASSERT_TRUE(palet::onbellek(*o.u, o.u->durum<Palet>(), o.u->durum<Indeks>(), "HR"));
  o.arka->olaylari_temizle();

  SahteSidecar s(altmis_bin(json{{"metod", "sorgula"},
                                 {"eslesme", {{"degiskenler.son", "^100000025000$"}}},
                                 {"hata", "ORA-01555: snapshot too old"}}));
  auto k = o.komut("senkron_baslat", {{"ad", "HR"}});
  EXPECT_FALSE(k.basarili);
  EXPECT_EQ(k.metin, "ORA-01555: snapshot too old");
  auto olay = o.olaylar("senkron");
  // Two progress events for the pages that arrived, then a final one with zero counts. The final
  // event is sent on failure too, so a listener can end its progress display.
  ASSERT_EQ(olay.size(), 3u);
  EXPECT_EQ(olay.back(), (json{{"alinan", 0}, {"toplam", 0}, {"bitti", true}, {"baglanti", "HR"}}));

  // The same connection object must remain: it is replaced only after a commit.
  EXPECT_EQ(o.kayitli("HR"), onceki);
  EXPECT_EQ(say(*onceki, "SELECT count(*) FROM objects"), 60000);
  EXPECT_EQ(icerik_ozeti(*onceki), ozet_once);
  // A second connection reads the file itself, so the digest covers what was committed and not
  // merely what the kept connection sees.
  SQLite::Database ayri(o.dosya("HR"));
  EXPECT_EQ(icerik_ozeti(ayri), ozet_once);
  EXPECT_TRUE(o.u->durum<Palet>().baglantilar.contains("HR"));  // nothing changed, nothing dropped
  EXPECT_TRUE(o.log_satirlari("senkron_tam").size() == 1u);
}

// The name is used in two forms: trimmed for the index file and the connection's key, and as given
// for the session and the events.
TEST(SenkronBaslat, EmptyCatalogueBlankNameAndTheColumnCache) {
  Ortam o;
  Betikli b;
  b.yanit = katalog({});
  auto r = senkron::senkron_baslat(*o.u, b.kapi(), " Prod ");
  ASSERT_TRUE(r) << r.error();
  EXPECT_EQ((*r)["obje"], 0);
  // Only the final event: the one empty page adds nothing.
  EXPECT_EQ(o.olaylar("senkron"), (std::vector<json>{{{"alinan", 0}, {"toplam", 0}, {"baglanti", " Prod "}, {"bitti", true}}}));
  EXPECT_TRUE(fs::exists(o.dosya("Prod")));
  EXPECT_NE(o.kayitli("Prod"), nullptr);
  EXPECT_EQ(o.kayitli(" Prod "), nullptr);
  for (const auto& p : b.gelen()) EXPECT_EQ(p["ad"], " Prod ");  // the session keeps the name as given
  EXPECT_EQ(b.gelen().size(), 3u);                                  // count, empty page, synonyms
  // An index without objects still counts as present, unlike a missing one.
  EXPECT_TRUE(indeks::indeks_hazirla_ic(*o.u, o.u->durum<Indeks>(), "Prod"));
}

// A lost session on the count is worth one reopen and one repeat; the table fixes which error
// comes back when that does not help.
TEST(SenkronBaslat, ALostSessionIsReopenedOnceForTheCount) {
  Ortam o;
  struct D {
    std::vector<std::string> sayim_hatalari;
    bool yeniden_acar;
    Sonuc<void> yeniden;
    std::optional<std::string> beklenen_hata;
    int yeniden_sayisi;
    std::size_t sayim_sayisi;
  };
  const std::string kopuk = surucu_hatasi::KOPTU;
  // In order: the repeat succeeds (one reopen, two counts); the repeat is lost too, and its error
  // is returned without a second reopen; the reopen fails and its own error replaces the first,
  // with no repeat; the door cannot reopen; the error is not a lost session, so nothing is
  // retried.
  for (const auto& d : {D{{kopuk}, true, {}, std::nullopt, 1, 2},
                        D{{kopuk, kopuk}, true, {}, kopuk, 1, 2},
                        D{{kopuk}, true, hata("ws.baglanti-kapali"), "ws.baglanti-kapali", 1, 1},
                        D{{kopuk}, false, {}, kopuk, 0, 1},
                        D{{"ORA-00942: table or view does not exist"}, true, {}, "ORA-00942: table or view does not exist", 0, 1}}) {
    Betikli b;
    // Shared, because the answering lambda is not mutable and std::function may copy it; all
    // copies must use up the same list of errors.
    auto kalan = std::make_shared<std::vector<std::string>>(d.sayim_hatalari);
    auto katalog_ = katalog({obje(1, "HR", "EMP")});
    b.yanit = [kalan, katalog_](const json& p) -> Sonuc<json> {
      if (sayim_mi(p) && !kalan->empty()) {
        std::string h = kalan->front();
        kalan->erase(kalan->begin());
        return hata(h);
      }
      return katalog_(p);
    };
    b.yeniden_sonuc = d.yeniden;
    // The environment is shared by all rows of the table, so an earlier row's events must not be
    // mistaken for this one's.
    o.arka->olaylari_temizle();
    auto r = senkron::senkron_baslat(*o.u, b.kapi(d.yeniden_acar), "HR");
    if (d.beklenen_hata) {
      ASSERT_FALSE(r);
      EXPECT_EQ(r.error(), *d.beklenen_hata);
      EXPECT_EQ(o.olaylar("senkron").back(), (json{{"alinan", 0}, {"toplam", 0}, {"bitti", true}, {"baglanti", "HR"}}));
    } else {
      ASSERT_TRUE(r) << r.error();
      EXPECT_EQ((*r)["obje"], 1);
    }
    EXPECT_EQ(b.yeniden, d.yeniden_sayisi);
    std::size_t sayim = 0;
    for (const auto& p : b.gelen()) sayim += sayim_mi(p);
    EXPECT_EQ(sayim, d.sayim_sayisi);
  }
}

TEST(SenkronBaslat, OneRunPerNameAtATime) {
  Ortam o;
  Kapi_ac giris, cikis;
  Betikli b;
  auto katalog_ = katalog({obje(1, "HR", "EMP")});
  // Holds the run of HR inside its count, at a point where the name is already taken. Other names
  // pass straight through, so SCOTT can finish meanwhile.
  b.yanit = [&](const json& p) -> Sonuc<json> {
    if (p["ad"] == "HR" && sayim_mi(p)) {
      giris.ac();
      cikis.bekle();
    }
    return katalog_(p);
  };
  auto kapi = b.kapi();
  auto ilk = std::async(std::launch::async, [&] { return senkron::senkron_baslat(*o.u, kapi, "HR"); });
  // If this fails, the future's destructor still waits for the run, which ends once `cikis` times
  // out.
  ASSERT_TRUE(giris.bekle());
  EXPECT_TRUE(senkron::suruyor_mu("HR"));

  std::size_t olay = o.olaylar("senkron").size();
  auto ikinci = senkron::senkron_baslat(*o.u, kapi, "HR");
  ASSERT_FALSE(ikinci);
  EXPECT_EQ(ikinci.error(), "A metadata sync is already running for this connection");
  // The refused call must not send a final event: listeners would take it for the end of the run
  // still going on.
  EXPECT_EQ(o.olaylar("senkron").size(), olay);  // no event

  auto baska = senkron::senkron_baslat(*o.u, kapi, "SCOTT");  // another name runs meanwhile
  ASSERT_TRUE(baska) << baska.error();

  cikis.ac();
  ASSERT_TRUE(ilk.get());
  EXPECT_FALSE(senkron::suruyor_mu("HR"));
  ASSERT_TRUE(senkron::senkron_baslat(*o.u, kapi, "HR"));  // the name was let go
}

TEST(SenkronBaslat, SynonymsComeInPagesAndNothingIsCutOff) {
  Ortam o;
  json k = altmis_bin()["kurallar"];
  // Drops altmis_bin's own synonym rule, which is the last one, so that the generated page below
  // answers instead.
  k.erase(k.size() - 1);
  // The rule can produce 30000 rows but the request allows 25000, so the page ends at S25000 and
  // the run has to ask on from there. The one row of the next page makes 25001.
  k.push_back({{"metod", "sorgula"},
               {"eslesme", {{"sql", "FROM all_synonyms ORDER BY"}}},
               {"uret",
                {{"satirSayisi", 30000},
                 {"kolonlar", {"OWNER", "SYNONYM_NAME", "TABLE_OWNER", "TABLE_NAME"}},
                 {"sablon", {{"OWNER", "PUBLIC"}, {"SYNONYM_NAME", "S{i}"}, {"TABLE_OWNER", "HR"}, {"TABLE_NAME", "T{i}"}}}}}});
  // The pair (owner, name) is the key, since many synonyms share one owner. Continuing by owner
  // alone would skip the rest of PUBLIC. The parentheses are escaped because the rule is a
  // pattern.
  k.push_back({{"metod", "sorgula"},
               {"eslesme", {{"sql", "WHERE owner > :o OR \\(owner = :o AND synonym_name > :n\\)"},
                            {"degiskenler.o", "^PUBLIC$"},
                            {"degiskenler.n", "^S25000$"}}},
               {"sonuc", satirlar({{{"OWNER", "PUBLIC"}, {"SYNONYM_NAME", "SX"}, {"TABLE_OWNER", "HR"}, {"TABLE_NAME", "TX"}}})}});
  SahteSidecar s(json{{"kurallar", k}});
  auto r = o.komut("senkron_baslat", {{"ad", "HR"}});
  ASSERT_TRUE(r.basarili) << r.metin;
  EXPECT_EQ(say(*o.kayitli("HR"), "SELECT count(*) FROM synonyms"), 25001);
  auto c = s.cagrilar();
  ASSERT_EQ(c.size(), 7u);
  EXPECT_EQ(c[6]["degiskenler"], (json{{"o", "PUBLIC"}, {"n", "S25000"}}));
  EXPECT_EQ(c[6]["maxSatir"], 25000);
}

TEST(SenkronBaslat, APageThatDoesNotMoveOnStopsTheRun) {
  Ortam o;
  Betikli b;
  b.yanit = [](const json& p) -> Sonuc<json> {
    if (sayim_mi(p)) return satirlar({{{"N", 1}}});
    if (sayfa_mi(p)) return satirlar({obje(0, "HR", "EMP")});  // no id: the same page again and again
    return satirlar(json::array());
  };
  auto r = senkron::senkron_baslat(*o.u, b.kapi(), "HR");
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error(), "The object list did not move past object id 0; the sync was stopped");
  // The count and a single page: the run stops the first time the last id does not exceed the key
  // it asked with, instead of looping.
  EXPECT_EQ(b.gelen().size(), 2u);
  EXPECT_EQ(o.kayitli("HR"), nullptr);
}

// ---- the refresh of one object ----------------------------------------------------------------------------

namespace {

// Records the Git checks as "connection|owner|type|name". They may come from other threads, hence
// the lock, and reading sorts them so that their order does not matter.
struct GitKayit {
  std::mutex m;
  std::vector<std::string> tipler;
  senkron::GitKontrolu kanca() {
    return [this](const std::string& b, const std::string& o, const std::string& t, const std::string& a) {
      std::lock_guard l(m);
      tipler.push_back(b + "|" + o + "|" + t + "|" + a);
    };
  }
  std::vector<std::string> al() {
    std::lock_guard l(m);
    auto v = tipler;
    std::sort(v.begin(), v.end());
    return v;
  }
};

}  // namespace

TEST(ObjeTazeleKomutu, PackageWithBodyLeavesTheSourceSearch) {
  Ortam o;
  auto db = indeks::ac(o.dosya("HR"));
  auto idler = objeler_yaz(**db, {{"HR", "PAY_API", "PACKAGE"}, {"HR", "PAY_API", "PACKAGE BODY"}, {"HR", "EMP", "TABLE"}});
  kaynak_yaz(**db, idler[0], "PACKAGE PAY_API IS bordro; END;");
  kaynak_yaz(**db, idler[1], "PACKAGE BODY PAY_API IS bordro; END;");
  db->reset();
  // Opens the connection kept in the state, so the refresh finds an index to change.
  ASSERT_TRUE(indeks::indeks_hazirla_ic(*o.u, o.u->durum<Indeks>(), "HR"));
  ASSERT_TRUE(palet::onbellek(*o.u, o.u->durum<Palet>(), o.u->durum<Indeks>(), "HR"));

  SahteSidecar s(json{{"kurallar",
                   {{{"metod", "sorgula"},
                     {"eslesme", {{"sql", "WHERE owner = :o AND object_name = :n"}}},
                     {"sonuc", satirlar({obje(501, "HR", "PAY_API", "PACKAGE"), obje(502, "HR", "PAY_API", "PACKAGE BODY")})}}}}});
  auto k = o.komut("indeks_obje_tazele", {{"baglanti", "HR"}, {"owner", "HR"}, {"ad", "PAY_API"}});
  ASSERT_TRUE(k.basarili) << k.metin;
  EXPECT_EQ(k.metin, "null");

  auto c = s.cagrilar();
  ASSERT_EQ(c.size(), 1u);
  EXPECT_EQ(c[0], (json{{"ad", "HR"},
                        {"sql",
                         "SELECT object_id, object_type, status, to_char(last_ddl_time,'YYYY-MM-DD HH24:MI:SS') ldt "
                         "FROM all_objects WHERE owner = :o AND object_name = :n"},
                        {"degiskenler", {{"o", "HR"}, {"n", "PAY_API"}}},
                        {"maxSatir", 50}}));
  SQLite::Database& d = *o.kayitli("HR");
  EXPECT_EQ(say(d, "SELECT count(*) FROM kaynaklar"), 0);
  EXPECT_EQ(say(d, "SELECT count(*) FROM kaynak_fts WHERE kaynak_fts MATCH 'bordro'"), 0);
  // The refreshed rows carry the ids from the reply, 501 and 502, in place of those given when the
  // index was seeded.
  EXPECT_EQ(say(d, "SELECT count(*) FROM objects WHERE name = 'PAY_API' AND obj_id IN (501, 502)"), 2);
  fts_tutarli(d, "kaynak_fts");
  fts_tutarli(d, "ad_fts");
  // One event for the name, though two objects, package and body, were refreshed.
  EXPECT_EQ(o.olaylar("indeks-degisti"),
            (std::vector<json>{{{"baglanti", "HR"}, {"owner", "HR"}, {"ad", "PAY_API"}, {"var", true}}}));
  EXPECT_FALSE(o.u->durum<Palet>().baglantilar.contains("HR"));
}

// The Git check reads the source cache first: it must find the refreshed rows, not the source they replaced.
TEST(ObjeTazeleKomutu, GitChecksStartOnceTheIndexHoldsTheRefresh) {
  Ortam o;
  auto db = indeks::ac(o.dosya("HR"));
  auto idler = objeler_yaz(**db, {{"HR", "PAY_API", "PACKAGE"}});
  kaynak_yaz(**db, idler[0], "PACKAGE PAY_API IS eski; END;");
  db->reset();
  ASSERT_TRUE(indeks::indeks_hazirla_ic(*o.u, o.u->durum<Indeks>(), "HR"));
  Betikli b;
  b.yanit = [](const json&) -> Sonuc<json> { return satirlar({obje(7, "HR", "PAY_API", "PACKAGE")}); };
  std::vector<std::int64_t> gorulen;
  senkron::GitKontrolu kanca = [&](const std::string&, const std::string&, const std::string&, const std::string&) {
    // Looks through the kept connection at the moment of the check. A 1 here would mean the check
    // ran while the old source was still stored.
    gorulen.push_back(say(*o.kayitli("HR"), "SELECT count(*) FROM kaynaklar"));
  };
  ASSERT_TRUE(senkron::indeks_obje_tazele(*o.u, b.kapi(), kanca, "HR", "HR", "PAY_API"));
  EXPECT_EQ(gorulen, (std::vector<std::int64_t>{0}));
}

TEST(ObjeTazeleKomutu, GitChecksDroppedObjectsMissingIndexAndFailures) {
  Ortam o;
  GitKayit git;
  Betikli b;
  // While this is set, each request fails with it; otherwise `cevap` is the reply. Both are
  // switched between the steps below.
  std::optional<std::string> hata_;
  json cevap = satirlar({obje(1, "HR", "PAY_API", "PACKAGE"), obje(2, "HR", "PAY_API", "PACKAGE BODY")});
  b.yanit = [&](const json&) -> Sonuc<json> {
    if (hata_) return hata(*hata_);
    return cevap;
  };

  // No index for the connection: nothing local, no event; the Git checks run all the same.
  ASSERT_TRUE(senkron::indeks_obje_tazele(*o.u, b.kapi(), git.kanca(), "HR", "HR", "PAY_API"));
  EXPECT_TRUE(bekle_ki([&] { return git.al().size() == 2; }));
  // The body sorts first because a space comes before '|' in byte order.
  EXPECT_EQ(git.al(), (std::vector<std::string>{"HR|HR|PACKAGE BODY|PAY_API", "HR|HR|PACKAGE|PAY_API"}));
  EXPECT_TRUE(o.olaylar("indeks-degisti").empty());

  auto db = indeks::ac(o.dosya("HR"));
  objeler_yaz(**db, {{"HR", "PAY_API", "PACKAGE"}, {"HR", "EMP", "TABLE"}});
  ASSERT_TRUE(indeks::indeks_hazirla_ic(*o.u, o.u->durum<Indeks>(), "HR"));

  // The sidecar fails: nothing changes, no event, no check.
  hata_ = surucu_hatasi::ZAMAN_ASIMI;
  // The leading blank still finds the index of HR, and the event further down carries the name as
  // it was given.
  auto r = senkron::indeks_obje_tazele(*o.u, b.kapi(), git.kanca(), " HR", "HR", "PAY_API");
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error(), *hata_);
  EXPECT_TRUE(o.olaylar("indeks-degisti").empty());

  // Dropped (or named in lower case): the rows go and the event says so.
  hata_.reset();
  cevap = satirlar(json::array());
  for (const char* ad : {"PAY_API", "emp"}) {
    ASSERT_TRUE(senkron::indeks_obje_tazele(*o.u, b.kapi(), git.kanca(), " HR", "HR", ad));
    EXPECT_EQ(o.olaylar("indeks-degisti").back(), (json{{"baglanti", " HR"}, {"owner", "HR"}, {"ad", ad}, {"var", false}}));
  }
  // EMP is left: the lower-case "emp" matches no row, so its refresh reports the object as absent
  // without touching the upper-case one.
  EXPECT_EQ(say(*o.kayitli("HR"), "SELECT count(*) FROM objects"), 1);
  // Still the two from the first step: neither a failed request nor an absent object starts a
  // check.
  EXPECT_EQ(git.al().size(), 2u);
}

namespace {

// The queue is shared by the whole process, not held per environment, so a refresh left behind by
// one test would show up here in another.
bool kuyruk_bos() {
  std::lock_guard l(senkron::SURENLER.kilit);
  return senkron::SURENLER.bekleyenler.empty();
}

}  // namespace

// The first page is read before the DROP; the refresh asks the database afterwards and finds nothing.
struct DusenObje {
  // `sayfada` opens when the first page has been read, and `devam` lets the synchronisation go on
  // with it. Between the two a test can drop the object or send a refresh.
  Kapi_ac sayfada, devam;
  // `tut` is off at first, so the synchronisation that builds the initial index runs through
  // without stopping.
  std::atomic<bool> tut = false, dusuruldu = false;
  std::function<void()> sayfa_kancasi;
  Betikli b;
  DusenObje() {
    auto katalog_ = katalog({obje(1, "HR", "EMP"), obje(2, "HR", "GIDEN")}, [this](const json&) -> Sonuc<json> {
      return satirlar(dusuruldu ? json::array() : json::array({obje(2, "HR", "GIDEN")}));
    });
    b.yanit = [this, katalog_](const json& p) -> Sonuc<json> {
      // The reply is built before the wait. It therefore still holds GIDEN even when `dusuruldu`
      // is set during the wait, which is the stale page these tests need.
      auto r = katalog_(p);
      if (tut && sayfa_mi(p) && p["degiskenler"]["son"] == 0) {
        sayfada.ac();
        if (sayfa_kancasi) sayfa_kancasi();
        devam.bekle();
      }
      return r;
    };
  }
};

TEST(ObjeTazeleKomutu, ADropDuringASyncIsNotWrittenBack) {
  Ortam o;
  DusenObje t;
  auto kapi = t.b.kapi();
  // Creates the index first; without one a refresh changes nothing locally and sends no event.
  ASSERT_TRUE(senkron::senkron_baslat(*o.u, kapi, "HR"));
  o.arka->olaylari_temizle();

  t.tut = true;
  auto sync = std::async(std::launch::async, [&] { return senkron::senkron_baslat(*o.u, kapi, "HR"); });
  ASSERT_TRUE(t.sayfada.bekle());
  t.dusuruldu = true;
  auto r = senkron::indeks_obje_tazele(*o.u, kapi, {}, "HR", "HR", "GIDEN");
  ASSERT_TRUE(r) << r.error();  // answered at once, held until the sync has ended
  EXPECT_TRUE(o.olaylar("indeks-degisti").empty());
  EXPECT_FALSE(kuyruk_bos());

  t.devam.ac();
  ASSERT_TRUE(sync.get());
  // The held page wrote GIDEN into the new index, and the queued refresh, replayed after the
  // commit, took it out again. EMP is the one row left.
  EXPECT_EQ(say(*o.kayitli("HR"), "SELECT count(*) FROM objects WHERE name = 'GIDEN'"), 0);
  EXPECT_EQ(say(*o.kayitli("HR"), "SELECT count(*) FROM objects"), 1);
  auto olaylar = o.arka->olaylar();
  ASSERT_GE(olaylar.size(), 2u);
  EXPECT_EQ(olaylar[olaylar.size() - 2].olay, "senkron");  // the final one
  EXPECT_EQ(olaylar.back().olay, "indeks-degisti");
  EXPECT_EQ(json::parse(olaylar.back().yuk)["var"], false);
  EXPECT_TRUE(kuyruk_bos());
}

TEST(ObjeTazeleKomutu, ARefreshThatMeetsTheSyncsWriteLockIsReplayed) {
  Ortam o;
  DusenObje t;
  auto kapi = t.b.kapi();
  ASSERT_TRUE(senkron::senkron_baslat(*o.u, kapi, "HR"));

  // The refresh is past its check when the sync starts; its write then waits for the sync's transaction.
  Kapi_ac icerde;
  senkron::Kapi tazele_kapisi;
  // Lets the test start the synchronisation while this request is open, then answers "gone" once
  // the page has been read. `dusuruldu` stays false in this test, so the replay has to come
  // through this door too; both latches are open by then and it is answered at once.
  tazele_kapisi.cagri = [&](std::string_view, const json&) -> Sonuc<json> {
    icerde.ac();
    EXPECT_TRUE(t.sayfada.bekle());
    return satirlar(json::array());
  };
  t.tut = true;
  // Holds the synchronisation inside its page until the refresh has been queued, so the meeting of
  // the two does not depend on timing. It is set before that thread starts, since the field has no
  // lock.
  t.sayfa_kancasi = [] { EXPECT_TRUE(bekle_ki([] { return !kuyruk_bos(); }, 20s)); };
  auto tazele = std::async(std::launch::async,
                           [&] { return senkron::indeks_obje_tazele(*o.u, tazele_kapisi, {}, "HR", "HR", "GIDEN"); });
  ASSERT_TRUE(icerde.bekle());
  auto sync = std::async(std::launch::async, [&] { return senkron::senkron_baslat(*o.u, kapi, "HR"); });
  // Must finish while the synchronisation is still held: `devam` opens after this line, so a
  // refresh that waited for the end of the run would stall here.
  auto r = tazele.get();
  EXPECT_TRUE(r) << r.error();  // "database is locked" became a queued refresh
  t.devam.ac();
  ASSERT_TRUE(sync.get());
  EXPECT_EQ(say(*o.kayitli("HR"), "SELECT count(*) FROM objects WHERE name = 'GIDEN'"), 0);
  EXPECT_TRUE(kuyruk_bos());
}

TEST(ObjeTazeleKomutu, AQueuedRefreshIsReplayedAfterAFailedSyncToo) {
  Ortam o;
  DusenObje t;
  auto kapi = t.b.kapi();
  ASSERT_TRUE(senkron::senkron_baslat(*o.u, kapi, "HR"));
  Betikli bozuk;
  // Fails on the first page after waiting, and passes the count on to the usual catalogue so that
  // the run gets that far.
  bozuk.yanit = [&](const json& p) -> Sonuc<json> {
    if (sayfa_mi(p)) {
      t.sayfada.ac();
      t.devam.bekle();
      return hata("ORA-01555: snapshot too old");
    }
    return t.b.yanit(p);
  };
  auto sync = std::async(std::launch::async, [&] { return senkron::senkron_baslat(*o.u, bozuk.kapi(), "HR"); });
  ASSERT_TRUE(t.sayfada.bekle());
  t.dusuruldu = true;
  // The blanks test the name once more: " HR " must be recognised as the HR now running and be
  // queued, while its event keeps the blanks.
  ASSERT_TRUE(senkron::indeks_obje_tazele(*o.u, kapi, {}, " HR ", "HR", "GIDEN"));
  t.devam.ac();
  EXPECT_FALSE(sync.get());
  // The failed run left the earlier index with GIDEN in it, so the row can have gone only through
  // the replay.
  EXPECT_EQ(say(*o.kayitli("HR"), "SELECT count(*) FROM objects WHERE name = 'GIDEN'"), 0);
  EXPECT_EQ(o.olaylar("indeks-degisti").back()["baglanti"], " HR ");
}
