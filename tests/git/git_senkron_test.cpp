// Synchronisation from the database over the fake sidecar into a real repository and the real registry file.
#include "git/senkron.h"

#include <gmock/gmock.h>

#include "git/izlenen.h"
#include "yardim/git_yardim.h"

namespace {

using namespace git_test;
using ::testing::HasSubstr;

// One rule per object name: its source lines, or a database error for the names in `bozuk`.
json senaryo(const std::vector<std::string>& adlar, const std::set<std::string>& bozuk = {}) {
  // The anchors in the pattern make a rule answer for one exact name; without them the rule for A
  // would also match KAPALI.
  json kurallar = json::array();
  for (const auto& a : adlar) {
    json k = {{"metod", "sorgula"}, {"eslesme", {{"sql", "all_source"}, {"degiskenler.n", "^" + a + "$"}}}};
    if (bozuk.contains(a))
      k["hata"] = "ORA-04043: object " + a + " does not exist";
    else
      k["sonuc"] = {{"satirlar", {{{"TEXT", "procedure " + a + " is\n"}}, {{"TEXT", "begin null; end;\n"}}}}};
    kurallar.push_back(k);
  }
  return {{"kurallar", kurallar}};
}

// Builds its state in dependency order: the fake sidecar with its scripted answers, a repository,
// a project P over that repository, then the tracked list. Names in `bozuk` fail when fetched;
// names in `kapali` are tracked but disabled.
struct SenkronOrtam : GitOrtam {
  test_yardim::GeciciDizin alan;
  fs::path depo = alan / "depo";
  std::unique_ptr<SahteSidecar> sidecar;
  SenkronOrtam(const std::vector<std::string>& adlar, const std::set<std::string>& bozuk = {},
               const std::set<std::string>& kapali = {}) {
    sidecar = std::make_unique<SahteSidecar>(senaryo(adlar, bozuk));
    depo_yap(depo);
    tamam("git_proje_olustur", {{"proje", proje("P", depo, "HR")}});
    EXPECT_TRUE(git::proje_yamala(*u, "P", [&](git::GitProje& p) {
      // The list is fed back in for the next name, so the tracked entries follow the order of
      // `adlar`. The tests index the listing by that order.
      for (const auto& a : adlar) p.tracked_objects = git::tracked_ekle(p.tracked_objects, p.klasor_yolu, "HR", "PROCEDURE", a);
      for (auto& t : p.tracked_objects) {
        t.etkin = !kapali.contains(t.ad);
        // A marker for the pending hash: a recorded synchronisation removes it, so whether it is
        // still there tells which entries were touched.
        t.bekleyen_db_hash = "bekliyor";
        // Seeded so that a test can see synchronisation leave this time as it was.
        t.last_ddl_time = "2024-01-02 03:04:05";
      }
    }).value_or(false));
  }
  fs::path dosya(const std::string& ad) { return depo / "HR/PROCEDURE" / (ad + ".sql"); }
};

TEST(GitSenkron, ProjectWritesEveryEnabledObjectAndRecordsItsHash) {
  SenkronOrtam o({"A", "B", "C", "KAPALI"}, {}, {"KAPALI"});
  dosya_yaz(o.dosya("B"), "CREATE OR REPLACE procedure B is\nbegin null; end;\n");  // same text: written anyway

  EXPECT_EQ(o.tamam("git_proje_senkronla", {{"projeAd", "P"}}), (json{{"yazilan", 3}}));
  // `-uall` lists the files one by one instead of collapsing them into their folder. All three
  // stay untracked, so synchronising neither stages nor commits.
  EXPECT_EQ(git_cli(o.depo, {"status", "--porcelain=v1", "-uall"}).metin,
            "?? HR/PROCEDURE/A.sql\n?? HR/PROCEDURE/B.sql\n?? HR/PROCEDURE/C.sql");
  // The text is the prefix plus the two TEXT rows joined as they are; the line breaks come from
  // the rows.
  EXPECT_EQ(test_yardim::oku(o.dosya("A")), "CREATE OR REPLACE procedure A is\nbegin null; end;\n");
  EXPECT_FALSE(fs::exists(o.dosya("KAPALI")));
  // Fresh from the database, one fetch per enabled object, in list order.
  auto c = o.sidecar->cagrilar();
  ASSERT_EQ(c.size(), 3u);
  EXPECT_EQ(c[0]["degiskenler"]["n"], "A");
  EXPECT_EQ(c[2]["degiskenler"]["n"], "C");

  const json l = o.tamam("git_izlenen_listesi", {{"projeAd", "P"}});
  for (int i = 0; i < 3; ++i) {
    // The recorded hash covers the file as written, prefix included, not the bare source rows.
    EXPECT_EQ(l[i]["son_bilinen_db_hash"], git::icerik_hash(test_yardim::oku(o.dosya(l[i]["ad"]))));
    // The pending hash is dropped as a key, whereas the git hash below stays present with the
    // value null.
    EXPECT_FALSE(l[i].contains("bekleyen_db_hash"));
    EXPECT_EQ(l[i]["last_ddl_time"], "2024-01-02 03:04:05");
    EXPECT_EQ(l[i]["son_bilinen_git_hash"], nullptr);
  }
  EXPECT_EQ(l[3]["bekleyen_db_hash"], "bekliyor");  // the disabled one is untouched

  // The single command reaches a disabled object, by its exact names only.
  json t = o.tamam("git_izlenen_senkronla_tek", {{"projeAd", "P"}, {"owner", "HR"}, {"tip", "PROCEDURE"}, {"ad", "KAPALI"}});
  EXPECT_EQ(t["ad"], "KAPALI");
  EXPECT_EQ(t["etkin"], false);
  EXPECT_FALSE(t.contains("bekleyen_db_hash"));
  EXPECT_EQ(t["son_bilinen_db_hash"], git::icerik_hash(test_yardim::oku(o.dosya("KAPALI"))));
  // The reply equals the entry listed afterwards, so the caller receives what was stored.
  EXPECT_EQ(o.tamam("git_izlenen_listesi", {{"projeAd", "P"}})[3], t);
  EXPECT_EQ(o.red("git_izlenen_senkronla_tek", {{"projeAd", "P"}, {"owner", "HR"}, {"tip", "PROCEDURE"}, {"ad", "kapali"}}),
            "obje izlenmiyor: HR.kapali (PROCEDURE)");
}

TEST(GitSenkron, AFailingFetchStopsTheRunAndRecordsNothing) {
  SenkronOrtam o({"A", "B", "C", "D", "E"}, {"C"});
  // Taken before the run; the comparisons below are on the whole registry text, so a partial
  // update would show too.
  const std::string once = o.kayit_metni();
  EXPECT_THAT(o.red("git_proje_senkronla", {{"projeAd", "P"}}), HasSubstr("ORA-04043: object C does not exist"));
  // C is third of five, so A and B are already on disk when it fails. Those files stay: the run
  // does not roll back, and the registry keeps its old state beside them.
  EXPECT_TRUE(fs::exists(o.dosya("A")));
  EXPECT_TRUE(fs::exists(o.dosya("B")));
  for (const char* a : {"C", "D", "E"}) EXPECT_FALSE(fs::exists(o.dosya(a))) << a;
  // A, B and the failed C make three calls; D and E are not asked for.
  EXPECT_EQ(o.sidecar->cagrilar().size(), 3u);
  EXPECT_EQ(o.kayit_metni(), once);
  EXPECT_THAT(o.red("git_izlenen_senkronla_tek", {{"projeAd", "P"}, {"owner", "HR"}, {"tip", "PROCEDURE"}, {"ad", "C"}}),
              HasSubstr("ORA-04043"));
  EXPECT_EQ(o.kayit_metni(), once);

  // A folder that is no repository is refused before any fetch.
  ASSERT_TRUE(git::proje_yamala(*o.u, "P", [&](git::GitProje& p) { p.klasor_yolu = (o.alan / "yok").string(); }));
  EXPECT_EQ(o.red("git_proje_senkronla", {{"projeAd", "P"}}), "git-klasor-yok:" + (o.alan / "yok").string());
  // Three calls from the project run plus one from the single command make four, so the refused
  // run added none.
  EXPECT_EQ(o.sidecar->cagrilar().size(), 4u);
  EXPECT_EQ(o.red("git_proje_senkronla", {{"projeAd", "Q"}}), "git projesi bulunamadı: Q");
}

TEST(GitSenkron, NothingEnabledStillRewritesTheRegistry) {
  SenkronOrtam o({"A"}, {}, {"A"});
  // Moved back an hour so that a rewrite gives a clearly later time even where file times are
  // coarse.
  const auto eski = fs::last_write_time(o.kayit_dosyasi()) - std::chrono::hours(1);
  fs::last_write_time(o.kayit_dosyasi(), eski);
  EXPECT_EQ(o.tamam("git_proje_senkronla", {{"projeAd", "P"}}), (json{{"yazilan", 0}}));
  EXPECT_GT(fs::last_write_time(o.kayit_dosyasi()), eski);
  EXPECT_TRUE(o.sidecar->cagrilar().empty());
}

}  // namespace
