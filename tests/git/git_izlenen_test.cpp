/*
 * Tests how database objects are tied to files in a project's repository and tracked by content
 * hash. An object is known by owner, tip and ad; these give a relative path, which must stay
 * inside the project folder before a record is added or a file written. Hashes are taken from
 * normalised text, so the database text, the working file and the HEAD version can be compared
 * whatever their line ends. The first tests call the functions directly, and those after
 * IzlenenOrtam go through the commands, with an object index and a registry behind them.
 */
#include "git/izlenen.h"

#include <gtest/gtest.h>

#include "yardim/git_yardim.h"

namespace {

using namespace git_test;

TEST(GitIzlenen, ContentHashNormalisesLineEndsAndTrailingSpace) {
  const std::string temel = "create or replace\n  procedure p is\nbegin\n  null;\nend;";
  const std::string h = git::icerik_hash(temel);
  // 32 lower-case hex digits: the hash is stored as text and compared as text, so the letter case
  // is part of the contract.
  EXPECT_EQ(h.size(), 32u);
  EXPECT_EQ(h.find_first_not_of("0123456789abcdef"), std::string::npos);
  for (const std::string esit : {
           "create or replace\r\n  procedure p is\r\nbegin\r\n  null;\r\nend;\r\n",
           "create or replace\r  procedure p is\rbegin\r  null;\rend;",
           "create or replace \t\n  procedure p is\xC2\xA0\nbegin\n  null;\xE3\x80\x80\nend;\n\n\n  \n",
       })
    EXPECT_EQ(git::icerik_hash(esit), h) << esit;
  // Leading blank lines, blank lines inside and leading white space are part of the text.
  for (const std::string& farkli : std::vector<std::string>{"\n" + temel, "create or replace\n\n  procedure p is\nbegin\n  null;\nend;",
                                   "create or replace\nprocedure p is\nbegin\n  null;\nend;"})
    EXPECT_NE(git::icerik_hash(farkli), h) << farkli;
  // Traced: line ends become "\n", giving "a \n\nb\t\n \n"; white space at line ends goes, giving
  // "a\n\nb\n\n"; the blank lines at the end go, and "a\n\nb" is left. The blank line in the
  // middle stays.
  EXPECT_EQ(git::icerik_normalize("a \r\n\r\nb\t\r\n \n"), "a\n\nb");
  EXPECT_EQ(git::icerik_hash(""), "d41d8cd98f00b204e9800998ecf8427e");  // MD5 of no bytes
  // The standard MD5 of these three bytes, so nothing such as a final newline is added before
  // hashing.
  EXPECT_EQ(git::icerik_hash("abc"), "900150983cd24fb0d6963f7d28e17f72");
}

TEST(GitIzlenen, FilePlaceAndTrackedListSteps) {
  EXPECT_EQ(git::dosya_hedefi("/repo", "HR", "PACKAGE BODY", "EMP_API"), "/repo/HR/PACKAGE BODY/EMP_API.sql");
  // A slash at the end of the folder is not doubled, and a slash inside a name becomes a
  // subfolder.
  EXPECT_EQ(git::dosya_hedefi("/repo/", "HR", "TYPE", "a/b"), "/repo/HR/TYPE/a/b.sql");
  EXPECT_EQ(git::goreli_yol("HR", "PACKAGE BODY", "EMP_API"), "HR/PACKAGE BODY/EMP_API.sql");

  // The list is passed in by value and returned, so callers must store the result; the moves below
  // avoid copying it.
  auto v = git::tracked_ekle({}, "/repo", "HR", "PACKAGE BODY", "EMP_API");
  v = git::tracked_ekle(std::move(v), "/repo", "HR", "PACKAGE", "EMP_API");
  // Owner, tip and ad alone decide whether a record exists. The other folder "/baska" adds
  // nothing, and the first record keeps its "/repo" path.
  v = git::tracked_ekle(std::move(v), "/baska", "HR", "PACKAGE BODY", "EMP_API");  // already there
  ASSERT_EQ(v.size(), 2u);
  EXPECT_EQ(v[0].repo_yolu, "/repo/HR/PACKAGE BODY/EMP_API.sql");
  EXPECT_TRUE(v[0].etkin);
  EXPECT_EQ(v[0].son_bilinen_db_hash, std::nullopt);
  // tracked_ekle would not add a duplicate, so one is pushed by hand to show what the index and
  // the removal do with it.
  v.push_back(v[0]);
  EXPECT_EQ((git::tracked_dizini(v).at({"HR", "PACKAGE BODY", "EMP_API"})), 2u);  // the last of two
  // Both copies, at positions 0 and 2, are removed; one record of three is left.
  git::tracked_kaldir(v, "HR", "PACKAGE BODY", "EMP_API");
  ASSERT_EQ(v.size(), 1u);
  EXPECT_EQ(v[0].tip, "PACKAGE");
  git::tracked_kaldir(v, "hr", "PACKAGE", "EMP_API");  // exact names only
  EXPECT_EQ(v.size(), 1u);
}

TEST(GitIzlenen, PathsStayInsideTheProjectFolder) {
  test_yardim::GeciciDizin kok;
  const fs::path proje = kok / "proje";
  fs::create_directories(proje / "ICERDE");
  fs::create_directories(kok / "disarida");
  fs::create_directory_symlink(kok / "disarida", proje / "DISARI");
  fs::create_directory_symlink(proje / "ICERDE", proje / "BAGLI");
  // No .git folder exists here, so this link is broken and its target would lie inside the
  // project. It must be refused even so.
  fs::create_directory_symlink(proje / ".git", proje / "GIZLI");
  fs::create_symlink(kok / "yok", proje / "KOPUK");

  // Stricter than guvenli_yol: "", "a//b", "a/./b" and "a/" are refused here instead of being
  // cleaned up. The explicit length keeps the NUL in the string; without it the text would end at
  // "x" and pass. The last four go through links, one of them broken.
  for (const std::string& kotu : std::vector<std::string>{"../x", "a/../../b", "/etc/x", ".git/hooks/pre-commit", std::string("x\0y", 3), ".",
                                 "", "a//b", "a/./b", "a/", "DISARI/x.sql", "GIZLI/hooks/x.sql", "KOPUK",
                                 "KOPUK/x.sql"}) {
    auto r = git::proje_ici_yol(proje, kotu);
    ASSERT_FALSE(r) << kotu;
    EXPECT_TRUE(r.error().starts_with("invalid path: ")) << r.error();
  }
  // Nothing at this path exists yet; a target still to be created is accepted.
  EXPECT_EQ(*git::proje_ici_yol(proje, "HR/TYPE/a/b.sql"), proje / "HR/TYPE/a/b.sql");
  EXPECT_EQ(*git::proje_ici_yol(proje, "BAGLI/x.sql"), proje / "BAGLI/x.sql");  // a link that stays inside
  // Only whole parts count: "a..b" is not ".." and ".gitx" is not ".git".
  EXPECT_EQ(*git::proje_ici_yol(proje, "a..b/.gitx/x.sql"), proje / "a..b/.gitx/x.sql");
}

TEST(GitIzlenen, FileWriterRecordsTheHashAndRefusesUnsafeNames) {
  test_yardim::GeciciDizin kok;
  const fs::path proje = kok / "proje";
  git::GitTrackedObject t;
  t.owner = "HR";
  t.tip = "PACKAGE BODY";
  t.ad = "EMP_API";
  // The stored path points to another folder on purpose: the writer must build the place from
  // proje and the three names, and line up with neither "/eski" nor this text.
  t.repo_yolu = "/eski/yer/HR/PACKAGE BODY/EMP_API.sql";
  t.bekleyen_db_hash = "x";
  ASSERT_TRUE(git::tracked_dosya_yaz(proje, t, "body\r\n"));
  EXPECT_EQ(test_yardim::oku(proje / "HR/PACKAGE BODY/EMP_API.sql"), "body\r\n");  // bytes as given
  // The file keeps "\r\n", but the hash is that of the normalised text, so "body\r\n" and "body"
  // count as the same content.
  EXPECT_EQ(t.son_bilinen_db_hash, git::icerik_hash("body"));
  // Writing settles the pending hash: it is cleared in the same step that records the new one.
  EXPECT_EQ(t.bekleyen_db_hash, std::nullopt);
  EXPECT_FALSE(fs::exists("/eski"));

  git::GitTrackedObject bos = t;
  bos.ad = "a/b";
  ASSERT_TRUE(git::tracked_dosya_yaz(proje, bos, ""));
  EXPECT_EQ(fs::file_size(proje / "HR/PACKAGE BODY/a/b.sql"), 0u);
  // Empty text is valid content. It gives an empty file and the MD5 of no bytes, not a missing
  // hash.
  EXPECT_EQ(bos.son_bilinen_db_hash, "d41d8cd98f00b204e9800998ecf8427e");

  // Names a registry may already hold write nothing outside the folder and leave the record alone.
  fs::create_directories(kok / "disarida");
  fs::create_directory_symlink(kok / "disarida", proje / "BAGLI");
  // Taken after the link is made and before the first attempt, so any file or folder a refused
  // write leaves behind shows up as a difference.
  const auto oncesi = liste(kok.yol());
  // The names themselves are judged, not just the joined path: ".git" would become
  // "HR/TYPE/.git.sql", which has no ".git" part, yet it is refused. An absolute owner matters
  // because joining an absolute path with std::filesystem discards the folder before it.
  for (auto [owner, tip, ad] : std::vector<std::array<std::string, 3>>{
           {"..", "x", "y"}, {"HR", "..", "../../kacak"}, {"/tmp", "x", "y"}, {".git", "hooks", "pre-commit"},
           {"HR", "TYPE", std::string("x\0y", 3)}, {".", "x", "y"}, {"HR", "TYPE", "."}, {"HR", "TYPE", ".git"},
           {"BAGLI", "TYPE", "x"}}) {
    git::GitTrackedObject k = t;
    k.owner = owner;
    k.tip = tip;
    k.ad = ad;
    auto r = git::tracked_dosya_yaz(proje, k, "kotu");
    ASSERT_FALSE(r) << owner << "/" << tip << "/" << ad;
    std::string g = git::goreli_yol(owner, tip, ad);
    // A NUL is shown as a space in the message, so "x\0y" appears as "x y".
    std::replace(g.begin(), g.end(), '\0', ' ');
    EXPECT_EQ(r.error(), "invalid path: " + g);
    // The hash may change only after a successful write, or the record would claim content that is
    // not in the file.
    EXPECT_EQ(k.son_bilinen_db_hash, t.son_bilinen_db_hash);
  }
  EXPECT_EQ(liste(kok.yol()), oncesi);
  EXPECT_TRUE(liste(kok / "disarida").empty());
}

TEST(GitIzlenen, HashesFromHeadAndAfterACommit) {
  test_yardim::GeciciDizin kok;
  const fs::path d = kok / "depo";
  depo_yap(d);
  EXPECT_EQ(git::head_dosya_hash(d, "HR", "TYPE", "T"), std::nullopt);  // no commit yet
  // A missing repository gives the same empty answer as one without commits, not an error.
  EXPECT_EQ(git::head_dosya_hash(kok / "yok", "HR", "TYPE", "T"), std::nullopt);
  dosya_yaz(d / "HR/TYPE/T.sql", "type t\r\nis object;  \r\n");
  // Neither this name nor the content is valid UTF-8. The raw name must still find the file.
  dosya_yaz(d / "HR/TYPE/\xff.sql", "a\xff");
  commit_et(d);
  EXPECT_EQ(git::head_dosya_hash(d, "HR", "TYPE", "T"), git::icerik_hash("type t\nis object;"));
  EXPECT_EQ(git::head_dosya_hash(d, "hr", "TYPE", "T"), std::nullopt);  // as stored, not upper-cased
  // The bad byte is replaced by U+FFFD before hashing, so the hash is that of the text as the
  // program would show it, not of the raw bytes.
  EXPECT_EQ(git::head_dosya_hash(d, "HR", "TYPE", "\xff"), git::icerik_hash("a\xEF\xBF\xBD"));
  EXPECT_EQ(git::head_dosya_hash(d, "HR", "TYPE", "U"), std::nullopt);

  git::GitProje p;
  p.klasor_yolu = d.string();
  p.tracked_objects = git::tracked_ekle({}, p.klasor_yolu, "HR", "TYPE", "T");
  p.tracked_objects = git::tracked_ekle(p.tracked_objects, p.klasor_yolu, "HR", "TYPE", "SILINDI");
  p.tracked_objects = git::tracked_ekle(p.tracked_objects, p.klasor_yolu, "HR", "TYPE", "DOKUNULMADI");
  // An old value is set in advance so that the three outcomes can be told apart: replaced, cleared
  // and left alone.
  p.tracked_objects[1].son_bilinen_git_hash = "eski";
  p.tracked_objects[2].son_bilinen_git_hash = "eski";
  // The committed paths are relative to the repository. "baska.txt" belongs to no tracked object
  // and must simply be passed over.
  git::tracked_git_hashlerini_commit_sonrasi_guncelle(p, {"HR/TYPE/T.sql", "HR/TYPE/SILINDI.sql", "baska.txt"});
  EXPECT_EQ(p.tracked_objects[0].son_bilinen_git_hash, git::icerik_hash("type t\nis object;"));
  EXPECT_EQ(p.tracked_objects[1].son_bilinen_git_hash, std::nullopt);  // no working file
  EXPECT_EQ(p.tracked_objects[2].son_bilinen_git_hash, "eski");        // not committed
}

// ---- commands ----------------------------------------------------------------------------------------------

struct IzlenenOrtam : GitOrtam {
  test_yardim::GeciciDizin depolar;
  fs::path klasor = depolar / "proje";

  // The index gets unusable names such as ".." and "/etc" as well, because adding looks the object
  // up first: were they not there, the tests would see "obje bulunamadı" and not reach the path
  // check. Rows are owner, ad, tip, while ekle takes owner, tip, ad.
  IzlenenOrtam() {
    auto db = indeks::ac(dosya("Prod"));
    EXPECT_TRUE(db);
    objeler_yaz(**db, {{"HR", "EMP_API", "PACKAGE"},
                       {"HR", "EMP_API", "PACKAGE BODY"},
                       {"HR", "EMP", "TABLE"},
                       {"SCOTT", "EMP_PKG", "PACKAGE"},
                       {"HR", "../x", "TYPE"},
                       {"..", "x", "TYPE"},
                       {".git", "pre-commit", "hooks"},
                       {"HR", "a/../../b", "TYPE"},
                       {"/etc", "x", "TYPE"},
                       {"HR", std::string("x\0y", 3), "TYPE"},
                       {"HR", ".", "TYPE"},
                       {"BAGLI", "x", "TYPE"},
                       {"HR", "a/b", "TYPE"}});
    depo_yap(klasor);
    tamam("git_proje_olustur", {{"proje", proje("P", klasor)}});
  }
  // Adds one object to project P and returns the reply, which is the whole list after the change.
  json ekle(const std::string& owner, const std::string& tip, const std::string& ad) {
    return tamam("git_izlenen_ekle", {{"projeAd", "P"}, {"owner", owner}, {"tip", tip}, {"ad", ad}});
  }
};

TEST(GitIzlenen, SearchFiltersAfterTheIndexSearch) {
  IzlenenOrtam o;
  // Reduces each hit to "OWNER.NAME TYPE", so one comparison covers both the hits and their order.
  auto adlar = [](const json& j) {
    std::vector<std::string> v;
    for (const auto& s : j) v.push_back(s["owner"].get<std::string>() + "." + s["ad"].get<std::string>() + " " +
                                        s["tip"].get<std::string>());
    return v;
  };
  EXPECT_EQ(adlar(o.tamam("git_izlenen_ara", {{"baglanti", "Prod"}, {"aranan", "emp"}})),
            (std::vector<std::string>{"HR.EMP_API PACKAGE", "SCOTT.EMP_PKG PACKAGE", "HR.EMP_API PACKAGE BODY",
                                      "HR.EMP TABLE"}));
  // The type is compared whole: "PACKAGE" does not let "PACKAGE BODY" through.
  EXPECT_EQ(adlar(o.tamam("git_izlenen_ara", {{"baglanti", "Prod"}, {"aranan", "emp"}, {"tipFiltre", "PACKAGE"}})),
            (std::vector<std::string>{"HR.EMP_API PACKAGE", "SCOTT.EMP_PKG PACKAGE"}));
  // Both filters must hold: the type leaves two packages, and the owner leaves one of them.
  EXPECT_EQ(adlar(o.tamam("git_izlenen_ara", {{"baglanti", "Prod"},
                                              {"aranan", "emp"},
                                              {"tipFiltre", "PACKAGE"},
                                              {"ownerFiltre", "SCOTT"}})),
            (std::vector<std::string>{"SCOTT.EMP_PKG PACKAGE"}));
  // An empty filter matches only empty values; owners compare exactly.
  EXPECT_EQ(o.tamam("git_izlenen_ara", {{"baglanti", "Prod"}, {"aranan", "emp"}, {"tipFiltre", ""}}), json::array());
  // The search itself found upper-case names from "emp", but the filter does not fold case, so
  // "hr" matches nothing.
  EXPECT_EQ(o.tamam("git_izlenen_ara", {{"baglanti", "Prod"}, {"aranan", "emp"}, {"ownerFiltre", "hr"}}),
            json::array());
  // A connection without an index is an error, so it cannot be mistaken for a search without hits.
  EXPECT_EQ(o.red("git_izlenen_ara", {{"baglanti", "Yok"}, {"aranan", "emp"}}), "indeks-yok");
}

TEST(GitIzlenen, AddListRemove) {
  IzlenenOrtam o;
  json l = o.ekle("HR", "PACKAGE BODY", "EMP_API");
  ASSERT_EQ(l.size(), 1u);
  EXPECT_EQ(l[0]["repo_yolu"], o.klasor.string() + "/HR/PACKAGE BODY/EMP_API.sql");
  // dump() sorts the keys, so this pins the set of fields and their values; their order in the
  // reply is checked below. bekleyen_db_hash is left out while it has no value.
  EXPECT_EQ(l[0].dump(), "{\"ad\":\"EMP_API\",\"etkin\":true,\"last_ddl_time\":null,\"owner\":\"HR\",\"repo_yolu\":\"" +
                             o.klasor.string() +
                             "/HR/PACKAGE BODY/EMP_API.sql\",\"son_bilinen_db_hash\":null,\"son_bilinen_git_hash\":"
                             "null,\"tip\":\"PACKAGE BODY\"}");
  // The reply keeps the record's key order.
  auto k = o.komut("git_izlenen_listesi", {{"projeAd", "P"}});
  EXPECT_TRUE(k.metin.starts_with(R"([{"owner":"HR","tip":"PACKAGE BODY","ad":"EMP_API","repo_yolu":)")) << k.metin;
  EXPECT_TRUE(k.metin.ends_with(R"("son_bilinen_db_hash":null,"son_bilinen_git_hash":null,"last_ddl_time":null,"etkin":true}])"))
      << k.metin;

  EXPECT_EQ(o.ekle("HR", "PACKAGE BODY", "EMP_API"), l);  // twice: once in the list
  json iki = o.ekle("HR", "TYPE", "a/b");
  ASSERT_EQ(iki.size(), 2u);
  EXPECT_EQ(iki[1]["repo_yolu"], o.klasor.string() + "/HR/TYPE/a/b.sql");
  EXPECT_FALSE(fs::exists(o.klasor / "HR"));  // adding writes no file

  // The object must be in the index under exactly this owner; "hr" is not turned into "HR".
  EXPECT_EQ(o.red("git_izlenen_ekle", {{"projeAd", "P"}, {"owner", "hr"}, {"tip", "PACKAGE"}, {"ad", "EMP_API"}}),
            "obje bulunamadı: hr.EMP_API (PACKAGE)");
  EXPECT_EQ(o.red("git_izlenen_ekle", {{"projeAd", "Q"}, {"owner", "HR"}, {"tip", "PACKAGE"}, {"ad", "EMP_API"}}),
            "git projesi bulunamadı: Q");
  // The failed additions left the list as it was.
  EXPECT_EQ(o.tamam("git_izlenen_listesi", {{"projeAd", "P"}}), iki);

  // Removing: untracked triples change nothing; the file stays.
  dosya_yaz(o.klasor / "HR/TYPE/a/b.sql", "x");
  EXPECT_EQ(o.tamam("git_izlenen_kaldir", {{"projeAd", "P"}, {"owner", "HR"}, {"tip", "TYPE"}, {"ad", "zzz"}}), iki);
  json kalan = o.tamam("git_izlenen_kaldir", {{"projeAd", "P"}, {"owner", "HR"}, {"tip", "TYPE"}, {"ad", "a/b"}});
  // The other record keeps all its fields.
  EXPECT_EQ(kalan, json::array({l[0]}));
  EXPECT_TRUE(fs::exists(o.klasor / "HR/TYPE/a/b.sql"));
  EXPECT_EQ(o.red("git_izlenen_kaldir", {{"projeAd", "Q"}, {"owner", "HR"}, {"tip", "TYPE"}, {"ad", "x"}}),
            "git projesi bulunamadı: Q");
  EXPECT_EQ(o.red("git_izlenen_listesi", {{"projeAd", "Q"}}), "git projesi bulunamadı: Q");

  // A project whose connection has no index cannot add.
  o.tamam("git_proje_olustur", {{"proje", proje("Y", o.klasor, "Yok")}});
  // The lookup uses the project's own connection, here "Yok". Sharing a folder with P does not
  // help.
  EXPECT_EQ(o.red("git_izlenen_ekle", {{"projeAd", "Y"}, {"owner", "HR"}, {"tip", "PACKAGE"}, {"ad", "EMP_API"}}),
            "indeks-yok");
}

TEST(GitIzlenen, AddRefusesNamesThatLeaveTheFolder) {
  IzlenenOrtam o;
  // BAGLI has no suspicious characters; what makes it unacceptable is that it is a link to this
  // folder outside the project.
  fs::create_directories(o.depolar / "disarida");
  fs::create_directory_symlink(o.depolar / "disarida", o.klasor / "BAGLI");
  const std::string once = o.kayit_metni();
  // Each of these triples is in the index the fixture wrote, so the refusal comes from the path
  // check and not from a failed lookup.
  for (auto [owner, tip, ad] : std::vector<std::array<std::string, 3>>{{"HR", "TYPE", "../x"},
                                                                     {"..", "TYPE", "x"},
                                                                     {".git", "hooks", "pre-commit"},
                                                                     {"HR", "TYPE", "a/../../b"},
                                                                     {"/etc", "TYPE", "x"},
                                                                     {"HR", "TYPE", std::string("x\0y", 3)},
                                                                     {"HR", "TYPE", "."},
                                                                     {"BAGLI", "TYPE", "x"}}) {
    std::string hata = o.red("git_izlenen_ekle", {{"projeAd", "P"}, {"owner", owner}, {"tip", tip}, {"ad", ad}});
    EXPECT_TRUE(hata.starts_with("invalid path: ")) << owner << "/" << tip << "/" << ad << ": " << hata;
  }
  // Comparing the registry text shows that no refused object was saved, not even for a moment that
  // a later step undid in another layout.
  EXPECT_EQ(o.kayit_metni(), once);
}

}  // namespace
