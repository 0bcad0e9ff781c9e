// The Git background work over the fake sidecar, real repositories and the real registry: the batched DDL-time
// query, poll cycles and the poller thread, the debounce worker, the automatic stage, commit and push, the
// post-compile mirror and the tracked status detail.
#include "ortak/dizinler.h"
#include <gmock/gmock.h>

#include <dirent.h>

#include "git/arka_plan.h"
#include "git/ddl_poll.h"
#include "git/durum_detay.h"
#include "git/git.h"
#include "git/izlenen.h"
#include "ortak/dil.h"
#include "yardim/git_yardim.h"
#include "yardim/oturum_yardim.h"

namespace {

using namespace git_test;
using ::testing::HasSubstr;
using ::testing::StartsWith;

constexpr const char* YENI = "2026-12-13 23:05:09";
constexpr const char* ESKI = "2024-01-01 00:00:00";

struct Ddl {
  std::string owner, tip, ad, zaman = YENI;
};

// The last DDL times the database has, for the poll session's queries.
json ddl_kurali(const std::vector<Ddl>& v) {
  json s = json::array();
  for (const auto& d : v) s.push_back({{"OWNER", d.owner}, {"OBJECT_TYPE", d.tip}, {"OBJECT_NAME", d.ad}, {"DDL", d.zaman}});
  return {{"metod", "sorgula"},
          {"eslesme", {{"sql", "FROM all_objects WHERE"}, {"ad", "::git-poll$"}}},
          {"sonuc", {{"satirlar", s}}}};
}
// The source of one object (or a database error for it).
json kaynak_kurali(const std::string& ad, const std::string& govde, bool bozuk = false) {
  json k = {{"metod", "sorgula"}, {"eslesme", {{"sql", "all_source"}, {"degiskenler.n", "^" + ad + "$"}}}};
  if (bozuk)
    k["hata"] = "ORA-04043: object " + ad + " does not exist";
  else
    k["sonuc"] = {{"satirlar", {{{"TEXT", "procedure " + ad + " is\n"}}, {{"TEXT", govde + "\n"}}}}};
  return k;
}

git::GitTrackedObject izlenen(const std::string& ad, std::optional<std::string> ddl = ESKI) {
  git::GitTrackedObject t;
  t.owner = "HR";
  t.tip = "PROCEDURE";
  t.ad = ad;
  t.last_ddl_time = std::move(ddl);
  return t;
}

// A connected "Prod" (definition and main session), a repository "depo" with project "P" on it.
struct ArkaOrtam : GitOrtam {
  test_yardim::GeciciDizin alan;
  fs::path depo = alan / "depo";
  std::unique_ptr<SahteSidecar> sidecar;

  explicit ArkaOrtam(std::vector<json> kurallar) {
    dil::TURKCE = false;
    sidecar = std::make_unique<SahteSidecar>(json{{"kurallar", kurallar}});
    oturum_yardim::registry_bosalt();
    EXPECT_TRUE(baglantilar::yaz(*u, {oturum_yardim::tanim("Prod")}).has_value());
    baglantilar::ana_kaydet("Prod", json{{"db", {{"DB", "SAHTE"}, {"KUL", "HR"}}}}, "pw");
    depo_yap(depo);
  }
  ~ArkaOrtam() { oturum_yardim::registry_bosalt(); }

  // Project "P" with the settings merged in, then its tracked objects (folders filled in).
  void proje_kur(const json& ayar, std::vector<git::GitTrackedObject> v, const std::string& ad = "P") {
    kaydet(ayar, ad);
    for (auto& t : v) t.repo_yolu = git::dosya_hedefi(depo.string(), t.owner, t.tip, t.ad);
    EXPECT_TRUE(git::proje_yamala(*u, ad, [&](git::GitProje& g) { g.tracked_objects = v; }).value_or(false));
  }
  // Saves the project with these settings; its tracked objects stay.
  void kaydet(const json& ayar, const std::string& ad = "P") {
    json p = proje(ad, depo);
    if (ayar.is_object()) p.update(ayar);
    tamam("git_proje_olustur", {{"proje", p}});
  }
  git::GitProje kayit(const std::string& ad = "P") { return *git::proje_bul(*u, ad); }
  fs::path dosya(const std::string& ad) { return depo / "HR/PROCEDURE" / (ad + ".sql"); }
  std::string hash(const std::string& ad) { return git::icerik_hash(test_yardim::oku(dosya(ad))); }
  // One cycle as the poller runs it, written back.
  Sonuc<std::vector<git::ObjeUclusu>> tur(const std::string& ad = "P") {
    auto p = kayit(ad);
    auto v = p.tracked_objects;
    auto r = git::ddl_poll_tur_ic(*u, p, v);
    EXPECT_TRUE(git::poll_geri_yaz(*u, ad, p.tracked_objects, v).has_value());
    return r;
  }
  std::size_t sorgu_sayisi(const std::string& desen) {
    std::size_t n = 0;
    for (const auto& c : sidecar->cagrilar())
      if (c["sql"].get<std::string>().find(desen) != std::string::npos) ++n;
    return n;
  }
};

std::vector<std::string> adlar(const std::vector<git::ObjeUclusu>& v) {
  std::vector<std::string> r;
  for (const auto& t : v) r.push_back(t.ad);
  return r;
}

std::size_t iplik_sayisi() {
  std::size_t n = 0;
  if (DIR* d = ::opendir("/proc/self/task")) {
    while (::readdir(d)) ++n;
    ::closedir(d);
  }
  return n - 2;
}

// Threads of this process named so.
std::size_t adli_iplikler(const std::string& ad) {
  std::size_t n = 0;
  for (const auto& e : fs::directory_iterator("/proc/self/task")) {
    std::ifstream f(e.path() / "comm");
    std::string s;
    if (std::getline(f, s) && s == ad) ++n;
  }
  return n;
}

// ---- the batched query ------------------------------------------------------------------------------------------

TEST(GitDdlSorgusu, PlansByOwnerSizeAndKeepsTheStoredSpelling) {
  auto anahtarlar = [](std::initializer_list<std::pair<const char*, std::size_t>> sahipler) {
    std::vector<git::TrackedAnahtar> v;
    for (auto [o, n] : sahipler)
      for (std::size_t i = 0; i < n; ++i) v.emplace_back(o, i % 2 ? "PACKAGE BODY" : "PACKAGE", fmt::format("Obj_{}", i));
    return v;
  };
  struct Durum {
    std::vector<git::TrackedAnahtar> k;
    std::size_t grup;
    std::vector<std::size_t> parcalar;
  };
  const std::vector<Durum> durumlar = {
      {anahtarlar({{"HR", 399}}), 0, {399}},
      {anahtarlar({{"HR", 400}}), 1, {}},
      {anahtarlar({{"A", 267}, {"B", 267}, {"C", 267}}), 0, {400, 400, 1}},
      {anahtarlar({{"A", 10}, {"BIG", 450}, {"B", 5}}), 1, {15}},
  };
  for (const auto& d : durumlar) {
    auto p = git::ddl_sorgu_plani(d.k);
    EXPECT_EQ(p.gruplar.size(), d.grup);
    std::vector<std::size_t> boy;
    for (const auto& c : p.parcalar) boy.push_back(c.size());
    EXPECT_EQ(boy, d.parcalar);
  }
  auto p = git::ddl_sorgu_plani(anahtarlar({{"HR", 400}}));
  EXPECT_EQ(p.gruplar[0].owner, "HR");
  EXPECT_EQ(p.gruplar[0].tipler, (std::vector<std::string>{"PACKAGE", "PACKAGE BODY"}));

  // Quoted mixed-case names reach the database as stored; disabled objects are not asked for.
  std::vector<git::GitTrackedObject> v = {izlenen("Emp"), izlenen("KAPALI"), izlenen("emp")};
  v[0].owner = "Hr";
  v[1].etkin = false;
  EXPECT_EQ(git::ddl_anahtarlari(v), (std::vector<git::TrackedAnahtar>{{"Hr", "PROCEDURE", "Emp"}, {"HR", "PROCEDURE", "emp"}}));
}

TEST(GitDdlSorgusu, QueriesOnThePollSessionAsPlanned) {
  ArkaOrtam o({json{{"metod", "sorgula"},
                {"eslesme", {{"sql", "object_type IN"}}},
                {"sonuc",
                 {{"satirlar",
                   {{{"OBJECT_TYPE", "PACKAGE"}, {"OBJECT_NAME", "Obj_0"}, {"DDL", YENI}},
                    {{"OBJECT_TYPE", "PACKAGE"}, {"OBJECT_NAME", "OBJ_0"}, {"DDL", YENI}},  // not a key: dropped
                    {{"OBJECT_TYPE", "PACKAGE BODY"}, {"OBJECT_NAME", "Obj_1"}, {"DDL", 5}}}}}}},
               ddl_kurali({{"A", "PACKAGE", "Obj_0"}})});
  std::vector<git::TrackedAnahtar> k;
  for (std::size_t i = 0; i < 400; ++i) k.emplace_back("BIG", i % 2 ? "PACKAGE BODY" : "PACKAGE", fmt::format("Obj_{}", i));
  for (const char* s : {"A", "B", "C"})
    for (std::size_t i = 0; i < 267; ++i) k.emplace_back(s, "PACKAGE", fmt::format("Obj_{}", i));

  auto m = git::last_ddl_time_toplu(*o.u, "Prod", k);
  ASSERT_TRUE(m) << m.error();
  EXPECT_EQ(*m, (git::DdlZamanlari{{{"A", "PACKAGE", "Obj_0"}, YENI},
                                   {{"BIG", "PACKAGE", "Obj_0"}, YENI},
                                   {{"BIG", "PACKAGE BODY", "Obj_1"}, ""}}));
  auto c = o.sidecar->cagrilar();
  ASSERT_EQ(c.size(), 4u);
  EXPECT_EQ(c[0]["sql"],
            "SELECT object_type, object_name, TO_CHAR(last_ddl_time,'YYYY-MM-DD HH24:MI:SS') ddl FROM all_objects "
            "WHERE owner = :o AND object_type IN (:t0, :t1)");
  EXPECT_EQ(c[0]["degiskenler"], (json{{"o", "BIG"}, {"t0", "PACKAGE"}, {"t1", "PACKAGE BODY"}}));
  EXPECT_EQ(c[0]["maxSatir"], 0);
  const std::vector<std::size_t> boy = {400, 400, 1};
  for (std::size_t i = 1; i < 4; ++i) {
    EXPECT_EQ(c[i]["ad"], "Prod::git-poll");
    EXPECT_EQ(c[i]["tampon"], 5000);
    EXPECT_EQ(c[i]["maxSatir"], boy[i - 1]);
    EXPECT_EQ(c[i]["degiskenler"].size(), 3 * boy[i - 1]);
  }
  EXPECT_THAT(c[3]["sql"].get<std::string>(), testing::EndsWith("WHERE (owner = :o0 AND object_type = :t0 AND object_name = :n0)"));
  // Each query asks which sessions are open; the poll session is opened once, without announcing a stale one.
  EXPECT_EQ(o.sidecar->cagrilar("durum").size(), 4u);
  auto b = o.sidecar->cagrilar("baglan");
  ASSERT_EQ(b.size(), 1u);
  EXPECT_EQ(b[0]["ad"], "Prod::git-poll");
}

TEST(GitDdlSorgusu, TheFirstFailingQueryFailsTheWholeCall) {
  ArkaOrtam o(std::vector<json>{json{{"metod", "sorgula"}, {"eslesme", {{"sql", "all_objects"}}}, {"hata", "ORA-00942: table or view does not exist"}}});
  auto m = git::last_ddl_time_toplu(*o.u, "Prod", {{"HR", "PROCEDURE", "A"}});
  ASSERT_FALSE(m);
  EXPECT_THAT(m.error(), HasSubstr("ORA-00942"));
  // A connection that is not connected cannot open its poll session.
  auto k = git::last_ddl_time_toplu(*o.u, "Yok", {{"HR", "PROCEDURE", "A"}});
  ASSERT_FALSE(k);
  EXPECT_THAT(k.error(), HasSubstr("'Yok' is not connected"));
  EXPECT_EQ(o.sidecar->cagrilar("baglan").size(), 1u);
}

// The times by position answer exactly what the table answers for each key: keys asked twice, a row given twice
// (the last counts), a row nobody asked for, a time that is not text, rows read by owner and type, and rows that
// come as objects (not all with the same names) rather than as arrays.
TEST(GitDdlSorgusu, TimesByPositionAreTheTablesAnswers) {
  json kucuk = ddl_kurali({{"A", "PACKAGE", "X"}, {"A", "PACKAGE", "Y", ESKI}, {"A", "PACKAGE", "X", ESKI},
                           {"A", "PACKAGE", "SORULMADI"}, {"B", "PACKAGE", "Z"}});
  kucuk["eslesme"]["sql"] = "object_name = :n0";
  kucuk["sonuc"]["satirlar"][4]["DDL"] = 7;
  json nesneler = ddl_kurali({{"C", "PACKAGE", "V"}});
  nesneler["eslesme"]["sql"] = "owner = :o AND";
  nesneler["sonuc"]["satirlar"] = {{{"OBJECT_TYPE", "PACKAGE"}, {"OBJECT_NAME", "Obj_3"}, {"DDL", YENI}},
                                   {{"OBJECT_NAME", "Obj_5"}, {"DDL", YENI}, {"OBJECT_TYPE", "PACKAGE"}},
                                   {{"OBJECT_TYPE", "PACKAGE"}, {"OBJECT_NAME", "Obj_9"}},
                                   {{"OBJECT_TYPE", "PACKAGE"}, {"OBJECT_NAME", "DIGER"}, {"DDL", YENI}}};
  ArkaOrtam o({kucuk, nesneler});
  std::vector<git::TrackedAnahtar> k = {{"A", "PACKAGE", "X"}, {"B", "PACKAGE", "Z"}, {"A", "PACKAGE", "Y"},
                                        {"A", "PACKAGE", "YOK"}, {"A", "PACKAGE", "X"}};
  for (std::size_t i = 0; i < 400; ++i) k.emplace_back("C", "PACKAGE", fmt::format("Obj_{}", i));
  k.emplace_back("C", "PACKAGE", "Obj_5");

  auto tablo = git::last_ddl_time_toplu(*o.u, "Prod", k);
  auto sirali = git::last_ddl_time_sirali(*o.u, "Prod", k);
  ASSERT_TRUE(tablo) << tablo.error();
  ASSERT_TRUE(sirali) << sirali.error();
  ASSERT_EQ(sirali->size(), k.size());
  for (std::size_t i = 0; i < k.size(); ++i) {
    const std::string* z = git::ddl_zamani_bul(*tablo, std::get<0>(k[i]), std::get<1>(k[i]), std::get<2>(k[i]));
    EXPECT_EQ((*sirali)[i], z ? std::optional<std::string>(*z) : std::nullopt) << i;
  }
  const std::vector<std::optional<std::string>> beklenen = {ESKI, "", ESKI, std::nullopt, ESKI};
  EXPECT_EQ(std::vector(sirali->begin(), sirali->begin() + 5), beklenen);
  EXPECT_EQ((*sirali)[5 + 3], YENI);
  EXPECT_EQ((*sirali)[5 + 9], "");
  EXPECT_EQ((*sirali)[5 + 4], std::nullopt);
  EXPECT_EQ((*sirali)[5 + 5], YENI);
  EXPECT_EQ(sirali->back(), YENI);
  EXPECT_EQ(tablo->size(), 7u);  // the small owners' row nobody asked for is kept; the group's is not
}

// ---- one poll cycle ---------------------------------------------------------------------------------------------

TEST(GitPollTuru, WritesMovedObjectsKeepsOthersAndConflictsOnce) {
  ArkaOrtam o({ddl_kurali({{"HR", "PROCEDURE", "A"}, {"HR", "PROCEDURE", "B"}, {"HR", "PROCEDURE", "AYNI"},
                           {"HR", "PROCEDURE", "DIS"}, {"HR", "PROCEDURE", "ELLE"}, {"HR", "PROCEDURE", "KAPALI"}}),
               kaynak_kurali("A", "begin a2; end;"), kaynak_kurali("B", "begin b2; end;"),
               kaynak_kurali("AYNI", "begin ayni; end;"), kaynak_kurali("DIS", "begin dis2; end;"),
               kaynak_kurali("ELLE", "begin elle2; end;"), kaynak_kurali("KAPALI", "x")});
  // AYNI's text is already in its file; DIS was changed and committed by somebody else; ELLE has an uncommitted
  // edit of the user's; B's time has not moved; KAPALI is disabled.
  dosya_yaz(o.dosya("AYNI"), "CREATE OR REPLACE procedure AYNI is  \r\nbegin ayni; end;\n\n");
  dosya_yaz(o.dosya("DIS"), "dis1\n");
  dosya_yaz(o.dosya("ELLE"), "elle1\n");
  commit_et(o.depo);
  std::vector<git::GitTrackedObject> v = {izlenen("A", std::nullopt), izlenen("B", YENI), izlenen("AYNI"),
                                          izlenen("DIS"), izlenen("ELLE"), izlenen("KAPALI")};
  v[2].son_bilinen_db_hash = o.hash("AYNI");
  v[2].bekleyen_db_hash = "eski";
  for (int i : {3, 4}) v[i].son_bilinen_db_hash = v[i].son_bilinen_git_hash = git::icerik_hash("onceki\n");
  v[4].son_bilinen_db_hash = v[4].son_bilinen_git_hash = o.hash("ELLE");
  v[5].etkin = false;
  o.proje_kur({}, v);
  dosya_yaz(o.dosya("ELLE"), "elle1\n-- my own line\n");

  auto r = o.tur();
  ASSERT_TRUE(r) << r.error();
  EXPECT_EQ(adlar(*r), (std::vector<std::string>{"A", "DIS", "ELLE"}));
  auto k = o.kayit().tracked_objects;
  EXPECT_EQ(test_yardim::oku(o.dosya("A")), "CREATE OR REPLACE procedure A is\nbegin a2; end;\n");
  EXPECT_EQ(k[0].son_bilinen_db_hash, o.hash("A"));
  EXPECT_EQ(k[0].last_ddl_time, YENI);
  EXPECT_FALSE(fs::exists(o.dosya("B")));  // not moved: not even fetched
  EXPECT_EQ(k[1].last_ddl_time, YENI);
  EXPECT_FALSE(k[1].son_bilinen_db_hash);
  EXPECT_EQ(k[2].last_ddl_time, YENI);  // same text: time recorded, nothing waits, nothing written
  EXPECT_FALSE(k[2].bekleyen_db_hash);
  EXPECT_EQ(test_yardim::oku(o.dosya("DIS")), "dis1\n");
  EXPECT_EQ(test_yardim::oku(o.dosya("ELLE")), "elle1\n-- my own line\n");
  for (int i : {3, 4}) {
    EXPECT_TRUE(k[i].bekleyen_db_hash);
    EXPECT_EQ(k[i].son_bilinen_db_hash, v[i].son_bilinen_db_hash);
  }
  EXPECT_FALSE(fs::exists(o.dosya("KAPALI")));
  EXPECT_EQ(o.sorgu_sayisi("all_source"), 4u);

  // Nothing moved since: the conflicts are not reported again and nothing is fetched.
  auto ikinci = o.tur();
  ASSERT_TRUE(ikinci);
  EXPECT_TRUE(ikinci->empty());
  EXPECT_EQ(o.kayit().tracked_objects, k);
}

TEST(GitPollTuru, FailuresEndTheCycleAndKeepWhatWasDone) {
  std::vector<json> kurallar;
  std::vector<Ddl> ddl;
  for (int i = 1; i <= 10; ++i) {
    kurallar.push_back(kaynak_kurali(fmt::format("O{}", i), "begin null; end;", i == 5));
    ddl.push_back({"HR", "PROCEDURE", fmt::format("O{}", i)});
  }
  kurallar.push_back(ddl_kurali(ddl));
  ArkaOrtam o(kurallar);
  std::vector<git::GitTrackedObject> v;
  for (int i = 1; i <= 10; ++i) v.push_back(izlenen(fmt::format("O{}", i)));
  o.proje_kur({}, v);
  o.kaydet({{"ddl_poll_araligi_dk", 60}, {"otomatik_stage", true}});

  // The poller's own first cycle: a fetch fails at the fifth object.
  ASSERT_TRUE(bekle_ki([&] { return !o.log_satirlari("git_ddl_poll_hatasi").empty(); }));
  EXPECT_THAT(o.log_satirlari("git_ddl_poll_hatasi")[0], HasSubstr("P: ORA-04043: object O5 does not exist"));
  ASSERT_TRUE(bekle_ki([&] { return o.kayit().tracked_objects[3].son_bilinen_db_hash.has_value(); }));
  auto k = o.kayit().tracked_objects;
  for (int i = 0; i < 10; ++i) {
    EXPECT_EQ(k[i].son_bilinen_db_hash.has_value(), i < 4) << i;
    EXPECT_EQ(fs::exists(o.dosya(k[i].ad)), i < 4) << i;
    EXPECT_EQ(k[i].last_ddl_time, i < 4 ? YENI : ESKI) << i;
  }
  // Nothing of a failed cycle is handed on.
  auto& d = o.u->durum<git::GitArkaPlanDurum>();
  EXPECT_FALSE(d.biriktiriciler.contains("P"));

  // A folder that is no repository fails the cycle before the database is asked.
  fs::remove_all(o.depo / ".git");
  auto r = o.tur();
  ASSERT_FALSE(r);
  EXPECT_THAT(r.error(), StartsWith("git-depo-yok:"));
}

// ---- the poller thread ------------------------------------------------------------------------------------------

TEST(GitPoller, OneBatchIsStagedCommittedAndPushed) {
  ArkaOrtam o({ddl_kurali({{"HR", "PROCEDURE", "A"}, {"HR", "PROCEDURE", "B"}, {"HR", "PROCEDURE", "C"}}),
               kaynak_kurali("A", "begin a; end;"), kaynak_kurali("B", "begin b; end;"),
               kaynak_kurali("C", "begin c; end;")});
  const fs::path ciplak = o.alan / "uzak.git";
  ASSERT_EQ(git_cli(o.alan.yol(), {"init", "-q", "--bare", ciplak.string()}).kod, 0);
  o.proje_kur({{"remote_url", ciplak.string()}, {"otomatik_stage", true}, {"otomatik_commit", true}, {"otomatik_push", true}},
              {izlenen("A"), izlenen("B"), izlenen("C", YENI)});
  const auto bas = std::chrono::steady_clock::now();
  json p = proje("P", o.depo);
  p.update({{"remote_url", ciplak.string()}, {"otomatik_stage", true}, {"otomatik_commit", true},
            {"otomatik_push", true}, {"ddl_poll_araligi_dk", 1}});
  o.tamam("git_proje_olustur", {{"proje", p}});

  ASSERT_TRUE(bekle_ki([&] { return !o.olaylar("git-degisiklik").empty(); }, 20s));
  EXPECT_GE(std::chrono::steady_clock::now() - bas, git::SESSIZ_SURE);
  auto e = o.olaylar("git-degisiklik")[0];
  EXPECT_EQ(e["proje_id"], "P");
  EXPECT_EQ(e["toplam_sayi"], 2);
  EXPECT_EQ(e["degisen_objeler"], (json{{{"ad", "A"}, {"owner", "HR"}, {"tip", "PROCEDURE"}},
                                        {{"ad", "B"}, {"owner", "HR"}, {"tip", "PROCEDURE"}}}));
  EXPECT_EQ(e["bildirim"], true);
  EXPECT_EQ(e["otomatik"]["stage_edilen"], (json{"HR/PROCEDURE/A.sql", "HR/PROCEDURE/B.sql"}));
  EXPECT_EQ(e["otomatik"]["push_edildi"], true);
  EXPECT_EQ(e["otomatik"]["hata"], nullptr);
  EXPECT_EQ(e["otomatik"]["commit"], git_cli(o.depo, {"rev-parse", "HEAD"}).metin);
  EXPECT_EQ(git_cli(ciplak, {"log", "-1", "--format=%s"}).metin, "Tallowbracken: 2 objects synced from the database");
  EXPECT_EQ(git_cli(o.depo, {"status", "--porcelain"}).metin, "");
  EXPECT_EQ(git_cli(ciplak, {"fsck", "--strict", "--no-dangling"}).kod, 0);
  EXPECT_FALSE(fs::exists(o.dosya("C")));
  auto k = o.kayit().tracked_objects;
  EXPECT_EQ(k[0].son_bilinen_git_hash, o.hash("A"));
  EXPECT_EQ(k[1].son_bilinen_git_hash, o.hash("B"));
  EXPECT_EQ(k[0].son_bilinen_db_hash, o.hash("A"));

  // Saving the project starts a fresh poller whose first cycle runs at once; deleting it stops the polling.
  const auto once = o.sidecar->cagrilar().size();
  o.tamam("git_proje_olustur", {{"proje", p}});
  ASSERT_TRUE(bekle_ki([&] { return o.sidecar->cagrilar().size() > once; }));
  ASSERT_TRUE(bekle_ki([&] { return o.kayit().tracked_objects[2].last_ddl_time == YENI; }));
  // The poller of the first save has ended; the new one waits for its next cycle.
  ASSERT_TRUE(bekle_ki([&] { return adli_iplikler("git-ddl-poll-P") == 1; }));
  o.tamam("git_proje_sil", {{"ad", "P"}});
  const auto silinince = o.sidecar->cagrilar().size();
  EXPECT_TRUE(bekle_ki([&] { return adli_iplikler("git-ddl-poll-P") == 0; }, 300ms));
  EXPECT_EQ(o.sidecar->cagrilar().size(), silinince);
  EXPECT_TRUE(o.u->durum<git::GitArkaPlanDurum>().poll_bayraklari.empty());
  EXPECT_EQ(o.olaylar("git-degisiklik").size(), 1u);
}

TEST(GitPoller, StartsOnlyWithAnIntervalOnceAndStopsAtExit) {
  ArkaOrtam o({});
  auto& d = o.u->durum<git::GitArkaPlanDurum>();
  o.proje_kur({{"ddl_poll_araligi_dk", 0}}, {});
  o.proje_kur({{"ddl_poll_araligi_dk", nullptr}}, {}, "Q");
  EXPECT_TRUE(d.poll_bayraklari.empty());
  o.proje_kur({{"ddl_poll_araligi_dk", 5}}, {});
  ASSERT_EQ(d.poll_bayraklari.size(), 1u);
  auto bayrak = d.poll_bayraklari.at("P");
  git::ddl_poll_baslat(*o.u, o.kayit());  // already running: the same thread
  EXPECT_EQ(d.poll_bayraklari.at("P"), bayrak);
  git::ddl_poll_baslat_tumu(*o.u);
  EXPECT_EQ(d.poll_bayraklari.size(), 1u);
  git::ddl_poll_tumunu_durdur(d);
  EXPECT_TRUE(bayrak->load());
  EXPECT_TRUE(d.poll_bayraklari.empty());
}

TEST(GitPoller, AnUnreadableRegistryIsLoggedAndTriedAgain) {
  ArkaOrtam o({});
  o.kayit_yaz("[bozuk");
  auto dur = std::make_shared<std::atomic<bool>>(false);
  std::atomic<bool> bitti = false;
  std::thread t([&] {
    git::ddl_poll_dongu(*o.u, "P", dur, 1);
    bitti = true;
  });
  ASSERT_TRUE(bekle_ki([&] { return !o.log_satirlari("git_ddl_poll_hatasi").empty(); }));
  EXPECT_THAT(o.log_satirlari("git_ddl_poll_hatasi")[0], HasSubstr("P: git_projeler.json bozuk: "));
  EXPECT_FALSE(bitti.load());  // waits for its next cycle
  dur->store(true);
  ASSERT_TRUE(bekle_ki([&] { return bitti.load(); }, 2s));
  t.join();
  // A project that is gone ends the thread at once. (On a thread of its own too: the loop names the thread it runs
  // on, and every thread the test's main thread started later would carry that name.)
  o.kayit_yaz("[]");
  dur->store(false);
  std::thread ikinci([&] { git::ddl_poll_dongu(*o.u, "P", dur, 1); });
  ikinci.join();
}

// ---- debounce and the emitter -------------------------------------------------------------------------------

struct Kaydedici {
  std::mutex m;
  std::vector<json> yukler;
  git::ArkaPlanYayici yayici() {
    return std::make_shared<const std::function<void(std::string_view, const json&)>>(
        [this](std::string_view, const json& y) {
          std::lock_guard l(m);
          yukler.push_back(y);
        });
  }
  std::vector<json> al() {
    std::lock_guard l(m);
    return yukler;
  }
};

TEST(GitBiriktirici, OneWorkerDeliversEachBurstAfterItsQuietPeriod) {
  Ortam o;
  Kaydedici k;
  auto a = o.u->durum<git::GitArkaPlanDurum>().biriktirici_al("P");
  const auto gecikme = 300ms;
  const auto bas = std::chrono::steady_clock::now();
  for (const char* ad : {"A", "B", "A", "C"}) {
    git::degisiklik_biriktir(*o.u, a, "P", "HR", "PROCEDURE", ad, k.yayici(), gecikme);
    std::this_thread::sleep_for(100ms);
  }
  ASSERT_TRUE(bekle_ki([&] { return !k.al().empty(); }));
  // Quiet for the whole period after the last change, which came some 300 ms after the first.
  EXPECT_GE(std::chrono::steady_clock::now() - bas, 300ms + gecikme);
  EXPECT_EQ(k.al()[0], (json{{"degisen_objeler",
                              {{{"ad", "A"}, {"owner", "HR"}, {"tip", "PROCEDURE"}},
                               {{"ad", "B"}, {"owner", "HR"}, {"tip", "PROCEDURE"}},
                               {{"ad", "C"}, {"owner", "HR"}, {"tip", "PROCEDURE"}}}},
                             {"proje_id", "P"},
                             {"toplam_sayi", 3}}));
  EXPECT_EQ(a->nesil.load(), 4u);
  // A later change is a batch of its own.
  git::degisiklik_biriktir(*o.u, a, "P", "HR", "PROCEDURE", "D", k.yayici(), gecikme);
  ASSERT_TRUE(bekle_ki([&] { return k.al().size() == 2; }));
  EXPECT_EQ(k.al()[1]["toplam_sayi"], 1);

  // Five thousand changes at once: one waiting worker, one batch.
  const std::size_t iplikler = iplik_sayisi();
  for (int i = 0; i < 5000; ++i)
    git::degisiklik_biriktir(*o.u, a, "P", "HR", "PROCEDURE", fmt::format("X{}", i), k.yayici(), gecikme);
  EXPECT_LE(iplik_sayisi(), iplikler + 1);
  ASSERT_TRUE(bekle_ki([&] { return k.al().size() == 3; }));
  EXPECT_EQ(k.al()[2]["toplam_sayi"], 5000);
  std::this_thread::sleep_for(gecikme + 100ms);
  EXPECT_EQ(k.al().size(), 3u);
}

struct OtomatikOrtam : ArkaOrtam {
  OtomatikOrtam() : ArkaOrtam({}) {}
  json yuk(std::vector<std::string> v) {
    std::vector<git::ObjeUclusu> t;
    for (auto& a : v) t.push_back({"HR", "PROCEDURE", a});
    return git::degisiklik_yuku("P", t);
  }
  void gonder(const json& y) { (*git::arka_plan_kapanisi(*u))("git-degisiklik", y); }
  std::string sayi() { return git_cli(depo, {"rev-list", "--count", "HEAD"}).metin; }
};

TEST(GitOtomatik, StepsStopAtTheFirstFailureAndTheEventCarriesIt) {
  OtomatikOrtam o;
  dosya_yaz(o.depo / "ilk.txt", "1\n");
  commit_et(o.depo);
  o.proje_kur({{"otomatik_stage", true}, {"otomatik_commit", true}, {"bildirim", false}}, {izlenen("A"), izlenen("B")});

  // Somebody staged another file: the batch is staged, never committed with it.
  dosya_yaz(o.dosya("A"), "a\n");
  dosya_yaz(o.depo / "el.txt", "x\n");
  ASSERT_EQ(git_cli(o.depo, {"add", "el.txt"}).kod, 0);
  o.gonder(o.yuk({"A"}));
  auto e = o.olaylar("git-degisiklik");
  ASSERT_EQ(e.size(), 1u);
  EXPECT_EQ(e[0]["bildirim"], false);
  EXPECT_EQ(e[0]["otomatik"], (json{{"stage_edilen", {"HR/PROCEDURE/A.sql"}}, {"commit", nullptr}, {"push_edildi", false},
                                    {"hata_asama", "commit"}, {"hata", "baska-staged:1"}}));
  EXPECT_EQ(o.sayi(), "1");
  EXPECT_THAT(o.log_satirlari("git_otomatik_hatasi").at(0), HasSubstr("P: baska-staged:1"));

  // Push asked for without a remote: the commit stays, with the one-object message.
  ASSERT_EQ(git_cli(o.depo, {"reset", "-q", "el.txt"}).kod, 0);
  o.proje_kur({{"otomatik_stage", true}, {"otomatik_commit", true}, {"otomatik_push", true}, {"remote_url", "   "}},
              {izlenen("A"), izlenen("B")});
  o.gonder(o.yuk({"A", "B"}));  // B has no file: only A is staged
  e = o.olaylar("git-degisiklik");
  ASSERT_EQ(e.size(), 2u);
  EXPECT_EQ(e[1]["otomatik"]["hata_asama"], "push");
  EXPECT_EQ(e[1]["otomatik"]["hata"], "remote-yok");
  EXPECT_EQ(e[1]["otomatik"]["stage_edilen"], (json{"HR/PROCEDURE/A.sql"}));
  EXPECT_EQ(e[1]["otomatik"]["commit"], git_cli(o.depo, {"rev-parse", "HEAD"}).metin);
  EXPECT_EQ(o.sayi(), "2");
  EXPECT_EQ(git_cli(o.depo, {"log", "-1", "--format=%s"}).metin, "Tallowbracken: 2 objects synced from the database");
  EXPECT_EQ(o.kayit().tracked_objects[0].son_bilinen_git_hash, o.hash("A"));

  // One object: its own message, in the language of the moment.
  dosya_yaz(o.dosya("B"), "b\n");
  dil::TURKCE = true;
  o.proje_kur({{"otomatik_stage", true}, {"otomatik_commit", true}, {"bildirim", false}}, {izlenen("A"), izlenen("B")});
  o.gonder(o.yuk({"B"}));
  dil::TURKCE = false;
  EXPECT_EQ(git_cli(o.depo, {"log", "-1", "--format=%s"}).metin, "Tallowbracken: HR.B DB'den senkronlandı");

  // Nothing changed on disk and no notice wanted; staging off and no notice; a project gone: no event.
  o.gonder(o.yuk({"A"}));
  o.proje_kur({{"bildirim", false}}, {});
  o.gonder(o.yuk({"A"}));
  json y = o.yuk({"A"});
  y["proje_id"] = "YOK";
  o.gonder(y);
  EXPECT_EQ(o.olaylar("git-degisiklik").size(), 3u);
  // With notices on and staging off: the batch is announced with no outcome.
  o.proje_kur({{"bildirim", true}}, {});
  o.gonder(o.yuk({"A"}));
  ASSERT_EQ(o.olaylar("git-degisiklik").size(), 4u);
  EXPECT_EQ(o.olaylar("git-degisiklik")[3]["otomatik"], nullptr);
  EXPECT_EQ(o.olaylar("git-degisiklik")[3]["toplam_sayi"], 1);
}

// ---- the post-compile mirror --------------------------------------------------------------------------------

TEST(GitDerlemeSonrasi, MatchesByConnectionModeAndNamesWithoutCase) {
  std::vector<git::GitProje> v(4);
  for (auto& p : v) {
    p.baglanti = "Prod";
    p.tracked_objects = {izlenen("PKG_A")};
    p.tracked_objects[0].owner = "SCOTT";
    p.tracked_objects[0].tip = "PACKAGE";
  }
  v[1].otomatik_senkron = false;
  v[2].baglanti = "Test";
  v[3].tracked_objects[0].etkin = false;
  EXPECT_EQ(git::eslesen_tracked_projeler(v, "Prod", "scott", "PACKAGE", "pkg_a"), (std::vector<std::size_t>{0}));
  EXPECT_TRUE(git::eslesen_tracked_projeler(v, "Prod", "SCOTT", "PACKAGE BODY", "PKG_A").empty());
  EXPECT_TRUE(git::eslesen_tracked_projeler(v, "prod", "SCOTT", "PACKAGE", "PKG_A").empty());
}

TEST(GitDerlemeSonrasi, ACompileMirrorsIntoAutomaticProjectsOnly) {
  ArkaOrtam o({json{{"metod", "durum"}, {"sonuc", {{"baglantilar", {"Prod", "Prod::derle"}}, {"kosan", json::array()}}}},
               json{{"metod", "sorgula"}, {"eslesme", {{"sql", "SYS_CONTEXT"}}}, {"sonuc", {{"satirlar", {{{"S", "HR"}}}}}}},
               json{{"metod", "sorgula"}, {"eslesme", {{"sql", "all_errors"}}}, {"sonuc", {{"satirlar", json::array()}}}},
               json{{"metod", "sorgula"}, {"eslesme", {{"sql", "all_objects"}}}, {"sonuc", {{"satirlar", {{{"STATUS", "VALID"}}}}}}}});
  auto db = indeks::ac(o.Ortam::dosya("Prod"));
  ASSERT_TRUE(db) << db.error();
  objeler_yaz(**db, {{"HR", "A", "PROCEDURE"}});
  db->reset();
  ASSERT_TRUE(indeks::indeks_hazirla_ic(*o.u, o.u->durum<Indeks>(), "Prod"));
  const fs::path diger = o.alan / "diger";
  depo_yap(diger);
  o.proje_kur({}, {izlenen("A")});
  json p2 = proje("P2", diger);
  p2["otomatik_senkron"] = false;
  o.tamam("git_proje_olustur", {{"proje", p2}});
  ASSERT_TRUE(git::proje_yamala(*o.u, "P2", [&](git::GitProje& g) { g.tracked_objects = {izlenen("A")}; }).value_or(false));

  const std::string metin = "create or replace procedure a is begin null; end;";
  o.tamam("kaynak_derle", {{"baglanti", "Prod"}, {"owner", "HR"}, {"tip", "PROCEDURE"}, {"obje", "A"}, {"kaynak", metin}});
  ASSERT_TRUE(bekle_ki([&] { return fs::exists(o.dosya("A")); }));
  // The compiled text, read from the index the compile has just written; no database fetch for it.
  EXPECT_EQ(test_yardim::oku(o.dosya("A")), metin);
  EXPECT_EQ(o.sorgu_sayisi("all_source"), 0u);
  ASSERT_TRUE(bekle_ki([&] { return o.kayit().tracked_objects[0].son_bilinen_db_hash == git::icerik_hash(metin); }));
  EXPECT_EQ(o.kayit().tracked_objects[0].last_ddl_time, ESKI);  // the poller records the time
  EXPECT_FALSE(fs::exists(diger / "HR"));
  EXPECT_EQ(o.kayit("P2").tracked_objects[0].son_bilinen_db_hash, std::nullopt);
  // Announced like a poll change (notices are on by default).
  ASSERT_TRUE(bekle_ki([&] { return !o.olaylar("git-degisiklik").empty(); }));
  EXPECT_EQ(o.olaylar("git-degisiklik")[0]["degisen_objeler"], (json{{{"ad", "A"}, {"owner", "HR"}, {"tip", "PROCEDURE"}}}));
}

// ---- the tracked status detail ------------------------------------------------------------------------------

TEST(GitDurumDetay, FourStatesFastPathLocalEditsAndAFailingDatabase) {
  ArkaOrtam o({ddl_kurali({{"HR", "PROCEDURE", "T"}, {"HR", "PROCEDURE", "D"}, {"HR", "PROCEDURE", "R"},
                           {"HR", "PROCEDURE", "C"}}),
               kaynak_kurali("D", "begin d2; end;"), kaynak_kurali("C", "begin c2; end;")});
  for (const char* a : {"T", "D"}) dosya_yaz(o.dosya(a), std::string(a) + "1\n");
  for (const char* a : {"R", "C"}) dosya_yaz(o.dosya(a), std::string(a) + "2\n");  // committed by somebody else
  commit_et(o.depo);
  std::vector<git::GitTrackedObject> v = {izlenen("T", YENI), izlenen("D"), izlenen("R", YENI), izlenen("C"),
                                          izlenen("KAPALI")};
  for (auto& t : v) t.son_bilinen_db_hash = t.son_bilinen_git_hash = git::icerik_hash(t.ad + "1\n");
  v[4].etkin = false;
  o.proje_kur({}, v);

  auto durumlar = [&](const json& satirlar) {
    std::vector<std::string> r;
    for (const auto& s : satirlar) r.push_back(s["ad"].get<std::string>() + "=" + s["durum"].get<std::string>());
    return r;
  };
  const std::vector<std::string> beklenen = {"T=temiz", "D=db_degisti", "R=repo_degisti", "C=catisma"};
  json s = o.tamam("git_durum_detay", {{"projeAd", "P"}});
  EXPECT_EQ(durumlar(s), beklenen);
  EXPECT_EQ(s[0], (json{{"owner", "HR"}, {"tip", "PROCEDURE"}, {"ad", "T"}, {"yol", "HR/PROCEDURE/T.sql"},
                        {"durum", "temiz"}, {"db_kontrol_hata", nullptr}}));
  auto p = o.kayit();
  EXPECT_EQ(p.son_bilinen_head_oid, git_cli(o.depo, {"rev-parse", "HEAD"}).metin);
  EXPECT_EQ(p.tracked_objects[2].head_hash_farkli, o.hash("R"));
  EXPECT_EQ(p.tracked_objects[2].son_bilinen_git_hash, git::icerik_hash("R1\n"));
  EXPECT_EQ(p.tracked_objects[1].last_ddl_time, YENI);
  EXPECT_TRUE(p.tracked_objects[1].bekleyen_db_hash);
  EXPECT_EQ(o.sorgu_sayisi("all_source"), 2u);

  // HEAD and the tree unchanged: the same answer from the stored hashes, nothing fetched again.
  EXPECT_EQ(durumlar(o.tamam("git_durum_detay", {{"projeAd", "P"}})), beklenen);
  EXPECT_EQ(o.sorgu_sayisi("all_source"), 2u);
  EXPECT_EQ(o.kayit(), p);

  // An uncommitted edit: its hash is not taken from HEAD, and the next call walks the tree again.
  dosya_yaz(o.dosya("T"), "T1\n-- edit\n");
  EXPECT_EQ(durumlar(o.tamam("git_durum_detay", {{"projeAd", "P"}})), beklenen);
  EXPECT_EQ(o.kayit().son_bilinen_head_oid, std::nullopt);
  EXPECT_EQ(o.kayit().tracked_objects[0].son_bilinen_git_hash, git::icerik_hash("T1\n"));

  // The sidecar cannot be reached: every row says why; the states come from what is stored.
  sidecar::kapat(o.u->durum<sidecar::SidecarDurum>());
  sidecar::betik_yolu_ayarla(o.alan / "yok.mjs");
  s = o.tamam("git_durum_detay", {{"projeAd", "P"}});
  sidecar::betik_yolu_ayarla(fs::path(dizinler::SAHTE_SIDECAR));
  EXPECT_EQ(durumlar(s), beklenen);
  ASSERT_TRUE(s[0]["db_kontrol_hata"].is_string());
  for (const auto& r : s) EXPECT_EQ(r["db_kontrol_hata"], s[0]["db_kontrol_hata"]);

  // No enabled object: no row; an unknown project: its error.
  o.proje_kur({}, {v[4]}, "BOS");
  EXPECT_EQ(o.tamam("git_durum_detay", {{"projeAd", "BOS"}}), json::array());
  EXPECT_EQ(o.red("git_durum_detay", {{"projeAd", "YOK"}}), "git projesi bulunamadı: YOK");
}

// Disabled objects between the enabled ones and a new order of the list: each object gets its own HEAD hash and
// its own database time, on a dirty tree whose walk is kept from the call before.
TEST(GitDurumDetay, EachObjectKeepsItsOwnHashesWhenTheListChanges) {
  constexpr const char* ORTA = "2025-06-06 06:06:06";
  ArkaOrtam o({ddl_kurali({{"HR", "PROCEDURE", "D"}, {"HR", "PROCEDURE", "R", ORTA}, {"HR", "PROCEDURE", "T"}}),
               kaynak_kurali("D", "begin d2; end;")});
  for (const char* a : {"D", "R", "T"}) dosya_yaz(o.dosya(a), std::string(a) + "1\n");
  commit_et(o.depo);
  dosya_yaz(o.dosya("R"), "R2\n");
  commit_et(o.depo);
  dosya_yaz(o.depo / "kirli.txt", "x\n");
  std::vector<git::GitTrackedObject> v = {izlenen("KAPALI"), izlenen("D"), izlenen("KAPALI2"), izlenen("R", ORTA),
                                          izlenen("T", YENI)};
  for (auto& t : v) t.son_bilinen_db_hash = t.son_bilinen_git_hash = git::icerik_hash(t.ad + "1\n");
  v[0].etkin = v[2].etkin = false;
  o.proje_kur({}, v);

  auto durumlar = [&] {
    std::vector<std::string> r;
    for (const auto& s : o.tamam("git_durum_detay", {{"projeAd", "P"}}))
      r.push_back(s["yol"].get<std::string>() + "=" + s["durum"].get<std::string>());
    return r;
  };
  const std::vector<std::string> beklenen = {"HR/PROCEDURE/D.sql=db_degisti", "HR/PROCEDURE/R.sql=repo_degisti",
                                             "HR/PROCEDURE/T.sql=temiz"};
  EXPECT_EQ(durumlar(), beklenen);
  EXPECT_EQ(o.kayit().tracked_objects[1].last_ddl_time, YENI);
  EXPECT_EQ(o.kayit().tracked_objects[3].head_hash_farkli, git::icerik_hash("R2\n"));
  EXPECT_EQ(o.sorgu_sayisi("all_source"), 1u);

  ASSERT_TRUE(git::proje_yamala(*o.u, "P", [](git::GitProje& g) {
    std::reverse(g.tracked_objects.begin(), g.tracked_objects.end());
  }).value_or(false));
  EXPECT_EQ(durumlar(), std::vector<std::string>(beklenen.rbegin(), beklenen.rend()));
  EXPECT_EQ(o.kayit().tracked_objects[1].head_hash_farkli, git::icerik_hash("R2\n"));
  EXPECT_EQ(o.kayit().tracked_objects[3].head_hash_farkli, std::nullopt);
  EXPECT_EQ(o.sorgu_sayisi("all_source"), 1u);
}

// The repository kept open between two details answers as a fresh one would: a commit by another program (HEAD,
// index and tree all moved) and a folder gone are seen.
TEST(GitDurumDetay, TheKeptRepositorySeesWhatOthersChanged) {
  ArkaOrtam o(std::vector<json>{ddl_kurali({{"HR", "PROCEDURE", "A"}})});
  dosya_yaz(o.dosya("A"), "A1\n");
  commit_et(o.depo);
  auto t = izlenen("A", YENI);
  t.son_bilinen_db_hash = t.son_bilinen_git_hash = git::icerik_hash("A1\n");
  o.proje_kur({}, {t});
  auto durum = [&] { return o.tamam("git_durum_detay", {{"projeAd", "P"}})[0]["durum"].get<std::string>(); };
  EXPECT_EQ(durum(), "temiz");
  EXPECT_EQ(o.kayit().son_bilinen_head_oid, git_cli(o.depo, {"rev-parse", "HEAD"}).metin);

  for (const char* metin : {"A2\n", "A3\n"}) {
    dosya_yaz(o.dosya("A"), metin);
    commit_et(o.depo);
    EXPECT_EQ(durum(), "repo_degisti") << metin;
    // A clean tree at the new HEAD: an index read before the commit would show the file staged and changed.
    EXPECT_EQ(o.kayit().son_bilinen_head_oid, git_cli(o.depo, {"rev-parse", "HEAD"}).metin) << metin;
    EXPECT_EQ(o.kayit().tracked_objects[0].head_hash_farkli, git::icerik_hash(metin));
  }

  auto p = o.kayit();
  fs::remove_all(o.depo);
  auto beklenen = git::tracked_durumlari_yerel(p);
  ASSERT_FALSE(beklenen);
  EXPECT_EQ(o.red("git_durum_detay", {{"projeAd", "P"}}), beklenen.error());
}

}  // namespace
