// The project file browser on real folders and repositories: the path rules, links that lead out of the folder,
// case-only renames on a case-sensitive volume, status words and history against the git command line.
#include "git/git_dosyalar.h"

#include <gmock/gmock.h>

#include "yardim/git_yardim.h"

namespace {

using namespace git_test;
namespace gd = git_dosyalar;

// A repository registered as project "P" and, beside it, a folder that belongs to no project. alan
// is declared before depo and disari because both paths are built from it during initialisation;
// moving it below them would use it before it exists.
struct DosyaOrtam : GitOrtam {
  test_yardim::GeciciDizin alan;
  fs::path depo = alan / "depo";
  fs::path disari = alan / "disari";
  // victim.sql lies one step outside the repository, so its bytes and the listing of its folder
  // show whether a command got out.
  DosyaOrtam() {
    depo_yap(depo);
    dosya_yaz(disari / "victim.sql", "kurban");
    tamam("git_proje_olustur", {{"proje", proje("P", depo)}});
  }
  // Runs a command that must succeed. arg is a copy, so writing projeAd into it leaves the
  // caller's value alone, and any projeAd the caller gave is replaced by "P".
  json git(const std::string& komut, json arg = json::object()) {
    arg["projeAd"] = "P";
    return tamam(komut, arg);
  }
  // The counterpart of git() for commands that must fail; it returns the error text. A test that
  // needs another project's name calls red() directly.
  std::string ret(const std::string& komut, json arg = json::object()) {
    arg["projeAd"] = "P";
    return red(komut, arg);
  }
};

TEST(GitDosyalar, PathRules) {
  test_yardim::GeciciDizin k;
  // Nothing is created in k, so these are judged on their text. "/./a" falls with "./a" because
  // the leading slash is dropped first, which leaves "." as the first part. The error quotes the
  // path as it was given, not the cleaned form.
  for (const std::string bad : {"../x", "a/../b", "./a", ".git", "src/.git/config", "..", "/./a", "a/.git"}) {
    auto r = gd::guvenli_yol(k.yol(), bad);
    ASSERT_FALSE(r) << bad;
    EXPECT_EQ(r.error(), "invalid path: " + bad);
  }
  struct Iyi {
    std::string yol, beklenen;
  };
  // Outer and doubled slashes vanish, and so does a "." after the first part, though "./a" above
  // is refused. ".git" counts as a whole part in exact case, so ".gitignore" and "x/.GIT" pass.
  for (const auto& [yol, beklenen] : std::vector<Iyi>{{"/a/b/", "a/b"},
                                                      {"a//b", "a/b"},
                                                      {"a/./b", "a/b"},
                                                      {"a/.", "a"},
                                                      {".gitignore", ".gitignore"},
                                                      {"x/.GIT", "x/.GIT"}}) {
    auto r = gd::guvenli_yol(k.yol(), yol);
    ASSERT_TRUE(r) << yol << ": " << r.error();
    EXPECT_EQ(*r, k / beklenen) << yol;
  }
  // Empty text and bare slashes mean the project folder itself. Listing relies on this to show the
  // root, while create and delete must refuse it on their own.
  for (const std::string kok : {"", "/", "///"}) EXPECT_EQ(*gd::guvenli_yol(k.yol(), kok), k.yol());
  // The folder loses its slashes at both ends and one is put between: "/sub/" gives "sub/x.sql".
  // For the root nothing is left, so no slash is added and the result stays relative.
  EXPECT_EQ(gd::goreli_birlestir("/sub/", "x.sql"), "sub/x.sql");
  EXPECT_EQ(gd::goreli_birlestir("/", "x.sql"), "x.sql");
}

TEST(GitDosyalar, ListingsSortAndSkip) {
  DosyaOrtam o;
  dosya_yaz(o.depo / "B.sql", "b");
  dosya_yaz(o.depo / "a.sql", "a");
  dosya_yaz(o.depo / "c/D.sql", "d");
  dosya_yaz(o.depo / "zeta/x.sql", "x");
  dosya_yaz(o.depo / ".gitignore", "");
  dosya_yaz(o.depo / "Çağ.sql", "");
  // One link to a folder and one to a file, both leading outside. The names must appear in the
  // folder listing but not in the list of all files.
  fs::create_directory_symlink(o.disari, o.depo / "baglanti");
  fs::create_symlink(o.disari / "victim.sql", o.depo / "dis.sql");

  // Folders first (a link is not one), then names by their lower case; ".git" never shows.
  const json l = o.git("git_klasor_listele", {{"yol", ""}});
  std::vector<std::string> adlar;
  for (const auto& g : l) adlar.push_back(g["ad"]);
  // Compared in lower case, "a.sql" comes before "b.sql", where raw bytes would put "B.sql" first.
  // "B.sql" precedes "baglanti" because "." sorts below "a", and the UTF-8 bytes of "Ç" sort after
  // ASCII.
  EXPECT_EQ(adlar, (std::vector<std::string>{"c", "zeta", ".gitignore", "a.sql", "B.sql", "baglanti", "dis.sql", "Çağ.sql"}));
  // The raw reply is compared here because parsing into json loses the order of the keys, and ad,
  // yol, klasor is the order wanted.
  EXPECT_TRUE(o.komut("git_klasor_listele", {{"projeAd", "P"}, {"yol", ""}}).metin.starts_with(
      R"([{"ad":"c","yol":"c","klasor":true},)"));
  // Entry 5, counted from 0, is baglanti: a link to a folder is reported as no folder.
  EXPECT_EQ(l[5]["klasor"], false);
  // The slash at the end of "c/" is dropped before names are joined, so yol is "c/D.sql" and not
  // "c//D.sql".
  EXPECT_EQ(o.git("git_klasor_listele", {{"yol", "c/"}}), json::parse(R"([{"ad":"D.sql","yol":"c/D.sql","klasor":false}])"));

  // Every regular file; links are neither listed nor followed.
  EXPECT_EQ(o.git("git_tum_dosyalar"),
            (json{".gitignore", "a.sql", "B.sql", "c/D.sql", "zeta/x.sql", "Çağ.sql"}));
  // The second argument caps the count: six files exist and two come back.
  EXPECT_EQ(gd::tum_dosyalar(o.depo, 2).size(), 2u);

  // A folder that is not there: no files, and the listing's own error.
  ASSERT_TRUE(git::proje_yamala(*o.u, "P", [&](git::GitProje& p) { p.klasor_yolu = (o.alan / "yok").string(); }));
  // The project's path was changed in the registry to a folder that does not exist. The flat list
  // treats that as empty, while the folder listing below reports the system error.
  EXPECT_EQ(o.git("git_tum_dosyalar"), json::array());
  EXPECT_EQ(o.ret("git_klasor_listele", {{"yol", ""}}), "No such file or directory (os error 2)");
  // red() is used because ret() would overwrite "Q" with "P".
  EXPECT_EQ(o.red("git_tum_dosyalar", {{"projeAd", "Q"}}), "git projesi bulunamadı: Q");
}

TEST(GitDosyalar, LinksOutOfTheFolderAreRefused) {
  DosyaOrtam o;
  fs::create_directories(o.depo / "gercek");
  dosya_yaz(o.depo / "gercek/f.sql", "ic");
  dosya_yaz(o.depo / "a.sql", "a");
  // kapi and dis.sql lead out of the project while ic stays inside it, so the test can tell "is a
  // link" from "leads out".
  fs::create_directory_symlink(o.disari, o.depo / "kapi");
  fs::create_directory_symlink(o.depo / "gercek", o.depo / "ic");
  fs::create_symlink(o.disari / "victim.sql", o.depo / "dis.sql");
  // Each refusal below is this prefix plus the path exactly as the command received it.
  const std::string kurban = "invalid path: ";

  EXPECT_EQ(o.ret("git_dosya_oku", {{"yol", "kapi/victim.sql"}}), kurban + "kapi/victim.sql");
  EXPECT_EQ(o.ret("git_dosya_oku", {{"yol", "dis.sql"}}), kurban + "dis.sql");
  EXPECT_EQ(o.ret("git_klasor_listele", {{"yol", "kapi"}}), kurban + "kapi");
  // The target does not exist yet, so it cannot be resolved itself; the refusal has to come from
  // its parent kapi, which resolves to the outside folder.
  EXPECT_EQ(o.ret("git_dosya_olustur", {{"yol", "kapi/yeni.sql"}, {"klasor", false}}), kurban + "kapi/yeni.sql");
  EXPECT_EQ(o.ret("git_dosya_olustur", {{"yol", "kapi/alt"}, {"klasor", true}}), kurban + "kapi/alt");
  // Both sides of a rename are checked, and the message names the side that leaves the folder: the
  // old path here, the new one in the next case.
  EXPECT_EQ(o.ret("git_dosya_yeniden_adlandir", {{"eski", "kapi/victim.sql"}, {"yeni", "kurtar.sql"}}),
            kurban + "kapi/victim.sql");
  EXPECT_EQ(o.ret("git_dosya_yeniden_adlandir", {{"eski", "a.sql"}, {"yeni", "kapi/a.sql"}}), kurban + "kapi/a.sql");
  EXPECT_EQ(o.ret("git_dosya_sil", {{"yol", "kapi/victim.sql"}}), kurban + "kapi/victim.sql");
  // After all the refusals the outside folder holds the same single file with the same bytes:
  // nothing was created, moved or deleted through a link.
  EXPECT_EQ(liste(o.disari), (std::set<std::string>{"victim.sql"}));
  EXPECT_EQ(test_yardim::oku(o.disari / "victim.sql"), "kurban");

  // Inside the folder a link is followed; deleting a link removes the link only.
  EXPECT_EQ(o.git("git_dosya_oku", {{"yol", "ic/f.sql"}})["icerik"], "ic");
  // Following this link would delete gercek and its f.sql; the listing below shows the file
  // survived.
  o.git("git_dosya_sil", {{"yol", "ic"}});
  // Deleting "kapi" works although "kapi/victim.sql" was refused: parents are resolved, but the
  // last part of a path to delete is taken as the link itself.
  o.git("git_dosya_sil", {{"yol", "kapi"}});
  o.git("git_dosya_sil", {{"yol", "dis.sql"}});
  EXPECT_EQ(liste(o.depo / "gercek"), (std::set<std::string>{"f.sql"}));
  EXPECT_EQ(test_yardim::oku(o.disari / "victim.sql"), "kurban");
  // symlink_status looks at the link, so a link left behind would be noticed even if its target
  // were gone.
  EXPECT_FALSE(fs::exists(fs::symlink_status(o.depo / "kapi")));
  EXPECT_FALSE(fs::exists(fs::symlink_status(o.depo / "dis.sql")));
}

TEST(GitDosyalar, ReadCreateRenameDelete) {
  DosyaOrtam o;
  dosya_yaz(o.depo / "a.sql", "select 1 from dual;\n");
  // The leading slash counts from the project folder, not the file system root. The reply's yol is
  // the full path all the same.
  const json d = o.git("git_dosya_oku", {{"yol", "/a.sql"}});
  EXPECT_EQ(d["yol"], (o.depo / "a.sql").string());
  EXPECT_EQ(d["ad"], "a.sql");
  EXPECT_EQ(d["icerik"], "select 1 from dual;\n");
  // Reading puts "could not read: " before the system's text; a failed delete, at the end of this
  // test, returns that text bare.
  EXPECT_EQ(o.ret("git_dosya_oku", {{"yol", "yok.sql"}}), "could not read: No such file or directory (os error 2)");

  // Neither new nor new/dir exists, so creating a file must make its parents as well.
  o.git("git_dosya_olustur", {{"yol", "new/dir/file.sql"}, {"klasor", false}});
  EXPECT_TRUE(fs::is_regular_file(o.depo / "new/dir/file.sql"));
  EXPECT_EQ(fs::file_size(o.depo / "new/dir/file.sql"), 0u);
  o.git("git_dosya_olustur", {{"yol", "k1/k2"}, {"klasor", true}});
  EXPECT_TRUE(fs::is_directory(o.depo / "k1/k2"));
  // The trailing slash does not hide the clash with the file a.sql, and the message keeps the
  // slash.
  EXPECT_EQ(o.ret("git_dosya_olustur", {{"yol", "a.sql/"}, {"klasor", false}}), "already exists: a.sql/");
  // Both spellings name the project folder. Without this refusal, deleting "" would take the whole
  // project.
  for (const std::string bos : {"", "/"}) {
    EXPECT_EQ(o.ret("git_dosya_olustur", {{"yol", bos}, {"klasor", true}}), "invalid path: " + bos);
    EXPECT_EQ(o.ret("git_dosya_sil", {{"yol", bos}}), "invalid path: " + bos);
  }
  // When the old path is the empty one, the message quotes the new path.
  EXPECT_EQ(o.ret("git_dosya_yeniden_adlandir", {{"eski", ""}, {"yeni", "b.sql"}}), "invalid path: b.sql");

  // On this case-sensitive volume a.sql and A.sql are two files: neither replaces the other.
  dosya_yaz(o.depo / "A.sql", "buyuk");
  // A plain POSIX rename replaces an existing target silently, so the command must look for one
  // first. Comparing names without case would wrongly let this through as a case-only rename.
  EXPECT_EQ(o.ret("git_dosya_yeniden_adlandir", {{"eski", "a.sql"}, {"yeni", "A.sql"}}), "already exists: A.sql");
  EXPECT_EQ(test_yardim::oku(o.depo / "a.sql"), "select 1 from dual;\n");
  EXPECT_EQ(test_yardim::oku(o.depo / "A.sql"), "buyuk");
  // Two names of one file (as a case-insensitive volume shows them) may be renamed into each other.
  fs::remove(o.depo / "A.sql");
  // A hard link gives one file two names, so "the target exists" is true although nothing would be
  // lost. The check therefore has to compare file identity, not names.
  fs::create_hard_link(o.depo / "a.sql", o.depo / "A.sql");
  o.git("git_dosya_yeniden_adlandir", {{"eski", "a.sql"}, {"yeni", "A.sql"}});
  EXPECT_EQ(test_yardim::oku(o.depo / "A.sql"), "select 1 from dual;\n");
  // POSIX rename between two hard links of one file succeeds and leaves both names. Removing A.sql
  // thus still leaves a.sql for the next rename to start from.
  fs::remove(o.depo / "A.sql");
  // A case-only rename without a second file, onto another file, and of a folder.
  o.git("git_dosya_yeniden_adlandir", {{"eski", "a.sql"}, {"yeni", "B.sql"}});
  dosya_yaz(o.depo / "c.sql", "c");
  EXPECT_EQ(o.ret("git_dosya_yeniden_adlandir", {{"eski", "c.sql"}, {"yeni", "B.sql"}}), "already exists: B.sql");
  // b.sql is free although B.sql is taken: on this volume they are different files, and both
  // contents are checked below.
  o.git("git_dosya_yeniden_adlandir", {{"eski", "c.sql"}, {"yeni", "b.sql"}});
  EXPECT_EQ(test_yardim::oku(o.depo / "b.sql"), "c");
  EXPECT_EQ(test_yardim::oku(o.depo / "B.sql"), "select 1 from dual;\n");
  // Renaming a folder carries along what is beneath it.
  o.git("git_dosya_yeniden_adlandir", {{"eski", "new"}, {"yeni", "eski"}});
  EXPECT_TRUE(fs::is_regular_file(o.depo / "eski/dir/file.sql"));
  // Unlike creating, renaming makes no missing parent folders: "yok" does not exist, so the system
  // error comes back.
  EXPECT_THAT(o.ret("git_dosya_yeniden_adlandir", {{"eski", "b.sql"}, {"yeni", "yok/c.sql"}}),
              ::testing::HasSubstr("os error 2"));

  // A folder is deleted with its contents; eski still holds dir/file.sql.
  o.git("git_dosya_sil", {{"yol", "eski"}});
  o.git("git_dosya_sil", {{"yol", "B.sql"}});
  EXPECT_FALSE(fs::exists(o.depo / "eski"));
  // Deleting the same path a second time is an error, not a silent success.
  EXPECT_EQ(o.ret("git_dosya_sil", {{"yol", "B.sql"}}), "No such file or directory (os error 2)");
}

TEST(GitDosyalar, StatusWordsAndHistory) {
  DosyaOrtam o;
  EXPECT_EQ(o.git("git_dosya_gecmisi", {{"yol", "x.sql"}}), json::array());  // no commit yet
  dosya_yaz(o.depo / "x.sql", "1");
  dosya_yaz(o.depo / "d/y.sql", "1");
  dosya_yaz(o.depo / ".gitignore", "cikti/\n*.log\n");
  commit_et(o.depo, "bir");
  dosya_yaz(o.depo / "d/y.sql", "2");
  commit_et(o.depo, "iki");
  dosya_yaz(o.depo / "x.sql", "3");
  commit_et(o.depo, "uc");
  // The file is gone from the working folder before its history is asked for, so the lookup must
  // go by path in the commits.
  fs::remove(o.depo / "x.sql");
  commit_et(o.depo, "dort\n\ngovde");

  const json g = o.git("git_dosya_gecmisi", {{"yol", "x.sql"}});
  std::string idler;
  // The ids are joined with newlines to match the text of git log, which also pins the order,
  // newest first.
  for (const auto& e : g) idler += (idler.empty() ? "" : "\n") + e["oid"].get<std::string>();
  EXPECT_EQ(idler, git_cli(o.depo, {"log", "--format=%H", "--", "x.sql"}).metin);
  // "bir", "uc" and "dort" touched x.sql; "iki" changed only d/y.sql and is left out.
  ASSERT_EQ(g.size(), 3u);
  // ozet is the first line of the message, without the body "govde".
  EXPECT_EQ(g[0]["ozet"], "dort");  // the deleting commit
  EXPECT_EQ(g[0]["yazar"], "Test");
  // zaman is the committer time in seconds since 1970. "dort" is still HEAD here, so "log -1"
  // describes the same commit as g[0].
  EXPECT_EQ(g[0]["zaman"].get<std::int64_t>(), std::stoll(git_cli(o.depo, {"log", "-1", "--format=%ct"}).metin));
  EXPECT_TRUE(o.komut("git_dosya_gecmisi", {{"projeAd", "P"}, {"yol", "x.sql"}}).metin.starts_with(
      R"([{"oid":")" + g[0]["oid"].get<std::string>() + R"(","ozet":"dort","yazar":"Test","zaman":)"));
  EXPECT_EQ(o.git("git_dosya_gecmisi", {{"yol", "d"}}).size(), 2u);  // a folder: anything beneath it
  // The root is not treated as a folder holding everything: it gives an empty list.
  EXPECT_EQ(o.git("git_dosya_gecmisi", {{"yol", ""}}), json::array());
  // The third argument caps the entries: three commits match and one is returned.
  EXPECT_EQ(gd::gecmis(o.depo, "x.sql", 1)->size(), 1u);

  // Status words, one per path; an ignored folder once, without its "/".
  dosya_yaz(o.depo / "z.sql", "z");
  // z.sql must be committed first, or the edit below would show as "yeni" instead of "degisti".
  commit_et(o.depo, "z");
  fs::remove(o.depo / "d/y.sql");
  dosya_yaz(o.depo / "z.sql", "degisti");
  // Files in a new folder are listed one by one with their full path, while the ignored folder
  // cikti is given as one entry.
  dosya_yaz(o.depo / "yeni/ic/n.sql", "n");
  dosya_yaz(o.depo / "cikti/a.sql", "a");
  dosya_yaz(o.depo / "kayit.log", "l");
  const json s = o.git("git_dosya_durumlari");
  std::map<std::string, std::string> m;
  for (const auto& e : s) m[e["yol"]] = e["durum"];
  EXPECT_EQ(m, (std::map<std::string, std::string>{{"d/y.sql", "silindi"},
                                                   {"cikti", "yoksayilan"},
                                                   {"kayit.log", "yoksayilan"},
                                                   {"yeni/ic/n.sql", "yeni"},
                                                   {"z.sql", "degisti"}}));
  // The map would merge two entries for one path, so equal sizes prove that no path came twice.
  EXPECT_EQ(s.size(), m.size());
}

TEST(GitDosyalar, ConflictAndReveal) {
  DosyaOrtam o;
  dosya_yaz(o.depo / "c.sql", "kok\n");
  commit_et(o.depo);
  ASSERT_EQ(git_cli(o.depo, {"checkout", "-q", "-b", "yan"}).kod, 0);
  dosya_yaz(o.depo / "c.sql", "yan\n");
  commit_et(o.depo);
  ASSERT_EQ(git_cli(o.depo, {"checkout", "-q", "master"}).kod, 0);
  dosya_yaz(o.depo / "c.sql", "ana\n");
  commit_et(o.depo);
  // Both branches changed the same line since their common commit, so the merge must stop with a
  // conflict. Git then keeps several index entries for c.sql, yet the status below must list it
  // once.
  EXPECT_NE(git_cli(o.depo, {"merge", "-q", "yan"}).kod, 0);
  EXPECT_EQ(o.git("git_dosya_durumlari"), json::parse(R"([{"yol":"c.sql","durum":"catisma"}])"));

  // The file manager gets an absolute path, even for a name that looks like an option.
  dosya_yaz(o.depo / "-x.sql", "");
  o.git("git_dosya_goster", {{"yol", "-x.sql"}});
  // An empty path shows the project folder itself, the second entry expected below.
  o.git("git_dosya_goster", {{"yol", ""}});
  EXPECT_EQ(o.arka->gosterilen_yollar(), (std::vector<std::string>{(o.depo / "-x.sql").string(), o.depo.string()}));
  // Showing a path must not go through the call that opens one; the two are recorded separately.
  EXPECT_TRUE(o.arka->acilan_yollar().empty());
  EXPECT_EQ(o.ret("git_dosya_goster", {{"yol", "../disari"}}), "invalid path: ../disari");
  // A failure to start the file manager must reach the caller with its own text.
  o.arka->acici_hatasi("baslatilamadi");
  EXPECT_EQ(o.ret("git_dosya_goster", {{"yol", "c.sql"}}), "baslatilamadi");
  o.arka->acici_hatasi(std::nullopt);
}

}  // namespace

namespace {

// The program's own data folder is never a project's folder: neither it nor a folder holding it (the home folder)
// is accepted. A registry written before that rule may still name one: its file commands are refused, so the
// saved connections are neither deleted nor renamed and the Git registry is not read.
TEST(GitDosyalar, VeriKlasoruProjeOlamaz) {
  GitOrtam o;
  const fs::path ev = o.kok.yol();  // also the data folder's root
  const fs::path veri = ev / test_yardim::KIMLIK;
  dosya_yaz(veri / "baglantilar.json", "[{\"ad\":\"HR\"}]");
  // The data folder is made a real repository, so the refusals below cannot come from a missing
  // one.
  depo_yap(veri);
  const std::string veride = ": it is in the program's own data folder";
  const std::string iceren = ": it contains the program's own data folder";
  EXPECT_EQ(o.red("git_proje_olustur", {{"proje", proje("V", veri)}}), "cannot use " + veri.string() + veride);
  // klasorOnay does not override the rule, even when it is true.
  EXPECT_EQ(o.red("git_proje_olustur", {{"proje", proje("E", ev)}, {"klasorOnay", true}}),
            "cannot use " + ev.string() + iceren);
  // The working folder belongs to the whole process, so it is put back for the tests that follow.
  const fs::path eski_calisma = fs::current_path();
  fs::current_path(ev);  // a relative folder would count from here
  EXPECT_EQ(o.red("git_proje_olustur", {{"proje", proje("G", "depo")}, {"klasorOnay", true}}),
            "cannot use depo: the path must be absolute and must not contain a NUL character");
  fs::current_path(eski_calisma);
  EXPECT_FALSE(fs::exists(ev / "depo"));
  EXPECT_FALSE(fs::exists(o.kayit_dosyasi()));
  EXPECT_FALSE(fs::exists(ev / ".git"));

  // Project creation refuses these two folders, so the registry is written directly to obtain
  // projects that name them.
  o.kayit_yaz(json::array({proje("V", veri), proje("E", ev)}).dump());
  const std::string kayit = o.kayit_metni();
  const std::string ici = test_yardim::KIMLIK + std::string("/");
  struct Durum {
    std::string komut;
    json arg;
    std::string metin;
  };
  // V is the data folder itself and E contains it. Every row, reads and git_durum included, must
  // fail with a message about the project's folder rather than the path asked for.
  const std::vector<Durum> durumlar = {
      {"git_dosya_sil", {{"projeAd", "V"}, {"yol", "baglantilar.json"}}, veri.string() + veride},
      {"git_dosya_oku", {{"projeAd", "V"}, {"yol", "git_projeler.json"}}, veri.string() + veride},
      {"git_klasor_listele", {{"projeAd", "V"}, {"yol", ""}}, veri.string() + veride},
      {"git_dosya_sil", {{"projeAd", "E"}, {"yol", ici + "baglantilar.json"}}, ev.string() + iceren},
      {"git_dosya_yeniden_adlandir", {{"projeAd", "E"}, {"eski", ici + "baglantilar.json"}, {"yeni", "b.json"}},
       ev.string() + iceren},
      {"git_dosya_olustur", {{"projeAd", "E"}, {"yol", ici + "yeni.sql"}, {"klasor", false}}, ev.string() + iceren},
      {"git_dosya_oku", {{"projeAd", "E"}, {"yol", ici + "git_projeler.json"}}, ev.string() + iceren},
      {"git_durum", {{"projeAd", "V"}}, veri.string() + veride},
  };
  for (const auto& d : durumlar) EXPECT_EQ(o.red(d.komut, d.arg), "cannot use " + d.metin) << d.komut << " " << d.arg;
  EXPECT_EQ(test_yardim::oku(veri / "baglantilar.json"), "[{\"ad\":\"HR\"}]");
  // The registry text is compared whole, so even a rewrite with the same projects in another
  // layout would fail.
  EXPECT_EQ(o.kayit_metni(), kayit);
  EXPECT_FALSE(fs::exists(ev / "b.json"));
  EXPECT_FALSE(fs::exists(veri / "yeni.sql"));
}

// A link in a sound project that points into the data folder: reading through it is refused, and removing it
// removes the link alone (the check looks at the link, not at what it names).
TEST(GitDosyalar, VeriKlasorunuGosterenBaglanti) {
  DosyaOrtam o;
  const fs::path veri = o.kok / test_yardim::KIMLIK;
  dosya_yaz(veri / "baglantilar.json", "[]");
  fs::create_symlink(veri / "baglantilar.json", o.depo / "bag.json");
  // The project folder itself is fine, so this is the ordinary refusal of a path that leads out,
  // not the data folder message.
  EXPECT_EQ(o.ret("git_dosya_oku", {{"yol", "bag.json"}}), "invalid path: bag.json");
  // A delete that succeeds answers null.
  EXPECT_TRUE(o.git("git_dosya_sil", {{"yol", "bag.json"}}).is_null());
  EXPECT_FALSE(fs::exists(fs::symlink_status(o.depo / "bag.json")));
  EXPECT_EQ(test_yardim::oku(veri / "baglantilar.json"), "[]");
}

}  // namespace
