// The run driver over the fake sidecar into temporary folders: workers and their sessions, batches, the run log's
// rewrites, cancel, stop on error, resuming; the load script, the single-file merge and the archive.
#include "ortak/dizinler.h"
#include <algorithm>
#include <atomic>
#include <csignal>
#include <condition_variable>
#include <map>
#include <mutex>
#include <set>
#include <thread>

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "disa_aktar/arsiv_yardim.h"
#include "export/export_ad.h"
#include "export/export_calistir.h"
#include "yardim/export_yardim.h"
#include "yardim/surucu_hatalari.h"

using namespace export_kosu;
using export_yardim::ddl_kurali;
using export_yardim::ExportSahne;
using export_yardim::hata_kurali;
using export_yardim::kural;
using export_yardim::satirlar;
using json = nlohmann::json;
namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace {

constexpr std::time_t SABIT_SAAT = 1767225600;  // 2026-01-01 UTC

// Pins the program's clock for as long as the object lives, so texts that carry a time come out
// the same on each run; the destructor hands saat_ayarla an empty function. Tests declare it ahead
// of Surucu, so it is destroyed last and the clock stays pinned until the driver is gone.
struct SaatSabit {
  SaatSabit() {
    saat_ayarla([] { return SABIT_SAAT; });
  }
  ~SaatSabit() { saat_ayarla({}); }
};

// Every object's DDL is the same text (the fake answers by rule); its file's path tells the objects apart.
json genel_kurallar(std::uint64_t satir = 120) {
  // The order matters. The CONSTRAINT answer stands ahead of the general get_dependent_ddl error,
  // so constraints get a text while other dependent DDL gets ORA-31608. Tests put narrower rules
  // at the front for the same reason, and the kill test reaches the get_ddl rule as index 0, so a
  // new first entry here would shift it.
  return json::array(
      {kural({{"sql", "get_ddl\\("}}, satirlar(json::array({{{"DDL", "CREATE OBJECT;\n"}}}))),
       kural({{"sql", "get_dependent_ddl\\("}, {"degiskenler.t", "CONSTRAINT$"}},
             satirlar(json::array({{{"DDL", "ALTER TABLE T ADD CONSTRAINT C;\n"}}}))),
       kural({{"sql", "FROM all_indexes"}}, satirlar(json::array({{{"INDEX_NAME", "IX"}}}))),
       hata_kurali({{"sql", "get_dependent_ddl\\("}}, "ORA-31608: specified object not found"),
       kural({{"sql", "FROM all_tab_columns"}},
             satirlar(json::array({{{"COLUMN_NAME", "ID"}, {"DATA_TYPE", "NUMBER"}},
                                   {{"COLUMN_NAME", "AD"}, {"DATA_TYPE", "VARCHAR2"}}}))),
       {{"metod", "sorgulaAkisli"},
        {"uret", {{"satirSayisi", satir}, {"kolonlar", {"ID", "AD"}}, {"sablon", {{"ID", "{i}"}, {"AD", "ad {i}"}}}}}}});
}

// Ties the fake's scene, the call function and the session opener together, so a test can swap one
// piece before kos. Member order counts: cagri is taken from e, so e must be built first. The
// opener captures this, so the object has to stay where it was built.
struct Surucu {
  ExportSahne e;
  // Replaceable: a test may wrap it before kos. The opener reads this member at call time, so
  // session openings go through the wrapper as well.
  std::shared_ptr<const RpcCagrisi> cagri = e.o.cagri;
  std::atomic<int> acilan{0};
  // Opens "C::export{n}" on the fake, as the export window's opener does.
  OturumAcici acici = [this](std::uint32_t n) -> Sonuc<std::string> {
    // Worker number 3, for example, opens the session "C::export3"; sayim groups calls by this
    // name.
    std::string ad = fmt::format("C::export{}", n);
    // Counted before the connection is tried, so a refused opening is included too.
    ++acilan;
    if (auto r = (*cagri)("baglan", json{{"ad", ad}}); !r) return hata(r.error());
    return ad;
  };
  explicit Surucu(const json& kurallar = genel_kurallar()) : e(json{{"kurallar", kurallar}}) {}

  // Finished keys handed in make the run a resume, as the export window's resume offer does.
  Sonuc<Gunluk> kos(const fs::path& dizin, const ExportAyarlari& a, std::vector<Is> isler, IlerlemeTutamaci& h,
                    std::set<std::string> biten = {}) {
    // Has to be read before biten is moved into the input below, since a moved-from set may be
    // empty. An empty set means a plain run, so a resume with nothing finished can't be expressed
    // through this helper.
    const bool devam = !biten.empty();
    return calistir(cagri, KosuGirdisi{"C", a, std::move(isler), dizin.string(), std::move(biten), devam}, h, acici);
  }
  // "metod ad" of every call on a worker session.
  std::map<std::string, int> sayim(std::string_view metod) const {
    std::map<std::string, int> m;
    // Calls of this method that carry no "ad" are gathered under the empty key, which callers have
    // to skip when they want sessions alone.
    for (const auto& c : e.s.cagrilar())
      if (c["metod"] == metod) ++m[c["params"].value("ad", "")];
    return m;
  }
};

// Makes n objects of one owner, O000 upwards, cycling through the twelve types: O000 and O012 are
// both SEQUENCE, O002 is a TABLE. The same n gives the same list each time, which the golden files
// depend on.
std::vector<SeciliObje> sema(const std::string& owner, int n) {
  static const char* TIPLER[] = {"SEQUENCE", "TYPE",    "TABLE",   "VIEW",    "MATERIALIZED VIEW", "SYNONYM",
                                 "PACKAGE",  "PROCEDURE", "FUNCTION", "TRIGGER", "JOB",               "DB LINK"};
  std::vector<SeciliObje> r;
  for (int i = 0; i < n; ++i) r.push_back({owner, fmt::format("O{:03}", i), TIPLER[i % 12]});
  return r;
}

// Lists everything under kok by relative path, folders marked with a final slash. Directory
// iteration has no fixed order, so the list is sorted to be comparable. Leftover empty folders
// show up too.
std::vector<std::string> agac(const fs::path& kok) {
  std::vector<std::string> r;
  for (const auto& e : fs::recursive_directory_iterator(kok))
    r.push_back(fs::relative(e.path(), kok).generic_string() + (e.is_directory() ? "/" : ""));
  std::sort(r.begin(), r.end());
  return r;
}

// A golden file of tests/export/altin; with TALBR_ALTIN_YAZ set the run rewrites it instead (review the diff).
void altin_esit(const std::string& ad, const std::string& gercek) {
  const fs::path p = fs::path(dizinler::KAYNAK) / "tests/export/altin" / ad;
  // The write comes before the read below, so a rewriting run compares the file with what it just
  // wrote.
  if (std::getenv("TALBR_ALTIN_YAZ")) test_yardim::yaz(p, gercek);
  EXPECT_EQ(gercek, test_yardim::oku(p)) << ad;
}

std::string satirli(const std::vector<std::string>& v) {
  std::string s;
  for (const auto& x : v) s += x + "\n";
  return s;
}

// Builds one DDL job without going through plan_olustur. Its key in the run log is made of owner,
// name, type and stage, for example "HR.A.VIEW.Ddl".
Is ddl_is(std::string owner, std::string ad, std::string tip = "TABLE") {
  // Worked out first because tip is moved from in the line below; calling it inside the braces
  // would read a string already given away.
  const auto k = tip_kategorisi(tip);
  return {std::move(owner), std::move(ad), std::move(tip), k, Asama::Ddl};
}

}  // namespace

// A large plan over three owners on eight workers, checked against golden files. The tree and the
// load script have to be the same whichever worker took which job.
TEST(Calistir, TumSemaSekizOturum) {
  SaatSabit saat;
  Surucu s;
  ExportAyarlari a;
  a.cikti.paralel = 8;
  a.cikti.tampon = 100;
  std::vector<SeciliObje> objeler;
  for (const char* o : {"APP", "HR", "OPS"})
    for (auto& x : sema(o, 134)) objeler.push_back(std::move(x));
  // Three owners with 134 objects each make 402, so the last two of OPS, O132 and O133, are cut
  // off.
  objeler.resize(400);
  const auto plan = plan_olustur(objeler, a);
  test_yardim::GeciciDizin d;
  auto h = IlerlemeTutamaci::yeni(plan.size(), d / "kosu");
  auto g = s.kos(d / "kosu", a, plan, h);
  ASSERT_TRUE(g) << g.error();
  auto anlik = h.anlik();
  EXPECT_TRUE(anlik.bitti);
  EXPECT_FALSE(anlik.hata);
  EXPECT_EQ(anlik.hatali, 0u);
  EXPECT_EQ(g->biten.size(), plan.size());
  ASSERT_TRUE(g->bitis);

  altin_esit("tum_sema_agaci.txt", satirli(agac(d / "kosu")));
  const std::string betik = test_yardim::oku(d / "kosu" / "_yukle.sql");
  altin_esit("tum_sema_yukle.sql", betik);
  // Every "@@" target stands in the folder, and the sections come in category order.
  std::vector<std::string> bolumler;
  std::size_t bas = 0;
  // Walks the script line by line; bas is the start of the current line and lf its end. Text after
  // the last line feed would not be looked at, so the script has to end with one.
  for (std::size_t lf; (lf = betik.find('\n', bas)) != std::string::npos; bas = lf + 1) {
    std::string satir = betik.substr(bas, lf - bas);
    if (satir.starts_with("@@")) { EXPECT_TRUE(fs::exists(d / "kosu" / satir.substr(2))) << satir; }
    // The prefix is ten characters long, so "PROMPT == 03_tables" leaves "03_tables". The
    // two-digit number in front makes plain string order the category order.
    if (satir.starts_with("PROMPT == ")) bolumler.push_back(satir.substr(10));
  }
  // Sorted and free of duplicates together mean that a category is opened once and not returned to
  // later.
  EXPECT_TRUE(std::is_sorted(bolumler.begin(), bolumler.end()));
  EXPECT_EQ(std::set<std::string>(bolumler.begin(), bolumler.end()).size(), bolumler.size());

  // Exact maps, so a missing worker, a ninth session, a second opening by the same worker or a
  // session left open would each fail the comparison.
  std::map<std::string, int> beklenen;
  for (int i = 1; i <= 8; ++i) beklenen[fmt::format("C::export{}", i)] = 1;
  EXPECT_EQ(s.sayim("baglan"), beklenen);
  EXPECT_EQ(s.sayim("kapat"), beklenen);
  EXPECT_EQ(anlik.dosyaSayisi, g->dosyalar.size() + 1);
}

TEST(Calistir, GunlukYirmiBesteBirVeSonda) {
  SaatSabit saat;
  json kurallar = genel_kurallar();
  // Goes to the front, because the general get_ddl rule would otherwise answer for BAD as well.
  kurallar.insert(kurallar.begin(), hata_kurali({{"sql", "get_ddl\\("}, {"degiskenler.n", "^BAD$"}}, "ORA-00942"));
  Surucu s(kurallar);
  test_yardim::GeciciDizin d;
  const fs::path kosu = d / "kosu";
  // Before each job's fetch, how many finished jobs the log on disk lists.
  std::set<std::size_t> gorulen;
  // Keeps the original call, which the wrapper below forwards to after looking at the log. gorulen
  // has no lock of its own; with paralel at 1 the fetches that fill it come one after the other.
  auto ic = s.cagri;
  s.cagri = std::make_shared<const RpcCagrisi>([&, ic](std::string_view m, const json& p) {
    if (m == "sorgula" && p.value("sql", "").find("get_ddl(") != std::string::npos) {
      // Before the first write there is no log to read, and that counts as 0 finished jobs.
      auto g = gunluk_oku(kosu);
      gorulen.insert(g ? g->biten.size() : 0);
    }
    return (*ic)(m, p);
  });
  ExportAyarlari a;
  a.cikti.paralel = 1;
  a.ddl.grantlar = a.ddl.yorumlar = false;
  std::vector<Is> isler;
  for (int i = 0; i < 60; ++i) isler.push_back(ddl_is("HR", fmt::format("T{:02}", i), "VIEW"));
  // The failing 25th job is not counted: it never triggers a write.
  isler.insert(isler.begin() + 24, ddl_is("HR", "BAD", "VIEW"));
  auto h = IlerlemeTutamaci::yeni(isler.size(), kosu);
  auto g = s.kos(kosu, a, isler, h);
  ASSERT_TRUE(g) << g.error();
  // The log is rewritten after 25 and after 50 successes; the last ten reach the disk with the
  // final write. BAD sits behind 24 good jobs, so if failures counted towards the 25, a log with
  // 24 entries would be seen here.
  EXPECT_EQ(gorulen, (std::set<std::size_t>{0, 25, 50}));
  auto son = gunluk_oku(kosu);
  ASSERT_TRUE(son);
  EXPECT_EQ(son->biten.size(), 60u);
  EXPECT_EQ(son->hatalar.size(), 1u);
  EXPECT_TRUE(son->bitis);
}

// Two properties of the shared queue: jobs are handed out in batches of 50, and the number of
// workers follows the paralel setting within limits.
TEST(Calistir, PartilerVeCalisanSayisi) {
  {
    // 60 jobs on 2 workers: whoever reaches the queue first takes 50, the other the remaining 10.
    Surucu s(json::array({kural({{"sql", "get_ddl\\("}}, satirlar(json::array()))}));
    ExportAyarlari a;
    a.cikti.paralel = 2;
    a.ddl.grantlar = a.ddl.yorumlar = false;
    std::vector<Is> isler;
    for (int i = 0; i < 60; ++i) isler.push_back(ddl_is("HR", fmt::format("V{:02}", i), "VIEW"));
    test_yardim::GeciciDizin d;
    auto h = IlerlemeTutamaci::yeni(isler.size(), d.yol());
    ASSERT_TRUE(s.kos(d.yol(), a, isler, h));
    std::multiset<int> adet;
    // Each session sends 11 set-up queries before its jobs, then one query per view. The expected
    // totals are thus 61 and 21 calls, giving 50 and 10. A multiset is used because either worker
    // may get the large batch.
    for (const auto& [ad, n] : s.sayim("sorgula"))
      if (ad != "") adet.insert(n - 11);  // less the transform blocks
    EXPECT_EQ(adet, (std::multiset<int>{10, 50}));
  }
  // Pairs of the paralel setting and the workers expected: 0 is raised to 1, 3 is kept, 20 is cut
  // to 8.
  for (auto [paralel, beklenen] : {std::pair{0, 1}, {3, 3}, {20, 8}}) {
    // Each opener waits until every expected worker holds a batch, so each of them opens its session.
    std::mutex m;
    std::condition_variable cv;
    std::set<std::uint32_t> numaralar;
    Surucu s(json::array({kural({{"sql", "get_ddl\\("}}, satirlar(json::array()))}));
    auto ic = s.acici;
    // Without this meeting point a fast worker could empty the queue before the others open a
    // session, and the count would vary from run to run. The lock is still held while ic runs, so
    // the real openings happen one at a time.
    s.acici = [&, ic](std::uint32_t n) {
      std::unique_lock l(m);
      numaralar.insert(n);
      cv.notify_all();
      // The time limit turns too few workers into a failed count further down instead of a hang.
      cv.wait_for(l, std::chrono::seconds(5), [&] { return static_cast<int>(numaralar.size()) >= beklenen; });
      return ic(n);
    };
    ExportAyarlari a;
    a.cikti.paralel = static_cast<std::uint64_t>(paralel);
    a.ddl.grantlar = a.ddl.yorumlar = false;
    std::vector<Is> isler;
    // Nine batches, one more than the largest worker count expected. With 20 requested a ninth
    // worker would find work, so seeing 8 shows the limit and not a short queue.
    for (int i = 0; i < 9 * 50; ++i) isler.push_back(ddl_is("HR", fmt::format("V{:03}", i), "VIEW"));
    test_yardim::GeciciDizin d;
    auto h = IlerlemeTutamaci::yeni(isler.size(), d.yol());
    ASSERT_TRUE(s.kos(d.yol(), a, isler, h));
    EXPECT_EQ(static_cast<int>(numaralar.size()), beklenen) << paralel;
    EXPECT_EQ(*numaralar.rbegin(), static_cast<std::uint32_t>(beklenen));
    EXPECT_EQ(h.anlik().biten, isler.size());
  }
}

// A refused session stops the run without making calistir itself fail: the error is reported
// through the progress handle, while the returned log and the one on disk both stay without an end
// time. No load script is written, and with nothing opened there is nothing to close.
TEST(Calistir, OturumAcilamazsaDurmusKosu) {
  Surucu s;
  s.acici = [](std::uint32_t) -> Sonuc<std::string> { return hata(surucu_hatasi::REDDEDILDI); };
  ExportAyarlari a;
  test_yardim::GeciciDizin d;
  std::vector<Is> isler{ddl_is("HR", "EMP")};
  auto h = IlerlemeTutamaci::yeni(1, d.yol());
  auto g = s.kos(d.yol(), a, isler, h);
  ASSERT_TRUE(g) << g.error();
  auto anlik = h.anlik();
  EXPECT_TRUE(anlik.bitti);
  EXPECT_EQ(anlik.hata, surucu_hatasi::REDDEDILDI);
  EXPECT_FALSE(g->bitis);
  EXPECT_TRUE(g->biten.empty());
  EXPECT_FALSE(fs::exists(d / "_yukle.sql"));
  auto disk = gunluk_oku(d.yol());
  ASSERT_TRUE(disk);
  EXPECT_FALSE(disk->bitis);
  EXPECT_TRUE(s.sayim("kapat").empty());
}

TEST(Calistir, IptalVeHatadaDur) {
  {
    // The first job's fetch is held; the run is cancelled meanwhile.
    json tut = kural({{"sql", "get_ddl\\("}, {"degiskenler.n", "^A$"}}, satirlar(json::array({{{"DDL", "X;\n"}}})));
    // The fake holds back this answer until a "ping" call arrives, which keeps job A in flight for
    // as long as the test needs.
    tut["bekle"] = {{"metod", "ping"}};
    json kurallar = genel_kurallar();
    kurallar.insert(kurallar.begin(), tut);
    Surucu s(kurallar);
    ExportAyarlari a;
    a.cikti.paralel = 1;
    std::vector<Is> isler{ddl_is("HR", "A", "VIEW"), ddl_is("HR", "B", "VIEW")};
    test_yardim::GeciciDizin d;
    auto h = IlerlemeTutamaci::yeni(2, d.yol());
    std::optional<Sonuc<Gunluk>> g;
    // The run needs its own thread, since this one has to cancel it and release the held answer. g
    // is written there and read here only after the join.
    std::thread t([&] { g = s.kos(d.yol(), a, isler, h); });
    ASSERT_TRUE(s.e.s.cagri_bekle([](const json& c) {
      return c["metod"] == "sorgula" && c["params"]["sql"].get<std::string>().find("get_ddl(") != std::string::npos;
    }));
    // Cancel must come before the ping. The other way round, A could finish and B start before the
    // cancel is seen.
    h.iptal_et();
    ASSERT_TRUE((*s.cagri)("ping", json::object()));
    t.join();
    ASSERT_TRUE(*g);
    auto anlik = h.anlik();
    EXPECT_EQ(anlik.hata, "iptal");
    EXPECT_TRUE(anlik.bitti);
    EXPECT_FALSE((*g)->bitis);
    EXPECT_THAT((*g)->biten, ElementsAre("HR.A.VIEW.Ddl"));  // the running job finished, the next never started
    EXPECT_FALSE(fs::exists(d / "_yukle.sql"));
    EXPECT_TRUE(fs::exists(d / "06_views/HR.A.sql"));
  }
  {
    json kurallar = genel_kurallar();
    kurallar.insert(kurallar.begin(),
                    hata_kurali({{"sql", "get_ddl\\("}, {"degiskenler.n", "^B$"}}, "ORA-01031: insufficient privileges"));
    Surucu s(kurallar);
    ExportAyarlari a;
    a.cikti.paralel = 1;
    // With "dur" the first failure ends the run: A stays finished, B is listed as the error, and C
    // appears in neither list.
    a.cikti.hataOlursa = "dur";
    std::vector<Is> isler{ddl_is("HR", "A", "VIEW"), ddl_is("HR", "B", "VIEW"), ddl_is("HR", "C", "VIEW")};
    test_yardim::GeciciDizin d;
    auto h = IlerlemeTutamaci::yeni(3, d.yol());
    auto g = s.kos(d.yol(), a, isler, h);
    ASSERT_TRUE(g);
    EXPECT_EQ(h.anlik().hata, "ORA-01031: insufficient privileges");
    EXPECT_THAT(g->biten, ElementsAre("HR.A.VIEW.Ddl"));
    ASSERT_EQ(g->hatalar.size(), 1u);
    EXPECT_EQ(g->hatalar[0].is, "HR.B.VIEW.Ddl");
    EXPECT_FALSE(g->bitis);
    EXPECT_FALSE(fs::exists(d / "_yukle.sql"));
  }
}

TEST(Calistir, DevamEdenKosu) {
  SaatSabit saat;
  ExportAyarlari a;
  a.cikti.paralel = 1;
  // Chosen on purpose: under this rule an ordinary run would write a second, numbered file beside
  // an existing one, so a missing "HR.C (2).sql" later shows that the resume treats C's file
  // differently.
  a.cikti.mevcutDosya = "numarala";
  a.ddl.grantlar = a.ddl.yorumlar = false;
  std::vector<Is> isler{ddl_is("HR", "A", "VIEW"), ddl_is("HR", "B", "VIEW"), ddl_is("HR", "C", "VIEW")};
  test_yardim::GeciciDizin d;
  {
    // The earlier run: A finished and logged, B failed, C finished after the last log write.
    Gunluk g;
    // The digest has to match the settings of the new run for the log to be carried on. The old
    // start time coming back in the result shows that it was.
    g.ayarOzeti = ayar_ozeti(a);
    g.baslangic = "2025-12-31 10:00:00";
    g.biten = {"HR.A.VIEW.Ddl"};
    g.hatalar = {{"HR.B.VIEW.Ddl", "ORA-00942"}};
    g.dosyalar = {"06_views/HR.A.sql"};
    ASSERT_TRUE(gunluk_yaz(d.yol(), g));
    fs::create_directories(d / "06_views");
    test_yardim::yaz(d / "06_views/HR.A.sql", "A;\n");
    // This file is on disk but not in the log's dosyalar, the state left when a run stops between
    // finishing a job and the next log write.
    test_yardim::yaz(d / "06_views/HR.C.sql", "C;\n");
  }
  Surucu s;
  auto h = IlerlemeTutamaci::yeni(3, d.yol());
  auto g = s.kos(d.yol(), a, isler, h, {"HR.A.VIEW.Ddl"});
  ASSERT_TRUE(g) << g.error();
  EXPECT_EQ(g->baslangic, "2025-12-31 10:00:00");
  EXPECT_TRUE(g->hatalar.empty());  // B succeeded now
  EXPECT_EQ(std::set<std::string>(g->biten.begin(), g->biten.end()),
            (std::set<std::string>{"HR.A.VIEW.Ddl", "HR.B.VIEW.Ddl", "HR.C.VIEW.Ddl"}));
  EXPECT_EQ(std::set<std::string>(g->dosyalar.begin(), g->dosyalar.end()),
            (std::set<std::string>{"06_views/HR.A.sql", "06_views/HR.B.sql", "06_views/HR.C.sql"}));
  EXPECT_FALSE(fs::exists(d / "06_views/HR.C (2).sql"));
  // The fake would have answered "CREATE OBJECT;", so the old text still being there shows that
  // the file was taken over and not written again. It still gets its place in the log and in the
  // load script.
  EXPECT_EQ(test_yardim::oku(d / "06_views/HR.C.sql"), "C;\n");
  EXPECT_THAT(test_yardim::oku(d / "_yukle.sql"), HasSubstr("@@06_views/HR.C.sql\n"));
  auto anlik = h.anlik();
  // Only A, handed in as finished, counts as skipped. C goes through the queue even though its
  // file is already there.
  EXPECT_EQ(anlik.atlanan, 1u);
  auto atlanan = std::find_if(anlik.satirlar.begin(), anlik.satirlar.end(),
                              [](const IsSatiri& r) { return r.is == "HR.A.VIEW.Ddl"; });
  ASSERT_NE(atlanan, anlik.satirlar.end());
  EXPECT_EQ(atlanan->durum, "atlandi");
  EXPECT_EQ(s.sayim("sorgula").size(), 1u);

  // Every job already done: nothing runs, the finish runs as usual. A log of other settings is replaced.
  Surucu s2;
  // All three keys are handed in, so no session is opened, yet the run still gets its end time.
  auto h2 = IlerlemeTutamaci::yeni(3, d.yol());
  std::set<std::string> hepsi{"HR.A.VIEW.Ddl", "HR.B.VIEW.Ddl", "HR.C.VIEW.Ddl"};
  auto g2 = s2.kos(d.yol(), a, isler, h2, hepsi);
  ASSERT_TRUE(g2);
  EXPECT_EQ(h2.anlik().atlanan, 3u);
  EXPECT_TRUE(g2->bitis);
  EXPECT_EQ(s2.acilan.load(), 0);
  // A changed setting gives another digest, and no finished keys are handed in either. The new log
  // therefore starts empty, and the three old jobs don't appear beside Z.
  ExportAyarlari b = a;
  b.ddl.pretty = false;
  Surucu s3;
  auto h3 = IlerlemeTutamaci::yeni(1, d.yol());
  auto g3 = s3.kos(d.yol(), b, {ddl_is("HR", "Z", "VIEW")}, h3);
  ASSERT_TRUE(g3);
  EXPECT_THAT(g3->biten, ElementsAre("HR.Z.VIEW.Ddl"));
}

// Two runs of the same settings into one folder, the DDL changed between them, no resume asked: the second run
// follows the user's rule for existing files and keeps a log of its own.
TEST(Calistir, AyniKlasoreIkinciKosuDevamSayilmaz) {
  SaatSabit saat;
  // One rule for existing files with the state it should leave after two runs. ikinci is empty
  // when no second file may exist.
  struct Durum {
    std::string kural;
    std::string a_sql;                // HR.A.sql after the second run
    std::optional<std::string> ikinci;  // HR.A (2).sql after the second run
    std::string betikte;  // the one call of the load script
  };
  // With "uzerine" the one file ends up holding the second DDL. With "numarala" the first file
  // keeps "AS 1" and the second run writes "HR.A (2).sql", whose blank and brackets make the load
  // script quote the name.
  for (const Durum& d : {Durum{"uzerine", "AS 2", std::nullopt, "@@06_views/HR.A.sql\n"},
                         Durum{"numarala", "AS 1", "AS 2", "@@\"06_views/HR.A (2).sql\"\n"}}) {
    SCOPED_TRACE(d.kural);
    ExportAyarlari a;
    a.cikti.paralel = 1;
    a.cikti.mevcutDosya = d.kural;
    a.cikti.baslikYorumu = false;
    a.ddl.grantlar = a.ddl.yorumlar = false;
    const std::vector<Is> isler{ddl_is("HR", "A", "VIEW")};
    test_yardim::GeciciDizin kok;
    // Each pass gets a new driver but the same folder and settings, so the second one meets a log
    // with a matching digest. Since kos gets no finished keys, that log must not turn it into a
    // resume.
    for (const char* ddl : {"CREATE VIEW A AS 1", "CREATE VIEW A AS 2"}) {
      Surucu s(json::array({kural({{"sql", "get_ddl\\("}}, satirlar(json::array({{{"DDL", ddl}}})))}));
      auto h = IlerlemeTutamaci::yeni(1, kok.yol());
      auto g = s.kos(kok.yol(), a, isler, h);
      ASSERT_TRUE(g) << g.error();
      EXPECT_FALSE(h.anlik().hata);
      EXPECT_THAT(g->biten, ElementsAre("HR.A.VIEW.Ddl"));
      // Holds for the second pass too: its log lists the file it wrote itself, not the one left by
      // the first.
      EXPECT_EQ(g->dosyalar.size(), 1u);
    }
    EXPECT_THAT(test_yardim::oku(kok / "06_views/HR.A.sql"), HasSubstr(d.a_sql));
    EXPECT_EQ(fs::exists(kok / "06_views/HR.A (2).sql"), d.ikinci.has_value());
    if (d.ikinci) EXPECT_THAT(test_yardim::oku(kok / "06_views/HR.A (2).sql"), HasSubstr(*d.ikinci));
    const std::string betik = test_yardim::oku(kok / "_yukle.sql");
    EXPECT_THAT(betik, HasSubstr(d.betikte));
    std::size_t cagrilar = 0;
    // Counts calls at the start of a line. Looking for the line feed in front is enough, because
    // the script opens with a comment and so no call can be on its first line.
    for (std::size_t i = betik.find("\n@@"); i != std::string::npos; i = betik.find("\n@@", i + 1)) ++cagrilar;
    EXPECT_EQ(cagrilar, 1u) << betik;
    auto g = gunluk_oku(kok.yol());
    ASSERT_TRUE(g);
    EXPECT_THAT(g->biten, ElementsAre("HR.A.VIEW.Ddl"));
  }
}

// A package and its body chosen together, with the default name pattern: two files, each called once.
TEST(Calistir, PaketVeGovdesiAyriDosyalar) {
  SaatSabit saat;
  // Both layouts have to keep the two names apart; one shared name would make "numarala" add a "
  // (2)" file, which the loop at the end looks for.
  for (const char* duzen : {"tip-klasorleri", "obje-basina"}) {
    SCOPED_TRACE(duzen);
    ExportAyarlari a;
    a.cikti.paralel = 2;
    a.cikti.duzen = duzen;
    a.cikti.mevcutDosya = "numarala";
    a.ddl.grantlar = a.ddl.yorumlar = false;
    Surucu s(json::array({ddl_kurali("PACKAGE_SPEC", "EMP_PKG", "CREATE PACKAGE EMP_PKG SPEC"),
                          ddl_kurali("PACKAGE_BODY", "EMP_PKG", "CREATE PACKAGE BODY EMP_PKG GOVDE")}));
    const auto plan = plan_olustur({{"HR", "EMP_PKG", "PACKAGE"}, {"HR", "EMP_PKG", "PACKAGE BODY"}}, a);
    test_yardim::GeciciDizin kok;
    auto h = IlerlemeTutamaci::yeni(plan.size(), kok.yol());
    auto g = s.kos(kok.yol(), a, plan, h);
    ASSERT_TRUE(g) << g.error();
    EXPECT_EQ(h.anlik().hatali, 0u);
    const std::string betik = test_yardim::oku(kok / "_yukle.sql");
    std::vector<std::string> cagrilan;
    std::size_t bas = 0;
    for (std::size_t lf; (lf = betik.find('\n', bas)) != std::string::npos; bas = lf + 1)
      if (betik.compare(bas, 2, "@@") == 0) cagrilan.push_back(betik.substr(bas + 2, lf - bas - 2));
    ASSERT_EQ(cagrilan.size(), 2u) << betik;
    EXPECT_NE(cagrilan[0], cagrilan[1]);
    // The declaring part's file carries the package whole; the body's file the body alone.
    std::sort(cagrilan.begin(), cagrilan.end());
    // The calls were sorted above so that the checks don't depend on script order: after the
    // shared "HR.EMP_PKG." the "b" of body comes before the "s" of sql.
    EXPECT_THAT(cagrilan[0], ::testing::EndsWith("HR.EMP_PKG.body.sql"));
    EXPECT_THAT(cagrilan[1], ::testing::EndsWith("HR.EMP_PKG.sql"));
    EXPECT_THAT(test_yardim::oku(kok / cagrilan[0]), ::testing::Not(HasSubstr("SPEC")));
    EXPECT_THAT(test_yardim::oku(kok / cagrilan[0]), HasSubstr("GOVDE"));
    EXPECT_THAT(test_yardim::oku(kok / cagrilan[1]), HasSubstr("SPEC"));
    // Nothing was written beside a name taken by the other job.
    for (const auto& e : agac(kok.yol())) EXPECT_EQ(e.find(" (2)"), std::string::npos) << e;
  }
}

// Checks the load script's text without a run: which files are called, in what order, under which
// headings and with which quoting.
TEST(YuklemeBetigi, SiraBolumlerVeAdlar) {
  ExportAyarlari a;
  a.veri.bicimler = {"insert", "csv"};
  const auto plan = plan_olustur({{"HR", "EMP", "TABLE"}, {"HR", "DEPT", "TABLE"}}, a);
  // DEPT's data script was split in two; a failed job (EMP's foreign keys) wrote nothing listed.
  std::vector<std::string> dosyalar{"03_tables/HR.EMP.sql",           "03_tables/HR.DEPT.sql",
                                    "13_data/HR.EMP.sql",             "13_data/HR.EMP.csv",
                                    "04_constraints/HR.EMP.constraints.sql", "05_indexes\\HR.EMP.indexes.sql",
                                    "unrelated.sql",                  "13_data/HR.DEPT_002.sql",
                                    "13_data/HR.DEPT_001.sql"};
  // From the shuffled list, the CSV and the file that belongs to no job are left out, the
  // backslash becomes a slash, DEPT comes before EMP although it was selected second, and part 001
  // comes before 002.
  const auto sira = yukleme_sirasi(plan, a, dosyalar);
  const std::string betik = yukleme_betigi(sira);
  // The settings matter for loading: DEFINE OFF keeps an ampersand in a source from being read as
  // a substitution variable, SQLBLANKLINES ON allows blank lines inside a statement, and CONTINUE
  // goes on to the next statement after an error.
  const std::string baslik =
      "-- Tallowbracken export \u2014 ana y\u00fckleme beti\u011fi (SQL*Plus / SQLcl: @_yukle.sql)\nSET DEFINE OFF\n"
      "SET SQLBLANKLINES ON\nWHENEVER SQLERROR CONTINUE\n\n";
  // Counts bytes, not characters: the dash takes three bytes in UTF-8 and the two Turkish letters
  // two each, so this also guards the encoding of the text.
  EXPECT_EQ(baslik.size(), 145u);
  EXPECT_EQ(betik, baslik +
                       "\nPROMPT == 03_tables\n@@03_tables/HR.DEPT.sql\n@@03_tables/HR.EMP.sql\n"
                       "\nPROMPT == 04_constraints\n@@04_constraints/HR.EMP.constraints.sql\n"
                       "\nPROMPT == 05_indexes\n@@05_indexes/HR.EMP.indexes.sql\n"
                       "\nPROMPT == 13_data\n@@13_data/HR.DEPT_001.sql\n@@13_data/HR.DEPT_002.sql\n"
                       "@@13_data/HR.EMP.sql\n\nCOMMIT;\n");
  EXPECT_EQ(yukleme_betigi({}), baslik + "\nCOMMIT;\n");

  // Numbered names belong to their job and are quoted, as is any name with a blank or a special character.
  std::vector<std::string> numarali{"03_tables/HR.EMP (2).sql", "03_tables/HR.EMP (2)_001.sql", "03_tables/HR.EMPX (2).sql"};
  auto n = yukleme_sirasi(plan, a, numarali);
  // "HR.EMPX (2).sql" starts like EMP's files but must not be given to that job; a bare prefix
  // match would let it in.
  ASSERT_EQ(n.size(), 1u);
  EXPECT_THAT(n[0].dosyalar, ElementsAre("03_tables/HR.EMP (2).sql", "03_tables/HR.EMP (2)_001.sql"));
  EXPECT_EQ(cagri_satiri("03_tables/HR.EMP (2).sql"), "@@\"03_tables/HR.EMP (2).sql\"\n");
  // The dollar and hash signs are ordinary here and need no quotes, unlike the blank, the brackets
  // and the semicolon.
  EXPECT_EQ(cagri_satiri("09_code/HR.PKG$X#1.sql"), "@@09_code/HR.PKG$X#1.sql\n");
  EXPECT_EQ(cagri_satiri("a;b.sql"), "@@\"a;b.sql\"\n");
  EXPECT_EQ(parca_betigi({"x_001.sql", "x_002.sql"}), baslik + "@@x_001.sql\n@@x_002.sql\n\nCOMMIT;\n");

  // The same category in two groups in a row gets one PROMPT; coming back after another gets a second.
  EXPECT_EQ(yukleme_betigi({{3, {"a.sql"}}, {3, {"b.sql"}}, {6, {"v.sql"}}, {3, {"c.sql"}}}),
            baslik + "\nPROMPT == 03_tables\n@@a.sql\n@@b.sql\n\nPROMPT == 06_views\n@@v.sql\n\nPROMPT == 03_tables\n"
                     "@@c.sql\n\nCOMMIT;\n");
}

// Merges ready-made per-object files into one script, or into several parts, under different size
// limits, encodings and line ends.
TEST(TekDosya, ParcalarKodlamaVeSatirSonu) {
  ExportAyarlari a;
  a.cikti.duzen = "tek";
  a.veri.dahil = false;
  std::vector<SeciliObje> objeler;
  for (const char* ad : {"A", "B", "C"}) objeler.push_back({"HR", ad, "VIEW"});
  const auto plan = plan_olustur(objeler, a);
  struct Durum {
    std::uint64_t mb;
    std::string kodlama, satir_sonu;
    std::vector<std::string> beklenen;
  };
  // Each object is a little over 700 KiB. Under a limit of 1 MB two of them don't fit together, so
  // there are three parts. All three come to about 2100 KiB, which fits into 3 MB and keeps the
  // plain name without a part number; 0 means no splitting.
  const std::vector<Durum> durumlar = {
      {1, "UTF-8-BOM", "CRLF", {"exp_2026_001.sql", "exp_2026_002.sql", "exp_2026_003.sql"}},
      {0, "UTF-8", "LF", {"exp_2026.sql"}},
      {3, "UTF-8", "LF", {"exp_2026.sql"}},
  };
  for (const auto& durum : durumlar) {
    test_yardim::GeciciDizin kok;
    const fs::path d = kok / "exp_2026";
    fs::create_directories(d);
    std::vector<std::string> dosyalar;
    for (const auto& is : plan) {
      const std::string ad = goreli_yol(a.cikti, is).generic_string();
      // In the BOM case each source file brings its own mark. The merge has to drop these and put
      // a single one at the head of each part, or marks would end up in the middle of a script.
      std::string icerik = std::string(durum.kodlama == "UTF-8-BOM" ? "\xEF\xBB\xBF" : "") + "-- " + is.ad + "\n" +
                           std::string(700 * 1024, 'x');  // no final line feed
      test_yardim::yaz(d / ad, icerik);
      dosyalar.push_back(ad);
    }
    dosyalar.push_back("13_data/HR.A.csv");
    a.cikti.bolmeMb = durum.mb;
    a.cikti.kodlama = durum.kodlama;
    a.cikti.satirSonu = durum.satir_sonu;
    auto r = tek_dosyada_birlestir(plan, a, d, dosyalar);
    ASSERT_TRUE(r) << r.error();
    EXPECT_EQ(*r, durum.beklenen);
    std::vector<std::string> beklenen_liste{"13_data/HR.A.csv"};
    // Names that aren't merged keep their place, and the new parts are added behind them in the
    // order returned.
    beklenen_liste.insert(beklenen_liste.end(), durum.beklenen.begin(), durum.beklenen.end());
    EXPECT_EQ(dosyalar, beklenen_liste);
    EXPECT_EQ(agac(d).size(), durum.beklenen.size());  // the per-object files are gone
    const std::string nl = durum.satir_sonu == "CRLF" ? "\r\n" : "\n";
    std::string hepsi;
    for (const auto& p : *r) {
      const std::string m = test_yardim::oku(d / p);
      const bool bom = durum.kodlama == "UTF-8-BOM";
      EXPECT_EQ(m.starts_with("\xEF\xBB\xBF"), bom);
      EXPECT_EQ(m.find("\xEF\xBB\xBF", 1), std::string::npos);
      EXPECT_THAT(m, ::testing::StartsWith(std::string(bom ? "\xEF\xBB\xBF" : "") +
                                           "-- Tallowbracken export - tek dosya (SQL*Plus / SQLcl: @exp_2026.sql)" + nl +
                                           "SET DEFINE OFF" + nl + "SET SQLBLANKLINES ON" + nl +
                                           "WHENEVER SQLERROR CONTINUE" + nl + nl + "PROMPT == 06_views" + nl));
      // The sources end without a line feed, so the merge has to supply one; otherwise what
      // follows would run on from the last line of x.
      EXPECT_THAT(m, ::testing::EndsWith("x" + nl + nl + "COMMIT;" + nl));
      hepsi += m;
    }
    // Holds in the CRLF case too: the merge uses the chosen line end for the lines it adds, while
    // the objects' own text keeps its line feeds.
    EXPECT_THAT(hepsi, HasSubstr("-- A\n"));
    EXPECT_THAT(hepsi, HasSubstr("-- C\n"));
  }
  // Nothing to merge: nothing changes.
  test_yardim::GeciciDizin bos;
  std::vector<std::string> yok{"13_data/HR.A.csv"};
  auto r = tek_dosyada_birlestir(plan, a, bos.yol(), yok);
  ASSERT_TRUE(r);
  EXPECT_TRUE(r->empty());
  EXPECT_THAT(yok, ElementsAre("13_data/HR.A.csv"));
  // The script is named after the folder. A blank name or ".." can't serve as a file name and
  // falls back to "export", while a trailing slash is ignored.
  EXPECT_EQ(taban_adi("/tmp/   "), "export");
  EXPECT_EQ(taban_adi("/tmp/x/.."), "export");
  EXPECT_EQ(taban_adi("/tmp/exp_2026/"), "exp_2026");
}

// Single-file layout and archive together: the merge has to be done before packing, and afterwards
// the archive takes the folder's place.
TEST(Calistir, TekDosyaVeArsiv) {
  SaatSabit saat;
  Surucu s;
  ExportAyarlari a;
  a.cikti.paralel = 2;
  a.cikti.duzen = "tek";
  a.cikti.zip = true;
  a.veri.bicimler = {"insert", "csv"};
  const auto plan = plan_olustur({{"HR", "EMP", "TABLE"}, {"HR", "V", "VIEW"}}, a);
  test_yardim::GeciciDizin d;
  const fs::path kosu = d / "run_1";
  auto h = IlerlemeTutamaci::yeni(plan.size(), kosu);
  auto g = s.kos(kosu, a, plan, h);
  ASSERT_TRUE(g) << g.error();
  EXPECT_FALSE(fs::exists(kosu));
  EXPECT_EQ(agac(d.yol()), std::vector<std::string>{"run_1.zip"});
  EXPECT_EQ(h.anlik().dosyaSayisi, 1u);
  arsiv_yardim::gecerli(d / "run_1.zip");
  json z = arsiv_yardim::zipfile_denetle(d / "run_1.zip");
  // The merged script carries the folder's name and no separate "_yukle.sql" is packed. The CSV
  // can't be merged, so it stays a file of its own, here without a category folder.
  EXPECT_EQ(z["adlar"], (json{"HR.EMP.csv", "_kosu.json", "run_1.sql"})) << z.dump();
}

// A failed archive doesn't fail the run. The folder with the exported files stays, the half-made
// ".part" is cleaned up, and the reason is passed on as a note.
TEST(Arsiv, BasarisizsaKlasorKalirNotDuser) {
  SaatSabit saat;
  Surucu s;
  ExportAyarlari a;
  a.cikti.zip = true;
  a.ddl.grantlar = a.ddl.yorumlar = false;
  test_yardim::GeciciDizin d;
  const fs::path kosu = d / "run_2";
  fs::create_directories(d / "run_2.zip");  // a folder in the archive's place: the final rename fails
  auto h = IlerlemeTutamaci::yeni(1, kosu);
  auto g = s.kos(kosu, a, {ddl_is("HR", "V", "VIEW")}, h);
  ASSERT_TRUE(g);
  EXPECT_TRUE(fs::exists(kosu / "06_views/HR.V.sql"));
  EXPECT_FALSE(fs::exists(d / "run_2.zip.part"));
  EXPECT_TRUE(fs::is_directory(d / "run_2.zip"));
  auto anlik = h.anlik();
  ASSERT_EQ(anlik.notlar.size(), 1u);
  EXPECT_THAT(anlik.notlar[0], ::testing::StartsWith("zip: "));
  EXPECT_EQ(anlik.dosyaSayisi, 2u);
}

namespace {

// A folder's files with their bytes; the run log as the parts that do not depend on when it ran.
std::map<std::string, std::string> icerik(const fs::path& kok) {
  // Relative path to content, so that two folders can be compared file by file. Folders themselves
  // are left out.
  std::map<std::string, std::string> r;
  for (const auto& e : fs::recursive_directory_iterator(kok)) {
    if (e.is_directory()) continue;
    const std::string ad = fs::relative(e.path(), kok).generic_string();
    if (ad != GUNLUK_ADI) {
      r[ad] = test_yardim::oku(e.path());
      continue;
    }
    auto g = gunluk_oku(kok);
    // Sets, because with several workers the order in which jobs finish differs between runs, and
    // only membership should count.
    std::set<std::string> biten(g->biten.begin(), g->biten.end()), dosyalar(g->dosyalar.begin(), g->dosyalar.end());
    r[ad] = fmt::format("{} {} {} biten={} dosyalar={} hatalar={} bitis={}", g->ayarOzeti, g->baglanti, g->toplam,
                        fmt::join(biten, ","), fmt::join(dosyalar, ","), g->hatalar.size(), g->bitis.has_value());
  }
  return r;
}

}  // namespace

TEST(Calistir, KillSonrasiDevamKesintisizIleAyni) {
  // The death test runs in a process of its own, and the parent later reads the log it left. Both
  // therefore have to arrive at the same folder.
  test_yardim::OrtakDizin ortak;
  const fs::path kesik = ortak.yol() / "kesik", tam = ortak.yol() / "tam";
  json kurallar = genel_kurallar(250);
  kurallar[0]["gecikmeMs"] = 3;  // slow enough that the kill lands mid-run
  ExportAyarlari a;
  a.cikti.paralel = 3;
  a.cikti.mevcutDosya = "numarala";
  a.cikti.tampon = 100;
  a.veri.bicimler = {"insert", "csv"};
  // One hundred objects. Tables bring further jobs besides their DDL, so the plan is larger still
  // and plenty of work is left after the 50th job.
  std::vector<SeciliObje> objeler = sema("HR", 60);
  for (auto& o : sema("APP", 40)) objeler.push_back(o);
  const auto plan = plan_olustur(objeler, a);
  ASSERT_GT(plan.size(), 100u);

  // A run killed with SIGKILL once its log on disk lists 50 finished jobs.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The child must die by the signal. If the run got to its end first, it would leave with code 3
  // and the expectation would fail.
  EXPECT_EXIT(
      {
        SaatSabit saat;
        Surucu s(kurallar);
        std::thread izci([&] {
          // Killed a little after the 50 are logged, once a few more jobs finished unlisted.
          for (;;) {
            // The read fails until the run has written its first log; the loop then simply tries
            // again a millisecond later.
            if (auto g = gunluk_oku(kesik); g && g->biten.size() >= 50) {
              std::size_t n = 0;
              std::error_code ec;
              for (const auto& e : fs::recursive_directory_iterator(kesik, ec))
                if (e.is_regular_file() && e.path().extension() != ".part" && e.path().filename() != GUNLUK_ADI) ++n;
              // Three finished files more than the log lists means that at least three were
              // written since its last rewrite. The resume has to cope with exactly these.
              if (n >= g->dosyalar.size() + 3) ::raise(SIGKILL);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
          }
        });
        izci.detach();
        auto h = IlerlemeTutamaci::yeni(plan.size(), kesik);
        (void)s.kos(kesik, a, plan, h);
        std::_Exit(3);
      },
      ::testing::KilledBySignal(SIGKILL), "");
  // The log has to be readable although the process died without warning. The bounds make sure
  // that the kill came in the middle, with work both done and left over.
  auto yarim = gunluk_oku(kesik);
  ASSERT_TRUE(yarim);
  ASSERT_GE(yarim->biten.size(), 50u);
  ASSERT_LT(yarim->biten.size(), plan.size());

  // The child pinned the same time for its half, so any time written into a file is equal in both
  // folders.
  SaatSabit saat;
  {
    Surucu s(kurallar);
    auto h = IlerlemeTutamaci::yeni(plan.size(), kesik);
    // Only the jobs in the log are handed in as finished. Files written after its last rewrite
    // have to be recognised by the run itself; otherwise "numarala" would leave " (2)" copies, and
    // the trees would differ.
    auto g = s.kos(kesik, a, plan, h, std::set<std::string>(yarim->biten.begin(), yarim->biten.end()));
    ASSERT_TRUE(g) << g.error();
    EXPECT_FALSE(h.anlik().hata);
    EXPECT_EQ(h.anlik().atlanan, yarim->biten.size());
  }
  {
    // The yardstick: the same plan and rules, run without a break into a folder of its own.
    Surucu s(kurallar);
    auto h = IlerlemeTutamaci::yeni(plan.size(), tam);
    ASSERT_TRUE(s.kos(tam, a, plan, h));
  }
  auto x = icerik(kesik), y = icerik(tam);
  std::vector<std::string> ax, ay;
  for (auto& [k, v] : x) ax.push_back(k);
  for (auto& [k, v] : y) ay.push_back(k);
  // Compared first, so that a missing or extra file is reported by name. After this both maps have
  // the same keys, and x[k] below can't add an empty entry.
  ASSERT_EQ(ax, ay);
  // A plain true check prints just the file's name on a difference, not the whole contents of both
  // files.
  for (const auto& [k, v] : y) EXPECT_TRUE(x[k] == v) << k;
}
