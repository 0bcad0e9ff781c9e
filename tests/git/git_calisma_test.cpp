// The working-tree commands on real repositories, each result checked with the git command line.
#include "git/calisma.h"

#include <git2.h>

#include <gmock/gmock.h>

#include "git/hata.h"
#include "git/izlenen.h"
#include "git/tutucu.h"
#include "ortak/dosya_oku.h"
#include "yardim/git_yardim.h"

namespace {

using namespace git_test;

// A registered project "P" over a repository of its own, with an outside folder beside it.
struct CalismaOrtam : GitOrtam {
  test_yardim::GeciciDizin alan;
  fs::path depo = alan / "depo";
  fs::path disari = alan / "disari";
  explicit CalismaOrtam(bool kimlikli = true) {
    if (kimlikli) {
      depo_yap(depo);
    } else {
      fs::create_directories(depo);
      EXPECT_EQ(git_cli(depo, {"init", "-q"}).kod, 0);
    }
    dosya_yaz(disari / "victim", "kurban");
    tamam("git_proje_olustur", {{"proje", proje("P", depo)}});
  }
  json durum() { return tamam("git_durum", {{"projeAd", "P"}}); }
  std::string porcelain() { return git_cli(depo, {"status", "--porcelain=v1", "-uall"}).metin; }
};

// "XY path" lines of the command line's short status as (path, word, staged), the way the list reads them.
std::set<std::tuple<std::string, std::string, bool>> porcelain_oku(const std::string& metin) {
  std::set<std::tuple<std::string, std::string, bool>> s;
  std::istringstream in(metin);
  for (std::string satir; std::getline(in, satir);) {
    const char x = satir[0], y = satir[1];
    std::string kelime = (x == 'D' || y == 'D') ? "silindi" : (x == 'A' || x == '?') ? "yeni" : "degisti";
    const bool staged = x != ' ' && x != '?' && y == ' ';
    s.emplace(satir.substr(3), kelime, staged);
  }
  return s;
}

std::set<std::tuple<std::string, std::string, bool>> liste_oku(const json& a) {
  std::set<std::tuple<std::string, std::string, bool>> s;
  for (const auto& d : a) s.emplace(d["yol"], d["durum"], d["staged"]);
  return s;
}

TEST(GitCalisma, StatusListMatchesTheCommandLine) {
  CalismaOrtam o;
  for (const char* f : {"a.sql", "b.sql", "c.sql", "d.sql", "f.sql"}) dosya_yaz(o.depo / f, std::string(f) + "\n");
  dosya_yaz(o.depo / ".gitignore", "*.log\nbuild/\n");
  commit_et(o.depo);

  dosya_yaz(o.depo / "yeni.sql", "n");                                      // new
  dosya_yaz(o.depo / "a.sql", "degisti\n");                                 // modified
  fs::remove(o.depo / "b.sql");                                             // deleted
  fs::rename(o.depo / "c.sql", o.depo / "c2.sql");                          // renamed
  dosya_yaz(o.depo / "d.sql", "bir\n");                                     // staged, then edited again
  o.tamam("git_stage", {{"projeAd", "P"}, {"yollar", {"d.sql"}}});
  dosya_yaz(o.depo / "d.sql", "iki\n");
  dosya_yaz(o.depo / "e.sql", "e");                                         // new and staged
  fs::remove(o.depo / "f.sql");                                             // deletion staged by path
  o.tamam("git_stage", {{"projeAd", "P"}, {"yollar", {"e.sql", "f.sql"}}});
  dosya_yaz(o.depo / "klasor/alt/x.sql", "x");                              // untracked in a new folder
  dosya_yaz(o.depo / "kayit.log", "yok sayilir");                           // ignored
  dosya_yaz(o.depo / "build/cikti.sql", "yok sayilir");                     // ignored folder

  const json l = o.durum();
  using T = std::tuple<std::string, std::string, bool>;
  EXPECT_EQ(liste_oku(l), (std::set<T>{{"a.sql", "degisti", false},
                                      {"b.sql", "silindi", false},
                                      {"c.sql", "silindi", false},
                                      {"c2.sql", "yeni", false},
                                      {"d.sql", "degisti", false},
                                      {"e.sql", "yeni", true},
                                      {"f.sql", "silindi", true},
                                      {"klasor/alt/x.sql", "yeni", false},
                                      {"yeni.sql", "yeni", false}}));
  EXPECT_EQ(liste_oku(l), porcelain_oku(o.porcelain()));
  // Path order, and the keys in their order.
  EXPECT_TRUE(o.komut("git_durum", {{"projeAd", "P"}}).metin.starts_with(R"([{"yol":"a.sql","durum":"degisti","staged":false},)"));
  EXPECT_EQ(l.back()["yol"], "yeni.sql");
}

// The status read in parts on five handles is the whole status, change after change, on a repository large
// enough to be split (owner folders, a type folder of many files each), and the index file stays as it was.
TEST(GitCalisma, StatusReadInPartsIsTheWholeStatus) {
  CalismaOrtam o;
  for (int s = 0; s < 3; ++s)
    for (const char* t : {"procedures", "views"})
      for (int i = 0; i < 400; ++i) dosya_yaz(o.depo / fmt::format("HR{}/{}/O_{}.sql", s, t, i), fmt::format("{}\n", i));
  dosya_yaz(o.depo / ".gitignore", "*.log\n");
  dosya_yaz(o.depo / "HR1/.gitignore", "gizli/\n");
  dosya_yaz(o.depo / "x", "dosya\n");
  dosya_yaz(o.depo / "HR0/st*r.sql", "yildiz\n");
  commit_et(o.depo);

  git::kutuphane_hazirla();
  std::vector<git::Depo> takim;
  std::vector<git_repository*> depolar;
  for (int i = 0; i < 5; ++i) {
    git_repository* r = nullptr;
    ASSERT_EQ(git_repository_open(&r, o.depo.c_str()), 0);
    takim.emplace_back(r);
    depolar.push_back(r);
  }
  auto karsilastir = [&](const char* adim) {
    SCOPED_TRACE(adim);
    const auto dizin_once = dosya_oku::baytlari_oku(o.depo / ".git/index");
    auto parcali = git::durum_oku_parcali(depolar);
    ASSERT_TRUE(parcali) << parcali.error();
    auto tek = git::durum_oku(o.depo);
    ASSERT_TRUE(tek) << tek.error();
    std::sort(tek->begin(), tek->end(), [](const auto& a, const auto& b) { return a.yol < b.yol; });
    EXPECT_EQ(*parcali, *tek);
    EXPECT_EQ(dosya_oku::baytlari_oku(o.depo / ".git/index"), dizin_once);
  };
  karsilastir("clean");
  const std::vector<std::pair<const char*, std::function<void()>>> adimlar = {
      {"edited deep down", [&] { dosya_yaz(o.depo / "HR0/views/O_7.sql", "yeni\n"); }},
      {"deleted", [&] { fs::remove(o.depo / "HR2/procedures/O_3.sql"); }},
      {"staged", [&] {
         dosya_yaz(o.depo / "HR1/views/O_9.sql", "staged\n");
         git_cli(o.depo, {"add", "HR1/views/O_9.sql"});
       }},
      {"deletion staged, file kept", [&] { git_cli(o.depo, {"rm", "-q", "--cached", "HR2/views/O_5.sql"}); }},
      {"untracked at the root and in split folders", [&] {
         dosya_yaz(o.depo / "kok.sql", "k");
         dosya_yaz(o.depo / "HR0/yeni.sql", "y");
         dosya_yaz(o.depo / "HR0/procedures/yeni.sql", "y");
         dosya_yaz(o.depo / "HR1/yeni/alt/derin.sql", "d");
         dosya_yaz(o.depo / "YENI_SAHIP/procedures/P.sql", "p");
       }},
      {"ignored by the root and by a folder's rules", [&] {
         dosya_yaz(o.depo / "HR0/procedures/iz.log", "l");
         dosya_yaz(o.depo / "HR1/gizli/a.sql", "g");
         dosya_yaz(o.depo / "HR1/views/gizli/b.sql", "g");
       }},
      {"a file becomes a folder, a folder a file", [&] {
         fs::remove(o.depo / "x");
         dosya_yaz(o.depo / "x/y", "y");
         fs::remove_all(o.depo / "HR2/views");
         dosya_yaz(o.depo / "HR2/views", "artik dosya\n");
       }},
      {"pattern characters, a link and a nested repository", [&] {
         dosya_yaz(o.depo / "HR0/st*r.sql", "degisti\n");
         dosya_yaz(o.depo / "HR0/[a].sql", "a");
         fs::create_symlink("O_1.sql", o.depo / "HR1/procedures/bag.sql");
         fs::create_directories(o.depo / "HR0/ic");
         git_cli(o.depo / "HR0/ic", {"init", "-q"});
       }},
  };
  for (const auto& [ad, degistir] : adimlar) {
    degistir();
    karsilastir(ad);
  }
}

TEST(GitCalisma, RootCommitOnAnUnbornBranchCarriesWhatWasStagedBefore) {
  CalismaOrtam o;
  ASSERT_TRUE(git::proje_yamala(*o.u, "P", [](git::GitProje& p) {
    p.tracked_objects = git::tracked_ekle({}, p.klasor_yolu, "HR", "PROCEDURE", "P");
    p.tracked_objects[0].son_bilinen_git_hash = "eski";
  }));
  const std::string metin = "create or replace procedure p is\r\nbegin null; end;  \n";
  dosya_yaz(o.depo / "HR/PROCEDURE/P.sql", metin);
  dosya_yaz(o.depo / "once.sql", "once");
  dosya_yaz(o.depo / "sonra.sql", "sonra");

  // Without a commit, unstaging takes the paths out of the index again.
  o.tamam("git_stage", {{"projeAd", "P"}, {"yollar", {"sonra.sql", "once.sql"}}});
  o.tamam("git_unstage", {{"projeAd", "P"}, {"yollar", {"sonra.sql"}}});
  EXPECT_EQ(o.porcelain(), "A  once.sql\n?? HR/PROCEDURE/P.sql\n?? sonra.sql");

  // The list is checked before the project is looked up.
  EXPECT_EQ(o.red("git_commit", {{"projeAd", "yok"}, {"dosyaListesi", json::array()}, {"mesaj", "m"}}),
            "commit için en az bir dosya seçilmeli");
  const json id = o.tamam("git_commit", {{"projeAd", "P"}, {"dosyaListesi", {"HR/PROCEDURE/P.sql"}}, {"mesaj", "ilk"}});
  ASSERT_TRUE(id.is_string());
  EXPECT_EQ(id, git_cli(o.depo, {"rev-parse", "HEAD"}).metin);
  EXPECT_EQ(git_cli(o.depo, {"log", "-1", "--format=%s%n%P", "--name-only"}).metin,
            "ilk\n\n\nHR/PROCEDURE/P.sql\nonce.sql");  // no parent: a root commit
  EXPECT_EQ(git_cli(o.depo, {"rev-parse", "--abbrev-ref", "HEAD"}).metin, "master");
  auto fsck = git_cli(o.depo, {"fsck", "--strict", "--no-dangling"});  // the unstaged blob is left dangling
  EXPECT_EQ(fsck.kod, 0);
  EXPECT_EQ(fsck.metin, "");
  EXPECT_EQ(o.porcelain(), "?? sonra.sql");
  // The tracked object now knows its committed text.
  EXPECT_EQ(o.tamam("git_izlenen_listesi", {{"projeAd", "P"}})[0]["son_bilinen_git_hash"], git::icerik_hash(metin));

  // Committing again what is committed still makes a commit, with its parent's tree.
  const json ikinci = o.tamam("git_commit", {{"projeAd", "P"}, {"dosyaListesi", {"once.sql"}}, {"mesaj", "yine"}});
  EXPECT_EQ(git_cli(o.depo, {"rev-parse", "HEAD~1"}).metin, id);
  EXPECT_EQ(git_cli(o.depo, {"rev-parse", "HEAD^{tree}"}).metin, git_cli(o.depo, {"rev-parse", "HEAD~1^{tree}"}).metin);
  EXPECT_NE(ikinci, id);

  // With a commit, unstaging resets the entry to HEAD and leaves the file alone; no paths is libgit2's refusal.
  dosya_yaz(o.depo / "once.sql", "degisti");
  o.tamam("git_stage", {{"projeAd", "P"}, {"yollar", {"once.sql"}}});
  EXPECT_EQ(o.porcelain(), "M  once.sql\n?? sonra.sql");
  o.tamam("git_unstage", {{"projeAd", "P"}, {"yollar", {"once.sql"}}});
  EXPECT_EQ(o.porcelain(), " M once.sql\n?? sonra.sql");
  EXPECT_THAT(o.red("git_unstage", {{"projeAd", "P"}, {"yollar", json::array()}}), ::testing::HasSubstr("class=Invalid"));
  o.tamam("git_stage", {{"projeAd", "P"}, {"yollar", json::array()}});
  EXPECT_EQ(test_yardim::oku(o.depo / "once.sql"), "degisti");
}

TEST(GitCalisma, CommitWithoutIdentityAndUnknownProject) {
  CalismaOrtam o(false);
  dosya_yaz(o.depo / "a.sql", "a");
  EXPECT_EQ(o.red("git_commit", {{"projeAd", "P"}, {"dosyaListesi", {"a.sql"}}, {"mesaj", "m"}}),
            "git kullanıcı adı/e-postası ayarlı değil (git config user.name/user.email)");
  EXPECT_EQ(git_cli(o.depo, {"rev-parse", "--verify", "-q", "HEAD"}).kod, 1);
  for (const char* k : {"git_durum", "git_diff", "git_dosya_geri_al", "git_stage"})
    EXPECT_EQ(o.red(k, {{"projeAd", "Q"}, {"yollar", json::array()}, {"dosyaYolu", "a.sql"}}),
              "git projesi bulunamadı: Q")
        << k;
  // A folder that holds no repository answers the library's text.
  ASSERT_TRUE(git::proje_yamala(*o.u, "P", [&](git::GitProje& p) { p.klasor_yolu = o.disari.string(); }));
  EXPECT_THAT(o.red("git_durum", {{"projeAd", "P"}}), ::testing::HasSubstr("class=Repository"));
}

TEST(GitCalisma, DiffGivesTheHeadAndWorkingTexts) {
  CalismaOrtam o;
  dosya_yaz(o.depo / "a.sql", "eski\n");
  dosya_yaz(o.depo / "silinen.sql", "gitti\n");
  dosya_yaz(o.depo / "ikili.bin", std::string("ab\xFF\xFE", 4));
  commit_et(o.depo);
  dosya_yaz(o.depo / "a.sql", "yeni\n");
  fs::remove(o.depo / "silinen.sql");
  dosya_yaz(o.depo / "izsiz.sql", "izlenmiyor");
  struct Durum {
    std::string yol, eski, yeni;
  };
  for (const auto& d : std::vector<Durum>{{"a.sql", "eski\n", "yeni\n"},
                                          {"silinen.sql", "gitti\n", ""},
                                          {"izsiz.sql", "", "izlenmiyor"},
                                          {"ikili.bin", "ab\xEF\xBF\xBD\xEF\xBF\xBD", ""},
                                          {"hic/yok.sql", "", ""}})
    EXPECT_EQ(o.tamam("git_diff", {{"projeAd", "P"}, {"dosyaYolu", d.yol}}), (json{{"eski", d.eski}, {"yeni", d.yeni}}))
        << d.yol;
}

TEST(GitCalisma, RevertRestoresOrDeletesAndForeignPathsAreRefused) {
  CalismaOrtam o;
  dosya_yaz(o.depo / "a.sql", "ilk\n");
  dosya_yaz(o.depo / "a*.sql", "desen\n");
  dosya_yaz(o.depo / "ab.sql", "ab\n");
  commit_et(o.depo);
  dosya_yaz(o.depo / "a.sql", "bozuldu\n");
  o.tamam("git_dosya_geri_al", {{"projeAd", "P"}, {"dosyaYolu", "a.sql"}});
  EXPECT_EQ(test_yardim::oku(o.depo / "a.sql"), "ilk\n");
  // The path is a name, not a pattern: reverting "a*.sql" keeps the change of ab.sql.
  dosya_yaz(o.depo / "a*.sql", "x");
  dosya_yaz(o.depo / "ab.sql", "degisen\n");
  o.tamam("git_dosya_geri_al", {{"projeAd", "P"}, {"dosyaYolu", "a*.sql"}});
  EXPECT_EQ(o.porcelain(), " M ab.sql");
  dosya_yaz(o.depo / "ab.sql", "ab\n");
  EXPECT_EQ(git_cli(o.depo, {"diff", "--quiet"}).kod, 0);

  dosya_yaz(o.depo / "yeni/izsiz.sql", "x");
  o.tamam("git_dosya_geri_al", {{"projeAd", "P"}, {"dosyaYolu", "yeni/izsiz.sql"}});
  EXPECT_FALSE(fs::exists(o.depo / "yeni/izsiz.sql"));
  o.tamam("git_dosya_geri_al", {{"projeAd", "P"}, {"dosyaYolu", "hic/yok.sql"}});  // nothing to do
  EXPECT_EQ(o.porcelain(), "");

  // Paths that leave the folder, name its repository, or pass a link to outside touch nothing.
  fs::create_directory_symlink(o.disari, o.depo / "kapi");
  const std::string config = test_yardim::oku(o.depo / ".git/config");
  const std::set<std::string> icerik = liste(o.depo);
  const std::string mutlak = (o.disari / "victim").string();
  for (const std::string& y : {std::string("../disari/victim"), mutlak, std::string(".git/config"),
                               std::string("kapi/victim"), std::string("a.sql/../../disari/victim")}) {
    const std::string beklenen = "invalid path: " + y;
    EXPECT_EQ(o.red("git_dosya_geri_al", {{"projeAd", "P"}, {"dosyaYolu", y}}), beklenen);
    EXPECT_EQ(o.red("git_diff", {{"projeAd", "P"}, {"dosyaYolu", y}}), beklenen);
    EXPECT_EQ(o.red("git_stage", {{"projeAd", "P"}, {"yollar", {"a.sql", y}}}), beklenen);
    EXPECT_EQ(o.red("git_unstage", {{"projeAd", "P"}, {"yollar", {y}}}), beklenen);
    EXPECT_EQ(o.red("git_commit", {{"projeAd", "P"}, {"dosyaListesi", {y}}, {"mesaj", "m"}}), beklenen);
  }
  EXPECT_EQ(test_yardim::oku(o.disari / "victim"), "kurban");
  EXPECT_EQ(test_yardim::oku(o.depo / ".git/config"), config);
  EXPECT_EQ(liste(o.depo), icerik);
  EXPECT_EQ(git_cli(o.depo, {"rev-list", "--count", "HEAD"}).metin, "1");
  EXPECT_EQ(o.porcelain(), "?? kapi");
}

}  // namespace
